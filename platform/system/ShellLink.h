// Windows shortcut files (".lnk"): the target, the description, the arguments, the hot key, the
// icon, the show command and the working folder a shortcut holds. Read field by field with
// every size and offset checked, since the file comes from outside.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct ShellLink {
    std::string target;  // the local path it points at; empty when it names none
    std::string description;
    std::string arguments;
    std::string workingFolder;
    std::string iconPath;
    int32_t iconIndex = 0;
    uint16_t hotKey = 0;
    // 1 normal, 3 maximised, 7 minimised without activation; anything else reads as 1.
    int32_t showCommand = 1;
};

// Texts stored as UTF-16 come back as UTF-8; texts stored in the ANSI code page stay bytes.
// Nothing when the bytes are not a shortcut or end before a part they announce.
std::optional<ShellLink> ParseShellLink(const std::vector<uint8_t>& bytes);
// Nothing when the file cannot be read (or is larger than a shortcut may be) or does not parse.
std::optional<ShellLink> ReadShellLink(const std::string& path);

}  // namespace plat
