// Shared pieces of the polygon object tests: an exchange channel that writes its items down, and a
// drawing context over a recording port with a design that has a net manager.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cmn/APort.h"
#include "cmn/Design.h"
#include "cmn/ExchangeChannel.h"
#include "cmn/Line.h"
#include "cmn/MorvPoly.h"
#include "tests/cmn/DisplayFixtures.h"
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
    TestDisplay display;
    ScopedDisplayHooks scopedDisplay{&display};
    Design design;
    int netMgrStandIn = 0;
    int viewStandIn = 0;
    ScopedCurrentContext ctx{reinterpret_cast<AView*>(&viewStandIn), &port, &design};
};

}  // namespace test
