// The base of a design's layer manager: the layers in one list (at most one per number 0 to
// 999), the current layer, the workspace rectangle and a walk over the layers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/database/MorvelObj.h"
#include "cmn/geometry/AppRect.h"

class Layer;
class MorvelLayerIterator;

class LayerMgr : public MorvelObj {
public:
    static constexpr int32_t kKind = 31;
    static constexpr int32_t kMaxLayers = 1000;
    // 60 inches in design units.
    static constexpr int32_t kDefaultWorkspaceSize = 152400000;

    LayerMgr();
    // Deletes the layers still in the list.
    ~LayerMgr() override;

    // The base manager has no record of its own; the board manager reads and writes its own.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;

    // Numbers 1 to 999 of existing layers only; the second argument is not used.
    virtual bool SetCurrentLayer(int32_t number, int32_t unused = 0);
    virtual bool IsSignalLayer(int32_t number);
    virtual int32_t DisplayNumber(int32_t number);
    virtual Layer* FirstLayer();
    // Null past the end; the cursor stays advanced.
    virtual Layer* NextLayer();
    virtual Layer* GetCurrentLayer();
    // Leaves the cursor where it is.
    virtual Layer* LastLayer();
    virtual Layer* PrevLayer();
    virtual Layer* GetLayer(int32_t number);

    int32_t GetLayerCount() const { return static_cast<int32_t>(layers.size()); }
    bool IsFull();
    uint8_t IsLayerFlagSet(int32_t number);
    // Case-insensitive; leaves the walk cursor alone.
    Layer* FindByName(const std::string& name);
    std::string GetLayerName(int32_t number);
    // A walk of its own over the list; the caller owns it.
    MorvelLayerIterator* NewLayerIterator() const;
    // Union of the layers' object extents; (0, 0, 0, 0) when all are empty.
    AppRect GetObjectsExtent(bool includeFirstLayer);
    void RecomputeExtents();
    // Refused when objects would fall outside or a layer's index refuses.
    bool SetWorkspace(const AppRect& rect);

    const AppRect& GetWorkspace() const { return workspace; }
    const std::vector<Layer*>& GetLayers() const { return layers; }
    bool AreLayersReady() const { return layersReady; }
    int32_t GetCurrentLayerNumber() const { return currentLayer; }

protected:
    // The entry checks of most operations: the list within bounds, the layers ready.
    bool CheckState();

    int32_t cursor = 0;
    AppRect workspace;
    std::vector<Layer*> layers;
    bool layersReady = false;
    int32_t currentLayer = 0;
};
