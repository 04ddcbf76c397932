// Reads arbitrary bytes as the records of one design object, chosen by the leading byte, through
// the object's own reader, as the board reader does after it read the object's first record;
// what reads is written back. Member records of collections go through a record factory of
// the objects these readers own.
#include <cstdint>
#include <memory>

#include "Pcb/docobjects/DesignView.h"
#include "Pcb/docobjects/PcbDimen.h"
#include "Pcb/docobjects/PcbTitleSheet.h"
#include "Pcb/docobjects/StackUpDg.h"
#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/docobjects/Detail.h"
#include "cmn/docobjects/Dimensin.h"
#include "cmn/docobjects/DimensionMgr.h"
#include "cmn/docobjects/NoteDrawTbl.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ContextMgr.h"
#include "fuzz/BytesStream.h"
#include "gen/GenStr.h"
#include "platform/framework/MessageBox.h"
#include "tests/cmn/fixtures/MemberRecordDesign.h"

namespace {

// Accepts every record, keeps nothing.
class SinkStream : public FileObj {
public:
    SinkStream() {
        SetBuffers(4096, 4096);
        mode_ = kWrite;
        blockPosition_ = 0;
    }
    bool ReadBlock() override { return false; }
    bool WriteBlock() override {
        blockPosition_ = 0;
        return true;
    }
    bool Close() override { return true; }
};

class NoBoxes : public plat::MessageBoxPolicy {
public:
    plat::MessageAnswer Answer(const plat::MessageBoxRequest& request) override {
        return plat::DefaultAnswer(request.buttons);
    }
};

// The members of collections: the graphic objects and the documentation objects.
class RecordsDesign : public test::MemberRecordDesign {
protected:
    std::unique_ptr<DrawObj> NewMember(uint8_t type) override {
        switch (type) {
            case Dimension::kRecordType:
                return std::make_unique<PcbDimension>(0);
            case NoteDrawTbl::kRecordType:
                return std::make_unique<NoteDrawTbl>(0);
            case Detail::kRecordType:
                return std::make_unique<Detail>();
            case StackUpDg::kRecordType:
                return std::make_unique<StackUpDg>();
            case DesignView::kRecordType:
                return std::make_unique<DesignView>();
            default:
                return MemberRecordDesign::NewMember(type);
        }
    }
};

void Silent(const char*, int32_t) {}

// The object of the choice that reads itself with its first record already read.
std::unique_ptr<DrawObj> NewObject(uint8_t choice) {
    switch (choice % 7) {
        case 0:
            return std::make_unique<Dimension>(0);
        case 1:
            return std::make_unique<PcbDimension>(0);
        case 2:
            return std::make_unique<NoteDrawTbl>(0);
        case 3:
            return std::make_unique<Detail>();
        case 4:
            return std::make_unique<StackUpDg>();
        case 5:
            return std::make_unique<DesignView>();
        default:
            return nullptr;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetAssertionCallback(Silent);
    static NoBoxes boxes;
    plat::SetMessageBoxPolicy(&boxes);
    if (size < 2) {
        return 0;
    }
    const uint8_t choice = data[0];
    const uint8_t layout = data[1];
    data += 2;
    size -= 2;
    static RecordsDesign design;
    static DimensionMgr dimensions;
    static LayerMgr layers;
    design.dimensionMgr = &dimensions;
    design.layerMgr = &layers;
    CurrentDesign = &design;
    static const int16_t kBlockSizes[] = {64, 512, 4096};
    fuzz::BytesStream stream(data, size);
    stream.SetBuffers(4096, kBlockSizes[layout % 3]);
    if (choice % 7 == 6) {
        std::unique_ptr<TitleSheet> sheet = (choice & 0x80) != 0 ? std::make_unique<PcbTitleSheet>()
                                                                 : std::make_unique<TitleSheet>();
        if (sheet->Read(&stream)) {
            SinkStream sink;
            sheet->Write(&sink);
            sheet->ZoneOfPoint(AppPoint(1000, 1000));
        }
    } else if (stream.ReadRecord(FileObj::kAnyType)) {
        std::unique_ptr<DrawObj> obj = NewObject(choice);
        if (obj->Read(&stream)) {
            SinkStream sink;
            obj->Write(&sink);
        }
        obj.reset();
    }
    dimensions.ResolvePending(false);
    dimensions.Clear();
    CurrentDesign = nullptr;
    return 0;
}
