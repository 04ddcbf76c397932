// Shared pieces of the polygon object tests: a display manager with distinct colours, an
// exchange channel that writes its items down, and a drawing context over a
// recording port with a design that has a net manager.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cmn/APort.h"
#include "cmn/ConfigMgr.h"
#include "cmn/Design.h"
#include "cmn/ExchangeChannel.h"
#include "cmn/Line.h"
#include "cmn/MorvPoly.h"
#include "tests/cmn/PortFixtures.h"
#include "tests/cmn/TextCollector.h"
#include "tests/support/ScopedCurrentContext.h"

namespace test {

inline std::unique_ptr<MorvelPoly> MakePoly(const std::vector<AppPoint>& points) {
    auto poly = std::make_unique<MorvelPoly>();
    poly->SetPolygon(AppPoly(points), false);
    return poly;
}

inline std::vector<AppPoint> PointsOf(const AppPoly& poly) {
    std::vector<AppPoint> points;
    poly.GetPoints(points);
    return points;
}

// Net 7 is "GND" in blue; layers are green, selection white, fixed objects grey.
class PolyDisplay : public DisplayMgrHooks {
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

// Writes each item down as "type: v1 v2 ... @context"; refuses after refuseAfter calls.
class RecordingChannel : public ExchangeChannel {
public:
    bool BeginItem(int32_t type) override {
        current = std::to_string(type) + ":";
        return Allow();
    }
    bool PutInt(int32_t value) override {
        current += " " + std::to_string(value);
        return Allow();
    }
    bool PutFlag(uint8_t value) override {
        current += " f" + std::to_string(value);
        return Allow();
    }
    bool EndItem(void* context) override {
        items.push_back(current + (context != nullptr ? " @ctx" : ""));
        return Allow();
    }
    std::vector<std::string> items;
    std::string current;
    int refuseAfter = -1;

private:
    bool Allow() {
        if (refuseAfter == 0) {
            return false;
        }
        --refuseAfter;
        return true;
    }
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

// A drawing port mapped 100 units to the pixel over a recording context, current with a view
// and a design that has a net manager; the polygon edit state is reset around each test.
class PolyDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        design.netMgr = reinterpret_cast<NetMgr*>(&netMgrStandIn);
        MapHundredUnitsPerPixel(port);
        ASSERT_TRUE(port.BeginDraw());
        window.dc.Clear();
        MorvelPoly::ResetEditState();
        VPolyObj::ResetEditState();
    }
    void TearDown() override {
        port.EndDraw();
        design.netMgr = nullptr;
        MorvelPoly::ResetEditState();
        VPolyObj::ResetEditState();
    }
    std::string Log() const { return window.dc.Text(); }
    bool Logged(const std::string& piece) const { return Log().find(piece) != std::string::npos; }

    RecordingWindow window;
    APort port{&window, APort::kKindWindow};
    PolyDisplay display;
    ScopedDisplayHooks scopedDisplay{&display};
    Design design;
    int netMgrStandIn = 0;
    int viewStandIn = 0;
    ScopedCurrentContext ctx{reinterpret_cast<AView*>(&viewStandIn), &port, &design};
};

}  // namespace test
