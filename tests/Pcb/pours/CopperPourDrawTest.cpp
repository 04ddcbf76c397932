// A filled pour drawn on the raster port: the bundled generated board's pour, opened as the
// viewer opens it, covers its islands' pixels and leaves the cut between them, its cutouts and
// the board around it as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "Pcb/pours/CopperPourIsland.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "cmn/view/APort.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

constexpr int32_t kSide = 400;
constexpr plat::Colour kBackground = 0x000000;
constexpr plat::Colour kPourColour = 0x00FF00;

std::filesystem::path GeneratedBoard() {
    return std::filesystem::path(ZENTOR_TEST_DATA) / ".." / ".." / "examples" / "generated.pcb";
}

// Whether the point lies on copper of the pour: in an island and in none of its cutouts.
bool OnCopper(const std::vector<CopperPourIsland*>& islands, const AppPoint& p) {
    for (const CopperPourIsland* island : islands) {
        if (!island->GetOutlinePolygon().IsInside(p)) {
            continue;
        }
        bool inCutout = false;
        for (int32_t i = 0; i < island->GetCutoutCount() && !inCutout; ++i) {
            inCutout = island->GetCutout(i)->GetOutlinePolygon().IsInside(p);
        }
        if (!inCutout) {
            return true;
        }
    }
    return false;
}

TEST(CopperPourDraw, TheGeneratedBoardsPourCoversItsIslandsAndNothingElse) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    // The generator's board of the bundled example: its library, fonts and hooks serve the
    // opened board, as the program's own serve it in the viewer.
    boardgen::Options options;
    options.objects = boardgen::kExampleObjects;
    options.seed = boardgen::kExampleSeed;
    options.signalLayers = boardgen::kExampleSignalLayers;
    options.outline = boardgen::kExampleOutline;
    options.fontFolder = test::BuiltFontFolder().string();
    std::string error;
    const auto generated = boardgen::GeneratedBoard::Make(options, &error);
    ASSERT_NE(generated, nullptr) << error;
    PcbDesign design;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
    ASSERT_TRUE(design.OnOpenDocument(GeneratedBoard().string())) << GeneratedBoard();
    std::vector<CopperPour*> pours;
    for (Layer* layer : design.GetPcbLayerMgr()->GetLayers()) {
        if (layer != nullptr && layer->GetLocator() != nullptr) {
            layer->GetLocator()->GetTree().ForEachObject([&](DrawObj* obj) {
                if (obj->GetKind() == ObjKind::kCopperPour) {
                    pours.push_back(static_cast<CopperPour*>(obj));
                }
            });
        }
    }
    // The generator's pour, cut in two by a trace of another net.
    ASSERT_EQ(pours.size(), 1u);
    CopperPour& pour = *pours[0];
    ASSERT_TRUE(pour.HasFill());
    const std::vector<CopperPourIsland*> islands = pour.GetImage()->GetIslands();
    ASSERT_EQ(islands.size(), 2u);

    test::TestDisplay display;
    test::ScopedDisplayHooks displayHooks{&display};
    test::RasterWindow window(kSide, kSide, kBackground);
    APort port(&window, APort::kKindWindow);
    port.SetDeviceWindow(0, 0, kSide, kSide);
    // The pour with a tenth of its size around it.
    const AppRect& b = pour.GetBounds();
    const int32_t margin = (b.right - b.left) / 10;
    port.SetWorldWindow(b.left - margin, b.bottom - margin, b.right + margin, b.top + margin,
                        true);
    port.isMapped = true;
    CurrentPort = &port;
    ASSERT_TRUE(port.BeginDraw());
    pour.Draw(1, static_cast<int32_t>(kPourColour));
    port.EndDraw();

    // Pixels whose centre and the points a pen's half width and two pixels around it agree on
    // copper or not: the pour's colour on copper, the background elsewhere.
    int32_t reach = pour.GetLineWidth() / 2;
    port.LengthToDeviceX(reach);
    reach += 2;
    int32_t onCopper = 0;
    int32_t offCopper = 0;
    int32_t cutPixels = 0;
    for (int32_t y = 0; y < kSide; y += 3) {
        for (int32_t x = 0; x < kSide; x += 3) {
            auto world = [&](int32_t dx, int32_t dy) {
                AppPoint p(x + dx, y + dy);
                port.DeviceToWorld(p);
                return p;
            };
            const bool copper = OnCopper(islands, world(0, 0));
            bool agreed = true;
            for (const auto& [dx, dy] : {std::pair{-reach, 0}, {reach, 0}, {0, -reach},
                                         {0, reach}, {-reach, -reach}, {reach, reach},
                                         {-reach, reach}, {reach, -reach}}) {
                agreed = agreed && OnCopper(islands, world(dx, dy)) == copper;
            }
            if (!agreed) {
                continue;
            }
            const plat::Colour pixel = window.dc->GetPixel(x, y) & 0xFFFFFF;
            EXPECT_EQ(pixel, copper ? kPourColour : kBackground) << x << ", " << y;
            ++(copper ? onCopper : offCopper);
            cutPixels += !copper && pour.GetPolygonRef().IsInside(world(0, 0)) ? 1 : 0;
        }
    }
    EXPECT_GT(onCopper, 1000);
    EXPECT_GT(offCopper, 1000);
    // The trace's cut and the clearances round other nets' pads inside the outline stay bare.
    EXPECT_GT(cutPixels, 20);
}

}  // namespace
