// The drawing objects of a text design file that carry geometry and often a net: pads, vias,
// lines, arcs, polygons, keepouts, cutouts, planes, point objects and from-to connections.
// Each takes what it is given and answers the new object, or null with its message.
#pragma once

#include "etc/ascii/TextBoardValues.h"

#include <cstdint>
#include <string>

class AppPoint;
class AppPoly;
class DrawObj;
class PcbPoly;
struct TextFilletDesc;
template <typename T>
class TextValueList;

inline constexpr uint32_t kTextNetInLibrary = 5288;
inline constexpr uint32_t kTextLineStyleIgnored = 5289;
inline constexpr uint32_t kTextZeroLengthLine = 5303;
inline constexpr uint32_t kTextUnknownPadStyle = 5331;
inline constexpr uint32_t kTextSelfCrossing = 19118;
inline constexpr uint32_t kTextDegenerateArc = 55282;
inline constexpr uint32_t kTextPolygonWithoutPoints = 10589;

// The net's index for an object, or 0 without a name; -1 (error 5321) for an unknown net. In
// the library section a name gives warning 5288 and 0.
int32_t TextObjectNet(const std::string* name, bool libraryWarns);

DrawObj* MakeTextPad(int32_t number, std::string* style, AppPoint* location, int32_t rotation,
                     int32_t flipped, std::string* net, std::string* defaultPin, int32_t fixed);
DrawObj* MakeTextVia(std::string* style, AppPoint* location, int32_t rotation, int32_t flipped,
                     std::string* net, int32_t fixed);
// Null, with warning 5303, for a line of two equal points: the parse goes on.
DrawObj* MakeTextLine(AppPoint* start, int32_t startEnd, AppPoint* end, int32_t endEnd,
                      int32_t width, int32_t lineStyle, int32_t flipped, std::string* net,
                      int32_t fixed, bool* failed);
// Null with warning 55282 for a radius of 0 or less; *failed for an unknown net.
DrawObj* MakeTextArc(AppPoint* centre, int32_t radius, int32_t start, int32_t sweep,
                     int32_t width, int32_t flipped, std::string* net, int32_t fixed,
                     bool* failed);
DrawObj* MakeTextTriplePointArc(AppPoint* first, AppPoint* second, AppPoint* third,
                                int32_t width, std::string* net, int32_t fixed, bool* failed);
// A plain filled polygon; warning 19118 when its outline crosses itself.
DrawObj* MakeTextPoly(AppPoly* points, int32_t flipped, std::string* net);
// A board polygon; without points error 10589 (the polygon stays without outline). With
// fillets its corners and radii come from them and its outline is generated; fillets without
// corners, or whose outline would be too large (error 5310), leave the points as the outline.
PcbPoly* MakeTextPcbPoly(AppPoly* points, int32_t flipped, std::string* net, int32_t copperTie,
                         std::string* tieNet, TextFilletList* fillets = nullptr);
// A board polygon whose outline is turned counter-clockwise; null for no points.
PcbPoly* MakeTextOutline(AppPoly* points);
DrawObj* MakeTextKeepout(PcbPoly* polygon, bool cutout);
// Null when it cannot be made: the parse goes on.
DrawObj* MakeTextPlane(std::string* net, int32_t width, PcbPoly* outline);
DrawObj* MakeTextRefPoint(AppPoint* location);
DrawObj* MakeTextPickPoint(AppPoint* location, int32_t flipped, int32_t visible);
DrawObj* MakeTextGluePoint(AppPoint* location, int32_t flipped, int32_t visible);
DrawObj* MakeTextTestPoint(AppPoint* location, int32_t side, int32_t snap, int32_t fixed);
DrawObj* MakeTextLineKeepout(AppPoint* start, AppPoint* end);
DrawObj* MakeTextFromTo(std::string* net, AppPoint* start, AppPoint* end);
