// Older binary design databases opened as a board the way the viewer opens one: a fresh board
// document through its open and the dispatcher, the import with its mapping dialog on its
// default button, the ".ERR" log beside the file. Message boxes answer without a word and the
// question whether to view the log is answered no, so that no viewer is started. Internal
// assertions count as findings.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/BoardOpenSupport.h"
#include "fuzz/SessionSupport.h"

namespace {

class NoViewerBoxes : public plat::MessageBoxPolicy {
public:
    plat::MessageAnswer Answer(const plat::MessageBoxRequest& request) override {
        if (request.buttons == plat::MessageButtons::YesNo ||
            request.buttons == plat::MessageButtons::YesNoCancel) {
            return plat::MessageAnswer::No;
        }
        return plat::DefaultAnswer(request.buttons);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        sessionfuzz::LoadBoardEnvironment();
        static NoViewerBoxes boxes;
        plat::SetMessageBoxPolicy(&boxes);
        SetAssertionCallback(sessionfuzz::AbortOnAssertion);
        return true;
    }();
    (void)ready;
    boardfuzz::OpenAsBoardFile(data, size, ".db");
    const std::string log = "/tmp/zentor-fuzz-board-" + std::to_string(getpid()) + ".ERR";
    std::remove(log.c_str());
    return 0;
}
