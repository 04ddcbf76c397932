// File open and save dialogs: what the program asks (title, filter pairs, default extension,
// initial folder and name, several files or one) and what the user chose. The window system's
// policy answers; without one (headless) the dialog takes the name it proposes, and one that
// proposes none (or an open dialog's missing file, a save over a file that would need asking)
// is cancelled and reported as unanswered.
#pragma once

#include <functional>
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
    // The user chose another file type (1-based) with the name typed so far: the name the
    // dialog shows instead. Unset: the name stays.
    std::function<std::string(const std::string& typed, int32_t filterIndex)> typeChanged;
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

// Installs the policy (not owned); null goes back to the headless answer. Returns the previous.
FileDialogPolicy* SetFileDialogPolicy(FileDialogPolicy* policy);
std::optional<FileDialogAnswer> RunFileDialog(const FileDialogRequest& request);

// The proposed name in the initial folder; empty when no single name is proposed (none, or a
// wildcard pattern).
std::string ProposedPath(const FileDialogRequest& request);
// What a run without a user answers: the proposed path, else nothing (reported).
std::optional<FileDialogAnswer> HeadlessFileAnswer(const FileDialogRequest& request);

// "Text (*.txt)|*.txt|All Files (*.*)|*.*||" as pairs; an odd last part is dropped.
std::vector<std::pair<std::string, std::string>> SplitFilter(const std::string& filter);

}  // namespace plat
