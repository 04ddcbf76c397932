// Opens a whole board file from bytes the way the viewer does: a fresh board document, current
// while it reads, through the document's open (its managers, the first-line dispatch and the
// binary board reader), with the viewer's resources, fonts and attribute registry; refused or
// failed files show their message to boxes that answer at once.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "cmn/shell/ContextMgr.h"
#include "fuzz/SessionSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sessionfuzz::LoadBoardEnvironmentForDamagedBoards();
    static const std::string path = "/tmp/zentor-fuzz-board-" + std::to_string(getpid()) + ".pcb";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    {
        auto board = std::make_unique<PcbDesign>();
        CurrentDesign = board.get();
        board->OnOpenDocument(path);
        CurrentDesign = nullptr;
    }
    std::remove(path.c_str());
    return 0;
}
