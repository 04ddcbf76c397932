// What one print item draws on one page: the objects of all layers, then each printed layer
// in the item's order with the patterns' graphics and attributes on it and the pads and vias
// it shows, and with a drill drawing the drill symbols last.
#define ZASSERT_SOURCE "Pcb/PcbPrintMgr"
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "Pcb/cam/NcDrlMgr.h"
#include "Pcb/docobjects/DesignView.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PadPrintLayerScope.h"
#include "Pcb/objects/PadViaStyleCache.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/print/PrintItem.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/Field.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/variants/Variant.h"
#include "cmn/variants/VariantComponent.h"
#include "cmn/variants/VariantsMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

namespace {

// Turns one print item into drawing calls on the current port. DrawItem and DrawPreviewPage share
// one routine, which fills a DrawPass with search area, variant, pads and patterns, then runs the
// objects of all layers, the printed layers and the drill symbols. A design view on a layer runs
// the same routine again for its own content, one level deep. The member drew_ gathers whether
// something was drawn, while the false results of the inner methods mean that the job was
// cancelled.
constexpr int32_t kPatternKinds[] = {ObjKind::kPattern, 0};
// Both ends belong to the range. DrawPatternsOnLayer asks for these three attributes by id, each
// behind its own item flag, and its general attribute loop uses the range to pass over them, so
// none is drawn twice.
constexpr int32_t kFirstSpecialAttr = 14526;
constexpr int32_t kLastSpecialAttr = 14528;

bool Shown(const DrawObj* obj) {
    return obj->GetVisibility() != DrawObj::kHidden;
}

AppRect ToAppRect(const GenRect& r) {
    return AppRect(AppRect::kCorners, r.left, r.bottom, r.right, r.top);
}

// Starts a walk of the index over the search area. An index whose objects all lie inside the
// area hands every one over without a rectangle test, as the board view's redraw does: the same
// objects in the same order.
DrawObj* StartSearch(LocIter& iter, Locator& index, const GenRect& search,
                     const int32_t* kinds = nullptr) {
    // The containment test below relies on the extent, so a stale one is recomputed first.
    if (index.IsExtentStale()) {
        index.RecomputeExtent();
    }
    const AppRect& extent = index.GetExtent();
    // Edges that touch still count as inside. With a search area from 0 to 100 on both axes, an
    // extent from 0 to 90 takes the plain walk, while one that reaches 101 on a single side needs
    // the rectangle test.
    if (extent.left >= search.left && extent.bottom >= search.bottom &&
        extent.right <= search.right && extent.top <= search.top) {
        return iter.StartAll(kinds);
    }
    return iter.StartHitTest(ToAppRect(search), kinds);
}

// Draws the object with its display state set to shown; a state of 3 comes back as 1.
void DrawForced(DrawObj* obj) {
    const uint8_t state = obj->GetVisibility();
    // The object belongs to the design and not to the print, so its state is changed for this one
    // call only; a hidden glue point prints and is hidden again afterwards.
    obj->SetVisibility(DrawObj::kShown);
    obj->Draw(0, 0);
    obj->SetVisibility(state == 3 ? DrawObj::kShown : state);
}

bool IsKeepout(int32_t kind) {
    return kind == ObjKind::kLineKeepout || kind == ObjKind::kPolyKeepout;
}

// Whether the variant leaves the pattern off the board.
bool Excluded(const Variant* variant, const Pattern& pattern) {
    if (variant == nullptr) {
        return false;
    }
    const std::optional<std::string> refDes = pattern.GetRefDes();
    // A pattern without a reference designator cannot be named by a variant and therefore stays on
    // the board.
    return refDes.has_value() && variant->IsComponentExcluded(AString(*refDes));
}

// The attribute as the variant gives it for the pattern's component.
void DrawAttrForVariant(Attr* attr, const Pattern& pattern, const Variant* variant) {
    if (variant != nullptr) {
        const std::optional<std::string> refDes = pattern.GetRefDes();
        const VariantComponent* component =
            refDes.has_value() ? variant->FindOverride(AString(*refDes)) : nullptr;
        if (component != nullptr) {
            // The replacement is a temporary object that lives just long enough to be drawn, and
            // the pattern's own attribute is not changed. Without a designator, an override for
            // the component or a replacement for this attribute, control falls through to the
            // attribute itself.
            if (std::unique_ptr<Attr> replaced = component->GetOverriddenAttr(*attr)) {
                replaced->Draw(0, 0);
                return;
            }
        }
    }
    attr->Draw(0, 0);
}

// Groups the pads and vias by kind, side and style, which alone decide their shape on a layer.
void GroupPads(const std::vector<PadVia*>& pads, std::vector<uint32_t>& groups,
               std::vector<PadVia*>& firsts) {
    std::unordered_map<uint32_t, uint32_t> byKey;
    groups.reserve(pads.size());
    for (PadVia* pad : pads) {
        // The style index fills the low 16 bits, bit 16 tells a pad from a via and bit 17 marks a
        // flipped one. A flipped pad of style 5 gets 5 + 65536 + 131072 = 196613. A style index of
        // 65536 or more would run into the kind bit and merge groups that differ.
        const uint32_t key = uint32_t{pad->GetStyleIndex()} | (pad->IsPad() ? 1u << 16 : 0u) |
                             (pad->IsFlipped() ? 1u << 17 : 0u);
        // The number offered is the place the pad would take in firsts, and it is used only when
        // the key is new, so group numbers and places in firsts agree. Pads with the keys A, B, A
        // give the groups 0, 1, 0 and two entries in firsts.
        const auto [at, added] = byKey.try_emplace(key, static_cast<uint32_t>(firsts.size()));
        if (added) {
            firsts.push_back(pad);
        }
        groups.push_back(at->second);
    }
}

// Whether printing the pad on the layer draws nothing and reports nothing: its style has a
// shape there without a size, and the layer is no plane. Anything else is left to the pad.
bool PrintsNothingOn(const PadVia& pad, const PcbLayer& layer) {
    const PadViaStyle* style = pad.GetStyle();
    if (style == nullptr || !style->HasFixedEntries() || layer.IsPlane()) {
        return false;
    }
    PadShapeParams params;
    // When no shape can be had for the layer the answer is false as well, so the pad is still
    // asked to draw. The answer for one pad is applied to its whole group, so it may depend only
    // on what the group key holds.
    return pad.GetLayerShape(layer.GetNumber(), params) && !params.HasSize();
}

// The pads and vias the object of all layers adds to the print: itself, or a pattern's pads
// (with pads printed) or else its vias (unless the variant leaves it off).
void NotePadsAndVias(DrawObj* obj, bool pads, bool vias, const Variant* variant,
                     std::vector<PadVia*>& out) {
    const int32_t kind = obj->GetKind();
    if (kind == ObjKind::kPad && pads) {
        out.push_back(static_cast<PadVia*>(obj));
    } else if (kind == ObjKind::kVia && vias) {
        out.push_back(static_cast<PadVia*>(obj));
    } else if (kind == ObjKind::kPattern) {
        auto* pattern = static_cast<Pattern*>(obj);
        if (pads) {
            for (PadVia* pad : pattern->Pads()) {
                if (pad == nullptr || pad->GetKind() != ObjKind::kPad) {
                    ZASSERT_FAILED();
                    continue;
                }
                out.push_back(pad);
            }
        } else if (!Excluded(variant, *pattern)) {
            // The vias switch is not tested here. Both callers come only with pads or vias
            // switched on, so reaching this branch with pads off means that vias are on; a new
            // caller has to keep to that.
            for (DrawObj* part : pattern->Items()) {
                if (part->GetKind() == ObjKind::kVia) {
                    out.push_back(static_cast<PadVia*>(part));
                }
            }
        }
    }
}

// Whether the object of all layers is drawn before the printed layers, and whether as shown
// whatever its display state.
bool DrawnBeforeLayers(const DrawObj& obj, PrintItem& item, bool temporary, bool& forced) {
    const int32_t kind = obj.GetKind();
    forced = false;
    if (kind == ObjKind::kFromTo) {
        return item.GetFlag(PrintItem::kConnections);
    }
    if (kind == ObjKind::kGluePoint || kind == ObjKind::kPickPoint) {
        // The item's own switch forces the point to print even when it is hidden. With the switch
        // off, a point is drawn only while a temporary item is set, and then only if it is
        // displayed.
        forced = kind == ObjKind::kGluePoint ? item.printGluePoints != 0
                                             : item.printPickPoints != 0;
        return forced || (temporary && Shown(&obj));
    }
    if (IsKeepout(kind)) {
        return item.GetFlag(PrintItem::kKeepouts);
    }
    // Other kinds are left out here because pads, vias and patterns of all layers have their own
    // steps in the pass.
    return false;
}

// The layers that the pattern's parts and attributes lie on, each once, into `layers`.
void PatternLayers(const Pattern& pattern, std::vector<int32_t>& layers) {
    // Callers hand in the same vector for one pattern after another, so old entries must go first
    // while the memory is reused.
    layers.clear();
    auto note = [&layers](int32_t number) {
        if (std::find(layers.begin(), layers.end(), number) == layers.end()) {
            layers.push_back(number);
        }
    };
    for (const DrawObj* part : pattern.Items()) {
        note(part->GetLayer());
    }
    for (const Attr* attr : pattern.Attrs()) {
        note(attr->GetLayer());
    }
    // These three are looked up by id just as the drawing does it. A layer missing from this list
    // would never have the pattern visited, and what lies there would not print; a layer noted
    // twice is dropped by the lambda.
    for (int32_t id : {Pattern::Attr14526, Pattern::Attr14527, Pattern::Attr14528}) {
        if (const Attr* attr = pattern.GetAttrById(id)) {
            note(attr->GetLayer());
        }
    }
}

}  // namespace

void PcbPrintMgr::DrawPass::AddPattern(Pattern* pattern, std::vector<int32_t>& layers) {
    PatternLayers(*pattern, layers);
    // Taken before the push, so it is the index of the new pattern. Since places only grow and a
    // pattern enters each layer's list once, every list is in ascending order, which
    // ForEachPrintedPattern needs for its side-by-side walk.
    const auto place = static_cast<uint32_t>(patterns.size());
    patterns.push_back(pattern);
    for (int32_t layer : layers) {
        patternsOnLayer[layer].push_back(place);
    }
}

bool PcbPrintMgr::Cancelled(CancelDlg* dialog) {
    if (dialog == nullptr) {
        return false;
    }
    // The poll lets the screen handle its messages, so the dialog's flag is read after it. Without
    // a dialog, as in the preview, a pass cannot be cancelled.
    PollCancel(dialog);
    return dialog->Cancelled();
}

void PcbPrintMgr::CollectPadsAndVias(const GenRect& rect, PrintItem& item,
                                     std::vector<PadVia*>& out) {
    const bool pads = item.GetFlag(PrintItem::kPads);
    const bool vias = item.GetFlag(PrintItem::kVias);
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    PcbLayer* multi = layers != nullptr ? layers->GetPcbLayer(PcbLayerMgr::kMultiLayer) : nullptr;
    // Leaves the output as it was. Otherwise findings are appended, so the caller decides whether
    // the list starts empty.
    if ((!pads && !vias) || multi == nullptr || multi->GetLocator() == nullptr) {
        return;
    }
    PcbDesign* design = CurrentPcbDesign();
    const Variant* variant = nullptr;
    if (design != nullptr && design->GetVariantsMgr() != nullptr && !item.GetTitle().empty()) {
        // The item's title serves as the name of the variant, and an empty title means that no
        // variant applies.
        variant = design->GetVariantsMgr()->FindVariant(AString(item.GetTitle()));
    }
    LocIter iter(multi->GetLocator());
    for (DrawObj* obj = StartSearch(iter, *multi->GetLocator(), rect); obj != nullptr;
         obj = iter.Next()) {
        NotePadsAndVias(obj, pads, vias, variant, out);
    }
}

// Relies on DrawItemPasses having checked the layer manager, the layer of all layers and its
// index, and having set the search area and the variant, since the exclusions are decided during
// this walk.
void PcbPrintMgr::GatherAllLayers(DrawPass& pass, PrintItem& item, std::vector<PadVia*>& pads) {
    const bool withPads = item.GetFlag(PrintItem::kPads);
    const bool withVias = item.GetFlag(PrintItem::kVias);
    const bool temporary = tempItemIndex >= 0;
    PcbLayer* multi = CurrentPcbLayerMgr()->GetPcbLayer(PcbLayerMgr::kMultiLayer);
    std::vector<int32_t> layers;
    LocIter iter(multi->GetLocator());
    for (DrawObj* obj = StartSearch(iter, *multi->GetLocator(), pass.search); obj != nullptr;
         obj = iter.Next()) {
        if (withPads || withVias) {
            NotePadsAndVias(obj, withPads, withVias, pass.variant, pads);
        }
        bool forced = false;
        // One object can serve several lists, so the tests are independent of each other: a
        // pattern may add its pads above and is still noted as a pattern below.
        if (DrawnBeforeLayers(*obj, item, temporary, forced)) {
            pass.zeroObjects.push_back({obj, forced});
        }
        if (obj->GetKind() == ObjKind::kPattern) {
            auto* pattern = static_cast<Pattern*>(obj);
            if (!Excluded(pass.variant, *pattern)) {
                pass.AddPattern(pattern, layers);
            }
        }
    }
    // Both marks are set even when the walk found nothing, so an empty result is not searched for
    // again.
    pass.zeroFound = true;
    pass.patternsFound = true;
}

std::unique_ptr<PrintItem> PcbPrintMgr::MakeViewItem(PrintItem& item, const DesignView& view) {
    auto viewItem = std::make_unique<PrintItem>();
    if (!viewItem->AllocateFlags() || !item.CopyTo(*viewItem)) {
        ZASSERT_FAILED();
    }
    // The copy keeps the item's other settings, so the content of the view prints with the same
    // switches as the sheet around it. Layers and region come from the view, and wholeExtents is
    // cleared so that the region counts.
    viewItem->SetLayersFromBits(view.layerSet);
    viewItem->wholeExtents = 0;
    viewItem->region = view.region;
    return viewItem;
}

bool PcbPrintMgr::DrawItem(const GenRect& tile, const GenRect* clip, PrintItem& item,
                           CancelDlg* dialog, bool nested) {
    return DrawItemPasses(tile, clip, item, dialog, nested, false);
}

bool PcbPrintMgr::DrawPreviewPage(const GenRect& tile, const GenRect* clip, PrintItem& item,
                                  bool nested) {
    return DrawItemPasses(tile, clip, item, nullptr, nested, true);
}

bool PcbPrintMgr::DrawItemPasses(const GenRect& tile, const GenRect* clip, PrintItem& item,
                                 CancelDlg* dialog, bool nested, bool preview) {
    PcbDesign* design = CurrentPcbDesign();
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    PcbLayer* multi = layers != nullptr ? layers->GetPcbLayer(PcbLayerMgr::kMultiLayer) : nullptr;
    if (design == nullptr || layers == nullptr || multi == nullptr ||
        multi->GetLocator() == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A print changes no pad or via style while it draws.
    const PadViaStyleCache keptStyles;
    DrawPass pass;
    pass.tile = tile;
    pass.clip = clip;
    pass.dialog = dialog;
    pass.nested = nested;
    pass.preview = preview;
    if (preview) {
        // The preview looks only inside the workspace.
        const AppRect& workspace = layers->GetWorkspace();
        // Intersects the two rectangles side by side: a tile from 0 to 500 and a workspace from
        // 100 to 400 give a search from 100 to 400.
        pass.search =
            GenRect(std::max(tile.left, workspace.left), std::max(tile.bottom, workspace.bottom),
                    std::min(tile.right, workspace.right), std::min(tile.top, workspace.top));
    } else {
        pass.search = tile;
    }
    const std::unique_ptr<BitArray> layerBits = item.GetLayerBits();
    if (design->GetVariantsMgr() != nullptr && !item.GetTitle().empty()) {
        pass.variant = design->GetVariantsMgr()->FindVariant(AString(item.GetTitle()));
    }
    if (pass.variant != nullptr) {
        pass.fieldVariant.name = pass.variant->GetName();
        pass.fieldVariant.description = pass.variant->GetDescription();
    }
    std::vector<PadVia*> pads;
    const bool drillDrawing = item.GetFlag(PrintItem::kDrillDrawing);
    // Where the pads are looked for in the area the other objects are, one walk finds all.
    if (!preview && !drillDrawing) {
        // The shared walk fits only when the search area equals the tile. A preview narrows its
        // search but still collects pads over the full tile, and a drill drawing skips the objects
        // before the layers. In both cases the patterns are found later, at the first step that
        // asks for them.
        GatherAllLayers(pass, item, pads);
    } else {
        CollectPadsAndVias(tile, item, pads);
    }
    // This is a member and not part of the pass, so the nested run for a design view clears it
    // too; DrawViewContent saves the outer value for that reason.
    drew_ = false;
    if (!drillDrawing && !DrawLayerZero(pass, item)) {
        // A cancelled pass still reports what it drew so far. The caller cannot tell a cancelled
        // pass from a finished one by this result and has to ask the dialog.
        return drew_;
    }
    std::vector<int32_t> printed;
    item.GetLayerList(printed);
    for (int32_t number : printed) {
        PcbLayer* layer = layers->GetPcbLayer(number);
        // A drill drawing keeps only the non-signal layers of the item's list; numbers without a
        // layer are skipped in either case.
        if (layer == nullptr || (drillDrawing && !layer->IsNonSignal())) {
            continue;
        }
        if (!DrawPrintedLayer(pass, *layer, item, pads)) {
            return drew_;
        }
    }
    if (drillDrawing && layerBits != nullptr) {
        NcDrillMgr* drill = design->GetNcDrillMgr();
        for (PadVia* pad : pads) {
            // A symbol needs a real hole and a drill span that matches the item's layers, so a pad
            // without a hole gets none. This loop comes after the layers, which puts the symbols
            // on top of them.
            if (drill != nullptr && pad->GetHoleDiameter() > 0 &&
                drill->DrillSpanMatchesLayers(*pad, *layerBits)) {
                pad->DrawForPrint(PcbLayerMgr::kMultiLayer, item.GetFlag(PrintItem::kHoles), true,
                                  jobDrillSymbolSize, false, item.choiceA != 0, item.choiceB != 0);
                drew_ = true;
            }
        }
    }
    return drew_;
}

bool PcbPrintMgr::DrawOne(DrawPass& pass, DrawObj* obj, bool forced) {
    if (forced) {
        DrawForced(obj);
    } else {
        obj->Draw(0, 0);
    }
    // Noted before the poll, so a job cancelled right after its first object still reports that
    // something was drawn.
    drew_ = true;
    return !Cancelled(pass.dialog);
}

template <typename DrawPattern>
bool PcbPrintMgr::ForEachPrintedPattern(DrawPass& pass, int32_t layer, DrawPattern draw) {
    // Every layer of the pass visits the same patterns: the search and the layers of each
    // pattern's parts are gathered once, so that a layer reads only the patterns on it.
    if (!pass.patternsFound) {
        // Set before the walk and kept for the whole pass. The variant and the search area must
        // therefore not change between layers, or the stored list would no longer fit them.
        pass.patternsFound = true;
        PcbLayer* multi = CurrentPcbLayerMgr()->GetPcbLayer(PcbLayerMgr::kMultiLayer);
        std::vector<int32_t> layers;
        LocIter iter(multi->GetLocator());
        for (DrawObj* obj = StartSearch(iter, *multi->GetLocator(), pass.search, kPatternKinds);
             obj != nullptr; obj = iter.Next()) {
            auto* pattern = static_cast<Pattern*>(obj);
            if (!Excluded(pass.variant, *pattern)) {
                pass.AddPattern(pattern, layers);
            }
        }
    }
    const auto found = pass.patternsOnLayer.find(layer);
    const std::vector<uint32_t>* onLayer =
        found != pass.patternsOnLayer.end() ? &found->second : nullptr;
    // With nobody to poll for, only the patterns on this layer are touched, and a layer without an
    // entry costs a single lookup.
    if (pass.dialog == nullptr) {
        if (onLayer != nullptr) {
            for (uint32_t place : *onLayer) {
                draw(*pass.patterns[place]);
            }
        }
        return true;
    }
    // The dialog is polled after each pattern, as when every pattern was read for every layer.
    size_t next = 0;
    for (size_t place = 0; place < pass.patterns.size(); ++place) {
        // Walks all patterns and the layer's ascending places side by side. With four patterns and
        // the places 1 and 3, the callback runs at 1 and at 3 while the dialog is polled four
        // times. A list out of order would stall next and lose the patterns behind it.
        if (onLayer != nullptr && next < onLayer->size() && (*onLayer)[next] == place) {
            draw(*pass.patterns[place]);
            ++next;
        }
        if (Cancelled(pass.dialog)) {
            return false;
        }
    }
    return true;
}

bool PcbPrintMgr::DrawLayerZero(DrawPass& pass, PrintItem& item) {
    if (pass.zeroFound) {
        // The walk in GatherAllLayers already made the choice and kept the forced mark with each
        // object, so nothing is tested again. The other branch makes the same choice while it
        // walks and serves the preview.
        for (const DrawPass::ZeroObject& zero : pass.zeroObjects) {
            if (!DrawOne(pass, zero.obj, zero.forced)) {
                return false;
            }
        }
    } else {
        PcbLayer* multi = CurrentPcbLayerMgr()->GetPcbLayer(PcbLayerMgr::kMultiLayer);
        const bool temporary = tempItemIndex >= 0;
        LocIter iter(multi->GetLocator());
        for (DrawObj* obj = StartSearch(iter, *multi->GetLocator(), pass.search); obj != nullptr;
             obj = iter.Next()) {
            bool forced = false;
            if (DrawnBeforeLayers(*obj, item, temporary, forced) && !DrawOne(pass, obj, forced)) {
                // A walk that is left early is reset first, here and at each cancelled exit of
                // DrawPrintedLayer.
                iter.Reset();
                return false;
            }
        }
    }
    return ForEachPrintedPattern(pass, PcbLayerMgr::kMultiLayer, [&](Pattern& pattern) {
        for (DrawObj* part : pattern.Items()) {
            // Parts on other layers wait for DrawPatternsOnLayer. A hidden part stays out even
            // when the item's switch is on, unlike a free glue or pick point, which that switch
            // forces.
            if (part->GetLayer() != PcbLayerMgr::kMultiLayer || !Shown(part)) {
                continue;
            }
            const int32_t kind = part->GetKind();
            if ((kind == ObjKind::kGluePoint && item.printGluePoints != 0) ||
                (kind == ObjKind::kPickPoint && item.printPickPoints != 0) ||
                (IsKeepout(kind) && item.GetFlag(PrintItem::kKeepouts))) {
                part->Draw(0, 0);
                drew_ = true;
            }
        }
    });
}

// Draws in a fixed order: title sheet, the layer's own objects, the parts and attributes of
// patterns, then pads and vias, so that what comes later lies over what came before. False means
// cancelled and ends the pass, and the remaining steps of the layer are left out.
bool PcbPrintMgr::DrawPrintedLayer(DrawPass& pass, PcbLayer& layer, PrintItem& item,
                                   const std::vector<PadVia*>& pads) {
    const int32_t number = layer.GetNumber();
    const bool temporary = tempItemIndex >= 0;
    if (item.GetFlag(PrintItem::kTitleSheets)) {
        if (TitleSheet* sheet = layer.GetTitleSheet()) {
            sheet->DrawForVariant(pass.variant);
            drew_ = true;
        }
    }
    if (Locator* index = layer.GetLocator()) {
        LocIter iter(index);
        for (DrawObj* obj = StartSearch(iter, *index, pass.search); obj != nullptr;
             obj = iter.Next()) {
            const int32_t kind = obj->GetKind();
            bool forced = false;
            switch (kind) {
                case ObjKind::kArc:
                    // Arcs and fields have drawing calls of their own and so do not go through
                    // DrawOne; each therefore marks drew_ and polls for itself, and continue keeps
                    // the object from being drawn a second time.
                    static_cast<MorvelArc*>(obj)->DrawInPieces();
                    drew_ = true;
                    if (Cancelled(pass.dialog)) {
                        iter.Reset();
                        return false;
                    }
                    continue;
                case ObjKind::kField:
                    static_cast<Field*>(obj)->DrawForVariant(
                        pass.variant != nullptr ? &pass.fieldVariant : nullptr);
                    drew_ = true;
                    if (Cancelled(pass.dialog)) {
                        iter.Reset();
                        return false;
                    }
                    continue;
                case ObjKind::kLineKeepout:
                case ObjKind::kPolyKeepout:
                    if (!item.GetFlag(PrintItem::kKeepouts)) {
                        // This continue goes on with the next object of the walk, while break
                        // leaves the switch and reaches DrawOne below.
                        continue;
                    }
                    break;
                case ObjKind::kPolyCutout:
                    if (item.printCutouts == 0) {
                        continue;
                    }
                    break;
                case ObjKind::kDesignView:
                    // A view met while the content of another view is drawn is skipped altogether,
                    // so views that show each other cannot recurse without end.
                    if (!pass.nested) {
                        auto* view = static_cast<DesignView*>(obj);
                        // The view itself is drawn first, under the sheet's mapping, and its
                        // content follows under a mapping of its own that is put back before the
                        // walk goes on.
                        view->Draw(0, 0);
                        drew_ = true;
                        DrawViewContent(pass, *view, item);
                        if (Cancelled(pass.dialog)) {
                            iter.Reset();
                            return false;
                        }
                    }
                    continue;
                case ObjKind::kTestPoint:
                    // The switch prints a test point even when it is hidden. Without it, the point
                    // needs a temporary item to be set and has to be displayed.
                    forced = item.GetFlag(PrintItem::kTestPoints);
                    if (!forced && !(temporary && Shown(obj))) {
                        continue;
                    }
                    break;
                default:
                    break;
            }
            if (!DrawOne(pass, obj, forced)) {
                iter.Reset();
                return false;
            }
        }
    }
    if (!DrawPatternsOnLayer(pass, number, item)) {
        return false;
    }
    const bool holes = item.GetFlag(PrintItem::kHoles);
    const bool skipShapeless = item.GetFlag(PrintItem::kSkipShapeless);
    if (pads.empty()) {
        return true;
    }
    drew_ = true;
    // Merge drawing sets the raster operation even for a pad that draws nothing; otherwise a
    // group whose shape here has no size is passed over without reading its pads.
    std::vector<uint8_t> passOver(pass.groupFirsts.size(), 0);
    if (DisplayMgrHooks* display = GetDisplayMgrHooks();
        display != nullptr && !display->IsMergeDrawing()) {
        // The pads are the same for every layer of the pass, so equal sizes mean that the groups
        // were already built by an earlier layer. They are built only when first needed, and
        // passOver has to be resized to the new number of groups.
        if (pass.padGroups.size() != pads.size()) {
            pass.padGroups.clear();
            pass.groupFirsts.clear();
            GroupPads(pads, pass.padGroups, pass.groupFirsts);
            passOver.assign(pass.groupFirsts.size(), 0);
        }
        // The shape is tested once for each group and layer: a thousand pads in three groups need
        // three tests here and not a thousand.
        for (size_t group = 0; group < pass.groupFirsts.size(); ++group) {
            passOver[group] = PrintsNothingOn(*pass.groupFirsts[group], layer) ? 1 : 0;
        }
    }
    std::vector<PadVia*> drawn;
    drawn.reserve(pads.size());
    for (size_t i = 0; i < pads.size(); ++i) {
        // passOver is empty when merge drawing is on and no groups were built, and padGroups then
        // has no entries either, so the empty test must come first. The order of the pads is kept.
        if (passOver.empty() || passOver[pass.padGroups[i]] == 0) {
            drawn.push_back(pads[i]);
        }
    }
    // The pads lie scattered over the heap: each is asked for a few ahead of its drawing, so
    // that the waits on memory overlap.
    constexpr size_t kAhead = 6;
    // Lives until the method returns and so spans the drawing of all pads on this layer.
    const PadPrintLayerScope keptLayer(CurrentPort, number);
    for (size_t i = 0; i < drawn.size(); ++i) {
        // With ten pads, the first draw asks for pad 6 and the fourth for pad 9; from the fifth on
        // nothing is left to ask for. The bound keeps the index inside the list. A prefetch is
        // only a hint, so it affects the timing and not the print.
        if (i + kAhead < drawn.size()) {
            const auto* ahead = reinterpret_cast<const char*>(drawn[i + kAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        drawn[i]->DrawForPrint(number, holes, false, jobDrillSymbolSize, skipShapeless, false,
                               false);
    }
    // The pad loop does not poll, so a cancel during it is noticed at the next poll of a later
    // step.
    return true;
}

bool PcbPrintMgr::DrawPatternsOnLayer(DrawPass& pass, int32_t number, PrintItem& item) {
    return ForEachPrintedPattern(pass, number, [&](Pattern& pattern) {
        for (DrawObj* part : pattern.Items()) {
            if (part->GetLayer() != number || !Shown(part)) {
                continue;
            }
            const int32_t kind = part->GetKind();
            if (kind == ObjKind::kField) {
                auto* field = static_cast<Field*>(part);
                // The preview shows the field as it stands, while a print hands it the name and
                // description of the variant, or null without one.
                if (pass.preview) {
                    field->Draw(0, 0);
                } else {
                    field->DrawForVariant(pass.variant != nullptr ? &pass.fieldVariant : nullptr);
                }
                drew_ = true;
                continue;
            }
            // Kinds with a switch follow the item, and all other kinds print whenever they are
            // displayed. The setting for temporary items plays no part inside patterns, so a test
            // point here needs its flag.
            const bool draw = (kind == ObjKind::kGluePoint)    ? item.printGluePoints != 0
                              : (kind == ObjKind::kPickPoint)  ? item.printPickPoints != 0
                              : IsKeepout(kind)                ? item.GetFlag(PrintItem::kKeepouts)
                              : (kind == ObjKind::kPolyCutout) ? item.printCutouts != 0
                              : (kind == ObjKind::kTestPoint) ? item.GetFlag(PrintItem::kTestPoints)
                                                              : true;
            if (draw) {
                part->Draw(0, 0);
                drew_ = true;
            }
        }
        // Reference designator and type are drawn as the pattern holds them; the value below goes
        // through the variant, which can replace it.
        const std::pair<int32_t, int32_t> special[] = {{Pattern::Attr14526, PrintItem::kRefDes},
                                                       {Pattern::Attr14527, PrintItem::kTypes}};
        for (const auto& [id, bit] : special) {
            Attr* attr = pattern.GetAttrById(id);
            if (attr != nullptr && item.GetFlag(bit) && Shown(attr) && attr->GetLayer() == number) {
                attr->Draw(0, 0);
                drew_ = true;
            }
        }
        if (Attr* value = pattern.GetAttrById(Pattern::Attr14528)) {
            if (item.GetFlag(PrintItem::kValues) && Shown(value) && value->GetLayer() == number) {
                DrawAttrForVariant(value, pattern, pass.variant);
                drew_ = true;
            }
        }
        for (Attr* attr : pattern.Attrs()) {
            // The three special attributes were handled above under their flags. Without this test
            // they would be drawn again here, even with their flag switched off.
            if (attr->GetId() >= kFirstSpecialAttr && attr->GetId() <= kLastSpecialAttr) {
                continue;
            }
            if (Shown(attr) && attr->GetLayer() == number) {
                DrawAttrForVariant(attr, pattern, pass.variant);
                drew_ = true;
            }
        }
    });
}

void PcbPrintMgr::DrawViewContent(DrawPass& pass, DesignView& view, PrintItem& item) {
    APort* port = CurrentPort;
    if (port == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The visible part of the view is its frame cut by the clip if there is one, otherwise by the
    // tile.
    const GenRect outer = pass.clip != nullptr ? *pass.clip : pass.tile;
    const AppRect frame = view.GetViewRect();
    GenRect area(std::max(frame.left, outer.left), std::max(frame.bottom, outer.bottom),
                 std::min(frame.right, outer.right), std::min(frame.top, outer.top));
    // Returns before the port is touched when nothing of the frame is visible, so there is no
    // mapping to restore.
    if (area.left >= area.right || area.bottom >= area.top) {
        return;
    }
    std::unique_ptr<PrintItem> viewItem = MakeViewItem(item, view);
    // The port's mapping comes back after the content.
    APort kept(nullptr, APort::kKindPrinter);
    port->CopyMapping(kept);
    // Read before SetupPortMapping, because the clip of a mirrored view is set under the mirror
    // state of the sheet.
    const bool keptMirror = port->mirror;
    port->uniformScale = true;
    view.SetupPortMapping(*port);
    const AppPoint q = view.framePosition;
    const AppPoint s(view.region.left, view.region.bottom);
    const double z = view.scale;
    ZASSERT(z > 0.0);
    // The divisions below need a positive scale. With any other value the content is left out, but
    // the mapping is still restored at the end.
    if (z > 0.0) {
        auto trunc32 = [](double v) {
            // A double outside the range of int32_t must not be converted, so the value is clamped
            // first; a tiny scale then gives the largest coordinate.
            return static_cast<int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
        };
        // Takes the visible area from the sheet into the view's region by dividing distances from
        // the frame position by the scale. With q.x 100, scale 2 and an area from 300 to 500, left
        // is 200 / 2 + 100 = 200 and right is 200 / 2 + 200 = 300. A region starting at 1000 adds
        // dx = 900, which gives 1100 to 1200.
        const int32_t left = q.x < area.left ? trunc32((area.left - q.x) / z + q.x) : area.left;
        const int32_t bottom =
            q.y < area.bottom ? trunc32((area.bottom - q.y) / z + q.y) : area.bottom;
        const int32_t right = trunc32((int64_t{area.right} - area.left) / z + left);
        const int32_t top = trunc32((int64_t{area.top} - area.bottom) / z + bottom);
        GenRect mapped(left, bottom, right, top);
        mapped.Normalize();
        // Widened to 64 bits first, as the difference of two 32-bit coordinates can overflow.
        const int64_t dx = int64_t{s.x} - q.x;
        const int64_t dy = int64_t{s.y} - q.y;
        mapped = GenRect(trunc32(mapped.left + dx), trunc32(mapped.bottom + dy),
                         trunc32(mapped.right + dx), trunc32(mapped.top + dy));
        if (view.mirror != 0) {
            const bool viewMirror = port->mirror;
            // The clip is set with the sheet's mirror state in place, and the view's own state
            // returns right after it because the content is drawn with it.
            port->mirror = keptMirror;
            port->SetClipRect(&mapped);
            port->mirror = viewMirror;
        } else {
            port->SetClipRect(&mapped);
        }
        const bool outerDrew = drew_;
        if (pass.preview) {
            DrawPreviewPage(view.region, nullptr, *viewItem, true);
        } else {
            DrawItem(view.region, nullptr, *viewItem, pass.dialog, true);
        }
        // The nested run started drew_ afresh, so the outer value is joined back in; a view with
        // empty content must not erase what the sheet has drawn.
        drew_ = drew_ || outerDrew;
    }
    // Has to follow the content and precede the clip below, which is given in the coordinates of
    // the sheet.
    kept.CopyMapping(*port);
    // A clip of four zeros counts as none. A preview without a clip leaves the port's clip alone,
    // while a print always sets its own again, even when that is null.
    const bool zeroClip = pass.clip == nullptr || (pass.clip->left == 0 && pass.clip->bottom == 0 &&
                                                   pass.clip->right == 0 && pass.clip->top == 0);
    if (!pass.preview || !zeroClip) {
        port->SetClipRect(pass.clip);
    }
}
