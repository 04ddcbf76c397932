// Clipboard data of the private format from another program: the bytes stand as the
// clipboard's memory, are read by the board's paste into the bundled board, and whatever the
// paste yields is placed in one batch and taken back, so that the board stays as it was for
// the next input; then the same bytes are read as a circuit with its nets. The first run opens
// the board; boxes answer at once.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/SetObj.h"
#include "cmn/database/StyleObj.h"
#include "cmn/select/Clipbrd.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/FontFndr.h"
#include "cmn/text/T3FntMgr.h"
#include "fuzz/SessionSupport.h"
#include "gen/Assert.h"
#include "platform/framework/Clipboard.h"

namespace {

// Damaged records may break a consistency check on their way to being refused.
void Silent(const char*, int32_t) {}

PcbDesign* Board() {
    static PcbDesign* board = [] {
        sessionfuzz::LoadResourcesAndBoxes();
        static FontFinder finder;
        static Morvel3FontMgr fonts;
        finder.SetFontFolder(ZENTOR_RES_DIR "/fonts");
        SetEnvFontFinder(&finder);
        SetEnvStrokeFontMgr(&fonts);
        InitAttributeRegistry();
        SetAssertionCallback(Silent);
        static Clipboard clipboard;
        clipboard.Init(Clipboard::kBoardFormatName);
        SetTheClipboard(&clipboard);
        auto* design = new PcbDesign();
        CurrentDesign = design;
        if (!design->OnOpenDocument(ZENTOR_EXAMPLE_BOARD)) {
            std::fprintf(stderr, "the bundled board does not open\n");
            std::abort();
        }
        return design;
    }();
    return board;
}

void PlaceOnClipboard(const uint8_t* data, size_t size) {
    plat::LocalClipboard& local = plat::TheLocalClipboard();
    local.Reset();
    if (local.Open(0) && local.Empty()) {
        local.SetData(TheClipboard()->GetFormat(), std::vector<uint8_t>(data, data + size));
    }
    local.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PcbDesign* board = Board();
    CurrentDesign = board;
    PlaceOnClipboard(data, size);
    AppPoint origin;
    AppRect extent;
    PcbDesign::ObjectList objects;
    if (board->PasteFromClipboard(&origin, &extent, objects) && !objects.empty()) {
        PcbNetMgr* nets = board->GetPcbNetMgr();
        std::vector<DrawObj*> placed;
        for (std::unique_ptr<DrawObj>& object : objects) {
            placed.push_back(object.release());
        }
        nets->BeginBatch();
        for (DrawObj* object : placed) {
            if (!nets->PlaceObject(object, 1, 1)) {
                delete object;
            }
        }
        // The roll-back takes the placed objects out and frees them.
        nets->EndBatch(true);
    }
    // The same bytes as a circuit: its nets, their marks and its library components.
    PcbDesign::ObjectList buffer;
    PcbDesign::NetList nets;
    PcbDesign::StyleList styles;
    PcbDesign::ComponentList components;
    BitArray marked(0);
    board->ReadCircuitFromClipboard(origin, extent, buffer, nets, marked, styles, components);
    return 0;
}
