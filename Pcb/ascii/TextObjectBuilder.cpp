// The geometric drawing objects of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiObjects"
#include "Pcb/ascii/TextObjectBuilder.h"

#include <memory>

#include "etc/ascii/TextAttrBuilder.h"
#include "etc/ascii/TextComponentBuilder.h"
#include "Pcb/ascii/TextFilletBuilder.h"
#include "etc/ascii/TextGrammarValues.h"
#include "etc/ascii/TextImportState.h"
#include "Pcb/ascii/TextLayerBuilder.h"
#include "Pcb/ascii/TextNetBuilder.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/GluPoint.h"
#include "Pcb/objects/LineKeep.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "Pcb/objects/PcbPoly.h"
#include "Pcb/objects/PickPoint.h"
#include "Pcb/objects/Plane.h"
#include "Pcb/objects/PolyCut.h"
#include "Pcb/objects/PolyKeep.h"
#include "Pcb/objects/TestPoint.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/FilletPoly.h"
#include "cmn/geometry/PolySelfIntersection.h"
#include "cmn/nets/Net.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

using PointPtr = std::unique_ptr<AppPoint>;
using TextPtr = std::unique_ptr<std::string>;

constexpr size_t kPadNameLimit = 20;
// The from-to construct carries no width, so each connection gets this one.
constexpr int32_t kFromToWidth = 20320;

// The style's index in the set, or -1 with error 5331.
int32_t FindStyle(StyleMgr& styles, const std::string* name) {
    // A missing name is treated like an unknown one and reported with an empty text. Callers need
    // only test for an index below 0.
    SetObj* style = name != nullptr ? styles.FindByName(name->c_str()) : nullptr;
    if (style == nullptr) {
        TextImportError(kTextUnknownPadStyle, name != nullptr ? name->c_str() : "");
        return -1;
    }
    return style->GetIndex();
}

// An object needs its point; the grammar always gives one.
bool HasPoint(const AppPoint* point) {
    // A missing point is a fault of the program and not of the file, so it raises an assertion and
    // no import message.
    if (point == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

void SetPointVisible(DrawObj& obj, int32_t visible) {
    // 255 is what -1 becomes in an unsigned byte, so both stand for the mixed state. Of the rest,
    // 0 hides the object and other values show it.
    obj.SetVisibility(visible == -1 || visible == 255 ? DrawObj::kVisibilityMixed
                      : visible != 0              ? DrawObj::kShown
                                                  : DrawObj::kHidden);
}

// A drawn width the objects hold: 0 to 1000 mm (a plane's at least 1); otherwise error 5364
// and the object is left out.
bool WidthInRange(int32_t width, int32_t low) {
    return CheckTextRange("WIDTH", width, low, MmToUnits(1000.0));
}

}  // namespace

// The result has three cases: above 0 is a net, 0 means the object goes without one, and -1 means
// the name is unknown and the error is logged. Callers must test for the negative value before
// they store the index.
int32_t TextObjectNet(const std::string* name, bool libraryWarns) {
    // This comes first so that a schematic's net names are never looked up among the board's nets.
    if (name == nullptr || InTextSchematic()) {
        return 0;
    }
    // With libraryWarns set, a name inside the library section costs a warning and gives 0.
    // Without it the name is looked up there as elsewhere.
    if (libraryWarns && TheTextImport().librarySection) {
        TextImportWarning(kTextNetInLibrary, name->c_str());
        return 0;
    }
    PcbDesign* design = CurrentPcbDesign();
    PcbNetMgr* nets = design != nullptr ? design->GetPcbNetMgr() : nullptr;
    Net* net = nets != nullptr ? FindTextNet(*nets, *name) : nullptr;
    // A missing design or net manager ends here too and is reported just like an unknown name.
    if (net == nullptr) {
        TextImportError(kTextUnknownNet, name->c_str());
        return -1;
    }
    return net->GetIndex();
}

namespace {

// A pad or via of the named style at the point, on the net; null after the logged error.
std::unique_ptr<PadVia> MakeTextPadVia(bool via, int32_t number, const std::string* style,
                                       const AppPoint* location, int32_t rotation,
                                       int32_t flipped, const std::string* net, int32_t fixed) {
    // Shared by MakeTextPad and MakeTextVia. The strings and the point are only borrowed; the
    // callers own and free them.
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr || !HasPoint(location)) {
        return nullptr;
    }
    // Pads and vias have separate style sets, so a via style named by a pad is not found unless
    // the pad set has that name too.
    const int32_t styleIndex =
        FindStyle(via ? design->GetViaStyles() : design->GetPadStyles(), style);
    if (styleIndex < 0) {
        return nullptr;
    }
    auto object = std::make_unique<PadVia>(via ? ObjKind::kVia : ObjKind::kPad,
                                           static_cast<uint16_t>(styleIndex), *location,
                                           static_cast<int16_t>(number));
    object->rotation = static_cast<int16_t>(rotation);
    if (flipped != 0) {
        object->SetFlipped(1);
    }
    // Library pads may carry a net too; the pattern takes it off with its own warning.
    const int32_t netIndex = TextObjectNet(net, via);
    // The flag passed above is true for vias only: a via in the library section loses its net with
    // a warning, while a pad's name is looked up. An unknown net drops the whole object, unlike a
    // line, which is kept without a net.
    if (netIndex < 0) {
        return nullptr;
    }
    object->SetNetIndex(netIndex);
    object->SetFixed(fixed != 0 ? DrawObj::kFixed : DrawObj::kNotFixed);
    return object;
}

}  // namespace

DrawObj* MakeTextPad(int32_t number, std::string* style, AppPoint* location, int32_t rotation,
                     int32_t flipped, std::string* net, std::string* defaultPin, int32_t fixed) {
    const TextPtr ownedStyle(style);
    const PointPtr ownedLocation(location);
    const TextPtr ownedNet(net);
    const TextPtr ownedPin(defaultPin);
    std::unique_ptr<PadVia> pad = MakeTextPadVia(false, number, ownedStyle.get(),
                                                 ownedLocation.get(), rotation, flipped,
                                                 ownedNet.get(), fixed);
    if (pad == nullptr) {
        return nullptr;
    }
    // Without a pin name the pad keeps the name it was built with. A name of 25 characters keeps
    // its first 20.
    if (ownedPin != nullptr) {
        pad->SetPadName(ownedPin->substr(0, kPadNameLimit).c_str());
    }
    pad->UpdateBounds();
    return pad.release();
}

DrawObj* MakeTextVia(std::string* style, AppPoint* location, int32_t rotation, int32_t flipped,
                     std::string* net, int32_t fixed) {
    const TextPtr ownedStyle(style);
    const PointPtr ownedLocation(location);
    const TextPtr ownedNet(net);
    // A via has no pad number, so 0 is passed, and there is no pin name to set.
    std::unique_ptr<PadVia> via = MakeTextPadVia(true, 0, ownedStyle.get(), ownedLocation.get(),
                                                 rotation, flipped, ownedNet.get(), fixed);
    if (via == nullptr) {
        return nullptr;
    }
    via->UpdateBounds();
    return via.release();
}

DrawObj* MakeTextLine(AppPoint* start, int32_t startEnd, AppPoint* end, int32_t endEnd,
                      int32_t width, int32_t lineStyle, int32_t flipped, std::string* net,
                      int32_t fixed, bool* failed) {
    const PointPtr a(start);
    const PointPtr b(end);
    const TextPtr ownedNet(net);
    // Null alone does not mean failure. Only a missing point sets the flag here; a width out of
    // range or a line of no length just leaves the line out.
    if (!HasPoint(a.get()) || !HasPoint(b.get())) {
        *failed = true;
        return nullptr;
    }
    if (!WidthInRange(width, 0)) {
        return nullptr;
    }
    // Only ends that match exactly count as no length; a line one unit long is kept. The warning
    // gives the position, and a schematic drops such a line silently.
    if (a->x == b->x && a->y == b->y) {
        if (!InTextSchematic()) {
            TextImportWarning(kTextZeroLengthLine, a->x, a->y);
        }
        return nullptr;
    }
    // Other pen styles are not carried over: the line is still made, always with the continuous
    // pen.
    if (lineStyle != Line::kPenContinuous) {
        TextImportWarning(kTextLineStyleIgnored);
    }
    std::unique_ptr<Line> line(Line::LineFromPoints(*a, *b, width, Line::kPenContinuous));
    line->SetFirstEndStyle(startEnd);
    line->SetSecondEndStyle(endEnd);
    if (flipped != 0) {
        line->SetFlipped(1);
    }
    // An unknown net keeps the line without a net; its error ends the parse after it.
    const int32_t netIndex = TextObjectNet(ownedNet.get(), true);
    // The -1 of an unknown net must not be stored as an index, so it becomes 0, the value for no
    // net.
    line->SetNetIndex(netIndex > 0 ? netIndex : 0);
    line->SetFixed(fixed != 0 ? DrawObj::kFixed : DrawObj::kNotFixed);
    line->UpdateBounds();
    return line.release();
}

namespace {

// The common end of both arc makers. It takes the arc by value, so an arc refused for its net is
// freed here. Unlike a line, an arc with an unknown net is dropped and the caller is told of the
// failure.
DrawObj* FinishArc(std::unique_ptr<MorvelArc> arc, const std::string* net, int32_t fixed,
                   bool* failed) {
    arc->SetFixed(fixed != 0 ? DrawObj::kFixed : DrawObj::kNotFixed);
    const int32_t netIndex = TextObjectNet(net, true);
    if (netIndex < 0) {
        *failed = true;
        return nullptr;
    }
    arc->SetNetIndex(netIndex);
    arc->UpdateBounds();
    return arc.release();
}

}  // namespace

DrawObj* MakeTextArc(AppPoint* centre, int32_t radius, int32_t start, int32_t sweep,
                     int32_t width, int32_t flipped, std::string* net, int32_t fixed,
                     bool* failed) {
    const PointPtr c(centre);
    const TextPtr ownedNet(net);
    if (!HasPoint(c.get())) {
        *failed = true;
        return nullptr;
    }
    // An arc without a positive radius is left out and the flag stays untouched. Only a board gets
    // the warning.
    if (radius <= 0) {
        if (!InTextSchematic()) {
            TextImportWarning(kTextDegenerateArc);
        }
        return nullptr;
    }
    if (!WidthInRange(width, 0)) {
        return nullptr;
    }
    // The end keeps the sign of the sum; a sweep backwards runs from the end to the start.
    const int32_t end = static_cast<int32_t>((static_cast<int64_t>(start) + sweep) % 3600);
    // With a start of 900 and a sweep of -1200 the end is -300. The ends are swapped, so the arc
    // runs from -300, turned to 3300 below, up to 900: the same 1200 units covered forwards. A
    // sweep of 1200 keeps the order, 900 to 2100.
    const int32_t from = sweep < 0 ? end : start;
    const int32_t to = sweep < 0 ? start : end;
    // The arc takes its angles in 0..3600: a negative one is the same direction a turn on.
    auto turn = [](int32_t angle) {
        // The remainder takes the sign of the angle, so one step is enough: -300 stays -300 and
        // becomes 3300, while 3600 becomes 0.
        const int32_t rest = angle % 3600;
        return rest < 0 ? rest + 3600 : rest;
    };
    std::unique_ptr<MorvelArc> arc(
        MorvelArc::MorvelArcFromArc(c->x, c->y, radius, turn(from), turn(to), width));
    // The radius and width have been checked by now, so a null arc is reported as out of memory
    // and counts as failure, not as a degenerate arc.
    if (arc == nullptr) {
        ReportTextOutOfMemory();
        *failed = true;
        return nullptr;
    }
    // As with visibility, -1 and 255 are one third state, stored as 2; other values other than 0
    // become 1.
    arc->SetFlipped(flipped == -1 || flipped == 255 ? 2 : flipped != 0 ? 1 : 0);
    return FinishArc(std::move(arc), ownedNet.get(), fixed, failed);
}

DrawObj* MakeTextTriplePointArc(AppPoint* first, AppPoint* second, AppPoint* third,
                                int32_t width, std::string* net, int32_t fixed, bool* failed) {
    const PointPtr p1(first);
    const PointPtr p2(second);
    const PointPtr p3(third);
    const TextPtr ownedNet(net);
    if (!HasPoint(p1.get()) || !HasPoint(p2.get()) || !HasPoint(p3.get())) {
        *failed = true;
        return nullptr;
    }
    if (!WidthInRange(width, 0)) {
        return nullptr;
    }
    // If the first point meets either of the others, no single circle is fixed by the three, so
    // the arc is left out before the geometry is tried.
    if (*p1 == *p2 || *p1 == *p3) {
        if (!InTextSchematic()) {
            TextImportWarning(kTextDegenerateArc);
        }
        return nullptr;
    }
    std::unique_ptr<MorvelArc> arc(MorvelArc::MorvelArcThroughPoints(*p1, *p2, *p3));
    // Null here means that the points give no arc, so it is a warning and no failure, in contrast
    // to the null arc in MakeTextArc.
    if (arc == nullptr) {
        if (!InTextSchematic()) {
            TextImportWarning(kTextDegenerateArc);
        }
        return nullptr;
    }
    // The maker takes only the three points, so the width is set afterwards; it was checked before
    // the arc was built.
    arc->SetWidth(width);
    return FinishArc(std::move(arc), ownedNet.get(), fixed, failed);
}

DrawObj* MakeTextPoly(AppPoly* points, int32_t flipped, std::string* net) {
    const std::unique_ptr<AppPoly> ownedPoints(points);
    const TextPtr ownedNet(net);
    auto poly = std::make_unique<MorvelPoly>();
    // Without points the polygon is still made and returned, just with no corners set.
    if (ownedPoints != nullptr && !poly->SetPolygon(*ownedPoints, false)) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    poly->SetFlipped(TextTriState(flipped));
    const int32_t netIndex = TextObjectNet(ownedNet.get(), true);
    poly->SetNetIndex(netIndex > 0 ? netIndex : 0);
    // Fewer than three points form no ring, so they are not tested. A crossing ring is only warned
    // about: the polygon is kept as read.
    if (ownedPoints != nullptr && ownedPoints->GetCount() >= 3 &&
        RingSelfIntersects(ownedPoints->GetData(), ownedPoints->GetCount())) {
        TextImportWarning(kTextSelfCrossing);
    }
    poly->UpdateBounds();
    return poly.release();
}

PcbPoly* MakeTextPcbPoly(AppPoly* points, int32_t flipped, std::string* net, int32_t copperTie,
                         std::string* tieNet, TextFilletList* fillets) {
    const std::unique_ptr<AppPoly> ownedPoints(points);
    const TextPtr ownedNet(net);
    const TextPtr ownedTie(tieNet);
    auto poly = std::make_unique<PcbPoly>();
    FilletPoly corners;
    // Corners built from the fillet list take precedence; the plain points are used only when
    // BuildTextFilletPoly returns false.
    if (BuildTextFilletPoly(fillets, corners)) {
        if (!poly->SetCornerPolygon(corners, false)) {
            ReportTextOutOfMemory();
            return nullptr;
        }
    } else if (ownedPoints == nullptr) {
        TextImportError(kTextPolygonWithoutPoints);
    } else if (!poly->SetPolygon(*ownedPoints, false)) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    poly->SetTie(static_cast<uint8_t>(copperTie != 0));
    poly->SetFlipped(TextTriState(flipped));
    // The tie name is set only when the file gives one, whatever the tie flag says.
    if (ownedTie != nullptr) {
        poly->SetTieName(*ownedTie);
    }
    const int32_t netIndex = TextObjectNet(ownedNet.get(), true);
    poly->SetNetIndex(netIndex > 0 ? netIndex : 0);
    // The test looks at the plain points alone, not at corners that came from fillets, and here
    // too the polygon is kept.
    if (ownedPoints != nullptr && ownedPoints->GetCount() >= 3 &&
        RingSelfIntersects(ownedPoints->GetData(), ownedPoints->GetCount())) {
        TextImportWarning(kTextSelfCrossing);
    }
    poly->UpdateBounds();
    return poly.release();
}

PcbPoly* MakeTextOutline(AppPoly* points) {
    const std::unique_ptr<AppPoly> ownedPoints(points);
    // No points give no outline and no message. MakeTextPlane accepts such a null and leaves the
    // plane out.
    if (ownedPoints == nullptr) {
        return nullptr;
    }
    auto poly = std::make_unique<PcbPoly>();
    poly->SetPolygon(*ownedPoints, true);
    return poly.release();
}

DrawObj* MakeTextKeepout(PcbPoly* polygon, bool cutout) {
    // The polygon passed in only carries the shape: it is copied into an object of the wanted type
    // and freed on return.
    const std::unique_ptr<PcbPoly> owned(polygon);
    if (owned == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    std::unique_ptr<VPcbPolyObj> made;
    if (cutout) {
        made = std::make_unique<PolyCutout>();
    } else {
        made = std::make_unique<PolyKeepout>();
    }
    if (!owned->CopyTo(*made)) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    // The corners of a cutout are put in counter-clockwise order, so its direction does not depend
    // on how the file lists them. They are taken out, turned and set back before the bounds are
    // computed. A keepout keeps the order it was read in.
    if (cutout) {
        AppPoly outline;
        made->GetPolygon(outline);
        outline.MakeCounterClockwise();
        made->SetPolygon(outline, false);
    }
    made->UpdateBounds();
    return made.release();
}

DrawObj* MakeTextPlane(std::string* net, int32_t width, PcbPoly* outline) {
    const TextPtr ownedNet(net);
    const std::unique_ptr<PcbPoly> ownedOutline(outline);
    // A plane without a net name stays at 0. A name that is given must be known, or the plane is
    // dropped; it is looked up in the library section too, since the flag is false.
    int32_t netIndex = 0;
    if (ownedNet != nullptr) {
        netIndex = TextObjectNet(ownedNet.get(), false);
        if (netIndex < 0) {
            return nullptr;
        }
    }
    // The lower limit is 1, so a width of 0, allowed for lines and arcs, is refused here. A
    // missing outline returns first, without a message.
    if (ownedOutline == nullptr || !WidthInRange(width, 1)) {
        return nullptr;
    }
    auto plane = std::make_unique<Plane>(*ownedOutline, netIndex, width);
    plane->UpdateBounds();
    return plane.release();
}

DrawObj* MakeTextRefPoint(AppPoint* location) {
    const PointPtr at(location);
    if (!HasPoint(at.get())) {
        return nullptr;
    }
    auto point = std::make_unique<RefPoint>(*at);
    point->UpdateBounds();
    return point.release();
}

namespace {

// A pick or glue point at the location: both live on layer 0 and may be flipped and hidden.
template <typename Point>
DrawObj* MakeTextSidePoint(AppPoint* location, int32_t flipped, int32_t visible) {
    const PointPtr at(location);
    if (!HasPoint(at.get())) {
        return nullptr;
    }
    auto point = std::make_unique<Point>(*at);
    point->SetLayer(0);
    // A 0 leaves the point as it was built; other values all flip it, with no third state as arcs
    // have.
    if (flipped != 0) {
        point->SetFlipped(1);
    }
    SetPointVisible(*point, visible);
    point->UpdateBounds();
    return point.release();
}

}  // namespace

DrawObj* MakeTextPickPoint(AppPoint* location, int32_t flipped, int32_t visible) {
    // Pick and glue points differ only in their class, so a change to the shared template affects
    // both.
    return MakeTextSidePoint<PickPoint>(location, flipped, visible);
}

DrawObj* MakeTextGluePoint(AppPoint* location, int32_t flipped, int32_t visible) {
    return MakeTextSidePoint<GluePoint>(location, flipped, visible);
}

DrawObj* MakeTextTestPoint(AppPoint* location, int32_t side, int32_t snap, int32_t fixed) {
    const PointPtr at(location);
    if (!HasPoint(at.get())) {
        return nullptr;
    }
    auto point = std::make_unique<TestPoint>(*at);
    point->side = side;
    // The value is narrowed to a signed byte, so 255 ends up as -1, the same as a -1 in the file.
    point->snapToPad = static_cast<int8_t>(snap);
    point->SetFixed(fixed != 0 ? DrawObj::kFixed : DrawObj::kNotFixed);
    point->UpdateBounds();
    return point.release();
}

DrawObj* MakeTextLineKeepout(AppPoint* start, AppPoint* end) {
    const PointPtr a(start);
    const PointPtr b(end);
    if (!HasPoint(a.get()) || !HasPoint(b.get())) {
        return nullptr;
    }
    // A line keepout has neither width nor net, so its two points are all that is checked.
    auto keepout = std::make_unique<LineKeepout>(*a, *b);
    keepout->UpdateBounds();
    return keepout.release();
}

DrawObj* MakeTextFromTo(std::string* net, AppPoint* start, AppPoint* end) {
    const TextPtr ownedNet(net);
    const PointPtr a(start);
    const PointPtr b(end);
    if (!HasPoint(a.get()) || !HasPoint(b.get())) {
        return nullptr;
    }
    auto connection = std::make_unique<PcbFromTo>();
    // Only the ends: setting the coordinates would make the connection a plain line.
    connection->SetPoints(*a, *b, kFromToWidth);
    const int32_t netIndex = TextObjectNet(ownedNet.get(), false);
    // A connection has no use without a net, so 0 is refused as well. For -1 the lookup has
    // already logged the error; for 0, from a missing name or a schematic, it logged nothing, so
    // the error is raised here with an empty name.
    if (netIndex <= 0) {
        if (netIndex == 0) {
            TextImportError(kTextUnknownNet, "");
        }
        return nullptr;
    }
    connection->SetNetIndex(netIndex);
    return connection.release();
}
