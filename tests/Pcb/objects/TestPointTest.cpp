// Test points and glue points: records, sides, the net under a test point and snapping onto
// pads and vias, templates, the properties dialog, the symbols and the text entries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pcb/dialogs/TestPointProperties.h"
#include "Pcb/objects/GluPoint.h"
#include "Pcb/objects/PcbPoly.h"
#include "Pcb/objects/TestPoint.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "platform/framework/ButtonControl.h"
#include "tests/Pcb/fixtures/AreaFixtures.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using boardtest::Mil;

// Checks test points and glue points on a small board, from their records and text to their
// symbols and the properties dialog. Pads and lines are put into the layers' indexes, and a test
// point with a decided side finds its net or its snap target there by position alone. Link numbers
// tie a pad's text entry to that of its test point; they come from a counter shared by the whole
// class, so the fixture resets it before and after each test. The symbol and bounds checks depend
// on the sizes held in the board's design, which some tests replace.
class TestPointTest : public boardtest::AreaTest {
protected:
    TestPointTest() {
        board.design.testPointSize = Mil(40);
        board.design.gluePointSize = 10;
        TestPoint::ResetLinkCounter();
    }
    ~TestPointTest() override { TestPoint::ResetLinkCounter(); }

    PadViaStyle* RoundPad(const char* name, int32_t size, int32_t hole, AppPoint holeOffset = {}) {
        auto* style = new PadViaStyle(ObjKind::kPadStyle, int16_t{0});
        style->Create(name, name, hole, true, holeOffset.x, holeOffset.y, true);
        // A hole of 0 gives a surface pad, since the flag passed here is then false. The
        // difference decides where a test point snaps: to the pad's location or to its hole.
        style->SetSimpleShapes(0, PadShape::kEllipse, hole, hole > 0, size, size,
                               PadShape::kDirect);
        StyleObj* entered = style;
        board.design.GetPadStyles().AddStyle(entered);
        // The pointer handed to AddStyle is the one returned, so callers work with the style as
        // entered in the collection.
        return static_cast<PadViaStyle*>(entered);
    }
    // A line on a layer's index, which owns it.
    Line* CopperLine(int16_t layer, AppPoint a, AppPoint b, int32_t net) {
        Line* line = Line::LineFromPoints(a, b, Mil(10), 0);
        line->SetLayer(layer);
        line->SetNetIndex(net);
        // The layer and net are set before the line goes into the index. The caller may keep the
        // returned pointer but must not delete it.
        EXPECT_TRUE(board.Layers().GetLayer(layer)->GetLocator()->Insert(line));
        return line;
    }
};

TEST_F(TestPointTest, RecordsKeepSideAndSnapAsSignedValues) {
    const auto bytes = boardtest::Records([](FileObj& s) {
        s.BeginRecord(TestPoint::kRecordType);
        s.PutInt16(-1);
        // The snap value takes one byte, and 0xFF has to come back as -1, not 255. The point
        // record and then the base record follow, in the order the read takes them.
        s.PutByte(0xFF);
        s.EndRecord();
        AppPoint(Mil(5), Mil(6)).Write(&s);
        TestPoint base;
        base.DrawObj::Write(&s);
    });
    TestPoint read;
    ASSERT_TRUE(boardtest::ReadBack(bytes, read));
    EXPECT_EQ(read.side, -1);
    EXPECT_EQ(read.snapToPad, -1);
    EXPECT_EQ(read.GetPoint(), AppPoint(Mil(5), Mil(6)));
    // Writing what was read and reading it again shows that the writer keeps both negative values
    // too.
    TestPoint again;
    ASSERT_TRUE(boardtest::ReadBack(boardtest::RecordBytes(read), again));
    EXPECT_EQ(again.side, -1);
    EXPECT_EQ(again.snapToPad, -1);
    // The bounds are the screen size square.
    read.UpdateBounds();
    // The 40 mil come from the design's test point size, not from the record.
    EXPECT_EQ(read.GetBounds().right - read.GetBounds().left, Mil(40));

    GluePoint glue({7, 8});
    GluePoint glueRead;
    ASSERT_TRUE(boardtest::ReadBack(boardtest::RecordBytes(glue), glueRead));
    EXPECT_EQ(glueRead.GetPoint(), AppPoint(7, 8));
    // A glue point's bytes are refused by a test point, so the two records cannot be taken for
    // each other.
    TestPoint notGlue;
    EXPECT_FALSE(boardtest::ReadBack(boardtest::RecordBytes(glue), notGlue));
    // A glue point ignores fixing, whereas a test point keeps the flag and writes it to its text
    // entry.
    glue.SetFixed(1);
    EXPECT_FALSE(glue.IsFixed());

    // A new test point has no side and does not snap.
    TestPoint fresh;
    EXPECT_EQ(fresh.side, -1);
    EXPECT_EQ(fresh.snapToPad, 0);
    EXPECT_EQ(fresh.GetLinkNumber(), -1);
    // The first flip takes an undecided side from -1 to 0, and the next takes it from 0 to 1.
    ASSERT_TRUE(fresh.Flip(nullptr, 0));
    EXPECT_EQ(fresh.side, 0);
    ASSERT_TRUE(fresh.Flip(nullptr, 0));
    EXPECT_EQ(fresh.side, 1);
}

TEST_F(TestPointTest, TheNetUnderItAndSnappingToTheLastPadFound) {
    // BIG covers x from 950 to 1050 mil and the drilled pad from 990 to 1050, so a point at 1010
    // lies on both while one at 960 lies on BIG only.
    PadVia* big = board.Place(ObjKind::kPad, RoundPad("BIG", Mil(100), 0), {Mil(1000), Mil(1000)});
    big->SetNetIndex(3);
    PadVia* drilled = board.Place(ObjKind::kPad, RoundPad("OFF", Mil(60), Mil(20), {Mil(10), 0}),
                                  {Mil(1020), Mil(1000)});
    drilled->SetNetIndex(7);
    // Both pads hold the point: the net is the first the index gives, the snap the last.
    const AppPoint both(Mil(1010), Mil(1000));
    std::vector<PadVia*> order;
    // The list of wanted kinds ends with 0.
    static constexpr int32_t kPads[] = {ObjKind::kPad, ObjKind::kVia, 0};
    // The order in which the index returns the two pads is not assumed. The same kind of search is
    // run here first, and the expected net and snap position are taken from its result.
    LocIter it(board.Layers().GetLayer(0)->GetLocator());
    for (DrawObj* obj = it.StartTouching(
             AppRect(AppRect::kCorners, both.x - 5, both.y - 5, both.x + 5, both.y + 5), kPads);
         obj != nullptr; obj = it.Next()) {
        order.push_back(static_cast<PadVia*>(obj));
    }
    ASSERT_EQ(order.size(), 2u);
    TestPoint tp(both);
    // The side has to be decided before the net is asked for; an undecided test point answers net
    // 0 even on top of a pad.
    tp.side = TestPoint::kTop;
    EXPECT_EQ(tp.GetNetIndex(), order.front()->GetNetIndex());
    EXPECT_EQ(tp.GetNetName(), order.front() == big ? "VCC" : "GND");
    tp.snapToPad = 1;
    tp.SnapToPad();
    // The drilled pad gives its offset hole, the surface pad its location.
    const AppPoint last =
        order.back() == drilled ? AppPoint(Mil(1030), Mil(1000)) : AppPoint(Mil(1000), Mil(1000));
    EXPECT_EQ(tp.GetPoint(), last);

    // A surface pad alone gives its location; without snapping nothing moves.
    TestPoint surface({Mil(960), Mil(1000) - 40});
    // At 960 mil this point is clear of the drilled pad, which leaves BIG as the only target. With
    // snapToPad still 0 the first call must leave the point alone.
    surface.side = TestPoint::kTop;
    surface.SnapToPad();
    EXPECT_EQ(surface.GetPoint(), AppPoint(Mil(960), Mil(1000) - 40));
    surface.snapToPad = 1;
    surface.SnapToPad();
    EXPECT_EQ(surface.GetPoint(), AppPoint(Mil(1000), Mil(1000)));
    // A pad with a hole alone gives its hole: offset, turned with the pad.
    board.Place(ObjKind::kPad, drilled->GetStyle(), {Mil(2000), Mil(1000)}, 900);
    TestPoint hole({Mil(2000), Mil(1000)});
    hole.side = TestPoint::kTop;
    hole.snapToPad = 1;
    hole.SnapToPad();
    // The angle 900 is a quarter turn, so the hole offset (10, 0) mil becomes (0, 10) and the hole
    // lies at 1000 + 10 = 1010 mil in y.
    EXPECT_EQ(hole.GetPoint(), AppPoint(Mil(2000), Mil(1010)));

    // Away from pads: lines on its side, not on the other side.
    CopperLine(PcbLayerMgr::kBottom, {Mil(3000), Mil(3000)}, {Mil(4000), Mil(3000)}, 7);
    TestPoint onLine({Mil(3500), Mil(3000)});
    onLine.side = TestPoint::kTop;
    // Net 0 means no net: the line under the point is on the bottom layer, and only the change of
    // side below brings it into reach.
    EXPECT_EQ(onLine.GetNetIndex(), 0);
    onLine.side = TestPoint::kBottom;
    EXPECT_EQ(onLine.GetNetIndex(), 7);
    EXPECT_EQ(onLine.GetNetName(), "GND");

    // Undecided: no net, and snapping it is a protocol failure that moves nothing.
    TestPoint undecided({Mil(1010), Mil(1000)});
    EXPECT_EQ(undecided.GetNetIndex(), 0);
    undecided.snapToPad = 1;
    {
        // The recorder lives just for this block, so the failure it catches can only come from the
        // call inside it.
        test::AssertRecorder asserts;
        undecided.SnapToPad();
        EXPECT_TRUE(asserts.Raised("Pcb/TestPoint"));
    }
    EXPECT_EQ(undecided.GetPoint(), AppPoint(Mil(1010), Mil(1000)));

    // Ending an edit snaps.
    TestPoint dragged({Mil(900), Mil(900)});
    dragged.side = TestPoint::kTop;
    dragged.snapToPad = 1;
    ASSERT_TRUE(dragged.BeginMove({}, {}, nullptr));
    // The move ends at 900 + 110 = 1010 and 900 + 100 = 1000 mil, the spot shared by both pads,
    // and the snap then carries the point on to the last pad found.
    ASSERT_TRUE(dragged.EndMove({}, {Mil(110), Mil(100)}, nullptr));
    EXPECT_EQ(dragged.GetPoint(), last);
}

TEST_F(TestPointTest, TemplatesMatchAndApply) {
    TestPoint top({0, 0});
    top.side = TestPoint::kTop;
    TestPoint bottom({0, 0});
    bottom.side = TestPoint::kBottom;
    bottom.SetFixed(1);
    TestPoint any;
    // This template leaves everything open: mixed fixing, snap -1 and the side -1 that a new test
    // point starts with. It therefore matches both points, although they differ in side and
    // fixing.
    any.SetFixed(0xFF);
    any.snapToPad = -1;
    for (TestPoint* tp : {&top, &bottom}) {
        tp->SelectIfMatching(&any);
        EXPECT_TRUE(tp->IsSelected());
    }
    TestPoint onlyTop;
    onlyTop.side = TestPoint::kTop;
    onlyTop.snapToPad = -1;
    bottom.SelectIfMatching(&onlyTop);
    EXPECT_FALSE(bottom.IsSelected());  // no match clears the selection

    // The template's side and its unfixed state are both definite values, so both are copied and
    // the point loses its fixing.
    ASSERT_TRUE(bottom.ApplyPrototype(&onlyTop));
    EXPECT_EQ(bottom.side, TestPoint::kTop);
    EXPECT_FALSE(bottom.IsFixed());
    // An undecided side in the template leaves the point's own side in place.
    ASSERT_TRUE(top.ApplyPrototype(&any));
    EXPECT_EQ(top.side, TestPoint::kTop);
    GluePoint glue;
    EXPECT_FALSE(top.ApplyPrototype(&glue));
    // Only a test point that covers the whole workspace answers false.
    board.design.testPointSize = 2 * LayerMgr::kDefaultWorkspaceSize + 10;
    // With W as the workspace size, half the test point is W + 5. Centred on W / 2, it runs from
    // -W / 2 - 5 to 3W / 2 + 5 in both directions.
    TestPoint huge({LayerMgr::kDefaultWorkspaceSize / 2, LayerMgr::kDefaultWorkspaceSize / 2});
    EXPECT_FALSE(huge.ApplyPrototype(&any));
}

TEST_F(TestPointTest, TextEntriesKeepTheLinkToTheirNode) {
    test::ScopedMilConfig mil;
    TestPoint tp({Mil(10), Mil(20)});
    tp.side = TestPoint::kBottom;
    tp.snapToPad = 1;
    // Both node texts are needed for an association; the point with only a reference further down
    // writes none.
    tp.nodeRefDes = "U1";
    tp.nodePin = "3";
    const std::string expected =
        "(TESTPOINT (PT 10.0mil 20.0mil) (TESTPOINTSIDE TESTPOINTSIDEBOTTOM) "
        "(TESTPOINTSNAPTOCENTER TRUE) (TESTPOINTASSOCIATION (NODE \"U1\" \"3\") ) )\n";
    test::TextCollector first;
    ASSERT_TRUE(tp.WriteAscii(&first, nullptr));
    EXPECT_EQ(first.out, expected);
    // A second export still names the node.
    test::TextCollector second;
    ASSERT_TRUE(tp.WriteAscii(&second, nullptr));
    EXPECT_EQ(second.out, expected);

    // A link number given by its pad's entry is written once and reset with the counter.
    EXPECT_EQ(tp.AssignLinkNumber(), 1);
    tp.SetFixed(1);
    test::TextCollector linked;
    // While a link number is pending it replaces the node in the association, and writing the
    // entry uses it up.
    ASSERT_TRUE(tp.WriteAscii(&linked, nullptr));
    EXPECT_NE(linked.out.find("(TESTPOINTASSOCIATION (TESTPOINTID 1) ) (ISFIXED TRUE) )\n"),
              std::string::npos)
        << linked.out;
    EXPECT_EQ(tp.GetLinkNumber(), -1);
    // The number is 1 again and not 2, because writing the entry also set the counter back.
    EXPECT_EQ(tp.AssignLinkNumber(), 1);

    // With one node text only, no link.
    TestPoint half({0, 0});
    half.side = TestPoint::kTop;
    half.nodeRefDes = "U2";
    test::TextCollector none;
    ASSERT_TRUE(half.WriteAscii(&none, nullptr));
    // A snap value of 0 leaves its entry out, just as the empty pin leaves out the association.
    EXPECT_EQ(none.out, "(TESTPOINT (PT 0.0mil 0.0mil) (TESTPOINTSIDE TESTPOINTSIDETOP) )\n");

    GluePoint glue({Mil(1), Mil(2)});
    glue.SetFlipped(1);
    glue.SetVisibility(DrawObj::kHidden);
    test::TextCollector glueText;
    ASSERT_TRUE(glue.WriteAscii(&glueText, nullptr));
    EXPECT_EQ(glueText.out, "(GLUEPOINT (PT 1.0mil 2.0mil) (ISFLIPPED TRUE) (ISVISIBLE FALSE) )\n");
}

TEST_F(TestPointTest, APadsEntryGivesItsTestPointTheLinkNumber) {
    test::ScopedMilConfig mil;
    PadVia* pad = board.Place(ObjKind::kPad, RoundPad("TP", Mil(60), 0), {Mil(500), Mil(500)});
    auto* tp = new TestPoint({Mil(500), Mil(500)});  // the layer's index owns it
    tp->side = TestPoint::kTop;
    tp->SetLayer(4);
    // Nothing but position joins the pad and the test point, so the test point must be in the
    // index before the pad is written.
    ASSERT_TRUE(board.Layers().GetLayer(4)->GetLocator()->Insert(tp));
    test::TextCollector padText;
    ASSERT_TRUE(pad->WriteAscii(&padText, nullptr));
    EXPECT_NE(padText.out.find("(TESTPOINTID 1) "), std::string::npos) << padText.out;
    // Asked again before the test point is written, the pad gives the same number.
    test::TextCollector again;
    // A pending number is reused, not counted up, so repeated pad entries stay in agreement with
    // the test point's entry.
    ASSERT_TRUE(pad->WriteAscii(&again, nullptr));
    EXPECT_NE(again.out.find("(TESTPOINTID 1) "), std::string::npos) << again.out;
    test::TextCollector tpText;
    ASSERT_TRUE(tp->WriteAscii(&tpText, nullptr));
    EXPECT_NE(tpText.out.find("(TESTPOINTASSOCIATION (TESTPOINTID 1) ) "), std::string::npos)
        << tpText.out;
    // Writing the test point ends the link, so the pad has to be written first for the two entries
    // to share a number.
    EXPECT_EQ(tp->GetLinkNumber(), -1);
}

TEST_F(TestPointTest, TheirSymbolsOnTheRecordingPort) {
    test::RecordingWindow window{plat::DeviceCaps{200, 200, 96, 96}};
    APort port(&window, APort::kKindWindow);
    port.SetDeviceWindow(0, 0, 200, 200);
    // World and device windows both span 200 by 200, so the coordinates in the log read directly
    // as world units.
    port.SetWorldWindow(0, 0, 200, 200, false);
    port.isMapped = true;
    test::ScopedCurrentContext on(nullptr, &port, &board.design);
    ASSERT_TRUE(port.BeginDraw());
    // Glue point size 10: d = 2, e = 4.
    GluePoint glue({100, 100});
    window.dc.Clear();
    glue.Draw(0, 0);
    const std::string glueLog = window.dc.Text();
    // Around the centre 100, e = 4 gives the outer square from 96 to 104 and d = 2 the inner
    // diamond from 98 to 102, with short strokes joining them. Each piece is searched for on its
    // own, so their order in the log is free.
    for (const char* piece :
         {"MoveTo 96 104\nLineTo 96 96\nLineTo 104 96\nLineTo 104 104\nLineTo 96 104",
          "MoveTo 96 100\nLineTo 98 100", "MoveTo 104 100\nLineTo 102 100",
          "MoveTo 98 100\nLineTo 100 98\nLineTo 102 100\nLineTo 100 102\nLineTo 98 100"}) {
        EXPECT_NE(glueLog.find(piece), std::string::npos) << piece << "\n" << glueLog;
    }
    board.design.testPointSize = 40;
    TestPoint tp({100, 100});
    tp.side = TestPoint::kTop;
    window.dc.Clear();
    tp.Draw(0, 0);
    const std::string tpLog = window.dc.Text();
    // Size 40 gives a half size of 20, so the frame and cross run from 80 to 120. The ring's point
    // at 86 is 100 - 14, from 20 times the cosine of 45 degrees, about 14.14.
    for (const char* piece :
         {"LineTo 100 80\nLineTo 86 86", "MoveTo 80 120\nLineTo 80 80\nLineTo 120 80",
          "MoveTo 80 100\nLineTo 120 100", "MoveTo 100 120\nLineTo 100 80"}) {
        EXPECT_NE(tpLog.find(piece), std::string::npos) << piece << "\n" << tpLog;
    }
    port.EndDraw();
}

TEST_F(TestPointTest, ThePropertiesDialogOnlyShows) {
    test::ScriptedDialogs dialogs;
    boardtest::Prototypes environment;
    test::ScopedMilConfig mil;
    TestPoint a({Mil(10), Mil(20)});
    a.side = TestPoint::kBottom;
    TestPoint b({Mil(10), Mil(30)});
    b.side = TestPoint::kBottom;
    b.snapToPad = 1;
    boardtest::Selection both{&a, &b};
    int runs = 0;
    // The handler runs while EditProperties is showing the dialog, and the counter proves whether
    // it was opened at all.
    dialogs.On(TestPointProperties::kTemplateId, [&](plat::Dialog& d) {
        ++runs;
        EXPECT_EQ(d.ItemText(TestPointProperties::kX), "10.0");
        EXPECT_EQ(d.ItemText(TestPointProperties::kY), "");  // they differ
        const auto* bottom = d.GetControlAs<plat::ButtonControl>(TestPointProperties::kBottom);
        const auto* snap = d.GetControlAs<plat::ButtonControl>(TestPointProperties::kSnap);
        EXPECT_EQ(bottom->Check(), 1);
        EXPECT_EQ(snap->Check(), 2);  // mixed
        EXPECT_FALSE(snap->IsEnabled());
        EXPECT_FALSE(d.GetControl(plat::kIdOk)->IsShown());
        EXPECT_EQ(d.ItemText(plat::kIdCancel), "Close");
        // The dialog is closed from inside the handler, through the only one of the two standard
        // buttons still shown.
        d.Click(plat::kIdCancel);
    });
    EXPECT_EQ(a.EditProperties(true, &both.list, 0), nullptr);
    EXPECT_EQ(runs, 1);

    // A glue point in the selection: no dialog.
    GluePoint glue;
    boardtest::Selection mixed{&a, &glue};
    EXPECT_EQ(a.EditProperties(true, &mixed.list, 0), nullptr);
    // The count is still 1, so the mixed selection was turned away before any dialog appeared.
    EXPECT_EQ(runs, 1);

    // The prototype: made once, with mixed fixing and snapping.
    dialogs.On(TestPointProperties::kTemplateId, [](plat::Dialog& d) {
        EXPECT_EQ(d.Text(), "Test Point Defaults");
        d.Click(plat::kIdCancel);
    });
    // Without a selection the call edits the defaults and returns the prototype, even though the
    // dialog was cancelled.
    DrawObj* prototype = a.EditProperties(false, nullptr, 1);
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->GetFixed(), DrawObj::kFixedMixed);
    EXPECT_EQ(static_cast<TestPoint*>(prototype)->snapToPad, -1);
    // A second call returns the same object, so a caller must not treat the result as a new one of
    // its own.
    EXPECT_EQ(a.EditProperties(false, nullptr, 1), prototype);
}

}  // namespace
