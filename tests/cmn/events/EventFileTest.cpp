// Session files: the writer's lines (keystrokes four to a line, CR LF ends), the reader's
// records and every refusal as the message it shows, and the events' own texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cmn/events/EventRecordReader.h"
#include "cmn/events/EventRecordWriter.h"
#include "cmn/events/UserEvent.h"
#include "platform/framework/Input.h"
#include "platform/framework/Message.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;

class EventFileTest : public testing::Test {
protected:
    EventFileTest() : folder(fs::temp_directory_path() / ("events-" + std::to_string(::getpid()))) {
        fs::create_directories(folder);
        plat::ResetHeadlessInput();
    }
    ~EventFileTest() override {
        fs::remove_all(folder);
        plat::ResetHeadlessInput();
    }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Reads a session file: the events, and the one message shown ("" for none).
    EventQueue Read(const std::string& body, std::string* message = nullptr) {
        test::ScriptedMessageBoxes boxes;
        EventRecordReader reader(Write("s.rec", "BrascaSession title user now\n" + body));
        EventQueue events;
        if (reader.IsGood() && reader.CheckHeader()) {
            events = reader.ReadAll();
        }
        EXPECT_LE(boxes.Count(), 1u);
        if (message != nullptr) {
            *message = boxes.Count() == 1 ? boxes.Last().text : "";
        }
        return events;
    }

    test::ScopedBuiltResourceModule module{"Brasca"};
    fs::path folder;
};

TEST_F(EventFileTest, NineKeystrokesAreWrittenFourFourAndOneToALineWithCrLf) {
    std::vector<std::unique_ptr<Event>> owned;
    std::deque<Event*> events;
    for (int32_t i = 0; i < 9; ++i) {
        auto key = std::make_unique<KeyStrokeEvent>();
        key->keyCode = 'A' + i;
        events.push_back(key.get());
        owned.push_back(std::move(key));
    }
    auto click = std::make_unique<MouseEvent>(100, -20, MouseEvent::kLeftDown);
    events.push_back(click.get());
    const std::string path = (folder / "nine.rec").string();
    EventRecordWriter writer(path, 7450);
    ASSERT_TRUE(writer.IsOpen());
    ASSERT_TRUE(writer.Write(events));

    std::istringstream lines(Contents(path));
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r');
        line.pop_back();
        got.push_back(line);
    }
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0].rfind("BrascaSession nine ", 0), 0u) << got[0];
    EXPECT_EQ(got[1], "Keys \"{A}{B}{C}{D}\"");
    EXPECT_EQ(got[2], "Keys \"{E}{F}{G}{H}\"");
    EXPECT_EQ(got[3], "Keys \"{I}\"");
    EXPECT_EQ(got[4], "LeftDown 100 Design -20 Design");
    EXPECT_EQ(got[5], "EndSession");

    // And it reads back as it was written.
    EventRecordReader reader(path);
    ASSERT_TRUE(reader.CheckHeader());
    const EventQueue back = reader.ReadAll();
    ASSERT_EQ(back.size(), 10u);
    EXPECT_EQ(static_cast<KeyStrokeEvent&>(*back[8]).keyCode, 'I');
    const auto& mouse = static_cast<MouseEvent&>(*back[9]);
    EXPECT_EQ(mouse.x, 100);
    EXPECT_EQ(mouse.y, -20);
    EXPECT_EQ(mouse.space, MouseEvent::kDesign);
}

TEST_F(EventFileTest, RecordsOfEveryKindReadInAnyCaseWithCommentsAndCrLf) {
    const std::string body =
        "keys \"{Alt+Ctrl+F}{Shift+1}\"  ' a comment\r\n"
        "LEFTDOWNWITH 5 frame 6 FRAME Alt+Shift\r\n"
        "RightUp 7 Window 8 Window\r\n"
        "Command \"viewer 'quoted' arg\"\r\n"
        "Origin\r\nSuspend\r\nWait 3\r\nDelay 0\r\nDelay 0.25\r\n"
        "EndSession\r\n";
    std::string message;
    const EventQueue events = Read(body, &message);
    EXPECT_EQ(message, "");
    ASSERT_EQ(events.size(), 10u);
    const auto& altCtrlF = static_cast<KeyStrokeEvent&>(*events[0]);
    EXPECT_EQ(altCtrlF.keyCode, 'F');
    EXPECT_EQ(altCtrlF.alt, 1);
    EXPECT_EQ(altCtrlF.ctrl, 1);
    EXPECT_EQ(altCtrlF.shift, 0);
    const auto& with = static_cast<MouseEvent&>(*events[2]);
    EXPECT_EQ(with.action, MouseEvent::kLeftDownWith);
    EXPECT_EQ(with.space, MouseEvent::kFrame);
    EXPECT_EQ(with.alt + with.shift * 2 + with.ctrl * 4, 3);
    EXPECT_EQ(static_cast<MouseEvent&>(*events[3]).space, MouseEvent::kWindow);
    EXPECT_EQ(static_cast<CommandUserEvent&>(*events[4]).command, "viewer 'quoted' arg");
    EXPECT_EQ(static_cast<UserEvent&>(*events[5]).GetUserKind(), UserEvent::kOrigin);
    EXPECT_EQ(static_cast<WaitUserEvent&>(*events[7]).seconds, 3);
    EXPECT_EQ(static_cast<DelayUserEvent&>(*events[8]).seconds, 0.0f);
    EXPECT_EQ(static_cast<DelayUserEvent&>(*events[9]).seconds, 0.25f);

    // The same file with LF ends reads the same.
    std::string lf = body;
    std::erase(lf, '\r');
    EXPECT_EQ(Read(lf).size(), events.size());
}

TEST_F(EventFileTest, EveryMalformedRecordIsReportedAndNothingIsLeftToPlay) {
    struct Case {
        const char* body;
        const char* message;
    };
    const Case cases[] = {
        {"LeftDown 1 Design 2 Frame\n", "malformed argument in line 2."},
        {"LeftDown 1 Design\n", "malformed argument in line 2."},
        {"LeftDown 12abc Design 2 Design\n", "malformed argument in line 2."},
        {"Wait 0\n", "must be 1 to 86400 seconds."},
        {"Wait 86401\n", "must be 1 to 86400 seconds."},
        {"Delay -1\n", "must be 0 to 86400 seconds."},
        {"Delay 86401\n", "must be 0 to 86400 seconds."},
        {"Keys \"{}\"\n", "empty key group."},
        {"Keys \"{Hyper+F}\"\n", "unknown key: hyper"},
        {"Keys \"{A}tail\"\n", "malformed argument in line 2."},
        {"Keys \"\"\n", "malformed argument in line 2."},
        {"LeftDownWith 1 Design 2 Design Alt+\n", "malformed key list."},
        {"Origin extra\n", "malformed argument in line 2."},
        {"Keys \"{A}\"\nEndSession\nKeys \"{B}\"\n", "malformed argument in line 4."},
        {"Keys \"{A}\"\nnonsense\n", "line 3 of the session file does not begin"},
        {"Keys \"{A}\"\nBrascaSession\n", "line 3 of the session file does not begin"},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_TRUE(Read(c.body, &message).empty()) << c.body;
        std::string lower = message;
        for (char& ch : lower) {
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        EXPECT_NE(lower.find(c.message), std::string::npos) << c.body << " -> " << message;
    }
}

// A group without its key and an unknown space name are the file's faults: they are reported
// with their line instead of raising internal assertions.
TEST_F(EventFileTest, AGroupEndingInPlusOrAnUnknownSpaceIsAReaderErrorNotAnAssertion) {
    test::AssertRecorder asserts;
    for (const char* body : {"Keys \"{Alt+}\"\n", "LeftDown 1 Elsewhere 2 Elsewhere\n"}) {
        std::string message;
        EXPECT_TRUE(Read(body, &message).empty()) << body;
        EXPECT_NE(message.find("line 2"), std::string::npos) << message;
    }
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(EventFileTest, HeadersDecideBetweenSessionAndMacroFiles) {
    test::ScriptedMessageBoxes boxes;
    {
        EventRecordReader reader(Write("m.mac", "Macro show\n  Message \"hi\";\nEnd\n"));
        EXPECT_FALSE(reader.CheckHeader());
        EXPECT_FALSE(reader.IsGood());
    }
    {
        EventRecordReader reader(Write("h.rec", "BrascaSession only a header\n"));
        ASSERT_TRUE(reader.CheckHeader());
        EXPECT_TRUE(reader.ReadAll().empty());
    }
    EXPECT_EQ(boxes.Count(), 0u);
    {
        EventRecordReader reader(Write("x.rec", "Keys \"{A}\"\n"));
        EXPECT_TRUE(reader.CheckHeader());
        EXPECT_FALSE(reader.IsGood());
    }
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "This is not a session file.");
    EventRecordReader missing((folder / "none.rec").string());
    EXPECT_FALSE(missing.IsGood());
    EXPECT_NE(boxes.Last().text.find("none.rec cannot be opened"), std::string::npos);
}

TEST_F(EventFileTest, KeyAndMouseTextsFollowTheirFlags) {
    plat::SetHeadlessKeyDown(0x14, true);  // Caps Lock on
    KeyStrokeEvent a(plat::kMsgKeyDown, 'A');
    KeyStrokeEvent one(plat::kMsgKeyDown, '1');
    EXPECT_EQ(a.GetText(), "{Shift+A}");
    EXPECT_EQ(one.GetText(), "{1}");
    plat::ResetHeadlessInput();

    plat::SetHeadlessKeyDown(plat::kKeyShift, true);
    MouseEvent left(plat::kMsgLeftDown, 3, 4);
    MouseEvent right(plat::kMsgRightDown, 3, 4);
    EXPECT_EQ(left.action, MouseEvent::kLeftDownWith);
    EXPECT_EQ(left.shift, 1);
    EXPECT_EQ(left.GetText(), "LeftDownWith 3 Design 4 Design Shift");
    EXPECT_EQ(right.action, MouseEvent::kRightDown);
    EXPECT_EQ(right.shift, 0);
}

}  // namespace
