// Board nets: connection lines between islands, contact tests, plane links, records, the
// board net manager's refusals and its rebuild after a load.
#include <gtest/gtest.h>

#include <functional>

#include "Pcb/nets/PcbNetHooks.h"
#include "Pcb/nets/PlaneLayerObj.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "Pcb/objects/PcbPoly.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/nets/MinSpanTree.h"
#include "cmn/shell/WinUtil.h"
#include "gen/BitArray.h"
#include "tests/Pcb/fixtures/AreaFixtures.h"
#include "tests/Pcb/nets/NetFixture.h"
#include "tests/cmn/attributes/AttrFixtures.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

using nettest::NetBoard;
using boardtest::Mil;

using PcbNetTest = NetBoard;

// Test-side kind 19: a placed component named by its reference designator.
class NetComponent : public test::BoxObj {
public:
    explicit NetComponent(std::string name, AppPoint at = NetBoard::At(0))
        : BoxObj(at, 100, ObjKind::kPattern), name_(std::move(name)) {}
    std::string GetNameString() const override { return name_; }
    bool SetName(const char* name) override {
        name_ = name;
        return true;
    }
    DrawObj* Clone() const override { return new NetComponent(name_, centre); }
    bool FitsWithStyle(const StyleObj*) const override { return fits; }
    bool fits = true;

private:
    std::string name_;
};

// Asked once per connection drawn: a net the board's manager holds, and no other.
TEST_F(PcbNetTest, BoardHooksKnowTheNetsOfTheBoardsManagerOnly) {
    PcbNet& net = AddNet("GND");
    PcbBoardNetHooks hooks;
    EXPECT_TRUE(hooks.HasNet(net.GetIndex()));
    EXPECT_FALSE(hooks.HasNet(net.GetIndex() + 1));
    for (const int32_t index : {-1, 0, 0x8000, 0x10000 + net.GetIndex(), INT32_MAX}) {
        EXPECT_FALSE(hooks.HasNet(index)) << index;
    }
    // A net taken out leaves its slot empty.
    PcbNet& gone = AddNet("VCC");
    const int32_t goneIndex = gone.GetIndex();
    delete Mgr().RemoveNet(goneIndex);
    EXPECT_FALSE(hooks.HasNet(goneIndex));
    // A manager that is not a board's holds no board nets, even with a net at that index.
    NetMgr* boardMgr = design.netMgr;
    NetMgr plain;
    Net* other = plain.NewNet(static_cast<int16_t>(net.GetIndex()));
    ASSERT_TRUE(other->SetName("GND"));
    ASSERT_TRUE(plain.Add(other));
    ASSERT_NE(plain.GetNet(net.GetIndex()), nullptr);
    design.netMgr = &plain;
    EXPECT_FALSE(hooks.HasNet(net.GetIndex()));
    design.netMgr = boardMgr;
    EXPECT_TRUE(hooks.HasNet(net.GetIndex()));
}

// Asked when a style changed: every placed component must still fit with it.
TEST_F(PcbNetTest, BoardHooksAskEveryComponentWhetherItFitsAChangedStyle) {
    PcbBoardNetHooks hooks;
    auto* u1 = new NetComponent("U1");
    auto* u2 = new NetComponent("U2", NetBoard::At(Mil(500)));
    ASSERT_TRUE(Mgr().AddObject(u1));
    ASSERT_TRUE(Mgr().AddObject(u2));
    EXPECT_TRUE(hooks.AllPatternsFitStyle(nullptr));
    u2->fits = false;
    EXPECT_FALSE(hooks.AllPatternsFitStyle(nullptr));
}

// Asked for every pad drawn: the board's count follows each net's own, however the net came to
// hold planes or lost them, and an index taken over by another net answers for that one.
TEST_F(PcbNetTest, BoardHooksCountThePlanesOfEveryNet) {
    PcbBoardNetHooks hooks;
    PcbNet& plain = AddNet("N1");
    PcbNet& ground = AddNet("GND");
    PcbNet& power = AddNet("VCC");
    const auto expectCounts = [&](const char* when) {
        for (int32_t i = -1; i <= Mgr().GetCount() + 1; ++i) {
            const PcbNet* net = Mgr().GetPcbNet(i);
            EXPECT_EQ(hooks.GetPlaneCount(i), net != nullptr ? net->GetPlaneCount() : 0)
                << when << ", net " << i;
        }
    };
    expectCounts("no planes");
    Plane* plane = AddPlane(ground, At(0), At(Mil(500), Mil(500)));
    Layer(kPlane).SetPlaneNet(power.GetIndex());
    EXPECT_EQ(hooks.GetPlaneCount(ground.GetIndex()), 1);
    EXPECT_EQ(hooks.GetPlaneCount(power.GetIndex()), 1);
    expectCounts("a plane object and a plane layer");
    ASSERT_TRUE(Mgr().RemoveObject(plane));
    delete plane;
    Layer(kPlane).SetPlaneNet(0);
    expectCounts("both gone");
    // A net that comes in holding planes, counted away from any manager, under the index of
    // one that held none.
    const int32_t index = plain.GetIndex();
    delete Mgr().RemoveNet(index);
    auto* incoming = static_cast<PcbNet*>(Mgr().NewNet(static_cast<int16_t>(index)));
    ASSERT_TRUE(incoming->SetName("N2"));
    NetMgr* boardMgr = design.netMgr;
    design.netMgr = nullptr;
    incoming->AddPlanes(1);
    design.netMgr = boardMgr;
    ASSERT_TRUE(Mgr().Add(incoming));
    EXPECT_EQ(hooks.GetPlaneCount(index), 1);
    expectCounts("come in");
}

TEST_F(PcbNetTest, CollinearPadsGetTheShortestConnectionLines) {
    PcbNet& net = AddNet("N1");
    AddPad(net, At(0));
    AddPad(net, At(10));
    AddPad(net, At(30));
    Mgr().RebuildAfterLoad();
    EXPECT_EQ(Describe(net), (std::vector<std::string>{"0-10", "10-30"}));
    ASSERT_EQ(observer.events.size(), 1u);
    EXPECT_EQ(observer.events[0], std::vector<AString>{AString("N1")});
    EXPECT_FALSE(Mgr().GetUndoMgr().CanUndo());
    // Rebuilding again adds nothing: the islands are joined by the lines.
    Mgr().RebuildAfterLoad();
    EXPECT_EQ(ConnectionLines(net).size(), 2u);
}

// The nets are rebuilt in batches: every net, on either side of a batch's edge and in the last
// part batch, gets the line between its two pads; an empty net gets none.
TEST_F(PcbNetTest, EveryNetOfManyGetsItsConnectionLine) {
    std::vector<PcbNet*> nets;
    for (int32_t i = 0; i < 37; ++i) {
        const std::string name = "N" + std::to_string(i);
        PcbNet& net = AddNet(name.c_str());
        nets.push_back(&net);
        if (i != 16) {
            AddPad(net, At(0, 100 * i));
            AddPad(net, At(10 + i, 100 * i));
        }
    }
    Mgr().RebuildAfterLoad();
    for (int32_t i = 0; i < 37; ++i) {
        const std::string expected = "0-" + std::to_string(10 + i);
        EXPECT_EQ(Describe(*nets[static_cast<size_t>(i)]),
                  i == 16 ? std::vector<std::string>{} : std::vector<std::string>{expected})
            << "net " << i;
    }
}


// Marking all nets for the rebuild after a load sets each member's bits only when its net is
// next used; they are then those of marking at once: the members present count as added and
// as having lost a connection, a member that joins later only as added.
TEST_F(PcbNetTest, MembersMarkedLaterCarryTheBitsOfMarkingAtOnce) {
    PcbNet& net = AddNet("N1");
    PadVia* a = AddPad(net, At(0));
    PadVia* b = AddPad(net, At(10));
    Mgr().RebuildAfterLoad();
    const std::vector<PcbFromTo*> lines = ConnectionLines(net);
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<DrawObj*> present = {a, b, lines[0]};
    auto bits = [](const DrawObj* obj) {
        return std::make_pair(obj->GetMark(NetConnectivityGraph::kAdded),
                              obj->GetMark(NetConnectivityGraph::kLostConnection));
    };
    for (const DrawObj* obj : present) {
        ASSERT_EQ(bits(obj), std::make_pair(false, false));
    }
    Mgr().MarkAllNetsDirty();
    EXPECT_TRUE(net.GetPcbGraph()->membersAdded && net.GetPcbGraph()->membersRemoved);
    PadVia* c = AddPad(net, At(40));
    for (const DrawObj* obj : present) {
        EXPECT_EQ(bits(obj), std::make_pair(true, true));
    }
    EXPECT_EQ(bits(c), std::make_pair(true, false));
    // The rebuild clears them all and joins the new pad.
    Mgr().RebuildAll();
    EXPECT_EQ(Describe(net), (std::vector<std::string>{"0-10", "10-40"}));
    EXPECT_EQ(bits(c), std::make_pair(false, false));
}

TEST_F(PcbNetTest, ThreeIslandsAfterARemovalGetTwoLinesOrAChain) {
    for (bool optimize : {true, false}) {
        PcbNet& net = AddNet(optimize ? "TREE" : "CHAIN");
        PadVia* a = AddPad(net, At(0));
        PadVia* c = AddPad(net, At(30));
        PadVia* b = AddPad(net, At(10));
        Line* ab = AddTrace(net, a->location, b->location);
        Line* bc = AddTrace(net, b->location, c->location);
        Mgr().RebuildAfterLoad();
        EXPECT_TRUE(ConnectionLines(net).empty());
        if (!optimize) {
            std::unique_ptr<Attr> attr;
            {
                // The board module names only some of the registered attributes, and the
                // board has no text styles for the attribute's text.
                test::AssertRecorder quiet;
                InitAttributeRegistry();
                attr = test::MakeAttr(LoadResString(PcbNet::kOptimizeAttr).c_str(), "0");
                ClearAttributeRegistry();
            }
            ASSERT_EQ(attr->GetId(), PcbNet::kOptimizeAttr);
            net.GetAttrs().Add(attr.release());
            EXPECT_FALSE(net.GetOptimizeFlag());
        }
        Mgr().BeginBatch();
        DrawObj* ref = ab;
        ASSERT_TRUE(Mgr().UnplaceAndHide(ref));
        ref = bc;
        ASSERT_TRUE(Mgr().UnplaceAndHide(ref));
        Mgr().RebuildAll();
        Mgr().EndBatch(false);
        // Fed newest first (10, 30, 0): the chain joins 30 to 10 and 0 to 30.
        EXPECT_EQ(Describe(net), optimize ? (std::vector<std::string>{"0-10", "10-30"})
                                          : (std::vector<std::string>{"0-30", "10-30"}));
    }
}

TEST_F(PcbNetTest, TraceEndsThatMeetExactlyAreLinked) {
    PcbNet& net = AddNet("N1");
    Line* first = AddTrace(net, At(0), At(100));
    Line* touching = AddTrace(net, At(100), At(200));
    Line* apart = AddTrace(net, At(201), At(300));
    PcbNetConnectivityGraph& graph = *net.GetPcbGraph();
    EXPECT_TRUE(graph.HasLink(first, touching));
    EXPECT_FALSE(graph.HasLink(touching, apart));
    EXPECT_TRUE(PcbNet::ObjectsTouch(first, touching));
    EXPECT_FALSE(PcbNet::ObjectsTouch(touching, apart));
}

// Each object's links as the positions of the linked objects among those made.
std::vector<std::vector<int32_t>> LinkPositions(const std::vector<DrawObj*>& made) {
    std::vector<std::vector<int32_t>> out;
    for (DrawObj* obj : made) {
        std::vector<int32_t>& row = out.emplace_back();
        for (int32_t i = 0; i < LinkCount(obj); ++i) {
            const auto at = std::find(made.begin(), made.end(), LinkAt(obj, i));
            row.push_back(static_cast<int32_t>(at - made.begin()));
        }
    }
    return out;
}

// While a reader joins objects the nets find touching members through their kept boxes: the
// links, and their order, are those of joining one by one, also after a member has left.
TEST_F(PcbNetTest, MembersJoinedThroughKeptBoxesGetTheLinksOfTheListWalk) {
    auto build = [&](PcbNet& net, bool kept, int32_t y) {
        if (kept) {
            net.GetPcbGraph()->BeginJoining();
        }
        std::vector<DrawObj*> made;
        made.push_back(AddPad(net, At(0, y)));
        made.push_back(AddTrace(net, At(0, y), At(100, y)));
        made.push_back(AddTrace(net, At(50, y - 50), At(50, y + 50)));
        made.push_back(AddPad(net, At(100, y), ObjKind::kVia));
        made.push_back(AddTrace(net, At(100, y), At(200, y), 2));
        made.push_back(AddTrace(net, At(400, y), At(500, y)));
        // Meets the pad, the first trace and the crossing one, which then leaves.
        made.push_back(AddTrace(net, At(0, y), At(50, y + 50)));
        // A member leaves: the net walks its list again from here on.
        DrawObj* leaving = made[2];
        made.erase(made.begin() + 2);
        EXPECT_TRUE(Mgr().RemoveObject(leaving));
        delete leaving;
        made.push_back(AddTrace(net, At(0, y), At(0, y + 100)));
        made.push_back(AddPad(net, At(200, y)));
        if (kept) {
            net.GetPcbGraph()->EndJoining();
        }
        return made;
    };
    const auto walked = LinkPositions(build(AddNet("WALKED"), false, 0));
    const auto kept = LinkPositions(build(AddNet("KEPT"), true, 1000));
    EXPECT_EQ(kept, walked);
    ASSERT_EQ(walked.size(), 8u);
    // Newest first when it joined (the first trace, then the pad), then what joined after it.
    EXPECT_EQ(walked[5], (std::vector<int32_t>{1, 0, 6}));
    EXPECT_EQ(walked[2], (std::vector<int32_t>{1, 3}));
}

// While a reader fills the nets their links wait until asked or until the read ends: the links,
// their order and the members' groups are those of linking each member as it joins, also when
// a member leaves, a link is asked for or a plane joins while links wait.
TEST_F(PcbNetTest, LinksFoundLaterEqualLinksFoundAsMembersJoin) {
    auto build = [&](PcbNet& net, bool deferred, int32_t y) {
        PcbNetConnectivityGraph& graph = *net.GetPcbGraph();
        if (deferred) {
            graph.DeferLinks();
        }
        std::vector<DrawObj*> made;
        made.push_back(AddPad(net, At(0, y)));
        made.push_back(AddTrace(net, At(0, y), At(100, y)));
        made.push_back(AddTrace(net, At(50, y - 50), At(50, y + 50)));
        made.push_back(AddPad(net, At(100, y), ObjKind::kVia));
        made.push_back(AddTrace(net, At(0, y), At(50, y + 50)));
        // Asked while links wait: what is linked so far.
        std::vector<DrawObj*> linked;
        graph.CollectConnected(made[1], linked);
        EXPECT_EQ(linked.size(), 3u);
        made.push_back(AddTrace(net, At(100, y), At(200, y)));
        DrawObj* leaving = made[2];
        made.erase(made.begin() + 2);
        EXPECT_TRUE(Mgr().RemoveObject(leaving));
        delete leaving;
        made.push_back(AddTrace(net, At(200, y), At(200, y + 100)));
        made.push_back(AddPlane(net, At(-100, y - 100), At(300, y + 200)));
        made.push_back(AddPad(net, At(200, y + 100)));
        made.push_back(AddTrace(net, At(200, y + 100), At(250, y + 100)));
        if (deferred) {
            graph.EndDeferring();
        }
        std::vector<int32_t> groups;
        for (DrawObj* obj : made) {
            groups.push_back(obj->GetConnectedObjects()->group);
        }
        return std::make_pair(LinkPositions(made), groups);
    };
    const auto walked = build(AddNet("WALKED"), false, 0);
    const auto deferred = build(AddNet("DEFERRED"), true, 1000);
    EXPECT_EQ(deferred.first, walked.first);
    EXPECT_EQ(deferred.second, walked.second);
    ASSERT_EQ(walked.first.size(), 9u);
    // The last trace meets the pad it starts at, newest first, then the trace that ends there.
    EXPECT_EQ(walked.first[8], (std::vector<int32_t>{7, 5}));
}

// Joined by points, pads, vias, traces, arcs and connection lines are found by their points,
// polygons by their boxes: every kind of contact, members sharing one point, and more points than the first
// table holds give the links of the list walk, in its order.
TEST_F(PcbNetTest, MembersFoundByTheirPointsGetTheLinksOfTheListWalk) {
    auto build = [&](PcbNet& net, bool kept, int32_t y) {
        if (kept) {
            net.GetPcbGraph()->BeginJoining(0, true);
        }
        std::vector<DrawObj*> made;
        auto add = [&](DrawObj* obj) {
            obj->SetNetIndex(net.GetIndex());
            obj->UpdateBounds();
            EXPECT_TRUE(Mgr().AddObject(obj));
            made.push_back(obj);
        };
        made.push_back(AddPad(net, At(0, y)));
        made.push_back(AddPad(net, At(0, y)));
        made.push_back(AddPad(net, At(0, y), ObjKind::kVia));
        MorvelArc* arc = MorvelArc::MorvelArcFromArc(At(100, y).x, At(100, y).y, Mil(2), 0, 900, Mil(10));
        arc->SetLayer(1);
        const AppPoint arcStart = arc->GetAppArc().GetStartPoint();
        const AppPoint arcEnd = arc->GetAppArc().GetEndPoint();
        made.push_back(AddTrace(net, At(0, y), arcStart));
        add(arc);
        made.push_back(AddTrace(net, arcEnd, At(300, y)));
        made.push_back(AddPad(net, arcStart));
        // Crosses the first trace's box without meeting an end.
        made.push_back(AddTrace(net, At(50, y - 50), At(50, y + 50)));
        auto* poly = new PcbPoly();
        AppPoly square;
        square.SetRectCorners(At(280, y - 40), At(340, y + 40));
        EXPECT_TRUE(poly->SetPolygon(square, false));
        poly->SetLayer(1);
        add(poly);
        made.push_back(AddPad(net, At(320, y)));
        auto* line = new PcbFromTo;
        line->SetPoints(At(0, y), At(320, y), PcbFromTo::kWidth);
        add(line);
        // A chain of more distinct points than the table starts with.
        for (int32_t i = 0; i < 12; ++i) {
            made.push_back(AddTrace(net, At(400 + 10 * i, y), At(410 + 10 * i, y)));
        }
        made.push_back(AddPad(net, At(460, y)));
        if (kept) {
            net.GetPcbGraph()->EndJoining();
        }
        return made;
    };
    const auto walked = LinkPositions(build(AddNet("WALKED"), false, 0));
    const auto kept = LinkPositions(build(AddNet("KEPT"), true, 1000));
    EXPECT_EQ(kept, walked);
    ASSERT_EQ(walked.size(), 24u);
    // The first trace meets the pads and the via at its start, then the arc and the pad at
    // its end and the connection line.
    EXPECT_EQ(walked[3], (std::vector<int32_t>{2, 1, 0, 4, 6, 10}));
    // The arc meets the first trace, and later the trace and the pad at its ends.
    EXPECT_EQ(walked[4], (std::vector<int32_t>{3, 5, 6}));
    EXPECT_TRUE(walked[7].empty());
    // The polygon holds the trace's end and the pad; the connection line meets both.
    EXPECT_EQ(walked[8], (std::vector<int32_t>{5, 9, 10}));
    // Inside the chain each trace meets its neighbours; the last pad meets two of them.
    EXPECT_EQ(walked[23], (std::vector<int32_t>{17, 16}));
}

// A trace meets a pad at its location only on a layer the pad lies on, which depends on the
// pad's style, its kind (pad and via styles share indexes) and its side. The facts kept while
// a pass runs answer as the styles do, in any order of asking, and a style changed after the
// pass is asked again.
TEST_F(PcbNetTest, PadLayerFactsKeptForAPassAnswerByStyleKindSideAndLayer) {
    PadViaStyle* surface = AddStyle(ObjKind::kPadStyle, "TOP", 0);
    surface->SetSimpleShapes(1, PadShape::kRect, 0, false, Mil(50), Mil(30), PadShape::kDirect);
    PadViaStyle* through = AddStyle(ObjKind::kViaStyle, "V2", Mil(12));
    ASSERT_EQ(through->GetIndex(), surface->GetIndex());
    std::vector<std::unique_ptr<DrawObj>> owned;
    auto pad = [&](int32_t kind, const PadViaStyle* style, int32_t x, bool flip) {
        auto* made = new PadVia(kind, static_cast<uint16_t>(style->GetIndex()), At(x), 1);
        if (flip) {
            made->Flip(nullptr, 0);
        }
        owned.emplace_back(made);
        return made;
    };
    const PadVia* top = pad(ObjKind::kPad, surface, 0, false);
    const PadVia* flipped = pad(ObjKind::kPad, surface, 100, true);
    const PadVia* via = pad(ObjKind::kVia, through, 200, false);
    struct Case {
        const PadVia* pad;
        int16_t layer;
    };
    // Each fact asked first where a key without the side, layer or kind would answer wrongly.
    const Case cases[] = {{top, 1}, {flipped, 1}, {top, 2}, {via, 2}, {flipped, 2}, {via, 1}};
    auto answers = [&] {
        std::vector<bool> out;
        for (const Case& c : cases) {
            const AppPoint end{c.pad->location.x + Mil(100), c.pad->location.y};
            std::unique_ptr<Line> trace(
                Line::LineFromPoints(c.pad->location, end, Mil(10), Line::kPenContinuous));
            trace->SetLayer(c.layer);
            out.push_back(PcbNet::ObjectsTouch(trace.get(), c.pad));
        }
        return out;
    };
    const std::vector<bool> onTop = {true, false, false, true, true, true};
    EXPECT_EQ(answers(), onTop);
    {
        const PadLayerFactsScope kept;
        EXPECT_EQ(answers(), onTop);
        EXPECT_EQ(answers(), onTop);
    }
    surface->SetSimpleShapes(2, PadShape::kRect, 0, false, Mil(50), Mil(30), PadShape::kDirect);
    const std::vector<bool> onBottom = {false, true, true, true, false, true};
    const PadLayerFactsScope kept;
    EXPECT_EQ(answers(), onBottom);
}

TEST_F(PcbNetTest, APolygonOfTwentyFiveVerticesGivesEveryThirdVertex) {
    PcbNet& net = AddNet("N1");
    PcbPoly poly;
    AppPoly outline;
    for (int32_t i = 0; i < 25; ++i) {
        outline.Append(At(i * 100, (i % 2) * 50));
    }
    poly.SetPolygon(outline, false);
    MinSpanTree tree(&net);
    tree.AddObjectPoints(&poly, 1);
    std::vector<int32_t> xs;
    for (int32_t x : tree.X()) {
        xs.push_back((x - At(0).x) / 100);
    }
    EXPECT_EQ(xs, (std::vector<int32_t>{0, 3, 6, 9, 12, 15, 18, 21, 24}));
}

TEST_F(PcbNetTest, OfTwoNestedPlanesTheInnerOneGetsThePad) {
    PcbNet& net = AddNet("GND");
    Plane* outer = AddPlane(net, At(-Mil(500), -Mil(500)), At(Mil(500), Mil(500)));
    Plane* inner = AddPlane(net, At(-Mil(200), -Mil(200)), At(Mil(200), Mil(200)));
    PadVia* pad = AddPad(net, At(0));
    PcbNetConnectivityGraph& graph = *net.GetPcbGraph();
    EXPECT_EQ(graph.FindPlaneUnderPad(pad, kPlane), inner);
    EXPECT_TRUE(graph.HasLink(pad, inner));
    EXPECT_FALSE(graph.HasLink(pad, outer));
    EXPECT_EQ(net.GetPlaneCount(), 2);
}

// Also untying a layer the net never tied, and tying one again after the last one went.
TEST_F(PcbNetTest, APlaneLayerOfTheNetTakesPadsWithoutAPlaneObject) {
    PcbNet& net = AddNet("VCC");
    PadVia* pad = AddPad(net, At(0));
    PcbNetConnectivityGraph& graph = *net.GetPcbGraph();
    graph.SetPlaneLayer(false, kPlane);
    EXPECT_EQ(graph.GetPlaneLayerObjCount(), 0);
    for (int32_t round = 0; round < 2; ++round) {
        graph.SetPlaneLayer(true, kPlane);
        net.AddPlanes(1);
        ASSERT_EQ(graph.GetPlaneLayerObjCount(), 1);
        EXPECT_EQ(graph.GetPlaneLayerObj(0)->GetLayer(), kPlane);
        EXPECT_TRUE(graph.IsLinkedToPlane(pad, kPlane));
        graph.SetPlaneLayer(false, kPlane);
        net.AddPlanes(-1);
        EXPECT_EQ(graph.GetPlaneLayerObjCount(), 0);
        EXPECT_FALSE(graph.IsLinkedToPlane(pad, 0));
    }
}

TEST_F(PcbNetTest, ARemovedViaLeavesAZeroLengthConnectionLine) {
    PcbNet& net = AddNet("N1");
    PadVia* via = AddPad(net, At(50), ObjKind::kVia);
    ASSERT_TRUE(Mgr().UnplaceObject(via, 1, 1, 0, false));
    const auto lines = ConnectionLines(net);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->StartPoint(), via->location);
    EXPECT_EQ(lines[0]->EndPoint(), via->location);
    EXPECT_EQ(lines[0]->GetWidth(), 20320);
    delete via;
}

TEST_F(PcbNetTest, TheManagerRefusesZeroLinesZeroArcsAndDuplicateDesignators) {
    PcbNet& net = AddNet("N1");
    std::unique_ptr<Line> dot(Line::LineFromPoints(At(5), At(5), Mil(10), Line::kPenContinuous));
    dot->SetLayer(1);
    dot->SetNetIndex(net.GetIndex());
    EXPECT_FALSE(Mgr().AddObject(dot.get()));
    EXPECT_EQ(Mgr().lastFailure, 4);
    EXPECT_FALSE(Mgr().PlaceObject(dot.get(), 1, 1));
    EXPECT_EQ(Mgr().lastFailure, 4);

    std::unique_ptr<MorvelArc> arc(MorvelArc::MorvelArcFromArc(At(0).x, At(0).y, 0, 0, 900, Mil(10)));
    arc->SetLayer(1);
    EXPECT_FALSE(Mgr().AddObject(arc.get()));
    EXPECT_EQ(Mgr().lastFailure, 5);

    auto* u1 = new NetComponent("U1");
    ASSERT_TRUE(Mgr().AddObject(u1));
    NetComponent twin("U1");
    EXPECT_FALSE(Mgr().AddObject(&twin));
    EXPECT_EQ(Mgr().lastFailure, 1);
    auto* lower = new NetComponent("u1");
    EXPECT_TRUE(Mgr().AddObject(lower));
    EXPECT_EQ(Mgr().FindComponent("U1"), u1);
    EXPECT_EQ(Mgr().GetComponentCount(), 2);
}

// The rebuild after a load, step by step.
class LoggingMgr : public PcbNetMgr {
public:
    void MarkAllNetsDirty() override { log.push_back("MarkAllNetsDirty"); }
    bool BeginBatch() override {
        log.push_back("BeginBatch");
        return PcbNetMgr::BeginBatch();
    }
    void RebuildAll() override { log.push_back("RebuildAll"); }
    bool EndBatch(bool rollback) override {
        log.push_back(rollback ? "EndBatch(true)" : "EndBatch(false)");
        return PcbNetMgr::EndBatch(rollback);
    }
    std::vector<std::string> log;

protected:
    void ShowWaitMessage(uint32_t id) override { log.push_back(std::to_string(id)); }
    void ClearUndoHistory() override {
        log.push_back("Clear");
        PcbNetMgr::ClearUndoHistory();
    }
};

TEST(PcbNetMgrLoad, TheRebuildAfterALoadRunsItsStepsInOrder) {
    LoggingMgr mgr;
    mgr.RebuildAfterLoad();
    EXPECT_EQ(mgr.log, (std::vector<std::string>{"MarkAllNetsDirty", "2565", "BeginBatch",
                                                 "RebuildAll", "EndBatch(false)", "Clear"}));
}

TEST_F(PcbNetTest, NetRecordsReadBackAndNewerFieldsAreSteppedOver) {
    PcbNet& net = AddNet("CLK");
    net.planeColour = 0x123456;
    net.SetNetColor(0x00FF00);
    net.SetConnectionsMarked(true);
    PcbNet read(0);
    ASSERT_TRUE(boardtest::ReadBack(boardtest::RecordBytes(net), read));
    EXPECT_STREQ(read.GetNameText(), "CLK");
    EXPECT_EQ(read.planeColour, 0x123456u);
    EXPECT_TRUE(read.HasNetColor());
    EXPECT_EQ(read.GetNetColor(), 0x00FF00u);
    EXPECT_EQ(read.displayFlags & 3, PcbNet::kConnectionsMarked);

    struct Case {
        std::function<void(FileObj&)> fields;
        uint32_t planeColour;
        bool ownColour;
    };
    const Case cases[] = {
        {[](FileObj& s) { s.PutByte(1); s.PutByte(0); }, PcbNet::kNoColour, false},
        {[](FileObj& s) { s.PutByte(1); s.PutByte(0); s.PutInt16(0); s.PutInt16(0); },
         PcbNet::kNoColour, false},
        {[](FileObj& s) { s.PutByte(1); s.PutByte(0); s.PutInt16(0); s.PutInt16(0);
                          s.PutUInt32(0xFF00FF00u); s.PutByte(0); s.PutByte(2); s.PutInt32(5); },
         0x0000FF00u, false},
        // A newer writer's extra bytes: read without an assertion.
        {[](FileObj& s) { s.PutByte(1); s.PutByte(0); s.PutInt16(0); s.PutInt16(0);
                          s.PutUInt32(7); s.PutByte(0); s.PutByte(1); s.PutInt32(5);
                          s.PutInt32(99); s.PutByte(3); },
         7u, true},
    };
    for (const Case& c : cases) {
        const auto bytes = boardtest::Records([&](FileObj& s) {
            s.BeginRecord(PcbNet::kRecordType);
            c.fields(s);
            s.EndRecord();
            Net base(3);
            base.SetName("OLD");
            base.Write(&s);
        });
        PcbNet net35(0);
        ASSERT_TRUE(boardtest::ReadBack(bytes, net35));
        EXPECT_EQ(net35.planeColour, c.planeColour);
        EXPECT_EQ(net35.HasNetColor(), c.ownColour);
        EXPECT_STREQ(net35.GetNameText(), "OLD");
    }
}

}  // namespace

namespace {

TEST_F(PcbNetTest, ARefusedRenameKeepsTheNetUnderItsOldName) {
    PcbNet& net = AddNet("N1");
    EXPECT_FALSE(Mgr().RenameNet("N1", std::string(31, 'X').c_str()));
    EXPECT_EQ(Mgr().FindNet("N1"), &net);
    EXPECT_TRUE(Mgr().RenameNet("n1", "CLOCK"));
    EXPECT_EQ(Mgr().FindNet("CLOCK"), &net);
    EXPECT_EQ(Mgr().FindNet("N1"), nullptr);
}

TEST_F(PcbNetTest, AStyleChangeVisitsEveryPadOnce) {
    PcbNet& net = AddNet("N1");
    PadVia* a = AddPad(net, At(0));
    PadVia* b = AddPad(net, At(Mil(100)));
    AddTrace(net, a->location, b->location);
    BitArray changed(padStyle->GetIndex() + 1);
    ASSERT_TRUE(changed.Allocate());
    changed.Set(padStyle->GetIndex());
    Mgr().ApplyPadViaStyleChange(changed, true);
    EXPECT_EQ(net.GetNodeCount(), 2);
    EXPECT_EQ(net.GetObjectCount(), 1);
    EXPECT_TRUE(ConnectionLines(net).empty());
}

TEST_F(PcbNetTest, ChainEndsStopAtBranches) {
    PcbNet& net = AddNet("N1");
    PadVia* a = AddPad(net, At(0));
    PadVia* b = AddPad(net, At(Mil(300)));
    Line* first = AddTrace(net, a->location, At(Mil(100)));
    AddTrace(net, At(Mil(100)), b->location);
    PadVia* start = nullptr;
    PadVia* end = nullptr;
    Mgr().FindChainEnds(first, &start, &end);
    EXPECT_EQ(start, a);
    EXPECT_EQ(end, b);
    // A third trace at the joint makes a branch there.
    AddTrace(net, At(Mil(100)), At(Mil(100), Mil(100)));
    Mgr().FindChainEnds(first, &start, &end);
    EXPECT_EQ(start, a);
    EXPECT_EQ(end, nullptr);
}

}  // namespace

namespace {

TEST_F(PcbNetTest, RenamingAComponentMovesTheHolderOfTheNameAside) {
    auto* u1 = new NetComponent("U1");
    auto* u2 = new NetComponent("U2", NetBoard::At(Mil(500)));
    // On the workspace's edge: a renamed copy would not lie inside it.
    auto* edge = new NetComponent("U3", AppPoint(100, 100));
    ASSERT_TRUE(Mgr().AddObject(u1));
    ASSERT_TRUE(Mgr().AddObject(u2));
    ASSERT_TRUE(Mgr().AddObject(edge));

    EXPECT_FALSE(Mgr().RenameComponent(edge, "U1"));
    EXPECT_EQ(u1->GetNameString(), "U1");
    EXPECT_EQ(Mgr().FindComponent("U1"), u1);
    EXPECT_EQ(Mgr().FindComponent("U1_1"), nullptr);

    EXPECT_TRUE(Mgr().RenameComponent(u2, "U1"));
    EXPECT_EQ(u1->GetNameString(), "U1_1");
    EXPECT_EQ(Mgr().FindComponent("U1"), u2);
    EXPECT_EQ(Mgr().FindComponent("U1_1"), u1);
    EXPECT_TRUE(Mgr().RenameComponent(u2, "U1"));
}

}  // namespace

namespace {

TEST_F(PcbNetTest, ABatchWithARefusedObjectLeavesNoneOfItsObjects) {
    PcbNet& net = AddNet("N1");
    auto line = [&](AppPoint a, AppPoint b) {
        Line* l = Line::LineFromPoints(a, b, Mil(10), Line::kPenContinuous);
        l->SetLayer(1);
        l->SetNetIndex(net.GetIndex());
        l->UpdateBounds();
        return l;
    };
    Line* dot = line(At(300), At(300));
    const std::vector<DrawObj*> objects{line(At(0), At(100)), line(At(100), At(200)), dot};
    EXPECT_FALSE(Mgr().AddObjects(objects));
    EXPECT_EQ(Mgr().lastFailure, 4);
    EXPECT_TRUE(net.IsEmpty());
    EXPECT_FALSE(Mgr().GetUndoMgr().CanUndo());
    delete dot;
}

}  // namespace

namespace {

TEST_F(PcbNetTest, AReplacedNetHandsEverythingToItsSuccessor) {
    PcbNet& old = AddNet("N1");
    const int32_t index = old.GetIndex();
    AddPad(old, At(0));
    AddPad(old, At(Mil(300)), ObjKind::kVia);
    AddTrace(old, At(0), At(Mil(300)));
    ASSERT_TRUE(old.AddTempNode("U7", "3"));
    auto* attr = new Attr(MorvelText::kNoStyle);
    attr->SetName("MYRULE");
    attr->SetValue("12");
    old.GetAttrs().Add(attr);
    auto* rule = new Attr(MorvelText::kNoStyle);
    rule->SetName("WIDTH");
    rule->SetValue("8");
    ASSERT_TRUE(old.GetLayerRules().SetRule("Top", rule));
    old.SetClassIndex(3);
    old.SetNetColor(0x123456);
    old.planeColour = 0x00FF00;
    Layer(kPlane).SetPlaneNet(index);
    ASSERT_EQ(old.GetPlaneCount(), 1);

    auto* successor = static_cast<PcbNet*>(Mgr().NewNet(0));
    ASSERT_TRUE(Mgr().ReplaceNet(&old, successor));
    EXPECT_EQ(Mgr().GetPcbNet(index), successor);
    EXPECT_STREQ(successor->GetNameText(), "N1");
    EXPECT_EQ(successor->GetClassIndex(), 3);
    EXPECT_EQ(successor->GetNetColor(), 0x123456u);
    EXPECT_EQ(successor->planeColour, 0x00FF00u);
    ASSERT_NE(successor->GetAttrs().FindByName("MYRULE"), nullptr);
    EXPECT_EQ(successor->GetAttrs().FindByName("MYRULE")->GetValue(), "12");
    EXPECT_NE(successor->GetLayerRules().FindLayer("TOP"), nullptr);
    // The free pad, the via and the trace came over as copies, the placeholder node itself.
    EXPECT_EQ(successor->GetNodeCount(), 2);
    int32_t vias = 0;
    int32_t traces = 0;
    for (DrawObj* m = successor->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        EXPECT_EQ(m->GetNetIndex(), index);
        vias += m->GetKind() == ObjKind::kVia ? 1 : 0;
        traces += m->GetKind() == ObjKind::kLine ? 1 : 0;
    }
    EXPECT_EQ(vias, 1);
    EXPECT_EQ(traces, 1);
    // The plane layer is bound to the successor.
    EXPECT_EQ(Layer(kPlane).GetPlaneNet(), index);
    EXPECT_EQ(successor->GetPlaneCount(), 1);
    EXPECT_EQ(Mgr().FindNet("N1"), successor);
    Layer(kPlane).SetPlaneNet(0);
}

// Closing the board drops the nets' lists whole and the layers delete every member after
// them: the fixture closes this board under the sanitizers, which see any member freed twice or
// read after it went, and any placeholder left behind.
TEST_F(PcbNetTest, AClosedBoardLeavesNoMemberOrPlaceholderBehind) {
    PcbNet& routed = AddNet("ROUTED");
    AddPad(routed, At(0));
    AddPad(routed, At(Mil(100)));
    AddTrace(routed, At(0), At(Mil(100)));
    AddPad(routed, At(0, Mil(100)), ObjKind::kVia);
    PcbNet& open = AddNet("OPEN");
    AddPad(open, At(0, Mil(300)));
    AddPad(open, At(Mil(200), Mil(300)));
    ASSERT_TRUE(open.AddTempNode("U1", "1"));
    PcbNet& emptied = AddNet("EMPTIED");
    AddPad(emptied, At(0, Mil(500)));
    ASSERT_TRUE(emptied.AddTempNode("U2", "1"));
    ASSERT_TRUE(emptied.RemoveTempNode("U2", "1"));
    Mgr().RebuildAfterLoad();
    EXPECT_EQ(ConnectionLines(open).size(), 1u);
}

}  // namespace
