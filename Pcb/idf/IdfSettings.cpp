// The IDF dialogs' on-off options in the settings file and their file dialog.
#include "Pcb/idf/IdfSettings.h"

#include "cmn/dialogs/AFileDialog.h"
#include "cmn/shell/IniFile.h"

// Moves the IDF dialogs' on-off options between bool variables and the settings file, through
// tables that pair a key with a pointer to its flag, and asks for the board file's name. A key
// missing from the file leaves its flag alone, so callers set their defaults before loading.
void LoadIdfFlags(const IniFile& settings, std::span<const IdfFlagKey> flags) {
    for (const IdfFlagKey& entry : flags) {
        int32_t value = 0;
        if (settings.GetIntById(entry.key, value)) {
            *entry.flag = value != 0;
        }
    }
}

void SaveIdfFlags(IniFile& settings, std::span<const IdfFlagKey> flags) {
    for (const IdfFlagKey& entry : flags) {
        settings.WriteIntById(entry.key, *entry.flag ? 1 : 0);
    }
}

bool BrowseIdfFileName(bool forOpening, std::string& fileName, plat::Window* parent) {
    AFileDialog dialog(forOpening, "brd", fileName, AFileDialog::kHideReadOnly,
                       "IDF Files (*.brd)|*.brd|All Files (*.*)|*.*||", "IDF File Name", parent);
    // A confirmed dialog with an empty path counts as cancelled, so fileName is never replaced by
    // an empty name.
    if (dialog.DoModal() != 1 || dialog.GetPathName().empty()) {
        return false;
    }
    fileName = dialog.GetPathName();
    return true;
}
