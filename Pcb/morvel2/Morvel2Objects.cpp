// The graphic statements of the older text board format: lines (from-tos on the connection
// layer, keepouts on the keepout layer), arcs, polygons point by point, and texts with the
// stroke text styles they are sized by.
#define ZASSERT_SOURCE "Pcb/Morvel2Objects"
#include "Pcb/morvel2/Morvel2Objects.h"

#include <cstdio>
#include <memory>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/morvel2/Morvel2Components.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "Pcb/objects/PcbPoly.h"
#include "Pcb/objects/PolyKeep.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/FilletPoly.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Limits for the raw fields, tested before any value is narrowed, mapped or used to make an
// object.
constexpr int32_t kMaxOldLayer = 22;
constexpr int32_t kMaxByte = 255;
constexpr size_t kMaxText = 60;
// The longest name the field ranges allow is well below this: a text height of 1000 gives a style
// height of 1523, and with width 250 the name T:H1523W250 has 11 characters.
constexpr size_t kMaxStyleName = 20;
// The outline step of keepouts drawn as lines and arcs.
constexpr double kKeepoutStepMils = 30.0;

// Detail codes tell which step failed after the fields passed their range checks. RefuseArc also
// chooses by them which extra counter to raise.
constexpr int32_t kDetailStyle = 1001;
constexpr int32_t kDetailNotMade = 1002;
constexpr int32_t kDetailNoLayer = 1003;
constexpr int32_t kDetailNetNotMade = 1014;
constexpr int32_t kDetailLayerOrBoard = 1023;
constexpr int32_t kDetailNotInComponent = 1024;

constexpr uint32_t kKeepoutText = 5595;
constexpr uint32_t kSurplusPoint = 5601;
constexpr uint32_t kTextOutside = 5587;
constexpr uint32_t kTextOutsideDetail = 5369;

// Both ends are included: 3 and 6 check the four fields of a line's two end points.
bool Coordinates(const Morvel2Fields& fields, size_t first, size_t last) {
    for (size_t i = first; i <= last; ++i) {
        if (!Morvel2InRange(fields[i], 0, kMorvel2MaxCoordinate)) {
            return false;
        }
    }
    return true;
}

// The object into its component's record, else onto the board; false when refused (the caller
// still owns it).
bool Place(Morvel2Import& import, DrawObj* object, int64_t component) {
    // Component 0 means the object belongs to no component and goes straight onto the board.
    return component != 0
               ? AddToComponentRecord(import, object, static_cast<int32_t>(component), true)
               : AddToBoard(import, object);
}

// Lines, from-tos and keepout lines share their fields; the layer decides what is made.
std::unique_ptr<DrawObj> MakeLineObject(int32_t layer, const Morvel2Fields& f, int16_t net) {
    // Takes the mapped layer, not the number in the file. The end points are in f[3] to f[6] and
    // the width in f[1]; null means that nothing could be made.
    const int32_t x1 = Morvel2Mils(f[3]);
    const int32_t y1 = Morvel2Mils(f[4]);
    const int32_t x2 = Morvel2Mils(f[5]);
    const int32_t y2 = Morvel2Mils(f[6]);
    if (layer == PcbLayerMgr::kMultiLayer) {
        AppPoly outline;
        auto keepout = std::make_unique<PolyKeepout>();
        // The line is widened into a closed outline, because a keepout is an area. It gets no net,
        // and if either step fails the smart pointer frees it.
        if (!outline.MakeLineOutline(AppPoint(x1, y1), AppPoint(x2, y2), Morvel2Mils(f[1]),
                                     MilsToUnits(kKeepoutStepMils)) ||
            !keepout->SetPolygon(outline, false)) {
            return nullptr;
        }
        keepout->SetLayer(PcbLayerMgr::kMultiLayer);
        keepout->UpdateBounds();
        return keepout;
    }
    // The factory's raw pointer is wrapped at once, so every later return frees the line unless it
    // is handed on.
    std::unique_ptr<Line> line(
        Line::LineFromCoords(x1, y1, x2, y2, Morvel2Mils(f[1]), Line::kPenContinuous));
    if (line == nullptr) {
        return nullptr;
    }
    line->SetLayer(static_cast<int16_t>(layer));
    line->SetNetIndex(net);
    return line;
}

}  // namespace

// Checks the raw fields, finds the net, maps the layer, and only then makes a connection, a
// keepout or a plain line. The object stays owned here until the board or a component record has
// accepted it.
bool OnLineStatement(Morvel2Import& import, const Morvel2Fields& f) {
    const Morvel2ComponentField component = SplitComponentField(f[8]);
    // Tested before the ranges, so a deleted line with bad fields passes without a warning.
    if (component.deleted) {
        return true;
    }
    // On this layer a width of 0 is accepted, because the connection is made with its own fixed
    // width and the field is not used.
    const bool onConnections = f[2] == 15;
    if (!Morvel2InRange(f[1], onConnections ? 0 : 2, 250) ||
        !Morvel2InRange(f[2], 0, kMaxOldLayer) || !Coordinates(f, 3, 6) ||
        !Morvel2InRange(f[7], 0, kMorvel2MaxOldNet) ||
        !Morvel2InRange(component.number, 0, kMorvel2MaxComponent) ||
        !Morvel2InRange(f[9], 0, kMaxByte)) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused);
    }
    int16_t net = 0;
    // Only a line on the board gets a net. A line of a component keeps net 0, and its net number
    // is not even looked up.
    if (f[7] != 0 && component.number == 0) {
        net = FindOrCreateOldNet(import, static_cast<int32_t>(f[7]));
        // Answered Yes, the line is made without a net.
        if (net == 0 && !Morvel2Warn(import, kMorvel2NetRefused)) {
            return false;
        }
    }
    int32_t layer = 0;
    // Has to come before the object is made, since the mapped number decides between connection,
    // keepout and line.
    MapOldLayer(f[2], true, layer);
    if (layer == kMorvel2Connections) {
        // A connection is always 8 mil wide, on the board whatever component it names.
        auto connection = std::make_unique<PcbFromTo>();
        connection->SetPoints(AppPoint(Morvel2Mils(f[3]), Morvel2Mils(f[4])),
                              AppPoint(Morvel2Mils(f[5]), Morvel2Mils(f[6])), PcbFromTo::kWidth);
        connection->SetLayer(PcbLayerMgr::kMultiLayer);
        connection->SetNetIndex(net);
        connection->UpdateBounds();
        // Released only once the board has it; on refusal the smart pointer still frees it.
        if (!AddToBoard(import, connection.get())) {
            return Morvel2Refuse(import, kMorvel2ObjectRefused);
        }
        connection.release();
        return Morvel2ShowProgress(import, false);
    }
    // Made before the layer is ensured, so a line that cannot be made asks for no layer.
    std::unique_ptr<DrawObj> object = MakeLineObject(layer, f, net);
    if (object == nullptr) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused, kDetailNotMade);
    }
    if (!EnsureOldLayer(import, layer)) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused, kDetailLayerOrBoard);
    }
    if (!Place(import, object.get(), component.number)) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused);
    }
    object.release();
    return Morvel2ShowProgress(import, false);
}

namespace {

// An arc's warning; some of them count twice, as the format's readers always have.
bool RefuseArc(Morvel2Import& import, uint32_t messageId, int32_t detail) {
    // This count is raised before the warning, so it stands whatever the user answers. The counts
    // further down are reached only when the import goes on.
    if (detail == kDetailNoLayer) {
        ++import.objectWarnings;
    }
    import.detailCode = detail;
    if (!Morvel2Warn(import, messageId)) {
        return false;
    }
    // A missing net is counted with the net warnings, a refused layer, board or component with the
    // object warnings. An arc that could not be made gets no extra count.
    if (detail == kDetailLayerOrBoard || detail == kDetailNotInComponent) {
        ++import.objectWarnings;
    } else if (detail == kDetailNetNotMade) {
        ++import.netWarnings;
    }
    return Morvel2ShowProgress(import, false);
}

// An arc in tenths of a degree, or on the keepout layer the keepout around it.
std::unique_ptr<DrawObj> MakeOldArc(const Morvel2Fields& f, bool keepout) {
    // The start comes in whole degrees and the sweep is added to it for the end, which wraps at
    // 3600. Start 350 and sweep 20 give 3500 and 3700 % 3600 = 100. A full circle from 90 gives
    // 900 and 4500 % 3600 = 900, so equal angles stand for a whole turn.
    const int32_t start = static_cast<int32_t>(f[2]) * 10;
    const int32_t end = static_cast<int32_t>((f[2] + f[3]) * 10 % 3600);
    const AppPoint centre(Morvel2Mils(f[6]), Morvel2Mils(f[7]));
    // Radius and width go into the outline of the area here, while a plain arc keeps them as its
    // own values. Neither has its layer yet; the caller sets it.
    if (keepout) {
        AppPoly outline;
        auto object = std::make_unique<PolyKeepout>();
        if (!outline.MakeArcOutline(centre, start, end, Morvel2Mils(f[1]), Morvel2Mils(f[4]),
                                    MilsToUnits(kKeepoutStepMils), false) ||
            !object->SetPolygon(outline, false)) {
            return nullptr;
        }
        object->UpdateBounds();
        return object;
    }
    std::unique_ptr<MorvelArc> arc(MorvelArc::MorvelArcFromArc(
        centre.x, centre.y, Morvel2Mils(f[1]), start, end, Morvel2Mils(f[4])));
    // The factory may return null, which is passed on for the caller to report.
    if (arc != nullptr) {
        arc->UpdateBounds();
    }
    return arc;
}

}  // namespace

// Makes the arc first, then maps and ensures its layer, then gives it to a component or, with its
// net, to the board. Failures after the range checks go through RefuseArc, which keeps the extra
// counts.
bool OnArcStatement(Morvel2Import& import, const Morvel2Fields& f) {
    const Morvel2ComponentField component = SplitComponentField(f[9]);
    if (component.deleted) {
        return true;
    }
    // The start stops at 359 and the sweep runs from 1 to 360, so an empty arc is refused and a
    // full circle has one form for each start.
    if (!Morvel2InRange(f[1], 2, 16000) || !Morvel2InRange(f[2], 0, 359) ||
        !Morvel2InRange(f[3], 1, 360) || !Morvel2InRange(f[4], 2, 250) ||
        !Morvel2InRange(f[5], 0, kMaxOldLayer) || !Coordinates(f, 6, 7) ||
        !Morvel2InRange(f[8], 0, kMorvel2MaxOldNet) ||
        !Morvel2InRange(component.number, 0, kMorvel2MaxComponent) ||
        !Morvel2InRange(f[10], 0, 64)) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused);
    }
    // Decided on the layer number of the file, because the kind of object must be known before the
    // layer is mapped.
    const bool keepout = f[5] == kMorvel2KeepoutLayer;
    std::unique_ptr<DrawObj> object = MakeOldArc(f, keepout);
    if (object == nullptr) {
        return RefuseArc(import, kMorvel2ObjectRefused, kDetailNotMade);
    }
    int32_t layer = 0;
    if (!MapOldLayer(f[5], false, layer)) {
        return RefuseArc(import, kMorvel2ObjectRefused, kDetailNoLayer);
    }
    object->SetLayer(static_cast<int16_t>(layer));
    if (!EnsureOldLayer(import, layer)) {
        return RefuseArc(import, kMorvel2ObjectRefused, kDetailLayerOrBoard);
    }
    // A component's arc is finished here and takes no net, even if the statement names one.
    if (component.number != 0) {
        if (!AddToComponentRecord(import, object.get(), static_cast<int32_t>(component.number),
                                  true)) {
            return RefuseArc(import, kMorvel2ObjectRefused, kDetailNotInComponent);
        }
        object.release();
        return Morvel2ShowProgress(import, false);
    }
    if (f[8] != 0) {
        const int16_t net = FindOrCreateOldNet(import, static_cast<int32_t>(f[8]));
        // Unlike a line, an arc whose net cannot be made is not kept without one: it is refused
        // and freed. This holds for a keepout too, although it would not carry the net.
        if (net == 0) {
            return RefuseArc(import, kMorvel2ObjectRefused, kDetailNetNotMade);
        }
        // A keepout belongs to no net.
        if (!keepout) {
            object->SetNetIndex(net);
        }
    }
    if (!AddToBoard(import, object.get())) {
        return RefuseArc(import, kMorvel2ObjectRefused, kDetailLayerOrBoard);
    }
    object.release();
    return Morvel2ShowProgress(import, false);
}

// Starts the polygon that the following point lines fill through import.polygon. The object is
// stored there last, so after a deleted or refused header it stays null and OnPointLine passes the
// points over.
bool OnPolygonHeader(Morvel2Import& import, const Morvel2Fields& f) {
    Morvel2Polygon& polygon = import.polygon;
    // An unfinished polygon never reaches the board.
    polygon = Morvel2Polygon();
    const Morvel2ComponentField component = SplitComponentField(f[4]);
    if (component.deleted) {
        polygon.skip = true;
        return true;
    }
    if (!Morvel2InRange(f[1], 0, kMaxOldLayer) || !Morvel2InRange(f[2], 0, kMaxByte) ||
        !Morvel2InRange(f[3], 0, kMorvel2MaxOldNet) ||
        !Morvel2InRange(component.number, 0, kMorvel2MaxComponent) ||
        !Morvel2InRange(f[5], 0, kMaxByte)) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused);
    }
    // Held by the common base, so the point lines and FinishPolygon treat keepouts and ordinary
    // polygons alike.
    std::unique_ptr<VPcbPolyObj> object;
    if (f[1] == kMorvel2KeepoutLayer) {
        object = std::make_unique<PolyKeepout>();
    } else {
        object = std::make_unique<PcbPoly>();
    }
    int32_t layer = 0;
    if (!MapOldLayer(f[1], false, layer)) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused, kDetailNoLayer);
    }
    object->SetLayer(static_cast<int16_t>(layer));
    polygon.object = std::move(object);
    // The number of points to wait for. With 0 the polygon is never finished, and its first point
    // already counts as surplus.
    polygon.expected = static_cast<int32_t>(f[2]);
    polygon.component = static_cast<int32_t>(component.number);
    return Morvel2ShowProgress(import, false);
}

namespace {

// The polygon's last announced point has come: onto its component or the board, unless it has
// fewer than three corners or crosses itself. False when a warning is answered No.
bool FinishPolygon(Morvel2Import& import) {
    // The object and its data are taken out before the state is reset, since the reset would
    // destroy the object. Whatever happens next, further points then find no open polygon.
    std::unique_ptr<VPcbPolyObj> object = std::move(import.polygon.object);
    const bool skipped = import.polygon.skip;
    const int32_t component = import.polygon.component;
    import.polygon = Morvel2Polygon();
    auto refuse = [&](int32_t detail) {
        import.detailCode = detail;
        return Morvel2Warn(import, kMorvel2ObjectRefused);
    };
    if (skipped) {
        ++import.skippedCount;
        return true;
    }
    // Fewer than three corners enclose no area, so such a polygon is dropped without a message or
    // a count, and the import goes on.
    if (object->GetCornerCount() < 3) {
        return true;
    }
    // Dropped as well, but counted, and without stopping for a warning.
    if (object->HasSelfIntersection()) {
        ++import.selfCrossingCount;
        return true;
    }
    // The corners are turned counterclockwise in a copy and then written back. The bounds are
    // worked out after that, from the final corners.
    FilletPoly corners;
    if (!object->GetCornerPolygon().CopyTo(corners)) {
        return refuse(kDetailNotMade);
    }
    corners.MakeCounterClockwise();
    object->SetCornerPolygon(corners, false);
    object->UpdateBounds();
    // The layer was mapped when the header was read but is ensured only now, so a polygon dropped
    // above asks for none.
    if (!EnsureOldLayer(import, object->GetLayer())) {
        return refuse(kDetailLayerOrBoard);
    }
    if (!Place(import, object.get(), component)) {
        return refuse(0);
    }
    object.release();
    return true;
}

}  // namespace

// Adds one corner to the open polygon and finishes it with the last announced one. The range check
// comes first, so a bad point is reported even when its polygon is being passed over, and it is
// not counted as received.
bool OnPointLine(Morvel2Import& import, int64_t x, int64_t y) {
    if (!Morvel2InRange(x, 0, kMorvel2MaxCoordinate) ||
        !Morvel2InRange(y, 0, kMorvel2MaxCoordinate)) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused);
    }
    Morvel2Polygon& polygon = import.polygon;
    // No polygon is open after a deleted or refused header, or once the announced points have all
    // come. Points are then ignored without a message.
    if (polygon.object == nullptr) {
        return Morvel2ShowProgress(import, false);
    }
    // Finishing clears the state, so only a polygon announced with 0 points can get past its count
    // here.
    if (++polygon.received > polygon.expected) {
        WarningBox(kButtonsOk, kSurplusPoint, import.BoxOwner(), import.LineNumber());
        return Morvel2ShowProgress(import, false);
    }
    if (!polygon.object->AddVertex(AppPoint(Morvel2Mils(x), Morvel2Mils(y)))) {
        // The whole polygon is given up, so that it is not later closed with a corner missing. Its
        // remaining points are then ignored.
        polygon = Morvel2Polygon();
        return Morvel2Refuse(import, kMorvel2ObjectRefused);
    }
    // With 4 points announced, the first three are only added and the fourth also finishes the
    // polygon.
    if (polygon.received == polygon.expected && !FinishPolygon(import)) {
        return false;
    }
    return Morvel2ShowProgress(import, false);
}

namespace {

// The stroke style "T:H<height>W<width>" (mils) of the QUALITY font; -1 when it cannot be made.
int32_t MakeOldTextStyle(Morvel2Import& import, int32_t height, int32_t width) {
    char name[64];
    std::snprintf(name, sizeof name, "T:H%dW%d", height, width);
    if (std::string(name).size() > kMaxStyleName) {
        return -1;
    }
    // One style serves every text of the same height and width; the name is the key, so equal
    // sizes share an index.
    if (const auto it = import.textStyles.find(name); it != import.textStyles.end()) {
        return it->second;
    }
    Morvel3Font font;
    if (!font.Select("QUALITY", MorvelFont::kKindStroke, MilsToUnits(height), MilsToUnits(width),
                     400, 0)) {
        return -1;
    }
    auto made = std::make_unique<TextStyle>(int16_t{0});
    if (!made->Set(name, name, &font, nullptr, false, false)) {
        return -1;
    }
    // The style list takes ownership only when it accepts the style, so a refused one is deleted
    // by hand. The map gets its entry only after success, so a failed size is tried again by the
    // next text.
    StyleObj* style = made.release();
    if (!import.design.GetTextStyles().AddStyle(style)) {
        delete style;
        return -1;
    }
    import.textStyles.emplace(name, style->GetIndex());
    return style->GetIndex();
}

// The text at the point, turned as the orientation code says: the low two bits quarter turns,
// bit 2 mirrored (first).
std::unique_ptr<MorvelText> MakeOldText(const std::string& text, int32_t style, int32_t x,
                                        int32_t y, int32_t orientation) {
    auto made = std::make_unique<MorvelText>(style);
    if (!made->SetText(text.c_str())) {
        return nullptr;
    }
    made->SetLocationXY(x, y);
    // The flip comes before the turn, and swapping them would change the result for quarter turns.
    // Orientation 6 has bit 2 set and 2 in the low bits: it is flipped, then turned by 1800 tenths
    // of a degree.
    if ((orientation & 4) != 0) {
        made->Flip(nullptr, 0);
    }
    if ((orientation & 3) != 0) {
        made->Rotate(900 * (orientation & 3), nullptr, 0);
    }
    made->SetJustification(0, false);
    // Comes last because OutsideWorkspace reads these bounds, which must reflect the place, flip
    // and turn.
    made->UpdateBounds();
    return made;
}

// Touching an edge of the workspace counts as outside.
bool OutsideWorkspace(const DrawObj& object, const AppRect& workspace) {
    // The box has to lie strictly inside on all four sides: with both left edges at 0 the object
    // is already outside.
    const AppRect& box = object.GetBounds();
    return workspace.left >= box.left || workspace.bottom >= box.bottom ||
           box.right >= workspace.right || box.top >= workspace.top;
}

}  // namespace

// Cleans the text, checks the fields, works out style size and position, makes the text, and then
// finds its layer and place. A text on the keepout layer or outside the workspace is reported and
// dropped, but the parse goes on.
bool OnTextStatement(Morvel2Import& import, std::unique_ptr<std::string> text,
                     const Morvel2Fields& f) {
    const Morvel2ComponentField component = SplitComponentField(f[12]);
    if (component.deleted) {
        return true;
    }
    // The scanner took one level of escapes; a backslash left before a quote goes too.
    std::string shown;
    // Only a backslash directly before a quote is dropped; others stay, including one at the end.
    // Three backslashes and a quote in the file leave the scanner as one backslash and a quote,
    // and end here as the quote alone.
    for (size_t i = 0; i < text->size(); ++i) {
        if ((*text)[i] == '\\' && i + 1 < text->size() && (*text)[i + 1] == '"') {
            continue;
        }
        shown += (*text)[i];
    }
    text.reset();
    // The length is that of the cleaned text, so dropped backslashes do not count towards the
    // limit. Some fields, such as f[8] to f[11], are only checked and not used further.
    if (shown.size() > kMaxText || !Morvel2InRange(f[2], 4, 1000) || !Morvel2InRange(f[3], 0, 7) ||
        !Morvel2InRange(f[4], 2, 250) || !Morvel2InRange(f[5], 0, kMaxOldLayer) ||
        !Coordinates(f, 6, 9) || !Morvel2InRange(f[10], 4, kMorvel2MaxCoordinate) ||
        !Morvel2InRange(f[11], 4, kMorvel2MaxCoordinate) ||
        !Morvel2InRange(component.number, 0, kMorvel2MaxComponent) ||
        !Morvel2InRange(f[13], 0, kMaxByte)) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused);
    }
    // The format's height is the letters' body; the style's is a third more, and the text sits
    // that much lower along its reading direction.
    const auto height = static_cast<int32_t>(f[2] * 32 / 21);
    const int32_t shift = height * 7 / 32;
    const auto orientation = static_cast<int32_t>(f[3]);
    int64_t x = f[6];
    int64_t y = f[7];
    // The shift follows the quarter turns and ignores the mirror bit. With a shift of 33, a text
    // at 500, 500 moves to 500, 467 unturned, then for one to three turns to 533, 500, to 500, 533
    // and to 467, 500. The result may leave the checked range, as y 10 becomes -23; the workspace
    // test below looks at the final box.
    switch (orientation & 3) {
        case 0:
            y -= shift;
            break;
        case 1:
            x += shift;
            break;
        case 2:
            y += shift;
            break;
        default:
            x -= shift;
            break;
    }
    // Needed before the text, which is constructed with the index of its style.
    const int32_t style = MakeOldTextStyle(import, height, static_cast<int32_t>(f[4]));
    if (style < 0) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused, kDetailStyle);
    }
    std::unique_ptr<MorvelText> object =
        MakeOldText(shown, style, Morvel2Mils(x), Morvel2Mils(y), orientation);
    if (object == nullptr) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused, kDetailNotMade);
    }
    // A keepout has no text form here, so the user is told the line and the text is freed on
    // return.
    if (f[5] == kMorvel2KeepoutLayer) {
        WarningBox(kButtonsOk, kKeepoutText, import.BoxOwner(), import.LineNumber());
        return true;
    }
    int32_t layer = 0;
    if (!MapOldLayer(f[5], false, layer)) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused, kDetailNoLayer);
    }
    object->SetLayer(static_cast<int16_t>(layer));
    if (!EnsureOldLayer(import, layer)) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused, kDetailLayerOrBoard);
    }
    const PcbLayerMgr* layers = import.design.GetPcbLayerMgr();
    // Without a layer manager there is no workspace to compare with, and the text is treated as
    // outside.
    if (layers == nullptr || OutsideWorkspace(*object, layers->GetWorkspace())) {
        const std::string detail = LoadResString(kTextOutsideDetail);
        ErrorBox(kButtonsOk, kTextOutside, import.BoxOwner(), import.LineNumber(), import.inputName,
                 detail);
        return true;
    }
    // Component 0 puts the text on the board, any other number into that component's record.
    if (!Place(import, object.get(), component.number)) {
        return Morvel2Refuse(import, kMorvel2ObjectRefused);
    }
    object.release();
    return Morvel2ShowProgress(import, false);
}
