// The board view: the fit of command 32818, a fit view on the raster port against its
// reference picture, the view commands' prompts and the current layer each view keeps.
#include "Pcb/view/Brasca.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Pcb/objects/PadVia.h"
#include "tests/Pcb/view/BoardViewScene.h"

namespace {

using boardtest::Board;
using boardtest::Mil;
using boardview::Scene;

AppRect Rect(double l, double b, double r, double t) {
    return AppRect(AppRect::kCorners, Mil(l), Mil(b), Mil(r), Mil(t));
}

TEST(Brasca, ZoomToExtentsFitsTheEnabledLayersWithFivePixelsAround) {
    Scene scene(false);
    scene.AddBox(1, ObjKind::kDrawObj, Rect(1000, 1000, 3000, 2000), 0x202020);
    scene.AddBox(Board::kInner, ObjKind::kDrawObj, Rect(2000, 1500, 5000, 2500), 0x303030);
    scene.AddBox(Board::kPlane, ObjKind::kDrawObj, Rect(8000, 8000, 9000, 9000), 0x404040);
    scene.board.Layer(Board::kPlane).SetEnabled(false);
    scene.Open();
    scene.view->ExecuteCommand(32818);
    const GenRect& w = scene.Port().worldWindow;
    // 4,000 mil over 200 pixels: 20 mil a pixel, so 100 mil on each side; the height follows
    // the view's shape upwards.
    EXPECT_NEAR(w.left, Mil(900), Mil(2));
    EXPECT_NEAR(w.right, Mil(5100), Mil(2));
    EXPECT_NEAR(w.bottom, Mil(900), Mil(2));
    EXPECT_GE(w.top, Mil(2600));
    ASSERT_FALSE(scene.shell.prompts.empty());
    EXPECT_EQ(scene.shell.prompts.back(), "Zoom to the extents of the design");

    // With the plane enabled its box counts too.
    scene.board.Layer(Board::kPlane).SetEnabled(true);
    scene.view->ExecuteCommand(32818);
    EXPECT_GE(scene.Port().worldWindow.top, Mil(9000));
}

// The pixels the reference keeps: a grid over the view.
std::vector<std::pair<int32_t, int32_t>> ChosenPixels() {
    std::vector<std::pair<int32_t, int32_t>> pixels;
    for (int32_t y = 4; y < Scene::kHeight; y += 12) {
        for (int32_t x = 5; x < Scene::kWidth; x += 15) {
            pixels.emplace_back(x, y);
        }
    }
    return pixels;
}

std::filesystem::path ReferencePath() {
    return std::filesystem::path(ZENTOR_TEST_DATA).parent_path() / "Pcb" / "view" / "data" /
           "fit_view_pixels.txt";
}

// A small board of pads, boxes on several layers and a selected box, fitted.
std::string DrawnPixels() {
    Scene scene(true);
    PadViaStyle* style = scene.board.AddStyle(ObjKind::kPadStyle, "P80", Mil(40));
    for (int32_t i = 0; i < 6; ++i) {
        scene.board.Place(ObjKind::kPad, style, AppPoint(Mil(1200 + 500 * i), Mil(1400)));
    }
    scene.AddBox(1, ObjKind::kDrawObj, Rect(1000, 1000, 2600, 1200), 0x2020C0);
    scene.AddBox(2, ObjKind::kDrawObj, Rect(2000, 1600, 4500, 2000), 0xC02020);
    scene.AddBox(Board::kInner, ObjKind::kDrawObj, Rect(3000, 900, 3400, 2200), 0x20C0C0);
    scene.AddBox(7, ObjKind::kDrawObj, Rect(1000, 1900, 1600, 2300), 0x808080)->SetSelected(true);
    scene.Open();
    scene.view->ExecuteCommand(32818);
    scene.view->RepaintNow();
    std::ostringstream out;
    for (const auto& [x, y] : ChosenPixels()) {
        char line[40];
        std::snprintf(line, sizeof line, "%d %d 0x%06x\n", x, y,
                      static_cast<unsigned>(scene.Raster().GetPixel(x, y) & 0xFFFFFF));
        out << line;
    }
    return out.str();
}

TEST(Brasca, AFitViewMatchesItsReferencePictureAtTheChosenPixels) {
    const std::string drawn = DrawnPixels();
    // ZENTOR_WRITE_REFERENCES=1 makes the reference anew from this same drawing.
    if (const char* write = std::getenv("ZENTOR_WRITE_REFERENCES"); write != nullptr && *write == '1') {
        std::ofstream(ReferencePath()) << drawn;
    }
    std::ifstream in(ReferencePath());
    ASSERT_TRUE(in) << ReferencePath();
    std::stringstream reference;
    reference << in.rdbuf();
    EXPECT_EQ(drawn, reference.str());
    // The picture is not blank: the board's own colours show.
    EXPECT_NE(drawn.find("0x2020c0"), std::string::npos);
}

TEST(Brasca, EachViewKeepsItsCurrentLayerAcrossViewSwitches) {
    Scene scene(false);
    scene.Open();
    PcbLayerMgr& layers = scene.board.Layers();
    ASSERT_TRUE(layers.SetCurrentLayer(Board::kInner));
    scene.view->SaveCurrentLayer();
    ASSERT_TRUE(layers.SetCurrentLayer(2));
    scene.view->RestoreCurrentLayer();
    EXPECT_EQ(layers.GetCurrentLayerNumber(), Board::kInner);

    // A saved layer disabled meanwhile gives way to the next enabled one above it.
    ASSERT_TRUE(layers.SetCurrentLayer(2));
    scene.board.Layer(Board::kInner).SetEnabled(false);
    scene.view->RestoreCurrentLayer();
    EXPECT_EQ(layers.GetCurrentLayerNumber(), Board::kPlane);
    EXPECT_EQ(scene.view->GetSavedLayer(), Board::kPlane);
}

}  // namespace
