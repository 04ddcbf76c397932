// What the object statements of the older text board format share: the deleted mark, the old
// layer numbers and the layers they need, the nets of the old net numbers and the board's door.
#define ZASSERT_SOURCE "Pcb/Morvel2Parse"
#include <cstdio>
#include <memory>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/morvel2/Morvel2Objects.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Turns the numbers in old object statements into what the board uses: component fields are split
// from their deleted mark, old layers are mapped and created when needed, and old net numbers
// become board nets. Nets are remembered in the import state, so repeated references to one old
// number share a net. Failures come back as false or, for a net, as 0.
constexpr int64_t kDeletedMark = 0x8000;
constexpr uint32_t kPowerPlaneName = 8530;
constexpr uint32_t kGroundPlaneName = 8531;
constexpr uint32_t kNotesLayerName = 8543;
constexpr uint32_t kNetNamePrefix = 8554;
constexpr uint32_t kMissingText = 5003;
constexpr size_t kMaxNetName = 30;

// Old layers 0 to 22 in order; -1 stands for old layer 15.
constexpr int32_t kBoardLayerOfOld[23] = {1,  2,  21, 22, 12, 13, 14, 15, 6,  7,  4, 5,
                                          10, 11, 3,  -1, 23, 0,  20, 16, 17, 18, 19};

}  // namespace

// The mark is taken out of the number: 32773 (0x8005) gives deleted with number 5, while 5 gives
// the same number unmarked.
Morvel2ComponentField SplitComponentField(int64_t field) {
    Morvel2ComponentField out;
    // The mark is a bit of the 32-bit field; beyond 32 bits the field is only out of range.
    if (field >= INT32_MIN && field <= INT32_MAX && (field & kDeletedMark) != 0) {
        out.deleted = true;
    }
    out.number = field >= INT32_MIN && field <= INT32_MAX ? field & ~kDeletedMark : field;
    return out;
}

int32_t Morvel2Mils(int64_t mils) {
    return MilsToUnits(static_cast<double>(mils));
}

bool MapOldLayer(int64_t oldLayer, bool connectionsAllowed, int32_t& boardLayer) {
    if (oldLayer < 0 || oldLayer > 22) {
        return false;
    }
    // Board layer 0 is a valid result (old layer 17), so only a negative entry is special. Old
    // layer 2 gives 21, and old layer 15 gives kMorvel2Connections where the caller allows it. On
    // false, boardLayer is left untouched.
    const int32_t layer = kBoardLayerOfOld[oldLayer];
    if (layer < 0) {
        if (!connectionsAllowed) {
            return false;
        }
        boardLayer = kMorvel2Connections;
        return true;
    }
    boardLayer = layer;
    return true;
}

// Creates only the two planes and the notes layer on demand; any other layer must already exist,
// or the call fails.
bool EnsureOldLayer(Morvel2Import& import, int32_t boardLayer) {
    PcbLayerMgr* layers = import.design.GetPcbLayerMgr();
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (layers->GetPcbLayer(boardLayer) != nullptr) {
        return true;
    }
    int32_t type = PcbLayer::kPlane;
    uint32_t nameId = 0;
    switch (boardLayer) {
        case kMorvel2PowerPlane:
            nameId = kPowerPlaneName;
            break;
        case kMorvel2GroundPlane:
            nameId = kGroundPlaneName;
            break;
        case kMorvel2NotesLayer:
            type = PcbLayer::kNonSignal;
            nameId = kNotesLayerName;
            break;
        default:
            return false;
    }
    char name[PcbLayer::kNameBufferSize] = {};
    if (!LoadStringToBuffer(nameId, name, sizeof name)) {
        ErrorBox(kButtonsOk, kMissingText, import.BoxOwner(), nameId);
        return false;
    }
    auto layer = std::make_unique<PcbLayer>(type, true, boardLayer);
    if (!layer->Setup(layers->GetWorkspace(), name) || !layers->AddLayer(layer.get())) {
        return false;
    }
    // The layer manager holds the layer once AddLayer succeeds; on an earlier return the
    // unique_ptr still deletes it.
    layer.release();
    return true;
}

int16_t FindOrCreateOldNet(Morvel2Import& import, int32_t oldNumber) {
    if (oldNumber < 0 || oldNumber > kMorvel2MaxOldNet) {
        ZASSERT_FAILED();
        return 0;
    }
    // The table holds the record's position plus one, so that 0 can mean no net yet: an entry of 3
    // leads to nets[2].
    if (const int32_t at = import.netByOldNumber[static_cast<size_t>(oldNumber)]; at != 0) {
        return import.nets[static_cast<size_t>(at - 1)].netIndex;
    }
    PcbNetMgr* nets = import.design.GetPcbNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    // A board numbers its nets in 16 bits.
    const int32_t free = nets->FindFreeIndex();
    // Checked before the cast to int16_t below, which could otherwise change the index.
    if (free < 1 || free > INT16_MAX) {
        return 0;
    }
    char name[64];
    std::snprintf(name, sizeof name, "%s_%d", LoadResString(kNetNamePrefix).c_str(),
                  ++import.generatedNets);
    const auto index = static_cast<int16_t>(free);
    std::unique_ptr<Net> net(nets->NewNet(index));
    // A name cut off by the 64-byte buffer is still longer than 30 characters, so it is refused
    // here rather than used shortened.
    if (net == nullptr || std::string(name).size() > kMaxNetName || !net->SetName(name) ||
        !nets->Add(net.get())) {
        return 0;
    }
    // Both import tables are filled only after the board has accepted the net, so a failed attempt
    // leaves no entry behind and a later call tries again.
    net.release();
    import.nets.push_back(Morvel2NetRecord{oldNumber, index});
    import.netByOldNumber[static_cast<size_t>(oldNumber)] =
        static_cast<int32_t>(import.nets.size());
    return index;
}

// After true the board holds the object and the caller must give up its ownership; after false it
// remains the caller's to delete.
bool AddToBoard(Morvel2Import& import, DrawObj* object) {
    PcbNetMgr* nets = import.design.GetPcbNetMgr();
    return nets != nullptr && nets->AddObject(object);
}
