// What the report benchmarks share: message boxes answered without a window, a report file's
// bytes and their digest, and the figures of one report run.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/benches/BenchSupport.h"
#include "platform/framework/MessageBox.h"

namespace bench {

// Answers every message box with its default, without a window.
class NoBoxes : public plat::MessageBoxPolicy {
public:
    plat::MessageAnswer Answer(const plat::MessageBoxRequest&) override {
        return plat::MessageAnswer::Ok;
    }
};

inline std::string ReadReportFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Adds a report's bytes to the digest, byte by byte, with the run's scratch folder left out
// wherever the report names a path in it (a title line, the tree's links), so that two runs
// give one digest. A title may shorten the path to its last folders, so the name of the folder
// holding it (the scratch root, named anew on each run) goes too.
inline void DigestReport(std::string bytes, const std::filesystem::path& folder,
                         Digest& digest) {
    for (const std::string& scratch : {folder.string(), folder.parent_path().filename().string()}) {
        if (scratch.empty()) {
            continue;
        }
        for (size_t at = bytes.find(scratch); at != std::string::npos;
             at = bytes.find(scratch, at)) {
            bytes.erase(at, scratch.size());
        }
    }
    for (const char c : bytes) {
        digest.Add(c);
    }
}

struct ReportResult {
    double millis = 0;
    size_t bytes = 0;
};

}  // namespace bench
