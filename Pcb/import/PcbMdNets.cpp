// The nets of an older database: a board net for each, its copper (wires, arcs, polygons with
// their voids, vias) on the mapped layers, and its attributes, hidden. Pads join their nets
// when the components are placed.
#define ZASSERT_SOURCE "Pcb/PcbMdIn"
#include <memory>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/import/PcbMdAttrText.h"
#include "Pcb/import/PcbMdImport.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/attributes/Attr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/olddb/MdCursors.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kObjectRefused = 15908;
constexpr uint32_t kNotImported = 15913;
constexpr uint32_t kKindNotImported = 15926;
constexpr uint32_t kNameTooLong = 15933;
constexpr uint32_t kNameCut = 15944;
constexpr uint32_t kNotOnSignalLayer = 15966;
constexpr size_t kMaxDatabaseName = 31;
constexpr size_t kMaxBoardName = 20;
constexpr size_t kMaxAttributeName = 256;
constexpr size_t kMaxKeywordText = 20;
constexpr size_t kMaxLayerName = 8;

// The name the net's record will carry: the row's, or the generated one for a row without.
std::string RecordNameOf(const MdNetRow& row) {
    // The field may be filled to its last byte with no terminator, so the length is bounded by the
    // field size.
    std::string text(row.name, strnlen(row.name, sizeof row.name));
    if (text.empty() || text[0] == ' ') {
        // A blank name comes back empty and so passes the length check in ImportNets.
        return std::string();
    }
    WrafConvertText(text, WrafTextKind::Net);
    return text;
}

}  // namespace

// Works in two passes over the table. The first only measures the names and touches nothing on the
// board, so one run logs every name that is too long. The second builds the nets and stops at the
// first status other than kDone.
int32_t PcbMdImporter::ImportNets() {
    bool tooLong = false;
    MdNetRow* row = nullptr;
    for (int32_t found = md_first_net(row); found == kMdOk; found = md_next_net(row)) {
        const std::string name = RecordNameOf(*row);
        // The length is taken after WrafConvertText, so it is the converted text that must fit: 31
        // characters pass, 32 fail the step.
        if (name.size() > kMaxDatabaseName) {
            Message(kNameTooLong, {name});
            ++errorCount;
            tooLong = true;
        }
    }
    if (tooLong) {
        return kStepFailed;
    }
    // One counter is handed by reference through all nets of the pass, so it must not be reset per
    // net.
    int16_t counter = 0;
    int32_t status = kDone;
    for (int32_t found = md_first_net(row); found == kMdOk && status == kDone;
         found = md_next_net(row)) {
        status = ImportNet(row, counter);
    }
    return status;
}

// Turns the row into a Wraf_N record, gets its board net, then places the copper and last the
// attributes. A failure leaves the pieces already placed where they are; Run empties the board for
// any result but kOldDbImported.
int32_t PcbMdImporter::ImportNet(MdNetRow* row, int16_t& counter) {
    if (Cancelled()) {
        return kStepCancelled;
    }
    Wraf_N net;
    net.layer = WrafState().layer;
    if (net.BuildFromOldDatabase(row, counter) != 0) {
        return kStepFailed;
    }
    const int32_t netIndex = BoardNetFor(net.name);
    // Index 0 stands for no net, so nothing may be filed under it. The refusal ends the whole run,
    // since RunSteps turns every status but done and cancelled into kOldDbFailed.
    if (netIndex == 0) {
        Message(kNotImported, {});
        return kStepRefused;
    }
    if (net.graphics != nullptr) {
        for (WrafChild<Wraf_Obj>& member : net.graphics->items) {
            const int32_t status = ImportNetMember(member.get(), netIndex, net.name);
            // NextLineSegment and NextPolyObject keep their place in a cursor shared by all
            // records. Resetting it after each member makes the next one start at its first
            // object.
            ResetCursors();
            if (status != kDone) {
                return status;
            }
        }
    }
    if (net.attributes != nullptr) {
        return ImportNetAttributes(*net.attributes, netIndex);
    }
    return kDone;
}

// The board net of the name, made when missing (a name of more than 20 characters is cut,
// 15944); 0 when it cannot be had.
int32_t PcbMdImporter::BoardNetFor(const std::string& name) {
    PcbNetMgr* nets = CurrentPcbDesign()->GetPcbNetMgr();
    if (SetObj* found = nets->FindByName(name.c_str())) {
        return found->GetIndex();
    }
    const int32_t free = nets->FindFreeIndex();
    // The index is narrowed to int16_t for NewNet below, so anything outside 1 to 32767 is turned
    // away here.
    if (free < 1 || free > INT16_MAX) {
        return 0;
    }
    std::string boardName = name;
    if (boardName.size() > kMaxBoardName) {
        Message(kNameCut, {name, static_cast<int32_t>(kMaxBoardName)});
        boardName.resize(kMaxBoardName);
        // The cut name may already be taken, so it is looked up again. Two names of 25 characters
        // that agree in their first 20 both end up on the net made for the first.
        if (SetObj* found = nets->FindByName(boardName.c_str())) {
            return found->GetIndex();
        }
    }
    std::unique_ptr<Net> net(nets->NewNet(static_cast<int16_t>(free)));
    if (net == nullptr || !net->SetName(boardName.c_str()) || !nets->Add(net.get())) {
        return 0;
    }
    // Ownership passes to the manager only once Add has succeeded; on any earlier return the
    // unique_ptr deletes the net.
    net.release();
    return free;
}

// Only a null member gives a failing status. A member on no mapped layer, of another kind or
// refused by the board is passed over with kDone, and the net goes on.
int32_t PcbMdImporter::ImportNetMember(Wraf_Obj* member, int32_t netIndex,
                                       const std::string& netName) {
    if (member == nullptr) {
        ZASSERT_FAILED();
        return kStepFailed;
    }
    const int32_t boardLayer = layerMap.BoardLayerOf(member->layer);
    const int32_t kind = member->keywordId;
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    // This only logs the mismatch; the wire or arc is still placed on the mapped layer below.
    if ((kind == WrafKeyword::W || kind == WrafKeyword::Arc) && boardLayer >= 1 &&
        layers->GetLayerType(boardLayer) != PcbLayer::kSignal) {
        char oldName[kMaxLayerName + 1] = {};
        layerMap.NameOfNumber(member->layer, oldName, sizeof oldName);
        Message(kNotOnSignalLayer, {netName, oldName});
    }
    // Net and layer are set before the object is offered, since the record conversions return it
    // without either.
    auto place = [&](DrawObj* object, int32_t net, int32_t layer, bool quietForZeroLine) {
        object->SetNetIndex(net);
        object->SetLayer(static_cast<int16_t>(layer));
        return Offer(object, quietForZeroLine);
    };
    switch (kind) {
        case WrafKeyword::Arc: {
            if (boardLayer < 1) {
                return kDone;
            }
            std::unique_ptr<MorvelArc> arc = ArcFrom(*static_cast<Wraf_Arc*>(member), 100);
            if (arc == nullptr) {
                Message(kObjectRefused, {});
                return kDone;
            }
            place(arc.release(), netIndex, boardLayer, false);
            return kDone;
        }
        case WrafKeyword::W: {
            if (boardLayer < 1) {
                return kDone;
            }
            const auto& wire = *static_cast<Wraf_W*>(member);
            for (std::unique_ptr<Line> segment = NextLineSegment(wire.points, wire.width);
                 segment != nullptr; segment = NextLineSegment(wire.points, wire.width)) {
                // A polyline with repeated points yields segments whose ends meet, and the board's
                // refusal of those is not worth a message, hence the quiet flag.
                place(segment.release(), netIndex, boardLayer, true);
            }
            return kDone;
        }
        case WrafKeyword::Poly: {
            if (boardLayer < 1) {
                return kDone;
            }
            const auto& poly = *static_cast<Wraf_Poly*>(member);
            for (std::unique_ptr<DrawObj> made = NextPolyObject(poly); made != nullptr;
                 made = NextPolyObject(poly)) {
                // Only the pour or polygon itself carries the net; the cutouts that follow it from
                // the same record get net 0.
                const bool area = made->GetKind() == ObjKind::kCopperPour ||
                                  made->GetKind() == ObjKind::kPcbPoly;
                place(made.release(), area ? netIndex : 0, boardLayer, false);
            }
            return kDone;
        }
        case WrafKeyword::V: {
            // Vias skip the mapped-layer test because they go on the Multi layer whatever layer
            // their record names.
            std::unique_ptr<PadVia> via = MakeVia(static_cast<Wraf_V*>(member));
            if (via == nullptr) {
                return kDone;
            }
            PadVia* kept = via.get();
            // The pad-stack number is kept only for a via the board accepted, because RestyleVias
            // later uses the pointer to take the via out and give it its real style.
            if (place(via.release(), netIndex, PcbLayerMgr::kMultiLayer, false)) {
                viaStacks_.emplace_back(kept, static_cast<Wraf_V*>(member)->value);
            }
            return kDone;
        }
        // Plain lines within a net are logged by keyword and not placed.
        case WrafKeyword::L:
            Message(kKindNotImported, {LoadResString(WrafKeyword::L).substr(0, kMaxKeywordText)});
            return kDone;
        default:
            return kDone;
    }
}

// Attributes are added one by one, and one that cannot be converted is logged and skipped without
// failing the net.
int32_t PcbMdImporter::ImportNetAttributes(const Wraf_ATR& attributes, int32_t netIndex) {
    // The settings are only checked for null entries, before the first attribute is added; their
    // contents are not used.
    for (const WrafChild<Wraf_Obj>& setting : attributes.settings) {
        if (setting == nullptr) {
            ZASSERT_FAILED();
            return kStepFailed;
        }
    }
    Net* net = CurrentPcbDesign()->GetPcbNetMgr()->GetNet(netIndex);
    for (const WrafChild<Wraf_Obj>& item : attributes.attributes) {
        if (item == nullptr) {
            ZASSERT_FAILED();
            return kStepFailed;
        }
        const auto* record = dynamic_cast<const Wraf_Nat*>(item.get());
        if (record == nullptr || net == nullptr) {
            Message(kNotImported, {});
            continue;
        }
        char name[kMaxAttributeName + 1] = {};
        // The zeroed buffer has one byte more than the copy may fill, so the name stays
        // terminated: of 300 characters, 256 are kept and the last byte remains 0.
        record->name.copy(name, kMaxAttributeName);
        MapAttributeName(name);
        auto attr = std::make_unique<Attr>();
        if (!SetAttrNameAndValue(*attr, name, record->value.c_str())) {
            Message(kNotImported, {});
            continue;
        }
        attr->SetVisibility(DrawObj::kHidden);
        net->GetAttrs().Add(attr.release());
    }
    return kDone;
}
