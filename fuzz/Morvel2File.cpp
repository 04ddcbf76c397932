// Opens bytes as a whole older text board file the way the viewer opens any file: a fresh
// board document, current while it reads, through the document's open and its first-line
// dispatch, with the viewer's resources, fonts and attribute registry. Every box goes to a
// file instead, which answers each warning with Yes; an internal assertion is a finding.
#include <cstdint>

#include "cmn/shell/ErrorBx.h"
#include "fuzz/BoardOpenSupport.h"
#include "fuzz/SessionSupport.h"
#include "gen/Assert.h"

namespace {

void SetUpOnce() {
    static const bool done = [] {
        sessionfuzz::LoadBoardEnvironment();
        SetAssertionCallback(sessionfuzz::AbortOnAssertion);
        BeginMessageRedirect("/dev/null");
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    boardfuzz::OpenAsBoardFile(data, size, ".brd");
    return 0;
}
