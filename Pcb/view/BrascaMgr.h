// The board viewer's view manager: redraws a rectangle of the current board in passes (rooms,
// the silkscreen of the far side, the multi-layer pads and marks, the other layers, the
// signal layers, the current layer, connections), then the highlighted and selected objects
// it deferred, the emphasised objects and the drill symbols, polling for an abort every fifth
// object.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/view/ViewMgr.h"
#include "gen/GenRect.h"

class DrawObj;
class Layer;
class Locator;
class PcbLayer;
class PcbLayerMgr;

class BrascaMgr : public ViewMgr {
public:
    // An abort poll after this many objects of a walk.
    static constexpr int32_t kPollInterval = 5;
    static constexpr uint32_t kMsgOutOfMemory = 5139;
    // The layer colour entry in which texts draw when they do not keep their own colour.
    static constexpr int32_t kTextColourEntry = 4;

    // Display options the board passes read, from the board display manager (its display
    // switch F, its text-drawing switch and its panel flag 1); the defaults without one.
    struct Options {
        bool silkOnTop = true;
        bool ownTextColour = false;
        bool zoomToSelection = false;
    };
    static Options CurrentOptions();

    void DrawDesign(const GenRect* dirty, const GenRect& visible) override;
    // The design manager's list selection changed.
    void OnDesignManagerSelection(bool keepSet);

protected:
    // The abort test of the passes; true stops the redraw.
    virtual bool PollAbort();

private:
    // The objects of a pass: a walk over the layer's index (whole, or over the area) that
    // hands each object to the visit and polls for an abort every fifth object. False on an
    // abort or when deferring failed. A template, so the visit is inlined per object.
    template <typename Visit>
    bool Walk(Layer* layer, const int32_t* kinds, const Visit& visit, bool wholeIndex = false,
              bool reportFailure = true);
    // True when the object is not to be drawn now: emphasised under the dim mode (drawn at the
    // end), or selected or highlighted and put on its deferred list (deferFailed_ is set when
    // the list refused it).
    bool Deferred(DrawObj* obj);
    // The same walk over the multi-layer's pads and marks, whose four passes meet the same
    // objects: its index is walked once a redraw, and each pass visits the objects of its kinds
    // in that walk's order.
    template <typename Visit>
    bool WalkMultiLayer(Layer* layer, const int32_t* kinds, const Visit& visit);
    void KeepMultiLayer(Layer* layer);
    // Ends the keeping: the multi-layer's index, which refuses changes while its objects are
    // kept, takes them again.
    void ReleaseMultiLayer();
    bool PollEvery(int32_t& count);

    bool RunPasses(PcbLayerMgr& layers);
    bool RunPassesInOrder(PcbLayerMgr& layers);
    bool DrawRooms(PcbLayerMgr& layers);
    bool DrawSilkLayer(PcbLayerMgr& layers, bool farSide);
    bool DrawMultiLayerPads(PcbLayerMgr& layers, int32_t pass);
    bool DrawMultiLayerMarks(PcbLayerMgr& layers, int32_t pass);
    bool DrawOtherLayers(PcbLayerMgr& layers);
    bool DrawSignalLayers(PcbLayerMgr& layers);
    bool DrawCurrentLayer(PcbLayerMgr& layers);
    bool DrawConnections(PcbLayerMgr& layers);
    bool DrawLayerObjects(PcbLayer* layer, const int32_t* kinds);
    void DrawDrillSymbols(PcbLayerMgr& layers);
    void DrawEmphasised(PcbLayerMgr& layers);
    void InvalidateEmphasised(PcbLayerMgr& layers);
    bool DrawDeferredList(MorvelSList& list, bool selected);

    // Dim mode as it stood before the redraw switched it off for an empty emphasised set.
    bool Dimming() const;
    void SetDimming(bool on);

    const GenRect* dirty_ = nullptr;
    GenRect visible_;
    bool dimming_ = false;
    bool deferFailed_ = false;
    // The multi-layer objects of the pad and mark kinds the redraw's walk met, in its order.
    struct KeptObject {
        DrawObj* obj;
        int32_t kind;
    };
    std::vector<KeptObject> multiLayerKept_;
    bool multiLayerKeptValid_ = false;
    Locator* multiLayerIndex_ = nullptr;
};

// The program's view manager as the board's; null when it is another kind or absent.
BrascaMgr* TheBrascaMgr();
