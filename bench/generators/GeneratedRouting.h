// What a generated board carries for the outputs that describe it to routers and mechanical
// tools: a closed board outline, and the routing rules and objects the router export reads.
// Both come on request only, on top of the objects a board is asked for, so that the
// bundled example keeps its bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class AppPoint;
class DrawObj;
class PadViaStyle;
class Pattern;
class PcbDesign;

namespace boardgen {

// The square the objects are scattered over and what the routing detail builds on.
struct BoardFrame {
    int32_t origin = 0;
    int32_t side = 0;
    std::vector<int32_t> signalLayers;
    int32_t planeLayer = 0;
    int32_t netCount = 0;
    std::vector<PadViaStyle*> padStyles;
    std::vector<PadViaStyle*> viaStyles;
};

// The object with its bounds onto the board; deleted, and false, when the board refuses it.
bool AddToBoard(PcbDesign& design, DrawObj* obj);

// A placed component of a library component from the generator's set, its pads in a row from
// the point with a silkscreen line below them, turned (flipped, rotated) before it is filed,
// since the board finds a filed object by its bounds; null when the board refuses it.
Pattern* PlaceRowComponent(PcbDesign& design, int16_t component, const char* footprint,
                           const char* type, int32_t pads, int32_t styleIndex, const AppPoint& at,
                           const char* refDes,
                           const std::function<void(Pattern&)>& turn = nullptr);

// Lines round the square on the Board layer, its lower-left corner rounded by a quarter arc:
// 4 lines and an arc.
constexpr int32_t kOutlineObjects = 5;
bool AddBoardOutline(PcbDesign& design, const BoardFrame& frame, std::string* error);

// Rule attributes on the design, its layers, nets, classes, the class pair and components
// (with per-layer rules); flipped free pads and vias, a second plane, keepouts on copper, a
// text at 45 degrees on Top, test points on a via and a free pad, fixed, rotated and flipped
// components and a pad without a library pin.
bool AddRoutingDetail(PcbDesign& design, const BoardFrame& frame, std::string* error);

}  // namespace boardgen
