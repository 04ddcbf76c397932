// The location edit dialog.
#include "cmn/optiondialogs/LocationEditDlg.h"

#include <cstring>

#include "cmn/optiondialogs/FolderBrowser.h"
#include "cmn/shell/ErrorBx.h"
#include "gen/GenStr.h"

// Moves the location text between the text member and the edit control, and checks its bracketed
// names before OK closes the dialog with 1. A browsed folder replaces the whole text, and Cancel
// closes with 0.
bool LocationEditDlg::OnInitControls() {
    LoadControls();
    return true;
}

void LocationEditDlg::LoadControls() {
    SetItemText(kText, text.c_str());
}

bool LocationEditDlg::Accept() {
    text = GetItemText(kText);
    text.resize(std::strlen(StrTrim(text.data())));
    if (text.empty() || names.empty()) {
        return true;
    }
    size_t at = 0;
    // Tokens are looked up with their brackets, so the map's keys must carry them too: in
    // "<OutputFolder>\gerber" the token runs from 0 to 13 and the search resumes at 14. A '<' that
    // is never closed passes as plain text.
    while ((at = text.find('<', at)) != std::string::npos) {
        const size_t close = text.find('>', at);
        if (close == std::string::npos) {
            break;
        }
        const std::string token = text.substr(at, close - at + 1);
        if (names.find(token) == names.end()) {
            WarningBox(kButtonsOk, kMsgUnknownName, this, token.c_str());
            return false;
        }
        at = close + 1;
    }
    return true;
}

bool LocationEditDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case 1:
            if (Accept()) {
                EndModal(1);
            }
            return true;
        case 2:
            EndModal(0);
            return true;
        case kBrowse:
            if (const auto folder = BrowseForFolder(this, {})) {
                text = *folder;
                LoadControls();
            }
            return true;
        default:
            return false;
    }
}
