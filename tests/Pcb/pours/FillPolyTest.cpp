// The hatch generator: exact rotations, scan spacing, span rules, conversion of crossings,
// level edges and the older pours' hatch record.
#include "Pcb/pours/FillPoly.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cmn/files/FileObj.h"
#include "cmn/geometry/AppPoly.h"
#include "tests/support/DesignFileWriter.h"

namespace {

AppPoly Square(int32_t x0, int32_t y0, int32_t side) {
    return AppPoly({{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}});
}

std::vector<BufferedFillLine> Lines(FillPoly& fill, int32_t mode) {
    std::vector<BufferedFillLine> out(1);
    out.resize(static_cast<size_t>(fill.Generate(mode, out)));
    return out;
}

TEST(FillPolyTest, ExactRotationsOfTheHatchAngles) {
    struct Case {
        int32_t angle;
        AppPoint in;
        AppPoint out;
    } cases[] = {
        {450, {3, 1}, {2, 4}},     {900, {3, 1}, {-1, 3}},     {-450, {2, 4}, {3, 1}},
        {-900, {-1, 3}, {3, 1}},   {-1350, {-4, 2}, {3, 1}},  {-450, {1, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FillPoly::RotatePoint(c.in, c.angle), c.out) << c.angle;
    }
    // 450 then 900 then -1350 puts the polygon back where it was.
    AppPoly square = Square(10, 20, 40);
    FillPoly fill(10, 2, 0);
    fill.AddPolygon(&square);
    fill.Rotate(450);
    fill.Rotate(900);
    fill.Rotate(-1350);
    EXPECT_TRUE(square.IsEqual(Square(10, 20, 40)));
    EXPECT_EQ(fill.GetAngle(), 0);
}

TEST(FillPolyTest, HorizontalLinesStartOnTheBottomEdgeAtTheSpacing) {
    AppPoly square = Square(0, 0, 100);
    FillPoly fill(10, 2, 0);
    fill.AddPolygon(&square);
    const auto lines = Lines(fill, FillPoly::kPositive);
    // Rows from the bottom edge up; the top edge ends every chain and gives none.
    ASSERT_EQ(lines.size(), 10u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].y1, static_cast<int32_t>(10 * i));
        EXPECT_EQ(lines[i].x1, 0);
        EXPECT_EQ(lines[i].x2, 100);
    }
}

TEST(FillPolyTest, DiagonalLinesAreTheSpacingApartInTheUnrotatedFrame) {
    AppPoly square = Square(0, 0, 1000);
    FillPoly fill(100, 2, 0);
    fill.AddPolygon(&square);
    fill.Rotate(450);
    const auto lines = Lines(fill, FillPoly::kPositive);
    fill.Rotate(-450);
    ASSERT_GE(lines.size(), 10u);
    // The scan rows are x + y = t, 10 x sqrt(2) apart in t: the spacing apart on the board.
    for (size_t i = 1; i < lines.size(); ++i) {
        const double a = (lines[i - 1].x1 + lines[i - 1].y1) / std::sqrt(2.0);
        const double b = (lines[i].x1 + lines[i].y1) / std::sqrt(2.0);
        EXPECT_NEAR(std::abs(b - a), 100.0, 2.0);
    }
}

TEST(FillPolyTest, SpanRulesOverOverlapsAndHoles) {
    AppPoly a = Square(0, 0, 100);
    AppPoly b = Square(50, 0, 100);
    FillPoly fill(200, 1, 0);
    fill.AddPolygon(&a);
    fill.AddPolygon(&b);
    auto positive = Lines(fill, FillPoly::kPositive);
    ASSERT_FALSE(positive.empty());
    EXPECT_EQ(positive[0].x1, 0);
    EXPECT_EQ(positive[0].x2, 150);
    auto evenOdd = Lines(fill, FillPoly::kEvenOdd);
    ASSERT_GE(evenOdd.size(), 2u);
    EXPECT_EQ(evenOdd[0].x2, 50);
    EXPECT_EQ(evenOdd[1].x1, 100);
    // A clockwise hole is left empty by the positive rule.
    AppPoly outer = Square(0, 0, 300);
    AppPoly hole = Square(100, 0, 100);
    hole.MakeClockwise();
    FillPoly holed(500, 1, 0);
    holed.AddPolygon(&outer);
    holed.AddPolygon(&hole);
    const auto spans = Lines(holed, FillPoly::kPositive);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].x2, 100);
    EXPECT_EQ(spans[1].x1, 200);
}

TEST(FillPolyTest, CrossingsConvertByAddingAHalfAndTruncating) {
    // The left side crosses the first scan line at x = -5.5, which becomes -5 then -4.5: -4.
    AppPoly tri({{-5, 0}, {20, 0}, {20, 10}, {-6, 10}});
    FillPoly fill(5, 1, 0);
    fill.AddPolygon(&tri);
    const auto lines = Lines(fill, FillPoly::kPositive);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].x1, -4);
}

TEST(FillPolyTest, LevelStepsOnARisingSideDoNotDivideByZero) {
    // The right side rises, runs level, and rises again.
    AppPoly stepped({{0, 0}, {100, 0}, {100, 50}, {150, 50}, {150, 100}, {0, 100}});
    FillPoly fill(10, 1, 0);
    fill.AddPolygon(&stepped);
    const auto lines = Lines(fill, FillPoly::kPositive);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[4].x2, 100);
    EXPECT_EQ(lines[6].x2, 150);
}

TEST(FillPolyTest, HatchRecordReadsItsPolygonsAndRefusesAnOpenList) {
    AppPoly square = Square(0, 0, 50);
    test::MemoryRecordStream out;
    ASSERT_TRUE(out.OpenWrite());
    ASSERT_TRUE(out.BeginRecord(FillPoly::kRecordType) && out.PutInt32(10) && out.PutInt32(3) &&
                out.PutInt16(900) && out.PutInt16(7) && out.EndRecord());
    ASSERT_TRUE(square.Write(&out) && square.Write(&out) && out.WriteEndRecord());
    ASSERT_TRUE(out.Close());
    std::vector<uint8_t> bytes = out.Bytes();
    {
        test::MemoryRecordStream in;
        FillPoly fill;
        ASSERT_TRUE(in.OpenRead(bytes) && in.ReadRecord(FileObj::kAnyType));
        EXPECT_TRUE(fill.Read(&in));
        // The stored count (7) is not believed.
        EXPECT_EQ(fill.GetPolygonCount(), 2);
        EXPECT_EQ(fill.GetSpacing(), 10);
        EXPECT_EQ(fill.GetAngle(), 900);
    }
    // Without the closing record the read fails; what it read is freed all the same.
    test::MemoryRecordStream cut;
    ASSERT_TRUE(cut.OpenWrite());
    ASSERT_TRUE(cut.BeginRecord(FillPoly::kRecordType) && cut.PutInt32(10) && cut.PutInt32(3) &&
                cut.PutInt16(0) && cut.PutInt16(1) && cut.EndRecord() && square.Write(&cut) &&
                cut.BeginRecord(9) && cut.EndRecord() && cut.Close());
    test::MemoryRecordStream in;
    FillPoly fill;
    ASSERT_TRUE(in.OpenRead(cut.Bytes()) && in.ReadRecord(FileObj::kAnyType));
    EXPECT_FALSE(fill.Read(&in));
}

}  // namespace
