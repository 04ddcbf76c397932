// File dialogs through the installed policy, and the headless answer.
#include "platform/framework/FileDialog.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/framework/ModalLoop.h"
#include "platform/framework/UnansweredDialogs.h"

namespace plat {

namespace {

// Answers requests for file names through an installed policy, or without a user when there is
// none. RunFileDialog gives up while modal loops unwind, then asks the policy or falls back to
// HeadlessFileAnswer, which accepts the path from ProposedPath only if it passes the request's
// checks. SplitFilter turns a filter string into pairs.
FileDialogPolicy* policy = nullptr;

// A folder counts as existing too, and a path that stat cannot examine counts as missing.
bool Exists(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

}  // namespace

std::string ProposedPath(const FileDialogRequest& request) {
    if (request.folders) {
        return request.initialFolder;
    }
    const std::string& name = request.fileName;
    // A wildcard such as "*.txt" is a pattern and no file to propose; the empty result makes the
    // headless answer fail.
    if (name.empty() || name.find_first_of("*?") != std::string::npos) {
        return std::string();
    }
    if (name.front() == '/' || request.initialFolder.empty()) {
        return name;
    }
    const char last = request.initialFolder.back();
    // "/tmp" and "/tmp/" both give "/tmp/a.txt" for "a.txt".
    return request.initialFolder + (last == '/' || last == '\\' ? "" : "/") + name;
}

std::optional<FileDialogAnswer> HeadlessFileAnswer(const FileDialogRequest& request) {
    const std::string path = ProposedPath(request);
    std::string why;
    if (path.empty()) {
        why = "no file name is proposed";
    } else if (request.mustExist && !Exists(path)) {
        why = path + " does not exist";
    } else if (!request.open && request.promptOverwrite && Exists(path)) {
        // The question whether to replace it takes its default, No.
        why = path + " exists and is not replaced unasked";
    }
    // A reason means refusal: it is reported and the caller gets no answer, as if nothing had been
    // chosen.
    if (!why.empty()) {
        ReportUnansweredDialog(request.title, why);
        return std::nullopt;
    }
    std::fprintf(stderr, "%s: takes %s\n", request.title.c_str(), path.c_str());
    FileDialogAnswer answer;
    answer.paths.push_back(path);
    answer.filterIndex = request.filterIndex;
    return answer;
}

// Returns the policy it replaces, so a caller can put it back later; null brings back the headless
// answer.
FileDialogPolicy* SetFileDialogPolicy(FileDialogPolicy* next) {
    FileDialogPolicy* previous = policy;
    policy = next;
    return previous;
}

std::optional<FileDialogAnswer> RunFileDialog(const FileDialogRequest& request) {
    // The program is ending: nobody is asked any more.
    if (ModalLoopsUnwinding()) {
        return std::nullopt;
    }
    if (policy == nullptr) {
        return HeadlessFileAnswer(request);
    }
    return policy->Run(request);
}

// "Text|*.txt|All|*.*||" gives the pairs Text with *.txt and All with *.*.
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
    // Steps by two and needs both halves, so a last name without its pattern is dropped: "A|*.a|B"
    // gives one pair.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        pairs.emplace_back(parts[i], parts[i + 1]);
    }
    return pairs;
}

}  // namespace plat
