// The board outline and the routing detail of a generated board.
#include "bench/generators/GeneratedRouting.h"

#include <memory>

#include "Pcb/document/PcbDesign.h"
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
#include "Pcb/objects/TestPoint.h"
#include "cmn/attributes/Attr.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibUnits.h"

namespace boardgen {
namespace {

// Puts a closed outline on a board, or a set of routing rules and objects. AddRoutingDetail checks
// the frame and runs Detail, whose steps go from rules on the design, nets and classes to a plane,
// keepouts, test points and components. New objects of those steps are filed through AddToBoard,
// which deletes what the board refuses. A failed step ends the run and Fail words the message, but
// nothing already added is taken back. The board must already have its nets, its POWER and SIGNAL
// classes and its pad and via styles.
bool Fail(std::string* error, const char* what) {
    if (error != nullptr) {
        *error = std::string("the board refused its ") + what;
    }
    return false;
}

// The attribute's name is the text of the string resource with this id, so every id in the tables
// below needs a resource. The value is plain text that carries its own unit, such as "25mil".
std::unique_ptr<Attr> Rule(int32_t id, const char* value) {
    auto attr = std::make_unique<Attr>(MorvelText::kNoStyle);
    attr->SetName(LoadResString(static_cast<uint32_t>(id)).c_str());
    attr->SetValue(value);
    return attr;
}

struct RuleText {
    int32_t id;
    const char* value;
};

// Each attribute is given up with release(), so the manager that receives it has to take
// ownership.
void AddRules(AttrMgr& attrs, std::initializer_list<RuleText> rules) {
    for (const RuleText& rule : rules) {
        attrs.Add(Rule(rule.id, rule.value).release());
    }
}

// The same hand-over for rules that hold on one layer only. The layer is given by name here, not
// by its number.
void AddLayerRules(LayerRulesMgr& layerRules, const char* layer,
                   std::initializer_list<RuleText> rules) {
    for (const RuleText& rule : rules) {
        layerRules.SetRule(layer, Rule(rule.id, rule.value).release());
    }
}

// Runs the steps of the routing detail once. The constructor dereferences the layer and net
// managers, so both must exist before it is called. The frame is kept by reference, so a Detail
// must not outlive the caller's BoardFrame.
class Detail {
public:
    Detail(PcbDesign& design, const BoardFrame& frame)
        : design_(design),
          frame_(frame),
          layers_(*design.GetPcbLayerMgr()),
          nets_(*design.GetPcbNetMgr()) {}

    bool Run(std::string* error) {
        // Fail is called only when its step returned false, and its own false then ends the chain.
        // So the later steps do not run, and the message names the first step that failed.
        return (AddDesignRules() || Fail(error, "design rules")) &&
               (AddNetAndClassRules() || Fail(error, "net and class rules")) &&
               (AddPlaneAndKeepouts() || Fail(error, "plane and keepouts")) &&
               (AddFlippedPadsAndTestPoints() || Fail(error, "flipped pads and test points")) &&
               (AddComponents() || Fail(error, "routing components"));
    }

private:
    // The origin is already in board units and only the offsets are in mils, so the conversion
    // covers the offsets alone.
    AppPoint At(double xMils, double yMils) const {
        return AppPoint(frame_.origin + MilsToUnits(xMils), frame_.origin + MilsToUnits(yMils));
    }

    // After a false the object is already deleted, so the steps return at once and do not touch
    // their pointer again.
    bool Add(DrawObj* obj) { return AddToBoard(design_, obj); }

    bool AddDesignRules() {
        AddRules(*design_.GetAttrMgr(), {{14543, "yes"},
                                         {14544, "BOTH"},
                                         {14545, "25mil"},
                                         {14546, "50mil"},
                                         {14547, "PADORVIA"},
                                         {14647, "Top Silk"},
                                         {14648, "Bot Silk"},
                                         {14652, "10mil"},
                                         {14708, "20mil"}});
        // Top has a wire clearance of its own, so that its ten clearances differ.
        PcbLayer* top = layers_.GetPcbLayer(PcbLayerMgr::kTop);
        PcbLayer* bottom = layers_.GetPcbLayer(PcbLayerMgr::kBottom);
        if (top == nullptr || bottom == nullptr) {
            return false;
        }
        // Rule 14652 is set at four levels with four values: 10mil on the design, 8mil here, 7mil
        // for net 2 on TOP and 20mil on class POWER. The number in an output therefore tells which
        // level it came from, so keep the values different.
        AddRules(top->GetRules(), {{14652, "8mil"}, {14612, "6mil"}});
        top->SetBias(1);
        bottom->SetBias(2);
        return true;
    }

    bool AddNetAndClassRules() {
        // Nets are taken by index. Net 2 gets the long list and net 3 a short one, and the two
        // lists have no rule in common.
        PcbNet* routed = nets_.GetPcbNet(2);
        PcbNet* timed = nets_.GetPcbNet(3);
        if (routed == nullptr || timed == nullptr) {
            return false;
        }
        AddRules(routed->GetAttrs(), {{14625, "4"},
                                      {14650, "VIA24"},
                                      {14637, "5"},
                                      {14649, "Top Bottom"},
                                      {14577, "25.4mm"},
                                      {14619, "10mil"},
                                      {14617, "off"},
                                      {14618, "trunk"},
                                      {14622, "3"},
                                      {14630, "yes"},
                                      {14631, "10mil"},
                                      {14633, "2"},
                                      {14634, "no"},
                                      {14638, "daisy"},
                                      {14613, "U1-1"},
                                      {14629, "yes"},
                                      {14615, "U1-1"},
                                      {14639, "yes"}});
        AddRules(timed->GetAttrs(), {{14576, "2000mil"},
                                     {14640, "on"},
                                     {14641, "12mil"},
                                     {14644, "on"},
                                     {14645, "8mil"},
                                     {14646, "400mil"}});
        // 14625 and 14617 repeat rules of the net itself with other values, "2" against "4" and
        // "on" against "off", so that the layer's value can be told from the net's.
        AddLayerRules(routed->GetLayerRules(), "TOP",
                      {{14625, "2"}, {14550, "9mil"}, {14617, "on"}, {14652, "7mil"}});
        NetClassMgr* classes = design_.netClassMgr;
        // A missing class manager gives null for both classes, so the one check below covers it
        // too, and classes can be used after that without another test.
        NetClass* power = classes != nullptr ? classes->FindClass("POWER") : nullptr;
        NetClass* signal = classes != nullptr ? classes->FindClass("SIGNAL") : nullptr;
        if (power == nullptr || signal == nullptr) {
            return false;
        }
        AddRules(power->GetAttrs(),
                 {{14655, "5mil"}, {14639, "no"}, {14652, "20mil"}, {14547, "VIAONLY"}});
        // Without a layer rules manager the class just goes without its per-layer rules, and the
        // step still succeeds.
        if (LayerRulesMgr* layerRules = GetNetClassHooks().MakeLayerRules(power)) {
            AddLayerRules(*layerRules, "BOTTOM", {{14556, "11mil"}, {14651, "yes"}});
        }
        // These attributes belong to the pair of classes, found by their two indexes, and not to
        // either class. Unlike missing layer rules, a null here fails the step.
        AttrMgr* between = classes->GetClassToClassAttrs(power->GetIndex(), signal->GetIndex());
        if (between == nullptr) {
            return false;
        }
        AddRules(*between, {{14612, "14mil"}, {14634, "yes"}, {14635, "6mil"}});
        if (LayerRulesMgr* layerRules = GetNetClassHooks().MakeLayerRules(between)) {
            AddLayerRules(*layerRules, "TOP", {{14550, "16mil"}});
        }
        return true;
    }

    bool AddPlaneAndKeepouts() {
        // A region of the plane layer that belongs to a net of its own.
        auto* plane = new Plane(MilsToUnits(10));
        AppPoly corner;
        corner.SetRectCorners(At(100, 100), At(600, 400));
        plane->SetPolygon(corner, false);
        plane->SetLayer(static_cast<int16_t>(frame_.planeLayer));
        // AddComponents puts pads 1 and 2 of J1 on this same net 3, which gives the plane's net
        // some pins. Change the two places together.
        plane->SetNetIndex(3);
        // This comes once the polygon, layer and net are set, and before the plane is filed.
        plane->RebuildLines();
        if (!Add(plane)) {
            return false;
        }
        auto* box = new PolyKeepout();
        AppPoly area;
        area.SetRectCorners(At(700, 100), At(900, 250));
        box->SetPolygon(area, false);
        box->SetLayer(PcbLayerMgr::kTop);
        if (!Add(box)) {
            return false;
        }
        // Two line keepouts end to end make one path.
        for (const auto& [from, to] :
             {std::pair{At(700, 300), At(900, 300)}, std::pair{At(900, 300), At(900, 450)}}) {
            // The second keepout starts at (900, 300), the very point where the first one ends.
            // That shared point is what makes them one path.
            auto* keepout = new LineKeepout(from, to);
            keepout->SetLayer(PcbLayerMgr::kBottom);
            if (!Add(keepout)) {
                return false;
            }
        }
        auto* text = new MorvelText(0);
        text->SetText("KEEP");
        text->SetLocation(At(1000, 150));
        // Angles are in tenths of a degree, so 450 is 45 degrees.
        text->SetRotation(450);
        text->SetLayer(PcbLayerMgr::kTop);
        return Add(text);
    }

    bool AddFlippedPadsAndTestPoints() {
        // The pad uses the third pad style, which is why AddRoutingDetail asks for at least three.
        // It is given no net, while the via is put on net 4.
        auto* pad =
            new PadVia(ObjKind::kPad, static_cast<uint16_t>(frame_.padStyles[2]->GetIndex()),
                       At(1200, 150), 0);
        pad->SetFlipped(1);
        auto* via =
            new PadVia(ObjKind::kVia, static_cast<uint16_t>(frame_.viaStyles[0]->GetIndex()),
                       At(1300, 150), 0);
        via->SetFlipped(1);
        via->SetNetIndex(4);
        if (!Add(pad) || !Add(via)) {
            return false;
        }
        // Test points on the via and on the free pad.
        for (const AppPoint& at : {At(1300, 150), At(1200, 150)}) {
            // The test points match the via and the pad by position only, as the coordinates are
            // written out again. If one of those objects moves, its test point has to move with
            // it.
            auto* point = new TestPoint(at);
            point->side = TestPoint::kTop;
            point->SetLayer(PcbLayerMgr::kTopSilk);
            if (!Add(point)) {
                return false;
            }
        }
        return true;
    }

    Pattern* Place(int16_t component, const char* footprint, const char* type, int32_t pads,
                   int32_t styleIndex, const AppPoint& at, const char* refDes,
                   const std::function<void(Pattern&)>& turn = nullptr) {
        return PlaceRowComponent(design_, component, footprint, type, pads, styleIndex, at, refDes,
                                 turn);
    }

    bool AddComponents() {
        const int32_t style = frame_.padStyles[1]->GetIndex();
        // The connector's library component has four pins: the fifth pad has none.
        Pattern* extra = Place(2, "SIP5", "CONN4", 5, style, At(200, 700), "J1");
        // The quarter turn (900 tenths of a degree) and the flip of J3 go in as callbacks, because
        // they have to happen before the component is filed.
        Pattern* turned = Place(2, "SIP4", "CONN4", 4, style, At(200, 900), "J2",
                                [](Pattern& p) { p.Rotate(900, nullptr, 0); });
        Pattern* back = Place(2, "SIP4", "CONN4", 4, style, At(800, 900), "J3",
                              [](Pattern& p) { p.Flip(nullptr, 0); });
        Pattern* fixed = Place(2, "SIP4", "CONN4", 4, style, At(200, 1100), "J4");
        // All four components are placed before this check, so a refusal of one does not keep the
        // others off the board.
        if (extra == nullptr || turned == nullptr || back == nullptr || fixed == nullptr) {
            return false;
        }
        // The fixed mark and the attributes are set on components that are already filed, unlike a
        // rotation or a flip.
        fixed->SetFixed(DrawObj::kFixed);
        AddRules(*back->GetAttrMgr(), {{14665, "bottom"},
                                       {14662, "no"},
                                       {14663, "0 90"},
                                       {14664, "h"},
                                       {14668, "20mil"},
                                       {14533, "100mil"},
                                       {14666, "1"},
                                       {14667, "small"},
                                       {14661, "yes"}});
        // Two of its pins on the net of the second plane (net 1 keeps the pours, as the
        // generator's own components leave it).
        for (PadVia* pad : extra->Pads()) {
            // Pads 1 and 2 of J1 go to net 3 and pads 3 to 5 to net 2, so the fifth pad becomes a
            // node of a net although it has no library pin.
            PcbNet* net = nets_.GetPcbNet(pad->padNumber <= 2 ? 3 : 2);
            if (net == nullptr || !net->AddNode(pad)) {
                return false;
            }
        }
        return true;
    }

    PcbDesign& design_;
    const BoardFrame& frame_;
    PcbLayerMgr& layers_;
    PcbNetMgr& nets_;
};

}  // namespace

// Takes over the object whatever the outcome: the board holds it after true, and it is gone after
// false. The object is used before any check, so it must not be null. The bounds are brought up to
// date first, since the board files by them.
bool AddToBoard(PcbDesign& design, DrawObj* obj) {
    PcbNetMgr* nets = design.GetPcbNetMgr();
    obj->UpdateBounds();
    if (nets == nullptr || !nets->AddObject(obj)) {
        delete obj;
        return false;
    }
    return true;
}

// Builds the same kind of part as MakePattern, but with one row, a fixed pitch of 100 mils and a
// pad count chosen by the caller, and then files it. The returned pointer is for further changes
// only, as the board owns the pattern.
Pattern* PlaceRowComponent(PcbDesign& design, int16_t component, const char* footprint,
                           const char* type, int32_t pads, int32_t styleIndex, const AppPoint& at,
                           const char* refDes, const std::function<void(Pattern&)>& turn) {
    auto pattern = std::make_unique<Pattern>(component);
    pattern->EnsureCurrentGraphics();
    pattern->SetPatternName(footprint);
    // Pad n lies 100 * (n - 1) mils to the right of the point: J1 starts at 200 mils, so its fifth
    // pad is at 600.
    for (int16_t number = 1; number <= pads; ++number) {
        pattern->AddPad(new PadVia(ObjKind::kPad, static_cast<uint16_t>(styleIndex),
                                   AppPoint(at.x + MilsToUnits(100) * (number - 1), at.y), number));
    }
    // The line reaches 50 mils past the first and the last pad. With five pads it runs from -50 to
    // 450 mils about the point.
    Line* outline = Line::LineFromCoords(at.x - MilsToUnits(50), at.y - MilsToUnits(60),
                                         at.x + MilsToUnits(100) * (pads - 1) + MilsToUnits(50),
                                         at.y - MilsToUnits(60), MilsToUnits(8), 0);
    outline->SetLayer(PcbLayerMgr::kTopSilk);
    pattern->AddItem(outline);
    pattern->AddItem(new RefPoint(at));
    pattern->SetRefDesAttr(refDes);
    pattern->SetCompTypeAttr(type);
    pattern->SetValueAttr("GEN");
    // The default null makes an empty function, which tests false. The callback runs when pads,
    // line, reference point and attributes are all in, so it acts on the whole part, and the
    // bounds computed next are those of the turned part.
    if (turn) {
        turn(*pattern);
    }
    pattern->UpdateBounds();
    Pattern* placed = pattern.release();
    // The unique_ptr has to let go before this call, because AddToBoard deletes a refused object
    // itself. For the same reason a refusal returns null and not the old pointer.
    return AddToBoard(design, placed) ? placed : nullptr;
}

bool AddBoardOutline(PcbDesign& design, const BoardFrame& frame, std::string* error) {
    PcbNetMgr* nets = design.GetPcbNetMgr();
    if (nets == nullptr) {
        return Fail(error, "board outline");
    }
    const int32_t o = frame.origin;
    const int32_t s = frame.side;
    // The radius of the rounded corner. The bottom line starts and the left line ends this far
    // from the corner, so the side of the square must be longer than it.
    const int32_t r = MilsToUnits(250);
    const int32_t width = MilsToUnits(10);
    // The pieces follow each other round the square, each starting where the last one ended. The
    // arc has its centre at (o + r, o + r) and goes from 180 degrees, the point (o, o + r) where
    // the left line ends, to 270 degrees, the point (o + r, o) where the bottom line starts. That
    // closes the outline.
    std::vector<DrawObj*> pieces = {
        Line::LineFromCoords(o + r, o, o + s, o, width, 0),
        Line::LineFromCoords(o + s, o, o + s, o + s, width, 0),
        Line::LineFromCoords(o + s, o + s, o, o + s, width, 0),
        Line::LineFromCoords(o, o + s, o, o + r, width, 0),
        MorvelArc::MorvelArcFromArc(o + r, o + r, r, 1800, 2700, width)};
    bool added = true;
    for (DrawObj* piece : pieces) {
        piece->SetLayer(PcbLayerMgr::kBoard);
        piece->UpdateBounds();
        // After one refusal the loop runs on only to delete the remaining pieces, which are no
        // longer offered to the board. Pieces accepted earlier stay on it.
        if (!added || !nets->AddObject(piece)) {
            delete piece;
            added = false;
        }
    }
    return added || Fail(error, "board outline");
}

bool AddRoutingDetail(PcbDesign& design, const BoardFrame& frame, std::string* error) {
    // Detail reads padStyles[1], padStyles[2] and viaStyles[0] without checking the sizes, and it
    // uses net indexes up to 4. A step that needs more has to raise these minimums.
    if (design.GetPcbNetMgr() == nullptr || frame.padStyles.size() < 3 || frame.viaStyles.empty() ||
        frame.netCount < 4) {
        return Fail(error, "routing detail");
    }
    return Detail(design, frame).Run(error);
}

}  // namespace boardgen
