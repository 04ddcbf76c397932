// Texts of the selection tools: resource strings, loaded and formatted with checked arguments.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "cmn/shell/ErrorBx.h"

// The resource string; empty (after the loader's report) when the id has none.
std::string LoadSelectText(uint32_t id);
// The resource format string filled with the arguments.
std::string FormatSelectText(uint32_t id, std::initializer_list<MessageArg> args);
// A length in the display unit with its default decimals, without the unit's suffix.
std::string LengthText(int32_t length);
