// The symbol as a unit: copies, comparisons, what may be done with its children, the text
// styles that travel with it, the attributes it shares with its component, another part or
// alternate, property templates, explosion, a component of its own and its nets.
#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include <optional>

#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Prototype.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelSList.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Resource id of the text that, as a template's attribute value, makes ApplyAttributes delete the
// symbol's matching attribute, or add none when it has no match.
constexpr uint32_t kRemoveText = 2027;
// Marks an attribute whose value differs among the edited symbols. EditProperties writes it into
// the template, and ApplyAttributes then leaves each symbol's own value alone.
constexpr uint32_t kSymbolDiffersText = 2037;
// Explode compares a pin's default designator with this text and gives the loose pin an empty
// designator when they are equal.
constexpr uint32_t kNoDesignatorText = 2054;
constexpr uint32_t kStatusFormat = 4005;
// Attribute names are compared on this many leading characters; two names that differ only from
// the 22nd character on count as the same.
constexpr size_t kNameCompare = 21;

// Calls fn for the attributes of a list; null counts as an empty list. The position of the walk is
// kept in the list itself, so fn must neither remove from that list nor walk it again. Callers
// that delete first gather pointers and remove them after the walk.
template <class Fn>
void ForEachAttribute(AttrMgr* list, Fn fn) {
    if (list == nullptr) {
        return;
    }
    for (Attr* a = list->First(); a != nullptr; a = list->Next()) {
        fn(*a);
    }
}

// HasSameShape compares these attributes even when they are hidden.
bool IsNamedRole(const Attr& a) {
    return a.IsSpecialTextAttr();
}

bool NamesEqualNoCase(const Attr& a, const Attr& b) {
    return StrCompareNoCase(a.GetName().substr(0, kNameCompare).c_str(),
                            b.GetName().substr(0, kNameCompare).c_str()) == 0;
}

}  // namespace

// --- copies ---

bool Symbol::CopyTo(Symbol& target) const {
    // Fills a newly made symbol: pins and graphics are added to what the target holds, not put in
    // its place. The travelling text styles and the selected attribute are not carried over. On
    // false the target is left partly filled, and Clone deletes it.
    target.CopyBaseFields(*this);
    target.componentId = componentId;
    // The id was written directly and not through SetComponentId, so whatever is kept by component
    // id has to be told here to look again.
    NoteComponentIdChange();
    target.rotation = rotation;
    target.origin = origin;
    target.partNumber = partNumber;
    target.alternate = alternate;
    target.symbolName = symbolName;
    target.hasPinArray = hasPinArray;
    target.hasGraphicArray = hasGraphicArray;
    if (attributes) {
        target.attributes.reset(attributes->Clone());
        if (!target.attributes) {
            return false;
        }
    }
    for (const Pin* pin : pins) {
        auto* copy = static_cast<Pin*>(pin->Clone());
        // A refused child was not taken over by the target and is still ours to delete; deleting
        // null is harmless when the clone itself failed.
        if (copy == nullptr || !target.AddPin(copy)) {
            delete copy;
            return false;
        }
    }
    for (const DrawObj* child : graphics) {
        DrawObj* copy = child->Clone();
        if (copy == nullptr || !target.AddGraphic(copy)) {
            delete copy;
            return false;
        }
    }
    // Set after the children are in, so the target ends with the source's box whatever adding them
    // did to it.
    target.bounds = bounds;
    return true;
}

// The copy keeps the component id and name of this symbol and leaves the net indexes of the cloned
// children as they are. Use CloneDetached for a copy on no net, and Duplicate for one that may
// need its own component.
DrawObj* Symbol::Clone() const {
    auto* copy = new (std::nothrow) Symbol(componentId);
    if (copy != nullptr && !CopyTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// Net index 0 stands for no net. The component id stays, so the copy still answers to the same
// component.
Symbol* Symbol::CloneDetached() const {
    auto* copy = static_cast<Symbol*>(Clone());
    if (copy != nullptr) {
        for (Pin* pin : copy->pins) {
            pin->SetNetIndex(0);
        }
        for (DrawObj* child : copy->graphics) {
            child->SetNetIndex(0);
        }
    }
    return copy;
}

// The answer of MakeUniqueComponent is not needed: it is also false when the reference is not
// taken by another symbol, and the copy is returned either way.
DrawObj* Symbol::Duplicate() const {
    Symbol* copy = CloneDetached();
    if (copy != nullptr) {
        copy->MakeUniqueComponent();
    }
    return copy;
}

// --- comparison ---

bool Symbol::HasSamePinCount(const Symbol& other) const {
    return &other == this || other.pins.size() == pins.size();
}

// lastCompareCode is written on a differing pin count and on no other path, so it has a meaning
// just after a false answer for a symbol that was not null.
bool Symbol::IsSameAs(const Symbol* other) {
    if (other == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (HasSamePinCount(*other)) {
        return true;
    }
    lastCompareCode = kPinCountDiffers;
    return false;
}

// The order of the pins does not matter. With equal counts, each pin here must have an equal one
// in other, and one pin of other may answer for several here.
bool Symbol::PinsEqual(const Symbol& other) const {
    if (other.pins.size() != pins.size()) {
        return false;
    }
    return std::all_of(pins.begin(), pins.end(), [&](const Pin* pin) {
        return std::any_of(other.pins.begin(), other.pins.end(),
                           [&](const Pin* o) { return pin->IsEqual(o); });
    });
}

// Matches as PinsEqual does, regardless of order, except that two symbols without graphics are not
// equal.
bool Symbol::GraphicsEqual(const Symbol& other) const {
    if (other.graphics.size() != graphics.size() || graphics.empty()) {
        return false;
    }
    return std::all_of(graphics.begin(), graphics.end(), [&](const DrawObj* g) {
        return std::any_of(other.graphics.begin(), other.graphics.end(),
                           [&](const DrawObj* o) { return g->IsEqual(o); });
    });
}

// Stricter than HasSameShape: nothing is moved or turned back, and attributes must be equal, not
// just alike in name. A symbol without attributes equals itself and no other. Attributes that
// other has in addition are not looked at.
bool Symbol::IsEqual(const DrawObj* other) const {
    if (other == nullptr || other->GetKind() != ObjKind::kSymbol) {
        return false;
    }
    if (other == this) {
        return true;
    }
    const auto& o = *static_cast<const Symbol*>(other);
    if (!PinsEqual(o) || !GraphicsEqual(o) || !attributes || attributes->GetCount() == 0) {
        return false;
    }
    bool all = true;
    ForEachAttribute(attributes.get(), [&](Attr& a) {
        bool found = false;
        ForEachAttribute(o.attributes.get(), [&](Attr& b) { found = found || a.IsEqual(&b); });
        all = all && found;
    });
    return all;
}

bool Symbol::HasSameShape(const DrawObj* other) const {
    // Compares two symbols regardless of where they stand and how they are turned. The pin count
    // is tested first because it is cheap; then turned or mirrored symbols are undone on copies,
    // both are moved to (0, 0), and attribute names, pins and graphics are compared.
    if (other == nullptr || other->GetKind() != ObjKind::kSymbol) {
        ZASSERT(other != nullptr);
        return false;
    }
    if (other == this) {
        return true;
    }
    const auto* o = static_cast<const Symbol*>(other);
    if (!HasSamePinCount(*o)) {
        return false;
    }
    // Each of the two that is mirrored or turned is compared as a copy with its placement
    // undone; both then stand with their origins at (0, 0).
    std::unique_ptr<Symbol> ownCopy;
    std::unique_ptr<Symbol> otherCopy;
    const Symbol* a = this;
    const Symbol* b = o;
    // With equal mirroring and rotation the symbols can be compared as they stand and no copy is
    // made.
    if (flipped != o->flipped || rotation != o->rotation) {
        const auto undo = [](const Symbol& s, std::unique_ptr<Symbol>& holder) -> const Symbol* {
            if (s.flipped == 0 && s.rotation == 0) {
                return &s;
            }
            holder.reset(s.CloneDetached());
            if (!holder) {
                return nullptr;
            }
            const AppPoint axis(0, 0);
            // The mirror is undone first and the remaining angle is read after it. A full turn is
            // 3600, so a rotation of 900 is undone by turning 2700 further.
            if (holder->flipped != 0) {
                holder->Flip(&axis, 0);
            }
            if (holder->rotation != 0) {
                holder->Rotate(3600 - holder->rotation, nullptr, 0);
            }
            return holder.get();
        };
        a = undo(*this, ownCopy);
        b = undo(*o, otherCopy);
        if (a == nullptr || b == nullptr) {
            return false;
        }
    }
    // Where no copy was made these are the real symbols, const or not: they are moved to (0, 0)
    // for the comparison and moved back at the end. Nothing between the two pairs of Translate
    // calls may return early, or the symbols would stay displaced.
    auto* ma = const_cast<Symbol*>(a);
    auto* mb = const_cast<Symbol*>(b);
    const AppPoint oa = a->origin;
    const AppPoint ob = b->origin;
    ma->Translate(AppPoint(-oa.x, -oa.y), 0);
    mb->Translate(AppPoint(-ob.x, -ob.y), 0);
    bool same = true;
    ForEachAttribute(a->attributes.get(), [&](Attr& x) {
        // A hidden attribute without a special role says nothing about the shape and is passed
        // over. Values are not compared: an attribute of a needs one of the same name in b that is
        // shown or has a special role.
        if (!same || (x.GetVisibility() == kHidden && !IsNamedRole(x))) {
            return;
        }
        bool found = false;
        ForEachAttribute(b->attributes.get(), [&](Attr& y) {
            found = found ||
                    ((y.GetVisibility() != kHidden || IsNamedRole(y)) && NamesEqualNoCase(x, y));
        });
        same = found;
    });
    same = same && a->PinsEqual(*b) && a->GraphicsEqual(*b);
    // Undoes the moves above with the origins saved before them; the symbols' own origins have
    // changed since.
    ma->Translate(oa, 0);
    mb->Translate(ob, 0);
    return same;
}

// --- children as the selection tool sees them ---

bool Symbol::CanPickPart(const DrawObj* part) const {
    // Pins are left to the symbol they belong to. Null is accepted, here as in CanCopyPart and
    // CanDeletePart.
    return part == nullptr || part->GetKind() != ObjKind::kPin;
}

bool Symbol::CanCopyPart(const DrawObj* part) const {
    return part == nullptr || part->GetKind() != ObjKind::kCrossReference;
}

bool Symbol::CanDeletePart(const DrawObj* part) const {
    if (part == nullptr) {
        return true;
    }
    switch (part->GetKind()) {
        // A text that is a pin's designator or name goes with its pin; a free text of the body may
        // be deleted.
        case ObjKind::kText: return FindPinByText(part) == nullptr;
        case ObjKind::kAttr: return !static_cast<const Attr*>(part)->IsTypeOrFirstAttr();
        case ObjKind::kPin:
        case ObjKind::kCrossReference: return false;
        default: return true;
    }
}

bool Symbol::CanEditPart(const DrawObj* part) const {
    ZASSERT(part != nullptr);
    return true;
}

// Returns a new symbol in which newPart stands in for part; this symbol keeps its children. The
// child is taken out of its list, the symbol is cloned without it, and it is then put back, at the
// end of the list. A null newPart gives a copy that simply lacks the child. The copy takes over
// newPart.
DrawObj* Symbol::ReplacePart(DrawObj* part, DrawObj* newPart) {
    if (part == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // Each step must hold; a child that is not this symbol's leaves it as it was.
    Pin* pinOfText = part->GetKind() == ObjKind::kText ? FindPinByText(part) : nullptr;
    // For a pin's designator or name the child that leaves is the whole pin, since the text is not
    // in any list of the symbol.
    DrawObj* taken = pinOfText != nullptr ? pinOfText : part;
    enum class From { kPins, kAttributes, kGraphics } from;
    if (taken->GetKind() == ObjKind::kPin && IndexOfPin(static_cast<Pin*>(taken)) >= 0) {
        from = From::kPins;
        std::erase(pins, static_cast<Pin*>(taken));
    } else if (taken->GetKind() == ObjKind::kAttr && attributes &&
               attributes->Remove(static_cast<Attr*>(taken)) != nullptr) {
        // The test above has already taken the attribute out of the list; a null answer from
        // Remove means it was not this symbol's.
        from = From::kAttributes;
    } else if (std::find(graphics.begin(), graphics.end(), taken) != graphics.end()) {
        from = From::kGraphics;
        std::erase(graphics, taken);
    } else {
        ZASSERT_FAILED();
        return nullptr;
    }
    DrawObj* replacedPin = nullptr;
    if (pinOfText != nullptr && newPart != nullptr) {
        // The pin makes its own replacement with the new text in it, and that pin joins the copy
        // instead of the text.
        replacedPin = pinOfText->ReplacePart(part, newPart);
    }
    auto* copy = static_cast<Symbol*>(Clone());
    // Put back before the clone is checked, so that a failed clone does not cost this symbol the
    // child.
    switch (from) {
        case From::kPins: pins.push_back(static_cast<Pin*>(taken)); break;
        case From::kAttributes: attributes->Add(static_cast<Attr*>(taken)); break;
        case From::kGraphics: graphics.push_back(taken); break;
    }
    if (copy == nullptr) {
        delete replacedPin;
        return nullptr;
    }
    if (replacedPin != nullptr) {
        copy->AddPin(static_cast<Pin*>(replacedPin));
    } else if (newPart != nullptr) {
        bool added = false;
        if (newPart->GetKind() == ObjKind::kPin) {
            added = copy->AddPin(static_cast<Pin*>(newPart));
        } else if (newPart->GetKind() == ObjKind::kAttr) {
            added = copy->AddAttribute(static_cast<Attr*>(newPart));
        } else {
            added = copy->AddGraphic(newPart);
        }
        ZASSERT(added);
    }
    // The box came from this symbol, where the old child still counted.
    copy->UpdateBounds();
    return copy;
}

// An edited attribute has to reach the component too, since the component keeps its own set.
// Changes of other children do not concern it.
void Symbol::OnPartModified(DrawObj* part) {
    if (part == nullptr || part->GetKind() != ObjKind::kAttr) {
        return;
    }
    CmpInst* component = GetComponent();
    ZASSERT(component != nullptr);
    if (component != nullptr) {
        component->SyncAttributesFromSymbol(*this, true);
    }
}

void Symbol::OnPartDeleted(DrawObj* part) {
    OnPartModified(part);
}

// --- text styles ---

bool Symbol::UsesStyle(const StyleObj* style) const {
    ZASSERT(style != nullptr && style->GetKind() == ObjKind::kTextStyle);
    bool used = std::any_of(pins.begin(), pins.end(), [&](const Pin* p) { return p->UsesStyle(style); });
    ForEachAttribute(attributes.get(), [&](Attr& a) { used = used || a.UsesStyle(style); });
    return used || std::any_of(graphics.begin(), graphics.end(),
                               [&](const DrawObj* g) { return g->UsesStyle(style); });
}

// Pins and graphics swap the style themselves. Attributes are renumbered here by index, so
// newStyle must be a member of a style set and already have its index there.
void Symbol::ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) {
    for (Pin* pin : pins) {
        pin->ReplaceStyle(oldStyle, newStyle);
    }
    ForEachAttribute(attributes.get(), [&](Attr& a) {
        if (a.UsesStyle(oldStyle)) {
            a.SetStyleIndex(static_cast<const SetObj*>(newStyle)->GetIndex());
        }
    });
    for (DrawObj* child : graphics) {
        child->ReplaceStyle(oldStyle, newStyle);
    }
}

// A question about texts alone: null or a style of another kind fits without asking the children.
bool Symbol::FitsWithStyle(const StyleObj* style) const {
    if (style == nullptr || style->GetKind() != ObjKind::kTextStyle) {
        return true;
    }
    bool fits = std::all_of(pins.begin(), pins.end(), [&](const Pin* p) { return p->FitsWithStyle(style); });
    ForEachAttribute(attributes.get(), [&](Attr& a) { fits = fits && a.FitsWithStyle(style); });
    return fits && std::all_of(graphics.begin(), graphics.end(),
                               [&](const DrawObj* g) { return g->FitsWithStyle(style); });
}

namespace {

// A set member's clone is a plain member: a style is copied as a style.
std::unique_ptr<TextStyle> CopyOfTextStyle(const TextStyle& style) {
    // The copy keeps the index, because the texts that travel with it refer to their style by that
    // number.
    auto copy = std::make_unique<TextStyle>(static_cast<int16_t>(style.GetIndex()));
    if (!style.CopyTo(*copy)) {
        return nullptr;
    }
    return copy;
}

}  // namespace

// Copies the design's text styles that this symbol's texts, pin texts and attributes use, so that
// it can be taken to another design. Texts numbered 3, 1 and 3 give copies of styles 1 and 3. The
// counterpart on arrival is MapTextStylesToDesign or AddTextStylesToDesign.
bool Symbol::CollectTextStyles() {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        return false;
    }
    std::vector<int32_t> used;
    const auto mark = [&](int32_t index) {
        // Negative indexes name no style to copy, and an index used by several texts is taken
        // once.
        if (index >= 0 && std::find(used.begin(), used.end(), index) == used.end()) {
            used.push_back(index);
        }
    };
    for (const DrawObj* g : graphics) {
        if (g->GetKind() == ObjKind::kText) {
            mark(static_cast<const MorvelText*>(g)->GetStyleIndex());
        }
    }
    for (const Pin* pin : pins) {
        mark(pin->DesignatorText().GetStyleIndex());
        mark(pin->NameText().GetStyleIndex());
    }
    ForEachAttribute(attributes.get(), [&](Attr& a) { mark(a.GetStyleIndex()); });
    std::sort(used.begin(), used.end());
    for (int32_t index : used) {
        auto* style = dynamic_cast<TextStyle*>(
            design->GetTextStyles().GetByIndex(static_cast<uint16_t>(index)));
        // An index the design has no text style for is passed over and is not a failure.
        if (style == nullptr) {
            continue;
        }
        std::unique_ptr<TextStyle> copy = CopyOfTextStyle(*style);
        if (!copy) {
            // Drops what was gathered, so no incomplete set of styles travels.
            textStyles.reset();
            return false;
        }
        OwnTextStyles().push_back(std::move(copy));
    }
    return true;
}

void Symbol::RenumberTextStyles(const std::vector<std::pair<int32_t, int32_t>>& pairs) {
    const auto renumber = [&](MorvelText& text) {
        // The first matching pair ends the search. Going on would renumber a text twice: with the
        // pairs 1 to 2 and 2 to 3, a text of style 1 must end at 2, not 3.
        for (const auto& [from, to] : pairs) {
            if (text.GetStyleIndex() == from) {
                text.SetStyleIndex(to);
                return;
            }
        }
    };
    for (DrawObj* g : graphics) {
        if (g->GetKind() == ObjKind::kText) {
            renumber(*static_cast<MorvelText*>(g));
        }
    }
    for (Pin* pin : pins) {
        renumber(pin->DesignatorText());
        renumber(pin->NameText());
    }
    ForEachAttribute(attributes.get(), [&](Attr& a) { renumber(a); });
}

// Empties the travelling list from its end, giving each style to the design and noting the indexes
// that changed. A symbol without travelling styles passes through unchanged.
bool Symbol::MapTextStylesToDesign() {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::vector<std::pair<int32_t, int32_t>> pairs;
    while (textStyles && !textStyles->empty()) {
        std::unique_ptr<TextStyle>& last = textStyles->back();
        // Read before AddStyle, after which the style may be deleted or have another index.
        const int32_t oldIndex = last->GetIndex();
        StyleObj* style = last.get();
        if (!design->GetTextStyles().AddStyle(style)) {
            return false;
        }
        // The manager holds the style now, or deleted it for an equal one of its own, which
        // the pointer names then: either way it is no longer the list's.
        last.release();
        textStyles->pop_back();
        if (style->GetIndex() != oldIndex) {
            pairs.emplace_back(oldIndex, style->GetIndex());
        }
    }
    // Applied once with all pairs known; renumbering after each style could catch a text that had
    // already been given its new number.
    RenumberTextStyles(pairs);
    return true;
}

// Keeps the symbol's list and puts copies into the design's fallback set, numbered on from the
// design's own styles. With 5 styles in the design, travelling style 2 becomes 7, so the two
// ranges do not meet. A design without text styles is refused.
bool Symbol::AddTextStylesToDesign() {
    Design* design = CurrentDesign;
    if (design == nullptr || design->GetTextStyles().GetCount() == 0) {
        ZASSERT_FAILED();
        return false;
    }
    StyleMgr& second = design->GetFallbackStyles();
    const int32_t base = design->GetTextStyles().GetCount();
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const auto& style : TextStyles()) {
        const int32_t index = base + style->GetIndex();
        if (second.GetByIndex(static_cast<uint16_t>(index)) != nullptr) {
            continue;
        }
        std::unique_ptr<TextStyle> copy = CopyOfTextStyle(*style);
        if (!copy) {
            return false;
        }
        // Renumbered before it is added, since the set is searched by this index.
        copy->SetIndex(static_cast<int16_t>(index));
        StyleObj* added = copy.get();
        if (!second.AddStyle(added)) {
            return false;
        }
        // Held by the set, or deleted for an equal style of the set's own.
        copy.release();
        pairs.emplace_back(style->GetIndex(), index);
    }
    RenumberTextStyles(pairs);
    return true;
}

// --- attributes shared with the component ---

void Symbol::MergeAttribute(const Attr& attr) {
    // An attribute the symbol already has takes the value alone and keeps its place and look.
    // Otherwise a copy joins it.
    if (Attr* own = attributes ? attributes->FindLike(attr) : nullptr) {
        own->SetValue(attr.GetValue().c_str());
        return;
    }
    auto* copy = static_cast<Attr*>(attr.Clone());
    if (copy == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The new attribute came from the component and has no place on the sheet yet: it is hidden
    // and put at the origin on the symbol's layer until someone places it.
    copy->SetVisibility(kHidden);
    copy->SetLayer(layer);
    copy->SetLocation(origin);
    if (!AddAttribute(copy)) {
        ZASSERT_FAILED();
        delete copy;
    }
}

// Unlike MergeAttribute it adds nothing: the caller must know that the symbol has the attribute.
void Symbol::CopyAttributeValue(const Attr& attr) {
    Attr* own = attributes ? attributes->FindLike(attr) : nullptr;
    ZASSERT(own != nullptr);
    if (own != nullptr) {
        own->SetValue(attr.GetValue().c_str());
    }
}

void Symbol::DeleteAttributeLike(const Attr& attr) {
    Attr* own = attributes ? attributes->FindLike(attr) : nullptr;
    ZASSERT(own != nullptr);
    if (own != nullptr) {
        // Remove takes the attribute out of the list and hands it back, and the caller has to
        // delete it.
        delete attributes->Remove(own);
    }
}

// Brings the component's attributes to the symbol: missing ones are added hidden, existing ones
// take the component's value where it has a real one. The value text then goes the other way, from
// the symbol to the component.
void Symbol::RefreshComponentAttributes() {
    CmpInst* component = GetComponent();
    if (component == nullptr || component->GetAttrMgr() == nullptr) {
        return;
    }
    AttrMgr& theirs = *component->GetAttrMgr();
    for (Attr* a = theirs.First(); a != nullptr; a = theirs.Next()) {
        Attr* own = attributes ? attributes->FindLike(*a) : nullptr;
        if (own == nullptr) {
            MergeAttribute(*a);
            continue;
        }
        // A value that is just the name in braces stands for one not filled in. For an attribute
        // COLOR, the component's "{COLOR}" does not overwrite a symbol's "red", but it does fill
        // an empty value.
        const std::string placeholder = "{" + a->GetName() + "}";
        if (own->GetValue().empty() ||
            (!a->GetValue().empty() && a->GetValue() != placeholder)) {
            own->SetValue(a->GetValue().c_str());
        }
    }
    if (const std::optional<std::string> value = GetValue()) {
        component->SetValueText(value->c_str());
    }
}

// As RefreshComponentAttributes, but the symbol first loses what the component does not have. The
// type and the first attribute stay in any case.
void Symbol::ReplaceComponentAttributes() {
    CmpInst* component = GetComponent();
    if (component == nullptr) {
        return;
    }
    // Gathered first and deleted afterwards, because removing during the walk would disturb the
    // list's position.
    std::vector<Attr*> gone;
    ForEachAttribute(attributes.get(), [&](Attr& a) {
        if (!a.IsTypeOrFirstAttr() && component->FindAttrByName(a.GetName().c_str()) == nullptr) {
            gone.push_back(&a);
        }
    });
    for (Attr* a : gone) {
        delete attributes->Remove(a);
    }
    RefreshComponentAttributes();
}

// --- another part or alternate ---

bool Symbol::SwitchPart(int32_t part, int32_t alt) {
    // Turns the symbol into another part or alternate of its component. When that part uses
    // another library symbol, the body, pins and attributes are taken from it; when the name is
    // the same, just the reference, part number and alternate change.
    CmpInst* component = GetComponent();
    if (component == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // 32 bytes: a name of 30 characters and its terminator fit.
    char wanted[Symbol::kMaxSymbolName + 2] = {};
    // The parts of a homogeneous component share one symbol, which is listed under part 1.
    const int32_t lookupPart = component->IsHomogeneous() ? 1 : part;
    if (component->GetPartText(lookupPart, alt, wanted, sizeof wanted) <= 0) {
        return false;
    }
    if (StrCompareNoCase(wanted, symbolName.c_str()) != 0) {
        std::unique_ptr<Symbol> loaded;
        // Loaded before anything here is touched, so a failed load leaves the symbol as it was.
        if (!GetSchToolHooks().LoadLibrarySymbol(*component, wanted, part, loaded) || !loaded) {
            return false;
        }
        ReplaceComponentAttributes();
        // Done while the children still belong to the loaded symbol, since that is where their
        // texts are renumbered. Once moved over they would keep indexes that do not belong to this
        // design.
        loaded->MapTextStylesToDesign();
        // Library coordinates are shifted by this symbol's origin, so the new children stand
        // relative to it.
        loaded->Translate(origin, 0);
        loaded->SetLayer(layer);
        symbolName = std::string_view(wanted);
        const bool on = IsSelected();
        // Each taken from the end of the loaded symbol's list, so they arrive in reverse.
        const auto moveOver = [on](auto& own, auto& theirs, auto add) {
            for (auto* child : own) {
                delete child;
            }
            own.clear();
            while (!theirs.empty()) {
                // Taken off the loaded symbol's list before it is added here, so the child does
                // not have two owners when the loaded symbol is destroyed.
                auto* child = theirs.back();
                theirs.pop_back();
                // Calls the base version by name, past any override of the child, so the selection
                // state follows the symbol without further effects.
                child->DrawObj::SetSelected(on);
                add(child);
            }
        };
        if (hasPinArray) {
            moveOver(pins, loaded->pins, [this](Pin* pin) { AddPin(pin); });
        }
        if (hasGraphicArray) {
            moveOver(graphics, loaded->graphics, [this](DrawObj* child) { AddGraphic(child); });
        }
        if (loaded->attributes) {
            if (!attributes) {
                attributes.reset(new (std::nothrow) AttrMgr());
                if (!attributes) {
                    return false;
                }
            }
            // The first attribute is asked for anew each time, because the list shrinks with each
            // step.
            while (Attr* moved = loaded->attributes->First()) {
                loaded->attributes->Remove(moved);
                // The library decides the look and place, the symbol the value: the old text, cut
                // to 1999 characters, goes into the new attribute before the old one is deleted.
                // Attributes the loaded symbol lacks stay.
                if (Attr* old = attributes->FindLike(*moved)) {
                    moved->SetValue(old->GetValue().substr(0, 1999).c_str());
                    delete attributes->Remove(old);
                }
                moved->DrawObj::SetSelected(on);
                attributes->Add(moved);
            }
        }
    }
    std::string base;
    SplitPartRef(GetRefDes().value_or("").c_str(), &base);
    // A component of one part is named by the bare reference; with several parts the part is added
    // in the component's own style.
    const std::string name = component->GetPartCount() == 1
                                 ? base
                                 : MakePartRef(base.c_str(), part, component->alphanumeric);
    SetName(name.c_str());
    SetPartNumber(part);
    alternate = alt;
    UpdateBounds();
    return true;
}

// --- properties ---

bool Symbol::GetPickText(char* buffer, int32_t length, int32_t flag) {
    // A flag of 0 means no text is wanted. False leaves the buffer untouched.
    if (flag == 0 || buffer == nullptr || length < 1) {
        return false;
    }
    char ref[32];
    if (GetName(ref, sizeof ref, 1) == 0) {
        return false;
    }
    std::string format = LoadResString(kStatusFormat).substr(0, 49);
    std::string text;
    // The name is put in by hand, so any other percent sign in the resource text stays as it is.
    // Without a "%s" the text is shown alone.
    const size_t at = format.find("%s");
    text = at == std::string::npos ? format : format.substr(0, at) + ref + format.substr(at + 2);
    // Cut to the buffer: with a length of 10, nine characters are kept. strncpy does not terminate
    // a text that fills its count, hence the line after it.
    std::strncpy(buffer, text.c_str(), static_cast<size_t>(length - 1));
    buffer[length - 1] = '\0';
    return true;
}

APopupMenu* Symbol::GetPopupMenu() {
    // Command ids for the menu, ended by 0. A module and a link each get one command more than the
    // other types.
    std::vector<uint32_t> ids = {2163, 2044, 2045, 2298, 2299};
    const int32_t type = GetComponentType();
    if (type == kModule) {
        ids.push_back(2380);
    } else if (type == kLink) {
        ids.push_back(2381);
    }
    ids.push_back(0);
    DrawObjShellHooks* shell = GetDrawObjShellHooks();
    return shell != nullptr ? shell->CreateObjectMenu(ids.data()) : nullptr;
}

DrawObj* Symbol::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    SchToolHooks& tools = GetSchToolHooks();
    // Without several, the sheet edits the environment's default symbol, and that object itself is
    // returned. Otherwise a template is built from the selection and handed to the caller, who
    // owns it and can give it to ApplyPrototype.
    if (!several) {
        auto* defaults =
            static_cast<Symbol*>(EnvironmentPrototype(ObjKind::kSymbol, []() -> DrawObj* {
                auto* symbol = new (std::nothrow) Symbol(1);
                if (symbol != nullptr) {
                    symbol->attributes.reset(new (std::nothrow) AttrMgr());
                }
                return symbol;
            }));
        if (defaults == nullptr) {
            return nullptr;
        }
        // Defaults are never reloaded from a library: the prototype stays.
        Symbol* shown = defaults;
        tools.RunSymbolSheet(shown, true);
        return defaults;
    }
    std::vector<DrawObj*> list;
    tools.GetSelection(list);
    if (list.empty() || list.front()->GetKind() != ObjKind::kSymbol) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const auto* first = static_cast<const Symbol*>(list.front());
    // The template starts as a copy of the first symbol. Each further symbol then blanks the
    // fields in which it disagrees, using values ApplyPrototype reads as "leave alone".
    std::unique_ptr<Symbol> t(static_cast<Symbol*>(first->Clone()));
    if (!t) {
        return nullptr;
    }
    const std::string differs = LoadResString(kSymbolDiffersText);
    for (size_t i = 1; i < list.size(); ++i) {
        // A selection of mixed kinds has no common template.
        if (list[i]->GetKind() != ObjKind::kSymbol) {
            return nullptr;
        }
        const auto& o = *static_cast<const Symbol*>(list[i]);
        // With two or more symbols the template has no pins, so ApplyPrototype finds none to match
        // and leaves the pins' display, length and styles alone.
        for (Pin* pin : t->pins) {
            delete pin;
        }
        t->pins.clear();
        if (StrCompareNoCase(t->symbolName.c_str(), o.symbolName.c_str()) != 0) {
            t->symbolName = std::string_view();
        }
        // Component ids 4 and 7 give -1, for which ApplyPrototype skips the component change. For
        // the part number the mark is 0, since real parts start at 1.
        if (t->componentId != o.componentId) t->componentId = -1;
        if (t->partNumber != o.partNumber) t->partNumber = 0;
        if (t->alternate != o.alternate) t->alternate = -1;
        if (t->rotation != o.rotation) t->rotation = -1;
        if (t->origin.x != o.origin.x) t->origin.x = -1;
        if (t->origin.y != o.origin.y) t->origin.y = -1;
        std::vector<Attr*> unmatched;
        ForEachAttribute(t->attributes.get(), [&](Attr& a) {
            const Attr* b = o.attributes ? o.attributes->FindLike(a) : nullptr;
            if (b == nullptr) {
                unmatched.push_back(&a);
                return;
            }
            // References are compared without their part, so two parts of one component agree.
            const bool isRef = a.GetId() == Attr::kFirstSpecialId;
            const std::string va = isRef ? PartRefBase(a.GetValue()) : a.GetValue();
            const std::string vb = isRef ? PartRefBase(b->GetValue()) : b->GetValue();
            if (StrCompareNoCase(va.c_str(), vb.c_str()) != 0) {
                a.SetValue(differs.c_str());
            }
            AppPoint at = a.GetLocation();
            // x and y are marked separately: attributes at (10, 20) and (10, 50) give (10, -1),
            // and applying that keeps each one's own y.
            if (at.x != b->GetLocation().x) at.x = -1;
            if (at.y != b->GetLocation().y) at.y = -1;
            a.SetLocation(at);
            if (a.GetVisibility() != b->GetVisibility()) a.SetVisibility(kVisibilityMixed);
            // 2 is neither mirrored nor unmirrored and marks a disagreement.
            if (a.GetFlipped() != b->GetFlipped()) a.SetFlipped(2);
            if (a.GetRotation() != b->GetRotation()) a.SetRotation(-1);
            if (a.GetJustification() != b->GetJustification()) {
                a.SetJustification(MorvelText::kNoJustification, true);
            }
            if (a.GetStyleIndex() != b->GetStyleIndex()) a.SetStyleIndex(MorvelText::kNoStyle);
        });
        // Leaves the attributes that all the selected symbols have. One that is missing from a
        // single symbol is not offered for editing.
        for (Attr* a : unmatched) {
            delete t->attributes->Remove(a);
        }
    }
    Symbol* shown = t.get();
    const bool confirmed = tools.RunSymbolSheet(shown, false);
    if (shown != t.get()) {
        // The sheet reloaded the template and deleted the one it was given.
        static_cast<void>(t.release());
        t.reset(shown);
    }
    // On cancel the template is deleted with its holder and the selection is unchanged.
    if (!confirmed) {
        return nullptr;
    }
    return t.release();
}

// ApplyComponentChange calls this twice, before the change with the old component name and after
// it with the new one. It reads the pins as they are at that moment, so the first call must come
// before the part is switched.
void Symbol::RecordPinChanges(const std::string& component, bool added) const {
    SchNetlistHooks& nets = GetSchNetlistHooks();
    SchChangeHooks& changes = GetSchChangeHooks();
    for (const Pin* pin : pins) {
        const Net* net = pin->GetNetIndex() > 0 ? nets.FindNet(pin->GetNetIndex()) : nullptr;
        if (net == nullptr) {
            continue;
        }
        const std::string netName = net->GetNameString();
        const std::string designator = pin->GetDesignatorString();
        if (added) {
            changes.RecordPinAdded(netName.c_str(), component.c_str(), designator.c_str());
        } else {
            changes.RecordPinRemoved(netName.c_str(), component.c_str(), designator.c_str());
        }
    }
}

// Moves the symbol to the component its new reference names, then switches part and alternate. If
// U1 has no other part in use and U9 does not exist, renaming U1 to U9 gives one rename record. If
// another part of U1 is in use, U1 stays and this symbol's pins are recorded as leaving U1 and
// joining U9.
bool Symbol::ApplyComponentChange(const Symbol& t) {
    CmpInst* old = GetComponent();
    const std::string newBase = PartRefBase(t.GetRefDes());
    const std::string oldBase = PartRefBase(GetRefDes());
    const bool partChanges = t.partNumber >= 1 && t.partNumber != partNumber;
    const bool alternateChanges = t.alternate != -1 && t.alternate != alternate;
    SchNetlistHooks& nets = GetSchNetlistHooks();
    SchChangeHooks& changes = GetSchChangeHooks();
    // A new part under the same reference already changes which pins are on the nets.
    bool pinRecords = partChanges && newBase == oldBase;
    bool renameOnly = false;
    CmpInst* removed = nullptr;
    if (newBase != oldBase && old != nullptr) {
        bool otherInUse = false;
        for (int32_t p = 1; p <= std::min(old->GetPartCount(), CmpInst::kMaxPart); ++p) {
            // While another part of the old component is in use, that component has to stay.
            otherInUse = otherInUse || (p != partNumber && !old->IsPartFlagClear(p));
        }
        CmpInst* target = nets.FindComponentByName(newBase.c_str());
        const bool targetExisted = target != nullptr;
        if (target == nullptr) {
            // No component of that name exists, so the old one is copied, with its part flags set
            // up anew.
            auto made = std::make_unique<CmpInst>();
            if (!old->CopyTo(*made) || !made->InitPartFlags()) {
                ErrorBox(0, kComponentNotMade);
                return false;
            }
            made->SetIndex(static_cast<int16_t>(nets.ComponentCount()));
            made->SetName(newBase.c_str());
            bool added = false;
            renameOnly = !partChanges && !otherInUse;
            if (renameOnly) {
                // The rename is the one record; registering the copy records nothing.
                ScopedChangeRecordingOff quiet;
                added = nets.AddComponent(made.get(), nullptr);
            } else {
                added = nets.AddComponent(made.get(), nullptr);
            }
            if (!added) {
                ErrorBox(0, kComponentNotMade);
                return false;
            }
            // The netlist holds the component once AddComponent has succeeded; before that, a
            // failure deletes it here.
            target = made.release();
        }
        if (otherInUse) {
            pinRecords = true;
        } else {
            if (partChanges || (targetExisted && target->HasUsedPart())) {
                pinRecords = true;
            } else if (renameOnly) {
                changes.RecordComponentRenamed(oldBase.c_str(), newBase.c_str());
            }
            removed = old;
        }
        if (pinRecords) {
            // Written while the old component and pins still stand.
            RecordPinChanges(oldBase, false);
        }
        // The id goes first, so that the component found by the id is already the new one when the
        // name is set.
        SetComponentId(target->GetIndex());
        const int32_t part = partChanges ? t.partNumber : partNumber;
        SetName(target->GetPartCount() > 1
                    ? MakePartRef(newBase.c_str(), part, target->alphanumeric).c_str()
                    : newBase.c_str());
        // The old component is taken out after the symbol has let go of it, and deleted if the
        // netlist really gave it up. In the pure rename the removal is kept out of the records, as
        // the registration was.
        if (removed != nullptr) {
            std::optional<ScopedChangeRecordingOff> quiet;
            if (renameOnly) {
                quiet.emplace();
            }
            if (nets.RemoveComponent(removed)) {
                delete removed;
            }
        }
    } else if (pinRecords) {
        RecordPinChanges(oldBase, false);
    }
    bool ok = true;
    // Comes after the change of component, because SwitchPart looks the part up in the component
    // the symbol now has.
    if (partChanges || alternateChanges) {
        ok = SwitchPart(partChanges ? t.partNumber : partNumber,
                        alternateChanges ? t.alternate : alternate);
    }
    if (pinRecords) {
        // Written even when SwitchPart failed, so that the removals above have their matching
        // additions.
        RecordPinChanges(newBase, true);
    }
    return ok;
}

bool Symbol::ApplyAttributes(const Symbol& t) {
    // Brings the template's attributes to the symbol. Attributes the template does not mention
    // stay, and the marks EditProperties sets for disagreement are read here. Without template
    // attributes there is nothing to do.
    if (!t.attributes) {
        return true;
    }
    if (!attributes) {
        attributes.reset(new (std::nothrow) AttrMgr());
        if (!attributes) {
            return false;
        }
    }
    const std::string removeText = LoadResString(kRemoveText);
    const std::string differs = LoadResString(kSymbolDiffersText);
    const int32_t defaultStyle = CurrentDesign != nullptr
                                     ? CurrentDesign->GetTextStyles().GetCurrentIndex()
                                     : 0;
    std::vector<Attr*> list;
    ForEachAttribute(t.attributes.get(), [&](Attr& a) { list.push_back(&a); });
    for (const Attr* ta : list) {
        const std::string value = ta->GetValue();
        Attr* own = attributes->FindLike(*ta);
        if (own == nullptr) {
            // Nothing to delete and no common value to give: the symbol does not get the
            // attribute.
            if (value == removeText || value == differs) {
                continue;
            }
            auto* copy = static_cast<Attr*>(ta->Clone());
            if (copy == nullptr) {
                return false;
            }
            // Marks of disagreement must not end up in a real attribute, so a new one gets
            // ordinary settings in their place.
            if (copy->GetStyleIndex() == MorvelText::kNoStyle) copy->SetStyleIndex(defaultStyle);
            if (copy->GetJustification() == MorvelText::kNoJustification) {
                copy->SetJustification(0, true);
            }
            if (copy->GetFlipped() == 2) copy->SetFlipped(0);
            if (copy->GetRotation() == -1) copy->SetRotation(0);
            copy->DrawObj::SetSelected(true);
            // Turned about its own location by the difference: an unrotated attribute on a symbol
            // at 900 turns by 900.
            if (copy->GetRotation() != rotation) {
                const AppPoint at = copy->GetLocation();
                copy->Rotate(std::abs(copy->GetRotation() - rotation) % 3600, &at, 0);
            }
            if ((copy->GetFlipped() != 0) != (flipped != 0)) {
                const AppPoint at = copy->GetLocation();
                copy->Flip(&at, 0);
            }
            if (copy->GetVisibility() == kVisibilityMixed) copy->SetVisibility(kShown);
            // A new attribute starts at this symbol's origin, because the template's location
            // belongs to another symbol's place on the sheet.
            copy->SetLocation(origin);
            copy->SetLayer(layer);
            attributes->Add(copy);
            continue;
        }
        // The reference is changed by ApplyComponentChange, since it decides the component. Its
        // text is not touched here, and it cannot be removed.
        if (own->GetId() != Attr::kFirstSpecialId) {
            if (value == removeText) {
                delete attributes->Remove(own);
                continue;
            }
            if (value != differs && value != own->GetValue()) {
                own->SetValue(value.c_str());
            }
            if (ta->GetStyleIndex() == MorvelText::kNoStyle) own->SetStyleIndex(defaultStyle);
            if (ta->GetJustification() == MorvelText::kNoJustification) {
                own->SetJustification(0, true);
            }
        }
        // The placement the template sets.
        const AppPoint at = ta->GetLocation();
        // A coordinate of -1 keeps the attribute's own: a template at (-1, 40) moves one at (10,
        // 20) to (10, 40).
        AppPoint place = own->GetLocation();
        if (at.x != -1) place.x = at.x;
        if (at.y != -1) place.y = at.y;
        own->SetLocation(place);
        if (ta->GetRotation() != -1) own->SetRotation(ta->GetRotation());
        if (ta->GetVisibility() != kVisibilityMixed) own->SetVisibility(ta->GetVisibility());
        if (ta->GetStyleIndex() != MorvelText::kNoStyle) own->SetStyleIndex(ta->GetStyleIndex());
        if (ta->GetJustification() != MorvelText::kNoJustification) {
            own->SetJustification(ta->GetJustification(), true);
        }
        if (own->GetLayer() == 0) {
            own->SetLayer(layer);
        }
    }
    return true;
}

bool Symbol::ApplyPrototype(const DrawObj* prototype) {
    // The order matters: the component change may exchange the attributes and pins, so it comes
    // before the steps that set them, and the component is given the attributes once they are
    // final. A false answer does not undo the steps already taken.
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kSymbol) {
        return false;
    }
    const auto& t = *static_cast<const Symbol*>(prototype);
    // An id of -1, from symbols of different components, or of 0 leaves reference, part and
    // alternate alone.
    if (t.componentId > 0 && !ApplyComponentChange(t)) {
        return false;
    }
    if (!ApplyAttributes(t)) {
        return false;
    }
    if (CmpInst* component = GetComponent(); component != nullptr && attributes) {
        component->SyncAttributes(*attributes, true);
    }
    if (t.componentId != -1) {
        for (const Pin* tp : t.pins) {
            for (Pin* pin : pins) {
                // Matched by pin number and not by place in the list, which need not be the same
                // in both symbols.
                if (pin->GetPinNumber() != tp->GetPinNumber()) {
                    continue;
                }
                pin->SetDisplay(tp->GetShowDesignator(), tp->GetShowName());
                pin->SetLength(tp->GetLength());
                pin->UpdateBounds();
                pin->SetDesignatorTextStyle(tp->DesignatorText().GetStyleIndex());
                pin->SetNameTextStyle(tp->NameText().GetStyleIndex());
            }
        }
    }
    if (t.origin.x != -1 || t.origin.y != -1) {
        // An axis marked -1 does not move: from origin (100, 50), a template origin of (-1, 80)
        // gives a shift of (0, 30).
        const AppPoint delta(t.origin.x != -1 ? t.origin.x - origin.x : 0,
                             t.origin.y != -1 ? t.origin.y - origin.y : 0);
        Translate(delta, 0);
    }
    UpdateBounds();
    return true;
}

// --- structure changes ---

bool Symbol::Explode(MorvelSList** list, bool flag) {
    // Breaks the symbol into loose objects in a new list, handed over in *list, which must be null
    // on entry. Pins and attributes are copied. With flag the graphics themselves go into the
    // list; without it they are cloned and the cross references are left out.
    if (list == nullptr || *list != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    auto out = std::make_unique<MorvelSList>();
    // Holds the new objects until the list is complete, so that an early return deletes them.
    // Graphics passed on as they are do not go in here, since they still belong to the symbol.
    std::vector<std::unique_ptr<DrawObj>> copies;
    const std::string noDesignator = LoadResString(kNoDesignatorText);
    const auto keep = [&](DrawObj* obj) {
        if (!flag) {
            copies.emplace_back(obj);
        }
        return out->Append(obj);
    };
    for (Pin* pin : pins) {
        auto* copy = static_cast<Pin*>(pin->Clone());
        if (copy == nullptr) {
            return false;
        }
        const char* def = copy->GetDefaultDesignator();
        // The loose pin goes back to its library designator, not the one it had in this placement.
        copy->DesignatorText().SetText(noDesignator == def ? "" : def);
        copy->SetOwner(nullptr);
        copies.emplace_back(copy);
        if (!out->Append(copy)) {
            return false;
        }
    }
    for (DrawObj* child : graphics) {
        if (child->GetKind() == ObjKind::kCrossReference && !flag) {
            continue;
        }
        DrawObj* item = flag ? child : child->Clone();
        if (item == nullptr || !keep(item)) {
            return false;
        }
    }
    bool ok = true;
    ForEachAttribute(attributes.get(), [&](Attr& a) {
        // Hidden attributes are dropped, except the type and the first one, and so are those on
        // layer 0.
        if (!ok || a.GetLayer() == 0 ||
            (a.GetVisibility() == kHidden && !a.IsTypeOrFirstAttr())) {
            return;
        }
        auto* copy = static_cast<Attr*>(a.Clone());
        if (copy == nullptr) {
            ok = false;
            return;
        }
        // The value gives way to the name in braces, the form RefreshComponentAttributes takes as
        // not filled in: an attribute COLOR of "red" becomes "{COLOR}".
        copy->SetValue(("{" + a.GetName() + "}").c_str());
        copy->SetVisibility(kShown);
        copies.emplace_back(copy);
        ok = out->Append(copy);
    });
    // Marks where the origin was, so that a symbol built again from the loose objects can have the
    // same one.
    auto* ref = new (std::nothrow) RefPoint(origin);
    if (!ok || ref == nullptr) {
        delete ref;
        return false;
    }
    ref->SetLayer(GetSchSheetHooks().CurrentSheet());
    copies.emplace_back(ref);
    if (!out->Append(ref)) {
        return false;
    }
    // From here on the objects belong to the list; nothing can fail any more.
    for (auto& c : copies) {
        c.release();
    }
    *list = out.release();
    return true;
}

bool Symbol::MakeUniqueComponent() {
    // Gives the symbol a component of its own when its reference is already taken: first a free
    // part in an existing component, otherwise a new component copied from the old. False also
    // means that the reference was not in use and nothing had to change.
    char ref[32];
    if (GetName(ref, sizeof ref, 0) == 0) {
        ZASSERT_FAILED();
        return false;
    }
    SchNetlistHooks& nets = GetSchNetlistHooks();
    if (nets.FindSymbolByRef(ref) == nullptr) {
        return false;
    }
    CmpInst* old = GetComponent();
    if (old == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    int32_t part = partNumber;
    // On success part receives the number of the free part found.
    CmpInst* target = nets.FindComponentWithFreePart(*old, partNumber, part);
    if (target == nullptr) {
        auto made = std::make_unique<CmpInst>();
        if (!old->CopyTo(*made)) {
            return false;
        }
        made->InitPartFlags();
        const std::string name = nets.MakeUniqueComponentName(old->GetBaseName().c_str());
        made->SetName(name.c_str());
        made->SetIndex(static_cast<int16_t>(nets.ComponentCount()));
        const std::optional<std::string> value = GetValue();
        if (!nets.AddComponent(made.get(), value ? value->c_str() : nullptr)) {
            return false;
        }
        target = made.release();
        // Tries for the part the symbol has now; when no free one is reported, the symbol's own
        // number is kept.
        part = target->FindFreePart(partNumber, true);
        if (part == 0) {
            part = partNumber;
        }
    }
    // The id goes first: ReplaceComponentAttributes and SetName then work with the new component.
    // The name is put together last, from the component's own name and the part.
    SetComponentId(target->GetIndex());
    ReplaceComponentAttributes();
    char name[32];
    target->GetName(name, sizeof name);
    return SetName(MakePartRef(name, target->GetPartCount() > 1 ? part : 0,
                               target->alphanumeric).c_str());
}

void Symbol::MakeNameUnique() {
    MakeUniqueComponent();
}

void Symbol::AttachToNet() {
    for (Pin* pin : pins) {
        // A pin may be on a net only if the symbol has a component, because net records name the
        // pin by it.
        ZASSERT(pin->GetNetIndex() == 0 || componentId > 0);
        pin->AttachToNet();
    }
    for (DrawObj* child : graphics) {
        child->AttachToNet();
    }
}

void Symbol::DetachFromNet(int32_t flag) {
    for (Pin* pin : pins) {
        pin->DetachFromNet(flag);
    }
    for (DrawObj* child : graphics) {
        child->DetachFromNet(flag);
    }
    if (flag != 0) {
        // Comes after the pins and graphics have left their nets, and is given the reference
        // without its part, since variants are asked for by component.
        GetSchChangeHooks().UpdateVariants(PartRefBase(GetRefDes()).c_str());
    }
}
