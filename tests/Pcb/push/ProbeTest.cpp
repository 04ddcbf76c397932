// Probes and the probe helpers: the net and layer of a probe, the classes of object groups,
// touching ends, and lines turned to lead from one object into the next.
#include "Pcb/push/Probe.h"

#include <gtest/gtest.h>

#include <vector>

#include "Pcb/push/ProbeUtils.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"
#include "tests/support/AssertRecorder.h"

namespace {

// Gives the probe tests a built board with one net and one via style, so a case needs little more
// than coordinates. Objects made through Trace and Via carry that net, while lines added straight
// with AddLine and no net argument count as having none, and several cases rest on that
// difference. The tests then pass plain object pointers to Probe or ProbeUtils and check the
// answer or the change made to the objects.
class ProbeTest : public builtboard::BuiltBoard {
protected:
    ProbeTest() {
        // The index has to differ from 0, the value expected for objects without a net; otherwise
        // the two-net cases would hold a single net.
        net = AddNet("A").GetIndex();
        viaStyle = AddStyle(ObjKind::kViaStyle, "V30", PadShape::kEllipse, 30, 30, 15);
    }
    Line* Trace(double x1, double y1, double x2, double y2, int32_t layer = PcbLayerMgr::kTop) {
        return AddLine(layer, builtboard::P(x1, y1), builtboard::P(x2, y2), builtboard::Mil(10), net);
    }
    PadVia* Via(double x, double y) {
        // The via refers to its style by a 16-bit index, so the style must already be on the
        // board; the net is set before the via is added.
        auto* via = new PadVia(ObjKind::kVia, static_cast<uint16_t>(viaStyle->GetIndex()), builtboard::P(x, y), 0);
        via->SetNetIndex(net);
        return Add(via);
    }
    // The order in the pair matters: a line turned round compares unequal to its earlier value,
    // which is how the orientation test detects a reversal.
    static std::pair<AppPoint, AppPoint> Ends(const DrawObj* obj) {
        return {ProbeUtils::StartPoint(obj), ProbeUtils::EndPoint(obj)};
    }

    int32_t net = 0;
    PadViaStyle* viaStyle = nullptr;
};

TEST_F(ProbeTest, AProbesNetAndLayerAreTheFirstThatAreSet) {
    Line* free = AddLine(PcbLayerMgr::kTop, builtboard::P(0, 0), builtboard::P(100, 0));
    Line* routed = Trace(0, 100, 100, 100, PcbLayerMgr::kBottom);
    PadVia* via = Via(50, 50);
    struct Case {
        std::vector<DrawObj*> objects;
        int32_t net;
        int32_t layer;
    };
    // Net and layer are looked up independently, so they may come from different objects. In {via,
    // free, routed} the via supplies the net and free the layer, Top, although routed lies on
    // Bottom. Without free, the via still gives no layer and the answer is routed's Bottom. An
    // empty list gives 0 for both.
    const Case cases[] = {
        {{}, 0, 0},
        {{free, free}, 0, PcbLayerMgr::kTop},
        {{via, free, routed}, net, PcbLayerMgr::kTop},
        {{via, routed}, net, PcbLayerMgr::kBottom},
    };
    for (const Case& c : cases) {
        const Probe probe(&c.objects);
        EXPECT_EQ(probe.GetNet(), c.net);
        EXPECT_EQ(probe.GetLayer(), c.layer);
    }
    // The cast selects the constructor that takes a list, since a probe can also be built from a
    // single object pointer.
    EXPECT_TRUE(Probe(static_cast<const std::vector<DrawObj*>*>(nullptr)).Objects().empty());
    Probe one(via);
    EXPECT_EQ(one.Objects(), std::vector<DrawObj*>{via});
    // Assign replaces the held objects rather than adding to them: the via drops out, so the mark
    // set next must not reach it.
    EXPECT_TRUE(one.Assign({free, routed}));
    one.SetProtectionMark(true);
    EXPECT_TRUE(free->GetProtectionMark() && routed->GetProtectionMark());
    EXPECT_FALSE(via->GetProtectionMark());
    one.SetProtectionMark(false);
    EXPECT_FALSE(free->GetProtectionMark() || routed->GetProtectionMark());
}

TEST_F(ProbeTest, ANullObjectIsReportedAndSkipped) {
    // Has to exist before the first call that meets the null, so that the reports are recorded.
    test::AssertRecorder asserts;
    Probe probe(static_cast<const std::vector<DrawObj*>*>(nullptr));
    // The null comes first, so GetNet must pass over it to find the via's net.
    probe.Assign({nullptr, Via(0, 0)});
    probe.SetProtectionMark(true);
    EXPECT_EQ(probe.GetLayer(), 0);
    EXPECT_EQ(probe.GetNet(), net);
    // The null is still in the list that Objects returns: this is the one ProbeUtils call here,
    // and it has to raise that module's report.
    EXPECT_FALSE(ProbeUtils::SameNetAndLayer(probe.Objects(), false));
    EXPECT_TRUE(asserts.Raised("Pcb/Probe"));
    EXPECT_TRUE(asserts.Raised("Pcb/ProbeUtils"));
}

TEST_F(ProbeTest, GroupsAreClassedByTheirKindsLayersAndNets) {
    PadVia* via = Via(0, 0);
    // Equal steps in x and y make this a 45 degree line; the next one, 100 by 30, is off the eight
    // directions.
    Line* octilinear = Trace(0, 0, 100, 100);
    Line* skew = Trace(0, 0, 100, 30);
    MorvelArc* arc = AddArc(PcbLayerMgr::kTop, builtboard::P(0, 0), builtboard::Mil(100), 0, 900, builtboard::Mil(10), net);
    Line* outline = AddLine(PcbLayerMgr::kBoard, builtboard::P(0, 0), builtboard::P(500, 0));
    MorvelArc* outlineArc = AddArc(PcbLayerMgr::kBoard, builtboard::P(0, 0), builtboard::Mil(500), 0, 900);
    MorvelText* text = AddText(PcbLayerMgr::kTop, "T", builtboard::P(0, 0), 0);
    Line* otherNet = AddLine(PcbLayerMgr::kTop, builtboard::P(0, 0), builtboard::P(100, 0));
    struct Case {
        const char* what;
        std::vector<DrawObj*> objects;
        bool checkNet;
        int32_t result;
    };
    // A via fits in with octilinear lines but is plain copper by itself, and an arc or a skew line
    // lowers the group to copper. Where a board line meets an ordinary one the nets are not
    // checked, so kNoClass there comes from the mix of layers. The last two rows hold the same
    // objects and differ in checkNet alone.
    const Case cases[] = {
        {"a via alone", {via}, true, ProbeUtils::kCopper},
        {"a via and an octilinear line", {via, octilinear}, true, ProbeUtils::kOctilinearTraces},
        {"a line and an arc", {octilinear, arc}, true, ProbeUtils::kCopper},
        {"a line at any angle", {skew}, true, ProbeUtils::kCopper},
        {"a board line and an ordinary line", {outline, octilinear}, false, ProbeUtils::kNoClass},
        {"the board outline", {outline, outlineArc}, false, ProbeUtils::kBoardOutline},
        {"a text", {text}, false, ProbeUtils::kTexts},
        {"copper after a text", {text, octilinear}, false, ProbeUtils::kNoClass},
        {"two nets", {octilinear, otherNet}, true, ProbeUtils::kNoClass},
        {"two nets, nets not checked", {octilinear, otherNet}, false, ProbeUtils::kOctilinearTraces},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProbeUtils::ClassifyObjects(c.objects, c.checkNet), c.result) << c.what;
    }
}

TEST_F(ProbeTest, TouchingEndNamesTheEndOfTheObjectItIsAskedBy) {
    Line* a = Trace(0, 0, 100, 0);
    struct Case {
        const char* what;
        Line* b;
        // The sign depends on which object is asked about. For the first, 1 is its end and -1 its
        // start; for the second, 1 is its start and -1 its end. So 1 from both means that the
        // first leads into the second, and 0 means no contact.
        int32_t byFirst;
        int32_t bySecond;
    };
    // The closed pair touches at both places, (100, 0) and (0, 0); the expected 1 and 1 pick the
    // join where a ends and b starts.
    const Case cases[] = {
        {"a closed pair", Trace(100, 0, 0, 0), 1, 1},
        {"b's start at a's start", Trace(0, 0, 0, 100), -1, 1},
        {"b's end at a's end", Trace(100, 100, 100, 0), 1, -1},
        {"apart", Trace(200, 0, 300, 0), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProbeUtils::TouchingEnd(a, c.b, true), c.byFirst) << c.what;
        EXPECT_EQ(ProbeUtils::TouchingEnd(a, c.b, false), c.bySecond) << c.what;
    }
}

TEST_F(ProbeTest, EndPointsFollowAnArcsPathAndTheBoundsOfOtherObjects) {
    MorvelArc* arc = AddArc(PcbLayerMgr::kTop, builtboard::P(0, 0), builtboard::Mil(100), 0, 900, builtboard::Mil(10), net);
    // Both points are taken before the end order changes, so they stay a fixed reference for the
    // swapped pair.
    const AppPoint start = arc->GetAppArc().GetStartPoint();
    const AppPoint end = arc->GetAppArc().GetEndPoint();
    EXPECT_EQ(Ends(arc), std::make_pair(start, end));
    arc->SetEndOrder(1);
    EXPECT_EQ(Ends(arc), std::make_pair(end, start));
    PadVia* via = Via(30, 40);
    EXPECT_EQ(Ends(via), std::make_pair(builtboard::P(30, 40), builtboard::P(30, 40)));
    MorvelText* text = AddText(PcbLayerMgr::kTop, "T", builtboard::P(0, 0), 0);
    const AppRect& box = text->GetBounds();
    // A text has no path, so both ends are the middle of its bounds; the comparison is exact, so
    // the halving must round alike.
    const AppPoint centre((box.left + box.right) / 2, (box.bottom + box.top) / 2);
    EXPECT_EQ(Ends(text), std::make_pair(centre, centre));
}

TEST_F(ProbeTest, OrientPairTurnsTheLineThatLeadsTheWrongWay) {
    PadVia* via = Via(0, 0);
    MorvelArc* arc = AddArc(PcbLayerMgr::kTop, builtboard::P(0, 0), builtboard::Mil(100), 0, 900, builtboard::Mil(10), net);
    const AppPoint arcStart = arc->PathStart();
    struct Case {
        const char* what;
        DrawObj* a;
        Line* b;  // or a, when bFirst
        // True passes the line as the first argument, where it should end at the other object;
        // false passes it second, where it should start there.
        bool lineFirst;
        bool result;
        bool reversed;
    };
    Line* into = Trace(100, 0, 0, 0);
    Line* away = Trace(0, 0, 100, 0);
    Line* apart = Trace(300, 0, 400, 0);
    // Ends on the arc's path start although the arc comes first in the pair; contact at either end
    // of the arc is enough, and the line is what turns.
    Line* toArc = AddLine(PcbLayerMgr::kTop, AppPoint(arcStart.x + builtboard::Mil(100), arcStart.y),
                          arcStart, builtboard::Mil(10), net);
    const Case cases[] = {
        {"a line ending at the via after it", via, into, false, true, true},
        {"a line leaving the via after it", via, away, false, true, false},
        {"a line apart from the via", via, apart, false, false, false},
        {"a line ending at the arc's start", arc, toArc, false, true, true},
        {"the line before a via, ending there", via, into, true, true, false},
    };
    for (const Case& c : cases) {
        // Taken before the call because OrientPair turns the line in place.
        const auto before = Ends(c.b);
        const bool result = c.lineFirst ? ProbeUtils::OrientPair(c.b, c.a)
                                        : ProbeUtils::OrientPair(c.a, c.b);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(Ends(c.b) != before, c.reversed) << c.what;
        if (Ends(c.b) != before) {
            // The undo is needed by later rows: into appears twice, and its second row expects it
            // to end at the via again.
            ProbeUtils::ReverseLine(c.b);
        }
        EXPECT_EQ(Ends(c.b), before) << c.what << ": reversing twice restores the line";
    }
    EXPECT_EQ(arc->PathStart(), arcStart);  // arcs are never reversed

    // Two lines: the second turns to start where the first ends; apart, neither moves.
    Line* a = Trace(0, 0, 100, 0);
    // Runs from 200 to 100 and so ends where a ends; turned, it runs from 100 to 200 and continues
    // a.
    Line* b = Trace(200, 0, 100, 0);
    EXPECT_TRUE(ProbeUtils::OrientPair(a, b));
    EXPECT_EQ(Ends(b), std::make_pair(builtboard::P(100, 0), builtboard::P(200, 0)));
    const auto aBefore = Ends(a);
    const auto apartBefore = Ends(apart);
    EXPECT_FALSE(ProbeUtils::OrientPair(a, apart));
    EXPECT_EQ(Ends(a), aBefore);
    EXPECT_EQ(Ends(apart), apartBefore);
}

}  // namespace
