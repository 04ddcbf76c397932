// The resource text a program ships, as res/ holds it: the shared part, then the program's
// own, each its <LANG>.txt followed by the files of its <LANG>/ folder in name order, joined
// the way the build joins them into the program's module.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test {

inline std::filesystem::path ShippedResourceFolder() {
    std::string root = ZENTOR_TEST_DATA;
    root.erase(root.rfind("/tests/data"));
    return std::filesystem::path(root) / "res";
}

// One part ("common", "Brasca", "Selvane") of one language.
inline std::string ShippedResourcePart(const std::string& part,
                                       const std::string& language = "ENU") {
    const std::filesystem::path folder = ShippedResourceFolder() / part;
    std::vector<std::filesystem::path> files = {folder / (language + ".txt")};
    std::vector<std::filesystem::path> more;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder / language, error)) {
        if (entry.path().extension() == ".txt") {
            more.push_back(entry.path());
        }
    }
    std::sort(more.begin(), more.end());
    files.insert(files.end(), more.begin(), more.end());
    std::string joined;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        joined += text.str() + "\n";
    }
    return joined;
}

// The shared part, and with a program name that program's part after it.
inline std::string ShippedResources(const std::string& program = {},
                                    const std::string& language = "ENU") {
    std::string joined = ShippedResourcePart("common", language);
    if (!program.empty()) {
        joined += ShippedResourcePart(program, language);
    }
    return joined;
}

}  // namespace test
