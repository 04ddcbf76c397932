// The Gerber apertures, aperture assignments and CAM queues of generated boards.
#pragma once

#include <string>

class PcbDesign;

namespace boardgen {

// Four apertures (a round flash, a turned and offset draw, a regular polygon and a thermal),
// two assignments, and a Gerber and an NC drill CAM queue entry. False, with the reason, when a
// manager refuses. Drill symbol display configurations are left out: making one takes the
// display manager, which the generator's programs do not have.
bool AddGerberItems(PcbDesign& design, std::string* error);

}  // namespace boardgen
