// The proposed folders of the board's outputs.
#include "Pcb/options/PcbOutputFolder.h"

#include <sys/stat.h>

#include "Pcb/options/PcbConfigMgr.h"
#include "cmn/util/MorvelLibFiles.h"

namespace {

// Resolves an output folder from the setting's template, making the folder if needed, and falls
// back to the design's folder when the template gives nothing usable.
bool IsFolder(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::string ConfiguredOutputFolder(uint32_t folderSetting, const std::string& designPath) {
    std::string folder;
    const PcbConfigMgr* config = GetPcbConfigMgr();
    if (config != nullptr &&
        config->ExpandFileNameTemplate(folderSetting, designPath.c_str(), folder) &&
        !folder.empty()) {
        // "out//" becomes "out"; stopping at one character keeps the root "/".
        while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) {
            folder.pop_back();
        }
        // Checked again after creation, so a configured path that is returned is a folder.
        if (IsFolder(folder) || (CreateDirectoryPath(folder.c_str()) && IsFolder(folder))) {
            return folder;
        }
    }
    return FolderOfPath(designPath);
}
