// The design-level settings of a schematic read from a text design file.
#include <gtest/gtest.h>

#include <string>

#include "Sch/ascii/SchTextDesign.h"
#include "Sch/document/SchDesign.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/FieldMgr.h"
#include "cmn/attributes/NoteTable.h"
#include "cmn/database/Locator.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/database/StyleObj.h"
#include "cmn/view/GridMngr.h"
#include "etc/ascii/TextFieldSetBuilder.h"
#include "etc/ascii/TextWorkspaceBuilder.h"
#include "tests/Sch/ascii/SchTextBuildFixture.h"

namespace schtext {
namespace {

using SchTextDesignTest = SchTextBuildTest;

// A size is accepted from 0 to 1000000 inclusive. Distances are kept at 100000 units to the
// millimetre and 2540 to the mil, so the limit is 10 * 100000 and the default is 100 * 2540 =
// 254000.
TEST_F(SchTextDesignTest, HeaderSizesUpToTenMillimetresAreStored) {
    SchDesign& design = *schematic.design;
    TextSchHeaderSizes sizes;
    ASSERT_TRUE(ApplySchHeaderSizes(sizes));
    // Absent sizes are 100 mil, also the junctions' (a new design's are 20 mil).
    for (const int32_t size : {design.refPointSize, design.infoPointSize, design.junctionSize,
                               design.refPointPrintSize, design.infoPointPrintSize,
                               design.junctionPrintSize}) {
        EXPECT_EQ(size, 254000);
    }
    // Exactly the limit, so the upper bound itself must pass.
    sizes.junction = 1000000;
    ASSERT_TRUE(ApplySchHeaderSizes(sizes));
    EXPECT_EQ(design.junctionSize, 1000000);
    // One unit beyond each end of the range.
    for (const int32_t bad : {1000001, -1}) {
        SCOPED_TRACE(bad);
        // Cleared each round, so that the message found below cannot be left from the round
        // before.
        log.clear();
        TextSchHeaderSizes wrong;
        // A valid size that differs from the stored one, next to a bad one in another member. If
        // sizes were stored one at a time as they are checked, refPointSize would become 100.
        wrong.refPoint = 100;
        wrong.junctionPrint = bad;
        EXPECT_FALSE(ApplySchHeaderSizes(wrong));
        EXPECT_TRUE(Logged(kSchTextPointSizeRange));
        // Nothing is stored.
        EXPECT_EQ(design.refPointSize, 254000);
        // Still the value of the earlier accepted call. The refused sizes leave the junction
        // absent, which would have set it back to 254000 had any of them been applied.
        EXPECT_EQ(design.junctionSize, 1000000);
    }
}

// Out of range sides do not refuse the call: it returns true, logs a message for each side and
// uses the nearest limit.
TEST_F(SchTextDesignTest, WorkspaceSidesAreClampedToOneToSixtyInches) {
    constexpr int32_t kInch = 2540000;
    // Both limits are tried in one call: the width is below one inch and the height above sixty.
    ASSERT_TRUE(SetSchWorkspaceSize(-100, 70 * kInch));
    EXPECT_TRUE(Logged(kTextWorkspaceNarrow));
    EXPECT_TRUE(Logged(kTextWorkspaceHigh));
    EXPECT_NE(log.find("60.000"), std::string::npos);
    const AppRect& area = schematic.Sheets().GetWorkspace();
    // A negative side moves the origin there.
    EXPECT_EQ(area.left, -100);
    // The clamped inch is measured from the moved origin, so the right edge is -100 + 2540000 =
    // 2539900 and not 2540000.
    EXPECT_EQ(area.right, -100 + kInch);
    // Only the negative side moves its origin. The height was positive, so the bottom stays at 0.
    EXPECT_EQ(area.bottom, 0);
    EXPECT_EQ(area.top, 60 * kInch);
    log.clear();
    // Both sides are within the limits, so neither is changed and nothing is logged.
    ASSERT_TRUE(SetSchWorkspaceSize(11 * kInch, 17 * kInch));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(schematic.Sheets().GetWorkspace().right, 11 * kInch);
}

TEST_F(SchTextDesignTest, DesignInformationWithoutFieldSetsMakesOneDefaultSet) {
    FieldMgr& fields = *schematic.design->fieldMgr;
    // No field set is begun between the two calls, so it is left to the end call to make the one
    // that holds the values.
    BeginTextDesignInfo();
    EndTextDesignInfo(Text("Power supply"), Text("A. Author"), nullptr, nullptr, Text("B"));
    ASSERT_EQ(fields.SetCount(), 1);
    // The expected name is loaded from the same string resource, so the check does not depend on
    // its wording.
    EXPECT_EQ(fields.GetFieldSets().GetSetName(0), LoadResString(2171));
    // The first and the last text handed to the end call come back as fields 8008 and 8006. The
    // file test below finds DESIGNTITLE in 8008 too.
    EXPECT_EQ(fields.GetFieldTable().GetValue(8008, 0), "Power supply");
    EXPECT_EQ(fields.GetFieldTable().GetValue(8006, 0), "B");
}

TEST_F(SchTextDesignTest, NotesAreNumberedInFileOrder) {
    FieldMgr& fields = *schematic.design->fieldMgr;
    BeginTextDesignInfo();
    // The set has to be begun before its notes are added, as the note calls do not name a set.
    // Since one was begun, no default set joins it and the count stays 1.
    BeginTextFieldSet(Text("Main"));
    // The file's own numbers, 5 and 9, are not used.
    AddTextFieldNote(0, Text("fifth"));
    AddTextFieldNote(0, Text("ninth"));
    EndTextDesignInfo(nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(fields.SetCount(), 1);
    EXPECT_EQ(fields.GetFieldSets().GetSetName(0), "Main");
    const NoteTable& notes = fields.GetNoteTable(0);
    ASSERT_EQ(notes.NoteCount(0), 2);
    // Notes count from 1 while sets count from 0.
    EXPECT_EQ(notes.GetNote(1, 0).text, "fifth");
    EXPECT_EQ(notes.GetNote(2, 0).text, "ninth");
}

TEST_F(SchTextDesignTest, GlobalAttributesReplaceTheDesignsOwnInFileOrder) {
    AttrMgr& attributes = *schematic.design->GetAttrMgr();
    // Present before the import, so the count of 2 below shows that it was removed and not merely
    // added to.
    attributes.Add(Attribute("Old", "1"));
    ASSERT_TRUE(ApplySchGlobalAttrs(Objects({Attribute("Board", "A"), Attribute("Rev", "2")})));
    ASSERT_EQ(attributes.GetCount(), 2);
    Attr* first = attributes.First();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Board");
    // Next takes no position and goes on from the First call above, so the two must stay in this
    // order.
    Attr* second = attributes.Next();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetValue(), "2");
}

TEST_F(SchTextDesignTest, UnusableCurrentSheetMakesSheetOneCurrent) {
    SheetMgr& sheets = schematic.Sheets();
    // Sheet 2 has to exist first, or the next call would fall back to sheet 1 as well.
    ASSERT_TRUE(sheets.AddSheet(test::NewSheet(2, "Sheet2", *schematic.design)));
    ApplySchLayerState(2, false);
    EXPECT_EQ(sheets.GetCurrentLayerNumber(), 2);
    EXPECT_EQ(Warnings(), 0);
    // None of these numbers is a sheet of this design, which has sheets 1 and 2.
    for (const int32_t number : {0, 1000, 7}) {
        SCOPED_TRACE(number);
        log.clear();
        // Sheet 2 is made current again each round. Otherwise sheet 1 would still be current from
        // the round before and the last check would prove nothing.
        ASSERT_TRUE(sheets.SetCurrentSheet(2, false));
        ApplySchLayerState(number, false);
        EXPECT_TRUE(Logged(kSchTextCurrentSheetUnusable));
        EXPECT_EQ(sheets.GetCurrentLayerNumber(), 1);
    }
    // Disabled sheets are said once for the construct.
    TheTextImport().warningCount = 0;
    // Sheet 1 can be made current, so the one warning is that of the disabled sheets.
    ApplySchLayerState(1, true);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(Logged(kSchTextDisabledSheetsIgnored));
}

TEST_F(SchTextDesignTest, UnknownGridsWarnAndTheModesAreStillSet) {
    GridMngr& grids = *schematic.design->gridMngr;
    // The last four arguments are the absolute, dotted, visible and prompt flags. Only the visible
    // one is 0, so mixing it up with another would fail a check below.
    ApplyGridState(Text("7.77"), Text("3.33"), Text("25.0"), 1, 1, 0, 1);
    EXPECT_TRUE(Logged(kSchTextAbsoluteGridUnknown));
    EXPECT_TRUE(Logged(kSchTextRelativeGridUnknown));
    EXPECT_TRUE(Logged(kSchTextViaGridIgnored));
    EXPECT_EQ(Warnings(), 3);
    EXPECT_TRUE(grids.IsAbsoluteMode());
    EXPECT_TRUE(grids.IsDotted());
    EXPECT_FALSE(grids.IsVisible());
    EXPECT_TRUE(grids.IsPromptForOrigin());
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SchTextDesignTest, CurrentTextStyleIsFoundWithoutRegardToCase) {
    StyleMgr& styles = schematic.design->GetTextStyles();
    // Kept to show that an unknown name leaves the current style alone, without a word in the log.
    const int16_t before = styles.GetCurrentIndex();
    SetSchCurrentTextStyle(Text("no such style"));
    EXPECT_EQ(styles.GetCurrentIndex(), before);
    EXPECT_TRUE(log.empty());
    char name[64] = {};
    StyleObj* other = nullptr;
    for (int32_t i = 0; i < styles.GetCount() && other == nullptr; ++i) {
        auto* style = static_cast<StyleObj*>(styles.GetByIndex(static_cast<uint16_t>(i)));
        // A style other than the current one is needed, or finding it would change nothing that
        // can be checked.
        if (style != nullptr && style->GetIndex() != before) {
            other = style;
        }
    }
    ASSERT_NE(other, nullptr);
    other->GetName(name, sizeof name, 0);
    std::string lower = name;
    for (char& c : lower) {
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    SetSchCurrentTextStyle(Text(lower));
    EXPECT_EQ(styles.GetCurrentIndex(), other->GetIndex());
}

// These cases go through the whole reader, from the file's text to the design, where those above
// call the builders directly.
class SchTextDesignFileTest : public SchTextTest {
protected:
    // A design block in millimetres whose header holds the junction size given.
    int32_t ParseJunctionSize(const char* size) {
        // The size is put in as text, so the file's unit applies to it: "10" becomes 10 * 100000 =
        // 1000000. The workspace of 279.4 by 215.9 mm is 11 by 8.5 inches.
        return Parse(Header("MM") +
                     "(SCHEMATICDESIGN \"d\" (SCHDESIGNHEADER (WORKSPACESIZE 279.4 215.9) "
                     "(GRIDDFNS) (DESIGNINFO) (JUNCTIONSIZE " +
                     size + "))\n(SHEET \"Sheet1\" (SHEETNUM 1)))\n");
    }
};

TEST_F(SchTextDesignFileTest, JunctionSizeOfTenMillimetresIsTheLargest) {
    ASSERT_EQ(ParseJunctionSize("10"), 0) << log;
    EXPECT_EQ(schematic.design->junctionSize, 1000000);
    // Sizes left out are 100 mil.
    EXPECT_EQ(schematic.design->junctionPrintSize, 254000);
    // 10.00001 mm is 1000001 units, a single unit over the limit, so the size must not be rounded
    // to 10 mm before it is checked.
    for (const char* size : {"10.00001", "-1"}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(ParseJunctionSize(size), 1);
        EXPECT_TRUE(Logged("A point or junction size is outside 0 to 10 mm.")) << log;
    }
}

TEST_F(SchTextDesignFileTest, NotesAreNumberedInFileOrderWithTheirAnnotations) {
    ASSERT_EQ(Parse(Header() +
                    "(SCHEMATICDESIGN \"d\" (SCHDESIGNHEADER (WORKSPACESIZE 11000 8500) (GRIDDFNS)"
                    " (DESIGNINFO (FIELDSET \"Main\" (NOTE 5 \"fifth\" (NOTEANNOTATION CIRCLE))"
                    " (NOTE 9 \"ninth\")) (DESIGNTITLE \"Power\")))\n"
                    "(SHEET \"Sheet1\" (SHEETNUM 1)))\n"),
              0)
        << log;
    const FieldMgr& fields = *schematic.design->fieldMgr;
    ASSERT_EQ(fields.SetCount(), 1);
    const NoteTable& notes = fields.GetNoteTable(0);
    ASSERT_EQ(notes.NoteCount(0), 2);
    EXPECT_EQ(notes.GetNote(1, 0).text, "fifth");
    // CIRCLE is stored as shape 2. The second note has no annotation and keeps shape 0.
    EXPECT_EQ(notes.GetNote(1, 0).shape, 2);
    EXPECT_EQ(notes.GetNote(2, 0).text, "ninth");
    EXPECT_EQ(notes.GetNote(2, 0).shape, 0);
    EXPECT_EQ(schematic.design->fieldMgr->GetFieldTable().GetValue(8008, 0), "Power");
}

TEST_F(SchTextDesignFileTest, ProgramStateOfNoSheetMakesSheetOneCurrent) {
    // Four warnings are expected from this state: one for current sheet 0, one for both disabled
    // sheets together, and one for each of the two unknown grids.
    const std::string state =
        "(PROGRAMSTATE (LAYERSTATE (CURRENTLAYER (LAYERNUMREF 0)) (LAYERDISABLED (LAYERNUMREF 2))"
        " (LAYERDISABLED (LAYERNUMREF 3)))"
        " (GRIDSTATE (CURRENTABSGRID \"7.0\") (CURRENTRELGRID \"7.0\") (ISABSOLUTEGRID TRUE)"
        " (ISDOTTEDGRID TRUE) (ISVISIBLEGRID FALSE) (ISPROMPTFORREL FALSE))"
        " (ECOSTATE (ECORECORDING FALSE)))\n";
    ASSERT_EQ(Parse(Header() + DesignBlock("", state)), 0) << log;
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(Logged("Sheet 0 cannot be made current; sheet 1 is.")) << log;
    // Disabled sheets, the two grids.
    EXPECT_EQ(warnings, 4) << log;
    EXPECT_EQ(schematic.Sheets().GetCurrentLayerNumber(), 1);
    // The grid modes are taken over although neither grid of the same construct was found.
    EXPECT_FALSE(schematic.design->gridMngr->IsVisible());
}

// The netlist's design attributes stay when the design block has none of its own; a reference
// point of a sheet is built and filed.
TEST_F(SchTextDesignFileTest, NetlistAttributesStayWithoutTheDesignBlocksOwn) {
    // The netlist stands before the design block, so its attribute is already in the design when
    // the block is read.
    ASSERT_EQ(Parse(Header() +
                    "(NETLIST \"n\" (GLOBALATTRS (ATTR \"Project\" \"X\""
                    " (TEXTSTYLEREF \"(Default)\"))))\n" +
                    DesignBlock("(REFPOINT (PT 1000 1000))\n")),
              0)
        << log;
    const AttrMgr& attributes = *schematic.design->GetAttrMgr();
    ASSERT_EQ(attributes.GetCount(), 1);
    EXPECT_EQ(attributes.FindByName("Project")->GetValue(), "X");
    // Counted through the sheet's locator, so a point that was built but not filed would not be
    // found.
    int32_t points = 0;
    schematic.Sheets().GetSheet(1)->GetLocator()->GetTree().ForEachObject(
        [&](DrawObj* obj) { points += obj->GetKind() == ObjKind::kRefPoint; });
    EXPECT_EQ(points, 1);
}

}  // namespace
}  // namespace schtext
