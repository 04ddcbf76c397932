// What the wires, junctions, bus entries and ports share as members of a schematic net: joining
// and leaving the net their id names (through the netlist manager), and the colour their state
// gives them when they draw.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/Dc.h"

class APort;
class DrawObj;
class Net;
class Symbol;

// Into the net of the object's id as a routed member; an id that names no net stays with the
// object, which then joins nothing.
void AttachToSchNet(DrawObj& obj);
void DetachFromSchNet(DrawObj& obj, int32_t flag);

// The owners of the net's pins that are sheet connectors, one entry per pin, in member order.
void CollectSheetConnectorsOf(const Net& net, std::vector<Symbol*>& out);

// The colour of a net member that draws itself: white with the XOR operation while dragged,
// else the selection colour, its highlight, the fixed colour where fixed objects show, or the
// sheet's colour entry, dimmed while the display dims; the background when erasing. The port's
// raster operation before the call is kept in oldRop.
plat::Colour SchMemberColour(const DrawObj& obj, APort& port, bool erasing, int16_t sheet,
                             int32_t entry, int32_t& oldRop);
