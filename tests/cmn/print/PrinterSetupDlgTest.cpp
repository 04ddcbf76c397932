// The printer setup dialog scripted: a PDF file or a system printer with the paper, and what it
// refuses (without a system printer only the PDF file can be chosen); a confirmed choice becomes
// the default printer in WIN.INI.
#include "cmn/print/PrinterSetupDlg.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "cmn/shell/WinUtil.h"
#include "platform/framework/ComboBox.h"
#include "platform/graphics/SpoolDc.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using plat::PrinterSetup;

// The user picks an entry of a drop-down list.
void Choose(plat::Dialog& d, uint32_t id, const char* text) {
    auto* box = d.GetControlAs<plat::ComboBox>(id);
    ASSERT_NE(box, nullptr);
    const int32_t index = box->FindStringExact(-1, text);
    ASSERT_GE(index, 0) << text;
    box->Choose(index);
}

class PrinterSetupDlgTest : public dlgtest::DialogTest {
protected:
    PrinterSetupDlgTest() : DialogTest(dlgtest::ShippedResources()) {}
    ~PrinterSetupDlgTest() override { plat::SetPrinterListProgram(""); }

    std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const auto& box : boxes_.Shown()) {
            texts.push_back(box.text);
        }
        boxes_.Clear();
        return texts;
    }

    test::ScopedTempConfig folders_;
    test::ScriptedMessageBoxes boxes_;
};

TEST_F(PrinterSetupDlgTest, AConfirmedPdfFileOrSystemPrinterBecomesTheDefaultPrinter) {
    const auto lpstat = folders_.WriteFile("bin/lpstat", "#!/bin/sh\nprintf 'Desk\\nLab\\n'\n");
    ::chmod(lpstat.c_str(), 0700);
    plat::SetPrinterListProgram(lpstat.string());
    const std::string path = (folders_.Root() / "out dir, long/board print.pdf").string();
    OnRun<PrinterSetupDlg>(PrinterSetupDlg::kTemplateId, [&](PrinterSetupDlg& d) {
        d.TypeInto(PrinterSetupDlg::kPdfPath, path);
        Choose(d, PrinterSetupDlg::kPaper, "A4");
        d.Click(PrinterSetupDlg::kLandscape);
        d.TypeInto(PrinterSetupDlg::kResolution, "600");
        d.Click(plat::kIdOk);
    });
    std::string device, driver, port;
    ASSERT_TRUE(RunPrinterSetup(device, driver, port));
    EXPECT_EQ(device + "," + driver + "," + port, "PDF file,pdf,PDF:");
    PrinterSetup stored = plat::LoadDefaultPrinterSetup();
    EXPECT_EQ(stored.pdfPath, path);
    EXPECT_EQ(stored.paper, "A4");
    EXPECT_TRUE(stored.landscape);
    EXPECT_EQ(stored.pixelsPerInch, 600);

    // The system printers are the listed ones; the stored setup shows when the dialog opens.
    std::vector<std::string> shown;
    OnRun<PrinterSetupDlg>(PrinterSetupDlg::kTemplateId, [&](PrinterSetupDlg& d) {
        shown = {d.ItemText(PrinterSetupDlg::kPdfPath), d.ItemText(PrinterSetupDlg::kPaper),
                 d.ItemText(PrinterSetupDlg::kResolution)};
        d.Click(PrinterSetupDlg::kSystemChoice);
        Choose(d, PrinterSetupDlg::kPrinters, "Lab");
        d.Click(plat::kIdOk);
    });
    ASSERT_TRUE(RunPrinterSetup(device, driver, port));
    EXPECT_EQ(shown, (std::vector<std::string>{path, "A4", "600"}));
    EXPECT_EQ(device + "," + driver + "," + port, "Lab,lp,LP:");
    stored = plat::LoadDefaultPrinterSetup();
    EXPECT_EQ(stored.kind, PrinterSetup::Kind::System);
    EXPECT_EQ(stored.printerName, "Lab");

    // Cancelled: nothing changes.
    OnRun<PrinterSetupDlg>(PrinterSetupDlg::kTemplateId,
                           [](PrinterSetupDlg& d) { d.Click(plat::kIdCancel); });
    EXPECT_FALSE(RunPrinterSetup(device, driver, port));
    EXPECT_EQ(plat::LoadDefaultPrinterSetup(), stored);
    EXPECT_TRUE(Boxes().empty());
}

// Fresh settings hold no PDF path, and the print goes beside the design then; the dialog
// refused that same setup when confirmed (headless, Print Setup could not be carried out). An
// empty path is the default now: kept as it is, for the print to take the PDF beside the design.
TEST_F(PrinterSetupDlgTest, TheDefaultEmptyPdfPathWasRefused) {
    plat::SetPrinterListProgram((folders_.Root() / "no-lpstat").string());
    ASSERT_TRUE(plat::LoadDefaultPrinterSetup().pdfPath.empty());
    OnRun<PrinterSetupDlg>(PrinterSetupDlg::kTemplateId,
                           [](PrinterSetupDlg& d) { d.Click(plat::kIdOk); });
    std::string device, driver, port;
    ASSERT_TRUE(RunPrinterSetup(device, driver, port));
    EXPECT_TRUE(Boxes().empty());
    const PrinterSetup stored = plat::LoadDefaultPrinterSetup();
    EXPECT_EQ(stored.kind, PrinterSetup::Kind::PdfFile);
    EXPECT_TRUE(stored.pdfPath.empty());
    std::string reason;
    EXPECT_NE(plat::CreatePrinterDc(stored, (folders_.Root() / "board.pdf").string(), reason),
              nullptr)
        << reason;
}

TEST_F(PrinterSetupDlgTest, AResolutionOutOfRangeIsRefused) {
    plat::SetPrinterListProgram((folders_.Root() / "no-lpstat").string());
    struct Case {
        const char* path;
        const char* resolution;
        uint32_t message;
    } cases[] = {
        {"x.pdf", "71", PrinterSetupDlg::kMsgBadResolution},
        {"x.pdf", "2401", PrinterSetupDlg::kMsgBadResolution},
        {"x.pdf", "3e2", PrinterSetupDlg::kMsgBadResolution},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resolution);
        OnRun<PrinterSetupDlg>(PrinterSetupDlg::kTemplateId, [&c](PrinterSetupDlg& d) {
            d.TypeInto(PrinterSetupDlg::kPdfPath, c.path);
            d.TypeInto(PrinterSetupDlg::kResolution, c.resolution);
            d.Click(plat::kIdOk);
            d.Click(plat::kIdCancel);
        });
        std::string device, driver, port;
        EXPECT_FALSE(RunPrinterSetup(device, driver, port));
        EXPECT_EQ(Boxes(), (std::vector<std::string>{LoadResString(c.message)}));
    }
}

}  // namespace
