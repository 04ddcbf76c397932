// The three-step search for the resource module.
#include "cmn/AApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "cmn/WinUtil.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourceText.h"
#include "platform/system/ConfigPaths.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            saved_ = old;
        }
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { saved_ ? ::setenv(name_, saved_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

class AAppTest : public testing::Test {
protected:
    void SetUp() override { plat::SetResourceSearchFolders({tmp_.Folder("prog").string()}); }
    void TearDown() override { plat::ResetResourceSearchFolders(); }

    void Module(const std::string& name, const char* text) {
        tmp_.WriteFile("prog/" + name, std::string("STRINGTABLE\n2401 \"") + text + "\"\nEND\n");
    }

    test::ScopedTempConfig tmp_;
    ScopedEnv lcAll_{"LC_ALL", nullptr};
    ScopedEnv lcMessages_{"LC_MESSAGES", nullptr};
    ScopedEnv lang_{"LANG", "de_DE.UTF-8"};
    test::ScopedResourceStrings outer_{{2401, "outer"}};
    AApp app_;
};

TEST_F(AAppTest, WinIniValueNamesTheModuleFirst) {
    Module("BrascaDEU.res", "language");
    const auto own = tmp_.WriteFile("elsewhere/mine.res", "STRINGTABLE\n2401 \"named\"\nEND\n");
    ASSERT_TRUE(plat::WriteWinIniString("Ombrix", "Brasca-RSCDLL", own.string()));
    ASSERT_TRUE(app_.LoadResourceModule("Ombrix", "Brasca"));
    EXPECT_EQ(LoadResString(2401), "named");
    app_.ExitInstance();
}

TEST_F(AAppTest, MissingNamedModuleFallsBackToTheLanguageModule) {
    Module("BrascaDEU.res", "language");
    Module("Brascarsc.res", "plain");
    ASSERT_TRUE(plat::WriteWinIniString("Ombrix", "Brasca-RSCDLL", "NoSuch.res"));
    ASSERT_TRUE(app_.LoadResourceModule("Ombrix", "Brasca"));
    EXPECT_EQ(LoadResString(2401), "language");
    app_.ExitInstance();
}

TEST_F(AAppTest, WithoutValueOrLanguageModuleThePlainModuleLoads) {
    Module("BrascaENU.res", "english, not the user's language");
    Module("Brascarsc.res", "plain");
    ASSERT_TRUE(app_.LoadResourceModule("Ombrix", "Brasca"));
    EXPECT_EQ(LoadResString(2401), "plain");
    // Exit frees it and leaves no module current.
    app_.ExitInstance();
    EXPECT_EQ(app_.GetResourceModule(), nullptr);
    EXPECT_EQ(plat::CurrentResourceModule(), nullptr);
}

TEST_F(AAppTest, NoModuleLeavesTheCurrentOneAndSaysSo) {
    Module("SelvaneDEU.res", "other program");
    tmp_.WriteFile("prog/Brascarsc.res", "STRINGTABLE\n2401 unquoted\nEND\n");
    EXPECT_FALSE(app_.LoadResourceModule("Ombrix", "Brasca"));
    EXPECT_EQ(plat::CurrentResourceModule(), &outer_.Module());
    EXPECT_EQ(app_.GetResourceModule(), nullptr);

    test::ScriptedMessageBoxes boxes;
    ShowResourceFileNotLoaded("Brasca");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "Resource File Not Loaded!");
    EXPECT_EQ(boxes.Last().caption, "Brasca");
}

}  // namespace
