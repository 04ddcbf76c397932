// The board's layer manager: the board layers by number, their types, the stack order (the
// position of each layer number in the board's cross-section), the mirror map that pairs the
// layers of the two board sides, and the workspace.
#pragma once

#include <array>
#include <cstdint>

#include "cmn/database/LayerMgr.h"

class DrawObj;
class PcbLayer;

class PcbLayerMgr : public LayerMgr {
public:
    // Layer numbers with a fixed meaning.
    static constexpr int32_t kMultiLayer = 0;  // holds every pad and via
    static constexpr int32_t kTop = 1;
    static constexpr int32_t kBottom = 2;
    static constexpr int32_t kBoard = 3;
    static constexpr int32_t kTopMask = 4;
    static constexpr int32_t kBottomMask = 5;
    static constexpr int32_t kTopPaste = 8;
    static constexpr int32_t kBottomPaste = 9;

    PcbLayerMgr();
    ~PcbLayerMgr() override;

    // Takes the layer and gives it its spatial index over the workspace; layers other than the
    // multi-layer take the next stack position. False (the layer not taken) for a number
    // outside 0..999 or one that is taken.
    bool AddLayer(PcbLayer* layer);
    // Keeps the mirror map symmetric; a number outside 1..999 is an internal error.
    void SetMirrorPair(int32_t a, int32_t b);
    // Moves a layer to a stack position (1..999) given by the board file.
    bool SetStackPosition(int32_t number, int32_t position);

    Layer* GetLayer(int32_t number) override;
    bool IsSignalLayer(int32_t number) override;
    PcbLayer* GetPcbLayer(int32_t number) const;
    // 0 signal, 1 plane, 2 non-signal; -1 when no layer has the number (numbers outside
    // 1..999 are an internal error).
    int32_t GetLayerType(int32_t number) const;
    // The paired layer of the other side, or the number itself.
    int32_t MirrorLayer(int32_t number) const;
    // The layer's stack position; negative when no layer has the number.
    int16_t NumberAt(int32_t number) const;
    // The layer at a stack position, or null.
    PcbLayer* FindByNumber(int32_t position) const;
    // The highest stack position in use (0 when no layer has one).
    int32_t GetMaxLayerNumber() const { return maxPosition_; }
    // Whether an enabled layer of the type other than the numbered one exists.
    bool HasOtherEnabledLayer(int32_t type, int32_t number) const;
    PcbLayer* GetCurrentPcbLayer();

    // Files the object in (takes it out of) its layer's spatial index: 0 on success, 1 when
    // the layer is missing, 2 when the index refuses.
    int32_t FileObject(DrawObj* obj);
    int32_t UnfileObject(DrawObj* obj);
    // Every plane layer bound to the net is bound to none.
    void ClearPlaneNets(int32_t netIndex);

private:
    std::array<PcbLayer*, kMaxLayers> byNumber_{};
    std::array<int16_t, kMaxLayers> positionOf_{};
    std::array<PcbLayer*, kMaxLayers> atPosition_{};
    std::array<int16_t, kMaxLayers> mirror_{};
    int32_t maxPosition_ = 0;
};
