// Profile reads and writes on INI files, over the cache of parsed files.
#include "platform/system/ProfileFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/ProfileFileCache.h"

namespace plat {
namespace {

using profile::LoadResult;
using profile::ParsedFile;
using profile::SectionIndex;
using profile::SplitKey;
using profile::Trim;

// A lone CR counts as well as LF, so a CR LF pair is caught by its first character.
bool HasLineEnd(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Where a new key goes: after the section's last key, before the blank lines that part it from
// the next section.
size_t InsertionLine(const ParsedFile& file, const SectionIndex& section) {
    size_t insert = section.end;
    while (insert > section.begin && Trim(file.lines[insert - 1]).empty()) {
        --insert;
    }
    return insert;
}

}  // namespace

std::optional<std::string> ProfileReadRawString(const std::string& path, std::string_view section,
                                                std::string_view key) {
    // The shared pointer keeps this parse alive while range and the views below point into it,
    // even if a write replaces the cached entry meanwhile. The value is copied out before it is
    // let go.
    const auto file = profile::LoadProfile(path, nullptr);
    const SectionIndex* range = file ? file->FindSection(section) : nullptr;
    const std::optional<size_t> at = range ? file->FindKey(*range, key) : std::nullopt;
    if (!at) {
        return std::nullopt;
    }
    std::string_view k, value;
    SplitKey(file->lines[*at], k, value);
    return std::string(value);
}

std::optional<std::string> ProfileReadString(const std::string& path, std::string_view section,
                                             std::string_view key) {
    std::optional<std::string> value = ProfileReadRawString(path, section, key);
    // The size test keeps a lone quote character as the value instead of taking it for both ends
    // of a pair. A value of just two quotes becomes an empty string, which still differs from a
    // missing key.
    if (value && value->size() >= 2 && (value->front() == '"' || value->front() == '\'') &&
        value->back() == value->front()) {
        *value = value->substr(1, value->size() - 2);
    }
    return value;
}

bool ProfileWriteString(const std::string& path, std::string_view section, std::string_view key,
                        std::optional<std::string_view> value) {
    // Tested before trimming, so a line end at the edge of a name is refused too.
    if (HasLineEnd(section) || HasLineEnd(key) || (value && HasLineEnd(*value))) {
        return false;
    }
    section = Trim(section);
    key = Trim(key);
    // The empty tests come first because front() needs at least one character.
    if (section.empty() || key.empty() || section.find(']') != std::string_view::npos ||
        key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';') {
        return false;
    }
    LoadResult loaded = LoadResult::Missing;
    const auto cached = profile::LoadProfile(path, &loaded);
    // A file that exists but cannot be read is not replaced by one holding only this key.
    if (loaded == LoadResult::Unreadable || (cached && cached->cut)) {
        return false;
    }
    // The cached parse is shared with readers and const, so the edit is made on a copy. The range
    // found below belongs to this copy and is used only before Reindex.
    ParsedFile file = cached ? *cached : ParsedFile{};
    const SectionIndex* range = file.FindSection(section);
    if (range == nullptr) {
        if (!value) {
            // Removing a key from a missing section succeeds if the file was loaded, but fails if
            // there is no file.
            return cached != nullptr;
        }
        file.lines.push_back("[" + std::string(section) + "]");
        file.lines.push_back(std::string(key) + "=" + std::string(*value));
        // The stored object serves later reads from the cache, so its index must match the changed
        // lines.
        file.Reindex();
        return profile::StoreProfile(path, std::move(file));
    }
    const std::optional<size_t> at = file.FindKey(*range, key);
    if (!value) {
        if (!at) {
            return true;
        }
        file.lines.erase(file.lines.begin() + static_cast<std::ptrdiff_t>(*at));
    } else if (at) {
        // The key keeps the spelling it has in the file.
        std::string_view oldKey, oldValue;
        SplitKey(file.lines[*at], oldKey, oldValue);
        // The value it has already: the file is left as it is.
        if (oldValue == *value) {
            return true;
        }
        // The right side is built in full before the assignment, as oldKey still views the line
        // being replaced.
        file.lines[*at] = std::string(oldKey) + "=" + std::string(*value);
    } else {
        const size_t insert = InsertionLine(file, *range);
        file.lines.insert(file.lines.begin() + static_cast<std::ptrdiff_t>(insert),
                          std::string(key) + "=" + std::string(*value));
    }
    file.Reindex();
    return profile::StoreProfile(path, std::move(file));
}

bool ProfileDeleteKey(const std::string& path, std::string_view section, std::string_view key) {
    return ProfileWriteString(path, section, key, std::nullopt);
}

bool ProfileDeleteSection(const std::string& path, std::string_view section) {
    LoadResult loaded = LoadResult::Missing;
    const auto cached = profile::LoadProfile(path, &loaded);
    if (!cached) {
        return loaded == LoadResult::Missing;
    }
    const SectionIndex* range = cached->FindSection(section);
    if (range == nullptr) {
        return true;
    }
    if (cached->cut) {
        return false;
    }
    ParsedFile file = *cached;
    file.lines.erase(file.lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                     file.lines.begin() + static_cast<std::ptrdiff_t>(range->end));
    file.Reindex();
    return profile::StoreProfile(path, std::move(file));
}

std::vector<std::string> ProfileKeys(const std::string& path, std::string_view section) {
    std::vector<std::string> keys;
    const auto file = profile::LoadProfile(path, nullptr);
    const SectionIndex* range = file ? file->FindSection(section) : nullptr;
    if (range == nullptr) {
        return keys;
    }
    for (size_t i = range->begin; i < range->end; ++i) {
        std::string_view k, v;
        // Lines that hold no key are skipped; a key written twice is listed twice.
        if (SplitKey(file->lines[i], k, v)) {
            keys.emplace_back(k);
        }
    }
    return keys;
}

ProfileFileState GetProfileFileState(const std::string& path) {
    LoadResult loaded = LoadResult::Missing;
    const auto file = profile::LoadProfile(path, &loaded);
    if (!file) {
        return loaded == LoadResult::Missing ? ProfileFileState::Missing
                                             : ProfileFileState::Unreadable;
    }
    return file->cut ? ProfileFileState::Cut : ProfileFileState::Whole;
}

// The batch depth is one count for the whole process, so writes from other threads are held back
// too.
ProfileWriteBatch::ProfileWriteBatch() {
    profile::BeginProfileBatch();
}

ProfileWriteBatch::~ProfileWriteBatch() {
    profile::EndProfileBatch();
}

void ProfileDropCache() {
    profile::DropProfileCache();
}

// This asks the disk, not the cache. A batched write to a new file already shows here, because the
// first one creates the file empty.
bool ProfileFileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsProfileFileWritable(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    // Needed because access() alone grants root a write to a file of mode 0444.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return false;
    }
    return ::access(path.c_str(), W_OK) == 0;
}

}  // namespace plat
