// A small board for the router design file tests (see BuiltBoard), with the export to the test's
// folder and both files read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "Pcb/dsn/DSNExporter.h"
#include "tests/Pcb/dsn/DsnReader.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"

namespace dsntest {

using builtboard::Mil;
using builtboard::P;
using builtboard::ReadText;

// The lines of a text without their line ends and leading blanks.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t first = line.find_first_not_of(' ');
        lines.push_back(first == std::string::npos ? std::string() : line.substr(first));
    }
    return lines;
}

inline bool HasLine(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = Lines(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class DsnBoard : public builtboard::BuiltBoard {
protected:
    // The name of the image the component is placed as; empty when it is not placed.
    static std::string ImageOf(const std::string& text, const std::string& refDes) {
        const size_t place = text.find("(place " + refDes + " ");
        const size_t component = text.rfind("(component ", place);
        if (place == std::string::npos || component == std::string::npos) {
            return {};
        }
        const size_t start = component + 11;
        return text.substr(start, text.find('\n', start) - start);
    }

    std::string DsnPath() const { return (folder / "board.DSN").string(); }
    std::string LogPath() const { return (folder / "board_DSN.LOG").string(); }

    // The export to the test's folder; its status.
    int32_t Export() {
        DSNExporter exporter(design);
        return exporter.ExportDsnFile(0, DsnPath(), LogPath());
    }

    static std::string Read(const std::string& path) { return ReadText(path); }

    // Exports (which must succeed), checks the file with the reader and answers its text.
    std::string Exported() {
        EXPECT_EQ(DSNExporter::kExported, Export());
        const std::string text = Read(DsnPath());
        EXPECT_EQ("", DsnReader().Check(text));
        return text;
    }

    // The block of the text that starts with the line, up to its closing line.
    static std::string Block(const std::string& text, const std::string& opening) {
        const size_t start = text.find(opening);
        if (start == std::string::npos) {
            return {};
        }
        const size_t lineStart = text.rfind('\n', start) + 1;
        const std::string margin(start - lineStart, ' ');
        const size_t end = text.find("\n" + margin + ")\n", start);
        return end == std::string::npos
                   ? text.substr(lineStart)
                   : text.substr(lineStart, end + margin.size() + 3 - lineStart);
    }
};

}  // namespace dsntest
