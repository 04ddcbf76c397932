// Opens a whole board file from bytes the way the viewer does: a fresh board document, current
// while it reads, through the document's open (its managers, the first-line dispatch and the
// binary board reader), with the viewer's resources, fonts and attribute registry; refused or
// failed files show their message to boxes that answer at once.
#include <cstdint>

#include "fuzz/BoardOpenSupport.h"
#include "fuzz/SessionSupport.h"
#include "gen/Assert.h"

namespace {

// A damaged file may break a consistency check on its way to being refused.
void Silent(const char*, int32_t) {}

void SetUpOnce() {
    static const bool done = [] {
        sessionfuzz::LoadResourcesAndBoxes();
        boardfuzz::SetUpFontsAndRegistry();
        SetAssertionCallback(Silent);
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    boardfuzz::OpenAsBoardFile(data, size, ".pcb");
    return 0;
}
