// The IDF tests' board (see BuiltBoard) with what they share: texts given with LF written as the
// files have them (CR LF), board files read from such texts or from the fixtures, the errors
// as the handler formats them, and the export and import of the board in the test's folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Pcb/idf/IdfFile.h"
#include "Pcb/idf/IdfMgr.h"
#include "Pcb/idf/IdfSections.h"
#include "cmn/shell/ErrorBx.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace idftest {

using builtboard::Mil;
using builtboard::P;
using builtboard::ReadText;

// Every line feed preceded by a carriage return, as the files are written.
inline std::string Crlf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

inline std::string ReadRaw(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteRaw(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Fixture(const std::string& name) {
    return ReadRaw(std::filesystem::path(ZENTOR_TEST_DATA) / "idf" / name);
}

// The text the handler adds for the error.
inline std::string ErrorText(uint32_t id, int32_t line) {
    const MessageArg args[] = {MessageArg(line)};
    return FormatMessage(LoadResString(id).c_str(), args);
}
inline std::string ErrorText(uint32_t id, const std::string& text) {
    const MessageArg args[] = {MessageArg(text)};
    return FormatMessage(LoadResString(id).c_str(), args);
}

class IdfBoard : public builtboard::BuiltBoard {
protected:
    // Reads the bytes as a board file; the file and its handler stay for the test to look at.
    bool ReadBoard(const std::string& bytes, const IdfImportOptions& options = {}) {
        file.reset();
        handler = CFileHandler::FromBytes(bytes);
        file = std::make_unique<CIdfFile>(*handler, design);
        return file->Read(options);
    }

    // The read file's sections of the class, in order.
    template <class Section>
    std::vector<Section*> SectionsOf() const {
        std::vector<Section*> found;
        for (const auto& section : file->sections) {
            if (auto* s = dynamic_cast<Section*>(section.get())) {
                found.push_back(s);
            }
        }
        return found;
    }

    const std::vector<std::string>& Errors() const { return handler->Errors(); }

    std::string BoardPath() const { return (folder / "board.brd").string(); }

    // The board file written with the text, imported with the options (their file name set);
    // the log's question answered No.
    bool Import(const std::string& text, IdfImportOptions options = {}) {
        WriteRaw(BoardPath(), Crlf(text));
        options.fileName = BoardPath();
        test::ScriptedMessageBoxes boxes{plat::MessageAnswer::No};
        return CIdfMgr(design).Import(options);
    }
    // The lines of the log the last import left, without its first; none without a log.
    std::vector<std::string> LogErrors() const {
        std::vector<std::string> lines;
        std::istringstream in(ReadText(CIdfFile::ErrorLogPath(BoardPath())));
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            lines.push_back(line + "\n");
        }
        return lines;
    }

    // Both files exported with the options, their file name set; their texts with LF.
    CIdfMgr::ExportResult Export(IdfExportOptions options = {}) {
        options.fileName = BoardPath();
        return CIdfMgr(design).Export(options);
    }
    std::string BoardText() const { return ReadText(BoardPath()); }
    std::string LibraryText() const { return ReadText(CIdfMgr::LibraryPathFor(BoardPath())); }

    std::unique_ptr<CFileHandler> handler;
    std::unique_ptr<CIdfFile> file;
};

// The lines of the section that starts with the keyword line, keyword and end included.
inline std::vector<std::string> SectionLines(const std::string& text, const std::string& keyword,
                                             size_t occurrence = 0) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!inside && line.rfind(keyword, 0) == 0 && occurrence-- == 0) {
            inside = true;
        }
        if (inside) {
            lines.push_back(line);
            if (line.rfind(".END_", 0) == 0) {
                break;
            }
        }
    }
    return lines;
}

}  // namespace idftest
