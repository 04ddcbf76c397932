// The measure tool's line and status text in the display unit, its release outside the
// workspace, its going without a surface, and the rectangle tool's corner text.
#include <gtest/gtest.h>

#include <memory>

#include "cmn/drawobjects/Line.h"
#include "cmn/select/DragRectTool.h"
#include "cmn/select/MeasTool.h"
#include "cmn/util/MorvelLibUnits.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/cmn/fixtures/ViewFixtures.h"

namespace {

constexpr int32_t kMil = 2540;

class MeasureToolTest : public testing::Test {
protected:
    void SetUp() override {
        for (const auto& [id, text] : {std::pair<uint32_t, const char*>{3071, "Press to measure"},
                                       {3072, "Release to end"},
                                       {5152, "Outside the workspace"}}) {
            scene_.strings.Module().SetString(id, text);
        }
        scene_.Open();
        tool_ = std::make_unique<MeasureTool>();
        scene_.design->SetCurrentTool(tool_.get(), 32815);
    }

    test::TestDisplay display_;
    test::ScopedDisplayHooks displayHooks_{&display_};
    test::ViewScene scene_;
    std::unique_ptr<MeasureTool> tool_;
};

TEST_F(MeasureToolTest, ADragShowsItsExtentsAndLengthInTheDisplayUnit) {
    const AppPoint from(100 * kMil, 100 * kMil);
    const AppPoint to(from.x + kMil, from.y + kMil);
    EXPECT_TRUE(tool_->OnLButtonDown(from, true));
    EXPECT_EQ(tool_->GetState(), 1);
    EXPECT_EQ(scene_.shell.prompts.back(), "Release to end");
    tool_->OnMouseMove(to, true, 1);
    EXPECT_EQ(scene_.shell.statusTexts.back(), "x=  1.0 y=  1.0 t=  1.4");
    tool_->OnLButtonUp(to, true);
    EXPECT_EQ(tool_->GetState(), 0);
    EXPECT_EQ(scene_.shell.prompts.back(), "Press to measure");
    // The measurement stays on the status line with its line.
    EXPECT_EQ(scene_.shell.statusTexts.back(), "x=  1.0 y=  1.0 t=  1.4");
    EXPECT_EQ(tool_->GetLine()->EndPoint(), to);

    // In mm the decimals setting counts from 2 to 5; any other gives 3.
    scene_.config.m_nDisplayUnits = 2;
    struct Case {
        int32_t decimals;
        const char* text;
    };
    for (const Case c : {Case{7, "x=0.025 y=0.025 t=0.036"}, Case{4, "x=0.0254 y=0.0254 t=0.0359"},
                         Case{1, "x=0.025 y=0.025 t=0.036"}}) {
        scene_.config.SetInteger(ConfigMgr::kMmDecimals, c.decimals);
        EXPECT_EQ(MeasureTool::MeasurementText(from, to), c.text) << c.decimals;
    }
}

TEST_F(MeasureToolTest, AReleaseOutsideTheWorkspaceSaysSoAndDropsTheLine) {
    const AppPoint from(100 * kMil, 100 * kMil);
    tool_->OnLButtonDown(from, true);
    tool_->OnMouseMove(AppPoint(from.x + 50 * kMil, from.y), true, 1);
    tool_->OnLButtonUp(AppPoint(-10 * kMil, from.y), false);
    EXPECT_EQ(scene_.shell.statusTexts.back(), "Outside the workspace");
    EXPECT_EQ(tool_->GetLine()->StartPoint(), AppPoint(0, 0));
    EXPECT_EQ(tool_->GetLine()->EndPoint(), AppPoint(0, 0));
    EXPECT_EQ(tool_->GetState(), 0);
}

// A design that closes while the tool is current may leave it no surface to draw on: the tool
// goes without drawing.
TEST_F(MeasureToolTest, GoingWithNoSurfaceToDrawOnDrawsNothing) {
    const AppPoint from(100 * kMil, 100 * kMil);
    tool_->OnLButtonDown(from, true);
    tool_->OnMouseMove(AppPoint(from.x + 50 * kMil, from.y), true, 1);
    tool_->OnLButtonUp(AppPoint(from.x + 50 * kMil, from.y), true);
    plat::WindowSurfaces* surfaces = plat::SetWindowSurfaces(nullptr);
    tool_.reset();
    plat::SetWindowSurfaces(surfaces);
}

TEST(DragRectTool, TheStatusNamesTheLowerLeftAndUpperRightCornersWhicheverWayItWasDrawn) {
    test::ViewScene scene;
    const std::string expected =
        "Lower left Corner (100.0,200.0), Upper right Corner (300.0,400.0)";
    EXPECT_EQ(DragRectTool::RectStatusText(100 * kMil, 200 * kMil, 300 * kMil, 400 * kMil),
              expected);
    EXPECT_EQ(DragRectTool::RectStatusText(300 * kMil, 400 * kMil, 100 * kMil, 200 * kMil),
              expected);
    // Each value keeps its first five characters.
    EXPECT_EQ(DragRectTool::RectStatusText(0, 0, 123456 * kMil, kMil),
              "Lower left Corner (  0.0,  0.0), Upper right Corner (12345,  1.0)");
}

}  // namespace
