// A report writer that keeps everything written to it, and fails every write from the n-th on
// when told to.
#pragma once

#include <string>

#include "cmn/ReportWriter.h"

namespace test {

class ReportCollector : public ReportWriter {
public:
    bool WriteText(const char* text) override {
        if (failAfter == 0) {
            return false;
        }
        if (failAfter > 0) {
            --failAfter;
        }
        out += text;
        return true;
    }
    std::string out;
    // Writes that still succeed; -1 for all.
    int failAfter = -1;
};

}  // namespace test
