// The texts of an attribute the older database import makes.
#pragma once

#include <cstddef>

class Attr;

// The attribute's name, then its value, as SetName and SetValue give them, measured once for
// its style where it stands (the placeholder text the name brings is never measured); false as
// either would fail.
bool SetAttrNameAndValue(Attr& attr, const char* name, const char* value);

// The value rounded to a whole number as printf's "%.0lf" writes it into the buffer (cut as
// printf cuts what does not fit).
void WriteWholeNumber(double value, char* buffer, size_t size);
