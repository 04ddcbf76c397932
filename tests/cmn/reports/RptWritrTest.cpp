// The paged report writer: page blocks and their line counts, splitting and wrapping, appending,
// form feeds, printing, write errors; and the template filler's conversions.
#include "cmn/reports/RptWritr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cmn/util/MorvelLibFiles.h"
#include "cmn/view/PortHooks.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

std::string ReadFile(const std::string& path) {
    // Opened as binary so that CR LF and form feeds arrive untouched. A file that cannot be opened
    // reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a file split at CR LF; a last line without a line end is kept.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The search resumes two bytes on, past both CR and LF, so two line ends in a row give an
    // empty line.
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
    }
    // After a final CR LF start equals the size and nothing is added: "a\r\n" gives one line,
    // while "a\r\nb" gives two.
    if (start < bytes.size()) {
        lines.push_back(bytes.substr(start));
    }
    return lines;
}

class RptWritrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The page settings are static and shared by all writers, so they are reset before each
        // test and again after it. Otherwise the choices of one test would carry over into the
        // next.
        PagedReportWriter::ResetSettings();
        // 5 March 2006 at 14:07 local time.
        std::tm when{};
        // The struct counts years from 1900 and months from 0, so 106 is 2006 and 2 is March.
        when.tm_year = 106;
        when.tm_mon = 2;
        when.tm_mday = 5;
        when.tm_hour = 14;
        when.tm_min = 7;
        // A negative value lets mktime work out whether daylight saving applies, so the hour stays
        // 14 in any time zone.
        when.tm_isdst = -1;
        PagedReportWriter::SetFixedTime(std::mktime(&when));
    }
    void TearDown() override { PagedReportWriter::ResetSettings(); }

    // No blocks and no paging: the file holds exactly what the writes made of the text.
    static void PlainPages() {
        // Call this before constructing the writer: usableLines is already worked out when the
        // constructor returns, so a later change of linesPerPage would not be reflected in it.
        PagedReportWriter::linesPerPage = 0;
        PagedReportWriter::showHeaderText = false;
        PagedReportWriter::showTopTitle = false;
        PagedReportWriter::showBottomTitle = false;
        PagedReportWriter::showDateAndPage = false;
    }

    // The word in front of the page number is taken from this resource string, so the expected
    // date lines depend on it.
    test::ScopedResourceStrings strings{{2028, "Page"}};
    test::TempPath path{".rpt"};
};

TEST_F(RptWritrTest, DefaultPagesHoldSixtyOneLinesAboveTheirBottomBlock) {
    PagedReportWriter writer;
    // The 61 lines include the top block: 4 lines of header and rule leave 57 for text. The bottom
    // block adds 5 more, which makes 66 lines a page.
    EXPECT_EQ(writer.usableLines, 61);
    ASSERT_TRUE(writer.Open(path.c_str(), 0, "Header", true));
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(writer.WriteText(("line " + std::to_string(i) + "\n").c_str()));
    }
    ASSERT_TRUE(writer.Close(true));

    const std::vector<std::string> lines = Lines(ReadFile(path.str()));
    // The line is 69 columns wide: 16 for date and time, 44 spaces, and 9 for the page number,
    // which is set to the right and so starts at column 60.
    const std::string dateLine = "05-Mar-06  14:07" + std::string(69 - 16 - 9, ' ') + "Page    1";
    // Header, empty line, rule, empty line, 57 lines of text, then the bottom block.
    ASSERT_GE(lines.size(), 66u);
    EXPECT_EQ(lines[0], "Header");
    EXPECT_EQ(lines[2], std::string(70, '='));
    EXPECT_EQ(lines[4], "line 0");
    EXPECT_EQ(lines[60], "line 56");
    EXPECT_EQ(lines[61], "");
    EXPECT_EQ(lines[62], std::string(70, '-'));
    EXPECT_EQ(lines[63], "");
    EXPECT_EQ(lines[64], dateLine);
    EXPECT_EQ(lines[64].size(), 69u);
    EXPECT_EQ(lines[65], "");
    // The next page starts after a form feed with its own top block.
    EXPECT_EQ(lines[66], "\fHeader");
    // The second page starts at index 66 and its top block takes 4 lines, which puts its first
    // text at 70.
    EXPECT_EQ(lines[70], "line 57");
    EXPECT_EQ(lines[130].substr(60), "Page    2");
    // Two pages of 66 lines: closing fills the last page up, although it holds only three lines of
    // text.
    EXPECT_EQ(lines.size(), 132u);
}

TEST_F(RptWritrTest, TitlesAreCentredOnSeventyColumns) {
    PagedReportWriter::linesPerPage = 0;
    PagedReportWriter writer;
    // The wider line does not move the titles or lengthen the rules. Both stay laid out on 70
    // columns.
    writer.SetLineWidth(80);
    ASSERT_TRUE(writer.SetTopTitle("Top"));
    ASSERT_TRUE(writer.SetBottomTitle(std::string(74, 'b').c_str()));
    ASSERT_TRUE(writer.Open(path.c_str(), 0, nullptr, true));
    ASSERT_TRUE(writer.Close(true));
    const std::vector<std::string> lines = Lines(ReadFile(path.str()));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "");
    // (70 - 3) / 2 is 33 when rounded down, so "Top" has 33 spaces in front of it.
    EXPECT_EQ(lines[1], std::string(33, ' ') + "Top");
    EXPECT_EQ(lines[3], std::string(70, '='));
    // A title of 74 characters is wider than the 70 columns it is centred on. It is not cut and
    // still gets one leading space.
    EXPECT_EQ(lines[8], " " + std::string(74, 'b'));
    EXPECT_EQ(lines[9], "");
    writer.Free();
}

TEST_F(RptWritrTest, TextIsSplitIntoLinesAndWrappedAtTheWidth) {
    PlainPages();
    // Two bytes that must stay together. Cutting between them would leave half a character at the
    // end of one line and the other half on the next.
    const std::string lead = "\x82\xA0";  // one double-byte character
    struct Case {
        std::vector<std::string> writes;
        std::vector<std::string> lines;
    };
    // Separate writes continue the same line until a line end comes. CR and LF each end a line, so
    // "a\r\nb" has an empty line in between. A line is broken as soon as it is full: 70 characters
    // and a newline therefore give the full line and an empty one. A double-byte character that
    // starts in column 70 is kept whole, and that line runs to 71 bytes.
    const std::vector<Case> cases = {
        {{""}, {}},
        {{"abc", "def\n"}, {"abcdef"}},
        {{"a\r\nb\n"}, {"a", "", "b"}},
        {{std::string(70, 'x') + "\n"}, {std::string(70, 'x'), ""}},
        {{std::string(71, 'x')}, {std::string(70, 'x'), "x"}},
        {{std::string(69, 'x') + lead + "y"}, {std::string(69, 'x') + lead, "y"}},
    };
    for (const Case& c : cases) {
        PagedReportWriter writer;
        // Mode 0 starts the file anew, which lets all cases share one path without seeing each
        // other's text.
        ASSERT_TRUE(writer.Open(path.c_str(), 0, nullptr, true));
        for (const std::string& text : c.writes) {
            EXPECT_TRUE(writer.WriteText(text.c_str()));
        }
        ASSERT_TRUE(writer.Close(true));
        EXPECT_EQ(Lines(ReadFile(path.str())), c.lines) << c.writes[0];
    }
}

TEST_F(RptWritrTest, EveryLineStartsAtTheIndentColumn) {
    PlainPages();
    PagedReportWriter writer;
    writer.SetLineWidth(10);
    writer.SetIndentColumn(3);
    ASSERT_TRUE(writer.Open(path.c_str(), 0, nullptr, true));
    ASSERT_TRUE(writer.WriteText("abcdefghijk\nz"));
    ASSERT_TRUE(writer.Close(false));
    EXPECT_EQ(Lines(ReadFile(path.str())),
              (std::vector<std::string>{"  abcdefgh", "  ijk", "  z"}));
    EXPECT_TRUE(writer.AdjustIndent(8));
    EXPECT_FALSE(writer.AdjustIndent(2));
}

TEST_F(RptWritrTest, WithoutPagingTheBottomBlockComesOnceAtTheClose) {
    PagedReportWriter::linesPerPage = 0;
    PagedReportWriter::showHeaderText = false;
    PagedReportWriter::showTopTitle = false;
    PagedReportWriter writer;
    // Zero lines per page turns paging off, so 0 here means no limit, not a page without room.
    EXPECT_EQ(writer.usableLines, 0);
    ASSERT_TRUE(writer.Open(path.c_str(), 0, nullptr, true));
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(writer.WriteText("x\n"));
    }
    ASSERT_TRUE(writer.Close(true));
    const std::vector<std::string> lines = Lines(ReadFile(path.str()));
    // The 100 text lines are followed by the 5 lines of a single bottom block, and there is no
    // page break in between.
    ASSERT_EQ(lines.size(), 105u);
    EXPECT_EQ(lines[101], std::string(70, '-'));
    EXPECT_EQ(lines[103].substr(60), "Page    1");
}

TEST_F(RptWritrTest, AFormFeedEndsThePage) {
    PagedReportWriter::linesPerPage = 12;
    PagedReportWriter::showTopTitle = false;
    PagedReportWriter::showBottomTitle = false;
    PagedReportWriter writer;
    // Of the 12 lines the bottom block takes 5, which leaves 7 for the top block and the text.
    ASSERT_EQ(writer.usableLines, 7);
    ASSERT_TRUE(writer.Open(path.c_str(), 0, "H", true));
    // The form feed ends the unfinished line "two", pads the page and writes its bottom block.
    // "three" then starts on the second page.
    ASSERT_TRUE(writer.WriteText("one\ntwo\fthree"));
    ASSERT_TRUE(writer.Close(true));
    const std::vector<std::string> lines = Lines(ReadFile(path.str()));
    // H, "", rule, "", one, then "two" and the padding up to line 7, the bottom block.
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[4], "one");
    EXPECT_EQ(lines[5], "two");
    EXPECT_EQ(lines[8], std::string(70, '-'));
    // The form feed character shares a line with the header of the new page, which starts at index
    // 12, right after the 12 lines of the first.
    EXPECT_EQ(lines[12], "\fH");
    EXPECT_EQ(lines[16], "three");
    EXPECT_EQ(writer.pageNo, 2);
}

TEST_F(RptWritrTest, AppendingToAnExistingFileStartsWithAFormFeed) {
    PlainPages();
    // Mode 1 appends. The first round has nothing before it and writes no form feed, while the
    // second separates its text from the first with one.
    for (int round = 0; round < 2; ++round) {
        PagedReportWriter writer;
        ASSERT_TRUE(writer.Open(path.c_str(), 1, nullptr, true));
        ASSERT_TRUE(writer.WriteText("r\n"));
        ASSERT_TRUE(writer.Close(true));
    }
    EXPECT_EQ(ReadFile(path.str()), "r\r\n\fr\r\n");
}

TEST_F(RptWritrTest, TextOfAGivenLengthEndsAtANullCharacterAsACStringWould) {
    PlainPages();
    PagedReportWriter writer;
    ASSERT_TRUE(writer.Open(path.c_str(), 0, nullptr, true));
    const char text[] = "ab\0cd\n";
    // The length passed is 6, without the terminator the compiler adds. Writing stops at the
    // embedded null, so "cd" and its newline are dropped and the next write continues the line as
    // "abef".
    ASSERT_TRUE(writer.WriteText(text, sizeof text - 1));
    ASSERT_TRUE(writer.WriteText("ef\n", 3));
    ASSERT_TRUE(writer.Close(false));
    EXPECT_EQ(ReadFile(path.str()), "abef\r\n");
}

TEST_F(RptWritrTest, WhatWasWrittenStaysInTheFileWhenTheWriterIsAbortedOrDropped) {
    PlainPages();
    {
        PagedReportWriter writer;
        ASSERT_TRUE(writer.Open(path.c_str(), 0, nullptr, true));
        ASSERT_TRUE(writer.WriteText("kept\n"));
        writer.Abort();
        EXPECT_FALSE(writer.IsOpen());
    }
    EXPECT_EQ(ReadFile(path.str()), "kept\r\n");
    {
        // The writer goes out of scope while still open, so its destructor has to get the text
        // into the file. The file is read only after that.
        PagedReportWriter writer;
        ASSERT_TRUE(writer.Open(path.c_str(), 0, nullptr, true));
        ASSERT_TRUE(writer.WriteText("dropped open\n"));
    }
    EXPECT_EQ(ReadFile(path.str()), "dropped open\r\n");
}

TEST_F(RptWritrTest, AWriteErrorClosesTheWriter) {
    PlainPages();
    PagedReportWriter writer;
    // This Linux device can be opened, but every write to it fails as if the disk were full.
    ASSERT_TRUE(writer.Open("/dev/full", 0, nullptr, true));
    // Large enough to overflow an output buffer, so that the error shows during the write and not
    // only at the close.
    const std::string big(200000, 'x');
    EXPECT_FALSE(writer.WriteText(big.c_str()));
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(writer.WriteText("more"));
    EXPECT_EQ(LastFileCheckId, kFileWriteFailed);
    // Closing a writer that has already closed itself succeeds. The failure is reported by
    // WriteText and LastFileCheckId, not here.
    EXPECT_TRUE(writer.Close(true));
}

TEST_F(RptWritrTest, AFileThatCannotBeCreatedFailsTheOpen) {
    PagedReportWriter writer;
    EXPECT_FALSE(writer.Open("/nonexistent-folder-zentor/report.txt", 0, nullptr, true));
    EXPECT_EQ(LastFileCheckId, kFileNoFolder);
    EXPECT_FALSE(writer.WriteText("x"));
    char buffer[8];
    // The path is kept even though the open failed. It is cut to the buffer: 8 bytes hold 7
    // characters and the null, and 7 is returned.
    EXPECT_EQ(writer.GetPath(buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "/nonexi");
}

class DefaultPrinter : public PortHooks {
public:
    // The setting has the usual three parts separated by commas: device, driver and port.
    std::string GetDefaultPrinterSetting() override { return "Listing,lp,LPT1:"; }
    std::unique_ptr<plat::Dc> CreateDcFromNames(const std::string&, const std::string&,
                                                const std::string&) override {
        // The printer context writes into the log of this object, which must therefore outlive it.
        return std::make_unique<test::PrinterDc>(plat::DeviceCaps{486, 600, 300, 300}, &log, true);
    }
    std::vector<std::string> log;
};

TEST_F(RptWritrTest, PrintedReportsGoThroughTheListingPrinter) {
    PlainPages();
    DefaultPrinter printer;
    // Declared after the printer, so the hooks are taken back before the object they point to is
    // destroyed.
    test::ScopedPortHooks hooks(&printer);
    {
        PagedReportWriter writer;
        // The false as last argument is what sends the report to the printer; the other tests pass
        // true.
        ASSERT_TRUE(writer.Open(path.c_str(), 0, nullptr, false));
        ASSERT_TRUE(writer.WriteText("ab\fc"));
        ASSERT_TRUE(writer.Close(true));
    }
    std::string all;
    for (const std::string& line : printer.log) {
        all += line + "\n";
    }
    // The form feed starts a new printed page between the two pieces.
    const size_t b = all.find("\"b\"");
    // Searching from the position of "b" skips the StartPage of the first page and finds the one
    // the form feed caused.
    const size_t page = all.find("StartPage", b);
    EXPECT_NE(b, std::string::npos) << all;
    EXPECT_LT(page, all.find("\"c\""));
    EXPECT_EQ(printer.log.back(), "EndDoc");
}

TEST(ReportFormatTest, ConversionsAreCheckedAgainstTheirArguments) {
    struct Case {
        const char* format;
        // The arguments live as long as the table itself. A Case copied out of it would share
        // them, not own them.
        std::initializer_list<ReportArg> args;
        bool ok;
        const char* out;
    };
    // A star takes the width from the arguments, and a negative one aligns to the left: -4 with
    // "ab" gives "ab" and two spaces. A whole number is accepted for %f, but a fraction is refused
    // for %d. Too few arguments, too many, or an unsupported conversion fail the call.
    const Case cases[] = {
        {"%d items", {7}, true, "7 items"},
        {"%d|%i|%d|%3d", {INT32_MIN, 0, INT32_MAX, -5}, true, "-2147483648|0|2147483647| -5"},
        {"[%-*s]", {5, "ab"}, true, "[ab   ]"},
        {"[%*s]", {5, "ab"}, true, "[   ab]"},
        {"[%*s]", {-4, "ab"}, true, "[ab  ]"},
        {"%.2s|%-4.1s|%.9s", {"abc", "xyz", "q"}, true, "ab|x   |q"},
        {"%1.1f", {90.5}, true, "90.5"},
        {"%1.1f", {3}, true, "3.0"},
        {"%5.2lf|%ld|%%", {1.0, -3}, true, " 1.00|-3|%"},
        {"%d", {1.5}, false, ""},
        {"%s", {4}, false, ""},
        {"%f", {"x"}, false, ""},
        {"%*s", {"5", "x"}, false, ""},
        {"%x", {4}, false, ""},
        {"%n", {4}, false, ""},
        {"%ls", {"x"}, false, ""},
        {"%d %d", {1}, false, ""},
        {"%d", {1, 2}, false, ""},
        {"%1234d", {1}, false, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(ReportFormat(out, c.format, c.args), c.ok) << c.format;
        // After a refusal the output is left unchecked, so callers should not rely on what it
        // holds.
        if (c.ok) {
            EXPECT_EQ(out, c.out) << c.format;
        }
    }
}

TEST(ReportFormatTest, ReportPrintfCutsLongOutputWhereTheFillerRefusesIt) {
    const std::string big(30000, 'y');
    std::string out;
    EXPECT_FALSE(ReportFormat(out, "%s", {big}));
    test::TextCollector collector;
    ASSERT_TRUE(ReportPrintf(&collector, "%s", {big}));
    EXPECT_EQ(collector.out.size(), 19999u);
    // Cutting does not end the checking: the text is already past the limit when %d meets a
    // string, and the call still fails.
    EXPECT_FALSE(ReportPrintf(&collector, "%s %d", {big, "not a number"}));
    // Plain characters past the limit are cut alike, and what follows is still checked.
    const std::string plain = std::string(25000, 'z') + "%d";
    EXPECT_FALSE(ReportFormat(out, plain.c_str(), {1}));
    // The collector adds each output to the last, so it is emptied before the next size is
    // compared.
    collector.out.clear();
    ASSERT_TRUE(ReportPrintf(&collector, plain.c_str(), {1}));
    EXPECT_EQ(collector.out, std::string(19999, 'z'));
    EXPECT_FALSE(ReportPrintf(&collector, plain.c_str(), {"x"}));
}

}  // namespace
