// The board generator: layers, styles, library components, nets with classes and rules, and
// the objects of a board, placed at random (seeded) over a square that grows with the count.
#include "bench/generators/BoardGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "Pcb/ascii/TextDesignWriter.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/docobjects/PcbDimen.h"
#include "Pcb/docobjects/PcbTitleSheet.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/LineKeep.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/Plane.h"
#include "Pcb/objects/PolyKeep.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/rooms/PcbRoom.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "bench/generators/BoardReports.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/BoardWriter.h"
#include "bench/generators/FinishedLayout.h"
#include "bench/generators/GeneratedDocObjects.h"
#include "bench/generators/GeneratedDrillSettings.h"
#include "bench/generators/GeneratedFaults.h"
#include "bench/generators/GeneratedGerberItems.h"
#include "bench/generators/GeneratedMechanical.h"
#include "bench/generators/FinishedLayout.h"
#include "bench/generators/GeneratedOdbSettings.h"
#include "bench/generators/GeneratedParts.h"
#include "bench/generators/GeneratedPrintItems.h"
#include "bench/generators/GeneratedRouting.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/Layer.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibUnits.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "etc/PadPinMap.h"

namespace boardgen {
namespace {

}  // namespace

// Owns the design under construction and makes it the program's CurrentDesign for as long as it
// lives. Each instance puts back the pointer it found, so boards alive at the same time must be
// destroyed in the reverse order of their making.
struct GeneratedBoard::Parts {
    std::vector<SeededFault> faults;
    explicit Parts(const std::string& fontFolder) : environment(fontFolder) {
        // Saved before the new design takes over; the destructor restores it.
        previousDesign = CurrentDesign;
        design = std::make_unique<PcbDesign>();
        CurrentDesign = design.get();
    }
    ~Parts() {
        // The design is destroyed explicitly while CurrentDesign still points at it. Left to the
        // member's own destruction, it would go after the pointer had already been put back.
        design.reset();
        CurrentDesign = previousDesign;
    }

    // Declared before the design, so it is built first and is still there when the destructor body
    // frees the design.
    BoardEnvironment environment;
    ::Design* previousDesign = nullptr;
    std::unique_ptr<PcbDesign> design;
};

namespace {

// One board being filled: the design, the random source and what later steps use.
class Builder {
public:
    // Needs a design whose CreateManagers has succeeded, since the layer and net managers are
    // dereferenced here. The design and the options are held by reference and must outlive the
    // builder.
    Builder(PcbDesign& design, const Options& options)
        : design_(design),
          options_(options),
          random_(options.seed),
          layers_(*design.GetPcbLayerMgr()),
          nets_(*static_cast<PcbNetMgr*>(design.netMgr)) {
        // A finished board's parts keep routing channels between them: it needs more room.
        const double side =
            std::sqrt(static_cast<double>(options.objects)) * (options.finished ? 150.0 : 60.0);
        // The square's side grows with the root of the count: 10,000 objects give 100 * 60 = 6,000
        // mil, or 15,000 mil when finished, while 300 give about 1,039, which is raised to 2,000.
        // A side given in the options is taken as it is, without the clamp.
        side_ = MilsToUnits(options.sideMils > 0 ? static_cast<double>(options.sideMils)
                                                 : std::clamp(side, 2000.0, 50000.0));
        // A board of its own size lies about the origin, as a board converted from a tool that
        // draws about it does.
        origin_ = options.sideMils > 0 ? -side_ / 2 : MilsToUnits(1000);
    }

    // The chain stops at the first step that fails, and its order matters: styles, nets and layers
    // must exist before objects use them, and the room gets its member only after components are
    // placed. Everything added up to AddScattered through Add counts toward the objects asked for;
    // the outline and the steps beside it write their own error text and are not counted.
    bool Run(std::string* error) {
        return Step(AddLayers(), "layers", error) && Step(AddStyles(), "styles", error) &&
               Step(AddComponents(), "library components", error) &&
               Step(AddNets(), "nets", error) && Step(AddClasses(), "net classes", error) &&
               Step(AddDocumentation(), "documentation objects", error) &&
               Step(AddPlanesAndPours(), "planes and pours", error) &&
               Step(AddScattered(), "objects", error) && AddOutlineAndRouting(error) &&
               AddRoomMember();
    }

private:
    // Passes the step's result through and writes the message only on failure; a null error is
    // allowed here.
    static bool Step(bool ok, const char* what, std::string* error) {
        if (!ok && error != nullptr) {
            *error = std::string("the board refused its ") + what;
        }
        return ok;
    }

    // Both ends are included, and lo must not exceed hi. The distribution is made anew for each
    // draw, so the generator is the only state carried from one draw to the next.
    int32_t Uniform(int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(random_);
    }
    // Draws are made one statement at a time: the order in which a call's arguments are
    // evaluated is the compiler's, and the same seed must give the same board with every one.
    AppPoint RandomPoint(int32_t margin) {
        // The margin is kept on all four sides, so it must not exceed half the side. On the
        // smallest computed square, 2,000 mil, the largest margin used here, 600, leaves 600 to
        // 1,400.
        const int32_t x = origin_ + Uniform(margin, side_ - margin);
        const int32_t y = origin_ + Uniform(margin, side_ - margin);
        return AppPoint(x, y);
    }
    // Net 1 (GND) has the plane layer and the pours; the scattered objects take the others.
    int32_t RandomNet() { return Uniform(2, netCount_); }
    // Odd signal layers run along x, even ones along y.
    int32_t RandomSignalLayer(bool* horizontal) {
        // Layers are counted from one in the order of signal_: index 0 is Top and runs along x,
        // index 1 is Bottom and runs along y, index 2 is Inner1 and runs along x again.
        const size_t i = static_cast<size_t>(Uniform(0, static_cast<int32_t>(signal_.size()) - 1));
        *horizontal = i % 2 == 0;
        return signal_[i];
    }

    // Takes over the object whatever the outcome: the net manager has it on success, and it is
    // deleted on refusal. A caller must not touch the pointer after false.
    bool Add(DrawObj* obj) {
        obj->UpdateBounds();
        if (!nets_.AddObject(obj)) {
            delete obj;
            return false;
        }
        // This count drives the loops of AddScattered and AddFinished, so an object that should
        // count must come through here.
        ++added_;
        return true;
    }

    // The layer stays in the unique_ptr until the manager has accepted it, so a refusal by either
    // call frees it.
    bool AddUserLayer(int32_t number, int32_t type, const char* name) {
        auto layer = std::make_unique<PcbLayer>(type, true, number);
        if (!layer->Setup(layers_.GetWorkspace(), name) || !layers_.AddLayer(layer.get())) {
            return false;
        }
        layer.release();
        return true;
    }

    bool AddLayers() {
        // The workspace holds the square with its margins (a new board's is 10,000 mil).
        const int32_t margin = MilsToUnits(1000);
        // With a side of 4,000 mil the origin is -2,000, so the workspace runs from -3,000 to
        // 3,000. Without one it starts at 0 and is at least 10,000 mil wide: a 2,000 mil square
        // needs only 4,000, a 10,000 mil square takes 12,000.
        const int32_t low = options_.sideMils > 0 ? origin_ - margin : 0;
        const int32_t extent =
            options_.sideMils > 0 ? side_ + 2 * margin : std::max(2 * origin_ + side_, MilsToUnits(10000));
        if (!layers_.SetWorkspace(AppRect(AppRect::kCorners, low, low, low + extent, low + extent))) {
            return false;
        }
        design_.workspaceWidth = extent;
        design_.workspaceHeight = extent;
        // Top and Bottom are among the signal layers asked for, so the default of 4 adds Inner1
        // and Inner2, and 2 adds none.
        const int32_t inner = std::clamp(options_.signalLayers, 2, 8) - 2;
        // Top and Bottom come first and the inner layers follow; RandomSignalLayer takes a layer's
        // direction from its place in this list.
        signal_ = {PcbLayerMgr::kTop, PcbLayerMgr::kBottom};
        int32_t number = PcbLayerMgr::kFixedLayerCount;
        for (int32_t i = 0; i < inner; ++i, ++number) {
            char name[16];
            std::snprintf(name, sizeof name, "Inner%d", i + 1);
            if (!AddUserLayer(number, PcbLayer::kSignal, name)) {
                return false;
            }
            signal_.push_back(number);
        }
        // The loop leaves number one past the last inner layer, so the plane layer follows
        // directly on the signal layers.
        planeLayer_ = number;
        if (!AddUserLayer(planeLayer_, PcbLayer::kPlane, "GndPlane")) {
            return false;
        }
        // The program state that both files keep: the current layer.
        layers_.SetCurrentLayer(PcbLayerMgr::kBottom);
        auto* sheet = new PcbTitleSheet();
        sheet->SetName("Generated board");
        sheet->SetFrame(true, MilsToUnits(8500), MilsToUnits(11000), AppPoint(0, 0));
        sheet->SetTitleBlockOffset(MilsToUnits(200), MilsToUnits(300));
        sheet->showZones = 1;
        sheet->horizontalZones = {4, TitleSheet::kNumbers, 1};
        sheet->verticalZones = {3, TitleSheet::kLetters, 2};
        layers_.GetLayer(PcbLayerMgr::kTopAssy)->SetTitleSheet(sheet);
        return true;
    }

    // Makes one style and puts it into the pad or the via set, by kind. Returns null after
    // deleting the style if it cannot be created or the set refuses it; otherwise the set keeps it
    // and the pointer returned is only borrowed.
    PadViaStyle* AddPadViaStyle(int32_t kind, const char* name, int32_t shape, double size,
                                double hole) {
        StyleObj* style = new PadViaStyle(kind, int16_t{0});
        auto* padVia = static_cast<PadViaStyle*>(style);
        if (!padVia->Create(name, name, MilsToUnits(hole), true, 0, 0, true)) {
            delete style;
            return nullptr;
        }
        // A hole of 0, as SMD50 has, also passes false for the hole flag, which gives a pad
        // without a hole.
        padVia->SetSimpleShapes(0, shape, MilsToUnits(hole), hole > 0, MilsToUnits(size),
                                MilsToUnits(size), PadShape::kDirect);
        StyleMgr& set = kind == ObjKind::kPadStyle ? design_.GetPadStyles() : design_.GetViaStyles();
        if (!set.AddStyle(style)) {
            delete style;
            return nullptr;
        }
        return static_cast<PadViaStyle*>(style);
    }

    bool AddStyles() {
        // A braced list is evaluated from left to right, so the styles enter their set in the
        // order written with every compiler. AddPattern picks from this list with the same index
        // it uses for kShapes, so the two orders belong together.
        padStyles_ = {AddPadViaStyle(ObjKind::kPadStyle, "ROUND60", PadShape::kEllipse, 60, 35),
                      AddPadViaStyle(ObjKind::kPadStyle, "SQUARE60", PadShape::kRect, 60, 35),
                      AddPadViaStyle(ObjKind::kPadStyle, "SMD50", PadShape::kRect, 50, 0)};
        viaStyles_ = {AddPadViaStyle(ObjKind::kViaStyle, "VIA30", PadShape::kEllipse, 30, 12),
                      AddPadViaStyle(ObjKind::kViaStyle, "VIA24", PadShape::kEllipse, 24, 10)};
        // The lists are filled whole before they are tested, so a refused style shows up here as a
        // null entry and fails the step.
        for (PadViaStyle* s : padStyles_) {
            if (s == nullptr) {
                return false;
            }
        }
        for (PadViaStyle* s : viaStyles_) {
            if (s == nullptr) {
                return false;
            }
        }
        return true;
    }

    // Makes one library component for each pattern shape, with pins named from "1" up to rows
    // times pads per row: 2 rows of 7 give "1" to "14".
    bool AddComponents() {
        for (const PatternShape& shape : kShapes) {
            auto* c = new Cmponent();
            c->SetName(shape.component);
            const int32_t pins = shape.rows * shape.padsPerRow;
            for (int32_t i = 1; i <= pins; ++i) {
                auto* pin = new CmpPin();
                pin->SetDesignator(std::to_string(i).c_str());
                c->AddPin(pin);
            }
            // Attached before the pad-pin map is asked for below, with the pin count that the loop
            // above has just made.
            c->AttachPattern(shape.name, pins);
            // Pad-pin maps number themselves from a process-wide counter; a board's own
            // numbers keep its bytes the same in any process.
            const int16_t index = static_cast<int16_t>(nets_.GetFreeLibComponentIndex());
            // The map and the component get the same number. It is taken before the component is
            // added, and each pass asks again once the one before is in the list.
            if (PadPinMap* map = c->GetActivePadPinMap()) {
                map->SetIndex(index);
            }
            c->SetIndex(index);
            if (!nets_.AddLibComponent(c)) {
                delete c;
                return false;
            }
        }
        return true;
    }

    // A rule the list has already (a new board's default clearance) takes the value.
    static void AddRule(AttrMgr& attrs, int32_t id, const char* value) {
        // Changing the value in place keeps a single entry for each rule id, so calling this twice
        // for the same rule leaves the later value.
        if (Attr* existing = attrs.FindById(id)) {
            existing->SetValue(value);
            return;
        }
        auto attr = std::make_unique<Attr>(MorvelText::kNoStyle);
        // The rule's id is also the id of the string resource that holds its name, so the resource
        // module must be current when this runs.
        attr->SetName(LoadResString(static_cast<uint32_t>(id)).c_str());
        attr->SetValue(value);
        attrs.Add(attr.release());
    }

    bool AddNets() {
        // One net for every 20 objects: 300 give 15, 10 give 0 and are raised to 4, and 1,000,000
        // give 50,000 and are cut to 30,000. The upper limit keeps each number within the int16_t
        // that NewNet is given, and the lower one guarantees the nets 1 and 2 that the pours use.
        netCount_ = std::clamp(options_.objects / 20, 4, 30000);
        for (int32_t k = 1; k <= netCount_; ++k) {
            auto* net = static_cast<PcbNet*>(nets_.NewNet(static_cast<int16_t>(k)));
            char name[16];
            // For net 1 the format has no conversion and the spare argument is ignored. Net 2
            // becomes "N00002".
            std::snprintf(name, sizeof name, k == 1 ? "GND" : "N%05d", k);
            if (!net->SetName(name) || !nets_.Add(net)) {
                delete net;
                return false;
            }
            // Nets 2, 12, 22 and so on carry a line-to-line rule of their own.
            if (k % 10 == 2) {
                AddRule(net->GetAttrs(), PcbRulesMgr::kLineToLine, "12mil");
            }
        }
        return true;
    }

    // Needs the nets, which are put into the classes by number. The classes get the numbers 1 and
    // 2, each with its own pad-to-via clearance, and a rule between the two.
    bool AddClasses() {
        NetClassMgr* classes = design_.netClassMgr;
        if (classes == nullptr) {
            return false;
        }
        const char* names[] = {"POWER", "SIGNAL"};
        std::vector<NetClass*> made;
        for (int32_t i = 0; i < 2; ++i) {
            auto* c = new NetClass(static_cast<int16_t>(i + 1));
            if (!c->SetName(names[i]) || !classes->Add(c)) {
                delete c;
                return false;
            }
            AddRule(c->GetAttrs(), PcbRulesMgr::kPadToVia, i == 0 ? "15mil" : "8mil");
            made.push_back(c);
        }
        // Every fifth net is power, every fifth after it signal.
        for (int32_t k = 1; k <= netCount_; ++k) {
            // With 15 nets, 1, 6 and 11 go to POWER and 3, 8 and 13 to SIGNAL. The others belong
            // to neither class, so boards have nets with and without one.
            NetClass* c = k % 5 == 1 ? made[0] : k % 5 == 3 ? made[1] : nullptr;
            if (c != nullptr && !c->AddNet(k)) {
                return false;
            }
        }
        AttrMgr between;
        AddRule(between, PcbRulesMgr::kDefaultClearance, "20mil");
        if (!classes->AddClassToClassRule(made[0], made[1], between)) {
            return false;
        }
        AddRule(*design_.GetAttrMgr(), PcbRulesMgr::kDefaultClearance, "10mil");
        return true;
    }

    // Adds a dimension below the square, a room in its lower left part and a title above it. The
    // dimension's and the title's points lie at most 500 mil outside the square, within the 1,000
    // mil the workspace leaves around it.
    bool AddDocumentation() {
        const int32_t right = origin_ + side_;
        // Its lines, arrows and text made from its points, as the dimension tool leaves them.
        auto* dimension = new PcbDimension(Dimension::kPointToPoint);
        dimension->SetLayer(PcbLayerMgr::kTopAssy);
        if (!dimension->SetPoints({{origin_, origin_ - MilsToUnits(300)},
                                   {right, origin_ - MilsToUnits(300)},
                                   {origin_ + side_ / 2, origin_ - MilsToUnits(500)}}) ||
            !dimension->Rebuild() || !Add(dimension)) {
            return false;
        }
        auto* room = new PcbRoom(origin_ + MilsToUnits(100), origin_ + MilsToUnits(100),
                                 origin_ + side_ / 3, origin_ + side_ / 3, "Room1",
                                 PcbLayerMgr::kTopAssy, Room::kFillHatched, Room::kSideTop);
        AddRule(room->GetRules(), PcbRulesMgr::kDefaultClearance, "20mil");
        if (!Add(room)) {
            return false;
        }
        // Remembered only once Add has accepted it, since a refused room is already deleted.
        room_ = room;
        auto* title = new MorvelText(0);
        title->SetText("GENERATED");
        // The square's right edge serves as its top edge too, because its origin has the same x
        // and y.
        title->SetLocation(AppPoint(origin_, right + MilsToUnits(200)));
        title->SetLayer(PcbLayerMgr::kTopSilk);
        return Add(title);
    }

    // What the options ask for beyond the scattered objects; nothing for the bundled example.
    bool AddOutlineAndRouting(std::string* error) {
        // Each pair reads "not asked for, or done": an option that is off passes without a call,
        // and the first failure stops the rest. These helpers work on the design directly, not
        // through Add, so added_ does not change.
        const BoardFrame frame = Frame();
        return (!options_.outline || AddBoardOutline(design_, frame, error)) &&
               (!options_.routing || AddRoutingDetail(design_, frame, error)) &&
               (!options_.mechanical || AddMechanicalDetail(design_, frame, error)) &&
               (!options_.faults || AddSeededFaults(design_, frame, faults, error));
    }

public:
    // Filled by AddSeededFaults when the option is on, empty otherwise. Build moves it out after
    // Run.
    std::vector<SeededFault> faults;

private:

    // The first placed component belongs to the room.
    bool AddRoomMember() {
        // Component numbers start at U1, so a count above zero means U1 was placed. A scattered
        // board may have drawn no pattern at all, and then the room stays empty.
        if (room_ != nullptr && components_ > 0) {
            room_->AddComponent("U1");
        }
        return true;
    }

    bool AddPlanesAndPours() {
        // The plane layer carries net 1 over the whole square; a net with a plane keeps the
        // colour its plane draws in.
        layers_.GetPcbLayer(planeLayer_)->SetPlaneNet(1);
        PcbNet* ground = nets_.GetPcbNet(1);
        if (ground == nullptr) {
            return false;
        }
        ground->planeColour = kPlaneColour;
        auto* plane = new Plane(MilsToUnits(10));
        AppPoly square;
        square.SetRectCorners(AppPoint(origin_, origin_), AppPoint(origin_ + side_, origin_ + side_));
        plane->SetPolygon(square, false);
        plane->SetLayer(static_cast<int16_t>(planeLayer_));
        plane->SetNetIndex(1);
        // The lines are made once the polygon, layer and net are set, and before Add updates the
        // bounds.
        plane->RebuildLines();
        if (!Add(plane)) {
            return false;
        }
        // Pours of net 1 on Top, each cut in two by a trace of another net: two islands.
        const int32_t pours = std::clamp(options_.objects / 20000, 1, 8);
        const int32_t half = MilsToUnits(150);
        // One pour for every 20,000 objects, from 1 to 8: 300 objects give 1, 50,000 give 2.
        for (int32_t i = 0; i < pours; ++i) {
            // The margin of 400 mil keeps the whole pour, 150 mil to each side, and its cut, 200
            // mil up and down, inside the square.
            const AppPoint c = RandomPoint(MilsToUnits(400));
            Line* cut = Line::LineFromPoints(AppPoint(c.x, c.y - half - MilsToUnits(50)),
                                             AppPoint(c.x, c.y + half + MilsToUnits(50)),
                                             MilsToUnits(20), Line::kPenContinuous);
            cut->SetLayer(PcbLayerMgr::kTop);
            // Net 2 differs from the pour's net 1, so the pour must keep clear of the trace. On
            // the same net it would not be divided.
            cut->SetNetIndex(2);
            if (!Add(cut)) {
                return false;
            }
            auto* pour = new CopperPour(CopperPour::kSolid);
            pour->SetRectangle(AppPoint(c.x - half, c.y - half), AppPoint(c.x + half, c.y + half));
            pour->SetLayer(PcbLayerMgr::kTop);
            pour->SetNetIndex(1);
            pour->SetBackoffFromRules(0);
            pour->SetIslandRemovalType(0);
            if (!Add(pour)) {
                return false;
            }
            // Poured only now that both the cut and the pour are on the board. This is before
            // AddScattered, so the copper is shaped around the cut but not around objects placed
            // later; a finished board keeps its parts out of the boxes recorded below instead.
            pour->Repour(false, false);
            // The cut runs past the pour's edges.
            pourBoxes_.push_back({c.x - half, c.y - half - MilsToUnits(50), c.x + half,
                                  c.y + half + MilsToUnits(50)});
        }
        return true;
    }

    // One index picks both the shape and the pad style. The draws come in a fixed order: shape,
    // place, then a net for each pad.
    bool AddPattern() {
        const size_t which = static_cast<size_t>(Uniform(0, 2));
        const PatternShape& shape = kShapes[which];
        const AppPoint at = RandomPoint(MilsToUnits(600));
        char refDes[16];
        std::snprintf(refDes, sizeof refDes, "U%d", ++components_);
        std::unique_ptr<Pattern> pattern = MakePattern(shape, static_cast<int16_t>(which + 1),
                                                       *padStyles_[which], at, refDes);
        // Kept because release() empties the unique_ptr. It is valid only if Add succeeds, as Add
        // deletes a refused pattern.
        Pattern* placed = pattern.get();
        if (!Add(pattern.release())) {
            return false;
        }
        // Pads join their nets once the pattern is on the board. The pattern counts as one object
        // however many pads it has.
        for (PadVia* pad : placed->Pads()) {
            const int32_t net = RandomNet();
            PcbNet* owner = nets_.GetPcbNet(net);
            if (owner == nullptr || !owner->AddNode(pad)) {
                return false;
            }
        }
        return true;
    }

    bool AddPadOrVia(bool pad) {
        const AppPoint at = RandomPoint(MilsToUnits(100));
        // Only the branch taken makes a draw, so a pad and a via use the same number of draws,
        // though from different ranges.
        const PadViaStyle* style = pad ? padStyles_[static_cast<size_t>(Uniform(0, 2))]
                                       : viaStyles_[static_cast<size_t>(Uniform(0, 1))];
        auto* obj = new PadVia(pad ? ObjKind::kPad : ObjKind::kVia,
                               static_cast<uint16_t>(style->GetIndex()), at, pad ? 1 : 0);
        obj->rotation = static_cast<int16_t>(Uniform(0, 3) * 900);
        const int32_t net = RandomNet();
        // A via is given its net number before it is added, while a pad gets its net as a node
        // after it is on the board.
        if (!pad) {
            obj->SetNetIndex(net);
        }
        if (!Add(obj)) {
            return false;
        }
        return !pad || nets_.GetPcbNet(net)->AddNode(obj);
    }

    bool AddTrace() {
        bool horizontal = true;
        const int32_t layer = RandomSignalLayer(&horizontal);
        const AppPoint a = RandomPoint(MilsToUnits(600));
        // Lengths are 20 to 500 mil in steps of 10, less than the 600 mil margin of the start, so
        // the far end stays inside the square too. The widths below are 4, 8, 12 or 16 mil.
        const int32_t length = MilsToUnits(Uniform(2, 50) * 10);
        const AppPoint b = horizontal ? AppPoint(a.x + length, a.y) : AppPoint(a.x, a.y + length);
        Line* line =
            Line::LineFromPoints(a, b, MilsToUnits(Uniform(1, 4) * 4), Line::kPenContinuous);
        line->SetLayer(static_cast<int16_t>(layer));
        line->SetNetIndex(RandomNet());
        return Add(line);
    }

    bool AddArc() {
        auto* arc = new MorvelArc(MilsToUnits(8));
        const AppPoint centre = RandomPoint(MilsToUnits(200));
        // At most 100 mil, so even a full circle stays inside the 200 mil margin.
        const int32_t radius = MilsToUnits(Uniform(2, 10) * 10);
        const int32_t sweep = Uniform(1, 4) * 900;
        arc->SetAppArc(AppArc(centre, radius, 0, sweep));
        arc->SetLayer(PcbLayerMgr::kTopSilk);
        return Add(arc);
    }

    bool AddText() {
        auto* text = new MorvelText(0);
        char label[16];
        std::snprintf(label, sizeof label, "T%d", ++texts_);
        text->SetText(label);
        text->SetLocation(RandomPoint(MilsToUnits(200)));
        // Drawn after the location, in a statement of its own, to keep the order of draws fixed.
        text->SetLayer(Uniform(0, 1) == 0 ? PcbLayerMgr::kTopSilk : PcbLayerMgr::kBottomSilk);
        return Add(text);
    }

    bool AddKeepout(bool line) {
        // The margin exceeds the longest reach of either form, 200 mil along x, so a keepout lies
        // wholly inside the square.
        const AppPoint a = RandomPoint(MilsToUnits(300));
        if (line) {
            auto* keepout = new LineKeepout(a, AppPoint(a.x + MilsToUnits(200), a.y));
            keepout->SetLayer(PcbLayerMgr::kTop);
            return Add(keepout);
        }
        auto* keepout = new PolyKeepout();
        AppPoly box;
        box.SetRectCorners(a, AppPoint(a.x + MilsToUnits(150), a.y + MilsToUnits(100)));
        keepout->SetPolygon(box, false);
        keepout->SetLayer(0);
        return Add(keepout);
    }

    // Hands the helpers the board's geometry and what has been made so far. The lists are copies,
    // but the style pointers in them still belong to the design. Complete only after the layers,
    // styles and nets are made.
    BoardFrame Frame() const {
        BoardFrame frame;
        frame.origin = origin_;
        frame.side = side_;
        frame.signalLayers = signal_;
        frame.planeLayer = planeLayer_;
        frame.netCount = netCount_;
        frame.padStyles = padStyles_;
        frame.viaStyles = viaStyles_;
        return frame;
    }

    // A routed board: parts on tiles, their nets joined, and silk texts and arcs for the rest
    // of the count (a tenth at least).
    bool AddFinished() {
        FinishedLayout layout;
        layout.frame = Frame();
        layout.keepouts = pourBoxes_;
        // Nine tenths of what is left to add; with 300 objects and 6 already on the board that is
        // 294 * 9 / 10 = 264. The 64-bit type keeps the multiplication by 9 from overflowing.
        layout.budget = (int64_t{options_.objects} - added_) * 9 / 10;
        // The layout's objects go through Add as well, so they are counted and a refused one is
        // deleted there.
        layout.add = [this](DrawObj* obj) { return Add(obj); };
        // Uses the same counter as AddPattern, so the first part is U1 here too, as AddRoomMember
        // expects.
        layout.nextRefDes = [this](char* refDes, size_t size) {
            std::snprintf(refDes, size, "U%d", ++components_);
        };
        FinishedResult result;
        if (!AddFinishedParts(layout, nets_, random_, &result)) {
            return false;
        }
        // Fills up to the count asked for, with an arc about one time in three and a text
        // otherwise. Nothing is added if the count is already reached.
        while (added_ < options_.objects) {
            if (!(Uniform(0, 2) == 0 ? AddArc() : AddText())) {
                return false;
            }
        }
        return true;
    }

    bool AddScattered() {
        if (options_.finished) {
            return AddFinished();
        }
        // Patterns 8%, pads 12%, vias 15%, traces 50%, arcs 4%, texts 6%, keepouts 5%.
        while (added_ < options_.objects) {
            // The limits below are running sums of the shares: 0 to 7 is a pattern, 8 to 19 a pad,
            // 20 to 34 a via. Of the five keepout values, 95 to 97 give a line and 98 and 99 an
            // area. Each pass adds exactly one object or fails, so the loop ends at the count
            // asked for.
            const int32_t roll = Uniform(0, 99);
            const bool ok = roll < 8    ? AddPattern()
                            : roll < 20 ? AddPadOrVia(true)
                            : roll < 35 ? AddPadOrVia(false)
                            : roll < 85 ? AddTrace()
                            : roll < 89 ? AddArc()
                            : roll < 95 ? AddText()
                                        : AddKeepout(roll < 98);
            if (!ok) {
                return false;
            }
        }
        return true;
    }

    PcbDesign& design_;
    const Options& options_;
    // The single source of the builder's draws, shared with the finished layout. One draw more or
    // less changes everything placed after it for the same seed.
    std::mt19937 random_;
    PcbLayerMgr& layers_;
    PcbNetMgr& nets_;
    // In board units, not mil, like origin_, which is both the x and the y of the square's lower
    // left corner.
    int32_t side_ = 0;
    int32_t origin_ = 0;
    // Also the highest net number: nets run from 1 to this without gaps.
    int32_t netCount_ = 0;
    static constexpr plat::Colour kPlaneColour = 0x00A000;
    int32_t planeLayer_ = 0;
    // Objects accepted by Add so far, those of the documentation, plane and pour steps included.
    int32_t added_ = 0;
    int32_t components_ = 0;
    // Borrowed from the board; null until AddDocumentation has placed the room.
    PcbRoom* room_ = nullptr;
    int32_t texts_ = 0;
    std::vector<int32_t> signal_;
    std::vector<PadViaStyle*> padStyles_;
    std::vector<PadViaStyle*> viaStyles_;
    // The pours' boxes, lengthened to cover their cuts; read only by AddFinished.
    std::vector<TopKeepout> pourBoxes_;
};

}  // namespace

GeneratedBoard::GeneratedBoard(const Options& options)
    : options_(options), parts_(std::make_unique<Parts>(options.fontFolder)) {
    // The stored copy is corrected, not the caller's, so GetOptions reports what the board was
    // built with: 3 objects asked for become 10. Build reads these values, so this must come
    // before it.
    options_.objects = std::max(options_.objects, 10);
    options_.signalLayers = std::clamp(options_.signalLayers, 2, 8);
}

// Defined here, where Parts is complete; the unique_ptr could not delete it from the header, which
// only declares it.
GeneratedBoard::~GeneratedBoard() = default;

std::unique_ptr<GeneratedBoard> GeneratedBoard::Make(const Options& options, std::string* error) {
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<GeneratedBoard> board(new GeneratedBoard(options));
    if (!board->Build(error)) {
        // Leaving here destroys the partly built board, which also restores the previous
        // CurrentDesign.
        return nullptr;
    }
    return board;
}

// Fills the design in a fixed order: managers, the builder's objects, then reports, print, drill
// and Gerber items, and the connection lines last. The error pointer must not be null, as it is
// written to here without a test.
bool GeneratedBoard::Build(std::string* error) {
    PcbDesign& design = *parts_->design;
    // The Builder's constructor dereferences the managers, so they must exist before it is made.
    if (!design.CreateDefaultTextStyles() || !design.CreateManagers()) {
        *error = "the board's managers could not be made";
        return false;
    }
    // The GUID follows the seed, so that the same seed writes the same bytes.
    std::mt19937 random(options_.seed ^ 0x5EEDu);
    // These bytes come from a generator of their own, so making them takes no draws from the
    // builder's sequence. Each byte is the low eight bits of one draw.
    uint8_t guid[16];
    for (uint8_t& b : guid) {
        b = static_cast<uint8_t>(random());
    }
    design.SetGuidBytes(guid);
    Builder builder(design, options_);
    const bool built = builder.Run(error);
    // Moved out before the result is tested, as the builder goes away when this function returns.
    parts_->faults = std::move(builder.faults);
    // If the builder failed, nothing after it runs and the message it left stands.
    if (!built || !AddReportsAndVariants(design, options_.seed, error) ||
        !AddPrintItems(design, error) || !AddDrillSettings(design, error) ||
        !AddGerberItems(design, error) ||
        (options_.documentation && !AddTablesAndDesignView(design, error))) {
        return false;
    }
    if (options_.odb) {
        AddOdbSettings(design);
    }
    // The connection lines a board opened from the file gets, made by the same rebuild.
    design.GetPcbNetMgr()->RebuildAfterLoad();
    return true;
}

// The reference is into the board and lasts no longer than it does.
const std::vector<SeededFault>& GeneratedBoard::GetSeededFaults() const {
    return parts_->faults;
}

// The design stays the board's own; it is gone once the GeneratedBoard is destroyed.
PcbDesign& GeneratedBoard::Design() {
    return *parts_->design;
}

bool GeneratedBoard::Write(const std::string& path, bool compressed) {
    return WriteBoardFile(*parts_->design, path, compressed);
}

bool GeneratedBoard::WriteText(const std::string& path) {
    return SaveTextDesign(*parts_->design, path);
}

}  // namespace boardgen
