// The small values the grammar of a text design file puts together before a builder takes
// them: style heads and shapes, component header options, attached symbols and patterns with
// their pad-pin maps, per-layer attributes, graphics references and object lists, and the
// design's own attributes.
#pragma once

#include <cstdint>
#include <string>

#include "etc/ascii/TextBuildValues.h"

class AppPoint;
class Cmponent;

// A shape layer of this value or more names a layer by number (value minus this); a smaller
// value is a layer class.
inline constexpr int32_t kTextShapeLayerNumber = 1000;

// A shape entry of the type; the regular polygon form with its sides, rotation and size.
TextPadShape* NewTextPadShape(int32_t shapeType);
TextPadShape* NewTextRegularShape(int32_t shapeType, int32_t sides, int32_t rotation,
                                  int32_t size);
// The shape with its layer selector and the two extras.
TextPadShape* FinishTextPadShape(TextPadShape* shape, int32_t shapeLayer, int32_t spokeWidth,
                                 int32_t noCopperPourConnect);

// A component made from the header options (alternates: 1 IEEE, 2 DeMorgan); the texts are
// taken. Null after an error.
Cmponent* MakeTextComponentHeader(std::string* sourceLibrary, int32_t componentType,
                                  int32_t partCount, int32_t composition, int32_t alternates,
                                  std::string* prefix, int32_t numbering);
TextAttachedSymbol* MakeTextAttachedSymbol(int32_t part, int32_t alternate, std::string* name);
TextAttachedPattern* MakeTextAttachedPattern(int32_t number, std::string* name, int32_t padCount,
                                             TextPadPinList* map);
// The pairs of one pad number with its pins appended to the map; null (error 5310, all freed)
// when memory runs out.
TextPadPinList* JoinTextPadPins(TextPadPinList* map, int32_t padNumber, TextPadPinList* pins);
// A pin designator appended to a pin list (pad index still open).
TextPadPinList* AppendTextPadPin(TextPadPinList* pins, std::string* pin);

TextLayerAttrs* MakeTextLayerAttrs(std::string* layer, TextObjectList* attributes);
TextGraphicsRef* MakeTextGraphicsRef(std::string* name, TextObjectList* attributes);
// The object appended to the list; an empty object leaves the list as it is.
TextObjectList* AppendTextObject(TextObjectList* list, DrawObj* object);

// The design's attributes become those of the list (taken).
void SetTextGlobalAttrs(TextObjectList* attributes);
// A schematic part of the file, for a viewer that does not build schematics, is read for its
// form only: while it lasts, the builders look up no styles or nets and report nothing about
// them.
void EnterTextSchematic();
void LeaveTextSchematic();
bool InTextSchematic();
