// The grid manager: snapping and stepping on uniform and repeating grids, the sorted grid
// list and its roles, grid texts, the design-file record, drawing and the origin pick.
#include "cmn/view/GridMngr.h"

#include <gtest/gtest.h>

#include <string>

#include "cmn/files/FileObj.h"
#include "cmn/util/MorvelLibUnits.h"
#include "tests/cmn/fixtures/ViewFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using Grid = GridMngr::Grid;

// A manager whose active grid is the given one, in absolute mode or relative to an origin.
GridMngr ManagerWith(const Grid& grid, bool absolute = true, int32_t origin = 0) {
    // Init(true) allows several steps per grid and leaves one 100 mil grid in the list, so the
    // place of the added grid has to be asked for. Both roles get that place, which makes the
    // given grid the active one whichever mode is set next.
    GridMngr mgr;
    mgr.Init(true);
    int32_t index = 0;
    mgr.FindOrAddGrid(grid, &index, nullptr);
    mgr.SetAbsoluteGrid(index);
    mgr.SetRelativeGrid(index);
    mgr.SetAbsoluteMode(absolute);
    mgr.SetOrigin(AppPoint(origin, origin));
    return mgr;
}

// Snap goes to SnapPoint, the next three to SnapPointDirectional, and Up and Down to StepPoint.
// Snap and Nearest differ for negative input.
enum class Op { Snap, Nearest, AtOrBelow, AtOrAbove, Up, Down };

// Steps {25, 75} give lines at 0, 25, 100, 125 and 200, so 60 lies below the midpoint 62.5 and
// snaps to 25. In the Snap rows a tie goes toward the origin: 150 becomes 100, and 850 with origin
// 1000 becomes 900.
TEST(GridMngr, SnapAndStepTable) {
    const struct {
        Grid grid;
        bool absolute;
        int32_t origin;
        Op op;
        int32_t in;
        int32_t out;
    } cases[] = {
        {{100}, true, 0, Op::Snap, 150, 100},
        {{100}, true, 0, Op::Snap, 151, 200},
        {{100}, false, 1000, Op::Snap, 850, 900},
        {{100}, false, 1000, Op::Snap, 849, 800},
        {{25, 75}, true, 0, Op::Snap, 60, 25},
        {{25, 75}, true, 0, Op::Snap, 90, 100},
        {{25, 75}, true, 0, Op::Snap, 160, 125},
        // Below the origin the steps repeat downward: lines at 975, 900, 875, 800.
        {{25, 75}, false, 1000, Op::Snap, 930, 900},
        {{25, 75}, false, 1000, Op::Snap, 970, 975},
        // Negative coordinates are raised to 0 before snapping, but not for the modes.
        {{100}, true, 0, Op::Snap, -60, 0},
        {{100}, true, 0, Op::Nearest, -60, -100},
        {{100}, true, 0, Op::Nearest, 150, 100},
        {{100}, true, 0, Op::Nearest, 151, 200},
        {{100}, true, 0, Op::AtOrAbove, 101, 200},
        {{100}, true, 0, Op::AtOrBelow, 199, 100},
        {{100}, true, 0, Op::AtOrAbove, 300, 300},
        {{25, 75}, true, 0, Op::AtOrAbove, 30, 100},
        {{25, 75}, true, 0, Op::AtOrBelow, 130, 125},
        {{25, 75}, true, 0, Op::Up, 25, 100},
        {{25, 75}, true, 0, Op::Up, 100, 125},
        {{25, 75}, true, 0, Op::Down, 100, 25},
        {{25, 75}, true, 0, Op::Down, 25, 0},
        {{100}, true, 0, Op::Up, 130, 200},  // off the grid: snapped first
        {{25, 75}, false, 1000, Op::Down, 1000, 975},
        {{25, 75}, false, 1000, Op::Down, 975, 900},
        {{25, 75}, false, 1000, Op::Up, 975, 1000},
        {{25, 75}, false, 1000, Op::Up, 900, 975},
        {{25, 75}, false, 1000, Op::Up, 1000, 1025},
    };
    for (const auto& c : cases) {
        GridMngr mgr = ManagerWith(c.grid, c.absolute, c.origin);
        // y starts on a grid line in both modes, at 0 or at the origin, so neither snapping nor
        // staying may move it and the last check can expect it unchanged.
        const int32_t y = c.absolute ? 0 : c.origin;
        AppPoint p(c.in, y);
        switch (c.op) {
            case Op::Snap:
                mgr.SnapPoint(p, GridMngr::kActiveGrid);
                break;
            case Op::Nearest:
                // x and y each take a mode of their own. The -1 selects the active grid: the
                // results follow the added grid, not the 100 mil grid that is also in the list.
                mgr.SnapPointDirectional(p, GridMngr::kNearest, GridMngr::kNearest, -1);
                break;
            case Op::AtOrBelow:
                mgr.SnapPointDirectional(p, GridMngr::kAtOrBelow, GridMngr::kNearest, -1);
                break;
            case Op::AtOrAbove:
                mgr.SnapPointDirectional(p, GridMngr::kAtOrAbove, GridMngr::kNearest, -1);
                break;
            case Op::Up:
                // The distance depends on where the point stands: with {25, 75}, Up from 25 adds
                // 75 and Up from 100 adds 25. For 130 on {100}, snapping gives 100 and the step
                // then gives 200.
                mgr.StepPoint(p, GridMngr::kUp, GridMngr::kStay, -1);
                break;
            case Op::Down:
                // Below a relative origin the pattern is mirrored, so the first step down from
                // 1000 is 25, to 975, and the next is 75, to 900.
                mgr.StepPoint(p, GridMngr::kDown, GridMngr::kStay, -1);
                break;
        }
        EXPECT_EQ(p.x, c.out) << "grid " << c.grid.size() << " op " << static_cast<int>(c.op)
                              << " from " << c.in;
        EXPECT_EQ(p.y, y);
    }
}

TEST(GridMngr, SortedListKeepsEveryRoleOnItsGrid) {
    GridMngr mgr;
    ASSERT_TRUE(mgr.Init(true));
    // The recorder starts after the first Init, so the one assert it counts belongs to the second
    // call.
    test::AssertRecorder rec;
    EXPECT_FALSE(mgr.Init(true));  // once only
    EXPECT_EQ(rec.Count(), 1u);
    const Grid hundredMil{MilsToUnits(100)};
    const Grid tenMil{MilsToUnits(10)};
    const Grid pair{MilsToUnits(25), MilsToUnits(75)};
    mgr.SetViaGrid(0);
    int32_t index = -1;
    bool existed = true;
    ASSERT_TRUE(mgr.FindOrAddGrid(tenMil, &index, &existed));
    EXPECT_FALSE(existed);
    // "10" sorts before "100": the roles move up with their grid.
    EXPECT_EQ(index, 0);
    // Roles are held as places in the list, so an insert at 0 has to raise them from 0 to 1 to
    // keep them on the 100 mil grid.
    EXPECT_EQ(mgr.GetViaGrid(), 1);
    EXPECT_EQ(*mgr.GetGrid(mgr.GetAbsoluteGrid()), hundredMil);
    // Natural order of the display forms: "10.0", "25.0 75.0", "100.0".
    ASSERT_TRUE(mgr.FindOrAddGrid(pair, &index, &existed));
    // A plain character comparison would put "100.0" before "25.0 75.0". The numbers are compared
    // by value, so the pair takes place 1 and the 100 mil grid moves on to 2.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(mgr.GetAbsoluteGrid(), 2);
    EXPECT_EQ(mgr.GetViaGrid(), 2);
    // A grid with the same steps is not added twice: the call answers the existing place and the
    // count stays at 3.
    ASSERT_TRUE(mgr.FindOrAddGrid(Grid{MilsToUnits(10)}, &index, &existed));
    EXPECT_TRUE(existed);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(mgr.GetGridCount(), 3);
    std::string text;
    // FormatFirstGrid starts the walk and each FormatNextGrid goes one grid on. With three grids
    // the third Next call finds nothing and answers false.
    ASSERT_TRUE(mgr.FormatFirstGrid(text));
    EXPECT_EQ(text, "10.0");
    ASSERT_TRUE(mgr.FormatNextGrid(text));
    EXPECT_EQ(text, "25.0 75.0");
    ASSERT_TRUE(mgr.FormatNextGrid(text));
    EXPECT_FALSE(mgr.FormatNextGrid(text));
    // The lookup needs the exact display form with its decimals. "25 75" names the same steps but
    // gives -1.
    EXPECT_EQ(mgr.FindGridByText("25.0 75.0"), 1);
    EXPECT_EQ(mgr.FindGridByText("25 75"), -1);
    // The period is the sum of the steps, 25 + 75 mil, after which the pattern repeats.
    EXPECT_EQ(mgr.GridPeriod(1), MilsToUnits(100));

    // Deleting the grid of a role leaves the role on the grid now at that place, or the last;
    // roles after it move down.
    mgr.SetRelativeGrid(1);
    // Before the call the relative role is at 1 and the other two at 2. Removing place 1 leaves 10
    // and 100 mil, so the relative role stays at 1 and now means 100 mil, while the others go from
    // 2 to 1.
    ASSERT_TRUE(mgr.DeleteGrid(1));
    EXPECT_EQ(mgr.GetRelativeGrid(), 1);
    EXPECT_EQ(mgr.GetAbsoluteGrid(), 1);
    // Place 1 is now the last one, so the roles that stood there fall back to 0.
    ASSERT_TRUE(mgr.DeleteGrid(1));
    EXPECT_EQ(mgr.GetAbsoluteGrid(), 0);
    EXPECT_EQ(mgr.GetViaGrid(), 0);
    EXPECT_FALSE(mgr.DeleteGrid(0));  // the last grid stays
    EXPECT_EQ(mgr.GetGridCount(), 1);
}

TEST(GridMngr, NextGridSkipsGridsTheToolRefuses) {
    GridMngr mgr;
    mgr.Init(true);
    for (const Grid& g : {Grid{2000}, Grid{25, 75}, Grid{3001}}) {
        mgr.FindOrAddGrid(g, nullptr, nullptr);
    }
    // In mil the display forms sort as "0.0 0.0" (25, 75), "0.8" (2000), "1.2" (3001), "100.0".
    mgr.SetAbsoluteGrid(mgr.FindGridByText(GridMngr::FormatGridString({MilsToUnits(100)}, false)));
    const int32_t start = mgr.GetAbsoluteGrid();
    // From place 3 the search wraps to place 0, passes over {25, 75} and stops at {2000} on place
    // 1. The result becomes the active grid, which GetGrid(-1) reads back.
    mgr.NextGrid(false, false);
    EXPECT_EQ(*mgr.GetGrid(-1), Grid{2000});
    // Passing over {3001} from place 1 would end on place 3, where the search began. A different
    // result shows that the grid is accepted when both flags are true.
    mgr.NextGrid(true, true);
    EXPECT_NE(mgr.GetAbsoluteGrid(), start);
    mgr.SetAbsoluteGrid(start);
    // Going back from place 3 meets {3001} first. With the second flag false it is passed over and
    // {2000} is taken.
    mgr.PreviousGrid(true, false);
    EXPECT_EQ(*mgr.GetGrid(-1), Grid{2000});
}

class GridTextTest : public testing::Test {
protected:
    // String 5006 is the frame whose %s takes one of the reason texts, so each expected message
    // below is built from two of these entries.
    test::ScopedResourceStrings strings_{
        {5001, "Error (%d)"},   {5006, "The grid is not valid: %s"},
        {5010, "too long"},     {5012, "too small"},
        {5026, "not a length"}, {5206, "one step only"}};
    test::ScriptedMessageBoxes boxes_;
    ConfigMgr config_;
    // This initialiser runs before SetUp, so it still sees the manager that was installed before
    // the test. TearDown has to put that one back because config_ ends with the fixture.
    ConfigMgr* previous_ = GetConfigMgr();
    void SetUp() override { SetConfigMgr(&config_); }
    void TearDown() override { SetConfigMgr(previous_); }
};

TEST_F(GridTextTest, ValidationReasons) {
    GridMngr one;
    one.Init(false);
    GridMngr several;
    several.Init(true);
    // 124 blanks and 3 digits make 127 characters, which is still accepted. One more blank makes
    // 128 and is refused although the value is the same, so blanks count toward the length.
    const std::string longest = std::string(124, ' ').append("100");
    const struct {
        GridMngr* mgr;
        std::string text;
        const char* shown;
    } cases[] = {
        {&several, "100 200", nullptr},
        {&several, "10mm,5_2-7", nullptr},
        {&one, "100 200", "The grid is not valid: one step only"},
        {&several, longest, nullptr},
        {&several, longest + " ", "The grid is not valid: too long"},
        {&several, "", "The grid is not valid: not a length"},
        {&several, "abc", "The grid is not valid: not a length"},
        {&several, "0.001app", "The grid is not valid: too small"},
        {&several, "100 0", "The grid is not valid: too small"},
    };
    for (const auto& c : cases) {
        boxes_.Clear();
        // A refused text has to show exactly one box with its reason and an accepted text none.
        // That works only because the boxes are cleared for each row.
        EXPECT_EQ(c.mgr->ValidateGridText(c.text, true), c.shown == nullptr) << c.text;
        if (c.shown != nullptr) {
            ASSERT_EQ(boxes_.Count(), 1u) << c.text;
            EXPECT_EQ(boxes_.Last().text, c.shown);
        } else {
            EXPECT_EQ(boxes_.Count(), 0u) << c.text;
        }
    }
    // Parsing takes only the first value where one step is allowed.
    Grid grid;
    // ParseGridText is more lenient than ValidateGridText: the same manager refuses "100 200" in
    // the table above, but here it answers true and drops the 200. 100 mil are 254000 units.
    ASSERT_TRUE(one.ParseGridText("100 200", grid, kUnitDisplay));
    EXPECT_EQ(grid, Grid{254000});
    // A value without a suffix is read in the display unit, mil here, and a suffix overrides that
    // for its own value: 2mm gives 200000 units.
    ASSERT_TRUE(several.ParseGridText("100 2mm", grid, kUnitDisplay));
    EXPECT_EQ(grid, (Grid{254000, 200000}));
    EXPECT_FALSE(several.ParseGridText(std::string(129, '1'), grid, kUnitDisplay));
    // This check wants one value even from a manager that allows several steps.
    EXPECT_FALSE(several.ValidateSingleValueText("100 200"));
    EXPECT_TRUE(several.ValidateSingleValueText("100"));
}

class GridRecordTest : public testing::Test {
protected:
    // Writes the record of a manager, or the records the writer gives.
    void WriteRecords(const std::function<void(FileObj&)>& write) {
        // A failing ASSERT_TRUE in this helper leaves only the helper, and the calling test goes
        // on. Rewind is needed so that the following Read starts at the first record.
        ASSERT_TRUE(stream_.OpenWrite());
        write(stream_);
        ASSERT_TRUE(stream_.Rewind());
    }
    test::MemoryRecordStream stream_;
    test::ScopedResourceStrings strings_{{5019, "Information (%d)"},
                                         {5361, "The design has no via grid."}};
    test::ScriptedMessageBoxes boxes_;
};

TEST_F(GridRecordTest, RecordRoundTrip) {
    GridMngr written;
    written.Init(true);
    int32_t pair = 0;
    written.FindOrAddGrid({MilsToUnits(25), MilsToUnits(75)}, &pair, nullptr);
    int32_t fine = 0;
    written.FindOrAddGrid({MilsToUnits(5)}, &fine, nullptr);
    written.SetAbsoluteGrid(pair);
    written.SetRelativeGrid(fine);
    // The 100 mil grid is looked up by its text because the two finer grids were sorted in before
    // it.
    written.SetViaGrid(written.FindGridByText(GridMngr::FormatGridString({254000}, false)));
    written.SetOrigin(AppPoint(12345, -678));
    written.SetAbsoluteMode(false);
    written.SetDotted(false);
    written.SetPromptForOrigin(true);
    // A manager that reads a record without this field has option 2, as the older-file test shows,
    // so a 1 can come back only if it was really written and read.
    written.SetGridOption(1);
    WriteRecords([&](FileObj& s) { ASSERT_TRUE(written.Write(&s)); });

    // Init is not called here: Read alone has to fill the list and leave the manager initialised,
    // with several steps allowed.
    GridMngr read;
    ASSERT_TRUE(read.Read(&stream_, 18.0));
    EXPECT_EQ(read.GetGridCount(), 3);
    // The roles are compared as list places below, which means the same grids only if the order of
    // the list survived too.
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(*read.GetGrid(i), *written.GetGrid(i));
    }
    EXPECT_EQ(read.GetAbsoluteGrid(), written.GetAbsoluteGrid());
    EXPECT_EQ(read.GetRelativeGrid(), written.GetRelativeGrid());
    EXPECT_EQ(read.GetViaGrid(), written.GetViaGrid());
    EXPECT_EQ(read.GetRelativeOrigin(), AppPoint(12345, -678));
    EXPECT_FALSE(read.IsAbsoluteMode());
    EXPECT_FALSE(read.IsDotted());
    EXPECT_TRUE(read.IsVisible());
    EXPECT_TRUE(read.IsPromptForOrigin());
    EXPECT_TRUE(read.IsInitialised());
    EXPECT_TRUE(read.AreSeveralStepsAllowed());
    EXPECT_EQ(read.GetGridOption(), 1);
    EXPECT_TRUE(read.IsModified());
    EXPECT_EQ(boxes_.Count(), 0u);
}

// Record 62 with the given indices, then grid records with the texts and the end record.
void WriteRawGrids(FileObj& s, int16_t absolute, int16_t via,
                   std::initializer_list<const char*> texts) {
    s.BeginRecord(GridMngr::kRecordType);
    s.PutInt16(absolute);
    // The same index is written twice, for the absolute and the relative role, so both start on
    // one grid.
    s.PutInt16(absolute);
    s.PutInt16(via);
    s.PutInt32(0);
    s.PutInt32(0);
    // The record ends after these six bytes and holds no grid option, which makes it the short
    // form that the option check relies on.
    for (const uint8_t flag : {1, 1, 1, 0, 1, 1}) {
        s.PutByte(flag);
    }
    s.EndRecord();
    for (const char* text : texts) {
        // Each grid is a text in a record of its own. The app suffix states the steps in base
        // units, so "50000app" comes back as exactly 50000, without rounding to the display unit.
        s.BeginRecord(GridMngr::kGridRecordType);
        s.PutString(text);
        s.EndRecord();
    }
    s.WriteEndRecord();
}

TEST_F(GridRecordTest, OlderFilesGetTheFirstUniformGridAsViaGrid) {
    // The via index 5 points past the two grids. For version 17.0 the role goes to the first grid
    // with a single step instead, here {50000}.
    WriteRecords([](FileObj& s) { WriteRawGrids(s, 0, 5, {"20000app 30000app", "50000app"}); });
    GridMngr mgr;
    ASSERT_TRUE(mgr.Read(&stream_, 17.0));
    EXPECT_EQ(*mgr.GetGrid(mgr.GetViaGrid()), Grid{50000});
    EXPECT_EQ(mgr.GetGrid(mgr.GetAbsoluteGrid())->size(), 2u);
    EXPECT_EQ(mgr.GetGridOption(), 2);  // a short record keeps the option

    test::MemoryRecordStream again;
    ASSERT_TRUE(again.OpenWrite());
    // With only a two-step grid there is no candidate for the via role, so Read adds a 100 mil
    // grid and the count becomes 2.
    WriteRawGrids(again, 0, 0, {"20000app 30000app"});
    ASSERT_TRUE(again.Rewind());
    GridMngr noUniform;
    ASSERT_TRUE(noUniform.Read(&again, 17.0));
    EXPECT_EQ(noUniform.GetGridCount(), 2);
    EXPECT_EQ(*noUniform.GetGrid(noUniform.GetViaGrid()), Grid{MilsToUnits(100)});
}

TEST_F(GridRecordTest, GridStepOfZeroInAFileIsRefusedNotDividedBy) {
    // The first two texts hold a zero step. In the third each step fits 32 bits, but their sum of
    // 4000000000 is above 2147483647, so the period would overflow. The last is no number.
    for (const char* bad : {"0app", "100app 0app", "2000000000app 2000000000app", "xyz"}) {
        // A good grid comes before the bad one, so a Read that replaced the list as it went would
        // fail the count check below.
        WriteRecords([&](FileObj& s) { WriteRawGrids(s, 0, 0, {"5000app", bad}); });
        GridMngr mgr;
        mgr.Init(true);
        EXPECT_FALSE(mgr.Read(&stream_, 18.0)) << bad;
        // The old grids stay and still snap.
        ASSERT_EQ(mgr.GetGridCount(), 1);
        AppPoint p(300000, 300000);
        mgr.SnapPoint(p, GridMngr::kActiveGrid);
        EXPECT_EQ(p, AppPoint(254000, 254000));
        stream_.Close();
    }
}

TEST_F(GridRecordTest, DamagedRecordsEndTheRead) {
    const std::function<void(FileObj&)> writers[] = {
        [](FileObj& s) { WriteRawGrids(s, 0, 0, {}); },  // no grid at all
        [](FileObj& s) {
            // This record breaks off after one index, so the other roles, the origin and the flags
            // are missing.
            s.BeginRecord(GridMngr::kRecordType);
            s.PutInt16(0);
            s.EndRecord();
        },
        [](FileObj& s) {
            // Here a record of another type stands where the grid manager's own record has to come
            // first.
            s.BeginRecord(3);
            s.EndRecord();
        },
    };
    for (const auto& write : writers) {
        WriteRecords(write);
        GridMngr mgr;
        EXPECT_FALSE(mgr.Read(&stream_, 18.0));
        stream_.Close();
    }
}

// Dots are counted per crossing, columns times rows, and lines per column plus row: 18 * 9 = 162
// against 18 + 9 = 27. The ranges leave room for one more column and row at the edge of the view.
TEST(GridMngr, DrawsDotsLinesOrEveryTenthLine) {
    const struct {
        int32_t step;
        bool dotted;
        const char* kind;  // what each grid position draws
        int32_t minimum;   // drawn primitives at least
        int32_t maximum;
        plat::Colour colour;
    } cases[] = {
        // 11 pixels apart: every dot.
        {110011, true, "SetPixel", 18 * 9, 19 * 10, 0xFFFFFF},
        // 10 pixels apart is too close: every tenth line, coarse colour.
        {100010, true, "SetPixel", 2 * 1, 3 * 2, 0x00FF00},
        {110011, false, "LineTo", 18 + 9, 19 + 10, 0xFFFFFF},
        // One tenth line would still be closer than ten pixels: nothing.
        {10001, true, "SetPixel", 0, 0, 0},
    };
    for (const auto& c : cases) {
        test::ViewScene scene(false);
        scene.Open();
        // The two entries get different colours so that the log shows whether the normal or the
        // coarse grid was drawn.
        scene.display.SetColorEntry(DisplayMgr::kGridEntry, 0xFFFFFF);
        scene.display.SetColorEntry(DisplayMgr::kCoarseGridEntry, 0x00FF00);
        GridMngr& grid = *scene.design->gridMngr;
        int32_t index = 0;
        grid.FindOrAddGrid({c.step}, &index, nullptr);
        grid.SetAbsoluteGrid(index);
        grid.SetDotted(c.dotted);
        // The log is cleared after the set-up, so only what this repaint draws is counted.
        scene.Recording().Clear();
        scene.view->RepaintNow();
        int32_t count = 0;
        bool colourSeen = false;
        const std::string colour = plat::ColourText(c.colour);
        for (const std::string& line : scene.Recording().Lines()) {
            if (line.find(c.kind) != std::string::npos) {
                ++count;
                colourSeen = colourSeen || line.find(colour) != std::string::npos;
            }
            // A dot carries its colour in its own log line, but a line takes it from the pen
            // selected before, so SetPen entries are searched as well.
            colourSeen = colourSeen || (line.find("SetPen") != std::string::npos &&
                                        line.find(colour) != std::string::npos);
        }
        EXPECT_GE(count, c.minimum) << c.step << c.kind;
        EXPECT_LE(count, c.maximum) << c.step << c.kind;
        if (c.maximum > 0) {
            EXPECT_TRUE(colourSeen) << c.step;
        }
    }
}

TEST(GridMngr, OriginPickTakesTheClickBeforeTheTool) {
    test::ViewScene scene(false);
    scene.Open();
    // The tool counts the presses that reach it, which shows whether the pick kept a click to
    // itself.
    struct CountingTool : Tool {
        CountingTool() { kind = 77; }
        bool OnLButtonDown(const AppPoint&, bool) override { return ++presses, true; }
        int presses = 0;
    } tool;
    scene.design->SetCurrentTool(&tool, 1);
    GridMngr& grid = *scene.design->gridMngr;
    // With the prompt on, the toggle below starts a pick and leaves the mode alone. The switch to
    // relative mode follows the click.
    grid.SetPromptForOrigin(true);
    scene.design->cursorShape = kCursorShapeSmallCross;
    grid.ToggleAbsoluteMode();
    EXPECT_TRUE(grid.IsPickingOrigin());
    EXPECT_TRUE(grid.IsAbsoluteMode());  // until the origin is clicked
    EXPECT_EQ(scene.shell.prompts.back(), "Pick the origin");
    EXPECT_TRUE(IsAppCursorVisible());
    EXPECT_EQ(GetCursorShape(), kCursorShapeMorePoints);

    // A click at pixel (52, 40) is world (520052, 600060); the cursor snaps it to 100 mil.
    scene.backend.MouseMove(scene.Screen(52, 40));
    scene.backend.MouseDown(plat::MouseButton::Left, scene.Screen(52, 40));
    scene.backend.MouseUp(plat::MouseButton::Left, scene.Screen(52, 40));
    // The mouse events wait in the queue, so the pick sees the click only once the queue is
    // pumped.
    plat::TheMessageQueue().Pump();
    EXPECT_FALSE(grid.IsPickingOrigin());
    EXPECT_FALSE(grid.IsAbsoluteMode());
    // 520052 and 600060 both lie nearest to 2 * 254000 = 508000.
    EXPECT_EQ(grid.GetOrigin(), AppPoint(508000, 508000));
    EXPECT_EQ(tool.presses, 0);
    EXPECT_FALSE(IsAppCursorVisible());
    EXPECT_EQ(GetCursorShape(), kCursorShapeSmallCross);

    // Afterwards clicks reach the tool again; a cancelled pick keeps absolute mode.
    scene.backend.MouseDown(plat::MouseButton::Left, scene.Screen(60, 40));
    scene.backend.MouseUp(plat::MouseButton::Left, scene.Screen(60, 40));
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(tool.presses, 1);
    // SetAbsoluteMode switches at once without a prompt. It is needed because the finished pick
    // left relative mode on, and the next toggle has to leave absolute mode again to start a pick.
    grid.SetAbsoluteMode(true);
    grid.ToggleAbsoluteMode();
    // The right button cancels the pick, and both its press and its release are reported as
    // handled.
    EXPECT_TRUE(grid.PickRightDown(AppPoint()));
    EXPECT_TRUE(grid.PickRightUp(AppPoint()));
    EXPECT_FALSE(grid.IsPickingOrigin());
    EXPECT_TRUE(grid.IsAbsoluteMode());
    scene.design->SetCurrentTool(&tool, 1);
}

TEST(GridMngr, OctilinearHelpersFindTheDesignsActiveGrid) {
    test::ViewScene scene(false);
    DesignGridSource source;
    // The source is a local object, so the previous one is kept and put back at the end.
    GridSource* previous = SetGridSource(&source);
    ASSERT_EQ(CurrentGrid(), scene.design->gridMngr);
    GridMngr& grid = *scene.design->gridMngr;
    EXPECT_EQ(grid.GridPeriod(GridMngr::kActiveGrid), 254000);
    EXPECT_TRUE(CurrentGrid()->IsOnGrid(AppPoint(508000, 254000)));
    grid.SetOrigin(AppPoint(1000, 2000));
    // The origin is stored in either mode, but this interface answers zero while the grid is
    // absolute. Switching the mode brings the stored point back.
    EXPECT_EQ(CurrentGrid()->GetOrigin(), AppPoint());  // absolute mode
    grid.SetAbsoluteMode(false);
    EXPECT_EQ(CurrentGrid()->GetOrigin(), AppPoint(1000, 2000));
    EXPECT_FALSE(CurrentGrid()->IsAbsolute());
    // The source follows CurrentDesign on each call, so without a design it answers null and
    // callers have to allow for that.
    CurrentDesign = nullptr;
    EXPECT_EQ(CurrentGrid(), nullptr);
    SetGridSource(previous);
}

}  // namespace
