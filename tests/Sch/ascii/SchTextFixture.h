// Schematic text design files read in memory into a new schematic: the shipped schematic
// strings, the built fonts, the log kept as text, and the short files the cases are made of.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Sch/ascii/SchTextImport.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/files/ReportWriter.h"
#include "etc/ascii/TextDesignImport.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"

namespace schtext {

// Appends what is written to a text of the test's.
class StringLog : public ReportWriter {
public:
    explicit StringLog(std::string* out) : out_(out) {}
    bool WriteText(const char* text) override {
        *out_ += text;
        return true;
    }

private:
    std::string* out_;
};

// The file header in the unit given, and the smallest design block around sheet objects.
inline std::string Header(std::string_view unit = "MIL") {
    return "OMBRIX_ASCII \"t\"\n(ASCIIHEADER (ASCIIVERSION 3 5) (FILEUNITS " + std::string(unit) +
           "))\n";
}
inline std::string DesignBlock(std::string_view sheetObjects = "",
                               std::string_view afterSheets = "") {
    return "(SCHEMATICDESIGN \"d\" (SCHDESIGNHEADER (WORKSPACESIZE 11000 8500) (GRIDDFNS)"
           " (DESIGNINFO))\n(SHEET \"Sheet1\" (SHEETNUM 1)\n" +
           std::string(sheetObjects) + ")\n" + std::string(afterSheets) + ")\n";
}

class SchTextTest : public testing::Test {
protected:
    // Attributes are named from the registry as the program fills it.
    SchTextTest() { InitAttributeRegistry(); }
    ~SchTextTest() override = default;

    // The text as a whole file: its result, counts and log.
    int32_t Parse(std::string_view text) {
        log.clear();
        return ImportSchTextFromMemory(*schematic.design, text.data(), text.size(),
                                       std::make_unique<StringLog>(&log), &errors, &warnings);
    }
    // The header in mil, the library and netlist given, then the design block.
    int32_t ParseDesign(std::string_view sheetObjects, std::string_view before = "") {
        return Parse(Header() + std::string(before) + DesignBlock(sheetObjects));
    }

    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    // Whether a log line holds the text.
    bool Logged(std::string_view text) const { return log.find(text) != std::string::npos; }

    // Buses are filed with the program's environment.
    test::ScopedSchEnvironment environment;
    test::NewSchematic schematic;
    std::string log;
    int32_t errors = 0;
    int32_t warnings = 0;
};

}  // namespace schtext
