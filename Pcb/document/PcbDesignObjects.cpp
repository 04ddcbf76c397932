// The binary board reader's object side: the record-type table, object lists and the board
// objects section with its net nodes and held-back pours.
#define ZASSERT_SOURCE "Pcb/PcbDesign"
#include <memory>

#include "Pcb/document/BoardReadSteps.h"
#include "Pcb/document/BoardRecordTypes.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/NetPrefetch.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/pours/CopperPour.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/RecordFactory.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ErrorBx.h"
#include "gen/Assert.h"
#include "platform/framework/FailedResults.h"

namespace {

constexpr int16_t kObjectsSectionMarker = 1300;
constexpr uint32_t kCutObjectList = 55263;
constexpr uint32_t kObjectsLeftOut = 55270;
// Files of these versions hold connected pours whose net joins after every other object.
constexpr double kHeldPourAbove = 2.6;
constexpr double kHeldPourUpTo = 3.05;

// No net (0), or a net of the file; a negative index names none.
bool NetExists(PcbNetMgr& nets, int32_t index) {
    return index == 0 || (index > 0 && nets.GetPcbNet(index) != nullptr);
}

// The nets an object names before it joins the board. A pad's net, free or of a pattern, must
// exist; another object whose net the file lacks joins the board on no net.
bool SettleNets(PcbNetMgr& nets, DrawObj& obj) {
    if (obj.GetKind() == ObjKind::kPattern) {
        for (const PadVia* pad : static_cast<const Pattern&>(obj).Pads()) {
            if (!NetExists(nets, pad->GetNetIndex())) {
                return false;
            }
        }
        return true;
    }
    if (NetExists(nets, obj.GetNetIndex())) {
        return true;
    }
    if (obj.GetKind() == ObjKind::kPad) {
        return false;
    }
    obj.SetNetIndex(0);
    return true;
}

// A pad with a net becomes a node of it; the net sets the pad's index again.
bool JoinPadToNet(PcbNetMgr& nets, PadVia& pad) {
    const int32_t index = pad.GetNetIndex();
    if (index <= 0) {
        return true;
    }
    PcbNet* net = nets.GetPcbNet(index);
    if (net == nullptr) {
        return false;
    }
    pad.SetNetIndex(0);
    if (!net->AddNode(&pad)) {
        return false;
    }
    ZASSERT(pad.GetNetIndex() == net->GetIndex());
    return true;
}

bool JoinNodes(PcbNetMgr& nets, DrawObj& obj) {
    if (obj.GetKind() == ObjKind::kPad) {
        return JoinPadToNet(nets, static_cast<PadVia&>(obj));
    }
    if (obj.GetKind() == ObjKind::kPattern) {
        for (PadVia* pad : static_cast<Pattern&>(obj).Pads()) {
            if (!JoinPadToNet(nets, *pad)) {
                return false;
            }
        }
    }
    return true;
}

// The nets an object joins (a pattern's through its pads), each passed to the call.
template <class Visit>
void ForEachJoinedNet(const PcbNetMgr& nets, const DrawObj& obj, Visit&& visit) {
    if (obj.GetKind() == ObjKind::kPattern) {
        for (const PadVia* pad : static_cast<const Pattern&>(obj).Pads()) {
            if (pad != nullptr && pad->GetNetIndex() > 0) {
                visit(nets.PeekPcbNet(pad->GetNetIndex()));
            }
        }
    } else if (obj.GetNetIndex() > 0) {
        visit(nets.PeekPcbNet(obj.GetNetIndex()));
    }
}

// The objects are placed in file order, their nets are scattered over the heap: the nets of
// the objects a little further on are fetched while the earlier ones join, first the net and
// then, a few objects later, what joining changes in it.
void FetchNetsAhead(const PcbNetMgr& nets, const std::vector<std::unique_ptr<DrawObj>>& list,
                    size_t at) {
    constexpr size_t kNetsAhead = 16;
    constexpr size_t kEndsAhead = 6;
    if (at + kNetsAhead < list.size() && list[at + kNetsAhead] != nullptr) {
        ForEachJoinedNet(nets, *list[at + kNetsAhead], PrefetchNet);
    }
    if (at + kEndsAhead < list.size() && list[at + kEndsAhead] != nullptr) {
        ForEachJoinedNet(nets, *list[at + kEndsAhead], PrefetchNetEnds);
    }
}

// The nets find the links of the joining objects when asked or at the end, however the read ends.
class JoiningScope {
public:
    explicit JoiningScope(PcbNetMgr& nets) : nets_(nets) { nets_.BeginJoiningAll(); }
    ~JoiningScope() { nets_.EndJoiningAll(); }
    JoiningScope(const JoiningScope&) = delete;
    JoiningScope& operator=(const JoiningScope&) = delete;

private:
    PcbNetMgr& nets_;
};

}  // namespace

const RecordFactory* PcbDesign::GetRecordFactory() const {
    return &BoardRecordFactory();
}

int32_t PcbDesign::ReadObjectList(FileObj* stream, CancelDlg* dialog, ObjectList& list) {
    const RecordFactory& factory = BoardRecordFactory();
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return stream->IsDamaged() ? kReadFailed : kReadLoaded;
        }
        const uint8_t type = stream->GetRecordType();
        if (type == FileObj::kListEnd) {
            return kReadLoaded;
        }
        // A record type that makes no object is damage in the file: the read fails.
        std::unique_ptr<DrawObj> obj = factory.Make(type, true);
        if (obj == nullptr) {
            return kReadFailed;
        }
        if (!obj->Read(stream)) {
            return kReadFailed;
        }
        const int32_t kind = obj->GetKind();
        if (kind != ObjKind::kBoardOutline && kind != ObjKind::kBoardCutout) {
            list.push_back(std::move(obj));
        }
        if (PollCancelled(dialog)) {
            return kReadCancelled;
        }
    }
}

int32_t PcbDesign::ReadDesignObjects(FileObj* stream, CancelDlg* dialog, ObjectList& held) {
    PcbNetMgr* nets = GetPcbNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return kReadFailed;
    }
    if (stream->ReadSectionCode() != kObjectsSectionMarker) {
        return kReadFailed;
    }
    ObjectList list;
    if (const int32_t result = ReadObjectList(stream, dialog, list); result != kReadLoaded) {
        return result;
    }
    // A list that ends with the file, not with its end record, was cut: the board keeps what
    // was read and says that the rest is missing.
    if (stream->GetReadStatus() == FileObj::ReadStatus::EndOfData) {
        ErrorBox(0, kCutObjectList, nullptr, static_cast<int32_t>(list.size()));
        plat::CountFailedResult();
    }
    GetBoardReadSteps().ObjectsRead();
    const double version = fileHeader.GetVersionNumber();
    const bool holdsPours = version > kHeldPourAbove && version <= kHeldPourUpTo;
    JoiningScope joining(*nets);
    int32_t leftOut = 0;
    for (size_t at = 0; at < list.size(); ++at) {
        FetchNetsAhead(*nets, list, at);
        std::unique_ptr<DrawObj>& obj = list[at];
        const int32_t kind = obj->GetKind();
        if (kind == ObjKind::kCopperPour && holdsPours && obj->GetNetIndex() > 0 &&
            static_cast<const CopperPour&>(*obj).HasFill()) {
            held.push_back(std::move(obj));
            continue;
        }
        if (!SettleNets(*nets, *obj)) {
            return kReadFailed;
        }
        if (!nets->AddObject(obj.get())) {
            // A zero-length line, a zero-size arc, an object the board cannot file (beyond the
            // workspace, on no layer of the board): left out, and counted.
            ++leftOut;
            obj.reset();
            continue;
        }
        // The board owns it from here, whatever follows.
        DrawObj* added = obj.release();
        if (!JoinNodes(*nets, *added)) {
            return kReadFailed;
        }
        if (PollCancelled(dialog)) {
            return kReadCancelled;
        }
    }
    if (leftOut > 0) {
        ErrorBox(0, kObjectsLeftOut, nullptr, leftOut);
        plat::CountFailedResult();
    }
    return kReadLoaded;
}
