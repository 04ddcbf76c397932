// The styles of pads and vias, and the plane counts of their nets, kept for the length of one
// redraw: a redraw asks for the same few styles and nets for every pad and via it draws, and
// each lookup otherwise goes through the current board and its style or net managers. Open a
// scope only around a drawing pass that changes no style or net; a nested scope shares the
// outer one's entries.
#pragma once

#include <cstdint>

class PcbLayerMgr;
class PadViaStyle;
struct PadShapeParams;

class PadViaStyleCache {
public:
    PadViaStyleCache();
    ~PadViaStyleCache();
    PadViaStyleCache(const PadViaStyleCache&) = delete;
    PadViaStyleCache& operator=(const PadViaStyleCache&) = delete;
};

// The number of planes of a net, kept while a cache is open on the current board.
int32_t KeptNetPlaneCount(int32_t netIndex);
// The current board's layer manager, looked up once while a cache is open on it.
PcbLayerMgr* KeptPcbLayerMgr();
// The shape the style shows on the layer, as PadViaStyle::GetLayerShape gives it (the layer
// class of params left as it was); a shape found while a cache is open on the current board
// is kept for the next pad of the style drawn on the layer.
bool KeptLayerShape(const PadViaStyle& style, int32_t layerNumber, PadShapeParams& params);
