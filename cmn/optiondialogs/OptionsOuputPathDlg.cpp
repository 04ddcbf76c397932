// The output locations dialog.
#include "cmn/optiondialogs/OptionsOuputPathDlg.h"

#include <vector>

#include "cmn/optiondialogs/FolderBrowser.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListView.h"

// Edits named folders through a two-column list. The dialog changes its own copy of the map,
// working_, together with the list; OK assigns the copy to the caller's map, and Cancel drops it.
// Edit and Use default both end in SetSelectedFolders, while Default folder changes the map and
// refills the list from it. Selection changes and refills evaluate again the two buttons that need
// a selected row.
bool OptionsOuputPathDlg::OnInitControls() {
    Refill();
    EnableSelectionButtons();
    return true;
}

void OptionsOuputPathDlg::Refill() {
    plat::ListView* list = RequiredListView(kList);
    if (list == nullptr) {
        return;
    }
    list->DeleteAllItems();
    // Refill runs again after a new default folder is picked, so the columns are added only while
    // the list lacks them.
    if (list->ColumnCount() < 2) {
        list->InsertColumn(0, {"Name", plat::ListView::Align::Left, 110});
        list->InsertColumn(1, {"Folder", plat::ListView::Align::Left, 220});
    }
    // Each row goes in at the top, so the list shows the names in reverse order.
    for (const auto& [name, folder] : working_) {
        list->InsertItem(0, name);
        list->SetItemText(0, 1, folder);
    }
}

void OptionsOuputPathDlg::EnableSelectionButtons() {
    const bool any = ListViewGetSelCount(kList) > 0;
    EnableItem(kEdit, any);
    EnableItem(kUseDefault, any);
}

std::string OptionsOuputPathDlg::ProposedFolder() const {
    const plat::ListView* list = RequiredListView(kList);
    if (list == nullptr) {
        return {};
    }
    const std::vector<int32_t> rows = list->SelectedItems();
    if (rows.empty()) {
        return {};
    }
    const std::string first = list->ItemText(rows.front(), 1);
    for (size_t i = 1; i < rows.size(); ++i) {
        // One differing row is enough to propose nothing: C:\Out and c:\out propose the first
        // row's spelling, C:\Out and D:\Out an empty text.
        if (StrCompareNoCase(list->ItemText(rows[i], 1).c_str(), first.c_str()) != 0) {
            return {};
        }
    }
    return first;
}

void OptionsOuputPathDlg::SetSelectedFolders(const std::string& folder) {
    plat::ListView* list = RequiredListView(kList);
    if (list == nullptr) {
        return;
    }
    for (int32_t row : list->SelectedItems()) {
        list->SetItemText(row, 1, folder);
        // Column 0 holds the map key, so a row leads back to its entry although the rows stand in
        // reverse order.
        working_[list->ItemText(row, 0)] = folder;
    }
    FocusItem(kList);
}

void OptionsOuputPathDlg::EditSelected() {
    if (ListViewGetSelCount(kList) == 0) {
        return;
    }
    LocationEditDlg edit(this);
    edit.text = ProposedFolder();
    edit.names = working_;
    if (ADialog::IsConfirmed(edit.RunModal())) {
        SetSelectedFolders(WithoutTrailingSeparators(edit.text));
    }
}

bool OptionsOuputPathDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case kList:
            if (code == plat::kNotifyListViewItemChanged) {
                EnableSelectionButtons();
                return true;
            }
            return false;
        case kEdit:
            EditSelected();
            return true;
        case kUseDefault: {
            const std::string name = LoadResString(kDefaultName);
            ZASSERT(!name.empty());
            if (!name.empty()) {
                // The rows store the default location's name, not its present folder, so picking
                // another default folder later leaves them as they are.
                SetSelectedFolders(name);
            }
            return true;
        }
        case kDefaultFolder: {
            const std::string name = LoadResString(kDefaultName);
            ZASSERT(!name.empty());
            if (name.empty()) {
                return true;
            }
            if (const auto folder = BrowseForFolder(this, LoadResString(kBrowseTitle))) {
                // Indexing adds the default location when the map has none yet; the refill then
                // gives it a row.
                working_[name] = WithoutTrailingSeparators(*folder);
                Refill();
                // The refill deleted the rows and their selection with them, so the buttons must
                // be set anew.
                EnableSelectionButtons();
            }
            return true;
        }
        case 1:
            locations_ = working_;
            EndModal(1);
            return true;
        case 2:
            EndModal(0);
            return true;
        default:
            return false;
    }
}
