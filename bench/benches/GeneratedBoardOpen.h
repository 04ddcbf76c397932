// A generated board written to the scratch folder and opened as the viewer opens a file, made
// the current design; the file is removed once read. The generator's board stays beside the
// opened one: its fonts, managers and library components serve it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "Pcb/document/BoardFileReaders.h"
#include "Pcb/document/PcbDesign.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "cmn/shell/ContextMgr.h"

namespace bench {

struct OpenedBoard {
    std::unique_ptr<boardgen::GeneratedBoard> generated;
    std::unique_ptr<PcbDesign> design;
};

// Both null after saying why on standard error, under the program's name.
inline OpenedBoard OpenGeneratedBoard(const boardgen::Options& options, const char* program) {
    std::string error;
    const std::string path = ScratchPath(std::string(program) + ".pcb").string();
    auto board = boardgen::GeneratedBoard::Make(options, &error);
    if (board == nullptr || !board->Write(path)) {
        std::fprintf(stderr, "%s: %s\n", program, board == nullptr ? error.c_str() : "not written");
        return {};
    }
    auto design = std::make_unique<PcbDesign>();
    CurrentDesign = design.get();
    const bool opened = design->OnOpenDocument(path);
    std::remove(path.c_str());
    if (!opened) {
        std::fprintf(stderr, "%s: the generated board did not open%s\n", program,
                     HasBoardFileReaders() ? "" : " (no board file reader installed)");
        CurrentDesign = nullptr;
        return {};
    }
    return {std::move(board), std::move(design)};
}

}  // namespace bench
