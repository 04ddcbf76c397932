// The board view manager's drawing passes.
#define ZASSERT_SOURCE "Pcb/BrascaMgr"

#include "Pcb/view/BrascaMgr.h"

#include <algorithm>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PadViaStyleCache.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/placement/VisualPlacementAreaManager.h"
#include "Pcb/view/EmphasisHooks.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"

namespace {

// The tool that shows dimming itself: the dim mode and zoom-to-selection read as off under it.
constexpr int32_t kDimmingToolKind = 35;

// Each kind list ends with 0. WalkMultiLayer reads up to that 0, so a list without it would be
// read past its end.
constexpr int32_t kPadKinds[] = {ObjKind::kPad, ObjKind::kVia, ObjKind::kPattern, 0};
// A kind added here or to kPadKinds must also stand in kMultiLayerKinds, or the kept list will not
// contain it and the pass will not meet it. Patterns are in both lists because their pads and
// their marks are drawn in different passes.
constexpr int32_t kMarkKinds[] = {ObjKind::kPattern,   ObjKind::kRefPoint,    ObjKind::kGluePoint,
                                  ObjKind::kTestPoint, ObjKind::kPickPoint,   ObjKind::kLineKeepout,
                                  ObjKind::kPolyKeepout, 0};
// How far ahead of a pass over the kept multi-layer objects they are fetched.
constexpr size_t kKeptLookAhead = 4;

// Every kind the multi-layer's pad and mark passes draw.
constexpr int32_t kMultiLayerKinds[] = {
    ObjKind::kPad,        ObjKind::kVia,        ObjKind::kPattern,    ObjKind::kRefPoint,
    ObjKind::kGluePoint,  ObjKind::kTestPoint,  ObjKind::kPickPoint,  ObjKind::kLineKeepout,
    ObjKind::kPolyKeepout, 0};
// These kinds are not among the kept multi-layer kinds; DrawConnections walks the index for them
// itself.
constexpr int32_t kConnectionKinds[] = {ObjKind::kFromTo, ObjKind::kInfoPoint, 0};
constexpr int32_t kRoomKinds[] = {ObjKind::kPcbRoom, 0};

// The passes of the pad drawing: pads off the current layer, then those on it.
constexpr int32_t kPadsUnder = 2;
// The values run against the drawing order: pass 2 is drawn first and pass 1 last.
constexpr int32_t kPadsOver = 1;

// Every other layer, inner and multi-layer included, is treated as seen from the top.
bool IsBottomSide(int32_t layer) {
    return layer == PcbLayerMgr::kBottom || layer == PcbLayerMgr::kBottomMask ||
           layer == PcbLayerMgr::kBottomSilk || layer == PcbLayerMgr::kBottomAssy;
}

bool IsSilk(int32_t layer) {
    return layer == PcbLayerMgr::kTopSilk || layer == PcbLayerMgr::kBottomSilk;
}

// Shared edges count as inside: a rectangle from 0 to 100 lies inside another from 0 to 100.
bool Inside(const AppRect& inner, const GenRect& outer) {
    return inner.left >= outer.left && inner.bottom >= outer.bottom && inner.right <= outer.right &&
           inner.top <= outer.top;
}

AppRect ToAppRect(const GenRect& r) {
    return AppRect(AppRect::kCorners, r.left, r.bottom, r.right, r.top);
}

bool IsPadOrVia(int32_t kind) {
    return kind == ObjKind::kPad || kind == ObjKind::kVia;
}

bool IsPoint(int32_t kind) {
    return kind == ObjKind::kRefPoint || kind == ObjKind::kGluePoint ||
           kind == ObjKind::kTestPoint || kind == ObjKind::kPickPoint;
}

bool IsKeepout(int32_t kind) {
    return kind == ObjKind::kLineKeepout || kind == ObjKind::kPolyKeepout;
}

bool IsCurrentToolKind(int32_t kind) {
    const Tool* tool = CurrentDesign != nullptr ? CurrentDesign->GetCurrentTool() : nullptr;
    return tool != nullptr && tool->GetKind() == kind;
}

bool LayerEnabled(const PcbLayerMgr& layers, const DrawObj* obj) {
    const PcbLayer* layer = layers.GetPcbLayer(obj->GetLayer());
    return layer != nullptr && layer->IsEnabled();
}

}  // namespace

// Null when there is no view manager or the present one is not the board's.
BrascaMgr* TheBrascaMgr() {
    return dynamic_cast<BrascaMgr*>(TheViewMgr);
}

bool BrascaMgr::PollAbort() {
    return PollUserAbort();
}

// The caller's count is raised for each object, and the user's abort is asked for only at
// multiples of kPollInterval, which keeps the poll cheap. A pass over fewer objects than that does
// not poll at all.
bool BrascaMgr::PollEvery(int32_t& count) {
    return ++count % kPollInterval == 0 && PollAbort();
}

bool BrascaMgr::Dimming() const {
    return TheDisplayMgr != nullptr && TheDisplayMgr->IsDimming();
}

void BrascaMgr::SetDimming(bool on) {
    if (auto* display = dynamic_cast<PcbDisplayMgr*>(TheDisplayMgr)) {
        display->SetDimming(on, false);
    }
}

// Tells a pass not to draw the object now because it is drawn later, on top. An emphasised object
// goes into no list, since DrawEmphasised takes it from the set. Selection is tested before
// highlighting, so an object that is both is listed once, as selected, and drawn with the last
// list.
bool BrascaMgr::Deferred(DrawObj* obj) {
    if (dimming_ && GetEmphasisHooks().EmphasisedSet().count(obj) != 0) {
        return true;
    }
    if (obj->IsSelected()) {
        // True is returned even when the append fails; the walk then reads deferFailed_ right
        // after the visit and stops. Testing it later would not do, as the next successful append
        // clears it.
        deferFailed_ = !selectedList.Append(obj);
        return true;
    }
    if (obj->GetHighlightColor(0) != 0) {
        deferFailed_ = !highlightedList.Append(obj);
        return true;
    }
    return false;
}

// Visits the layer's objects of the given kinds that touch the area being drawn. True means the
// walk ran to its end; false means an abort or a failed append, and the callers' chains stop on
// it. A layer without an index is reported but counts as completed, so the other layers are still
// drawn.
template <typename Visit>
bool BrascaMgr::Walk(Layer* layer, const int32_t* kinds, const Visit& visit, bool wholeIndex,
                     bool reportFailure) {
    Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
    if (index == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    // The extent decides below between a full walk and a hit test, so a stale one could pick the
    // wrong way and miss objects.
    if (index->IsExtentStale()) {
        index->RecomputeExtent();
    }
    const AppRect& extent = index->GetExtent();
    // When all objects lie inside the area, testing each one is wasted work. With an extent of 0
    // to 100 and a visible area of -10 to 200, a full redraw takes every object; a dirty area of
    // 50 to 80 makes it a hit test on that area instead.
    const bool all = wholeIndex || (Inside(extent, visible_) &&
                                    (dirty_ == nullptr || Inside(extent, *dirty_)));
    LocIter iter(index);
    DrawObj* obj = all ? iter.StartAll(kinds)
                       : iter.StartHitTest(ToAppRect(dirty_ != nullptr ? *dirty_ : visible_), kinds);
    int32_t count = 0;
    for (; obj != nullptr; obj = iter.Next()) {
        visit(obj);
        if (deferFailed_) {
            // The walk stops short of its end, so the iterator is reset before the message box
            // opens.
            iter.Reset();
            if (reportFailure) {
                ErrorBox(kButtonsOk, kMsgOutOfMemory);
            }
            return false;
        }
        if (PollEvery(count)) {
            iter.Reset();
            // After an abort the deferred objects are not drawn either; the lists are emptied so
            // that none is carried into the next redraw.
            ClearDeferredLists();
            return false;
        }
    }
    return true;
}

// Collects the multi-layer's objects once per redraw, choosing between full walk and hit test as
// Walk does, so the pad and mark passes need not search the index again. The layer and its index
// must exist; WalkMultiLayer checks that first.
void BrascaMgr::KeepMultiLayer(Layer* layer) {
    multiLayerKept_.clear();
    // Set apart from the list itself, so that an empty multi-layer is not searched again by each
    // pass.
    multiLayerKeptValid_ = true;
    Locator* index = layer->GetLocator();
    if (index->IsExtentStale()) {
        index->RecomputeExtent();
    }
    const AppRect& extent = index->GetExtent();
    const bool all = Inside(extent, visible_) && (dirty_ == nullptr || Inside(extent, *dirty_));
    LocIter iter(index);
    for (DrawObj* obj = all ? iter.StartAll(kMultiLayerKinds)
                            : iter.StartHitTest(ToAppRect(dirty_ != nullptr ? *dirty_ : visible_),
                                                kMultiLayerKinds);
         obj != nullptr; obj = iter.Next()) {
        // The kind is stored beside the pointer, so a later pass can skip unwanted objects without
        // reading them.
        multiLayerKept_.push_back(KeptObject{obj, obj->GetKind()});
    }
    // As during a walk, the index refuses changes while its objects are kept.
    index->RaiseActiveIterations();
    // Remembered so that the count raised above is lowered on this same index.
    multiLayerIndex_ = index;
}

// May be called more than once: the index pointer is cleared after the count is lowered, so each
// raise is matched by exactly one lowering. DrawDesign relies on this, calling it again after
// RunPasses has done so.
void BrascaMgr::ReleaseMultiLayer() {
    if (multiLayerIndex_ != nullptr) {
        multiLayerIndex_->LowerActiveIterations();
        multiLayerIndex_ = nullptr;
    }
    multiLayerKept_.clear();
    multiLayerKeptValid_ = false;
}

// The counterpart of Walk for the kept objects, with the same meaning of true and false. The first
// call in a redraw fills the list; the later passes reuse it.
template <typename Visit>
bool BrascaMgr::WalkMultiLayer(Layer* layer, const int32_t* kinds, const Visit& visit) {
    if (layer == nullptr || layer->GetLocator() == nullptr) {
        // Walk reports the missing layer or index and answers true.
        return Walk(layer, kinds, visit);
    }
    if (!multiLayerKeptValid_) {
        KeepMultiLayer(layer);
    }
    // A table indexed by kind makes the test for each object one lookup, however long the kind
    // list is. Kinds must be below kKindTableSize.
    bool wanted[LocIter::kKindTableSize] = {};
    for (const int32_t* k = kinds; *k != 0; ++k) {
        wanted[*k] = true;
    }
    int32_t count = 0;
    for (size_t i = 0; i < multiLayerKept_.size(); ++i) {
        const KeptObject kept = multiLayerKept_[i];
        if (!wanted[kept.kind]) {
            continue;
        }
        // The visit reads the object: the ones a few ahead are brought into the cache meanwhile.
        if (i + kKeptLookAhead < multiLayerKept_.size()) {
            __builtin_prefetch(multiLayerKept_[i + kKeptLookAhead].obj);
        }
        visit(kept.obj);
        if (deferFailed_) {
            ErrorBox(kButtonsOk, kMsgOutOfMemory);
            return false;
        }
        if (PollEvery(count)) {
            ClearDeferredLists();
            return false;
        }
    }
    return true;
}

// Draws one redraw from bottom to top: title sheet, placement areas, rooms, layer passes,
// connections, then highlighted, selected and emphasised objects, and drill symbols last. A null
// dirty area means the whole visible area. The passes share dirty_, visible_, dimming_ and the
// deferred lists, which are set up here and are meaningful only during this call.
void BrascaMgr::DrawDesign(const GenRect* dirty, const GenRect& visible) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (CurrentDesign == nullptr || layers == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // No style changes while the board is drawn.
    const PadViaStyleCache keptStyles;
    // Only the pointer is kept, so the caller's rectangle must last for the call; it is cleared at
    // the end.
    dirty_ = dirty;
    visible_ = visible;
    deferFailed_ = false;
    multiLayerKeptValid_ = false;
    EmphasisHooks& emphasis = GetEmphasisHooks();
    // Rebuilt before anything is drawn, because Deferred looks objects up in this set during each
    // pass.
    emphasis.RebuildEmphasisedSet();
    const bool noted = Dimming();
    // With nothing emphasised nothing is dimmed.
    const bool switchedOff = noted && emphasis.EmphasisedSet().empty();
    if (switchedOff) {
        SetDimming(false);
    }
    // Remembered for Deferred, which would otherwise ask the display manager for every object.
    dimming_ = noted && !switchedOff;
    if (PcbLayer* current = layers->GetCurrentPcbLayer()) {
        if (TitleSheet* sheet = current->GetTitleSheet()) {
            sheet->DrawWithVariant(nullptr);
        }
    }
    // The placement areas lie under every layer.
    if (PcbDesign* board = CurrentPcbDesign()) {
        board->GetPlacementAreaManager()->Draw(VisualPlacementAreaManager::AreaColour());
    }
    // The first step that answers false skips all that follow it, including the selected objects
    // and drill symbols. The cleanup below runs either way.
    if (DrawRooms(*layers) && RunPasses(*layers) && DrawConnections(*layers) &&
        DrawDeferredList(highlightedList, false)) {
        // The answer is not used: an abort while the selected objects are drawn does not hold back
        // the steps after it.
        DrawDeferredList(selectedList, true);
        RefreshToolDialog();
        DrawEmphasised(*layers);
        DrawDrillSymbols(*layers);
    }
    // No list outlives the redraw that filled it.
    ClearDeferredLists();
    ReleaseMultiLayer();
    // Dimming was switched off for this redraw only; the user's setting is put back.
    if (switchedOff) {
        SetDimming(noted);
    }
    dirty_ = nullptr;
}

// Without a board display manager the options keep their default values.
BrascaMgr::Options BrascaMgr::CurrentOptions() {
    Options options;
    if (const auto* display = dynamic_cast<const PcbDisplayMgr*>(TheDisplayMgr)) {
        options.silkOnTop = display->switchF != 0;
        options.ownTextColour = display->textDrawing != 0;
        options.zoomToSelection = display->GetPanelFlag1();
    }
    return options;
}

// The release runs after an aborted pass too; otherwise the index would go on refusing changes.
bool BrascaMgr::RunPasses(PcbLayerMgr& layers) {
    const bool completed = RunPassesInOrder(layers);
    // The multi-layer's objects are kept over its passes only.
    ReleaseMultiLayer();
    return completed;
}

bool BrascaMgr::RunPassesInOrder(PcbLayerMgr& layers) {
    const int32_t current = layers.GetCurrentLayerNumber();
    // With silk on top, or a silk layer current, the far side's pads, silk and marks go down first
    // and the near side's come last, above the copper. Otherwise silk and marks of both sides are
    // drawn first and lie beneath it. In both orders the current layer comes just before the near
    // pads, and each far pass comes before its near one, which the deferring in the pad and mark
    // passes depends on.
    if (CurrentOptions().silkOnTop || IsSilk(current)) {
        return DrawMultiLayerPads(layers, kPadsUnder) && DrawSilkLayer(layers, true) &&
               DrawMultiLayerMarks(layers, Pattern::kFarSidePass) && DrawOtherLayers(layers) &&
               DrawSignalLayers(layers) && DrawCurrentLayer(layers) &&
               DrawMultiLayerPads(layers, kPadsOver) && DrawSilkLayer(layers, false) &&
               DrawMultiLayerMarks(layers, Pattern::kNearSidePass);
    }
    return DrawSilkLayer(layers, true) && DrawSilkLayer(layers, false) &&
           DrawMultiLayerMarks(layers, Pattern::kFarSidePass) &&
           DrawMultiLayerMarks(layers, Pattern::kNearSidePass) &&
           DrawMultiLayerPads(layers, kPadsUnder) && DrawOtherLayers(layers) &&
           DrawSignalLayers(layers) && DrawCurrentLayer(layers) &&
           DrawMultiLayerPads(layers, kPadsOver);
}

// Draws the rooms of the enabled non-signal layers before all other objects, since they are areas
// that would cover what lies in them. Rooms of the current layer are gathered and drawn last.
bool BrascaMgr::DrawRooms(PcbLayerMgr& layers) {
    const int32_t current = layers.GetCurrentLayerNumber();
    std::vector<DrawObj*> onCurrent;
    bool completed = true;
    for (Layer* base : layers.GetLayers()) {
        auto* layer = static_cast<PcbLayer*>(base);
        if (layer == nullptr || !layer->IsNonSignal() || !layer->IsEnabled()) {
            continue;
        }
        // A layer without rooms gives the walk nothing to visit or count.
        const Locator* index = layer->GetLocator();
        if (index != nullptr && !index->GetTree().MayHoldKind(ObjKind::kPcbRoom)) {
            continue;
        }
        const bool isCurrent = layer->GetNumber() == current;
        completed = Walk(
            layer, kRoomKinds,
            [&](DrawObj* room) {
                if (Deferred(room)) {
                    return;
                }
                if (isCurrent) {
                    onCurrent.push_back(room);
                } else {
                    room->Draw(0, 0);
                }
            },
            true, false);
        // A null index is left to Walk, which reports it and answers true, so only an abort or a
        // failed append ends the loop. Walk is called here over the whole index whatever the dirty
        // area, and without a message box on a failed append.
        if (!completed) {
            break;
        }
    }
    // The current layer's rooms lie on top of the others, even after an abort.
    for (DrawObj* room : onCurrent) {
        room->Draw(0, 0);
    }
    return completed;
}

// Near and far follow the current layer: with the bottom layer current, the far silk is the top
// one and the near silk the bottom one.
bool BrascaMgr::DrawSilkLayer(PcbLayerMgr& layers, bool farSide) {
    const int32_t current = layers.GetCurrentLayerNumber();
    const bool bottomSide = IsBottomSide(current);
    const int32_t farSilk = bottomSide ? PcbLayerMgr::kTopSilk : PcbLayerMgr::kBottomSilk;
    const int32_t nearSilk = bottomSide ? PcbLayerMgr::kBottomSilk : PcbLayerMgr::kTopSilk;
    const int32_t number = farSide ? farSilk : nearSilk;
    PcbLayer* layer = layers.GetPcbLayer(number);
    // Nothing to draw still answers true so that the passes go on. A silk layer that is current is
    // left to DrawCurrentLayer.
    if (layer == nullptr || !layer->IsEnabled() || number == current) {
        return true;
    }
    return DrawLayerObjects(layer, nullptr);
}

bool BrascaMgr::DrawMultiLayerPads(PcbLayerMgr& layers, int32_t pass) {
    // Pads met in both passes are deferred in the first only, so they are drawn once.
    const bool defers = pass == kPadsUnder;
    return WalkMultiLayer(layers.GetLayer(PcbLayerMgr::kMultiLayer), kPadKinds, [&](DrawObj* obj) {
        const int32_t kind = obj->GetKind();
        if (kind == ObjKind::kPattern) {
            // A selected or highlighted pattern is deferred by the marks pass.
            if (!obj->IsSelected() && obj->GetHighlightColor(0) == 0) {
                static_cast<Pattern*>(obj)->DrawPads(pass, 0, 0);
            }
            return;
        }
        if (!IsPadOrVia(kind)) {
            ZASSERT_FAILED();
            return;
        }
        // In the second pass a selected or highlighted pad leaves before Deferred is called, which
        // would append it a second time.
        const bool held = obj->IsSelected() || obj->GetHighlightColor(0) != 0;
        if ((held && !defers) || Deferred(obj)) {
            return;
        }
        static_cast<PadVia*>(obj)->DrawOnSide(pass, false, 0);
    });
}

// Points are drawn in the near pass only and keepouts in the far pass only, so each is drawn or
// deferred once although both passes meet it.
bool BrascaMgr::DrawMultiLayerMarks(PcbLayerMgr& layers, int32_t pass) {
    // Patterns are met in both passes and deferred in the far-side pass only.
    const bool defers = pass == Pattern::kFarSidePass;
    return WalkMultiLayer(layers.GetLayer(PcbLayerMgr::kMultiLayer), kMarkKinds, [&](DrawObj* obj) {
        const int32_t kind = obj->GetKind();
        if (kind == ObjKind::kPattern) {
            // The held test must come before Deferred, as in the pad passes, or a selected pattern
            // would be listed twice.
            const bool held = obj->IsSelected() || obj->GetHighlightColor(0) != 0;
            if ((held && !defers) || Deferred(obj)) {
                return;
            }
            static_cast<Pattern*>(obj)->DrawMarks(pass, 0, 0);
        } else if (IsPoint(kind)) {
            if (pass == Pattern::kNearSidePass && !Deferred(obj)) {
                obj->Draw(0, 0);
            }
        } else if (IsKeepout(kind)) {
            if (pass == Pattern::kFarSidePass && !Deferred(obj)) {
                obj->Draw(0, 0);
            }
        } else {
            ZASSERT_FAILED();
        }
    });
}

// Takes the enabled non-signal layers that no other pass draws; the multi-layer, the silk layers
// and the current layer each have a pass of their own.
bool BrascaMgr::DrawOtherLayers(PcbLayerMgr& layers) {
    const int32_t current = layers.GetCurrentLayerNumber();
    for (Layer* base : layers.GetLayers()) {
        auto* layer = static_cast<PcbLayer*>(base);
        if (layer == nullptr || layer->GetNumber() == PcbLayerMgr::kMultiLayer ||
            !layer->IsEnabled() || layer->IsSignal() || layer->GetNumber() == current ||
            IsSilk(layer->GetNumber())) {
            continue;
        }
        if (!DrawLayerObjects(layer, nullptr)) {
            return false;
        }
    }
    return true;
}

// The signal layers come after the other layers and so lie above them. The current one is left out
// here, as it is drawn next on top of them all.
bool BrascaMgr::DrawSignalLayers(PcbLayerMgr& layers) {
    const int32_t current = layers.GetCurrentLayerNumber();
    for (Layer* base : layers.GetLayers()) {
        auto* layer = static_cast<PcbLayer*>(base);
        if (layer == nullptr || layer->GetNumber() == PcbLayerMgr::kMultiLayer ||
            !layer->IsEnabled() || !layer->IsSignal() || layer->GetNumber() == current) {
            continue;
        }
        if (!DrawLayerObjects(layer, nullptr)) {
            return false;
        }
    }
    return true;
}

bool BrascaMgr::DrawCurrentLayer(PcbLayerMgr& layers) {
    // Drawn even when disabled: the current layer is what the user works on.
    PcbLayer* layer = layers.GetCurrentPcbLayer();
    return layer == nullptr || DrawLayerObjects(layer, nullptr);
}

// Runs after the kept objects were released, so it searches the multi-layer's index anew, and its
// lines lie above all layers.
bool BrascaMgr::DrawConnections(PcbLayerMgr& layers) {
    return DrawLayerObjects(layers.GetPcbLayer(PcbLayerMgr::kMultiLayer), kConnectionKinds);
}

// Draws a layer's objects in one walk; the whole-layer passes give null for the kinds. A missing
// layer is reported but counts as completed.
bool BrascaMgr::DrawLayerObjects(PcbLayer* layer, const int32_t* kinds) {
    if (layer == nullptr || TheDisplayMgr == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    const plat::Colour textColour = TheDisplayMgr->GetLayerColor(layer->GetNumber(), kTextColourEntry);
    const bool ownTextColour = CurrentOptions().ownTextColour;
    return Walk(layer, kinds, [&](DrawObj* obj) {
        const int32_t kind = obj->GetKind();
        // Rooms were drawn by DrawRooms before the layers; drawing them again here would cover the
        // objects already in place.
        if (kind == ObjKind::kPcbRoom || Deferred(obj)) {
            return;
        }
        // A pad, via or pattern filed off the multi-layer (a damaged file puts one there) is
        // drawn where it lies, without a report at every repaint.
        if (kind == ObjKind::kText && !ownTextColour) {
            // Texts take the layer's text colour unless the display option lets them keep their
            // own. The colour is looked up once per layer, before the walk.
            obj->Draw(1, static_cast<int32_t>(textColour));
        } else {
            obj->Draw(0, 0);
        }
    });
}

// Draws the list from its front and empties it on the way, so a completed list needs no clearing.
bool BrascaMgr::DrawDeferredList(MorvelSList& list, bool selected) {
    int32_t count = 0;
    while (auto* obj = static_cast<DrawObj*>(list.PopFirst())) {
        // Deferred puts only selected objects into the selected list, so this holds as long as
        // drawing changes no selection.
        ZASSERT(!selected || obj->IsSelected());
        obj->Draw(0, 0);
        if (PollEvery(count)) {
            // An abort empties both lists, not only this one.
            ClearDeferredLists();
            return false;
        }
    }
    return true;
}

// Draws the symbols over everything else, at the holes in the area being drawn. Each enabled
// non-signal layer that names a drill symbol configuration adds its own set of symbols.
void BrascaMgr::DrawDrillSymbols(PcbLayerMgr& layers) {
    PcbDesign* design = CurrentPcbDesign();
    DrillSymMgr* drill = design != nullptr ? design->GetDrillSymMgr() : nullptr;
    PcbLayer* multi = layers.GetPcbLayer(PcbLayerMgr::kMultiLayer);
    if (drill == nullptr || multi == nullptr || multi->GetLocator() == nullptr) {
        return;
    }
    // The layers that show symbols first: without any, the holes need no walk.
    std::vector<const DrillSymbolDisplayConfig*> configs;
    for (Layer* base : layers.GetLayers()) {
        auto* layer = static_cast<PcbLayer*>(base);
        if (layer == nullptr || layer->GetNameString().empty() || !layer->IsEnabled() ||
            !layer->IsNonSignal() || layer->GetDrillSymConfig().empty()) {
            continue;
        }
        // A name the drill symbol manager does not know is passed over.
        if (const DrillSymbolDisplayConfig* config =
                drill->FindConfig(layer->GetDrillSymConfig().c_str())) {
            configs.push_back(config);
        }
    }
    if (configs.empty()) {
        return;
    }
    // The holes are gathered once and used for every configuration: two configurations and 300
    // holes mean 600 tests but one search of the index.
    std::vector<PadVia*> holes;
    LocIter iter(multi->GetLocator());
    for (DrawObj* obj = iter.StartHitTest(ToAppRect(dirty_ != nullptr ? *dirty_ : visible_), kPadKinds);
         obj != nullptr; obj = iter.Next()) {
        if (obj->GetKind() != ObjKind::kPattern) {
            holes.push_back(static_cast<PadVia*>(obj));
            continue;
        }
        auto* pattern = static_cast<Pattern*>(obj);
        // A pattern keeps its pads in a list of their own, while its vias stand among its other
        // items, so both are collected.
        for (DrawObj* item : pattern->Items()) {
            if (item->GetKind() == ObjKind::kVia) {
                holes.push_back(static_cast<PadVia*>(item));
            }
        }
        holes.insert(holes.end(), pattern->Pads().begin(), pattern->Pads().end());
    }
    // The configurations form the outer loop, so the symbols of a later layer lie above those of
    // an earlier one.
    for (const DrillSymbolDisplayConfig* config : configs) {
        for (PadVia* pad : holes) {
            const PadViaStyle* style = pad->GetStyle();
            // The style is tested for null because its plating is read for the symbol.
            if (style != nullptr && config->Matches(*pad)) {
                drill->DrawSymbolForHole(pad->GetHoleDiameter(), style->IsPlated() ? 1 : 0,
                                         config->GetSize(), pad->GetHolePosition(),
                                         config->GetColour());
            }
        }
    }
}

// Draws the emphasised objects, which Deferred held back, with dimming switched off so that they
// stand out from the dimmed board. It asks the display manager rather than dimming_, so it does
// nothing when DrawDesign has switched dimming off.
void BrascaMgr::DrawEmphasised(PcbLayerMgr& layers) {
    EmphasisHooks& emphasis = GetEmphasisHooks();
    if (!Dimming() || emphasis.EmphasisedSet().empty()) {
        return;
    }
    SetDimming(false);
    for (const DrawObj* member : emphasis.EmphasisedSet()) {
        if (LayerEnabled(layers, member)) {
            const_cast<DrawObj*>(member)->Draw(0, 0);
        }
    }
    // Dimming was on at entry, or the method would have returned, so switching it on restores the
    // earlier state.
    SetDimming(true);
}

// Marks the device area of each object on the repaint list for repainting, instead of the whole
// view. Objects on disabled layers are not visible and are skipped.
void BrascaMgr::InvalidateEmphasised(PcbLayerMgr& layers) {
    if (!Dimming() || CurrentView == nullptr || CurrentPort == nullptr) {
        return;
    }
    for (const DrawObj* obj : GetEmphasisHooks().RepaintList()) {
        if (!LayerEnabled(layers, obj)) {
            continue;
        }
        const AppRect& b = obj->GetBounds();
        AppPoint low(b.left, b.bottom);
        AppPoint high(b.right, b.top);
        // An object whose corners cannot both be converted is left out.
        if (CurrentPort->WorldToDevice(low) && CurrentPort->WorldToDevice(high)) {
            // Conversion can swap the corners, so the smaller and larger values are sorted out
            // again. The added 1 takes in the last pixel: corners (10, 50) and (30, 20) give 10,
            // 20, 31, 51.
            const plat::Rect rect{std::min(low.x, high.x), std::min(low.y, high.y),
                                  std::max(low.x, high.x) + 1, std::max(low.y, high.y) + 1};
            CurrentView->InvalidateArea(&rect, false);
        }
    }
}

// Answers a new selection in the design manager by zooming to it, by repainting only the
// emphasised objects, or by a full redraw. Zooming goes before dimming when both are on.
void BrascaMgr::OnDesignManagerSelection(bool keepSet) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (!initialised || layers == nullptr) {
        return;
    }
    const bool zoomToSelection =
        CurrentOptions().zoomToSelection && !IsCurrentToolKind(kDimmingToolKind);
    const bool dim = Dimming();
    if (!zoomToSelection && !dim) {
        RequestRedraw();
        return;
    }
    EmphasisHooks& emphasis = GetEmphasisHooks();
    const std::vector<DrawObj*> selection = emphasis.ListSelection();
    // With nothing selected there is no rectangle to zoom to, so the whole board is fitted
    // instead.
    if (selection.empty()) {
        if (zoomToSelection) {
            ZoomToFit();
        } else {
            RequestRedraw();
        }
        return;
    }
    if (zoomToSelection) {
        // Starting from the first object's bounds, the union needs no special start value: 0 to 10
        // joined with 5 to 30 gives 0 to 30.
        GenRect bounds = selection.front()->GetBounds();
        for (const DrawObj* obj : selection) {
            const AppRect& b = obj->GetBounds();
            bounds = GenRect(std::min(bounds.left, b.left), std::min(bounds.bottom, b.bottom),
                             std::max(bounds.right, b.right), std::max(bounds.top, b.top));
        }
        ZoomToRect(bounds);
        return;
    }
    // From here on dimming is on and zooming is off. A kept set is not rebuilt here; a full redraw
    // is asked for.
    if (keepSet) {
        RequestRedraw();
        return;
    }
    emphasis.RebuildEmphasisedSet();
    // BeginDraw stands last so that it is called only when there is something to draw and a port
    // to draw on. Each early return therefore leaves no drawing open, and the EndDraw below
    // matches a BeginDraw that succeeded.
    if (emphasis.RepaintList().empty() || CurrentPort == nullptr || !CurrentPort->BeginDraw()) {
        RequestRedraw();
        return;
    }
    InvalidateEmphasised(*layers);
    dimming_ = true;
    DrawEmphasised(*layers);
    CurrentPort->EndDraw();
}
