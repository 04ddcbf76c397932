// The board's add-on functions against a small generated board, in process: the first two
// bytes choose a name of the registry, the rest is the argument block as a client would
// write it. Every call must answer a whole block; what the functions may change (styles,
// print flags, highlights) stays changed from one input to the next.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/addon/PcbKyxObj.h"
#include "bench/generators/BoardGenerator.h"
#include "cmn/addon/KyxFunctionRegistry.h"
#include "fuzz/SessionSupport.h"
#include "gen/ParameterBlock.h"

namespace {

struct Board {
    std::unique_ptr<boardgen::GeneratedBoard> board;
    PcbKyxObj topic;
    std::vector<std::string> names = KyxFunctionRegistry::Names();

    Board() {
        sessionfuzz::LoadBoardEnvironmentForDamagedBoards();
        boardgen::Options options;
        options.objects = 60;
        options.seed = 7;
        options.fontFolder = ZENTOR_RES_DIR "/fonts";
        std::string error;
        board = boardgen::GeneratedBoard::Make(options, &error);
        if (board == nullptr || names.empty()) {
            std::fprintf(stderr, "no board: %s\n", error.c_str());
            std::abort();
        }
        topic.Init();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Board board;
    if (size < 2) {
        return 0;
    }
    const std::string& name = board.names[(data[0] | data[1] << 8) % board.names.size()];
    // Sessions would open files and dialogs; they are the session tests'.
    if (name == "KYX_TOpenDesign" || name == "KYX_TCloseDesign") {
        return 0;
    }
    static std::vector<uint8_t> out(65532);
    int32_t answered = 0;
    if (board.topic.Call(name.c_str(), data + 2, static_cast<int32_t>(size - 2), out.data(),
                         static_cast<int32_t>(out.size()), &answered)) {
        ParameterBlock answer;
        if (answered < 4 || answered > static_cast<int32_t>(out.size()) ||
            !answer.Parse(out.data(), answered) || !answer.Has(53)) {
            std::abort();
        }
    }
    return 0;
}
