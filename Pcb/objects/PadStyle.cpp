// Pad and via styles: construction, copies, records, comparison and the style's users.
#include "Pcb/objects/PadStyle.h"

#include <cstring>
#include <new>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/BoardLimits.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/text/TextHooks.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Indexed by the shape's code in memory, giving its code in the file: shape 4 is stored as 11 and
// shape 5 as 4. No value appears twice, so the search in FromFileCode has one answer at most.
// Changing a number here changes the meaning of stored files.
constexpr int32_t kFileCodes[PadShape::kCount] = {0, 1, 2, 3, 11, 4, 5, 6, 7, 8, 12, 9, 10};
constexpr uint8_t kPolyRecord = 5;

bool IsStyleKind(int32_t kind) {
    return kind == ObjKind::kPadStyle || kind == ObjKind::kViaStyle;
}

// A default entry: shape and sizes in mils.
struct DefaultEntry {
    // Entries are listed in the order of these fields, and Create turns the three sizes from mils
    // into units.
    int32_t shape;
    double width;
    double height;
    double spokes;
    int32_t layerClass;
    int32_t layerNumber;
};

// The order must stay that of kFixedRoles, since HasFixedEntries compares class and layer number
// position by position. The thermal's width of 84 is 24 mils more than the 60 mil pad, and its
// spokes are 15 mils wide.
constexpr DefaultEntry kPadDefaults[PadViaStyle::kFixedEntries] = {
    {PadShape::kEllipse, 60, 60, 0, LayerClass::kSignal, 1},
    {PadShape::kEllipse, 60, 60, 0, LayerClass::kSignal, 2},
    {PadShape::kEllipse, 60, 60, 0, LayerClass::kSignal, 0},
    {PadShape::kThermal4At45, 84, 60, 15, LayerClass::kPlane, 0},
    {PadShape::kEllipse, 0, 0, 0, LayerClass::kNonSignal, 0},
};
// The same roles as for pads with a 40 mil shape; the thermal is again 24 mils wider, 64 against
// 40.
constexpr DefaultEntry kViaDefaults[PadViaStyle::kFixedEntries] = {
    {PadShape::kEllipse, 40, 40, 0, LayerClass::kSignal, 1},
    {PadShape::kEllipse, 40, 40, 0, LayerClass::kSignal, 2},
    {PadShape::kEllipse, 40, 40, 0, LayerClass::kSignal, 0},
    {PadShape::kThermal4At45, 64, 40, 15, LayerClass::kPlane, 0},
    {PadShape::kEllipse, 0, 0, 0, LayerClass::kNonSignal, 0},
};

// The roles of the fixed entries: (layer class, layer number).
constexpr int32_t kFixedRoles[PadViaStyle::kFixedEntries][2] = {
    {LayerClass::kSignal, 1}, {LayerClass::kSignal, 2},    {LayerClass::kSignal, 0},
    {LayerClass::kPlane, 0},  {LayerClass::kNonSignal, 0},
};

// The plain fields are compared first, and the outlines only for polygons, so an outline left on
// another shape makes no difference. A polygon entry without an outline equals nothing, not even
// itself.
bool EntriesEqual(const LayerShape& a, const LayerShape& b) {
    if (a.shape != b.shape || a.width != b.width || a.height != b.height ||
        a.layerClass != b.layerClass || a.spokeWidth != b.spokeWidth ||
        a.noCopperPourConnect != b.noCopperPourConnect || a.layerNumber != b.layerNumber) {
        return false;
    }
    if (a.shape != PadShape::kPolygon) {
        return true;
    }
    return a.polygon != nullptr && b.polygon != nullptr && a.polygon->IsEqual(*b.polygon);
}

// Every pad (pad style) or via (via style) of the multi-layer, until the visit says stop.
template <class Visit>
bool EachBoardPad(int32_t padKind, Visit&& visit) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    Layer* multi = layers != nullptr ? layers->GetLayer(PcbLayerMgr::kMultiLayer) : nullptr;
    // No board, no multi-layer or no locator counts as a complete walk with nothing found, so the
    // result is true. False comes only from a visit that asked to stop.
    if (multi == nullptr || multi->GetLocator() == nullptr) {
        return true;
    }
    // The 0 ends the list of kinds.
    const int32_t kinds[] = {padKind, 0};
    LocIter it(multi->GetLocator());
    for (DrawObj* obj = it.StartAll(kinds); obj != nullptr; obj = it.Next()) {
        if (!visit(obj)) {
            return false;
        }
    }
    return true;
}

}  // namespace

int32_t PadShape::ToFileCode(int32_t code) {
    // Codes outside the table give -1 instead of reading past its end.
    return code >= 0 && code < kCount ? kFileCodes[code] : -1;
}

// Searches the table backwards, so file code 11 gives shape 4. A code that is not in the table
// gives -1, which ReadEntry refuses.
int32_t PadShape::FromFileCode(int32_t fileCode) {
    for (int32_t k = 0; k < kCount; ++k) {
        if (kFileCodes[k] == fileCode) {
            return k;
        }
    }
    return -1;
}

// A kind that is neither pad style nor via style is asserted and then treated as a pad style, so
// the rest of the class can rely on one of the two.
PadViaStyle::PadViaStyle(int32_t kindCode, int16_t index) : StyleObj(index) {
    if (!IsStyleKind(kindCode)) {
        ZASSERT_FAILED();
        kindCode = ObjKind::kPadStyle;
    }
    SetKind(kindCode);
}

// A style needs its kind and index, so this constructor asserts when it runs; it still sets a
// valid kind.
PadViaStyle::PadViaStyle() : StyleObj(0) {
    ZASSERT_FAILED();
    SetKind(ObjKind::kPadStyle);
}

PadViaStyle::~PadViaStyle() = default;

// Null stands both for a style whose table has not been made yet and for an index outside it.
const LayerShape* PadViaStyle::GetEntry(int32_t index) const {
    if (shapes == nullptr || index < 0 || index >= GetEntryCount()) {
        return nullptr;
    }
    return (*shapes)[static_cast<size_t>(index)].get();
}

// The caller may change the entry's sizes through the pointer, so the remembered extent is dropped
// before it is handed out. A pointer kept and written through later does not drop it again; fetch
// the entry anew for each change.
LayerShape* PadViaStyle::Entry(int32_t index) {
    ForgetExtent();
    return const_cast<LayerShape*>(GetEntry(index));
}

// Only the first five positions are tested, by class and layer number; further entries may follow
// them in whatever order.
bool PadViaStyle::HasFixedEntries() const {
    if (GetEntryCount() < kFixedEntries) {
        return false;
    }
    for (int32_t i = 0; i < kFixedEntries; ++i) {
        const LayerShape& e = *(*shapes)[static_cast<size_t>(i)];
        if (e.layerClass != kFixedRoles[i][0] || e.layerNumber != kFixedRoles[i][1]) {
            return false;
        }
    }
    return true;
}

// Takes ownership of the entry. The table must exist already, made by Create or Read; running out
// of memory while it grows is reported as false.
bool PadViaStyle::AppendEntry(std::unique_ptr<LayerShape> entry) {
    if (shapes == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ForgetExtent();
    try {
        shapes->push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// A style set to the global swell follows the design's value as it is now, and its own localSwell
// is then ignored. Without a design the global swell is 0.
int32_t PadViaStyle::PlaneSwell() const {
    if (useGlobalSwell == 0) {
        return localSwell;
    }
    const PcbDesign* design = CurrentPcbDesign();
    return design != nullptr ? design->planeSwell : 0;
}

// Fills a fresh style once: an existing shape table or second name is refused. After a failure
// part of the fields may already be set, so the style should be thrown away and not created again.
bool PadViaStyle::Create(const char* newName, const char* description, int32_t hole, bool isPlated,
                         int32_t offsetX, int32_t offsetY, bool withDefaultShapes) {
    if (newName == nullptr || description == nullptr || shapes != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!SetName(newName)) {
        return false;
    }
    if (secondName != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!SetSecondName(description)) {
        return false;
    }
    ForgetExtent();
    holeDiameter = hole;
    // Plating needs a hole: a request for a plated style with hole 0 is stored as not plated.
    plated = isPlated && hole > 0 ? 1 : 0;
    holeOffsetX = offsetX;
    holeOffsetY = offsetY;
    shapes.reset(new (std::nothrow) std::vector<std::unique_ptr<LayerShape>>());
    if (shapes == nullptr) {
        return false;
    }
    // The table stays empty here and the caller has to append the entries itself, as CopyTo does.
    if (!withDefaultShapes) {
        return true;
    }
    const DefaultEntry* defaults = IsPadStyle() ? kPadDefaults : kViaDefaults;
    for (int32_t i = 0; i < kFixedEntries; ++i) {
        auto entry = std::make_unique<LayerShape>();
        entry->shape = defaults[i].shape;
        entry->width = MilsToUnits(defaults[i].width);
        entry->height = MilsToUnits(defaults[i].height);
        entry->spokeWidth = MilsToUnits(defaults[i].spokes);
        entry->layerClass = defaults[i].layerClass;
        entry->layerNumber = defaults[i].layerNumber;
        if (!AppendEntry(std::move(entry))) {
            return false;
        }
    }
    ZASSERT(GetEntryCount() == kFixedEntries);
    // Runs after the entries are in place, because the side is worked out for the finished table.
    UpdateSurfaceSide();
    return true;
}

// The target must be of the same kind and have no shape table yet. A copy that fails midway leaves
// a table in the target, so the same target cannot be used for a second try.
bool PadViaStyle::CopyTo(PadViaStyle& target) const {
    if (target.GetKind() != GetKind() || target.shapes != nullptr || shapes == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string ownName = GetNameString();
    // A name of 39 or more characters is refused before the target is touched; 38 is the longest
    // that can be copied.
    if (ownName.size() >= 39) {
        return false;
    }
    if (!target.Create(ownName.c_str(), secondName ? secondName.get() : "", holeDiameter,
                       plated != 0, holeOffsetX, holeOffsetY, false)) {
        return false;
    }
    // Create derives plating from the hole, so the source's flag is put back exactly as it stands.
    target.plated = plated;
    target.ForgetExtent();
    // Create knows nothing of the swell, the side and the layer span, so they are carried over one
    // by one. A new field of the style has to be added here too, or copies will lose it.
    target.useGlobalSwell = useGlobalSwell;
    target.localSwell = localSwell;
    target.surfaceSide = surfaceSide;
    target.startLayer = startLayer;
    target.endLayer = endLayer;
    for (const auto& source : *shapes) {
        auto entry = std::make_unique<LayerShape>();
        entry->shape = source->shape;
        entry->width = source->width;
        entry->height = source->height;
        entry->spokeWidth = source->spokeWidth;
        entry->layerClass = source->layerClass;
        entry->layerNumber = source->layerNumber;
        entry->noCopperPourConnect = source->noCopperPourConnect;
        if (source->shape == PadShape::kPolygon) {
            if (source->polygon == nullptr) {
                ZASSERT_FAILED();
                return false;
            }
            // Each style owns its outlines, so the polygon is copied in full and not shared.
            entry->polygon = std::make_unique<PolyShape>();
            if (!source->polygon->CopyTo(*entry->polygon)) {
                return false;
            }
        }
        if (!target.AppendEntry(std::move(entry))) {
            return false;
        }
    }
    return true;
}

// --- records ---

bool PadViaStyle::Read(FileObj* stream) {
    // Reads the style's own record, then the names, then one record for each entry up to the end
    // of the list. The style must be new, without a shape table. On false it may be half filled
    // and must not be used.
    const uint8_t own = IsPadStyle() ? kPadStyleRecord : kViaStyleRecord;
    if (!IsOwnRecord(stream, own) || shapes != nullptr) {
        ZASSERT(shapes == nullptr);
        return false;
    }
    ForgetExtent();
    if (!stream->GetInt32(&holeDiameter) || !stream->GetInt32(&holeOffsetX) ||
        !stream->GetInt32(&holeOffsetY)) {
        return false;
    }
    if (!IsBoardLength(holeDiameter) || !IsBoardLength(holeOffsetX) ||
        !IsBoardLength(holeOffsetY)) {
        return false;
    }
    // The record may end after the hole's three values, so the defaults are set first: the global
    // swell is used and the local one is 0.
    useGlobalSwell = 1;
    localSwell = 0;
    if (stream->HasBytesLeft()) {
        uint8_t global = 1;
        int32_t local = 0;
        if (stream->GetByte(&global) && stream->GetInt32(&local)) {
            useGlobalSwell = global != 0 ? 1 : 0;
            localSwell = local;
        }
        if (!IsBoardLength(localSwell)) {
            return false;
        }
    }
    // A record without a layer span means layers 1 to 2.
    if (!stream->HasBytesLeft()) {
        startLayer = 1;
        endLayer = 2;
    } else if (!stream->GetInt16(&startLayer) || !stream->GetInt16(&endLayer)) {
        return false;
    }
    // Without a stored flag the hole decides: a hole of 30 gives plated, a hole of 0 does not. A
    // stored flag replaces this below.
    plated = holeDiameter > 0 ? 1 : 0;
    if (stream->HasBytesLeft()) {
        uint8_t stored = 0;
        if (!stream->GetByte(&stored)) {
            return false;
        }
        // A hole of 0 or less is never plated.
        plated = stored != 0 && holeDiameter > 0 ? 1 : 0;
    }
    // StyleObj reads from a current record, so the stream must first be moved to the one with the
    // second name.
    if (!stream->ReadRecord(kSecondNameRecordType) || !StyleObj::Read(stream)) {
        return false;
    }
    shapes.reset(new (std::nothrow) std::vector<std::unique_ptr<LayerShape>>());
    if (shapes == nullptr) {
        return false;
    }
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        // The end mark is tested before the entry type, as it is the only way out of the loop that
        // succeeds; whatever else is not an entry fails the whole style.
        if (stream->GetRecordType() == FileObj::kListEnd) {
            break;
        }
        if (stream->GetRecordType() != kEntryRecord) {
            return false;
        }
        bool keepGoing = true;
        // The two results mean different things: false is a damaged entry, while keepGoing turned
        // off is the user's choice to stop. Either one ends the reading.
        if (!ReadEntry(stream, keepGoing) || !keepGoing) {
            return false;
        }
    }
    // The lookups index the five fixed entries directly: a table without them is refused.
    if (!HasFixedEntries()) {
        return false;
    }
    UpdateSurfaceSide();
    return true;
}

// Reads one entry from the current record, and for a polygon also the outline record after it. The
// entry joins the table only at the end, so a failed one leaves the table as it was.
bool PadViaStyle::ReadEntry(FileObj* stream, bool& keepGoing) {
    auto entry = std::make_unique<LayerShape>();
    int32_t fileCode = 0;
    int32_t layerClass = 0;
    int32_t layerNumber = 0;
    if (!stream->GetInt16AsInt(&fileCode) || !stream->GetInt32(&entry->width) ||
        !stream->GetInt32(&entry->height) || !stream->GetInt16AsInt(&layerClass) ||
        !stream->GetInt16AsInt(&layerNumber) || !stream->GetInt32(&entry->spokeWidth)) {
        return false;
    }
    // An unknown file code becomes -1 here and is refused by the check on the shape below.
    entry->shape = PadShape::FromFileCode(fileCode);
    if (!IsBoardLength(entry->width) || !IsBoardLength(entry->height) ||
        !IsBoardLength(entry->spokeWidth)) {
        return false;
    }
    // Class and layer number are checked while still in local variables, so an entry never holds
    // values out of range.
    if (entry->shape < 0 || layerClass < LayerClass::kSignal ||
        layerClass > LayerClass::kNonSignal || layerNumber < 0 ||
        layerNumber >= LayerMgr::kMaxLayers) {
        return false;
    }
    entry->layerClass = layerClass;
    entry->layerNumber = layerNumber;
    // Polygons have three more values, placed before the copper pour flag, so they must be read
    // first to keep the stream in step.
    if (entry->shape == PadShape::kPolygon) {
        int16_t sides = 0;
        int16_t rotation = 0;
        int32_t size = 0;
        if (!stream->GetInt16(&sides) || !stream->GetInt16(&rotation) || !stream->GetInt32(&size)) {
            return false;
        }
        if (!IsBoardLength(size)) {
            return false;
        }
        entry->polygon = std::make_unique<PolyShape>(sides, rotation, size);
    }
    // The flag may be absent, and the entry then keeps its default.
    if (stream->HasBytesLeft() && !stream->GetByte(&entry->noCopperPourConnect)) {
        return false;
    }
    // Brought to 0 or 1, because EntriesEqual compares the flags as numbers and a stored 5 would
    // otherwise differ from a stored 1.
    entry->noCopperPourConnect = entry->noCopperPourConnect != 0 ? 1 : 0;
    if (entry->polygon != nullptr) {
        if (!stream->ReadRecord(kPolyRecord) || !entry->polygon->Outline().Read(stream) ||
            !IsBoardRect(entry->polygon->GetOutline().GetBounds())) {
            return false;
        }
        // An outline that fails the test is replaced by a rectangle of the entry's width and
        // height, and the user is asked whether to go on. The entry is appended whatever the
        // answer; any answer but 1 then makes Read give up.
        if (!entry->polygon->IsValid(true)) {
            entry->polygon.reset();
            entry->shape = PadShape::kRect;
            const std::string styleName = GetNameString();
            keepGoing =
                WarningBox(kButtonsYesNo, kBadPolygonMessage, nullptr, styleName.c_str()) == 1;
        }
    }
    return AppendEntry(std::move(entry));
}

// Writes what Read expects in the same order, and always with the swell, span and plating fields
// that Read accepts as absent.
bool PadViaStyle::Write(FileObj* stream) {
    if (stream == nullptr || shapes == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!stream->BeginRecord(IsPadStyle() ? kPadStyleRecord : kViaStyleRecord) ||
        !stream->PutInt32(holeDiameter) || !stream->PutInt32(holeOffsetX) ||
        !stream->PutInt32(holeOffsetY) || !stream->PutByte(useGlobalSwell) ||
        !stream->PutInt32(localSwell) || !stream->PutInt16(startLayer) ||
        !stream->PutInt16(endLayer) || !stream->PutByte(plated) || !stream->EndRecord()) {
        return false;
    }
    if (!StyleObj::Write(stream)) {
        return false;
    }
    // Table order is kept, since Read requires the fixed entries in the first five places.
    for (const auto& entry : *shapes) {
        if (!WriteEntry(stream, *entry)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}

bool PadViaStyle::WriteEntry(FileObj* stream, const LayerShape& entry) const {
    const bool isPolygon = entry.shape == PadShape::kPolygon;
    if (isPolygon && entry.polygon == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The shape goes out under its file code, not its code in memory, so shape 4 is written as 11.
    if (!stream->BeginRecord(kEntryRecord) ||
        !stream->PutInt16(static_cast<int16_t>(PadShape::ToFileCode(entry.shape))) ||
        !stream->PutInt32(entry.width) || !stream->PutInt32(entry.height) ||
        !stream->PutInt16(static_cast<int16_t>(entry.layerClass)) ||
        !stream->PutInt16(static_cast<int16_t>(entry.layerNumber)) ||
        !stream->PutInt32(entry.spokeWidth)) {
        return false;
    }
    if (isPolygon &&
        (!stream->PutInt16(entry.polygon->sides) || !stream->PutInt16(entry.polygon->rotation) ||
         !stream->PutInt32(entry.polygon->size))) {
        return false;
    }
    if (!stream->PutByte(entry.noCopperPourConnect) || !stream->EndRecord()) {
        return false;
    }
    // The outline is a record of its own, so it can start only after the entry's record has ended.
    return !isPolygon || entry.polygon->GetOutline().Write(stream);
}

// --- the style operations ---

bool PadViaStyle::IsSameStyle(const StyleObj& otherBase) const {
    // Pad and via styles may be compared with each other: the kinds need not be equal, and the
    // names play no part in the result.
    if (!IsStyleKind(otherBase.GetKind())) {
        ZASSERT_FAILED();
        return false;
    }
    const auto& other = static_cast<const PadViaStyle&>(otherBase);
    if (holeDiameter != other.holeDiameter || plated != other.plated ||
        holeOffsetX != other.holeOffsetX || holeOffsetY != other.holeOffsetY ||
        useGlobalSwell != other.useGlobalSwell || GetEntryCount() != other.GetEntryCount()) {
        return false;
    }
    // The local swell counts only when it is in use. Two styles on the global swell with local
    // values 5 and 8 are still the same.
    if (useGlobalSwell == 0 && localSwell != other.localSwell) {
        return false;
    }
    // The direction of the span does not matter: layers 1 to 2 equal layers 2 to 1.
    const bool sameSpan = startLayer == other.startLayer && endLayer == other.endLayer;
    const bool swappedSpan = startLayer == other.endLayer && endLayer == other.startLayer;
    if (!sameSpan && !swappedSpan) {
        return false;
    }
    // Entries are matched by content and not by position, so the same shapes listed in another
    // order still make the same style. The first entry of the other style without an equal here
    // ends the search.
    for (int32_t i = 0; i < other.GetEntryCount(); ++i) {
        const LayerShape& wanted = *other.GetEntry(i);
        bool found = false;
        for (int32_t j = 0; j < GetEntryCount() && !found; ++j) {
            found = EntriesEqual(*GetEntry(j), wanted);
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

// Asks in turn the current prototype and the selection, the pads or vias on the board, and the
// patterns, and stops at the first user found.
bool PadViaStyle::IsInUse() const {
    if (IsUsedByPrototypeOrSelection()) {
        return true;
    }
    const int32_t padKind = IsPadStyle() ? ObjKind::kPad : ObjKind::kVia;
    // The visit goes on while objects do not use the style, so false from the walk means that a
    // user was found.
    const bool padsFree =
        EachBoardPad(padKind, [this](DrawObj* obj) { return !obj->UsesStyle(this); });
    if (!padsFree) {
        return true;
    }
    return GetBoardNetHooks().AnyPatternUsesStyle(this);
}

bool PadViaStyle::IsUsedByPrototypeOrSelection() const {
    const int32_t padKind = IsPadStyle() ? ObjKind::kPad : ObjKind::kVia;
    // The style at index 0 is not counted as used just because the current prototype holds it.
    if (GetIndex() != 0) {
        const DrawObj* prototype = GetTextHooks().GetCurrentObject(padKind);
        if (prototype != nullptr && prototype->UsesStyle(this)) {
            return true;
        }
    }
    if (Design* design = CurrentDesign) {
        std::vector<DrawObj*> selection;
        GetDesignHooks().GetSelection(design->selectTool, selection);
        for (DrawObj* obj : selection) {
            // Patterns are asked as well as pads, since a selected pattern can use the style
            // through its own pads.
            if (obj != nullptr &&
                (obj->GetKind() == ObjKind::kPad || obj->GetKind() == ObjKind::kPattern) &&
                obj->UsesStyle(this)) {
                return true;
            }
        }
    }
    return false;
}

// Stops at the first pad or via that does not fit the style, and the patterns are then not asked
// at all. True means that every user accepted it.
bool PadViaStyle::UpdateUsers() {
    const int32_t padKind = IsPadStyle() ? ObjKind::kPad : ObjKind::kVia;
    if (!EachBoardPad(padKind, [this](DrawObj* obj) { return obj->FitsWithStyle(this); })) {
        return false;
    }
    return GetBoardNetHooks().AllPatternsFitStyle(this);
}

// Tools are found by diameter and plating together, so a plated and an unplated hole of the same
// size are separate lookups. With no assignment the result is -1.
int16_t PadViaStyle::GetDrillTool() const {
    int16_t tool = -1;
    if (!GetBoardDrillHooks().FindToolAssignment(holeDiameter, plated != 0, tool)) {
        return -1;
    }
    return tool;
}
