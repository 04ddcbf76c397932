// The attribute files dialog.
#include "cmn/reports/ImportFilesDlg.h"

#include "cmn/dialogs/AFileDialog.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibFiles.h"

namespace {

// The last comment marker the field took over, for the program's run.
std::string& RememberedMarker() {
    // Built on the first call and shared by every dialog; the reference lets TakeCommentMarker
    // assign to it.
    static std::string marker;
    return marker;
}

}  // namespace

bool ImportFilesDlg::OnInitControls() {
    EnableItem(kViewFirst, !firstPath.empty());
    EnableItem(kViewSecond, !secondPath.empty());
    SetItemText(kFirstPath, firstPath.c_str());
    SetItemText(kSecondPath, secondPath.c_str());
    SetItemText(kCommentMarker, commentMarker.c_str());
    // With one character at most, TakeCommentMarker can compare the whole text with a single quote
    // character.
    EditLimitText(kCommentMarker, 1);
    return true;
}

// The path is one of the dialog's own members, passed by reference, so a choice takes effect at
// once. A cancelled file dialog changes neither the path, the field nor the button.
void ImportFilesDlg::Browse(std::string& path, uint32_t edit, uint32_t view) {
    AFileDialog dialog(true, "", path, AFileDialog::kHideReadOnly | AFileDialog::kFileMustExist,
                       LoadResString(kFileFilter), kFileTitle, this);
    if (dialog.DoModal() != 1) {
        return;
    }
    const std::string chosen = dialog.GetPathName();
    if (!chosen.empty()) {
        path = chosen;
        SetItemText(edit, path.c_str());
    }
    EnableItem(view, !chosen.empty());
}

// A double quote would end the marker's field in the report settings: it is refused and the
// field shows the marker it had.
void ImportFilesDlg::TakeCommentMarker() {
    const std::string text = GetItemText(kCommentMarker);
    if (!text.empty() && text != RememberedMarker()) {
        RememberedMarker() = text;
    }
    if (text == "\"") {
        ErrorBox(kButtonsOk, kQuoteRefused, this);
        SetItemText(kCommentMarker, commentMarker.c_str());
        return;
    }
    // An empty text is accepted too and leaves the dialog without a marker.
    commentMarker = text;
}

bool ImportFilesDlg::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    switch (id) {
        case 1:
            // The paths are read once more from their fields, so the result is what the user sees.
            // The marker is not: TakeCommentMarker has kept it current.
            firstPath = GetItemText(kFirstPath);
            secondPath = GetItemText(kSecondPath);
            EndModal(1);
            return true;
        case 2:
            // Edits and browsing have already changed the members by now, so after a result of 0
            // the caller must not use them.
            EndModal(0);
            return true;
        case kBrowseFirst:
            Browse(firstPath, kFirstPath, kViewFirst);
            return true;
        case kBrowseSecond:
            Browse(secondPath, kSecondPath, kViewSecond);
            return true;
        case kFirstPath:
        case kSecondPath: {
            const std::string text = GetItemText(id);
            // Only a change notification stores the text; other codes from the field just refresh
            // its view button.
            if (code == kEditChange) {
                (id == kFirstPath ? firstPath : secondPath) = text;
            }
            EnableItem(id == kFirstPath ? kViewFirst : kViewSecond, !text.empty());
            return true;
        }
        case kViewFirst:
            // Opens the stored path, which edit changes and Browse keep in step with the field.
            OpenFileInViewer(firstPath.c_str());
            return true;
        case kViewSecond:
            OpenFileInViewer(secondPath.c_str());
            return true;
        case kCommentMarker:
            TakeCommentMarker();
            return true;
        default:
            return true;
    }
}
