// Windows that lend a port a recording or raster device context, and a port mapped so that
// 100 world units are one pixel: world (x, y) lands on device (x / 100, 100 - y / 100).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cmn/APort.h"
#include "platform/graphics/RecordingDc.h"

namespace test {

class RecordingWindow : public PortWindow {
public:
    explicit RecordingWindow(plat::DeviceCaps caps = {100, 100, 96, 96}) : dc(caps) {}
    plat::Dc* AcquireDc() override {
        ++acquired;
        return available ? &dc : nullptr;
    }
    bool ReleaseDc(plat::Dc* d) override {
        ++released;
        return d == &dc;
    }
    plat::RecordingDc dc;
    bool available = true;
    int acquired = 0;
    int released = 0;
};

// Installs port hooks for the lifetime of the object.
class ScopedPortHooks {
public:
    explicit ScopedPortHooks(PortHooks* hooks) : previous_(SetPortHooks(hooks)) {}
    ~ScopedPortHooks() { SetPortHooks(previous_); }
    ScopedPortHooks(const ScopedPortHooks&) = delete;
    ScopedPortHooks& operator=(const ScopedPortHooks&) = delete;

private:
    PortHooks* previous_;
};

// Device (0, 0, 100, 100) over world (0, 0, 10000, 10000).
inline void MapHundredUnitsPerPixel(APort& port) {
    port.SetDeviceWindow(0, 0, 100, 100);
    port.SetWorldWindow(0, 0, 10000, 10000, false);
    port.isMapped = true;
}

}  // namespace test
