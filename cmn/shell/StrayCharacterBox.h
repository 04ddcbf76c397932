// The box both older text readers show for characters their scanners drop: one box for a run
// of the same character, which says how many there were.
#pragma once

#include <cstdint>

namespace plat {
class Window;
}

// Error box 5016 for a single character; for a run, error box 5014 with its length and the line
// where it begins. A control character shows as '?' beside its code.
void ShowStrayCharacters(const plat::Window* owner, char c, int64_t count, int32_t line);
