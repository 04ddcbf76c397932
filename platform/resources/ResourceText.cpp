// Parser of resource module text.
#include "platform/resources/ResourceText.h"

#include <sys/stat.h>

#include <cstdio>
#include <optional>

#include "platform/system/ProgramPath.h"

namespace plat {
namespace {

constexpr size_t kMaxFileSize = 16 * 1024 * 1024;
constexpr uint32_t kMaxStringId = 0xFFFF;

std::string LineError(size_t line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// An unsigned decimal or 0x-hexadecimal number of at most max; none when it is not one.
std::optional<uint32_t> ParseId(std::string_view token, uint32_t max) {
    uint32_t base = 10;
    if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        base = 16;
        token.remove_prefix(2);
    }
    if (token.empty()) {
        return std::nullopt;
    }
    uint64_t value = 0;
    for (char c : token) {
        uint32_t digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = static_cast<uint32_t>(c - 'a' + 10);
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = static_cast<uint32_t>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        value = value * base + digit;
        if (value > max) {
            return std::nullopt;
        }
    }
    return static_cast<uint32_t>(value);
}

// Reads a quoted text with escapes from the start of rest; rest is left after the closing quote.
bool ParseQuoted(std::string_view& rest, std::string& out, std::string& what) {
    if (rest.empty() || rest.front() != '"') {
        what = "expected a quoted text";
        return false;
    }
    size_t i = 1;
    while (i < rest.size()) {
        const char c = rest[i++];
        if (c == '"') {
            rest.remove_prefix(i);
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i >= rest.size()) {
            break;
        }
        const char e = rest[i++];
        switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '\\':
                out += '\\';
                break;
            case '"':
                out += '"';
                break;
            default:
                what = std::string("unknown escape \\") + e;
                return false;
        }
    }
    what = "text not closed by a quote";
    return false;
}

bool OnlyCommentLeft(std::string_view rest) {
    rest = TrimBlanks(rest);
    return rest.empty() || rest.front() == '#';
}

std::vector<std::string>& SearchFolders() {
    static std::vector<std::string> folders;
    return folders;
}
bool searchFoldersSet = false;

}  // namespace

std::unique_ptr<ResourceModule> ParseResourceModule(std::string_view text, std::string* error) {
    auto module = std::make_unique<ResourceModule>();
    std::string what;
    enum class Block { None, Strings } block = Block::None;
    size_t blockLine = 0;
    size_t lineNumber = 0;
    size_t start = 0;
    auto fail = [&](size_t line, const std::string& message) {
        if (error != nullptr) {
            *error = LineError(line, message);
        }
        return nullptr;
    };
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.find('\0') != std::string_view::npos) {
            return fail(lineNumber, "zero byte in the text");
        }
        const std::string_view trimmed = TrimBlanks(line);
        if (trimmed.empty() || trimmed.front() == '#') {
            continue;
        }
        if (block == Block::None) {
            if (trimmed == "STRINGTABLE") {
                block = Block::Strings;
                blockLine = lineNumber;
                continue;
            }
            return fail(lineNumber, "expected a block (STRINGTABLE), found '" +
                                        std::string(trimmed.substr(0, 40)) + "'");
        }
        if (trimmed == "END") {
            block = Block::None;
            continue;
        }
        // A string: id, blanks, quoted text, optionally a comment.
        const size_t idEnd = trimmed.find_first_of(" \t\"");
        const std::string_view idText = trimmed.substr(0, idEnd);
        const std::optional<uint32_t> id = ParseId(idText, kMaxStringId);
        if (!id) {
            return fail(lineNumber, "string id '" + std::string(idText.substr(0, 40)) +
                                        "' is not a number from 0 to 65535");
        }
        if (module->FindString(*id) != nullptr) {
            return fail(lineNumber, "string id " + std::to_string(*id) + " given twice");
        }
        std::string_view rest = idEnd == std::string_view::npos ? std::string_view()
                                                                : TrimBlanks(trimmed.substr(idEnd));
        std::string value;
        if (!ParseQuoted(rest, value, what)) {
            return fail(lineNumber, what);
        }
        if (!OnlyCommentLeft(rest)) {
            return fail(lineNumber, "unexpected text after the closing quote");
        }
        module->SetString(*id, std::move(value));
    }
    if (block != Block::None) {
        return fail(blockLine, "STRINGTABLE not closed by END");
    }
    return module;
}

std::unique_ptr<ResourceModule> LoadResourceModuleFile(const std::string& path,
                                                       std::string* error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        if (error != nullptr) {
            *error = path + ": no such file";
        }
        return nullptr;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        if (error != nullptr) {
            *error = path + ": cannot be read";
        }
        return nullptr;
    }
    std::string text;
    char buffer[16384];
    size_t n;
    bool tooLarge = false;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, n);
        if (text.size() > kMaxFileSize) {
            tooLarge = true;
            break;
        }
    }
    std::fclose(file);
    if (tooLarge) {
        if (error != nullptr) {
            *error = path + ": larger than a resource module can be";
        }
        return nullptr;
    }
    std::string parseError;
    auto module = ParseResourceModule(text, &parseError);
    if (module == nullptr && error != nullptr) {
        *error = path + ": " + parseError;
    }
    return module;
}

std::vector<std::string> ResourceSearchFolders() {
    if (searchFoldersSet) {
        return SearchFolders();
    }
    const std::string program = ProgramFolder();
    if (program.empty()) {
        return {};
    }
    return {program, program + "/res", program + "/../res"};
}

void SetResourceSearchFolders(std::vector<std::string> folders) {
    SearchFolders() = std::move(folders);
    searchFoldersSet = true;
}

void ResetResourceSearchFolders() {
    SearchFolders().clear();
    searchFoldersSet = false;
}

std::unique_ptr<ResourceModule> LoadResourceModuleByName(const std::string& name,
                                                         std::string* error) {
    if (error != nullptr) {
        error->clear();
    }
    if (name.empty()) {
        return nullptr;
    }
    std::vector<std::string> candidates;
    if (name.front() == '/') {
        candidates.push_back(name);
    } else {
        for (const std::string& folder : ResourceSearchFolders()) {
            candidates.push_back(folder + "/" + name);
        }
    }
    for (const std::string& path : candidates) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            continue;
        }
        std::string why;
        if (auto module = LoadResourceModuleFile(path, &why)) {
            return module;
        }
        if (error != nullptr && error->empty()) {
            *error = why;
        }
    }
    return nullptr;
}

}  // namespace plat
