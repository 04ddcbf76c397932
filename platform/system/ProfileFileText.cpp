// Parsing and indexing INI text.
#include "platform/system/ProfileFileText.h"

namespace plat::profile {

std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::string FoldName(std::string_view name) {
    std::string folded(Trim(name));
    for (char& c : folded) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 32);
        }
    }
    return folded;
}

std::optional<std::string_view> SectionOf(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    const size_t close = line.find(']');
    if (close == std::string_view::npos) {
        return Trim(line.substr(1));
    }
    return Trim(line.substr(1, close - 1));
}

bool SplitKey(std::string_view line, std::string_view& key, std::string_view& value) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';') {
        return false;
    }
    const size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) {
        return false;
    }
    key = Trim(trimmed.substr(0, equals));
    value = Trim(trimmed.substr(equals + 1));
    return true;
}

const SectionIndex* ParsedFile::FindSection(std::string_view name) const {
    const auto found = sections_.find(FoldName(name));
    return found != sections_.end() ? &found->second : nullptr;
}

std::optional<size_t> ParsedFile::FindKey(const SectionIndex& section, std::string_view key) const {
    const auto found = section.keys.find(FoldName(key));
    if (found == section.keys.end()) {
        return std::nullopt;
    }
    return found->second;
}

void ParsedFile::Reindex() {
    sections_.clear();
    SectionIndex* open = nullptr;  // the section whose keys are being gathered
    for (size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = SectionOf(lines[i])) {
            if (open != nullptr) {
                open->end = i;
            }
            // A repeated section is not looked at: lookups stop at the first.
            const auto [at, added] = sections_.try_emplace(FoldName(*name));
            open = added ? &at->second : nullptr;
            if (open != nullptr) {
                open->header = i;
                open->begin = i + 1;
                open->end = lines.size();
            }
            continue;
        }
        std::string_view key, value;
        if (open != nullptr && SplitKey(lines[i], key, value)) {
            open->keys.try_emplace(FoldName(key), i);
        }
    }
}

std::string ParsedFile::Text() const {
    const std::string_view end = crlf ? "\r\n" : "\n";
    size_t size = 0;
    for (const std::string& line : lines) {
        size += line.size() + end.size();
    }
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += end;
    }
    return text;
}

ParsedFile ParseProfileText(std::string_view text, bool cut) {
    ParsedFile file;
    file.cut = cut;
    if (cut) {
        const size_t lastEnd = text.rfind('\n');
        text = text.substr(0, lastEnd == std::string_view::npos ? 0 : lastEnd + 1);
    }
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            file.crlf = true;
        }
        file.lines.emplace_back(line);
        start = end + 1;
    }
    file.Reindex();
    return file;
}

}  // namespace plat::profile
