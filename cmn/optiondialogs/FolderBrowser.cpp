// The folder browser of the option dialogs.
#include "cmn/optiondialogs/FolderBrowser.h"

#include <filesystem>

#include "platform/framework/FileDialog.h"

// Turns a file dialog's answer into a folder path, and trims the separators that such a path may
// end in.
std::optional<std::string> BrowseForFolder(const plat::Window* owner, const std::string& title) {
    (void)owner;
    plat::FileDialogRequest request;
    request.open = true;
    request.title = title;
    const std::optional<plat::FileDialogAnswer> answer = plat::RunFileDialog(request);
    if (!answer || answer->paths.empty() || answer->paths.front().empty()) {
        return std::nullopt;
    }
    std::string path = answer->paths.front();
    // The error_code overload does not throw; a path it cannot examine counts as no regular file
    // and is returned as picked.
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        path = std::filesystem::path(path).parent_path().string();
    }
    return path;
}

std::string WithoutTrailingSeparators(std::string text) {
    // Text made up of separators alone, such as "/", comes back empty.
    while (!text.empty() && (text.back() == '\\' || text.back() == '/')) {
        text.pop_back();
    }
    return text;
}
