// The text style list of the text style dialogs.
#define ZASSERT_SOURCE "cmn/CurText"
#include "cmn/text/TextStyleList.h"

#include <vector>

#include "cmn/database/Design.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/TxtStyle.h"
#include "gen/Assert.h"
#include "platform/framework/ListBox.h"

namespace {

// Fills the style list in two passes: the walk over the styles adds the ordinary entries and holds
// back up to two default ones, which are then inserted at the top. The current style is found
// again by its "* " mark, so the mark used for building and for searching must stay the same.
constexpr uint32_t kStyleList = 1108;
constexpr size_t kNameLength = 20;
constexpr size_t kHeldBack = 2;

}  // namespace

void FillTextStyleList(ADialog& dialog, const std::string& currentName) {
    dialog.MakeListNaturalSorted(kStyleList);
    dialog.ListReset(kStyleList);
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    StyleMgr& styles = design->GetTextStyles();
    // The default styles keep the top whatever the sorting, in the manager's order.
    std::vector<std::string> heldBack;
    for (SetObj* style = styles.First(); style != nullptr; style = styles.Next()) {
        const std::string name = style->GetNameString().substr(0, kNameLength);
        const std::string entry = (name == currentName ? "* " : "  ") + name;
        // A third default style is no longer held back and is sorted in among the others.
        if (heldBack.size() < kHeldBack && TextStyle::IsDefaultName(name.c_str())) {
            heldBack.push_back(entry);
        } else {
            dialog.ListAddString(kStyleList, entry.c_str(), nullptr);
        }
    }
    for (size_t i = 0; i < heldBack.size(); ++i) {
        // Inserted at positions 0 and 1 after everything else has been added, so that no later
        // sorted entry can land above them.
        dialog.ListInsertString(kStyleList, static_cast<int32_t>(i), heldBack[i].c_str(), nullptr);
    }
    int32_t index = 0;
    if (!dialog.ListFindString(kStyleList, -1, ("* " + currentName).c_str(), &index)) {
        index = 0;
    }
    const auto* list = dialog.GetControlAs<plat::ListBox>(kStyleList);
    // A list box with multiple selection does not take a current selection, so its entry is
    // selected by the other call.
    if (list != nullptr && list->IsMultipleSelection()) {
        dialog.ListSetSel(kStyleList, true, index);
    } else {
        dialog.ListSetCurSel(kStyleList, index);
    }
}
