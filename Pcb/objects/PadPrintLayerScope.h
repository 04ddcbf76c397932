// What drawing the pads of one printed layer reads of the display and the port, read once for
// all of them: the layer's colours, the display's drawing modes and the port's small lengths
// are the same for every pad of the layer, and each read goes through the display's hooks or
// the port's mapping. Open a scope only around drawing pads on the layer, with the port and
// the display left as they are until it closes; a pad drawn on another layer or port while it
// is open reads its own.
#pragma once

#include <cstdint>

class APort;

class PadPrintLayerScope {
public:
    PadPrintLayerScope(const APort* port, int32_t layerNumber);
    ~PadPrintLayerScope();
    PadPrintLayerScope(const PadPrintLayerScope&) = delete;
    PadPrintLayerScope& operator=(const PadPrintLayerScope&) = delete;

private:
    bool owns_ = false;
};
