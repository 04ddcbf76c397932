// A report writer for the text and drawing-exchange outputs: collects what is written, refuses
// every write after failAfter successful ones (-1: never) and nesting at indentBound.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/ReportWriter.h"

namespace test {

class TextCollector : public ReportWriter {
public:
    bool WriteText(const char* text) override {
        if (failAfter == 0) {
            return false;
        }
        --failAfter;
        out += text;
        return true;
    }
    std::string out;
    int failAfter = -1;
    int32_t indentBound = 64;

protected:
    int32_t GetIndentBound() const override { return indentBound; }
};

}  // namespace test
