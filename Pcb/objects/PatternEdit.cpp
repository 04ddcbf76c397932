// The pattern under the tools and views: moving, turning and flipping with its orientation
// graphics, placement and edit protocols, selection, highlight and moving states of the
// children, hit tests, picking of children, the context menu and drawing.
#include <algorithm>
#include <cctype>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "gen/GenStr.h"

namespace {

constexpr uint32_t kMenuIds[] = {2163, 2044, 2045, 2298, 2299, 0};
constexpr plat::Colour kPatternWhite = 0xFFFFFF;
// How far ahead of a drawing pass over a pattern's pads and items they are fetched.
constexpr size_t kChildLookAhead = 2;

// Numbers not listed, 0 and unknown ones included, count as the other side, so an object falls on
// exactly one of the two sides.
bool IsBottomSideLayer(int32_t layer) {
    return layer == 2 || layer == 5 || layer == 7 || layer == 11;
}

// A point object or via: shown by its own answer, picked only on layer 0.
bool IsPointLike(int32_t kind) {
    return kind == ObjKind::kVia || kind == ObjKind::kRefPoint || kind == ObjKind::kGluePoint ||
           kind == ObjKind::kPickPoint || kind == ObjKind::kTestPoint;
}

// The sums are formed in 64 bits and then clamped, so an edge near the limit stops there instead
// of wrapping: 2147483000 moved by 1000 becomes 2147483647.
void OffsetRect(AppRect& r, const AppPoint& by) {
    r.left = Clamp32(int64_t{r.left} + by.x);
    r.right = Clamp32(int64_t{r.right} + by.x);
    r.bottom = Clamp32(int64_t{r.bottom} + by.y);
    r.top = Clamp32(int64_t{r.top} + by.y);
}

Layer* LayerOf(int32_t number) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    return layers != nullptr ? layers->GetLayer(number) : nullptr;
}

// The template value matches: "?" any character, a trailing "*" any rest, case ignored.
bool ValueMatches(const std::string& pattern, const std::string& value) {
    // A lone "*" leaves an empty head and matches every value, the empty one included; "10*"
    // matches "100n" but not "1".
    if (!pattern.empty() && pattern.back() == '*') {
        const std::string head = pattern.substr(0, pattern.size() - 1);
        return value.size() >= head.size() &&
               StrCompareNoCase(value.substr(0, head.size()).c_str(), head.c_str()) == 0;
    }
    if (pattern.find('?') == std::string::npos) {
        return StrCompareNoCase(pattern.c_str(), value.c_str()) == 0;
    }
    // A "?" stands for exactly one character, so the lengths must agree: "C?5" matches "c15" but
    // not "C5".
    if (pattern.size() != value.size()) {
        return false;
    }
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '?' && std::tolower(static_cast<unsigned char>(pattern[i])) !=
                                     std::tolower(static_cast<unsigned char>(value[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// --- styles and states ---

bool Pattern::UsesStyle(const StyleObj* style) const {
    // Asks all graphics of the pattern, not just the current one, because a style used by a
    // graphics that is not shown is still in use.
    return std::any_of(graphics.begin(), graphics.end(),
                       [style](const auto& entry) { return entry.second->UsesStyle(style); });
}

void Pattern::ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) {
    for (auto& [name, g] : graphics) {
        g->ReplaceStyle(oldStyle, newStyle);
    }
}

// Asks the children of the current graphics alone, and which of them depends on the kind of style.
// With no style or no graphics there is nothing to object, so the answer is true.
bool Pattern::FitsWithStyle(const StyleObj* style) const {
    if (style == nullptr || currentGraphics == nullptr) {
        return true;
    }
    switch (style->GetKind()) {
        case ObjKind::kPadStyle:
            return std::all_of(Pads().begin(), Pads().end(),
                               [style](PadVia* p) { return p->FitsWithStyle(style); });
        case ObjKind::kViaStyle:
            // Vias are kept among the items, not among the pads.
            return std::all_of(Items().begin(), Items().end(),
                               [style](DrawObj* i) { return i->FitsWithStyle(style); });
        case ObjKind::kTextStyle: {
            // Held in a local so that begin and end come from the same list.
            const std::vector<Attr*> attrs = Attrs();
            return std::all_of(attrs.begin(), attrs.end(),
                               [style](Attr* a) { return a->FitsWithStyle(style); }) &&
                   std::all_of(Items().begin(), Items().end(),
                               [style](DrawObj* i) { return i->FitsWithStyle(style); });
        }
        default:
            ZASSERT_FAILED();
            return true;
    }
}

// One visible child is enough. Pads and point-like items answer for themselves, other items go by
// whether their layer is displayed, and attributes must also not be hidden.
int8_t Pattern::IsVisible() const {
    if (currentGraphics == nullptr) {
        return 0;
    }
    for (PadVia* pad : Pads()) {
        if (pad->IsVisible() > 0) {
            return 1;
        }
    }
    for (DrawObj* item : Items()) {
        if (IsPointLike(item->GetKind())) {
            if (item->IsVisible() > 0) {
                return 1;
            }
            continue;
        }
        const Layer* layer = LayerOf(item->GetLayer());
        if (layer != nullptr && layer->IsDisplayed()) {
            return 1;
        }
    }
    for (Attr* a : Attrs()) {
        const Layer* layer = LayerOf(a->GetLayer());
        if (a->GetVisibility() != kHidden && layer != nullptr && layer->IsDisplayed()) {
            return 1;
        }
    }
    return 0;
}

// Compares name, fixed state and attributes with the prototype, and selects on a full match. A
// mismatch leaves the selection as it was, so calls with several prototypes add up.
void Pattern::SelectIfMatching(const DrawObj* prototype) {
    const auto* other = dynamic_cast<const Pattern*>(prototype);
    if (other == nullptr || other->currentGraphics == nullptr || currentGraphics == nullptr) {
        return;
    }
    // Names are compared only when both patterns have one.
    if (patternName && other->patternName &&
        StrCompareNoCase(patternName->c_str(), other->patternName->c_str()) != 0) {
        return;
    }
    // A mixed state in the prototype accepts everything; a definite one rejects a pattern whose
    // own state is mixed.
    if (other->fixed != kFixedMixed && (fixed == kFixedMixed || IsFixed() != other->IsFixed())) {
        return;
    }
    // The test runs one way: attributes that exist only in this pattern do not matter. The
    // prototype's value is the template that may hold the wildcards.
    for (const Attr* wanted : other->Attrs()) {
        const Attr* own = FindAttr(wanted->GetName().c_str());
        if (own == nullptr || !ValueMatches(wanted->GetValue(), own->GetValue())) {
            return;
        }
    }
    SetSelected(true);
}

void Pattern::SetSelected(bool on) {
    // Set before the graphics are checked, so a pattern without graphics still records its
    // selection.
    selected = on ? 1 : 0;
    if (currentGraphics == nullptr) {
        return;
    }
    for (PadVia* pad : Pads()) {
        pad->SetSelected(on);
    }
    for (DrawObj* item : Items()) {
        item->SetSelected(on);
    }
    for (Attr* a : Attrs()) {
        a->SetSelected(on);
    }
}

bool Pattern::CanDeletePart(const DrawObj* part) const {
    return part == nullptr || part->GetKind() != ObjKind::kPad;
}

bool Pattern::CanEditPart(const DrawObj* part) const {
    if (part == nullptr) {
        return false;
    }
    if (part->GetKind() == ObjKind::kPad) {
        // The index comes from PatternGraphics::SetComponentIndex, which gives the same one to all
        // pads of a graphics; a nonzero index closes them to editing.
        return static_cast<const PadVia*>(part)->componentIndex == 0;
    }
    if (part->GetKind() == ObjKind::kAttr) {
        const auto* a = static_cast<const Attr*>(part);
        return !a->IsTypeOrFirstAttr();
    }
    return true;
}

// Returns the n-th part under the point, counting from 1 through attributes, then pads, then
// items, so a caller can step through overlapping parts. With one attribute and one line hit, n =
// 1 gives the attribute, 2 the line and 3 null.
DrawObj* Pattern::FindPartAt(const AppPoint& point, int32_t layer, int32_t n) {
    if (currentGraphics == nullptr) {
        return nullptr;
    }
    int32_t count = 0;
    // Counts the hits and gives back the object on the n-th one; a null result lets the search go
    // on.
    auto hit = [&](DrawObj* obj) { return ++count == n ? obj : nullptr; };
    for (Attr* a : Attrs()) {
        if (a->GetLayer() == layer && a->GetVisibility() != kHidden && a->ContainsPoint(point)) {
            if (DrawObj* found = hit(a)) {
                return found;
            }
        }
    }
    // Pads are found on layer 0 alone. Their test takes a rectangle, so the point is passed as one
    // of zero size.
    if (layer == 0) {
        AppRect at;
        at.left = at.right = point.x;
        at.bottom = at.top = point.y;
        for (PadVia* pad : Pads()) {
            if (pad->IsVisible() > 0 && pad->HitTestRect(at)) {
                if (DrawObj* found = hit(pad)) {
                    return found;
                }
            }
        }
    }
    for (DrawObj* item : Items()) {
        const int32_t k = item->GetKind();
        bool candidate = false;
        if (IsPointLike(k)) {
            candidate = layer == 0 && item->IsVisible() > 0;
        } else if (k == ObjKind::kLineKeepout || k == ObjKind::kPolyKeepout) {
            // Keepouts on layer 0 are found from every layer asked for.
            candidate = item->GetLayer() == layer || item->GetLayer() == 0;
        } else {
            candidate = item->GetLayer() == layer;
        }
        if (candidate && item->ContainsPoint(point)) {
            if (DrawObj* found = hit(item)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The pattern's own colour wins. With descend set, the first nonzero colour among pads, items and
// attributes is taken, in that order.
uint8_t Pattern::GetHighlightColor(int32_t descend) const {
    if (highlight != 0 || descend == 0 || currentGraphics == nullptr) {
        return highlight;
    }
    for (PadVia* pad : Pads()) {
        if (pad->GetHighlight() != 0) {
            return pad->GetHighlight();
        }
    }
    for (DrawObj* item : Items()) {
        if (item->GetHighlight() != 0) {
            return item->GetHighlight();
        }
    }
    for (Attr* a : Attrs()) {
        if (a->GetHighlight() != 0) {
            return a->GetHighlight();
        }
    }
    return 0;
}

void Pattern::SetHighlightColor(uint8_t colour) {
    highlight = colour;
    if (currentGraphics == nullptr) {
        return;
    }
    for (PadVia* pad : Pads()) {
        pad->SetHighlightColor(colour);
    }
    for (DrawObj* item : Items()) {
        item->SetHighlightColor(colour);
    }
    for (Attr* a : Attrs()) {
        a->SetHighlightColor(colour);
    }
}

// Passes the state to the children and leaves the pattern's own dragging field alone, which the
// drag and move methods set themselves.
void Pattern::SetDragging(bool on) {
    SetChildrenMoving(on);
}

void Pattern::SetChildrenMoving(bool on) {
    if (currentGraphics == nullptr) {
        return;
    }
    for (PadVia* pad : Pads()) {
        pad->SetDragging(on);
    }
    for (DrawObj* item : Items()) {
        item->SetDragging(on);
    }
    for (Attr* a : Attrs()) {
        a->SetDragging(on);
    }
}

bool Pattern::HitTestRect(const AppRect& rect) const {
    // The boxes miss when the larger of the two lower edges lies beyond the smaller of the two
    // upper ones. Boxes that just touch count as a hit.
    if (std::max(bounds.left, rect.left) > std::min(bounds.right, rect.right) ||
        std::max(bounds.bottom, rect.bottom) > std::min(bounds.top, rect.top)) {
        return false;
    }
    // At quarter turns the box follows the pattern's own axes, so the box test settles it. At
    // other angles the upright box covers corners the pattern does not reach.
    if (rotation % 900 == 0) {
        return true;
    }
    // Turned on a copy, because the test must leave this pattern as it is. A failed copy counts as
    // no hit.
    std::unique_ptr<Pattern> copy(CloneDetached());
    if (!copy) {
        return false;
    }
    copy->Rotate(3600 - rotation, &origin, 0);
    AppPoly poly;
    return copy->GetBounds().ToPolygon(origin, rotation, poly) && poly.IntersectsRect(rect);
}

// --- drawing ---

bool Pattern::DrawsInFixedColour() const {
    // Highlight and selection go before the fixed colour. Only the pattern's own highlight is
    // asked, and a mixed fixed state counts as fixed here.
    if (fixed == kNotFixed || GetHighlightColor(0) != 0 || IsSelected()) {
        return false;
    }
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    return display != nullptr && display->ShowsFixedObjects();
}

// Returns whether the colour is forced on the children. A nonzero plain comes first and keeps the
// caller's colour, then the fixed colour applies. On false, drawn still holds the caller's colour.
bool Pattern::DrawColours(int32_t plain, int32_t colour, plat::Colour& drawn) const {
    drawn = static_cast<plat::Colour>(colour);
    if (plain != 0) {
        return true;
    }
    if (DrawsInFixedColour()) {
        // The hooks exist here, as DrawsInFixedColour has answered true only after finding them.
        drawn = GetDisplayMgrHooks()->FixedColor();
        return true;
    }
    return false;
}

void Pattern::DrawPads(int32_t pass, int32_t plain, int32_t colour) {
    if (currentGraphics == nullptr) {
        return;
    }
    plat::Colour padColour = 0;
    const bool forced = DrawColours(plain, colour, padColour);
    const std::vector<PadVia*>& pads = Pads();
    const size_t count = pads.size();
    for (size_t i = 0; i < count; ++i) {
        // Each pad is read where it lies: the next ones are brought into the cache meanwhile.
        if (i + kChildLookAhead < count) {
            __builtin_prefetch(pads[i + kChildLookAhead]);
        }
        PadVia* pad = pads[i];
        // A pad without a style is left out of every pass.
        if (pad->GetStyle() == nullptr) {
            continue;
        }
        // A side pass draws the pads on the current layer (1) or off it (2): the pad's own side
        // test, with its style already found.
        if (pass == 1 || pass == 2) {
            // Both sides are true for a pad on the layer in pass 1, and both false for a pad off
            // it in pass 2.
            if ((pass == 1) == pad->IsStyleOnCurrentLayer()) {
                pad->Draw(forced ? 1 : 0, static_cast<int32_t>(padColour));
            }
            continue;
        }
        pad->DrawOnSide(pass, forced, padColour);
    }
}

template <typename Objects>
void Pattern::DrawSideItems(const Objects& items, bool farSide, bool forced,
                            plat::Colour colour) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    // Near and far depend on the layer being worked on. Without a layer manager the bottom counts
    // as the far side.
    const bool currentOnBottom =
        layers != nullptr && IsBottomSideLayer(layers->GetCurrentLayerNumber());
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kChildLookAhead < count) {
            __builtin_prefetch(items[i + kChildLookAhead]);
        }
        DrawObj* obj = items[i];
        // With current layer 2, the far pass takes an object on layer 1 and the near pass one on
        // layer 5. Together the two passes cover each object once.
        if (IsBottomSideLayer(obj->GetLayer()) == (farSide ? !currentOnBottom : currentOnBottom)) {
            const Layer* layer = layers != nullptr ? layers->GetLayer(obj->GetLayer()) : nullptr;
            if (layer == nullptr) {
                // An object whose layer cannot be found is drawn in white, whatever colour was
                // asked for, so that it stays visible.
                obj->Draw(1, static_cast<int32_t>(kPatternWhite));
            } else if (layer->IsDisplayed()) {
                obj->Draw(forced ? 1 : 0, static_cast<int32_t>(colour));
            }
        }
    }
}

void Pattern::DrawMarks(int32_t pass, int32_t plain, int32_t colour) {
    if (currentGraphics == nullptr) {
        return;
    }
    plat::Colour itemColour = 0;
    const bool forced = DrawColours(plain, colour, itemColour);
    // Any pass other than the far one draws the near side.
    const bool farSide = pass == kFarSidePass;
    DrawSideItems(Items(), farSide, forced, itemColour);
    DrawSideItems(Attrs(), farSide, forced, itemColour);
}

void Pattern::Draw(int32_t plain, int32_t colour) {
    if (currentGraphics == nullptr) {
        return;
    }
    // Pads go down first, then items, then attributes, so that attribute texts end up on top.
    DrawPads(kAllPads, plain, colour);
    plat::Colour itemColour = 0;
    const bool forced = DrawColours(plain, colour, itemColour);
    // The far side first, so that the side being worked on lies on top.
    DrawSideItems(Items(), true, forced, itemColour);
    DrawSideItems(Items(), false, forced, itemColour);
    const std::vector<Attr*> attrs = Attrs();
    DrawSideItems(attrs, true, forced, itemColour);
    DrawSideItems(attrs, false, forced, itemColour);
}

// Follows the same layer rule as drawing: objects without a known layer were drawn in white and
// have to be erased too, while those on layers not displayed were not drawn.
void Pattern::Erase() {
    if (currentGraphics == nullptr) {
        return;
    }
    for (PadVia* pad : Pads()) {
        pad->Erase();
    }
    auto erase = [](DrawObj* obj) {
        const Layer* layer = LayerOf(obj->GetLayer());
        if (layer == nullptr || layer->IsDisplayed()) {
            obj->Erase();
        }
    };
    for (DrawObj* item : Items()) {
        erase(item);
    }
    for (Attr* a : Attrs()) {
        erase(a);
    }
}

// --- placement and editing ---

bool Pattern::BeginDrag(const AppPoint& point) {
    dragging = 1;
    // The drag puts the origin on the point: from (100, 200) to (150, 180) the pattern moves by
    // (50, -20).
    Translate(AppPoint(point.x - origin.x, point.y - origin.y), 0);
    SetChildrenMoving(true);
    Draw(0, 0);
    return true;
}

bool Pattern::DragTo(const AppPoint& point) {
    // The old image must go before the move, since Erase works from the present positions.
    Erase();
    Translate(AppPoint(point.x - origin.x, point.y - origin.y), 0);
    Draw(0, 0);
    return true;
}

// Leaves the pattern erased at its final place; nothing here draws it again.
bool Pattern::EndDrag(const AppPoint& point) {
    Erase();
    Translate(AppPoint(point.x - origin.x, point.y - origin.y), 0);
    dragging = 0;
    SetChildrenMoving(false);
    return true;
}

// First step of a move: the children are told in turn, and EditStep then carries them along. The
// pads must be selected already and the items must belong to no net.
bool Pattern::BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    if (currentGraphics == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The children share one area, the pattern's bounds joined with the caller's rectangle, if
    // there is one.
    AppRect area = bounds;
    if (rect != nullptr) {
        area.Union(*rect);
    }
    for (PadVia* pad : Pads()) {
        ZASSERT(pad->IsSelected());
        pad->BeginMove(point, offset, &area);
    }
    for (DrawObj* item : Items()) {
        ZASSERT(item->GetNetIndex() == 0);
        item->BeginMove(point, offset, &area);
    }
    for (Attr* a : Attrs()) {
        a->BeginMove(point, offset, &area);
    }
    dragging = 1;
    return true;
}

// Shared body of the three move steps: 0 is MoveBy, 1 EndMove, and other values CompleteMove. The
// offset is added at each call, so it must be the distance since the previous step and not since
// the start.
void Pattern::EditStep(int32_t step, const AppPoint& point, const AppPoint& offset,
                       const AppRect* rect) {
    ZASSERT(IsSelected());
    if (currentGraphics == nullptr) {
        return;
    }
    auto apply = [&](DrawObj* obj) {
        if (step == 0) {
            obj->MoveBy(point, offset, rect);
        } else if (step == 1) {
            obj->EndMove(point, offset, rect);
        } else {
            obj->CompleteMove(point, offset, rect);
        }
    };
    for (PadVia* pad : Pads()) {
        apply(pad);
    }
    for (DrawObj* item : Items()) {
        apply(item);
    }
    for (Attr* a : Attrs()) {
        apply(a);
    }
    // The children have moved themselves; bounds and both origins follow by the same offset, or
    // later turns would use a stale centre.
    OffsetRect(bounds, offset);
    origin.Sum(offset, origin);
    currentGraphics->OffsetOrigin(offset);
}

bool Pattern::MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    EditStep(0, point, offset, rect);
    return true;
}

bool Pattern::EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    EditStep(1, point, offset, rect);
    dragging = 0;
    return true;
}

bool Pattern::CompleteMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    EditStep(2, point, offset, rect);
    return true;
}

bool Pattern::Translate(const AppPoint& offset, int32_t flag) {
    if (currentGraphics != nullptr) {
        for (PadVia* pad : Pads()) {
            // A pad's ownerPattern must be this pattern; PatternGraphics::SetOwner sets it.
            ZASSERT(pad->ownerPattern == this);
            pad->Translate(offset, flag);
        }
        for (DrawObj* item : Items()) {
            item->Translate(offset, flag);
        }
        currentGraphics->GetAttrMgr().TranslateAll(offset, flag);
        currentGraphics->OffsetOrigin(offset);
    }
    // Done without graphics too, so that an empty pattern can still be moved.
    OffsetRect(bounds, offset);
    origin.Sum(offset, origin);
    return true;
}

// Angles are in tenths of a degree, 0 to 3599. In a flipped pattern the stored rotation runs
// backwards: from 300, a turn by 900 gives 1200 unflipped and 3000 flipped.
bool Pattern::Rotate(int32_t angle, const AppPoint* centre, int32_t flag) {
    if (angle < 0 || angle > 3599 || rotation < 0 || rotation > 3599 ||
        currentGraphics == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Without a centre the pattern turns about its own origin, which then stays where it is.
    const AppPoint pivot = centre != nullptr ? *centre : origin;
    if (OrientationChangesGraphics(angle, false)) {
        const int32_t coming =
            flipped != 0 ? (rotation - angle + 3600) % 3600 : (rotation + angle) % 3600;
        // The graphics for the coming orientation is chosen first, so that the turn below acts on
        // the one that will be shown.
        SelectGraphicsForOrientation(coming, flipped);
    }
    const int32_t turned =
        flipped != 0 ? (rotation + 3600 - angle) % 3600 : (rotation + angle) % 3600;
    currentGraphics->Rotate(angle, &pivot);
    rotation = static_cast<int16_t>(turned);
    UpdateBounds();
    // The origin turns about the centre as well, and the graphics gets the same value so that the
    // two cannot drift apart.
    if (centre != nullptr) {
        origin.Rotate(angle, *centre);
        currentGraphics->SetOrigin(origin);
    }
    return true;
}

// Same order of steps as Rotate, with the exact quarter turn of the children. Adding 2700 is the
// same as taking off 900: a flipped pattern at 0 goes to 2700.
bool Pattern::Rotate90(const AppPoint* centre, int32_t flag) {
    if (currentGraphics == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const AppPoint pivot = centre != nullptr ? *centre : origin;
    if (OrientationChangesGraphics(900, false)) {
        const int32_t coming = flipped != 0 ? (rotation + 2700) % 3600 : (rotation + 900) % 3600;
        SelectGraphicsForOrientation(coming, flipped);
    }
    const int32_t turned = flipped != 0 ? (rotation + 2700) % 3600 : (rotation + 900) % 3600;
    currentGraphics->Rotate90(&pivot);
    rotation = static_cast<int16_t>(turned);
    UpdateBounds();
    if (centre != nullptr) {
        origin.Rotate(900, *centre);
        currentGraphics->SetOrigin(origin);
    }
    return true;
}

// Mirrors left to right about the centre and swaps the side; the rotation value stays as it is.
// The graphics for the new side is chosen before the mirroring.
bool Pattern::Flip(const AppPoint* centre, int32_t flag) {
    if (currentGraphics == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (OrientationChangesGraphics(0, true)) {
        SelectGraphicsForOrientation(rotation, flipped == 0 ? 1 : 0);
    }
    const AppPoint pivot = centre != nullptr ? *centre : origin;
    currentGraphics->Flip(&pivot);
    flipped = flipped == 0 ? 1 : 0;
    UpdateBounds();
    if (centre != nullptr) {
        // Mirrors x about the centre: 130 about 100 gives 70. Doubling is done in 64 bits, as it
        // could overflow 32.
        origin.x = static_cast<int32_t>(2 * int64_t{centre->x} - origin.x);
        currentGraphics->SetOrigin(origin);
    }
    return true;
}

bool Pattern::SetRotation(int32_t angle) {
    if (angle < 0 || rotation < 0 || rotation > 3599) {
        ZASSERT_FAILED();
        return false;
    }
    // Works out the turn that leads to the wanted angle. From 3000 to 300 it is 900 unflipped;
    // flipped it is 2700, which Rotate takes off again: 3000 - 2700 = 300. Angles of 3600 and more
    // are reduced first.
    const int32_t by = flipped != 0 ? (rotation - angle % 3600 + 3600) % 3600
                                    : (angle % 3600 - rotation + 3600) % 3600;
    // Passed as a copy, because Rotate changes origin while still reading the centre through its
    // pointer.
    const AppPoint at = origin;
    return Rotate(by, &at, 0);
}

// Moves just the reference point; pads, items, attributes and bounds stay where they are.
void Pattern::PlaceOrigin(const AppPoint& point) {
    origin = point;
    if (currentGraphics != nullptr) {
        currentGraphics->SetOrigin(point);
    }
}

APopupMenu* Pattern::GetPopupMenu() {
    DrawObjShellHooks* shell = GetDrawObjShellHooks();
    return shell != nullptr ? shell->CreateObjectMenu(kMenuIds) : nullptr;
}

bool Pattern::GetReferencePoint(AppPoint& point) const {
    point = origin;
    return true;
}
