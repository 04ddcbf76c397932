// A router session from outside: the bytes are tokenized and parsed against the bundled board,
// and whatever parses is applied inside one batch that is then rolled back, so that the board
// is the same for the next input. The first run opens the board; boxes answer at once and an
// internal assertion counts as a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/session/SESimporter.h"
#include "cmn/shell/ContextMgr.h"
#include "fuzz/SessionSupport.h"
#include "gen/Assert.h"

namespace {

PcbDesign* Board() {
    static PcbDesign* board = [] {
        sessionfuzz::LoadBoardEnvironment();
        auto* design = new PcbDesign();
        CurrentDesign = design;
        if (!design->OnOpenDocument(ZENTOR_EXAMPLE_BOARD)) {
            std::fprintf(stderr, "the bundled board does not open\n");
            std::abort();
        }
        SetAssertionCallback(sessionfuzz::AbortOnAssertion);
        return design;
    }();
    return board;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PcbDesign* board = Board();
    CurrentDesign = board;
    SESimporter importer(*board);
    if (!importer.SetText(std::string(reinterpret_cast<const char*>(data), size)) ||
        !importer.Parse()) {
        return 0;
    }
    PcbNetMgr* nets = board->GetPcbNetMgr();
    nets->BeginBatch();
    importer.Apply();
    // The roll-back puts the board back as it was opened.
    nets->EndBatch(true);
    return 0;
}
