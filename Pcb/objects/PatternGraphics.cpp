// A pattern's graphics: children, comparisons, styles, transforms and records.
#include "Pcb/objects/PatternGraphics.h"

#include <algorithm>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/BoardLimits.h"
#include "Pcb/objects/GluPoint.h"
#include "Pcb/objects/LineKeep.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PcbPoly.h"
#include "Pcb/objects/PickPoint.h"
#include "Pcb/objects/PolyCut.h"
#include "Pcb/objects/PolyKeep.h"
#include "Pcb/objects/TestPoint.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/StyleObj.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/files/FileObj.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

constexpr uint32_t kGraphicsDefaultName = 55810;
constexpr int32_t kGraphicsNameBuffer = 31;
// Counts a closing zero, so ShortName keeps 21 characters.
constexpr int32_t kAttrNameSize = 22;

template <class T>
void EraseFirst(std::vector<T*>& list, T* object) {
    const auto it = std::find(list.begin(), list.end(), object);
    if (it == list.end()) {
        ZASSERT_FAILED();
        return;
    }
    list.erase(it);
}

// Without a layer manager the layer stays as it is.
int32_t MirrorLayerOf(int32_t layer) {
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    return layers != nullptr ? layers->GetMirrorLayer(layer) : layer;
}

// The special attributes take part in the comparison even when hidden; other hidden ones are
// ignored.
bool TakesPart(const Attr& a) {
    return a.GetVisibility() != DrawObj::kHidden ||
           (a.GetId() >= Attr::kFirstSpecialId && a.GetId() <= Attr::kValueId);
}

std::string ShortName(const Attr& a) {
    return a.GetName().substr(0, kAttrNameSize - 1);
}

}  // namespace

PatternGraphics::PatternGraphics() : name(LoadResString(kGraphicsDefaultName)) {}

// Pads and items in the lists belong to the graphics, so an object taken over elsewhere must be
// removed from its list first.
PatternGraphics::~PatternGraphics() {
    for (PadVia* pad : pads) {
        delete pad;
    }
    for (DrawObj* item : items) {
        delete item;
    }
    attrs.Clear(true);
}

// Accepts 7-bit names of 1 to kMaxName characters without spaces or tabs. The count is checked
// after the loop, so an empty name fails as well.
bool PatternGraphics::IsValidName(const char* text) {
    if (text == nullptr) {
        return false;
    }
    size_t n = 0;
    for (; text[n] != '\0'; ++n) {
        const auto c = static_cast<unsigned char>(text[n]);
        if (c > 127 || c == ' ' || c == '\t') {
            return false;
        }
    }
    return n >= 1 && n <= static_cast<size_t>(kMaxName);
}

// Makes an empty object for a record type, to be filled by its own Read and owned by the caller.
// Pads are not made here, as ReadPads handles them. An unknown type gives null, which makes Read
// fail.
DrawObj* PatternGraphics::CreateItem(uint8_t recordType) {
    const PcbDesign* design = CurrentPcbDesign();
    switch (recordType) {
        case PadVia::kViaRecord:
            return new PadVia(ObjKind::kVia, design != nullptr
                                                 ? static_cast<uint16_t>(design->defaultViaStyle)
                                                 : uint16_t{0});
        case Line::kRecordType:
            return new Line(0, 0);
        case MorvelArc::kRecordType:
            return new MorvelArc(0);
        // Two record types lead to the same polygon class.
        case 11:
        case VPcbPolyObj::kRecordType:
            return new PcbPoly();
        case MorvelText::kRecordType:
            return new MorvelText(design != nullptr ? design->defaultTextStyle : 0);
        case RefPoint::kRecordType:
            return new RefPoint();
        case LineKeepout::kRecordType:
            return new LineKeepout();
        case PolyKeepout::kRecordType:
            return new PolyKeepout();
        case PolyCutout::kRecordType:
            return new PolyCutout();
        case GluePoint::kRecordType:
            return new GluePoint();
        case PickPoint::kRecordType:
            return new PickPoint();
        case TestPoint::kRecordType:
            return new TestPoint();
        default:
            return nullptr;
    }
}

void PatternGraphics::OffsetOrigin(const AppPoint& offset) {
    origin.Sum(offset, origin);
}

void PatternGraphics::SetComponentIndex(int16_t index) {
    for (PadVia* pad : pads) {
        pad->componentIndex = index;
    }
}

void PatternGraphics::SetOwner(Pattern* owner) {
    for (PadVia* pad : pads) {
        pad->ownerPattern = owner;
    }
}

// Takes ownership of the pad and clears its fixed state, so a cloned pad or one read from a stream
// comes in not fixed.
void PatternGraphics::AddPad(PadVia* pad) {
    if (pad == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    pad->SetFixed(DrawObj::kNotFixed);
    pads.push_back(pad);
}

void PatternGraphics::RemovePad(PadVia* pad) {
    EraseFirst(pads, pad);
}

PadVia* PatternGraphics::GetPad(int32_t position) const {
    if (position < 0 || position >= GetPadCount()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return pads[static_cast<size_t>(position)];
}

// Fills out so that out[n] is the pad numbered n, with slot 0 left null. This works only if the
// numbers are exactly 1 to the pad count: 3, 1, 2 passes, while 1, 2, 2 or 1, 2, 4 fails.
bool PatternGraphics::GetPadsByNumber(std::vector<PadVia*>& out) const {
    out.assign(pads.size() + 1, nullptr);
    for (PadVia* pad : pads) {
        const auto number = static_cast<size_t>(static_cast<uint16_t>(pad->padNumber));
        if (pad->padNumber < 1 || number >= out.size() || out[number] != nullptr) {
            // A failed call hands back nulls throughout rather than a half-filled table.
            out.assign(pads.size() + 1, nullptr);
            return false;
        }
        out[number] = pad;
    }
    return true;
}

// Takes ownership on success. Pads and attributes are refused, as they have lists of their own; a
// refused object stays with the caller.
void PatternGraphics::AddItem(DrawObj* item) {
    if (item == nullptr || item->GetKind() == ObjKind::kPad || item->GetKind() == ObjKind::kAttr) {
        ZASSERT_FAILED();
        return;
    }
    items.push_back(item);
}

void PatternGraphics::RemoveItem(DrawObj* item) {
    EraseFirst(items, item);
}

// Attributes are kept; only pads and items go.
void PatternGraphics::DeletePadsAndItems() {
    const std::vector<PadVia*> padCopy = pads;
    const std::vector<DrawObj*> itemCopy = items;
    // Both lists are emptied before the first delete, so code that runs from a destructor finds no
    // freed pointers in them.
    pads.clear();
    items.clear();
    for (PadVia* pad : padCopy) {
        delete pad;
    }
    for (DrawObj* item : itemCopy) {
        delete item;
    }
}

// Attribute names are unique within a graphics; a second attribute of the same name is refused.
void PatternGraphics::AddAttr(Attr* attr) {
    if (attr == nullptr || attrs.FindByName(attr->GetName().c_str()) != nullptr) {
        ZASSERT_FAILED();
        return;
    }
    attrs.Add(attr);
}

void PatternGraphics::RemoveAttr(Attr* attr) {
    if (attrs.Remove(attr) == nullptr) {
        ZASSERT_FAILED();
    }
}

std::vector<Attr*> PatternGraphics::AttrList() {
    std::vector<Attr*> list;
    // Made in every marks pass of a redraw: one allocation, not one per doubling.
    list.reserve(static_cast<size_t>(attrs.GetCount()));
    // First and Next step a position held in the manager, so callers get a finished list and may
    // change attributes or walk again while using it.
    for (Attr* a = attrs.First(); a != nullptr; a = attrs.Next()) {
        list.push_back(a);
    }
    return list;
}

// Adds clones to whatever the target already holds, so the target should be empty. The pads'
// ownerPattern is not set here; SetOwner does that.
bool PatternGraphics::CopyTo(PatternGraphics& target) const {
    target.name = name;
    for (const PadVia* pad : pads) {
        target.AddPad(static_cast<PadVia*>(pad->Clone()));
    }
    for (const DrawObj* item : items) {
        target.AddItem(item->Clone());
    }
    for (Attr* a : const_cast<PatternGraphics*>(this)->AttrList()) {
        target.AddAttr(static_cast<Attr*>(a->Clone()));
    }
    target.origin = origin;
    return true;
}

PatternGraphics* PatternGraphics::Clone() const {
    auto* copy = new PatternGraphics();
    CopyTo(*copy);
    return copy;
}

// True if the pads use exactly the numbers 1 to their count. Three pads numbered 1, 2, 2 leave 3
// unseen and fail; an empty list passes.
bool PatternGraphics::CheckPadNumbers() const {
    const size_t n = pads.size();
    std::vector<bool> seen(n + 1, false);
    // Slot 0 stands for no valid number and is marked beforehand. A pad numbered 0 still fails the
    // check, because it leaves another number unseen.
    seen[0] = true;
    for (const PadVia* pad : pads) {
        const auto number = static_cast<size_t>(static_cast<uint16_t>(pad->padNumber));
        if (number > n) {
            return false;
        }
        seen[number] = true;
    }
    return std::all_of(seen.begin(), seen.end(), [](bool b) { return b; });
}

// Compares pads by number and items in any order. Name, origin and attributes are left out;
// attributes have HasSameVisibleAttrs.
bool PatternGraphics::IsEqual(PatternGraphics& other, bool compareNets) {
    if (GetPadCount() != other.GetPadCount() || GetItemCount() != other.GetItemCount()) {
        return false;
    }
    std::vector<PadVia*> mine;
    std::vector<PadVia*> theirs;
    // Graphics whose pads are not numbered 1 to their count cannot be paired up and count as
    // different.
    if (!GetPadsByNumber(mine) || !other.GetPadsByNumber(theirs)) {
        return false;
    }
    for (size_t number = 1; number < mine.size(); ++number) {
        const PadVia* a = mine[number];
        const PadVia* b = theirs[number];
        if (compareNets && a->GetNetIndex() != b->GetNetIndex()) {
            return false;
        }
        if (!a->IsEqual(b)) {
            return false;
        }
    }
    for (const DrawObj* item : items) {
        const bool found = std::any_of(other.items.begin(), other.items.end(), [&](DrawObj* o) {
            // The layer is compared here in addition to the item's own IsEqual.
            return item->IsEqual(o) && item->GetLayer() == o->GetLayer();
        });
        if (!found) {
            return false;
        }
    }
    return true;
}

// Pairs attributes by shortened name, ignoring case, and requires the same layer; values are not
// compared. Attributes matched in the other graphics are marked, so that the second loop can find
// those with no partner here.
bool PatternGraphics::HasSameVisibleAttrs(PatternGraphics& other) {
    const std::vector<Attr*> mine = AttrList();
    const std::vector<Attr*> theirs = other.AttrList();
    std::vector<bool> marked(theirs.size(), false);
    for (const Attr* a : mine) {
        if (!TakesPart(*a)) {
            continue;
        }
        const std::string wanted = ShortName(*a);
        size_t match = theirs.size();
        for (size_t i = 0; i < theirs.size(); ++i) {
            if (TakesPart(*theirs[i]) &&
                StrCompareNoCase(ShortName(*theirs[i]).c_str(), wanted.c_str()) == 0) {
                match = i;
                break;
            }
        }
        if (match == theirs.size() || theirs[match]->GetLayer() != a->GetLayer()) {
            return false;
        }
        marked[match] = true;
    }
    for (size_t i = 0; i < theirs.size(); ++i) {
        if (TakesPart(*theirs[i]) && !marked[i]) {
            return false;
        }
    }
    return true;
}

bool PatternGraphics::UsesStyle(const StyleObj* style) {
    if (style == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    auto any = [style](const auto& list) {
        return std::any_of(list.begin(), list.end(), [style](auto* o) { return o->UsesStyle(style); });
    };
    switch (style->GetKind()) {
        case ObjKind::kPadStyle:
            return any(pads);
        case ObjKind::kViaStyle:
            // Vias are kept in the item list, so a via style is looked for there.
            return any(items);
        case ObjKind::kTextStyle:
            // Texts occur both as attributes and as items, so both lists are searched.
            return any(AttrList()) || any(items);
        default:
            ZASSERT_FAILED();
            return false;
    }
}

void PatternGraphics::ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) {
    if (oldStyle == nullptr || newStyle == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Pads and attributes are given the new style by its index, while items get both style objects
    // and make the change themselves.
    const auto index = static_cast<uint16_t>(static_cast<const SetObj*>(newStyle)->GetIndex());
    switch (oldStyle->GetKind()) {
        case ObjKind::kPadStyle:
            for (PadVia* pad : pads) {
                if (pad->UsesStyle(oldStyle)) {
                    pad->SetStyleIndex(index);
                }
            }
            return;
        case ObjKind::kTextStyle:
            for (Attr* a : AttrList()) {
                if (a->UsesStyle(oldStyle)) {
                    a->SetStyleIndex(index);
                }
            }
            // Text items have to change as well, and the item loop below serves both kinds of
            // style.
            [[fallthrough]];
        case ObjKind::kViaStyle:
            for (DrawObj* item : items) {
                if (item->UsesStyle(oldStyle)) {
                    item->ReplaceStyle(oldStyle, newStyle);
                }
            }
            return;
        default:
            ZASSERT_FAILED();
    }
}

void PatternGraphics::Move(const AppPoint& offset) {
    for (PadVia* pad : pads) {
        pad->Translate(offset, 0);
    }
    for (DrawObj* item : items) {
        item->Translate(offset, 0);
    }
    attrs.TranslateAll(offset, 0);
    OffsetOrigin(offset);
}

void PatternGraphics::Rotate(int32_t angle, const AppPoint* centre) {
    if (angle < 0 || angle > 3599) {
        ZASSERT_FAILED();
        return;
    }
    // Without a centre the children turn about the origin, which then stays put; with one the
    // origin turns along.
    const AppPoint pivot = centre != nullptr ? *centre : origin;
    for (PadVia* pad : pads) {
        pad->Rotate(angle, &pivot, 0);
    }
    for (DrawObj* item : items) {
        item->Rotate(angle, &pivot, 0);
    }
    attrs.RotateAll(angle, &pivot, 0);
    if (centre != nullptr) {
        origin.Rotate(angle, *centre);
    }
}

void PatternGraphics::Rotate90(const AppPoint* centre) {
    const AppPoint pivot = centre != nullptr ? *centre : origin;
    for (PadVia* pad : pads) {
        pad->Rotate90(&pivot, 0);
    }
    for (DrawObj* item : items) {
        item->Rotate90(&pivot, 0);
    }
    attrs.Rotate90All(&pivot, 0);
    if (centre != nullptr) {
        origin.Rotate(900, *centre);
    }
}

void PatternGraphics::Flip(const AppPoint* centre) {
    const AppPoint pivot = centre != nullptr ? *centre : origin;
    for (PadVia* pad : pads) {
        pad->Flip(&pivot, 0);
    }
    for (DrawObj* item : items) {
        item->Flip(&pivot, 0);
        // Mirroring moves an item to the opposite side of the board, so its layer is exchanged for
        // the mirror layer.
        item->SetLayer(static_cast<int16_t>(MirrorLayerOf(item->GetLayer())));
    }
    const std::vector<Attr*> list = AttrList();
    for (Attr* a : list) {
        a->Flip(&pivot, 0);
    }
    for (Attr* a : list) {
        a->SetLayer(static_cast<int16_t>(MirrorLayerOf(a->GetLayer())));
    }
    if (centre != nullptr) {
        origin.x = static_cast<int32_t>(2 * int64_t{centre->x} - origin.x);
    }
}

// Places graphics whose origin is at zero on the board: after the move the origin equals the
// location, so the turn about the origin is a turn about the location. The flip comes last.
void PatternGraphics::ToBoard(int32_t side, int32_t angle, const AppPoint& location) {
    Move(location);
    if (angle > 0) {
        Rotate(angle, nullptr);
    }
    if (side == 1) {
        Flip(&location);
    }
}

// Undoes ToBoard, so the steps run in reverse order with the same side, angle and location.
void PatternGraphics::ToLocal(int32_t side, int32_t angle, const AppPoint& location) {
    if (side == 1) {
        Flip(&location);
    }
    // An angle of 0 must be skipped: 3600 - 0 is outside the range Rotate accepts. An angle of 900
    // is undone by a turn of 2700.
    if (angle > 0) {
        Rotate(3600 - angle, nullptr);
    }
    Move(AppPoint(-location.x, -location.y));
}

// Writes name, origin, pads, items and attributes, with an end record after each of the three
// lists. Read depends on this order and on those end records. A failure leaves a partly written
// record in the stream.
bool PatternGraphics::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!stream->BeginRecord(kRecordType) || !stream->PutString(name.c_str()) ||
        !stream->EndRecord() || !origin.Write(stream)) {
        return false;
    }
    for (PadVia* pad : pads) {
        if (!pad->Write(stream)) {
            return false;
        }
    }
    if (!stream->WriteEndRecord()) {
        return false;
    }
    for (DrawObj* item : items) {
        if (!item->Write(stream)) {
            return false;
        }
    }
    return stream->WriteEndRecord() && attrs.Write(stream) && stream->WriteEndRecord();
}

bool PatternGraphics::ReadPads(FileObj* stream) {
    // The pads come in one run: gathered first, they take one block of their count rather
    // than the list growing pad by pad and keeping the spare room of its last doubling.
    static thread_local std::vector<PadVia*> gathered;
    // The vector keeps its memory between calls on a thread, so it is emptied at the start and
    // again at the end, when the pads belong to the graphics.
    gathered.clear();
    bool read = true;
    // The first record has already been read by the caller. The loop stops at the first one that
    // is not a pad and leaves it current for the caller to check.
    while (read && stream->GetRecordType() == PadVia::kPadRecord) {
        auto* pad = new PadVia(ObjKind::kPad, PadVia::kNoStyle);
        if (!pad->Read(stream)) {
            delete pad;
            read = false;
            break;
        }
        gathered.push_back(pad);
        read = stream->ReadRecord(FileObj::kAnyType);
    }
    // Those read before a failure are owned as well.
    pads.reserve(pads.size() + gathered.size());
    for (PadVia* pad : gathered) {
        AddPad(pad);
    }
    gathered.clear();
    return read;
}

// Expects the stream to stand on the graphics record, already read. On false the object may be
// partly filled, but what it has taken in is freed with it.
bool PatternGraphics::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (stream->GetRecordType() != kRecordType) {
        return false;
    }
    char buffer[kGraphicsNameBuffer];
    // An empty name is refused along with a failed read.
    if (stream->GetString(buffer, kGraphicsNameBuffer) <= 0) {
        return false;
    }
    name = buffer;
    if (!stream->ReadRecord(kPointRecord) || !origin.Read(stream) || !IsBoardPoint(origin)) {
        return false;
    }
    if (!stream->ReadRecord(FileObj::kAnyType)) {
        return false;
    }
    // The pad list has to be closed by an end record of type 0.
    if (!ReadPads(stream) || stream->GetRecordType() != 0) {
        return false;
    }
    // Pads are indexed by their numbers: a number outside 1..count would index past the list.
    for (const PadVia* pad : pads) {
        // Checks the range only; repeated numbers are left to CheckPadNumbers and GetPadsByNumber.
        if (pad->padNumber < 1 || pad->padNumber > GetPadCount()) {
            return false;
        }
    }
    bool hasRefPoint = false;
    bool more = stream->ReadRecord(FileObj::kAnyType);
    while (more && stream->GetRecordType() != 0) {
        DrawObj* item = CreateItem(stream->GetRecordType());
        if (item == nullptr) {
            return false;
        }
        if (!item->Read(stream)) {
            // The item has not been added yet, so nothing else would free it.
            delete item;
            return false;
        }
        hasRefPoint = hasRefPoint || item->GetKind() == ObjKind::kRefPoint;
        AddItem(item);
        more = stream->ReadRecord(FileObj::kAnyType);
    }
    // The stream stopped before the end record of the item list.
    if (!more) {
        return false;
    }
    // Graphics stored without a reference point get a hidden one at the origin, so that one exists
    // after every successful read.
    if (!hasRefPoint) {
        auto* ref = new RefPoint(origin);
        ref->SetVisibility(DrawObj::kHidden);
        AddItem(ref);
    }
    if (!stream->ReadRecord(FileObj::kAnyType)) {
        return false;
    }
    // The attribute section may be missing; the record just read must then be the closing end
    // record itself.
    if (stream->GetRecordType() != AttrMgr::kRecordType) {
        return stream->GetRecordType() == 0;
    }
    return attrs.Read(stream) && stream->ReadRecord(FileObj::kAnyType) &&
           stream->GetRecordType() == 0;
}
