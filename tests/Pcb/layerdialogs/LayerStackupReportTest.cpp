// The layer stack-up report's header and lines.
#include <gtest/gtest.h>

#include "Pcb/layerdialogs/LayerStackupReport.h"
#include "cmn/reports/RptWritr.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

// Checks the report's text in pieces, first the header and the single entry line, then a whole
// report written to a temporary folder and searched for the same text.
TEST(LayerStackupReportTest, HeaderRightAlignsThePathInEightyFiveColumnsOrShortensIt) {
    const std::string title(20, 'T');
    const std::string fits = LayerStackupReport::HeaderText(title, "C:\\boards\\a.pcb");
    EXPECT_EQ(fits.size(), 85u);
    // The path has 15 characters, so it starts at column 70 and ends flush at 85, with 50 blanks
    // after the 20 of the title.
    EXPECT_EQ(fits.substr(85 - 15), "C:\\boards\\a.pcb");
    const std::string path = "C:\\" + std::string(90, 'd') + "\\board.pcb";
    const std::string shortened = LayerStackupReport::HeaderText(title, path);
    // The title and seven blanks take 27 columns, which leaves 58 of the 85 for a path of 103
    // characters.
    EXPECT_EQ(shortened.substr(0, 27), title + std::string(7, ' '));
    EXPECT_LE(shortened.size() - 27, 58u);
    EXPECT_NE(shortened.find("...\\"), std::string::npos) << shortened;
}

TEST(LayerStackupReportTest, LinesUseColumnsOf25_17_14And22) {
    EXPECT_EQ(LayerStackupReport::EntryLine({"Top", "Copper", "0.7mil", "0.0", true}),
              "Top" + std::string(22, ' ') + "Copper" + std::string(11, ' ') + "0.7mil" +
                  std::string(8, ' ') + "0.0" + std::string(19, ' ') + "Shown\n");
    // A name longer than its 25 columns is printed whole and pushes the rest to the right; the
    // empty fields still fill 17, 14 and 22 blanks.
    const std::string longName(30, 'n');
    EXPECT_EQ(LayerStackupReport::EntryLine({longName, "", "", "", false}),
              longName + std::string(17 + 14 + 22, ' ') + "Hidden\n");
}

TEST(LayerStackupReportTest, TheFileHoldsTheHeadingAndOneLinePerEntry) {
    test::ScopedBuiltResourceModule module("Brasca");
    test::ScopedTempConfig folders;
    // Called before and after the write, so that settings do not carry over between this test and
    // others.
    PagedReportWriter::ResetSettings();
    const std::string path = (folders.Root() / "board.lsr").string();
    ASSERT_TRUE(LayerStackupReport::Write(path, "/boards/board.pcb",
                                          {{"Top", "Copper", "0.7mil", "0.0", true},
                                           {"Core", "FR4", "59mil", "4.5", false}},
                                          nullptr));
    PagedReportWriter::ResetSettings();
    const std::string text = test::ReadFileText(path);
    EXPECT_NE(text.find("/boards/board.pcb"), std::string::npos) << text;
    EXPECT_NE(text.find("Name                     Material"), std::string::npos) << text;
    // 62 characters cover the first three columns (25 + 17 + 14 = 56) and the start of the fourth.
    // That leaves out the last word and the line end, which is \n in EntryLine but \r\n in the
    // file.
    EXPECT_NE(text.find(LayerStackupReport::EntryLine({"Core", "FR4", "59mil", "4.5", false})
                            .substr(0, 62)),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Hidden\r\n"), std::string::npos);
}

}  // namespace
