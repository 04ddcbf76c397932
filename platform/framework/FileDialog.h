// File open and save dialogs: what the program asks (title, filter pairs, default extension,
// initial folder and name, several files or one) and what the user chose. The window system's
// policy answers; without one (headless) a save dialog takes the name it proposes and any
// other dialog is cancelled, since nobody is there to choose.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

struct FileDialogRequest {
    bool open = true;
    std::string title;
    // (description, pattern) pairs; a pattern may hold several ";"-separated wildcards.
    std::vector<std::pair<std::string, std::string>> filters;
    // 1-based.
    int32_t filterIndex = 1;
    std::string defaultExtension;
    std::string initialFolder;
    std::string fileName;
    bool multiSelect = false;
    bool mustExist = false;
    bool promptOverwrite = false;
};

struct FileDialogAnswer {
    std::vector<std::string> paths;
    int32_t filterIndex = 1;
};

class FileDialogPolicy {
public:
    virtual ~FileDialogPolicy() = default;
    // Empty when the user cancelled.
    virtual std::optional<FileDialogAnswer> Run(const FileDialogRequest& request) = 0;
};

// Installs the policy (not owned); null goes back to the headless answer. Returns the previous
// one.
FileDialogPolicy* SetFileDialogPolicy(FileDialogPolicy* policy);
std::optional<FileDialogAnswer> RunFileDialog(const FileDialogRequest& request);

// "Text (*.txt)|*.txt|All Files (*.*)|*.*||" as pairs; an odd last part is dropped.
std::vector<std::pair<std::string, std::string>> SplitFilter(const std::string& filter);

}  // namespace plat
