// One fixture scene drawn end to end through the ports: on the raster, printed to a PDF page
// and rendered back, and recorded as a picture that plays back with the same calls.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cmn/geometry/AppArc.h"
#include "cmn/geometry/AppEllps.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/view/APort.h"
#include "cmn/view/MetaPort.h"
#include "cmn/view/PrintPort.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/PdfDc.h"
#include "platform/graphics/RasterDc.h"
#include "platform/graphics/RecordingDc.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/DesignFileWriter.h"

namespace {

constexpr plat::Colour kSceneRed = 0x0000FF;
constexpr plat::Colour kGreen = 0x00FF00;
constexpr plat::Colour kBlue = 0xFF0000;
constexpr plat::Colour kWhite = 0xFFFFFF;

// World 0..20000 on 200 x 200 pixels: world (x, y) is pixel (x / 100, 200 - y / 100).
void MapScene(APort& port) {
    port.SetDeviceWindow(0, 0, 200, 200);
    port.SetWorldWindow(0, 0, 20000, 20000, false);
    port.isMapped = true;
}

// A red square at the lower left, a green 10-pixel track at the upper right, a blue disc at
// the lower right, a red triangle and a thin blue circle at the upper left.
void DrawScene(APort& port) {
    port.SelectPen(APort::kPenSolid, 0, kSceneRed);
    port.SelectBrush(kSceneRed, false);
    port.FillRect(GenRect(2000, 2000, 8000, 8000));
    port.DrawClippedWideLine(AppPoint(11000, 15000), AppPoint(19000, 15000), 1000, kGreen, 0);
    port.SelectPen(APort::kPenSolid, 0, kBlue);
    port.SelectBrush(kBlue, false);
    port.FillEllipse(AppEllps(15000, 5000, 3000, 3000));
    port.SelectPen(APort::kPenSolid, 0, kSceneRed);
    port.SelectBrush(kSceneRed, false);
    port.FillPolygon(
        AppPoly({AppPoint(1000, 11000), AppPoint(4000, 11000), AppPoint(1000, 14000)}));
    port.SelectPen(APort::kPenSolid, 0, kBlue);
    port.DrawArc(AppArc(AppPoint(6000, 16000), 2000, 0, 3600));
}

struct Probe {
    int32_t x, y;
    plat::Colour colour;
};
const Probe kProbes[] = {
    {50, 150, kSceneRed}, {25, 125, kSceneRed}, {15, 150, kWhite},   // square and its outside
    {150, 50, kGreen},    {150, 46, kGreen},    {150, 40, kWhite},   // track and its edge
    {150, 150, kBlue},    {170, 150, kBlue},    {185, 150, kWhite},  // disc
    {12, 88, kSceneRed},  {35, 70, kWhite},                          // triangle
    {60, 40, kWhite},                                                // inside the thin circle
};

TEST(PortScene, DrawsOnTheRaster) {
    test::RasterWindow window{200, 200, 0xFFFFFF};
    ASSERT_NE(window.dc, nullptr);
    APort port(&window, APort::kKindWindow);
    MapScene(port);
    ASSERT_TRUE(port.BeginDraw());
    DrawScene(port);
    port.EndDraw();
    for (const Probe& p : kProbes) {
        EXPECT_EQ(window.dc->GetPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
    // The circle's outline passes through its rightmost pixel column.
    bool ring = false;
    for (int32_t x = 78; x <= 81; ++x) {
        ring = ring || window.dc->GetPixel(x, 40) == kBlue;
    }
    EXPECT_TRUE(ring);
}

class PdfHooks : public PortHooks {
public:
    std::unique_ptr<plat::Dc> CreatePrinterDc() override {
        plat::PrintTarget target;
        target.outputPath = path;
        target.pageWidth = 200;
        target.pageHeight = 200;
        target.pixelsPerInch = 72;
        return plat::PdfDc::Create(target);
    }
    std::string path;
};

bool ReadPng(const std::string& path, std::vector<uint32_t>& pixels, int& w, int& h) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    cairo_surface_flush(s);
    w = cairo_image_surface_get_width(s);
    h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t argb = row[x];
            // To 0x00BBGGRR.
            pixels[static_cast<size_t>(y) * w + x] =
                ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
        }
    }
    cairo_surface_destroy(s);
    return true;
}

bool Near(plat::Colour a, plat::Colour b) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > 40) {
            return false;
        }
    }
    return true;
}

TEST(PortScene, PrintsToOnePdfPage) {
    if (!std::filesystem::exists("/usr/bin/pdftoppm")) {
        GTEST_SKIP() << "pdftoppm is not installed";
    }
    test::TempPath pdf(".pdf");
    test::TempPath png(".png");
    PdfHooks hooks;
    hooks.path = pdf.str();
    {
        test::ScopedPortHooks installed(&hooks);
        PrintPort port;
        MapScene(port);
        ASSERT_TRUE(port.StartDoc("scene"));
        ASSERT_TRUE(port.GetDc()->StartPage());
        DrawScene(port);
        ASSERT_TRUE(port.GetDc()->EndPage());
        EXPECT_EQ(static_cast<plat::PdfDc*>(port.GetDc())->PageCount(), 1);
        port.EndDraw();
    }
    const std::string prefix = png.str().substr(0, png.str().size() - 4);
    const std::string command =
        "/usr/bin/pdftoppm -r 72 -png -singlefile '" + pdf.str() + "' '" + prefix + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPng(png.str(), pixels, w, h));
    ASSERT_EQ(w, 200);
    ASSERT_EQ(h, 200);
    for (const Probe& p : kProbes) {
        const plat::Colour got = pixels[static_cast<size_t>(p.y) * w + p.x];
        EXPECT_TRUE(Near(got, p.colour)) << p.x << "," << p.y << " got " << std::hex << got;
    }
}

// Only the drawing calls: the player saves and restores the device around a picture.
std::vector<std::string> DrawingCalls(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        if (l.rfind("SaveState", 0) != 0 && l.rfind("RestoreState", 0) != 0 &&
            l.rfind("SetWindow", 0) != 0) {
            out.push_back(l);
        }
    }
    return out;
}

TEST(PortScene, RecordedPicturePlaysBackWithTheSameCalls) {
    test::RecordingWindow screenWindow({200, 200, 96, 96});
    APort screen(&screenWindow, APort::kKindWindow);
    MapScene(screen);

    MetaPort meta(&screenWindow, true);
    meta.pictureRect = GenRect(0, 0, 20000, 20000);
    screen.CopyMapping(meta);
    ASSERT_TRUE(meta.BeginDraw());
    ASSERT_TRUE(meta.SetPictureArea(GenRect(0, 0, 20000, 20000)));
    // The same drawing straight onto a recording device, under the picture's mapping.
    test::RecordingWindow directWindow({200, 200, 96, 96});
    APort direct(&directWindow, APort::kKindWindow);
    meta.CopyMapping(direct);
    ASSERT_TRUE(direct.BeginDraw());
    directWindow.dc.Clear();
    DrawScene(meta);
    DrawScene(direct);
    const std::vector<std::string> expected = directWindow.dc.Lines();
    direct.EndDraw();
    meta.EndDraw();
    ASSERT_TRUE(meta.HasEnhMetaFile());

    plat::Metafile picture;
    std::string error;
    const std::vector<uint8_t> bits = meta.TakeEnhMetaFile();
    ASSERT_TRUE(plat::Metafile::Parse(bits.data(), bits.size(), picture, &error)) << error;
    EXPECT_EQ(picture.Description(), MetaPort::MakeDescription(GenRect(0, 0, 20000, 20000)));

    plat::RecordingDc played({200, 200, 96, 96});
    // Play at one target pixel per picture pixel, where the drawing was made.
    plat::DevRect target = picture.FramePixels();
    const int32_t dx = meta.pictureDeviceRect.left;
    const int32_t dy = meta.pictureDeviceRect.top;
    target =
        plat::DevRect{target.left + dx, target.top + dy, target.right + dx, target.bottom + dy};
    ASSERT_TRUE(plat::PlayMetafile(picture, played, target));
    std::vector<std::string> got = DrawingCalls(played.Lines());
    // Around the picture's own calls the player sets up and puts back the device's state, and
    // the recording's stock pen and brush come and go.
    ASSERT_FALSE(expected.empty());
    EXPECT_NE(std::search(got.begin(), got.end(), expected.begin(), expected.end()), got.end())
        << ::testing::PrintToString(got);
    EXPECT_LE(got.size(), expected.size() + 8);
}

}  // namespace
