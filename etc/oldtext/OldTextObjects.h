// What older text schematics' records become in any design: texts and attributes with the
// stroke-font styles the format implies, graphic lines, and the justification and rotation its
// text codes carry. Coordinates are internal units.
#pragma once

#include <cstdint>

class Attr;
class Line;
class MorvelText;

// Justification in the high four bits of a text code, rotation (tenths of a degree) in the low.
int32_t OldTextJustification(int32_t code);
int32_t OldTextRotation(int32_t code);

// The "T:H%dW%d" style of the height and stroke width (mils) in the current design's text
// styles, found or added; -1 when it cannot be made (a name of 21 characters or more too).
int32_t MakeTextStyle(int32_t heightMils, int32_t widthMils);
// The attribute style: large (message 2893) or small (message 2894).
int32_t MakeAttributeStyle(bool large);
// Attribute types that take the large style.
bool IsLargeAttributeType(int64_t type);

// A text of the record's size (mils) and stroke width, its anchor shifted along its rotation by
// 7/32 of its height; null after a failure.
MorvelText* CreateText(const char* text, int32_t sizeMils, int32_t strokeMils, int32_t x,
                       int32_t y, int32_t code);
// An attribute with the attribute style, its anchor shifted 4 mil (large) or 2 mil along its
// rotation; null after a failure (a missing name gives box 5360).
Attr* CreateAttributeText(const char* name, const char* value, bool large, int32_t x, int32_t y,
                          int32_t code);
// The line between the points: 20 mil wide when wide is 1, else 10 mil; pen 1 dashed, 2 dotted,
// any other solid.
void CreateLine(Line& line, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t pen,
                int32_t wide);
