// The design views of a text design file, and the layer check that documentation objects
// need before they are given a layer.
#pragma once

#include <cstdint>
#include <string>

class AppPoint;
class AppPoly;
class BitArray;
class DrawObj;

inline constexpr uint32_t kTextViewWithoutLayers = 6111;
inline constexpr uint32_t kTextUnusableScale = 6112;

// "(DESIGNREGION": the two corners as a point list; null (both freed) when memory runs out.
AppPoly* MakeTextDesignRegion(AppPoint* first, AppPoint* second);
// A scale that a documentation object can show: finite, above 0 and at most the limit.
// Otherwise warning 6112 and 1.
double TextDocumentScale(double scale, double limit);
// "(DESIGNVIEW": without a layer list, warning 6111 and no view. Takes every argument.
DrawObj* MakeTextDesignView(AppPoint* location, std::string* styleName, double scale,
                            int32_t mirrored, DrawObj* title, DrawObj* caption, AppPoly* region,
                            BitArray* layers);
// Design views, details and diagrams stand only on an existing non-signal layer, and refuse
// any other with an internal failure: true when the object may be given the layer.
bool TextLayerTakesObject(const DrawObj& obj, int32_t layer);
