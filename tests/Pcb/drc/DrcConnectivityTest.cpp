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

// The cases lay traces, pads and polygons on a built board, run the connectivity check and compare
// the rule ids of the markers it leaves. Check() resets the manager before it runs, so the ids
// read afterwards come from that run alone. The switch for pads of one component is static and
// shared by the whole program, so the fixture saves it on entry and restores it on exit.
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

    // Coordinates are in mils; the trace is 10 mil wide and lies on the top layer. Net 0 makes a
    // trace without a net.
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
    // The bridge ends exactly where the two netted traces end, at x 100 and x 300. It touches both
    // nets, yet one marker is expected and not one for each contact.
    Trace(100, 0, 300, 0, 0);
    Check();
    EXPECT_EQ(Rules(DrcMgr::kConnectivity), std::vector<int32_t>{59});
}

TEST_F(DrcConnectivityTest, CrossingTracesOfTwoNetsAreAShort) {
    const int32_t a = AddNet("A").GetIndex();
    const int32_t b = AddNet("B").GetIndex();
    Trace(0, 0, 200, 0, a);
    // The traces cross at 100, 0, where neither has an end, so the short has to be found from the
    // copper along their length and not from shared end points.
    Trace(100, -100, 100, 100, b);
    Nets().RebuildAfterLoad();
    Check();
    EXPECT_EQ(Rules(DrcMgr::kConnectivity), std::vector<int32_t>{59});
}

TEST_F(DrcConnectivityTest, UnnettedComponentPadsJoinedByCopperAreAnIslandInAFullRunOnly) {
    const PadViaStyle* style = AddStyle(ObjKind::kPadStyle, "P60", PadShape::kEllipse, 60, 60, 30);
    const Cmponent* part = Define("R", 2);
    // The pads are 60 mil wide and 300 mil apart, which leaves 240 mil between them. Only the
    // trace added next can join them.
    Pattern* r1 = Place(part, "FP", "R1", builtboard::P(0, 0), style,
                        {builtboard::P(0, 0), builtboard::P(300, 0)});
    Line* join = Trace(0, 0, 300, 0, 0);
    Check();
    EXPECT_EQ(Rules(DrcMgr::kConnectivity), std::vector<int32_t>{61});

    // Both the component and the trace are listed as changed, so the empty result comes from the
    // online run itself and not from objects being left out. Such a run is framed by BeginOnline()
    // and EndOnline(), which Check() does not call.
    DrcChangedObjects changed;
    changed.Add(r1);
    changed.Add(join);
    Mgr().Reset();
    Mgr().BeginOnline(changed);
    Mgr().CheckConnectivity(true, nullptr);
    Mgr().EndOnline();
    EXPECT_TRUE(Rules(DrcMgr::kConnectivity).empty());
}

TEST_F(DrcConnectivityTest, TouchingPadsOfOneComponentCountOnlyWhileTheSwitchIsOn) {
    const PadViaStyle* style = AddStyle(ObjKind::kPadStyle, "P60", PadShape::kEllipse, 60, 60, 30);
    const Cmponent* part = Define("C", 2);
    // The pads are 60 mil wide with centres 50 mil apart, so they overlap by 10 mil.
    Place(part, "FP", "C1", builtboard::P(0, 0), style,
          {builtboard::P(0, 0), builtboard::P(50, 0)});
    DrcMgr::sameComponentCheck = 0;
    Check();
    EXPECT_TRUE(Rules(DrcMgr::kConnectivity).empty());
    DrcMgr::sameComponentCheck = 1;
    Check();
    EXPECT_FALSE(Rules(DrcMgr::kConnectivity).empty());
    // The number of markers is left open; what counts is that they all carry rule 57.
    for (const int32_t rule : Rules(DrcMgr::kConnectivity)) {
        EXPECT_EQ(rule, 57);
    }
}

TEST_F(DrcConnectivityTest, NetsJoinedThroughACopperTieOfTheirTieValueAreNoShort) {
    PcbNet& a = AddNet("A");
    PcbNet& b = AddNet("B");
    AddRule(a.GetAttrs(), PcbNet::kNetTieAttr, "T1");
    // The two tie values differ only in case, and the nets still have to end up in one group.
    AddRule(b.GetAttrs(), PcbNet::kNetTieAttr, "t1");
    Trace(0, 0, 100, 0, a.GetIndex());
    Trace(200, 0, 300, 0, b.GetIndex());
    auto* tie = new PcbPoly();
    tie->SetLayer(PcbLayerMgr::kTop);
    tie->SetTie(1);
    tie->SetTieName("T1");
    // The tie reaches from x 90 to x 210. It covers the ends of both traces, at 100 and 200, which
    // do not touch each other.
    ASSERT_TRUE(tie->SetRectangle(builtboard::P(90, -20), builtboard::P(210, 20)));
    Add(tie);
    Check();
    EXPECT_TRUE(Rules(DrcMgr::kConnectivity).empty());
    EXPECT_TRUE(Rules(DrcMgr::kNetRules).empty());
    // The check also writes its result into the objects: both nets and the polygon get the same
    // group number, and that number is above 0.
    EXPECT_GT(a.tieGroup, 0);
    EXPECT_EQ(b.tieGroup, a.tieGroup);
    EXPECT_EQ(tie->tieGroup, a.tieGroup);

    // Another tie value joins them no longer: the tie touches a net it does not tie.
    tie->SetTieName("T2");
    Check();
    EXPECT_NE(Rules(DrcMgr::kConnectivity), std::vector<int32_t>{});
}

}  // namespace
