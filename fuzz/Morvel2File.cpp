// Opens bytes as a whole older text board file the way the viewer opens any file: a fresh
// board document, current while it reads, through the document's open and its first-line
// dispatch, with the viewer's resources, fonts and attribute registry. Every box goes to a
// file instead, which answers each warning with Yes; an internal assertion is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/text/FontFndr.h"
#include "cmn/text/T3FntMgr.h"
#include "fuzz/SessionSupport.h"

namespace {

void SetUpOnce() {
    static const bool done = [] {
        sessionfuzz::Setup();
        static FontFinder finder;
        static Morvel3FontMgr fonts;
        finder.SetFontFolder(ZENTOR_RES_DIR "/fonts");
        SetEnvFontFinder(&finder);
        SetEnvStrokeFontMgr(&fonts);
        InitAttributeRegistry();
        BeginMessageRedirect("/dev/null");
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    static const std::string path = "/tmp/zentor-fuzz-older-" + std::to_string(getpid()) + ".brd";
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
