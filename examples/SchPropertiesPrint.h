// sch_info's --properties: the symbol property sheet opened headless on a placed symbol, each
// page's title and each control's id, text, check state and enabled state printed, and the
// sheet closed with its close button.
#pragma once

#include <cstdint>

// 0 when the sheet opened and closed; 1 (with a message) when no symbol has the designator.
int PrintSymbolProperties(const char* refDes);
// The wire sheet over the number-th wire of sheet 1 (from 1), as editing it would show it;
// 1 (with a message) when there is no such wire.
int PrintWireProperties(int32_t number);
// The port sheet over the number-th port of sheet 1 (from 1), as editing it would show it;
// 1 (with a message) when there is no such port.
int PrintPortProperties(int32_t number);
