// The placed pattern: its graphics by name and orientation, the children of its current
// graphics, its names and attributes, copies, comparisons, extents and nets.
#include "Pcb/objects/Pattern.h"

#include <algorithm>
#include <cstring>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PcbPoly.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"
#include "gen/BitArray.h"
#include "gen/GenStr.h"

namespace {

// Runs a placed pattern as a set of named graphics of which one is current, and answers most
// questions about pads, items, attributes and extents from that one. SetCurrentGraphics takes the
// outgoing graphics back to local coordinates and brings the incoming one to the board by side,
// rotation and origin, carrying nets and selection across. Side and rotation give an orientation
// code, the code gives a name, and the name selects the graphics. Names, component index and
// special attributes are set in all the graphics, so that a later switch finds them in step. Most
// child access needs a current graphics first, which EnsureCurrentGraphics provides.
constexpr uint32_t kDefaultGraphicsName = 55810;
constexpr uint32_t kDuplicateAttr = 5545;
constexpr uint32_t kPadNumberTooHigh = 5543;
constexpr uint32_t kPadNumberRepeats = 5544;
constexpr uint32_t kTwoRefPoints = 5546;
constexpr uint32_t kRefusedKind = 5547;
constexpr uint32_t kCannotAdd = 5553;

const std::vector<PadVia*> kNoPads;
const std::vector<DrawObj*> kNoItems;

// The first rectangle is copied and later ones are united, so the starting value of into does not
// count as part of the extent. The caller starts set at false and can read from it whether
// anything was found.
void Unite(AppRect& into, const AppRect& rect, bool& set) {
    if (!set) {
        into = rect;
        set = true;
    } else {
        into.Union(rect);
    }
}

// Edges that only touch count as overlapping: a right edge at 100 meets a left edge at 100.
bool Overlaps(const AppRect& a, const AppRect& b) {
    return std::max(a.left, b.left) <= std::min(a.right, b.right) &&
           std::max(a.bottom, b.bottom) <= std::min(a.top, b.top);
}

// A layer that cannot be found, or a board without a layer manager, counts as not displayed.
bool IsDisplayedLayer(int32_t number) {
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    const Layer* layer =
        layers != nullptr ? const_cast<PcbLayerMgr*>(layers)->GetLayer(number) : nullptr;
    return layer != nullptr && layer->IsDisplayed();
}

}  // namespace

namespace {

// The first entry whose name does not sort before the name.
template <class Entries>
auto GraphicsEntryFrom(Entries& entries, const std::string& name) {
    // The binary search holds only while the entries stay sorted by name, so both inserting
    // methods place a new entry at the position found here. The comparison is case sensitive.
    return std::lower_bound(entries.begin(), entries.end(), name,
                            [](const PatternGraphicsList::Entry& entry, const std::string& key) {
                                return entry.first < key;
                            });
}

}  // namespace

PatternGraphicsList::iterator PatternGraphicsList::find(const std::string& name) {
    const auto at = GraphicsEntryFrom(entries, name);
    // The position found may hold a later name or be the end, so the name is checked before it
    // counts as a match.
    return at != entries.end() && at->first == name ? at : entries.end();
}

PatternGraphicsList::const_iterator PatternGraphicsList::find(const std::string& name) const {
    const auto at = GraphicsEntryFrom(entries, name);
    return at != entries.end() && at->first == name ? at : entries.end();
}

void PatternGraphicsList::emplace(const std::string& name, PatternGraphics* graphics) {
    // Ownership is taken at once. If the name is already present, the new graphics is deleted on
    // return and the entry in the list stays, so the caller must not use its pointer afterwards
    // without checking.
    std::unique_ptr<PatternGraphics> held(graphics);
    const auto at = GraphicsEntryFrom(entries, name);
    if (at == entries.end() || at->first != name) {
        entries.emplace(at, name, std::move(held));
    }
}

std::unique_ptr<PatternGraphics>& PatternGraphicsList::operator[](const std::string& name) {
    const auto at = GraphicsEntryFrom(entries, name);
    if (at != entries.end() && at->first == name) {
        return at->second;
    }
    // An unknown name gets an empty entry. The caller has to fill it, because the loops over the
    // graphics use each pointer without a null check.
    return entries.emplace(at, name, nullptr)->second;
}

Pattern::Pattern(int16_t componentIndexIn)
    : componentIndex(componentIndexIn), defaultGraphicsName(LoadResString(kDefaultGraphicsName)) {
    SetKind(ObjKind::kPattern);
}

Pattern::~Pattern() {
    ClearStyleRefs();
}

// Readers get one shared empty record while the pattern has none of its own, so a lookup allocates
// nothing. Writers have to go through MakeRare.
const Pattern::RareFields& Pattern::Rare() const {
    static const RareFields none;
    return rare != nullptr ? *rare : none;
}

Pattern::RareFields& Pattern::MakeRare() {
    if (rare == nullptr) {
        rare = std::make_unique<RareFields>();
    }
    return *rare;
}

// --- graphics ---

bool Pattern::AddGraphics(PatternGraphics* g) {
    if (g == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string& name = g->GetName();
    // An empty name is accepted, but a malformed or repeated one is refused. The pattern owns g
    // from the call on: a refusal deletes it, so the caller must drop its pointer when this
    // returns false.
    if ((!name.empty() && !PatternGraphics::IsValidName(name.c_str())) ||
        graphics.count(name) != 0) {
        ZASSERT_FAILED();
        delete g;
        return false;
    }
    g->SetOwner(this);
    graphics.emplace(name, g);
    return true;
}

PatternGraphics* Pattern::FindGraphics(const std::string& name) const {
    const auto it = graphics.find(name);
    return it != graphics.end() ? it->second.get() : nullptr;
}

PatternGraphics* Pattern::RemoveGraphics(const std::string& nameHeld) {
    // A copy: the caller may pass the default name, which is cleared below, or a list key.
    const std::string name = nameHeld;
    const auto it = graphics.find(name);
    if (it == graphics.end()) {
        return nullptr;
    }
    // Released before the erase, which would otherwise delete the graphics that is handed to the
    // caller.
    PatternGraphics* g = it->second.release();
    graphics.erase(it);
    if (g == currentGraphics) {
        // The current graphics lies in board coordinates; it leaves in local ones, so it can be
        // added to a pattern and placed again. The pattern is then without a current graphics
        // until one is set.
        g->ToLocal(Side(), rotation, origin);
        currentGraphics = nullptr;
    }
    if (defaultGraphicsName == name) {
        defaultGraphicsName.clear();
    }
    if (rare != nullptr) {
        // Codes that led to the removed graphics lose their entry, so their lookup falls back to
        // the default name instead of one that no longer exists.
        std::map<int32_t, std::string>& entries = rare->orientationMap;
        for (auto entry = entries.begin(); entry != entries.end();) {
            entry = entry->second == name ? entries.erase(entry) : std::next(entry);
        }
    }
    return g;
}

void Pattern::GetGraphicsNames(std::vector<std::string>& names) const {
    for (const auto& [name, g] : graphics) {
        names.push_back(name);
    }
    // The sort covers the whole vector, including names the caller already had in it.
    std::sort(names.begin(), names.end());
}

std::string Pattern::GetCurrentGraphicsName() const {
    return currentGraphics != nullptr ? currentGraphics->GetName() : std::string();
}

// Tries the default name first, then the standard name from the resources, and creates an empty
// graphics under the standard name when that is missing too. The default name then follows the one
// chosen.
void Pattern::EnsureCurrentGraphics() {
    std::string name = defaultGraphicsName;
    if (FindGraphics(name) == nullptr) {
        name = LoadResString(kDefaultGraphicsName);
        ZASSERT(!name.empty());
        if (FindGraphics(name) == nullptr) {
            auto* g = new PatternGraphics();
            // The name has to be set before AddGraphics, which files the graphics under it.
            g->SetName(name);
            AddGraphics(g);
        }
        defaultGraphicsName = name;
    }
    SetCurrentGraphics(name);
}

void Pattern::SetCurrentGraphics(const std::string& name) {
    PatternGraphics* next = FindGraphics(name);
    if (next == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // More than a shortcut: going on with the same graphics would copy its pad nets onto
    // themselves and then clear them.
    if (next == currentGraphics) {
        return;
    }
    uint8_t colour = 0;
    bool wasSelected = false;
    bool wasMoving = false;
    if (currentGraphics != nullptr) {
        colour = GetHighlightColor(0);
        wasSelected = IsSelected();
        wasMoving = IsDragging();
        // The hook runs while the outgoing graphics is still current and still marked as moving,
        // so it can see both sides of the change.
        if (wasMoving) {
            GetBoardNetHooks().OnPatternGraphicsChange(this, currentGraphics, next);
        }
        // Highlight, selection and moving state are taken off while the old children are still the
        // current ones, and put back after the switch so that they reach the new children.
        SetHighlightColor(0);
        SetSelected(false);
        SetChildrenMoving(false);
        currentGraphics->ToLocal(Side(), rotation, origin);
        // The nets must be copied before they are cleared, and both before currentGraphics
        // changes, because ClearChildNets works on whatever is current.
        CopyPadNets(*currentGraphics, *next);
        ClearChildNets();
    }
    next->ToBoard(Side(), rotation, origin);
    currentGraphics = next;
    if (colour != 0) {
        SetHighlightColor(colour);
    }
    if (wasSelected) {
        SetSelected(true);
    }
    if (wasMoving) {
        SetChildrenMoving(true);
    }
    // The old bounds describe the children of the graphics that has just left.
    UpdateBounds();
}

void Pattern::SetDefaultGraphicsName(const std::string& name) {
    ZASSERT(FindGraphics(name) != nullptr);
    defaultGraphicsName = name;
}

// Codes 0 to 3 are the quarter turns of the unflipped side and 4 to 7 those of the flipped one, as
// OrientationCode makes them. An existing entry for the code is replaced.
bool Pattern::SetOrientationGraphics(int32_t code, const std::string& name, bool check) {
    if (code < 0 || code > 7) {
        ZASSERT_FAILED();
        return false;
    }
    // Without the check a name may be stored that has no graphics, which CopyTo uses to carry
    // entries over as they are.
    if (check && (!PatternGraphics::IsValidName(name.c_str()) || FindGraphics(name) == nullptr)) {
        ZASSERT_FAILED();
        return false;
    }
    MakeRare().orientationMap[code] = name;
    return true;
}

// A code without an entry gives the default name. That includes -1, the code of a rotation that is
// no quarter turn, since no entry can be stored under it.
std::string Pattern::GetOrientationGraphicsName(int32_t code) const {
    const std::map<int32_t, std::string>& entries = Rare().orientationMap;
    const auto it = entries.find(code);
    return it != entries.end() ? it->second : defaultGraphicsName;
}

// Unlike the method above, a missing entry gives an empty string, so a comparison can tell it from
// one that names the default graphics.
std::string Pattern::GetOrientationEntry(int32_t code) const {
    const std::map<int32_t, std::string>& entries = Rare().orientationMap;
    const auto it = entries.find(code);
    return it != entries.end() ? it->second : std::string();
}

// Turns a rotation in tenths of a degree and a side into a code from 0 to 7, or -1 when the angle
// is no quarter turn. With offset 1 and angle 900 the sum is 1800, so the code is 2; flipped, 1800
// more makes 3600, which wraps to 0, and adding 4 gives code 4.
int32_t Pattern::OrientationCode(int32_t angle, bool flipped) {
    const PcbDesign* design = CurrentPcbDesign();
    int32_t offset = design != nullptr ? design->orientationOffset : 0;
    if (offset < 0 || offset > 3) {
        ZASSERT_FAILED();
        offset = 0;
    }
    // The sum is made in 64 bits so that a large angle cannot overflow before it is wrapped.
    int64_t normal = int64_t{offset} * 900 + angle;
    if (flipped && (offset == 1 || offset == 3)) {
        normal += 1800;
    }
    // Adding 3600 after the first remainder brings negative angles into range: -900 becomes 2700.
    normal = ((normal % 3600) + 3600) % 3600;
    if (normal % 900 != 0) {
        return -1;
    }
    return static_cast<int32_t>(normal / 900) + (flipped ? 4 : 0);
}

namespace {

// The side and rotation a rotation by the angle or a flip leads to.
void ComingPlacement(int32_t side, int32_t rotation, int32_t angle, bool isFlip,
                     bool& comingFlipped, int32_t& comingRotation) {
    // A flip changes the side and keeps the rotation; the angle is not used.
    if (isFlip) {
        comingFlipped = side == 0;
        comingRotation = rotation;
        return;
    }
    comingFlipped = side != 0;
    // On the flipped side a turn counts downwards: from 0, a turn by 900 leads to 2700. On the
    // other side 2700 turned by 900 makes 3600, which the next line wraps to 0.
    comingRotation = comingFlipped ? rotation - angle + 3600 : rotation + angle;
    comingRotation = ((comingRotation % 3600) + 3600) % 3600;
}

}  // namespace

// Only predicts whether the coming turn or flip leads to another graphics; nothing is changed. The
// angle is the change of rotation, not its result.
bool Pattern::OrientationChangesGraphics(int32_t angle, bool isFlip) const {
    if (useOrientationGraphics == 0) {
        return false;
    }
    if (currentGraphics == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    bool comingFlipped = false;
    int32_t comingRotation = 0;
    ComingPlacement(Side(), rotation, angle, isFlip, comingFlipped, comingRotation);
    const std::string wanted =
        GetOrientationGraphicsName(OrientationCode(comingRotation, comingFlipped));
    return StrCompareNoCase(currentGraphics->GetName().c_str(), wanted.c_str()) != 0;
}

// Null is possible here: the name found for the coming orientation may have no graphics, and a
// pattern that does not switch by orientation may have no current one.
PatternGraphics* Pattern::GetGraphicsForOrientation(int32_t angle, bool isFlip) const {
    if (useOrientationGraphics == 0) {
        return currentGraphics;
    }
    bool comingFlipped = false;
    int32_t comingRotation = 0;
    ComingPlacement(Side(), rotation, angle, isFlip, comingFlipped, comingRotation);
    return FindGraphics(GetOrientationGraphicsName(OrientationCode(comingRotation, comingFlipped)));
}

// The angle is the rotation itself, not a change to it as in the two methods above. Nothing
// happens when the wanted graphics is already current.
void Pattern::SelectGraphicsForOrientation(int32_t angle, int32_t side) {
    const std::string wanted = GetOrientationGraphicsName(OrientationCode(angle % 3600, side != 0));
    if (StrCompareNoCase(GetCurrentGraphicsName().c_str(), wanted.c_str()) != 0) {
        SetCurrentGraphics(wanted);
    }
}

// --- children ---

const std::vector<PadVia*>& Pattern::Pads() const {
    if (currentGraphics == nullptr) {
        ZASSERT_FAILED();
        return kNoPads;
    }
    return currentGraphics->Pads();
}

const std::vector<DrawObj*>& Pattern::Items() const {
    if (currentGraphics == nullptr) {
        ZASSERT_FAILED();
        return kNoItems;
    }
    return currentGraphics->Items();
}

// The list is returned by value, so each call builds one that the caller can keep while attributes
// are added or removed.
std::vector<Attr*> Pattern::Attrs() const {
    if (currentGraphics == nullptr) {
        ZASSERT_FAILED();
        return {};
    }
    return currentGraphics->AttrList();
}

AttrMgr* Pattern::GetAttrMgr() const {
    return currentGraphics != nullptr ? &currentGraphics->GetAttrMgr() : nullptr;
}

int32_t Pattern::GetPadCount() const {
    return currentGraphics != nullptr ? currentGraphics->GetPadCount() : 0;
}

int32_t Pattern::GetItemCount() const {
    return currentGraphics != nullptr ? currentGraphics->GetItemCount() : 0;
}

PadVia* Pattern::GetPadAt(int32_t position) const {
    return currentGraphics != nullptr ? currentGraphics->GetPad(position) : nullptr;
}

// Bounds that are all zero mean that nothing has been added yet, so the first rectangle replaces
// them. This only lets them grow; UpdateBounds is what shrinks them after a removal.
void Pattern::ExtendBounds(const AppRect& rect) {
    if (bounds.IsZero()) {
        bounds = rect;
    } else {
        bounds.Union(rect);
    }
}

// On false the pad still belongs to the caller, which is why AddChildCopy can delete its copy. The
// pad takes the pattern's component index and must have no owner yet.
bool Pattern::AddPad(PadVia* pad) {
    if (currentGraphics == nullptr || pad == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    pad->SetFixed(kNotFixed);
    pad->componentIndex = componentIndex;
    currentGraphics->AddPad(pad);
    ZASSERT(pad->ownerPattern == nullptr);
    pad->ownerPattern = this;
    ExtendBounds(pad->GetBounds());
    return true;
}

bool Pattern::AddItem(DrawObj* item) {
    if (currentGraphics == nullptr || item == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    item->SetFixed(kNotFixed);
    currentGraphics->AddItem(item);
    // A reference point defines the origin of both the pattern and its current graphics. It moves
    // nothing that is already there, and it is hidden once added.
    if (item->GetKind() == ObjKind::kRefPoint) {
        AppPoint at;
        item->GetReferencePoint(at);
        origin = at;
        currentGraphics->SetOrigin(at);
        item->SetVisibility(kHidden);
    }
    ExtendBounds(item->GetBounds());
    return true;
}

bool Pattern::AddAttr(Attr* attr) {
    if (currentGraphics == nullptr || attr == nullptr || attr->GetKind() != ObjKind::kAttr) {
        ZASSERT_FAILED();
        return false;
    }
    // The check looks only in the current graphics. A refused attribute stays with the caller, as
    // a refused pad does.
    if (currentGraphics->GetAttrMgr().FindLike(*attr) != nullptr) {
        ErrorBox(0, kDuplicateAttr);
        return false;
    }
    attr->SetFixed(kNotFixed);
    currentGraphics->AddAttr(attr);
    // A hidden attribute does not widen the pattern.
    if (attr->GetVisibility() != kHidden) {
        ExtendBounds(attr->GetBounds());
    }
    return true;
}

// Takes the child out without deleting it, so the caller owns it afterwards. The bounds keep their
// size until UpdateBounds runs.
bool Pattern::RemoveChild(DrawObj* child) {
    if (currentGraphics == nullptr || child == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    switch (child->GetKind()) {
        case ObjKind::kPad:
            currentGraphics->RemovePad(static_cast<PadVia*>(child));
            // The owner is cleared so that the pad can be added to a pattern again, where AddPad
            // expects none.
            static_cast<PadVia*>(child)->ownerPattern = nullptr;
            return true;
        case ObjKind::kVia: case ObjKind::kLine: case ObjKind::kArc: case ObjKind::kText:
        case ObjKind::kField: case ObjKind::kRefPoint: case ObjKind::kGluePoint:
        case ObjKind::kPickPoint: case ObjKind::kLineKeepout: case ObjKind::kPolyKeepout:
        case ObjKind::kPolyCutout: case ObjKind::kPcbPoly: case ObjKind::kTestPoint:
            currentGraphics->RemoveItem(child);
            return true;
        case ObjKind::kAttr:
            currentGraphics->RemoveAttr(static_cast<Attr*>(child));
            return true;
        // These kinds are not taken out as children of a pattern, so they give false without an
        // assertion.
        case ObjKind::kCopperPour: case 12: case ObjKind::kPattern: case ObjKind::kPlane:
            return false;
        default:
            ZASSERT_FAILED();
            return true;
    }
}

void Pattern::RemoveAttr(Attr* attr) {
    if (currentGraphics != nullptr) {
        currentGraphics->RemoveAttr(attr);
    }
}

// The attribute found is handed over to the caller, who has to keep or delete it. A match implies
// a current graphics, so that needs no check of its own.
Attr* Pattern::TakeAttrByName(const char* name) {
    Attr* a = FindAttr(name);
    if (a != nullptr) {
        currentGraphics->RemoveAttr(a);
    }
    return a;
}

// Meant to be called once for each object of a set, with the same counter, bit array and point
// passed every time: they carry the pad numbers used and the reference points seen from one call
// to the next.
bool Pattern::AddChildCopy(const DrawObj* child, int32_t& refPointCount, BitArray& padNumbers,
                           AppPoint& refPoint, bool showMessages) {
    if (child == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    auto refuse = [showMessages](uint32_t id) {
        if (showMessages) {
            ErrorBox(0, id);
        }
        return false;
    };
    // A copy that could not be added is deleted here, because the failed add left it unowned. This
    // message appears even when showMessages is false, which silences only the refusals.
    auto added = [](DrawObj* copy, bool ok) {
        if (!ok) {
            ErrorBox(0, kCannotAdd);
            delete copy;
        }
        return ok;
    };
    const int32_t k = child->GetKind();
    switch (k) {
        case ObjKind::kPad: {
            const auto* pad = static_cast<const PadVia*>(child);
            if (pad->padNumber > kMaxPadNumber) {
                return refuse(kPadNumberTooHigh);
            }
            // The range is tested before the bit, so a number outside the array is never looked
            // up. Such a number gets the same message as a repeated one.
            if (pad->padNumber < 0 || pad->padNumber >= padNumbers.GetBitCount() ||
                padNumbers.Test(pad->padNumber)) {
                return refuse(kPadNumberRepeats);
            }
            // The number is marked before the copy is made, so it stays taken even if adding the
            // copy fails.
            padNumbers.Set(pad->padNumber);
            auto* copy = static_cast<PadVia*>(pad->Clone());
            // The source pad may sit in another pattern, and AddPad expects a pad without an
            // owner.
            copy->ownerPattern = nullptr;
            if (!added(copy, AddPad(copy))) {
                return false;
            }
            // The copy starts without a net, whatever net the source pad was on.
            copy->SetNetIndex(0);
            return true;
        }
        case ObjKind::kAttr: {
            DrawObj* copy = child->Clone();
            return added(copy, AddAttr(static_cast<Attr*>(copy)));
        }
        case ObjKind::kRefPoint: {
            // The count rises even when the point is refused, so each further reference point of
            // the set is refused as well.
            if (++refPointCount > 1) {
                return refuse(kTwoRefPoints);
            }
            child->GetReferencePoint(refPoint);
            DrawObj* copy = child->Clone();
            return added(copy, AddItem(copy));
        }
        case ObjKind::kPcbPoly:
            // A polygon with a tie is refused; one without is copied like the other plain items
            // below.
            if (static_cast<const PcbPoly*>(child)->GetTie() != 0) {
                return refuse(kRefusedKind);
            }
            [[fallthrough]];
        case ObjKind::kVia: case ObjKind::kLine: case ObjKind::kArc: case ObjKind::kText:
        case ObjKind::kGluePoint: case ObjKind::kPickPoint: case ObjKind::kLineKeepout:
        case ObjKind::kPolyKeepout: case ObjKind::kPolyCutout: case ObjKind::kTestPoint: {
            DrawObj* copy = child->Clone();
            if (copy != nullptr) {
                copy->SetNetIndex(0);
            }
            // The null test comes first so that a failed clone is never passed to AddItem; it is
            // then reported like any other failed add.
            return added(copy, copy != nullptr && AddItem(copy));
        }
        case ObjKind::kFromTo: case ObjKind::kCopperPour: case 12: case ObjKind::kField:
        case ObjKind::kPattern: case 40: case ObjKind::kPlane: case 56: case 58: case 59:
        case 61: case 62: case 63: case 64: case 65: case 66: case 67: case 69: case 74:
            return refuse(kRefusedKind);
        default:
            ZASSERT_FAILED();
            return true;
    }
}

bool Pattern::HasCompletePadNumbers() const {
    return currentGraphics != nullptr && currentGraphics->CheckPadNumbers();
}

// Every graphics has to pass, not just the current one: each needs a complete run of pad numbers
// and its own attribute with the id that GetName reads.
bool Pattern::Validate() const {
    if (!patternName.has_value() || currentGraphics == nullptr || graphics.empty()) {
        return false;
    }
    for (const auto& [name, g] : graphics) {
        if (!g->CheckPadNumbers() || g->FindAttrById(Attr14526) == nullptr) {
            return false;
        }
    }
    return true;
}

// The text is matched against the designators of the component's pins, ignoring case, and the pad
// number links each pad to its pin. The pad's own name plays no part, and a pattern without a
// component finds nothing.
PadVia* Pattern::FindPadByPinDes(const char* text) const {
    const Cmponent* component = componentIndex > 0 ? GetComponent() : nullptr;
    if (component == nullptr || text == nullptr || currentGraphics == nullptr) {
        return nullptr;
    }
    for (PadVia* pad : currentGraphics->Pads()) {
        const CmpPin* pin = component->GetPinForPadNumber(pad->padNumber);
        if (pin != nullptr && pin->GetDesignator() != nullptr &&
            StrCompareNoCase(pin->GetDesignator(), text) == 0) {
            return pad;
        }
    }
    return nullptr;
}

bool Pattern::AnyPadHasNet() const {
    const auto& pads = Pads();
    return std::any_of(pads.begin(), pads.end(), [](PadVia* p) { return p->GetNetIndex() != 0; });
}

// The first surface mount pad with a style decides the side, even if later pads lie on the other
// one. The result is 0 when there is none.
int32_t Pattern::GetPadSide() const {
    for (PadVia* pad : Pads()) {
        if (pad->GetStyle() != nullptr && pad->GetSurfaceMountSide() != 0) {
            return pad->GetSurfaceMountSide();
        }
    }
    return 0;
}

// Pads without a style do not count against the answer, and a pattern without pads gives true.
bool Pattern::AllPadsSurfaceMount() const {
    const auto& pads = Pads();
    return std::all_of(pads.begin(), pads.end(), [](PadVia* p) {
        return p->GetStyle() == nullptr || p->IsSurfaceMount();
    });
}

// --- names and attributes ---

int Pattern::GetName(char* buffer, int32_t size, int32_t) const {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    buffer[0] = '\0';
    const PatternGraphics* g = currentGraphics;
    // Before any graphics is current, the first one by name supplies the text.
    if (g == nullptr && !graphics.empty()) {
        g = graphics.begin()->second.get();
    }
    const Attr* a = g != nullptr ? g->FindAttrById(Attr14526) : nullptr;
    if (a == nullptr) {
        return 0;
    }
    const std::string value = a->GetValue();
    // A value that does not fit is not cut: the result is 0 and the buffer stays empty. With a
    // size of 16 a value of 15 characters fits and one of 16 does not, as the terminator needs its
    // place.
    if (value.size() >= static_cast<size_t>(size)) {
        return 0;
    }
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    return static_cast<int>(value.size());
}

std::string Pattern::GetNameString() const {
    // Room for the longest allowed designator and its terminator.
    char buffer[kMaxName + 1];
    const int n = GetName(buffer, sizeof buffer);
    ZASSERT(n > 0);
    return std::string(buffer, static_cast<size_t>(n));
}

// Writes the name into every graphics, so that a switch does not change it. It stops at the first
// one that lacks the attribute or refuses the text, and those before it keep the new name.
bool Pattern::SetName(const char* text) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    for (auto& [name, g] : graphics) {
        Attr* a = g->FindAttrById(Attr14526);
        if (a == nullptr || !a->SetValue(text)) {
            return false;
        }
    }
    return true;
}

int32_t Pattern::GetPatternName(char* buffer, int32_t size) const {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    StrCopyBounded(buffer, patternName ? patternName->c_str() : "", size);
    // The length is that of the text in the buffer, which may differ from that of the stored name.
    return static_cast<int32_t>(std::strlen(buffer));
}

// Null and the empty string both remove the name, so a stored name is never empty and Validate
// only needs to ask whether there is one. A text that is too long leaves the old name in place.
bool Pattern::SetPatternName(const char* text) {
    if (text != nullptr && std::strlen(text) > static_cast<size_t>(kMaxName)) {
        return false;
    }
    if (text == nullptr || text[0] == '\0') {
        patternName.reset();
    } else {
        patternName = text;
    }
    return true;
}

namespace {

// The id serves also as the number of the resource string that holds the attribute's expected
// name. An attribute found under the id but named otherwise, or with an empty value, counts as
// missing.
std::optional<std::string> SpecialText(const PatternGraphics* g, int32_t id) {
    const Attr* a = g != nullptr ? g->FindAttrById(id) : nullptr;
    if (a == nullptr || a->GetName() != LoadResString(static_cast<uint32_t>(id)) ||
        a->GetValue().empty()) {
        return std::nullopt;
    }
    return a->GetValue();
}

}  // namespace

std::optional<std::string> Pattern::GetRefDes() const {
    return SpecialText(currentGraphics, Attr14526);
}

std::optional<std::string> Pattern::GetCompTypeAttr() const {
    return SpecialText(currentGraphics, Attr14527);
}

std::optional<std::string> Pattern::GetValueAttr() const {
    return SpecialText(currentGraphics, Attr14528);
}

// Works through every graphics, setting the text where the attribute exists and creating a hidden
// one where it does not. A failure stops the loop, with the graphics before it already changed.
bool Pattern::SetSpecialAttrText(const char* text, int32_t id) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    for (auto& [name, g] : graphics) {
        if (Attr* a = g->FindMatchingAttr(id)) {
            if (!a->SetValue(text)) {
                return false;
            }
            continue;
        }
        auto made = std::make_unique<Attr>(0);
        // Only the current graphics is in board coordinates, so only there does the pattern's
        // origin apply as a location.
        if (g.get() == currentGraphics) {
            made->SetLocation(origin);
        }
        made->SetVisibility(kHidden);
        made->SetLayer(kTopSilk);
        made->SetFixed(kNotFixed);
        if (!made->SetName(LoadResString(static_cast<uint32_t>(id)).c_str()) ||
            !made->SetValue(text)) {
            return false;
        }
        made->SetLayer(kTopSilk);
        // Ownership passes to the graphics only here, so the early return above frees the
        // unfinished attribute.
        g->AddAttr(made.release());
    }
    return true;
}

Attr* Pattern::GetAttrById(int32_t id) const {
    return currentGraphics != nullptr ? currentGraphics->FindMatchingAttr(id) : nullptr;
}

Attr* Pattern::FindTextById(int32_t id) const {
    return currentGraphics != nullptr ? currentGraphics->FindAttrById(id) : nullptr;
}

Attr* Pattern::FindAttr(const char* name) const {
    return currentGraphics != nullptr ? currentGraphics->FindAttr(name) : nullptr;
}

std::string Pattern::GetAttributeText(const char* name) const {
    const Attr* a = FindAttr(name);
    if (a == nullptr) {
        // The attribute is expected to exist; a caller that is not sure should ask FindAttr first,
        // which gives null without an assertion.
        ZASSERT_FAILED();
        return {};
    }
    return a->GetValue();
}

// Moves the attribute of the current graphics only and refreshes its own bounds. The bounds of the
// pattern stay as they were until UpdateBounds runs.
bool Pattern::PlaceAttrAtOrigin(int32_t id) {
    if (id < Attr14526 || id > Attr14528) {
        ZASSERT_FAILED();
        return false;
    }
    Attr* a = GetAttrById(id);
    if (a == nullptr) {
        return false;
    }
    a->SetLocation(origin);
    a->UpdateBounds();
    return true;
}

Cmponent* Pattern::GetComponent() const {
    return GetBoardComponentHooks().GetLibComponent(componentIndex);
}

void Pattern::SetComponentIndex(int16_t index) {
    componentIndex = index;
    // The graphics that are not current need the index as well, since any of them may be switched
    // in later.
    for (auto& [name, g] : graphics) {
        g->SetComponentIndex(index);
    }
}

// --- copies and comparison ---

bool Pattern::CopyTo(Pattern& target) const {
    // The target should hold no graphics under the same names, because AddGraphics refuses a
    // repeated one. On false the target is left partly filled.
    target.CopyBaseFields(*this);
    target.componentIndex = componentIndex;
    target.rotation = rotation;
    target.origin = origin;
    target.useOrientationGraphics = useOrientationGraphics;
    target.defaultGraphicsName = defaultGraphicsName;
    target.patternName = patternName;
    // The rarely used record is made only if one side has it. When just the target does, its
    // original name is overwritten with the empty one.
    if (rare != nullptr || target.rare != nullptr) {
        target.MakeRare().originalName = Rare().originalName;
    }
    for (const auto& [name, g] : graphics) {
        PatternGraphics* copy = g->Clone();
        if (!target.AddGraphics(copy)) {
            return false;
        }
        if (g.get() == currentGraphics) {
            // Set directly and not through SetCurrentGraphics: the source is already in board
            // coordinates, and placing its copy once more would move it a second time.
            target.currentGraphics = copy;
        }
    }
    for (const auto& [code, name] : Rare().orientationMap) {
        target.SetOrientationGraphics(code, name, false);
    }
    for (int32_t i = 0; i < GetDimensionLinkCount(); ++i) {
        int32_t id = 0;
        int32_t pointNumber = 0;
        if (GetDimensionLink(i, &id) && GetDimensionPoint(i, &pointNumber) &&
            !target.AddDimensionLink(id, pointNumber)) {
            return false;
        }
    }
    return true;
}

// The caller owns the result, which is null when any part could not be copied.
DrawObj* Pattern::Clone() const {
    auto* copy = new Pattern(componentIndex);
    if (!CopyTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// Gives a copy that can stand beside the original: not fixed, without nets and with a reference
// designator of its own.
Pattern* Pattern::CloneDetached() const {
    auto* copy = static_cast<Pattern*>(Clone());
    if (copy == nullptr) {
        return nullptr;
    }
    copy->SetFixed(kNotFixed);
    const Attr* own = copy->FindTextById(Attr14526);
    ZASSERT(own != nullptr);
    // The old designator is cut to the allowed length before a unique one is made from it.
    const std::string unique = GetBoardComponentHooks().MakeUniqueRefDes(
        own != nullptr ? own->GetValue().substr(0, kMaxName) : std::string());
    // All the graphics are cleared and renamed, because any of them may become current later.
    for (auto& [name, g] : copy->graphics) {
        for (PadVia* pad : g->Pads()) {
            pad->SetNetIndex(0);
        }
        for (DrawObj* item : g->Items()) {
            item->SetNetIndex(0);
        }
        Attr* a = g->FindAttrById(Attr14526);
        if (a == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        a->SetValue(unique.c_str());
        // The pattern's bounds follow only the current graphics, and the new designator may take
        // more room than the old one.
        if (g.get() == copy->currentGraphics) {
            a->UpdateBounds();
            copy->ExtendBounds(a->GetBounds());
        }
    }
    return copy;
}

void Pattern::MakeNameUnique() {
    const std::string name = GetNameString();
    if (name.empty()) {
        return;
    }
    const bool ok = SetName(GetBoardComponentHooks().MakeUniqueRefDes(name).c_str());
    ZASSERT(ok);
}

// Compares name, number of graphics and then each pair of equal name, after bringing a copy of the
// second to the rotation and origin of the first. Both arguments stay unchanged.
bool Pattern::GraphicsMatch(Pattern& first, Pattern& second, bool compareNets) {
    if (&first == &second) {
        return true;
    }
    if (StrCompareNoCase(first.GetPatternNameString().c_str(),
                         second.GetPatternNameString().c_str()) != 0 ||
        first.GetGraphicsCount() != second.GetGraphicsCount()) {
        return false;
    }
    Pattern temp(second.componentIndex);
    if (!second.CopyTo(temp)) {
        return false;
    }
    if (first.rotation != second.rotation) {
        // Adding 3600 keeps the turn from being negative: from 900 to 0 it is -900 + 3600 = 2700.
        temp.Rotate((first.rotation - second.rotation + 3600) % 3600, nullptr, 0);
    }
    // The shift is worked out after the turn, because the turn may have moved the origin of the
    // copy.
    temp.Translate(AppPoint(first.origin.x - temp.origin.x, first.origin.y - temp.origin.y), 0);
    // The counts are already equal and names do not repeat, so finding each graphics of the first
    // in the copy proves that neither has an extra one.
    for (auto& [name, g] : first.graphics) {
        PatternGraphics* other = temp.FindGraphics(name);
        if (other == nullptr || !g->IsEqual(*other, compareNets)) {
            return false;
        }
    }
    return true;
}

// A graphics that only one of the patterns has is ignored; only shared names can make this fail.
bool Pattern::SharedGraphicsMatch(Pattern& first, Pattern& second) {
    for (auto& [name, g] : first.graphics) {
        PatternGraphics* other = second.FindGraphics(name);
        if (other != nullptr && !g->HasSameVisibleAttrs(*other)) {
            return false;
        }
    }
    return true;
}

// Equal sizes plus a match for each code of the first leave no room for extra entries in the
// second. A code the second lacks gives an empty name and so a difference from any named entry.
bool Pattern::OrientationEntriesMatch(const Pattern& first, const Pattern& second) {
    if (first.Rare().orientationMap.size() != second.Rare().orientationMap.size()) {
        return false;
    }
    for (const auto& [code, name] : first.Rare().orientationMap) {
        if (StrCompareNoCase(name.c_str(), second.GetOrientationEntry(code).c_str()) != 0) {
            return false;
        }
    }
    return true;
}

// Compares shape regardless of position, side and rotation, and ignores nets. Either pattern may
// be moved to zero and back during the call, so nothing else should read their positions
// meanwhile.
bool Pattern::IsSameGeometry(Pattern* other) {
    if (other == nullptr) {
        return false;
    }
    if (other == this) {
        return true;
    }
    if (other->GetKind() != ObjKind::kPattern) {
        ZASSERT_FAILED();
        return false;
    }
    std::unique_ptr<Pattern> firstCopy;
    std::unique_ptr<Pattern> secondCopy;
    Pattern* first = this;
    Pattern* second = other;
    if (flipped != other->flipped || rotation != other->rotation) {
        // Each turned or flipped one is compared as a copy brought back to the top side at 0.
        auto normalise = [](Pattern* p, std::unique_ptr<Pattern>& copy) {
            // A pattern already on the top side at 0 needs no copy and is compared itself.
            if (p->flipped == 0 && p->rotation == 0) {
                return true;
            }
            copy.reset(p->CloneDetached());
            if (!copy) {
                return false;
            }
            const AppPoint zero;
            // The flip comes before the turn, since a turn counts the other way on the flipped
            // side.
            if (copy->flipped != 0) {
                copy->Flip(&zero, 0);
            }
            // An unrotated copy stays as it is: a turn by 3600 is out of range.
            if (copy->rotation != 0) {
                // The centre is a separate value, so it stays fixed even while the turn writes to
                // the copy's own origin. A rotation of 900 is then undone by a turn of 2700.
                const AppPoint at = copy->origin;
                copy->Rotate(3600 - copy->rotation, &at, 0);
            }
            return true;
        };
        if (!normalise(this, firstCopy) || !normalise(other, secondCopy)) {
            return false;
        }
        if (firstCopy) {
            first = firstCopy.get();
        }
        if (secondCopy) {
            second = secondCopy.get();
        }
    }
    // The origins are saved by value, because the moves below change them and they are needed
    // again to move both patterns back.
    const AppPoint firstAt = first->origin;
    const AppPoint secondAt = second->origin;
    first->Translate(AppPoint(-firstAt.x, -firstAt.y), 0);
    second->Translate(AppPoint(-secondAt.x, -secondAt.y), 0);
    const bool same = GraphicsMatch(*first, *second, false) &&
                      SharedGraphicsMatch(*first, *second) &&
                      OrientationEntriesMatch(*first, *second);
    // The results are gathered before this point without an early return, so both patterns get
    // back to their places whatever the comparison gives.
    first->Translate(firstAt, 0);
    second->Translate(secondAt, 0);
    return same;
}

// --- extents ---

void Pattern::UpdateBounds() {
    AppRect rect;
    bool set = false;
    if (currentGraphics == nullptr) {
        bounds = rect;
        return;
    }
    for (PadVia* pad : currentGraphics->Pads()) {
        // A pad without a style adds nothing to the extent and is not updated.
        if (pad->GetStyleIndex() != PadVia::kNoStyle) {
            pad->UpdateBounds();
            Unite(rect, pad->GetBounds(), set);
        }
    }
    for (DrawObj* item : currentGraphics->Items()) {
        item->UpdateBounds();
        Unite(rect, item->GetBounds(), set);
    }
    for (Attr* a : currentGraphics->AttrList()) {
        const AppPoint& at = a->GetLocation();
        // Left out are hidden attributes, those without a style, and those with -1 in either
        // coordinate.
        if (a->GetVisibility() != kHidden && at.x != -1 && at.y != -1 &&
            a->GetStyleIndex() != -1) {
            a->UpdateBounds();
            rect.Union(a->GetBounds());
        }
    }
    bounds = rect;
}

bool Pattern::ContainsPoint(const AppPoint& p) const {
    return p.x >= bounds.left && p.x <= bounds.right && p.y >= bounds.bottom && p.y <= bounds.top;
}

// Looks for the layer name in the pattern's own attribute first and then in the design's, and
// falls back to the top silk layer when neither gives a known layer.
int16_t Pattern::GetOutlineLayer() const {
    const Attr* a = FindTextById(Attr14535);
    if (a == nullptr && CurrentDesign != nullptr && CurrentDesign->GetAttrMgr() != nullptr) {
        a = CurrentDesign->GetAttrMgr()->FindById(Attr14535);
    }
    int16_t layer = kTopSilk;
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (a != nullptr && layers != nullptr) {
        std::string text = a->GetValue();
        StrTrim(text.data());
        // The trimming works on the characters in place and leaves the string's length as it was.
        // Assigning from the C string cuts the length at the new terminator, without which the
        // name would not match.
        text = text.c_str();
        const Layer* found = layers->FindByName(text);
        if (found != nullptr && found->GetNumber() > 0) {
            layer = static_cast<int16_t>(found->GetNumber());
        }
    }
    // The attribute names the layer as seen on an unflipped pattern; the items of a flipped one
    // lie on the mirror layer.
    if (flipped != 0 && layers != nullptr) {
        layer = static_cast<int16_t>(layers->GetMirrorLayer(layer));
    }
    return layer;
}

namespace {

// The extent of a line or arc copy drawn at the width.
AppRect ThinExtent(const DrawObj* item, int32_t lineWidth, int32_t arcWidth) {
    std::unique_ptr<DrawObj> copy(item->Clone());
    if (item->GetKind() == ObjKind::kLine) {
        static_cast<Line*>(copy.get())->SetWidth(lineWidth);
    } else {
        static_cast<MorvelArc*>(copy.get())->SetWidth(arcWidth);
    }
    copy->UpdateBounds();
    return copy->GetBounds();
}

bool IsLineOrArc(const DrawObj* item) {
    return item->GetKind() == ObjKind::kLine || item->GetKind() == ObjKind::kArc;
}

}  // namespace

// Drawn widths are replaced by 2 for lines and 1 for arcs, so a heavy outline does not enlarge the
// result. The layer is already mirrored when it comes from GetOutlineLayer.
AppRect Pattern::GetOutlineRect() const {
    AppRect rect;
    bool set = false;
    const int16_t layer = GetOutlineLayer();
    for (const DrawObj* item : Items()) {
        if (IsLineOrArc(item) && item->GetLayer() == layer) {
            Unite(rect, ThinExtent(item, 2, 1), set);
        }
    }
    return rect;
}

AppRect Pattern::GetLayerOutlineRect(int32_t layer) const {
    AppRect rect;
    bool set = false;
    if (layer < 1) {
        ZASSERT_FAILED();
        return rect;
    }
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    // The caller gives the layer as for an unflipped pattern, and the mirroring happens here.
    if (flipped != 0 && layers != nullptr) {
        layer = layers->GetMirrorLayer(layer);
    }
    for (const DrawObj* item : Items()) {
        if (IsLineOrArc(item) && item->GetLayer() == layer) {
            Unite(rect, ThinExtent(item, 0, 1), set);
        }
    }
    return rect;
}

// The layer is used as given, without the mirroring that the method above does for a flipped
// pattern.
AppRect Pattern::GetPadsRect(int32_t layer) const {
    AppRect rect;
    bool set = false;
    if (layer < 1) {
        ZASSERT_FAILED();
        return rect;
    }
    for (const PadVia* pad : Pads()) {
        Unite(rect, pad->GetLayerBounds(layer), set);
    }
    return rect;
}

// Takes lines and arcs from every layer at their full width, unlike the outline methods above, and
// adds the pads.
AppRect Pattern::GetPlacementRect() const {
    AppRect rect;
    bool set = false;
    for (const DrawObj* item : Items()) {
        if (IsLineOrArc(item)) {
            Unite(rect, item->GetBounds(), set);
        }
    }
    for (const int32_t layer : {1, 5}) {
        for (const PadVia* pad : Pads()) {
            // A pad counts only on a layer where it has a shape.
            if (pad->HasShapeOnLayer(layer)) {
                Unite(rect, pad->GetLayerBounds(layer), set);
            }
        }
    }
    return rect;
}

void Pattern::UpdateOnBoard() {
    const AppPoly* outline = GetBoardComponentHooks().GetBoardPolygon();
    // A missing or empty board outline gives 0, just as a pattern lying outside it does.
    onBoard = outline != nullptr && outline->GetCount() > 0 &&
                      outline->IntersectsRect(GetPlacementRect())
                  ? 1
                  : 0;
}

// Pads are tested one by one and whatever layer is displayed; items and attributes count only when
// visible on a displayed layer.
bool Pattern::TouchesRect(const AppRect& rect) const {
    for (const PadVia* pad : Pads()) {
        if (Overlaps(pad->GetBounds(), rect)) {
            return true;
        }
    }
    AppRect items;
    bool set = false;
    for (const DrawObj* item : Items()) {
        if (item->GetVisibility() != kHidden && IsDisplayedLayer(item->GetLayer())) {
            // The items are tested as one joint rectangle, so a gap between them counts as
            // touched: with items at 0 to 10 and 90 to 100, a rectangle at 40 to 50 meets them.
            Unite(items, item->GetBounds(), set);
        }
    }
    if (set && Overlaps(items, rect)) {
        return true;
    }
    for (const Attr* a : Attrs()) {
        if (a->GetVisibility() != kHidden && IsDisplayedLayer(a->GetLayer()) &&
            Overlaps(a->GetBounds(), rect)) {
            return true;
        }
    }
    return false;
}

// --- nets ---

void Pattern::AttachToNet() {
    for (PadVia* pad : Pads()) {
        // A pad that has a net must belong to a component by now.
        ZASSERT(pad->GetNetIndex() == 0 || pad->componentIndex != 0);
        pad->AttachToNet();
    }
    for (DrawObj* item : Items()) {
        item->AttachToNet();
    }
}

void Pattern::DetachFromNet(int32_t record) {
    for (PadVia* pad : Pads()) {
        pad->DetachFromNet(record);
    }
    for (DrawObj* item : Items()) {
        item->DetachFromNet(record);
    }
}

// Having no current graphics is normal here and passes quietly, where Pads and Items would assert.
void Pattern::ClearChildNets() {
    if (currentGraphics == nullptr) {
        return;
    }
    for (PadVia* pad : currentGraphics->Pads()) {
        pad->SetNetIndex(0);
    }
    for (DrawObj* item : currentGraphics->Items()) {
        item->SetNetIndex(0);
    }
    for (Attr* a : currentGraphics->AttrList()) {
        a->SetNetIndex(0);
    }
}

// Nets follow the pad number, not the order in the lists, so the two graphics may hold their pads
// in any order.
void Pattern::CopyPadNets(PatternGraphics& from, PatternGraphics& to) {
    if (from.GetPadCount() == 0 || to.GetPadCount() == 0) {
        return;
    }
    std::vector<PadVia*> source;
    std::vector<PadVia*> target;
    from.GetPadsByNumber(source);
    to.GetPadsByNumber(target);
    // Only numbers that both sides can have are copied: from 14 pads to 16, numbers 1 to 14 take
    // over their nets and 15 and 16 keep what they had.
    const size_t n = std::min(from.GetPadCount(), to.GetPadCount());
    for (size_t number = 1; number <= n; ++number) {
        // A gap in the numbering is asserted and skipped, and the remaining pads still get their
        // nets.
        if (source[number] == nullptr || target[number] == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        target[number]->SetNetIndex(source[number]->GetNetIndex());
    }
}
