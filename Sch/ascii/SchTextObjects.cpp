// The drawing objects of a schematic text design file.
#define ZASSERT_SOURCE "Sch/AsciiObjects"
#include "Sch/ascii/SchTextObjects.h"

#include <cstdint>
#include <memory>
#include <new>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/IeeeSym.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/PowerTbl.h"
#include "Sch/objects/SchLine.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/SpareGateTbl.h"
#include "Sch/objects/Wire.h"
#include "Sch/tables/NetIndexTbl.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/docobjects/NoteDrawTbl.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/PolySelfIntersection.h"
#include "cmn/text/CrossReference.h"
#include "cmn/text/MorvText.h"
#include "etc/ascii/TextBoardValues.h"
#include "etc/ascii/TextImportState.h"
#include "etc/ascii/TextRuleNames.h"
#include "gen/Assert.h"

namespace {

using PointPtr = std::unique_ptr<AppPoint>;
using TextPtr = std::unique_ptr<std::string>;

// Stands in for a width of zero or less in BuildLine and BuildTable; the value records in the
// header start from the same number, so a construct without WIDTH and one with a width of 0 come
// out alike.
constexpr int32_t kDefaultLineWidth = 25400;

// Null when no design is current. TextNetIndexOf then answers 0 (no net), while BuildBus treats it
// as a failure, because a bus cannot exist without its bus net.
SchNetMgr* SchTextNets() {
    SchDesign* design = CurrentSchDesign();
    return design != nullptr ? design->GetSchNetMgr() : nullptr;
}

// Error 5310 for a construct missing a part the grammar requires, or memory: the read ends.
bool FailTextObject() {
    TextImportError(kTextOutOfMemory);
    return false;
}

// The object handed up; it was built.
template <typename Made, typename Built>
bool HandUp(std::unique_ptr<Made> made, Built*& built) {
    // The bounds are refreshed last, after every change the builder made to the object. Releasing
    // the pointer passes ownership to whoever receives built; until this point a failing builder
    // frees the object by returning.
    made->UpdateBounds();
    built = made.release();
    return true;
}

// The difference of two 32-bit coordinates can need 33 bits. A table going to x 536870912 from an
// origin at -2147483648 would have to move by 2684354560, which is cut to 2147483647 instead of
// wrapping to a negative shift.
int32_t TextClamp32(int64_t value) {
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
}

}  // namespace

// A missing name and a missing design give style 0 silently; a name the style table lacks gives
// the warning too. Callers can therefore store the result without testing it.
int32_t SchTextStyleIndex(const std::string* name) {
    SchDesign* design = CurrentSchDesign();
    if (name == nullptr || design == nullptr) {
        return 0;
    }
    const uint16_t index = design->GetTextStyles().IndexOfName(name->c_str());
    if (index == SetMgr::kNoIndex) {
        TextImportWarning(kTextTableStyleUnknown, name->c_str());
        return 0;
    }
    return index;
}

// The limit itself still passes: 536870912 is placeable, 536870913 is not. The parameters are
// 64-bit so that callers can pass sums and mirrored coordinates before narrowing them. Some
// builders also test a single length here, as x with a y of 0.
bool TextPlaceable(int64_t x, int64_t y, int32_t kind) {
    const auto within = [](int64_t v) { return v >= -kTextPlaceableLimit && v <= kTextPlaceableLimit; };
    if (within(x) && within(y)) {
        return true;
    }
    TextImportWarning(kTextOutsideWorkspaceOf, kind);
    return false;
}

namespace {

// A turn of the file (tenths, sign kept) as the objects' rotate operations take it.
int32_t TextTurn(int32_t tenths) {
    // The remainder keeps the sign of the dividend in C++, so a negative turn needs one full turn
    // added: -900 gives -900 and then 2700. 4500 gives 900, and both 3600 and -3600 give 0, so the
    // result lies in 0..3599.
    const int32_t rest = tenths % 3600;
    return rest < 0 ? rest + 3600 : rest;
}

// The netlist manager's index of the net name; 0 when it holds no such net.
int32_t TextNetIndexOf(const std::string& name) {
    SchNetMgr* nets = SchTextNets();
    if (nets == nullptr) {
        return 0;
    }
    // The manager's mark for "not found" is turned into 0, which the objects here carry as "no
    // net". Callers that must tell the user about an unknown name test for 0 themselves.
    const uint16_t index = nets->IndexOfName(name.c_str());
    return index == SetMgr::kNoIndex ? 0 : index;
}


// The net-name label of a wire or bus placed as the construct's TEXT; the label always shows
// the net's or bus net's name.
void PlaceTextLabel(Wire& wire, const MorvelText& text, int32_t dispName) {
    // The label takes over the place, justification, turn and mirror of the text. Its string,
    // style and layer have no effect on the label, so a value that differs from what the label has
    // is reported and the label is placed all the same.
    if (text.HasText() && !text.GetTextString().empty()) {
        TextImportWarning(kTextLabelHoldsText);
    }
    if (text.GetStyleIndex() != Wire::kLabelStyle) {
        TextImportWarning(kTextLabelStyle);
    }
    if (text.GetLayer() != 0) {
        TextImportWarning(kTextLabelLayer);
    }
    const AppPoint at = text.GetLocation();
    // Turn and mirror are set once the label exists; when it cannot be created they are skipped
    // and the wire stays without them.
    if (wire.CreateNetNameLabel(&at, text.GetJustification())) {
        wire.SetLabelRotation(text.GetRotation());
        const uint8_t mirror = text.GetFlipped();
        // The text's mirror code is mapped to the label's signed one: 0 stays 0, 2 becomes -1, and
        // 1 or another value becomes 1.
        wire.SetLabelFlipped(mirror == 0 ? 0 : mirror == 2 ? -1 : 1);
    }
    // The label is created even when it is not to show and hidden afterwards, so its place, turn
    // and mirror are kept for when it is shown again.
    if (dispName == 0) {
        wire.HideNetNameLabel();
    }
    wire.UpdateBounds();
}

}  // namespace

// The points and the net name stay owned by values; the line is built from their contents. A true
// answer does not mean that a line was made: callers must also look at built.
bool BuildLine(TextSchLineValues& values, bool inLibrary, SchLine*& built) {
    built = nullptr;
    const AppPoint* a = values.first.get();
    const AppPoint* b = values.second.get();
    if (a == nullptr || b == nullptr) {
        return FailTextObject();
    }
    // A line without length is dropped but the read goes on, so built stays null with a true
    // answer. BuildWire accepts that null as its line.
    if (*a == *b) {
        TextImportWarning(kTextEqualLineEnds, a->x, a->y);
        return true;
    }
    const int32_t width = values.width > 0 ? values.width : kDefaultLineWidth;
    auto line = std::unique_ptr<SchLine>(new (std::nothrow) SchLine(width, values.style));
    if (line == nullptr) {
        return FailTextObject();
    }
    line->SetPoints(*a, *b, width);
    line->SetPenStyle(values.style);
    line->SetFirstEndStyle(values.firstEnd);
    line->SetSecondEndStyle(values.secondEnd);
    // Mirrored about its first end, the second must stay in range.
    if (values.flipped != 0 && TextPlaceable(2 * int64_t{a->x} - b->x, b->y, ObjKind::kLine)) {
        // A line from x 100 to x 300 mirrored about its first end has its second end at 2 * 100 -
        // 300 = -100. When that value is past the limit, the line is kept unmirrored with the
        // warning.
        const AppPoint about = *a;
        line->Flip(&about, 0);
    }
    if (values.netName != nullptr) {
        if (inLibrary) {
            TextImportWarning(kTextLibraryLineNet, values.netName->c_str());
        } else {
            // An unknown net writes an error, yet the line is finished with index 0 and the answer
            // is still true. Stopping the read for it is left to TextLineEndsRead.
            const int32_t index = TextNetIndexOf(*values.netName);
            if (index == 0) {
                TextImportError(kTextLineNetUnknown, values.netName->c_str());
            }
            line->SetNetIndex(index);
        }
    }
    return HandUp(std::move(line), built);
}

// BuildLine answers true even after its error for an unknown net, so its result alone cannot tell
// the action to stop; the error count does.
bool TextLineEndsRead() {
    return TheTextImport().errorCount != 0;
}

// Both pointers are taken over at once, before the first return, so the line and the label are
// freed on every path. The wire is a new object that copies what BuildLine worked out, the net
// index included, so no name is looked up again.
bool BuildWire(SchLine* line, int32_t showLabel, MorvelText* label, Wire*& built) {
    built = nullptr;
    const std::unique_ptr<SchLine> ownedLine(line);
    const std::unique_ptr<MorvelText> ownedLabel(label);
    // No line means that BuildLine dropped it for equal ends. The wire is dropped too, its label
    // is freed, and the read goes on.
    if (ownedLine == nullptr) {
        return true;
    }
    auto wire = std::unique_ptr<Wire>(new (std::nothrow) Wire(ObjKind::kWire, ownedLine->GetWidth()));
    if (wire == nullptr) {
        return FailTextObject();
    }
    AppPoint a;
    AppPoint b;
    ownedLine->GetEndPoints(a, b);
    wire->SetPoints(a, b, ownedLine->GetWidth());
    wire->SetPenStyle(ownedLine->GetPenStyle());
    wire->SetFirstEndStyle(ownedLine->GetFirstEndStyle());
    wire->SetSecondEndStyle(ownedLine->GetSecondEndStyle());
    // The net goes on before the label is placed, because the label shows the name of the wire's
    // net. BuildBus keeps the same order.
    wire->SetNetIndex(ownedLine->GetNetIndex());
    wire->UpdateBounds();
    if (ownedLabel != nullptr) {
        PlaceTextLabel(*wire, *ownedLabel, showLabel);
    }
    return HandUp(std::move(wire), built);
}

// The four pointers belong to the function from its first lines, so an early failure leaks none of
// them. A missing label is allowed; a missing name or end point ends the read.
bool BuildBus(std::string* name, AppPoint* first, AppPoint* second, int32_t showLabel,
              MorvelText* label, Wire*& built) {
    built = nullptr;
    const TextPtr ownedName(name);
    const PointPtr a(first);
    const PointPtr b(second);
    const std::unique_ptr<MorvelText> ownedLabel(label);
    SchNetMgr* nets = SchTextNets();
    if (ownedName == nullptr || a == nullptr || b == nullptr || nets == nullptr) {
        return FailTextObject();
    }
    auto bus = std::unique_ptr<Wire>(Wire::WireFromPoints(ObjKind::kBus, *a, *b, 0, Wire::kBusWidth));
    if (bus == nullptr) {
        return FailTextObject();
    }
    // Bus nets are found without regard to case and made on first mention.
    BusNet* busNet = nets->FindBusNetByName(ownedName->c_str());
    // The new bus net gets its name before it is offered to the manager, and it is released only
    // once the manager has accepted it; until then a failure frees it. A second bus of the same
    // name finds this net and shares it.
    if (busNet == nullptr) {
        auto made = std::unique_ptr<BusNet>(new (std::nothrow) BusNet(nets->FindFreeBusNetId()));
        if (made == nullptr || !made->SetName(ownedName->c_str()) ||
            !nets->AddBusNet(made.get())) {
            return FailTextObject();
        }
        busNet = made.release();
    }
    // For a bus this field holds the index of a bus net, not of an ordinary net.
    bus->SetNetIndex(busNet->GetIndex());
    if (ownedLabel != nullptr) {
        PlaceTextLabel(*bus, *ownedLabel, showLabel);
    }
    return HandUp(std::move(bus), built);
}

// A missing position ends the read, whereas one outside the placeable range merely drops the port
// with a warning and leaves built null.
bool BuildPort(TextPortValues& values, SchPort*& built) {
    built = nullptr;
    const AppPoint* at = values.position.get();
    if (at == nullptr) {
        return FailTextObject();
    }
    if (!TextPlaceable(at->x, at->y, ObjKind::kPort)) {
        return true;
    }
    const int32_t netIndex = values.netName != nullptr ? TextNetIndexOf(*values.netName) : 0;
    // The constructor gets no position: the port is made first and moved to its place by the
    // Translate below.
    auto port = std::unique_ptr<SchPort>(
        new (std::nothrow) SchPort(netIndex, values.type, -1, values.pinLength));
    if (port == nullptr) {
        return FailTextObject();
    }
    if (!port->UpdateNameText("", -1)) {
        TextImportError(kTextOutOfMemory);
    }
    // The port moves without its net, so that nothing follows it; then it and its pins take it.
    const AppPoint about = *at;
    port->SetNetAll(0);
    port->Translate(about, 0);
    // Turn and mirror come after the move and use the port's new place as pivot, so the port stays
    // on the point the file gives. Done before the move, the same pivot would swing it away from
    // there.
    if (values.rotation != 0) {
        port->Rotate(TextTurn(values.rotation), &about, 0);
    }
    if (values.flipped != 0) {
        port->Flip(&about, 0);
    }
    port->SetNetAll(netIndex);
    return HandUp(std::move(port), built);
}

bool BuildPin(TextPinValues& values, Pin*& built) {
    built = nullptr;
    const AppPoint* at = values.position.get();
    if (at == nullptr) {
        return FailTextObject();
    }
    // The length is held to the same limit as the coordinates: a pin starting at 2^29 with a
    // length of 2^29 ends at 2^30, which still fits 32 bits.
    if (!TextPlaceable(at->x, at->y, ObjKind::kPin) ||
        (values.length > kTextPlaceableLimit || values.length < -kTextPlaceableLimit)) {
        return true;
    }
    // The casts give null both for a text that is absent and for an object of another kind, and
    // the pin is then made without that text.
    const auto* designator = dynamic_cast<const MorvelText*>(values.designatorText.get());
    const auto* name = dynamic_cast<const MorvelText*>(values.nameText.get());
    // A pin is at least one unit long. A shorter one (power pins of other tools' symbols are
    // written with a length of 0) keeps the connection end the file gives it: it takes the
    // least length and starts that much before its end.
    AppPoint origin = *at;
    int32_t length = values.length;
    if (length < Pin::kMinLength) {
        TextImportWarning(kTextPinTooShort, length);
        const int32_t turn = ((TextTurn(values.rotation) % 3600) + 3600) % 3600;
        // Negative here, since the length is below the least one. With a least length of 1 and a
        // file length of 0 it is -1: at turn 0 the origin moves to x - 1 and the end is back at x,
        // at 900 it moves to y - 1, at 1800 to x + 1 and at 2700 to y + 1. A turn that is no
        // quarter turn leaves the origin where it was.
        const int64_t along = int64_t{length} - Pin::kMinLength;
        const int64_t dx = turn == 0 ? along : turn == 1800 ? -along : 0;
        const int64_t dy = turn == 900 ? along : turn == 2700 ? -along : 0;
        origin = AppPoint(static_cast<int32_t>(int64_t{origin.x} + dx),
                          static_cast<int32_t>(int64_t{origin.y} + dy));
        length = Pin::kMinLength;
    }
    // Origin and length are the adjusted ones, not those in values; the turn is brought into
    // 0..3599 first.
    auto pin = std::unique_ptr<Pin>(new (std::nothrow) Pin(
        length, origin, TextTurn(values.rotation),
        values.number, values.outsideStyle, values.outsideEdgeStyle, values.insideEdgeStyle,
        values.insideStyle, values.showDesignator, values.showName, designator, name));
    if (pin == nullptr) {
        return FailTextObject();
    }
    // The mirror flag is the pin's own; its texts came placed as they are drawn.
    pin->SetFlipped(values.flipped != 0 ? 1 : 0);
    if (values.defaultDesignator != nullptr) {
        pin->SetDefaultDesignator(values.defaultDesignator->c_str());
    }
    return HandUp(std::move(pin), built);
}

bool BuildIeeeSymbol(int32_t kind, AppPoint* position, int32_t height, int32_t rotation,
                     int32_t flipped, IeeeSym*& built) {
    built = nullptr;
    const PointPtr at(position);
    if (at == nullptr) {
        return FailTextObject();
    }
    // The height goes through the same range test as a coordinate. Either value out of range drops
    // the symbol with a warning and the read goes on.
    if (!TextPlaceable(at->x, at->y, ObjKind::kIeeeSymbol) ||
        !TextPlaceable(height, 0, ObjKind::kIeeeSymbol)) {
        return true;
    }
    auto symbol = std::unique_ptr<IeeeSym>(new (std::nothrow) IeeeSym(*at, kind, height));
    if (symbol == nullptr) {
        return FailTextObject();
    }
    if (rotation != 0) {
        symbol->Rotate(TextTurn(rotation), at.get(), 0);
    }
    // The mirror is set as a flag on the symbol and moves no geometry here, unlike the Flip that
    // BuildPort and BuildTable call.
    if (flipped != 0) {
        symbol->SetFlipped(1);
    }
    return HandUp(std::move(symbol), built);
}

// Unlike the label of a wire or bus, the text is required here: without it the read ends. The
// reference takes its string, style, place, turn, justification and mirror, after which the text
// itself is freed.
bool BuildCrossReference(MorvelText* text, DrawObj*& built) {
    built = nullptr;
    const std::unique_ptr<MorvelText> owned(text);
    if (owned == nullptr) {
        return FailTextObject();
    }
    // A negative style index falls back to style 0.
    const int32_t style = owned->GetStyleIndex() > 0 ? owned->GetStyleIndex() : 0;
    auto xref = std::unique_ptr<CrossReference>(new (std::nothrow) CrossReference(style));
    if (xref == nullptr || !xref->SetText(owned->GetTextString().c_str())) {
        return FailTextObject();
    }
    xref->SetPlacement(owned->GetLocation(), owned->GetRotation(), owned->GetJustification(),
                       owned->GetFlipped());
    return HandUp(std::move(xref), built);
}

bool BuildRefPoint(AppPoint* position, DrawObj*& built) {
    built = nullptr;
    const PointPtr at(position);
    if (at == nullptr) {
        return FailTextObject();
    }
    auto point = std::unique_ptr<RefPoint>(new (std::nothrow) RefPoint(*at));
    if (point == nullptr) {
        return FailTextObject();
    }
    return HandUp(std::move(point), built);
}

bool BuildInfoPoint(TextSchInfoPointValues& values, InfoPoint*& built) {
    built = nullptr;
    const AppPoint* at = values.position.get();
    const std::string* text = values.description.get();
    if (at == nullptr || text == nullptr) {
        return FailTextObject();
    }
    // An information point must say something, so an empty description ends the read. The lesser
    // mistakes below are replaced by a usable value and reported.
    if (text->empty()) {
        TextImportError(kTextInfoWithoutDescription);
        return false;
    }
    // Both lookups are handed the message code that belongs to their own kind of name, so the user
    // can tell an unknown category from an unknown rule.
    const int32_t category = TextRuleCategoryIndex(values.ruleCategory.get(), kTextInfoCategoryUnknown);
    const int32_t rule = TextRuleKindIndex(values.ruleType.get(), kTextInfoRuleUnknown);
    int32_t number = values.number;
    // A number of -3 is reported as -3 and then stored as 0.
    if (number < 0) {
        TextImportWarning(kTextInfoNumberNegative, number);
        number = 0;
    }
    auto point = std::unique_ptr<InfoPoint>(
        new (std::nothrow) InfoPoint(*at, text->c_str(), category, rule, number, 0));
    if (point == nullptr) {
        return FailTextObject();
    }
    point->SetKind(values.violationType);
    return HandUp(std::move(point), built);
}

bool BuildArc(AppPoint* centre, int32_t radius, int32_t start, int32_t sweep, int32_t width,
              int32_t flipped, std::string* netName, DrawObj*& built) {
    built = nullptr;
    const PointPtr c(centre);
    const TextPtr ownedNet(netName);
    if (c == nullptr) {
        return FailTextObject();
    }
    // A radius of zero or less is reported and builds nothing, and the read goes on. The centre
    // and the net name are freed by their holders.
    if (radius <= 0) {
        TextImportWarning(kTextArcDegenerate);
        return true;
    }
    // The radius is tested like a coordinate, so centre plus or minus radius stays within 2^30 in
    // size.
    if (!TextPlaceable(c->x, c->y, ObjKind::kArc) || !TextPlaceable(radius, 0, ObjKind::kArc)) {
        return true;
    }
    // The end keeps the sign of the sum; a sweep backwards runs from the end to the start.
    const auto end = static_cast<int32_t>((int64_t{start} + sweep) % 3600);
    // The arc keeps its angles in 0..3599: -450 is the direction 3150.
    const int32_t from = TextTurn(sweep < 0 ? end : start);
    // A start of 300 with a sweep of -900 ends at -600; being backwards, the arc runs from 3000 to
    // 300. A start of 3000 with a sweep of 900 wraps to 300 and gives the same arc. The sum is
    // made in 64 bits, so large angles cannot overflow before the remainder is taken.
    const int32_t to = TextTurn(sweep < 0 ? start : end);
    auto arc = std::unique_ptr<MorvelArc>(MorvelArc::MorvelArcFromArc(c->x, c->y, radius, from, to, width));
    if (arc == nullptr) {
        return FailTextObject();
    }
    if (flipped != 0) {
        arc->SetFlipped(1);
    }
    // An arc carries no net in a schematic: the name is reported and the index set to 0, and the
    // arc itself is kept.
    if (ownedNet != nullptr) {
        TextImportWarning(kTextArcNetIgnored, ownedNet->c_str());
    }
    arc->SetNetIndex(0);
    return HandUp(std::move(arc), built);
}

bool BuildTriplePointArc(AppPoint* first, AppPoint* second, AppPoint* third, int32_t width,
                         std::string* netName, DrawObj*& built, bool fixed) {
    built = nullptr;
    const PointPtr p1(first);
    const PointPtr p2(second);
    const PointPtr p3(third);
    // The name is held so that it is freed; it has no effect on the arc.
    const TextPtr ownedNet(netName);
    if (p1 == nullptr || p2 == nullptr || p3 == nullptr) {
        return FailTextObject();
    }
    // When the first point falls on the second or the third, no arc is built and the read goes on
    // with a warning.
    if (*p1 == *p2 || *p1 == *p3) {
        TextImportWarning(kTextArcDegenerate);
        return true;
    }
    auto arc = std::unique_ptr<MorvelArc>(MorvelArc::MorvelArcThroughPoints(*p1, *p2, *p3));
    if (arc == nullptr) {
        return FailTextObject();
    }
    arc->SetWidth(width);
    arc->SetNetIndex(0);
    arc->SetFixed(fixed ? DrawObj::kFixed : DrawObj::kNotFixed);
    return HandUp(std::move(arc), built);
}

// The points are taken and may be missing, in which case the polygon is handed up without an
// outline.
bool BuildPolygon(AppPoly* points, int32_t flipped, bool netNamed, MorvelPoly*& built) {
    built = nullptr;
    const std::unique_ptr<AppPoly> ownedPoints(points);
    auto poly = std::unique_ptr<MorvelPoly>(new (std::nothrow) MorvelPoly());
    if (poly == nullptr) {
        return FailTextObject();
    }
    // Points that cannot be stored leave the polygon without outline; it is still handed up.
    if (ownedPoints != nullptr && !poly->SetPolygon(*ownedPoints, false)) {
        TextImportError(kTextOutOfMemory);
    }
    if (flipped != 0) {
        poly->SetFlipped(1);
    }
    // What arrives is the fact that a net was named, not the name, so the message carries an empty
    // one.
    if (netNamed) {
        TextImportWarning(kTextPolyNetIgnored, "");
    }
    poly->SetNetIndex(0);
    // Fewer than three points form no ring, so the test is skipped for them. A ring that crosses
    // itself is reported but kept as the file gives it.
    if (ownedPoints != nullptr && ownedPoints->GetCount() >= 3 &&
        RingSelfIntersects(ownedPoints->GetData(), ownedPoints->GetCount())) {
        TextImportWarning(kTextPolyCrossesItself);
    }
    return HandUp(std::move(poly), built);
}

namespace {

// The table of the type code with the settings of its own information block; an information
// block of another kind is dropped.
std::unique_ptr<DrawTable> MakeTextSchTable(const TextSchTableValues& values) {
    // The member count tells what an information block holds: 2 for the settings of a note table,
    // -1 for those of a power table. The test of the count keeps one kind from being read as the
    // other; on a mismatch the table keeps its own defaults.
    const TextTableInfo* info = values.info;
    switch (values.type) {
        case DrawTable::kNetIndexTable: {
            auto table = std::unique_ptr<NetIndexTbl>(new (std::nothrow) NetIndexTbl());
            if (table != nullptr) {
                // The layout divides by the group count: none or fewer is one group.
                table->SetColumnGroups(values.majorColumns);
                table->thisSheetOnly = values.sheetOnlyNets != 0 ? 1 : 0;
            }
            return table;
        }
        case DrawTable::kNoteTable:
        case DrawTable::kRevisionNoteTable: {
            // The argument tells the two note tables apart: 0 for the plain one, 1 for revision
            // notes. Both read the same block, the sort order first and then the wrap width.
            auto table = std::unique_ptr<NoteDrawTbl>(
                new (std::nothrow) NoteDrawTbl(values.type == DrawTable::kNoteTable ? 0 : 1));
            if (table != nullptr && info != nullptr && info->count == 2) {
                table->ascending = static_cast<uint8_t>(info->first != 0 ? 1 : 0);
                table->wrapWidth = info->second;
            }
            return table;
        }
        case DrawTable::kPowerTable: {
            auto table = std::unique_ptr<PowerTbl>(new (std::nothrow) PowerTbl(0, 0, ""));
            if (table != nullptr && info != nullptr && info->count == -1) {
                // The sense is turned round: a nonzero first member clears hiddenOnly and a zero
                // sets it.
                table->hiddenOnly = info->first != 0 ? 0 : 1;
                table->allComponents = info->allComponents != 0 ? 1 : 0;
                table->SetFilterText(info->prefix.c_str());
            }
            return table;
        }
        case DrawTable::kSpareGateTable:
            return std::unique_ptr<DrawTable>(new (std::nothrow) SpareGateTbl());
        default:
            // An unknown type code gives null just as a failed allocation does, and BuildTable
            // ends the read for both.
            return nullptr;
    }
}

}  // namespace

bool BuildTable(TextSchTableValues& values, DrawObj*& built) {
    built = nullptr;
    // Tested before anything is made, because MakeTextSchTable has no case for a drill table and
    // its null would end the read.
    if (values.type == DrawTable::kDrillTable) {
        TextImportError(kTextDrillTableInSchematic);
        return true;
    }
    // The position is optional. Without one the table stays at the origin it was made with.
    if (values.position != nullptr &&
        !TextPlaceable(values.position->x, values.position->y, ObjKind::kDrawTable)) {
        return true;
    }
    std::unique_ptr<DrawTable> table = MakeTextSchTable(values);
    if (table == nullptr) {
        return FailTextObject();
    }
    table->tableType = values.type;
    table->lineWidth = values.width > 0 ? values.width : kDefaultLineWidth;
    if (const AppPoint* at = values.position.get()) {
        // Translate takes a shift, not a place, so the table's present origin is subtracted from
        // the wanted one: an origin at x 50 and a position of x 200 give a shift of 150.
        const AppPoint& origin = table->GetOrigin();
        table->Translate(AppPoint(TextClamp32(int64_t{at->x} - origin.x),
                                  TextClamp32(int64_t{at->y} - origin.y)),
                         0);
    }
    if (values.rotation != 0) {
        // The pivot is read after the move and copied, so it is the final place and stays fixed
        // while the table turns about it. The mirror below does the same.
        const AppPoint centre = table->GetOrigin();
        table->Rotate(TextTurn(values.rotation), &centre, 0);
    }
    if (values.flipped != 0) {
        const AppPoint centre = table->GetOrigin();
        table->Flip(&centre, 0);
    }
    if (values.title != nullptr) {
        table->title = *values.title;
    }
    table->SetTextStyleIndex(SchTextStyleIndex(values.styleName.get()));
    // The cells wait for the finishing: filled now, from a design half read whose nets are
    // still named by their nodes, a table lists every net as a power net and can outgrow the
    // sheet it stands on.
    table->UpdateBounds();
    built = table.release();
    return true;
}
