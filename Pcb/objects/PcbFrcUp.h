// A placed pattern replaced on the board by a pattern freshly built from its library
// component: the designator, placement, graphics choice and net connections carry over, the
// dimensions that measured the old one let go of it, and every board change is recorded in
// the net manager's undo history.
#pragma once

#include <cstdint>

class Cmponent;
class Pattern;

// The new pattern lies at the origin, unrotated, on the top side. On success the board holds
// it in place of the old one (which the caller keeps); changed is set when a connection could
// not be carried over or pads joined inside the component moved nets. False (board unchanged,
// the new pattern still the caller's) when the new pattern does not fit the workspace.
bool ForceUpdatePattern(Pattern* oldPattern, Pattern* newPattern, const Cmponent* component,
                        bool& changed, const char* refDes);
