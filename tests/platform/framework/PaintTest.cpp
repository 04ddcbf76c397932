// Invalid areas and paint messages, scroll bars that take client space, and the pointer.
#include "platform/framework/Paint.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/Cursor.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/Pointer.h"
#include "platform/framework/WindowScrollBars.h"

namespace {

using namespace plat;

// Records each paint rectangle and the size messages.
class Painted : public Window {
public:
    // The handlers only record, so a test can compare how often and with what area each message
    // came. BeginPaint and EndPaint have to stay paired around the record: they take the invalid
    // area and mark it as painted.
    Painted() {
        MapMessage(kMsgPaint, [this](const Message&) {
            const PaintInfo paint = BeginPaint(*this);
            paints.push_back(paint.paintRect);
            EndPaint(*this, paint);
            return 0;
        });
        MapMessage(kMsgSize, [this](const Message& m) {
            // Sizes and positions arrive packed in the second parameter, and PointX and PointY
            // take them apart.
            sizes.push_back(Point{PointX(m.second), PointY(m.second)});
            return 0;
        });
        MapMessage(kMsgMouseMove, [this](const Message& m) {
            moves.push_back(Point{PointX(m.second), PointY(m.second)});
            return 0;
        });
    }
    std::vector<Rect> paints;
    std::vector<Point> sizes;
    std::vector<Point> moves;
};

class PaintTest : public testing::Test {
protected:
    void SetUp() override {
        TheMessageQueue().Reset();
        ResetCursorState();
        // The window is 200 by 100 with its corner at 100,50 on the screen. Client areas and
        // pointer positions in the tests follow from these numbers.
        window_.Create(nullptr, Rect{100, 50, 300, 150}, true);
    }
    void TearDown() override {
        window_.Destroy();
        TheMessageQueue().Reset();
        ResetCursorState();
    }
    HeadlessBackend backend_;
    Painted window_;
};

TEST_F(PaintTest, InvalidAreasJoinIntoOnePaint) {
    const Rect a{10, 10, 20, 20};
    const Rect b{50, 5, 60, 15};
    InvalidateRect(window_, &a, false);
    InvalidateRect(window_, &b, false);
    const Rect outside{500, 500, 600, 600};
    InvalidateRect(window_, &outside, false);  // clipped away
    TheMessageQueue().Pump();
    ASSERT_EQ(window_.paints.size(), 1u);
    // The paint covers the smallest rectangle around both areas: left 10 and bottom 20 come from
    // a, top 5 and right 60 from b. The third area lies outside the 200 by 100 client and adds
    // nothing.
    EXPECT_EQ(window_.paints[0], (Rect{10, 5, 60, 20}));
    Rect box;
    EXPECT_FALSE(GetUpdateRect(window_, box));

    // UpdateWindow paints at once; the posted paint then finds nothing to do.
    InvalidateRect(window_, nullptr, false);
    UpdateWindow(window_);
    EXPECT_EQ(window_.paints.size(), 2u);
    EXPECT_EQ(window_.paints[1], (Rect{0, 0, 200, 100}));
    TheMessageQueue().Pump();
    EXPECT_EQ(window_.paints.size(), 3u);
    // The paint message posted earlier still reaches the handler, so a third paint is recorded,
    // with an empty rectangle. Paint code must cope with that.
    EXPECT_EQ(window_.paints[2], Rect{});
    ValidateRect(window_, nullptr);
}

TEST_F(PaintTest, ShownScrollBarsTakeClientSpace) {
    SetWindowBarRange(window_, WindowBar::Vertical, 1, 10000, false);
    // The call returns the position before the change, here the lower end of the range, and holds
    // the new one to the range: 20000 becomes 10000.
    EXPECT_EQ(SetWindowBarPos(window_, WindowBar::Vertical, 20000, true), 1);
    EXPECT_EQ(GetWindowBarPos(window_, WindowBar::Vertical), 10000);
    ShowWindowBar(window_, WindowBar::Vertical, true);
    EXPECT_EQ(window_.ClientRect(), (Rect{0, 0, 200 - kWindowBarThickness, 100}));
    ShowWindowBar(window_, WindowBar::Horizontal, true);
    ShowWindowBar(window_, WindowBar::Horizontal, true);  // already shown
    ShowWindowBar(window_, WindowBar::Vertical, false);
    // Four calls give three size messages, as showing a bar that is already shown changes nothing.
    // In the end only the horizontal bar takes space, from the height.
    ASSERT_EQ(window_.sizes.size(), 3u);
    EXPECT_EQ(window_.sizes.back(), (Point{200, 100 - kWindowBarThickness}));
    TheMessageQueue().Pump();
    // The three changes of the client area share one paint.
    EXPECT_EQ(window_.paints.size(), 1u);
}

TEST_F(PaintTest, PointerWarpsPostMovesAndStayConfined) {
    WarpPointer(Point{150, 70});
    TheMessageQueue().Pump();
    ASSERT_EQ(window_.moves.size(), 1u);
    // Screen position 150,70 less the window's corner 100,50 gives client position 50,20.
    EXPECT_EQ(window_.moves[0], (Point{50, 20}));
    EXPECT_EQ(WindowUnderPointer(), &window_);
    const Rect clip{100, 50, 120, 60};
    ClipPointer(&clip);
    // Setting the clip moves the pointer inside at once. Right and bottom are exclusive, so the
    // furthest position in a clip ending at 120,60 is 119,59.
    EXPECT_EQ(PointerPosition(), (Point{119, 59}));
    WarpPointer(Point{0, 0});
    EXPECT_EQ(PointerPosition(), (Point{100, 50}));
    ClipPointer(nullptr);
    EXPECT_FALSE(GetPointerClip().has_value());
}

}  // namespace
