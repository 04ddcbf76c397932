// The cross-reference merge dialog.
#define ZASSERT_SOURCE "Sch/XrefMergeDlg"
#include "Sch/olddb/XrefMergeDlg.h"

#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"

// Both lists are held by reference and must outlive the dialog. The targets taken out are written
// straight into the caller's list while the dialog runs.
XrefMergeDlg::XrefMergeDlg(const std::vector<std::string>& offered,
                           std::vector<std::string>& movedOut, plat::Window* parent)
    : ADialog(kTemplateId, parent), offered_(offered), movedOut_(movedOut) {
    ZASSERT(!offered_.empty());
}

bool XrefMergeDlg::OnInitControls() {
    MakeListNaturalSorted(kTargets);
    for (const std::string& name : offered_) {
        ListAddString(kTargets, name.c_str(), nullptr);
    }
    EnableItem(kMoveOut, false);
    return true;
}

void XrefMergeDlg::MoveSelectedOut() {
    const int32_t count = ListGetSelCount(kTargets);
    if (count > 0) {
        std::vector<int32_t> selected(static_cast<size_t>(count));
        // The list may return fewer items than it counted, or a negative result on failure; the
        // vector is cut to what really came, so no unset index is used.
        const int32_t got = ListGetSelItems(kTargets, count, selected.data());
        selected.resize(static_cast<size_t>(got > 0 ? got : 0));
        for (const int32_t index : selected) {
            std::string text;
            // The text is read from the list, not from offered_, because the sorted list may order
            // its rows differently. All texts are collected before the first deletion moves any
            // row.
            if (ListGetTextString(kTargets, index, text)) {
                movedOut_.push_back(text);
            }
        }
        // From the last, so that the indexes of the ones still to go stay.
        for (auto at = selected.rbegin(); at != selected.rend(); ++at) {
            // With rows 1 and 3 selected, 3 goes first and 1 still names the same row.
            ListDeleteString(kTargets, *at, nullptr);
        }
    }
    // The selected rows are gone, so the button waits for the next selection.
    EnableItem(kMoveOut, false);
}

bool XrefMergeDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    (void)extra;
    switch (id) {
        case kTargets:
            if (code == plat::kNotifyListSelChange) {
                EnableItem(kMoveOut, ListGetSelCount(kTargets) > 0);
            }
            return true;
        case kMoveOut:
            MoveSelectedOut();
            return true;
        case plat::kIdOk:
            EndModal(1);
            return true;
        case plat::kIdCancel:
            movedOut_.clear();
            EndModal(0);
            return true;
        default:
            return false;
    }
}
