// The fill computation against Clipper's union and difference of the same shapes, thermal
// spokes and their rule check, the search margin, progress and cancel, the private obstacle
// index, and the drawn fill.
#include <clipper.hpp>
#include <gtest/gtest.h>

#include <cmath>

#include "Pcb/objects/PadVia.h"
#include "Pcb/pours/BoundObj.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "Pcb/pours/CopperPourIsland.h"
#include "bench/benches/ObstacleBoard.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/APort.h"
#include "platform/graphics/RasterDc.h"
#include "tests/Pcb/pours/PourFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::Mil;

// Fills pours over known obstacles and compares the result with an independent computation or with
// values worked out from the geometry. The comparison tests reduce both sides to an Oracle, a net
// area with island and hole counts: ClipperFill builds it from the outlines, FillOf from the
// pour's image. A pour filed on a board is refilled through RepourFiled, while the thermal tests
// keep an unfiled pour and mostly call ComputeFill directly. Obstacles must be in their layer's
// index before the fill starts.
ClipperLib::Path ToPath(const AppPoly& poly) {
    ClipperLib::Path path;
    for (int32_t i = 0; i < poly.GetCount(); ++i) {
        path.emplace_back(poly[i].x, poly[i].y);
    }
    return path;
}

// What Clipper makes of the pour's outline less the union of the obstacles' grown outlines.
struct Oracle {
    // Net area: the islands' area less that of the holes in them.
    double area = 0.0;
    int32_t islands = 0;
    int32_t holes = 0;
};

Oracle ClipperFill(const CopperPour& pour, const std::vector<DrawObj*>& obstacles) {
    ClipperLib::Clipper unite;
    // The pen's centre must stay the backoff plus half the pen's width away from an obstacle. The
    // half is rounded up, so a width of 5 counts as 3; a backoff of 15 mil and a width of 10 mil
    // give 20 mil.
    const int32_t grow = pour.GetBackoff() + (pour.GetLineWidth() + 1) / 2;
    for (const DrawObj* obj : obstacles) {
        AppPoly outline;
        // An object without an outline for this layer, or with fewer than three points, encloses
        // nothing and takes no copper away.
        if (obj->GetOutline(outline, grow, pour.GetLayer(), pour.GetSmoothness()) &&
            outline.GetCount() > 2) {
            unite.AddPath(ToPath(outline), ClipperLib::ptSubject, true);
        }
    }
    ClipperLib::Paths united;
    // Non-zero winding merges overlapping outlines that wind the same way; the even-odd rule would
    // turn their overlap back into copper.
    unite.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    ClipperLib::Clipper cut;
    cut.AddPath(ToPath(pour.GetPolygonRef()), ClipperLib::ptSubject, true);
    cut.AddPaths(united, ClipperLib::ptClip, true);
    ClipperLib::Paths region;
    cut.Execute(ClipperLib::ctDifference, region, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    Oracle o;
    // Clipper's area is signed: outer paths count positive and holes negative, so the plain sum is
    // the net area. A 100 by 100 square with a 20 by 20 hole gives 10000 - 400 = 9600, one island
    // and one hole.
    for (const ClipperLib::Path& path : region) {
        o.area += ClipperLib::Area(path);
        (ClipperLib::Orientation(path) ? o.islands : o.holes) += 1;
    }
    return o;
}

// Counts the pour's own image in the same terms as ClipperFill. The cutouts' areas are subtracted
// by hand here, and a pour without a fill gives zeros throughout.
Oracle FillOf(const CopperPour& pour) {
    Oracle o;
    if (!pour.HasFill()) {
        return o;
    }
    for (const CopperPourIsland* island : pour.GetImage()->GetIslands()) {
        o.area += island->Area();
        ++o.islands;
        for (int32_t i = 0; i < island->GetCutoutCount(); ++i) {
            o.area -= island->GetCutout(i)->Area();
            ++o.holes;
        }
    }
    return o;
}

// Gathers what the fill has to keep clear of, from layer 0 and the pour's own layer. The pour must
// lie on another layer than 0, or each obstacle would be listed twice.
std::vector<DrawObj*> ForeignObjects(boardtest::Board& board, const CopperPour& pour) {
    std::vector<DrawObj*> out;
    for (const int32_t layer : {0, static_cast<int32_t>(pour.GetLayer())}) {
        LocIter it(board.Layers().GetLayer(layer)->GetLocator());
        for (DrawObj* obj = it.StartAll(); obj != nullptr; obj = it.Next()) {
            // Pads and vias are cleared whatever their net (the pour's own are tied by spokes);
            // traces of the pour's net lie under the copper.
            const bool padOrVia = obj->GetKind() == ObjKind::kPad || obj->GetKind() == ObjKind::kVia;
            if (obj != &pour && (padOrVia || obj->GetNetIndex() != pour.GetNetIndex())) {
                out.push_back(obj);
            }
        }
    }
    return out;
}

// Repours a pour filed on the board as the net manager does: the fill changes the pour's
// bounds, so it leaves its layer's index meanwhile.
bool RepourFiled(boardtest::Board& board, CopperPour* pour) {
    Locator* index = board.Layers().GetLayer(pour->GetLayer())->GetLocator();
    // The result is kept because a pour that was not in the index must not be put into it
    // afterwards.
    const bool filed = index->Remove(pour);
    const bool poured = pour->Repour(false, false);
    // The insertion is evaluated before the repour's result, so a filed pour returns to the index
    // even when pouring failed.
    return (!filed || index->Insert(pour)) && poured;
}

class CopperPourFillTest : public testing::Test {
protected:
    boardtest::Board board;
    test::ScriptedMessageBoxes boxes;
};

// Every seed gets a fresh board, so obstacles of one round do not add to the next. The seed is
// printed with a failure to tell which layout broke.
TEST_F(CopperPourFillTest, FillCoversWhatClippersDifferenceCovers) {
    for (const uint32_t seed : {1u, 2u, 3u}) {
        boardtest::Board fresh;
        obstacleboard::Options options;
        options.count = 80;
        options.seed = seed;
        options.side = Mil(2000);
        // Off the workspace's edge: the fill's width reaches past the outline.
        options.left = options.bottom = Mil(1000);
        obstacleboard::AddObstacles(fresh.design, options);
        CopperPour* pour = obstacleboard::AddPour(fresh.design, options);
        // Clipper's difference drops no region, so the pour must keep all of its islands too for
        // the counts to agree.
        pour->SetIslandRemovalType(0);
        ASSERT_TRUE(RepourFiled(fresh, pour)) << seed;
        const Oracle expected = ClipperFill(*pour, ForeignObjects(fresh, *pour));
        const Oracle got = FillOf(*pour);
        EXPECT_EQ(got.islands, expected.islands) << seed;
        EXPECT_EQ(got.holes, expected.holes) << seed;
        // The tolerance is a millionth of the expected area, room for vertices rounded to whole
        // units; the island and hole counts get none.
        EXPECT_NEAR(got.area, expected.area, expected.area * 1e-6) << seed;
    }
}

// Grown obstacles that share an edge, or part of one, with each other or with the pour's
// outline: traces of another net 50 mil apart, whose clearance outlines (their 10 mil width
// grown by 20 mil on each side) meet along their straight sides. The shared stretches are no
// boundary of the fill, as Clipper's union and difference say too.
TEST_F(CopperPourFillTest, ObstaclesSharingEdgesFillAsClippersDifference) {
    // From (x0, y0) to (x1, y1), in mil from the pour's corner.
    struct Trace {
        int32_t x0, y0, x1, y1;
    };
    // With 25 mil of reach around its centre line, a trace at y 500 covers 475 to 525 and one at
    // 550 covers 525 to 575, so they share the line at 525. At y 25 the reach ends at 0, on the
    // pour's lower side, and at 1975 it ends at 2000, on the upper one. Negative x values and
    // those above 2000 run past the outline.
    const struct {
        const char* what;
        std::vector<Trace> traces;
    } cases[] = {
        {"a whole side shared", {{400, 500, 800, 500}, {400, 550, 800, 550}}},
        {"part of a side shared", {{400, 500, 800, 500}, {600, 550, 1000, 550}}},
        {"a side inside another", {{400, 500, 1000, 500}, {600, 550, 800, 550}}},
        {"three in a row", {{400, 500, 800, 500}, {500, 550, 700, 550}, {300, 600, 900, 600}}},
        {"a side shared both ways", {{400, 500, 800, 500}, {400, 550, 800, 550}, {400, 450, 800, 450}}},
        {"overlapping on one line", {{400, 500, 800, 500}, {600, 500, 1000, 500}}},
        {"overlapping on an upright line", {{500, 400, 500, 800}, {500, 600, 500, 1000}}},
        {"overlapping on a slanted line", {{400, 400, 800, 700}, {600, 550, 1000, 850}}},
        {"part of the outline shared", {{300, 25, 700, 25}}},
        {"the outline and a trace shared", {{300, 25, 700, 25}, {500, 75, 900, 75}}},
        {"sides shared past the outline", {{-300, 25, 700, 25}, {1500, 1975, 2300, 1975}}},
        {"end to end along the outline", {{300, 25, 700, 25}, {700, 25, 1100, 25}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boardtest::Board fresh;
        obstacleboard::Options options;
        // The pour from (1000, 1000) mil: traces may reach past its outline.
        constexpr int32_t kCorner = 1000;
        options.left = options.bottom = Mil(kCorner);
        options.side = Mil(2000);
        CopperPour* pour = obstacleboard::AddPour(fresh.design, options);
        // Backoff and width are fixed here because the cases' coordinates depend on them: 15 mil
        // plus half of 10 mil is the 20 mil of growth. Changing either one makes the outlines
        // overlap or part instead of touching.
        pour->SetBackoff(Mil(15));
        pour->SetLineWidth(Mil(10));
        pour->SetIslandRemovalType(0);
        for (const Trace& t : c.traces) {
            Line* line = Line::LineFromPoints(AppPoint(Mil(kCorner + t.x0), Mil(kCorner + t.y0)),
                                              AppPoint(Mil(kCorner + t.x1), Mil(kCorner + t.y1)),
                                              Mil(10), Line::kPenContinuous);
            line->SetLayer(options.layer);
            line->SetNetIndex(2);
            // The index files an object by its bounds, so they must be current before the
            // insertion.
            line->UpdateBounds();
            ASSERT_TRUE(fresh.Layers().GetLayer(options.layer)->GetLocator()->Insert(line));
        }
        ASSERT_TRUE(RepourFiled(fresh, pour));
        const Oracle expected = ClipperFill(*pour, ForeignObjects(fresh, *pour));
        const Oracle got = FillOf(*pour);
        EXPECT_EQ(got.islands, expected.islands);
        EXPECT_EQ(got.holes, expected.holes);
        EXPECT_NEAR(got.area, expected.area, expected.area * 1e-6);
    }
}

// Takes one set of obstacles down two ways: the normal repour, and a twin pour that writes a
// boundary list and traces its image back from it. Both must end in the same islands.
TEST_F(CopperPourFillTest, OlderFormOfAFillTracesIntoTheSameIslands) {
    obstacleboard::Options options;
    options.count = 40;
    options.side = Mil(1500);
    options.left = options.bottom = Mil(1000);
    obstacleboard::AddObstacles(board.design, options);
    CopperPour* pour = obstacleboard::AddPour(board.design, options);
    pour->SetIslandRemovalType(0);
    ASSERT_TRUE(RepourFiled(board, pour));
    // The boundary list of the same shapes, as an older file stores it.
    Locator obstacles(AppRect(AppRect::kCorners, -CopperPour::kWorkspaceHalf,
                              -CopperPour::kWorkspaceHalf, CopperPour::kWorkspaceHalf,
                              CopperPour::kWorkspaceHalf),
                      true, Locator::kCellSize, Locator::kCellSize, 4, 4);
    // The same growth as in the fill itself; any other value would give the twin different shapes
    // to trace.
    const int32_t grow = pour->GetBackoff() + (pour->GetLineWidth() + 1) / 2;
    for (DrawObj* obj : ForeignObjects(board, *pour)) {
        auto* bound = new BoundObj(obj->GetKind(), obj->GetSerial());
        obj->GetOutline(bound->GetPolygon(), grow, 1, pour->GetSmoothness());
        // The obstacle polygons and the outline below are all brought to one winding before the
        // boundary list is built from them.
        bound->GetPolygon().MakeCounterClockwise();
        bound->UpdateBounds();
        // Only a bound that did not get into the index is deleted here, an empty one without
        // trying; the others stay in it for the boundary list to use.
        if (bound->GetPolygon().GetCount() == 0 || !obstacles.Insert(bound)) {
            delete bound;
        }
    }
    CopperPour twin;
    twin.SetRectangle(AppPoint(options.left, options.bottom),
                      AppPoint(options.left + options.side, options.bottom + options.side));
    twin.SetLayer(1);
    twin.SetIslandRemovalType(0);
    AppPoly outline = pour->GetPolygonRef();
    outline.MakeCounterClockwise();
    ASSERT_TRUE(twin.BuildBoundaryList(outline, obstacles));
    // A copy, so that building the image cannot alter the records it is reading.
    const std::vector<BoundaryRecord> records = twin.GetBoundaryList();
    ASSERT_TRUE(twin.BuildImageFromBoundary(records));
    const Oracle a = FillOf(*pour);
    const Oracle b = FillOf(twin);
    EXPECT_EQ(a.islands, b.islands);
    EXPECT_EQ(a.holes, b.holes);
    // No tolerance beyond floating point rounding: both ways should reach the same vertices, not
    // just a similar area.
    EXPECT_DOUBLE_EQ(a.area, b.area);
}

// Gives each test a 1000 by 1000 mil pour of net 1 on layer 1, which is not filed on the board,
// and a round pad style 60 mil wide. Tests place pads of net 1 to get spokes and of net 2 to get
// plain clearance, then fill.
class ThermalTest : public CopperPourFillTest {
protected:
    ThermalTest() {
        nets.planes[1] = 0;
        nets.planes[2] = 0;
        style = obstacleboard::MakeRoundStyle(board.design, ObjKind::kPadStyle, "P60", Mil(60), 0);
        pour.SetRectangle(AppPoint(0, 0), AppPoint(Mil(1000), Mil(1000)));
        pour.SetLayer(1);
        pour.SetNetIndex(1);
        pour.SetBackoffFromRules(0);
        pour.SetIslandRemovalType(0);
        pour.UpdateBounds();
    }
    // Takes mil while the pads are stored in board units. The net is set after placing, and before
    // the fill, which treats the pour's own net differently.
    PadVia* PadAt(int32_t xMil, int32_t yMil, int32_t net) {
        PadVia* pad = board.Place(ObjKind::kPad, style, AppPoint(Mil(xMil), Mil(yMil)));
        pad->SetNetIndex(net);
        return pad;
    }
    // The pour is in no layer index, so it can be filled without the removal and insertion that
    // RepourFiled does.
    bool Fill() { return pour.ComputeFill(&board.Layers(), false, false, nullptr); }

    boardtest::TestNets nets;
    // Holds a pointer to nets and is declared after it, so it is set up later and torn down
    // earlier.
    boardtest::ScopedNets scopedNets{&nets};
    PadViaStyle* style = nullptr;
    CopperPour pour;
};

TEST_F(ThermalTest, RoundPadSpokesRunFromAQuarterOfItsWidthTowardTheCorners) {
    const PadVia* pad = PadAt(500, 500, 1);
    ASSERT_TRUE(Fill());
    CopperPourIsland* island = pour.FindIslandTouching(pad);
    ASSERT_NE(island, nullptr);
    ASSERT_EQ(island->GetSpokeCount(), 4);
    const int32_t w = Mil(60);
    // For the 60 mil pad this is (60 - 30) / 2 = 15 mil, so the first spoke starts at (515, 515)
    // mil for a pad centred at (500, 500).
    const int32_t a = (w - w / 2) / 2;
    const int32_t e = w / 2 + pour.GetLineWidth() + pour.GetBackoff();
    // The signs fix the order of the spokes: upper right, upper left, lower left, lower right.
    const int32_t sx[] = {1, -1, -1, 1};
    const int32_t sy[] = {1, 1, -1, -1};
    for (int32_t k = 0; k < 4; ++k) {
        const ThermalSpoke& s = island->GetSpoke(k);
        EXPECT_EQ(s.from, AppPoint(Mil(500) + sx[k] * a, Mil(500) + sy[k] * a));
        // On the ray toward (E, F), ending on the ring's boundary short of the corner.
        EXPECT_NEAR(std::abs(s.to.x - Mil(500)), std::abs(s.to.y - Mil(500)), 2);
        EXPECT_LE(std::abs(s.to.x - Mil(500)), e);
        // The end must lie more than the pad's radius away along each axis, so the spoke really
        // leaves the pad and crosses the ring.
        EXPECT_GT(std::abs(s.to.x - Mil(500)), w / 2);
        EXPECT_EQ(s.width, pour.GetThermalWidth());
    }
}

TEST_F(ThermalTest, SpokesThatBreakAForeignNetsClearanceAreDropped) {
    const PadVia* pad = PadAt(500, 500, 1);
    pourtest::TestRules rules;
    rules.clearance = pour.GetBackoff();
    const AppPoint centre = pad->location;
    // The rules keep only a pointer to the centre, so that variable has to live until the fill is
    // done. The two spokes that run to the right of it are refused and the two on the left remain.
    rules.violateRightOf = &centre;
    ASSERT_TRUE(Fill());
    CopperPourIsland* island = pour.FindIslandTouching(pad);
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->GetSpokeCount(), 2);
    for (int32_t k = 0; k < island->GetSpokeCount(); ++k) {
        EXPECT_LT(island->GetSpoke(k).to.x, centre.x);
    }
    // Shows that the rules were asked at all, so the count of two comes from their answer.
    EXPECT_GT(rules.checks, 0);
}

TEST_F(ThermalTest, PadsTiedOnlyThroughThePourTouchTheSameIsland) {
    const PadVia* first = PadAt(200, 200, 1);
    const PadVia* second = PadAt(800, 800, 1);
    // A foreign pad midway between the two. Its ring does not reach the pour's sides, so the
    // copper passes around it and stays in one piece.
    PadAt(500, 500, 2);
    ASSERT_TRUE(pour.Repour(false, false));
    const CopperPourIsland* a = pour.FindIslandTouching(first);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, pour.FindIslandTouching(second));
    // One cutout for each pad's ring, those of the pour's own net included, since spokes cross a
    // ring but do not remove it.
    EXPECT_EQ(a->GetCutoutCount(), 3);
}

TEST_F(ThermalTest, SearchMarginAndProgressTextsOfEachStep) {
    // Worked out, 31750.5 + 36576 = 68326.5, which the cast cuts to 68326.
    EXPECT_EQ(pour.GetSearchMargin(), static_cast<int32_t>((63500 + 1) * 0.5 + 1.2 * 30480));
    pourtest::RecordedProgress progress;
    ASSERT_TRUE(pour.BeginProgress(true, false));
    // Indexed by step - 2, so step 2 shows text 2554 and step 9 shows 2558. The ids do not rise
    // with the steps.
    const uint32_t ids[] = {2554, 2555, 2551, 2552, 2556, 2557, 2553, 2558};
    for (int32_t step = 2; step <= 9; ++step) {
        ASSERT_TRUE(pour.ReportProgress(step, 3, 7));
        EXPECT_EQ(progress.shown.back(),
                  CopperPour::FormatProgress(LoadResString(ids[step - 2]), 3, 7));
    }
    // Steps 1 and 10 lie outside the table and show no text, which is why the count stays at the
    // eight of the loop.
    pour.ReportProgress(1);
    pour.ReportProgress(10);
    EXPECT_EQ(progress.shown.size(), 8u);
    pour.EndProgress();
    EXPECT_EQ(progress.ended, 1);
    // Only the first two %d take the numbers and %% becomes a single percent sign; %s and a third
    // %d pass through untouched.
    EXPECT_EQ(CopperPour::FormatProgress("%d of %d, 100%%, %s %d", 1, 2), "1 of 2, 100%, %s %d");
}

TEST_F(ThermalTest, CancelLeavesNoFillAndShowsNothing) {
    PadAt(500, 500, 1);
    // Cancels at several points of the run, with a new progress record each time so the counts
    // start afresh. A cancelled fill must still end its progress once and leave the pour ready for
    // the next attempt.
    for (const int32_t at : {1, 3, 6}) {
        pourtest::RecordedProgress progress;
        progress.cancelAt = at;
        EXPECT_FALSE(Fill()) << at;
        EXPECT_FALSE(pour.HasFill());
        EXPECT_EQ(pour.GetFillStatus(), CopperPour::kFillCancelled);
        EXPECT_EQ(progress.ended, 1);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ThermalTest, FillingChangesNoDesignThroughItsPrivateIndexes) {
    PadAt(500, 500, 2);
    // Cleared after the pad is placed, so that only the fill could set it again.
    board.design.SetModifiedFlag(false);
    ASSERT_TRUE(Fill());
    EXPECT_FALSE(board.design.IsModified());
}

using test::RasterWindow;

TEST_F(ThermalTest, SolidFillDrawsCopperAndLeavesTheClearanceRingEmpty) {
    PadAt(500, 500, 2);
    ASSERT_TRUE(Fill());
    RasterWindow window;
    APort port(&window, APort::kKindWindow);
    port.SetDeviceWindow(0, 0, 200, 200);
    port.SetWorldWindow(0, 0, Mil(1000), Mil(1000), false);
    port.isMapped = true;
    test::ScopedCurrentContext on{nullptr, &port, &board.design};
    ASSERT_TRUE(port.BeginDraw());
    pour.Draw(0, 0);
    port.EndDraw();
    const auto at = [&](int32_t xMil, int32_t yMil) {
        // The 1000 mil are drawn on 200 pixels, 5 mil to a pixel, and device y runs downward:
        // (800, 300) mil is read at pixel (160, 140).
        return window.dc->GetPixel(xMil / 5, 200 - yMil / 5);
    };
    const plat::Colour layer = board.display.GetLayerColor(1, 3);
    EXPECT_EQ(at(200, 200), layer);
    EXPECT_EQ(at(800, 300), layer);
    // Inside the foreign pad's clearance ring (30 mil pad radius + 12 mil backoff).
    EXPECT_EQ(at(500, 500), 0x000000u);
    // 35 mil from the centre, which is past the pad's edge at 30 and short of the ring's end at
    // 42.
    EXPECT_EQ(at(535, 500), 0x000000u);
}

TEST_F(ThermalTest, ASpacingOfOneUnitDrawsNoMoreRowsThanTheDeviceHas) {
    pour.SetPourType(CopperPour::kHorizontal);
    pour.SetLineSpacing(1);
    pour.SetLineWidth(1);
    ASSERT_TRUE(Fill());
    RasterWindow window;
    APort port(&window, APort::kKindWindow);
    port.SetDeviceWindow(0, 0, 200, 200);
    port.SetWorldWindow(0, 0, Mil(1000), Mil(1000), false);
    port.isMapped = true;
    test::ScopedCurrentContext on{nullptr, &port, &board.design};
    // With no obstacle placed the pour is a single island, whose outline is the full height used
    // for the row count.
    const auto island = pour.GetImage()->GetIslands();
    ASSERT_EQ(island.size(), 1u);
    std::vector<BufferedFillLine> lines(1);
    FillPoly fill(1, 1, 0);
    AppPoly outline = island[0]->GetOutlinePolygon();
    fill.AddPolygon(&outline);
    int32_t pixel = 1;
    // Converted in place from one device pixel to its height in world units, here 5 mil.
    ASSERT_TRUE(port.LengthToWorldY(pixel));
    // 1000 mil at no less than 5 mil a row makes about 200 rows, and the limit of 210 leaves room
    // for the ends. At the spacing of one unit there would be far more.
    EXPECT_LE(fill.GenerateBand(FillPoly::kPositive, lines, 0, Mil(1000), pixel), 210);
    ASSERT_TRUE(port.BeginDraw());
    pour.Draw(0, 0);
    port.EndDraw();
    // The wider row distance must not leave gaps: the middle of the pour still shows the layer's
    // colour.
    EXPECT_EQ(window.dc->GetPixel(100, 100), board.display.GetLayerColor(1, 3));
}

}  // namespace
