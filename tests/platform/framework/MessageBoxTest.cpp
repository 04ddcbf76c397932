// The framework's message box without a user, and registered message ids.
#include "platform/framework/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/framework/RegisteredMessage.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using plat::MessageAnswer;
using plat::MessageButtons;

// Nobody answers here, so each button set yields its first button: OkCancel gives Ok, YesNoCancel
// gives Yes. The caller still gets a usable answer, and the text reaches stderr as caption, colon,
// text and newline.
TEST(MessageBoxTest, HeadlessTakesTheDefaultButtonAndWritesTheMessage) {
    const struct {
        MessageButtons buttons;
        MessageAnswer answer;
    } cases[] = {{MessageButtons::Ok, MessageAnswer::Ok},
                 {MessageButtons::OkCancel, MessageAnswer::Ok},
                 {MessageButtons::YesNo, MessageAnswer::Yes},
                 {MessageButtons::YesNoCancel, MessageAnswer::Yes}};
    for (const auto& c : cases) {
        // The test library allows one stderr capture at a time, so each case starts its own and
        // ends it before the next.
        testing::internal::CaptureStderr();
        EXPECT_EQ(plat::ShowMessageBox({"Caption", "Text", c.buttons}), c.answer);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Caption: Text\n");
    }
}

// Headless, "see the log?" answered Yes and started a viewer that nobody would look at.
TEST(MessageBoxTest, HeadlessAQuestionWhoseDefaultOpensAFileStartsNothingAndWritesTheFile) {
    const std::string path = testing::TempDir() + "/headless-offer.ERR";
    // Binary mode keeps one CRLF and one bare LF exactly as written. The expected output has plain
    // newlines for both, so the carriage return must go when the file is copied to stderr.
    std::ofstream(path, std::ios::binary) << "Error, line 41: Syntax error\r\n1 errors\n";
    // With a file to open, the answer is the one that declines: Yes turns into No, and Ok into
    // Cancel where there is a Cancel. A lone Ok leaves no other choice and stays Ok.
    const struct {
        MessageButtons buttons;
        MessageAnswer answer;
    } cases[] = {{MessageButtons::YesNo, MessageAnswer::No},
                 {MessageButtons::YesNoCancel, MessageAnswer::No},
                 {MessageButtons::OkCancel, MessageAnswer::Cancel},
                 {MessageButtons::Ok, MessageAnswer::Ok}};
    for (const auto& c : cases) {
        plat::MessageBoxRequest request{"Warning (10525)", "See the log?", c.buttons};
        request.opensFile = path;
        EXPECT_TRUE(plat::IsUnattended());
        testing::internal::CaptureStderr();
        EXPECT_EQ(plat::ShowMessageBox(request), c.answer);
        const std::string written = testing::internal::GetCapturedStderr();
        // A lone Ok asks nothing, so the file's lines are left out; the three questions are
        // followed by the file's text.
        EXPECT_EQ(written, c.buttons == MessageButtons::Ok
                               ? "Warning (10525): See the log?\n"
                               : "Warning (10525): See the log?\nError, line 41: Syntax error\n"
                                 "1 errors\n");
    }
    std::remove(path.c_str());
    // Someone there is asked as before.
    test::ScriptedMessageBoxes boxes;
    // While the scripted boxes live, somebody counts as present, so the same request gets the
    // plain default Yes although opensFile is set.
    EXPECT_FALSE(plat::IsUnattended());
    plat::MessageBoxRequest request{"Warning (10525)", "See the log?", MessageButtons::YesNo};
    request.opensFile = path;
    EXPECT_EQ(plat::ShowMessageBox(request), MessageAnswer::Yes);
}

TEST(MessageBoxTest, ScriptedAnswersComeInOrderThenTheDefault) {
    // Two answers are queued for three boxes; the third falls back to the default of YesNo.
    test::ScriptedMessageBoxes boxes{MessageAnswer::No, MessageAnswer::Cancel};
    EXPECT_EQ(plat::ShowMessageBox({"a", "1", MessageButtons::YesNo}), MessageAnswer::No);
    EXPECT_EQ(plat::ShowMessageBox({"b", "2", MessageButtons::YesNoCancel}), MessageAnswer::Cancel);
    EXPECT_EQ(plat::ShowMessageBox({"c", "3", MessageButtons::YesNo, plat::MessageIcon::Warning}),
              MessageAnswer::Yes);
    ASSERT_EQ(boxes.Count(), 3u);
    EXPECT_EQ(boxes.Shown()[1].caption, "b");
    EXPECT_EQ(boxes.Last().icon, plat::MessageIcon::Warning);
}

// Ids start at 0xC000, above the private message range, and 0 means that no id was given, as for
// the empty name.
TEST(RegisteredMessageTest, SameNameSameIdLetterCaseAside) {
    const uint32_t a = plat::RegisterWindowMessage("MmfAppMessage");
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(plat::RegisterWindowMessage("MMFAPPMESSAGE"), a);
    EXPECT_NE(plat::RegisterWindowMessage("ReportMsg"), a);
    EXPECT_EQ(plat::RegisterWindowMessage(""), 0u);
}

}  // namespace
