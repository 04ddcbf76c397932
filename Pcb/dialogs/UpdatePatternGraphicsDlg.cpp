// The pattern-graphics choice dialog: the list entry taken by its button, or the orientation.
#define ZASSERT_SOURCE "Pcb/UpdatePatternGraphicsDlg"
#include "Pcb/dialogs/UpdatePatternGraphicsDlg.h"

#include <utility>

#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListBox.h"

// Offers a list of graphics names and keeps the user's choice in two members that the getters
// return. A name counts as chosen only once the take button copies it from the list, and
// UpdateControls runs after each change to keep the list and button in step with the orientation
// box. The members change as the controls are used, not on OK, so the modal result, 1 or 0, is
// what tells the caller whether to use them.
UpdatePatternGraphicsDlg::UpdatePatternGraphicsDlg(std::vector<std::string> names,
                                                   std::string chosen, int32_t byOrientation,
                                                   plat::Window* parent)
    : ADialog(kTemplateId, parent),
      names_(std::move(names)),
      chosen_(std::move(chosen)),
      byOrientation_(byOrientation) {}

bool UpdatePatternGraphicsDlg::OnInitControls() {
    for (const std::string& name : names_) {
        ListAddString(kGraphics, name.c_str(), nullptr);
    }
    SetItemText(kChosen, chosen_.c_str());
    SetButtonState(kByOrientation, byOrientation_);
    // Has to come last, because it reads back the orientation box and the chosen text set just
    // above.
    UpdateControls();
    return true;
}

bool UpdatePatternGraphicsDlg::SelectedText(std::string& text) const {
    const auto* list = ItemAs<plat::ListBox>(kGraphics);
    // Without a list or a selected row the result is false and the text is not filled in.
    return list != nullptr && list->CurSel() >= 0 &&
           ListGetTextString(kGraphics, list->CurSel(), text);
}

void UpdatePatternGraphicsDlg::UpdateControls() {
    // The indeterminate state 2 counts as on here, so it disables the list just as 1 does.
    if (IsButtonChecked(kByOrientation) != 0) {
        EnableItem(kGraphics, false);
        EnableItem(kTake, false);
        return;
    }
    EnableItem(kGraphics, true);
    std::string selected;
    // The comparison ignores case: with "Top" chosen, selecting "TOP" leaves the take button
    // disabled.
    const bool differs = SelectedText(selected) &&
                         StrCompareNoCase(selected.c_str(), GetItemText(kChosen).c_str()) != 0;
    EnableItem(kTake, differs);
}

bool UpdatePatternGraphicsDlg::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    switch (id) {
        case plat::kIdOk:
            EndModal(1);
            return true;
        case plat::kIdCancel:
            EndModal(0);
            return true;
        case kTake: {
            std::string selected;
            if (SelectedText(selected)) {
                ZASSERT(!selected.empty());
                chosen_ = selected;
                SetItemText(kChosen, chosen_.c_str());
            }
            // The chosen text now equals the selected row, so this disables the take button until
            // another row is selected.
            UpdateControls();
            return true;
        }
        case kByOrientation:
            byOrientation_ = IsButtonChecked(kByOrientation);
            UpdateControls();
            return true;
        case kGraphics:
            if (code == plat::kNotifyListSelChange) {
                UpdateControls();
            }
            return true;
        default:
            return false;
    }
}
