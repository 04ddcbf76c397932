// Outline chains: loose lines and arcs chained, the loop chosen and written counter-clockwise,
// the touch tolerance, arcs rebuilt from chords, and an outline long enough to have overflowed a
// recursive walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "Pcb/idf/IdfPoly.h"
#include "cmn/geometry/AppPoly.h"
#include "tests/Pcb/idf/IdfFixture.h"

namespace idftest {
namespace {

// An outline section over segments of the test's own.
class LoopSection : public CIdfOutlineSection {
public:
    LoopSection(CIdfFile& file, std::vector<DrawObj*> segments)
        : CIdfOutlineSection(file, ".OTHER_OUTLINE"), segments_(std::move(segments)) {}
    // Hands the test's segments to the export in place of objects from a board, so the chaining
    // can be tried on loose lines and arcs. The section does not own them; the fixture does.
    std::vector<DrawObj*> GetObjects() override { return segments_; }

private:
    std::vector<DrawObj*> segments_;
};

// One exported record in mils and degrees. The comparison is exact, so tests that allow for
// rounding compare the members themselves.
struct Point {
    double x;
    double y;
    double angle;
    bool operator==(const Point&) const = default;
};

// GoogleTest finds this by the argument's namespace and uses it to print points in failure
// messages.
void PrintTo(const Point& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ", " << p.angle << ")";
}

class IdfPolyTest : public IdfBoard {
protected:
    IdfPolyTest() : in_(CFileHandler::FromBytes("")), file_(*in_, design) {}

    // The fixture keeps the line alive and returns a plain pointer to it. The pointer stays good
    // while owned_ grows, because the vector moves the unique_ptr and not the line.
    Line* Segment(const AppPoint& a, const AppPoint& b, int32_t width = 0) {
        owned_.emplace_back(Line::LineFromPoints(a, b, width, Line::kPenContinuous));
        owned_.back()->UpdateBounds();
        return static_cast<Line*>(owned_.back().get());
    }
    // Angles are in tenths of a degree and run counter-clockwise from start to end: 1800 to 2700
    // is the lower left quarter. Equal angles, as in 0 and 0, stand for the full circle.
    MorvelArc* Arc(const AppPoint& centre, int32_t radius, int32_t start, int32_t end) {
        owned_.emplace_back(MorvelArc::MorvelArcFromArc(centre.x, centre.y, radius, start, end, 0));
        owned_.back()->UpdateBounds();
        return static_cast<MorvelArc*>(owned_.back().get());
    }

    // The records the outline export writes for the segments, in mils.
    std::vector<Point> Loop(const std::vector<DrawObj*>& segments) {
        LoopSection section(file_, segments);
        EXPECT_TRUE(section.ExportRecords());
        std::vector<Point> points;
        for (const auto& record : section.records) {
            const auto& r = static_cast<const CIdfOutlineRecord&>(*record);
            // Label 0 marks the outer outline, so no exported record may be labelled as a cutout.
            EXPECT_EQ(0, r.label);
            points.push_back({r.x, r.y, r.angle});
        }
        return points;
    }

private:
    // Must stay declared before file_, which is constructed from what it points to; members are
    // initialised in the order of their declaration.
    std::unique_ptr<CFileHandler> in_;
    CIdfFile file_;
    std::vector<std::unique_ptr<DrawObj>> owned_;
};

bool CounterClockwise(const std::vector<Point>& loop) {
    AppPoly polygon;
    // Leaves out the last record, which repeats the first. Writing the test as i + 1 < size also
    // keeps an empty loop from wrapping below zero. Arcs count as their chords, which is enough to
    // tell the direction.
    for (size_t i = 0; i + 1 < loop.size(); ++i) {
        polygon.Append(AppPoint(Mil(loop[i].x), Mil(loop[i].y)));
    }
    return !polygon.IsClockwise();
}

TEST_F(IdfPolyTest, RectangleInAnyOrderAndDirectionIsFiveCounterClockwiseRecords) {
    const std::vector<AppPoint> corners = {P(0, 0), P(2000, 0), P(2000, 1000), P(0, 1000)};
    // A fixed seed gives the same twelve variants in each run, so a failing variant can be
    // repeated.
    std::mt19937 random(7);
    for (int variant = 0; variant < 12; ++variant) {
        std::vector<DrawObj*> sides;
        for (size_t i = 0; i < 4; ++i) {
            const AppPoint& a = corners[i];
            const AppPoint& b = corners[(i + 1) % 4];
            sides.push_back(random() % 2 == 0 ? Segment(a, b) : Segment(b, a));
        }
        std::shuffle(sides.begin(), sides.end(), random);
        const std::vector<Point> loop = Loop(sides);
        ASSERT_EQ(5u, loop.size()) << variant;
        EXPECT_EQ(loop.front(), loop.back()) << variant;
        EXPECT_TRUE(CounterClockwise(loop)) << variant;
        // The loop may start at any corner, so the corners are searched for and not compared by
        // position.
        for (const AppPoint& corner : corners) {
            const double x = UnitsToMils(corner.x);
            const double y = UnitsToMils(corner.y);
            EXPECT_TRUE(std::any_of(loop.begin(), loop.end(), [&](const Point& p) {
                return p.x == x && p.y == y;
            })) << variant;
        }
        for (const Point& p : loop) {
            EXPECT_EQ(0.0, p.angle);
        }
    }
}

// Boards from other tools draw outlines with doubled sides: a side drawn twice is one edge, so
// the loop does not run along it and back and close before its end, which IDF readers refuse.
TEST_F(IdfPolyTest, SidesDrawnTwiceMakeTheLoopOfTheSidesDrawnOnce) {
    const std::vector<AppPoint> corners = {P(0, 0), P(2000, 0), P(2000, 1000), P(0, 1000)};
    std::vector<DrawObj*> sides;
    for (size_t i = 0; i < 4; ++i) {
        sides.push_back(Segment(corners[i], corners[(i + 1) % 4]));
        // The copies of sides 0 and 2 run against the original and those of sides 1 and 3 along
        // with it, so a double has to be recognised in both directions.
        sides.push_back(i % 2 == 0 ? Segment(corners[(i + 1) % 4], corners[i])
                                   : Segment(corners[i], corners[(i + 1) % 4]));
    }
    // A doubled full circle inside the rectangle must neither join the loop nor replace it as the
    // outline.
    sides.push_back(Arc(P(1000, 500), Mil(200), 0, 3600));
    sides.push_back(Arc(P(1000, 500), Mil(200), 0, 3600));
    const std::vector<Point> loop = Loop(sides);
    ASSERT_EQ(5u, loop.size());
    EXPECT_EQ(loop.front(), loop.back());
    EXPECT_TRUE(CounterClockwise(loop));
}

TEST_F(IdfPolyTest, RoundedCornerIsAnArcRecordOfItsSweep) {
    // A square with its lower left corner rounded by a quarter arc, drawn clockwise.
    const std::vector<Point> loop =
        Loop({Segment(P(0, 250), P(0, 1000)), Segment(P(0, 1000), P(1000, 1000)),
              Segment(P(1000, 1000), P(1000, 0)), Segment(P(1000, 0), P(250, 0)),
              Arc(P(250, 250), Mil(250), 1800, 2700)});
    // The loop closes with the arc: its last point is the first one, reached by the arc.
    ASSERT_EQ(6u, loop.size()) << ::testing::PrintToString(loop);
    EXPECT_TRUE(CounterClockwise(loop));
    // Only the coordinates are compared: the last record may carry the arc's angle, while the
    // first has no segment leading to it.
    EXPECT_EQ(loop.front().x, loop.back().x);
    EXPECT_EQ(loop.front().y, loop.back().y);
    const auto arcEnd =
        std::find_if(loop.begin(), loop.end(), [](const Point& p) { return p.angle != 0.0; });
    ASSERT_NE(loop.end(), arcEnd);
    // Run counter-clockwise, the arc goes from (0, 250) to (250, 0). The sweep stands on the
    // record where the arc ends, positive for this direction, and the record before it holds the
    // start with angle 0.
    EXPECT_EQ((Point{250.0, 0.0, 90.0}), *arcEnd);
    EXPECT_EQ((Point{0.0, 250.0, 0.0}), *(arcEnd - 1));
}

TEST_F(IdfPolyTest, FullCircleIsItsCentreAndAPointAtThreeHundredSixty) {
    const std::vector<Point> loop = Loop({Arc(P(500, 500), Mil(100), 0, 0)});
    ASSERT_EQ(2u, loop.size()) << ::testing::PrintToString(loop);
    EXPECT_EQ((Point{500.0, 500.0, 0.0}), loop[0]);
    EXPECT_EQ(360.0, loop[1].angle);
    // Which point of the circle is written is left open; what matters is that it lies one radius
    // from the centre.
    EXPECT_NEAR(100.0, std::hypot(loop[1].x - 500.0, loop[1].y - 500.0), 1e-6);
}

TEST_F(IdfPolyTest, OfTwoClosedOutlinesTheLargerBoxIsWritten) {
    std::vector<DrawObj*> segments;
    const auto square = [&](double x0, double y0, double side) {
        const AppPoint a = P(x0, y0);
        const AppPoint b = P(x0 + side, y0);
        const AppPoint c = P(x0 + side, y0 + side);
        const AppPoint d = P(x0, y0 + side);
        for (const auto& [from, to] :
             {std::pair{a, b}, std::pair{b, c}, std::pair{c, d}, std::pair{d, a}}) {
            segments.push_back(Segment(from, to));
        }
    };
    square(100, 100, 300);
    // The largest square is neither the first nor the last, so picking by position would fail.
    square(0, 0, 1000);
    square(500, 500, 200);
    const std::vector<Point> loop = Loop(segments);
    ASSERT_EQ(5u, loop.size());
    for (const Point& p : loop) {
        EXPECT_TRUE((p.x == 0.0 || p.x == 1000.0) && (p.y == 0.0 || p.y == 1000.0));
    }
}

TEST_F(IdfPolyTest, OutlinesCloseWithinFiveMilAndNotOneUnitMore) {
    // At 2540 units to the mil, 12700 units are 5 mil. The miss is applied to x and y together, so
    // the ends are nearly 18000 units apart in a straight line and still touch: the tolerance
    // holds for each axis on its own.
    for (const int32_t miss : {0, 12700, 12701}) {
        const AppPoint a = P(0, 0);
        const AppPoint b = P(2000, 0);
        const AppPoint c = P(2000, 1000);
        const AppPoint d = P(0, 1000);
        const std::vector<Point> loop = Loop({Segment(a, b), Segment(b, c), Segment(c, d),
                                              Segment(d, AppPoint(a.x + miss, a.y + miss))});
        if (miss <= 12700) {
            // Closed: the near end stays as it is, and the loop is closed by the first point.
            ASSERT_EQ(miss == 0 ? 5u : 6u, loop.size()) << miss;
            EXPECT_EQ(loop.front(), loop.back()) << miss;
            EXPECT_TRUE(CounterClockwise(loop)) << miss;
            continue;
        }
        // Open: the bounding rectangle, from its upper left corner down and round.
        EXPECT_EQ((std::vector<Point>{
                      {0, 1000, 0}, {0, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}, {0, 1000, 0}}),
                  loop)
            << miss;
    }
    // The same limit asked directly, with one negative difference. In the last check the distance
    // does not fit into 32 bits, and a wrapped difference of -1 would wrongly count as touching.
    EXPECT_TRUE(IdfPointsTouch(AppPoint(0, 0), AppPoint(12700, -12700)));
    EXPECT_FALSE(IdfPointsTouch(AppPoint(0, 0), AppPoint(12701, 0)));
    EXPECT_FALSE(IdfPointsTouch(AppPoint(INT32_MIN, 0), AppPoint(INT32_MAX, 0)));
}

TEST_F(IdfPolyTest, ArcFromChord) {
    const double quarter = std::numbers::pi / 2.0;
    struct Case {
        double x0, y0, x1, y1, angle;
        IdfArc expected;
    };
    // The sweep is in radians, the resulting angles in degrees. From (0, 0) to (1, 1) by a quarter
    // turn the centre is (0, 1), with the start below it at 270 and the end to its right at 0. A
    // negative sweep puts the centre on the other side and swaps the ends, so the arc still runs
    // counter-clockwise from 90 to 180. For the full circle the radius is the chord, 5 for (3, 4).
    for (const Case& c : {Case{0, 0, 1, 1, quarter, {0, 1, 1, 270, 0}},
                          Case{0, 0, 1, 1, -quarter, {1, 0, 1, 90, 180}},
                          Case{0, 0, 2, 0, std::numbers::pi, {1, 0, 1, 180, 0}},
                          // 360 degrees: a full circle round the first point.
                          Case{0, 0, 3, 4, 2.0 * std::numbers::pi, {0, 0, 5, 0, 0}}}) {
        const IdfArc arc = ArcFromChord(c.x0, c.y0, c.x1, c.y1, c.angle);
        const std::string what = ::testing::PrintToString(std::vector<double>{c.x1, c.y1, c.angle});
        EXPECT_NEAR(c.expected.centreX, arc.centreX, 1e-9) << what;
        EXPECT_NEAR(c.expected.centreY, arc.centreY, 1e-9) << what;
        EXPECT_NEAR(c.expected.radius, arc.radius, 1e-9) << what;
        EXPECT_NEAR(c.expected.startAngle, arc.startAngle, 1e-9) << what;
        EXPECT_NEAR(c.expected.endAngle, arc.endAngle, 1e-9) << what;
    }
}

TEST_F(IdfPolyTest, LongOutlineChainsWithoutExhaustingTheStack) {
    // A serpentine of 60,000 lines of 20 mil, one chain end to end.
    std::vector<DrawObj*> segments;
    constexpr int kRows = 120;
    constexpr int kPerRow = 499;
    for (int row = 0; row < kRows; ++row) {
        const double y = row * 20.0;
        for (int i = 0; i < kPerRow; ++i) {
            // Even rows run right from 0 and odd rows run back from 9980, so a row starts where
            // the upright line before it ended. Rows are 20 mil apart, well beyond the touch
            // tolerance, so neighbouring rows cannot join by accident.
            const double x0 = row % 2 == 0 ? i * 20.0 : (kPerRow - i) * 20.0;
            const double x1 = row % 2 == 0 ? x0 + 20.0 : x0 - 20.0;
            segments.push_back(Segment(P(x0, y), P(x1, y)));
        }
        const double x = row % 2 == 0 ? kPerRow * 20.0 : 0.0;
        segments.push_back(Segment(P(x, y), P(x, y + 20.0)));
    }
    const CIdfPolyList chains(segments);
    ASSERT_EQ(1, chains.GetCount());
    // The count is of segments: 120 rows of 499 lines and one upright each make 60,000. The last
    // upright ends at (0, 2400), far from the start at (0, 0), so the chain stays open.
    EXPECT_EQ(kRows * (kPerRow + 1), chains.GetAt(0).GetCount());
    EXPECT_FALSE(chains.GetAt(0).IsClosed());
}

}  // namespace
}  // namespace idftest
