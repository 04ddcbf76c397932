// The configuration manager: defaults, loading and saving through the settings file, copies
// and the expansion of file-name templates.
#include "cmn/shell/ConfigMgr.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScopedSettingsFile.h"

namespace {

// Every key is named "K" and its id; the text defaults and template variables have texts.
class ConfigMgrTest : public testing::Test {
protected:
    // Keys in the settings file are found by the text of their string resource, so the names must
    // be in the module before a test calls Load or Save.
    ConfigMgrTest() {
        for (const auto& entry : ConfigMgr::kFlagTable) {
            Name(entry.keyId);
        }
        for (const auto& entry : ConfigMgr::kIntegerTable) {
            Name(entry.keyId);
        }
        for (const auto& entry : ConfigMgr::kTextTable) {
            Name(entry.keyId);
        }
        // These ids are named by hand instead of from a table; 30001 is the one the tests use for
        // a file-name template.
        for (const uint32_t id : {7361, 7362, 7364, 7365, 7366, 7369, 7370, 7371, 7372, 30001}) {
            Name(id);
        }
        // Texts without the K prefix are values, not keys: 2029 is the default of text 0, 2366
        // that of the viewer path and 25208 that of the output folder. The last three are the
        // variables a template may contain.
        strings_.Module().SetString(2029, "one");
        strings_.Module().SetString(2366, "xdg-open");
        strings_.Module().SetString(16146, "three");
        strings_.Module().SetString(16147, "four");
        strings_.Module().SetString(25208, "(none)");
        strings_.Module().SetString(25201, "<Title>");
        strings_.Module().SetString(25202, "<Folder>");
        strings_.Module().SetString(25203, "<Output>");
    }
    void Name(uint32_t id) { strings_.Module().SetString(id, "K" + std::to_string(id)); }

    test::ScopedResourceStrings strings_{};
};

TEST_F(ConfigMgrTest, LoadTakesStoredValuesAndDefaultsForTheRest) {
    test::ScopedSettingsFile settings(
        "[Brasca]\nK7386=1\nK7390=\nK7393=55\nK7383=/usr/bin/viewer\nK7370=0.5\nK7366=40\n"
        "K7362=0 0 0\nK7372=2\n");
    ConfigMgr config;
    // Raised by hand so that the check after Load can tell that loading clears it.
    config.m_bModified = 1;
    config.Load();
    EXPECT_EQ(config.m_bModified, 0);
    EXPECT_EQ(config.GetFlag(1), 1);
    // The file has no line for this flag, so the default applies, just as it does for an integer
    // whose line is empty.
    EXPECT_EQ(config.GetFlag(0), 1);     // default
    EXPECT_EQ(config.GetInteger(1), 3);  // empty value: default
    EXPECT_EQ(config.GetInteger(3), 55);
    EXPECT_EQ(config.GetText(ConfigMgr::kViewerPath), "/usr/bin/viewer");
    EXPECT_EQ(config.GetText(0), "one");
    EXPECT_EQ(config.GetText(ConfigMgr::kOutputFolder), "(none)");
    // A zoom factor of 1 or less is ignored.
    EXPECT_FLOAT_EQ(config.m_fZoomFactor, 2.0f);
    EXPECT_EQ(config.m_nOption7366, 40);
    EXPECT_EQ(config.m_nDisplayUnits, 2);
    // Three numbers: flags 1, 3 and 5 from the file, flag 7 back on.
    const uint8_t expected[8] = {1, 0, 0, 0, 0, 0, 0, 1};
    // With `0 0 0` stored, flags 0 and 7 alone come out as 1. Flag 7 is on after loading although
    // no stored number asks for it.
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(config.GetOptionFlag(i), expected[i]) << i;
    }
}

TEST_F(ConfigMgrTest, SaveWritesOnlyAfterAChangeAndReadsBack) {
    test::ScopedSettingsFile settings;
    ConfigMgr config;
    config.Load();
    config.Save();
    // Nothing was changed after Load, so Save leaves the file as it was, with the section line and
    // no keys.
    EXPECT_EQ(settings.Text(), "[Brasca]\n");

    config.SetInteger(ConfigMgr::kMmDecimals, 5);
    config.SetText(ConfigMgr::kViewerPath, "evince");
    config.m_fZoomFactor = 3.5f;
    config.SetFileNameTemplate(30001, "<Folder><Title>.txt");
    // Save goes by this flag. Writing a field such as m_fZoomFactor directly does not raise it, so
    // code that does so has to raise it as well.
    config.m_bModified = 1;
    config.Save();
    EXPECT_EQ(config.m_bModified, 0);
    const std::string text = settings.Text();
    EXPECT_NE(text.find("K7394=5\n"), std::string::npos);
    // Fractions are stored with six decimals, so 3.5 becomes `3.500000`.
    EXPECT_NE(text.find("K7370=3.500000\n"), std::string::npos);
    EXPECT_NE(text.find("K30001=<Folder><Title>.txt\n"), std::string::npos);
    // Read but never written.
    EXPECT_EQ(text.find("K7362="), std::string::npos);
    EXPECT_EQ(text.find("K7369="), std::string::npos);

    // A second object starts without the values set above, so what it returns must have come from
    // the file.
    ConfigMgr again;
    again.Load();
    EXPECT_EQ(again.GetInteger(ConfigMgr::kMmDecimals), 5);
    EXPECT_EQ(again.GetText(ConfigMgr::kViewerPath), "evince");
    EXPECT_FLOAT_EQ(again.m_fZoomFactor, 3.5f);
}

TEST_F(ConfigMgrTest, WithoutSettingsFileLoadGivesDefaults) {
    ConfigMgr config;
    // Set before Load to show that loading replaces it: without a file, entry 4 goes back to its
    // default of 3 and does not keep the 9.
    config.SetInteger(4, 9);
    config.Load();
    EXPECT_EQ(config.GetInteger(4), 3);
    EXPECT_EQ(config.GetText(ConfigMgr::kViewerPath), "xdg-open");
    EXPECT_EQ(config.GetRotationStep(), 450);
}

TEST_F(ConfigMgrTest, CopyToCarriesTemplatesOnlyToAnotherObject) {
    ConfigMgr config;
    config.Load();
    config.SetFileNameTemplate(30001, "a");
    config.m_nDisplayUnits = 3;
    config.m_bModified = 1;
    ConfigMgr copy;
    // The copy takes over the modified flag too, so saving the copy would write just as saving the
    // original would.
    ASSERT_TRUE(config.CopyTo(copy));
    std::string text;
    ASSERT_TRUE(copy.FindFileNameTemplate(30001, text));
    EXPECT_EQ(text, "a");
    EXPECT_EQ(copy.m_nDisplayUnits, 3);
    EXPECT_EQ(copy.m_bModified, 1);
    EXPECT_EQ(copy.GetText(ConfigMgr::kViewerPath), "xdg-open");
    // Copying onto itself counts as success.
    EXPECT_TRUE(config.CopyTo(config));
    EXPECT_FALSE(copy.FindFileNameTemplate(30002, text));
}

TEST_F(ConfigMgrTest, FileNameTemplates) {
    ConfigMgr config;
    config.Load();
    struct Case {
        const char* pattern;
        // Decides whether `<Output>` can be filled in. The `(none)` text means that no folder is
        // set, in capitals too, and a template that uses `<Output>` then fails; templates without
        // it do not mind.
        const char* output;  // text table entry 4
        bool ok;
        const char* expanded;
    };
    // The design path gives the folder `C:\x\` and the title `board`. Variable names match in any
    // letter case, and an unknown one such as `<Unknown>` stays as written. A `>` without its `<`,
    // or a `<` inside another, makes the expansion fail. A last `<` that is never closed just ends
    // the text, so `keep<Title` gives `keep`.
    const Case cases[] = {
        // The folder value ends in a backslash already, so the result holds two.
        {"<Folder>\\out.txt", "(none)", true, "C:\\x\\\\out.txt"},
        {"<title>.drl", "(none)", true, "board.drl"},
        {"<Output><Title>.odb", "D:\\cam\\", true, "D:\\cam\\board.odb"},
        {"<Output><Title>.odb", "(NONE)", false, ""},
        {"<Unknown>-<Title>", "(none)", true, "<Unknown>-board"},
        {"a>b", "(none)", false, ""},
        {"<Fol<der>", "(none)", false, ""},
        {"keep<Title", "(none)", true, "keep"},
        {"", "(none)", false, ""},
    };
    for (const Case& c : cases) {
        config.SetFileNameTemplate(30001, c.pattern);
        config.SetText(ConfigMgr::kOutputFolder, c.output);
        // Compared on success alone; after a failure just the return value counts.
        std::string text = "untouched";
        EXPECT_EQ(config.ExpandFileNameTemplate(30001, "C:\\x\\board.pcb", text), c.ok)
            << c.pattern;
        if (c.ok) {
            EXPECT_EQ(text, c.expanded) << c.pattern;
        }
    }
    std::string text;
    // No template was ever set for this id, which fails in the same way as an empty one.
    EXPECT_FALSE(config.ExpandFileNameTemplate(30002, "C:\\x\\board.pcb", text));
}

TEST_F(ConfigMgrTest, BadIndicesAreReported) {
    ConfigMgr config;
    test::AssertRecorder rec;
    // The last valid index is 7, so 8 is the first bad one. Each of the three calls returns 0 and
    // raises one report, which makes the count of 3 below.
    EXPECT_EQ(config.GetOptionFlag(8), 0);
    EXPECT_EQ(config.GetInteger(5), 0);
    char buffer[4];
    EXPECT_EQ(config.GetString(6, buffer, sizeof buffer), 0);
    EXPECT_EQ(rec.Count(), 3u);
}

}  // namespace
