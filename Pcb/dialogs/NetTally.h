// The counts and lengths of a board net's members that the net page and the net information
// dialog show: pads over the nodes; vias, traces, arcs, board polygons and copper pours over
// the routed members, with the routed, connection and Manhattan lengths.
#pragma once

#include <cstdint>

class Net;

struct NetTally {
    int32_t pads = 0;
    int32_t vias = 0;
    int32_t lines = 0;
    int32_t arcs = 0;
    int32_t polygons = 0;
    int32_t pours = 0;
    double routed = 0;
    double selectedRouted = 0;
    double connection = 0;
    double selectedConnection = 0;
    double manhattan = 0;
};

// Patterns and planes are passed over; any other kind is an internal error.
NetTally TallyNetMembers(const Net& net);
