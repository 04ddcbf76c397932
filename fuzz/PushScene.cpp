// The push engine on a small scene made from bytes (bench/PushSceneBytes) and its route
// pushed.
// Afterwards either the checks after a push hold (octilinear copper on the grid, every net's
// islands kept) or the push was refused and the board's digest is the scene's; no batch may
// be left open and no operation left running.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/push/PushEngine.h"
#include "bench/generators/PushBoard.h"
#include "bench/generators/PushSceneBytes.h"
#include "cmn/nets/UndoMgr.h"
#include "fuzz/SessionSupport.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sessionfuzz::LoadBoardEnvironmentForDamagedBoards();
    std::string error;
    std::unique_ptr<pushboard::PushBoard> scene = pushboard::PushBoard::Make(ZENTOR_RES_DIR "/fonts", &error);
    if (scene == nullptr) {
        Fail("no scene", error);
    }
    PushEngine::ResetForTests();
    const pushboard::BytesScene made = pushboard::SceneFromBytes(*scene, data, size);
    if (made.route.empty()) {
        return 0;
    }
    const pushboard::Outcome outcome = scene->Push(made.route, made.pushLevel);
    if (!outcome.found.Sound()) {
        Fail(outcome.pushed ? "a push broke the checks" : "a refused push changed the board",
             outcome.found.Describe());
    }
    if (scene->Design().GetPcbNetMgr()->GetUndoMgr().IsGroupOpen()) {
        Fail("a batch was left open", "");
    }
    if (PushEngine::Instance()->IsRunning()) {
        Fail("the operation still runs", "");
    }
    return 0;
}
