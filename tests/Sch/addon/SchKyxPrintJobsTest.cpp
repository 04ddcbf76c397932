// The schematic's print jobs on the small schematic with a third drawing sheet: the walk of the
// drawing sheets in table order, their selection by name, the record that changes both flags,
// and printing a sheet or the selected ones, with the part suffixes drawn as the print settings
// say while it prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Sch/options/SchDisplayMgr.h"
#include "Sch/print/SchPrMgr.h"
#include "cmn/view/DisplayMgr.h"
#include "platform/graphics/PrinterSetup.h"
#include "platform/graphics/RecordingDc.h"
#include "tests/Sch/addon/SchKyxFixture.h"
#include "tests/support/PdfPages.h"
#include "tests/support/RasterPrinter.h"

namespace test {
namespace {

// Offsets and field names of the print job record come from this one layout, both for writing the
// record that ModifyPrintJob takes and for reading the one a walk answers.
const KyxRecordLayout& JobLayout() {
    return SchKyxLayout(SchKyxRecord::PrintJob);
}

// A printer whose documents never start.
class RefusingPrinter : public plat::RecordingDc {
public:
    RefusingPrinter() : plat::RecordingDc({850, 1100, 100, 100}, plat::DeviceKind::Printer) {}
    bool StartDoc(std::string_view) override { return false; }
};

// SetUp needs its order: the base fixture builds the design and Start() readies the topic before a
// third sheet is added. Moving sheet 3 to position 1 makes display order and table order differ,
// so a walk that followed the display order would give Analog first and fail.
class SchKyxPrintJobs : public SchKyxTest {
protected:
    void SetUp() override {
        SchKyxTest::SetUp();
        Start();
        // The raw pointer is handed to the sheet table by AddSheet, and no test here deletes it.
        // The sheet is opened in the workspace under its name first, because the name is what the
        // print job calls look up.
        auto* analog = new Sheet(3);
        ASSERT_TRUE(analog->Open(Sheets().GetWorkspace(), "Analog"));
        ASSERT_TRUE(Sheets().AddSheet(analog));
        // Shown first, but third in the table.
        ASSERT_TRUE(Sheets().MoveSheet(3, 1));
        // The saved default setup sends a job that is given no other printer to the file at Pdf(),
        // where the tests then count its pages.
        plat::PrinterSetup setup;
        setup.pixelsPerInch = 100;
        setup.pdfPath = Pdf().string();
        ASSERT_TRUE(plat::SaveDefaultPrinterSetup(setup));
    }
    std::filesystem::path Pdf() const { return folders_.Root() / "jobs.pdf"; }
    SchPrintMgr& Printing() { return *GetSchPrintMgr(&Design()); }
    uint8_t Flag(int32_t sheet) { return Printing().GetSheetFlag(sheet); }
    // The names and selected fields of the walk.
    std::vector<std::pair<std::string, int32_t>> Jobs() {
        std::vector<std::pair<std::string, int32_t>> jobs;
        // Parameter 47 carries the whole print job record, in requests as well as answers;
        // parameter 48 carries a sheet name alone.
        for (const auto& record : Walk("GetFirstPrintJob", "GetNextPrintJob", 47)) {
            jobs.emplace_back(std::string(KyxGetText(record, JobLayout(), "name")),
                              KyxGetInt(record, JobLayout(), "selected"));
        }
        return jobs;
    }
};

TEST_F(SchKyxPrintJobs, TheDrawingSheetsArePrintJobsInTableOrderAndTheWalkOutlivesTheSession) {
    // Before a first call the answer is kNoWalk, whereas a finished walk answers kNoMoreItems; the
    // two codes must stay distinct.
    EXPECT_EQ(Call("GetNextPrintJob"), Kyx::kNoWalk);
    Printing().SetAllSheetFlags(0);
    Printing().SetSheetFlag(2, 1);
    using Jobs = std::vector<std::pair<std::string, int32_t>>;
    // The local alias Jobs hides the fixture's method of the same name, so the method has to be
    // reached through this->.
    EXPECT_EQ(this->Jobs(), (Jobs{{"Sheet1", 0}, {"Logic", 1}, {"Analog", 0}}));
    // The walk stays at its end until the next first call; sessions leave it alone.
    EXPECT_EQ(Call("GetNextPrintJob"), Kyx::kNoMoreItems);
    ASSERT_EQ(Open(), Kyx::kDone);
    ASSERT_EQ(Close(), Kyx::kDone);
    EXPECT_EQ(Call("GetNextPrintJob"), Kyx::kNoMoreItems);
    // The walk starts with no session open and stands on Sheet1. Opening a session must not rewind
    // it, so the next call gives the second table row, Logic.
    ASSERT_EQ(Call("GetFirstPrintJob"), Kyx::kDone);
    ASSERT_EQ(Open(), Kyx::kDone);
    ASSERT_EQ(Call("GetNextPrintJob"), Kyx::kDone);
    EXPECT_EQ(Text(47, JobLayout(), "name"), "Logic");
    EXPECT_EQ(Close(), Kyx::kDone);
}

TEST_F(SchKyxPrintJobs, SheetsAreSelectedByNameInAnyCaseAndTheRecordSetsBothFlags) {
    Printing().SetAllSheetFlags(0);
    ASSERT_EQ(Call("SelectPrintJob", KyxArgs().Text(48, "aNaLoG")), Kyx::kDone);
    EXPECT_EQ(Flag(3), 1);
    ASSERT_EQ(Call("DeselectPrintJob", KyxArgs().Text(48, "ANALOG")), Kyx::kDone);
    EXPECT_EQ(Flag(3), 0);
    ASSERT_EQ(Call("SelectAllPrintJobs"), Kyx::kDone);
    EXPECT_EQ((std::vector<int>{Flag(1), Flag(2), Flag(3)}), (std::vector<int>{1, 1, 1}));

    // The low bytes of offsets 0 and 260; 0 deselects.
    const std::vector<uint8_t> record = [] {
        // Both values are wider than a byte to show what is kept. 0x100 has the low byte 0, so the
        // sheet is deselected although the value is not zero; 0x1FF has the low byte 0xFF, which
        // is stored in printOption1 and read back sign-extended as -1.
        std::vector<uint8_t> bytes =
            Record(JobLayout(), {{"selected", 0x100}, {"print flag", 0x1FF}});
        // The name serves to find the sheet and does not rename it: "logic" goes in, and the
        // answered record still says "Logic".
        KyxPutText(bytes, JobLayout(), "name", "logic");
        return bytes;
    }();
    ASSERT_EQ(Call("ModifyPrintJob", KyxArgs().Bytes(47, record)), Kyx::kDone);
    EXPECT_EQ(Flag(2), 0);
    EXPECT_EQ(Sheets().GetSheet(2)->printOption1, 0xFF);
    EXPECT_EQ(Int(47, JobLayout(), "selected"), 0);
    EXPECT_EQ(Int(47, JobLayout(), "print flag"), -1);
    EXPECT_EQ(Text(47, JobLayout(), "name"), "Logic");

    // The name field is not filled in, so the record is present but names no sheet. That is a
    // different refusal from leaving parameter 47 out.
    const std::vector<uint8_t> unnamed = Record(JobLayout(), {{"selected", 1}});
    const struct {
        const char* function;
        std::function<void(KyxArgs&)> write;
        int32_t code;
    } refused[] = {
        {"SelectPrintJob", [](KyxArgs&) {}, Kyx::kMissingParameter},
        {"SelectPrintJob", [](KyxArgs& a) { a.Text(48, ""); }, SchKyx::kNoSuchPrintJob},
        {"DeselectPrintJob", [](KyxArgs& a) { a.Text(48, "Power"); }, SchKyx::kNoSuchPrintJob},
        {"SelectPrintJob", [](KyxArgs& a) { a.Text(48, "MultiLayerSheet"); },
         SchKyx::kNoSuchPrintJob},
        {"OutputPrintJobByName", [](KyxArgs&) {}, Kyx::kMissingParameter},
        {"OutputPrintJobByName", [](KyxArgs& a) { a.Text(48, ""); }, SchKyx::kNoSuchPrintJob},
        {"ModifyPrintJob", [](KyxArgs&) {}, Kyx::kMissingParameter},
        {"ModifyPrintJob", [&](KyxArgs& a) { a.Bytes(47, unnamed); }, SchKyx::kNoSuchPrintJob},
    };
    // Arguments are built afresh for each row, so a name sent by one row cannot stand in for the
    // parameter that a later row leaves out.
    for (const auto& r : refused) {
        KyxArgs arguments;
        r.write(arguments);
        EXPECT_EQ(Call(r.function, arguments), r.code) << r.function;
    }
    // The refused calls change no flag. Sheets 1 and 3 are still selected from SelectAllPrintJobs,
    // and sheet 2 is still deselected by the record above.
    EXPECT_EQ((std::vector<int>{Flag(1), Flag(2), Flag(3)}), (std::vector<int>{1, 0, 1}));
}

TEST_F(SchKyxPrintJobs, SheetsPrintOnePageEachWithThePrintSettingsPartSuffixes) {
    auto* screen = dynamic_cast<SchDisplayMgr*>(TheDisplayMgr);
    auto* print = dynamic_cast<SchDisplayMgr*>(ThePrintDisplayMgr);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(print, nullptr);
    // The screen and print settings are set to opposite values, and the switch starts as the
    // screen has it. A false seen during a job can then come only from a change made for printing,
    // and a true afterwards shows it was put back.
    screen->partSuffix = 1;
    print->partSuffix = 0;
    SetShowsPartSuffix(true);
    // The part-suffix switch as each job asks for its printer, which is the program's own.
    std::vector<bool> whilePrinting;
    // The earlier PDF is removed so that the page count belongs to this job alone. The held
    // printer has to live until Call returns; its factory notes the switch and gives back an empty
    // pointer, which leaves the job to the default printer.
    const auto printWith = [&](const char* function, auto write) {
        whilePrinting.clear();
        std::filesystem::remove(Pdf());
        HeldPrinter printer([&] {
            whilePrinting.push_back(ShowsPartSuffix());
            return std::unique_ptr<plat::Dc>();
        });
        KyxArgs arguments;
        write(arguments);
        return Call(function, arguments);
    };

    // One sheet by its name in other case.
    ASSERT_EQ(printWith("OutputPrintJobByName", [](KyxArgs& a) { a.Text(48, "LOGIC"); }),
              Kyx::kDone);
    // Comparing the whole list also fixes the number of requests: one sheet asks for its printer
    // once.
    EXPECT_EQ(whilePrinting, std::vector<bool>{false});
    EXPECT_TRUE(ShowsPartSuffix());
    EXPECT_EQ(CountPdfFilePages(Pdf()), 1);

    // The selected sheets (the empty third would print no page).
    Printing().SetAllSheetFlags(0);
    Printing().SetSheetFlag(1, 1);
    Printing().SetSheetFlag(2, 1);
    ASSERT_EQ(printWith("OutputSelectedPrintJobs", [](KyxArgs&) {}), Kyx::kDone);
    // Without this check the count of zero below would also hold for a job that never asked for a
    // printer.
    EXPECT_FALSE(whilePrinting.empty());
    EXPECT_EQ(std::count(whilePrinting.begin(), whilePrinting.end(), true), 0);
    EXPECT_TRUE(ShowsPartSuffix());
    EXPECT_EQ(CountPdfFilePages(Pdf()), 2);
}

TEST_F(SchKyxPrintJobs, PrintingThatFailsIsAnsweredAsFailed) {
    HeldPrinter printer(
        [] { return std::unique_ptr<plat::Dc>(std::make_unique<RefusingPrinter>()); });
    // The same refusal to start a document has two answers: by name it is kNoSuchPrintJob, even
    // though Sheet1 exists, and for the selected sheets it is kPrintingFailed. A sheet has to be
    // selected before the second call so that there is something to print.
    EXPECT_EQ(Call("OutputPrintJobByName", KyxArgs().Text(48, "sheet1")), SchKyx::kNoSuchPrintJob);
    Printing().SetSheetFlag(1, 1);
    EXPECT_EQ(Call("OutputSelectedPrintJobs"), SchKyx::kPrintingFailed);
}

}  // namespace
}  // namespace test
