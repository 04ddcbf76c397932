// The violation markers: one-line descriptions of design objects, the text of each kind of
// violation from its message, where its marker goes, and the copper-tie map.
#define ZASSERT_SOURCE "Pcb/DrcMgr"
#include "Pcb/drc/DrcMgr.h"

#include <cstdio>
#include <cstring>

#include "Pcb/drc/DrcViolation.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PcbPoly.h"
#include "cmn/database/Design.h"
#include "cmn/database/LocIter.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/rooms/Room.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

constexpr const char* kIndent = "   ";
constexpr int32_t kNameLimit = 80;
// Longer texts are described by their first 29 characters and "...".
constexpr size_t kTextShown = 32;
constexpr size_t kTextCut = 29;

// The message filled through the checked formatter: texts only, numbers passed as text.
std::string Message(uint32_t id, std::initializer_list<std::string> args) {
    // The pattern comes from the string resources. A missing one asserts but does not stop the
    // call, so the caller still gets a string to put in its marker.
    const std::string pattern = LoadResString(id);
    if (pattern.empty()) {
        ZASSERT_FAILED();
    }
    std::vector<MessageArg> list;
    list.reserve(args.size());
    for (const std::string& arg : args) {
        list.emplace_back(arg);
    }
    return FormatMessage(pattern.c_str(), list);
}

// The limit counts bytes: with 80, a text of 80 bytes comes back whole and one of 81 loses its
// last byte. The text is taken by value, so the caller's own string stays as it was.
std::string Cut(std::string text, size_t limit) {
    if (text.size() > limit) {
        text.resize(limit);
    }
    return text;
}

// A null net gives an empty string, so the violation functions below can pass on a net they could
// not find without testing it first.
std::string NetName(const Net* net) {
    return net != nullptr ? Cut(net->GetNameString(), kNameLimit) : std::string();
}

std::string Number(int32_t value) {
    return std::to_string(value);
}

// There are three outcomes: "?" for layer 0, an empty string when there is no board design or the
// number is unknown, and otherwise the layer's name.
std::string LayerName(int32_t layer) {
    if (layer == 0) {
        return "?";
    }
    PcbLayerMgr* layers = CurrentDesign != nullptr
                              ? dynamic_cast<PcbLayerMgr*>(CurrentDesign->layerMgr)
                              : nullptr;
    const PcbLayer* found = layers != nullptr ? layers->GetPcbLayer(layer) : nullptr;
    return found != nullptr ? found->GetNameString() : std::string();
}

// Pads and vias use their stored location, other objects their reference point. The object must
// not be null, so callers test it first.
AppPoint Position(const DrawObj* object) {
    if (const auto* pad = dynamic_cast<const PadVia*>(object)) {
        return pad->location;
    }
    AppPoint at;
    object->GetReferencePoint(at);
    return at;
}

// The sums are made in 64 bits because two large coordinates can overflow 32. The shift rounds
// down, not toward zero: edges -3 and 0 give -2, where a division by 2 would give -1.
AppPoint CentreOfBounds(const DrawObj* object) {
    const AppRect& b = object->GetBounds();
    return AppPoint(static_cast<int32_t>((int64_t{b.left} + b.right) >> 1),
                    static_cast<int32_t>((int64_t{b.bottom} + b.top) >> 1));
}

// A pad of component U1 with pin 3 reads "U1-3"; a pad without an owner is just its pin
// designator. The buffer starts zeroed, so it is a valid empty string even if nothing is written
// to it.
std::string DescribedPadName(const PadVia& pad) {
    char buffer[kNameLimit + 1] = {};
    std::string name;
    if (pad.ownerPattern != nullptr) {
        name = Cut(pad.ownerPattern->GetNameString(), kNameLimit) + "-";
    }
    pad.GetPinDes(buffer, sizeof buffer);
    return name + Cut(buffer, kNameLimit);
}

std::string ShownText(const DrawObj* object) {
    const auto* text = dynamic_cast<const MorvelText*>(object);
    std::string shown = text != nullptr ? Cut(text->GetTextString(), kNameLimit) : std::string();
    // A text of exactly 32 bytes stays whole, while one of 33 becomes 29 bytes plus three dots,
    // again 32. The result is therefore never longer than kTextShown.
    if (shown.size() > kTextShown) {
        shown.resize(kTextCut);
        shown += "...";
    }
    return shown;
}

// Vertex i of a polygon object; the origin when it has none.
AppPoint Vertex(const DrawObj* object, int32_t i) {
    const auto* poly = dynamic_cast<const VPolyObj*>(object);
    // DescribeObject asks for vertices 0 to 2 and for edge + 1 without looking at the count, so
    // this test is what keeps a short polygon from being read past its end.
    if (poly == nullptr || i < 0 || i >= poly->GetVertexCount()) {
        return AppPoint();
    }
    return poly->GetPolygonRef()[i];
}

// Index 0 means the object has no net. It and negative values give null without asking the net
// manager, and NetName then turns that null into an empty name.
Net* FindNetByIndex(int32_t index) {
    NetMgr* nets = CurrentDesign != nullptr ? CurrentDesign->netMgr : nullptr;
    return nets != nullptr && index > 0 ? nets->GetNet(index) : nullptr;
}

}  // namespace

// The unit comes back apart from the point, so a description with two or three points can name it
// once. Both texts stay empty when the display unit is neither mils nor millimetres.
void DrcMgr::FormatPoint(const AppPoint& point, std::string& pointText, std::string& unitText) {
    pointText.clear();
    unitText.clear();
    const int32_t unit = ConfiguredDisplayUnit();
    char buffer[96];
    if (unit == kUnitMil) {
        // The width of six lines up small values: x = 100 and y = 250 mils give "( 100.0, 250.0)".
        std::snprintf(buffer, sizeof buffer, "(%6.1f,%6.1f)", UnitsToMils(point.x),
                      UnitsToMils(point.y));
        pointText = buffer;
        unitText = "mils";
    } else if (unit == kUnitMm) {
        // The board keeps no millimetre precision of its own here: the default of three.
        const int32_t p = 3;
        // Each "*.*" takes a width and a precision before its value. With p = 3 that is width 7
        // and three decimals, so 2.54 mm is written as "  2.540".
        std::snprintf(buffer, sizeof buffer, "(%*.*f,%*.*f)", p + 4, p, UnitsToMm(point.x), p + 4,
                      p, UnitsToMm(point.y));
        pointText = buffer;
        unitText = "mm";
    }
}

// The layer is the one being checked and matters just for pads and vias; the other kinds name
// their own layer. The edge matters just for polygons and polygon keepouts. A null object or a
// kind not handled here gives an empty string, so callers can append the result without a test.
std::string DrcMgr::DescribeObject(const DrawObj* object, int32_t layer, int32_t edge) {
    if (object == nullptr) {
        return {};
    }
    std::string unit;
    // Sets unit as a side effect, so a point has to be formatted before unit goes into a message.
    // The cases below therefore put their points into locals first.
    const auto point = [&](const AppPoint& p) {
        std::string text;
        FormatPoint(p, text, unit);
        return text;
    };
    // A keepout on layer 0 gets a text of its own here; LayerName would give "?" for it.
    const std::string ownLayer = IsKeepout(object) && object->GetLayer() == 0
                                     ? LoadResString(9135)
                                     : LayerName(object->GetLayer());
    switch (object->GetKind()) {
    case ObjKind::kPad: {
        const auto* pad = dynamic_cast<const PadVia*>(object);
        const std::string name = pad != nullptr ? DescribedPadName(*pad) : std::string();
        const std::string at = point(Position(object));
        // Layer 0 means no particular layer is being checked, so the message without a layer name
        // is chosen. Vias do the same.
        return layer != 0 ? Message(2570, {kIndent, name, at, unit, LayerName(layer)})
                          : Message(2579, {kIndent, name, at, unit});
    }
    case ObjKind::kVia: {
        const std::string at = point(Position(object));
        return layer != 0 ? Message(2571, {kIndent, at, unit, LayerName(layer)})
                          : Message(2580, {kIndent, at, unit});
    }
    case ObjKind::kLine:
    case ObjKind::kLineKeepout: {
        AppPoint s;
        AppPoint e;
        if (const auto* line = dynamic_cast<const Line*>(object)) {
            line->GetEndPoints(s, e);
        }
        const std::string a = point(s);
        const std::string b = point(e);
        return Message(object->GetKind() == ObjKind::kLine ? 2572 : 2598,
                       {kIndent, a, b, unit, ownLayer});
    }
    case ObjKind::kArc: {
        const auto* arc = dynamic_cast<const MorvelArc*>(object);
        const std::string a = point(arc != nullptr ? arc->GetAppArc().startPoint : AppPoint());
        const std::string b = point(arc != nullptr ? arc->GetAppArc().endPoint : AppPoint());
        return Message(2573, {kIndent, a, b, unit, ownLayer});
    }
    case ObjKind::kCopperPour:
    case ObjKind::kPlane: {
        // The first three vertices identify the outline. A polygon with fewer shows the origin for
        // those it lacks, since Vertex checks the index.
        const std::string a = point(Vertex(object, 0));
        const std::string b = point(Vertex(object, 1));
        const std::string c = point(Vertex(object, 2));
        return Message(object->GetKind() == ObjKind::kCopperPour ? 2578 : 2786,
                       {kIndent, a, b, c, unit, ownLayer});
    }
    case ObjKind::kCopperPourIsland: {
        const std::string a = point(Vertex(object, 0));
        const std::string b = point(Vertex(object, 1));
        return Message(2574, {kIndent, a, b, unit, ownLayer});
    }
    case ObjKind::kText:
    case ObjKind::kAttr:
    case ObjKind::kField: {
        const uint32_t id = object->GetKind() == ObjKind::kText
                                ? 2575
                                : (object->GetKind() == ObjKind::kAttr ? 2576 : 2577);
        const std::string at = point(Position(object));
        return Message(id, {kIndent, at, unit, ownLayer, kIndent, ShownText(object)});
    }
    case ObjKind::kPolyKeepout:
    case ObjKind::kPcbPoly: {
        const auto* poly = dynamic_cast<const VPolyObj*>(object);
        const int32_t count = poly != nullptr ? poly->GetVertexCount() : 0;
        const AppPoint s = edge >= 0 && edge < count ? Vertex(object, edge) : AppPoint();
        // The last edge closes the polygon. With four vertices, edge 1 runs from vertex 1 to
        // vertex 2, and edge 3 from vertex 3 back to vertex 0.
        const AppPoint e = edge + 1 == count ? Vertex(object, 0) : Vertex(object, edge + 1);
        const std::string a = point(s);
        const std::string b = point(e);
        return Message(object->GetKind() == ObjKind::kPolyKeepout ? 2599 : 2574,
                       {kIndent, a, b, unit, ownLayer});
    }
    case ObjKind::kPlaneLayerObj:
        return Message(2785, {kIndent, ownLayer});
    case ObjKind::kTestPoint: {
        const std::string at = point(Position(object));
        return Message(57522, {kIndent, at, unit, ownLayer});
    }
    default:
        return {};
    }
}

namespace {

// A new error marker of the rule at the location; null when memory runs out.
InfoPoint* NewMarker(const AppPoint& at, const std::string& text, int32_t category, int32_t rule) {
    // The nothrow form returns null instead of throwing, which is why callers test the result
    // before they store it. An empty text is replaced by a single blank.
    auto* marker = new (std::nothrow)
        InfoPoint(at, text.empty() ? " " : text.c_str(), category, rule, 0, 0);
    if (marker == nullptr) {
        ZASSERT_FAILED();
    }
    return marker;
}

}  // namespace

// Unlike the functions below, this one puts the marker straight into the list it is given and does
// not look one up by category. The list receives a bare pointer, so its holder has to delete the
// marker. Records of kinds other than clearance and overlap add nothing.
void DrcMgr::AddPairViolation(int32_t category, int32_t rule, const DrcViolation& violation,
                              const AppPoint& location, ViolationList& list) {
    if (violation.kind != DrcViolation::kClearance && violation.kind != DrcViolation::kOverlap) {
        return;
    }
    // Overlapping objects have no distance between them, so a fixed text takes the place of the
    // measured value.
    const std::string measure = violation.kind == DrcViolation::kOverlap
                                    ? LoadResString(2630)
                                    : UnitsToCString(violation.actual, ConfiguredDisplayUnit(), true);
    std::string text = LoadResString(2601);
    text += DescribeObject(violation.first, violation.layer, violation.firstEdge);
    text += DescribeObject(violation.second, violation.layer, 0);
    // The line with the measure and the explanation is left out as soon as either object is a
    // keepout; the two descriptions then make up the whole text.
    if (!IsKeepout(violation.first) && !IsKeepout(violation.second)) {
        text += Message(2604, {kIndent, measure, violation.explanation,
                               Number(violation.firstEdge)});
    }
    if (InfoPoint* marker = NewMarker(location, text, category, rule)) {
        list.push_back(marker);
    }
}

namespace {

// Hands the marker to AddMarker, which picks the list from the marker's own ruleClass and takes
// over ownership, so nothing has to be freed here when no list fits.
void Append(DrcMgr& mgr, const AppPoint& at, const std::string& text, int32_t category,
            int32_t rule) {
    if (InfoPoint* marker = NewMarker(at, text, category, rule)) {
        mgr.AddMarker(marker);
    }
}

// Passes the object's own layer as the checked one, so a pad on layer 0 is described without a
// layer name.
std::string OwnLayerDescription(DrcMgr& mgr, const DrawObj* object) {
    return mgr.DescribeObject(object, object->GetLayer(), 0);
}

std::string ComponentName(const Pattern* component, size_t limit) {
    return component != nullptr ? Cut(component->GetNameString(), limit) : std::string();
}

}  // namespace

void DrcMgr::AddNetShortViolation(const Net* net, int32_t layer, const DrawObj* object,
                                  const DrawObj* other) {
    if (object == nullptr || other == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The second net name is looked up from object, not from other, so object has to be the one on
    // the foreign net. With the two swapped, the message could name the walked net twice. An
    // object without a net gives an empty second name.
    const Net* objectNet = FindNetByIndex(object->GetNetIndex());
    std::string text = Message(2584, {kIndent, NetName(net), NetName(objectNet)});
    text += DescribeObject(object, layer, 0) + DescribeObject(other, layer, 0);
    Append(*this, ViolationSpot(object, other), text, 10, 59);
}

void DrcMgr::AddTieMismatchViolation(const DrcViolation& violation, const char* text1,
                                     const char* text2) {
    std::string text = Message(10800, {kIndent, text1 != nullptr ? text1 : "",
                                       text2 != nullptr ? text2 : ""});
    // The tie may be either object of the pair, and the first is preferred when both are polygons.
    // If neither is one, this asserts, but the marker is still made with the two texts alone.
    const DrawObj* tie = nullptr;
    if (violation.first != nullptr && violation.first->GetKind() == ObjKind::kPcbPoly) {
        tie = violation.first;
    } else if (violation.second != nullptr && violation.second->GetKind() == ObjKind::kPcbPoly) {
        tie = violation.second;
    } else {
        ZASSERT_FAILED();
    }
    if (tie != nullptr) {
        text += DescribeObject(tie, violation.layer, 0);
    }
    // The marker is placed at the centre of the first object whichever of the two was the tie, so
    // without a first object there is no marker.
    if (violation.first == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    Append(*this, CentreOfBounds(violation.first), text, 10, 60);
}

void DrcMgr::AddPadIslandViolation(const std::vector<DrawObj*>& pads) {
    // An island finding needs at least two pads. A single pad asserts but is still reported; an
    // empty list ends here, because the first pad gives the marker its place.
    if (pads.size() < 2) {
        ZASSERT_FAILED();
        if (pads.empty()) {
            return;
        }
    }
    std::string text = LoadResString(2772);
    for (const DrawObj* pad : pads) {
        // An entry that is not a pad is left out of the text, and the remaining pads are still
        // listed.
        if (pad == nullptr || pad->GetKind() != ObjKind::kPad) {
            ZASSERT_FAILED();
            continue;
        }
        text += OwnLayerDescription(*this, pad);
    }
    Append(*this, Position(pads.front()), text, 10, 61);
}

void DrcMgr::AddSameNetWarning(const Net* net, const DrawObj* object, const DrawObj* other) {
    if (object == nullptr || other == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Each object is described on its own layer, since two unjoined pieces of one net can lie on
    // different layers.
    const std::string text = Message(2832, {kIndent, NetName(net)}) +
                             OwnLayerDescription(*this, object) + OwnLayerDescription(*this, other);
    Append(*this, CentreOfBounds(object), text, 11, 62);
}

void DrcMgr::AddViaStyleMissingViolation(const Net* net, const DrawObj* node,
                                         const char* viaStyle) {
    if (node == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // A std::string must not be built from a null pointer, so a null viaStyle goes in as an empty
    // text. The value texts of the functions below are guarded in the same way.
    Append(*this, Position(node),
           Message(14458, {kIndent, NetName(net), viaStyle != nullptr ? viaStyle : ""}), 11, 64);
}

void DrcMgr::AddViaStyleViolation(const Net* net, const DrawObj* node, const char* value,
                                  const char* secondValue) {
    if (node == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    Append(*this, Position(node),
           Message(14457, {kIndent, NetName(net), value != nullptr ? value : "",
                           secondValue != nullptr ? secondValue : ""}),
           11, 65);
}

void DrcMgr::AddViaCountViolation(const Net* net, int32_t count, const char* value) {
    // The finding concerns the whole net and has no object of its own, so NetLocation supplies a
    // place. The text after the count is the plural ending: empty for 1, "s" for 0 or 2.
    Append(*this, NetLocation(net),
           Message(14456, {kIndent, NetName(net), Number(count), count == 1 ? "" : "s",
                           value != nullptr ? value : ""}),
           11, 66);
}

void DrcMgr::AddTieNotFoundViolation(const Net* net, const char* text) {
    Append(*this, NetLocation(net),
           Message(10801, {kIndent, NetName(net), text != nullptr ? text : ""}), 11, 78);
}

void DrcMgr::AddTieNetCountViolation(const PcbPoly* tie) {
    if (tie == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    Append(*this, CentreOfBounds(tie), Message(10802, {kIndent, tie->GetTieName()}), 11, 79);
}

void DrcMgr::AddUnnettedPadViolation(const DrawObj* object, const char* value) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    Append(*this, Position(object),
           Message(2631, {kIndent, value != nullptr ? value : ""}) +
               OwnLayerDescription(*this, object),
           11, 80);
}

// CheckTieGroups calls this once for each tie whose group differs from that of the first tie with
// the same name.
void DrcMgr::AddTieGroupViolation(const PcbPoly* tie) {
    if (tie == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    Append(*this, CentreOfBounds(tie),
           Message(57538, {kIndent, tie->GetTieName()}) + OwnLayerDescription(*this, tie), 11,
           107);
}

void DrcMgr::AddFreePadViolation(const DrawObj* object, const char* value) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    Append(*this, Position(object),
           Message(55819, {kIndent, value != nullptr ? value : ""}) +
               OwnLayerDescription(*this, object),
           11, 108);
}

// The flag picks one of two messages that take the same arguments. The length goes in ahead of
// valueA and valueB, unlike the parameter order, so keep that in mind when the message text
// changes.
void DrcMgr::AddWidthViolation(bool limit, const char* valueA, int32_t length,
                               const char* valueB, const DrawObj* object) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const std::string text =
        Message(limit ? 2829 : 2848, {kIndent, UnitsToCString(length, ConfiguredDisplayUnit(), true),
                                      valueA != nullptr ? valueA : "",
                                      valueB != nullptr ? valueB : ""}) +
        OwnLayerDescription(*this, object);
    Append(*this, CentreOfBounds(object), text, 17, 84);
}

void DrcMgr::AddComponentSideViolation(const Pattern* component, const char* value) {
    if (component == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The side named is the one the component is on now, taken from its flipped flag: nonzero
    // means the bottom layer, zero the top.
    const std::string side = LayerName(component->GetFlipped() != 0 ? PcbLayerMgr::kBottom
                                                                     : PcbLayerMgr::kTop);
    Append(*this, Position(component),
           Message(2849, {kIndent, ComponentName(component, 30), side,
                          value != nullptr ? value : ""}),
           20, 85);
}

void DrcMgr::AddComponentHeightViolation(const Pattern* component, const char* valueA,
                                         const char* valueB) {
    if (component == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    Append(*this, Position(component),
           Message(14466, {kIndent, ComponentName(component, kNameLimit),
                           valueA != nullptr ? valueA : "", valueB != nullptr ? valueB : ""}),
           20, 86);
}

void DrcMgr::AddRoomMemberViolation(const Pattern* component, const char* value) {
    if (component == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    Append(*this, Position(component),
           Message(14469, {kIndent, ComponentName(component, kNameLimit),
                           value != nullptr ? value : ""}),
           20, 87);
}

// An empty room has no component to point at, so the marker goes to the lower left corner of the
// room's bounds.
void DrcMgr::AddEmptyRoomViolation(const Room* room) {
    if (room == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const AppRect& bounds = room->GetBounds();
    AppPoint at(bounds.left, bounds.bottom);
    // The marker's own box at the corner, moved into the work area when it reaches outside.
    RefPoint probe(at);
    probe.UpdateBounds();
    AppRect box = probe.GetBounds();
    // Without a design the box stands in for the work area. The strict comparisons below then
    // fail, both shifts come out as 0 and the marker lands on the centre of the box.
    const AppRect work = CurrentDesign != nullptr && CurrentDesign->layerMgr != nullptr
                             ? CurrentDesign->layerMgr->GetWorkspace()
                             : box;
    const bool inside = box.left > work.left && box.right < work.right &&
                        box.bottom > work.bottom && box.top < work.top;
    if (!inside) {
        // The shift is the overhang past the left or bottom border. With work.left = 0 and a box
        // from -50 to 50, dx is 50, the box becomes 0 to 100 and the marker moves to x = 50.
        const int32_t dx = std::max(0, work.left - box.left);
        const int32_t dy = std::max(0, work.bottom - box.bottom);
        box = AppRect(AppRect::kCorners, box.left + dx, box.bottom + dy, box.right + dx,
                      box.top + dy);
        at = AppPoint(static_cast<int32_t>((int64_t{box.left} + box.right) / 2),
                      static_cast<int32_t>((int64_t{box.bottom} + box.top) / 2));
    }
    Append(*this, at, Message(14468, {kIndent, room->GetNameString()}), 20, 88);
}

void DrcMgr::AddComponentPropertyWarning(const Pattern* component) {
    if (component == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    Append(*this, Position(component),
           Message(14481, {kIndent, ComponentName(component, kNameLimit)}), 20, 89);
}

void DrcMgr::AddSpacingViolation(const Pattern* first, const Pattern* second, int32_t required,
                                 int32_t actual, const char* explanation) {
    if (first == nullptr || second == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // A component without a reference designator asserts and appears with an empty name, so the
    // violation is still reported.
    const auto refDes = [](const Pattern* p) {
        const std::optional<std::string> name = p->GetRefDes();
        if (!name) {
            ZASSERT_FAILED();
        }
        return name.value_or(std::string());
    };
    std::string text;
    // A value below 1 gives no distance worth printing: required = 500 with actual = 0 picks the
    // message that holds just the two names. Otherwise the required distance and its explanation
    // are shown, and actual has served merely to make this choice.
    if (required < 1 || actual < 1) {
        text = Message(55822, {kIndent, refDes(first), refDes(second)});
    } else {
        if (explanation == nullptr || *explanation == '\0') {
            ZASSERT_FAILED();
        }
        text = Message(55821, {kIndent, refDes(first), refDes(second),
                               UnitsToCString(required, ConfiguredDisplayUnit(), true),
                               explanation != nullptr ? explanation : ""});
    }
    Append(*this, ViolationSpot(first, second), text, 20, 109);
}

// Returns true when there is nothing to report about the pair. Null input also gives true after
// the assert, so a bad argument is not taken for unjoined copper.
bool DrcMgr::AreJoined(DrawObj* first, DrawObj* second) {
    if (first == nullptr || second == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    // Pairs settled without comparing connections: a copper pour is involved, one object has no
    // net, the shapes touch, or both lie on layer 0. The net tests stand before the geometric one,
    // so unnetted objects skip that work.
    if (first->GetKind() == ObjKind::kCopperPour || second->GetKind() == ObjKind::kCopperPour ||
        first->GetNetIndex() == 0 || second->GetNetIndex() == 0 ||
        first->IntersectsObject(0, first->GetLayer(), second) ||
        (first->GetLayer() == 0 && second->GetLayer() == 0)) {
        return true;
    }
    if (FindNetByIndex(first->GetNetIndex()) == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The shapes do not touch, but other copper may still link them; they count as joined when
    // both calls return the same value.
    return first->UpdateNetConnections() == second->UpdateNetConnections();
}

// Returns the place of the first pad met from the net's head. A null net or one without pads gets
// a fixed point, so a finding about the net still has a marker position.
AppPoint DrcMgr::NetLocation(const Net* net) {
    if (net != nullptr) {
        const DrawObj* head = net->GetHead();
        for (const DrawObj* o = head; o != nullptr;) {
            if (o->GetKind() == ObjKind::kPad) {
                return Position(o);
            }
            o = o->GetNextInNet();
            // The list may lead back to its head instead of ending in null. Without this test a
            // ring with no pad in it would be walked forever.
            if (o == head) {
                break;
            }
        }
    }
    return AppPoint(254000, 254000);
}

// Compares by the collation of the current locale, so names it ranks as equal count as one key.
// The locale must not change while a map ordered by this holds entries.
bool DrcMgr::TieValueLess::operator()(const std::string& a, const std::string& b) const {
    return std::strcoll(a.c_str(), b.c_str()) < 0;
}

// Collects the copper ties of the signal layers by tie name. Run it before the tie groups are
// assigned, because it sets them to 0, and run CheckTieGroups after that. The map holds bare
// pointers, so the polygons must stay alive in between.
void DrcMgr::BuildTieMap() {
    tieMap_.clear();
    PcbLayerMgr* layers = CurrentDesign != nullptr
                              ? dynamic_cast<PcbLayerMgr*>(CurrentDesign->layerMgr)
                              : nullptr;
    if (layers == nullptr) {
        return;
    }
    static const int32_t polyKinds[] = {ObjKind::kPcbPoly, 0};
    for (Layer* layer : layers->GetLayers()) {
        const auto* pcbLayer = dynamic_cast<const PcbLayer*>(layer);
        if (pcbLayer == nullptr || !pcbLayer->IsSignal() || pcbLayer->GetLocator() == nullptr) {
            continue;
        }
        LocIter it(pcbLayer->GetLocator());
        for (DrawObj* obj = it.StartAll(polyKinds); obj != nullptr; obj = it.Next()) {
            auto* poly = dynamic_cast<PcbPoly*>(obj);
            if (poly == nullptr) {
                continue;
            }
            // Reset ahead of the tie test, so a polygon that is no longer a tie does not keep a
            // group from an earlier run.
            poly->tieGroup = 0;
            if (poly->GetTie() != 0) {
                TieEntry& entry = tieMap_[poly->GetTieName()];
                ++entry.count;
                entry.ties.push_back(poly);
            }
        }
    }
}

void DrcMgr::CheckTieGroups() {
    for (auto& [value, entry] : tieMap_) {
        if (entry.ties.size() < 2) {
            continue;
        }
        // The first tie sets the group the others must share. Groups 1, 1, 2 give one marker, for
        // the third tie; groups 2, 1, 1 give two. Ties that all still have group 0 agree and give
        // none.
        const int32_t group = entry.ties.front()->tieGroup;
        for (const PcbPoly* tie : entry.ties) {
            if (tie->tieGroup != group) {
                AddTieGroupViolation(tie);
            }
        }
    }
    // Drops the polygon pointers so they are not kept past the check. BuildTieMap has to fill the
    // map again before the next one.
    tieMap_.clear();
}
