// The design-information fields of a text design file: texts on a layer or a title sheet that
// show one item of the design's information.
#pragma once

#include <cstdint>
#include <string>

class AppPoint;
class DrawObj;

inline constexpr uint32_t kTextSheetNumberField = 5293;
inline constexpr uint32_t kTextSheetCountField = 5294;

// The field of a bare word's kind (8001..8008).
DrawObj* MakeTextFieldOfKind(int32_t kind);
// "SHEETNUMBER" or "NUMSHEETS" (count): sheet fields, which a board has no place for. Null with
// warning 5293 or 5294.
DrawObj* MakeTextSheetField(bool count);
// A note ("(NOTE") or revision-note ("(REVISIONNOTE") field holding the note's number.
DrawObj* MakeTextNoteField(bool revision, int32_t number);
// A field by name: its kind from the field-name registry, else a user field of that name.
// Takes the name.
DrawObj* MakeTextNamedField(std::string* name);
// Places the field with its style (unknown: warning 5286 and the default style), justification,
// location, rotation and flip. A null field, and a sheet field (layer number or count), place
// nothing and are no failure. Sets failed (error 5310) when there is no location. Takes every
// pointer argument.
DrawObj* PlaceTextField(DrawObj* field, AppPoint* location, int32_t rotation, int32_t flipped,
                        int32_t justify, std::string* style, bool* failed);
