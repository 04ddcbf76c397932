// The mechanical detail of a generated board.
#include "bench/generators/GeneratedMechanical.h"

#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PolyCut.h"
#include "Pcb/rooms/PcbRoom.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibUnits.h"

namespace boardgen {
namespace {

// Adds cutouts, rooms, mounting holes, components and a board clearance rule to a generated board.
// AddMechanicalDetail checks what the steps need, then Mechanical runs them in a fixed order and
// stops at the first failure, which names its part in the error. Positions are measured left and
// down from the upper right corner of the board's square, so a larger number lies further from
// that corner.
constexpr int32_t kHeightLimit = 14712;

// Returns false every time, so that it can stand as the right side of an || and pass the failure
// on. The error string may be null.
bool FailMechanical(std::string* error, const char* what) {
    if (error != nullptr) {
        *error = std::string("the board refused its ") + what;
    }
    return false;
}

// The attribute is released into the manager, which holds it from then on.
void AddAttr(AttrMgr& attrs, const char* name, const char* value) {
    auto attr = std::make_unique<Attr>(MorvelText::kNoStyle);
    attr->SetName(name);
    attr->SetValue(value);
    attrs.Add(attr.release());
}

// Keeps references to the design and the frame, so both must outlive it.
class Mechanical {
public:
    Mechanical(PcbDesign& design, const BoardFrame& frame) : design_(design), frame_(frame) {}

    // A message is written only when its own step returned false. If AddRooms fails, the text ends
    // in "rooms", the later steps do not run, and the cutouts stay on the board.
    bool Run(std::string* error) {
        return (AddCutouts() || FailMechanical(error, "cutouts")) &&
               (AddRooms() || FailMechanical(error, "rooms")) &&
               (AddMountingHoles() || FailMechanical(error, "mounting holes")) &&
               (AddOwnedComponents() || FailMechanical(error, "owned components")) &&
               (AddBoardClearance() || FailMechanical(error, "board clearance"));
    }

private:
    // Measured from the square's upper right corner, clear of the routing detail.
    AppPoint At(double xMils, double yMils) const {
        // One value serves both axes, because the area is a square with the same origin across and
        // up.
        const int32_t far = frame_.origin + frame_.side;
        return AppPoint(far - MilsToUnits(xMils), far - MilsToUnits(yMils));
    }

    bool Add(DrawObj* obj) { return AddToBoard(design_, obj); }

    bool AddCutouts() {
        // Each cutout is 150 mil square. The first spans 700 to 550 mil left of the corner and the
        // second 1000 to 850, which leaves 150 mil of board between them.
        for (const double x : {700.0, 1000.0}) {
            auto* cutout = new PolyCutout();
            AppPoly square;
            square.SetRectCorners(At(x, 300), At(x - 150, 150));
            cutout->SetPolygon(square, false);
            cutout->SetLayer(PcbLayerMgr::kBoard);
            if (!Add(cutout)) {
                return false;
            }
        }
        return true;
    }

    bool AddRooms() {
        struct Spec {
            const char* name;
            double x;
            int32_t side;
            const char* height;
        };
        // Each room is 400 mil square. MECH1 spans 1800 to 1400 mil from the right edge and MECH2
        // 1300 to 900, so they stand 100 mil apart.
        for (const Spec& spec : {Spec{"MECH1", 1800, Room::kSideBottom, "150"},
                                 Spec{"MECH2", 1300, Room::kSideEither, "300"}}) {
            const AppPoint low = At(spec.x, 900);
            const AppPoint high = At(spec.x - 400, 500);
            auto* room = new PcbRoom(low.x, low.y, high.x, high.y, spec.name, PcbLayerMgr::kTopAssy,
                                     Room::kFillHatched, spec.side);
            // The limit is one of the room's own rules, filed under the name the resource string
            // gives, and is in place before the room joins the board.
            AddAttr(room->GetRules(), LoadResString(kHeightLimit).c_str(), spec.height);
            if (!Add(room)) {
                return false;
            }
        }
        return true;
    }

    bool AddMountingHoles() {
        StyleObj* style = new PadViaStyle(ObjKind::kPadStyle, int16_t{0});
        auto* hole = static_cast<PadViaStyle*>(style);
        // The calls run in this order and stop at the first refusal. A style that was not taken is
        // still owned here, so it is deleted.
        if (!hole->Create("MTG125", "MTG125", MilsToUnits(125), true, 0, 0, true) ||
            !hole->SetSimpleShapes(0, PadShape::kMountingHole, MilsToUnits(125), true,
                                   MilsToUnits(125), MilsToUnits(125), PadShape::kDirect) ||
            !design_.GetPadStyles().AddStyle(style)) {
            delete style;
            return false;
        }
        // Read after AddStyle has accepted the style, because the pads refer to their style by
        // this index.
        const auto index = static_cast<uint16_t>(style->GetIndex());
        // Both holes share the one style and stand 1750 mil apart, 250 mil below the square's
        // upper edge.
        return Add(new PadVia(ObjKind::kPad, index, At(250, 250), 0)) &&
               Add(new PadVia(ObjKind::kPad, index, At(2000, 250), 0));
    }

    // One owned by the electrical design, one by the mechanical side, one turned on the bottom.
    bool AddOwnedComponents() {
        // Read without a test: AddMechanicalDetail has made sure that there are at least two pad
        // styles.
        const int32_t style = frame_.padStyles[1]->GetIndex();
        Pattern* electrical =
            PlaceRowComponent(design_, 2, "SIP4", "CONN4", 4, style, At(1800, 1300), "M1");
        Pattern* mechanical =
            PlaceRowComponent(design_, 2, "SIP4", "CONN4", 4, style, At(1200, 1300), "M2");
        Pattern* turned = PlaceRowComponent(design_, 2, "SIP4", "CONN4", 4, style, At(1800, 1600),
                                            "M3", [](Pattern& p) {
                                                // A flip and a turn do not commute in general, so
                                                // swapping these two lines could change how the part
                                                // ends up.
                                                p.Flip(nullptr, 0);
                                                p.Rotate(900, nullptr, 0);
                                            });
        if (electrical == nullptr || mechanical == nullptr || turned == nullptr) {
            return false;
        }
        // M3 is given no owner, so the board also has a component without this attribute.
        electrical->AddAttr(IdfOwner("ECAD").release());
        mechanical->AddAttr(IdfOwner("MCAD").release());
        return true;
    }

    // The attribute is hidden, so it carries the owner as data without showing text on the board.
    // The caller has to release it into a component.
    static std::unique_ptr<Attr> IdfOwner(const char* owner) {
        auto attr = std::make_unique<Attr>(MorvelText::kNoStyle);
        attr->SetName("IDF_COMP");
        attr->SetValue(owner);
        attr->SetLayer(PcbLayerMgr::kTopSilk);
        attr->SetVisibility(DrawObj::kHidden);
        return attr;
    }

    // The clearance is set as a rule of the Board layer itself. The layer manager was checked
    // beforehand, but the layer can still be absent.
    bool AddBoardClearance() {
        PcbLayer* board = design_.GetPcbLayerMgr()->GetPcbLayer(PcbLayerMgr::kBoard);
        if (board == nullptr) {
            return false;
        }
        AddAttr(board->GetRules(), LoadResString(PcbRulesMgr::kBoardEdge).c_str(), "15mil");
        return true;
    }

    PcbDesign& design_;
    const BoardFrame& frame_;
};

}  // namespace

// The steps use the layer manager and the second pad style without testing them, so these checks
// have to come before Run.
bool AddMechanicalDetail(PcbDesign& design, const BoardFrame& frame, std::string* error) {
    if (design.GetPcbNetMgr() == nullptr || design.GetPcbLayerMgr() == nullptr ||
        frame.padStyles.size() < 2) {
        return FailMechanical(error, "mechanical detail");
    }
    return Mechanical(design, frame).Run(error);
}

}  // namespace boardgen
