// The recent-file list of a program: the files opened last, most recent first, kept in the
// profile (section "Recent File List", keys "File1".."FileN") and shown in the menu in place of
// the first recent-file command, whose item text stands for the empty list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Application;
class Menu;

// The framework's recent-file commands: entry i (from 0) is command kCommandRecentFile + i.
inline constexpr uint32_t kCommandRecentFile = 57616;
inline constexpr size_t kMaxRecentFiles = 16;

class RecentFileList {
public:
    static constexpr const char* kSection = "Recent File List";
    // Longest shown name before the middle of its folder gives way to "...".
    static constexpr size_t kShownLength = 48;

    // At most kMaxRecentFiles entries.
    explicit RecentFileList(size_t size);

    size_t Size() const { return size_; }
    size_t Count() const { return paths_.size(); }
    // Empty past the end.
    const std::string& Path(size_t index) const;
    const std::vector<std::string>& Paths() const { return paths_; }

    // The file's absolute path goes first; it leaves the place it had, and the last entry
    // goes when the list is full. An empty path changes nothing.
    void Add(std::string_view path);
    void Remove(size_t index);

    // Reads the entries the profile holds, skipping empty and too long values and repeats;
    // writes them back, removing the keys of entries no longer there.
    void Read(const Application& app);
    void Write(Application& app) const;

    // The menu item of entry index: "&1 name" with the name shortened (folder part first) and
    // its own "&" doubled; a name in the working folder shows without its folder.
    std::string MenuText(size_t index, std::string_view workingFolder) const;
    // Puts the entries into the menu (or submenu) that holds the first recent-file command, in
    // place of the items of recent-file commands there; the empty list shows the first command
    // disabled with the text it had in the menu resource. False when no menu holds it.
    bool UpdateMenu(Menu& menu, std::string_view workingFolder);

private:
    size_t size_;
    std::vector<std::string> paths_;
    std::string emptyText_;
};

// The absolute form of a path, with "." and ".." resolved by name; empty stays empty.
std::string AbsolutePath(std::string_view path);

}  // namespace plat
