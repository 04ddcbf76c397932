// Schematic object records read through their classes' own Read: the input's first byte picks
// the class (its value modulo 5, plus 5 for each step of its top two bits: a symbol (28), pin
// (44), IEEE mark (69), schematic line (8), component instance (65 and 12), junction (47), bus
// entry (64), wire (66), bus (67), port (75), spare-gate table (105) or power table (108)), bit 4
// the block size and bit 5 whether object ids hold; the rest is the record stream. What reads
// is rebuilt as the loader does (a port with its net, a table over a small design), drawn on
// the recording port, written as records and in the text form, and the records read back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/IeeeSym.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/PowerTbl.h"
#include "Sch/objects/SchLine.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/SpareGateTbl.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "bench/generators/SchematicGenerator.h"
#include "bench/generators/SchematicModel.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/FontFndr.h"
#include "cmn/text/T3FntMgr.h"
#include "cmn/view/APort.h"
#include "fuzz/BytesStream.h"
#include "fuzz/DrawingSupport.h"
#include "fuzz/SchematicScene.h"
#include "gen/GenStr.h"
#include "platform/framework/MessageBox.h"
#include "platform/graphics/RecordingDc.h"
#include "platform/resources/ResourceText.h"

namespace {


// Written records are kept, so that they can be read back.
class KeptStream : public FileObj {
public:
    KeptStream() {
        mode_ = kWrite;
        SetBuffers(4096, 4096);
        blockPosition_ = 0;
    }
    bool ReadBlock() override { return false; }
    bool WriteBlock() override {
        if (blockPosition_ > 0) {
            blockBuffer_[blockPosition_] = kEndOfBlock;
            bytes.insert(bytes.end(), blockBuffer_.get(), blockBuffer_.get() + blockSize_);
            std::fill(blockBuffer_.get(), blockBuffer_.get() + blockSize_, 0);
        }
        blockPosition_ = 0;
        return true;
    }
    bool Close() override { return WriteBlock(); }
    std::vector<uint8_t> bytes;
};

using fuzz::NullWindow;
using fuzz::NullWriter;

// The schematic's resources, fonts, styles and a port, current for the whole run.
struct Scene : fuzz::SchematicScene {
    Scene() {
        InitAttributeRegistry();
        SetDisplayMgrHooks(&GetSchDisplayHooks());
        // A small generated design: the tables rebuild over its nets and symbols, ports find
        // their nets' names in it.
        schgen::Options options;
        options.objects = 200;
        std::string why;
        design = schgen::GeneratedSchematic::Make(options, &why);
        schgen::SchematicModel& model = design->Model();
        SetSchNetlistHooks(&model);
        SetSchSheetHooks(&model);
        CurrentDesign = &model;
        port.SetDeviceWindow(0, 0, 400, 400);
        port.SetWorldWindow(-25400000, -25400000, 25400000, 25400000, false);
        port.isMapped = true;
        CurrentPort = &port;
    }
    std::unique_ptr<schgen::GeneratedSchematic> design;
    NullWindow window;
    APort port{&window, APort::kKindWindow};
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Drawn, written both ways, and the records read back into a fresh object.
void Exercise(DrawObj& obj, std::unique_ptr<DrawObj> fresh) {
    Scene& scene = TheScene();
    obj.UpdateBounds();
    if (scene.port.BeginDraw()) {
        obj.Draw(0, 0);
        obj.Erase();
        scene.port.EndDraw();
    }
    scene.window.dc.Clear();
    NullWriter text;
    obj.WriteAscii(&text, nullptr);
    obj.WriteReport(&text, 0, "", false, 0);
    KeptStream out;
    if (!obj.Write(&out) || !out.Close()) {
        return;
    }
    fuzz::BytesStream back(out.bytes.data(), out.bytes.size());
    back.SetBuffers(4096, 4096);
    if (back.ReadRecord(FileObj::kAnyType)) {
        fresh->Read(&back);
    }
}

void ReadComponent(FileObj& s) {
    CmpInst component;
    if (!component.Read(&s)) {
        return;
    }
    KeptStream out;
    if (component.Write(&out) && out.Close()) {
        fuzz::BytesStream back(out.bytes.data(), out.bytes.size());
        back.SetBuffers(4096, 4096);
        CmpInst again;
        if (back.ReadRecord(FileObj::kAnyType)) {
            again.Read(&back);
        }
    }
    component.FindFreePart(1, true);
    component.HasFreePart(1);
}

template <class T, class Make>
void ReadObject(FileObj& s, Make make) {
    std::unique_ptr<T> obj = make();
    if (obj->Read(&s)) {
        // What the loader and the viewers do with what was read.
        if constexpr (std::is_same_v<T, SchPort>) {
            obj->SetNetAndStyle(obj->GetNetIndex(), -1);
            obj->Rotate90(nullptr, 0);
            obj->Flip(nullptr, 0);
        } else if constexpr (std::is_base_of_v<DrawTable, T>) {
            obj->Fill();
        } else if constexpr (std::is_same_v<T, Wire>) {
            obj->RefreshNetLabel();
            std::unique_ptr<DrawObj> copy(obj->Duplicate());
        }
        Exercise(*obj, make());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    TheScene();
    static const int16_t kBlockSizes[] = {256, 4096};
    const uint8_t how = data[0];
    fuzz::BytesStream stream(data + 1, size - 1);
    stream.SetBuffers(4096, kBlockSizes[(how >> 4) & 1]);
    stream.SetObjectIdsValid((how & 0x20) == 0);
    if (!stream.ReadRecord(FileObj::kAnyType)) {
        return 0;
    }
    const int kind = (how % 5 + 5 * (how >> 6)) % 12;
    switch (kind) {
        case 0: ReadObject<Symbol>(stream, [] { return std::make_unique<Symbol>(); }); break;
        case 1:
            ReadObject<Pin>(stream, [] {
                return std::make_unique<Pin>(Pin::kDefaultLength, 0, 0, 0, 0, 1, 1);
            });
            break;
        case 2: ReadObject<IeeeSym>(stream, [] { return std::make_unique<IeeeSym>(); }); break;
        case 3: ReadObject<SchLine>(stream, [] { return std::make_unique<SchLine>(); }); break;
        case 4: ReadComponent(stream); break;
        case 5: ReadObject<Junction>(stream, [] { return std::make_unique<Junction>(AppPoint()); }); break;
        case 6:
            ReadObject<ChicFoot>(stream, [] {
                return std::make_unique<ChicFoot>(AppPoint(), 0, ChicFoot::kSecondLeg, 0);
            });
            break;
        case 7: ReadObject<Wire>(stream, [] { return std::make_unique<Wire>(ObjKind::kWire, 0); }); break;
        case 8: ReadObject<Wire>(stream, [] { return std::make_unique<Wire>(ObjKind::kBus, 0); }); break;
        case 9:
            ReadObject<SchPort>(stream, [] {
                return std::make_unique<SchPort>(0, 1, -1, SchPort::kLongPins);
            });
            break;
        case 10: ReadObject<SpareGateTbl>(stream, [] { return std::make_unique<SpareGateTbl>(); }); break;
        default:
            ReadObject<PowerTbl>(stream, [] { return std::make_unique<PowerTbl>(0, 1, ""); });
            break;
    }
    return 0;
}
