// The parsed form of an INI file for the profile functions: its lines as bytes, and an index of
// the sections and keys by name so that a lookup does not walk the file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat::profile {

// Blanks around section names, key names and values do not count.
std::string_view Trim(std::string_view text);
// The name as the index holds it: trimmed, ASCII letters in upper case.
std::string FoldName(std::string_view name);
// The section name of a header line, or none.
std::optional<std::string_view> SectionOf(std::string_view line);
// The key and value of a key line; false for comments and other lines.
bool SplitKey(std::string_view line, std::string_view& key, std::string_view& value);

// The lines [begin, end) after a section's header, and the first line of each key in them.
struct SectionIndex {
    size_t header = 0;
    size_t begin = 0;
    size_t end = 0;
    std::unordered_map<std::string, size_t> keys;
};

struct ParsedFile {
    std::vector<std::string> lines;
    bool crlf = false;
    // Only the part before the size limit was read: the file must not be rewritten.
    bool cut = false;

    // The first section of the name; null when there is none.
    const SectionIndex* FindSection(std::string_view name) const;
    // The line of the first key of the name in the section; none when missing.
    std::optional<size_t> FindKey(const SectionIndex& section, std::string_view key) const;
    // To be called after the lines change.
    void Reindex();
    // The file's bytes: every line with the file's line end.
    std::string Text() const;

private:
    std::unordered_map<std::string, SectionIndex> sections_;
};

// Splits the text into lines (CR LF and LF alike) and indexes them. A cut text loses its last,
// partial line.
ParsedFile ParseProfileText(std::string_view text, bool cut);

}  // namespace plat::profile
