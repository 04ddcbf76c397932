// File and folder tests, listing, the external viewer and the file-check messages.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "cmn/shell/ConfigMgr.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/util/MorvelLib.h"
#include "platform/system/ConfigPaths.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder under the system's temporary folder, removed afterwards.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/morvellib-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        LastFileCheckId = 0;
    }
    void TearDown() override {
        // The check id is process-wide: a test that leaves one makes a later report show it.
        LastFileCheckId = 0;
        std::error_code ignored;
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }
    std::string Write(const std::string& name, const std::string& text = "x") {
        const std::string path = root + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    std::string root;
};

std::set<std::string> TakeList(MorvelArray* list) {
    std::set<std::string> paths;
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        void* item = nullptr;
        list->GetAt(i, &item);
        paths.insert(static_cast<const char*>(item));
    }
    FreeFileList(list);
    EXPECT_EQ(list->GetCount(), 0);
    delete list;
    return paths;
}

}  // namespace

TEST_F(FilesTest, ExistenceAndPermissions) {
    const std::string file = Write("a.txt");
    EXPECT_TRUE(FileExists(file.c_str()));
    EXPECT_FALSE(FileExists(root.c_str()));  // a folder is not a file
    EXPECT_FALSE(FileExists((root + "/none").c_str()));
    EXPECT_FALSE(FileExists(nullptr));
    EXPECT_TRUE(IsReadableFile(file.c_str()));
    EXPECT_TRUE(IsWritableFile(file.c_str()));
    ::chmod(file.c_str(), 0444);
    // Read-only holds for every user, as the attribute does.
    EXPECT_FALSE(IsWritableFile(file.c_str()));
    EXPECT_TRUE(IsReadableFile(file.c_str()));
    // Stored Windows paths: backslashes separate folders.
    std::string windows = file;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    EXPECT_TRUE(FileExists(windows.c_str()));
}

TEST_F(FilesTest, DrivesAndDirectories) {
    EXPECT_EQ(IsExistingDrive("C"), -1);
    EXPECT_EQ(IsExistingDrive("\\"), 1);
    EXPECT_EQ(IsExistingDrive("/"), 1);
    EXPECT_EQ(IsExistingDrive("C:\\dir"), -1);
    EXPECT_EQ(IsExistingDrive(""), -1);
    // A drive letter names no drive here.
    EXPECT_EQ(IsExistingDrive("C:"), 0);
    EXPECT_EQ(IsExistingDrive("c:\\"), 0);
    EXPECT_FALSE(DirectoryExists("C:\\"));
    EXPECT_TRUE(DirectoryExists("\\"));
    EXPECT_TRUE(DirectoryExists(root.c_str()));
    EXPECT_TRUE(DirectoryExists((root + "\\").c_str()));
    EXPECT_FALSE(DirectoryExists(Write("f").c_str()));
    EXPECT_TRUE(IsUsableDirectory(root.c_str()));
    EXPECT_FALSE(IsUsableDirectory((root + "/missing").c_str()));
}

TEST_F(FilesTest, CreatesMissingFoldersOnly) {
    const std::string deep = root + "\\one/two\\three";
    EXPECT_TRUE(CreateDirectoryPath(deep.c_str()));
    EXPECT_TRUE(fs::is_directory(root + "/one/two/three"));
    // All there already: true, nothing new.
    const auto before = fs::last_write_time(root + "/one");
    EXPECT_TRUE(CreateDirectoryPath((root + "/one/two/").c_str()));
    EXPECT_EQ(fs::last_write_time(root + "/one"), before);
    // A file in the way.
    Write("blocker");
    EXPECT_FALSE(CreateDirectoryPath((root + "/blocker/sub").c_str()));
    EXPECT_FALSE(CreateDirectoryPath(nullptr));
    // A drive is never made into a folder.
    const std::string cwd = fs::current_path();
    fs::current_path(root);
    EXPECT_FALSE(CreateDirectoryPath("Q:\\made"));
    EXPECT_FALSE(fs::exists(root + "/Q:"));
    fs::current_path(cwd);
}

TEST_F(FilesTest, ListsMatchingEntries) {
    Write("a.dsn");
    Write("B.DSN");
    Write("c.txt");
    fs::create_directory(root + "/sub.dsn");
    EXPECT_EQ(TakeList(ListMatchingFiles((root + "/*.dsn").c_str())),
              (std::set<std::string>{root + "/a.dsn", root + "/B.DSN", root + "/sub.dsn"}));
    EXPECT_EQ(TakeList(ListMatchingFiles((root + "\\?.txt").c_str())),
              (std::set<std::string>{root + "\\c.txt"}));
    EXPECT_EQ(TakeList(ListMatchingFiles((root + "/*.*").c_str())).size(), 4u);
    EXPECT_TRUE(TakeList(ListMatchingFiles((root + "/*.none").c_str())).empty());
    EXPECT_EQ(ListMatchingFiles("*.dsn"), nullptr);  // no folder
    EXPECT_EQ(ListMatchingFiles((root + "/missing/*").c_str()), nullptr);
    test::AssertRecorder rec;
    EXPECT_EQ(ListMatchingFiles(nullptr), nullptr);
    EXPECT_TRUE(rec.Raised("cmn/MorvelLib"));
}

TEST_F(FilesTest, ViewerGetsThePathAsOneArgumentNeverThroughAShell) {
    // Someone is there to look at what the viewer shows.
    test::ScriptedMessageBoxes user;
    // The viewer writes each argument it gets on a line of its own.
    const std::string out = root + "/args";
    const std::string viewer =
        Write("viewer.sh", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > " + out + "\n");
    ::chmod(viewer.c_str(), 0755);
    ConfigMgr config;
    config.SetText(ConfigMgr::kViewerPath, viewer);
    SetConfigMgr(&config);
    const std::string marker = root + "/pwned";
    const std::string hostile = "a b\"; touch " + marker + "; echo \"$(touch " + marker + ").dsn";
    EXPECT_TRUE(OpenFileInViewer(hostile.c_str()));
    std::string lines;
    for (int i = 0; i < 200 && lines.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        lines.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(lines, hostile + "\n");
    EXPECT_FALSE(fs::exists(marker));
    SetConfigMgr(nullptr);
}

// Headless, the configured viewer was started for a log nobody would see.
TEST_F(FilesTest, WithNobodyThereNoViewerStartsAndTheFileGoesToStandardError) {
    const std::string started = root + "/started";
    const std::string viewer = Write("viewer.sh", "#!/bin/sh\ntouch " + started + "\n");
    ::chmod(viewer.c_str(), 0755);
    ConfigMgr config;
    config.SetText(ConfigMgr::kViewerPath, viewer);
    SetConfigMgr(&config);
    const std::string log = Write("board.ERR", "Error, line 41: Syntax error\r\n1 errors\n");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(OpenFileInViewer(log.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error, line 41: Syntax error\n1 errors\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(started));
    SetConfigMgr(nullptr);
}

TEST_F(FilesTest, ViewerThatCannotStartFails) {
    ConfigMgr config;
    config.SetText(ConfigMgr::kViewerPath, root + "/no-such-viewer");
    SetConfigMgr(&config);
    test::ScopedResourceStrings res{{5001, "Error %d"}, {5251, "No viewer %s"}};
    test::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(OpenFileInViewer("file.dsn"));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "No viewer " + root + "/no-such-viewer");
    SetConfigMgr(nullptr);
}

// A program without a configuration (a tool, a batch run) starts the setting's default viewer.
TEST_F(FilesTest, WithoutAConfigurationTheDefaultViewerIsStarted) {
    test::ScopedResourceStrings res{
        {5001, "Error %d"}, {2366, root + "/default-viewer"}, {5251, "No viewer %s"}};
    test::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(OpenFileInViewer("file.dsn"));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "No viewer " + root + "/default-viewer");
}

TEST_F(FilesTest, FindsFilesInTheStoredFolderThenTheCurrentOne) {
    test::ScopedTempConfig home;
    Write("lib.cfg");
    fs::create_directory(root + "/stored");
    Write("stored/lib.cfg");
    Write("stored/only.cfg");
    const std::string cwd = fs::current_path();
    fs::current_path(root);
    EXPECT_EQ(FindFileOnPath("Lib", "LIB", "C:\\somewhere\\lib.cfg"), root + "/lib.cfg");
    ASSERT_TRUE(plat::WriteWinIniString("Lib", "LIB-PATH", root + "/stored"));
    EXPECT_EQ(FindFileOnPath("Lib", "LIB", "C:\\somewhere\\lib.cfg"), root + "/stored/lib.cfg");
    EXPECT_EQ(FindFileOnPath("Lib", "OTHER", "only.cfg"), "only.cfg");
    EXPECT_EQ(FindFileOnPath("Lib", "LIB", "D:\\none.cfg"), "D:\\none.cfg");
    fs::current_path(cwd);
}

TEST_F(FilesTest, ExplainsAFailedOpen) {
    const std::string existing = Write("held.dsn");
    struct Case {
        std::string path;
        bool checkExisting;
        int error;
        int32_t id;
    };
    const Case cases[] = {
        {"Z:\\board.dsn", false, ENOENT, kFileNoDrive},
        {root + "/missing/board.dsn", false, ENOENT, kFileNoFolder},
        {root + "/bad|name.dsn", false, ENOENT, kFileBadName},
        {root + "/new.dsn", false, ENOENT, kFileMissing},
        {existing, true, EACCES, kFileAccess},
        {existing, false, EACCES, kFileOpenDenied},
        {existing, false, ENOMEM, kFileNoMemory},
        {existing, false, EMFILE, kFileTooManyOpen},
        {existing, false, EIO, kFileOpenFailed},
    };
    for (const Case& c : cases) {
        errno = c.error;
        CheckFilePath(c.path.c_str(), false, nullptr, c.checkExisting);
        EXPECT_EQ(LastFileCheckId, c.id) << c.path;
    }
    ::chmod(existing.c_str(), 0444);
    errno = EACCES;
    CheckFilePath(existing.c_str(), false, nullptr, true);
    EXPECT_EQ(LastFileCheckId, kFileReadOnly);
}

TEST_F(FilesTest, ExplainsFailedWritesReadsAndCloses) {
    const std::string file = Write("out.dsn");
    errno = EIO;
    CheckFileWriteError(file.c_str(), false, nullptr);
    EXPECT_EQ(LastFileCheckId, kFileWriteFailed);
    CheckFileCloseError(file.c_str(), false, nullptr);
    EXPECT_EQ(LastFileCheckId, kFileCloseFailed);
    errno = EACCES;
    CheckFileWriteError(file.c_str(), false, nullptr);
    EXPECT_EQ(LastFileCheckId, kFileAccess);
    errno = EACCES;
    CheckFileWriteError((root + "/gone.dsn").c_str(), false, nullptr);
    EXPECT_EQ(LastFileCheckId, kFileOpenDenied);
    ::chmod(file.c_str(), 0444);
    CheckFileCloseError(file.c_str(), false, nullptr);
    EXPECT_EQ(LastFileCheckId, kFileReadOnly);
    CheckFileWriteError("Y:\\out.dsn", false, nullptr);
    EXPECT_EQ(LastFileCheckId, kFileNoDrive);

    CheckFileReadError(file.c_str(), false, nullptr, false);
    EXPECT_EQ(LastFileCheckId, kFileReadFailed);
    CheckFileReadError(file.c_str(), false, nullptr, true);
    EXPECT_EQ(LastFileCheckId, kFileReadError);
    ::chmod(file.c_str(), 0);
    CheckFileReadError(file.c_str(), false, nullptr, true);
    EXPECT_EQ(LastFileCheckId, kFileAccess);
}

TEST_F(FilesTest, ReportNamesThePartOfThePath) {
    test::ScopedResourceStrings res{{5001, "Error %d"},
                                    {kFileBadName, "bad name %s"},
                                    {kFileNoFolder, "no folder %s (%s)"},
                                    {kFileNoDrive, "no drive %s"},
                                    {kFileWriteFailed, "cannot write %s"}};
    test::ScriptedMessageBoxes boxes;
    const int owner = 0;
    const auto* dialog = reinterpret_cast<const plat::Window*>(&owner);
    const struct {
        int32_t id;
        const char* path;
        const char* text;
    } cases[] = {
        {kFileBadName, "C:\\a\\b|c.dsn", "bad name b|c.dsn"},
        {kFileNoFolder, "C:\\a\\b.dsn", "no folder C:\\a\\ (\\a\\)"},
        {kFileNoDrive, "Z:\\b.dsn", "no drive Z:"},
        {kFileNoDrive, "/b.dsn", "no drive /b.dsn"},  // no drive part: the whole path
        {kFileWriteFailed, "/x/b.dsn", "cannot write /x/b.dsn"},
    };
    for (const auto& c : cases) {
        LastFileCheckId = c.id;
        ReportFileCheck(c.path, dialog);
        ASSERT_EQ(boxes.Count(), 1u) << c.path;
        EXPECT_EQ(boxes.Last().text, c.text);
        EXPECT_EQ(boxes.Last().owner, dialog);
        boxes.Clear();
    }
    // Without a dialog, or with nothing found, nothing is shown.
    LastFileCheckId = kFileBadName;
    ReportFileCheck("a", nullptr);
    LastFileCheckId = 0;
    ReportFileCheck("a", dialog);
    EXPECT_EQ(boxes.Count(), 0u);
    // A check asked to report shows its message.
    errno = EIO;
    CheckFileWriteError((root + "/w.dsn").c_str(), true, dialog);
    EXPECT_EQ(boxes.Count(), 1u);
    test::AssertRecorder rec;
    LastFileCheckId = 1234;
    ReportFileCheck("x", nullptr);
    EXPECT_TRUE(rec.Raised("cmn/MorvelLib"));
}
