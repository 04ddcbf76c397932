// Small window utilities beside the error boxes: resource strings into a caller's buffer.
#pragma once

#include <cstdint>
#include <string>

// Copies the resource string with the id into the buffer: at most size - 1 characters and a
// terminator. False, buffer untouched, when the id has no string or the string is empty; a
// missing buffer or a size below 1 is an internal error.
bool LoadStringToBuffer(uint32_t id, char* buffer, int32_t size);

// The resource string with the id; a missing id is an internal error and gives "".
std::string LoadResString(uint32_t id);
