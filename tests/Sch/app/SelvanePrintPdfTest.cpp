// The bundled generated schematic printed by the shipped program with -p and read back by
// poppler's tools: one letter page a flagged sheet, fitted, in sheet-table order, each page at
// chosen pixels what the same job draws on a raster page; with -c exactly the sheets listed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/print/SchProut.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "platform/graphics/PrinterSetup.h"
#include "tests/Sch/app/SchAppFixture.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/RasterPrinter.h"

namespace test {
namespace {

constexpr int32_t kPpi = 50;
constexpr int32_t kWidth = 425;
constexpr int32_t kHeight = 550;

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

std::string InfoField(const std::string& info, const std::string& name) {
    const size_t at = info.find(name + ":");
    if (at == std::string::npos) {
        return {};
    }
    const size_t start = info.find_first_not_of(' ', at + name.size() + 1);
    return info.substr(start, info.find('\n', start) - start);
}

class SelvanePrintPdfTest : public SchAppTest {
protected:
    void SetUp() override {
        SchAppTest::SetUp();
        design_ = folders_.Root() / "generated.sch";
        std::filesystem::copy_file(ExampleSchematic(), design_);
        plat::PrinterSetup setup;
        setup.pixelsPerInch = kPpi;
        ASSERT_TRUE(plat::SaveDefaultPrinterSetup(setup));
    }
    std::filesystem::path Pdf() const { return folders_.Root() / "generated.pdf"; }
    // The shipped program's print; its exit code.
    int PrintWithProgram(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--headless", "-p"});
        arguments.push_back(design_.string());
        const ChildRun run = RunChildProgram(SELVANE_PROGRAM, folders_, arguments, "");
        EXPECT_TRUE(WritesNoInternalError(run));
        EXPECT_EQ(run.err, "");
        return run.exitCode;
    }
    // A page of the PDF as pixels.
    std::unique_ptr<plat::RasterDc> PdfPage(int page) {
        const std::string png = (folders_.Root() / ("page" + std::to_string(page))).string();
        const std::string number = std::to_string(page);
        EXPECT_TRUE(RunTool({"pdftoppm", "-r", std::to_string(kPpi), "-f", number, "-l", number,
                             "-png", "-singlefile", Pdf().string(), png}));
        return plat::RasterDc::FromPng(png + ".png");
    }
    // The number of pixels, of those compared, where the two pages differ.
    static void Compare(const plat::RasterDc& raster, const plat::RasterDc& paper, int page) {
        int32_t compared = 0;
        int32_t inked = 0;
        int32_t differing = 0;
        for (int32_t y = 3; y < kHeight - 3; y += 5) {
            for (int32_t x = 3; x < kWidth - 3; x += 5) {
                if (!Uniform(raster, x, y)) {
                    continue;
                }
                ++compared;
                inked += raster.GetPixel(x, y) != 0xFFFFFF;
                differing += !Near(raster.GetPixel(x, y), paper.GetPixel(x, y));
            }
        }
        EXPECT_GT(compared, 3000) << "page " << page;
        EXPECT_GT(inked, 20) << "page " << page;
        EXPECT_LT(differing, compared / 100) << differing << " of " << compared << ", page " << page;
    }

    std::filesystem::path design_;
};

TEST_F(SelvanePrintPdfTest, EachFlaggedSheetPrintsOneFittedPageInTableOrderAsTheRasterPortDrawsIt) {
    if (!HasPopplerTools()) {
        GTEST_SKIP() << "pdfinfo and pdftoppm are not installed";
    }
    ASSERT_EQ(PrintWithProgram({}), 0);
    std::string info;
    ASSERT_TRUE(RunTool({"pdfinfo", Pdf().string()}, &info));
    EXPECT_EQ(InfoField(info, "Page size"), "612 x 792 pts (letter)");

    // The same sheets printed in-process, each job on a raster page of its own.
    SchApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({design_.string()}), 1);
    SchDesign* design = CurrentSchDesign();
    ASSERT_NE(design, nullptr);
    SheetMgr& sheets = *design->GetSheetMgr();
    SchPrintMgr& mgr = *GetSchPrintMgr(design);
    int flagged = 0;
    for (int32_t index = 0; index <= sheets.LastOrderIndex(); ++index) {
        Sheet* sheet = sheets.SheetAt(index);
        flagged += sheet != nullptr && mgr.GetSheetFlag(sheet->GetNumber()) != 0;
    }
    ASSERT_GT(flagged, 1);
    EXPECT_EQ(InfoField(info, "Pages"), std::to_string(flagged));
    std::vector<std::unique_ptr<plat::RasterDc>> rasters;
    {
        HeldPrinter held([&rasters] {
            rasters.push_back(plat::RasterDc::Create(kWidth, kHeight));
            return std::unique_ptr<plat::Dc>(std::make_unique<RasterPrinterDc>(*rasters.back(), kPpi));
        });
        std::string failure;
        EXPECT_TRUE(PrintSheetList("MARKED", failure)) << failure;
    }
    ASSERT_EQ(static_cast<int>(rasters.size()), flagged);
    for (int page = 1; page <= flagged; ++page) {
        const auto paper = PdfPage(page);
        ASSERT_NE(paper, nullptr);
        ASSERT_EQ(paper->Width(), kWidth);
        ASSERT_EQ(paper->Height(), kHeight);
        Compare(*rasters[page - 1], *paper, page);
    }

    // With a list, exactly the sheets it names, in its order: the last sheet first.
    Sheet* last = nullptr;
    Sheet* first = nullptr;
    for (int32_t index = 0; index <= sheets.LastOrderIndex(); ++index) {
        if (Sheet* sheet = sheets.SheetAt(index)) {
            first = first != nullptr ? first : sheet;
            last = sheet;
        }
    }
    ASSERT_NE(first, last);
    const std::string list = std::string(last->NameText()) + "," + first->NameText();
    const bool lastFlagged = mgr.GetSheetFlag(last->GetNumber()) != 0;
    Shut(app);
    std::filesystem::remove(Pdf());
    ASSERT_EQ(PrintWithProgram({"-c", list}), 0);
    ASSERT_TRUE(RunTool({"pdfinfo", Pdf().string()}, &info));
    EXPECT_EQ(InfoField(info, "Pages"), "2");
    if (lastFlagged) {
        const auto lastOnPaper = PdfPage(1);
        ASSERT_NE(lastOnPaper, nullptr);
        Compare(*rasters.back(), *lastOnPaper, 1);
    }
}

}  // namespace
}  // namespace test
