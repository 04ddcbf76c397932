// The import: what each section read from a board file changes on the board.
#define ZASSERT_SOURCE "Pcb/IdfFile"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/idf/IdfFile.h"
#include "Pcb/idf/IdfPoly.h"
#include "Pcb/idf/IdfSections.h"
#include "Pcb/layers/LayerObjects.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PcbLib3.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PolyCut.h"
#include "Pcb/objects/PolyKeep.h"
#include "Pcb/rooms/PcbRoom.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/LibraryTable.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "etc/Cmponent.h"
#include "etc/LibFile.h"
#include "etc/LibraryFiles.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Carries the records of the IDF sections over to the board: outline and cutouts, route keepouts,
// rooms, mounting holes and component placement. The outline replaces the old one; the other
// sections first look for a matching object on the board, then update it, skip the record or place
// something new through the net manager. A placed object belongs to the board, a refused one is
// deleted here. Refusals do not stop the import: ImportRecords still returns true, and some of
// them are recorded with AddError. CIdfFile::Apply supplies the batch and the final refresh around
// these calls.
constexpr int32_t kOutlineKinds[] = {ObjKind::kLine, ObjKind::kArc, ObjKind::kPolyCutout, 0};
constexpr int32_t kKeepoutKinds[] = {ObjKind::kPolyKeepout, 0};
constexpr int32_t kRoomKinds[] = {ObjKind::kPcbRoom, 0};
constexpr int32_t kPadKinds[] = {ObjKind::kPad, 0};
// Serves both as the attribute's id in a room's rules and as the id of the resource string that
// names it.
constexpr int32_t kHeightLimitAttr = 14712;
constexpr int16_t kIdfCompAttrLayer = 6;
// The component attribute that records which side owns a placement. The value ECAD locks the
// component against the import.
constexpr const char* kIdfComponentAttr = "IDF_COMP";
constexpr double kDegreesToRadians = std::numbers::pi / 180.0;

bool Is(const std::string& text, const char* word) {
    return StrCompareNoCase(text.c_str(), word) == 0;
}

PcbNetMgr& Nets(const PcbDesign& design) {
    // Needs a board with a net manager. CIdfFile::Apply returns before it runs any section when
    // there is none.
    return *design.GetPcbNetMgr();
}

// Strictly inside the workspace of the board's layers.
bool InsideWorkspace(const PcbDesign& design, const AppRect& rect) {
    const PcbLayerMgr* layers = design.GetPcbLayerMgr();
    if (layers == nullptr) {
        return false;
    }
    const AppRect& work = layers->GetWorkspace();
    return rect.left > work.left && rect.bottom > work.bottom && rect.right < work.right &&
           rect.top < work.top;
}

void DrawIfDrawing(DrawObj& object) {
    // CIdfFile begins the port's drawing in its constructor, so imported objects show up as they
    // are placed. Without a drawing in progress they are placed but not drawn here.
    if (CurrentPort != nullptr && CurrentPort->IsDrawing()) {
        object.Draw(0, 0);
    }
}

// Added and drawn when it lies inside the workspace; else gone without a word. False then.
bool AddInside(const PcbDesign& design, DrawObj* object) {
    // Takes ownership of the object in every case, so the caller must not touch it after false.
    // The bounds are brought up to date first because the workspace test reads them.
    object->UpdateBounds();
    if (!InsideWorkspace(design, object->GetBounds()) || !Nets(design).PlaceObject(object, 1, 1)) {
        delete object;
        return false;
    }
    DrawIfDrawing(*object);
    return true;
}

bool SamePolygon(const AppPoly& a, const AppPoly& b) {
    // Vertices are compared position by position, so the same shape begun at another corner or run
    // the other way round counts as different.
    if (a.GetCount() != b.GetCount()) {
        return false;
    }
    for (int32_t i = 0; i < a.GetCount(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

AppRect RoomRect(const Room& room) {
    AppPoint low;
    AppPoint high;
    // A room that cannot give both corners is compared by its bounds instead.
    if (!room.GetLowCorner(low) || !room.GetHighCorner(high)) {
        return room.GetBounds();
    }
    return AppRect(AppRect::kCorners, low.x, low.y, high.x, high.y);
}

bool SameRect(const AppRect& a, const AppRect& b) {
    return a.left == b.left && a.bottom == b.bottom && a.right == b.right && a.top == b.top;
}

// The first room of any layer whose rectangle is exactly the one given.
Room* FindRoomWithRect(const PcbDesign& design, const AppRect& rect) {
    const PcbLayerMgr* layers = design.GetPcbLayerMgr();
    if (layers == nullptr) {
        return nullptr;
    }
    for (Layer* layer : layers->GetLayers()) {
        for (DrawObj* object : LayerObjects(dynamic_cast<PcbLayer*>(layer), kRoomKinds)) {
            auto* room = static_cast<Room*>(object);
            // The match is exact in board units. It lets a repeated import update a room instead
            // of stacking a second one on it, and lets a place outline and a place region with the
            // same rectangle share one room: one gives it the height limit, the other the name.
            if (SameRect(RoomRect(*room), rect)) {
                return room;
            }
        }
    }
    return nullptr;
}

int32_t SideCode(const std::string& text) {
    if (Is(text, "TOP")) {
        return Room::kSideTop;
    }
    // Any text other than TOP and BOTTOM, an empty one included, allows both sides.
    return Is(text, "BOTTOM") ? Room::kSideBottom : Room::kSideEither;
}

std::string HeightText(double height) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", height);
    return text;
}

// The room's height limit takes the value; a room without one gets it, unless the height is 0:
// the export writes 0 for a room without a limit, and a limit of 0 would bar every component.
void SetHeightLimit(Room& room, double height) {
    const std::string value = HeightText(height);
    if (Attr* limit = room.GetRules().FindById(kHeightLimitAttr)) {
        limit->SetValue(value.c_str());
        return;
    }
    if (height == 0.0) {
        return;
    }
    auto attr = std::make_unique<Attr>(MorvelText::kNoStyle);
    attr->SetName(LoadResString(kHeightLimitAttr).c_str());
    attr->SetValue(value.c_str());
    // The rules take over the attribute, hence the release.
    room.GetRules().Add(attr.release());
}

// A name the room manager takes for a new room or a renamed one: a used name made unique,
// another unusable one replaced by a default name. A name only the renamed room itself bears
// stays as it is.
std::string UsableRoomName(const PcbDesign& design, std::string name, const Room* renamed) {
    const RoomMgr* rooms = design.roomMgr;
    if (rooms == nullptr) {
        // Without a room manager only the form of the name can be checked, not whether it is
        // already in use.
        return IsValidRoomName(name) ? name : std::string("Room1");
    }
    const int32_t code = rooms->ClassifyName(name);
    if (code == RoomMgr::kNameFree) {
        return name;
    }
    if (code == RoomMgr::kNameUsed) {
        if (renamed != nullptr && rooms->FindByName(name) == renamed) {
            return name;
        }
        if (rooms->MakeUniqueName(name)) {
            return name;
        }
    }
    return rooms->NewDefaultName();
}

// A new rectangular room on the layer, on the board and in the room manager; null when the board
// refuses it.
Room* AddRoom(PcbDesign& design, const AppRect& rect, const std::string& name, int32_t layer) {
    // The room starts open to either side; the callers set the side from the file once they have
    // the room.
    auto* room = new PcbRoom(rect.left, rect.bottom, rect.right, rect.top, name,
                             static_cast<int16_t>(layer), Room::kFillHatched, Room::kSideEither);
    room->UpdateBounds();
    // Placed, the room is one of the room manager's.
    if (!Nets(design).PlaceObject(room, 1, 1)) {
        delete room;
        // The callers pass over a null room without recording an error.
        return nullptr;
    }
    DrawIfDrawing(*room);
    return room;
}

Attr* IdfCompAttr(const Pattern& pattern) {
    return pattern.FindAttr(kIdfComponentAttr);
}

}  // namespace

// --- the board outline ---

void CIdfBoardOutlineSection::RemoveBoardOutline() {
    PcbLayerMgr* layers = Design().GetPcbLayerMgr();
    PcbLayer* board = layers != nullptr ? layers->GetPcbLayer(PcbLayerMgr::kBoard) : nullptr;
    // Objects the net manager refuses to take away stay, and are passed over.
    for (DrawObj* object : LayerObjects(board, kOutlineKinds)) {
        DrawObj* gone = object;
        Nets(Design()).UnplaceAndHide(gone);
    }
}

void CIdfBoardOutlineSection::ImportLoop() {
    // Each pass joins two neighbouring records, so five records that close a square give four
    // segments. The loop ends at the first record with another label, where the cutouts begin.
    // Writing i + 1 < size() rather than i < size() - 1 keeps an empty list from wrapping round to
    // a huge count.
    for (size_t i = 0; i + 1 < records.size() && OutlineAt(i + 1)->label == 0; ++i) {
        const CIdfOutlineRecord& from = *OutlineAt(i);
        const CIdfOutlineRecord& to = *OutlineAt(i + 1);
        DrawObj* segment = nullptr;
        // The angle belongs to the segment that ends at its record, so the one of the later record
        // decides between line and arc.
        if (to.angle == 0.0) {
            segment = Line::LineFromPoints(AppPoint(FromFileX(from.x), FromFileY(from.y)),
                                           AppPoint(FromFileX(to.x), FromFileY(to.y)),
                                           outlineLineWidth, Line::kPenContinuous);
        } else {
            const IdfArc arc =
                ArcFromChord(from.x, from.y, to.x, to.y, to.angle * kDegreesToRadians);
            // An almost straight arc can have a centre and a radius far beyond the board's integer
            // range. Such a segment is left out before the conversion could overflow, and the loop
            // goes on with the next one.
            if (!FitsX(arc.centreX) || !FitsY(arc.centreY) || !FitsLength(arc.radius)) {
                continue;
            }
            segment = MorvelArc::MorvelArcFromArc(
                FromFileX(arc.centreX), FromFileY(arc.centreY), FromFileLength(arc.radius),
                static_cast<int32_t>(arc.startAngle * 10.0),
                static_cast<int32_t>(arc.endAngle * 10.0), outlineLineWidth);
        }
        if (segment != nullptr) {
            segment->SetLayer(PcbLayerMgr::kBoard);
            AddInside(Design(), segment);
        }
    }
}

void CIdfBoardOutlineSection::ImportCutouts() {
    size_t i = 0;
    // Passes over the leading records with label 0, which ImportLoop has already turned into
    // segments.
    while (i < records.size() && OutlineAt(i)->label == 0) {
        ++i;
    }
    while (i < records.size()) {
        const int32_t label = OutlineAt(i)->label;
        AppPoly vertices;
        size_t k = i;
        // A run of neighbouring records with one label is one cutout. Each record after the first
        // adds the start of the edge that ends at it, so the records A, B, C, D, A give the
        // vertices A, B, C, D, and the closing point is not doubled.
        for (; k < records.size() && OutlineAt(k)->label == label; ++k) {
            if (k == i) {
                continue;
            }
            const CIdfOutlineRecord& before = *OutlineAt(k - 1);
            const CIdfOutlineRecord& here = *OutlineAt(k);
            const AppPoint from(FromFileX(before.x), FromFileY(before.y));
            if (here.angle == 0.0) {
                vertices.Append(from);
                continue;
            }
            // The arc's points, from the record before to this one.
            const IdfArc arc =
                ArcFromChord(before.x, before.y, here.x, here.y, here.angle * kDegreesToRadians);
            if (!FitsX(arc.centreX) || !FitsY(arc.centreY) || !FitsLength(arc.radius)) {
                continue;
            }
            std::unique_ptr<MorvelArc> curve(MorvelArc::MorvelArcFromArc(
                FromFileX(arc.centreX), FromFileY(arc.centreY), FromFileLength(arc.radius),
                static_cast<int32_t>(arc.startAngle * 10.0),
                static_cast<int32_t>(arc.endAngle * 10.0), 0));
            AppPoly points;
            if (curve == nullptr || !curve->AppendToPolygon(points, 0.0) ||
                points.GetCount() == 0) {
                continue;
            }
            const auto distance = [](const AppPoint& a, const AppPoint& b) {
                return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
            };
            // The curve's points may run against the direction of the edge. Whichever end lies
            // nearer to the record before is taken as the start: with points A, B, C, D and an
            // edge that starts at D, the vertices become D, C, B.
            const bool reversed =
                distance(points[0], from) > distance(points[points.GetCount() - 1], from);
            // The arc's end is this record's point, which the record after it adds.
            for (int32_t j = 0; j + 1 < points.GetCount(); ++j) {
                vertices.Append(points[reversed ? points.GetCount() - 1 - j : j]);
            }
        }
        // Moves on to the next label before the size test, so that a group dropped by it is not
        // visited again.
        i = k;
        // Fewer than three vertices enclose no area; such a group is dropped without an error.
        if (vertices.GetCount() < 3) {
            continue;
        }
        auto* cutout = new PolyCutout();
        for (int32_t v = 0; v < vertices.GetCount(); ++v) {
            cutout->AddVertex(vertices[v]);
        }
        cutout->SetLayer(PcbLayerMgr::kBoard);
        AddInside(Design(), cutout);
    }
}

bool CIdfBoardOutlineSection::ImportRecords() {
    // The old outline has to go first: run later, this step would also take the new segments and
    // cutouts, which lie on the same layer and are of the same kinds.
    RemoveBoardOutline();
    ImportLoop();
    ImportCutouts();
    return true;
}

// --- route keepouts ---

bool CIdfRouteKeepoutSection::HasSameKeepout(const PolyKeepout& keepout) const {
    PcbLayerMgr* layers = Design().GetPcbLayerMgr();
    PcbLayer* layer = layers != nullptr ? layers->GetPcbLayer(keepout.GetLayer()) : nullptr;
    if (layer == nullptr || layer->GetLocator() == nullptr) {
        return false;
    }
    // Only keepouts on the same layer that touch the new one's bounds are compared, so the layer
    // and the bounds must be set before this is called. The same polygon on another layer is no
    // duplicate.
    LocIter it(layer->GetLocator());
    for (DrawObj* other = it.StartTouching(keepout.GetBounds(), kKeepoutKinds); other != nullptr;
         other = it.Next()) {
        if (SamePolygon(static_cast<const PolyKeepout&>(*other).GetPolygonRef(),
                        keepout.GetPolygonRef())) {
            return true;
        }
    }
    return false;
}

bool CIdfRouteKeepoutSection::ImportRecords() {
    // Two records or fewer make no area. The error names the first point, or 0, 0 when the section
    // has no records at all.
    if (records.size() <= 2) {
        const CIdfOutlineRecord* first = OutlineAt(0);
        AddError(kErrKeepoutPoints, first != nullptr
                                        ? LocationText(FromFileX(first->x), FromFileY(first->y))
                                        : LocationText(0, 0));
        return true;
    }
    // The closing record repeats the first point, which the keepout does not take twice.
    auto keepout = std::make_unique<PolyKeepout>();
    for (size_t i = 0; i < records.size(); ++i) {
        keepout->AddVertex(AppPoint(FromFileX(OutlineAt(i)->x), FromFileY(OutlineAt(i)->y)));
    }
    // Any other text leaves the keepout on the layer it was constructed with.
    if (Is(routingLayers, "TOP")) {
        keepout->SetLayer(PcbLayerMgr::kTop);
    } else if (Is(routingLayers, "BOTTOM")) {
        keepout->SetLayer(PcbLayerMgr::kBottom);
    } else if (Is(routingLayers, "ALL")) {
        keepout->SetLayer(PcbLayerMgr::kMultiLayer);
    }
    // Both the workspace test and the search for a duplicate read these bounds.
    keepout->UpdateBounds();
    const AppRect& bounds = keepout->GetBounds();
    if (!InsideWorkspace(Design(), bounds)) {
        AddError(kErrKeepoutOutside, LocationText(bounds.left, bounds.bottom));
        return true;
    }
    if (HasSameKeepout(*keepout)) {
        AddError(kErrKeepoutExists, LocationText(bounds.left, bounds.bottom));
        return true;
    }
    // PlaceObject works on a raw pointer, so ownership is given up first and a refused keepout is
    // deleted by hand. The refusal itself records no error.
    PolyKeepout* placed = keepout.release();
    if (!Nets(Design()).PlaceObject(placed, 1, 1)) {
        delete placed;
        return true;
    }
    DrawIfDrawing(*placed);
    return true;
}

// --- rooms ---

bool CIdfPlaceOutlineSection::ImportRecords() {
    // The room is a rectangle, so an outline of another shape is represented by the bounds of its
    // records.
    const AppRect rect = GetRecordBounds();
    Room* room = FindRoomWithRect(Design(), rect);
    if (room == nullptr) {
        // The checks apply to a new room only; one already on the board just takes the new height
        // and side. An empty rectangle outside the workspace is reported as outside, since that
        // test comes first.
        if (!InsideWorkspace(Design(), rect)) {
            AddError(kErrOutlineOutside, LocationText(rect.left, rect.bottom));
            return true;
        }
        if (rect.right == rect.left || rect.top == rect.bottom) {
            AddError(kErrOutlineEmpty, LocationText(rect.left, rect.bottom));
            return true;
        }
        // A place outline carries no room name here, so a new room gets a default one. A place
        // region with the same rectangle can rename it later.
        const std::string name = UsableRoomName(
            Design(),
            Design().roomMgr != nullptr ? Design().roomMgr->NewDefaultName() : std::string("Room1"),
            nullptr);
        room = AddRoom(Design(), rect, name, roomLayer);
        if (room == nullptr) {
            return true;
        }
    }
    SetHeightLimit(*room, height);
    room->SetPlacementSide(SideCode(boardSide));
    return true;
}

bool CIdfPlaceRegionSection::ImportRecords() {
    const AppRect rect = GetRecordBounds();
    Room* room = FindRoomWithRect(Design(), rect);
    if (room != nullptr) {
        // The room itself is passed along so that a repeated import does not find its name in use
        // and turn it into a different one.
        room->SetRoomName(UsableRoomName(Design(), groupName, room));
    } else {
        if (!InsideWorkspace(Design(), rect)) {
            AddError(kErrRegionOutside, LocationText(rect.left, rect.bottom));
            return true;
        }
        if (rect.right == rect.left || rect.top == rect.bottom) {
            AddError(kErrRegionEmpty, LocationText(rect.left, rect.bottom));
            return true;
        }
        room = AddRoom(Design(), rect, UsableRoomName(Design(), groupName, nullptr), roomLayer);
        if (room == nullptr) {
            return true;
        }
    }
    // Only the name and the side come from a region; the height limit of a room already there
    // stays untouched.
    room->SetPlacementSide(SideCode(boardSide));
    return true;
}

// --- mounting holes ---

bool CIdfDrilledHolesSection::HasMountingHoleAt(const AppPoint& point) const {
    PcbLayerMgr* layers = Design().GetPcbLayerMgr();
    PcbLayer* multi = layers != nullptr ? layers->GetPcbLayer(PcbLayerMgr::kMultiLayer) : nullptr;
    if (multi == nullptr || multi->GetLocator() == nullptr) {
        return false;
    }
    LocIter it(multi->GetLocator());
    for (DrawObj* object = it.StartAtPoint(point, kPadKinds); object != nullptr;
         object = it.Next()) {
        const auto& pad = static_cast<const PadVia&>(*object);
        // The export writes a hole where it is drilled.
        if (pad.GetHolePosition() == point && IsMountingHole(pad)) {
            return true;
        }
    }
    return false;
}

PadViaStyle* CIdfDrilledHolesSection::FindMountingHoleStyle(int32_t diameter, bool plated) {
    StyleMgr& styles = Design().GetPadStyles();
    for (int32_t i = 0; i < styles.GetCount(); ++i) {
        auto* style = dynamic_cast<PadViaStyle*>(styles.GetByIndex(static_cast<uint16_t>(i)));
        PadShapeParams shape;
        // A style is recognised by its properties and not by its name, so any existing one with
        // this diameter, plating and a mounting hole shape on the top layer is shared.
        if (style != nullptr && style->GetHoleDiameter() == diameter &&
            (style->IsPlated() != 0) == plated && style->GetLayerShape(PcbLayerMgr::kTop, shape) &&
            shape.shape == PadShape::kMountingHole) {
            return style;
        }
    }
    // The name is IDFMH, then P for plated or NP for not plated, a colon and the diameter in the
    // configured display unit.
    const std::string name = std::string("IDFMH ") + (plated ? "P" : "NP") + ":" +
                             UnitsToCString(diameter, ConfiguredDisplayUnit(), false);
    StyleObj* made = new PadViaStyle(ObjKind::kPadStyle, int16_t{0});
    auto* style = static_cast<PadViaStyle*>(made);
    // The steps run in this order and stop at the first failure. Until AddStyle has accepted the
    // style it belongs to this method, which therefore deletes it.
    if (!style->Create(name.c_str(), name.c_str(), diameter, plated, 0, 0, true) ||
        !style->SetSimpleShapes(0, PadShape::kMountingHole, diameter, plated, diameter, diameter,
                                PadShape::kDirect) ||
        !styles.AddStyle(made)) {
        delete made;
        return nullptr;
    }
    return static_cast<PadViaStyle*>(made);
}

bool CIdfDrilledHolesSection::ImportRecords() {
    for (const auto& entry : records) {
        const auto& hole = static_cast<const CIdfDrillHoleRecord&>(*entry);
        // Of all drilled holes only the board's own mounting holes are taken; holes that belong to
        // a component or serve another purpose are passed over.
        if (hole.associatedPart != "BOARD" || hole.holeType != "MTG") {
            continue;
        }
        const AppPoint at(FromFileX(hole.x), FromFileY(hole.y));
        if (HasMountingHoleAt(at)) {
            continue;
        }
        const int32_t diameter = FromFileLength(hole.diameter);
        // A diameter that is zero, negative or so small that it converts to 0 gives no style, and
        // the hole is left out. Any plating other than PTH counts as not plated.
        const PadViaStyle* style =
            diameter > 0 ? FindMountingHoleStyle(diameter, hole.plating == "PTH") : nullptr;
        if (style == nullptr) {
            continue;
        }
        AddInside(Design(),
                  new PadVia(ObjKind::kPad, static_cast<uint16_t>(style->GetIndex()), at, 0));
    }
    return true;
}

// --- placement ---

Pattern* CIdfPlacementSection::AddComponentFromLibrary(const std::string& partNumber,
                                                       const std::string& refDes) {
    // The designator, the library entry, the pattern and the pins are all checked before
    // LoadLibComponent is called. Each failure records one error and returns null; on success the
    // caller owns the pattern, which is not yet placed.
    if (refDes.empty()) {
        AddError(kErrNoRefDes, refDes);
        return nullptr;
    }
    // Upper case is used on copies only, so the errors show the designator as the file spells it.
    std::string upper = refDes;
    StrToUpper(upper.data());
    if (!IsValidName(kNameDesignator, upper.c_str())) {
        AddError(kErrBadRefDes, refDes);
        return nullptr;
    }
    // ImportPlacement comes here only when it found no Pattern with this designator, so a hit
    // means that an object of another type holds the name.
    if (Nets(Design()).FindComponent(refDes.c_str()) != nullptr) {
        AddError(kErrNotPlaced, refDes);
        return nullptr;
    }
    std::string part = partNumber;
    StrToUpper(part.data());
    int32_t slot = 0;
    LibFile* library = nullptr;
    // The slots are searched in order and the first open library with the part wins: a part in
    // slots 2 and 5 comes from slot 2.
    for (; slot < LibraryTable::kSlots && library == nullptr; ++slot) {
        LibFile* open = LibraryFileAt(slot);
        if (open != nullptr && open->HasRecord(LibFile::kComponent, part.c_str())) {
            library = open;
        }
    }
    if (library == nullptr) {
        AddError(kErrNotInLibrary, refDes);
        return nullptr;
    }
    Cmponent stored;
    if (!library->SeekRecord(LibFile::kComponent, part.c_str(), &stored)) {
        AddError(kErrNotInLibrary, refDes);
        return nullptr;
    }
    const std::string patternName = stored.GetAttachedPatternNameString().substr(0, 31);
    // The board may already hold a component of this part. It then has to agree with the library's
    // in its pattern here, and in its contents and pin map below, as one part number cannot stand
    // for two definitions.
    Cmponent* own = Nets(Design()).FindLibComponent(part.c_str());
    if (patternName.empty() ||
        (own != nullptr && StrCompareNoCase(own->GetAttachedPatternNameString().c_str(),
                                            patternName.c_str()) != 0)) {
        AddError(kErrPatternDiffers, refDes);
        return nullptr;
    }
    Pattern storedPattern;
    if (!library->SeekRecord(LibFile::kPattern, patternName.c_str(), &storedPattern)) {
        AddError(kErrNotInLibrary, refDes);
        return nullptr;
    }
    // The styles it read are its own until a load adds them to the board; only its pads count.
    for (const auto* refs : {&storedPattern.PadStyleRefs(), &storedPattern.ViaStyleRefs(),
                             &storedPattern.TextStyleRefs()}) {
        for (StyleObj* style : *refs) {
            delete style;
        }
    }
    storedPattern.ClearStyleRefs();
    const PadPinMap* ownMap = own != nullptr ? own->GetActivePadPinMap() : nullptr;
    // Every pin needs a pad: a 16-pin component on a 14-pad pattern is refused, while spare pads
    // are accepted. The pin maps agree when neither component has one, or when both have the same.
    if (storedPattern.GetPadCount() < stored.GetPinCount() ||
        (own != nullptr &&
         (!own->IsSameAs(&stored) || (ownMap == nullptr) != (stored.GetActivePadPinMap() == nullptr) ||
          (ownMap != nullptr && !ownMap->HasSameMap(stored.GetActivePadPinMap()))))) {
        AddError(kErrNotPlaced, refDes);
        return nullptr;
    }
    Cmponent* component = nullptr;
    Pattern* loaded = nullptr;
    if (!LoadLibComponent(part.c_str(), library->GetPathString().c_str(), component, loaded,
                          false)) {
        AddError(kErrNotPlaced, refDes);
        return nullptr;
    }
    // Held by a unique_ptr from here on, so that each early return below frees the loaded pattern.
    std::unique_ptr<Pattern> pattern(loaded);
    // A true answer from PurgeMissingLayerItems counts as a failure, unlike the two calls after
    // it.
    if (pattern->PurgeMissingLayerItems() || !pattern->SetCompTypeAttr(part.c_str()) ||
        !pattern->Validate()) {
        AddError(kErrNotPlaced, refDes);
        return nullptr;
    }
    pattern->SetLayer(0);
    pattern->UpdateBounds();
    return pattern.release();
}

void CIdfPlacementSection::ImportPlacement(const CIdfPlacementRecord& record) {
    PcbNetMgr& nets = Nets(Design());
    auto* old = dynamic_cast<Pattern*>(nets.FindComponent(record.refDes.c_str()));
    // A component the board lacks comes from a library and is placed as a new one.
    std::unique_ptr<Pattern> fromLibrary;
    if (old == nullptr) {
        fromLibrary.reset(AddComponentFromLibrary(record.partNumber, record.refDes));
        old = fromLibrary.get();
        if (old == nullptr) {
            return;
        }
        // The designator is set before the copy is made from this pattern.
        old->SetName(record.refDes.c_str());
    }
    // All changes are made to a copy, so the component on the board stays as it is when the record
    // turns out to be locked, outside the workspace or impossible to copy.
    auto copy = std::make_unique<Pattern>();
    if (!old->CopyTo(*copy)) {
        return;
    }
    const AppPoint to(FromFileX(record.x), FromFileY(record.y));
    const AppPoint from = copy->GetOrigin();
    // The difference is formed in 64 bits because two valid coordinates far apart can exceed 32:
    // 2000000000 less -1000000000 is 3000000000.
    copy->Translate(AppPoint(static_cast<int32_t>(int64_t{to.x} - from.x),
                             static_cast<int32_t>(int64_t{to.y} - from.y)),
                    0);
    // Degrees become tenths within 0 to 3599: 450 gives 4500 and then 900, while -90 gives -900,
    // to which a full turn is added to make 2700.
    int32_t tenths = static_cast<int32_t>(record.rotation * 10.0) % 3600;
    if (tenths < 0) {
        tenths += 3600;
    }
    copy->SetRotation(tenths);
    const bool bottom = Is(record.boardSide, "BOTTOM");
    // Any text other than BOTTOM means the top side. The copy is flipped only when the two sides
    // differ, so a component already on the right side keeps its orientation.
    if (bottom != (copy->Side() != 0)) {
        copy->Flip(nullptr, 0);
    }
    const Attr* owner = IdfCompAttr(*old);
    // Ownership is read from the old component, not from the record, so a status of ECAD written
    // below takes effect as a lock from the next import on.
    const bool locked = old->IsFixed() || (owner != nullptr && Is(owner->GetValue(), "ECAD"));
    if (locked) {
        // The copy now stands where the file wants it, so comparing it with the old component
        // shows whether the file tried to move it. A locked component that agrees with the file
        // passes without an error.
        if (copy->Side() != old->Side() || copy->GetRotation() != old->GetRotation() ||
            copy->GetOrigin() != old->GetOrigin()) {
            AddError(kErrLocked, record.refDes);
        }
        return;
    }
    for (const char* status : {"MCAD", "ECAD"}) {
        // Only these two states are recorded; any other status leaves the attribute as it was
        // copied.
        if (!Is(record.status, status)) {
            continue;
        }
        if (Attr* mark = IdfCompAttr(*copy)) {
            mark->SetValue(status);
        } else {
            auto attr = std::make_unique<Attr>(MorvelText::kNoStyle);
            attr->SetName(kIdfComponentAttr);
            attr->SetValue(status);
            attr->SetLayer(kIdfCompAttrLayer);
            attr->SetLocation(copy->GetOrigin());
            attr->SetVisibility(DrawObj::kHidden);
            attr->UpdateBounds();
            copy->AddAttr(attr.release());
        }
    }
    // The bounds are renewed after the move and the new attribute, so that the workspace test sees
    // the final extent.
    copy->UpdateBounds();
    if (!InsideWorkspace(Design(), copy->GetBounds())) {
        AddError(kErrComponentOutside, record.refDes);
        return;
    }
    DrawObj* gone = old;
    // The old component comes off before the copy goes on, since both bear the same designator. A
    // component from a library was never on the board, so there is nothing to take off; its
    // original is freed on return.
    if (fromLibrary == nullptr && !nets.UnplaceAndHide(gone)) {
        return;
    }
    Pattern* placed = copy.release();
    if (!nets.PlaceObject(placed, 0, 1)) {
        delete placed;
        return;
    }
    DrawIfDrawing(*placed);
}

bool CIdfPlacementSection::ImportRecords() {
    // The records are independent: one that is refused does not keep the others from being placed.
    for (const auto& record : records) {
        ImportPlacement(static_cast<const CIdfPlacementRecord&>(*record));
    }
    return true;
}
