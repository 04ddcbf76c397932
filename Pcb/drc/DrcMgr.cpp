// The design rule check manager's own state: registry, violation lists, online mode with its
// changed objects and nets, the checks' marks and the check region.
#define ZASSERT_SOURCE "Pcb/DrcMgr"
#include "Pcb/drc/DrcMgr.h"

#include "Pcb/drc/DrcWalkOrder.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LocIter.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/files/FileObj.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Either of the two visibility bits.
bool IsShown(const DrawObj* object) {
    return object->GetVisibility() != DrawObj::kHidden;
}

// A pattern's pads and graphic items, then its attributes.
template <class Fn>
void ForEachPatternPart(const Pattern& pattern, Fn&& fn) {
    for (PadVia* pad : pattern.Pads()) {
        fn(pad);
    }
    for (DrawObj* item : pattern.Items()) {
        fn(item);
    }
}

}  // namespace

uint8_t DrcMgr::sameComponentCheck = 0;

DrcMgr::DrcMgr() = default;

// The manager owns the markers in its lists, so they are deleted here. The undo lists refer to
// board objects, which are not deleted.
DrcMgr::~DrcMgr() {
    ClearViolations();
    visitedUndo_.TruncateFrom(nullptr);
    queuedUndo_.TruncateFrom(nullptr);
}

void DrcMgr::InitChecks() {
    RegisterDrcChecks();
}

void DrcMgr::RegisterDrcChecks() {
    RegisterBoardRuleKinds();
}

// Expects a region record followed by two point records, each with x and then y. On any failed
// read the current region stays as it was, because it is set after both points are in.
bool DrcMgr::ReadSettings(FileObj* stream) {
    if (stream == nullptr || !stream->ReadRecord(kRegionRecord)) {
        return false;
    }
    if (stream->HasBytesLeft()) {
        ZASSERT_FAILED();
    }
    int32_t x[2] = {0, 0};
    int32_t y[2] = {0, 0};
    for (int32_t i = 0; i < 2; ++i) {
        if (!stream->ReadRecord(kPointRecord) || !stream->GetInt32(&x[i]) ||
            !stream->GetInt32(&y[i])) {
            return false;
        }
    }
    // The points may be any two opposite corners: (500, 100) and (200, 300) give left 200, bottom
    // 100, right 500 and top 300.
    SetCheckRegion(std::min(x[0], x[1]), std::min(y[0], y[1]), std::max(x[0], x[1]),
                   std::max(y[0], y[1]));
    return true;
}

void DrcMgr::SetCheckRegion(int32_t left, int32_t bottom, int32_t right, int32_t top) {
    checkRegion_ = AppRect(AppRect::kCorners, left, bottom, right, top);
}

void DrcMgr::Reset() {
    ClearViolations();
    ClearMatchedMarkers();
    EndOnline();
    visitedUndo_.TruncateFrom(nullptr);
    queuedUndo_.TruncateFrom(nullptr);
}

// Deletes the markers themselves, so marker pointers taken from a list earlier must not be used
// afterwards.
void DrcMgr::ClearViolations() {
    for (ViolationList& list : lists_) {
        for (InfoPoint* marker : list) {
            delete marker;
        }
        list.clear();
    }
}

// A list and its category share one index in lists_ and kListCategories, so the two arrays must be
// kept in the same order. An unknown category gives null.
DrcMgr::ViolationList* DrcMgr::GetViolationList(int32_t category) {
    for (int32_t i = 0; i < kListCount; ++i) {
        if (kListCategories[i] == category) {
            return &lists_[i];
        }
    }
    return nullptr;
}

const DrcMgr::ViolationList* DrcMgr::GetViolationList(int32_t category) const {
    return const_cast<DrcMgr*>(this)->GetViolationList(category);
}

// Takes ownership in every case: when no list fits, the marker is deleted, so the caller must not
// touch it after a false result.
bool DrcMgr::AddMarker(InfoPoint* marker) {
    if (marker == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ViolationList* list = GetViolationList(marker->ruleClass);
    if (list == nullptr) {
        ZASSERT_FAILED();
        delete marker;
        return false;
    }
    list->push_back(marker);
    return true;
}

void DrcMgr::BeginOnline(const DrcChangedObjects& changed) {
    online_ = 1;
    if (changedNets_ == nullptr) {
        // The bitset is allocated on the first online run and reused later; EndOnline leaves it in
        // place, so it has to be cleared at each start.
        changedNets_ = std::make_unique<std::bitset<kNetBits>>();
    }
    changedNets_->reset();
    changed_.Clear();
    filedChanged_.clear();
    changed.ForEach([&](DrawObj* object) {
        // This list keeps just the objects as they were handed in, for the lookup by layer, while
        // changed_ also receives the parts of changed components.
        filedChanged_.push_back(object);
        changed_.Add(object);
        // An object with a net index needs no more than its net marked. A component goes on to
        // have its parts added, unless its pattern is excluded.
        if (object->GetNetIndex() != 0) {
            SetNetChanged(object->GetNetIndex());
            return;
        }
        const auto* pattern = dynamic_cast<const Pattern*>(object);
        if (pattern == nullptr || IsExcludedPattern(pattern)) {
            return;
        }
        // A changed component brings its pads and its visible graphics and attributes.
        for (PadVia* pad : pattern->Pads()) {
            changed_.Add(pad);
            SetNetChanged(pad->GetNetIndex());
        }
        for (DrawObj* item : pattern->Items()) {
            if (IsShown(item)) {
                changed_.Add(item);
            }
        }
        for (Attr* attr : pattern->Attrs()) {
            if (attr != nullptr && IsShown(attr)) {
                changed_.Add(attr);
            }
        }
    });
}

void DrcMgr::EndOnline() {
    // ResetMarks chooses its method by this flag, so an online run has to reset its marks before
    // it ends.
    online_ = 0;
    changed_.Clear();
    filedChanged_.clear();
}

void DrcMgr::SetNetChanged(int32_t net) {
    if (net <= 0 || changedNets_ == nullptr) {
        return;
    }
    if (net >= kNetBits) {
        // Net indexes are 16-bit; a larger one is a damaged net, not a bit to set.
        ZASSERT_FAILED();
        return;
    }
    changedNets_->set(static_cast<size_t>(net));
}

// The range is tested first because bitset::test throws for a position outside the set.
bool DrcMgr::IsNetChanged(int32_t net) const {
    return changedNets_ != nullptr && net > 0 && net < kNetBits &&
           changedNets_->test(static_cast<size_t>(net));
}

// A full run skips no net. An online run also skips index 0, which can never be marked as changed.
bool DrcMgr::IsNetSkipped(int32_t net) const {
    return online_ != 0 && !IsNetChanged(net);
}

bool DrcMgr::IsObjectSkipped(const DrawObj* object) const {
    return online_ != 0 && !changed_.Contains(object);
}

// A false result means no list was made and the caller has to walk the layer itself.
bool DrcMgr::ChangedOnLayerInWalkOrder(const Layer& layer, std::vector<DrawObj*>* out) const {
    Locator* index = layer.GetLocator();
    if (online_ == 0 || index == nullptr) {
        return false;
    }
    std::vector<DrawObj*> onLayer;
    for (DrawObj* object : filedChanged_) {
        // The net manager files an object only on the layer it names.
        if (object->GetLayer() == layer.GetNumber()) {
            onLayer.push_back(object);
        }
    }
    // Past an eighth of the layer, finding each one's cell costs more than the walk itself.
    constexpr size_t kWalkShare = 8;
    // On a layer of 80 objects, 10 changed ones give 80 > 80, which is false, so they are looked
    // up; 11 give 88 and the whole layer is walked.
    if (onLayer.size() * kWalkShare > static_cast<size_t>(index->GetObjectCount())) {
        return false;
    }
    return FiledInWalkOrder(*index, onLayer, out);
}

void DrcMgr::MarkVisited(DrawObj* object) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    object->SetCheckMark(true);
    // An online run logs what it marks, so ResetMarks can undo just that; a full run needs no log
    // because ResetMarks sweeps the board.
    if (online_ != 0) {
        visitedUndo_.Append(object);
    }
}

void DrcMgr::MarkQueued(DrawObj* object) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    object->SetQueuedMark(true);
    if (online_ != 0) {
        queuedUndo_.Append(object);
    }
}

bool DrcMgr::IsVisited(const DrawObj* object) {
    return object != nullptr && object->GetCheckMark();
}

bool DrcMgr::IsQueued(const DrawObj* object) {
    return object != nullptr && object->GetQueuedMark();
}

void DrcMgr::ResetMarks(bool* hasLayerObjects, bool clearAll) {
    if (online_ != 0) {
        // Only the run's own marks are undone; the parts of an excluded pattern keep theirs.
        while (auto* object = static_cast<DrawObj*>(visitedUndo_.PopFirst())) {
            // A pad of an excluded pattern gets its mark set, not cleared, so it goes on counting
            // as visited. With clearAll it is cleared like the rest.
            object->SetCheckMark(!clearAll && IsExcludedPart(object));
        }
        while (auto* object = static_cast<DrawObj*>(queuedUndo_.PopFirst())) {
            object->SetQueuedMark(!clearAll && IsExcludedPart(object));
        }
        return;
    }
    if (hasLayerObjects != nullptr) {
        *hasLayerObjects = false;
    }
    PcbLayerMgr* layers = CurrentDesign != nullptr
                              ? dynamic_cast<PcbLayerMgr*>(CurrentDesign->layerMgr)
                              : nullptr;
    if (layers == nullptr) {
        return;
    }
    // Besides both marks, this turns a negative net index back into 0, the value for no net.
    const auto clear = [](DrawObj* object, bool mark) {
        object->SetCheckMark(mark);
        object->SetQueuedMark(mark);
        if (object->GetNetIndex() < 0) {
            object->SetNetIndex(0);
        }
    };
    for (Layer* layer : layers->GetLayers()) {
        const auto* pcbLayer = dynamic_cast<const PcbLayer*>(layer);
        if (pcbLayer == nullptr) {
            continue;
        }
        const int32_t number = pcbLayer->GetNumber();
        // Non-signal layers are passed over, except the multi-layer and the board layer, which are
        // swept whatever their type.
        if (number != PcbLayerMgr::kMultiLayer && number != PcbLayerMgr::kBoard &&
            pcbLayer->GetType() == PcbLayer::kNonSignal) {
            continue;
        }
        if (pcbLayer->GetLocator() == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        LocIter it(pcbLayer->GetLocator());
        for (DrawObj* object = it.StartAll(); object != nullptr; object = it.Next()) {
            clear(object, false);
            if (number != PcbLayerMgr::kMultiLayer && hasLayerObjects != nullptr) {
                *hasLayerObjects = true;
            }
            if (const auto* pattern = dynamic_cast<const Pattern*>(object)) {
                // The parts of an excluded pattern start with both marks set, so code that tests
                // IsVisited or IsQueued passes over them.
                const bool excluded = !clearAll && IsExcludedPattern(pattern);
                ForEachPatternPart(*pattern, [&](DrawObj* part) {
                    if (part->GetKind() != ObjKind::kPad && part->GetNetIndex() > 0) {
                        // A graphic item takes no part in a net.
                        if (CurrentDesign->netMgr != nullptr) {
                            CurrentDesign->netMgr->RemoveObjectFromNet(part, 0);
                        }
                        part->SetNetIndex(0);
                    }
                    clear(part, excluded);
                });
            } else if (const auto* pour = dynamic_cast<const CopperPour*>(object)) {
                // The pieces of a poured fill are held in the image's own index, not in the
                // layer's, so the outer loop does not reach them. A pour without an image has none
                // to clear.
                if (CopperPourImage* image = pour->GetImage()) {
                    LocIter fill(&image->GetIndex());
                    for (DrawObj* piece = fill.StartAll(); piece != nullptr; piece = fill.Next()) {
                        piece->SetCheckMark(false);
                        piece->SetQueuedMark(false);
                    }
                }
            }
        }
    }
}

bool DrcMgr::IsKeepout(const DrawObj* object) {
    return object != nullptr &&
           (object->GetKind() == ObjKind::kLineKeepout || object->GetKind() == ObjKind::kPolyKeepout);
}

bool DrcMgr::IsExcludedPattern(const DrawObj* object) {
    const auto* pattern = dynamic_cast<const Pattern*>(object);
    if (pattern == nullptr) {
        return false;
    }
    // The name is cut to 31 characters before the comparison, which ignores case, so the resource
    // text must be no longer than that to match.
    const std::string name = pattern->GetPatternNameString().substr(0, 31);
    return StrCompareNoCase(name.c_str(), LoadResString(kExcludedPatternName).c_str()) == 0;
}

bool DrcMgr::IsExcludedPart(const DrawObj* object) {
    if (object == nullptr) {
        return false;
    }
    // Recognition goes through the pad's owner, so a free pad and an object that is not a pad or
    // via both give false.
    if (const auto* pad = dynamic_cast<const PadVia*>(object)) {
        return pad->ownerPattern != nullptr && IsExcludedPattern(pad->ownerPattern);
    }
    return false;
}

DrcMgr* CurrentDrcMgr() {
    return CurrentDesign != nullptr ? CurrentDesign->drcMgr : nullptr;
}
