// The junction records of an older text sheet against the junctions the sheet holds: a record
// stands for the junction at its place, or joins two crossing wires there; junctions that no
// record stands for are noted.
#include "Sch/oldtext/OldSchJunctions.h"

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/Wire.h"
#include "Sch/oldtext/OldSchReader.h"
#include "Sch/oldtext/OldSchSheetQueries.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"

namespace {

constexpr uint32_t kNoJunctionMade = 5560;
constexpr uint32_t kJunctionWithoutRecord = 5544;
constexpr uint32_t kCheckingJunctions = 2587;

// What the index finds at the point is narrowed to a junction whose own location is exactly that
// point.
Junction* JunctionAt(Locator* index, const AppPoint& at) {
    for (DrawObj* obj : oldsch::ObjectsAt(index, at, ObjKind::kJunction)) {
        auto* junction = static_cast<Junction*>(obj);
        if (junction->GetLocation() == at) {
            return junction;
        }
    }
    return nullptr;
}

// The point lies on the wire and is neither of its ends.
bool CrossesAt(const Wire& wire, const AppPoint& at) {
    AppPoint a;
    AppPoint b;
    wire.GetEndPoints(a, b);
    // Only the ends are tested. That the point lies on the wire is up to the caller, which passes
    // wires from WiresThrough.
    return !(a == at) && !(b == at);
}

std::string Position(const AppPoint& at) {
    char text[64];
    // Coordinates are divided by 2540 and shown with one decimal: 5080 and 1270 print as 2.0 and
    // 0.5.
    std::snprintf(text, sizeof text, "(%6.1f, %6.1f)", at.x / 2540.0, at.y / 2540.0);
    return text;
}

// The two nets become one, the one with a default name going into the other; the first wire
// is split at the crossing. False when the design refused a step.
bool JoinAtCrossing(SchNetMgr& nets, Wire& first, Wire& second, const AppPoint& at) {
    const int32_t firstNet = first.GetNetIndex();
    const int32_t secondNet = second.GetNetIndex();
    if (firstNet != secondNet) {
        SchNet* a = nets.GetSchNet(firstNet);
        const bool firstDefault = a != nullptr && a->HasDefaultName();
        // The first argument is the net that goes away. If both names are default, the first
        // wire's net goes into the second's; if the first net is not found, the second's goes into
        // it.
        if (!(firstDefault ? nets.MergeNets(firstNet, secondNet)
                           : nets.MergeNets(secondNet, firstNet))) {
            return false;
        }
    }
    // Ends and layer are read while the wire is still in its net, before it is extracted.
    AppPoint a;
    AppPoint b;
    first.GetEndPoints(a, b);
    const int32_t sheet = first.GetLayer();
    if (!nets.ExtractObject(&first, 0, 1, 0)) {
        return false;
    }
    // Once extracted, the wire belongs to this function. It lives until the return because the
    // pieces take their width from it, so the caller must not use `first` after a successful join.
    std::unique_ptr<Wire> old(&first);
    // A wire from (0,0) to (10,0) crossed at (4,0) becomes (0,0)-(4,0) and (4,0)-(10,0). The
    // second wire stays whole.
    for (const auto& [from, to] : {std::pair{a, at}, std::pair{at, b}}) {
        if (from == to) {
            continue;
        }
        std::unique_ptr<Wire> piece(
            Wire::WireFromPoints(ObjKind::kWire, from, to, 0, old->GetWidth()));
        if (piece == nullptr) {
            return false;
        }
        piece->SetLayer(static_cast<int16_t>(sheet));
        piece->UpdateBounds();
        // The piece is released only after it was accepted; when it is refused, the unique_ptr
        // deletes it.
        if (!nets.AddObject(piece.get(), false, true)) {
            return false;
        }
        const int32_t net = piece.release()->GetNetIndex();
        if (SchNet* joined = nets.GetSchNet(net)) {
            joined->ValidateAll();
        }
    }
    return true;
}

}  // namespace

bool ReconcileJunctions(OldSchReader& reader) {
    Locator* index = oldsch::CurrentSheetIndex(reader);
    SchNetMgr* nets = reader.design.GetSchNetMgr();
    // Without a sheet index or net manager there is nothing to compare; the records are dropped
    // and the read goes on.
    if (index == nullptr || nets == nullptr) {
        reader.junctions.clear();
        return true;
    }
    // Holds the junctions that some record stands for. Two records at one place mark the same
    // junction, and neither gives a warning.
    std::set<const DrawObj*> marked;
    for (const OldSchPending<Junction>& record : reader.junctions) {
        if (!OldSchCompletionProgress(reader, kCheckingJunctions, {})) {
            reader.junctions.clear();
            return false;
        }
        const AppPoint at = record.object->GetLocation();
        if (Junction* junction = JunctionAt(index, at)) {
            marked.insert(junction);
            continue;
        }
        const std::vector<Wire*> wires = oldsch::WiresThrough(index, at);
        // Exactly two wires must pass through, both away from their ends. A third wire, or one
        // that ends here, is not joined and leads to the warning below.
        if (wires.size() == 2 && CrossesAt(*wires[0], at) && CrossesAt(*wires[1], at)) {
            if (!JoinAtCrossing(*nets, *wires[0], *wires[1], at)) {
                OldSchLogError(reader, kOldSchObjectFailed, record.line);
                return false;
            }
            // JoinAtCrossing returns no junction, so the index is asked again. If none is found
            // there, the record gets the warning although the wires were joined.
            if (Junction* made = JunctionAt(index, at)) {
                marked.insert(made);
                continue;
            }
        }
        OldSchLogSheetWarning(reader, kNoJunctionMade, {Position(at)});
    }
    reader.junctions.clear();
    LocIter it(index);
    const int32_t kinds[] = {ObjKind::kJunction, 0};
    // Positions are gathered first and logged afterwards, so that no logging runs while the
    // iterator is walking the index.
    std::vector<AppPoint> unmarked;
    for (DrawObj* obj = it.StartAll(kinds); obj != nullptr; obj = it.Next()) {
        if (marked.count(obj) == 0) {
            unmarked.push_back(static_cast<Junction*>(obj)->GetLocation());
        }
    }
    for (const AppPoint& at : unmarked) {
        OldSchLogSheetWarning(reader, kJunctionWithoutRecord, {Position(at)});
    }
    return true;
}
