// The job of a generated board with the ODB++ settings of every layer, opened from its file as
// the viewer opens it: the job reader finds nothing wrong with it, and every copper layer drawn
// from its features covers the pixels the board view draws for that layer.
#include <gtest/gtest.h>


#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/odb/ODBMgr.h"
#include "Pcb/view/Brasca.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/BoardWriter.h"
#include "cmn/view/CurrentDisplayHooks.h"
#include "tests/Pcb/view/BoardViewScene.h"
#include "tests/bench/GeneratedBoards.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/OdbJobReader.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;

// Every layer's colour of each kind tells the layer: 0xLLKK5A.
plat::Colour Coded(int32_t layer, int32_t kind) {
    return static_cast<plat::Colour>((layer + 1) << 16 | (kind + 1) << 8 | 0x5A);
}


class OdbJobViewTest : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 480;
    static constexpr int32_t kHeight = 360;

    OdbJobViewTest()
        : folder(fs::temp_directory_path() / ("zentor-odb-view-" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        fonts.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
    }
    ~OdbJobViewTest() override {
        if (child != nullptr) {
            child->Destroy();
        }
        CurrentDesign = &scene.board.design;
        fs::remove_all(folder);
    }

    // The board in a view of its own, every layer's colour coded.
    void Show() {
        for (int32_t layer = 0; layer < 64; ++layer) {
            for (int32_t kind = 0; kind < DisplayMgr::kKindCount; ++kind) {
                scene.display.SetLayerColor(layer, Coded(layer, kind), kind);
            }
        }
        // The silkscreen and the patterns' marks lie under the copper; the grid draws in the
        // background's colour.
        scene.display.switchF = 0;
        scene.display.SetColorEntry(DisplayMgr::kGridEntry, 0x000000);
        scene.display.SetColorEntry(DisplayMgr::kCoarseGridEntry, 0x000000);
        child = scene.frame.AddChildFrame(std::make_unique<plat::ChildFrame>(),
                                          plat::Rect{20, 20, 20 + kWidth, 20 + kHeight});
        child->ActivateFrame();
        view = static_cast<Brasca*>(child->AddView(std::make_unique<Brasca>(), &design));
        view->Send(plat::kMsgSize, plat::kSizeRestored, plat::PackPoint(kWidth, kHeight));
        view->OnInitialUpdate();
        scene.viewMgr.FirstFit();
        plat::TheMessageQueue().Pump();
        view->ExecuteCommand(32818);
    }

    boardview::Scene scene{true};
    test::FontScope fonts;
    CurrentDisplayHooks displayHooks;
    test::ScopedDisplayHooks scopedDisplay{&displayHooks};
    // The attribute registry lives over the test, past the generated board's own.
    boardgen::BoardEnvironment environment{test::BuiltFontFolder().string()};
    test::ScriptedMessageBoxes boxes;
    fs::path folder;
    PcbDesign design;
    plat::ChildFrame* child = nullptr;
    Brasca* view = nullptr;

    // What the view draws of the layer's copper: its own colours (the layer shown alone, its
    // pattern outlines are still drawn in the silkscreen's).
    static bool IsCopperOf(plat::Colour colour, int32_t layer) {
        colour &= 0xFFFFFF;
        return (colour & 0xFF) == 0x5A && static_cast<int32_t>(colour >> 16) - 1 == layer;
    }
};

TEST_F(OdbJobViewTest, EveryCopperLayerOfTheJobCoversWhatTheViewDraws) {
    const std::string path = (folder / "board.pcb").string();
    {
        boardgen::Options options;
        options.objects = 600;
        options.seed = 5;
        options.odb = true;
        options.outline = true;
        auto board = test::MakeGeneratedBoard(options);
        ASSERT_NE(nullptr, board);
        test::ScopedCurrentContext context(nullptr, nullptr, &board->Design());
        ASSERT_TRUE(board->Write(path));
    }
    {
        test::ScopedCurrentContext context(nullptr, nullptr, &design);
        ASSERT_TRUE(design.OnOpenDocument(path));
        ASSERT_FALSE(design.GetOdbMgr().GetLayers().empty());
        design.GetOdbMgr().Output((folder / "job").string(), "board.log");
    }
    const odbtest::Job job = odbtest::ReadJob((folder / "job").string());
    EXPECT_EQ(std::vector<std::string>(), job.problems);
    EXPECT_EQ(design.GetOdbMgr().GetLayers().size(), job.matrix.size());
    EXPECT_FALSE(job.netlist.points.empty());
    // The outline's rounded corner is in pieces.
    EXPECT_GT(job.profile.contours.at(0).points.size(), 5u);

    Show();
    PcbLayerMgr& layers = *design.GetPcbLayerMgr();
    // Connection lines are no copper: the view leaves them out.
    for (DrawObj* line : layers.GetLayer(PcbLayerMgr::kMultiLayer)->GetLocator()->GetSideList()) {
        line->SetVisibility(DrawObj::kHidden);
    }
    int32_t compared = 0;
    for (Layer* base : layers.GetLayers()) {
        auto* layer = static_cast<PcbLayer*>(base);
        const bool copperLayer = layer->IsSignal() || layer->IsPlane();
        if (layer->GetNumber() == PcbLayerMgr::kMultiLayer || !copperLayer) {
            continue;
        }
        ASSERT_TRUE(layers.SetCurrentLayer(layer->GetNumber()));
        // The view shows the layer alone.
        for (Layer* other : layers.GetLayers()) {
            static_cast<PcbLayer*>(other)->SetEnabled(other == layer);
        }
        view->RepaintNow();
        const auto& drawn = static_cast<plat::RasterDc&>(*scene.surfaces.Of(*view));
        test::RasterWindow window(drawn.Width(), drawn.Height(), 0x000000);
        APort port(&window, APort::kKindWindow);
        view->GetPort()->CopyMapping(port);
        ASSERT_TRUE(port.BeginDraw());
        odbtest::DrawLayer(job, job.layers.at(ODBMgr::OdbName(layer->GetNameString())), port,
                           0xFFFFFF, 0x000000);
        port.EndDraw();
        int64_t agree = 0;
        int64_t copper = 0;
        for (int32_t y = 0; y < drawn.Height(); ++y) {
            for (int32_t x = 0; x < drawn.Width(); ++x) {
                const bool inView = IsCopperOf(drawn.GetPixel(x, y), layer->GetNumber());
                const bool inJob = (window.dc->GetPixel(x, y) & 0xFFFFFF) != 0;
                agree += inView == inJob ? 1 : 0;
                copper += inView ? 1 : 0;
            }
        }
        const double share = static_cast<double>(agree) / (drawn.Width() * drawn.Height());
        EXPECT_GE(share, 0.99) << layer->GetNameString();
        EXPECT_GT(copper, 100) << layer->GetNameString();
        ++compared;
    }
    EXPECT_EQ(5, compared);
}

}  // namespace
