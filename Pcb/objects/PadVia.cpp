// Pads and vias: construction, style lookup, records, names and pins, nets, copies,
// property templates and the router's predicates.
#include "Pcb/objects/PadVia.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/PadViaStyleCache.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/TextHooks.h"
#include "cmn/util/MorvelCollection.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"

namespace {

// Implements the pad and via object, which holds a style index instead of a style and looks the
// style up whenever a shape or hole size is needed. While a PadViaStyleCache exists, styles,
// shapes, plane counts and yes-or-no facts are kept in one shared table and dropped when the last
// cache ends. Component, net and property sheet work goes through the board hooks. Editing merges
// a selection into one prototype with marks for differing values, and ApplyPrototype skips those
// marks when it writes the values back.
constexpr uint32_t kMissingPinText = 2054;
constexpr uint32_t kPinTypeNames = 2860;
constexpr uint32_t kPadMacro = 7640;
constexpr uint32_t kViaMacro = 7641;

int32_t CopyCut(const std::string& text, char* buffer, int32_t size) {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    // One byte is reserved for the closing zero. "ABCDEF" with a size of 5 becomes "ABCD" and
    // returns 4.
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int32_t>(n);
}

// The side as free-pad keys give it.
int32_t KeySide(uint8_t side) {
    if (side == 2) {
        return -1;
    }
    return side == 1 || side == 3 ? 1 : 0;
}

// A style's shape on a layer, as found once in an open redraw.
struct KeptShape {
    // Null marks an unused slot, so a slot that was never filled cannot match a lookup.
    const PadViaStyle* style = nullptr;
    int32_t layerNumber = 0;
    PadShapeParams params;
};

// The styles an open redraw has looked up, by pad (0) or via (1) and style index; only found
// styles are kept, so a missing one is reported at every lookup as without the cache. And the
// plane counts of the nets it has asked about, by net index (-1 where not asked yet), and the
// shapes of styles on layers it has found, in slots by style and layer (a later shape taking
// the slot of an earlier one).
struct KeptStyles {
    // The table has a fixed size, so a collision costs a second lookup but never more memory.
    static constexpr size_t kShapeSlots = 64;

    // Counts the caches alive at the moment, so that nested redraws share one table.
    int32_t depth = 0;
    const Design* design = nullptr;
    // A null element means not found yet. The pointers are borrowed from the design's style lists.
    std::vector<PadViaStyle*> byIndex[2];
    // Facts of those styles, two bits each (known, holds), by the same index.
    std::vector<uint8_t> facts[2];
    std::vector<int32_t> planeCounts;
    std::vector<KeptShape> shapes;
    PcbLayerMgr* layers = nullptr;

    // A change of the current design closes the table at once, even inside an open redraw, so that
    // indexes of one board are not answered with styles of another.
    bool Open() const { return depth > 0 && design != nullptr && design == CurrentDesign; }
};
// The state is shared by all pads and vias and has no lock of its own.
KeptStyles keptStyles;

bool ParseKeyNumber(const char*& p, int64_t& value) {
    char* end = nullptr;
    value = std::strtoll(p, &end, 10);
    // strtoll leaves end at the start when it finds no number, which tells a missing number from a
    // real 0.
    if (end == p) {
        return false;
    }
    p = end;
    return true;
}

}  // namespace

PadViaStyleCache::PadViaStyleCache() {
    // Only the outermost cache records the design; an inner one just raises the count.
    if (keptStyles.depth++ == 0) {
        keptStyles.design = CurrentDesign;
    }
}

PadViaStyleCache::~PadViaStyleCache() {
    // Everything is dropped with the outermost cache. Keeping the pointers longer would be wrong
    // as soon as a style is edited or deleted.
    if (--keptStyles.depth == 0) {
        keptStyles.design = nullptr;
        keptStyles.byIndex[0].clear();
        keptStyles.byIndex[1].clear();
        keptStyles.facts[0].clear();
        keptStyles.facts[1].clear();
        keptStyles.planeCounts.clear();
        keptStyles.shapes.clear();
        keptStyles.layers = nullptr;
    }
}

int32_t KeptNetPlaneCount(int32_t netIndex) {
    // Indexes outside 0 to 0xFFFF go straight to the hook, which also limits how far the vector
    // can grow.
    if (!keptStyles.Open() || netIndex < 0 || netIndex > 0xFFFF) {
        return GetBoardNetHooks().GetPlaneCount(netIndex);
    }
    std::vector<int32_t>& counts = keptStyles.planeCounts;
    const auto at = static_cast<size_t>(netIndex);
    if (at >= counts.size()) {
        // New elements get -1, meaning not asked yet. Asking for net 12 first makes 13 elements.
        counts.resize(at + 1, -1);
    }
    if (counts[at] < 0) {
        // A negative answer is stored as 0; otherwise it would look like "not asked" and the hook
        // would be called every time.
        counts[at] = std::max(0, GetBoardNetHooks().GetPlaneCount(netIndex));
    }
    return counts[at];
}

PcbLayerMgr* KeptPcbLayerMgr() {
    if (!keptStyles.Open()) {
        return CurrentPcbLayerMgr();
    }
    // A null manager is not remembered, so the next call asks again.
    if (keptStyles.layers == nullptr) {
        keptStyles.layers = CurrentPcbLayerMgr();
    }
    return keptStyles.layers;
}

namespace {

size_t ShapeSlot(const PadViaStyle& style, int32_t layerNumber) {
    // The low four address bits are dropped because they vary little between allocated objects.
    // Neighbouring layers of one style land in neighbouring slots, while layers 1 and 65 share
    // one, as the table has 64.
    const auto key = reinterpret_cast<uintptr_t>(&style) >> 4;
    return (key * 31 + static_cast<uint32_t>(layerNumber)) % KeptStyles::kShapeSlots;
}

// What GetLayerShape sets: every field but the layer class.
void CopyLayerShape(const PadShapeParams& from, PadShapeParams& to) {
    to.holeDiameter = from.holeDiameter;
    to.plated = from.plated;
    to.holeOffsetX = from.holeOffsetX;
    to.holeOffsetY = from.holeOffsetY;
    to.shape = from.shape;
    to.width = from.width;
    to.height = from.height;
    to.spokeWidth = from.spokeWidth;
    // The outline is copied only for a polygon. For other shapes the target is reset only if it
    // still holds polygon data, which spares the common case an assignment and still leaves
    // nothing stale.
    if (from.shape == PadShape::kPolygon) {
        from.polygon.CopyTo(to.polygon);
    } else if (to.polygon.sides != 0 || to.polygon.rotation != 0 || to.polygon.size != 0 ||
               to.polygon.GetOutline().GetCapacity() != 0) {
        to.polygon = PolyShape();
    }
    to.layerNumber = from.layerNumber;
    to.useGlobalSwell = from.useGlobalSwell;
    to.localSwell = from.localSwell;
    to.noCopperPourConnect = from.noCopperPourConnect;
}

}  // namespace

// Gives the same answer as GetLayerShape on the style, taken from the slot table while a redraw is
// open. The class in params is left untouched either way.
bool KeptLayerShape(const PadViaStyle& style, int32_t layerNumber, PadShapeParams& params) {
    if (!keptStyles.Open()) {
        return style.GetLayerShape(layerNumber, params);
    }
    std::vector<KeptShape>& shapes = keptStyles.shapes;
    // The slots are made at first use and the vector is not resized again before the table is
    // dropped, so the reference to a slot stays valid below.
    if (shapes.empty()) {
        shapes.resize(KeptStyles::kShapeSlots);
    }
    KeptShape& slot = shapes[ShapeSlot(style, layerNumber)];
    // Both parts of the key are compared, since different styles and layers can share a slot. The
    // asked layer is stored separately because params.layerNumber holds the number of the entry
    // used, which is 0 for a class entry.
    if (slot.style == &style && slot.layerNumber == layerNumber) {
        CopyLayerShape(slot.params, params);
        return true;
    }
    // Only shapes found are kept: a lookup that fails reports itself every time.
    if (!style.GetLayerShape(layerNumber, params)) {
        return false;
    }
    slot.style = &style;
    slot.layerNumber = layerNumber;
    CopyLayerShape(params, slot.params);
    return true;
}

// An unknown kind is reported and turned into a pad, so the object always has a usable kind. The
// bounds are not worked out here.
PadVia::PadVia(int32_t kindCode, uint16_t index) {
    if (!IsPadViaKind(kindCode)) {
        ZASSERT_FAILED();
        kindCode = ObjKind::kPad;
    }
    SetKind(kindCode);
    styleIndex = index;
    // This lookup only reports a missing style; the index is kept all the same.
    if (styleIndex != kNoStyle && GetStyle() == nullptr) {
        ZASSERT_FAILED();
    }
}

PadVia::PadVia(int32_t kindCode, uint16_t index, const AppPoint& at, int16_t number)
    : PadVia(kindCode, index) {
    location = at;
    padNumber = number;
    // Comes last because the bounds depend on the location, which the delegated constructor does
    // not have.
    UpdateBounds();
}

PadVia::PadVia(const PadVia& other) = default;

PadVia::~PadVia() = default;

// --- style ---

namespace {

// A style not kept yet (or with no redraw open): looked up in the design and kept when it may be.
// Out of line, so that the kept lookup every pad's drawing makes stays short.
[[gnu::noinline]] PadViaStyle* FindStyle(const PadVia& object, std::vector<PadViaStyle*>* kept) {
    // Looks in the design's own list first and then in the fallback list, so an own style hides a
    // fallback one with the same index.
    const uint16_t index = object.GetStyleIndex();
    const bool pad = object.IsPad();
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr || !(pad || object.IsVia())) {
        ZASSERT_FAILED();
        return nullptr;
    }
    StyleMgr& first = pad ? design->GetPadStyles() : design->GetViaStyles();
    StyleMgr& second = pad ? design->GetFallbackPadStyles() : design->GetFallbackViaStyles();
    SetObj* member = first.GetByIndex(index);
    if (member == nullptr) {
        member = second.GetByIndex(index);
    }
    // The kind is checked because the cast below is unchecked. A missing member or one of another
    // kind is reported and gives null.
    if (member == nullptr ||
        (member->GetKind() != ObjKind::kPadStyle && member->GetKind() != ObjKind::kViaStyle)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    auto* style = static_cast<PadViaStyle*>(member);
    if (kept != nullptr) {
        if (kept->size() <= index) {
            // The vector is grown to just past the index, so index 9 needs 10 elements.
            kept->resize(static_cast<size_t>(index) + 1, nullptr);
        }
        (*kept)[index] = style;
    }
    return style;
}

}  // namespace

PadViaStyle* PadVia::GetStyle() const {
    // No style is a normal state, for instance in a property template, so it gives null without a
    // report.
    if (styleIndex == kNoStyle) {
        return nullptr;
    }
    // Kept only while the board the redraw began on is still the current one.
    std::vector<PadViaStyle*>* kept =
        keptStyles.Open() && IsPadViaKind(kind)
            ? &keptStyles.byIndex[IsPad() ? 0 : 1]
            : nullptr;
    if (kept != nullptr && styleIndex < kept->size() && (*kept)[styleIndex] != nullptr) {
        return (*kept)[styleIndex];
    }
    return FindStyle(*this, kept);
}

// The facts kept of a style: whether it has a shape on an enabled layer, and whether it lies on
// the current layer, each for a pad as placed and flipped.
enum : int32_t { kFactShapeOnAnyLayer = 0, kFactOnCurrentLayer = 2 };

// Remembers a yes-or-no answer about a style so that other pads using it need not work it out
// again. This is valid only for work that depends on nothing but the style, the flipped state and
// the layers, as the answer is shared by all objects with that index.
bool PadVia::KeptStyleFact(int32_t fact, bool (PadVia::*work)() const) const {
    if (!keptStyles.Open() || styleIndex == kNoStyle || !IsPadViaKind(kind)) {
        return (this->*work)();
    }
    std::vector<uint8_t>& facts = keptStyles.facts[IsPad() ? 0 : 1];
    // Each answer takes two bits, with separate pairs for unflipped and flipped. The current-layer
    // fact (2) of a flipped pad gives 2 * (2 + 1) = 6, so bit 6 says known and bit 7 holds the
    // answer.
    const int32_t shift = 2 * (fact + (flipped != 0 ? 1 : 0));
    // A fact is known only of a style found in this redraw, which stays kept: the style need
    // not be looked up again.
    if (styleIndex < facts.size() && (facts[styleIndex] >> shift & 1) != 0) {
        return (facts[styleIndex] >> shift & 2) != 0;
    }
    // Without a style nothing is stored, so the work runs, and reports, at every call.
    if (GetStyle() == nullptr) {
        return (this->*work)();
    }
    if (facts.size() <= styleIndex) {
        facts.resize(static_cast<size_t>(styleIndex) + 1, 0);
    }
    uint8_t& kept = facts[styleIndex];
    if ((kept >> shift & 1) == 0) {
        // The known bit is set together with the answer, so a stored "no" differs from "not worked
        // out". At shift 4 a yes sets bits 4 and 5, a no only bit 4.
        kept = static_cast<uint8_t>(kept | 1 << shift | ((this->*work)() ? 2 : 0) << shift);
    }
    return (kept >> shift & 2) != 0;
}

bool PadVia::HasShapeOnAnyLayer() const {
    return KeptStyleFact(kFactShapeOnAnyLayer, &PadVia::WorkShapeOnAnyLayer);
}

bool PadVia::IsStyleOnCurrentLayer() const {
    return KeptStyleFact(kFactOnCurrentLayer, &PadVia::WorkStyleOnCurrentLayer);
}

// Does the work behind IsStyleOnCurrentLayer. A missing style counts as not on the layer.
bool PadVia::WorkStyleOnCurrentLayer() const {
    const PadViaStyle* style = GetStyle();
    return style != nullptr && style->IsOnCurrentLayer(flipped != 0);
}

void PadVia::SetStyleIndex(uint16_t index) {
    styleIndex = index;
    // Without a style there is no shape to measure, so the bounds stay as they were.
    if (index != kNoStyle) {
        UpdateBounds();
    }
}

int32_t PadVia::GetHoleDiameter() const {
    const PadViaStyle* style = GetStyle();
    if (style == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    return style->GetHoleDiameter();
}

uint8_t PadVia::GetStylePlated() const {
    const PadViaStyle* style = GetStyle();
    if (style == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    return style->IsPlated() ? 1 : 0;
}

// Resolves the style's shape for a layer as seen on the board. The result is not rotated and does
// not consider plane connections; PadViaStyle::GetPadShape does that.
bool PadVia::GetLayerShape(int32_t layer, PadShapeParams& params) const {
    const PadViaStyle* style = GetStyle();
    if (layer < 0 || style == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The table describes the unflipped pad, so a flipped one has to ask for the opposite layer.
    if (flipped != 0) {
        if (const PcbLayerMgr* layers = KeptPcbLayerMgr()) {
            layer = layers->GetMirrorLayer(layer);
        }
    }
    return style->GetLayerShape(layer, params);
}

bool PadVia::IsRoundOnLayer(int32_t layer) const {
    PadShapeParams params;
    if (!GetLayerShape(layer, params)) {
        ZASSERT_FAILED();
        return false;
    }
    // An oval with equal sides is a circle as well, so 50 by 50 counts as round and 50 by 60 does
    // not.
    return (params.shape == PadShape::kEllipse || params.shape == PadShape::kOval) &&
           params.width == params.height;
}

bool PadVia::UsesStyle(const StyleObj* style) const {
    if (style == nullptr) {
        return false;
    }
    // Pad and via styles are numbered in separate lists, so the index alone does not tell them
    // apart: pad style 3 and via style 3 are different styles.
    const bool kindMatches = (style->GetKind() == ObjKind::kPadStyle && IsPad()) ||
                             (style->GetKind() == ObjKind::kViaStyle && IsVia());
    return kindMatches && static_cast<uint16_t>(style->GetIndex()) == styleIndex;
}

// Only the index is rewritten, and only if it matches the old style. The bounds are left as they
// are.
void PadVia::ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) {
    if (oldStyle != nullptr && newStyle != nullptr &&
        static_cast<uint16_t>(oldStyle->GetIndex()) == styleIndex) {
        styleIndex = static_cast<uint16_t>(newStyle->GetIndex());
    }
}

// Tells whether the object would still lie inside the workspace if the given style had the shape
// now passed in. An object that does not use the style is not affected and answers true.
bool PadVia::FitsWithStyle(const StyleObj* style) const {
    if (!UsesStyle(style)) {
        return true;
    }
    // The test runs on a copy, so the bounds of this object do not change. The unique_ptr frees
    // the copy on every return.
    std::unique_ptr<PadVia> clone(static_cast<PadVia*>(Clone()));
    if (clone == nullptr) {
        return false;
    }
    clone->UpdateBoundsWithStyle(*static_cast<const PadViaStyle*>(style));
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return false;
    }
    const AppRect& area = layers->GetWorkspace();
    const AppRect& b = clone->GetBounds();
    // The comparison is strict: bounds that touch the edge of the workspace do not fit.
    return b.left > area.left && b.right < area.right && b.bottom > area.bottom && b.top < area.top;
}

// --- records ---

bool PadVia::Read(FileObj* stream) {
    // Reads the fields in the order Write puts them: own record, location, then the base part. A
    // failure in the middle leaves the object partly changed.
    if (!IsOwnRecord(stream, IsPad() ? kPadRecord : kViaRecord)) {
        return false;
    }
    uint16_t index = 0;
    int16_t turn = 0;
    if (!stream->GetInt16(&padNumber) || !stream->GetUInt16(&index) ||
        !stream->GetInt16(&componentIndex) || !stream->GetInt16(&turn)) {
        return false;
    }
    styleIndex = index;
    // A rotation beyond a turn is folded in, so that the transforms find 0..3599.
    rotation = static_cast<int16_t>(((turn % 3600) + 3600) % 3600);
    name.clear();
    // The name is optional in the record; without it the name stays empty instead of failing the
    // read.
    if (stream->HasBytesLeft()) {
        char text[kMaxName + 1];
        if (stream->GetString(text, sizeof text) < 0) {
            return false;
        }
        name = text;
    }
    if (!stream->ReadRecord(kPointRecord) || !location.Read(stream)) {
        return false;
    }
    return stream->ReadRecord(kBaseRecord) && DrawObj::Read(stream);
}

bool PadVia::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!stream->BeginRecord(IsPad() ? kPadRecord : kViaRecord) || !stream->PutInt16(padNumber) ||
        !stream->PutInt16(static_cast<int16_t>(styleIndex)) || !stream->PutInt16(componentIndex) ||
        !stream->PutInt16(rotation) || !stream->PutString(name.c_str()) || !stream->EndRecord()) {
        return false;
    }
    return location.Write(stream) && DrawObj::Write(stream);
}

// --- identity and naming ---

bool PadVia::SetPadName(const char* text) {
    if (text == nullptr) {
        name.clear();
        return true;
    }
    if (std::strlen(text) > static_cast<size_t>(kMaxName)) {
        ZASSERT_FAILED();
        return false;
    }
    name = text;
    return true;
}

int32_t PadVia::GetPadName(char* buffer, int32_t size) const {
    // The buffer should hold the longest name and its closing zero; CopyCut still cuts if it is
    // smaller.
    ZASSERT(size > kMaxName);
    return CopyCut(name, buffer, size);
}

int32_t PadVia::GetComponentRefDes(char* buffer, int32_t size) const {
    if (ownerPattern == nullptr) {
        return CopyCut("", buffer, size);
    }
    // A pad that belongs to a pattern is expected to carry a component index too.
    ZASSERT(componentIndex != 0);
    return CopyCut(GetBoardComponentHooks().GetRefDes(ownerPattern), buffer, size);
}

int32_t PadVia::GetPinDes(char* buffer, int32_t size) const {
    // A free pad has no pin, so this gives an empty text without a report. A component pad whose
    // pin data cannot be found is reported.
    if (componentIndex == 0) {
        return CopyCut("", buffer, size);
    }
    PadPinInfo pin;
    if (!GetBoardComponentHooks().GetPadPin(componentIndex, padNumber, pin)) {
        ZASSERT_FAILED();
        return CopyCut("", buffer, size);
    }
    // A component pad without a pin gets a fixed text from the string table, so the result is not
    // empty just because the pin is missing.
    return CopyCut(pin.hasPin ? pin.designator : LoadResString(kMissingPinText), buffer, size);
}

// Joins the component name and the pin: "U1" and "3" give "U1-3". An empty result means a free pad
// or an unnamed component, and NotifyPropertyChange uses that as its test.
std::string PadVia::GetPinLabel() const {
    if (ownerPattern == nullptr || componentIndex <= 0 || padNumber <= 0) {
        return {};
    }
    const std::string refDes = GetBoardComponentHooks().GetRefDes(ownerPattern);
    if (refDes.empty()) {
        return {};
    }
    char pin[256];
    GetPinDes(pin, sizeof pin);
    return refDes + "-" + pin;
}

std::string PadVia::GetPinTypeName() const {
    PadPinInfo pin;
    if (ownerPattern == nullptr || componentIndex == 0 ||
        !GetBoardComponentHooks().GetPadPin(componentIndex, padNumber, pin) || !pin.hasPin) {
        return {};
    }
    // Pin types 1 to 10 have their own strings and all other values share the base string: type 4
    // loads 2864, type 12 loads 2860.
    const uint32_t id = pin.type >= 1 && pin.type <= 10
                            ? kPinTypeNames + static_cast<uint32_t>(pin.type)
                            : kPinTypeNames;
    return LoadResString(id);
}

// Builds a text that identifies a free pad by x, y, style, net, rotation and side. A pad at
// 100,200 with style 3, net 5, rotation 900 and side 1 gives "100,200,3,5,900,1".
// MatchesFreePadKey reads the same order, so the two must change together.
int32_t PadVia::FormatFreePadKey(char* buffer, int32_t size) const {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    // Component pads are refused with an empty key.
    if (componentIndex != 0) {
        ZASSERT_FAILED();
        buffer[0] = '\0';
        return 0;
    }
    const int n =
        std::snprintf(buffer, static_cast<size_t>(size),
                      "%" PRId32 ",%" PRId32 ",%d,%" PRId32 ",%d,%d", location.x, location.y,
                      static_cast<int16_t>(styleIndex), netIndex, rotation, KeySide(flipped));
    // snprintf returns the length the whole text would need, so n >= size means it was cut. The
    // length of the cut text is returned instead.
    if (n < 0 || n >= size) {
        ZASSERT_FAILED();
        return static_cast<int32_t>(std::strlen(buffer));
    }
    return n;
}

bool PadVia::MatchesFreePadKey(const char* text) const {
    if (text == nullptr) {
        return false;
    }
    int64_t values[6] = {};
    const char* p = text;
    for (int32_t i = 0; i < 6; ++i) {
        if (i > 0) {
            // A comma has to follow each number directly, as the number parser stops right behind
            // the last digit.
            if (*p != ',') {
                return false;
            }
            ++p;
        }
        if (!ParseKeyNumber(p, values[i])) {
            return false;
        }
    }
    // The fourth number, the net, has to be present but is not compared, so a key still matches
    // after the pad has changed nets. The style is compared as a signed value because it was
    // printed that way.
    return values[0] == location.x && values[1] == location.y &&
           values[2] == static_cast<int16_t>(styleIndex) && values[4] == rotation &&
           values[5] == KeySide(flipped);
}

// A negative pin group marks joined pins, so only a component pad with a pin in such a group
// qualifies.
bool PadVia::IsJoined() const {
    PadPinInfo pin;
    return ownerPattern != nullptr && componentIndex > 0 &&
           GetBoardComponentHooks().GetPadPin(componentIndex, padNumber, pin) && pin.hasPin &&
           pin.group < 0;
}

// Appends the other pads of the same pattern that share this pad's negative group, and returns how
// many it added. The list is not cleared first. With three pads in group -2, each of them finds
// the other two.
int32_t PadVia::CollectJoinedPads(std::vector<PadVia*>& list) const {
    BoardComponentHooks& components = GetBoardComponentHooks();
    PadPinInfo own;
    if (ownerPattern == nullptr || componentIndex <= 0 ||
        !components.GetPadPin(componentIndex, padNumber, own) || !own.hasPin || own.group >= 0) {
        return 0;
    }
    std::vector<PadVia*> pads;
    components.GetPatternPads(ownerPattern, pads);
    int32_t added = 0;
    for (PadVia* pad : pads) {
        PadPinInfo pin;
        if (pad != nullptr && pad != this &&
            components.GetPadPin(pad->componentIndex, pad->padNumber, pin) && pin.hasPin &&
            pin.group == own.group) {
            list.push_back(pad);
            ++added;
        }
    }
    return added;
}

bool PadVia::IsJoinedTo(const PadVia& other) const {
    // Group numbers are compared only within one component, since equal numbers in two components
    // say nothing about a join.
    if (!IsJoined() || !other.IsJoined() || componentIndex <= 0 ||
        componentIndex != other.componentIndex) {
        return false;
    }
    PadPinInfo a;
    PadPinInfo b;
    BoardComponentHooks& components = GetBoardComponentHooks();
    return components.GetPadPin(componentIndex, padNumber, a) &&
           components.GetPadPin(other.componentIndex, other.padNumber, b) && a.group == b.group;
}

// --- nets ---

bool PadVia::IsNetNode() const {
    return IsPad() && netIndex != 0;
}

void PadVia::AttachToNet() {
    // Vias are attached by the base class. The node handling below is for pads.
    if (IsVia()) {
        DrawObj::AttachToNet();
        return;
    }
    if (netIndex == 0) {
        return;
    }
    BoardNetHooks& nets = GetBoardNetHooks();
    const int32_t net = netIndex;
    if (!nets.HasNet(net)) {
        ZASSERT_FAILED();
        return;
    }
    // The index is 0 while AddNode runs and is put back here only if that fails. After a success
    // its value is whatever AddNode leaves.
    netIndex = 0;
    if (nets.AddNode(net, this)) {
        // Undo is recorded only after the node was added, with 0 for adding; DetachFromNet uses 1
        // for removing.
        nets.RecordNodeUndo(0, this, net);
        return;
    }
    ZASSERT_FAILED();
    netIndex = net;
}

void PadVia::DetachFromNet(int32_t leaveConnection) {
    if (IsVia()) {
        DrawObj::DetachFromNet(leaveConnection);
        return;
    }
    if (netIndex == 0) {
        return;
    }
    BoardNetHooks& nets = GetBoardNetHooks();
    // The number is saved first because the undo record and the net name below still need it after
    // the node is gone.
    const int32_t net = netIndex;
    if (!nets.HasNet(net) || !nets.RemoveNode(net, this, leaveConnection != 0)) {
        ZASSERT_FAILED();
        return;
    }
    nets.RecordNodeUndo(1, this, net);
    Design* design = CurrentDesign;
    // The change list gets an entry only for a component pad whose connection is left, and only if
    // the design keeps such a list.
    if (leaveConnection == 0 || componentIndex <= 0 || design == nullptr ||
        design->ecoMgr == nullptr) {
        return;
    }
    std::string netName;
    if (DisplayMgrHooks* display = GetDisplayMgrHooks()) {
        display->GetNetName(net, netName);
    }
    // Both texts hold at most 30 characters and a closing zero; CopyCut shortens longer ones.
    char refDes[31];
    char pin[31];
    GetComponentRefDes(refDes, sizeof refDes);
    GetPinDes(pin, sizeof pin);
    design->ecoMgr->RecordNetNodeDelete(netName.substr(0, 31).c_str(), refDes, pin, true);
}

// A null layer asks about any plane. A layer that is not a plane answers false at once.
bool PadVia::IsConnectedToPlane(const PcbLayer* layer) const {
    if (netIndex <= 0 || (layer != nullptr && !layer->IsPlane())) {
        return false;
    }
    // The count test comes first because it is cheap during a redraw and spares most objects the
    // walk over their links.
    if (KeptNetPlaneCount(netIndex) <= 0 || !HasConnectivityRecord()) {
        return false;
    }
    const ConnectionLinks& objects = connectivityRoom.objects;
    for (int32_t i = 0; i < objects.GetCount(); ++i) {
        void* item = nullptr;
        objects.GetAt(i, &item);
        const auto* obj = static_cast<const DrawObj*>(item);
        // The links hold all kinds of connected objects, so others than planes are passed over.
        if (obj == nullptr ||
            (obj->GetKind() != ObjKind::kPlane && obj->GetKind() != ObjKind::kPlaneLayerObj)) {
            continue;
        }
        if (layer == nullptr || obj->GetLayer() == layer->GetNumber()) {
            return true;
        }
    }
    return false;
}

bool PadVia::HasCopperConnection() const {
    if (netIndex == 0) {
        return false;
    }
    BoardNetHooks& nets = GetBoardNetHooks();
    if (!nets.HasNet(netIndex)) {
        ZASSERT_FAILED();
        return false;
    }
    // The plane test runs first, since a plane connection is enough and makes collecting the
    // connected objects unnecessary.
    if (IsConnectedToPlane(nullptr)) {
        return true;
    }
    std::vector<DrawObj*> connected;
    // The hook takes a pointer to a changeable object, hence the cast in this const method.
    nets.CollectConnected(const_cast<PadVia*>(this), connected);
    for (const DrawObj* obj : connected) {
        // A from-to is a connection still to be routed, not copper, so it does not count.
        if (obj != nullptr && obj->GetKind() != ObjKind::kFromTo) {
            return true;
        }
    }
    return false;
}

DrawObj* PadVia::FindTestPoint() const {
    // A via qualifies only when it belongs to no component and no pattern; pads qualify in both
    // cases.
    const bool freeVia = IsVia() && componentIndex == 0 && ownerPattern == nullptr;
    if ((!IsPad() && !freeVia) || netIndex < 0) {
        return nullptr;
    }
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return nullptr;
    }
    BoardObjectHooks& objects = GetBoardObjectHooks();
    // A list of kinds for the iterator, closed by 0.
    static constexpr int32_t kTestPoints[] = {ObjKind::kTestPoint, 0};
    for (Layer* base : layers->GetLayers()) {
        const auto* layer = static_cast<PcbLayer*>(base);
        // The search covers non-signal layers except the multi-layer one, and skips layers that
        // have no locator to search.
        if (!layer->IsNonSignal() || layer->GetNumber() == PcbLayerMgr::kMultiLayer ||
            layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter it(layer->GetLocator());
        for (DrawObj* obj = it.StartTouching(bounds, kTestPoints); obj != nullptr;
             obj = it.Next()) {
            AppPoint at;
            bool bottom = false;
            int32_t first = 0;
            int32_t second = 0;
            // Touching bounds only make a candidate. The point itself has to lie inside the shape
            // on the side it is meant for, so a test point in an empty corner of the bounds is not
            // taken.
            if (objects.GetTestPoint(obj, at, bottom, first, second) &&
                ShapeContainsPoint(at, bottom ? PcbLayerMgr::kBottom : PcbLayerMgr::kTop)) {
                return obj;
            }
        }
    }
    return nullptr;
}

// --- templates and properties ---

void PadVia::SelectIfMatching(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != kind || GetStyle() == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const auto& t = *static_cast<const PadVia*>(prototype);
    if (IsPad() && t.padNumber != -1 && t.padNumber != padNumber) {
        return;
    }
    if (t.styleIndex != kNoStyle && t.styleIndex != styleIndex) {
        return;
    }
    if (t.fixed != kFixedMixed && (fixed == kFixedMixed || t.fixed != fixed)) {
        return;
    }
    SetSelected(true);
}

// Builds one object that stands for the whole selection: common values stay and differing ones
// become a mark. The caller owns the result. Null means an empty selection, an object of another
// kind or a failed copy.
PadVia* PadVia::MergeSelection(MorvelCollection* selection) const {
    if (selection == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    void* item = nullptr;
    if (!selection->First(&item) || item == nullptr ||
        static_cast<DrawObj*>(item)->GetKind() != kind) {
        return nullptr;
    }
    // The first object supplies the starting values and is itself not changed.
    PadVia* merged = static_cast<PadVia*>(static_cast<DrawObj*>(item)->Clone());
    if (merged == nullptr) {
        return nullptr;
    }
    while (selection->Next(&item)) {
        const auto* obj = static_cast<const DrawObj*>(item);
        if (obj == nullptr) {
            continue;
        }
        if (obj->GetKind() != kind) {
            // Mixed kinds cannot be edited together, so the partly merged copy is freed before
            // giving up.
            delete merged;
            return nullptr;
        }
        const auto& o = *static_cast<const PadVia*>(obj);
        // Pads 1 and 2 give -1. A third pad differs from -1 as well, so a mark once set stays. The
        // other fields work the same way with their own marks.
        if (o.padNumber != merged->padNumber) {
            merged->padNumber = -1;
        }
        if (o.name != merged->name) {
            merged->name = "-1";
        }
        if (o.location.x != merged->location.x) {
            merged->location.x = -1;
        }
        if (o.location.y != merged->location.y) {
            merged->location.y = -1;
        }
        if (o.styleIndex != merged->styleIndex) {
            merged->styleIndex = kNoStyle;
        }
        if (o.rotation != merged->rotation) {
            merged->rotation = -1;
        }
        if (o.netIndex != merged->netIndex) {
            merged->SetNetIndex(0);
        }
        if (o.fixed != merged->fixed) {
            merged->SetFixed(0xFF);
        }
    }
    return merged;
}

// The counterpart of MergeSelection: fields holding a mark are skipped, so each object keeps its
// own value where the selection differed.
bool PadVia::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != kind) {
        return false;
    }
    const auto& t = *static_cast<const PadVia*>(prototype);
    if (t.padNumber != -1) {
        padNumber = t.padNumber;
    }
    if (t.name != "-1") {
        name = t.name;
    }
    if (t.styleIndex != kNoStyle) {
        styleIndex = t.styleIndex;
        // The bounds are worked out for the new style before the observers hear of the change.
        UpdateBounds();
        NotifyPropertyChange();
    }
    // Each coordinate is decided by itself. A pad at 100,200 and a prototype with -1,250 give the
    // target 100,250.
    const AppPoint target(t.location.x != -1 ? t.location.x : location.x,
                          t.location.y != -1 ? t.location.y : location.y);
    if (target != location) {
        AppPoint offset;
        target.Difference(location, offset);
        // The move goes through Translate rather than by setting the location, so that everything
        // which moves with the pad follows.
        Translate(offset, 0);
    }
    if (t.fixed != kFixedMixed) {
        SetFixed(t.fixed != 0 ? 1 : 0);
    }
    return true;
}

// For a selection it returns a merged copy, owned by the caller, or null if the sheet was
// cancelled. Otherwise it edits the template kept as current object and returns that even after a
// cancel; this one must not be deleted by the caller.
DrawObj* PadVia::EditProperties(bool forSelection, MorvelCollection* selection, int32_t) {
    BoardObjectHooks& sheets = GetBoardObjectHooks();
    if (forSelection) {
        PadVia* merged = MergeSelection(selection);
        if (merged == nullptr) {
            return nullptr;
        }
        const bool ok = IsPad() ? sheets.RunFreePadSheet(merged, true, 0, nullptr)
                                : sheets.RunViaSheet(merged, true);
        if (!ok) {
            delete merged;
            return nullptr;
        }
        RecordPropertiesMacro(merged, true);
        return merged;
    }
    TextHooks& environment = GetTextHooks();
    DrawObj* current = environment.GetCurrentObject(kind);
    if (current == nullptr) {
        PcbDesign* design = CurrentPcbDesign();
        uint16_t index = 0;
        if (design != nullptr) {
            StyleMgr& styles = IsPad() ? design->GetPadStyles() : design->GetViaStyles();
            // A real style index is used for construction, where the style is looked up; just
            // after that the template is set to no style.
            index = static_cast<uint16_t>(styles.GetCurrentIndex());
        }
        auto made = std::make_unique<PadVia>(kind, index);
        if (IsPad()) {
            made->padNumber = -1;
        }
        made->styleIndex = kNoStyle;
        // The unique_ptr frees the template if it is not accepted. Once accepted, it is released,
        // as the environment then holds it.
        if (!environment.SetCurrentObject(made.get())) {
            return nullptr;
        }
        current = made.release();
    }
    // The cast below is unchecked, so an object of another kind has to stop here.
    if (current->GetKind() != kind) {
        ZASSERT_FAILED();
        return nullptr;
    }
    auto* prototype = static_cast<PadVia*>(current);
    const bool ok = IsPad() ? sheets.RunFreePadSheet(prototype, false, 0, nullptr)
                            : sheets.RunViaSheet(prototype, false);
    if (ok) {
        RecordPropertiesMacro(prototype, false);
    }
    return prototype;
}

// Like the selection branch of EditProperties, but for a given parent window and without recording
// a macro. The caller owns the result.
PadVia* PadVia::EditPadProperties(MorvelCollection* selection, bool flag, plat::Window* parent) {
    PadVia* merged = MergeSelection(selection);
    if (merged == nullptr) {
        return nullptr;
    }
    if (!GetBoardObjectHooks().RunFreePadSheet(merged, flag, 1, parent)) {
        delete merged;
        return nullptr;
    }
    return merged;
}

void PadVia::RecordPropertiesMacro(const PadVia* object, bool forSelection) {
    DesignHooks& hooks = GetDesignHooks();
    // Nothing is written unless the macro state is 1.
    if (object == nullptr || hooks.GetMacroState() != 1) {
        return;
    }
    if (object->styleIndex != kNoStyle && object->GetStyle() == nullptr) {
        ZASSERT_FAILED();
    }
    hooks.MacroWriteCommand(LoadResString(object->IsPad() ? kPadMacro : kViaMacro).c_str());
    // The labelled arguments (7642 to 7644) go through the macro argument writer, which
    // writes nothing.
    hooks.MacroEndLine();
}

APopupMenu* PadVia::GetPopupMenu() {
    DrawObjShellHooks* shell = GetDrawObjShellHooks();
    return shell != nullptr ? shell->CreateObjectMenu(kLineArcMenuIds) : nullptr;
}

void PadVia::NotifyPropertyChange() const {
    const std::string label = GetPinLabel();
    Design* design = CurrentDesign;
    // A pad without a pin label, such as a free one, has nothing to name in the event and stays
    // silent.
    if (label.empty() || design == nullptr || design->GetObserverMgr() == nullptr) {
        return;
    }
    design->GetObserverMgr()->Notify(new PadPropertyChangeEvent(AString(label.c_str())));
}

// --- copies and comparison ---

bool PadVia::CopyTo(PadVia& target) const {
    CopyFrom(&target);
    target.padNumber = padNumber;
    target.location = location;
    target.styleIndex = styleIndex;
    target.componentIndex = componentIndex;
    target.rotation = rotation;
    target.spare1 = spare1;
    target.spare2 = spare2;
    target.name = name;
    // The copy belongs to no pattern until someone places it in one, although its component index
    // is kept.
    target.ownerPattern = nullptr;
    try {
        target.CopyDimensionLinksFrom(*this);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

DrawObj* PadVia::Clone() const {
    // The nothrow form gives null when memory is short, so that failure reaches the caller as null
    // like the one in CopyTo.
    auto* copy = new (std::nothrow) PadVia(kind, styleIndex);
    if (copy == nullptr) {
        return nullptr;
    }
    if (!CopyTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// Makes a free copy: without net, component or fixed state, so it can be placed as a new object.
// Clone keeps all these except the pattern.
DrawObj* PadVia::Duplicate() const {
    auto* copy = static_cast<PadVia*>(Clone());
    if (copy != nullptr) {
        copy->SetNetIndex(0);
        copy->SetFixed(0);
        copy->componentIndex = 0;
        copy->ownerPattern = nullptr;
    }
    return copy;
}

bool PadVia::IsEqual(const DrawObj* other) const {
    if (other == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (other == this) {
        return true;
    }
    if (other->GetKind() != kind) {
        return false;
    }
    const auto& o = *static_cast<const PadVia*>(other);
    // Name, net and component do not count, so a pad and its Duplicate are equal.
    return padNumber == o.padNumber && rotation == o.rotation && styleIndex == o.styleIndex &&
           location == o.location;
}

bool PadVia::GetReferencePoint(AppPoint& point) const {
    point = location;
    return true;
}

// --- router predicates ---

bool PadVia::CanBePushed() const {
    // The router may push only a free object that is on a net and neither fixed, locked nor
    // protected.
    if (componentIndex != 0 || netIndex == 0 || fixed != kNotFixed || routeLock != 0 ||
        GetProtectionMark()) {
        return false;
    }
    PadShapeParams top;
    // Targets and mounting holes are recognised by their top shape and stay where they are.
    if (IsPad() && GetLayerShape(PcbLayerMgr::kTop, top) &&
        (top.shape == PadShape::kTarget || top.shape == PadShape::kMountingHole)) {
        return false;
    }
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    // Only round shapes may be pushed, judged on the current layer.
    return layers != nullptr && IsRoundOnLayer(layers->GetCurrentLayerNumber());
}

bool PadVia::IsOctilinearTrace() const {
    // True for an object on a net that belongs to no component and no pattern; no geometry is
    // looked at.
    return componentIndex == 0 && ownerPattern == nullptr && netIndex != 0;
}

bool PadVia::IsOnGrid() const {
    const Design* design = CurrentDesign;
    return design != nullptr && design->gridMngr != nullptr && design->gridMngr->IsOnGrid(location);
}

// --- the exchange channel ---

bool PadVia::ReadExchange() {
    const Design* design = CurrentDesign;
    if (design == nullptr || design->exchangeChannel == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A via reports success without touching the channel.
    if (IsVia()) {
        return true;
    }
    ZASSERT_FAILED();
    return false;
}

// Fifteen words of eight bytes make 120. A new field or a changed order that alters the size stops
// the build here.
static_assert(sizeof(PadVia) == 120, "a pad stays fifteen words");
