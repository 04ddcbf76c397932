// Profile reads and writes on INI files.
#include "platform/system/ProfileFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace plat {
namespace {

// Larger files are not settings files; reading stops there rather than taking the memory.
constexpr long kMaxFileSize = 16L * 1024 * 1024;

struct Lines {
    std::vector<std::string> lines;
    bool crlf = false;
};

bool ReadLines(const std::string& path, Lines& out) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    std::string text;
    char buffer[8192];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, n);
        if (static_cast<long>(text.size()) > kMaxFileSize) {
            break;
        }
    }
    std::fclose(file);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool lf = end != std::string::npos;
        if (!lf) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            out.crlf = true;
        }
        out.lines.push_back(std::move(line));
        start = end + 1;
    }
    return true;
}

bool WriteLines(const std::string& path, const Lines& in) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const char* end = in.crlf ? "\r\n" : "\n";
    bool ok = true;
    for (const std::string& line : in.lines) {
        ok = ok && std::fputs(line.c_str(), file) >= 0 && std::fputs(end, file) >= 0;
    }
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z') {
            x = static_cast<char>(x - 32);
        }
        if (y >= 'a' && y <= 'z') {
            y = static_cast<char>(y - 32);
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

// The section name of a header line, or none.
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

// The key and value of a key line, or none for comments and other lines.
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

// The range [begin, end) of lines after the section's header, or begin == npos.
struct Range {
    size_t header = std::string::npos;
    size_t begin = std::string::npos;
    size_t end = std::string::npos;
};

Range FindSection(const Lines& file, std::string_view section) {
    Range range;
    for (size_t i = 0; i < file.lines.size(); ++i) {
        const auto name = SectionOf(file.lines[i]);
        if (!name) {
            continue;
        }
        if (range.begin != std::string::npos) {
            range.end = i;
            return range;
        }
        if (SameName(*name, section)) {
            range.header = i;
            range.begin = i + 1;
        }
    }
    if (range.begin != std::string::npos) {
        range.end = file.lines.size();
    }
    return range;
}

size_t FindKey(const Lines& file, const Range& range, std::string_view key) {
    for (size_t i = range.begin; i < range.end; ++i) {
        std::string_view k, v;
        if (SplitKey(file.lines[i], k, v) && SameName(k, key)) {
            return i;
        }
    }
    return std::string::npos;
}

bool HasLineEnd(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

std::optional<std::string> ProfileReadString(const std::string& path, std::string_view section,
                                             std::string_view key) {
    Lines file;
    if (!ReadLines(path, file)) {
        return std::nullopt;
    }
    const Range range = FindSection(file, section);
    if (range.begin == std::string::npos) {
        return std::nullopt;
    }
    const size_t at = FindKey(file, range, key);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    std::string_view k, value;
    SplitKey(file.lines[at], k, value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

bool ProfileWriteString(const std::string& path, std::string_view section, std::string_view key,
                        std::optional<std::string_view> value) {
    if (HasLineEnd(section) || HasLineEnd(key) || (value && HasLineEnd(*value))) {
        return false;
    }
    section = Trim(section);
    key = Trim(key);
    if (section.empty() || key.empty() || section.find(']') != std::string_view::npos ||
        key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';') {
        return false;
    }
    Lines file;
    const bool existed = ReadLines(path, file);
    Range range = FindSection(file, section);
    if (range.begin == std::string::npos) {
        if (!value) {
            return existed;
        }
        file.lines.push_back("[" + std::string(section) + "]");
        range.header = file.lines.size() - 1;
        range.begin = range.end = file.lines.size();
    }
    const size_t at = FindKey(file, range, key);
    if (!value) {
        if (at == std::string::npos) {
            return true;
        }
        file.lines.erase(file.lines.begin() + static_cast<std::ptrdiff_t>(at));
        return WriteLines(path, file);
    }
    if (at != std::string::npos) {
        // The key keeps the spelling it has in the file.
        std::string_view oldKey, oldValue;
        SplitKey(file.lines[at], oldKey, oldValue);
        file.lines[at] = std::string(oldKey) + "=" + std::string(*value);
    } else {
        // After the section's last key, before the blank lines that part it from the next.
        std::string line = std::string(key) + "=" + std::string(*value);
        size_t insert = range.end;
        while (insert > range.begin && Trim(file.lines[insert - 1]).empty()) {
            --insert;
        }
        file.lines.insert(file.lines.begin() + static_cast<std::ptrdiff_t>(insert),
                          std::move(line));
    }
    return WriteLines(path, file);
}

bool ProfileDeleteKey(const std::string& path, std::string_view section, std::string_view key) {
    return ProfileWriteString(path, section, key, std::nullopt);
}

bool ProfileDeleteSection(const std::string& path, std::string_view section) {
    Lines file;
    if (!ReadLines(path, file)) {
        return true;
    }
    const Range range = FindSection(file, section);
    if (range.begin == std::string::npos) {
        return true;
    }
    file.lines.erase(file.lines.begin() + static_cast<std::ptrdiff_t>(range.header),
                     file.lines.begin() + static_cast<std::ptrdiff_t>(range.end));
    return WriteLines(path, file);
}

std::vector<std::string> ProfileKeys(const std::string& path, std::string_view section) {
    std::vector<std::string> keys;
    Lines file;
    if (!ReadLines(path, file)) {
        return keys;
    }
    const Range range = FindSection(file, section);
    if (range.begin == std::string::npos) {
        return keys;
    }
    for (size_t i = range.begin; i < range.end; ++i) {
        std::string_view k, v;
        if (SplitKey(file.lines[i], k, v)) {
            keys.emplace_back(k);
        }
    }
    return keys;
}

bool ProfileFileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsProfileFileWritable(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return false;
    }
    return ::access(path.c_str(), W_OK) == 0;
}

}  // namespace plat
