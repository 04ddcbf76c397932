// The seeded faults of a generated board, one per cell of a column in the square's left margin.
#include "bench/generators/GeneratedFaults.h"

#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/rooms/PcbRoom.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/rooms/Room.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibUnits.h"

namespace boardgen {
namespace {

// Places small groups of traces, pads, vias and components that each break one design rule, and
// records the category, rule id and position a check should report. AddSeededFaults tests what the
// steps rely on, then a FaultSeeder runs them in turn and stops at the first that fails. The steps
// share a cell counter, so their order decides where a fault lies. Where a fault needs a limit to
// break, the limit is attached to the net or component as an attribute named from a resource
// string.
void AddFaultRule(AttrMgr& attrs, int32_t id, const char* value) {
    auto attr = std::make_unique<Attr>(MorvelText::kNoStyle);
    attr->SetName(LoadResString(static_cast<uint32_t>(id)).c_str());
    attr->SetValue(value);
    attrs.Add(attr.release());
}

// Holds references to the design, the frame and the caller's fault list, so it must not outlive
// them; it is made for a single run.
class FaultSeeder {
public:
    // The net manager is dereferenced here, so the caller must have checked that the design has
    // one.
    FaultSeeder(PcbDesign& design, const BoardFrame& frame, std::vector<SeededFault>& faults)
        : design_(design), frame_(frame), faults_(faults), nets_(*design.GetPcbNetMgr()) {}

    // The order fixes the cells: the first five steps take cells 0 to 4 and Components takes 5 to
    // 8. A new step put in the middle moves the faults after it.
    bool Run() {
        return Short() && Clearance() && FreePad() && Width() && ViaCount() && Components();
    }

private:
    // Cells of 300 by 200 mil from the square's lower edge up, 150 mil in from the board's.
    AppPoint Cell() {
        // Each call uses up a cell, so a step keeps the result instead of asking again. The first
        // cell starts at the square's origin height, the ninth 1600 mil above it.
        const AppPoint at(MilsToUnits(150), frame_.origin + MilsToUnits(200) * cell_++);
        return at;
    }
    AppPoint At(const AppPoint& cell, double dx, double dy) const {
        return AppPoint(cell.x + MilsToUnits(dx), cell.y + MilsToUnits(dy));
    }

    bool Add(DrawObj* object) { return AddToBoard(design_, object); }

    // Width is in mils, the points are already in units. Null means the board refused the line.
    Line* Trace(const AppPoint& a, const AppPoint& b, double width, int32_t net) {
        Line* line = Line::LineFromPoints(a, b, MilsToUnits(width), Line::kPenContinuous);
        line->SetLayer(PcbLayerMgr::kTop);
        line->SetNetIndex(net);
        return Add(line) ? line : nullptr;
    }

    // A net that cannot be named or filed is deleted here and null is returned; a filed one stays
    // with the net manager, and callers use the pointer for its index and attributes.
    PcbNet* NewNet(const char* name) {
        auto* net = static_cast<PcbNet*>(nets_.NewNet(static_cast<int16_t>(nets_.FindFreeIndex())));
        if (!net->SetName(name) || !nets_.Add(net)) {
            delete net;
            return nullptr;
        }
        return net;
    }

    // Records an expectation and checks nothing, so the position must be kept in step with the
    // geometry by hand.
    void Expect(const char* what, int32_t category, int32_t rule, const AppPoint& at) {
        faults_.push_back({what, category, rule, at});
    }

    // Nets 2 and 3 cross.
    bool Short() {
        // One trace runs level at height 100, the other upright at 150 across, so they meet at the
        // expected point (150, 100).
        const AppPoint c = Cell();
        Expect("short", 10, kShortRule, At(c, 150, 100));
        return Trace(At(c, 0, 100), At(c, 300, 100), 8, 2) != nullptr &&
               Trace(At(c, 150, 20), At(c, 150, 180), 8, 3) != nullptr;
    }

    // Nets 2 and 3 run 5 mil apart, closer than any clearance of the board.
    bool Clearance() {
        // The centre lines are 15 mil apart and each trace reaches 5 mil from its own, which
        // leaves 15 - 5 - 5 = 5 mil of gap.
        const AppPoint c = Cell();
        Expect("clearance", 10, kClearanceRule, At(c, 150, 100));
        return Trace(At(c, 0, 90), At(c, 300, 90), 10, 2) != nullptr &&
               Trace(At(c, 0, 105), At(c, 300, 105), 10, 3) != nullptr;
    }

    // A free pad without a net on a trace of net 2.
    bool FreePad() {
        const AppPoint c = Cell();
        Expect("unnetted copper", 11, kFreePadRule, At(c, 150, 100));
        // The trace ends at the pad's centre, so the two touch whatever the size of the style.
        if (Trace(At(c, 0, 100), At(c, 150, 100), 10, 2) == nullptr || frame_.padStyles.empty()) {
            return false;
        }
        return Add(new PadVia(ObjKind::kPad, static_cast<uint16_t>(frame_.padStyles[0]->GetIndex()),
                              At(c, 150, 100), 1));
    }

    // A 6 mil trace of a net whose traces must be 10 mil at least.
    bool Width() {
        const AppPoint c = Cell();
        PcbNet* net = NewNet("FAULT_WIDTH");
        if (net == nullptr) {
            return false;
        }
        // The limit is set on the net itself, so the 6 mil trace below falls 4 mil short of it
        // while other nets keep their own rules.
        AddFaultRule(net->GetAttrs(), 14654, "10mil");
        Expect("width", 17, kWidthRule, At(c, 150, 100));
        return Trace(At(c, 0, 100), At(c, 300, 100), 6, net->GetIndex()) != nullptr;
    }

    // Three vias of a net that may have two.
    bool ViaCount() {
        const AppPoint c = Cell();
        PcbNet* net = NewNet("FAULT_VIAS");
        if (net == nullptr || frame_.viaStyles.empty()) {
            return false;
        }
        AddFaultRule(net->GetAttrs(), 14625, "2");
        // A net without pads is marked at (100 mil, 100 mil).
        Expect("via count", 11, kViaCountRule, AppPoint(MilsToUnits(100), MilsToUnits(100)));
        // The vias stand 100 mil apart with no trace between them; what makes them count together
        // is the net index, and three is one over the limit.
        for (int32_t i = 0; i < 3; ++i) {
            auto* via = new PadVia(ObjKind::kVia,
                                   static_cast<uint16_t>(frame_.viaStyles[0]->GetIndex()),
                                   At(c, 100.0 * i, 100), 0);
            via->SetNetIndex(net->GetIndex());
            if (!Add(via)) {
                return false;
            }
        }
        return true;
    }

    // Uses the second pad style of the frame and gives null when there are fewer than two.
    Pattern* Part(const AppPoint& at, const char* refDes) {
        if (frame_.padStyles.size() < 2) {
            return nullptr;
        }
        return PlaceRowComponent(design_, 2, "SIP4", "CONN4", 4, frame_.padStyles[1]->GetIndex(),
                                 at, refDes);
    }

    // A part bound to the bottom placed on top, one taller than allowed, one outside its room.
    bool Components() {
        const AppPoint side = Cell();
        const AppPoint tall = Cell();
        const AppPoint roomed = Cell();
        Pattern* wrongSide = Part(At(side, 50, 100), "FAULT1");
        Pattern* tooTall = Part(At(tall, 50, 100), "FAULT2");
        Pattern* outside = Part(At(roomed, 50, 100), "FAULT3");
        // The parts are tested together before any is used, since the rules and expected positions
        // below are read through these pointers.
        if (wrongSide == nullptr || tooTall == nullptr || outside == nullptr) {
            return false;
        }
        AddFaultRule(*wrongSide->GetAttrMgr(), 14710, "2");
        Expect("side", 20, kSideRule, wrongSide->GetOrigin());
        // The part is given a height of 500 mil and then a limit of 100 mil, so it is 400 mil too
        // tall.
        AddFaultRule(*tooTall->GetAttrMgr(), 14533, "500mil");
        AddFaultRule(*tooTall->GetAttrMgr(), 14712, "100mil");
        Expect("height", 20, kHeightRule, tooTall->GetOrigin());
        // The room takes the cell above FAULT3, whose origin is 100 mil up its own 200 mil cell
        // and so lies 100 mil below the room's lower edge.
        const AppPoint r = Cell();
        auto* room =
            new PcbRoom(r.x, r.y, r.x + MilsToUnits(300), r.y + MilsToUnits(150), "FAULT_ROOM",
                        PcbLayerMgr::kTopAssy, Room::kFillHatched, Room::kSideTop);
        // The text must match the reference designator given to the part above, as that is what
        // ties the two together.
        room->AddComponent("FAULT3");
        Expect("room", 20, kRoomRule, outside->GetOrigin());
        // Filed, the room is one of the room manager's.
        return Add(room) && design_.roomMgr != nullptr && design_.roomMgr->FindByName("FAULT_ROOM") == room;
    }

    PcbDesign& design_;
    const BoardFrame& frame_;
    std::vector<SeededFault>& faults_;
    PcbNetMgr& nets_;
    int32_t cell_ = 0;
};

}  // namespace

bool AddSeededFaults(PcbDesign& design, const BoardFrame& frame, std::vector<SeededFault>& faults,
                     std::string* error) {
    // Traces are put on nets 2 and 3 by index, hence the lower bound of three nets.
    if (design.GetPcbNetMgr() == nullptr || frame.netCount < 3) {
        if (error != nullptr) {
            *error = "the board refused its seeded faults";
        }
        return false;
    }
    // Nothing is rolled back on failure: objects already placed and faults already recorded stay,
    // so the list describes the board fully only after true.
    if (!FaultSeeder(design, frame, faults).Run()) {
        if (error != nullptr) {
            *error = "the board refused its seeded faults";
        }
        return false;
    }
    return true;
}

}  // namespace boardgen
