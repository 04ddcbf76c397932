// Test handler for the assertion hub: records every report as (source, line), where the
// source is the reporting file's repository path without its extension ("cmn/MorvelLib").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gen/GenStr.h"

namespace test {

struct AssertionReport {
    std::string source;
    int32_t line;
};

// While one is alive, reports are collected here instead of failing the running test.
class AssertRecorder {
public:
    AssertRecorder();
    ~AssertRecorder();
    AssertRecorder(const AssertRecorder&) = delete;
    AssertRecorder& operator=(const AssertRecorder&) = delete;

    const std::vector<AssertionReport>& Reports() const { return reports_; }
    size_t Count() const { return reports_.size(); }
    // Whether any report came from the source (a path without extension, e.g. "gen/BitArray").
    bool Raised(const std::string& source) const;
    void Clear() { reports_.clear(); }

private:
    static void Record(const char* path, int32_t line);
    std::vector<AssertionReport> reports_;
    AssertRecorder* outer_;
};

// Repository path of a reported file without its extension.
std::string SourceName(const char* path);

// Handler installed for the whole test run: a report that no recorder expects fails the test.
void InstallUnexpectedAssertionHandler();

}  // namespace test
