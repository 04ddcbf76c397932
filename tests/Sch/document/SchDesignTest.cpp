// A new schematic design: its text styles, sheets, workspace, managers, settings and title
// sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "cmn/database/EcoMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/text/T3Font.h"
#include "cmn/util/MorvelArray.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using test::NewSchematic;

TEST(SchDesign, ANewDesignHasItsStylesSheetsWorkspaceAndManagers) {
    NewSchematic s;
    ASSERT_TRUE(s.created);
    SchDesign& d = *s.design;
    const struct {
        int index;
        const char* name;
        int height;
    } styles[] = {{1, "(PinStyle)", 91}, {2, "(PartStyle)", 137}, {3, "(WireStyle)", 60},
                  {4, "(PortStyle)", 60}};
    for (const auto& st : styles) {
        auto* style = dynamic_cast<TextStyle*>(d.GetTextStyles().GetByIndex(static_cast<uint16_t>(st.index)));
        ASSERT_NE(style, nullptr) << st.name;
        EXPECT_EQ(style->GetNameString(), st.name);
        EXPECT_FALSE(style->IsTrueTypeAllowed()) << st.name;
        ASSERT_NE(style->GetStrokeFont(), nullptr);
        EXPECT_EQ(style->GetHeight(), MilsToUnits(st.height)) << st.name;
    }
    auto* trueType = dynamic_cast<TextStyle*>(d.GetTextStyles().GetByIndex(5));
    ASSERT_NE(trueType, nullptr);
    EXPECT_TRUE(trueType->IsTrueTypeShown());
    EXPECT_NE(d.GetFallbackStyles().FindByNameNoCase("(DefAuLT)"), nullptr);
    EXPECT_EQ(s.Numbers(), (std::vector<int>{0, 1}));
    EXPECT_EQ(s.Sheets().GetSheet(0)->GetNameString(), "MultiLayerSheet");
    EXPECT_FALSE(s.Sheets().GetSheet(0)->IsVisible());
    EXPECT_TRUE(s.Sheets().GetSheet(1)->IsVisible());
    EXPECT_EQ(s.Sheets().GetCurrentLayerNumber(), 1);
    EXPECT_EQ(d.workspaceWidth, MilsToUnits(11000));
    EXPECT_EQ(d.workspaceHeight, MilsToUnits(8500));
    EXPECT_EQ(d.junctionSize, 50800);
    EXPECT_EQ(d.junctionPrintSize, 50800);
    EXPECT_FALSE(d.IsModified());
    ASSERT_NE(d.ecoMgr, nullptr);
    EXPECT_TRUE(d.ecoMgr->IsRecording());
    EXPECT_FALSE(d.DoSave("x.sch", true));
    // The stand-ins of managers whose owners come later.
    EXPECT_NE(d.netMgr, nullptr);
    EXPECT_NE(d.GetCurrentTool(), nullptr);
    EXPECT_NE(d.variantsMgr, nullptr);
    EXPECT_NE(d.reportMgr, nullptr);
    EXPECT_EQ(d.printMgr, nullptr);
    EXPECT_EQ(d.rulesCheckMgr, nullptr);
    EXPECT_EQ(d.designManagerView, nullptr);
}

TEST(SchDesign, TheWorkspaceKeyNeedsTwoLengthsOfOneToSixtyInches) {
    const struct {
        const char* value;
        int widthMils;
        int heightMils;
    } cases[] = {
        {"20000mil,15000mil", 20000, 15000}, {"11000mil", 11000, 8500},
        {"20000mil,tall", 11000, 8500},      {"0mil,5000mil", 11000, 8500},
        {"-5mil,5000mil", 11000, 8500},      {"70000mil,5000mil", 11000, 8500},
    };
    for (const auto& c : cases) {
        NewSchematic s(std::string("[Brasca]\nSchWorkspace=") + c.value + "\n");
        ASSERT_TRUE(s.created) << c.value;
        EXPECT_EQ(s.design->workspaceWidth, MilsToUnits(c.widthMils)) << c.value;
        EXPECT_EQ(s.design->workspaceHeight, MilsToUnits(c.heightMils)) << c.value;
    }
}

TEST(SchDesign, DesignSettingsShowTheTitleSheetAndWriteTheWorkspace) {
    NewSchematic on("[Brasca]\nShowTitleSheet=On\n");
    EXPECT_EQ(on.design->displayTitleSheet, 1);
    NewSchematic off("[Brasca]\nShowTitleSheet=yes\n");
    EXPECT_EQ(off.design->displayTitleSheet, 0);
    off.design->SaveDesignSettings();
    const std::string text = off.Settings().Text();
    EXPECT_NE(text.find("SchWorkspace=27940000app,21590000app"), std::string::npos) << text;
    EXPECT_NE(text.find("ShowTitleSheet=Off"), std::string::npos) << text;
    // A title sheet without a file name loses the key.
    off.Settings().File().WriteStringById(7813, "old.sch");
    off.design->SetTitleSheet(new TitleSheet());
    off.design->SaveDesignSettings();
    EXPECT_EQ(off.Settings().Text().find("TitleSheetFile"), std::string::npos);
}

TEST(SchDesign, ClosingADesignDeletesTheObjectsOfItsSheets) {
    // The sanitizer's leak check is the test: the objects belong to the sheets' indexes.
    NewSchematic s;
    ASSERT_TRUE(s.created);
    for (int n = 2; n < 5; ++n) {
        ASSERT_TRUE(s.Sheets().AddSheet(test::NewSheet(n, "", *s.design)));
        for (int i = 0; i < 3; ++i) {
            auto* line = new Line(254, 0);
            line->SetEnds(1000 * (i + 1), 1000, 254000, 254000, 254);
            line->SetLayer(static_cast<int16_t>(n));
            line->UpdateBounds();
            ASSERT_TRUE(s.Sheets().GetSheet(n)->GetLocator()->Insert(line));
        }
    }
}

TEST(SchDesign, TitleSheetFilesAreCheckedBeforeTheirDrawingIsRead) {
    NewSchematic s;
    ASSERT_TRUE(s.created);
    test::ScriptedMessageBoxes boxes;
    test::TempPath refused(".sch");
    test::TempPath text(".sch");
    {
        FILE* f = std::fopen(refused.c_str(), "wb");
        std::fputs("xxfile", f);
        std::fclose(f);
        f = std::fopen(text.c_str(), "wb");
        std::fputs("hello", f);
        std::fclose(f);
    }
    MorvelArray objects;
    EXPECT_EQ(s.design->ReadObjectsFromFile(refused.c_str(), &objects, nullptr),
              SchDesign::kReadFailed);
    EXPECT_EQ(s.design->ReadObjectsFromFile(text.c_str(), &objects, nullptr),
              SchDesign::kReadFailed);
    EXPECT_FALSE(s.design->LoadTitleSheet("/no/such/title.sch", nullptr));
    EXPECT_EQ(s.design->GetTitleSheet(), nullptr);
    std::string shown;
    for (const auto& box : boxes.Shown()) {
        shown += box.text + "\n";
    }
    EXPECT_NE(shown.find("format is not supported"), std::string::npos) << shown;
    EXPECT_NE(shown.find("is not a binary design file"), std::string::npos) << shown;
    EXPECT_NE(shown.find("cannot be read"), std::string::npos) << shown;
}

TEST(SchDesign, FitTitleSheetInsetsTheFrameOrDeletesASheetThatCannotFit) {
    NewSchematic s;
    ASSERT_TRUE(s.created);
    SchDesign& d = *s.design;
    d.SetTitleSheet(new TitleSheet());
    ASSERT_TRUE(d.FitTitleSheet(true));
    EXPECT_EQ(d.GetTitleSheet()->frameWidth, MilsToUnits(10000));
    EXPECT_EQ(d.GetTitleSheet()->frameHeight, MilsToUnits(7500));
    EXPECT_EQ(d.GetTitleSheet()->origin, AppPoint(MilsToUnits(500), MilsToUnits(500)));
    // Without a drawing a title sheet always fits.
    EXPECT_TRUE(d.TitleSheetFits());
}

TEST(SchDesign, ClearDesignKeepsTheFirstTwoSheetsAndClearsTheModifiedFlag) {
    NewSchematic s;
    ASSERT_TRUE(s.created);
    ASSERT_TRUE(s.Sheets().AddSheet(test::NewSheet(7, "Seven", *s.design)));
    s.design->SetModified();
    ASSERT_TRUE(s.design->ClearDesign());
    EXPECT_EQ(s.Numbers(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(s.design->IsModified());
}

}  // namespace
