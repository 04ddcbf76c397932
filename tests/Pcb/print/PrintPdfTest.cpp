// The bundled generated board printed into a PDF file and read back by poppler's tools: one
// letter page, and at chosen pixels (the copper pour among them) the shapes that the same job
// draws on a raster page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/print/PrintFileDlg.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/view/APort.h"
#include "cmn/view/PcbPrintDisplayMgr.h"
#include "platform/graphics/PrinterSetup.h"
#include "tests/Pcb/print/PrintFixture.h"

namespace printtest {
namespace {

constexpr int32_t kPpi = 100;
constexpr int32_t kWidth = 850;
constexpr int32_t kHeight = 1100;
// The pour's colour on paper: all of Top's colours.
constexpr plat::Colour kTopColour = 0x0000C0;

bool Near(plat::Colour a, plat::Colour b) {
    auto d = [](uint32_t x, uint32_t y) { return x > y ? x - y : y - x; };
    for (int shift = 0; shift <= 16; shift += 8) {
        if (d((a >> shift) & 0xFF, (b >> shift) & 0xFF) > 48) {
            return false;
        }
    }
    return true;
}

// Whether the 5 by 5 pixels around (x, y) have one colour: no edge to blur.
bool Uniform(const plat::RasterDc& dc, int32_t x, int32_t y) {
    const plat::Colour c = dc.GetPixel(x, y);
    for (int32_t dy = -2; dy <= 2; ++dy) {
        for (int32_t dx = -2; dx <= 2; ++dx) {
            if (dc.GetPixel(x + dx, y + dy) != c) {
                return false;
            }
        }
    }
    return true;
}

class PrintPdfTest : public PrintAppTest {};

TEST_F(PrintPdfTest, TheGeneratedBoardPrintsOneLetterPageWithTheShapesOfTheRasterPage) {
    if (!HasPopplerTools()) {
        GTEST_SKIP() << "pdfinfo and pdftoppm are not installed";
    }
    const std::filesystem::path examples =
        std::filesystem::path(ZENTOR_TEST_DATA) / "../../examples";
    const std::filesystem::path board = folders_.Root() / "generated.pcb";
    std::filesystem::copy_file(examples / "generated.pcb", board);
    plat::PrinterSetup setup;
    setup.pixelsPerInch = kPpi;
    ASSERT_TRUE(plat::SaveDefaultPrinterSetup(setup));
    PcbDesign* design = Open(board.string());
    ASSERT_NE(design, nullptr);
    for (int32_t kind = 0; kind <= 6; ++kind) {
        ThePrintDisplayMgr->SetLayerColor(PcbLayerMgr::kTop, kTopColour, kind);
    }

    PrintFileDlg print;
    ASSERT_TRUE(print.PrintFromCommandLine("Top")) << print.GetFailureReason();
    const std::filesystem::path pdf = folders_.Root() / "generated.pdf";
    std::string info;
    ASSERT_TRUE(RunTool({"pdfinfo", pdf.string()}, &info));
    EXPECT_EQ(test::PdfInfoField(info, "Pages"), "1");
    EXPECT_EQ(test::PdfInfoField(info, "Page size"), "612 x 792 pts (letter)");
    const std::string png = (folders_.Root() / "page").string();
    ASSERT_TRUE(RunTool(
        {"pdftoppm", "-r", std::to_string(kPpi), "-png", "-singlefile", pdf.string(), png}));
    const auto paper = plat::RasterDc::FromPng(png + ".png");
    ASSERT_NE(paper, nullptr);
    ASSERT_EQ(paper->Width(), kWidth);
    ASSERT_EQ(paper->Height(), kHeight);

    // The same job on a raster page; the pour's box is found on the page while it prints.
    GenRect pourBox;
    PcbLayer* top = design->GetPcbLayerMgr()->GetPcbLayer(PcbLayerMgr::kTop);
    LocIter objects(top->GetLocator());
    for (DrawObj* obj = objects.StartAll(); obj != nullptr; obj = objects.Next()) {
        if (obj->GetKind() == ObjKind::kCopperPour) {
            pourBox = obj->GetBounds();
            break;
        }
    }
    ASSERT_GT(pourBox.right, pourBox.left);
    auto raster = plat::RasterDc::Create(kWidth, kHeight);
    plat::DevRect pourOnPage{};
    {
        HeldPrinter held([&] {
            auto dc = std::make_unique<RasterPrinterDc>(*raster, kPpi);
            dc->onEndPage = [&] { CurrentPort->RectToDevice(pourBox, pourOnPage); };
            return std::unique_ptr<plat::Dc>(std::move(dc));
        });
        ASSERT_TRUE(design->GetPrintMgr()->PrintByName("Top", Main()));
    }

    // Pixels away from edges, every seventh in both directions: the PDF shows the same.
    int32_t compared = 0;
    int32_t inked = 0;
    int32_t differing = 0;
    for (int32_t y = 3; y < kHeight - 3; y += 7) {
        for (int32_t x = 3; x < kWidth - 3; x += 7) {
            if (!Uniform(*raster, x, y)) {
                continue;
            }
            ++compared;
            inked += raster->GetPixel(x, y) != 0xFFFFFF;
            if (!Near(raster->GetPixel(x, y), paper->GetPixel(x, y))) {
                ++differing;
            }
        }
    }
    EXPECT_GT(compared, 10000);
    EXPECT_GT(inked, 100);
    EXPECT_LT(differing, compared / 100) << differing << " of " << compared;

    // The pour: most of its box is its colour on paper, at the pixels where the raster page
    // has it.
    ASSERT_GT(pourOnPage.right - pourOnPage.left, 20);
    int32_t pour = 0;
    int32_t pourOnPaper = 0;
    const int32_t top0 = std::min(pourOnPage.top, pourOnPage.bottom);
    const int32_t bottom0 = std::max(pourOnPage.top, pourOnPage.bottom);
    for (int32_t y = top0; y < bottom0; ++y) {
        for (int32_t x = pourOnPage.left; x < pourOnPage.right; ++x) {
            if (raster->GetPixel(x, y) == kTopColour && Uniform(*raster, x, y)) {
                ++pour;
                pourOnPaper += Near(paper->GetPixel(x, y), kTopColour);
            }
        }
    }
    const int32_t area = (pourOnPage.right - pourOnPage.left) * (bottom0 - top0);
    EXPECT_GT(pour, area / 2);
    EXPECT_GT(pourOnPaper, pour * 98 / 100);
}

}  // namespace
}  // namespace printtest
