// Property pages fill their list views each time they are shown; a page's window, and with
// it the list, is made anew for every showing.
#pragma once

#include "platform/framework/ListView.h"

// Whether the control is a list view that has no columns yet.
inline bool NeedsColumns(const plat::Control* control) {
    const auto* list = dynamic_cast<const plat::ListView*>(control);
    return list != nullptr && list->ColumnCount() == 0;
}
