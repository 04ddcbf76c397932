// sch_info's --properties: the symbol property sheet opened headless on a placed symbol, each
// page's title and each control's id, text, check state and enabled state printed, and the
// sheet closed with its close button.
#pragma once

// 0 when the sheet opened and closed; 1 (with a message) when no symbol has the designator.
int PrintSymbolProperties(const char* refDes);
