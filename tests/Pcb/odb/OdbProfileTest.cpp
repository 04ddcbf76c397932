// The step's profile: the board outline chained from the Board layer's lines and arcs in any
// order and direction, ends that meet within a mil, overlaps trimmed, and the board's bounding
// rectangle when no ring closes.
#include <gtest/gtest.h>

#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/AppPoly.h"
#include "tests/Pcb/odb/OdbFixture.h"

namespace odbtest {
namespace {

using dsntest::Mil;
using dsntest::P;

std::vector<std::unique_ptr<Line>> Segments(
    const std::vector<std::pair<AppPoint, AppPoint>>& ends) {
    std::vector<std::unique_ptr<Line>> lines;
    for (const auto& [a, b] : ends) {
        lines.emplace_back(Line::LineFromPoints(a, b, Mil(10), Line::kPenContinuous));
    }
    return lines;
}

TEST(ODBProfileTest, SegmentsChainIntoOneRingInAnyOrderAndDirection) {
    const AppPoint a = P(0, 0);
    const AppPoint b = P(2000, 0);
    const AppPoint c = P(2000, 1000);
    const AppPoint d = P(0, 1000);
    const std::vector<std::vector<std::pair<AppPoint, AppPoint>>> orders = {
        {{a, b}, {b, c}, {c, d}, {d, a}},
        {{c, d}, {a, b}, {d, a}, {b, c}},
        {{b, a}, {d, c}, {a, d}, {c, b}},
    };
    for (const auto& order : orders) {
        auto segments = Segments(order);
        AppPoly ring;
        ODBMgr::ChainOutline(segments, ring);
        EXPECT_EQ(4, ring.GetCount());
        EXPECT_TRUE(segments.empty());
    }
    // A line drawn twice, and two collinear lines that overlap by half, still make the ring.
    const AppPoint half = P(1000, 0);
    const AppPoint threeQuarters = P(1500, 0);
    auto overlapping = Segments({{a, threeQuarters}, {half, b}, {b, c}, {c, d}, {c, d}, {d, a}});
    AppPoly ring;
    ODBMgr::ChainOutline(overlapping, ring);
    EXPECT_EQ(5, ring.GetCount());
    // A dangling line, or two rings, close nothing.
    for (const auto& open : std::vector<std::vector<std::pair<AppPoint, AppPoint>>>{
             {{a, b}, {b, c}, {c, d}},
             {{a, b}, {b, c}, {c, d}, {d, a}, {P(3000, 0), P(3100, 0)}}}) {
        auto segments = Segments(open);
        ODBMgr::ChainOutline(segments, ring);
        EXPECT_EQ(0, ring.GetCount());
    }
}

class OdbProfile : public OdbBoard {
protected:
    std::vector<std::string> ProfileLines() {
        const odbtest::Job job = CleanRun();
        std::vector<std::string> lines = ReadLines((JobFolder() / "steps/pcbdata/profile").string());
        return std::vector<std::string>(lines.begin() + 4, lines.end());
    }
};

TEST_F(OdbProfile, AnOutlineIsOneClockwiseContour) {
    // Drawn counter-clockwise, corners that miss by 0.8 mil.
    AddOutline(0, 0, 2000, 1000, Mil(0.8));
    const std::vector<std::string> lines = ProfileLines();
    ASSERT_EQ(7u, lines.size());
    EXPECT_EQ("OE", lines[5]);
    EXPECT_EQ("SE", lines[6]);
    const odbtest::Job job = ReadJob(Job());
    ASSERT_EQ(1u, job.profile.contours.size());
    EXPECT_TRUE(job.profile.contours[0].island);
    EXPECT_EQ(5u, job.profile.contours[0].points.size());
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_EQ("OS ", lines[i].substr(0, 3));
        EXPECT_EQ(" I", lines[i].substr(lines[i].size() - 2));
    }
}

TEST_F(OdbProfile, ARoundedCornerIsWrittenAsStraightPieces) {
    AddLine(PcbLayerMgr::kBoard, P(0, 0), P(2000, 0));
    AddLine(PcbLayerMgr::kBoard, P(2000, 0), P(2000, 800));
    AddArc(PcbLayerMgr::kBoard, P(1800, 800), Mil(200), 0, 900);
    AddLine(PcbLayerMgr::kBoard, P(1800, 1000), P(0, 1000));
    AddLine(PcbLayerMgr::kBoard, P(0, 1000), P(0, 0));
    CleanRun();
    const odbtest::Job job = ReadJob(Job());
    ASSERT_EQ(1u, job.profile.contours.size());
    // A quarter of a circle of 205 mil at the outer edge, in pieces of about 25 mil.
    const size_t pieces = job.profile.contours[0].points.size() - 1 - 4;
    EXPECT_GE(pieces, 12u);
    EXPECT_LE(pieces, 14u);
}

TEST_F(OdbProfile, WithoutARingTheProfileIsTheBoundingRectangleOfTheBoard) {
    AddLine(PcbLayerMgr::kTop, P(1000, 1000), P(3000, 2000), 0);
    AddLine(PcbLayerMgr::kBottom, P(5000, 4000), P(2000, 3000), 0);
    EXPECT_EQ((std::vector<std::string>{"OB 1.0000 1.0000 I", "OS 1.0000 4.0000 I",
                                        "OS 5.0000 4.0000 I", "OS 5.0000 1.0000 I",
                                        "OS 1.0000 1.0000 I", "OE", "SE"}),
              ProfileLines());
    // An outline with a 2 mil gap closes nothing either.
    AddOutline(0, 0, 6000, 5000, Mil(2));
    const std::vector<std::string> lines = ProfileLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("OB -0.0050 -0.0050 I", lines[0]);
}

}  // namespace
}  // namespace odbtest
