// The clearance pair test: overlaps and shortfalls of pads, vias, lines and keepouts, the
// 0.1 mil tolerance, turned pads confirmed on their exact polygon, the board outline measured
// as a hairline, and a check started inside another one.
#include "Pcb/drc/DrcMgr.h"

#include <gtest/gtest.h>

#include <vector>

#include "Pcb/drc/DrcViolation.h"
#include "Pcb/objects/LineKeep.h"
#include "Pcb/rules/PcbPourRuleChecker.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"
#include "tests/support/AssertRecorder.h"

namespace {


using builtboard::P;

// Builds small boards whose gaps can be worked out by hand, runs one clearance check on them and
// compares the records that come back. The fixture sets up the rules and two round styles, and
// each test places its objects, passes the shared list to a check and reads it through Records().
// Checks append to that list, so a test that measures several cases frees it between rounds. Later
// tests drive the same manager in online mode, through its marks and through the pour checker.
class DrcPairTest : public builtboard::BuiltBoard {
protected:
    DrcPairTest() {
        for (const int32_t rule : {PcbRulesMgr::kDefaultClearance, PcbRulesMgr::kPadToPad,
                                   PcbRulesMgr::kPadToLine, PcbRulesMgr::kLineToLine,
                                   PcbRulesMgr::kPadToVia, PcbRulesMgr::kViaToLine,
                                   PcbRulesMgr::kViaToVia}) {
            AddRule(*design.GetAttrMgr(), rule, "10mil");
        }
        // Runs once all seven rules are in. A test that adds a rule of its own has to call it
        // again, as the board outline test does.
        rules().RecomputeMaxClearance();
        padStyle = AddStyle(ObjKind::kPadStyle, "ROUND20", PadShape::kEllipse, 20, 20, 0);
        viaStyle = AddStyle(ObjKind::kViaStyle, "VIA20", PadShape::kEllipse, 20, 20, 10);
    }
    // The list holds plain pointers to its records, so whatever the last check left in it is freed
    // here.
    ~DrcPairTest() override { DrcMgr::FreeViolations(list); }

    PcbRulesMgr& rules() { return *dynamic_cast<PcbRulesMgr*>(design.rulesMgr); }
    DrcMgr& drc() { return *design.drcMgr; }

    // Makes pads and vias alike: the kind and the style decide which one it is. Without a style
    // the 20 mil round pad is used, and net 0 stands for no net given.
    PadVia* AddPad(const AppPoint& at, int32_t net = 0, const PadViaStyle* style = nullptr,
                   int32_t kind = ObjKind::kPad) {
        const PadViaStyle* use = style != nullptr ? style : padStyle;
        // The object refers to its style by index, so the style must already have been added to
        // the design.
        auto* pad = new PadVia(kind, static_cast<uint16_t>(use->GetIndex()), at, 1);
        pad->SetNetIndex(net);
        return Add(pad);
    }

    // Copies the records by value, so a result stays readable after the list is freed. The object
    // pointers inside the copies still point at the board's own objects.
    std::vector<DrcViolation> Records() {
        std::vector<DrcViolation> out;
        for (MorvelSList::Node* node = list.GetHead(); node != nullptr; node = node->next) {
            out.push_back(*static_cast<DrcViolation*>(node->item));
        }
        return out;
    }

    PadViaStyle* padStyle = nullptr;
    PadViaStyle* viaStyle = nullptr;
    MorvelSList list;
};

// Each pad has a radius of 10 mil and the centres are 20 mil apart, so the edges just meet with a
// gap of 0. Sharing a net does not excuse this: contact is reported as an overlap, not as a
// clearance shortfall.
TEST_F(DrcPairTest, TwoTouchingPadsOfOneNetGiveOneOverlap) {
    const int32_t net = AddNet("A").GetIndex();
    PadVia* a = AddPad(P(0, 0), net);
    PadVia* b = AddPad(P(20, 0), net);
    drc().CheckPair(a, b, PcbLayerMgr::kTop, list, nullptr, false);
    const auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, DrcViolation::kOverlap);
    EXPECT_EQ(records[0].actual, 0);
    EXPECT_EQ(records[0].second, b);
}

TEST_F(DrcPairTest, ShortfallsBelowTheToleranceAreNotViolations) {
    // Vias 20 mil across: centres 20 mil plus the rule apart just meet it.
    const struct {
        int32_t closer;  // units closer than the rule
        size_t records;
    } cases[] = {{127, 0}, {254, 1}, {0, 0}};
    for (const auto& c : cases) {
        // Vias of earlier rounds stay on the board, but CheckPair measures just the two objects it
        // is given, so clearing the list is enough to start afresh.
        DrcMgr::FreeViolations(list);
        PadVia* a = AddPad(P(0, 0), 0, viaStyle, ObjKind::kVia);
        // The position at 100 mil is provisional. The required clearance is asked for the finished
        // pair first, and the via is then moved to suit it.
        PadVia* b = AddPad(P(100, 0), 0, viaStyle, ObjKind::kVia);
        const int32_t required = rules().GetClearance(a, b, PcbLayerMgr::kTop);
        // Two radii of 10 mil plus the required clearance would meet the rule exactly; subtracting
        // the shortfall brings the via that much too close. With 127 units missing nothing is
        // reported, with 254 one record is. The bounds must follow the new location before the
        // pair is measured.
        b->location = AppPoint(builtboard::Mil(20) + required - c.closer, 0);
        b->UpdateBounds();
        drc().CheckPair(a, b, PcbLayerMgr::kTop, list, nullptr, false);
        const auto records = Records();
        ASSERT_EQ(records.size(), c.records) << c.closer;
        if (c.records == 1) {
            EXPECT_EQ(records[0].kind, DrcViolation::kClearance);
            EXPECT_EQ(records[0].required, required);
            EXPECT_NEAR(records[0].actual, required - c.closer, 2);
            // Where the required value came from.
            EXPECT_FALSE(records[0].explanation.empty());
        }
    }
}

// The keepout runs along x = 50 and crosses the trace at (50, 0), where the pad also sits. All
// three calls add to one list, so the single record shows that the pad is passed over whichever
// way round the pair is given.
TEST_F(DrcPairTest, KeepoutsKeepOutTracesButNotPads) {
    auto* keepout = new LineKeepout(P(50, -50), P(50, 50));
    keepout->SetLayer(PcbLayerMgr::kTop);
    Add(keepout);
    Line* line = AddLine(PcbLayerMgr::kTop, P(0, 0), P(100, 0));
    PadVia* pad = AddPad(P(50, 0));

    drc().CheckPair(line, keepout, PcbLayerMgr::kTop, list, nullptr, false);
    drc().CheckPair(pad, keepout, PcbLayerMgr::kTop, list, nullptr, false);
    drc().CheckPair(keepout, pad, PcbLayerMgr::kTop, list, nullptr, false);
    const auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].first, line);
    EXPECT_EQ(records[0].kind, DrcViolation::kClearance);
    // The 10 mil rules play no part against a keepout: the required distance is 0, and the trace
    // is reported because it lies on the keepout.
    EXPECT_EQ(records[0].required, 0);
    EXPECT_EQ(records[0].actual, 0);
}

// A 40 by 20 mil pad turned by 45 degrees reaches 21.2 mil from its centre along each axis. With a
// 10 mil clearance the via's centre is about 30 mil out along the normal, at (-21.2, 21.2), which
// is the corner of the pad's bounding box. Judged by boxes the two would collide, while the real
// edges are nearly 10 mil apart.
TEST_F(DrcPairTest, ATurnedPadIsJudgedOnItsExactShape) {
    PadViaStyle* oblong = AddStyle(ObjKind::kPadStyle, "RECT40", PadShape::kRect, 40, 20, 0);
    // A via beside the long edge of a pad turned by 45 degrees, along that edge's normal.
    const double nx = -0.70710678;
    const double ny = 0.70710678;
    const struct {
        int32_t gap;  // units closer than the rule, from the exact edge
        size_t records;
    } cases[] = {{100, 0}, {600, 1}};
    for (const auto& c : cases) {
        DrcMgr::FreeViolations(list);
        PadVia* pad = AddPad(P(0, 0), 0, oblong);
        // Rotation is held in tenths of a degree, and the bounds have to be brought up to date
        // after it changes.
        pad->rotation = 450;
        pad->UpdateBounds();
        // This via exists only to ask which clearance applies between such a pad and a via. It is
        // not part of the pair that is checked.
        PadVia* probe = AddPad(P(500, 500), 0, viaStyle, ObjKind::kVia);
        const int32_t gap = rules().GetClearance(pad, probe, PcbLayerMgr::kTop) - c.gap;
        // Distance between the centres: half the pad's short side, the wanted gap, then the via's
        // radius.
        const double along = builtboard::Mil(10) + gap + builtboard::Mil(10);
        PadVia* via = AddPad(AppPoint(static_cast<int32_t>(nx * along), static_cast<int32_t>(ny * along)),
                             0, viaStyle, ObjKind::kVia);
        drc().CheckPair(pad, via, PcbLayerMgr::kTop, list, nullptr, false);
        const auto records = Records();
        ASSERT_EQ(records.size(), c.records) << c.gap;
        if (c.records == 1) {
            // The leeway of 60 units is a tenth of the 600 taken off the rule, so the measured
            // value has to be the gap to the exact edge.
            EXPECT_NEAR(records[0].actual, gap, 60);
        }
    }
}

// The arc starts at angle 0, so its centre line passes through (100, 0). The pad's centre is at x
// = 85 and its edge at 95, which leaves 5 mil to the centre line. Drawn 40 mil wide, the arc would
// begin at x = 80 and cover most of the pad, giving an overlap instead of this shortfall.
TEST_F(DrcPairTest, TheBoardOutlineIsMeasuredAsAHairline) {
    AddRule(*design.GetAttrMgr(), PcbRulesMgr::kBoardEdge, "10mil");
    rules().RecomputeMaxClearance();
    // A wide outline arc: its drawn width would swallow the pad, its centre line does not.
    AddArc(PcbLayerMgr::kBoard, P(0, 0), builtboard::Mil(100), 0, 900, builtboard::Mil(40));
    PadVia* pad = AddPad(P(100 - 10 - 5, 0));
    // Just the pad is passed in; the check finds the outline on the board layer by itself.
    drc().CheckBoardEdge(pad, list, nullptr);
    // Once on each copper layer of the pad, top first.
    const auto records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].layer, PcbLayerMgr::kTop);
    EXPECT_EQ(records[1].layer, PcbLayerMgr::kBottom);
    EXPECT_EQ(records[0].kind, DrcViolation::kClearance);
    EXPECT_EQ(records[0].required, builtboard::Mil(10));
    EXPECT_NEAR(records[0].actual, builtboard::Mil(5), 60);
}

// Starts a pair test of its own whenever the rules ask for a net's class, as a message let
// through by a cancel dialog could.
class ReenteringClasses : public NetClassHooks {
public:
    // Members are initialised in the order they are declared, so the manager and both objects are
    // set before this object is installed as the hooks. The hooks it replaces are kept for the
    // destructor.
    ReenteringClasses(DrcMgr& drc, DrawObj* a, DrawObj* b)
        : drc_(drc), a_(a), b_(b), previous_(SetNetClassHooks(this)) {}
    // The former hooks go back first, so no class lookup can reach this object while it is being
    // taken apart.
    ~ReenteringClasses() override {
        SetNetClassHooks(previous_);
        DrcMgr::FreeViolations(inner);
    }
    // The net is ignored, since the call matters only as a moment in the middle of a running pair
    // test. Class 0 is returned so that the outer test can go on.
    int32_t GetNetClassIndex(int32_t) override {
        drc_.CheckPair(a_, b_, PcbLayerMgr::kTop, inner, nullptr, false);
        return 0;
    }
    // Kept apart from the fixture's list, so a record made by the nested test could not be
    // mistaken for one of the outer test.
    MorvelSList inner;

private:
    DrcMgr& drc_;
    DrawObj* a_;
    DrawObj* b_;
    NetClassHooks* previous_;
};

// The inner pair stands 10 mil apart with radii of 10 mil, so it would certainly give a record if
// it were tested. The outer pair stands 25 mil apart, which leaves a gap of 5 mil, below the 10
// mil rule.
TEST_F(DrcPairTest, APairTestInsideAnotherIsRefusedAndLeavesTheFirstIntact) {
    const int32_t net = AddNet("A").GetIndex();
    PadVia* a = AddPad(P(0, 0), net);
    PadVia* b = AddPad(P(25, 0), net);
    PadVia* c = AddPad(P(200, 0), net);
    PadVia* d = AddPad(P(210, 0), net);
    test::AssertRecorder asserts;
    // Built after the pads and right before the check, because from here on each class lookup
    // starts the nested test.
    ReenteringClasses classes(drc(), c, d);
    drc().CheckPair(a, b, PcbLayerMgr::kTop, list, nullptr, false);
    EXPECT_TRUE(asserts.Raised("Pcb/DrcMgr"));
    EXPECT_EQ(classes.inner.GetCount(), 0);
    const auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].first, a);
    EXPECT_EQ(records[0].second, b);
    EXPECT_NEAR(records[0].actual, builtboard::Mil(5), 2);
    // The running flag must be down again after the refusal, or later pair tests would be refused
    // as well.
    EXPECT_FALSE(DrcMgr::IsPairTestRunning());
}

// The near traces are centred 15 mil from the via and are 10 mil wide, so their edges touch its 10
// mil radius. The one at y = 100 leaves 85 mil and must not turn up. The top layer is reported
// before the bottom one.
TEST_F(DrcPairTest, NeighboursAreFoundOnEveryLayerOfAPad) {
    const int32_t netA = AddNet("A").GetIndex();
    const int32_t netB = AddNet("B").GetIndex();
    PadVia* pad = AddPad(P(0, 0), netA, viaStyle, ObjKind::kVia);
    Line* top = AddLine(PcbLayerMgr::kTop, P(-50, 15), P(50, 15), builtboard::Mil(10), netB);
    Line* bottom = AddLine(PcbLayerMgr::kBottom, P(-50, -15), P(50, -15), builtboard::Mil(10), netB);
    AddLine(PcbLayerMgr::kTop, P(-50, 100), P(50, 100), builtboard::Mil(10), netB);
    drc().CheckObject(pad, netA, list, nullptr);
    const auto records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].second, top);
    EXPECT_EQ(records[0].layer, PcbLayerMgr::kTop);
    EXPECT_EQ(records[1].second, bottom);
    EXPECT_EQ(records[1].layer, PcbLayerMgr::kBottom);

    // A trace finds the pads and vias that have copper on its layer.
    DrcMgr::FreeViolations(list);
    // Seen from the top trace, the bottom trace is on another layer and the far trace is well
    // clear, so the via is the one neighbour left.
    drc().CheckObject(top, netB, list, nullptr);
    const auto fromTrace = Records();
    ASSERT_EQ(fromTrace.size(), 1u);
    EXPECT_EQ(fromTrace[0].second, pad);
}

}  // namespace

namespace {

TEST_F(DrcPairTest, OnlineModeTakesChangedObjectsAndTheirNets) {
    const int32_t net = AddNet("A").GetIndex();
    Pattern* part = Place(Define("RES", 2), "FP2", "R1", P(0, 0), padStyle, {P(0, 0), P(100, 0)});
    // Gives the first pad a net, so that this net can enter the changed nets through the component
    // alone; no trace on it is handed over.
    ASSERT_TRUE(AddNet("B").AddNode(part->GetPadAt(0)));
    Pattern* excluded = Place(Define("MARK", 1), LoadResString(DrcMgr::kExcludedPatternName).c_str(),
                              "M1", P(1000, 0), padStyle, {P(0, 0)});
    Line* trace = AddLine(PcbLayerMgr::kTop, P(0, 300), P(100, 300), builtboard::Mil(10), net);
    Line* loose = AddLine(PcbLayerMgr::kTop, P(0, 400), P(100, 400));

    DrcChangedObjects changed;
    // The casts give the list one element type, since the objects are of different classes.
    for (DrawObj* object : {static_cast<DrawObj*>(part), static_cast<DrawObj*>(excluded),
                            static_cast<DrawObj*>(trace), static_cast<DrawObj*>(loose)}) {
        changed.Add(object);
    }
    drc().BeginOnline(changed);
    EXPECT_TRUE(drc().IsOnline());
    // The component brings its pads and its silk line; the excluded one only itself.
    EXPECT_EQ(drc().GetChangedObjects().Size(), 4u + 2u + 1u);
    EXPECT_TRUE(drc().GetChangedObjects().Contains(part->GetPadAt(1)));
    EXPECT_FALSE(drc().GetChangedObjects().Contains(excluded->GetPadAt(0)));
    EXPECT_TRUE(drc().IsNetChanged(net));
    EXPECT_TRUE(drc().IsNetChanged(part->GetPadAt(0)->GetNetIndex()));
    EXPECT_FALSE(drc().IsNetChanged(0));
    // While online, a net that none of the changed objects belongs to is skipped.
    EXPECT_TRUE(drc().IsNetSkipped(net + 5));
    EXPECT_FALSE(drc().IsObjectSkipped(trace));

    // Net indexes beyond the bit array are refused, not written past it.
    {
        test::AssertRecorder asserts;
        // Valid net indexes end one below kNetBits, so this is the first one out of range; the
        // next call tries one far beyond.
        drc().SetNetChanged(DrcMgr::kNetBits);
        drc().SetNetChanged(1 << 20);
        EXPECT_TRUE(asserts.Raised("Pcb/DrcMgr"));
    }
    EXPECT_FALSE(drc().IsNetChanged(DrcMgr::kNetBits));

    // Marks made while online are undone by the reset; a visited object is no second object.
    drc().MarkVisited(loose);
    drc().MarkQueued(loose);
    drc().CheckPair(trace, loose, PcbLayerMgr::kTop, list, nullptr, false);
    EXPECT_EQ(list.GetCount(), 0);
    drc().ResetMarks(nullptr, false);
    EXPECT_FALSE(DrcMgr::IsVisited(loose));
    EXPECT_FALSE(DrcMgr::IsQueued(loose));

    // Leaving online mode lifts the restriction: the trace and the net that was skipped a moment
    // ago are both open to checks again.
    drc().EndOnline();
    EXPECT_FALSE(drc().IsOnline());
    EXPECT_FALSE(drc().IsObjectSkipped(loose));
    EXPECT_FALSE(drc().IsNetSkipped(net + 5));
}

TEST_F(DrcPairTest, AFullResetClearsMarksAndTellsWhetherLayersHoldObjects) {
    PadVia* pad = AddPad(P(0, 0));
    drc().MarkVisited(pad);
    // Starts as true so that the false has to come from the reset. A board with nothing but a pad
    // does not count as holding layer objects.
    bool hasLayerObjects = true;
    drc().ResetMarks(&hasLayerObjects, false);
    EXPECT_FALSE(hasLayerObjects);
    EXPECT_FALSE(DrcMgr::IsVisited(pad));

    Pattern* excluded = Place(Define("MARK", 1), LoadResString(DrcMgr::kExcludedPatternName).c_str(),
                              "M1", P(1000, 0), padStyle, {P(0, 0)});
    AddLine(PcbLayerMgr::kTop, P(0, 300), P(100, 300));
    drc().ResetMarks(&hasLayerObjects, false);
    EXPECT_TRUE(hasLayerObjects);
    // The excluded pattern's parts come out marked, so no check takes them.
    EXPECT_TRUE(DrcMgr::IsVisited(excluded->GetPadAt(0)));
    EXPECT_TRUE(DrcMgr::IsQueued(excluded->GetPadAt(0)));
}

}  // namespace

namespace {

// The spoke's upper edge is at y = 5 mil and the foreign trace's lower edge at y = 7, so they are
// 2 mil apart where 10 are required. The trace of the spoke's own net is far away and adds
// nothing.
TEST_F(DrcPairTest, APourSpokeLearnsTheNetsItCrowds) {
    const int32_t own = AddNet("OWN").GetIndex();
    const int32_t other = AddNet("OTHER").GetIndex();
    AddLine(PcbLayerMgr::kTop, P(0, 12), P(100, 12), builtboard::Mil(10), other);
    AddLine(PcbLayerMgr::kTop, P(0, 500), P(100, 500), builtboard::Mil(10), own);
    // The spoke is not placed on the board: the checker measures a loose line against the filed
    // objects, and the test keeps ownership of it.
    std::unique_ptr<Line> spoke(Line::LineFromPoints(P(0, 0), P(100, 0), builtboard::Mil(10),
                                                     Line::kPenContinuous));
    std::vector<int32_t> nets;
    PcbPourRuleChecker checker;
    checker.CheckSpoke(*spoke, PcbLayerMgr::kTop, own, nets);
    EXPECT_EQ(nets, std::vector<int32_t>{other});
    // The check leaves its search region in the manager. It must reach past both ends of the
    // spoke, which runs from 0 to 100 mil, to take in neighbours beyond them.
    const AppRect& region = drc().GetCheckRegion();
    EXPECT_LT(region.left, 0);
    EXPECT_GT(region.right, builtboard::Mil(100));
}

}  // namespace

namespace {

TEST_F(DrcPairTest, EveryShapePairIsMeasuredEdgeToEdge) {
    // Each neighbour stands 5 mil clear of a 10 mil trace along y = 0 from x = 0 to 100.
    PadViaStyle* square = AddStyle(ObjKind::kPadStyle, "SQ20", PadShape::kRect, 20, 20, 0);
    PadViaStyle* rounded = AddStyle(ObjKind::kPadStyle, "RR20", PadShape::kRoundRect, 20, 20, 0);
    Line* trace = AddLine(PcbLayerMgr::kTop, P(0, 0), P(100, 0));
    // In each row the distance is the offset less both half widths. For the line that is 15 - 5 -
    // 5 = 5 mil, for the via and the pads 20 - 10 - 5 = 5. The arc is the lower half of a circle
    // about (50, 60) with radius 45, so its lowest point is at y = 15, as for the line.
    const struct {
        const char* what;
        DrawObj* neighbour;
    } cases[] = {
        {"line", AddLine(PcbLayerMgr::kTop, P(0, 15), P(100, 15))},
        {"via", AddPad(P(50, 20), 0, viaStyle, ObjKind::kVia)},
        {"square pad", AddPad(P(50, -20), 0, square)},
        {"rounded pad", AddPad(P(50, 20), 0, rounded)},
        {"arc", AddArc(PcbLayerMgr::kTop, P(50, 60), builtboard::Mil(45), 1800, 3600)},
    };
    for (const auto& c : cases) {
        DrcMgr::FreeViolations(list);
        // All neighbours are on the board together and some share a place, so the pair is named
        // outright instead of searching around the trace.
        drc().CheckPair(trace, c.neighbour, PcbLayerMgr::kTop, list, nullptr, false);
        const auto records = Records();
        ASSERT_EQ(records.size(), 1u) << c.what;
        EXPECT_EQ(records[0].kind, DrcViolation::kClearance) << c.what;
        EXPECT_NEAR(records[0].actual, builtboard::Mil(5), 30) << c.what;
    }
}

}  // namespace
