// The drawing objects of a schematic text design's sheets, title sheets and symbol
// definitions. Each builder leaves its object in built (none when the construct builds
// nothing) and answers false when the read must end (the error written).
#pragma once

#include <cstdint>
#include <string>

#include "etc/ascii/TextSchematicValues.h"

class IeeeSym;
class InfoPoint;
class MorvelArc;
class MorvelPoly;
class MorvelText;
class Pin;
class SchLine;
class SchPort;
class Wire;
struct TextTableInfo;

inline constexpr uint32_t kTextLabelHoldsText = 5265;
inline constexpr uint32_t kTextLabelStyle = 5266;
inline constexpr uint32_t kTextLabelLayer = 5267;
inline constexpr uint32_t kTextSchInfoSeverity = 5272;
inline constexpr uint32_t kTextSchInfoClearance = 5273;
inline constexpr uint32_t kTextPolyNetIgnored = 5278;
inline constexpr uint32_t kTextOutsideWorkspaceOf = 5284;
inline constexpr uint32_t kTextTableStyleUnknown = 5286;
inline constexpr uint32_t kTextLibraryLineNet = 5288;
inline constexpr uint32_t kTextArcNetIgnored = 5290;
inline constexpr uint32_t kTextEqualLineEnds = 5303;
inline constexpr uint32_t kTextLineNetUnknown = 5321;
inline constexpr uint32_t kTextPinTooShort = 5306;
inline constexpr uint32_t kTextDrillTableInSchematic = 19095;
inline constexpr uint32_t kTextPolyCrossesItself = 19118;
inline constexpr uint32_t kTextArcDegenerate = 55282;
inline constexpr uint32_t kTextInfoWithoutDescription = 55741;
inline constexpr uint32_t kTextInfoNumberNegative = 55742;
inline constexpr uint32_t kTextInfoCategoryUnknown = 55744;
inline constexpr uint32_t kTextInfoRuleUnknown = 55745;

// "(LINE" point [ENDSTYLE] point [ENDSTYLE] [WIDTH] [STYLE] [ISFLIPPED] [NETNAMEREF].
struct TextSchLineValues {
    std::unique_ptr<AppPoint> first;
    int32_t firstEnd = 0;
    std::unique_ptr<AppPoint> second;
    int32_t secondEnd = 0;
    int32_t width = 25400;
    int32_t style = 0;
    int32_t flipped = 0;
    std::unique_ptr<std::string> netName;
};

// "(TABLE" type point [WIDTH] [EXTENT] [ROTATION] [ISFLIPPED] TITLE TEXTSTYLEREF [info]
// [NUMMAJORCOLUMNS] [SHEETONLYNETS].
struct TextSchTableValues {
    int32_t type = 0;
    std::unique_ptr<AppPoint> position;
    int32_t width = 25400;
    int32_t rotation = 0;
    int32_t flipped = 0;
    std::unique_ptr<std::string> title;
    std::unique_ptr<std::string> styleName;
    // The information block, or none; the action that made the record frees it.
    TextTableInfo* info = nullptr;
    int32_t majorColumns = 1;
    int32_t sheetOnlyNets = 0;
};

// "(INFOPOINT" point NUMBER DESC [INFOPOINTRULECATEGORY] [INFOPOINTRULETYPE]
// [INFOPOINTVIOLATIONTYPE] (SEVERITY and CLEARANCE are warned about by the action).
struct TextSchInfoPointValues {
    std::unique_ptr<AppPoint> position;
    std::unique_ptr<std::string> description;
    std::unique_ptr<std::string> ruleCategory;
    std::unique_ptr<std::string> ruleType;
    int32_t number = 0;
    int32_t violationType = 0;
};

// Whether a shape placed at the point, turned or mirrored about it, keeps every coordinate in
// the 32-bit range: the point lies within 2^29 of the origin, far beyond any workspace. A point
// past it gives warning 5284 for the kind, and the construct builds nothing.
inline constexpr int32_t kTextPlaceableLimit = 1 << 29;
// The design's text style of the name; absent: style 0, unknown: warning 5286 and style 0.
int32_t SchTextStyleIndex(const std::string* name);
bool TextPlaceable(int64_t x, int64_t y, int32_t kind);

// A line of a symbol definition (inLibrary) or of a sheet; none for equal end points (5303).
// In the library a net name gives warning 5288; on a sheet an unknown one error 5321, the line
// kept without net.
bool BuildLine(TextSchLineValues& values, bool inLibrary, SchLine*& built);
// The "(LINE" action ends the read after its line whenever an error has been written, 5321 of
// that very line included.
bool TextLineEndsRead();
// "(WIRE": a wire from the line (taken; none when the line was dropped) with its label.
bool BuildWire(SchLine* line, int32_t showLabel, MorvelText* label, Wire*& built);
// "(BUS" name point point [DISPNAME] [TEXT].
bool BuildBus(std::string* name, AppPoint* first, AppPoint* second, int32_t showLabel,
              MorvelText* label, Wire*& built);
// An unknown or absent net name gives a port without net, without a message.
bool BuildPort(TextPortValues& values, SchPort*& built);
bool BuildPin(TextPinValues& values, Pin*& built);
bool BuildIeeeSymbol(int32_t kind, AppPoint* position, int32_t height, int32_t rotation,
                     int32_t flipped, IeeeSym*& built);
// "(POLY": the points (taken), the mirror flag and whether a NETNAMEREF was given.
bool BuildPolygon(AppPoly* points, int32_t flipped, bool netNamed, MorvelPoly*& built);
bool BuildInfoPoint(TextSchInfoPointValues& values, InfoPoint*& built);
// "(TABLE"; a drill table builds nothing (19095) and the read goes on. A column-group count
// below 1 is read as 1.
bool BuildTable(TextSchTableValues& values, DrawObj*& built);
// "(ARC" centre RADIUS STARTANGLE SWEEPANGLE WIDTH [ISFLIPPED] [NETNAMEREF].
bool BuildArc(AppPoint* centre, int32_t radius, int32_t start, int32_t sweep, int32_t width,
              int32_t flipped, std::string* netName, DrawObj*& built);
// "(TRIPLEPOINTARC" point point point WIDTH [NETNAMEREF] [ISFIXED]: the arc is fixed as
// the file says.
bool BuildTriplePointArc(AppPoint* first, AppPoint* second, AppPoint* third, int32_t width,
                         std::string* netName, DrawObj*& built, bool fixed = false);
// "(XREF" TEXT: the sheet connector's cross reference from the text (taken).
bool BuildCrossReference(MorvelText* text, DrawObj*& built);
// "(REFPOINT" point (taken).
bool BuildRefPoint(AppPoint* position, DrawObj*& built);
