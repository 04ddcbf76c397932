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
struct TextIslandRemoval;
struct TextOrientationEntry;
class VariantComponent;
struct TextTableColumn;
struct TextTableInfo;
struct TextDimensionRef;
struct TextFilletDesc;

// A value of a kind that only the installed actions know (the board's pour islands, spokes and
// vertices, the graphics of a multi-pattern): the actions that make one read it and free it.
class TextActionValue {
public:
    virtual ~TextActionValue() = default;
};
using TextActionValues = TextValueList<TextActionValue>;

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
    // The sheet numbers of a schematic's print settings.
    TextValueList<int32_t>* integers;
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
    TextActionValue* actionValue;
    TextActionValues* actionValues;
    TextOrientationEntry* orientation;
    TextValueList<TextOrientationEntry>* orientations;
    // The parts of a copper pour.
    TextValueList<AppPoly>* polys;
    TextIslandRemoval* removal;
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
