// The copper pours of a text design file: the later form with its islands (outline, cutouts,
// thermal spokes) and island-removal rule, and the older form with its fill polygons, fill
// vertices and thermals. Each builder takes what it is given and answers the pour, or null
// with its error.
#pragma once

#include "etc/ascii/TextBoardValues.h"

#include <cstdint>
#include <memory>
#include <string>

#include "etc/ascii/AsciiLists.h"
#include "Pcb/pours/BoundaryRecord.h"
#include "Pcb/pours/CopperPourIsland.h"
#include "Pcb/pours/FillPoly.h"
#include "cmn/geometry/AppPoly.h"

class AppPoint;
class DrawObj;
class PcbPoly;

inline constexpr uint32_t kTextFillPolyFixed = 5297;
inline constexpr uint32_t kTextFillPolyNet = 5298;
inline constexpr uint32_t kTextFillPolyRefused = 5346;

using TextSpokeList = TextValueList<ThermalSpoke>;
using TextVertexList = TextValueList<BoundaryRecord>;

// "(ISLAND": its outline, its cutouts and the spokes that tie pads and vias into it.
struct TextPourIsland {
    std::unique_ptr<AppPoly> outline;
    std::unique_ptr<TextPolyList> cutouts;
    std::unique_ptr<TextSpokeList> spokes;
};
using TextIslandList = TextValueList<TextPourIsland>;



// Each take their arguments; null after error 5310.
ThermalSpoke* MakeTextThermal(AppPoint* from, AppPoint* to, int32_t width);
TextPourIsland* MakeTextPourIsland(AppPoly* outline, TextPolyList* cutouts, TextSpokeList* spokes);
BoundaryRecord* MakeTextPourVertex(int32_t depth, int32_t first, AppPoint* point);
TextIslandRemoval* MakeTextIslandRemoval(int32_t tag, double area);
// A fill polygon of the older form, checked as it is read: fixed gives warning 5297, a net
// 5298.
void CheckTextFillPoly(const DrawObj* polygon);
// "(FILLPOLY": a fill of the rotation holding a copy of each polygon's outline in file order;
// the polygons are freed. Null after error 5346 (a polygon not taken) or 5310.
FillPoly* MakeTextIslandFill(int32_t rotation, TextObjectList* polygons);

// "(COPPERPOUR95"; takes the net name, the removal rule, the outline and the islands.
DrawObj* MakeTextCopperPour2(const TextPourSettings& settings, std::string* net,
                             TextIslandRemoval* removal, DrawObj* outline, TextIslandList* islands);
// "(COPPERPOUR"; takes the net name, the outline, the fill, the vertices and the thermals. The
// fill is traced from the vertices; without them the fill's polygons are its islands.
DrawObj* MakeTextCopperPour(const TextPourSettings& settings, std::string* net, DrawObj* outline,
                            FillPoly* fill, TextVertexList* vertices, TextSpokeList* thermals);
