// Layer manager base: the layer list, its walk, the current layer and the workspace.
#define ZASSERT_SOURCE "cmn/LayerMgr"
#include "cmn/database/LayerMgr.h"

#include <strings.h>

#include <new>

#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelLayerIterator.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

// Keeps a design's layers in one list and answers lookups, walks and workspace changes over it. A
// layer is found by the number it carries, not by its place in the list. FirstLayer, NextLayer and
// PrevLayer share one cursor member, and the extent and workspace operations walk with it too, so
// calling them inside a caller's own walk moves that walk.
LayerMgr::LayerMgr()
    : workspace(AppRect::kCorners, 0, 0, kDefaultWorkspaceSize, kDefaultWorkspaceSize) {
    SetKind(ObjKind::kLayerMgr);
}

LayerMgr::~LayerMgr() {
    for (Layer* layer : layers) {
        delete layer;
    }
}

bool LayerMgr::Read(FileObj*) {
    return false;
}

bool LayerMgr::Write(FileObj*) {
    return false;
}

// Reports only: the operations here ignore the result and carry on after the assertion. Exactly
// 1000 layers still pass.
bool LayerMgr::CheckState() {
    bool ok = true;
    if (layers.size() > static_cast<size_t>(kMaxLayers)) {
        ZASSERT_FAILED();
        ok = false;
    }
    if (!layersReady) {
        ZASSERT_FAILED();
        ok = false;
    }
    return ok;
}

// Linear search; null entries are asserted and skipped, and the first layer with the number wins.
Layer* LayerMgr::GetLayer(int32_t number) {
    CheckState();
    for (Layer* layer : layers) {
        if (layer == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (layer->GetNumber() == number) {
            return layer;
        }
    }
    return nullptr;
}

bool LayerMgr::SetCurrentLayer(int32_t number, int32_t) {
    CheckState();
    // Number 0 is refused even if such a layer exists, and a refusal leaves the current layer as
    // it was.
    if (number <= 0 || number > kMaxLayers - 1 || GetLayer(number) == nullptr) {
        return false;
    }
    currentLayer = number;
    return true;
}

bool LayerMgr::IsSignalLayer(int32_t) {
    return false;
}

int32_t LayerMgr::DisplayNumber(int32_t number) {
    return number;
}

Layer* LayerMgr::GetCurrentLayer() {
    Layer* layer = GetLayer(currentLayer);
    ZASSERT(layer != nullptr);
    return layer;
}

Layer* LayerMgr::FirstLayer() {
    CheckState();
    cursor = 0;
    if (layers.empty() || layers.front() == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return layers.front();
}

Layer* LayerMgr::NextLayer() {
    CheckState();
    // The cursor moves before the range check. With 3 layers, stepping past the end leaves it at
    // 3, so PrevLayer then gives the layer at position 2.
    ++cursor;
    if (cursor < 0 || cursor >= GetLayerCount()) {
        return nullptr;
    }
    return layers[static_cast<size_t>(cursor)];
}

Layer* LayerMgr::PrevLayer() {
    CheckState();
    --cursor;
    if (cursor < 0 || cursor >= GetLayerCount()) {
        return nullptr;
    }
    return layers[static_cast<size_t>(cursor)];
}

Layer* LayerMgr::LastLayer() {
    CheckState();
    if (layers.empty() || layers.back() == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return layers.back();
}

bool LayerMgr::IsFull() {
    CheckState();
    return layers.size() == static_cast<size_t>(kMaxLayers);
}

uint8_t LayerMgr::IsLayerFlagSet(int32_t number) {
    if (number < 0 || number > kMaxLayers - 1) {
        ZASSERT_FAILED();
        return 0;
    }
    Layer* layer = GetLayer(number);
    // A number in range without a layer is a normal case and gives 0 without an assertion.
    return layer != nullptr ? layer->GetFlag() : 0;
}

Layer* LayerMgr::FindByName(const std::string& name) {
    for (Layer* layer : layers) {
        if (layer != nullptr && strcasecmp(layer->GetNameString().c_str(), name.c_str()) == 0) {
            return layer;
        }
    }
    return nullptr;
}

std::string LayerMgr::GetLayerName(int32_t number) {
    Layer* layer = GetLayer(number);
    if (layer == nullptr) {
        ZASSERT_FAILED();
        return std::string();
    }
    return layer->GetNameString();
}

MorvelLayerIterator* LayerMgr::NewLayerIterator() const {
    return new (std::nothrow) MorvelLayerIterator(&layers);
}

AppRect LayerMgr::GetObjectsExtent(bool includeFirstLayer) {
    AppRect result;
    bool any = false;
    bool first = true;
    for (Layer* layer = FirstLayer(); layer != nullptr; layer = NextLayer(), first = false) {
        // Leaves out the layer at the front of the list, whatever its number.
        if (first && !includeFirstLayer) {
            continue;
        }
        Locator* index = layer->GetLocator();
        if (index == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        // Recomputed first, so that the union rests on the objects as they are now.
        index->RecomputeExtent();
        const AppRect& extent = index->GetExtent();
        if (extent.IsZero()) {
            continue;
        }
        // The first non-empty extent is copied, not united with the default rectangle, which is no
        // real extent.
        if (!any) {
            result = extent;
            any = true;
        } else {
            result.Union(extent);
        }
    }
    return result;
}

void LayerMgr::RecomputeExtents() {
    for (Layer* layer = FirstLayer(); layer != nullptr; layer = NextLayer()) {
        if (layer->GetLocator() == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        layer->GetLocator()->RecomputeExtent();
    }
}

bool LayerMgr::SetWorkspace(const AppRect& rect) {
    const AppRect e = GetObjectsExtent(true);
    // Touching the border is allowed: objects reaching right = 1000 fit a workspace ending at 1000
    // but not one ending at 999. With no objects, any rectangle gets past this test.
    if (!e.IsZero() && (e.left < rect.left || e.bottom < rect.bottom || e.right > rect.right ||
                        e.top > rect.top)) {
        return false;
    }
    for (Layer* layer = FirstLayer(); layer != nullptr; layer = NextLayer()) {
        if (layer->GetLocator() == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (!layer->GetLocator()->SetWorkspace(rect)) {
            return false;
        }
    }
    workspace = rect;
    if (CurrentDesign != nullptr) {
        // Subtracted in 64 bits because the span can exceed 32: from -2000000000 to 2000000000 it
        // is 4000000000.
        CurrentDesign->workspaceWidth = Clamp32(int64_t{rect.right} - rect.left);
        CurrentDesign->workspaceHeight = Clamp32(int64_t{rect.top} - rect.bottom);
    }
    return true;
}
