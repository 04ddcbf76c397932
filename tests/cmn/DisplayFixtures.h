// A display manager with distinct colours for the drawing tests, its installer, and the
// configuration that writes design text in mil.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/ConfigMgr.h"
#include "cmn/Line.h"

namespace test {

// Net 7 is "GND" in blue; layers are green, selection white, fixed objects grey.
class TestDisplay : public DisplayMgrHooks {
public:
    bool IsDimming() override { return dimming; }
    plat::Colour DimColor(plat::Colour) override { return 0x101010; }
    bool IsMergeDrawing() override { return merge; }
    bool IsXorDrawing() override { return xorDrawing; }
    bool IsOutlineOnly() override { return outlineOnly; }
    plat::Colour BackgroundColor() override { return 0x000000; }
    plat::Colour SelectionColor() override { return 0xFFFFFF; }
    plat::Colour PaletteColor(uint8_t) override { return 0x0000FF; }
    plat::Colour GetLayerColor(int16_t, int32_t entry) override {
        lastEntry = entry;
        return 0x00FF00;
    }
    bool GetNetColor(int32_t net, plat::Colour& c) override {
        c = 0xFF0000;
        return net == 7;
    }
    bool GetNetName(int32_t net, std::string& name) override {
        name = "GND";
        return net == 7;
    }
    bool dimming = false;
    bool merge = false;
    bool xorDrawing = false;
    bool outlineOnly = false;
    int32_t lastEntry = -1;
};

class ScopedDisplayHooks {
public:
    explicit ScopedDisplayHooks(DisplayMgrHooks* h) : previous_(SetDisplayMgrHooks(h)) {}
    ~ScopedDisplayHooks() { SetDisplayMgrHooks(previous_); }
    ScopedDisplayHooks(const ScopedDisplayHooks&) = delete;
    ScopedDisplayHooks& operator=(const ScopedDisplayHooks&) = delete;

private:
    DisplayMgrHooks* previous_;
};

// Design text in mil.
struct ScopedMilConfig {
    ScopedMilConfig() : previous(GetConfigMgr()) {
        config.m_nDisplayUnits = 0;
        SetConfigMgr(&config);
    }
    ~ScopedMilConfig() { SetConfigMgr(previous); }
    ConfigMgr config;
    ConfigMgr* previous;
};

}  // namespace test
