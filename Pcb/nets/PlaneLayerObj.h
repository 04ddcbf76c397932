// The plane that stands for a whole plane layer bound to a net: a 60-inch square on the layer,
// without dividing lines; it lives only in its net's connectivity graph.
#pragma once

#include "Pcb/objects/Plane.h"

class PlaneLayerObj : public Plane {
public:
    static constexpr uint8_t kRecordType = 81;
    static constexpr int32_t kSide = 152400000;

    PlaneLayerObj(int16_t layer, int32_t netIndex);
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
};
