// What the properties dialogs of design objects share: lengths shown and read in the
// configured display unit, and the name of the object's net.
#pragma once

#include <cstdint>
#include <string>

class DialogItemHelpers;

// The configuration's display unit as a formatting code: 0 mil, 1 inch, 2 mm, 3 cm, 4 raw
// database units for any other setting. Without a configuration (an internal error) mil.
int32_t DialogUnitCode();

// The length in the display unit, at most size - 1 characters; empty for the mixed value -1
// and for a length that cannot be formatted.
std::string DialogLengthText(double value, bool withSuffix, int32_t size = 128);

// An area in square design units as "%0.2f" with the squared display unit's suffix (none for
// raw units); empty when the suffix text is missing.
std::string DialogAreaText(double area);

// A typed length; the display unit applies when the text has no suffix.
bool ReadDialogLength(const std::string& text, int32_t* value);

// The net's name (at most 30 characters) in the name control; an object on no net (index
// below 1) leaves the name and its label empty and disabled.
void ShowNetNameItem(DialogItemHelpers& dialog, int32_t netIndex, uint32_t nameId,
                     uint32_t labelId);
