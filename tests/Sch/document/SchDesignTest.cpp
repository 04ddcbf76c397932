// A new schematic design: its text styles, sheets, workspace, managers, settings and title
// sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cmn/database/EcoMgr.h"
#include "cmn/database/Locator.h"
#include "Sch/objects/Junction.h"
#include "cmn/files/FileHdr.h"
#include "tests/cmn/fixtures/TextFixtures.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/text/T3Font.h"
#include "cmn/util/MorvelArray.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/Sch/fixtures/TitleBlockFile.h"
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
    // The cast gives null both for an empty slot and for an object that is not a text style, so
    // one assertion covers both. Heights are listed in mils and converted for the comparison, as
    // the design stores them in its own units.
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
    // The odd mix of capitals checks that the fallback style is found whatever the case of its
    // name.
    EXPECT_NE(d.GetFallbackStyles().FindByNameNoCase("(DefAuLT)"), nullptr);
    // Sheet 0 is the hidden multi-layer sheet, and sheet 1 is the visible one a user starts on.
    // Other tests count on both being there from the start.
    EXPECT_EQ(s.Numbers(), (std::vector<int>{0, 1}));
    EXPECT_EQ(s.Sheets().GetSheet(0)->GetNameString(), "MultiLayerSheet");
    EXPECT_FALSE(s.Sheets().GetSheet(0)->IsVisible());
    EXPECT_TRUE(s.Sheets().GetSheet(1)->IsVisible());
    EXPECT_EQ(s.Sheets().GetCurrentLayerNumber(), 1);
    EXPECT_EQ(d.workspaceWidth, MilsToUnits(11000));
    EXPECT_EQ(d.workspaceHeight, MilsToUnits(8500));
    // 50800 units are 20 mil, at 2540 units to the mil.
    EXPECT_EQ(d.junctionSize, 50800);
    EXPECT_EQ(d.junctionPrintSize, 50800);
    // Adding the styles and sheets of a new design must not count as a change by the user.
    EXPECT_FALSE(d.IsModified());
    ASSERT_NE(d.ecoMgr, nullptr);
    EXPECT_TRUE(d.ecoMgr->IsRecording());
    EXPECT_FALSE(d.DoSave("x.sch", true));
    // The stand-ins of managers whose owners come later.
    EXPECT_NE(d.netMgr, nullptr);
    EXPECT_NE(d.GetCurrentTool(), nullptr);
    EXPECT_NE(d.variantsMgr, nullptr);
    EXPECT_NE(d.reportMgr, nullptr);
    EXPECT_NE(d.rulesCheckMgr, nullptr);
    EXPECT_NE(d.printMgr, nullptr);
    EXPECT_EQ(d.designManagerView, nullptr);
}

// The two lengths stand or fall together. In "0mil,5000mil" the height is usable by itself, but
// the bad width makes the design fall back to 11000 by 8500 mil for both. A lone length, a word in
// place of a number, a negative value and 70000 mil, which is 70 inches, end the same way.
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
        // The settings text goes in through the constructor because the workspace is read while
        // the design is being created.
        NewSchematic s(std::string("[Brasca]\nSchWorkspace=") + c.value + "\n");
        ASSERT_TRUE(s.created) << c.value;
        EXPECT_EQ(s.design->workspaceWidth, MilsToUnits(c.widthMils)) << c.value;
        EXPECT_EQ(s.design->workspaceHeight, MilsToUnits(c.heightMils)) << c.value;
    }
}

TEST(SchDesign, DesignSettingsShowTheTitleSheetAndWriteTheWorkspace) {
    NewSchematic on("[Brasca]\nShowTitleSheet=On\n");
    EXPECT_EQ(on.design->displayTitleSheet, 1);
    // "yes" is not taken as on, so the title sheet stays hidden, and the save below writes the
    // setting back as a plain Off.
    NewSchematic off("[Brasca]\nShowTitleSheet=yes\n");
    EXPECT_EQ(off.design->displayTitleSheet, 0);
    off.design->SaveDesignSettings();
    const std::string text = off.Settings().Text();
    // The workspace is saved in design units with the suffix app: 11000 mil times 2540 gives
    // 27940000, and 8500 mil gives 21590000.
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
    // Three sheets with three lines each give nine objects that no line of this test deletes. They
    // go straight into the index of their sheet, which has to free them when the design closes.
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

using test::LineSpanning;
using test::WriteTitleBlock;

// Joins the texts of all boxes, one to a line, so that a test can look for a phrase without
// knowing which box showed it, and can print the lot when a check fails.
std::string ShownText(const test::ScriptedMessageBoxes& boxes) {
    std::string shown;
    for (const auto& box : boxes.Shown()) {
        shown += box.text + "\n";
    }
    return shown;
}

TEST(SchDesign, ATitleBlockFileKeepsItsDrawingOnSheetZeroWithItsTextStyles) {
    NewSchematic s;
    ASSERT_TRUE(s.created);
    SchDesign& d = *s.design;
    test::ScriptedMessageBoxes boxes;
    std::unique_ptr<Line> line = LineSpanning(MilsToUnits(3000));
    // The text uses style 7 of its own file and lies on layer 3, while the junction lies on layer
    // 1. None of these numbers may survive the read: both kept objects end on sheet 0, and the
    // text gets the index its style receives in the design.
    auto text = test::MakeText("TITLE", 7, AppPoint(MilsToUnits(500), MilsToUnits(500)));
    text->SetLayer(3);
    Junction dropped(AppPoint(MilsToUnits(200), MilsToUnits(200)));
    dropped.SetLayer(1);
    test::TempPath path(".sch");
    ASSERT_TRUE(WriteTitleBlock(path, {line.get(), &dropped, text.get()}));

    MorvelArray objects;
    ASSERT_EQ(d.ReadObjectsFromFile(path.c_str(), &objects, nullptr), SchDesign::kReadLoaded);
    std::vector<DrawObj*> read;
    void* item = nullptr;
    for (bool more = objects.First(&item); more; more = objects.Next(&item)) {
        read.push_back(static_cast<DrawObj*>(item));
    }
    // Of the three objects written, the line and the text come back in file order. The junction is
    // left out, as it is not part of a title block's drawing.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->GetKind(), ObjKind::kLine);
    EXPECT_EQ(read[1]->GetKind(), ObjKind::kText);
    EXPECT_EQ(read[0]->GetLayer(), 0);
    EXPECT_EQ(read[1]->GetLayer(), 0);
    // The file's style joined the design's under a free index, and the text follows it.
    const SetObj* joined = d.GetTextStyles().FindByNameNoCase("Title");
    ASSERT_NE(joined, nullptr);
    EXPECT_NE(joined->GetIndex(), 7);
    EXPECT_EQ(static_cast<MorvelText*>(read[1])->GetStyleIndex(), joined->GetIndex());
    // Objects read into the array belong to the caller, so they are deleted here before the same
    // file is loaded a second time as a title sheet.
    for (DrawObj* obj : read) {
        delete obj;
    }

    ASSERT_TRUE(d.LoadTitleSheet(path.c_str(), nullptr));
    ASSERT_NE(d.GetTitleSheetGraphics(), nullptr);
    EXPECT_EQ(d.GetTitleSheetGraphics()->GetMembers().size(), 2u);
    EXPECT_EQ(d.GetTitleSheetFileName(), path.str());
    // A drawing that is accepted must load without a message, and a junction that was dropped is
    // no reason for one either.
    EXPECT_TRUE(boxes.Shown().empty()) << ShownText(boxes);
}

TEST(SchDesign, TitleBlockFilesOfOtherTypesVersionsOrSizesAreRefused) {
    NewSchematic s;
    ASSERT_TRUE(s.created);
    SchDesign& d = *s.design;
    test::ScriptedMessageBoxes boxes;
    std::unique_ptr<Line> line = LineSpanning(MilsToUnits(3000));
    const struct {
        int16_t fileType;
        int16_t formatVersion;
    } refused[] = {{100, 5}, {400, 6}};
    // Each pair has one wrong half: file type 100 with an accepted format version, then an
    // accepted file type with format version 6. Either is enough for a refusal.
    for (const auto& c : refused) {
        test::TempPath path(".sch");
        ASSERT_TRUE(WriteTitleBlock(path, {line.get()}, c.fileType, c.formatVersion));
        MorvelArray objects;
        EXPECT_EQ(d.ReadObjectsFromFile(path.c_str(), &objects, nullptr), SchDesign::kReadFailed)
            << c.fileType << " " << c.formatVersion;
        // A refused file must leave the caller's array empty, so there is nothing to free after a
        // failure.
        EXPECT_EQ(objects.GetCount(), 0);
    }
    // A drawing as wide as the workspace leaves no room; one unit narrower fits.
    const int32_t width = d.GetSheetMgr()->GetWorkspace().right;
    ASSERT_EQ(width, MilsToUnits(11000));
    std::unique_ptr<Line> full = LineSpanning(width);
    // Makes sure that the drawing's bounds are exactly as wide as the workspace. Otherwise the
    // refusal below would not test the limit itself.
    ASSERT_EQ(full->GetBounds().right - full->GetBounds().left, width);
    test::TempPath wide(".sch");
    ASSERT_TRUE(WriteTitleBlock(wide, {full.get()}));
    EXPECT_FALSE(d.LoadTitleSheet(wide.c_str(), nullptr));
    // A load that is refused must not leave a half-made title sheet behind in the design.
    EXPECT_EQ(d.GetTitleSheet(), nullptr);
    EXPECT_NE(ShownText(boxes).find("does not fit the sheets"), std::string::npos)
        << ShownText(boxes);
    std::unique_ptr<Line> narrower = LineSpanning(width - 2);
    test::TempPath fits(".sch");
    ASSERT_TRUE(WriteTitleBlock(fits, {narrower.get()}));
    EXPECT_TRUE(d.LoadTitleSheet(fits.c_str(), nullptr));
}

TEST(SchDesign, ATitleBlockLargerThanTheWorkspaceIsDeletedUnlessTheFitIsForced) {
    NewSchematic s("[Brasca]\nSchWorkspace=2000mil,2000mil\n");
    ASSERT_TRUE(s.created);
    SchDesign& d = *s.design;
    std::unique_ptr<Line> line = LineSpanning(MilsToUnits(3000));
    test::TempPath path(".sch");
    ASSERT_TRUE(WriteTitleBlock(path, {line.get()}));
    // The drawing spans 3000 mil in a workspace of 2000 mil, so it can never fit. Without force
    // the call returns false and the design deletes its sheet; with force it returns true and
    // keeps it. The sheet pointer may be dead after the call, which is why the result is looked up
    // through the design.
    for (const bool force : {false, true}) {
        // The sheet came with the design, not through the workspace check of a new load.
        auto* sheet = new TitleSheet();
        ASSERT_TRUE(sheet->LoadTitleBlock(path.c_str(), nullptr));
        d.SetTitleSheet(sheet);
        EXPECT_EQ(d.FitTitleSheet(force), force);
        EXPECT_EQ(d.GetTitleSheet() != nullptr, force);
    }
}

// Three failed reads must lead to three different messages. The texts are searched together, so
// the test checks that all of them were shown but not which file brought up which.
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
    // A path that does not exist must fail like an unreadable file, with a message and without
    // setting a title sheet.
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
    // The frame is inset by 500 mil on each side: 11000 less twice 500 leaves 10000 mil, and 8500
    // less twice 500 leaves 7500. The origin is the corner of that inset.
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
    // Sets the flag by hand first, so the last check proves that clearing the design resets it.
    // Sheet 7 is removed, while sheets 0 and 1 remain as in a new design.
    s.design->SetModified();
    ASSERT_TRUE(s.design->ClearDesign());
    EXPECT_EQ(s.Numbers(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(s.design->IsModified());
}

}  // namespace
