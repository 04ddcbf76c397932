// The value that each token and each construct of the text design grammar carries: a number,
// or a pointer to what the construct owns until its holder takes or frees it.
#pragma once

#include <cstdint>
#include <string>

class AppPoint;
class AppPoly;
class BitArray;
class CmpPin;
class Cmponent;
class DrawObj;
class MorvelFont;
class TempNode;
template <typename T>
class TextValueList;
using TextStringList = TextValueList<std::string>;
struct TextAttachedPattern;
struct TextAttachedSymbol;
struct TextComponentHeader;
struct TextGraphicsRef;
struct TextLayerAttrs;
struct TextPadPin;
struct TextPadShape;
struct TextPadStyleHead;
struct BoundaryRecord;
struct TextIslandRemoval;
struct TextPourIsland;
struct ThermalSpoke;
class PatternGraphics;
struct TextOrientationEntry;
class VariantComponent;
struct TextTableColumn;
struct TextTableInfo;
struct TextDimensionRef;
struct TextFilletDesc;

union TextValue {
    // Real and integer number tokens, numbers.
    double real;
    // Integers, measures in database units, booleans, angles in tenths, enumeration codes.
    int32_t integer;
    // Hex data words and colours.
    uint32_t word;
    std::string* text;
    AppPoint* point;
    AppPoly* poly;
    BitArray* layers;
    TextStringList* strings;
    // What the board's constructs build.
    DrawObj* object;
    TextValueList<DrawObj>* objects;
    TextValueList<TextValueList<DrawObj>>* objectLists;
    TextPadShape* shape;
    TextValueList<TextPadShape>* shapes;
    TextPadStyleHead* styleHead;
    MorvelFont* font;
    Cmponent* component;
    TextComponentHeader* compHeader;
    CmpPin* pin;
    TextValueList<CmpPin>* pins;
    TextAttachedSymbol* symbolRef;
    TextValueList<TextAttachedSymbol>* symbolRefs;
    TextAttachedPattern* patternRef;
    TextValueList<TextAttachedPattern>* patternRefs;
    TextValueList<TextPadPin>* padPins;
    TempNode* node;
    TextValueList<TempNode>* nodes;
    TextLayerAttrs* layerAttrs;
    TextValueList<TextLayerAttrs>* layerAttrsList;
    TextGraphicsRef* graphicsRef;
    TextValueList<TextGraphicsRef>* graphicsRefs;
    // The graphics of a library pattern of several.
    PatternGraphics* patternGraphics;
    TextValueList<PatternGraphics>* patternGraphicsList;
    TextOrientationEntry* orientation;
    TextValueList<TextOrientationEntry>* orientations;
    // The parts of a copper pour.
    ThermalSpoke* spoke;
    TextValueList<ThermalSpoke>* spokes;
    TextValueList<AppPoly>* polys;
    TextPourIsland* island;
    TextValueList<TextPourIsland>* islands;
    TextIslandRemoval* removal;
    BoundaryRecord* vertex;
    TextValueList<BoundaryRecord>* vertices;
    VariantComponent* variantComponent;
    TextValueList<VariantComponent>* variantComponents;
    // The columns and information block of a table.
    TextTableColumn* tableColumn;
    TextTableInfo* tableInfo;
    // The links of a measured object to its dimensions.
    TextDimensionRef* dimensionRef;
    TextValueList<TextDimensionRef>* dimensionRefs;
    // The fillets of a board polygon's corners.
    TextFilletDesc* filletDesc;
    TextValueList<TextFilletDesc>* fillets;
};
static_assert(sizeof(TextValue) == 8);
