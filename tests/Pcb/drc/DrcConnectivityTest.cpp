// The connectivity check of the board: shorts, unnetted copper, pad islands, components' own
// pads and copper ties, judged through the copper that touches.
#include "Pcb/drc/DrcConnectivity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/drc/DrcMgr.h"
#include "Pcb/objects/PcbPoly.h"
#include "cmn/docobjects/InfoPt.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"

namespace {

class DrcConnectivityTest : public builtboard::BuiltBoard {
protected:
    DrcConnectivityTest() {
        DrcMgr::InitChecks();
        EXPECT_TRUE(design.CreateDrcMgr());
        saved_ = DrcMgr::sameComponentCheck;
    }
    ~DrcConnectivityTest() override { DrcMgr::sameComponentCheck = saved_; }

    DrcMgr& Mgr() { return *design.drcMgr; }

    // The rule ids of the markers of the category's list, in order.
    std::vector<int32_t> Rules(int32_t category) {
        std::vector<int32_t> rules;
        if (const DrcMgr::ViolationList* list = Mgr().GetViolationList(category)) {
            for (const InfoPoint* marker : *list) {
                rules.push_back(marker->rule);
            }
        }
        return rules;
    }

    void Check(bool online = false) {
        Mgr().Reset();
        Mgr().CheckConnectivity(online, nullptr);
    }

    Line* Trace(double x1, double y1, double x2, double y2, int32_t net) {
        return AddLine(PcbLayerMgr::kTop, builtboard::P(x1, y1), builtboard::P(x2, y2),
                       builtboard::Mil(10), net);
    }

    uint8_t saved_ = 0;
};

TEST_F(DrcConnectivityTest, ANetlessTraceTouchingTwoNetsIsOneShort) {
    const int32_t a = AddNet("A").GetIndex();
    const int32_t b = AddNet("B").GetIndex();
    Trace(0, 0, 100, 0, a);
    Trace(300, 0, 400, 0, b);
    Line* bridge = Trace(100, 0, 300, 0, 0);
    Check();
    EXPECT_EQ(Rules(DrcMgr::kConnectivity), std::vector<int32_t>{59});
}

TEST_F(DrcConnectivityTest, CrossingTracesOfTwoNetsAreAShort) {
    const int32_t a = AddNet("A").GetIndex();
    const int32_t b = AddNet("B").GetIndex();
    Trace(0, 0, 200, 0, a);
    Trace(100, -100, 100, 100, b);
    Nets().RebuildAfterLoad();
    Check();
    EXPECT_EQ(Rules(DrcMgr::kConnectivity), std::vector<int32_t>{59});
}

}  // namespace
