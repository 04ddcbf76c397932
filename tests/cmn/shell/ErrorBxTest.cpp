// Message boxes: captions and texts from resource ids, answers, missing messages, redirection.
#include "cmn/shell/ErrorBx.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using plat::MessageAnswer;
using plat::MessageButtons;
using plat::MessageIcon;

// Strings 50xx are the captions and fixed texts the boxes are built from, 70xx are messages to
// show. Ids 7998 and 7999 have no string here, and the tests for missing messages rely on that.
class ErrorBxTest : public testing::Test {
protected:
    test::ScopedResourceStrings res_{{5001, "Error (%d)"},         {5002, "Message %d is missing."},
                                     {5017, "Cannot open %s"},     {5018, "Warning (%d)"},
                                     {5019, "Information (%d)"},   {5020, "Note"},
                                     {7000, "Net %s has %d pins"}, {7001, "Part one. "},
                                     {7002, "Part two."}};
    test::ScriptedMessageBoxes boxes_;
};

// The call is kept as a function and is run inside the loop, after the recorded boxes are cleared,
// so the box that is checked belongs to its own case.
struct BoxCase {
    const char* name;
    std::function<int32_t()> show;
    const char* caption;
    const char* text;
    MessageButtons buttons;
    MessageIcon icon;
};

// The caption combines a severity pattern with a number: message 7000 in an information box gives
// "Information (7000)". InfoBoxFmt has no id and is captioned "Note", while ErrorBoxFmt and
// ErrorBoxText get their number from the caller. ErrorBoxText does not format, so its %d stays.
// With several ids the first one goes into the caption and the texts are joined without a
// separator; an id of 0 is passed over and does not end the list.
TEST_F(ErrorBxTest, EachOperationBuildsItsCaptionTextButtonsAndIcon) {
    const BoxCase cases[] = {
        {"InfoBox", [] { return InfoBox(kButtonsOk, 7000, nullptr, "GND", 12); },
         "Information (7000)", "Net GND has 12 pins", MessageButtons::Ok, MessageIcon::Information},
        {"WarningBox", [] { return WarningBox(kButtonsYesNo, 7000, nullptr, "A", 1); },
         "Warning (7000)", "Net A has 1 pins", MessageButtons::YesNo, MessageIcon::Warning},
        {"ErrorBox", [] { return ErrorBox(kButtonsYesNoCancel, 7000, nullptr, "B", -2); },
         "Error (7000)", "Net B has -2 pins", MessageButtons::YesNoCancel, MessageIcon::Error},
        {"InfoBoxFmt", [] { return InfoBoxFmt(kButtonsOkCancel, "%d of %s", nullptr, 3, "x"); },
         "Note", "3 of x", MessageButtons::OkCancel, MessageIcon::Information},
        {"ErrorBoxFmt", [] { return ErrorBoxFmt(kButtonsOk, "bad %s", 42, nullptr, "file"); },
         "Error (42)", "bad file", MessageButtons::Ok, MessageIcon::Error},
        {"ErrorBoxText", [] { return ErrorBoxText(kButtonsOk, 9, "as it is %d"); }, "Error (9)",
         "as it is %d", MessageButtons::Ok, MessageIcon::Error},
        {"MessageBoxIds",
         [] { return MessageBoxIds(kButtonsOk, kSeverityWarning, nullptr, 7001, 7002); },
         "Warning (7001)", "Part one. Part two.", MessageButtons::Ok, MessageIcon::Warning},
        {"ErrorBoxIds", [] { return ErrorBoxIds(kButtonsOk, nullptr, 7001, 0, 7002, 7001); },
         "Error (7001)", "Part one. Part two.Part one. ", MessageButtons::Ok, MessageIcon::Error},
        {"button set above 3 shows OK", [] { return ErrorBoxText(7, 1, "t"); }, "Error (1)", "t",
         MessageButtons::Ok, MessageIcon::Error},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.Clear();
        EXPECT_EQ(c.show(), kAnswerOkYes);
        ASSERT_EQ(boxes_.Count(), 1u);
        EXPECT_EQ(boxes_.Last().caption, c.caption);
        EXPECT_EQ(boxes_.Last().text, c.text);
        EXPECT_EQ(boxes_.Last().buttons, c.buttons);
        EXPECT_EQ(boxes_.Last().icon, c.icon);
    }
}

// The result does not follow the order of the buttons: OK and Yes give 1, No gives 2 and Cancel
// gives 0.
TEST_F(ErrorBxTest, AnswersMapToOneZeroTwo) {
    const struct {
        MessageAnswer answer;
        int32_t expected;
    } cases[] = {{MessageAnswer::Ok, 1},
                 {MessageAnswer::Yes, 1},
                 {MessageAnswer::No, 2},
                 {MessageAnswer::Cancel, 0}};
    for (const auto& c : cases) {
        boxes_.Queue(c.answer);
        EXPECT_EQ(ErrorBox(kButtonsYesNoCancel, 7001), c.expected);
    }
    test::AssertRecorder rec;
    // Ignore is not an answer these boxes offer. It is reported and then treated like Cancel.
    boxes_.Queue(MessageAnswer::Ignore);
    EXPECT_EQ(ErrorBox(kButtonsYesNoCancel, 7001), 0);
    EXPECT_TRUE(rec.Raised("cmn/ErrorBx"));
}

// When the main message has no string, one OK box stands in for the requested Yes/No box. Its
// answer is dropped: the queued OK would map to 1, yet the caller gets 0.
TEST_F(ErrorBxTest, MissingMessageShowsOneFallbackBoxAndAnswersZero) {
    boxes_.Queue(MessageAnswer::Ok);
    EXPECT_EQ(ErrorBox(kButtonsYesNo, 7999, nullptr, "unused"), 0);
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_EQ(boxes_.Last().caption, "Error (5003)");
    EXPECT_EQ(boxes_.Last().text, "Message 7999 is missing.");
    EXPECT_EQ(boxes_.Last().icon, MessageIcon::Error);
    EXPECT_EQ(boxes_.Last().buttons, MessageButtons::Ok);
}

// Only the first id decides whether the box can be shown. A later id without a string raises an
// assertion, the remaining texts are still joined and the user's answer is returned.
TEST_F(ErrorBxTest, MissingFurtherStringIsReportedAndSkipped) {
    test::AssertRecorder rec;
    EXPECT_EQ(MessageBoxIds(kButtonsOk, kSeverityInfo, nullptr, 7001, 7998, 7002), 1);
    EXPECT_TRUE(rec.Raised("cmn/ErrorBx"));
    EXPECT_EQ(boxes_.Last().text, "Part one. Part two.");
}

// Texts are limited to 1023 characters. Both ways to exceed this are tried: a long argument put
// into a format, and a resource string that is itself one character too long.
TEST_F(ErrorBxTest, OverlongTextIsReportedAndCut) {
    test::AssertRecorder rec;
    const std::string longText(1500, 'x');
    InfoBoxFmt(kButtonsOk, "%s", nullptr, longText);
    EXPECT_TRUE(rec.Raised("cmn/ErrorBx"));
    EXPECT_EQ(boxes_.Last().text.size(), 1023u);

    // A second recorder, so that the report from the first half cannot satisfy the check below.
    test::AssertRecorder stored;
    res_.Module().SetString(7003, std::string(1024, 'y'));
    InfoBox(kButtonsOk, 7003);
    EXPECT_TRUE(stored.Raised("cmn/ErrorBx"));
    EXPECT_EQ(boxes_.Last().text, std::string(1023, 'y'));
}

class ErrorBxRedirectTest : public ErrorBxTest {
protected:
    // The process id in the folder name keeps test programs that run at the same time out of each
    // other's files.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("zentor-redirect-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "boxes.txt").string();
    }
    // Redirection is program-wide and counted, so it would carry over into the next test if a
    // failed ASSERT left it on. The loop undoes nested begins as well, and it runs before the
    // folder is removed.
    void TearDown() override {
        while (IsMessageRedirectActive()) {
            EndMessageRedirect();
        }
        std::filesystem::remove_all(dir_);
    }
    // A file that cannot be opened reads as empty text.
    std::string FileText() const {
        std::ifstream in(path_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir_;
    std::string path_;
};

// While redirected, a box returns 1 whatever its buttons are, and its text goes to the file
// instead of the screen.
TEST_F(ErrorBxRedirectTest, BoxesAnswerOneAndAppendTheirTextWithoutLineEnd) {
    ASSERT_TRUE(BeginMessageRedirect(path_.c_str()));
    EXPECT_EQ(ErrorBox(kButtonsYesNoCancel, 7000, nullptr, "N", 2), 1);
    EXPECT_EQ(WarningBox(kButtonsYesNo, 7002), 1);
    // Nested begin only counts, and needs its own end.
    EXPECT_FALSE(BeginMessageRedirect(path_.c_str()));
    // This matches the nested begin, so redirection stays on and the next box is still written to
    // the file.
    EndMessageRedirect();
    EXPECT_TRUE(IsMessageRedirectActive());
    EXPECT_EQ(InfoBox(kButtonsOk, 7001), 1);
    EXPECT_EQ(boxes_.Count(), 0u);
    EndMessageRedirect();
    EXPECT_FALSE(IsMessageRedirectActive());
    // The three texts follow each other directly, in the order of the calls; captions are not
    // written.
    EXPECT_EQ(FileText(), "Net N has 2 pinsPart two.Part one. ");
    // Ends beyond the outermost do nothing; boxes are on screen again.
    EndMessageRedirect();
    EXPECT_EQ(InfoBox(kButtonsOk, 7001), 1);
    EXPECT_EQ(boxes_.Count(), 1u);
}

// The fallback box for a missing message bypasses redirection: it appears on screen, the caller
// gets 0 and the file stays empty.
TEST_F(ErrorBxRedirectTest, MissingMessageStillShowsOnScreen) {
    ASSERT_TRUE(BeginMessageRedirect(path_.c_str()));
    EXPECT_EQ(ErrorBox(kButtonsOk, 7999), 0);
    EXPECT_EQ(boxes_.Count(), 1u);
    EndMessageRedirect();
    EXPECT_EQ(FileText(), "");
}

// A failed begin must not count as active. Otherwise the InfoBox below would be swallowed; instead
// it is the second box on screen, after the one that names the file.
TEST_F(ErrorBxRedirectTest, UnopenableFileShowsMessage5017AndBoxesStayOnScreen) {
    const std::string bad = (dir_ / "no-such-folder" / "x.txt").string();
    EXPECT_FALSE(BeginMessageRedirect(bad.c_str()));
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_EQ(boxes_.Last().text, "Cannot open " + bad);
    EXPECT_FALSE(IsMessageRedirectActive());
    InfoBox(kButtonsOk, 7001);
    EXPECT_EQ(boxes_.Count(), 2u);
}

// Integers are cut to the size the conversion names, with long taken as 32 bits: %lu turns -1 into
// 4294967295, while %lld keeps all 64. %hd keeps 16 bits, so 70000 becomes 70000 - 65536 = 4464. A
// star takes its width from the arguments before the value: 4 and 7 give "   7".
TEST(FormatMessageTest, ConversionsFollowThe32BitForms) {
    const std::string done = "done";
    const struct {
        const char* format;
        std::vector<MessageArg> args;
        const char* expected;
    } cases[] = {
        {"%d", {0xFFFFFFFFu}, "-1"},
        {"%x", {-1}, "ffffffff"},
        {"%ld|%lu", {int64_t{-5}, int64_t{-1}}, "-5|4294967295"},
        {"%lld", {int64_t{-5000000000}}, "-5000000000"},
        {"%hd", {70000}, "4464"},
        {"%04X", {0xAB}, "00AB"},
        {"%c%c", {'o', 75}, "oK"},
        {"%5.2f|%g", {3.14159, 0.5}, " 3.14|0.5"},
        {"[%-4s][%3s][%.2s]", {"ab", "x", "long"}, "[ab  ][  x][lo]"},
        {"%*d|%-*d|", {4, 7, 3, 1}, "   7|1  |"},
        {"100%% %s", {done}, "100% done"},
        {"%s", {static_cast<const char*>(nullptr)}, "(null)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatMessage(c.format, c.args), c.expected) << c.format;
    }
}

// A conversion that does not fit its argument, or has none left, stays in the text as written and
// raises an assertion; what came before it is still formatted. %n and %p are refused even though
// arguments are there for them.
TEST(FormatMessageTest, MismatchedOrMissingArgumentsAreReportedAndWrittenAsTheyStand) {
    const struct {
        const char* format;
        std::vector<MessageArg> args;
        const char* expected;
    } cases[] = {
        {"a %s b", {12}, "a %s b"}, {"%d and %d", {1}, "1 and %d"}, {"%f", {"text"}, "%f"},
        {"%n%p", {1, 2}, "%n%p"},   {"tail %", {}, "tail %"},       {"%999999999d", {1}, nullptr},
    };
    for (const auto& c : cases) {
        test::AssertRecorder rec;
        const std::string out = FormatMessage(c.format, c.args);
        // The case without an expected text has no fixed result, so just its length is bounded.
        if (c.expected != nullptr) {
            EXPECT_EQ(out, c.expected) << c.format;
            EXPECT_TRUE(rec.Raised("cmn/ErrorBx")) << c.format;
        } else {
            // A huge width is capped, never a huge allocation.
            EXPECT_LE(out.size(), 1024u);
        }
    }
}

}  // namespace
