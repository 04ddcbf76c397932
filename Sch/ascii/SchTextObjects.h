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

// A line of a symbol definition (inLibrary) or of a sheet; none for equal end points.
bool BuildLine(TextSchLineValues& values, bool inLibrary, SchLine*& built);
// "(WIRE": a wire from the line (taken; none when the line was dropped) with its label.
bool BuildWire(SchLine* line, int32_t showLabel, MorvelText* label, Wire*& built);
// "(BUS" name point point [DISPNAME] [TEXT].
bool BuildBus(std::string* name, AppPoint* first, AppPoint* second, int32_t showLabel,
              MorvelText* label, Wire*& built);
bool BuildPort(TextPortValues& values, SchPort*& built);
bool BuildPin(TextPinValues& values, Pin*& built);
bool BuildIeeeSymbol(int32_t kind, AppPoint* position, int32_t height, int32_t rotation,
                     int32_t flipped, IeeeSym*& built);
// "(POLY": the points (taken), the mirror flag and whether a NETNAMEREF was given.
bool BuildPolygon(AppPoly* points, int32_t flipped, bool netNamed, MorvelPoly*& built);
bool BuildInfoPoint(TextSchInfoPointValues& values, InfoPoint*& built);
// "(TABLE"; a drill table builds nothing (19095) and the read goes on.
bool BuildTable(TextSchTableValues& values, DrawObj*& built);
// "(ARC" centre RADIUS STARTANGLE SWEEPANGLE WIDTH [ISFLIPPED] [NETNAMEREF].
bool BuildArc(AppPoint* centre, int32_t radius, int32_t start, int32_t sweep, int32_t width,
              int32_t flipped, std::string* netName, DrawObj*& built);
// "(TRIPLEPOINTARC" point point point WIDTH [NETNAMEREF].
bool BuildTriplePointArc(AppPoint* first, AppPoint* second, AppPoint* third, int32_t width,
                         std::string* netName, DrawObj*& built);
// "(XREF" TEXT: the sheet connector's cross reference from the text (taken).
bool BuildCrossReference(MorvelText* text, DrawObj*& built);
