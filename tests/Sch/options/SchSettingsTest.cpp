// The schematic viewer's configuration, display, print display and environment settings in
// the settings file.
#include <gtest/gtest.h>

#include <string>

#include "Sch/app/SchEnvironment.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/options/SchCfMgr.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/options/SchPrintDisplayMgr.h"
#include "cmn/shell/LibraryTable.h"
#include "cmn/shell/WinUtil.h"
#include "etc/LibFile.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedSettingsFile.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

class SchSettings : public testing::Test {
protected:
    // Keeps the built resources loaded for the length of each test, since some settings take their
    // key from a resource string.
    test::ScopedBuiltResourceModule resources_{"Selvane"};
};

TEST_F(SchSettings, AFreshConfigurationHasTheSchematicDefaults) {
    test::ScopedSettingsFile file("[Brasca]\n");
    SchCfMgr config;
    // The defaults are set before Load, so a key the file lacks keeps its default. The file here
    // has only its section heading.
    config.InitTables();
    config.SetDefaults();
    config.Load();
    EXPECT_FALSE(config.GetJunctionsAtPorts());
    EXPECT_EQ(config.GetRotationStep(), 900);
    EXPECT_EQ(config.m_nOption7371, 1);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(config.GetOptionFlag(i), i == 5 || i == 6 ? 0 : 1) << i;
    }
    for (const auto& folder : SchCfMgr::kFolderKeys) {
        EXPECT_EQ(config.GetStringSetting(folder.keyId), "<Folder>") << folder.keyId;
    }
    // This file takes over while the first is still in scope; the two are undone in reverse order
    // at the end of the test. Any value but 0 counts as on, so the 5 reads as true.
    test::ScopedSettingsFile on("[Brasca]\nJunctionsAtPorts=5\n");
    SchCfMgr loaded;
    loaded.Load();
    EXPECT_TRUE(loaded.GetJunctionsAtPorts());
    SchCfMgr copy;
    loaded.CopyTo(copy);
    EXPECT_TRUE(copy.GetJunctionsAtPorts());
    test::AssertRecorder asserts;
    // With the option on, applying it raises the assertion, which is why the recorder is set up
    // just before.
    copy.ApplyPortJunctionOption();
    EXPECT_TRUE(asserts.Raised("Sch/SchCfMgr"));
}

TEST_F(SchSettings, DisplayDefaultsDimmingAndMalformedValues) {
    // Each value is broken in its own way: the colour is malformed, the percentage is too large,
    // one column has no width and one has a negative width.
    test::ScopedSettingsFile file(
        "[Brasca]\nLayerColor0=ff ff\nDimPercentage=250\n"
        "PanelColumns0=(Name,120), (Value,80), (Broken), (Negative,-4)\n");
    SchDisplayMgr display;
    EXPECT_EQ(display.BackgroundColor(), 0x000000u);
    EXPECT_EQ(display.SelectionColor(), 0x00FFFFu);
    EXPECT_EQ(display.HighlightRgb(), 0xFFFF00u);
    display.Load();
    for (int kind = 0; kind < 7; ++kind) {
        // The malformed colour changes nothing: every kind keeps its default, here on the highest
        // layer.
        EXPECT_EQ(display.GetLayerColor(999, kind), SchDisplayMgr::kDefaultLayerColors[kind]);
    }
    EXPECT_EQ(display.GetDimPercentage(), 100) << "a percentage beyond 100 is clamped";
    // At 100 per cent a colour turns fully into the background, and at 0 it is left as it is.
    EXPECT_EQ(display.DimColor(0x40C080), display.BackgroundColor());
    display.SetDimPercentage(0);
    EXPECT_EQ(display.DimColor(0x40C080), 0x40C080u);
    // Only the faulty columns are dropped. The good ones keep their order, whatever stands beside
    // them.
    EXPECT_EQ(display.GetColumns(0),
              (SchDisplayMgr::ColumnList{{"Name", 120}, {"Value", 80}}));
    {
        test::AssertRecorder asserts;
        // An index outside the list settings answers 0 and raises the assertion.
        EXPECT_EQ(display.GetListSetting(12), 0);
        EXPECT_TRUE(asserts.Raised("Sch/SchDisplayMgr"));
    }
    // Saving writes nothing unless something changed.
    SchDisplayMgr fresh;
    const std::string before = file.Text();
    fresh.Save();
    EXPECT_EQ(file.Text(), before);
}

TEST_F(SchSettings, PrintSettingsAreBlackOnWhiteAndRoundTrip) {
    test::ScopedSettingsFile file("[Brasca]\n");
    SchPrintDisplayMgr print;
    EXPECT_EQ(print.GetLayerColor(500, 3), 0u);
    EXPECT_EQ(print.BackgroundColor(), 0xFFFFFFu);
    EXPECT_EQ(print.GridColor(), 0xFFFFFFu);
    EXPECT_EQ(print.CoarseGridColor(), 0xFFFFFFu);
    print.SetEveryLayerColor(0x123456);
    print.thinLines = 1;
    print.fullTexts = 1;
    print.printHighlights = 1;
    print.SetObjectColor(4, 0xABCDEF);
    print.Save();
    // A second object reads the file back, so the values cannot simply be those left in the first.
    SchPrintDisplayMgr read;
    read.Load();
    EXPECT_EQ(read.GetLayerColor(999, 6), 0x123456u);
    EXPECT_EQ(read.thinLines, 1);
    EXPECT_EQ(read.fullTexts, 1);
    EXPECT_EQ(read.printHighlights, 1);
    EXPECT_EQ(read.GetObjectColor(4), 0xABCDEFu);
    // No variant name is set, so even mode 2 collects nothing. The list is still emptied, and its
    // null entry shows that what it held before is not kept.
    std::vector<DrawObj*> objects{nullptr};
    read.SetVariantMode(2);
    read.CollectVariantObjects(objects);
    EXPECT_TRUE(objects.empty());
}

TEST_F(SchSettings, EnvironmentMaskBusEntryStyleWireWidthAndLibraries) {
    test::TempPath first(".lib");
    test::TempPath third(".lib");
    // The table opens its libraries as library files: made empty here.
    for (const auto* path : {&first, &third}) {
        // Whatever lies at the path is removed so that Open makes a new library. The object goes
        // out of scope each turn, before the table opens the same path.
        std::remove(path->c_str());
        LibFile made;
        ASSERT_TRUE(made.Open(path->c_str(), FileObj::kReadWrite));
    }
    test::ScopedSettingsFile file("[Brasca]\nDefault Symbol Properties=1\nWireWidth=10mil\nLibrary0=" +
                                  first.str() + "\nLibrary1=/no/such.lib\nLibrary2=" +
                                  third.str() + "\n");
    test::ScriptedMessageBoxes boxes;
    SchEnvironment env;
    env.Load();
    EXPECT_EQ(env.GetBlockMode(35), 0) << "a stored 1 under 2538 reads as 0";
    // 10 mils at 2540 units each.
    EXPECT_EQ(env.GetWireWidth(), 25400);
    EXPECT_EQ(LibraryTable::At(0), first.str());
    // The missing second library is reported in one message and takes no slot, so the third file
    // moves up to index 1.
    EXPECT_EQ(LibraryTable::At(1), third.str());
    EXPECT_EQ(LibraryTable::Count(), 2);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    env.Save();
    const std::string text = file.Text();
    EXPECT_NE(text.find("Library1=" + third.str()), std::string::npos) << text;
    // Saving numbers the libraries as the table holds them, so the old third key must go or the
    // same file would be listed twice.
    EXPECT_EQ(text.find("Library2="), std::string::npos) << text;
    EXPECT_EQ(text.find("no/such"), std::string::npos) << text;
    // The style is read before each step: it starts at 5 without a stored value, then runs through
    // 3 and 4 back to 5.
    int styles[4];
    for (int& style : styles) {
        style = env.GetBusEntryStyle();
        env.NextBusEntryStyle();
    }
    EXPECT_EQ(std::vector<int>(styles, styles + 4), (std::vector<int>{5, 3, 4, 5}));
    // The table is shared by the whole program, so its libraries are closed here rather than left
    // to later tests, and before the temporary paths go.
    LibraryTable::CloseAll();
}

TEST_F(SchSettings, AnUnmodifiedEnvironmentWritesOnlyTheBaseAndSelectionMaskSettings) {
    test::ScopedSettingsFile file("[Brasca]\n");
    SchEnvironment env;
    // Nothing was loaded or changed, so settings that are only saved after a change must not
    // appear in the file.
    env.Save();
    const std::string text = file.Text();
    // A kind of the selection mask is kept under its dialog's title.
    EXPECT_NE(text.find(LoadResString(2811) + "=2"), std::string::npos) << text;
    EXPECT_EQ(text.find("WireWidth"), std::string::npos) << text;
    EXPECT_EQ(text.find("BusEntryStyle"), std::string::npos) << text;
}

TEST_F(SchSettings, TheObjectsAskTheCurrentDisplaySettingsHowToDraw) {
    SchDisplayMgr screen;
    SchDisplayHooks& display = GetSchDisplayHooks();
    // The pointer is put back at the end, because the settings it refers to in between are locals
    // of this test.
    DisplayMgr* previous = TheDisplayMgr;
    TheDisplayMgr = nullptr;
    // Without current schematic settings the objects keep their own defaults.
    EXPECT_TRUE(display.ShowsUnconnectedPins());
    EXPECT_EQ(display.NetNameColor(), SchDisplayHooks().NetNameColor());
    screen.unconnectedEnds = 0;
    screen.thinLines = 1;
    // Six different colours, so that a hook reading the wrong entry is noticed. The checks below
    // cover entries 0, 2, 3 and 4.
    const plat::Colour colours[] = {0x000001, 0x000002, 0x000003, 0x000004, 0x000005, 0x000006};
    for (int i = 0; i < 6; ++i) {
        screen.SetObjectColor(i, colours[i]);
    }
    TheDisplayMgr = &screen;
    EXPECT_FALSE(display.ShowsUnconnectedPins());
    EXPECT_TRUE(display.DrawsTrueWidthLines());
    EXPECT_EQ(display.SymbolGraphicsColor(), 0x000001u);
    EXPECT_EQ(display.UnconnectedPinColor(), 0x000003u);
    EXPECT_EQ(display.SymbolAttributeColor(), 0x000004u);
    EXPECT_EQ(display.NetNameColor(), 0x000005u);
    EXPECT_EQ(display.BackgroundColor(), 0x000000u);
    // Printing draws black on white with its own settings.
    SchPrintDisplayMgr print;
    // Switching the pointer is enough: the same hooks object looks up the current settings at each
    // call and keeps no copy.
    TheDisplayMgr = &print;
    EXPECT_EQ(display.BackgroundColor(), 0xFFFFFFu);
    EXPECT_EQ(display.GetLayerColor(1, 1), 0u);
    TheDisplayMgr = previous;
}

}  // namespace
