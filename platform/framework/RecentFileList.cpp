// The recent-file list.
#include "platform/framework/RecentFileList.h"

#include <algorithm>
#include <filesystem>

#include "platform/framework/Application.h"
#include "platform/framework/Menu.h"

namespace plat {
namespace {

// Longer profile values are no paths this program wrote.
constexpr size_t kMaxPathLength = 4096;

std::string EntryKey(size_t index) {
    return "File" + std::to_string(index + 1);
}

bool IsRecentCommand(uint32_t id) {
    // The range is half-open: with 16 entries it covers 57616 to 57631.
    return id >= kCommandRecentFile && id < kCommandRecentFile + kMaxRecentFiles;
}

// The path with its folder part cut in the middle until it fits: the first folder, "...", and
// as many of the last parts as the length allows; the file name always stays whole.
std::string Shortened(const std::string& path, size_t length) {
    const size_t name = path.rfind('/');
    // A short path, a bare name and a file directly under the root come back whole: there is
    // nothing to cut, or no need to.
    if (path.size() <= length || name == std::string::npos || name == 0) {
        return path;
    }
    const size_t firstEnd = path.find('/', 1);
    // With a single folder there is no separate head, so "/folder/file" shortens to "/.../file".
    const std::string head = firstEnd < name ? path.substr(0, firstEnd) : std::string();
    const std::string gap = "/...";
    size_t cut = name;
    // Moves the cut left one folder at a time while the result still fits.
    // "/data/work/alpha/notes.txt" with length 25 gives "/data/.../alpha/notes.txt", exactly 25
    // characters; with length 24 "alpha" goes too. The result can still exceed the length when the
    // head and file name alone do.
    while (cut > head.size()) {
        const size_t before = path.rfind('/', cut - 1);
        if (before == std::string::npos || before <= head.size() ||
            head.size() + gap.size() + (path.size() - before) > length) {
            break;
        }
        cut = before;
    }
    return head + gap + path.substr(cut);
}

}  // namespace

std::string AbsolutePath(std::string_view path) {
    if (path.empty()) {
        return {};
    }
    std::error_code error;
    // The error_code form reports failure without throwing, and the path then comes back as given.
    std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), error);
    if (error) {
        return std::string(path);
    }
    // Works on the text alone: symbolic links are not followed and the file need not exist.
    return absolute.lexically_normal().string();
}

RecentFileList::RecentFileList(size_t size) : size_(std::min(size, kMaxRecentFiles)) {}

const std::string& RecentFileList::Path(size_t index) const {
    static const std::string none;
    return index < paths_.size() ? paths_[index] : none;
}

void RecentFileList::Add(std::string_view path) {
    // Makes its own copy before the list changes, so path may view one of the list's own entries.
    std::string absolute = AbsolutePath(path);
    if (absolute.empty() || size_ == 0) {
        return;
    }
    // Erasing first keeps entries unique: adding c to a, b, c gives c, a, b.
    std::erase(paths_, absolute);
    paths_.insert(paths_.begin(), std::move(absolute));
    if (paths_.size() > size_) {
        paths_.resize(size_);
    }
}

void RecentFileList::Remove(size_t index) {
    if (index < paths_.size()) {
        paths_.erase(paths_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void RecentFileList::Read(const Application& app) {
    paths_.clear();
    for (size_t i = 0; i < size_; ++i) {
        const std::string value = app.GetProfileString(kSection, EntryKey(i), "");
        if (value.empty() || value.size() > kMaxPathLength ||
            std::find(paths_.begin(), paths_.end(), value) != paths_.end()) {
            // Skipping closes gaps: if File2 is empty, the value of File3 becomes the second
            // entry.
            continue;
        }
        paths_.push_back(value);
    }
}

void RecentFileList::Write(Application& app) const {
    // Runs to size_ and not to the entry count, so that keys left by a longer list are removed as
    // well.
    for (size_t i = 0; i < size_; ++i) {
        if (i < paths_.size()) {
            app.WriteProfileString(kSection, EntryKey(i), paths_[i]);
        } else {
            app.WriteProfileString(kSection, EntryKey(i), std::nullopt);
        }
    }
}

std::string RecentFileList::MenuText(size_t index, std::string_view workingFolder) const {
    const std::string& path = Path(index);
    std::string shown = path;
    const std::filesystem::path file(path);
    if (!workingFolder.empty() &&
        file.parent_path() == std::filesystem::path(workingFolder).lexically_normal()) {
        shown = file.filename().string();
    }
    shown = Shortened(shown, kShownLength);
    std::string text;
    const std::string number = std::to_string(index + 1);
    // The mnemonic is the number's last digit: 1 to 9, then 1&0.
    text = number.size() == 1 ? "&" + number : number.substr(0, number.size() - 1) + "&" +
                                                   number.substr(number.size() - 1);
    text += ' ';
    for (char c : shown) {
        text += c;
        // Doubled so that the menu shows the character and takes no mnemonic from it: "R&D.txt"
        // becomes "R&&D.txt". Done after shortening, so the added characters do not count towards
        // the length.
        if (c == '&') {
            text += '&';
        }
    }
    return text;
}

bool RecentFileList::UpdateMenu(Menu& menu, std::string_view workingFolder) {
    size_t position = 0;
    Menu* holder = menu.FindMenuOf(kCommandRecentFile, &position);
    if (holder == nullptr) {
        return false;
    }
    // Must be read before the first replacement below; afterwards the item may carry a file's
    // text.
    if (emptyText_.empty()) {
        emptyText_ = holder->Item(position).text;
    }
    std::vector<std::pair<uint32_t, std::string>> wanted;
    for (size_t i = 0; i < paths_.size(); ++i) {
        wanted.emplace_back(kCommandRecentFile + static_cast<uint32_t>(i),
                            MenuText(i, workingFolder));
    }
    if (wanted.empty()) {
        // Keeps wanted from being empty, so an item with the first command always remains and the
        // next update can find its place again.
        wanted.emplace_back(kCommandRecentFile, emptyText_);
    }
    size_t end = position;
    // Only the unbroken run of recent-file commands is replaced; a separator or another command
    // ends it.
    while (end < holder->Count() && holder->Item(end).kind == MenuItem::Kind::Command &&
           IsRecentCommand(holder->Item(end).commandId)) {
        ++end;
    }
    // Equal counts also keep the comparison below within the run. An unchanged menu is not
    // rebuilt.
    bool same = end - position == wanted.size();
    for (size_t i = 0; same && i < wanted.size(); ++i) {
        const MenuItem& item = holder->Item(position + i);
        same = item.commandId == wanted[i].first && item.text == wanted[i].second;
    }
    if (same) {
        return true;
    }
    // Removing from the back leaves the positions of the items still to go unchanged.
    while (end > position) {
        holder->RemoveAt(--end);
    }
    for (size_t i = 0; i < wanted.size(); ++i) {
        holder->InsertCommand(position + i, wanted[i].first, wanted[i].second);
    }
    if (paths_.empty()) {
        holder->EnableCommand(kCommandRecentFile, false);
    }
    return true;
}

}  // namespace plat
