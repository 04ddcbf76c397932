// The values that the constructs of a board hand upward while the import builds it: object
// lists, pad and via shape entries, the parts of a component definition, nodes, per-layer
// attributes and placed-pattern graphics references.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "etc/ascii/AsciiLists.h"
#include "cmn/database/DrawObj.h"
#include "cmn/geometry/AppPoly.h"

class Attr;
class CmpPin;
class Cmponent;
class MorvelFont;
class PatternGraphics;
class TempNode;

// Drawing objects in file order; a construct that made no object leaves no entry.
using TextObjectList = TextValueList<DrawObj>;
// The object lists of the "(LAYERCONTENTS" of a design or pattern.
using TextObjectLists = TextValueList<TextObjectList>;

// One "(PADSHAPE" or "(VIASHAPE": the layer selector, the shape part and the two extras.
struct TextPadShape {
    // 0 by layer type (the value is the layer class), 1 by layer number.
    int32_t selectorTag = 0;
    int32_t selectorValue = 0;
    int32_t shapeType = 0;
    // The outline form and the polygon form carry the outline.
    std::unique_ptr<AppPoly> outline;
    // The polygon form: its sides, rotation (tenths) and outside diameter.
    bool regular = false;
    int16_t sides = 0;
    int16_t rotation = 0;
    int32_t size = 0;
    // The size form.
    int32_t width = 0;
    int32_t height = 0;
    int32_t spokeWidth = 0;
    int32_t noCopperPourConnect = 0;
};
using TextPadShapeList = TextValueList<TextPadShape>;

// What a pad or via style definition gathered before its shapes.
struct TextPadStyleHead {
    int32_t holeDiameter = 0;
    int32_t plated = 1;
    std::unique_ptr<AppPoint> holeOffset;
    int32_t useGlobalSwell = 1;
    int32_t localSwell = 0;
    int32_t startRange = 1;
    int32_t endRange = 2;
};

// "(ATTACHEDSYMBOL": the part, its alternate type and the symbol's name.
struct TextAttachedSymbol {
    int32_t part = 0;
    int32_t alternate = 0;
    std::string name;
};
using TextAttachedSymbolList = TextValueList<TextAttachedSymbol>;

// One pair of a pad-pin map: the pad number minus one and the pin's designator.
struct TextPadPin {
    int32_t padIndex = 0;
    std::string pin;
};
using TextPadPinList = TextValueList<TextPadPin>;

// "(ATTACHEDPATTERN": the pattern's number, name and pad count and its pad-pin pairs.
struct TextAttachedPattern {
    int32_t number = 0;
    std::string name;
    int32_t padCount = 0;
    std::unique_ptr<TextPadPinList> map;
};
using TextAttachedPatternList = TextValueList<TextAttachedPattern>;

using TextPinList = TextValueList<CmpPin>;
using TextNodeList = TextValueList<TempNode>;

// "(LAYERATTRS": a layer name with its attributes.
struct TextLayerAttrs {
    std::string layer;
    std::unique_ptr<TextObjectList> attributes;
};
using TextLayerAttrsList = TextValueList<TextLayerAttrs>;
// What adds per-layer rules to the attribute list of their owner (a net class, a class pair):
// the viewer's, since layers are its own.
using TextLayerRulesAdder = bool (*)(const void* owner, TextLayerAttrsList* layers);

// "(PATTERNGRAPHICSREF" of a placed pattern: the graphics' name and its attributes.
struct TextGraphicsRef {
    std::string name;
    std::unique_ptr<TextObjectList> attributes;
};
using TextGraphicsRefList = TextValueList<TextGraphicsRef>;

// The options of "(COMPHEADER" a component definition is made from.
struct TextComponentHeader {
    bool hasSourceLibrary = false;
    std::string sourceLibrary;
    int32_t componentType = 0;
    int32_t pinCount = 0;
    int32_t partCount = 0;
    int32_t composition = 1;
    int32_t ieee = 0;
    int32_t deMorgan = 0;
    std::string prefix;
    int32_t numbering = 1;
};
