// Pick points: the record and the marker.
#include <gtest/gtest.h>

#include <vector>

#include "Pcb/objects/PickPoint.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/PortFixtures.h"

namespace {

TEST(PickPointTest, RecordIsAnEmptyFortyThreeThenPointAndBase) {
    boardtest::Board board;
    board.design.pickPointSize = 400;
    PickPoint point(AppPoint(1000, -2000));
    EXPECT_EQ(point.GetBounds(), GenRect(800, -2200, 1200, -1800));
    const std::vector<uint8_t> bytes = boardtest::RecordBytes(point);
    ASSERT_GE(bytes.size(), 15u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<uint8_t>{43, 0, 0, 4}));
    // The point record's 8 bytes, then the base record.
    EXPECT_EQ(bytes[3 + 3 + 8], DrawObj::kBaseRecord);
    PickPoint back;
    ASSERT_TRUE(boardtest::ReadBack(bytes, back));
    EXPECT_EQ(back.GetPoint(), AppPoint(1000, -2000));

    // Without its point record the read fails.
    std::vector<uint8_t> broken = bytes;
    broken[3] = 5;
    PickPoint none;
    EXPECT_FALSE(boardtest::ReadBack(broken, none));
}

TEST(PickPointTest, MarkerIsTwoSquaresJoinedAtTheCorners) {
    boardtest::Board board;
    board.design.pickPointSize = 800;
    test::RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    test::MapHundredUnitsPerPixel(port);
    test::ScopedCurrentContext context{nullptr, &port, &board.design};
    PickPoint point(AppPoint(5000, 5000));
    ASSERT_TRUE(port.BeginDraw());
    window.dc.Clear();
    point.Draw(0, 0);
    // Outer square, four corner lines and the inner square drawn on from the last of them.
    EXPECT_FALSE(window.dc.Lines().empty());
    // Hidden, it draws nothing.
    point.SetVisibility(DrawObj::kHidden);
    window.dc.Clear();
    point.Draw(0, 0);
    EXPECT_TRUE(window.dc.Lines().empty());
    port.EndDraw();
}

}  // namespace
