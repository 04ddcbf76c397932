/*
 * Exercises arcs through reading and writing records, geometry queries, handle editing,
 * prototypes, drawing and the popup menu. Records are written to a memory stream and read back,
 * while drawing goes to a recording window whose text log is searched. An arc works with the
 * current port and Design, so tests that draw or edit install these first. The grabbed handle and
 * other edit state are static, so an edit left half done would show up in the next test unless it
 * is reset.
 */
#include "cmn/drawobjects/MorvelArc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/drawobjects/Handle.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/view/APort.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using test::MemoryRecordStream;

// The arguments are centre x and y, radius, start and end angle in tenths of a degree, and width.
// The arc runs counterclockwise from start to end, and the caller owns it.
std::unique_ptr<MorvelArc> MakeTestArc(int32_t cx, int32_t cy, int32_t r, int32_t s, int32_t e,
                                       int32_t w) {
    return std::unique_ptr<MorvelArc>(MorvelArc::MorvelArcFromArc(cx, cy, r, s, e, w));
}

// Answers the drawing code's questions from two public flags, which a test can flip between draws.
// The fixed layer colour gives the tests a known value to look for in the log.
class ArcDisplay : public DisplayMgrHooks {
public:
    bool IsMergeDrawing() override { return merge; }
    bool IsOutlineOnly() override { return outlineOnly; }
    plat::Colour GetLayerColor(int16_t, int32_t) override { return 0x00FF00; }
    bool merge = false;
    bool outlineOnly = false;
};

using ScopedDisplay = test::ScopedDisplayHooks;

TEST(MorvelArcTest, RecordRoundTripAndShortWidthRecord) {
    Design design;
    test::ScopedCurrentContext ctx(nullptr, nullptr, &design);
    auto arc = MakeTestArc(100, 200, 1000, 0, 900, 50);
    arc->SetEndOrder(1);
    MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(arc->Write(&stream));
    // The older record: the width alone.
    stream.BeginRecord(MorvelArc::kRecordType);
    stream.PutInt32(70);
    stream.EndRecord();
    arc->GetAppArc().Write(&stream);
    // The qualified name switches off virtual dispatch. A plain Write call would produce a whole
    // arc record again instead of the base record that follows the geometry.
    static_cast<DrawObj&>(*arc).DrawObj::Write(&stream);
    ASSERT_TRUE(stream.Rewind());

    // Read expects the type's record to be open already, so the caller has to fetch it first.
    ASSERT_TRUE(stream.ReadRecord(MorvelArc::kRecordType));
    MorvelArc read(1);
    ASSERT_TRUE(read.Read(&stream));
    EXPECT_TRUE(read.IsEqual(arc.get()));
    EXPECT_EQ(read.GetEndOrder(), 1);
    EXPECT_EQ(read.GetBounds(), arc->GetBounds());

    ASSERT_TRUE(stream.ReadRecord(MorvelArc::kRecordType));
    MorvelArc old(1);
    // Set to 1 beforehand so that the 0 below proves that Read resets the order when the record
    // does not hold it.
    old.SetEndOrder(1);
    ASSERT_TRUE(old.Read(&stream));
    EXPECT_EQ(old.GetWidth(), 70);
    EXPECT_EQ(old.GetEndOrder(), 0);
}

TEST(MorvelArcTest, ReadFailsOnMissingOrMistypedRecords) {
    Design design;
    test::ScopedCurrentContext ctx(nullptr, nullptr, &design);
    MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    stream.BeginRecord(MorvelArc::kRecordType);
    // Two bytes where the width needs four, so Read fails on the arc's own record.
    stream.PutInt16(7);  // no whole width
    stream.EndRecord();
    stream.BeginRecord(MorvelArc::kRecordType);
    stream.PutInt32(7);
    stream.EndRecord();
    // The width before it is complete, so the second failure comes from the type of the nested
    // record.
    AppPoint(1, 1).Write(&stream);  // a point where the arc belongs
    ASSERT_TRUE(stream.Rewind());
    MorvelArc arc(1);
    ASSERT_TRUE(stream.ReadRecord(MorvelArc::kRecordType));
    EXPECT_FALSE(arc.Read(&stream));
    ASSERT_TRUE(stream.ReadRecord(MorvelArc::kRecordType));
    EXPECT_FALSE(arc.Read(&stream));
}

TEST(MorvelArcTest, WidthChecksAndBounds) {
    auto half = MakeTestArc(0, 0, 1000, 0, 1800, 200);
    // The half width of 100 is added on every side. The half circle reaches down to y = 0, so the
    // bottom is -100 rather than -1100.
    EXPECT_EQ(half->GetBounds(), AppRect(AppRect::kCorners, -1100, -100, 1100, 1100));
    const AppRect before = half->GetBounds();
    half->SetWidth(-1);
    EXPECT_EQ(half->GetBounds(), before);
    test::AssertRecorder rec;
    // The assert reports the width but does not reject it: the value is stored all the same.
    half->SetWidth(100000001);
    EXPECT_TRUE(rec.Raised("cmn/MorvelArc"));
    EXPECT_EQ(half->GetWidth(), 100000001);
}

TEST(MorvelArcTest, BoundsFollowTheSweep) {
    struct Case {
        int32_t s, e;
        AppRect expected;
    };
    // The box takes in the two ends and those of the four axis points that the sweep passes, plus
    // the half width of 10. From 900 round to 0 the arc passes 180 and 270 degrees, which fills
    // the box of the full circle.
    const Case cases[] = {
        {0, 900, AppRect(AppRect::kCorners, -10, -10, 1010, 1010)},
        {900, 0, AppRect(AppRect::kCorners, -1010, -1010, 1010, 1010)},  // 270 degrees
        {2700, 900, AppRect(AppRect::kCorners, -10, -1010, 1010, 1010)},
        {0, 0, AppRect(AppRect::kCorners, -1010, -1010, 1010, 1010)},  // full circle
    };
    for (const Case& c : cases) {
        auto arc = MakeTestArc(0, 0, 1000, c.s, c.e, 20);
        EXPECT_EQ(arc->GetBounds(), c.expected) << c.s << "-" << c.e;
    }
}

TEST(MorvelArcTest, ContainsPointOnTheBandAndTheRoundEnds) {
    // The half width is 50, so the band covers distances from 950 to 1050 and the round ends reach
    // 50 past the end points. That is why (1000, -40) is a hit and (1000, -60) is not. (500, 500)
    // lies at about 707 from the centre.
    auto arc = MakeTestArc(0, 0, 1000, 0, 900, 100);
    EXPECT_TRUE(arc->ContainsPoint({707, 707}));   // centre line inside the sweep
    EXPECT_TRUE(arc->ContainsPoint({1000, -40}));  // beyond the start, within the round end
    EXPECT_FALSE(arc->ContainsPoint({1000, -60}));
    EXPECT_FALSE(arc->ContainsPoint({-707, -707}));  // on the circle outside the sweep
    EXPECT_FALSE(arc->ContainsPoint({500, 500}));    // inside, off the band
}

TEST(MorvelArcTest, Length) {
    EXPECT_NEAR(MakeTestArc(0, 0, 1000, 0, 900, 1)->Length(), 1570.8, 0.1);
    EXPECT_NEAR(MakeTestArc(0, 0, 1000, 0, 0, 1)->Length(), 2000 * M_PI, 0.1);
    EXPECT_DOUBLE_EQ(MakeTestArc(0, 0, 1000, 900, 900, 1)->Length(), 0.0);
    // The sweep runs through 0: 900 - 2700 + 3600 = 1800 tenths, half a turn, so the length is
    // 1000 x pi.
    EXPECT_NEAR(MakeTestArc(0, 0, 1000, 2700, 900, 1)->Length(), 3141.6, 0.1);
}

TEST(MorvelArcTest, HandlesAndGrabbedHandleEditing) {
    Design design;
    test::RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    test::MapHundredUnitsPerPixel(port);
    test::ScopedCurrentContext ctx(nullptr, &port, &design);
    auto arc = MakeTestArc(0, 0, 10000, 0, 1800, 10);
    ASSERT_TRUE(arc->CanEditHandles(true));
    ASSERT_NE(design.editHandles, nullptr);
    ASSERT_EQ(design.editHandles->GetCount(), 3);
    void* middle = nullptr;
    ASSERT_TRUE(design.editHandles->GetAt(1, &middle));
    // Index 1 holds the handle halfway along the arc, at 90 degrees on the circle.
    EXPECT_EQ(static_cast<Handle*>(middle)->GetPoint(), AppPoint(0, 10000));
    EXPECT_EQ(design.editHandleOwner, arc->GetSerial());
    {
        test::AssertRecorder rec;  // a second list is refused
        EXPECT_FALSE(arc->CanEditHandles(true));
        EXPECT_TRUE(rec.Raised("cmn/MorvelArc"));
    }
    ASSERT_TRUE(arc->BeginMove({0, 10000}, {}, nullptr));
    // The number of the grabbed handle is not its index in the list: the middle handle is 3, and 0
    // means that none is grabbed.
    EXPECT_EQ(MorvelArc::GetGrabbedHandle(), 3);
    // The list can be dropped in the middle of a move because the grab is remembered separately.
    ASSERT_TRUE(arc->CanEditHandles(false));
    EXPECT_EQ(design.editHandleOwner, 0);
    EXPECT_FALSE(arc->Rotate(900, nullptr, 0));  // refused while a handle is grabbed
    // Pulling the middle handle from 10000 to 12000 changes the radius. The top becomes 12000 plus
    // the half width of 5.
    ASSERT_TRUE(arc->EndMove({0, 12000}, {}, nullptr));
    EXPECT_EQ(arc->GetAppArc().GetRadius(), 12000);
    EXPECT_EQ(arc->GetBounds().top, 12005);
    EXPECT_EQ(MorvelArc::GetGrabbedHandle(), 0);
    // The same rotation goes through once EndMove has cleared the grab.
    EXPECT_TRUE(arc->Rotate(900, nullptr, 0));
}

TEST(MorvelArcTest, NetArcsAndFixedArcsMakeNoHandles) {
    Design design;
    test::ScopedCurrentContext ctx(nullptr, nullptr, &design);
    auto arc = MakeTestArc(0, 0, 1000, 0, 900, 10);
    arc->SetFixed(1);
    // True only says that nothing went wrong: fixed arcs and arcs in a net return it without
    // creating a list.
    EXPECT_TRUE(arc->CanEditHandles(true));
    arc->SetFixed(0);
    arc->SetNetIndex(3);
    EXPECT_TRUE(arc->CanEditHandles(true));
    EXPECT_EQ(design.editHandles, nullptr);
}

TEST(MorvelArcTest, ApplyPrototypeSkipsMaskedFields) {
    auto arc = MakeTestArc(0, 0, 1000, 0, 900, 10);
    auto proto = MakeTestArc(500, 600, 2000, 900, 1800, 40);
    // The mask is set on the prototype and names the fields that are not copied. Centre x, start
    // angle and width come across, while centre y, radius and end angle stay as they were.
    proto->SetPrototypeMask(MorvelArc::kMaskCentreY | MorvelArc::kMaskRadius | MorvelArc::kMaskEnd);
    ASSERT_TRUE(arc->ApplyPrototype(proto.get()));
    EXPECT_EQ(arc->GetWidth(), 40);
    EXPECT_EQ(arc->GetAppArc().centre, AppPoint(500, 0));
    EXPECT_EQ(arc->GetAppArc().GetRadius(), 1000);
    EXPECT_EQ(arc->GetAppArc().GetStartAngle(), 900);
    EXPECT_EQ(arc->GetAppArc().GetEndAngle(), 900);
    Line line(1, 0);
    EXPECT_FALSE(arc->ApplyPrototype(&line));
}

TEST(MorvelArcTest, FindEndAtPrefersTheFirstEnd) {
    auto arc = MakeTestArc(0, 0, 10, 0, 1800, 40);  // ends (10, 0) and (-10, 0), 20 apart
    AppPoint out;
    // The point is 10 away from both ends and the half width is 20, so both match and the end
    // order decides which one is returned.
    ASSERT_TRUE(arc->FindEndAt({0, 0}, out));
    EXPECT_EQ(out, AppPoint(10, 0));
    arc->SetEndOrder(1);
    ASSERT_TRUE(arc->FindEndAt({0, 0}, out));
    EXPECT_EQ(out, AppPoint(-10, 0));
    EXPECT_FALSE(arc->FindEndAt({100, 100}, out));
}

// Members are destroyed in reverse order, so the context and the hooks are withdrawn before the
// port, window and display they point to.
class ArcDraw : public ::testing::Test {
protected:
    void SetUp() override {
        // The mapping is set before drawing begins, and the log is emptied afterwards so that it
        // holds the test's own output.
        test::MapHundredUnitsPerPixel(port);
        ASSERT_TRUE(port.BeginDraw());
        window.dc.Clear();
    }
    void TearDown() override {
        port.EndDraw();
        // A test may stop halfway through placing an arc, and the static edit state would reach
        // the next one.
        MorvelArc::ResetEditState();
    }
    std::string Log() const { return window.dc.Text(); }

    test::RecordingWindow window;
    APort port{&window, APort::kKindWindow};
    ArcDisplay display;
    ScopedDisplay scopedDisplay{&display};
    test::ScopedCurrentContext ctx{nullptr, &port, nullptr};
};

TEST_F(ArcDraw, NormalXorAndMergeDrawing) {
    auto arc = MakeTestArc(5000, 5000, 2000, 0, 1800, 200);
    arc->Draw(0, 0);
    EXPECT_NE(Log().find("0x00ff00"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("SetRop"), std::string::npos) << Log();
    EXPECT_NE(Log().find("Arc "), std::string::npos) << Log();

    window.dc.Clear();
    arc->SetDragging(true);
    arc->Draw(0, 0);
    // While dragging, the arc is drawn in white XOR, so that drawing it a second time at the same
    // place removes it. The port has to be back in copy mode afterwards, or later objects would be
    // drawn inverted.
    EXPECT_NE(Log().find("SetRop xor"), std::string::npos) << Log();
    EXPECT_NE(Log().find("0xffffff"), std::string::npos) << Log();
    EXPECT_EQ(port.rop, APort::kRopCopy);  // restored
    arc->SetDragging(false);

    window.dc.Clear();
    display.merge = true;
    arc->Draw(0, 0);
    EXPECT_NE(Log().find("SetRop merge"), std::string::npos) << Log();
    EXPECT_EQ(port.rop, APort::kRopCopy);
}

TEST_F(ArcDraw, PlacingByDraggingNeedsTheSecondRubberBand) {
    MorvelArc arc(10);
    ASSERT_TRUE(arc.BeginDrag({1000, 1000}));
    ASSERT_TRUE(arc.DragTo({3000, 1000}));
    test::AssertRecorder rec;
    // One DragTo fixes just the first stage of the placement, so ending here is reported and
    // refused.
    EXPECT_FALSE(arc.EndDrag({2000, 2000}));
    EXPECT_TRUE(rec.Raised("cmn/MorvelArc"));
}

TEST(MorvelArcTest, DrawingWithoutADrawingPortAsserts) {
    ArcDisplay display;
    // With the display hooks in place, the port is what the drawing lacks.
    ScopedDisplay scoped(&display);
    auto arc = MakeTestArc(0, 0, 100, 0, 900, 10);
    test::AssertRecorder rec;
    arc->Draw(0, 0);
    EXPECT_TRUE(rec.Raised("cmn/MorvelArc"));
}

TEST_F(ArcDraw, PrinterDrawsLargeWideArcsInPieces) {
    test::RecordingWindow printerWindow;
    APort printer(&printerWindow, APort::kKindPrinter);
    test::MapHundredUnitsPerPixel(printer);
    ASSERT_TRUE(printer.BeginDraw());
    // Hides the fixture's window port for the rest of this test.
    test::ScopedCurrentContext onPrinter(nullptr, &printer, nullptr);
    auto count = [&printerWindow]() {
        int n = 0;
        for (const std::string& l : printerWindow.dc.Lines()) {
            n += l.rfind("Arc ", 0) == 0 ? 1 : 0;
        }
        // Emptying the log makes each call count the arcs drawn since the one before.
        printerWindow.dc.Clear();
        return n;
    };
    // sqrt(radius x width x sweep) in device units: 396 for a quarter, 280 for an eighth.
    MakeTestArc(5000, 5000, 100000, 0, 450, 10000)->DrawInPieces();
    // The number of Arc lines for one undivided piece, which serves as the unit for the counts
    // below.
    const int eighth = count();
    ASSERT_GT(eighth, 0);
    // The full circle comes to about 793 by the same formula. A quarter at 396 is still too large
    // and an eighth at 280 is not, so it ends up as eight pieces.
    MakeTestArc(5000, 5000, 100000, 0, 0, 10000)->DrawInPieces();
    EXPECT_EQ(count(), 8 * eighth);
    // At 10 pixels of radius and 1 of width the arc stays far below the limit and is drawn in one
    // piece.
    MakeTestArc(5000, 5000, 1000, 0, 900, 100)->DrawInPieces();
    EXPECT_EQ(count(), eighth);
    // Pieces below a half sweep of 5 tenths are dropped.
    MakeTestArc(5000, 5000, 100000000, 0, 8, 100000000)->DrawInPieces();
    EXPECT_EQ(count(), 0);
    printer.EndDraw();
}

TEST(MorvelArcTest, PopupMenuEntries) {
    struct Shell : DrawObjShellHooks {
        void InvalidateViewRect(AView*, const plat::DevRect&, bool) override {}
        APopupMenu* CreateObjectMenu(const uint32_t* ids) override {
            // The list of ids ends with a zero, which is not collected.
            for (; *ids != 0; ++ids) {
                seen.push_back(*ids);
            }
            return nullptr;
        }
        std::vector<uint32_t> seen;
    } shell;
    DrawObjShellHooks* previous = SetDrawObjShellHooks(&shell);
    Design design;
    test::ScopedCurrentContext ctx(nullptr, nullptr, &design);
    MorvelArc arc(10);
    arc.GetPopupMenu();
    Line line(1, 0);
    line.GetPopupMenu();
    MorvelPoly poly;
    poly.GetPopupMenu();
    // The hooks live on this function's stack and must be gone before it returns.
    SetDrawObjShellHooks(previous);
    const std::vector<uint32_t> one = {2163, 2043, 2042, 2041, 2044, 2045, 2196, 2197};
    std::vector<uint32_t> all;
    for (int i = 0; i < 3; ++i) {
        all.insert(all.end(), one.begin(), one.end());
    }
    EXPECT_EQ(shell.seen, all);  // lines, arcs and polygons share the menu
}

}  // namespace
