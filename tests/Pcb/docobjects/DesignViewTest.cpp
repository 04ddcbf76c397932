// Design views: the layout under the frame, the live region drawn into the frame (scaled,
// mirrored, only its layers, never a view inside a view), the layers' state put back, the
// scale a file may give, and record 142.
#include "Pcb/docobjects/DesignView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cmn/shell/WinUtil.h"
#include "platform/framework/Input.h"
#include "platform/graphics/RasterDc.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/Pcb/docobjects/BoardFixtures.h"
#include "tests/cmn/docobjects/DocFixtures.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using doctest::Mil;

using test::RasterWindow;

// The abort poll's owner, with Esc released before the redraw.
class AbortOwner : public RedrawAbortHooks {
public:
    AbortOwner() : previous_(SetRedrawAbortHooks(this)) { flags.escReleased = true; }
    ~AbortOwner() override { SetRedrawAbortHooks(previous_); }
    RedrawAbortFlags* Flags() override { return &flags; }
    void AbortCurrentView() override { ++aborts; }
    RedrawAbortFlags flags;
    int aborts = 0;

private:
    RedrawAbortHooks* previous_;
};

class DesignViewTest : public ::testing::Test {
protected:
    // A view on layer 3 of the region (0, 0) to (1000, 1000) mil of layer 1, its frame's
    // lower-left corner laid out from the anchor.
    std::unique_ptr<DesignView> View(double scale, uint8_t mirror) {
        BitArray layers(DesignView::kLayerBits);
        layers.Allocate();
        layers.Set(1);
        auto view = std::make_unique<DesignView>(
            AppPoint(Mil(4000), Mil(1000)), 0, scale, mirror, nullptr, nullptr,
            AppRect(AppRect::kCorners, 0, 0, Mil(1000), Mil(1000)), layers);
        view->SetLayer(3);
        return view;
    }
    test::BoxObj* BoxOn(int32_t layer, const AppPoint& at, int32_t kind = ObjKind::kDrawObj) {
        auto* box = new test::BoxObj(at, Mil(10), kind);
        box->SetLayer(static_cast<int16_t>(layer));
        EXPECT_TRUE(scene.layers.Index(layer)->Insert(box));
        return box;
    }
    doctest::DocScene scene;
    boardtest::TestBoard board;
};

TEST_F(DesignViewTest, LayoutCentresTitleAndFrame) {
    auto view = View(1.0, 0);
    view->SetTitle("A TITLE WIDER THAN THE FRAME OF THE VIEW");
    view->Layout();
    const AppRect frame = view->GetViewRect();
    EXPECT_EQ(frame.right - frame.left, Mil(1000));
    // The frame stands centred over the wider title, which starts at the anchor.
    const AppRect title = view->title.GetBounds();
    EXPECT_EQ(title.left, Mil(4000));
    EXPECT_EQ(frame.left - title.left, ((title.right - title.left) - Mil(1000)) / 2);
    EXPECT_GE(frame.bottom, title.top);
    EXPECT_EQ(view->underline.GetVisibility(), DrawObj::kShown);

    // Moving keeps the region: the frame shows the same part of the board elsewhere.
    const AppRect region = view->region;
    ASSERT_TRUE(view->Translate({Mil(100), Mil(200)}, 0));
    EXPECT_EQ(view->region, region);
    EXPECT_EQ(view->GetViewRect().left, frame.left + Mil(100));
    EXPECT_EQ(view->anchor, AppPoint(Mil(4100), Mil(1200)));
    EXPECT_FALSE(view->Translate({Mil(100000), 0}, 0));

    // Without a region the box is the texts' alone.
    DesignView empty;
    empty.SetTitle("T");
    empty.Layout();
    EXPECT_EQ(empty.GetBounds().top, empty.title.GetBounds().top);
    EXPECT_EQ(empty.GetBounds().bottom, empty.underline.GetBounds().bottom);
}

TEST_F(DesignViewTest, ZeroRegionDrawsOnlyTheTextsAndViewsAreNeverInsideViews) {
    test::BoxObj* plain = BoxOn(1, {Mil(500), Mil(500)});
    test::BoxObj* inner = BoxOn(1, {Mil(200), Mil(200)}, ObjKind::kDesignView);
    auto view = View(1.0, 0);
    view->SetCaption("caption");
    scene.port.BeginDraw();
    view->Draw(0, 0);
    EXPECT_EQ(plain->draws.size(), 1u);
    EXPECT_TRUE(inner->draws.empty());

    view->region = AppRect();
    view->Layout();
    scene.window.dc.Clear();
    view->Draw(0, 0);
    scene.port.EndDraw();
    EXPECT_EQ(plain->draws.size(), 1u);
    EXPECT_FALSE(scene.window.dc.Lines().empty());  // the caption
}

TEST_F(DesignViewTest, ScaledMirroredRegionOnTheRasterPort) {
    RasterWindow window;
    APort port(&window, APort::kKindWindow);
    port.SetDeviceWindow(0, 0, 200, 200);
    port.SetWorldWindow(0, 0, Mil(10000), Mil(10000), false);
    port.isMapped = true;
    test::ScopedCurrentContext context{nullptr, &port, &scene.design};
    auto addLine = [&](int32_t layer, AppPoint a, AppPoint b) {
        Line* line = Line::LineFromPoints(a, b, Mil(100), Line::kPenContinuous);
        line->SetLayer(static_cast<int16_t>(layer));
        ASSERT_TRUE(scene.layers.Index(layer)->Insert(line));
    };
    addLine(1, {Mil(100), Mil(100)}, {Mil(500), Mil(100)});
    addLine(2, {Mil(600), Mil(600)}, {Mil(900), Mil(600)});
    auto view = View(2.0, 1);
    const AppRect frame = view->GetViewRect();
    ASSERT_EQ(frame.right - frame.left, Mil(2000));
    auto pixel = [&](int64_t x, int64_t y) {
        AppPoint p(static_cast<int32_t>(x), static_cast<int32_t>(y));
        EXPECT_TRUE(port.WorldToDevice(p));
        return window.dc->GetPixel(p.x, p.y);
    };
    port.BeginDraw();
    view->Draw(0, 0);
    port.EndDraw();
    const int64_t row = int64_t{frame.bottom} + Mil(200);
    // Layer 1's line shows in the right half of the frame, mirrored, twice as long.
    EXPECT_EQ(pixel(frame.left + Mil(1500), row), 0x00FF00u);
    EXPECT_EQ(pixel(frame.left + Mil(1100), row), 0x00FF00u);
    EXPECT_EQ(pixel(frame.left + Mil(500), row), 0x000000u);
    // Layer 2 is not in the view's set; nothing outside the frame is drawn.
    EXPECT_EQ(pixel(frame.left + Mil(500), int64_t{frame.bottom} + Mil(1200)), 0x000000u);
    EXPECT_EQ(pixel(Mil(250), Mil(100)), 0x000000u);
    // The port's own mapping is back.
    EXPECT_FALSE(port.mirror);
    EXPECT_EQ(port.worldWindow, GenRect(0, 0, Mil(10000), Mil(10000)));
}

// Layer 0 came back visible whatever it was, and an aborted redraw left every layer as the
// view had set them.
TEST_F(DesignViewTest, LayersAreAsTheyWereAfterADrawAndAfterAnAbort) {
    for (int32_t i = 0; i < 30; ++i) {
        BoxOn(1, {Mil(10 + 20 * i), Mil(500)});
    }
    board.visible = {{0, false}, {1, false}, {2, true}, {3, true}};
    scene.layers.SetCurrentLayer(2, 1);
    auto view = View(1.0, 0);
    auto expectRestored = [&] {
        EXPECT_FALSE(board.visible[0]);
        EXPECT_FALSE(board.visible[1]);
        EXPECT_TRUE(board.visible[2]);
        EXPECT_TRUE(board.visible[3]);
        EXPECT_EQ(scene.layers.GetCurrentLayerNumber(), 2);
    };
    scene.port.BeginDraw();
    view->Draw(0, 0);
    expectRestored();

    AbortOwner owner;
    ResetPollUserAbort();
    plat::SetHeadlessKeyDown(plat::kKeyEscape, true);
    view->Draw(0, 0);
    plat::SetHeadlessKeyDown(plat::kKeyEscape, false);
    ResetPollUserAbort();
    scene.port.EndDraw();
    EXPECT_EQ(owner.aborts, 1);
    expectRestored();
}

// The scale of record 142 multiplies the region into the frame and divides the resize.
TEST_F(DesignViewTest, RecordRoundTripsAndRefusesScalesThatAreNone) {
    auto view = View(1.5, 1);
    view->SetTitle("T");
    view->Layout();
    for (double scale : {1.5, 0.0, std::numeric_limits<double>::quiet_NaN(), 1e300, -2.0}) {
        SCOPED_TRACE(scale);
        view->scale = scale;
        test::MemoryRecordStream s;
        ASSERT_TRUE(s.OpenWrite());
        ASSERT_TRUE(view->Write(&s));
        ASSERT_TRUE(s.Rewind());
        ASSERT_TRUE(s.ReadRecord(DesignView::kRecordType));
        DesignView read;
        const bool valid = scale == 1.5;
        EXPECT_EQ(read.Read(&s), valid);
        EXPECT_EQ(read.layerSet.GetBitCount(), DesignView::kLayerBits);
        if (valid) {
            EXPECT_EQ(read.scale, 1.5);
            EXPECT_EQ(read.mirror, 1);
            EXPECT_EQ(read.region, view->region);
            EXPECT_EQ(read.GetTitle(), "T");
            EXPECT_TRUE(read.HasLayerBit(1));
            EXPECT_EQ(read.GetViewRect(), view->GetViewRect());
        }
    }
}

TEST_F(DesignViewTest, TextFormListsOnlyLayersThatExist) {
    auto view = View(1.0, 0);
    view->SetLayerBit(7);  // no such layer
    test::TextCollector writer;
    ASSERT_TRUE(view->WriteAscii(&writer, nullptr));
    EXPECT_NE(writer.out.find("(SCALEFACTOR 1.000000 )"), std::string::npos);
    EXPECT_NE(writer.out.find("(LAYERNUMREF 1)"), std::string::npos);
    EXPECT_EQ(writer.out.find("(LAYERNUMREF 7)"), std::string::npos);
}

TEST_F(DesignViewTest, CornerHandleResizeChangesTheScaleNotTheRegion) {
    auto view = View(1.0, 0);
    ASSERT_TRUE(view->CanEditHandles(true));
    const AppRect box = view->GetBounds();
    const AppPoint corner(box.right, box.top);  // handle 2
    ASSERT_TRUE(view->BeginMove(corner, {}, nullptr));
    ASSERT_EQ(view->handleIndex, 2);
    ASSERT_TRUE(view->CanEditHandles(false));
    const int32_t width = box.right - box.left;
    ASSERT_TRUE(view->EndMove({corner.x + width, corner.y + width}, {}, nullptr));
    EXPECT_NEAR(view->scale, 2.0, 0.1);
    EXPECT_EQ(view->region, AppRect(AppRect::kCorners, 0, 0, Mil(1000), Mil(1000)));
    EXPECT_EQ(view->handleIndex, 0);
    EXPECT_FALSE(view->IsDragging());
}

}  // namespace
