// The recent-file list: its order and size, its profile entries, its items in the menu, and
// reopening through its commands.
#include "platform/framework/RecentFileList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/framework/Menu.h"
#include "platform/system/ProfileFile.h"
#include "tests/platform/framework/FrameworkFixture.h"
#include "tests/support/ScopedResourceModule.h"

namespace {

using namespace fwtest;

// After the first three adds the list is a, b, since the second a moves to the front instead of
// repeating. Then c goes before them and d pushes out b, the oldest. Dots in a path are resolved
// before it is stored, so c and d appear in their short form.
TEST(RecentFileList, KeepsTheLastOpenedFirstWithoutRepeatsAndDropsTheOldestWhenFull) {
    RecentFileList list(3);
    for (const char* path : {"/d/a.pcb", "/d/b.pcb", "/d/a.pcb", "/d/./c.pcb", "/d/e/../d.pcb"}) {
        list.Add(path);
    }
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"/d/d.pcb", "/d/c.pcb", "/d/a.pcb"}));
    // An empty path is ignored and does not push out an entry.
    list.Add("");
    EXPECT_EQ(list.Count(), 3u);
    // Positions count from 0, so this removes c, the middle of three.
    list.Remove(1);
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"/d/d.pcb", "/d/a.pcb"}));
    // A relative name is taken from the working folder.
    list.Add("x.pcb");
    EXPECT_EQ(list.Path(0), (std::filesystem::current_path() / "x.pcb").string());
    // A position past the end gives an empty path.
    EXPECT_EQ(list.Path(7), "");
}

TEST(RecentFileList, MenuTextsNumberTheEntriesShortenLongFoldersAndDoubleAmpersands) {
    RecentFileList list(10);
    const std::string deep = "/home/user/projects/customers/acme/boards/revision-c/main.pcb";
    list.Add(deep);
    list.Add("/work/R&D/amp.pcb");
    list.Add("/work/here.pcb");
    // Ten adds just fill the list. These seven take positions 6 down to 0, which leaves here.pcb
    // at 7, the ampersand path at 8 and the deep one, added first, at 9.
    for (int i = 0; i < 7; ++i) {
        list.Add("/f/" + std::to_string(i) + ".pcb");
    }
    EXPECT_EQ(list.MenuText(0, "/"), "&1 /f/6.pcb");
    // The second argument is the working folder; a file directly in it is shown by name alone.
    EXPECT_EQ(list.MenuText(7, "/work"), "&8 here.pcb");  // in the working folder
    // A single ampersand would mark a shortcut letter in a menu, so one in a path is doubled to be
    // shown as itself.
    EXPECT_EQ(list.MenuText(8, "/"), "&9 /work/R&&D/amp.pcb");
    const std::string shown = list.MenuText(9, "/");
    // The tenth entry has 0 as its shortcut, and its prefix is four characters long. What follows
    // is the path, which alone must fit kShownLength.
    EXPECT_EQ(shown.substr(0, 4), "1&0 ");
    EXPECT_LE(shown.size() - 4, RecentFileList::kShownLength);
    // The cut comes out of the middle: the first folder and the end with the file name stay, and
    // dots replace what lies between.
    EXPECT_EQ(shown.substr(4, 10), "/home/.../");
    EXPECT_EQ(shown.substr(shown.size() - 20), "/revision-c/main.pcb");
}

class RecentFilesTest : public FrameworkTest {
protected:
    void SetUp() override {
        // The base fixture sets up first, because the lines below use its application and main
        // window. The two files must exist before a test opens them.
        FrameworkTest::SetUp();
        app.SetProfilePath(profile.string());
        std::ofstream(folder / "a.pcb") << "a";
        std::ofstream(folder / "b.pcb") << "b";
        auto menu = std::make_unique<Menu>();
        Menu* file = menu->AppendPopup("&File");
        file->AppendCommand(57601, "&Open...");
        // The command gets a handler that does nothing, so that the menu update finds it usable
        // and does not disable it.
        main->MapCommand(57601, [] {});
        file->AppendSeparator();
        // This item marks the place of the list. The entries take its place when there are some,
        // and it comes back disabled when there are none.
        file->AppendCommand(kCommandRecentFile, "Recent File");
        file->AppendSeparator();
        file->AppendCommand(57665, "E&xit");
        main->SetMenuBar(std::move(menu));
    }
    void TearDown() override {
        FrameworkTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    // The texts of the File menu's items, with a "-" for a disabled one.
    std::vector<std::string> FileMenu() {
        // The entries get into the menu only in this update, so it has to run before the texts are
        // read.
        main->UpdateCommandUi();
        std::vector<std::string> texts;
        const Menu& file = *main->MenuBar()->Submenu(0);
        for (size_t i = 0; i < file.Count(); ++i) {
            texts.push_back((file.Item(i).enabled ? "" : "-") + file.Item(i).text);
        }
        return texts;
    }
    std::string Entry(const char* name) { return (folder / name).string(); }

    // These three members are set in the order they stand: the last one creates the folder, so it
    // must follow the path it uses. The process id keeps test programs running side by side out of
    // each other's files.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("recent-" + std::to_string(::getpid()));
    std::filesystem::path profile = folder / "settings.ini";
    bool made = std::filesystem::create_directories(folder);
};

TEST_F(RecentFilesTest, OpenedFilesFillTheMenuAndReopenFromItThroughTheApplication) {
    app.LoadRecentFileList(4);
    EXPECT_EQ(FileMenu(), (std::vector<std::string>{"&Open...", "", "-Recent File", "", "E&xit"}));
    ASSERT_NE(Open(Entry("a.pcb")), nullptr);
    ASSERT_NE(Open(Entry("b.pcb")), nullptr);
    EXPECT_EQ(FileMenu(), (std::vector<std::string>{"&Open...", "", "&1 " + Entry("b.pcb"),
                                                    "&2 " + Entry("a.pcb"), "", "E&xit"}));
    // The second entry's command opens its file again and puts it first.
    app.CloseAllDocuments();
    // Closing the documents leaves the list as it was; clearing the log leaves only the reopening
    // to be compared.
    log.clear();
    EXPECT_TRUE(main->ExecuteCommand(kCommandRecentFile + 1));
    EXPECT_EQ(log, (std::vector<std::string>{"open " + Entry("a.pcb")}));
    EXPECT_EQ(app.GetRecentFileList()->Path(0), Entry("a.pcb"));

    // A file that no longer opens leaves the list; the empty list shows its placeholder again.
    failNextOpen = true;
    // The list is now a, b. Taking the second entry first leaves a at position 0 for the next
    // command. Both commands count as handled although the opening fails.
    EXPECT_TRUE(main->ExecuteCommand(kCommandRecentFile + 1));
    EXPECT_TRUE(main->ExecuteCommand(kCommandRecentFile));
    EXPECT_EQ(app.GetRecentFileList()->Count(), 0u);
    EXPECT_EQ(FileMenu(), (std::vector<std::string>{"&Open...", "", "-Recent File", "", "E&xit"}));
}

TEST_F(RecentFilesTest, TheProfileKeepsTheListAcrossRunsAndSkipsWhatIsNoEntry) {
    // Of five entries two survive: the second is empty, the third repeats the first and the fourth
    // is a path of 5001 characters. Skipping them closes the gaps without changing the order.
    ProfileWriteString(profile.string(), RecentFileList::kSection, "File1", Entry("b.pcb"));
    ProfileWriteString(profile.string(), RecentFileList::kSection, "File2", "");
    ProfileWriteString(profile.string(), RecentFileList::kSection, "File3", Entry("b.pcb"));
    ProfileWriteString(profile.string(), RecentFileList::kSection, "File4",
                       "/" + std::string(5000, 'x'));
    ProfileWriteString(profile.string(), RecentFileList::kSection, "File5", Entry("a.pcb"));
    app.LoadRecentFileList(10);
    EXPECT_EQ(app.GetRecentFileList()->Paths(),
              (std::vector<std::string>{Entry("b.pcb"), Entry("a.pcb")}));
    app.GetRecentFileList()->Remove(0);
    // Saving numbers the entries from File1 again and removes the keys beyond the last one. Left
    // in place, they would bring the removed file back at the next load.
    app.SaveRecentFileList();
    EXPECT_EQ(ProfileReadString(profile.string(), RecentFileList::kSection, "File1"),
              Entry("a.pcb"));
    for (const char* key : {"File2", "File3", "File4", "File5"}) {
        EXPECT_FALSE(ProfileReadString(profile.string(), RecentFileList::kSection, key)) << key;
    }
}

}  // namespace
