/*
 * Checks path handling in two parts. The first works on text alone: splitting a path, adding or
 * removing a trailing separator, validating names and rebuilding a path in the caller's buffer.
 * The second needs real files, so its fixture gives each test a fresh directory under /tmp and
 * removes it afterwards. Refused arguments are counted through AssertRecorder, and a refused edit
 * must leave the path as it was.
 */
#include "gen/GenFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "tests/support/AssertRecorder.h"

namespace {

using SplitFn = char* (*)(const char*, char*, int32_t);

// The part a splitting function gives, or "(null)".
std::string Part(SplitFn split, const char* path) {
    char buffer[256];
    // Filling the buffer with a visible letter proves that a function returning null has still
    // written an empty string, rather than left the buffer untouched.
    std::memset(buffer, 'x', sizeof buffer);
    const char* result = split(path, buffer, sizeof buffer);
    if (result == nullptr) {
        EXPECT_STREQ(buffer, "") << path;
        return "(null)";
    }
    EXPECT_EQ(result, buffer);
    return result;
}

TEST(GenFileTest, SplittingFunctions) {
    struct Case {
        const char* path;
        const char* drive;
        const char* directory;
        const char* base;
        const char* extension;
        const char* fileName;
    };
    // Both kinds of slash separate, and only the last dot starts an extension, provided it comes
    // after the last separator: a.b as a directory gives none. A wildcard voids the part it stands
    // in, so f*.txt keeps its extension but loses its base name, and with it the full file name.
    const Case cases[] = {
        {"C:\\a\\b.txt", "C:", "\\a", "b", ".txt", "b.txt"},
        {"C:\\b.txt", "C:", "\\", "b", ".txt", "b.txt"},
        {"C:/a/b/c.d.e", "C:", "/a/b", "c.d", ".e", "c.d.e"},
        {"dir\\sub/file", "(null)", "dir\\sub", "file", "(null)", "file"},
        {"file.txt", "(null)", "(null)", "file", ".txt", "file.txt"},
        {"C:\\a\\", "C:", "\\a", "(null)", "(null)", "(null)"},
        {"C:\\a\\.cfg", "C:", "\\a", "(null)", ".cfg", "(null)"},
        {"C:\\a.b\\name", "C:", "\\a.b", "name", "(null)", "name"},
        {"C:\\x\\f*.txt", "C:", "\\x", "(null)", ".txt", "(null)"},
        {"C:\\x\\f.t?t", "C:", "\\x", "f", "(null)", "(null)"},
        {"C:\\w*\\f.txt", "C:", "(null)", "f", ".txt", "f.txt"},
        {"", "(null)", "(null)", "(null)", "(null)", "(null)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Part(GenFile::GetDrive, c.path), c.drive) << c.path;
        EXPECT_EQ(Part(GenFile::GetDirectory, c.path), c.directory) << c.path;
        EXPECT_EQ(Part(GenFile::GetBaseName, c.path), c.base) << c.path;
        EXPECT_EQ(Part(GenFile::GetExtension, c.path), c.extension) << c.path;
        EXPECT_EQ(Part(GenFile::GetFileName, c.path), c.fileName) << c.path;
    }
}

TEST(GenFileTest, SplittingRefusesMissingArgumentsAndShortBuffers) {
    char small[255];
    char drive[3];
    test::AssertRecorder rec;
    EXPECT_EQ(GenFile::GetBaseName(nullptr, small, sizeof small), nullptr);
    // The path would fit easily. The call is refused for the buffer's size alone: 255 is too
    // short, while the 256 used by Part is accepted.
    EXPECT_EQ(GenFile::GetFileName("a.txt", small, sizeof small), nullptr);
    EXPECT_EQ(GenFile::GetDrive("C:\\a", nullptr, 3), nullptr);
    EXPECT_EQ(rec.Count(), 3u);
    EXPECT_TRUE(rec.Raised("gen/GenFile"));
    // The drive needs just three bytes: the letter, the colon and the terminator.
    EXPECT_STREQ(GenFile::GetDrive("C:\\a", drive, sizeof drive), "C:");
}

TEST(GenFileTest, TrailingSeparators) {
    // AddTrailingBackslash takes no size, so the caller must leave room for one more character.
    char path[16] = "C:\\a";
    EXPECT_STREQ(GenFile::AddTrailingBackslash(path), "C:\\a\\");
    EXPECT_STREQ(GenFile::AddTrailingBackslash(path), "C:\\a\\");
    EXPECT_STREQ(GenFile::RemoveTrailingBackslash(path), "C:\\a");
    EXPECT_STREQ(GenFile::RemoveTrailingBackslash(path), "C:\\a");
    char empty[4] = "";
    EXPECT_STREQ(GenFile::AddTrailingBackslash(empty), "");
    char slash[8] = "/tmp/";
    // A forward slash already counts as a trailing separator.
    EXPECT_STREQ(GenFile::AddTrailingBackslash(slash), "/tmp/");
}

TEST(GenFileTest, NameAndExtensionChecks) {
    const std::string longName(256, 'a');
    struct Case {
        const char* text;
        bool name;
        bool extension;
        bool nameAndExtension;
    };
    // An extension starts with a dot and has no second one, so .t.xt fails as an extension but
    // passes as a name with one. The path dir\x.txt fails as a plain name because of its
    // separator, yet passes the combined check.
    const Case cases[] = {
        {"board", true, false, false},
        {"board.pcb", true, false, true},
        {".txt", true, true, true},
        {"txt", true, false, false},
        {".t.xt", true, false, true},
        {"", true, false, false},
        {"a\"b.txt", false, false, false},
        {"a|b", false, false, false},
        {"dir\\x.txt", false, false, true},
        {longName.c_str(), false, false, false},
        {".", true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GenFile::IsValidFileName(c.text), c.name) << c.text;
        EXPECT_EQ(GenFile::IsValidExtension(c.text), c.extension) << c.text;
        EXPECT_EQ(GenFile::IsValidNameAndExtension(c.text), c.nameAndExtension) << c.text;
    }
    // 255 characters is the longest name accepted; the table above shows 256 refused.
    EXPECT_TRUE(GenFile::IsValidFileName(std::string(255, 'a').c_str()));
}

TEST(GenFileTest, Builders) {
    char path[300] = "C:\\a\\b.txt";
    GenFile::ReplaceFileName(path, sizeof path, "new");
    EXPECT_STREQ(path, "C:\\a\\new.txt");
    GenFile::ChangeExtension(path, sizeof path, ".pcb");
    EXPECT_STREQ(path, "C:\\a\\new.pcb");
    GenFile::ChangeExtension(path, sizeof path, "");
    EXPECT_STREQ(path, "C:\\a\\new");
    GenFile::ReplaceNameAndExtension(path, sizeof path, "board.sch");
    EXPECT_STREQ(path, "C:\\a\\board.sch");

    // Each of the next five calls is refused for its own reason: a colon in the name, a stated
    // size of 200 though the text would fit, an extension without its dot, a result too long for
    // 10 bytes, and a name without an extension.
    test::AssertRecorder rec;
    GenFile::ReplaceFileName(path, sizeof path, "bad:name");
    GenFile::ReplaceFileName(path, 200, "short");
    GenFile::ChangeExtension(path, sizeof path, "txt");
    GenFile::ChangeExtension(path, 10, ".txt");  // would not fit
    GenFile::ReplaceNameAndExtension(path, sizeof path, "noext");
    EXPECT_EQ(rec.Count(), 5u);
    EXPECT_STREQ(path, "C:\\a\\board.sch");

    char deep[300];
    // The path is 3 + 250 + 4 = 257 characters, and the longer name would make it 266. Neither
    // fits the stated 256 bytes, though the real buffer of 300 holds the original.
    std::string tooLong = "C:\\" + std::string(250, 'd') + "\\x.t";
    std::strcpy(deep, tooLong.c_str());
    GenFile::ReplaceFileName(deep, 256, "longername");
    EXPECT_STREQ(deep, tooLong.c_str());
    EXPECT_EQ(rec.Count(), 6u);
}

class GenFileTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be a writable array, as mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/genfiletreeXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override {
        // The chmod restores write access for the rm. The shell returns the status of its last
        // command, so only a failing rm is reported.
        std::string ignored = "chmod -R u+w " + root + " 2>/dev/null; rm -rf " + root;
        if (std::system(ignored.c_str()) != 0) {
            ADD_FAILURE() << "could not clean " << root;
        }
    }
    void File(const std::string& relative, const std::string& text = "x") {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the test goes on.
        std::ofstream(root + "/" + relative) << text;
    }
    void Dir(const std::string& relative) {
        // Makes one level only, so parents must be created first. A failed check here leaves this
        // helper, not the test that called it.
        ASSERT_EQ(::mkdir((root + "/" + relative).c_str(), 0755), 0);
    }
    bool Exists(const std::string& relative) {
        struct stat status;
        // lstat looks at a link itself, so a link counts as present even if its target is gone.
        return ::lstat((root + "/" + relative).c_str(), &status) == 0;
    }
    std::string root;
};

TEST_F(GenFileTreeTest, DeletesNestedTreesDepthFirst) {
    Dir("t");
    Dir("t/a");
    Dir("t/a/b");
    Dir("t/c");
    File("t/f1");
    File("t/a/f2");
    File("t/a/b/f3");
    Dir("u");
    File("keep");
    ASSERT_EQ(::symlink((root + "/keep").c_str(), (root + "/t/a/link").c_str()), 0);
    // Starts with text in it to show that success clears the result.
    std::string failed = "stale";
    EXPECT_TRUE(GenFile::DeleteDirectoryTree({root + "/t/", root + "/u"}, failed));
    EXPECT_EQ(failed, "");
    EXPECT_FALSE(Exists("t"));
    EXPECT_FALSE(Exists("u"));
    EXPECT_TRUE(Exists("keep"));  // a link is removed, never followed
    EXPECT_EQ(GenFile::GetFileSize((root + "/keep").c_str()), 1);
}

TEST_F(GenFileTreeTest, StopsAtAReadOnlyFileAndReportsIt) {
    Dir("t");
    Dir("t/sub");
    File("t/sub/locked");
    // On POSIX systems, removing a file depends on the directory's permissions, not the file's
    // own. The directory is writable, so the refusal has to come from DeleteDirectoryTree checking
    // the file's mode.
    ASSERT_EQ(::chmod((root + "/t/sub/locked").c_str(), 0444), 0);
    std::string failed;
    EXPECT_FALSE(GenFile::DeleteDirectoryTree({root + "/t"}, failed));
    EXPECT_EQ(failed, root + "/t/sub/locked");
    EXPECT_TRUE(Exists("t/sub/locked"));
}

TEST_F(GenFileTreeTest, MissingDirectoryAndFileSize) {
    std::string failed;
    test::AssertRecorder rec;
    EXPECT_FALSE(GenFile::DeleteDirectoryTree({root + "/none"}, failed));
    EXPECT_TRUE(rec.Raised("gen/GenFile"));
    // An empty list is a success, not a refused argument.
    EXPECT_TRUE(GenFile::DeleteDirectoryTree({}, failed));

    File("five", "12345");
    EXPECT_EQ(GenFile::GetFileSize((root + "/five").c_str()), 5);
    EXPECT_EQ(GenFile::GetFileSize((root + "/none").c_str()), -1);

    // A single name of 300 characters must come back in full, not cut to a fixed length.
    const std::string deep = root + "/" + std::string(300, 'p');
    EXPECT_FALSE(GenFile::DeleteDirectoryTree({deep}, failed));
    EXPECT_EQ(failed, deep);
}

}  // namespace
