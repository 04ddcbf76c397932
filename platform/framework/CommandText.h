// What a command says of itself: its resource string holds the prompt the message bar shows
// while the pointer rests on its menu item or button, then a line feed and its tool tip.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

// The part before the first line feed; empty when the current resource module has no string.
std::string CommandPrompt(uint32_t commandId);
// The part between the first line feed and the second (or the end); empty when the string has
// no line feed or there is none.
std::string CommandTip(uint32_t commandId);

}  // namespace plat
