// The design rule check manager's own state: registry, violation lists, online mode with its
// changed objects and nets, the checks' marks and the check region.
#define ZASSERT_SOURCE "Pcb/DrcMgr"
#include "Pcb/drc/DrcMgr.h"

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/LocIter.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

uint8_t DrcMgr::sameComponentCheck = 0;

DrcMgr::DrcMgr() = default;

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

void DrcMgr::ClearViolations() {
    for (ViolationList& list : lists_) {
        for (InfoPoint* marker : list) {
            delete marker;
        }
        list.clear();
    }
}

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
        changedNets_ = std::make_unique<std::bitset<kNetBits>>();
    }
    changedNets_->reset();
    changed_.Clear();
    changed.ForEach([&](DrawObj* object) {
        changed_.Add(object);
        SetNetChanged(object->GetNetIndex());
    });
}

void DrcMgr::EndOnline() {
    online_ = 0;
    changed_.Clear();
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

bool DrcMgr::IsNetChanged(int32_t net) const {
    return changedNets_ != nullptr && net > 0 && net < kNetBits &&
           changedNets_->test(static_cast<size_t>(net));
}

bool DrcMgr::IsNetSkipped(int32_t net) const {
    return online_ != 0 && !IsNetChanged(net);
}

bool DrcMgr::IsObjectSkipped(const DrawObj* object) const {
    return online_ != 0 && !changed_.Contains(object);
}

void DrcMgr::MarkVisited(DrawObj* object) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    object->SetCheckMark(true);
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
    // The pads and graphics of the excluded pattern keep both marks, so no check takes them.
    auto settle = [clearAll](DrawObj* object, bool visited) {
        const bool keep = !clearAll && IsExcludedPart(object);
        if (visited) {
            object->SetCheckMark(keep);
        } else {
            object->SetQueuedMark(keep);
        }
    };
    if (online_ != 0) {
        while (void* item = visitedUndo_.PopFirst()) {
            settle(static_cast<DrawObj*>(item), true);
        }
        while (void* item = queuedUndo_.PopFirst()) {
            settle(static_cast<DrawObj*>(item), false);
        }
        return;
    }
    if (hasLayerObjects != nullptr) {
        *hasLayerObjects = false;
    }
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return;
    }
    for (Layer* layer : layers->GetLayers()) {
        auto* pcbLayer = static_cast<PcbLayer*>(layer);
        const int32_t number = pcbLayer->GetNumber();
        if (!(number == PcbLayerMgr::kMultiLayer || number == PcbLayerMgr::kBoard ||
              pcbLayer->GetType() != PcbLayer::kNonSignal)) {
            continue;
        }
        if (pcbLayer->GetLocator() == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        LocIter it(pcbLayer->GetLocator());
        for (DrawObj* object = it.StartAll(); object != nullptr; object = it.Next()) {
            object->SetCheckMark(false);
            object->SetQueuedMark(false);
            if (object->GetNetIndex() < 0) {
                object->SetNetIndex(0);
            }
            if (number != PcbLayerMgr::kMultiLayer && hasLayerObjects != nullptr) {
                *hasLayerObjects = true;
            }
            if (object->GetKind() != ObjKind::kPattern) {
                continue;
            }
            auto* pattern = static_cast<Pattern*>(object);
            const bool excluded = !clearAll && IsExcludedPattern(pattern);
            auto mark = [excluded](DrawObj* part) {
                part->SetCheckMark(excluded);
                part->SetQueuedMark(excluded);
                if (part->GetNetIndex() < 0) {
                    part->SetNetIndex(0);
                }
            };
            for (PadVia* pad : pattern->Pads()) {
                mark(pad);
            }
            for (DrawObj* item : pattern->Items()) {
                mark(item);
            }
        }
    }
}

bool DrcMgr::IsKeepout(const DrawObj* object) {
    return object != nullptr &&
           (object->GetKind() == ObjKind::kLineKeepout || object->GetKind() == ObjKind::kPolyKeepout);
}

bool DrcMgr::IsExcludedPattern(const DrawObj*) {
    return false;
}

bool DrcMgr::IsExcludedPart(const DrawObj*) {
    return false;
}

DrcMgr* CurrentDrcMgr() {
    return CurrentDesign != nullptr ? CurrentDesign->drcMgr : nullptr;
}
