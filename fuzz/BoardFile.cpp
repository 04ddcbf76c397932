// Opens a whole board file from bytes the way the viewer does: a fresh board document with its
// managers, current while it reads, through the open road's first-line dispatch and the binary
// board reader; refused or failed files show their message to a policy that answers at once.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"
#include "platform/framework/MessageBox.h"

namespace {

void Silent(const char*, int32_t) {}

class OkBoxes : public plat::MessageBoxPolicy {
public:
    plat::MessageAnswer Answer(const plat::MessageBoxRequest&) override {
        return plat::MessageAnswer::Ok;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static OkBoxes boxes;
    SetAssertionCallback(Silent);
    plat::SetMessageBoxPolicy(&boxes);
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
        if (board->CreateManagers()) {
            board->LoadDesignFile(path.c_str());
        }
        CurrentDesign = nullptr;
    }
    std::remove(path.c_str());
    return 0;
}
