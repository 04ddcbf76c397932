// The library options dialog.
#define ZASSERT_SOURCE "etc/LibOptn"
#include "etc/LibOptn.h"

#include <memory>

#include "cmn/dialogs/AFileDialog.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "etc/LibFile.h"
#include "etc/LibraryFiles.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Edits a private copy of the library table's paths and touches the table itself only when command
// 1 confirms the dialog. Opening the dialog copies the paths in, the buttons change the copy, and
// command 2 leaves without using it. The code relies on the used paths standing at the front with
// no gap, so that a row number in the list is also a slot number.
constexpr int32_t kListExtent = 500;
constexpr size_t kFolderLimit = 260;
constexpr const char* kFilter = "Library File (*.lib)|*.lib|All Files (*.*)|*.*||";

// Splits after the last slash: "/libs/a.lib" gives "a.lib", and a path without a slash is returned
// whole.
std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Keeps the closing slash, so "/libs/a.lib" gives "/libs/" and folder plus file name is the path
// again.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

LibraryOptionsDlg::LibraryOptionsDlg(plat::Window* parent) : ADialog(kTemplateId, parent) {}

const std::string& LibraryOptionsDlg::PathAt(int32_t index) const {
    // The result is a reference, so an index out of range needs a string that outlives the call.
    static const std::string none;
    return index >= 0 && index < kSlots ? paths_[index] : none;
}

bool LibraryOptionsDlg::OnInitControls() {
    SetItemText(kFolder, "");
    ListSetHorizontalExtent(kList, kListExtent);
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        paths_[slot] = LibraryTable::At(slot);
    }
    RefreshLibraryList(0);
    FocusItem(1);
    return true;
}

// Rebuilds the list box from the paths and then derives the folder text and button states from the
// entry at the index. An empty entry is allowed, as when the list is empty: the folder is then
// blank and Remove, Up and Down are disabled.
void LibraryOptionsDlg::RefreshLibraryList(int32_t index) {
    if (index < 0 || index >= kSlots) {
        ZASSERT_FAILED();
        return;
    }
    SetItemRedraw(kList, false);
    ListReset(kList);
    for (const std::string& path : paths_) {
        if (!path.empty()) {
            ListAddString(kList, FileNameOf(path).c_str(), nullptr);
        }
    }
    const std::string folder = FolderOf(paths_[index]);
    // A folder of 260 characters or more is shown as blank, not cut short.
    SetItemText(kFolder, folder.size() < kFolderLimit ? folder.c_str() : "");
    SetItemRedraw(kList, true);
    ListSetCurSel(kList, index);
    const bool listed = !paths_[index].empty();
    EnableItem(kRemove, listed);
    EnableItem(kUp, listed && index > 0);
    // Down needs a used entry below; moving past the last used one would open a gap. With two
    // paths, row 0 can go down and row 1 cannot.
    EnableItem(kDown, listed && index < kSlots - 1 && !paths_[index + 1].empty());
}

void LibraryOptionsDlg::RemoveLibraryPath(int32_t index) {
    if (index < 0 || index >= kSlots) {
        return;
    }
    // Removing index 0 from a, b, c leaves b, c. For the last slot the loop does not run and only
    // the clear below takes effect.
    for (int32_t i = index; i < kSlots - 1; ++i) {
        paths_[i] = std::move(paths_[i + 1]);
    }
    // The last slot was at most moved from, which does not guarantee an empty string.
    paths_[kSlots - 1].clear();
}

// Does no range check; both indexes must be valid slots, which the callers test first. The
// selection follows the moved path.
void LibraryOptionsDlg::Move(int32_t from, int32_t to) {
    std::swap(paths_[from], paths_[to]);
    RefreshLibraryList(to);
}

void LibraryOptionsDlg::RemoveSelected() {
    const int32_t selected = ListGetCurSel(kList);
    if (selected < 0) {
        WarningBox(kButtonsOk, kMsgNoSelection, this);
        FocusItem(kList);
        return;
    }
    RemoveLibraryPath(selected);
    // Selects the entry before the removed one: after removing row 2 it is row 1, after removing
    // row 0 it is the new row 0.
    RefreshLibraryList(selected > 0 ? selected - 1 : 0);
}

void LibraryOptionsDlg::AddLibraries() {
    AFileDialog chooser(true, "lib", "", AFileDialog::kHideReadOnly | AFileDialog::kOverwritePrompt,
                        kFilter, kAddTitle, this);
    chooser.SetMultiSelect(true);
    if (chooser.DoModal() != 1) {
        return;
    }
    int32_t looked = 0;
    for (const std::string& path : chooser.GetPaths()) {
        int32_t slot = 0;
        // Stops at the same path, at the first free slot or at the end, whichever comes first.
        // With a, b stored, choosing b stops at slot 1 and choosing c at slot 2, so a path is not
        // entered twice.
        while (slot < kSlots && paths_[slot] != path && !paths_[slot].empty()) {
            ++slot;
        }
        if (slot < kSlots && paths_[slot] == path) {
            ListSetCurSel(kList, slot);
            FocusItem(kAdd);
            looked = slot;
            continue;
        }
        if (slot == kSlots) {
            ErrorBox(kButtonsOk, kMsgTableFull, this);
            FocusItem(kAdd);
            return;
        }
        paths_[slot] = path;
        looked = slot;
    }
    RefreshLibraryList(looked);
}

bool LibraryOptionsDlg::OpenLibraries() {
    // Every library is closed before the first is opened again, so the table is refilled in the
    // order of the edited list.
    LibraryTable::CloseAll();
    for (const std::string& path : paths_) {
        if (path.empty()) {
            // The first empty path ends the list, as used paths stand before the free ones.
            break;
        }
        std::unique_ptr<LibFile> library = OpenLibraryFile(path);
        if (library == nullptr) {
            ErrorBox(kButtonsOk, kMsgCannotOpen, this, path.c_str());
            FocusItem(kList);
            return false;
        }
        LibraryTable::Add(path, std::move(library));
    }
    return true;
}

bool LibraryOptionsDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    (void)extra;
    const int32_t selected = ListGetCurSel(kList);
    switch (id) {
        case kList:
            if (code == plat::kNotifyListSelChange && selected >= 0) {
                RefreshLibraryList(selected);
            }
            return true;
        case kUp:
            if (selected > 0 && selected < kSlots && !paths_[selected].empty()) {
                Move(selected, selected - 1);
            }
            return true;
        case kDown:
            if (selected >= 0 && selected < kSlots - 1 && !paths_[selected].empty()) {
                Move(selected, selected + 1);
            }
            return true;
        case kRemove:
            RemoveSelected();
            return true;
        case kAdd:
            AddLibraries();
            return true;
        case 1:
            if (!OpenLibraries()) {
                // The command counts as handled, but the dialog stays open and neither the change
                // mark nor the macro line is written.
                return true;
            }
            // The environment saves the edited list with its settings.
            LibraryTable::SetChanged();
            if (GetShellHooks().IsMacroRecording()) {
                GetShellHooks().MacroWriteCommand(LoadResString(kMacroCommand));
                GetShellHooks().MacroEndLine();
            }
            EndModal(1);
            return true;
        case 2:
            EndModal(0);
            return true;
        default:
            return false;
    }
}
