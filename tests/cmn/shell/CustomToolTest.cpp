// Custom tools: their keys in the settings file, shortcuts, and starting the program.
#include "cmn/shell/CustomTool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/framework/Application.h"
#include "platform/system/ProfileFile.h"
#include "platform/system/ShellLink.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

// A shortcut file: the header, a link information block with a local path, and the strings.
std::vector<uint8_t> MakeShortcut(const std::string& target, const std::string& arguments,
                                  const std::string& folder, uint32_t showCommand) {
    // The header has a fixed size of 0x4C = 76 bytes. Fields that are not set below stay zero.
    std::vector<uint8_t> out(0x4C, 0);
    // Writes a number with its lowest byte first on any machine: 0x4C becomes 4C 00 00 00. It
    // overwrites bytes that exist already, so `out` must have been enlarged beforehand.
    auto put32 = [&out](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out[at + i] = static_cast<uint8_t>(v >> (8 * i));
        }
    };
    put32(0, 0x4C);
    const uint8_t classId[16] = {0x01, 0x14, 0x02, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
    std::copy(classId, classId + 16, out.begin() + 4);
    // The flags tell the reader which parts follow the header. Each one has to match a part
    // written below, or the reader would take one part for another.
    put32(20, 0x02 | 0x10 | 0x20 | 0x80);  // link info, folder, arguments, unicode
    put32(60, showCommand);
    // Link information: sizes and offsets, then the base path and an empty suffix.
    const size_t info = out.size();
    // The offsets in this block count from its own start, not from the start of the file. The base
    // path begins at 28, right behind these fields.
    out.resize(info + 28, 0);
    put32(info + 4, 28);
    put32(info + 8, 1);
    put32(info + 16, 28);
    // For the target `C:\a.exe` with 8 characters the suffix begins at 28 + 8 + 1 = 37, and the
    // whole block takes 38 bytes.
    put32(info + 24, static_cast<uint32_t>(28 + target.size() + 1));
    out.insert(out.end(), target.begin(), target.end());
    // The first zero ends the base path; the second is the empty suffix.
    out.push_back(0);
    out.push_back(0);
    // The size of the block comes first in it but is known only now, so it is filled in
    // afterwards.
    put32(info, static_cast<uint32_t>(out.size() - info));
    // The format fixes the order of the strings, with the folder before the arguments.
    for (const std::string* text : {&folder, &arguments}) {
        // The count is in characters, not bytes, and just its low byte is filled in, so a text
        // must stay below 256 characters. The characters must be ASCII, as each gets a zero as its
        // high byte.
        out.push_back(static_cast<uint8_t>(text->size()));
        out.push_back(0);
        for (char c : *text) {
            out.push_back(static_cast<uint8_t>(c));
            out.push_back(0);
        }
    }
    return out;
}

class CustomToolTest : public testing::Test {
protected:
    // Tools find the settings file through the application, so the path must be set before the
    // first Load or Save.
    void SetUp() override { app_.SetProfilePath(ini_); }
    std::optional<std::string> Value(const std::string& key) const {
        return plat::ProfileReadString(ini_, "Custom Tools", key);
    }
    std::string WriteShortcut(const std::string& name, const std::vector<uint8_t>& bytes) {
        return tmp_.WriteFile(name, std::string(bytes.begin(), bytes.end())).string();
    }

    test::ScopedTempConfig tmp_;
    // Built from tmp_, which therefore has to be declared above it.
    std::string ini_ = (tmp_.Root() / "Brasca.INI").string();
    plat::Application app_;
};

TEST_F(CustomToolTest, ToolsLoadAndSaveUnderTheirTwoDigitNumber) {
    tmp_.WriteFile("Brasca.INI",
                   "[Custom Tools]\nTool07 Menu=&Report\nTool07 Command=/usr/bin/report\n"
                   "Tool07 Arguments=-x \"a b\"\nTool07 Directory=/tmp\nTool07 Display=3\n"
                   "Tool07 Prompt=1\nTool02 Command=/bin/orphan\n");
    CustomTool tool;
    // The number counts from 1 and becomes two digits in the key, so 7 reads the `Tool07` lines.
    tool.Load(7);
    EXPECT_EQ(tool.GetMenuText(), "&Report");
    EXPECT_EQ(tool.GetCommand(), "/usr/bin/report");
    EXPECT_EQ(tool.GetArguments(), "-x \"a b\"");
    EXPECT_EQ(tool.GetDisplay(), 3);
    EXPECT_EQ(tool.GetPrompt(), 1);
    EXPECT_FALSE(tool.IsFromShortcut());
    tool.SetMenuText("Re&port");
    tool.Save(7);
    EXPECT_EQ(Value("Tool07 Menu"), "Re&port");
    EXPECT_EQ(Value("Tool07 Display"), "3");

    // The list keeps only tools with a menu text; saving removes the keys of empty slots.
    CustomToolList list;
    list.Load();
    // `Tool02` has a command but no menu text, so the list drops it.
    EXPECT_EQ(list.Count(), 1);
    // Slots count from 0 while tools count from 1, so tool 7 sits in slot 6. Its menu command is
    // 39000 + 7. An empty slot and a command past the last tool both give null.
    EXPECT_EQ(list.Get(6)->GetMenuText(), "Re&port");
    EXPECT_EQ(list.ForCommand(39007), list.Get(6));
    EXPECT_EQ(list.ForCommand(39002), nullptr);
    EXPECT_EQ(list.ForCommand(39017), nullptr);
    list.Save();
    // The command without a menu text was dropped on loading, so saving the list clears it from
    // the file too.
    EXPECT_EQ(Value("Tool02 Command"), std::nullopt);
    EXPECT_EQ(Value("Tool07 Command"), "/usr/bin/report");

    test::AssertRecorder asserts;
    // 0 lies below the first tool number and 17 above the last; each call raises one report.
    tool.Load(0);
    tool.Save(17);
    EXPECT_EQ(asserts.Count(), 2u);
}

TEST_F(CustomToolTest, AShortcutOverridesTheStoredArgumentsFolderAndShowMode) {
    const std::string link = WriteShortcut(
        "tools/Report.LNK", MakeShortcut("C:\\Tools\\report.exe", "/all", "C:\\Work", 7));
    tmp_.WriteFile("Brasca.INI", "[Custom Tools]\nTool01 Menu=Report\nTool01 Command=" + link +
                                     "\nTool01 Arguments=ignored\nTool01 Directory=ignored\n"
                                     "Tool01 Display=3\nTool01 Prompt=1\n");
    CustomTool tool;
    tool.Load(1);
    // The file name ends in `.LNK`, so the extension is recognised in capitals too.
    EXPECT_TRUE(tool.IsFromShortcut());
    // The command stays the path of the shortcut; its target is not put in its place.
    EXPECT_EQ(tool.GetCommand(), link);
    EXPECT_EQ(tool.GetArguments(), "/all");
    EXPECT_EQ(tool.GetDirectory(), "C:\\Work");
    EXPECT_EQ(tool.GetDisplay(), 7);
    // The file stores 1, but a tool taken from a shortcut does not prompt.
    EXPECT_EQ(tool.GetPrompt(), 0);
    tool.Save(1);
    // Saving writes the values from the shortcut over the stored ones, so `ignored` is gone from
    // the file.
    EXPECT_EQ(Value("Tool01 Arguments"), "/all");
    EXPECT_EQ(Value("Tool01 Prompt"), "0");

    std::string target, arguments, folder;
    int32_t show = 0;
    ASSERT_TRUE(CustomTool::ReadShellLink(link, target, arguments, folder, show));
    EXPECT_EQ(target, "C:\\Tools\\report.exe");

    // A shortcut that cannot be read leaves the tool as the settings file has it.
    const std::string broken = WriteShortcut("tools/broken.lnk", {0x4C, 0, 0, 0});
    CustomTool plain;
    // This file holds four bytes, far less than a header, so reading it fails and the tool is
    // treated as an ordinary command.
    plain.SetCommand(broken);
    plain.SetArguments("kept");
    EXPECT_FALSE(plain.IsFromShortcut());
    EXPECT_EQ(plain.GetArguments(), "kept");
}

TEST(ShellLinkTest, DamagedShortcutsAreRefused) {
    const std::vector<uint8_t> good = MakeShortcut("C:\\a.exe", "x", "C:\\", 1);
    // The undamaged bytes must parse, otherwise the refusals below would prove nothing about the
    // damage.
    ASSERT_TRUE(plat::ParseShellLink(good).has_value());
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // The offsets follow MakeShortcut. 0x4C + 1 is the second byte of the block size, which turns
    // 38 into 0x7F26 = 32550. 0x4C + 16 moves the base path from 28 to 240, beyond those 38 bytes.
    // The last string is `x`, two bytes of count and two of text, so the fourth byte from the end
    // raises its count from 1 to 255.
    const Case cases[] = {
        {"cut inside the header", [](auto& b) { b.resize(40); }},
        {"another class id", [](auto& b) { b[5] ^= 1; }},
        {"cut inside the strings", [](auto& b) { b.pop_back(); }},
        {"link info larger than the file", [](auto& b) { b[0x4C + 1] = 0x7F; }},
        {"base path offset past the block", [](auto& b) { b[0x4C + 16] = 0xF0; }},
        {"string count past the end", [](auto& b) { b[b.size() - 4] = 0xFF; }},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so a refusal comes from that one change.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(plat::ParseShellLink(bytes).has_value()) << c.what;
    }
}

TEST_F(CustomToolTest, AToolStartsWithAnArgumentVectorNeverThroughAShell) {
    // `touch` creates a file for each argument in its working folder, so the names found here show
    // how the argument text was split and where the program ran.
    const std::filesystem::path work = tmp_.Folder("work");
    tmp_.WriteFile("Brasca.INI",
                   "[Custom Tools]\nTool03 Menu=Touch\nTool03 Command=touch\n"
                   "Tool03 Arguments=$HOME \"a b;rm -rf x\" \\\"q\\\" end\nTool03 Directory=" +
                       work.string() + "\n");
    CustomToolList list;
    list.Load();
    const CustomTool* tool = list.ForCommand(39003);
    ASSERT_NE(tool, nullptr);
    const plat::StartResult started = tool->Start();
    // Says that the program was launched, not that it has finished.
    ASSERT_TRUE(started.started);
    // Nobody waits for a tool: its files show that it ran.
    for (int waited = 0; waited < 1000 && !std::filesystem::exists(work / "end"); ++waited) {
        // Waits at most 1000 times 10 ms, about ten seconds. `end` is the last argument and
        // `touch` takes them in order, so the other files exist once it does.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Each argument reached the program as written, in the tool's folder.
    EXPECT_TRUE(std::filesystem::exists(work / "a b;rm -rf x"));
    // The name still has its dollar sign: a shell would have replaced it with the home folder.
    EXPECT_TRUE(std::filesystem::exists(work / "$HOME"));
    // Quotes after a backslash belong to the argument, while the plain quotes around `a b;rm -rf
    // x` just hold it together and are removed.
    EXPECT_TRUE(std::filesystem::exists(work / "\"q\""));
    EXPECT_TRUE(std::filesystem::exists(work / "end"));
    // Tool 4 has no entry in the file, so there is nothing to start.
    EXPECT_FALSE(list.StartTool(39004));
}

}  // namespace
