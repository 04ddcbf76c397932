// The listing printer: wrapping, page breaks, double-byte characters and printer failures.
#include "cmn/view/ListingPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cmn/view/PortHooks.h"
#include "platform/graphics/RecordingDc.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

// The default printer: a recording context whose log outlives it.
using ListingDc = test::PrinterDc;

// The members set what the next Begin meets: no printer at all, a page of a given size, or a
// document that fails to start.
class DefaultPrinter : public PortHooks {
public:
    std::string GetDefaultPrinterSetting() override { return installed ? "Listing,lp,LPT1:" : ""; }
    std::unique_ptr<plat::Dc> CreateDcFromNames(const std::string&, const std::string&,
                                                const std::string&) override {
        auto dc = std::make_unique<ListingDc>(caps, &log, startOk);
        // live does not own the context, which goes to the caller. It may be used only while the
        // listing keeps that context, and log is there for checks after that.
        live = dc.get();
        return dc;
    }
    bool installed = true;
    bool startOk = true;
    // The default font is 12 pixels high and 6 wide: 80 columns and 3 lines per page.
    plat::DeviceCaps caps{486, 48, 300, 300};
    std::vector<std::string> log;
    ListingDc* live = nullptr;
};

class ListingPrinterTest : public ::testing::Test {
protected:
    void SetUp() override { previous = SetPortHooks(&printer); }
    void TearDown() override {
        // End comes first, while the hooks that made the printer are still installed. It just
        // answers 0 when nothing was started.
        listing.End();
        SetPortHooks(previous);
    }
    // The last n lines of the open printer's log.
    std::vector<std::string> Tail(size_t n) const {
        // Needs a successful Begin, since live is null before that. A log shorter than n is
        // returned whole.
        const std::vector<std::string>& lines = printer.live->Lines();
        return std::vector<std::string>(
            lines.end() - static_cast<std::ptrdiff_t>(std::min(n, lines.size())), lines.end());
    }

    DefaultPrinter printer;
    PortHooks* previous = nullptr;
    ListingPrinter listing;
};

TEST_F(ListingPrinterTest, BeginMeasuresThePageAndStartsTheDocument) {
    ASSERT_TRUE(listing.Begin());
    EXPECT_EQ(listing.columns, 80);
    EXPECT_EQ(listing.linesPerPage, 3);
    EXPECT_EQ(listing.lineHeight, 12);
    const std::vector<std::string>& lines = printer.live->Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "StartDoc \"MorvelFile\"");
    EXPECT_EQ(lines[1], "StartPage");
    EXPECT_EQ(listing.End(), 1);
    // After End the log is read from the fixture's own copy, not through live.
    EXPECT_EQ(printer.log.back(), "EndDoc");
    EXPECT_EQ(listing.End(), 0);
}

TEST_F(ListingPrinterTest, LongLinesWrapWithAnIndent) {
    ASSERT_TRUE(listing.Begin());
    ASSERT_TRUE(listing.WriteText(std::string(80, 'a').c_str()));
    ASSERT_TRUE(listing.WriteText("b"));
    EXPECT_EQ(Tail(3), (std::vector<std::string>{"MoveTo 0 24", "TextOut 0 24 \" \"",
                                                 "TextOut 6 24 \"b\""}));
    EXPECT_EQ(listing.column, 5);
    // Column 5 plus 76 letters is 81, past the 80 columns, so the next character wraps. Its two
    // bytes stay together in one TextOut, behind four blanks at x 4 * 6 = 24.
    ASSERT_TRUE(listing.WriteText(std::string(76, 'c').c_str()));
    ASSERT_TRUE(listing.WriteText("\x82\xA0"));  // one double-byte character
    EXPECT_EQ(Tail(3), (std::vector<std::string>{"MoveTo 0 36", "TextOut 0 36 \"    \"",
                                                 "TextOut 24 36 \"\x82\xA0\""}));
}

TEST_F(ListingPrinterTest, LineBreakPastTheLastLineStartsAPage) {
    ASSERT_TRUE(listing.Begin());
    ASSERT_TRUE(listing.WriteText("x\r\ny"));  // CR and LF: two lines
    EXPECT_EQ(listing.line, 3);
    EXPECT_EQ(Tail(2), (std::vector<std::string>{"TextOut 0 36 \" \"", "TextOut 6 36 \"y\""}));
    ASSERT_TRUE(listing.WriteText("\nz"));
    EXPECT_EQ(Tail(5), (std::vector<std::string>{"EndPage", "StartPage", "MoveTo 0 0",
                                                 "TextOut 0 0 \" \"", "TextOut 6 0 \"z\""}));
    EXPECT_EQ(listing.line, 0);
}

TEST_F(ListingPrinterTest, FormFeedAlwaysStartsAPage) {
    ASSERT_TRUE(listing.Begin());
    // The page is still empty here, yet the form feed ends it and opens another.
    ASSERT_TRUE(listing.WriteText("\f"));
    EXPECT_EQ(Tail(4), (std::vector<std::string>{"EndPage", "StartPage", "MoveTo 0 0",
                                                 "TextOut 0 0 \" \""}));
}

TEST_F(ListingPrinterTest, LoneLeadByteEndsTheTextWithFalse) {
    ASSERT_TRUE(listing.Begin());
    // 0x81 opens a double-byte character whose second byte is missing. The letters before it are
    // already printed when the call answers false.
    EXPECT_FALSE(listing.WriteText("ab\x81"));
    EXPECT_EQ(Tail(2), (std::vector<std::string>{"TextOut 0 0 \"a\"", "TextOut 6 0 \"b\""}));
}

TEST_F(ListingPrinterTest, PrinterFailuresAnswerFalse) {
    printer.installed = false;
    EXPECT_FALSE(listing.Begin());
    printer.installed = true;
    printer.caps.height = 0;
    EXPECT_FALSE(listing.Begin());
    // The height is put back so that the refused document start is the only cause left for the
    // third failure.
    printer.caps.height = 48;
    printer.startOk = false;
    EXPECT_FALSE(listing.Begin());
    EXPECT_FALSE(listing.started);
    EXPECT_EQ(listing.End(), 0);
    test::AssertRecorder rec;
    EXPECT_FALSE(listing.WriteText("a"));  // not started
    EXPECT_TRUE(rec.Raised("cmn/ListingPrinter"));
}

}  // namespace
