// Clean-ups that readers and importers run on patterns: attributes merged into the graphics,
// the older formats' special texts turned into attributes, and items on layers the board
// lacks found or dropped.
#define ZASSERT_SOURCE "Pcb/Pattern"
#include <memory>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/Attr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "gen/Assert.h"
#include "gen/BitArray.h"
#include "gen/GenStr.h"

namespace {

// Layer given to attributes that a merge copies in and to attributes whose own layer the board
// lacks.
constexpr int16_t kCleanupDefaultAttrLayer = 6;
// The older formats wrote these texts where the designator, type and value stand.
constexpr uint32_t kSpecialTexts[] = {8550, 8551, 8552};
// Runs parallel to kSpecialTexts: a text matching 8551 at index 1 becomes Attr14527, so both lists
// must keep the same order and length. ConvertSpecialTexts takes 0 as "no match", so no id here
// may be 0.
constexpr int32_t kSpecialIds[] = {Pattern::Attr14526, Pattern::Attr14527, Pattern::Attr14528};
constexpr size_t kSpecialTextLength = 22;
constexpr size_t kAttrNameLength = 40;
constexpr size_t kValueLength = 128;

bool LayerExists(const PcbLayerMgr* layers, int32_t number) {
    return layers != nullptr && layers->GetPcbLayer(number) != nullptr;
}

// Test points belong on the non-signal layers (the test point layers) only.
bool ItemIsMisplaced(const PcbLayerMgr* layers, const DrawObj& item) {
    const PcbLayer* layer = layers != nullptr ? layers->GetPcbLayer(item.GetLayer()) : nullptr;
    // A layer number the board does not have counts as misplaced, and so does the lack of a layer
    // manager.
    if (layer == nullptr) {
        return true;
    }
    return item.GetKind() == ObjKind::kTestPoint && !layer->IsNonSignal();
}

}  // namespace

// Where a graphics already has an attribute of this name only its value is replaced; the others
// get a hidden, unfixed copy. A failure returns at once, and the graphics handled before it stay
// changed.
bool Pattern::MergeAttrIntoAllGraphics(const Attr& attr) {
    const std::string name = attr.GetName();
    for (auto& [graphicsName, g] : graphics) {
        if (Attr* own = g->FindAttr(name.c_str())) {
            if (!own->SetValue(attr.GetValue().c_str())) {
                return false;
            }
            continue;
        }
        std::unique_ptr<Attr> copy(static_cast<Attr*>(attr.Clone()));
        if (copy == nullptr) {
            return false;
        }
        copy->SetVisibility(kHidden);
        copy->SetLayer(kCleanupDefaultAttrLayer);
        copy->SetFixed(kNotFixed);
        // The current graphics lies at the pattern's origin, so its copy starts there; in the
        // other graphics the copy starts at a default point.
        copy->SetLocation(g.get() == currentGraphics ? origin : AppPoint());
        copy->UpdateBounds();
        g->AddAttr(copy.release());
    }
    return true;
}

// Meant for a pattern with exactly one graphics. An attribute found there takes over value,
// placement and look; a missing one goes through MergeAttrIntoAllGraphics and so ends up hidden on
// the default layer.
bool Pattern::MergeAttrIntoSingleGraphics(const Attr& attr) {
    if (graphics.size() != 1) {
        ZASSERT_FAILED();
        return false;
    }
    PatternGraphics& g = *graphics.begin()->second;
    Attr* own = g.FindAttr(attr.GetName().c_str());
    if (own == nullptr) {
        return MergeAttrIntoAllGraphics(attr);
    }
    if (!own->SetValue(attr.GetValue().c_str())) {
        return false;
    }
    // The incoming location counts from the pattern's origin: (10, 5) with the origin at (1000,
    // 2000) gives (1010, 2005).
    const AppPoint at = attr.GetLocation();
    own->SetLocationXY(at.x + origin.x, at.y + origin.y);
    own->SetRotation(attr.GetRotation());
    own->SetFlipped(attr.GetFlipped());
    own->SetVisibility(attr.GetVisibility());
    own->SetJustification(attr.GetJustification(), true);
    own->SetStyleIndex(attr.GetStyleIndex());
    own->UpdateBounds();
    return true;
}

// Hides the three special attributes, then shows again those for which a matching text is found,
// placed as that text was. A failure part way leaves the texts converted so far converted.
bool Pattern::ConvertSpecialTexts() {
    if (currentGraphics == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Leaves before the hiding below, so a graphics without items keeps the visibility of its
    // attributes.
    if (currentGraphics->GetItemCount() == 0) {
        return true;
    }
    for (const int32_t id : kSpecialIds) {
        if (Attr* a = GetAttrById(id)) {
            a->SetVisibility(kHidden);
        }
    }
    // A copy of the list, because RemoveChild takes converted texts out of the graphics during the
    // loop.
    const std::vector<DrawObj*> items = currentGraphics->Items();
    for (DrawObj* item : items) {
        if (item->GetKind() != ObjKind::kText) {
            continue;
        }
        auto* text = static_cast<MorvelText*>(item);
        // A longer text is judged by its first 22 characters.
        const std::string shown = text->GetTextString().substr(0, kSpecialTextLength);
        int32_t id = 0;
        for (size_t i = 0; i < std::size(kSpecialTexts); ++i) {
            if (StrCompareNoCase(shown.c_str(), LoadResString(kSpecialTexts[i]).c_str()) == 0) {
                id = kSpecialIds[i];
                break;
            }
        }
        if (id == 0) {
            continue;
        }
        Attr* attr = GetAttrById(id);
        if (attr == nullptr) {
            const std::string name =
                LoadResString(static_cast<uint32_t>(id)).substr(0, kAttrNameLength);
            if (!SetSpecialAttrText(name.c_str(), id) || (attr = GetAttrById(id)) == nullptr) {
                return false;
            }
        }
        // The text is given the attribute's value before it is copied onto the attribute, so that
        // the marker string is not what gets copied.
        const std::string value = attr->GetValue().substr(0, kValueLength);
        if (!text->SetText(value.c_str()) || !text->CopyTo(*attr)) {
            return false;
        }
        // Taken out of the graphics before it is deleted, so the item list holds no freed pointer.
        RemoveChild(text);
        delete text;
        attr->SetVisibility(kShown);
    }
    return true;
}

// Misplaced items are deleted, while attributes are kept and moved to the default layer. Pads are
// not looked at. Returns whether something changed.
bool Pattern::PurgeMissingLayerItems() {
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    bool changed = false;
    for (auto& [name, g] : graphics) {
        // A copy again, since RemoveItem shortens the graphics' own list.
        const std::vector<DrawObj*> items = g->Items();
        for (DrawObj* item : items) {
            if (ItemIsMisplaced(layers, *item)) {
                g->RemoveItem(item);
                delete item;
                changed = true;
            }
        }
        for (Attr* a : g->AttrList()) {
            if (!LayerExists(layers, a->GetLayer())) {
                a->SetLayer(kCleanupDefaultAttrLayer);
                changed = true;
            }
        }
    }
    return changed;
}

// Adds bits without clearing those already set, so one array can gather the missing layers of
// several patterns.
void Pattern::CollectMissingLayers(BitArray& missing) const {
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    const auto note = [&](int16_t layer) {
        // Numbers below 0 or past the end of the array are passed over, as they have no bit.
        if (!LayerExists(layers, layer) && layer >= 0 && layer < missing.GetBitCount()) {
            missing.Set(layer);
        }
    };
    for (const auto& [name, g] : graphics) {
        for (const DrawObj* item : g->Items()) {
            note(item->GetLayer());
        }
        for (const Attr* a : g->AttrList()) {
            note(a->GetLayer());
        }
    }
}
