// The cursor module: shapes and their cycle, the drawn application cursor, moving the mouse
// to design points, the nested wait cursor and the stored cursor style.
#include "cmn/view/ACursor.h"

#include <gtest/gtest.h>

#include <string>

#include "cmn/view/AMouseCursor.h"
#include "tests/cmn/fixtures/ViewFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedSettingsFile.h"

namespace {

using test::ViewScene;

int32_t CountLines(const plat::RecordingDc& dc, const std::string& start) {
    int32_t count = 0;
    for (const std::string& line : dc.Lines()) {
        count += line.rfind(start, 0) == 0 ? 1 : 0;
    }
    return count;
}

TEST(ACursor, ShapesCycleAndSwitchToTheirPickVariants) {
    ViewScene scene;
    const int32_t cycle[] = {kCursorShapeSmallCross, kCursorShapeLargeCross,
                             kCursorShapeDiagonalCross, kCursorShapeArrow};
    for (const int32_t expected : cycle) {
        CycleCursorShapeOfDesign();
        EXPECT_EQ(GetCursorShape(), expected);
    }
    SetSchematicCursorRules(true);
    SetCursorShape(kCursorShapeLargeCross, CurrentView);
    CycleCursorShapeOfDesign();
    EXPECT_EQ(GetCursorShape(), kCursorShapeArrow);
    SetSchematicCursorRules(false);
    SetCursorShape(kCursorShapeZoom, CurrentView);
    CycleCursorShapeOfDesign();
    EXPECT_EQ(GetCursorShape(), kCursorShapeZoom);

    const struct {
        int32_t shape;
        int32_t variant;
    } pairs[] = {{0, 9}, {6, 10}, {7, 11}, {12, 13}, {1, 1}, {8, 8}};
    for (const auto& p : pairs) {
        SetCursorShape(p.shape, CurrentView);
        SelectCursorVariant(true);
        EXPECT_EQ(GetCursorShape(), p.variant) << p.shape;
        SelectCursorVariant(false);
        EXPECT_EQ(GetCursorShape(), p.shape) << p.shape;
    }
    // The main shape before a passing one is remembered.
    SetCursorShape(kCursorShapeLargeCross, CurrentView);
    SetCursorShape(kCursorShapeZoom, CurrentView);
    EXPECT_EQ(scene.design->lastMainCursorShape, kCursorShapeLargeCross);
    // Shape 13 shows the arrow; shape 12 has no image of its own in the schematic viewer.
    EXPECT_EQ(AMouseCursor(kCursorShapeDiagonalArrow).GetCursor().Id(), plat::kCursorArrow);
    SetSchematicCursorRules(true);
    EXPECT_EQ(AMouseCursor(kCursorShapeDiagonalCross).GetCursor().Id(), plat::kCursorArrow);
    SetSchematicCursorRules(false);
    EXPECT_FALSE(AMouseCursor(kCursorShapeDiagonalCross).GetCursor().IsSystem());
}

TEST(ACursor, MovesOutsideTheWorkspaceChangeNothing) {
    ViewScene scene;
    scene.Open();
    AView& view = *scene.view;
    MoveAppCursor(10, 10, AppPoint(100000, 200000), false);
    EXPECT_EQ(view.lastCursorPosition, (plat::Point{10, 10}));
    EXPECT_EQ(scene.design->cursorPosition, AppPoint(0, 254000));
    MoveAppCursor(20, 20, AppPoint(-5, 200000), false);
    EXPECT_EQ(view.lastCursorPosition, (plat::Point{10, 10}));
    EXPECT_EQ(scene.design->cursorPosition, AppPoint(0, 254000));
}

TEST(ACursor, WarpOutsideTheVisibleAreaStopsOnePixelInside) {
    ViewScene scene;
    scene.Open();
    scene.viewMgr.ZoomInAt(AppPoint(500000, 500000), ViewMgr::kPickMove);
    const GenRect w = scene.Port().worldWindow;
    WarpCursorTo(AppPoint(w.right + 300000, (w.bottom + w.top) / 2));
    const plat::Point mouse = scene.view->MouseClientPosition();
    EXPECT_EQ(mouse.x, scene.Port().deviceRect.right - 1);
    AppPoint expected(mouse.x, mouse.y);
    scene.Port().DeviceToWorld(expected);
    EXPECT_EQ(scene.design->cursorPosition, expected);
    // PlaceCursorAt snaps the point to the grid.
    PlaceCursorAt(AppPoint(520000, 520000));
    EXPECT_EQ(scene.design->cursorPosition, AppPoint(508000, 508000));
}

TEST(ACursor, DrawnCursorSavesWhatItCoversAndMovesByGridPoints) {
    ViewScene scene;
    scene.Open();
    scene.design->cursorShape = kCursorShapeLargeCross;
    scene.backend.MouseMove(scene.Screen(52, 40));
    plat::TheMessageQueue().Pump();
    plat::RecordingDc& dc = scene.Recording();
    dc.Clear();
    EXPECT_FALSE(EnableAppCursor(true));
    EXPECT_TRUE(IsAppCursorVisible());
    ASSERT_TRUE(scene.view->appCursorDrawn);
    // The area under the image is saved first, then the image and the cross-hair are drawn.
    EXPECT_EQ(CountLines(dc, "[bitmap] BitBlt"), 1);
    EXPECT_GT(CountLines(dc, "LineTo"), 2);
    EXPECT_TRUE(scene.view->crossHairDrawn);

    // A move that stays on the same grid point draws nothing.
    dc.Clear();
    scene.backend.MouseMove(scene.Screen(53, 41));
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(CountLines(dc, "BitBlt"), 0);
    // A move to another grid point restores the old area and draws at the new point.
    scene.backend.MouseMove(scene.Screen(80, 41));
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(CountLines(dc, "BitBlt"), 1);
    EXPECT_EQ(CountLines(dc, "[bitmap] BitBlt"), 1);
    AppPoint drawn(scene.view->drawnCursorPoint.x, scene.view->drawnCursorPoint.y);
    scene.Port().DeviceToWorld(drawn);
    EXPECT_NEAR(drawn.x, 762000, 10001);

    EXPECT_TRUE(EnableAppCursor(false));
    EXPECT_FALSE(scene.view->appCursorDrawn);
    EXPECT_EQ(scene.view->backgroundBitmap, nullptr);
}

TEST(ACursor, NestedWaitCursorsChangeTheCursorOnlyOnce) {
    ViewScene scene;
    scene.Open();
    SetCursorShape(kCursorShapeSmallCross, CurrentView);
    EnableAppCursor(true);
    BeginWaitCursor();
    EXPECT_EQ(GetCursorShape(), kCursorShapeWait);
    EXPECT_EQ(plat::CurrentCursor().Id(), plat::kCursorWait);
    EXPECT_FALSE(scene.view->appCursorOn);
    // During the wait, the state that comes back after it.
    EXPECT_TRUE(IsAppCursorVisible());
    EXPECT_EQ(plat::CaptureWindow(), scene.view);
    BeginWaitCursor();
    EndWaitCursor();
    EXPECT_EQ(GetCursorShape(), kCursorShapeWait);
    EndWaitCursor();
    EXPECT_EQ(GetCursorShape(), kCursorShapeSmallCross);
    EXPECT_TRUE(scene.view->appCursorOn);
    EXPECT_EQ(plat::CaptureWindow(), nullptr);
    test::AssertRecorder rec;
    EndWaitCursor();
    EXPECT_EQ(rec.Count(), 1u);
}

class CursorStyleTest : public testing::Test {
protected:
    CursorStyleTest() {
        const std::pair<uint32_t, const char*> styles[] = {
            {6006, "CursorStyle"}, {6007, "Arrow"},      {6008, "Cross"},
            {6009, "SmallCross"},  {6010, "LargeCross"}, {6011, "DiagonalCross"}};
        for (const auto& [id, text] : styles) {
            scene_.strings.Module().SetString(id, text);
        }
    }
    ViewScene scene_;
};

TEST_F(CursorStyleTest, SavedFromTheShapeOrTheMainShapeBehindIt) {
    ViewScene& scene = scene_;
    test::ScopedSettingsFile settings;
    const struct {
        int32_t shape;
        int32_t lastMain;
        const char* stored;  // null: nothing written
    } cases[] = {
        {0, 7, "Arrow"},       {10, 0, "SmallCross"}, {13, 0, "DiagonalCross"},
        {5, 11, "LargeCross"}, {8, 6, "SmallCross"},  {9, 1, "Cross"},
        {5, 4, nullptr},
        // The empty shape of a band that the program ends in the middle of.
        {14, 7, "LargeCross"},
    };
    for (const auto& c : cases) {
        settings.SetText("[Brasca]\n");
        scene.design->cursorShape = c.shape;
        scene.design->lastMainCursorShape = c.lastMain;
        SaveCursorStyle(&settings.File());
        EXPECT_EQ(settings.Text(), c.stored != nullptr
                                       ? std::string("[Brasca]\nCursorStyle=") + c.stored + "\n"
                                       : "[Brasca]\n")
            << c.shape;
    }
    test::AssertRecorder rec;
    scene.design->cursorShape = kCursorShapeWait;
    scene.design->lastMainCursorShape = kCursorShapeMorePointsSmall;
    SaveCursorStyle(&settings.File());
    EXPECT_EQ(rec.Count(), 1u);
}

TEST_F(CursorStyleTest, LoadedStyleBecomesTheShape) {
    ViewScene& scene = scene_;
    test::ScopedSettingsFile settings("[Brasca]\nCursorStyle=LargeCross\n");
    scene.design->lastMainCursorShape = kCursorShapeCross;
    LoadCursorStyle(&settings.File());
    EXPECT_EQ(GetCursorShape(), kCursorShapeLargeCross);
    EXPECT_EQ(scene.view->cursorObject->GetShape(), kCursorShapeLargeCross);
    // A value that names no style keeps the last main shape.
    settings.SetText("[Brasca]\nCursorStyle=Spiral\n");
    scene.design->lastMainCursorShape = kCursorShapeSmallCross;
    LoadCursorStyle(&settings.File());
    EXPECT_EQ(GetCursorShape(), kCursorShapeSmallCross);
    // The schematic viewer, which has no diagonal cross, took it from a settings file and
    // met an internal assertion when the next window opened.
    SetSchematicCursorRules(true);
    settings.SetText("[Brasca]\nCursorStyle=DiagonalCross\n");
    LoadCursorStyle(&settings.File());
    SetSchematicCursorRules(false);
    EXPECT_EQ(GetCursorShape(), kCursorShapeSmallCross);
    settings.SetText("[Brasca]\nCursorStyle=DiagonalCross\n");
    LoadCursorStyle(&settings.File());
    EXPECT_EQ(GetCursorShape(), kCursorShapeDiagonalCross);
}

}  // namespace
