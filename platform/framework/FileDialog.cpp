// File dialogs through the installed policy.
#include "platform/framework/FileDialog.h"

namespace plat {

namespace {

FileDialogPolicy* policy = nullptr;

}  // namespace

FileDialogPolicy* SetFileDialogPolicy(FileDialogPolicy* next) {
    FileDialogPolicy* previous = policy;
    policy = next;
    return previous;
}

std::optional<FileDialogAnswer> RunFileDialog(const FileDialogRequest& request) {
    if (policy == nullptr) {
        return std::nullopt;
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
