// The board's layer manager: the fixed layers, user layers, stack positions, mirror pairs and
// the filing of objects into the layers' spatial indexes.
#include "Pcb/layers/PcbLayerMgr.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>

#include "Pcb/layers/PcbLayer.h"
#include "Pcb/objects/BoardHooks.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Locator.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

bool IsLayerNumber(int32_t number) {
    return number >= 0 && number < LayerMgr::kMaxLayers;
}

// Stack positions of the fixed layers 0 to 11, top first.
constexpr int16_t kFixedPositions[PcbLayerMgr::kFixedLayerCount] = {0, 5, 6, 11, 4, 7,
                                                                    2, 9, 3, 8,  1, 10};
constexpr int32_t kFixedPairs[][2] = {{1, 2}, {4, 5}, {6, 7}, {8, 9}, {10, 11}};

int32_t gLastLayerError = 0;

bool HasParenthesis(const char* name) {
    for (const char* p = name; *p != '\0'; ++p) {
        if (*p == '(' || *p == ')') {
            return true;
        }
    }
    return false;
}

}  // namespace

PcbLayerMgr::PcbLayerMgr(const Design* owner) {
    SetKind(ObjKind::kPcbLayerMgr);
    const Design* design = owner != nullptr ? owner : CurrentDesign;
    if (design != nullptr && design->workspaceWidth > 0 && design->workspaceHeight > 0) {
        workspace =
            AppRect(AppRect::kCorners, 0, 0, design->workspaceWidth, design->workspaceHeight);
    }
    InitFixedLayers();
}

PcbLayerMgr::~PcbLayerMgr() {
    // Last first, as the layers were made.
    while (!layers.empty()) {
        delete layers.back();
        layers.pop_back();
    }
}

int32_t PcbLayerMgr::GetLastLayerError() {
    return gLastLayerError;
}

bool PcbLayerMgr::InitFixedLayers() {
    ZASSERT(!layersReady);
    CreateBuiltInSets();
    bool ok = true;
    for (int32_t number = 0; number < kFixedLayerCount && ok; ++number) {
        const int32_t type =
            number == kTop || number == kBottom ? PcbLayer::kSignal : PcbLayer::kNonSignal;
        auto layer = std::unique_ptr<PcbLayer>(new (std::nothrow) PcbLayer(type, true, number));
        ok = layer != nullptr && layer->Setup(workspace, nullptr);
        if (ok) {
            if (number != kMultiLayer) {
                AddLayerToSet(kSetAll, number);
                AddLayerToSet(type == PcbLayer::kSignal ? kSetSignal : kSetNonSignal, number);
            }
            InsertLayer(layer.release());
        }
    }
    if (ok) {
        layersReady = true;
        currentLayer = kTop;
    } else {
        DeleteAllLayers();
    }
    ResetStackPositions();
    ResetMirrorPairs();
    RebuildStackupList();
    return ok;
}

void PcbLayerMgr::ResetStackPositions() {
    positionOf_.fill(-1);
    for (int32_t number = 0; number < kFixedLayerCount; ++number) {
        positionOf_[static_cast<size_t>(number)] = kFixedPositions[number];
    }
    RebuildPositionIndex();
}

void PcbLayerMgr::ResetMirrorPairs() {
    mirror_.fill(-1);
    for (const auto& pair : kFixedPairs) {
        mirror_[static_cast<size_t>(pair[0])] = static_cast<int16_t>(pair[1]);
        mirror_[static_cast<size_t>(pair[1])] = static_cast<int16_t>(pair[0]);
    }
}

void PcbLayerMgr::RebuildPositionIndex() {
    atPosition_.fill(nullptr);
    maxPosition_ = 0;
    for (int32_t number = 0; number < kMaxLayers; ++number) {
        const int16_t position = positionOf_[static_cast<size_t>(number)];
        PcbLayer* layer = byNumber_[static_cast<size_t>(number)];
        if (position >= 0 && layer != nullptr) {
            atPosition_[static_cast<size_t>(position)] = layer;
            maxPosition_ = std::max<int32_t>(maxPosition_, position);
        }
    }
}

void PcbLayerMgr::InsertLayer(PcbLayer* layer) {
    const int32_t number = layer->GetNumber();
    byNumber_[static_cast<size_t>(number)] = layer;
    const auto at = std::lower_bound(layers.begin(), layers.end(), number,
                                     [](const Layer* l, int32_t n) { return l->GetNumber() < n; });
    layers.insert(at, layer);
}

void PcbLayerMgr::DeleteAllLayers() {
    for (Layer* layer : layers) {
        ZASSERT(layer->GetLocator() == nullptr || layer->GetLocator()->GetObjectCount() == 0);
        delete layer;
    }
    layers.clear();
    byNumber_.fill(nullptr);
    RebuildPositionIndex();
}

void PcbLayerMgr::InsertIntoStack(int32_t number) {
    if (number < 1 || number >= kMaxLayers || positionOf_[static_cast<size_t>(number)] != -1) {
        ZASSERT_FAILED();
        return;
    }
    const PcbLayer* layer = byNumber_[static_cast<size_t>(number)];
    if (layer == nullptr || layer->IsNonSignal()) {
        positionOf_[static_cast<size_t>(number)] = static_cast<int16_t>(maxPosition_ + 1);
    } else {
        // Copper goes directly above Bottom.
        const int16_t bottom = positionOf_[kBottom];
        for (int32_t n = 1; n < kMaxLayers; ++n) {
            if (positionOf_[static_cast<size_t>(n)] >= bottom) {
                ++positionOf_[static_cast<size_t>(n)];
            }
        }
        positionOf_[static_cast<size_t>(number)] = bottom;
    }
    RebuildPositionIndex();
}

void PcbLayerMgr::RemoveFromStack(int32_t number) {
    if (number < 1 || number >= kMaxLayers || positionOf_[static_cast<size_t>(number)] < 1) {
        ZASSERT_FAILED();
        return;
    }
    const int16_t position = positionOf_[static_cast<size_t>(number)];
    positionOf_[static_cast<size_t>(number)] = -1;
    for (int16_t& p : positionOf_) {
        if (p > position) {
            --p;
        }
    }
    RebuildPositionIndex();
}

bool PcbLayerMgr::SetCurrentLayer(int32_t number, int32_t unused) {
    if (number == 0) {
        return false;
    }
    return LayerMgr::SetCurrentLayer(number, unused);
}

Layer* PcbLayerMgr::GetLayer(int32_t number) {
    return GetPcbLayer(number);
}

PcbLayer* PcbLayerMgr::GetPcbLayer(int32_t number) const {
    return IsLayerNumber(number) ? byNumber_[static_cast<size_t>(number)] : nullptr;
}

PcbLayer* PcbLayerMgr::FindByName(const std::string& name) const {
    for (Layer* layer : layers) {
        if (StrCompareNoCase(layer->GetNameString().c_str(), name.c_str()) == 0) {
            return static_cast<PcbLayer*>(layer);
        }
    }
    return nullptr;
}

PcbLayer* PcbLayerMgr::GetCurrentPcbLayer() {
    return GetPcbLayer(GetCurrentLayerNumber());
}

bool PcbLayerMgr::IsSignalLayer(int32_t number) {
    return GetLayerType(number) == PcbLayer::kSignal;
}

int32_t PcbLayerMgr::GetLayerType(int32_t number) const {
    if (!IsLayerNumber(number)) {
        ZASSERT_FAILED();
        return -1;
    }
    const PcbLayer* layer = GetPcbLayer(number);
    return layer != nullptr ? layer->GetType() : -1;
}

int32_t PcbLayerMgr::PositionOf(int32_t number) const {
    if (!IsLayerNumber(number)) {
        ZASSERT_FAILED();
        return -1;
    }
    return byNumber_[static_cast<size_t>(number)] != nullptr
               ? positionOf_[static_cast<size_t>(number)]
               : -1;
}

PcbLayer* PcbLayerMgr::LayerAtPosition(int32_t position) const {
    return position >= 0 && position < kMaxLayers ? atPosition_[static_cast<size_t>(position)]
                                                  : nullptr;
}

int32_t PcbLayerMgr::NumberAtPosition(int32_t position) const {
    const PcbLayer* layer = LayerAtPosition(position);
    return layer != nullptr ? layer->GetNumber() : -1;
}

std::vector<std::string> PcbLayerMgr::GetLayerNamesInOrder() const {
    std::vector<std::string> names;
    for (int32_t p = 1; p <= maxPosition_; ++p) {
        if (const PcbLayer* layer = LayerAtPosition(p)) {
            names.push_back(layer->GetNameString());
        }
    }
    return names;
}

void PcbLayerMgr::GetCopperLayerNames(std::vector<std::string>& out) const {
    for (int32_t p = 1; p <= maxPosition_; ++p) {
        const PcbLayer* layer = LayerAtPosition(p);
        if (layer != nullptr && !layer->IsNonSignal()) {
            out.push_back(layer->GetNameString());
        }
    }
}

int32_t PcbLayerMgr::GetMirrorLayer(int32_t number) const {
    if (!IsLayerNumber(number)) {
        return number;
    }
    const int16_t partner = mirror_[static_cast<size_t>(number)];
    return partner >= 0 ? partner : number;
}

bool PcbLayerMgr::IsTypeUsedElsewhere(int32_t type, int32_t number) const {
    for (size_t i = 1; i < layers.size(); ++i) {
        const auto* layer = static_cast<const PcbLayer*>(layers[i]);
        if (layer->GetNumber() != number && layer->GetType() == type && layer->IsEnabled()) {
            return true;
        }
    }
    return false;
}

bool PcbLayerMgr::IsLayerAllowedForTool(int32_t number) {
    const int32_t tool = CurrentDesign != nullptr ? CurrentDesign->GetCurrentToolId() : 0;
    if (tool == 17 || tool == 34 || tool == 50) {
        return GetPcbLayer(number) != nullptr && IsSignalLayer(number);
    }
    return true;
}

bool PcbLayerMgr::IsLayerAllowedForToolByName(const std::string& name) {
    const PcbLayer* layer = FindByName(name);
    return layer != nullptr && IsLayerAllowedForTool(layer->GetNumber());
}

bool PcbLayerMgr::SetCurrentLayerByName(const std::string& name) {
    ZASSERT(!name.empty());
    const PcbLayer* layer = FindByName(name);
    return layer != nullptr && SetCurrentLayer(layer->GetNumber());
}

bool PcbLayerMgr::AddLayer(PcbLayer* layer) {
    if (layer == nullptr || !layersReady) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t number = layer->GetNumber();
    if (number < kFixedLayerCount || number >= kMaxLayers) {
        ZASSERT_FAILED();
        return false;
    }
    gLastLayerError = 0;
    char name[80];
    layer->GetName(name, sizeof name);
    if (HasParenthesis(name)) {
        gLastLayerError = kErrorParenthesis;
        return false;
    }
    if (FindByName(name) != nullptr) {
        gLastLayerError = kErrorDuplicateName;
        return false;
    }
    if (byNumber_[static_cast<size_t>(number)] != nullptr) {
        gLastLayerError = kErrorDuplicateNumber;
        return false;
    }
    if (!layer->HasIndex()) {
        layer->CreateIndex(workspace);
    }
    InsertLayer(layer);
    InsertIntoStack(number);
    return AddToTypeSets(*layer);
}

bool PcbLayerMgr::AddToTypeSets(const PcbLayer& layer) {
    const int32_t typeSet = layer.IsSignal()  ? kSetSignal
                            : layer.IsPlane() ? kSetPlane
                                              : kSetNonSignal;
    return AddLayerToSet(kSetAll, layer.GetNumber()) && AddLayerToSet(typeSet, layer.GetNumber());
}

bool PcbLayerMgr::RemoveLayer(int32_t number) {
    if (number < kFixedLayerCount || number >= kMaxLayers) {
        ZASSERT_FAILED();
        return false;
    }
    PcbLayer* layer = byNumber_[static_cast<size_t>(number)];
    if (layer == nullptr) {
        return true;
    }
    Locator* index = layer->GetLocator();
    if (index != nullptr && index->GetActiveIterations() != 0) {
        ZASSERT_FAILED();
        return false;
    }
    layer->SetPlaneNet(0);
    // The index deletes what it holds; the nets must not keep pointers to those objects.
    if (index != nullptr) {
        std::vector<DrawObj*> objects;
        index->GetTree().ForEachObject([&](DrawObj* obj) { objects.push_back(obj); });
        objects.insert(objects.end(), index->GetSideList().begin(), index->GetSideList().end());
        for (DrawObj* obj : objects) {
            GetBoardNetHooks().RemoveFromNet(obj);
        }
    }
    layers.erase(std::find(layers.begin(), layers.end(), layer));
    byNumber_[static_cast<size_t>(number)] = nullptr;
    if (positionOf_[static_cast<size_t>(number)] >= 1) {
        RemoveFromStack(number);
    } else {
        positionOf_[static_cast<size_t>(number)] = -1;
        RebuildPositionIndex();
    }
    RemoveLayerFromAllSets(number);
    UnpairLayer(number);
    if (currentLayer == number) {
        currentLayer = kTop;
    }
    delete layer;
    return true;
}

bool PcbLayerMgr::SwapPositions(int32_t a, int32_t b) {
    std::swap(positionOf_[static_cast<size_t>(a)], positionOf_[static_cast<size_t>(b)]);
    RebuildPositionIndex();
    return true;
}

bool PcbLayerMgr::MoveLayerOneStep(int32_t number, bool up) {
    const PcbLayer* layer = GetPcbLayer(number);
    const int32_t b = layer != nullptr ? PositionOf(number) : -1;
    if (b < 1) {
        ZASSERT_FAILED();
        return false;
    }
    const bool copper = !layer->IsNonSignal();
    const int32_t neighbourPosition = up ? b - 1 : b + 1;
    if (up && (b == 1 || (copper && PositionOf(kTop) + 1 == b))) {
        return false;
    }
    if (!up && (b == maxPosition_ || (copper && PositionOf(kBottom) == b + 1))) {
        return false;
    }
    const PcbLayer* neighbour = LayerAtPosition(neighbourPosition);
    if (neighbour == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if ((number == kBottom && up) || (number == kTop && !up)) {
        if (!neighbour->IsNonSignal()) {
            return false;
        }
    }
    return SwapPositions(number, neighbour->GetNumber());
}

bool PcbLayerMgr::MoveLayerToPosition(int32_t number, int32_t position) {
    if (position < 1 || position >= kMaxLayers) {
        ZASSERT_FAILED();
        return false;
    }
    while (GetPcbLayer(number) != nullptr && PositionOf(number) != position) {
        if (!MoveLayerOneStep(number, PositionOf(number) > position)) {
            break;
        }
    }
    return true;
}

void PcbLayerMgr::SetLayerPair(int32_t a, int32_t b) {
    if (!IsLayerNumber(a) || !IsLayerNumber(b)) {
        ZASSERT_FAILED();
        return;
    }
    UnpairLayer(a);
    UnpairLayer(b);
    mirror_[static_cast<size_t>(a)] = static_cast<int16_t>(b);
    mirror_[static_cast<size_t>(b)] = static_cast<int16_t>(a);
}

void PcbLayerMgr::RemovePair(int32_t a, int32_t b) {
    if (!IsLayerNumber(a) || !IsLayerNumber(b)) {
        ZASSERT_FAILED();
        return;
    }
    ZASSERT(mirror_[static_cast<size_t>(a)] >= 0 && mirror_[static_cast<size_t>(b)] >= 0);
    mirror_[static_cast<size_t>(a)] = -1;
    mirror_[static_cast<size_t>(b)] = -1;
}

void PcbLayerMgr::UnpairLayer(int32_t a) {
    if (!IsLayerNumber(a)) {
        return;
    }
    const int16_t partner = mirror_[static_cast<size_t>(a)];
    if (partner >= 0) {
        mirror_[static_cast<size_t>(partner)] = -1;
        mirror_[static_cast<size_t>(a)] = -1;
    }
}

bool PcbLayerMgr::ResetForOlderTextImport() {
    constexpr int32_t kFirstName = 8534;
    constexpr int32_t kLastLayer = 20;
    for (int32_t number = kMaxLayers - 1; number >= kFixedLayerCount; --number) {
        if (byNumber_[static_cast<size_t>(number)] != nullptr && !RemoveLayer(number)) {
            return false;
        }
    }
    for (int32_t number = kFixedLayerCount; number <= kLastLayer; ++number) {
        char name[PcbLayer::kNameBufferSize] = {};
        const auto nameId = static_cast<uint32_t>(kFirstName + number - kFixedLayerCount);
        if (!LoadStringToBuffer(nameId, name, sizeof name)) {
            return false;
        }
        const int32_t type = number == kLastLayer ? PcbLayer::kNonSignal : PcbLayer::kSignal;
        auto layer = std::make_unique<PcbLayer>(type, true, number);
        if (!layer->Setup(workspace, name) || !AddLayer(layer.get())) {
            return false;
        }
        layer.release();
    }
    return true;
}

bool PcbLayerMgr::AddMissingLayers(const std::set<int32_t>& numbers) {
    if (numbers.empty()) {
        return false;
    }
    for (const int32_t number : numbers) {
        if (number < kFixedLayerCount || number >= kMaxLayers ||
            byNumber_[static_cast<size_t>(number)] != nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        std::string name = "MissingLayer" + std::to_string(number);
        for (int32_t counter = 1; FindByName(name) != nullptr; ++counter) {
            name = "MissingLayer" + std::to_string(number) + "_" + std::to_string(counter);
        }
        auto layer = std::unique_ptr<PcbLayer>(new (std::nothrow)
                                                   PcbLayer(PcbLayer::kNonSignal, true, number));
        if (layer == nullptr || !layer->Setup(workspace, name.c_str())) {
            continue;
        }
        if (AddLayer(layer.get())) {
            layer.release();
        }
    }
    return true;
}

bool PcbLayerMgr::ClearLayers() {
    for (Layer* layer : layers) {
        const Locator* index = layer->GetLocator();
        if (index != nullptr && index->GetActiveIterations() != 0) {
            ZASSERT_FAILED();
            return false;
        }
    }
    for (Layer* base : layers) {
        auto* layer = static_cast<PcbLayer*>(base);
        if (layer->GetLocator() != nullptr) {
            layer->GetLocator()->Clear(true);
        }
        layer->SetEnabled(true);
    }
    currentLayer = kTop;
    return true;
}

bool PcbLayerMgr::ClearAllObjects() {
    bool cleared = true;
    for (Layer* layer : layers) {
        Locator* index = layer->GetLocator();
        if (index != nullptr && !index->Clear(true)) {
            cleared = false;
        }
    }
    return cleared;
}

void PcbLayerMgr::ClearPlaneNet(int32_t netIndex) {
    ZASSERT(netIndex >= 1);
    for (Layer* base : layers) {
        auto* layer = static_cast<PcbLayer*>(base);
        if (layer->IsPlane() && layer->GetPlaneNet() == netIndex) {
            layer->SetPlaneNet(0);
        }
    }
}

int32_t PcbLayerMgr::AddObject(DrawObj* obj) {
    PcbLayer* layer = obj != nullptr ? GetPcbLayer(obj->GetLayer()) : nullptr;
    if (layer == nullptr) {
        ZASSERT_FAILED();
        return PcbLayer::kNoIndex;
    }
    const int32_t result = layer->AddObject(obj);
    return result == PcbLayer::kIndexBusy || result == PcbLayer::kNoIndex ? result
                                                                          : PcbLayer::kFiled;
}

int32_t PcbLayerMgr::RemoveObject(DrawObj* obj) {
    PcbLayer* layer = obj != nullptr ? GetPcbLayer(obj->GetLayer()) : nullptr;
    if (layer == nullptr) {
        ZASSERT_FAILED();
        return PcbLayer::kNoIndex;
    }
    const int32_t result = layer->RemoveObject(obj);
    if (result == PcbLayer::kNoIndex) {
        return result;
    }
    return result == PcbLayer::kNotFound ? 3 : 0;
}
