// The names of the electrical pin types 0 to 10 of component pins, from the resource strings.
#pragma once

#include <cstdint>
#include <string>

// Types 1 to 10 have a string each; every other value has the one of type 0.
uint32_t PinTypeNameId(int32_t type);
// The name into the buffer (at most size - 1 characters); false, an internal error, when the
// string is missing or empty.
bool PinTypeNameToBuffer(int32_t type, char* buffer, int32_t size);
std::string PinTypeName(int32_t type);
