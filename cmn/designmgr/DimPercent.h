// The dim percentage typed on a design manager's button bar.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The percentage a typed text gives, or -1 when it is not one (digits only, 0 to 100; blanks
// at both ends do not count; empty is 0).
int32_t ParseDimPercent(const std::string& text);

// The percentage of a typed text; when it is none, the program's message badMessageId in an
// error box and nothing.
std::optional<int32_t> ReadDimPercent(const std::string& text, uint32_t badMessageId);
