// A pattern's parts on their own: a copy with one part replaced, change records when an
// attribute changes or goes, the parts as free objects (exploding), and the exchange channel.
#define ZASSERT_SOURCE "Pcb/Pattern"
#include <algorithm>
#include <memory>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelSList.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

constexpr uint32_t kNoPinText = 2054;
constexpr int32_t kPinDesSize = 21;
// The cap on the name part alone: the braces come on top, so the longest placeholder text has 23
// characters.
constexpr size_t kPartAttrNameLength = 21;

// Compares addresses, not contents: an equal-looking part of another pattern is not found and
// gives -1.
template <class T>
int32_t PositionOf(const std::vector<T*>& list, const DrawObj* part) {
    const auto it = std::find(list.begin(), list.end(), part);
    return it != list.end() ? static_cast<int32_t>(it - list.begin()) : -1;
}

bool IsPointItem(int32_t kind) {
    return kind == ObjKind::kGluePoint || kind == ObjKind::kPickPoint ||
           kind == ObjKind::kTestPoint;
}

// Adds a part to the pattern's current graphics by its kind.
bool AddPart(Pattern& pattern, DrawObj* part) {
    switch (part->GetKind()) {
        case ObjKind::kPad:
            return pattern.AddPad(static_cast<PadVia*>(part));
        case ObjKind::kAttr:
            return pattern.AddAttr(static_cast<Attr*>(part));
        default:
            return pattern.AddItem(part);
    }
}

// A clone of the pad as a free pad named by its pin designator.
PadVia* FreePadCopy(const PadVia& pad) {
    std::unique_ptr<PadVia> copy(dynamic_cast<PadVia*>(pad.Clone()));
    if (copy == nullptr) {
        return nullptr;
    }
    char pin[kPinDesSize] = "";
    pad.GetPinDes(pin, sizeof pin);
    // A designator that is empty or reads as the "no pin" resource text, in any letter case,
    // counts as no name. The free pad then gets an empty name instead of that text.
    const bool named = pin[0] != '\0' && StrCompareNoCase(pin, LoadResString(kNoPinText).c_str()) != 0;
    copy->SetPadName(named ? pin : "");
    copy->componentIndex = 0;
    return copy.release();
}

// A clone of the attribute that shows its own name in braces.
Attr* PlaceholderAttrCopy(const Attr& attr) {
    std::unique_ptr<Attr> copy(static_cast<Attr*>(attr.Clone()));
    if (copy == nullptr) {
        return nullptr;
    }
    // A name such as "Value" becomes "{Value}". A name of 25 characters is cut to its first 21
    // before the braces are added.
    const std::string braced = "{" + attr.GetName().substr(0, kPartAttrNameLength) + "}";
    if (!copy->SetValue(braced.c_str())) {
        return nullptr;
    }
    copy->SetVisibility(DrawObj::kShown);
    return copy.release();
}

}  // namespace

// Works on a clone, so this pattern and its part stay as they are. The part must be one of this
// pattern's own, or the result is null. A null newPart just removes the counterpart; otherwise
// newPart itself, not a copy, is handed to the clone. The caller owns the returned pattern.
DrawObj* Pattern::ReplacePart(DrawObj* part, DrawObj* newPart) {
    if (currentGraphics == nullptr || part == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // The counterpart in the copy: pads and items by position, attributes by name.
    const int32_t kind = part->GetKind();
    // For an attribute the position only proves that it belongs to this pattern; for pads and
    // items it also picks the counterpart.
    const int32_t position = kind == ObjKind::kPad    ? PositionOf(Pads(), part)
                             : kind == ObjKind::kAttr ? PositionOf(Attrs(), part)
                                                      : PositionOf(Items(), part);
    if (position < 0) {
        ZASSERT_FAILED();
        return nullptr;
    }
    std::unique_ptr<Pattern> copy(static_cast<Pattern*>(Clone()));
    if (copy == nullptr || copy->GetCurrentGraphics() == nullptr) {
        return nullptr;
    }
    DrawObj* counterpart = nullptr;
    if (kind == ObjKind::kPad) {
        counterpart = copy->GetPadAt(position);
    } else if (kind == ObjKind::kAttr) {
        counterpart = copy->FindAttr(static_cast<Attr*>(part)->GetName().c_str());
    } else if (position < copy->GetItemCount()) {
        counterpart = copy->Items()[static_cast<size_t>(position)];
    }
    // The counterpart has to leave the copy before it is deleted, or the copy would keep a pointer
    // to a freed object.
    if (counterpart == nullptr || !copy->RemoveChild(counterpart)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    delete counterpart;
    if (newPart != nullptr && !AddPart(*copy, newPart)) {
        ZASSERT_FAILED();
    }
    copy->UpdateBounds();
    return copy.release();
}

// Only attribute changes are recorded; a pad, an item, a null part or a design without a change
// recorder is passed over silently.
void Pattern::OnPartModified(DrawObj* part) {
    EcoMgr* eco = CurrentDesign != nullptr ? CurrentDesign->ecoMgr : nullptr;
    if (part == nullptr || part->GetKind() != ObjKind::kAttr || eco == nullptr) {
        return;
    }
    eco->RecordCompAttrModify(GetNameString().c_str(), static_cast<Attr*>(part),
                              GetBoardNetHooks().IsUndoGroupOpen());
}

void Pattern::OnPartDeleted(DrawObj* part) {
    EcoMgr* eco = CurrentDesign != nullptr ? CurrentDesign->ecoMgr : nullptr;
    if (part == nullptr || part->GetKind() != ObjKind::kAttr || eco == nullptr) {
        return;
    }
    // A deletion is recorded by attribute name, where a modification hands over the attribute
    // object itself.
    eco->RecordCompAttrDelete(GetNameString().c_str(),
                              static_cast<Attr*>(part)->GetName().c_str(),
                              GetBoardNetHooks().IsUndoGroupOpen());
}

// With keepParts the list gets the pattern's own objects; otherwise it gets clones that belong to
// whoever takes the list. The caller must pass a pointer to a null list, which is filled in only
// on full success.
bool Pattern::Explode(MorvelSList** list, bool keepParts) {
    if (list == nullptr || *list != nullptr || currentGraphics == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    auto parts = std::make_unique<MorvelSList>();
    // Holds the clones until everything has succeeded, so that an early return deletes them.
    std::vector<std::unique_ptr<DrawObj>> clones;
    const auto take = [&](DrawObj* part, bool isClone) {
        if (part == nullptr) {
            return false;
        }
        if (isClone) {
            // Taken into ownership before the append, so a clone whose append fails is still
            // deleted.
            clones.emplace_back(part);
        }
        return parts->Append(part);
    };
    bool ok = true;
    for (PadVia* pad : Pads()) {
        // Once ok is false the test stops short, and no further pad is copied or appended.
        ok = ok && take(keepParts ? pad : FreePadCopy(*pad), !keepParts);
    }
    for (DrawObj* item : Items()) {
        if (!ok) {
            break;
        }
        DrawObj* part = keepParts ? item : item->Clone();
        // Clones are always made visible. When the original parts are handed over, glue, pick and
        // test points keep the visibility they have.
        if (part != nullptr && (!keepParts || !IsPointItem(item->GetKind()))) {
            part->SetVisibility(kShown);
        }
        ok = take(part, !keepParts);
    }
    for (Attr* a : Attrs()) {
        if (!ok) {
            break;
        }
        // Attributes on layer 0 are left out of the list, and are expected to be hidden.
        if (a->GetLayer() == 0) {
            ZASSERT(a->GetVisibility() == kHidden);
            continue;
        }
        ok = take(keepParts ? a : PlaceholderAttrCopy(*a), !keepParts);
    }
    if (!ok) {
        // The parts stay with the pattern; only the copies go.
        while (parts->Pop() != nullptr) {
        }
        return false;
    }
    // The list now carries these pointers, so the holders must let go or the clones would be
    // deleted on return.
    for (auto& clone : clones) {
        clone.release();
    }
    *list = parts.release();
    return true;
}

// Reads nothing and reports success.
bool Pattern::ReadExchange() {
    return true;
}

// Writes all pads first, then the items, and stops at the first one that fails. The first argument
// is not used.
bool Pattern::WriteExchange(int32_t, void* context) {
    for (PadVia* pad : Pads()) {
        if (!pad->WriteExchange(GetSerial(), context)) {
            return false;
        }
    }
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    for (DrawObj* item : Items()) {
        // Without a layer manager, or with an unknown layer, the first item ends the export with
        // false; a pattern with no items does not depend on the manager.
        const PcbLayer* layer = layers != nullptr ? layers->GetPcbLayer(item->GetLayer()) : nullptr;
        if (layer == nullptr || layer->GetType() < 0) {
            ZASSERT_FAILED();
            return false;
        }
        const int32_t kind = item->GetKind();
        // Stays true for an item that matches no case below, such as one on a layer that is
        // neither signal nor plane and not number 0. Such an item is skipped without failing the
        // export.
        bool written = true;
        if (layer->IsSignal() || layer->IsPlane()) {
            written = item->WriteExchange(1, context);
        } else if (layer->GetNumber() == 0 && kind == ObjKind::kVia) {
            // Vias on layer 0 are written with the same first argument as items on signal and
            // plane layers; keepouts there pass 0 instead.
            written = item->WriteExchange(1, context);
        } else if (layer->GetNumber() == 0 &&
                   (kind == ObjKind::kLineKeepout || kind == ObjKind::kPolyKeepout)) {
            written = item->WriteExchange(0, context);
        }
        if (!written) {
            return false;
        }
    }
    return true;
}
