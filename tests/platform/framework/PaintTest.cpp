// Invalid areas and paint messages, scroll bars that take client space, and the pointer.
#include "platform/framework/Paint.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/Cursor.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/ScrollBar.h"

namespace {

using namespace plat;

// Records each paint rectangle and the size messages.
class Painted : public Window {
public:
    Painted() {
        MapMessage(kMsgPaint, [this](const Message&) {
            const PaintInfo paint = BeginPaint(*this);
            paints.push_back(paint.paintRect);
            EndPaint(*this, paint);
            return 0;
        });
        MapMessage(kMsgSize, [this](const Message& m) {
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
    EXPECT_EQ(window_.paints[2], Rect{});
    ValidateRect(window_, nullptr);
}

TEST_F(PaintTest, ShownScrollBarsTakeClientSpace) {
    SetScrollRange(window_, ScrollBar::Vertical, 1, 10000, false);
    EXPECT_EQ(SetScrollPos(window_, ScrollBar::Vertical, 20000, true), 1);
    EXPECT_EQ(GetScrollPos(window_, ScrollBar::Vertical), 10000);
    ShowScrollBar(window_, ScrollBar::Vertical, true);
    EXPECT_EQ(window_.ClientRect(), (Rect{0, 0, 200 - kScrollBarThickness, 100}));
    ShowScrollBar(window_, ScrollBar::Horizontal, true);
    ShowScrollBar(window_, ScrollBar::Horizontal, true);  // already shown
    ShowScrollBar(window_, ScrollBar::Vertical, false);
    ASSERT_EQ(window_.sizes.size(), 3u);
    EXPECT_EQ(window_.sizes.back(), (Point{200, 100 - kScrollBarThickness}));
    TheMessageQueue().Pump();
    EXPECT_EQ(window_.paints.size(), 1u);
}

TEST_F(PaintTest, PointerWarpsPostMovesAndStayConfined) {
    SetCursorPos(Point{150, 70});
    TheMessageQueue().Pump();
    ASSERT_EQ(window_.moves.size(), 1u);
    EXPECT_EQ(window_.moves[0], (Point{50, 20}));
    EXPECT_EQ(WindowUnderCursor(), &window_);
    const Rect clip{100, 50, 120, 60};
    ClipCursor(&clip);
    EXPECT_EQ(GetCursorPos(), (Point{119, 59}));
    SetCursorPos(Point{0, 0});
    EXPECT_EQ(GetCursorPos(), (Point{100, 50}));
    ClipCursor(nullptr);
    EXPECT_EQ(ShowCursor(false), -1);
    EXPECT_EQ(ShowCursor(true), 0);
    EXPECT_FALSE(LoadSystemCursor(12345).has_value());
    EXPECT_FALSE(LoadResourceCursor("").has_value());
    EXPECT_EQ(LoadResourceCursor("zoom")->resourceName, "zoom");
    EXPECT_EQ(SetCursor(*LoadSystemCursor(kCursorWait)).systemId, kCursorArrow);
    EXPECT_EQ(GetCurrentCursor().systemId, kCursorWait);
}

}  // namespace
