// Opens a whole board file from bytes the way the viewer does: a fresh board document, current
// while it reads, through the document's open (its managers, the first-line dispatch and the
// binary board reader), with the viewer's resources, fonts and attribute registry; refused or
// failed files show their message to boxes that answer at once.
#include <cstdint>

#include "fuzz/BoardOpenSupport.h"
#include "fuzz/SessionSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sessionfuzz::LoadBoardEnvironmentForDamagedBoards();
    boardfuzz::OpenAsBoardFile(data, size, ".pcb");
    return 0;
}
