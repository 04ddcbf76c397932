// Settings files: arbitrary bytes as a file, one write (or deletion) chosen by the input, and
// the file read back. The written key reads back as written, every other key as before, and a
// refused write leaves the file's bytes as they were.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/system/ProfileFile.h"
#include "platform/system/ProfileFileText.h"

namespace {

using Values = std::map<std::pair<std::string, std::string>, std::optional<std::string>>;

std::string FileBytes(const std::string& path) {
    std::string bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
            bytes.append(chunk, n);
        }
        std::fclose(f);
    }
    return bytes;
}

// Every key of every section the text names, as the profile functions read it.
Values ReadEveryKey(const std::string& path, const std::string& text) {
    Values values;
    const plat::profile::ParsedFile parsed = plat::profile::ParseProfileText(text, false);
    for (const std::string& line : parsed.lines) {
        if (const auto section = plat::profile::SectionOf(line)) {
            for (const std::string& key : plat::ProfileKeys(path, *section)) {
                values[{plat::profile::FoldName(*section), plat::profile::FoldName(key)}] =
                    plat::ProfileReadString(path, *section, key);
            }
        }
    }
    return values;
}

// The value as a read gives it back: trimmed, one pair of surrounding quotes taken off.
std::string AsRead(std::string_view value) {
    value = plat::profile::Trim(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

// Takes the text up to the next 0x01 byte (or the end) off the input.
std::string_view NextPart(std::string_view& input) {
    const size_t end = input.find('\x01');
    const std::string_view part = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/zentor-fuzz-settings-" + std::to_string(getpid()) + ".ini";
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // section 0x01 key 0x01 value 0x01 file text; no value part deletes the key.
    const std::string section(NextPart(input));
    const std::string key(NextPart(input));
    const bool deleting = input.find('\x01') == std::string_view::npos;
    const std::string value(deleting ? std::string_view() : NextPart(input));
    const std::string text(input);
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    } else {
        return 0;
    }
    const Values before = ReadEveryKey(path, text);
    const std::optional<std::string_view> written =
        deleting ? std::nullopt : std::optional<std::string_view>(value);
    if (!plat::ProfileWriteString(path, section, key, written)) {
        if (FileBytes(path) != text) {
            std::abort();  // a refused write changed the file
        }
        return 0;
    }
    const std::string after = FileBytes(path);
    Values expected = before;
    Values got = ReadEveryKey(path, after);
    const auto name = std::make_pair(plat::profile::FoldName(section), plat::profile::FoldName(key));
    if (deleting) {
        // A deletion takes the key's first line; a second line of the same key may remain.
        expected.erase(name);
        got.erase(name);
    } else {
        expected[name] = AsRead(value);
        if (plat::ProfileReadString(path, section, key) != AsRead(value)) {
            std::abort();  // the key does not read back as written
        }
    }
    if (got != expected) {
        std::abort();  // the write changed another key
    }
    return 0;
}
