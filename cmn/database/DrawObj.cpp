// The drawing-object base: defaults of the virtual table, the base and bounds records, net
// membership, connectivity and dimension links, and the draw-order section reader.
#include "cmn/database/DrawObj.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <unordered_map>

#include "cmn/database/Design.h"
#include "cmn/database/SideListGrid.h"
#include "cmn/docobjects/DimensionMgr.h"
#include "cmn/files/FileObj.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/ShapeUtils.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

namespace {

// None of the hooks are owned. With the shell or net hooks null, the methods that need them do
// without or report an internal failure; null dimension hooks have a fallback in
// GetDrawObjDimensionHooks.
DrawObjShellHooks* gShellHooks = nullptr;
DrawObjNetHooks* gNetHooks = nullptr;
DrawObjDimensionHooks* gDimensionHooks = nullptr;

// Record types of the draw-order section. An item record can stand directly in the section or
// inside the list of a layer record.
constexpr uint8_t kDrawOrderRecord = 0xAD;
constexpr uint8_t kDrawOrderItemRecord = 0xAE;
constexpr uint8_t kLayerDrawOrderRecord = 0xAF;

// One pixel more on a side, without leaving the int32 range.
int32_t Grow(int32_t v, int32_t by) {
    // The sum is made in 64 bits because signed 32-bit overflow is undefined. The largest int32
    // grown by 1 stays the largest int32 instead of turning negative.
    int64_t r = int64_t{v} + by;
    if (r > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (r < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(r);
}

}  // namespace

// Each setter answers the hooks it replaces, so that a caller can put them back afterwards.
DrawObjShellHooks* SetDrawObjShellHooks(DrawObjShellHooks* hooks) {
    DrawObjShellHooks* old = gShellHooks;
    gShellHooks = hooks;
    return old;
}
DrawObjNetHooks* SetDrawObjNetHooks(DrawObjNetHooks* hooks) {
    DrawObjNetHooks* old = gNetHooks;
    gNetHooks = hooks;
    return old;
}
DrawObjDimensionHooks* SetDrawObjDimensionHooks(DrawObjDimensionHooks* hooks) {
    DrawObjDimensionHooks* old = gDimensionHooks;
    gDimensionHooks = hooks;
    return old;
}
DrawObjShellHooks* GetDrawObjShellHooks() {
    return gShellHooks;
}
DrawObjNetHooks* GetDrawObjNetHooks() {
    return gNetHooks;
}
DrawObjDimensionHooks* GetDrawObjDimensionHooks() {
    // Unlike the shell and net getters this one does not answer null, so Read and Write call
    // through it without a test.
    return gDimensionHooks != nullptr ? gDimensionHooks : &DimensionMgrLinkHooks();
}

DrawObj::DrawObj() {
    SetKind(ObjKind::kDrawObj);
}

// Connectivity and dimension links are not taken over. Their tables are keyed by the object's
// address, so the copy has no entry of its own there; CopyDimensionLinksFrom carries the links
// across when they are wanted.
DrawObj::DrawObj(const DrawObj& other)
    : MorvelObj(other),
      layer(other.layer),
      bounds(other.bounds),
      netIndex(other.netIndex),
      fixed(other.fixed),
      routeLock(other.routeLock),
      selected(other.selected),
      dragging(other.dragging),
      rubberBand(other.rubberBand),
      checkMark(other.checkMark),
      visibility(other.visibility),
      flipped(other.flipped),
      marks(other.marks),
      highlight(other.highlight) {}

// Keyed by address, so an entry must go with its object. Otherwise a later object at the same
// address would find the old record.
struct DrawObj::ConnectivityTable {
    std::unordered_map<const DrawObj*, ConnectivityRecord> records;
};

DrawObj::ConnectivityTable& DrawObj::Connectivity() {
    // Never destroyed: objects may still go after the statics.
    static auto* table = new ConnectivityTable;
    return *table;
}

// Leaving the net's list is the net's business, before the object goes.
DrawObj::~DrawObj() {
    // The flag saves a table lookup for objects whose connectivity is absent or sits in their own
    // room.
    if (connectivityInTable) {
        Connectivity().records.erase(this);
    }
    DropDimensionLinks();
}

// --- Records ---

namespace {

// The base record as written today: net, old layer, visibility, flip, serial, fixed, no
// dimension links, layer.
struct WholeBaseRecord {
    // Net 2, old layer 1, visibility 1, flip 1, serial 4, fixed 1, link count 2 and layer 2 make
    // 14 bytes.
    static constexpr int32_t kBytes = 14;
    int16_t net = 0;
    uint8_t visibility = 0;
    uint8_t flipped = 0;
    int32_t serial = 0;
    uint8_t fixed = 0;
    int16_t layer = 0;
};

// The cast brings back the sign: bytes read as 0xFFFF give -1.
int16_t Int16At(const uint8_t* b) {
    return static_cast<int16_t>(FileObj::UInt16At(b));
}

// Nearly every base record read is whole and without dimension links: its fields are taken
// at once. False, with nothing consumed, for any other record.
bool TakeWholeBaseRecord(FileObj* stream, WholeBaseRecord& record) {
    // The length is measured from the cursor, so only what is still unread counts.
    if (stream->GetRecordLength() - stream->GetRecordCursor() != WholeBaseRecord::kBytes) {
        return false;
    }
    const uint8_t* at = stream->GetRecordBuffer() + stream->GetRecordCursor();
    // Offset 10 holds the link count, and it is tested before TakeBytes moves the cursor, so a
    // refused record is still unread for the other path. With 14 bytes left, a count of 1 would
    // need 4 bytes where only 2 follow, and the field-by-field read then refuses it.
    if (Int16At(at + 10) != 0 || stream->TakeBytes(WholeBaseRecord::kBytes) == nullptr) {
        return false;
    }
    // The byte at offset 2, the old layer, is passed over because the 16-bit layer at offset 12
    // takes its place.
    record.net = Int16At(at);
    record.visibility = at[3];
    record.flipped = at[4];
    record.serial = static_cast<int32_t>(FileObj::UInt32At(at + 5));
    record.fixed = at[9];
    record.layer = Int16At(at + 12);
    return true;
}

}  // namespace

bool DrawObj::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The caller has already read the base record; this method reads the bounds record that
    // follows by itself.
    if (stream->GetRecordType() != kBaseRecord) {
        return false;
    }
    // The whole record at once sets what the field-by-field read below sets.
    if (WholeBaseRecord whole; TakeWholeBaseRecord(stream, whole)) {
        netIndex = whole.net;
        // Only the low two bits count, so a stored 7 becomes 3. The field-by-field path masks the
        // same way.
        visibility = whole.visibility & 3;
        flipped = whole.flipped & 3;
        fixed = whole.fixed & 3;
        layer = whole.layer;
        // Links the object held before the read must not survive it, since this record carries
        // none.
        DropDimensionLinks();
        // The object is entered under the serial number found in the file, which is not stored
        // into the object. Without a design or an id map the number is simply dropped.
        if (Design* design = CurrentDesign; design != nullptr && design->idMap != nullptr) {
            design->idMap->Add(whole.serial, this);
        }
        return stream->ReadRecord(kBoundsRecord) && bounds.Read(stream);
    }
    int16_t net = 0;
    uint8_t oldLayer = 0;
    uint8_t vis = 0;
    uint8_t flip = 0;
    if (!stream->GetInt16(&net) || !stream->GetByte(&oldLayer) || !stream->GetByte(&vis) ||
        !stream->GetByte(&flip)) {
        return false;
    }
    netIndex = net;
    // The old layer is a signed byte, so 0xFF means -1. It stands only if the record ends before
    // the 16-bit layer.
    layer = static_cast<int8_t>(oldLayer);
    visibility = vis & 3;
    flipped = flip & 3;
    // This is the value for a record that ends before its fixed byte.
    fixed = kNotFixed;
    DropDimensionLinks();

    Design* design = CurrentDesign;
    // From here on each field is optional. A shorter record just stops, and the fields it lacks
    // keep the values set above; a field that begins but cannot be read fails the whole read.
    if (stream->HasBytesLeft()) {
        int32_t saved = 0;
        if (!stream->GetInt32(&saved)) {
            return false;
        }
        if (design != nullptr && design->idMap != nullptr) {
            design->idMap->Add(saved, this);
        }
    }
    if (stream->HasBytesLeft()) {
        uint8_t f = 0;
        if (!stream->GetByte(&f)) {
            return false;
        }
        fixed = f & 3;
    }
    if (stream->HasBytesLeft()) {
        int16_t n = 0;
        if (!stream->GetInt16(&n)) {
            return false;
        }
        // The count comes from the file: it must fit the bytes the record still holds.
        int32_t left = stream->GetRecordLength() - stream->GetRecordCursor();
        // A link takes two 16-bit values, 4 bytes in all: a count of 10 with 30 bytes left is
        // refused before anything is allocated. The product is made in 32 bits, where the largest
        // count still fits.
        if (n < 0 || int32_t{n} * 4 > left) {
            return false;
        }
        if (n > 0) {
            DimensionLinks& dims = MakeDimensionLinks();
            try {
                dims.ids.resize(static_cast<size_t>(n));
                dims.points.resize(static_cast<size_t>(n));
            } catch (const std::bad_alloc&) {
                // If the second list cannot grow, the first is already sized, so both go rather
                // than stay unequal.
                DropDimensionLinks();
                return false;
            }
            // All ids come first and then all points, in the order Write puts them: two links are
            // stored as id, id, point, point.
            for (auto* arr : {&dims.ids, &dims.points}) {
                for (int32_t& v : *arr) {
                    int16_t value = 0;
                    if (!stream->GetInt16(&value)) {
                        return false;
                    }
                    v = value;
                }
            }
            // Registration waits until both lists are filled, so the hook can already read the
            // object's links.
            if (design != nullptr && design->dimensionMgr != nullptr) {
                GetDrawObjDimensionHooks()->RegisterObject(design->dimensionMgr, this);
            }
        }
    }
    if (stream->HasBytesLeft()) {
        int16_t l = 0;
        if (!stream->GetInt16(&l)) {
            return false;
        }
        // The 16-bit layer overrides the one taken from the old layer byte.
        layer = l;
    }
    // Surplus bytes are reported, but the read goes on, because ReadRecord moves to the bounds
    // record next.
    if (stream->HasBytesLeft()) {
        ZASSERT_FAILED();
    }
    if (!stream->ReadRecord(kBoundsRecord)) {
        return false;
    }
    return bounds.Read(stream);
}

bool DrawObj::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Every step hangs on ok, so the first failure stops all later output and reaches the caller
    // as false.
    bool ok = stream->BeginRecord(kBaseRecord);
    ok = ok && stream->PutInt16(static_cast<int16_t>(netIndex & 0xFFFF));
    // The old layer byte is written as 0. The real layer goes at the end of the record, where both
    // reading paths find it.
    ok = ok && stream->PutByte(0);
    ok = ok && stream->PutByte(visibility);
    ok = ok && stream->PutByte(flipped);
    ok = ok && stream->PutInt32(serial);
    ok = ok && stream->PutByte(fixed);
    Design* design = CurrentDesign;
    ZASSERT(design != nullptr);
    // Links are written only when there is a dimension manager and its hook says they are stored.
    // With no design the assertion reports it and the record goes out without links.
    bool links = design != nullptr && design->dimensionMgr != nullptr &&
                 GetDrawObjDimensionHooks()->LinksStored(design->dimensionMgr);
    if (links) {
        const std::vector<int32_t>& dimensionIds = DimensionIds();
        const std::vector<int32_t>& dimensionPoints = DimensionPoints();
        ZASSERT(dimensionIds.size() == dimensionPoints.size());
        size_t n = std::min(dimensionIds.size(), dimensionPoints.size());
        // The count is stored as a signed 16-bit value, so 32767 links are the most a record can
        // hold; a larger count would come back negative.
        if (n > static_cast<size_t>(std::numeric_limits<int16_t>::max())) {
            return false;
        }
        ok = ok && stream->PutInt16(static_cast<int16_t>(n));
        for (size_t i = 0; ok && i < n; ++i) {
            ok = stream->PutInt16(static_cast<int16_t>(dimensionIds[i] & 0xFFFF));
        }
        for (size_t i = 0; ok && i < n; ++i) {
            ok = stream->PutInt16(static_cast<int16_t>(dimensionPoints[i] & 0xFFFF));
        }
    } else {
        // An explicit zero count keeps the record at 14 bytes, the form TakeWholeBaseRecord reads
        // in one step.
        ok = ok && stream->PutInt16(0);
    }
    ok = ok && stream->PutInt16(layer);
    ok = ok && stream->EndRecord();
    return ok && bounds.Write(stream);
}

// --- Defaults of the table ---

bool DrawObj::IsNetNode() const {
    return false;
}
// Only the number changes here, not the net's own list. DetachFromNet does nothing once the index
// is 0, so leave the old net before changing the index and call AttachToNet after it.
void DrawObj::SetNetIndex(int32_t index) {
    netIndex = index;
}

bool DrawObj::IsEqual(const DrawObj* other) const {
    // Every class that is compared answers for itself.
    ZASSERT_FAILED();
    return false;
}

bool DrawObj::HasSameShape(const DrawObj* other) const {
    return false;
}
int8_t DrawObj::IsVisible() const {
    return 1;
}
void DrawObj::SelectIfMatching(const DrawObj* prototype) {}
void DrawObj::SetSelected(bool on) {
    selected = on ? 1 : 0;
}
// The base object has no parts: the part methods from here on find nothing, allow nothing and
// ignore notices. A class made of parts has to override the ones it supports.
DrawObj* DrawObj::ReplacePart(DrawObj* part, DrawObj* newPart) {
    return nullptr;
}
void DrawObj::OnPartModified(DrawObj* part) {}
void DrawObj::OnPartDeleted(DrawObj* part) {}
bool DrawObj::CanPickPart(const DrawObj* part) const {
    return false;
}
bool DrawObj::CanCopyPart(const DrawObj* part) const {
    return false;
}
bool DrawObj::CanDeletePart(const DrawObj* part) const {
    return false;
}
bool DrawObj::CanEditPart(const DrawObj* part) const {
    return false;
}
DrawObj* DrawObj::FindPartAt(const AppPoint& point, int32_t onLayer, int32_t n) {
    return nullptr;
}
std::string DrawObj::GetAttributeText(const char* name) const {
    return {};
}
uint8_t DrawObj::GetHighlightColor(int32_t flag) const {
    return highlight;
}
void DrawObj::SetHighlightColor(uint8_t color) {
    highlight = color;
}
void DrawObj::SetDragging(bool on) {
    dragging = on ? 1 : 0;
}

void DrawObj::SetFixed(uint8_t value) {
    // 0xFF is the one special input and gives the mixed state. Any other non-zero value, 5 for
    // example, gives kFixed.
    if (value == 0xFF) {
        fixed = kFixedMixed;
    } else {
        fixed = value != 0 ? kFixed : kNotFixed;
    }
}

void DrawObj::SetRouteLock(uint8_t lock) {
    // Only bit 0 is kept, so 1 and 3 lock while 2 does not.
    routeLock = lock & 1;
}

bool DrawObj::GetOutline(AppPoly& polygon, int32_t distance, int32_t onLayer, int32_t style) const {
    return false;
}

Shape* DrawObj::GetShape(int32_t onLayer, int32_t clearance, bool exact) const {
    return nullptr;
}

bool DrawObj::QueryFlag(int32_t code) const {
    return false;
}
void DrawObj::SetLayer(int16_t l) {
    layer = l;
}
bool DrawObj::UsesStyle(const StyleObj* style) const {
    return false;
}
void DrawObj::ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) {}
bool DrawObj::FitsWithStyle(const StyleObj* style) const {
    return true;
}

bool DrawObj::IntersectsObject(int32_t clearance, int32_t value, const DrawObj* other) const {
    if (other == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    AppPoly mine;
    AppPoly theirs;
    // The clearance widens this object's outline only, so it is counted once. An object that gives
    // no outline, which is the base default, intersects nothing.
    if (!GetOutline(mine, clearance, 0, 1) || !other->GetOutline(theirs, 0, 0, 1)) {
        return false;
    }
    return mine.Overlaps(theirs);
}

bool DrawObj::IntersectsShape(int32_t clearance, int32_t ignored, const Shape* shape) const {
    if (shape == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    AppPoly outline;
    if (!GetOutline(outline, clearance, 0, 1)) {
        return false;
    }
    // The clearance is already in the outline, so the shape is tested as it is.
    return shape->TouchesPolygon(AbstractPolygon(outline));
}

bool DrawObj::ContainsPointOnLayer(int32_t clearance, int32_t ignored,
                                   const AppPoint& point) const {
    AppPoly outline;
    if (!GetOutline(outline, clearance, 0, 1)) {
        return false;
    }
    // A point within the clearance of the object counts as inside, because the outline was asked
    // for at that distance.
    return outline.IsInside(point);
}

bool DrawObj::IsPushable() const {
    return false;
}
bool DrawObj::CanBePushed() const {
    return false;
}
bool DrawObj::IsOrtho45() const {
    return false;
}
bool DrawObj::IsOctilinearTrace() const {
    return false;
}
bool DrawObj::IsMovable() const {
    return false;
}
const Line* DrawObj::AsLine() const {
    return nullptr;
}
bool DrawObj::IsOnGrid() const {
    return false;
}
bool DrawObj::CanEditHandles(bool show) {
    return true;
}
void DrawObj::ShowHandles() {}
void DrawObj::HideHandles() {}
bool DrawObj::HandleAt(const AppPoint& point) {
    return false;
}

// The duplicate starts outside any net and not fixed, whatever the source was. A failed Clone
// passes through as null.
DrawObj* DrawObj::Duplicate() const {
    DrawObj* copy = Clone();
    if (copy != nullptr) {
        copy->SetNetIndex(0);
        copy->fixed = kNotFixed;
    }
    return copy;
}

void DrawObj::Redraw() {
    Draw(0, 0);
}

bool DrawObj::WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                          int32_t fixedWidth) {
    // The base writes nothing and answers true, so an object with nothing to report does not look
    // like a failure.
    return true;
}

bool DrawObj::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    return true;
}

void DrawObj::Invalidate(bool erase) {
    APort* port = CurrentPort;
    AView* view = CurrentView;
    // Without a current port or view there is nothing on screen to refresh, so this is no error.
    if (port == nullptr || view == nullptr) {
        return;
    }
    plat::DevRect r;
    if (!port->RectToDevice(bounds, r)) {
        ZASSERT_FAILED();
        return;
    }
    // The edges must be in order before they are grown, since mapping to the device can turn an
    // axis round. Edges at 40 and 10 become 10 and 40, then 9 and 41; grown unordered they would
    // shrink to 39 and 11.
    r = plat::NormalisedRect(r.left, r.top, r.right, r.bottom);
    r.left = Grow(r.left, -1);
    r.top = Grow(r.top, -1);
    r.right = Grow(r.right, 1);
    r.bottom = Grow(r.bottom, 1);
    if (gShellHooks != nullptr) {
        gShellHooks->InvalidateViewRect(view, r, erase);
    }
}

bool DrawObj::CompleteMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    return EndMove(point, offset, rect);
}

bool DrawObj::Flip(const AppPoint* centre, int32_t flag) {
    return true;
}
bool DrawObj::GetPickText(char* buffer, int32_t length, int32_t flag) {
    return false;
}
bool DrawObj::ApplyPrototype(const DrawObj* prototype) {
    return true;
}

APopupMenu* DrawObj::MakeObjectMenu(bool withToolEntry) const {
    // One list ended by zero serves both menus: starting one entry later leaves out the tool
    // entry. It is static, so the pointer passed on stays valid after the call.
    static constexpr uint32_t kWithTool[] = {2163, 2044, 2045, 0};
    if (gShellHooks == nullptr) {
        return nullptr;
    }
    return gShellHooks->CreateObjectMenu(withToolEntry ? kWithTool : kWithTool + 1);
}

APopupMenu* DrawObj::GetPopupMenu() {
    return MakeObjectMenu(true);
}

DrawObj* DrawObj::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    return nullptr;
}

bool DrawObj::Explode(MorvelSList** list, bool flag) {
    return false;
}
void DrawObj::MakeNameUnique() {}
bool DrawObj::GetReferencePoint(AppPoint& point) const {
    return false;
}

void DrawObj::ClearDimensionLinks() {
    DropDimensionLinks();
}

// The object model runs on one thread; entries are nodes, so references to them stay valid
// while others come and go.
struct DrawObj::DimensionLinkTable {
    // An entry is made by MakeDimensionLinks and removed by DropDimensionLinks, which also set and
    // clear hasDimensionLinks. Going round them would let the flag and the table disagree.
    std::unordered_map<const DrawObj*, DimensionLinks> links;
};

DrawObj::DimensionLinkTable& DrawObj::DimensionTable() {
    // Never destroyed: objects may still go after the statics.
    static auto* table = new DimensionLinkTable;
    return *table;
}

DrawObj::DimensionLinks* DrawObj::FindDimensionLinks() const {
    // Objects without links, by the flag, are answered without a hash lookup.
    if (!hasDimensionLinks) {
        return nullptr;
    }
    auto& links = DimensionTable().links;
    const auto it = links.find(this);
    return it != links.end() ? &it->second : nullptr;
}

void DrawObj::DropDimensionLinks() {
    if (hasDimensionLinks) {
        // This frees both lists, so a reference obtained from MakeDimensionLinks or DimensionIds
        // must not be used afterwards.
        DimensionTable().links.erase(this);
        hasDimensionLinks = 0;
    }
}

int32_t DrawObj::GetDimensionLinkCount() const {
    const DimensionLinks* links = FindDimensionLinks();
    return links != nullptr ? static_cast<int32_t>(links->ids.size()) : 0;
}

bool DrawObj::AnyHasDimensionLinks() {
    // This asks about all objects together: the table has an entry for each object whose links
    // were made and not yet dropped.
    return !DimensionTable().links.empty();
}

const DrawObj::DimensionLinks& DrawObj::Links() const {
    // One shared empty pair stands in for objects without links, so callers need no null test. A
    // reference to it stays empty even if the object gains links later and must then be fetched
    // again.
    static const DimensionLinks kNone;
    const DimensionLinks* links = FindDimensionLinks();
    return links != nullptr ? *links : kNone;
}

const std::vector<int32_t>& DrawObj::DimensionIds() const {
    return Links().ids;
}

const std::vector<int32_t>& DrawObj::DimensionPoints() const {
    return Links().points;
}

void DrawObj::CopyDimensionLinksFrom(const DrawObj& other) {
    if (&other == this) {
        return;
    }
    const DimensionLinks* source = other.FindDimensionLinks();
    // A source with an empty list counts as having no links, so this object's entry is removed
    // rather than left empty.
    if (source == nullptr || source->ids.empty()) {
        DropDimensionLinks();
        return;
    }
    // The copy is finished before this object's entry is touched. If memory runs out while
    // copying, the existing links are unchanged, and the move that follows needs no new list
    // storage.
    DimensionLinks copy = *source;
    MakeDimensionLinks() = std::move(copy);
}

DrawObj::DimensionLinks& DrawObj::MakeDimensionLinks() {
    // The index operator finds the existing entry or makes an empty one. The flag is set only
    // afterwards, so a failed insertion does not leave it claiming an entry.
    DimensionLinks& links = DimensionTable().links[this];
    hasDimensionLinks = 1;
    return links;
}

void DrawObj::AttachToNet() {
    // Index 0 means no net, so there is no list to join. The index must therefore be set before
    // this call.
    if (netIndex == 0) {
        return;
    }
    Design* design = CurrentDesign;
    if (design == nullptr || design->netMgr == nullptr || gNetHooks == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // A refusal by the hook is only reported; netIndex keeps its value and the caller gets no
    // answer.
    if (!gNetHooks->AddObjectToNet(design->netMgr, this)) {
        ZASSERT_FAILED();
    }
}

void DrawObj::DetachFromNet(int32_t flag) {
    // An object outside any net has nothing to leave, so this is not a failure. The index itself
    // is not cleared here.
    if (netIndex == 0) {
        return;
    }
    Design* design = CurrentDesign;
    if (design == nullptr || design->netMgr == nullptr || gNetHooks == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (!gNetHooks->RemoveObjectFromNet(design->netMgr, this, flag)) {
        ZASSERT_FAILED();
    }
}

bool DrawObj::ReadExchange() {
    return false;
}
bool DrawObj::WriteExchange(int32_t flag, void* context) {
    return false;
}

// --- Non-virtual operations ---

void DrawObj::CopyBaseFields(const DrawObj& other) {
    // Connections stay in their side list while they change.
    if (GetKind() == ObjKind::kFromTo) {
        // The notice is given before any field is overwritten.
        NoteConnectionMoved();
    }
    // Selection, dragging, marks and the route lock stay the target's own, unlike in the copy
    // constructor. Dimension links and connectivity are not touched either.
    bounds = other.bounds;
    layer = other.layer;
    netIndex = other.netIndex;
    visibility = other.visibility;
    flipped = other.flipped;
    fixed = other.fixed;
    highlight = other.highlight;
}

bool DrawObj::CopyFrom(DrawObj* other) const {
    if (other == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The copy runs from this object into other.
    other->CopyBaseFields(*this);
    return true;
}

ConnectivityRef DrawObj::MakeConnectedObjects() {
    if (!connectivityInTable) {
        // A class that has room for connectivity in the object itself is used first; the table
        // serves the rest. Once a record is in the table, later calls skip this and keep finding
        // it there.
        if (const ConnectivityRoomAt own = OwnConnectivityRoom(); own.objects != nullptr) {
            hasConnectivity = 1;
            return {*own.objects, *own.group};
        }
    }
    hasConnectivity = 1;
    connectivityInTable = 1;
    // try_emplace leaves a record that already exists as it is, so a repeated call answers the
    // same connections and group.
    return Connectivity().records.try_emplace(this).first->second;
}

void DrawObj::SetConnectionGroup(int32_t group) {
    GetConnectedObjects()->group = group;
}

int32_t DrawObj::UpdateNetConnections() {
    // Testing the flag first keeps this from asking for a record the object does not have; the
    // answer is then 0.
    if (!hasConnectivity) {
        return 0;
    }
    ConnectivityRef connectivity = GetConnectedObjects();
    Design* design = CurrentDesign;
    if (design == nullptr || design->netMgr == nullptr || gNetHooks == nullptr) {
        ZASSERT_FAILED();
        // When the refresh cannot run, the group is answered as it stands.
        return connectivity->group;
    }
    if (netIndex == 0) {
        ZASSERT_FAILED();
        return connectivity->group;
    }
    if (!gNetHooks->RefreshNetConnectivity(design->netMgr, netIndex)) {
        ZASSERT_FAILED();
    }
    // The group is read after the refresh, so the answer includes any change the refresh made to
    // it.
    return connectivity->group;
}

int32_t DrawObj::GetNetClassIndex() const {
    // 0 is the answer for an object outside any net and also after each internal failure below, so
    // callers cannot tell these apart.
    if (netIndex == 0) {
        return 0;
    }
    Design* design = CurrentDesign;
    if (design == nullptr || design->netMgr == nullptr || gNetHooks == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    int32_t classNumber = 0;
    if (!gNetHooks->GetNetClassNumber(design->netMgr, netIndex, classNumber)) {
        ZASSERT_FAILED();
        return 0;
    }
    return classNumber;
}

bool DrawObj::AddDimensionLink(int32_t dimensionId, int32_t pointNumber) {
    DimensionLinks& dims = MakeDimensionLinks();
    std::vector<int32_t>& dimensionIds = dims.ids;
    std::vector<int32_t>& dimensionPoints = dims.points;
    ZASSERT(dimensionIds.size() == dimensionPoints.size());
    size_t n = std::min(dimensionIds.size(), dimensionPoints.size());
    for (size_t i = 0; i < n; ++i) {
        // A link is the pair of dimension and point. Adding 7 with point 1 twice keeps one entry
        // and still answers true, while 7 with point 2 becomes a second entry.
        if (dimensionIds[i] == dimensionId && dimensionPoints[i] == pointNumber) {
            return true;
        }
    }
    try {
        // Cutting both lists to the shorter length first makes sure the new id and its point land
        // at the same index.
        dimensionIds.resize(n);
        dimensionPoints.resize(n);
        dimensionIds.push_back(dimensionId);
        dimensionPoints.push_back(pointNumber);
    } catch (const std::bad_alloc&) {
        // The id may already be in when adding the point fails. Both lists go back to n entries so
        // that they stay in step; shrinking needs no memory.
        dimensionIds.resize(n);
        dimensionPoints.resize(n);
        return false;
    }
    return true;
}

namespace {

// Entry i of the ids or of the points; a bad index or lists of unequal length are an internal
// failure (still true, out untouched).
bool DimensionEntry(const std::vector<int32_t>& ids, const std::vector<int32_t>& points, bool point,
                    int32_t i, int32_t* out) {
    // Both lists must have the same length, so the range test on the chosen one holds for the
    // other as well.
    const std::vector<int32_t>& list = point ? points : ids;
    if (ids.size() != points.size() || i < 0 || static_cast<size_t>(i) >= list.size() ||
        out == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    *out = list[static_cast<size_t>(i)];
    return true;
}

}  // namespace

bool DrawObj::GetDimensionLink(int32_t i, int32_t* out) const {
    return DimensionEntry(DimensionIds(), DimensionPoints(), false, i, out);
}

bool DrawObj::GetDimensionPoint(int32_t i, int32_t* out) const {
    return DimensionEntry(DimensionIds(), DimensionPoints(), true, i, out);
}

// Every link to the dimension goes, whatever its point number. The object's table entry stays,
// even with empty lists.
void DrawObj::RemoveDimensionLink(int32_t dimensionId) {
    DimensionLinks* links = FindDimensionLinks();
    if (links == nullptr) {
        return;
    }
    std::vector<int32_t>& dimensionIds = links->ids;
    std::vector<int32_t>& dimensionPoints = links->points;
    size_t n = std::min(dimensionIds.size(), dimensionPoints.size());
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (dimensionIds[i] != dimensionId) {
            // Kept pairs slide down in place and in order; kept is never beyond i, so nothing
            // unread is overwritten. Removing 5 from ids 5, 7, 5, 9 leaves 7, 9, with their points
            // moved alongside.
            dimensionIds[kept] = dimensionIds[i];
            dimensionPoints[kept] = dimensionPoints[i];
            ++kept;
        }
    }
    dimensionIds.resize(kept);
    dimensionPoints.resize(kept);
}

// --- Draw order ---

bool DrawOrderItem::Read(FileObj* stream) {
    if (stream == nullptr || stream->GetRecordType() != kDrawOrderItemRecord) {
        return false;
    }
    // The fields are read in stored order, and the first that fails stops the rest.
    return stream->GetInt16(&value1) && stream->GetStringValue(&name) && stream->GetInt16(&value2);
}

bool LayerDrawOrderItem::Read(FileObj* stream) {
    if (stream == nullptr || stream->GetRecordType() != kLayerDrawOrderRecord) {
        return false;
    }
    // The layer's own record must be used up exactly; leftover bytes make it invalid. Its items
    // follow as separate records.
    if (!stream->GetStringValue(&layerName) || !stream->GetStringValue(&name) ||
        !stream->GetInt16(&value) || stream->HasBytesLeft()) {
        return false;
    }
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        // This end mark closes the layer's own list. It is consumed here, so the surrounding
        // section does not take it for its own end.
        if (stream->GetRecordType() == FileObj::kListEnd) {
            return true;
        }
        if (stream->GetRecordType() != kDrawOrderItemRecord) {
            return false;
        }
        // Each item is read to check it and move the stream on, then dropped at the end of the
        // round.
        auto item = std::make_unique<DrawOrderItem>();
        if (!item->Read(stream)) {
            return false;
        }
    }
}

bool SkipDrawOrder(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The stream must already stand on the section's record, and its length must be exactly the
    // three bytes read and dropped below.
    if (stream->GetRecordType() != kDrawOrderRecord || stream->GetRecordLength() != 3) {
        return false;
    }
    uint8_t v = 0;
    for (int32_t i = 0; i < 3; ++i) {
        if (!stream->GetByte(&v)) {
            return false;
        }
    }
    // The section has no count, so records are read until its end mark. A stream that ends sooner
    // makes the whole skip fail.
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        uint8_t type = stream->GetRecordType();
        if (type == FileObj::kListEnd) {
            return true;
        }
        if (type == kDrawOrderItemRecord) {
            auto item = std::make_unique<DrawOrderItem>();
            if (!item->Read(stream)) {
                return false;
            }
        } else if (type == kLayerDrawOrderRecord) {
            // Reading a layer also consumes its nested items and their end mark, so the loop goes
            // on with the next record of this section.
            auto item = std::make_unique<LayerDrawOrderItem>();
            if (!item->Read(stream)) {
                return false;
            }
        } else {
            // An unknown record type fails the skip instead of being passed over, since whether it
            // opens a nested list cannot be told.
            return false;
        }
    }
}

// Eight words of 8 bytes make 64. A member that pushes the object past this stops the build; data
// few objects need can go into a side table keyed by address, as the dimension links do.
static_assert(sizeof(DrawObj) == 64, "a drawing object stays eight words");
