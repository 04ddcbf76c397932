// The tally of a net's members.
#define ZASSERT_SOURCE "Pcb/PcbNetPg"
#include "Pcb/dialogs/NetTally.h"

#include "Pcb/objects/PcbFrmTo.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/nets/Net.h"
#include "gen/Assert.h"

// Walks the net's member list once from its head. Nodes are sorted out first, and the switch then
// sees only the remaining members.
NetTally TallyNetMembers(const Net& net) {
    NetTally t;
    for (DrawObj* m = net.GetHead(); m != nullptr; m = m->GetNextInNet()) {
        if (m->IsNetNode()) {
            // Nodes that are not pads are counted nowhere. The continue keeps them from reaching
            // the default case, which asserts.
            t.pads += m->GetKind() == ObjKind::kPad ? 1 : 0;
            continue;
        }
        switch (m->GetKind()) {
            case ObjKind::kVia:
                ++t.vias;
                break;
            case ObjKind::kLine:
            case ObjKind::kArc: {
                // The kind decides the cast, so it has to match the object's real class. For lines
                // of 100 and 50 with only the second selected, lines is 2, routed 150 and
                // selectedRouted 50.
                const bool line = m->GetKind() == ObjKind::kLine;
                const double length = line ? static_cast<const Line*>(m)->Length()
                                           : static_cast<const MorvelArc*>(m)->Length();
                ++(line ? t.lines : t.arcs);
                t.routed += length;
                t.selectedRouted += m->IsSelected() ? length : 0;
                break;
            }
            // Connections add to the lengths only, with no count of their own.
            case ObjKind::kFromTo: {
                const auto* fromTo = static_cast<const PcbFromTo*>(m);
                t.connection += fromTo->Length();
                t.manhattan += fromTo->ManhattanLength();
                t.selectedConnection += m->IsSelected() ? fromTo->Length() : 0;
                break;
            }
            case ObjKind::kCopperPour:
                ++t.pours;
                break;
            case ObjKind::kPcbPoly:
                ++t.polygons;
                break;
            // Listed only to keep these kinds out of the asserting default case.
            case ObjKind::kPattern:
            case ObjKind::kPlane:
                break;
            default:
                ZASSERT_FAILED();
                break;
        }
    }
    return t;
}
