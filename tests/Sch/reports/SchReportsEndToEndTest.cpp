// Every report of the bundled generated schematic, run without the dialog as a script runs
// them: the files land beside the design, and Python's csv module reads each delimited one
// back with the same number of cells in every row.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/options/SchDisplayMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/reports/ReportMgr.h"
#include "cmn/reports/RptWritr.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/support/RunPython.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;

// Per file: the table rows (those after the first empty line), and those whose cell count
// differs from the rows on both sides of them, as a broken row's would.
constexpr const char* kCsvReader = R"(
import csv, sys
for path in sys.argv[1:]:
    with open(path, newline='', encoding='latin-1') as f:
        rows = list(csv.reader(f))
    start = next((i for i, r in enumerate(rows) if not r), len(rows))
    body = [r for r in rows[start:] if r]
    widths = [len(r) for r in body]
    bad = sum(1 for i, w in enumerate(widths)
              if (i == 0 or widths[i - 1] != w) and (i + 1 == len(widths) or widths[i + 1] != w))
    print(path.rsplit('.', 1)[1], len(body), bad)
)";

TEST(SchReportsEndToEnd, EveryReportOfTheBundledSchematicReadsBackAsCsv) {
    const fs::path bundled =
        fs::path(ZENTOR_TEST_DATA).parent_path().parent_path() / "examples" / "generated.sch";
    const fs::path folder = fs::temp_directory_path() / ("sch_reports_e2e_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "generated.sch";
    fs::copy_file(bundled, path, fs::copy_options::overwrite_existing);
    {
        test::ScopedMilConfig mil;
        test::NewSchematic s;
        ClearAttributeRegistry();
        InitAttributeRegistry();
        SchDisplayMgr display;
        DisplayMgr* previous = TheDisplayMgr;
        TheDisplayMgr = &display;
        test::ScriptedMessageBoxes boxes;
        PagedReportWriter::ResetSettings();
        SchDesign opened;
        test::ScopedCurrentContext context(nullptr, nullptr, &opened);
        ASSERT_TRUE(opened.OnOpenDocument(path.string()));
        ASSERT_NE(opened.reportMgr, nullptr);
        opened.reportMgr->format = 0;
        opened.reportMgr->destination = 1;
        opened.reportMgr->RunAllReports();
        std::vector<std::string> files;
        for (const auto& definition : opened.reportMgr->definitions) {
            const fs::path report = folder / ("generated." + std::string(definition->fileName));
            EXPECT_TRUE(fs::exists(report)) << report;
            files.push_back(report.string());
        }
        ASSERT_EQ(files.size(), 8u);
        const std::string out = test::RunPython(kCsvReader, files);
        // Every report but the variants report (the design has none) has rows, and none a
        // row of another width.
        for (const char* extension : {"att", "bom", "gnt", "lrd", "lib", "loc", "pus"}) {
            const size_t at = out.find(std::string(extension) + " ");
            ASSERT_NE(at, std::string::npos) << extension << "\n" << out;
            const std::string line = out.substr(at, out.find('\n', at) - at);
            EXPECT_EQ(line.substr(line.rfind(' ')), " 0") << line;
            if (std::string(extension) != "lib") {
                EXPECT_NE(line.substr(line.find(' '), 3), " 0 ") << line;
            }
        }
        PagedReportWriter::ResetSettings();
        TheDisplayMgr = previous;
        ClearAttributeRegistry();
    }
    if (!::testing::Test::HasFailure()) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
}

}  // namespace
