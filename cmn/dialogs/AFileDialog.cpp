// The viewers' file dialog.
#include "cmn/dialogs/AFileDialog.h"

#include "cmn/dialogs/DialogHold.h"
#include "cmn/shell/WinUtil.h"
#include "gen/GenStr.h"

namespace {

// Gathers the settings of an open or save dialog into one request, runs the platform's dialog on a
// copy of it, and keeps the chosen paths and file type. The constructors taking resource ids load
// the texts and end in the one taking strings. For saving, the name is fitted to the current
// filter before the dialog shows and again at each change of type, through OnTypeChange.
std::string ExtensionOfName(const std::string& name) {
    const size_t slash = name.find_last_of("/\\");
    const size_t dot = name.rfind('.');
    // A dot before the last separator belongs to a folder: "a.b/c" has its dot at 1 and its slash
    // at 3, so it has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return std::string();
    }
    return name.substr(dot);
}

bool SameNoCase(const std::string& a, const std::string& b) {
    return StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

}  // namespace

AFileDialog::AFileDialog(bool open, const std::string& defaultExtension,
                         const std::string& fileName, uint32_t flags, const std::string& filter,
                         const std::string& title, plat::Window* parent, int32_t filterIndex) {
    request_.open = open;
    request_.defaultExtension = defaultExtension;
    request_.fileName = fileName;
    request_.filters = plat::SplitFilter(filter);
    request_.filterIndex = filterIndex;
    request_.multiSelect = (flags & kAllowMultiSelect) != 0;
    // An open dialog asks for existing files whatever the flags say; a save dialog does so only
    // with the flag.
    request_.mustExist = open || (flags & kFileMustExist) != 0;
    request_.promptOverwrite = (flags & kOverwritePrompt) != 0;
    request_.title = !title.empty() ? title : LoadResString(open ? kOpenTitle : kSaveTitle);
}

AFileDialog::AFileDialog(bool open, const std::string& defaultExtension,
                         const std::string& fileName, uint32_t flags, const std::string& filter,
                         uint32_t titleId, plat::Window* parent, int32_t filterIndex)
    : AFileDialog(open, defaultExtension, fileName, flags, filter,
                  titleId != 0 ? LoadResString(titleId) : std::string(), parent, filterIndex) {}

AFileDialog::AFileDialog(bool open, uint32_t extensionId, const std::string& fileName,
                         uint32_t flags, uint32_t filterId, uint32_t titleId, plat::Window* parent,
                         int32_t filterIndex)
    : AFileDialog(open, extensionId != 0 ? LoadResString(extensionId) : std::string(), fileName,
                  flags, filterId != 0 ? LoadResString(filterId) : std::string(), titleId, parent,
                  filterIndex) {}

int32_t AFileDialog::DoModal() {
    plat::FileDialogRequest request = request_;
    if (!request.open) {
        // The fitted name goes into the local copy, so a second run starts again from the name the
        // caller gave.
        request.fileName = MatchNameToFilter(request.fileName, true);
        request.typeChanged = [this](const std::string& typed, int32_t filterIndex) {
            return OnTypeChange(typed, filterIndex);
        };
    }
    TakeDialogHold();
    const auto answer = plat::RunFileDialog(request);
    ReleaseDialogHold();
    // A cancelled run also drops the paths of an earlier one, so GetPaths cannot return a stale
    // choice.
    if (!answer || answer->paths.empty()) {
        paths_.clear();
        return 2;
    }
    paths_ = answer->paths;
    request_.filterIndex = answer->filterIndex;
    return 1;
}

std::string AFileDialog::OnTypeChange(const std::string& typed, int32_t filterIndex) {
    // Stored first, because MatchNameToFilter finds the current extension through
    // request_.filterIndex.
    request_.filterIndex = filterIndex;
    return MatchNameToFilter(typed, false);
}

std::string AFileDialog::ExtensionOfPattern(const std::string& pattern) {
    // "*.pcb" gives ".pcb" and "*.*" gives ".*", while a bare "*" leaves nothing and gives an
    // empty string.
    const size_t first = pattern.find_first_not_of("\t *");
    return first == std::string::npos ? std::string() : pattern.substr(first);
}

std::string AFileDialog::CurrentFilterExtension() const {
    const int32_t index = request_.filterIndex - 1;
    if (index < 0 || index >= static_cast<int32_t>(request_.filters.size())) {
        return std::string();
    }
    return ExtensionOfPattern(request_.filters[index].second);
}

bool AFileDialog::IsFilterExtension(const std::string& extension) const {
    for (const auto& [description, pattern] : request_.filters) {
        // An empty extension must not match a pattern such as "*", whose own extension is empty
        // too.
        if (!extension.empty() && SameNoCase(extension, ExtensionOfPattern(pattern))) {
            return true;
        }
    }
    return false;
}

std::string AFileDialog::MatchNameToFilter(const std::string& name, bool atStart) const {
    const std::string current = CurrentFilterExtension();
    if (current.empty() || current == ".*") {
        return name;
    }
    // An empty name stays empty while the user changes types, but at the start it becomes the bare
    // extension.
    if (!atStart && name.empty()) {
        return name;
    }
    const std::string extension = ExtensionOfName(name);
    // Only an extension that some filter knows is replaced. With filters "*.pcb" and "*.txt" and
    // the first one current, "a.txt" becomes "a.pcb", while "board.v2" keeps its ending and
    // becomes "board.v2.pcb".
    if (IsFilterExtension(extension)) {
        return SameNoCase(extension, current) ? name
                                              : name.substr(0, name.size() - extension.size()) + current;
    }
    return name + current;
}
