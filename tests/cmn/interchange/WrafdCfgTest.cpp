// Design configuration files: which files open, the cross-reference entry, the sheet walk
// with its cut lines, and finding the files a configuration names whatever their case and
// separators.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "cmn/interchange/WrafdCfg.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

namespace fs = std::filesystem;

class WrafdCfgFile : public testing::Test {
protected:
    WrafdCfgFile() {
        folder_ = fs::temp_directory_path() / ("designcfg-" + std::to_string(::getpid()) + "-" +
                                               std::to_string(counter_++));
        fs::create_directories(folder_);
    }
    ~WrafdCfgFile() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = folder_ / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // The sheet files of the configuration, in walk order.
    static std::vector<std::string> Sheets(WrafdCfg& cfg, int32_t size = 260) {
        std::vector<std::string> sheets;
        std::vector<char> buffer(static_cast<size_t>(size));
        for (bool found = cfg.FirstSheetFile(buffer.data(), size); found;
             found = cfg.NextSheetFile(buffer.data(), size)) {
            sheets.emplace_back(buffer.data());
        }
        return sheets;
    }
    static std::string Xref(const WrafdCfg& cfg, int32_t size = 260) {
        std::vector<char> buffer(static_cast<size_t>(size), 'x');
        return cfg.GetXrefFile(buffer.data(), size) ? std::string(buffer.data()) : "(none)";
    }

    test::ScopedBuiltResourceModule resources{"Selvane"};
    fs::path folder_;

private:
    static inline int counter_ = 0;
};

TEST_F(WrafdCfgFile, OnlyAFileNamedDesignCfgInAnyCaseOpens) {
    const std::string lines = "XREF parts.fil\nSHEET 1 top\n";
    WrafdCfg cfg;
    EXPECT_TRUE(cfg.Open(Write("DESIGN.CFG", lines).c_str()));
    EXPECT_TRUE(cfg.Open(Write("sub/Design.Cfg", lines).c_str()));
    EXPECT_FALSE(cfg.Open(Write("design2.cfg", lines).c_str()));
    EXPECT_TRUE(cfg.Lines().empty());
    EXPECT_FALSE(cfg.Open((folder_ / "none" / "design.cfg").string().c_str()));
}

TEST_F(WrafdCfgFile, AnEmptyConfigurationHasNeitherCrossReferenceNorSheets) {
    WrafdCfg cfg;
    ASSERT_TRUE(cfg.Open(Write("design.cfg", "").c_str()));
    EXPECT_EQ(Xref(cfg), "(none)");
    EXPECT_TRUE(Sheets(cfg).empty());
}

TEST_F(WrafdCfgFile, ALineWithoutABlankFailsTheWholeFile) {
    const char* const texts[] = {
        "SHEET 1 a\nlonely\nSHEET 2 b\n",  // a lone word
        "SHEET 1 a\nSHEET 2 b\nlast",      // also as the last line, without a line end
        "SHEET 1 a\n\nSHEET 2 b\n",        // an empty line
        "SHEET 1 a\r\n\r\n",               // an empty line with its carriage return
    };
    for (const char* text : texts) {
        WrafdCfg cfg;
        EXPECT_FALSE(cfg.Open(Write("design.cfg", text).c_str())) << text;
        EXPECT_TRUE(cfg.Lines().empty()) << text;
        EXPECT_TRUE(Sheets(cfg).empty()) << text;
    }
}

TEST_F(WrafdCfgFile, TheFirstCrossReferenceLineWithANameCounts) {
    WrafdCfg cfg;
    ASSERT_TRUE(cfg.Open(
        Write("design.cfg", "comment line\nxref \nXref  first.fil\nXREF second.fil\n").c_str()));
    EXPECT_EQ(Xref(cfg), "first.fil");
    // The name must leave room for its terminator.
    EXPECT_EQ(Xref(cfg, 10), "first.fil");
    EXPECT_EQ(Xref(cfg, 9), "(none)");
}

TEST_F(WrafdCfgFile, SheetLinesGiveTheirThirdTokenInLineOrder) {
    WrafdCfg cfg;
    ASSERT_TRUE(cfg.Open(Write("design.cfg",
                               "SHEET 1 top\r\n"
                               "sheet 2\n"              // two tokens: skipped
                               "OTHER 3 skipped\n"
                               "Sheet\t4\tC:\\designs\\second extra\n").c_str()));
    EXPECT_EQ(Sheets(cfg), (std::vector<std::string>{"top", "C:\\designs\\second"}));
}

TEST_F(WrafdCfgFile, ASheetLineIsCutAtItsSixtyThirdCharacter) {
    // "SHEET 1 " is 8 characters: a name of 60 reaches character 68 and keeps 55.
    const std::string longName(60, 'n');
    const std::string pad(60, ' ');
    WrafdCfg cfg;
    ASSERT_TRUE(cfg.Open(Write("design.cfg", "SHEET 1 " + longName + "\n" +
                                                 "SHEET 2" + pad + "late\n").c_str()));
    EXPECT_EQ(Sheets(cfg), (std::vector<std::string>{std::string(55, 'n')}));
}

TEST_F(WrafdCfgFile, ASheetNameThatDoesNotFitEndsTheWalk) {
    WrafdCfg cfg;
    ASSERT_TRUE(cfg.Open(Write("design.cfg", "SHEET 1 a\nSHEET 2 toolong\nSHEET 3 b\n").c_str()));
    EXPECT_EQ(Sheets(cfg, 4), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Sheets(cfg), (std::vector<std::string>{"a", "toolong", "b"}));
}

TEST_F(WrafdCfgFile, ALongLineIsReadInPiecesOfTwoHundredFiftyFive) {
    // The second piece of the line holds no blank, so the file fails.
    WrafdCfg cfg;
    EXPECT_FALSE(cfg.Open(Write("design.cfg", "SHEET 1 " + std::string(300, 'a') + "\n").c_str()));
    ASSERT_TRUE(cfg.Open(
        Write("design.cfg", "SHEET 1 " + std::string(247, 'a') + "SHEET 2 tail\n").c_str()));
    ASSERT_EQ(cfg.Lines().size(), 2u);
    EXPECT_EQ(cfg.Lines()[1], "SHEET 2 tail");
}

TEST_F(WrafdCfgFile, NamedFilesAreFoundWhateverTheirCaseAndSeparators) {
    const std::string sheet = Write("Sheets/Top.sch", "x");
    const std::string root = folder_.string();
    const struct {
        std::string asked;
        std::string found;
    } cases[] = {
        {root + "/SHEETS/TOP.SCH", sheet},
        {root + "\\sheets\\top.sch", sheet},
        {root + "/Sheets/Top.sch", sheet},
        {root + "/SHEETS/MISSING.SCH", root + "/SHEETS/MISSING.SCH"},
        {"C:\\DESIGNS\\TOP.SCH", "C:/DESIGNS/TOP.SCH"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WrafdCfg::LocalPath(c.asked), c.found) << c.asked;
    }
}

}  // namespace
