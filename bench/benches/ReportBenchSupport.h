// What the report benchmarks share: message boxes answered without a window, a report file's
// bytes, and the figures of one report run.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

struct ReportResult {
    double millis = 0;
    size_t bytes = 0;
};

}  // namespace bench
