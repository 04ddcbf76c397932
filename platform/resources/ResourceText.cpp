// Parser of resource module text.
#include "platform/resources/ResourceText.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "platform/resources/ResourceParser.h"
#include "platform/system/ProgramPath.h"

namespace plat {
namespace {

// Finds resource module files, reads them into memory and hands their text to ResourceParser.
// LoadResourceModuleByName turns a name into candidate paths and tries them in order through
// LoadResourceModuleFile, which reads the file and parses it with the file's own folder as the
// image folder. The folders for relative names come from a list shared by the whole program, or
// from the program's location while no list has been set.
constexpr size_t kMaxFileSize = 16 * 1024 * 1024;

std::vector<std::string>& SearchFolders() {
    static std::vector<std::string> folders;
    return folders;
}
// Kept apart from the list so that a list set to empty means no folders, not the defaults.
bool searchFoldersSet = false;

}  // namespace

std::unique_ptr<ResourceModule> ParseResourceModule(std::string_view text, std::string* error,
                                                    const std::string& imageFolder) {
    return ResourceParser(text, imageFolder).Run(error);
}

std::unique_ptr<ResourceModule> LoadResourceModuleFile(const std::string& path,
                                                       std::string* error) {
    struct stat info {};
    // Folders, pipes and devices are refused too, with the same message as a missing file.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        if (error != nullptr) {
            *error = path + ": no such file";
        }
        return nullptr;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        if (error != nullptr) {
            *error = path + ": cannot be read";
        }
        return nullptr;
    }
    std::string text;
    char buffer[16384];
    size_t n;
    bool tooLarge = false;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, n);
        // Tested after each block read, so an oversized file is dropped soon after it passes the
        // limit; a file of exactly the limit is accepted.
        if (text.size() > kMaxFileSize) {
            tooLarge = true;
            break;
        }
    }
    std::fclose(file);
    if (tooLarge) {
        if (error != nullptr) {
            *error = path + ": larger than a resource module can be";
        }
        return nullptr;
    }
    std::string parseError;
    // For res/main.txt the folder is res, for main.txt it is a dot, and for /main.txt the length
    // is raised from 0 to 1 to keep the slash. The folder must not be empty, because the parser
    // would then skip reading the images.
    const size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : path.substr(0, std::max<size_t>(slash, 1));
    auto module = ParseResourceModule(text, &parseError, folder);
    if (module == nullptr && error != nullptr) {
        *error = path + ": " + parseError;
    }
    return module;
}

std::vector<std::string> ResourceSearchFolders() {
    if (searchFoldersSet) {
        return SearchFolders();
    }
    const std::string program = ProgramFolder();
    // With no known program folder, relative names are found nowhere; absolute ones still load.
    if (program.empty()) {
        return {};
    }
    // The last is where an installed program finds its modules.
    return {program, program + "/res", program + "/../res", program + "/../share/zentor/res"};
}

void SetResourceSearchFolders(std::vector<std::string> folders) {
    SearchFolders() = std::move(folders);
    searchFoldersSet = true;
}

void ResetResourceSearchFolders() {
    SearchFolders().clear();
    searchFoldersSet = false;
}

std::unique_ptr<ResourceModule> LoadResourceModuleByName(const std::string& name,
                                                         std::string* error) {
    if (error != nullptr) {
        error->clear();
    }
    if (name.empty()) {
        return nullptr;
    }
    std::vector<std::string> candidates;
    if (name.front() == '/') {
        candidates.push_back(name);
    } else {
        for (const std::string& folder : ResourceSearchFolders()) {
            candidates.push_back(folder + "/" + name);
        }
    }
    for (const std::string& path : candidates) {
        struct stat info {};
        // A path that does not exist is passed over without a message, so error stays empty when
        // no candidate exists.
        if (::stat(path.c_str(), &info) != 0) {
            continue;
        }
        std::string why;
        if (auto module = LoadResourceModuleFile(path, &why)) {
            return module;
        }
        // Keeps the first failure only. The search goes on, and a later folder may still supply a
        // module that loads.
        if (error != nullptr && error->empty()) {
            *error = why;
        }
    }
    return nullptr;
}

}  // namespace plat
