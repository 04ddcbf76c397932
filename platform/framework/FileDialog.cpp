// File dialogs through the installed policy, and the headless answer.
#include "platform/framework/FileDialog.h"

#include <cstdio>

namespace plat {

namespace {

FileDialogPolicy* policy = nullptr;

// Headless, a save dialog takes the name it proposes, in its initial folder; a dialog that
// proposes none (or a wildcard) has no answer and is cancelled.
std::optional<FileDialogAnswer> HeadlessAnswer(const FileDialogRequest& request) {
    const std::string& name = request.fileName;
    if (request.open || name.empty() || name.find_first_of("*?") != std::string::npos) {
        return std::nullopt;
    }
    const bool hasFolder = name.find_first_of("/\\") != std::string::npos;
    std::string path = name;
    if (!hasFolder && !request.initialFolder.empty()) {
        path = request.initialFolder;
        if (path.back() != '/' && path.back() != '\\') {
            path += '/';
        }
        path += name;
    }
    std::fprintf(stderr, "%s: %s\n", request.title.c_str(), path.c_str());
    FileDialogAnswer answer;
    answer.paths.push_back(path);
    answer.filterIndex = request.filterIndex;
    return answer;
}

}  // namespace

FileDialogPolicy* SetFileDialogPolicy(FileDialogPolicy* next) {
    FileDialogPolicy* previous = policy;
    policy = next;
    return previous;
}

std::optional<FileDialogAnswer> RunFileDialog(const FileDialogRequest& request) {
    if (policy == nullptr) {
        return HeadlessAnswer(request);
    }
    return policy->Run(request);
}

std::vector<std::pair<std::string, std::string>> SplitFilter(const std::string& filter) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < filter.size()) {
        const size_t bar = filter.find('|', start);
        const size_t end = bar == std::string::npos ? filter.size() : bar;
        if (end == start) {
            break;  // "||" ends the filter
        }
        parts.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        pairs.emplace_back(parts[i], parts[i + 1]);
    }
    return pairs;
}

}  // namespace plat
