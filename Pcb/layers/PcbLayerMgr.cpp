// The board's layer manager: layers by number and stack position, types and mirror pairs.
#include "Pcb/layers/PcbLayerMgr.h"

#include "Pcb/layers/PcbLayer.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Locator.h"
#include "gen/Assert.h"

namespace {

bool IsLayerNumber(int32_t number) {
    return number >= 0 && number < LayerMgr::kMaxLayers;
}

}  // namespace

PcbLayerMgr::PcbLayerMgr() {
    SetKind(ObjKind::kPcbLayerMgr);
    positionOf_.fill(-1);
    for (int32_t i = 0; i < kMaxLayers; ++i) {
        mirror_[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    }
    layersReady = true;
}

PcbLayerMgr::~PcbLayerMgr() = default;

bool PcbLayerMgr::AddLayer(PcbLayer* layer) {
    if (layer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t number = layer->GetNumber();
    if (!IsLayerNumber(number) || byNumber_[static_cast<size_t>(number)] != nullptr) {
        return false;
    }
    layer->CreateIndex(workspace);
    layers.push_back(layer);
    byNumber_[static_cast<size_t>(number)] = layer;
    if (number != kMultiLayer && maxPosition_ + 1 < kMaxLayers) {
        ++maxPosition_;
        positionOf_[static_cast<size_t>(number)] = static_cast<int16_t>(maxPosition_);
        atPosition_[static_cast<size_t>(maxPosition_)] = layer;
    }
    return true;
}

void PcbLayerMgr::SetMirrorPair(int32_t a, int32_t b) {
    if (a < 1 || a >= kMaxLayers || b < 1 || b >= kMaxLayers) {
        ZASSERT_FAILED();
        return;
    }
    mirror_[static_cast<size_t>(a)] = static_cast<int16_t>(b);
    mirror_[static_cast<size_t>(b)] = static_cast<int16_t>(a);
}

bool PcbLayerMgr::SetStackPosition(int32_t number, int32_t position) {
    if (!IsLayerNumber(number) || position < 1 || position >= kMaxLayers) {
        return false;
    }
    PcbLayer* layer = byNumber_[static_cast<size_t>(number)];
    if (layer == nullptr || number == kMultiLayer) {
        return false;
    }
    const int16_t old = positionOf_[static_cast<size_t>(number)];
    if (old > 0 && atPosition_[static_cast<size_t>(old)] == layer) {
        atPosition_[static_cast<size_t>(old)] = nullptr;
    }
    if (PcbLayer* other = atPosition_[static_cast<size_t>(position)]) {
        positionOf_[static_cast<size_t>(other->GetNumber())] = -1;
    }
    atPosition_[static_cast<size_t>(position)] = layer;
    positionOf_[static_cast<size_t>(number)] = static_cast<int16_t>(position);
    maxPosition_ = 0;
    for (int32_t p = kMaxLayers - 1; p > 0; --p) {
        if (atPosition_[static_cast<size_t>(p)] != nullptr) {
            maxPosition_ = p;
            break;
        }
    }
    return true;
}

Layer* PcbLayerMgr::GetLayer(int32_t number) {
    return GetPcbLayer(number);
}

PcbLayer* PcbLayerMgr::GetPcbLayer(int32_t number) const {
    return IsLayerNumber(number) ? byNumber_[static_cast<size_t>(number)] : nullptr;
}

bool PcbLayerMgr::IsSignalLayer(int32_t number) {
    return GetLayerType(number) == PcbLayer::kSignal;
}

int32_t PcbLayerMgr::GetLayerType(int32_t number) const {
    if (number < 1 || number >= kMaxLayers) {
        ZASSERT_FAILED();
        return -1;
    }
    const PcbLayer* layer = byNumber_[static_cast<size_t>(number)];
    return layer != nullptr ? layer->GetType() : -1;
}

int32_t PcbLayerMgr::MirrorLayer(int32_t number) const {
    return IsLayerNumber(number) ? mirror_[static_cast<size_t>(number)] : number;
}

int16_t PcbLayerMgr::NumberAt(int32_t number) const {
    if (!IsLayerNumber(number)) {
        ZASSERT_FAILED();
        return -1;
    }
    return positionOf_[static_cast<size_t>(number)];
}

PcbLayer* PcbLayerMgr::FindByNumber(int32_t position) const {
    return position > 0 && position < kMaxLayers ? atPosition_[static_cast<size_t>(position)]
                                                 : nullptr;
}

bool PcbLayerMgr::HasOtherEnabledLayer(int32_t type, int32_t number) const {
    for (const Layer* base : layers) {
        const auto* layer = static_cast<const PcbLayer*>(base);
        if (layer->GetNumber() != number && layer->GetNumber() != kMultiLayer &&
            layer->GetType() == type && layer->IsEnabled()) {
            return true;
        }
    }
    return false;
}

PcbLayer* PcbLayerMgr::GetCurrentPcbLayer() {
    return GetPcbLayer(GetCurrentLayerNumber());
}

int32_t PcbLayerMgr::FileObject(DrawObj* obj) {
    PcbLayer* layer = obj != nullptr ? GetPcbLayer(obj->GetLayer()) : nullptr;
    if (layer == nullptr || layer->GetLocator() == nullptr) {
        return 1;
    }
    return layer->GetLocator()->Insert(obj) ? 0 : 2;
}

int32_t PcbLayerMgr::UnfileObject(DrawObj* obj) {
    PcbLayer* layer = obj != nullptr ? GetPcbLayer(obj->GetLayer()) : nullptr;
    if (layer == nullptr || layer->GetLocator() == nullptr) {
        return 1;
    }
    return layer->GetLocator()->Remove(obj) ? 0 : 2;
}

void PcbLayerMgr::ClearPlaneNets(int32_t netIndex) {
    for (Layer* base : layers) {
        auto* layer = static_cast<PcbLayer*>(base);
        if (layer->IsPlane() && layer->GetPlaneNet() == netIndex) {
            layer->SetPlaneNet(0);
        }
    }
}
