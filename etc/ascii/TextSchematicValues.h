// What the schematic constructs of the text design format hand to their actions: the values
// of the constructs with many children, gathered in file order. Pointers are owned by the
// record; an action takes what it keeps and the record frees the rest.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/database/DrawObj.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "etc/ascii/AsciiLists.h"
#include "etc/ascii/TextBuildValues.h"

// The six point sizes of "(SCHDESIGNHEADER", in database units (100 mil when absent).
struct TextSchHeaderSizes {
    int32_t refPoint = 254000;
    int32_t infoPoint = 254000;
    int32_t junction = 254000;
    int32_t refPointPrint = 254000;
    int32_t infoPointPrint = 254000;
    int32_t junctionPrint = 254000;
};

// "(SHEET" name SHEETNUM [TITLESHEET] [FIELDSETREF] {object} and its print settings.
struct TextSheetValues {
    std::unique_ptr<std::string> name;
    int32_t number = 0;
    std::unique_ptr<std::string> fieldSetName;
    std::unique_ptr<TextObjectList> objects;
    int32_t drawBorder = 1;
    int32_t entireDesign = 1;
    int32_t rotated = 0;
    // The page-size code: "SIZE_A" 0 .. "SIZE_A0" 9, scale to fit 10, "USER" 11.
    int32_t pageSize = 0;
    double scaleFactor = 1.0;
    std::unique_ptr<AppPoint> offset;
    // The two corners of "(PRINTREGION", or none.
    std::unique_ptr<AppPoly> printRegion;
    // The sheet's position in the sheet order; -1 keeps the order.
    int32_t orderNumber = -1;
};

// "(SYMBOL" SYMBOLREF REFDESREF PARTNUM [ALTTYPE] point [ROTATION] [ISFLIPPED] {ATTR}.
struct TextSymbolValues {
    std::unique_ptr<std::string> symbolName;
    std::unique_ptr<std::string> refDes;
    int32_t part = 0;
    int32_t alternate = 0;
    std::unique_ptr<AppPoint> position;
    int32_t rotation = 0;
    int32_t flipped = 0;
    std::unique_ptr<TextObjectList> attributes;
};

// "(PORT" point PORTTYPE [PORTPINLENGTH] [NETNAMEREF] [ROTATION] [ISFLIPPED].
struct TextPortValues {
    std::unique_ptr<AppPoint> position;
    int32_t type = 0;
    int32_t pinLength = 0;
    std::unique_ptr<std::string> netName;
    int32_t rotation = 0;
    int32_t flipped = 0;
};

// "(PIN" PINNUM point [ROTATION] [ISFLIPPED] [PINLENGTH] [styles] [PINDISPLAY]
// ["(PINDES" TEXT ")"] ["(PINNAME" TEXT ")"] [DEFAULTPINDES].
struct TextPinValues {
    int32_t number = 0;
    std::unique_ptr<AppPoint> position;
    int32_t rotation = 0;
    int32_t flipped = 0;
    int32_t length = 762000;
    int32_t outsideStyle = 0;
    int32_t outsideEdgeStyle = 0;
    int32_t insideEdgeStyle = 0;
    int32_t insideStyle = 0;
    // Without "(PINDISPLAY" the designator shows and the name does not.
    int32_t showDesignator = 1;
    int32_t showName = 0;
    std::unique_ptr<DrawObj> designatorText;
    std::unique_ptr<DrawObj> nameText;
    std::unique_ptr<std::string> defaultDesignator;
};

// "(SCHEMATICPRINTSETTINGS" SHEETLIST [SCALING] [OFFSET] [ISROTATED] [DRAWBORDER].
struct TextSchPrintValues {
    // The sheet numbers of "(SHEETLIST", in file order.
    std::unique_ptr<TextValueList<int32_t>> sheets;
    double scaling = 1.0;
    std::unique_ptr<AppPoint> offset;
    int32_t rotated = 1;
    int32_t drawBorder = 1;
};
