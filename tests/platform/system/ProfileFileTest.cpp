// Profile semantics of INI files, and the WIN.INI stand-in under the user's config folder.
#include "platform/system/ProfileFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/system/ConfigPaths.h"
#include "platform/system/DiagnosticLog.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

using plat::ProfileReadString;
using plat::ProfileWriteString;

// A copy of a fixture from tests/data/settings in the test's folder.
std::string CopyOfFixture(const test::ScopedTempConfig& tmp, const std::string& name) {
    // The tests change the file, so they work on a copy and the fixture stays as it is for the
    // next run.
    const std::string text = test::ReadFileText(std::string(ZENTOR_TEST_DATA) + "/settings/" + name);
    EXPECT_FALSE(text.empty()) << name;
    return tmp.WriteFile(name, text).string();
}

// Whether the file holds exactly the bytes (read in one piece: these files are large).
bool FileHolds(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    // One byte more than expected is asked for. If the file is longer, that extra byte arrives and
    // the comparison fails; with the exact size, a file with something added at its end would
    // pass.
    std::string read(bytes.size() + 1, '\0');
    read.resize(std::fread(read.data(), 1, read.size(), file));
    std::fclose(file);
    return read == bytes;
}

// Gives the file the times of a file written an hour ago, as a settings file of an earlier run.
void MakeOld(const std::string& path) {
    // Access and modification time both go back an hour, which makes any later write visible as a
    // newer time.
    const timespec old[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
}

TEST(ProfileFileTest, ReadsAreCaseBlindTrimmedAndAcceptCrLf) {
    test::ScopedTempConfig tmp;
    const std::string path = tmp.WriteFile("a.ini",
                                           "; comment\r\n"
                                           "top=ignored\r\n"
                                           "[Brasca]\r\n"
                                           "  Units = mil  \r\n"
                                           "Quoted=\"  spaced \"\r\n"
                                           "Empty=\r\n"
                                           "[Other]\n"
                                           "Units=mm\n")
                                 .string();
    // Section and key match without regard to case, and the blanks around name and value are
    // dropped.
    EXPECT_EQ(ProfileReadString(path, "BRASCA", "units"), "mil");
    // One pair of quotes is removed, and the blanks inside it are kept.
    EXPECT_EQ(ProfileReadString(path, "brasca", "Quoted"), "  spaced ");
    // A key without a value gives an empty string, which callers can tell from the nullopt of a
    // missing key.
    EXPECT_EQ(ProfileReadString(path, "Brasca", "Empty"), "");
    EXPECT_EQ(ProfileReadString(path, "other", "UNITS"), "mm");
    // A key above the first section header belongs to no section and can't be reached through a
    // later one.
    EXPECT_EQ(ProfileReadString(path, "Brasca", "top"), std::nullopt);
    EXPECT_EQ(ProfileReadString(path, "Missing", "Units"), std::nullopt);
    EXPECT_EQ(ProfileReadString((tmp.Root() / "none.ini").string(), "Brasca", "Units"),
              std::nullopt);
    // Keys come in file order and in the file's own spelling.
    EXPECT_EQ(plat::ProfileKeys(path, "BRASCA"),
              (std::vector<std::string>{"Units", "Quoted", "Empty"}));
}

TEST(ProfileFileTest, WritesReplaceInsertAndDeleteInPlace) {
    test::ScopedTempConfig tmp;
    const std::string path = tmp.WriteFile("a.ini",
                                           "[One]\r\n"
                                           "a=1\r\n"
                                           "\r\n"
                                           "[Two]\r\n"
                                           "b=2\r\n")
                                 .string();
    // The line is found without regard to case and keeps its old spelling, so the file says a=10
    // and not A=10.
    EXPECT_TRUE(ProfileWriteString(path, "one", "A", "10"));
    // A new key goes behind the last key of its section and before the blank line that separates
    // it from the next.
    EXPECT_TRUE(ProfileWriteString(path, "ONE", "c", "3"));
    EXPECT_TRUE(ProfileWriteString(path, "Three", "d", "4"));
    // A write of nullopt deletes the key; the header [Two] stays although its section is now
    // empty.
    EXPECT_TRUE(ProfileWriteString(path, "Two", "b", std::nullopt));
    // Deleting a key that isn't there counts as success, since the wanted state already holds.
    EXPECT_TRUE(plat::ProfileDeleteKey(path, "Two", "missing"));
    // Inserted lines end in CR LF like the rest of the file. A file created from nothing gets
    // plain LF, as the next test shows.
    EXPECT_EQ(test::ReadFileText(path),
              "[One]\r\n"
              "a=10\r\n"
              "c=3\r\n"
              "\r\n"
              "[Two]\r\n"
              "[Three]\r\n"
              "d=4\r\n");
    EXPECT_TRUE(plat::ProfileDeleteSection(path, "two"));
    EXPECT_EQ(plat::ProfileKeys(path, "Two"), std::vector<std::string>{});
    EXPECT_EQ(ProfileReadString(path, "Three", "d"), "4");
}

TEST(ProfileFileTest, WriteCreatesTheFileAndRefusesTextThatWouldChangeItsShape) {
    test::ScopedTempConfig tmp;
    const std::string path = (tmp.Root() / "new.ini").string();
    EXPECT_TRUE(ProfileWriteString(path, "S", "k", "v"));
    EXPECT_EQ(test::ReadFileText(path), "[S]\nk=v\n");
    // Written as it is, this value would add a section and a key on the next read.
    EXPECT_FALSE(ProfileWriteString(path, "S", "k", "x\n[Evil]\ny=1"));
    // The line a=b=v would read back as key a with the value b=v, so a key can't contain an equals
    // sign.
    EXPECT_FALSE(ProfileWriteString(path, "S", "a=b", "v"));
    EXPECT_FALSE(ProfileWriteString(path, "S", "", "v"));
    EXPECT_FALSE(ProfileWriteString(path, "S\n", "k", "v"));
    EXPECT_EQ(test::ReadFileText(path), "[S]\nk=v\n");
    // The file is created when missing, its folder is not.
    EXPECT_FALSE(ProfileWriteString((tmp.Root() / "no" / "dir.ini").string(), "S", "k", "v"));
}

TEST(ProfileFileTest, ReadOnlyBitsMakeAFileUnwritableEvenForRoot) {
    test::ScopedTempConfig tmp;
    const std::string path = tmp.WriteFile("ro.ini", "[S]\n").string();
    EXPECT_TRUE(plat::IsProfileFileWritable(path));
    ::chmod(path.c_str(), 0444);
    // The superuser may write despite these bits, so trying an open would not tell; the answer has
    // to follow the mode of the file.
    EXPECT_FALSE(plat::IsProfileFileWritable(path));
    // A missing file counts as not writable here, although a write would create it.
    EXPECT_FALSE(plat::IsProfileFileWritable((tmp.Root() / "none.ini").string()));
}

TEST(ProfileFileTest, FileBeyondSixteenMebibytesReportsTheCutAndIsNeverRewritten) {
    test::ScopedTempConfig tmp;
    std::string text = "[S]\nfirst=1\n;";
    // The filler continues the comment line opened by the semicolon. It alone has 16 MiB, so with
    // the 13 bytes before it the section [Late] starts behind the limit.
    text.resize(text.size() + 16u * 1024 * 1024, '-');
    text += "\n[Late]\nkey=past the cut\n";
    const std::string path = tmp.WriteFile("big.ini", text).string();
    MakeOld(path);
    std::vector<std::string> logged;
    // The sink refers to the local vector, so the earlier sink is kept and has to be put back
    // before the vector goes out of scope.
    const plat::LogSink before =
        plat::SetLogSink([&](std::string_view line) { logged.emplace_back(line); });

    EXPECT_EQ(plat::GetProfileFileState(path), plat::ProfileFileState::Cut);
    EXPECT_EQ(ProfileReadString(path, "S", "first"), "1");
    // What lies behind the cut reads as missing, while keys before it still work.
    EXPECT_EQ(ProfileReadString(path, "Late", "key"), std::nullopt);
    // Rewriting from the part that was read would lose everything behind the cut, so changes and
    // deletions are all refused and the file keeps its bytes.
    EXPECT_FALSE(ProfileWriteString(path, "S", "first", "2"));
    EXPECT_FALSE(ProfileWriteString(path, "New", "k", "v"));
    EXPECT_FALSE(plat::ProfileDeleteKey(path, "S", "first"));
    EXPECT_FALSE(plat::ProfileDeleteSection(path, "S"));
    EXPECT_TRUE(FileHolds(path, text));
    // Seven calls touched the file, but the cut is reported once.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(path), std::string::npos);
    plat::SetLogSink(before);
}

TEST(ProfileFileTest, ANulByteInALineSurvivesAWriteOfAnotherKey) {
    test::ScopedTempConfig tmp;
    const std::string path = CopyOfFixture(tmp, "nul-byte-cut-at-write.ini");
    // The length is given because construction from a plain literal would stop at the NUL after
    // "ab".
    EXPECT_EQ(ProfileReadString(path, "S", "x"), std::string("ab\0cd", 5));
    EXPECT_TRUE(ProfileWriteString(path, "S", "after", "3"));
    // 29 bytes: 4 for the header line, 9 for before=1, 8 for the line with the NUL and 8 for
    // after=3.
    EXPECT_EQ(test::ReadFileText(path), std::string("[S]\nbefore=1\nx=ab\0cd\nafter=3\n", 29));
}

TEST(ProfileFileTest, NamesWithBlanksAroundThemReadAsTheyWrite) {
    test::ScopedTempConfig tmp;
    const std::string path = CopyOfFixture(tmp, "key-written-with-blanks-not-found.ini");
    // Blanks and tabs around section and key are dropped on writing as on reading, so the key
    // lands in the existing section as k2.
    EXPECT_TRUE(ProfileWriteString(path, " S ", "\tk2 ", "w"));
    EXPECT_EQ(ProfileReadString(path, " S ", "\tk2 "), "w");
    EXPECT_EQ(ProfileReadString(path, "s\t", " K"), "v");
    EXPECT_EQ(plat::ProfileKeys(path, " S "), (std::vector<std::string>{"k", "k2"}));
    EXPECT_TRUE(plat::ProfileDeleteKey(path, "S ", " k2"));
    EXPECT_TRUE(plat::ProfileDeleteSection(path, " s "));
    EXPECT_EQ(test::ReadFileText(path), "");
}

TEST(ProfileFileTest, AParsedFileIsReadAgainWhenItChangesOnDisk) {
    // Each case changes the file in a way that one simple sign of change would miss, such as its
    // time or its size.
    struct Change {
        const char* what;
        bool oldFile;  // the file was last changed long before it was read
        std::function<void(const std::string& path)> apply;
        const char* expected;
    };
    // Opening with "wb" empties the existing file instead of making a new one, so the inode can't
    // give the change away.
    const auto rewrite = [](const std::string& path, const char* text) {
        std::FILE* f = std::fopen(path.c_str(), "wb");  // the same inode
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
    };
    const Change changes[] = {
        {"same size, new time", true, [&](const std::string& p) { rewrite(p, "[S]\nk=2\n"); },
         "2"},
        {"other size, old time", true,
         [&](const std::string& p) {
             rewrite(p, "[S]\nk=22\n");
             // With the time put back, the size is what tells the new content from the old.
             MakeOld(p);
         },
         "22"},
        {"another file of the same size and time put in its place", true,
         [&](const std::string& p) {
             const std::string other = p + ".new";
             rewrite(other, "[S]\nk=3\n");
             MakeOld(other);
             // Size and time match the old file; the rename brings in another inode, which is the
             // sign left to notice.
             ASSERT_EQ(std::rename(other.c_str(), p.c_str()), 0);
         },
         "3"},
        {"same size, within the clock tick of the read", false,
         [&](const std::string& p) { rewrite(p, "[S]\nk=4\n"); }, "4"},
        {"written through the profile", true,
         [&](const std::string& p) { ASSERT_TRUE(ProfileWriteString(p, "S", "k", "5")); }, "5"},
    };
    for (const Change& change : changes) {
        test::ScopedTempConfig tmp;
        const std::string path = tmp.WriteFile("a.ini", "[S]\nk=1\n").string();
        // A file left fresh may be rewritten within the same clock tick, with equal size and time.
        // A parse made that soon after a change can't be relied on by its time alone.
        if (change.oldFile) {
            MakeOld(path);
        }
        // This first read lets the file be parsed and kept before the change.
        EXPECT_EQ(ProfileReadString(path, "S", "k"), "1") << change.what;
        change.apply(path);
        EXPECT_EQ(ProfileReadString(path, "S", "k"), change.expected) << change.what;
        // The second read may be answered from the newly kept parse and must give the same value.
        EXPECT_EQ(ProfileReadString(path, "S", "k"), change.expected) << change.what;
    }
}

// A write of the value a key has already rewrote the file, and every write truncated the file
// in place, so that a program killed meanwhile left it cut short. Now an unchanged text is not
// written, and a changed one is a new file renamed over the old, with its permissions, through
// a link to it.
TEST(ProfileFileTest, AnUnchangedValueWasWrittenAndAChangeTruncatedTheFileInPlace) {
    test::ScopedTempConfig tmp;
    const std::string path = tmp.WriteFile("ini/a.ini", "[S]\nk=1\n").string();
    // With the time an hour back, a needless rewrite would show up as a new modification time
    // below.
    MakeOld(path);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    // Section and key differ in case only and the value is the same, so the resulting text is
    // unchanged.
    EXPECT_TRUE(ProfileWriteString(path, "s", "K", "1"));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    const std::string link = (tmp.Root() / "ini" / "link.ini").string();
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    EXPECT_TRUE(ProfileWriteString(link, "S", "k", "2"));
    EXPECT_EQ(test::ReadFileText(path), "[S]\nk=2\n");
    struct stat linked {};
    ASSERT_EQ(::lstat(link.c_str(), &linked), 0);
    // Renaming over the link itself would have replaced it with an ordinary file and left the
    // target with the old value.
    EXPECT_TRUE(S_ISLNK(linked.st_mode));
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // A new inode shows that a new file took the place of the old one instead of being written
    // into it.
    EXPECT_NE(after.st_ino, before.st_ino);
    // The mask drops the file type bits and leaves the permissions, which the new file must take
    // over from the old.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    // Nothing is left beside it.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(tmp.Root() / "ini")) {
        ++files;
    }
    // The file and its link; a temporary file left by the write would make three.
    EXPECT_EQ(files, 2u);
}

TEST(ProfileFileTest, AFileThatCannotBeReadIsNeitherReplacedNorWaitedOn) {
    test::ScopedTempConfig tmp;
    const std::string fifo = (tmp.Root() / "fifo.ini").string();
    // Opening a FIFO for reading normally blocks until somebody opens it for writing. Nobody does
    // here, so a plain open would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ProfileReadString(fifo, "S", "k"), std::nullopt);
    EXPECT_FALSE(ProfileWriteString(fifo, "S", "k", "v"));
    EXPECT_EQ(plat::GetProfileFileState(fifo), plat::ProfileFileState::Unreadable);
    const std::string folder = tmp.Folder("folder.ini").string();
    EXPECT_FALSE(ProfileWriteString(folder, "S", "k", "v"));
}

// The writes a settings save makes: replace, insert, new section, delete.
void WriteRun(const std::string& path) {
    // Applied to kBeforeRun this leaves a=11 and c=3 in [One], an empty [Two], and a new [Three]
    // with d=4. Key A is written twice, so the last value must win.
    EXPECT_TRUE(ProfileWriteString(path, "one", "A", "10"));
    EXPECT_TRUE(ProfileWriteString(path, "ONE", "c", "3"));
    EXPECT_TRUE(ProfileWriteString(path, "Three", "d", "4"));
    EXPECT_TRUE(plat::ProfileDeleteKey(path, "Two", "b"));
    EXPECT_TRUE(ProfileWriteString(path, "One", "A", "11"));
}

constexpr const char* kBeforeRun = "[One]\r\na=1\r\n\r\n[Two]\r\nb=2\r\n";

TEST(ProfileFileTest, ABatchWritesEachFileOnceWithTheBytesOfSingleWrites) {
    test::ScopedTempConfig tmp;
    const std::string single = tmp.WriteFile("single.ini", kBeforeRun).string();
    // Written call by call without a batch; its bytes are the reference for the batched files.
    WriteRun(single);
    // More files than the cache keeps, so that some leave it while held back; one is new.
    std::vector<std::string> paths;
    for (int i = 0; i < 10; ++i) {
        paths.push_back(tmp.WriteFile("batch" + std::to_string(i) + ".ini", kBeforeRun).string());
    }
    const std::string created = (tmp.Root() / "created.ini").string();
    {
        // Batches may be nested. They end in reverse order with the block, and after the outer one
        // the files must be on disk.
        const plat::ProfileWriteBatch outer;
        const plat::ProfileWriteBatch inner;
        for (const std::string& path : paths) {
            WriteRun(path);
        }
        EXPECT_TRUE(ProfileWriteString(created, "S", "k", "v"));
        EXPECT_TRUE(FileHolds(paths.back(), kBeforeRun)) << "written before the batch ended";
        // Reads inside the batch already see the held-back values, although the file still has the
        // old bytes.
        EXPECT_EQ(ProfileReadString(paths.back(), "One", "a"), "11");
        EXPECT_EQ(plat::ProfileKeys(paths.back(), "Two"), std::vector<std::string>{});
        // A target that can't be written is reported by the call itself and not put off until the
        // batch ends, where no caller could learn of it.
        EXPECT_FALSE(ProfileWriteString((tmp.Root() / "no" / "x.ini").string(), "S", "k", "v"));
        EXPECT_FALSE(ProfileWriteString(tmp.Folder("folder.ini").string(), "S", "k", "v"));
    }
    // Makes the reads below come from the disk instead of from what the batch left in memory.
    plat::ProfileDropCache();
    const std::string expected = test::ReadFileText(single);
    for (const std::string& path : paths) {
        EXPECT_EQ(test::ReadFileText(path), expected) << path;
        EXPECT_EQ(ProfileReadString(path, "one", "a"), "11") << path;
        EXPECT_EQ(ProfileReadString(path, "one", "c"), "3") << path;
        EXPECT_EQ(ProfileReadString(path, "three", "d"), "4") << path;
        EXPECT_EQ(ProfileReadString(path, "two", "b"), std::nullopt) << path;
    }
    EXPECT_EQ(test::ReadFileText(created), "[S]\nk=v\n");
}

TEST(ProfileFileTest, ABatchStillOpenAtExitIsWritten) {
    test::ScopedTempConfig tmp;
    const std::string path = tmp.WriteFile("exit.ini", kBeforeRun).string();
    // The statement runs in a child process. It exits with 0 only if the file is still unchanged
    // right before std::exit, so the values found afterwards were written during the exit.
    EXPECT_EXIT(
        {
            new plat::ProfileWriteBatch;  // never ends: the program exits inside it
            WriteRun(path);
            std::exit(FileHolds(path, kBeforeRun) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ProfileReadString(path, "One", "a"), "11");
    EXPECT_EQ(ProfileReadString(path, "Three", "d"), "4");
}

TEST(ConfigPathsTest, WinIniLivesUnderXdgConfigHomeElseHomeConfig) {
    test::ScopedTempConfig tmp;
    EXPECT_EQ(plat::WinIniPath(), (tmp.ConfigHome() / "zentor" / "win.ini").string());
    // Unlike a plain profile write, this creates the missing folder, open to its owner only as the
    // mode below shows.
    EXPECT_TRUE(plat::WriteWinIniString("Ombrix", "Brasca-RSCDLL", "/x/y.res"));
    EXPECT_EQ(plat::ReadWinIniString("ombrix", "brasca-rscdll"), "/x/y.res");
    struct stat info {};
    ASSERT_EQ(::stat((tmp.ConfigHome() / "zentor").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    ::setenv("XDG_CONFIG_HOME", "relative/not/used", 1);
    // A relative path in XDG_CONFIG_HOME is ignored, and the folder under HOME is used as if the
    // variable were not set.
    EXPECT_EQ(plat::WinIniPath(),
              (tmp.Root() / "home" / ".config" / "zentor" / "win.ini").string());
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    // Without either variable there is no path. Reads then find nothing and writes fail, instead
    // of a file turning up in the current folder.
    EXPECT_EQ(plat::WinIniPath(), "");
    EXPECT_EQ(plat::ReadWinIniString("Ombrix", "Brasca-RSCDLL"), std::nullopt);
    EXPECT_FALSE(plat::WriteWinIniString("Ombrix", "k", "v"));
}

}  // namespace
