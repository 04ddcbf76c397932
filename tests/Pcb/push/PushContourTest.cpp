// Contours of pushed chains on small boards: a trace rerouted around another net's via by
// either way, an end inside the clearance cut back or refused, blocked chains, a cut at a
// board outline, and the outline walks themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/push/ProbeUtils.h"
#include "Pcb/push/PushUtils.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "tests/Pcb/route/RouteToolBoard.h"

namespace pushcontour {

using builtboard::Mil;
using builtboard::P;

// The starting values of `result` and `side` are markers: a blocked run reports side -1, so a side
// still at -2 means the call did not write it. `old` and `blockers` point at objects passed in by
// the test, while `made` owns the new segments.
struct Contour {
    int32_t result = -1;
    std::vector<DrawObj*> old;
    std::vector<std::unique_ptr<Line>> made;
    int32_t side = -2;
    std::vector<DrawObj*> blockers;
    bool farEndInside = false;
};

class PushContourTest : public routetool::RouteToolBoard {
protected:
    // Violation shapes are cleared through a static call, so they live outside the fixture.
    // Clearing before and after keeps one test's shapes from reaching the next, whichever order
    // the tests run in.
    PushContourTest() { ViolationUtils::ClearViolationShapes(); }
    ~PushContourTest() override { ViolationUtils::ClearViolationShapes(); }

    // Coordinates are in mils. Leaving `of` out puts the trace on the fixture's own net, the net
    // that ExpectCleanTrace later demands of the new segments.
    Line* Trace(double x1, double y1, double x2, double y2, const PcbNet* of = nullptr) {
        return RouteToolBoard::Trace(P(x1, y1), P(x2, y2), of != nullptr ? of : net);
    }
    // The via goes on `other`, so a trace of the fixture's net has to keep its clearance instead
    // of connecting to it.
    PadVia* Obstacle(double x, double y) { return Via(P(x, y), other); }

    Contour Run(const std::vector<DrawObj*>& pusher, const std::vector<DrawObj*>& pushed,
                int32_t mode, bool direct = false) {
        Contour c;
        // ComputeContour hands back raw pointers. They are gathered here and moved into owning
        // pointers below, so the new segments are freed together with the returned Contour.
        std::vector<DrawObj*> made;
        c.result = PushUtils::ComputeContour(pusher, pushed, mode, direct, nullptr, c.old, made,
                                             c.side, c.blockers, c.farEndInside);
        for (DrawObj* object : made) {
            // The cast on the next line holds only for lines, so an object of another kind is
            // reported at this point.
            EXPECT_EQ(object->GetKind(), ObjKind::kLine);
            c.made.emplace_back(static_cast<Line*>(object));
        }
        return c;
    }

    // The points of the new segments from `from` on, each segment joined to the one before
    // at one of its ends; empty when they do not form one path.
    static std::vector<AppPoint> PathFrom(const Contour& c, const AppPoint& from) {
        // The walk starts at `from` and adds one point for each segment, so n segments give n + 1
        // points. With no segments the result is the single point `from` and not an empty vector,
        // which is why callers also check the last point or the size.
        std::vector<AppPoint> path{from};
        // A segment just walked still touches the path's last point with the end it was entered or
        // left by. Marking it used stops the walk from turning back along it.
        std::vector<bool> used(c.made.size(), false);
        for (size_t step = 0; step < c.made.size(); ++step) {
            bool moved = false;
            for (size_t i = 0; i < c.made.size() && !moved; ++i) {
                const Line& line = *c.made[i];
                if (used[i]) {
                    continue;
                }
                // Segments may lie either way round: a segment from B to A met at B continues the
                // path to A. ExpectInChainOrder is the stricter check, for list order and
                // direction.
                if (line.StartPoint() == path.back()) {
                    path.push_back(line.EndPoint());
                } else if (line.EndPoint() == path.back()) {
                    path.push_back(line.StartPoint());
                } else {
                    continue;
                }
                used[i] = moved = true;
            }
            // No unused segment touches the last point, so the segments are broken apart or
            // branch, and the partial path is dropped.
            if (!moved) {
                return {};
            }
        }
        return path;
    }

    // Every new segment is an octilinear trace of the net on the grid, and keeps its
    // clearance to the via: the via's radius, the clearance and half the width.
    void ExpectCleanTrace(const Contour& c, const PadVia& via) {
        // `made` must not be empty, since its first segment is read here. One clearance serves the
        // whole path because the loop below holds every segment to the same net, layer and width.
        const int32_t clearance = ViolationUtils::Clearance(*c.made.front(), via, 0);
        // Mil(5) is half of the 10 mil trace width, so the distance is measured to the centre
        // line. Taking off 2 lets a segment stand up to two board units nearer than the exact sum.
        const double keep = Mil(15) + clearance + Mil(5) - 2;
        for (const auto& line : c.made) {
            EXPECT_TRUE(IsOctilinear(line->StartPoint(), line->EndPoint()));
            EXPECT_TRUE(design.gridMngr->IsOnGrid(line->StartPoint()));
            EXPECT_TRUE(design.gridMngr->IsOnGrid(line->EndPoint()));
            EXPECT_EQ(line->GetNetIndex(), net->GetIndex());
            EXPECT_EQ(line->GetLayer(), PcbLayerMgr::kTop);
            EXPECT_EQ(line->GetWidth(), Mil(10));
            EXPECT_GE(DistanceToSegment(via.location, line->StartPoint(), line->EndPoint()), keep);
        }
    }

    // The new segments in list order run head to tail from `from` to `to`.
    static void ExpectInChainOrder(const Contour& c, const AppPoint& from, const AppPoint& to) {
        // The assertion leaves this helper before front() and back() are called on an empty list.
        ASSERT_FALSE(c.made.empty());
        EXPECT_EQ(c.made.front()->StartPoint(), from);
        for (size_t i = 0; i + 1 < c.made.size(); ++i) {
            EXPECT_EQ(c.made[i]->EndPoint(), c.made[i + 1]->StartPoint()) << "at " << i;
        }
        EXPECT_EQ(c.made.back()->EndPoint(), to);
    }

    // The point is projected onto the line through a and b, and t is its place along it, 0 at a
    // and 1 at b. For a = (0, 0) and b = (1000, 0), the point (500, 10) gives t = 0.5 and distance
    // 10. The point (1200, 0) gives 1.2, held to 1, so its distance is 200, measured from b.
    static double DistanceToSegment(const AppPoint& p, const AppPoint& a, const AppPoint& b) {
        // Converting before subtracting keeps the difference of two distant coordinates from
        // overflowing 32 bits.
        const double dx = static_cast<double>(b.x) - a.x;
        const double dy = static_cast<double>(b.y) - a.y;
        const double len2 = dx * dx + dy * dy;
        // A segment of no length would divide by zero. With t = 0 the result is the plain distance
        // to a.
        double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
    }

    // The path must hold at least one point. The tests assert that it is not empty before they ask
    // for its lowest or highest y.
    static int32_t MinY(const std::vector<AppPoint>& path) {
        int32_t y = path.front().y;
        for (const AppPoint& p : path) {
            y = std::min(y, p.y);
        }
        return y;
    }
    static int32_t MaxY(const std::vector<AppPoint>& path) {
        int32_t y = path.front().y;
        for (const AppPoint& p : path) {
            y = std::max(y, p.y);
        }
        return y;
    }
};

TEST_F(PushContourTest, AChainThroughAViaRunsToTheEntryAlongTheShorterSideAndOnFromTheExit) {
    // The via stands above the trace, so the way below is the shorter one.
    PadVia* via = Obstacle(500, 10);
    Line* trace = Trace(0, 0, 1000, 0);
    const Contour c = Run({via}, {trace}, PushUtils::kContourHugShorter);
    ASSERT_EQ(c.result, PushUtils::kContourMade);
    EXPECT_EQ(c.old, (std::vector<DrawObj*>{trace}));
    EXPECT_FALSE(c.farEndInside);
    EXPECT_TRUE(c.blockers.empty());
    const std::vector<AppPoint> path = PathFrom(c, P(0, 0));
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), P(1000, 0));
    // Going below zero shows that the path left the straight line, and a highest y of exactly 0
    // shows that no part of it went above the via's side of the trace.
    EXPECT_LT(MinY(path), 0);
    EXPECT_EQ(MaxY(path), 0);
    ExpectCleanTrace(c, *via);
    ExpectInChainOrder(c, P(0, 0), P(1000, 0));
}

// The via is centred on the trace, so the side taken here comes from the mode and not from one way
// being plainly shorter. The reported side must agree with the mode as well as with the shape of
// the path.
TEST_F(PushContourTest, HuggingInAndAgainstTheVertexOrderTakesTheTwoOppositeWays) {
    PadVia* via = Obstacle(500, 0);
    Line* trace = Trace(0, 0, 1000, 0);
    const Contour forward = Run({via}, {trace}, PushUtils::kContourHugForward);
    const Contour backward = Run({via}, {trace}, PushUtils::kContourHugBackward);
    ASSERT_EQ(forward.result, PushUtils::kContourMade);
    ASSERT_EQ(backward.result, PushUtils::kContourMade);
    EXPECT_EQ(forward.side, PushUtils::kWalkForward);
    EXPECT_EQ(backward.side, PushUtils::kWalkBackward);
    const std::vector<AppPoint> below = PathFrom(forward, P(0, 0));
    const std::vector<AppPoint> above = PathFrom(backward, P(0, 0));
    ASSERT_FALSE(below.empty());
    ASSERT_FALSE(above.empty());
    // Counter-clockwise from the west side runs under the via.
    EXPECT_LT(MinY(below), 0);
    EXPECT_EQ(MaxY(below), 0);
    EXPECT_GT(MaxY(above), 0);
    EXPECT_EQ(MinY(above), 0);
    EXPECT_EQ(below.back(), P(1000, 0));
    EXPECT_EQ(above.back(), P(1000, 0));
    ExpectCleanTrace(forward, *via);
    ExpectCleanTrace(backward, *via);
}

TEST_F(PushContourTest, AChainOfSeveralLinesIsReplacedWholeByOnePath) {
    PadVia* via = Obstacle(500, 10);
    Line* a = Trace(0, 0, 500, 0);
    Line* b = Trace(1000, 0, 500, 0);  // drawn against the chain
    const Contour c = Run({via}, {a, b}, PushUtils::kContourHugShorter);
    ASSERT_EQ(c.result, PushUtils::kContourMade);
    // Both lines end at (500, 0), inside the outline, so neither can stay. They are listed in
    // chain order, whatever direction each was drawn in.
    EXPECT_EQ(c.old, (std::vector<DrawObj*>{a, b}));
    const std::vector<AppPoint> path = PathFrom(c, P(0, 0));
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), P(1000, 0));
    ExpectCleanTrace(c, *via);
}

TEST_F(PushContourTest, EndLinesThatOnlyReachTheOutlineStayAndOnlyTheRunBetweenIsReplaced) {
    PadVia* via = Obstacle(500, 0);
    // Where the via's outline stands against a trace of the net, read from the outline itself.
    const std::unique_ptr<Line> probe(Line::LineFromPoints(P(0, 0), P(1000, 0), Mil(10), 0));
    probe->SetLayer(PcbLayerMgr::kTop);
    probe->SetNetIndex(net->GetIndex());
    const Shape* grown = nullptr;
    std::unique_ptr<Shape> polygon;
    ASSERT_TRUE(PushUtils::InflateAgainst(*via, *probe, Mil(10), grown, polygon));
    const int32_t west = polygon->GetLeft();
    const int32_t east = polygon->GetRight();
    // The three lines meet exactly on the outline's left and right limits. `in` and `out` touch it
    // without entering, and `across` alone lies inside, so it is the one expected in `old`.
    Line* in = RouteToolBoard::Trace(P(0, 0), AppPoint(west, 0), net);
    Line* across = RouteToolBoard::Trace(AppPoint(west, 0), AppPoint(east, 0), net);
    Line* out = RouteToolBoard::Trace(AppPoint(east, 0), P(1000, 0), net);
    const Contour c = Run({via}, {in, across, out}, PushUtils::kContourHugShorter);
    ASSERT_EQ(c.result, PushUtils::kContourMade);
    EXPECT_EQ(c.old, (std::vector<DrawObj*>{across}));
    const std::vector<AppPoint> path = PathFrom(c, AppPoint(west, 0));
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), AppPoint(east, 0));
    ExpectCleanTrace(c, *via);
}

TEST_F(PushContourTest, OffGridCrossingsOfADiagonalChainAreJoinedOnTheGrid) {
    // Crossing the via's diagonal sides at right angles, the trace meets them half-way
    // between grid points.
    PadVia* via = Obstacle(500, 0);
    // The trace falls 400 mils over 400 mils, a true 45-degree line through the via's centre at
    // (500, 0).
    Line* trace = Trace(300, 200, 700, -200);
    for (const int32_t mode : {PushUtils::kContourHugForward, PushUtils::kContourHugBackward}) {
        SCOPED_TRACE(mode);
        const Contour c = Run({via}, {trace}, mode);
        ASSERT_EQ(c.result, PushUtils::kContourMade);
        const std::vector<AppPoint> path = PathFrom(c, P(300, 200));
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back(), P(700, -200));
        ExpectCleanTrace(c, *via);
        // The pieces that join the off-grid crossings to the grid must also be in sequence and
        // point the right way, which PathFrom alone would not show.
        ExpectInChainOrder(c, P(300, 200), P(700, -200));
    }
}

TEST_F(PushContourTest, AnEndInsideTheOutlineIsCutBackWhenFreeAndRefusedWhenConnected) {
    PadVia* via = Obstacle(500, 0);
    Line* stub = Trace(0, 0, 500, 0);
    const Contour cut = Run({via}, {stub}, PushUtils::kContourHugShorter, true);
    ASSERT_EQ(cut.result, PushUtils::kContourMade);
    EXPECT_TRUE(cut.farEndInside);
    EXPECT_EQ(cut.old, (std::vector<DrawObj*>{stub}));
    ASSERT_EQ(cut.made.size(), 1u);
    const std::vector<AppPoint> path = PathFrom(cut, P(0, 0));
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[1].y, 0);
    // The cut end has to lie west of the via's own copper, whose edge is at 500 - 15 = 485 mils.
    // The lower bound of 400 catches a trace cut back much further than the clearance asks for.
    EXPECT_LT(path[1].x, Mil(500 - 15));
    EXPECT_GT(path[1].x, Mil(400));
    ExpectCleanTrace(cut, *via);

    // This trace must come after the first run, which needs the stub's end to be free. The second
    // run then pushes the same stub, with the connection as the sole difference.
    Trace(500, 0, 500, 300);  // something of the net joins the end there
    const Contour refused = Run({via}, {stub}, PushUtils::kContourHugShorter, true);
    EXPECT_EQ(refused.result, PushUtils::kContourEndConnected);
    EXPECT_TRUE(refused.made.empty());
    EXPECT_TRUE(refused.old.empty());
}

TEST_F(PushContourTest, AChainWithAFixedEndComesBackAsBlockersWithTheFixedObjectLast) {
    PadVia* via = Obstacle(500, 0);
    struct Case {
        const char* what;
        bool fixFirst;
        bool reversed;
    };
    for (const Case& k : {Case{"fixed first", true, true}, Case{"fixed last", false, false}}) {
        SCOPED_TRACE(k.what);
        // The second case lies 300 mils from the via, a distance at which an unfixed trace gives
        // kContourNoCrossing in a later test. Getting kContourBlocked here shows that a fixed
        // object is reported even when the chain does not cross the outline.
        const double y = k.fixFirst ? 0 : 300;
        Line* a = Trace(0, y, 400, y);
        Line* b = Trace(400, y, 1000, y);
        (k.fixFirst ? a : b)->SetFixed(DrawObj::kFixed);
        const Contour c = Run({via}, {a, b}, PushUtils::kContourHugShorter);
        EXPECT_EQ(c.result, PushUtils::kContourBlocked);
        // The list runs from the free end towards the fixed one: with `a` fixed it is b, a,
        // against the chain's order, and with `b` fixed it is a, b.
        EXPECT_EQ(c.blockers,
                  k.reversed ? (std::vector<DrawObj*>{b, a}) : (std::vector<DrawObj*>{a, b}));
        EXPECT_TRUE(c.made.empty());
        EXPECT_EQ(c.side, -1);
    }
}

TEST_F(PushContourTest, ABoardOutlinePusherCutsTheRouteBackAndReportsTheFarEndInside) {
    Line* edge = AddLine(PcbLayerMgr::kBoard, P(1000, -500), P(1000, 500));
    // The route runs 200 mils past the edge. Its far end lies beyond the band and not within it,
    // and is still expected to be reported as inside.
    Line* route = Trace(0, 0, 1200, 0);
    const Contour c = Run({edge}, {route}, PushUtils::kContourCutBack);
    ASSERT_EQ(c.result, PushUtils::kContourMade);
    EXPECT_TRUE(c.farEndInside);
    EXPECT_EQ(c.old, (std::vector<DrawObj*>{route}));
    const std::vector<AppPoint> path = PathFrom(c, P(0, 0));
    // Two points mean a single straight segment: the route is shortened and not led around the
    // edge.
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[1].y, 0);
    // Where it first reaches the clearance band: short of the edge by clearance and half
    // the width, on the grid.
    const int32_t clearance = ViolationUtils::Clearance(*route, *edge, 0);
    EXPECT_LE(path[1].x, Mil(1000) - clearance - Mil(5));
    // The end may fall up to 20 mils short of the exact limit, which leaves room for the step back
    // to a grid point. With a clearance of 10 mils, x would have to lie above 965 and at most at
    // 985.
    EXPECT_GT(path[1].x, Mil(1000) - clearance - Mil(5) - Mil(20));
    EXPECT_TRUE(design.gridMngr->IsOnGrid(path[1]));
    ExpectInChainOrder(c, P(0, 0), path[1]);
}

TEST_F(PushContourTest, ABoardOutlinePusherRefusesAnEndInsideItsBandWithSomethingConnected) {
    Line* edge = AddLine(PcbLayerMgr::kBoard, P(1000, -500), P(1000, 500));
    // The route ends exactly on the edge, where the next trace joins it. Cutting it back would
    // break that joint, so the run is refused, with a result of its own, distinct from the one a
    // via pusher gives.
    Line* route = Trace(0, 0, 1000, 0);
    Trace(1000, 0, 1000, 100);
    const Contour c = Run({edge}, {route}, PushUtils::kContourCutBack);
    EXPECT_EQ(c.result, PushUtils::kContourBoardEndConnected);
    EXPECT_TRUE(c.made.empty());
}

TEST_F(PushContourTest, AShoveFromInsideTheOutlineNeedsATraceLeadingOut) {
    struct Case {
        const char* what;
        double x1, x2, y;
        int32_t result;
    };
    // The second case has its own via on row 500, away from the first. Its trace spans 495 to 505
    // mils, within the via's copper from 485 to 515, so neither end leads out.
    const Case cases[] = {
        // Starting at the via's centre, the trace leads out east.
        {"leads out", 500, 1000, 0, PushUtils::kContourMade},
        // Wholly inside with nothing behind it: no side to shove to.
        {"wholly inside", 495, 505, 500, PushUtils::kContourStartSideFailed},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PadVia* via = Obstacle(500, k.y);
        Line* trace = Trace(k.x1, k.y, k.x2, k.y);
        const Contour c = Run({via}, {trace}, PushUtils::kContourShove);
        EXPECT_EQ(c.result, k.result);
        if (c.result == PushUtils::kContourMade) {
            ASSERT_FALSE(c.made.empty());
            ExpectCleanTrace(c, *via);
        }
    }
}

TEST_F(PushContourTest, AnArcAtTheChainsStartLeadsTheStartSideCheckBackAlongItsTangent) {
    // The outline 400..600 by -100..100; each arc starts at (500, 0) inside it, on a circle
    // about (500, -100), and runs west (counter-clockwise from its start point) or east
    // (clockwise, from its end point): carried on backwards it leaves the outline opposite.
    const AppPoly outline(std::vector<AppPoint>{P(400, -100), P(600, -100), P(600, 100), P(400, 100)});
    struct Case {
        const char* what;
        // Angles are in tenths of a degree, counter-clockwise from east. On a circle of radius 100
        // about (500, -100), 900 is the top point (500, 0), where both arcs begin in chain order.
        int32_t start, end;
        uint8_t endOrder;
        AppPoint reference;
    };
    const Case cases[] = {
        {"from its start point", 900, 1800, 0, P(600, 0)},
        {"from its end point", 0, 900, 1, P(400, 0)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MorvelArc* arc = AddArc(PcbLayerMgr::kTop, P(500, -100), Mil(100), k.start, k.end, Mil(10),
                                net->GetIndex());
        arc->SetEndOrder(k.endOrder);
        // The end order decides which end of the arc counts as its start. This is asserted first,
        // because the expected reference points hold only if the chain starts at (500, 0).
        ASSERT_EQ(ProbeUtils::StartPoint(arc), P(500, 0));
        PushUtils::Crossing reference;
        ASSERT_TRUE(PushUtils::CheckStartSide(outline, {arc}, reference));
        // The second arc leaves (500, 0) heading east, so carrying it backwards goes west and
        // meets the outline at (400, 0). The first is the mirror image and meets it at (600, 0).
        EXPECT_EQ(reference.point, k.reference);
        EXPECT_EQ(reference.state, PushUtils::kCrossingOnOutline);
    }
}

TEST_F(PushContourTest, PushedObjectsThatAreNotOneChainAreRefused) {
    PadVia* via = Obstacle(500, 0);
    // The gap from 400 to 600 mils leaves the two lines with no common end. The refusal is about
    // the chain itself, although the via stands in that gap.
    Line* a = Trace(0, 0, 400, 0);
    Line* b = Trace(600, 0, 1000, 0);
    EXPECT_EQ(Run({via}, {a, b}, PushUtils::kContourHugShorter).result,
              PushUtils::kContourNotAChain);
    // A trace that keeps its distance does not cross the outline.
    Line* far = Trace(0, 300, 1000, 300);
    EXPECT_EQ(Run({via}, {far}, PushUtils::kContourHugShorter).result,
              PushUtils::kContourNoCrossing);
}

TEST_F(PushContourTest, DamagedChainsGiveAResultAndNeverAHalfMadePath) {
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
    };
    // Each scene on its own row, a via of another net in each one's way.
    const Case cases[] = {
        {"slanted", 0, 0, 1000, 70},
        {"both ends inside", 490, 0, 510, 0},
        {"off the grid", 3, 7, 997, 7},
    };
    double row = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PadVia* via = Obstacle(500, row);
        Line* trace = Trace(k.x1, k.y1 + row, k.x2, k.y2 + row);
        // The loop counts through the modes as consecutive integers, so a mode added outside the
        // range from kContourShove to kContourHugBackward would not be tried here.
        for (int32_t mode = PushUtils::kContourShove; mode <= PushUtils::kContourHugBackward;
             ++mode) {
            for (const bool direct : {false, true}) {
                const Contour c = Run({via}, {trace}, mode, direct);
                // Damaged input may be solved or refused, so any defined result is accepted. The
                // two bounds rely on kContourMade being the lowest code and
                // kContourStartSideFailed the highest.
                EXPECT_GE(c.result, PushUtils::kContourMade);
                EXPECT_LE(c.result, PushUtils::kContourStartSideFailed);
                if (c.result != PushUtils::kContourMade) {
                    // A refused run must hand back no segments, since a caller could otherwise lay
                    // part of a path.
                    EXPECT_TRUE(c.made.empty());
                    continue;
                }
                for (const auto& line : c.made) {
                    // A crossing that falls on a corner or on a chain end can tempt the path
                    // builder into joining a point to itself. Such a segment must not come out.
                    EXPECT_NE(line->StartPoint(), line->EndPoint());
                }
            }
        }
        // Rows 400 mils apart keep the vias and traces of earlier cases, which stay on the board,
        // out of the next one's way.
        row += 400;
    }
}

// The walks on a plain square, counter-clockwise from the origin, 100 units a side.
TEST(PushContourWalk, WalksPassTheVerticesBetweenTheirEndsInEitherOrder) {
    const AppPoly square(std::vector<AppPoint>{{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    // Edge i runs from vertex i to the next, so 0 is the bottom, 1 the right, 2 the top and 3 the
    // left side. The last field is false for a point between two vertices.
    auto at = [](int32_t x, int32_t y, int32_t edge) {
        return PushUtils::Crossing{PushUtils::kCrossingOnOutline, AppPoint(x, y), edge, false};
    };
    struct Case {
        const char* what;
        PushUtils::Crossing from, to;
        int32_t direction;
        std::vector<AppPoint> points;
        double length;
    };
    const PushUtils::Crossing bottom = at(50, 0, 0);
    // Lengths add up the pieces walked. The long way from (50, 0) to (80, 0) is 50 + 100 + 100 +
    // 100 + 20 = 370. The walk to (100, 100) must list that corner once, though it is both a
    // vertex passed and the end, and the walk from edge 3 must wrap round to edge 0.
    const Case cases[] = {
        {"across, in order",
         bottom,
         at(50, 100, 2),
         PushUtils::kWalkForward,
         {{50, 0}, {100, 0}, {100, 100}, {50, 100}},
         200},
        {"across, against",
         bottom,
         at(50, 100, 2),
         PushUtils::kWalkBackward,
         {{50, 0}, {0, 0}, {0, 100}, {50, 100}},
         200},
        {"same edge, ahead", bottom, at(80, 0, 0), PushUtils::kWalkForward, {{50, 0}, {80, 0}}, 30},
        {"same edge, the long way",
         bottom,
         at(80, 0, 0),
         PushUtils::kWalkBackward,
         {{50, 0}, {0, 0}, {0, 100}, {100, 100}, {100, 0}, {80, 0}},
         370},
        {"to a vertex",
         bottom,
         PushUtils::Crossing{PushUtils::kCrossingOnOutline, {100, 100}, 2, true},
         PushUtils::kWalkForward,
         {{50, 0}, {100, 0}, {100, 100}},
         150},
        {"from the last edge",
         at(0, 50, 3),
         bottom,
         PushUtils::kWalkForward,
         {{0, 50}, {0, 0}, {50, 0}},
         100},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<AppPoint> points;
        EXPECT_DOUBLE_EQ(PushUtils::WalkOutline(square, k.from, k.to, k.direction, points),
                         k.length);
        // The points include both ends and follow the walk, so a corner skipped, repeated or out
        // of order fails even where the length is right.
        EXPECT_EQ(points, k.points);
    }
    // The walk runs on the reference's side.
    EXPECT_EQ(PushUtils::WalkDirection(square, bottom, at(50, 100, 2), at(100, 50, 1)),
              PushUtils::kWalkForward);
    // Going backwards from the bottom passes (0, 0) and then (0, 50) on the left side, so a
    // reference there selects the backward walk.
    EXPECT_EQ(PushUtils::WalkDirection(square, bottom, at(50, 100, 2), at(0, 50, 3)),
              PushUtils::kWalkBackward);
    // With both ends on one edge, the reference's place along that edge decides. Forward from 50
    // to 90 passes 70 directly, while backward would go round the other three sides and miss it.
    EXPECT_EQ(PushUtils::WalkDirection(square, bottom, at(90, 0, 0), at(70, 0, 0)),
              PushUtils::kWalkForward);
    // Swapping the ends turns the answer round: from 90 to 50 the short way over 70 is now the
    // backward one.
    EXPECT_EQ(PushUtils::WalkDirection(square, at(90, 0, 0), bottom, at(70, 0, 0)),
              PushUtils::kWalkBackward);
}

}  // namespace pushcontour
