// The bundled generated board in a board view: the layer order its repaint draws in on a
// recording port, the passes on the raster port (the current layer over the others, selected
// and highlighted objects over everything), and a fit view against its reference picture at
// chosen pixels, pads among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/view/Brasca.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/view/CurrentDisplayHooks.h"
#include "tests/Pcb/view/BoardViewScene.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardview::Scene;

std::filesystem::path ExamplePath() {
    return std::filesystem::path(ZENTOR_TEST_DATA) / ".." / ".." / "examples" / "generated.pcb";
}

constexpr plat::Colour kSelection = 0xC0FFEE;
constexpr int32_t kHighlight = 3;

// Every layer's colour of each kind tells the layer and the kind: 0xLLKK5A.
plat::Colour Coded(int32_t layer, int32_t kind) {
    return static_cast<plat::Colour>((layer + 1) << 16 | (kind + 1) << 8 | 0x5A);
}

// The example opened as the viewer opens it and shown in a second view of the scene's frame.
class ExampleView {
public:
    // Large enough for a pad to cover a few pixels.
    static constexpr int32_t kWidth = 400;
    static constexpr int32_t kHeight = 240;

    explicit ExampleView(bool raster) : scene(raster) {
        fonts.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
        {
            test::ScopedCurrentContext context(nullptr, nullptr, &design);
            loaded = design.OnOpenDocument(ExamplePath().string());
        }
        for (int32_t layer = 0; layer < 64; ++layer) {
            for (int32_t kind = 0; kind < DisplayMgr::kKindCount; ++kind) {
                scene.display.SetLayerColor(layer, Coded(layer, kind), kind);
            }
        }
        scene.display.SetColorEntry(DisplayMgr::kSelectionEntry, kSelection);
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
    // The view goes before its board.
    ~ExampleView() {
        child->Destroy();
        CurrentDesign = &scene.board.design;
    }

    PcbLayerMgr& Layers() { return *design.GetPcbLayerMgr(); }
    plat::Dc* Dc() { return scene.surfaces.Of(*view); }
    plat::RecordingDc& Recording() { return *static_cast<plat::RecordingDc*>(Dc()); }
    plat::RasterDc& Raster() { return *static_cast<plat::RasterDc*>(Dc()); }

    void Repaint(int32_t current, bool silkOnTop = true) {
        ASSERT_TRUE(Layers().SetCurrentLayer(current));
        scene.display.switchF = silkOnTop ? 1 : 0;
        view->RepaintNow();
    }

    // What a colour of the picture shows: "L<n>" the objects of layer n, "P<n>" pads and
    // vias there (their own colour kind), "K" keepouts, "G" the plane in its net's colour,
    // "C" connections, "H" and "S" the highlighted and the selected; "" anything else.
    std::string Tag(plat::Colour colour) {
        colour &= 0xFFFFFF;
        if (colour == kSelection) {
            return "S";
        }
        if (colour == scene.display.PaletteColor(kHighlight)) {
            return "H";
        }
        if (colour == displayHooks.ConnectionColor()) {
            return "C";
        }
        if (colour == displayHooks.KeepoutColor()) {
            return "K";
        }
        const PcbNet* ground = design.GetPcbNetMgr()->GetPcbNet(1);
        if (ground != nullptr && colour == ground->planeColour) {
            return "G";
        }
        if ((colour & 0xFF) != 0x5A) {
            return "";
        }
        const uint32_t layer = (colour >> 16) - 1;
        const uint32_t kind = ((colour >> 8) & 0xFF) - 1;
        return (kind == 1 ? "P" : "L") + std::to_string(layer);
    }

    // The pixel of a board point in the view.
    std::pair<int32_t, int32_t> PixelOf(const AppPoint& at) {
        AppPoint p = at;
        EXPECT_TRUE(view->GetPort()->WorldToDevice(p));
        return {p.x, p.y};
    }

    // The first object of the kind in the layer's index.
    DrawObj* FirstOf(int32_t layer, int32_t kind) {
        DrawObj* found = nullptr;
        Layers().GetLayer(layer)->GetLocator()->GetTree().ForEachObject([&](DrawObj* obj) {
            if (found == nullptr && obj->GetKind() == kind) {
                found = obj;
            }
        });
        return found;
    }

    // A pixel on the pad beside its centre, where the pad's connections meet.
    std::pair<int32_t, int32_t> PadPixel(const AppPoint& centre) {
        const auto [x, y] = PixelOf(centre);
        return {x + 1, y + 1};
    }

    // The pixels of the free pads and of the patterns' pads, in index order.
    std::vector<std::pair<int32_t, int32_t>> PadPixels() {
        std::vector<std::pair<int32_t, int32_t>> pixels;
        Layers().GetLayer(0)->GetLocator()->GetTree().ForEachObject([&](DrawObj* obj) {
            if (obj->GetKind() == ObjKind::kPad) {
                pixels.push_back(PadPixel(static_cast<PadVia*>(obj)->location));
            } else if (obj->GetKind() == ObjKind::kPattern) {
                for (const PadVia* pad : static_cast<Pattern*>(obj)->Pads()) {
                    pixels.push_back(PadPixel(pad->location));
                }
            }
        });
        return pixels;
    }

    test::FontScope fonts;
    Scene scene;
    // The objects draw in the display manager's colours, as in the program.
    CurrentDisplayHooks displayHooks;
    test::ScopedDisplayHooks scopedDisplay{&displayHooks};
    boardtest::ScopedRuleNames names;
    test::ScriptedMessageBoxes boxes;
    PcbDesign design;
    bool loaded = false;
    plat::ChildFrame* child = nullptr;
    Brasca* view = nullptr;
};

// The draws of a repaint on the recording port, each named by its pen's colour: a run of draws
// in one colour shows once, and so does a run of two taking turns (pads and their holes).
std::string DrawnOrder(ExampleView& example) {
    std::vector<std::string> runs;
    std::string pen;
    for (std::string line : example.Recording().Lines()) {
        if (line.rfind("[bitmap] ", 0) == 0) {
            line = line.substr(9);
        }
        if (line.rfind("SetPen ", 0) == 0) {
            const size_t at = line.find("0x");
            pen = at == std::string::npos
                      ? ""
                      : example.Tag(static_cast<plat::Colour>(
                            std::stoul(line.substr(at + 2, 6), nullptr, 16)));
            continue;
        }
        const bool draws = line.rfind("SetPixel", 0) == 0 ||
                           (line.rfind("Set", 0) != 0 && line.rfind("Select", 0) != 0 &&
                            line.rfind("Create", 0) != 0 && line.rfind("BitBlt", 0) != 0 &&
                            line.rfind("RemoveClip", 0) != 0);
        if (draws && !pen.empty() && (runs.empty() || runs.back() != pen)) {
            runs.push_back(pen);
        }
    }
    std::string text;
    for (size_t i = 0; i < runs.size(); ++i) {
        text += (text.empty() ? "" : " ") + runs[i];
        if (i + 3 < runs.size() && runs[i + 2] == runs[i] && runs[i + 3] == runs[i + 1]) {
            text += " " + runs[i + 1];
            size_t j = i + 2;
            while (j < runs.size() && runs[j] == runs[j - 2]) {
                ++j;
            }
            i = j - 1;
        }
    }
    return text;
}

TEST(GeneratedBoardView, TheRecordingPortShowsTheLayersInThePassOrder) {
    // The example's layers: Top 1, Bottom 2, Board 3 (its outline), Top Silk 6, Bot Silk 7, Top
    // Assy 10 (its room, its dimension, its tables and its design view), the inner signal
    // layers 12 and 13 and the plane layer. The room comes first; the pads pass 2 draws nothing while every pad has a
    // shape on the current layer.
    struct Case {
        int32_t current;
        bool silkOnTop;
        bool marked;
        std::string order;
    };
    // The design view draws its corner of the board inside layer 10's pass: Top Silk, Top and
    // the multi-layer's objects, highest first; a selected via in its region shows selected
    // there too.
    const std::string view = "L6 L1 P1 K P1 L1 K L1 P1 L6 P1 K L1 P1 L6 P1 L1 P1 L6 K P1 L6 C";
    const std::string viewMarked =
        "L6 L1 P1 S P1 L1 K P1 L1 K L1 P1 L6 P1 K L1 P1 L6 P1 L1 P1 L6 K P1 L6 C";
    const Case cases[] = {
        // Far silk, keepouts (marks pass 1), the others, the signals, the current layer, its
        // pads (pass 1), the near silk with the patterns' outlines (marks pass 0), connections.
        {1, true, false, "L10 L7 K L3 L10 " + view + " L10 G L2 L12 L13 L1 P1 L6 C"},
        // Both silks and both marks passes first.
        {1, false, false, "L10 L7 L6 K L6 L3 L10 " + view + " L10 G L2 L12 L13 L1 P1 C"},
        // From the bottom the top silk is the far one.
        {2, true, false, "L10 L6 K L3 L10 " + view + " L10 G L1 L12 L13 L2 P2 L7 C"},
        // A silk layer current takes the silk-on-top order; no pad has a shape there, so they
        // all come in pass 2.
        {7, false, false, "L10 P1 L1 L6 K L3 L10 " + view + " L10 G L1 L2 L12 L13 L7 C"},
        // A highlighted trace and a selected via come after everything.
        {1, true, true, "L10 L7 K L3 L10 " + viewMarked + " L10 G L2 L12 L13 L1 P1 L6 C H S"},
    };
    ExampleView example(false);
    ASSERT_TRUE(example.loaded);
    DrawObj* via = example.FirstOf(0, ObjKind::kVia);
    DrawObj* trace = example.FirstOf(2, ObjKind::kLine);
    ASSERT_NE(via, nullptr);
    ASSERT_NE(trace, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        via->SetSelected(c.marked);
        trace->StoreHighlight(c.marked ? kHighlight : 0);
        example.Recording().Clear();
        example.Repaint(c.current, c.silkOnTop);
        EXPECT_EQ(DrawnOrder(example), c.order);
        EXPECT_EQ(example.scene.viewMgr.GetSelectedList().GetCount(), 0);
    }
    via->SetSelected(false);
}

TEST(GeneratedBoardView, OnTheRasterPortTheCurrentLayerAndTheMarkedObjectsLieOnTop) {
    ExampleView example(true);
    ASSERT_TRUE(example.loaded);
    const auto picture = [&example] {
        std::vector<std::string> tags;
        for (int32_t y = 0; y < ExampleView::kHeight; ++y) {
            for (int32_t x = 0; x < ExampleView::kWidth; ++x) {
                tags.push_back(example.Tag(example.Raster().GetPixel(x, y)));
            }
        }
        return tags;
    };
    example.Repaint(1);
    const std::vector<std::string> fromTop = picture();
    example.Repaint(2);
    const std::vector<std::string> fromBottom = picture();
    // Where the two sides' copper meet, the current side shows, never the other one.
    int32_t topOverBottom = 0;
    for (size_t i = 0; i < fromTop.size(); ++i) {
        const bool bothSides = (fromTop[i] == "L1" || fromTop[i] == "P1") &&
                               (fromBottom[i] == "L2" || fromBottom[i] == "P2");
        topOverBottom += bothSides;
        EXPECT_FALSE((fromTop[i] == "L2" || fromTop[i] == "P2") &&
                     (fromBottom[i] == "L1" || fromBottom[i] == "P1"))
            << "pixel " << i;
    }
    EXPECT_GT(topOverBottom, 0);
    for (const char* drawn : {"L6", "L7", "L10", "L12", "L13", "K", "G", "C"}) {
        EXPECT_NE(std::find(fromTop.begin(), fromTop.end(), drawn), fromTop.end()) << drawn;
    }

    // A highlighted trace and a selected via lie over the layers and the connections.
    auto* trace = static_cast<Line*>(example.FirstOf(2, ObjKind::kLine));
    DrawObj* via = example.FirstOf(0, ObjKind::kVia);
    ASSERT_NE(trace, nullptr);
    ASSERT_NE(via, nullptr);
    trace->StoreHighlight(kHighlight);
    via->SetSelected(true);
    example.Repaint(1);
    const auto [sx, sy] = example.PixelOf(static_cast<PadVia*>(via)->location);
    EXPECT_EQ(example.Tag(example.Raster().GetPixel(sx, sy)), "S");
    const AppRect& b = trace->GetBounds();
    const auto [hx, hy] =
        example.PixelOf(AppPoint((b.left + b.right) / 2, (b.bottom + b.top) / 2));
    EXPECT_EQ(example.Tag(example.Raster().GetPixel(hx, hy)), "H");
    via->SetSelected(false);
}

std::filesystem::path GeneratedReferencePath() {
    return std::filesystem::path(ZENTOR_TEST_DATA).parent_path() / "Pcb" / "view" / "data" /
           "generated_fit_pixels.txt";
}

TEST(GeneratedBoardView, AFitViewOfTheExampleMatchesItsReferencePicture) {
    ExampleView example(true);
    ASSERT_TRUE(example.loaded);
    example.Repaint(1);
    // A grid over the view and a pixel on every pad.
    std::vector<std::pair<int32_t, int32_t>> pixels;
    for (int32_t y = 3; y < ExampleView::kHeight; y += 12) {
        for (int32_t x = 3; x < ExampleView::kWidth; x += 12) {
            pixels.emplace_back(x, y);
        }
    }
    const std::vector<std::pair<int32_t, int32_t>> pads = example.PadPixels();
    ASSERT_GT(pads.size(), 50U);
    pixels.insert(pixels.end(), pads.begin(), pads.end());
    std::ostringstream drawn;
    int32_t padsShown = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const auto [x, y] = pixels[i];
        const plat::Colour colour = example.Raster().GetPixel(x, y) & 0xFFFFFF;
        char line[48];
        std::snprintf(line, sizeof line, "%d %d 0x%06x\n", x, y, static_cast<unsigned>(colour));
        drawn << line;
        padsShown += i >= pixels.size() - pads.size() && example.Tag(colour) == "P1";
    }
    // ZENTOR_WRITE_REFERENCES=1 makes the reference anew from this same drawing.
    if (const char* write = std::getenv("ZENTOR_WRITE_REFERENCES");
        write != nullptr && *write == '1') {
        std::ofstream(GeneratedReferencePath()) << drawn.str();
    }
    std::ifstream in(GeneratedReferencePath());
    ASSERT_TRUE(in) << GeneratedReferencePath();
    std::stringstream reference;
    reference << in.rdbuf();
    EXPECT_EQ(drawn.str(), reference.str());
    // Pads show as pads from the top where no connection or silk mark lies over them.
    EXPECT_GT(padsShown, static_cast<int32_t>(pads.size()) / 3);
}

}  // namespace
