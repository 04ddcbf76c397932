// Profile semantics of INI files, and the WIN.INI stand-in under the user's config folder.
#include "platform/system/ProfileFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/system/ConfigPaths.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

using plat::ProfileReadString;
using plat::ProfileWriteString;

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
    EXPECT_EQ(ProfileReadString(path, "BRASCA", "units"), "mil");
    EXPECT_EQ(ProfileReadString(path, "brasca", "Quoted"), "  spaced ");
    EXPECT_EQ(ProfileReadString(path, "Brasca", "Empty"), "");
    EXPECT_EQ(ProfileReadString(path, "other", "UNITS"), "mm");
    EXPECT_EQ(ProfileReadString(path, "Brasca", "top"), std::nullopt);
    EXPECT_EQ(ProfileReadString(path, "Missing", "Units"), std::nullopt);
    EXPECT_EQ(ProfileReadString((tmp.Root() / "none.ini").string(), "Brasca", "Units"),
              std::nullopt);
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
    EXPECT_TRUE(ProfileWriteString(path, "one", "A", "10"));
    EXPECT_TRUE(ProfileWriteString(path, "ONE", "c", "3"));
    EXPECT_TRUE(ProfileWriteString(path, "Three", "d", "4"));
    EXPECT_TRUE(ProfileWriteString(path, "Two", "b", std::nullopt));
    EXPECT_TRUE(plat::ProfileDeleteKey(path, "Two", "missing"));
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
    EXPECT_FALSE(ProfileWriteString(path, "S", "k", "x\n[Evil]\ny=1"));
    EXPECT_FALSE(ProfileWriteString(path, "S", "a=b", "v"));
    EXPECT_FALSE(ProfileWriteString(path, "S", "", "v"));
    EXPECT_FALSE(ProfileWriteString(path, "S\n", "k", "v"));
    EXPECT_EQ(test::ReadFileText(path), "[S]\nk=v\n");
    EXPECT_FALSE(ProfileWriteString((tmp.Root() / "no" / "dir.ini").string(), "S", "k", "v"));
}

TEST(ProfileFileTest, ReadOnlyBitsMakeAFileUnwritableEvenForRoot) {
    test::ScopedTempConfig tmp;
    const std::string path = tmp.WriteFile("ro.ini", "[S]\n").string();
    EXPECT_TRUE(plat::IsProfileFileWritable(path));
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(plat::IsProfileFileWritable(path));
    EXPECT_FALSE(plat::IsProfileFileWritable((tmp.Root() / "none.ini").string()));
}

TEST(ConfigPathsTest, WinIniLivesUnderXdgConfigHomeElseHomeConfig) {
    test::ScopedTempConfig tmp;
    EXPECT_EQ(plat::WinIniPath(), (tmp.ConfigHome() / "zentor" / "win.ini").string());
    EXPECT_TRUE(plat::WriteWinIniString("Ombrix", "Brasca-RSCDLL", "/x/y.res"));
    EXPECT_EQ(plat::ReadWinIniString("ombrix", "brasca-rscdll"), "/x/y.res");
    struct stat info {};
    ASSERT_EQ(::stat((tmp.ConfigHome() / "zentor").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    ::setenv("XDG_CONFIG_HOME", "relative/not/used", 1);
    EXPECT_EQ(plat::WinIniPath(),
              (tmp.Root() / "home" / ".config" / "zentor" / "win.ini").string());
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    EXPECT_EQ(plat::WinIniPath(), "");
    EXPECT_EQ(plat::ReadWinIniString("Ombrix", "Brasca-RSCDLL"), std::nullopt);
    EXPECT_FALSE(plat::WriteWinIniString("Ombrix", "k", "v"));
}

}  // namespace
