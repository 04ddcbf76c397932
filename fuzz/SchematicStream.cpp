// Schematic objects on the clipboard from another program: the bytes stand as the clipboard's
// memory of the schematic's private format and are read into a new design that has nets, bus
// nets and components of its own, first merged (nets by name, styles and components by their
// definitions) with every pasted object filed as the paste tool files it, then as they stand
// for the paste tool. Bytes that begin with the block signature "BI" are also read as a block
// file, in both forms.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/SetMgr.h"
#include "cmn/database/StyleObj.h"
#include "cmn/nets/Net.h"
#include "cmn/select/Clipbrd.h"
#include "cmn/shell/ContextMgr.h"
#include "fuzz/SchematicScene.h"
#include "gen/BitArray.h"
#include "platform/framework/Clipboard.h"
#include "tests/support/SchSheetBuilder.h"

namespace {

using test::SchSheetBuilder;

struct StreamScene {
    StreamScene() {
        InitAttributeRegistry();
        clipboard.Init(Clipboard::kSchematicFormatName);
        SetTheClipboard(&clipboard);
        char pattern[] = "/tmp/fuzz-sch-stream-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd >= 0) {
            close(fd);
            blockPath = pattern;
        }
    }
    ~StreamScene() {
        if (!blockPath.empty()) {
            std::remove(blockPath.c_str());
        }
    }
    fuzz::SchematicScene scene;
    Clipboard clipboard;
    std::string blockPath;
};

void PlaceOnClipboard(const uint8_t* data, size_t size) {
    plat::LocalClipboard& local = plat::TheLocalClipboard();
    local.Reset();
    if (local.Open(0) && local.Empty()) {
        local.SetData(TheClipboard()->GetFormat(), std::vector<uint8_t>(data, data + size));
    }
    local.Close();
}

bool WriteBlockFile(const std::string& path, const uint8_t* data, size_t size) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    return file != nullptr && std::fwrite(data, 1, size, file.get()) == size;
}

// Nets VCC and CLK, a bus, a resistor on CLK and a placed gate of the type the generator and
// the tests paste.
bool Populate(SchNetMgr& mgr) {
    SchSheetBuilder sheet(1);
    Symbol* r1 = sheet.Resistor("R1", SchSheetBuilder::Mil(1000, 1000));
    Wire* clk = sheet.WireFrom(SchSheetBuilder::Mil(500, 1000), SchSheetBuilder::Mil(1000, 1000));
    const std::vector<Symbol*> gate = sheet.Gate("U1", SchSheetBuilder::Mil(1000, 3000), 1);
    Wire* bus = sheet.Bus(SchSheetBuilder::Mil(4000, 1000), SchSheetBuilder::Mil(4000, 3000));
    return r1 != nullptr && clk != nullptr && !gate.empty() && bus != nullptr &&
           mgr.RenameNet(false, mgr.GetNet(clk->GetNetIndex())->GetNameText(), "CLK") &&
           SchSheetBuilder::NetId("VCC") > 0;
}

void PasteMerged(SchDesign& design, SchNetMgr& mgr, bool block, const std::string& path) {
    AppPoint origin;
    AppRect extent;
    SchDesign::ObjectList objects;
    const bool read = block ? design.ReadBlockFile(path.c_str(), &origin, &extent, objects)
                            : design.ReadClipboard(&origin, &extent, objects);
    if (!read) {
        return;
    }
    for (std::unique_ptr<DrawObj>& obj : objects) {
        if (mgr.AddObject(obj.get(), false, true)) {
            obj.release();
        }
    }
}

void PasteAsItStands(SchDesign& design, bool block, const std::string& path) {
    AppPoint origin;
    AppRect extent;
    SchDesign::ObjectList objects;
    SetMgr nets;
    SetMgr busNets;
    BitArray global(0);
    SchDesign::StyleList styles;
    SchDesign::ComponentList components;
    if (block) {
        design.ReadBlockFileForPaste(path.c_str(), &origin, &extent, objects, nets, busNets,
                                     global, styles, components);
    } else {
        design.ReadClipboardForPaste(&origin, &extent, objects, nets, busNets, global, styles,
                                     components);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static StreamScene scene;
    SchDesign design;
    CurrentDesign = &design;
    SchNetMgr* mgr = design.OnNewDocument() ? CurrentSchNetMgr() : nullptr;
    if (mgr == nullptr || !Populate(*mgr)) {
        std::fprintf(stderr, "the design to paste into cannot be made\n");
        std::abort();
    }
    PlaceOnClipboard(data, size);
    PasteMerged(design, *mgr, false, scene.blockPath);
    PasteAsItStands(design, false, scene.blockPath);
    const bool block = size >= 2 && data[0] == 'B' && data[1] == 'I';
    if (block && !scene.blockPath.empty() && WriteBlockFile(scene.blockPath, data, size)) {
        PasteMerged(design, *mgr, true, scene.blockPath);
        PasteAsItStands(design, true, scene.blockPath);
    }
    CurrentDesign = nullptr;
    return 0;
}
