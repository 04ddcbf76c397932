#include "cmn/util/AFilenameString.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/AssertRecorder.h"

namespace {

TEST(AFilenameStringTest, Parts) {
    struct Case {
        const char* path;
        const char* drive;
        const char* directory;
        const char* title;
        const char* fileName;
        const char* extension;
        const char* withoutExtension;
    };
    const Case cases[] = {
        {"C:\\a\\b\\f.txt", "C:", "\\a\\b\\", "f", "f.txt", ".txt", "C:\\a\\b\\f"},
        {"C:\\", "C:", "\\", "", "", "", "C:\\"},
        {"file.txt", "", "", "file", "file.txt", ".txt", "file"},
        {"C:\\w*\\f.txt", "C:", "", "f", "f.txt", ".txt", "C:f"},
        {"C:\\x?\\f.txt", "C:", "", "f", "f.txt", ".txt", "C:f"},
        {"C:\\x\\f*.txt", "C:", "\\x\\", "", "", ".txt", "C:\\x\\"},
        {"/home/u/board.pcb", "", "/home/u/", "board", "board.pcb", ".pcb", "/home/u/board"},
    };
    for (const Case& c : cases) {
        const AFilenameString path(c.path);
        EXPECT_EQ(path.Drive(), c.drive) << c.path;
        EXPECT_EQ(path.Directory(), c.directory) << c.path;
        EXPECT_EQ(path.DriveAndDirectory(), std::string(c.drive) + c.directory) << c.path;
        EXPECT_EQ(path.Title(), c.title) << c.path;
        EXPECT_EQ(path.FileName(), c.fileName) << c.path;
        EXPECT_EQ(path.Extension(), c.extension) << c.path;
        EXPECT_EQ(path.PathWithoutExtension(), c.withoutExtension) << c.path;
    }
}

TEST(AFilenameStringTest, CompactToLengthDropsFoldersFromTheEnd) {
    const AFilenameString path("C:\\alpha\\beta\\gamma\\file.txt");  // 28 characters
    struct Case {
        int32_t max;
        const char* result;
    };
    const Case cases[] = {
        {28, "C:\\alpha\\beta\\gamma\\file.txt"},
        {27, "C:\\alpha\\beta\\...\\file.txt"},
        {26, "C:\\alpha\\beta\\...\\file.txt"},
        {25, "C:\\alpha\\...\\file.txt"},
        {21, "C:\\alpha\\...\\file.txt"},
        {20, "C:\\...\\file.txt"},
        {15, "C:\\...\\file.txt"},
        {14, "file.txt"},
        {8, "file.txt"},
        {5, "file."},  // a limit below the file name gives its start
        {0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(path.CompactToLength(c.max), c.result) << c.max;
    }
    EXPECT_EQ(AFilenameString("\\a\\file.txt").CompactToLength(10), "file.txt");
}

TEST(AFilenameStringTest, CompactToWidthMeasuresWithTheContext) {
    // A fake context: every character is 10 pixels wide, except "W" which is 30.
    const TextWidthFn width = [](std::string_view text) {
        int32_t w = 0;
        for (char c : text) {
            w += c == 'W' ? 30 : 10;
        }
        return w;
    };
    const AFilenameString path("C:\\alpha\\WW\\gamma\\file.txt");  // 300 pixels
    struct Case {
        int32_t max;
        const char* result;
    };
    const Case cases[] = {
        {300, "C:\\alpha\\WW\\gamma\\file.txt"},
        {299, "C:\\alpha\\WW\\...\\file.txt"},  // 280
        {279, "C:\\alpha\\...\\file.txt"},      // 210
        {209, "C:\\...\\file.txt"},             // 150
        {149, "file.txt"},
        {80, "file.txt"},  // not narrower than the limit: whole, not cut
        {20, "file.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(path.CompactToWidth(c.max, width), c.result) << c.max;
    }
}

TEST(AFilenameStringTest, ChangingOperations) {
    AFilenameString path("C:\\a\\b.txt");
    path.ChangeFileName("board.pcb");
    EXPECT_EQ(path, "C:\\a\\board.pcb");
    path.ChangeExtension(".sch");
    EXPECT_EQ(path, "C:\\a\\board.sch");
    path.ChangeExtension("");
    EXPECT_EQ(path, "C:\\a\\board");
    AFilenameString folder("C:\\a");
    folder.AddTrailingBackslash();
    folder.AddTrailingBackslash();
    EXPECT_EQ(folder, "C:\\a\\");
    folder.RemoveTrailingBackslash();
    EXPECT_EQ(folder, "C:\\a");

    test::AssertRecorder rec;
    path.ChangeFileName("noext");
    path.ChangeFileName("bad|name.txt");
    AFilenameString longPath(std::string(260, 'x'));
    longPath.AddTrailingBackslash();
    EXPECT_EQ(rec.Count(), 3u);
    EXPECT_EQ(path, "C:\\a\\board");
    EXPECT_EQ(longPath.size(), 260u);
}

}  // namespace
