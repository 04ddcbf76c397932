// The values that the board's constructs of the text design grammar hand to their actions:
// header sizes, layer, pour, dimension, output and table settings, and the small records that
// lists of them carry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "etc/ascii/AsciiLists.h"
#include "etc/ascii/TextBuildValues.h"

// Codes that the board's constructs give their enumeration words.
inline constexpr int32_t kTextUnitInch = 1;
inline constexpr int32_t kTextUnitMm = 2;
inline constexpr int32_t kTextFlashAperture = 2513;
inline constexpr int32_t kTextPolygonAperture = 2504;
// "(ISTHINSTROKETEXT" left out: the entry's draft flag stands in.
inline constexpr int32_t kTextThinStrokeOfDraft = -1;
// "(VIAGRIDVISIBILITY" left out: the via grid is hidden.
inline constexpr int32_t kTextViaGridHidden = 2;

// Point sizes that the header leaves out (100 mil).
inline constexpr int32_t kDefaultPointSize = 254000;

struct TextDesignHeader {
    int32_t solderSwell;
    int32_t pasteSwell;
    int32_t planeSwell;
    // Reference, info, glue, pick and test point sizes, then the same five for printing.
    int32_t pointSizes[10];
    int32_t pourOrder;
    int32_t solderFlowDirection;
    int32_t autoPlowCopperPours;
};

// What "(DIMENSION" gives besides its graphics and points. Plain-number lengths are taken as
// database units (truncated), whatever the file unit.
struct TextDimensionSettings {
    int32_t style = 0;
    int32_t rotation = 0;
    int32_t flipped = 0;
    int32_t orientation = 0;
    int32_t textOrientation = 0;
    int32_t precision = 0;
    int32_t displayUnits = 0;
    int32_t suppressLeadingZeros = 0;
    int32_t suppressTrailingZeros = 0;
    int32_t units = 0;
    double lineWidth = 0.0;
    int32_t leaderStyle = 0;
    double leaderSize = 0.0;
    double centerSize = 0.0;
    double plusTolerance = 0.0;
    double minusTolerance = 0.0;
    double plusDegreeTolerance = 0.0;
    double minusDegreeTolerance = 0.0;
    int32_t showTolerance = 0;
    int32_t showDiameterSymbol = 0;
    // 62 mil and 187 mil when the file leaves them out.
    int32_t arrowWidth = 157480;
    int32_t arrowHeight = 474980;
    int32_t id = -1;
};

// One link of a measured object: the dimension's id and the reference index in it.
struct TextDimensionRef {
    int32_t id = 0;
    int32_t index = 0;
};

using TextDimensionRefs = TextValueList<TextDimensionRef>;

struct TextFilletDesc {
    AppPoint corner;
    int32_t radius = 0;
    int32_t chordHeight = 0;
};

using TextFilletList = TextValueList<TextFilletDesc>;

struct TextGerberOptions {
    int32_t unit = 1;
    int32_t numberFormat = 0;
    int32_t autoDrawApertureSize = 0;
    int32_t viewLog = 0;
    int32_t autoClear = 0;
    int32_t g54 = 0;
    int32_t useArcs = 0;
    int32_t embedApertures = 0;
    int32_t useApertureHoles = 0;
    int32_t drawRotated = 0;
    int32_t drawPolygons = 0;
};

struct TextLayerDef {
    std::string name;
    int32_t number = 0;
    int32_t type = 0;
    int32_t bias = 0;
    std::string* planeNet = nullptr;
    // Pad to pad, pad to line, line to line, via to pad, via to line, via to via.
    int32_t clearances[6] = {0, 0, 0, -1, -1, -1};
    TextObjectList* attributes = nullptr;
    std::string* drillSymbolConfig = nullptr;
};

// The eleven flags of "(ODBLAYERDEF", in the file's order.
struct TextOdbFlags {
    int32_t selected = 0;
    int32_t mirror = 0;
    int32_t pads = 0;
    int32_t vias = 0;
    int32_t refDes = 0;
    int32_t typeText = 0;
    int32_t valueText = 0;
    int32_t title = 0;
    int32_t noMountingHoleCopper = 0;
    int32_t platedHoles = 0;
    int32_t nonPlatedHoles = 0;
};

// "(PATTERNORIENTATIONASSIGNMENT": the graphics that serves one placement orientation.
struct TextOrientationEntry {
    std::string graphics;
    int32_t code = 0;
};

using TextOrientationList = TextValueList<TextOrientationEntry>;

// "(ISLANDREMOVAL": the removal bits (1 small, 2 interior, 4 unconnected) and the area of
// bit 1.
struct TextIslandRemoval {
    uint8_t tag = 0;
    double area = 0.0;
};

// The settings both pour forms share.
struct TextPourSettings {
    int32_t pourType = 0;
    int32_t width = 0;
    int32_t spacing = 0;
    int32_t backoff = 0;
    int32_t useDesignRules = 0;
    double smoothness = 1.0;
    int32_t thermalType = 0;
    int32_t thermalWidth = 0;
    double thermalSpokes = 4.0;
    // -1: as the pads.
    int32_t viaThermalType = -1;
    int32_t viaThermalWidth = -1;
    double viaThermalSpokes = -1.0;
    int32_t fixed = 0;
};

// "(COLUMN" of a drill table: its title, width and rows.
struct TextTableColumn {
    std::string title;
    int32_t width = 0;
    std::vector<std::string> rows;
};

// The information block of a table: its value count says which table kind it fits (two for a
// note table, three for a drill table).
struct TextTableInfo {
    int32_t count = 0;
    int32_t first = 0;
    int32_t second = 0;
    std::vector<TextTableColumn> columns;
    // A power table's "(ALLCOMPONENTS" flag and reference-designator prefix.
    int32_t allComponents = 0;
    std::string prefix = "U";
};

// "(CURRENTTEXTSTYLE", "(CURRENTPADSTYLE", "(CURRENTVIASTYLE": the style of that name, when
// there is one, becomes current. Takes the name.
enum class TextStyleKind { kText, kPad, kVia };

using TextPolyList = TextValueList<AppPoly>;
