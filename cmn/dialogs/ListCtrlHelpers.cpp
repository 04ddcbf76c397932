// List view selection helpers.
#include "cmn/dialogs/ListCtrlHelpers.h"

#include "platform/framework/ListView.h"

namespace {
bool IsItem(const plat::ListView& list, int32_t item) {
    return item >= 0 && item < list.Count();
}
}  // namespace

bool ListCtrlIsSelected(const plat::ListView& list, int32_t item) {
    return IsItem(list, item) && list.IsSelected(item);
}

bool ListCtrlSelect(plat::ListView& list, int32_t item, bool select) {
    return IsItem(list, item) && list.SetSelected(item, select);
}

bool ListCtrlFocus(plat::ListView& list, int32_t item, bool focus) {
    return IsItem(list, item) && list.SetFocused(item, focus);
}

bool ListCtrlSelectOnly(plat::ListView& list, int32_t item) {
    for (const int32_t selected : list.SelectedItems()) {
        list.SetSelected(selected, false);
    }
    return ListCtrlSelect(list, item, true);
}

int32_t ListCtrlFirstSelected(const plat::ListView& list) {
    for (int32_t item = 0; item < list.Count(); ++item) {
        if (list.IsSelected(item)) {
            return item;
        }
    }
    return -1;
}

bool ListCtrlSetIndent(plat::ListView& list, int32_t item, int32_t indent) {
    return IsItem(list, item) && list.SetItemIndent(item, indent);
}
