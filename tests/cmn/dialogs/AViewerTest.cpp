// The small viewer window: the centred fit, painting through its own port in the background
// colour, mouse input in world units, and what it refuses.
#include "cmn/dialogs/AViewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cmn/shell/ContextMgr.h"
#include "cmn/view/DisplayMgr.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

// Each control has a part in a test: 3000 is an ordinary viewer area, 3001 has no size and so
// cannot be mapped, and 3002 is an edit field that a viewer must refuse to attach to.
const char* const kAViewerTemplates = R"(
DIALOG 410 0 0 200 120
    CAPTION "Preview"
    STATIC 3000 4 4 100 60 SUNKEN
    STATIC 3001 4 70 0 0
    EDIT 3002 110 4 40 12
    PUSHBUTTON 1 110 90 40 14 "OK" DEFAULT
    PUSHBUTTON 2 155 90 40 14 "Cancel"
END
)";

// One entry per mouse hook called. The defaulted comparison lets a test compare the whole list at
// once, so order, viewer id, key flags and world point all have to match.
struct MouseCall {
    std::string hook;
    uint32_t viewerId;
    uint32_t keyFlags;
    AppPoint point;
    bool operator==(const MouseCall&) const = default;
};

// A dialog with one viewer that fits the rectangle it is given and fills it in green.
class PreviewDialog : public ADialog {
public:
    PreviewDialog() : ADialog(410, nullptr) {}

    AViewer viewer;
    // Read by OnInitControls while the dialog opens, so a test has to change it before RunModal.
    uint32_t viewerId = 3000;
    GenRect fitTo{0, 0, 1000, 1000};
    int32_t fits = 0;
    int32_t draws = 0;
    std::vector<APort*> portsDrawnOn;
    // Runs inside OnViewerDraw after the fill. A test uses it to ask for another paint while one
    // is still under way.
    std::function<void()> duringDraw;
    std::vector<MouseCall> mouse;

    void OnViewerFit(uint32_t id) override {
        ++fits;
        viewer.SetViewRect(fitTo.left, fitTo.bottom, fitTo.right, fitTo.top);
    }
    void OnViewerDraw(uint32_t id) override {
        ++draws;
        // Notes the port that is current at the moment of drawing, so that a test can tell whether
        // the viewer put its own port in place first.
        portsDrawnOn.push_back(CurrentPort);
        CurrentPort->SelectBrush(0x00FF00, false);
        CurrentPort->FillRect(fitTo);
        if (duringDraw) {
            duringDraw();
        }
    }
    void OnViewerMouseMove(uint32_t id, uint32_t flags, const AppPoint& p) override {
        mouse.push_back({"move", id, flags, p});
    }
    void OnViewerLButtonDblClk(uint32_t id, uint32_t flags, const AppPoint& p) override {
        mouse.push_back({"ldbl", id, flags, p});
    }
    void OnViewerLButtonDown(uint32_t id, uint32_t flags, const AppPoint& p) override {
        mouse.push_back({"ldown", id, flags, p});
    }
    void OnViewerLButtonUp(uint32_t id, uint32_t flags, const AppPoint& p) override {
        mouse.push_back({"lup", id, flags, p});
    }
    void OnViewerRButtonDblClk(uint32_t id, uint32_t flags, const AppPoint& p) override {
        mouse.push_back({"rdbl", id, flags, p});
    }
    void OnViewerRButtonDown(uint32_t id, uint32_t flags, const AppPoint& p) override {
        mouse.push_back({"rdown", id, flags, p});
    }
    void OnViewerRButtonUp(uint32_t id, uint32_t flags, const AppPoint& p) override {
        mouse.push_back({"rup", id, flags, p});
    }

protected:
    // A failed Attach becomes the answer of the dialog's own initialisation.
    bool OnInitControls() override { return viewer.Attach(viewerId, this); }
    bool OnControlCommand(uint32_t, int32_t, int64_t) override { return false; }
};

class AViewerTest : public dlgtest::DialogTest {
protected:
    AViewerTest() : DialogTest(kAViewerTemplates) {
        // The display manager is a global. The fixture's own one takes its place for the length of
        // a test, and the destructor puts the earlier one back.
        previousDisplay_ = TheDisplayMgr;
        TheDisplayMgr = &display;
        // The colour the first test looks for in the brush used to clear the viewer.
        display.SetColorEntry(DisplayMgr::kBackgroundEntry, 0x102030);
    }
    ~AViewerTest() override {
        TheDisplayMgr = previousDisplay_;
        // A test may have left this pointing at a port on its own stack, which is gone by the time
        // the fixture is destroyed.
        CurrentPort = nullptr;
    }

    // The viewer's control made 200 by 100 pixels.
    static void MakeWide(PreviewDialog& d) {
        // Only the size changes; the top left corner stays. The fixed two to one shape gives the
        // tests round numbers, whatever size the template's units come to. The control must be
        // attached, since the assertion leaves only this helper and not the calling test.
        plat::Window* window = d.viewer.GetWindow();
        ASSERT_NE(window, nullptr);
        const plat::Rect r = window->GetRect();
        window->SetRect({r.left, r.top, r.left + 200, r.top + 100});
    }
    static void Send(PreviewDialog& d, uint32_t message, uint64_t flags, int32_t x, int32_t y) {
        // The point is in pixels of the control, with y growing downwards; the hooks receive world
        // units with y growing upwards.
        d.viewer.GetWindow()->Send(message, flags, plat::PackPoint(x, y));
    }
    bool Drew(const std::string& line) const {
        // Compares whole lines, so the coordinates and the colour must match exactly, not just the
        // name of the drawing call.
        const auto& lines = surfaces.dc.Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    DisplayMgr display;

private:
    DisplayMgr* previousDisplay_;
};

TEST_F(AViewerTest, SquareIsCentredInAWideViewerAndDrawnThroughItsPort) {
    PreviewDialog dialog;
    test::RecordingWindow elsewhere;
    APort outside(&elsewhere, APort::kKindWindow);
    // Another port is made current first, so that the check after Redraw proves the viewer
    // restores whatever was current and does not merely clear it.
    CurrentPort = &outside;
    OnRun<PreviewDialog>(410, [&](PreviewDialog& d) {
        MakeWide(d);
        // Drops what was logged while the dialog opened; otherwise an earlier line could satisfy
        // the Drew checks.
        surfaces.dc.Clear();
        d.viewer.Redraw();
        EXPECT_EQ(d.fits, 1);
        ASSERT_EQ(d.draws, 1);
        EXPECT_EQ(d.portsDrawnOn[0], d.viewer.GetPort());
        EXPECT_EQ(CurrentPort, &outside);

        // x1 moves to -500, so the square lies in the middle of the 200 pixels.
        const APort& port = *d.viewer.GetPort();
        // The square needs 1000 units over 100 pixels of height, 10 units a pixel. The width of
        // 200 pixels then spans 2000 units, and the 1000 to spare are split evenly, so left is
        // -500. World 0 to 1000 therefore lands on pixels 50 to 150.
        EXPECT_EQ(port.worldWindow.left, -500);
        EXPECT_EQ(port.worldWindow.bottom, 0);
        EXPECT_TRUE(Drew("SetBrush solid 0x102030")) << surfaces.dc.Text();
        EXPECT_TRUE(Drew("BitBlt 0 0 200 100 patcopy")) << surfaces.dc.Text();
        EXPECT_TRUE(Drew("Rectangle 50 0 150 100")) << surfaces.dc.Text();
        d.Click(plat::kIdOk);
    });
    EXPECT_EQ(dialog.RunModal(), 1);
}

TEST_F(AViewerTest, TallWorldIsCentredVerticallyAndResizingRefits) {
    PreviewDialog dialog;
    dialog.fitTo = GenRect(0, 0, 4000, 1000);
    OnRun<PreviewDialog>(410, [&](PreviewDialog& d) {
        // Set before the control is resized, so the mapping checked below can only be right if the
        // resize fits the same rectangle again.
        d.viewer.SetViewRect(0, 0, 4000, 1000);
        MakeWide(d);
        // 200 by 100 over 4000 by 1000: y1 moves down by (2000 - 1000) / 2.
        EXPECT_EQ(d.viewer.GetPort()->worldWindow.bottom, -500);
        surfaces.dc.Clear();
        d.viewer.Redraw();
        // The width needs 20 units a pixel and the height only 10, so the coarser scale wins. 1000
        // units then take 50 pixels of the 100, which leaves 25 above and 25 below.
        EXPECT_TRUE(Drew("Rectangle 0 25 200 75")) << surfaces.dc.Text();

        // An empty rectangle keeps the mapping.
        const GenRect before = d.viewer.GetPort()->worldWindow;
        // The first rectangle has no width, as left equals right. The second has its top at 5
        // below its bottom at 10.
        d.viewer.SetViewRect(10, 10, 10, 500);
        d.viewer.SetViewRect(10, 10, 500, 5);
        EXPECT_EQ(d.viewer.GetPort()->worldWindow, before);
        d.Click(plat::kIdOk);
    });
    dialog.RunModal();
}

TEST_F(AViewerTest, MouseInputArrivesInWorldUnits) {
    PreviewDialog dialog;
    OnRun<PreviewDialog>(410, [&](PreviewDialog& d) {
        MakeWide(d);
        // 10 units a pixel with left at -500: pixel x 50 is world 0, 100 is 500 and 150 is 1000.
        // The y axis is turned over, so pixel y 100 is world 0 and pixel y 0 is world 1000.
        d.viewer.SetViewRect(0, 0, 1000, 1000);
        const uint64_t shift = plat::kMouseFlagShift;
        Send(d, plat::kMsgMouseMove, 0, 100, 50);
        Send(d, plat::kMsgLeftDown, plat::kMouseFlagLeft, 50, 100);
        Send(d, plat::kMsgLeftUp, shift, 150, 0);
        Send(d, plat::kMsgLeftDoubleClick, 0, 100, 50);
        Send(d, plat::kMsgRightDown, plat::kMouseFlagRight, 100, 50);
        Send(d, plat::kMsgRightUp, 0, 100, 50);
        Send(d, plat::kMsgRightDoubleClick, 0, 100, 50);
        // The list is in the order of sending. Key flags come through unchanged, and a double
        // click has a hook of its own and does not arrive as a press.
        const std::vector<MouseCall> expected = {
            {"move", 3000, 0, {500, 500}},
            {"ldown", 3000, plat::kMouseFlagLeft, {0, 0}},
            {"lup", 3000, plat::kMouseFlagShift, {1000, 1000}},
            {"ldbl", 3000, 0, {500, 500}},
            {"rdown", 3000, plat::kMouseFlagRight, {500, 500}},
            {"rup", 3000, 0, {500, 500}},
            {"rdbl", 3000, 0, {500, 500}},
        };
        EXPECT_EQ(d.mouse, expected);
        d.Click(plat::kIdOk);
    });
    dialog.RunModal();
}

TEST_F(AViewerTest, NoMouseInputBeforeAMappingAndNoNestedPaint) {
    PreviewDialog dialog;
    dialog.viewerId = 3001;  // an empty control: the first fit cannot map it
    OnRun<PreviewDialog>(410, [&](PreviewDialog& d) {
        // The control has no size, so nothing can be mapped yet and the press that follows is
        // dropped. The rectangle is still remembered for later.
        d.viewer.SetViewRect(0, 0, 100, 100);
        Send(d, plat::kMsgLeftDown, 0, 1, 1);
        EXPECT_TRUE(d.mouse.empty());
        // The first size fits the rectangle asked for.
        d.viewer.GetWindow()->SetRect({0, 0, 100, 100});
        // 100 units over 100 pixels is one unit a pixel, so the bottom left pixel is world (0, 0).
        // Had the dialog's own 1000 unit fit been used, the scale would be different.
        Send(d, plat::kMsgLeftDown, 0, 0, 100);
        ASSERT_EQ(d.mouse.size(), 1u);
        EXPECT_EQ(d.mouse[0].point, AppPoint(0, 0));

        // A paint asked for while the dialog draws does not reach the dialog again.
        d.duringDraw = [&d] { d.viewer.Redraw(); };
        d.viewer.Redraw();
        EXPECT_EQ(d.fits, 1);
        EXPECT_EQ(d.draws, 1);
        // The hook is removed before the last Redraw. The count then going up to 2 shows that the
        // block on nested paints ends with the paint that set it.
        d.duringDraw = nullptr;
        d.viewer.Redraw();
        EXPECT_EQ(d.draws, 2);
        d.Click(plat::kIdOk);
    });
    dialog.RunModal();
}

TEST_F(AViewerTest, AttachRefusesWhatItCannotTakeOver) {
    PreviewDialog dialog;
    OnRun<PreviewDialog>(410, [&](PreviewDialog& d) {
        test::AssertRecorder asserts;
        AViewer other;
        // The three refusals are no dialog, an id the dialog does not have, and a control of the
        // wrong kind. Each raises one assert, and the viewer is left without a window.
        EXPECT_FALSE(other.Attach(3000, nullptr));
        EXPECT_FALSE(other.Attach(4444, &d));
        EXPECT_FALSE(other.Attach(3002, &d));  // an edit field
        EXPECT_EQ(asserts.Count(), 3u);
        EXPECT_TRUE(asserts.Raised("cmn/AViewer"));
        EXPECT_EQ(other.GetWindow(), nullptr);
        d.Click(plat::kIdOk);
    });
    dialog.RunModal();
}

TEST_F(AViewerTest, ViewerAndControlMayGoInEitherOrder) {
    PreviewDialog dialog;
    dialog.RunModal();
    // The dialog's window and its controls are gone; the viewer stays quiet.
    EXPECT_EQ(dialog.viewer.GetWindow(), nullptr);
    // The viewer is a member of the dialog object and so outlives the window. A Redraw with no
    // window has to do nothing.
    dialog.viewer.Redraw();
    EXPECT_EQ(dialog.draws, 0);

    auto early = std::make_unique<AViewer>();
    PreviewDialog second;
    OnRun<PreviewDialog>(410, [&](PreviewDialog& d) {
        // The dialog's own viewer already holds 3000, so this one takes the other static control.
        ASSERT_TRUE(early->Attach(3001, &d));
        // The window is fetched first because it can no longer be asked for once the viewer is
        // gone. The viewer then dies before its control, and a press and a paint sent to the
        // control must not reach the deleted object.
        plat::Window* window = early->GetWindow();
        early.reset();
        window->Send(plat::kMsgLeftDown, 0, plat::PackPoint(1, 1));
        window->Send(plat::kMsgPaint);
        EXPECT_TRUE(d.mouse.empty());
        d.Click(plat::kIdOk);
    });
    EXPECT_EQ(second.RunModal(), 1);
}

}  // namespace
