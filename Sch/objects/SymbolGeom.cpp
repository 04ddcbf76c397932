// The symbol's geometry: bounds from its children, hit tests, the states it passes to its
// children, attribute patterns, drawing, transforms, placing and dragging.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "Sch/objects/Pin.h"
#include "Sch/objects/SchDrag.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Both strings are cut to this length before they are compared, so characters beyond it never
// decide a match.
constexpr size_t kPatternLength = 254;

// Calls fn on each attribute, and does nothing for a symbol without a list. First() and Next()
// keep their position in the list itself, so fn must not start another walk over the same list. fn
// also cannot end the walk early; callers that are done keep a flag and ignore the remaining
// calls.
template <class Fn>
void ForEachGeomAttribute(AttrMgr* list, Fn fn) {
    if (list == nullptr) {
        return;
    }
    for (Attr* a = list->First(); a != nullptr; a = list->Next()) {
        fn(*a);
    }
}

// The first box is copied rather than united, because a default AppRect would otherwise count as
// part of the area.
void Unite(AppRect& box, bool& any, const AppRect& other) {
    if (!any) {
        box = other;
        any = true;
    } else {
        box.Union(other);
    }
}

// The pattern of a template attribute against a value: '?' matches any character that is
// there, a trailing '*' makes it a prefix, case is ignored.
bool MatchesPattern(std::string pattern, std::string value) {
    pattern.resize(std::min(pattern.size(), kPatternLength));
    value.resize(std::min(value.size(), kPatternLength));
    bool prefix = false;
    if (!pattern.empty() && pattern.back() == '*') {
        pattern.pop_back();
        prefix = true;
    }
    // Each '?' takes over the character it faces, so the comparison below needs no special case. A
    // '?' past the end of the value stays, and the length test then fails: "74?" does not match
    // "74".
    for (size_t i = 0; i < pattern.size() && i < value.size(); ++i) {
        if (pattern[i] == '?') {
            pattern[i] = value[i];
        }
    }
    // With a prefix the value is cut to the pattern's length. "74?0*" against "7400N" becomes
    // "7400" against "7400" and matches; a lone "*" matches even an empty value.
    if (prefix) {
        value.resize(std::min(value.size(), pattern.size()));
    }
    if (pattern.size() != value.size()) {
        return false;
    }
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(pattern[i])) !=
            std::tolower(static_cast<unsigned char>(value[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// --- bounds and hit tests ---

void Symbol::UpdateBounds() {
    UniteBounds(true);
}

void Symbol::UpdateBoundsWithPinTextsAsMeasured() {
    UniteBounds(false);
}

// Recomputes the box from the children, each refreshed before its box is read. The flag affects
// pins only: they either measure their texts again or unite the boxes they already have.
void Symbol::UniteBounds(bool measurePinTexts) {
    AppRect box;
    bool any = false;
    for (Pin* pin : pins) {
        if (measurePinTexts) {
            pin->UpdateBounds();
        } else {
            pin->UniteBoundsAsMeasured();
        }
        Unite(box, any, pin->GetBounds());
    }
    const bool showsReferences = GetSchDisplayHooks().ShowsCrossReferences();
    for (DrawObj* child : graphics) {
        // Cross references count only while the display shows them and they are not hidden
        // themselves. Other graphics are united whatever their visibility.
        if (child->GetKind() == ObjKind::kCrossReference &&
            (!showsReferences || child->GetVisibility() == kHidden)) {
            continue;
        }
        child->UpdateBounds();
        Unite(box, any, child->GetBounds());
    }
    ForEachGeomAttribute(attributes.get(), [&](Attr& a) {
        // An attribute is left out when it is hidden, has -1 in either coordinate or has no text
        // style; its box is not refreshed then either.
        const AppPoint& at = a.GetLocation();
        if (a.GetVisibility() == kHidden || at.x == -1 || at.y == -1 ||
            a.GetStyleIndex() == MorvelText::kNoStyle) {
            return;
        }
        a.UpdateBounds();
        Unite(box, any, a.GetBounds());
    });
    // A symbol with nothing to measure gets a default box instead of keeping its former one.
    bounds = any ? box : AppRect();
}

// Tests the bounding box alone, so blank space between the children also counts as a hit. The box
// only stays true to the drawing at whole quarter turns; angles are in tenths of a degree, so 900
// is one quarter.
bool Symbol::HitTestRect(const AppRect& rect) const {
    ZASSERT(rotation % 900 == 0);
    return RectsTouch(bounds, rect);
}

bool Symbol::ContainsPoint(const AppPoint& point) const {
    return bounds.ContainsPoint(point);
}

// Returns the n-th part under the point, counting from 1, so a caller can step through overlapping
// parts by raising n. Attributes come first, then each pin's texts followed by the pin, then
// graphics. With one attribute and one pin with one text under the point, n = 3 gives the pin. An
// n below 1 or above the number of hits gives nullptr.
DrawObj* Symbol::FindPartAt(const AppPoint& point, int32_t sheet, int32_t n) {
    int32_t found = 0;
    DrawObj* result = nullptr;
    // Counts one hit and returns true once the wanted one is known, which lets the loops below
    // stop.
    const auto take = [&](DrawObj* obj) {
        if (result == nullptr && ++found == n) {
            result = obj;
        }
        return result != nullptr;
    };
    ForEachGeomAttribute(attributes.get(), [&](Attr& a) {
        if (result == nullptr && a.GetLayer() == sheet && a.GetVisibility() != kHidden &&
            a.ContainsPoint(point)) {
            take(&a);
        }
    });
    const AppRect at(AppRect::kCorners, point.x, point.y, point.x, point.y);
    for (Pin* pin : pins) {
        if (result != nullptr) {
            return result;
        }
        // A pin's texts are tried only when the pin itself is visible and touches the point.
        if (pin->IsVisible() == 0 || !pin->HitTestRect(at)) {
            continue;
        }
        for (int32_t i = 1; i <= 2; ++i) {
            if (DrawObj* text = pin->FindPartAt(point, sheet, i); text != nullptr && take(text)) {
                return result;
            }
        }
        take(pin);
    }
    for (DrawObj* child : graphics) {
        if (result != nullptr) {
            return result;
        }
        if (!child->ContainsPoint(point)) {
            continue;
        }
        // The kind decides the conditions: a reference point must be visible but may be on any
        // layer, a cross reference must be visible and on the sheet, and the rest need only be on
        // the sheet.
        const int32_t kind = child->GetKind();
        if (kind == ObjKind::kRefPoint) {
            if (child->IsVisible() != 0) {
                take(child);
            }
        } else if (kind == ObjKind::kCrossReference) {
            if (child->IsVisible() != 0 && child->GetLayer() == sheet) {
                take(child);
            }
        } else if (child->GetLayer() == sheet) {
            take(child);
        }
    }
    return result;
}

// --- states passed to the children ---

void Symbol::SetSelected(bool on) {
    selected = on ? 1 : 0;
    // Written straight into the children, not through their own operations.
    for (Pin* pin : pins) {
        pin->DrawObj::SetSelected(on);
    }
    for (DrawObj* child : graphics) {
        child->DrawObj::SetSelected(on);
    }
    ForEachGeomAttribute(attributes.get(), [&](Attr& a) { a.DrawObj::SetSelected(on); });
}

// Passes the state to the children only. BeginDrag and EndDrag set the symbol's own dragging field
// themselves.
void Symbol::SetDragging(bool on) {
    for (Pin* pin : pins) {
        pin->SetDragging(on);
    }
    for (DrawObj* child : graphics) {
        child->SetDragging(on);
    }
    ForEachGeomAttribute(attributes.get(), [&](Attr& a) { a.SetDragging(on); });
}

void Symbol::SetHighlightColor(uint8_t color) {
    highlight = color;
    for (Pin* pin : pins) {
        pin->StoreHighlight(color);
    }
    for (DrawObj* child : graphics) {
        child->StoreHighlight(color);
    }
    ForEachGeomAttribute(attributes.get(), [&](Attr& a) { a.StoreHighlight(color); });
}

// The symbol's own colour wins; otherwise the first nonzero one among pins, graphics and
// attributes, in that order. Zero means no highlight.
uint8_t Symbol::GetHighlightColor(int32_t flag) const {
    if (highlight != 0) {
        return highlight;
    }
    for (const Pin* pin : pins) {
        if (uint8_t c = pin->GetHighlightColor(flag)) {
            return c;
        }
    }
    for (const DrawObj* child : graphics) {
        if (uint8_t c = child->GetHighlightColor(flag)) {
            return c;
        }
    }
    uint8_t found = 0;
    ForEachGeomAttribute(attributes.get(), [&](Attr& a) {
        if (found == 0) {
            found = a.GetHighlightColor(flag);
        }
    });
    return found;
}

void Symbol::SetLayer(int16_t sheet) {
    layer = sheet;
    for (Pin* pin : pins) {
        pin->SetLayer(sheet);
    }
    for (DrawObj* child : graphics) {
        child->SetLayer(sheet);
    }
    ForEachGeomAttribute(attributes.get(), [&](Attr& a) { a.SetLayer(sheet); });
}

// Selects the symbol when every nonempty attribute of the prototype finds a matching one here.
// Empty patterns are ignored, so a prototype without any values selects every symbol. A mismatch
// leaves the present selection alone.
void Symbol::SelectIfMatching(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kSymbol) {
        return;
    }
    const auto* t = static_cast<const Symbol*>(prototype);
    bool all = true;
    ForEachGeomAttribute(t->attributes.get(), [&](Attr& pattern) {
        if (!all || pattern.GetValue().empty()) {
            return;
        }
        const Attr* own = attributes ? attributes->FindLike(pattern) : nullptr;
        all = own != nullptr && MatchesPattern(pattern.GetValue(), own->GetValue());
    });
    if (all) {
        SetSelected(true);
    }
}

// --- drawing ---

void Symbol::DrawChildren(const AttrMgr* variantValues, int32_t plain, int32_t color) {
    const bool placing = IsDragging();
    for (Pin* pin : pins) {
        const bool own = IsSelected() || !pin->IsSelected();
        pin->Draw(own ? plain : 0, own ? color : 0);
        // The abort poll is skipped during a drag, so each redraw then draws all the pins.
        if (!placing && PollUserAbort()) {
            break;
        }
    }
    SchDisplayHooks& display = GetSchDisplayHooks();
    // The display's own colours apply only when nothing else claims the look: no drag, selection,
    // highlight or fixing, and no plain drawing asked for. Otherwise the caller's arguments go
    // through.
    const bool plainState = !IsDragging() && !IsSelected() && plain == 0 && highlight == 0 &&
                            fixed == kNotFixed;
    const auto drawChild = [&](DrawObj& child, plat::Colour own) {
        if (!IsSelected() && child.IsSelected()) {
            child.Draw(0, 0);
        } else if (plainState) {
            child.Draw(1, static_cast<int32_t>(own));
        } else {
            child.Draw(plain, color);
        }
    };
    const plat::Colour graphicsColour = display.SymbolGraphicsColor();
    for (DrawObj* child : graphics) {
        drawChild(*child, graphicsColour);
    }
    const plat::Colour attributeColour = display.SymbolAttributeColor();
    ForEachGeomAttribute(attributes.get(), [&](Attr& a) {
        const Attr* variant =
            variantValues != nullptr ? const_cast<AttrMgr*>(variantValues)->FindLike(a) : nullptr;
        if (variant == nullptr) {
            drawChild(a, attributeColour);
            return;
        }
        // The variant's value, drawn on a copy for this drawing alone.
        std::unique_ptr<Attr> shown(static_cast<Attr*>(a.Clone()));
        if (shown != nullptr) {
            shown->SetValue(variant->GetValue().c_str());
            drawChild(*shown, attributeColour);
        }
    });
}

void Symbol::Draw(int32_t plain, int32_t color) {
    // The layer must name an existing sheet, unless no sheet hooks are installed to ask.
    ZASSERT(GetSchSheetHooks().HasSheet(layer) || !SchSheetHooksInstalled());
    DrawChildren(nullptr, plain, color);
}

void Symbol::DrawWithVariant(const AttrMgr* variantValues, int32_t plain, int32_t color) {
    DrawChildren(variantValues, plain, color);
}

void Symbol::Erase() {
    for (Pin* pin : pins) {
        pin->Erase();
    }
    for (DrawObj* child : graphics) {
        child->Erase();
    }
    ForEachGeomAttribute(attributes.get(), [&](Attr& a) { a.Erase(); });
}

// --- transforms ---

Attr* Symbol::SelectedAttr() const {
    if (selectedAttribute <= 0 || !attributes || selectedAttribute > attributes->GetCount()) {
        return nullptr;
    }
    Attr* a = attributes->First();
    for (int32_t i = 1; a != nullptr && i < selectedAttribute; ++i) {
        a = attributes->Next();
    }
    return a;
}

// The area handed to the children in a move: the symbol's bounds, widened by the caller's
// rectangle if there is one. Callers take it before ShiftBy, so it describes the position before
// the step.
AppRect Symbol::TransformBox(const AppRect* rect) const {
    AppRect box = bounds;
    if (rect != nullptr) {
        box.Union(*rect);
    }
    return box;
}

// Shifts the stored box and origin without measuring again. This holds only when every child has
// moved by the same delta.
void Symbol::ShiftBy(const AppPoint& delta) {
    bounds.left += delta.x;
    bounds.right += delta.x;
    bounds.bottom += delta.y;
    bounds.top += delta.y;
    origin.Sum(delta, origin);
}

bool Symbol::Translate(const AppPoint& offset, int32_t flag) {
    for (Pin* pin : pins) {
        ZASSERT(pin->GetKind() == ObjKind::kPin && pin->GetOwner() == this);
        pin->Translate(offset, flag);
    }
    for (DrawObj* child : graphics) {
        child->Translate(offset, flag);
    }
    if (attributes) {
        attributes->TranslateAll(offset, flag);
    }
    ShiftBy(offset);
    return true;
}

// One of the three turns applied to a child about a point.
static void TurnChild(DrawObj& child, Symbol::Turn turn, int32_t angle, const AppPoint& about,
               int32_t flag) {
    switch (turn) {
        case Symbol::Turn::kAngle: child.Rotate(angle, &about, flag); break;
        case Symbol::Turn::kQuarter: child.Rotate90(&about, flag); break;
        case Symbol::Turn::kMirror: child.Flip(&about, flag); break;
    }
}

// Shared by Rotate, Rotate90 and Flip. With a selected attribute, the symbol's origin, rotation
// and flipped state stay as they are.
bool Symbol::TurnAll(Turn turn, int32_t angle, const AppPoint* centre, int32_t flag) {
    // A selected attribute turns alone, about its own anchor.
    if (Attr* a = SelectedAttr()) {
        // A copy, so the centre stays put while the attribute's own location may change in the
        // turn.
        const AppPoint at = a->GetLocation();
        TurnChild(*a, turn, angle, at, flag);
        UpdateBounds();
        return true;
    }
    // Without a centre the symbol turns about its origin, which therefore needs no update below.
    const AppPoint about = centre != nullptr ? *centre : origin;
    SchNetlistHooks& nets = GetSchNetlistHooks();
    for (Pin* pin : pins) {
        TurnChild(*pin, turn, angle, about, flag);
        // The netlist is told only about pins that have a net, and only after the pin has turned.
        if (pin->GetNetIndex() == 0) {
            continue;
        }
        switch (turn) {
            case Turn::kAngle: nets.OnPinRotated(pin, angle, about); break;
            case Turn::kQuarter: nets.OnPinRotated90(pin, about); break;
            case Turn::kMirror: nets.OnPinMirrored(pin, about); break;
        }
    }
    for (DrawObj* child : graphics) {
        TurnChild(*child, turn, angle, about, flag);
    }
    ForEachGeomAttribute(attributes.get(),
                         [&](Attr& a) { TurnChild(a, turn, angle, about, flag); });
    // The box is measured again from the turned children.
    UpdateBounds();
    if (centre != nullptr) {
        if (turn == Turn::kMirror) {
            origin.MirrorAboutX(*centre);
        } else {
            origin.Rotate(angle, *centre);
        }
    }
    // Mirroring toggles flipped and keeps rotation. For a turn of 900 at rotation 900, the result
    // is 1800 when unmirrored, but (900 + 3600 - 900) % 3600 = 0 when mirrored. Adding 3600 first
    // keeps the value from going negative.
    if (turn == Turn::kMirror) {
        flipped = flipped == 0 ? 1 : 0;
    } else {
        // Turns count in the direction of the unmirrored drawing.
        rotation = flipped == 0 ? (rotation + angle) % 3600 : (rotation + 3600 - angle) % 3600;
    }
    return true;
}

// Angles run from 0 to 3599 tenths of a degree, so a quarter turn backwards is passed as 2700.
bool Symbol::Rotate(int32_t angle, const AppPoint* centre, int32_t flag) {
    if (angle < 0 || angle > 3599 || rotation < 0 || rotation > 3599) {
        ZASSERT_FAILED();
    }
    return TurnAll(Turn::kAngle, angle, centre, flag);
}

// The 900 is not used to turn the children, which have their own quarter turn, but TurnAll needs
// it for the origin and the rotation.
bool Symbol::Rotate90(const AppPoint* centre, int32_t flag) {
    return TurnAll(Turn::kQuarter, 900, centre, flag);
}

bool Symbol::Flip(const AppPoint* centre, int32_t flag) {
    return TurnAll(Turn::kMirror, 0, centre, flag);
}

bool Symbol::GetReferencePoint(AppPoint& point) const {
    if (const Attr* a = SelectedAttr()) {
        return a->GetReferencePoint(point);
    }
    point = origin;
    return true;
}

// --- placing ---

bool Symbol::BeginDrag(const AppPoint& point) {
    dragging = 1;
    Translate(AppPoint(point.x - origin.x, point.y - origin.y), 0);
    SetDragging(true);
    Draw(0, 0);
    return true;
}

bool Symbol::DragTo(const AppPoint& point) {
    // Erasing must come before the shift, while the children still stand where they were drawn.
    Erase();
    Translate(AppPoint(point.x - origin.x, point.y - origin.y), 0);
    Draw(0, 0);
    return true;
}

// Erases the dragged picture and leaves the symbol at its final point, without drawing it there.
bool Symbol::EndDrag(const AppPoint& point) {
    Erase();
    Translate(AppPoint(point.x - origin.x, point.y - origin.y), 0);
    dragging = 0;
    SetDragging(false);
    return true;
}

// --- dragging with connections ---

bool Symbol::BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    dragging = 1;
    const AppRect box = TransformBox(rect);
    SchDragContext& drag = GetSchDrag();
    // A partner pairs its pins with these by position only when it has as many of each.
    const Symbol* partner = nullptr;
    if (drag.partner != nullptr && drag.partner->GetKind() == ObjKind::kSymbol) {
        const auto* other = static_cast<const Symbol*>(drag.partner);
        if (other->pins.size() == pins.size() && other->graphics.size() == graphics.size()) {
            partner = other;
        }
    }
    DrawObj* symbolPartner = drag.partner;
    for (size_t i = 0; i < pins.size(); ++i) {
        ZASSERT(pins[i]->IsSelected());
        // Each pin sees the partner's pin at the same index, or none when the counts differ.
        drag.partner = partner != nullptr ? partner->pins[i] : nullptr;
        pins[i]->BeginMove(point, offset, &box);
    }
    // Graphics and attributes start their move without a partner.
    drag.partner = nullptr;
    for (DrawObj* child : graphics) {
        ZASSERT(child->GetNetIndex() == 0);
        child->BeginMove(point, offset, &box);
    }
    ForEachGeomAttribute(attributes.get(), [&](Attr& a) { a.BeginMove(point, offset, &box); });
    drag.partner = symbolPartner;
    return true;
}

// Unlike DragTo, this takes a relative offset. A selected attribute moves alone, so the bounds are
// measured again and the origin stays.
bool Symbol::MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    if (Attr* a = SelectedAttr()) {
        a->MoveBy(point, offset, rect);
        UpdateBounds();
        return true;
    }
    ZASSERT(IsSelected());
    const AppRect box = TransformBox(rect);
    for (Pin* pin : pins) {
        pin->MoveBy(point, offset, &box);
    }
    for (DrawObj* child : graphics) {
        child->MoveBy(point, offset, &box);
    }
    ForEachGeomAttribute(attributes.get(), [&](Attr& a) { a.MoveBy(point, offset, &box); });
    ShiftBy(offset);
    return true;
}

// Applies the last offset as well, then clears the attribute selection and the dragging state. The
// selection is cleared last because SelectedAttr decides the branch above.
bool Symbol::EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    if (Attr* a = SelectedAttr()) {
        a->EndMove(point, offset, rect);
        UpdateBounds();
    } else {
        const AppRect box = TransformBox(rect);
        for (Pin* pin : pins) {
            pin->EndMove(point, offset, &box);
        }
        for (DrawObj* child : graphics) {
            child->EndMove(point, offset, &box);
        }
        ForEachGeomAttribute(attributes.get(), [&](Attr& a) { a.EndMove(point, offset, &box); });
        ShiftBy(offset);
    }
    selectedAttribute = 0;
    dragging = 0;
    return true;
}

// Works like EndMove for the children, but leaves the dragging field as it is.
bool Symbol::CompleteMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    if (Attr* a = SelectedAttr()) {
        a->CompleteMove(point, offset, rect);
        UpdateBounds();
        selectedAttribute = 0;
        return true;
    }
    const AppRect box = TransformBox(rect);
    for (Pin* pin : pins) {
        pin->CompleteMove(point, offset, &box);
    }
    for (DrawObj* child : graphics) {
        child->CompleteMove(point, offset, &box);
    }
    ForEachGeomAttribute(attributes.get(), [&](Attr& a) { a.CompleteMove(point, offset, &box); });
    ShiftBy(offset);
    return true;
}
