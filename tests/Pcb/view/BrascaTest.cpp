// The board view: the fit of command 32818, a fit view on the raster port against its
// reference picture, the view commands' prompts, the middle-button pan and the current layer
// each view keeps.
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
#include "platform/framework/MessageQueue.h"
#include "platform/framework/Window.h"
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

// A drag with the middle button pans: the board point under the pointer at the press is under
// it again at the release, the view keeps its scale, the mouse is captured only meanwhile, and
// a move after the release pans no more.
TEST(Brasca, AMiddleButtonDragPansTheBoardAlongWithThePointer) {
    Scene scene(false);
    scene.Open();
    const AppRect& space = scene.board.Layers().GetWorkspace();
    const int32_t w = space.right - space.left;
    const int32_t h = space.top - space.bottom;
    // Zoomed in on the middle, so that the view can move every way.
    scene.viewMgr.ZoomToRect(GenRect(space.left + w * 3 / 8, space.bottom + h * 3 / 8,
                                     space.left + w * 5 / 8, space.bottom + h * 5 / 8));
    APort& port = scene.Port();
    const GenRect before = port.worldWindow;
    const auto screen = [&](int32_t x, int32_t y) { return scene.view->ClientToScreen({x, y}); };
    const auto underPointer = [&](int32_t x, int32_t y) {
        AppPoint p(x, y);
        EXPECT_TRUE(port.DeviceToWorld(p));
        return p;
    };
    int32_t pixel = 1;
    ASSERT_TRUE(port.LengthToWorldX(pixel));
    auto pump = [] { plat::TheMessageQueue().Pump(); };

    struct Drag {
        const char* what;
        plat::Point from;
        plat::Point to;
    };
    for (const Drag& d : {Drag{"right and down", {100, 50}, {230, 70}},
                          Drag{"left and up", {120, 60}, {70, 20}}}) {
        SCOPED_TRACE(d.what);
        const AppPoint grabbed = underPointer(d.from.x, d.from.y);
        const GenRect start = port.worldWindow;
        scene.backend.MouseMove(screen(d.from.x, d.from.y));
        scene.backend.MouseDown(plat::MouseButton::Middle, screen(d.from.x, d.from.y));
        pump();
        EXPECT_TRUE(scene.view->IsMiddlePanning());
        EXPECT_EQ(plat::CaptureWindow(), scene.view);
        // In steps, the last one outside the view: the capture keeps the moves coming.
        for (int32_t step = 1; step <= 4; ++step) {
            scene.backend.MouseMove(screen(d.from.x + (d.to.x - d.from.x) * step / 4,
                                           d.from.y + (d.to.y - d.from.y) * step / 4));
            pump();
        }
        scene.backend.MouseUp(plat::MouseButton::Middle, screen(d.to.x, d.to.y));
        pump();
        EXPECT_FALSE(scene.view->IsMiddlePanning());
        EXPECT_EQ(plat::CaptureWindow(), nullptr);
        const AppPoint under = underPointer(d.to.x, d.to.y);
        EXPECT_NEAR(under.x, grabbed.x, pixel);
        EXPECT_NEAR(under.y, grabbed.y, pixel);
        EXPECT_NE(port.worldWindow.left, start.left);
        EXPECT_NE(port.worldWindow.bottom, start.bottom);
        EXPECT_EQ(port.worldWindow.right - port.worldWindow.left, before.right - before.left);
    }
    const GenRect released = port.worldWindow;
    scene.backend.MouseMove(screen(10, 10));
    pump();
    EXPECT_EQ(port.worldWindow.left, released.left);
    EXPECT_EQ(port.worldWindow.bottom, released.bottom);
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
