// The board configuration read from and written to the settings file.
#include <gtest/gtest.h>

#include <string>

#include "Pcb/options/PcbConfigMgr.h"
#include "cmn/shell/IniFile.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

// Feeds settings text to PcbConfigMgr through an IniFile in a temporary folder, then checks the
// fields after Load and the file's text after Save. LoadFrom publishes the opened file in
// TheIniFile before the configuration sets its defaults and loads. The table tests load several
// times in one fixture, so each pass calls TearDown itself, and the framework calls it once more
// at the end.
class PcbConfigMgrTest : public testing::Test {
protected:
    // Loads a configuration from a settings file holding the lines.
    void LoadFrom(const std::string& lines) {
        folders_.WriteFile("prog/Brasca.INI", "[Brasca]\n" + lines);
        ASSERT_TRUE(ini_.OpenIn("Ombrix", "Brasca", folders_.Folder("prog").string(), "", true));
        // Load and Save take no file argument, so the global must be set before either is called
        // and until TearDown.
        TheIniFile = &ini_;
        config_.InitTables();
        config_.SetDefaults();
        config_.Load();
    }
    void TearDown() override {
        TheIniFile = nullptr;
        ini_.Close();
    }
    std::string Settings() const { return test::ReadFileText(folders_.Root() / "prog/Brasca.INI"); }

    test::ScopedBuiltResourceModule module_{"Brasca"};
    test::ScopedTempConfig folders_;
    IniFile ini_;
    PcbConfigMgr config_;
};

TEST_F(PcbConfigMgrTest, TheLayoutKeyDecidesWhatThePercentageKeyHolds) {
    struct Case {
        const char* lines;
        int32_t layout;
        int32_t count;
        int32_t percentage;
    };
    // Layout 1 makes Option7566 the count and takes the percentage from Option7574. Without the
    // layout key, or with 2, the layout is 0 and Option7566 is the percentage; 101 is out of range
    // and gives 0.
    const Case cases[] = {
        {"Option7566=50\n", 0, 0, 50},
        {"Option7566Layout=1\nOption7566=7\nOption7574=50\n", 1, 7, 50},
        {"Option7566Layout=2\nOption7566=40\n", 0, 0, 40},
        {"Option7566=101\n", 0, 0, 0},
    };
    for (const Case& c : cases) {
        LoadFrom(c.lines);
        EXPECT_EQ(config_.layoutFlag7573, c.layout) << c.lines;
        EXPECT_EQ(config_.count, c.count) << c.lines;
        EXPECT_EQ(config_.percentage, c.percentage) << c.lines;
        TearDown();
        // A fresh object keeps one row's values out of the next.
        config_ = PcbConfigMgr();
    }
}

TEST_F(PcbConfigMgrTest, TheDefaultWorkspaceNeedsTwoLengthsWithinSixtyInches) {
    struct Case {
        const char* value;
        int32_t width;
        int32_t height;
    };
    // Sixty inches are 152400000 units, so 152400001 is one too many. One bad or missing length,
    // or a missing comma, zeroes both.
    const Case cases[] = {
        {"100000,200000", 100000, 200000},
        {"100000 200000", 0, 0},
        {"100000,152400001", 0, 0},
        {",200000", 0, 0},
    };
    for (const Case& c : cases) {
        LoadFrom(std::string("DefaultWorkspace=") + c.value + "\n");
        EXPECT_EQ(config_.defaultWorkspaceWidth, c.width) << c.value;
        EXPECT_EQ(config_.defaultWorkspaceHeight, c.height) << c.value;
        TearDown();
        config_ = PcbConfigMgr();
    }
}

TEST_F(PcbConfigMgrTest, RangesAreKeptAndOnlyTwoBoardKeysAreSaved) {
    LoadFrom("PickCurrentLayerOnly=2\nFixNewRoutes=5\nObstacleMode=4\nPushLevel=2\n"
             "HighlightWholeNet=0\n");
    EXPECT_EQ(config_.pickCurrentLayerOnly, 0);
    EXPECT_EQ(config_.fixNewRoutes, 1);
    EXPECT_EQ(config_.obstacleMode, 1);
    EXPECT_EQ(config_.pushLevel, 2);
    EXPECT_EQ(config_.highlightWholeNet, 0);
    // Level 2 is the last, so the step wraps to 0.
    config_.StepPushLevel();
    EXPECT_EQ(config_.pushLevel, 0);
    config_.pickCurrentLayerOnly = 1;
    // Changed so that a Save that wrote this switch would have something to show.
    config_.routeSwitch7835 = 0;
    config_.Save();
    const std::string settings = Settings();
    EXPECT_NE(settings.find("PickCurrentLayerOnly=1"), std::string::npos) << settings;
    EXPECT_NE(settings.find("HighlightWholeNet=0"), std::string::npos) << settings;
    EXPECT_EQ(settings.find("RouteSwitch"), std::string::npos) << settings;
}

}  // namespace
