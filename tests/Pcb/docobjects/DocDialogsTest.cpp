// The properties dialogs of the documentation objects, scripted: what each shows of its
// prototype, the viewers' form (OK hidden, Cancel captioned "Close") and the answer 0 that
// leaves the selection as it was.
#include <gtest/gtest.h>

#include "Pcb/docobjects/DesignView.h"
#include "Pcb/docobjects/DimenDlg.h"
#include "Pcb/docobjects/PcbDimen.h"
#include "Pcb/docobjects/PcbPlaceDiagramDlg.h"
#include "Pcb/docobjects/PcbPlaceTableDlg.h"
#include "Pcb/docobjects/PlaceDesignViewDlg.h"
#include "Pcb/docobjects/StackUpDg.h"
#include "cmn/attributes/FieldMgr.h"
#include "cmn/docobjects/NoteDrawTbl.h"
#include "cmn/docobjects/PlaceDetailDlg.h"
#include "cmn/docobjects/PlaceTableDlg.h"
#include "cmn/util/MorvelArray.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/ListView.h"
#include "tests/Pcb/docobjects/BoardFixtures.h"
#include "tests/cmn/docobjects/DocFixtures.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"

namespace {

using doctest::Mil;

// Each test fills a scene with documentation objects, registers a script with OnRun for a dialog
// template, then opens the dialog through EditProperties or RunModal. The script runs while the
// dialog is up, checks its controls and must end it with a click, and the modal call then returns
// to the test. The fixture joins the scene, the fake board and a field manager, and the helpers
// read a control's state by its id. Values the selected objects disagree on are expected as an
// empty text, an unset button or a disabled control.
class DocDialogsTest : public dlgtest::DialogTest {
protected:
    DocDialogsTest() : DialogTest(dlgtest::ShippedResources("Brasca")) {
        scene.design.fieldMgr = &fields;
    }
    // Members go in reverse order, so fields is destroyed before scene. Clearing the pointer here
    // keeps the design from holding a dead field manager while the scene is torn down.
    ~DocDialogsTest() override { scene.design.fieldMgr = nullptr; }

    // A control the template lacks counts as not shown, so EXPECT_FALSE(Shown(...)) also passes
    // for a wrong id. Enabled and ReadOnly answer false for a missing control in the same way.
    static bool Shown(const plat::Dialog& d, uint32_t id) {
        const plat::Control* c = d.GetControl(id);
        return c != nullptr && c->IsShown();
    }
    static bool Enabled(const plat::Dialog& d, uint32_t id) {
        const plat::Control* c = d.GetControl(id);
        return c != nullptr && c->IsEnabled();
    }
    static bool ReadOnly(const plat::Dialog& d, uint32_t id) {
        const auto* edit = d.GetControlAs<plat::EditControl>(id);
        return edit != nullptr && edit->IsReadOnly();
    }
    // The -1 for a missing button keeps it apart from the states the tests expect: 0 unchecked, 1
    // checked, 2 undecided. An expected 0 therefore also proves that the button exists.
    static int32_t Check(const plat::Dialog& d, uint32_t id) {
        const auto* b = d.GetControlAs<plat::ButtonControl>(id);
        return b != nullptr ? b->Check() : -1;
    }
    static void ExpectCloseOnly(const plat::Dialog& d) {
        EXPECT_FALSE(Shown(d, plat::kIdOk));
        EXPECT_EQ(d.ItemText(plat::kIdCancel), "Close");
    }
    // The list holds plain pointers to objects on the test's stack. Fill it before EditProperties
    // is called with a null array, because that is where the dialog then finds the other selected
    // objects.
    std::vector<DrawObj*>& Selection() { return scene.hooks.selection; }

    doctest::DocScene scene;
    boardtest::TestBoard board;
    FieldMgr fields;
};

TEST_F(DocDialogsTest, DimensionDialogShowsTheTemplateAndAnswersNothing) {
    PcbDimension leader(Dimension::kLeader);
    leader.SetPoints({{0, 0}, {Mil(1000), Mil(1000)}});
    // The text is longer than the dialog shows: of these 600 characters the field gives back 499.
    leader.CreateLeaderText(std::string(600, 'x').c_str());
    leader.SetLayer(2);
    // The leader is on layer 2 and the fourth set lists layers 1 and 2. The combo box should
    // therefore offer two entries with the second one, index 1, selected.
    board.layerSets = {{"a", {}}, {"b", {}}, {"c", {}}, {"docs", {1, 2}}};
    Selection() = {&leader};
    // The expectations sit inside the script, so a dialog that never opened would pass unnoticed
    // without this flag.
    bool ran = false;
    OnRun<DimensionDlg>(DimensionDlg::kTemplateId, [&](DimensionDlg& d) {
        ran = true;
        EXPECT_EQ(d.ItemText(DimensionDlg::kKindName), "Leader");
        EXPECT_TRUE(ReadOnly(d, DimensionDlg::kKindName));
        EXPECT_EQ(d.ItemText(DimensionDlg::kLeaderText).size(), 499u);
        EXPECT_TRUE(Shown(d, DimensionDlg::kLeaderText));
        EXPECT_FALSE(Shown(d, DimensionDlg::kShowUnits));
        EXPECT_EQ(Check(d, DimensionDlg::kAssociative), 0);
        EXPECT_FALSE(Enabled(d, DimensionDlg::kAssociative));
        const auto* layers = d.GetControlAs<plat::ComboBox>(DimensionDlg::kLayer);
        ASSERT_NE(layers, nullptr);
        EXPECT_EQ(layers->Count(), 2);
        EXPECT_EQ(layers->CurSel(), 1);
        EXPECT_FALSE(Enabled(d, DimensionDlg::kLayer));
        EXPECT_FALSE(Shown(d, DimensionDlg::kTextStyleButton));
        ExpectCloseOnly(d);
        // OK is hidden at this point, yet the default button still has to end the modal run, and
        // the answer below has to stay null.
        d.PressDefaultButton();
    });
    EXPECT_EQ(leader.EditProperties(true, nullptr, 0), nullptr);
    EXPECT_TRUE(ran);
}

TEST_F(DocDialogsTest, DimensionDialogOfAMixedSelection) {
    PcbDimension a(Dimension::kCenterMark);
    PcbDimension b(Dimension::kCenterMark);
    // Only b's extension is changed, so the two marks disagree and the field is expected to be
    // empty rather than show either value.
    b.centerMarkExtension = Mil(300);
    a.SetPoints({{0, 0}, {Mil(100), 0}});
    b.SetPoints({{0, 0}, {Mil(100), 0}});
    a.referencePoint = {5, 5};  // not point 0: the style stays
    Selection() = {&a, &b};
    OnRun<DimensionDlg>(DimensionDlg::kTemplateId, [&](DimensionDlg& d) {
        EXPECT_EQ(d.ItemText(DimensionDlg::kCenterMarkExtension), "");
        EXPECT_FALSE(Enabled(d, DimensionDlg::kTextStyleName));
        EXPECT_FALSE(Enabled(d, DimensionDlg::kArrowLength));
        d.Click(plat::kIdCancel);
    });
    EXPECT_EQ(a.EditProperties(true, nullptr, 0), nullptr);
    EXPECT_EQ(scripts.Count(), 1u);
}

TEST_F(DocDialogsTest, NoteTableDialogShowsMixedValuesAsEmpty) {
    NoteDrawTbl a(0);
    NoteDrawTbl b(0);
    // The two tables now differ in order, wrap width and title. Neither order button may be
    // checked, since checking one would claim a shared direction.
    b.ascending = 0;
    b.wrapWidth = 40;
    b.title = "other";
    MorvelArray selection{4};
    selection.Append(&a);
    selection.Append(&b);
    OnRun<PlaceTableDlg>(PlaceTableDlg::kTemplateId, [&](PlaceTableDlg& d) {
        EXPECT_EQ(d.Text(), "Table Properties");
        EXPECT_EQ(Check(d, PlaceTableDlg::kAscending), 0);
        EXPECT_EQ(Check(d, PlaceTableDlg::kDescending), 0);
        EXPECT_EQ(d.ItemText(PlaceTableDlg::kWrapWidth), "");
        EXPECT_EQ(d.ItemText(PlaceTableDlg::kTitle), "");
        EXPECT_TRUE(ReadOnly(d, PlaceTableDlg::kTitle));
        EXPECT_FALSE(Enabled(d, PlaceTableDlg::kTextStyle));
        EXPECT_FALSE(Enabled(d, PlaceTableDlg::kTypeList));
        ExpectCloseOnly(d);
        d.PressDefaultButton();
    });
    // The selection goes in as an array here, unlike the dimension, detail, diagram and view
    // tests, which leave it null and use the scene's list.
    EXPECT_EQ(a.EditProperties(true, &selection, 0), nullptr);
    EXPECT_EQ(scripts.Count(), 1u);
}

TEST_F(DocDialogsTest, DrillTableDialogCountsHolesPerSymbol) {
    board.drillSymbols = true;
    // Diameter and plating together pick the symbol: a plated 20 mil hole is A, an unplated one is
    // B, and a plated 40 mil hole is C.
    board.symbols = {{Mil(20), true, "A"}, {Mil(20), false, "B"}, {Mil(40), true, "C"}};
    auto hole = [&](int32_t diameter, bool plated, int32_t kind) {
        // The position depends on the diameter alone, so all three 20 mil holes share x = 140 mil.
        // They still have to be counted separately.
        auto* pad = new test::BoxObj(AppPoint(Mil(100) + 2 * diameter, Mil(100)), 10, kind);
        ASSERT_TRUE(scene.layers.Index(0)->Insert(pad));
        board.holes[pad] = diameter;
        if (plated) {
            board.plated[pad] = true;
        }
    };
    // The 40 mil hole goes in first although its entry is expected last, so the entries cannot
    // simply follow the order of insertion.
    hole(Mil(40), true, ObjKind::kPad);
    hole(Mil(20), false, ObjKind::kVia);
    hole(Mil(20), true, ObjKind::kPad);
    hole(Mil(20), true, ObjKind::kVia);
    hole(0, false, ObjKind::kPad);        // no hole
    hole(Mil(33), false, ObjKind::kPad);  // no symbol
    hole(Mil(35), false, ObjKind::kPad);  // no symbol either: told once
    NoteDrawTbl drill(0);
    drill.tableType = DrawTable::kDrillTable;
    DrillTableSettings settings;
    // Unit 1 opens the dialog with inches checked; the next test uses 2 for millimetres.
    settings.unit = 1;
    settings.precision = 5;
    // Tool follows the four columns of the dialog's own, so it is read at index 4. Its values go
    // to the rows in order, and "__NOMOD__" must appear as an empty cell instead of as text.
    settings.columns = {{"Tool", {"T1", "__NOMOD__", "T3"}, 4}};
    PcbPlaceTableDlg* opened = nullptr;
    OnRun<PcbPlaceTableDlg>(PlaceTableDlg::kTemplateId, [&](PcbPlaceTableDlg& d) {
        opened = &d;
        EXPECT_TRUE(Shown(d, PlaceTableDlg::kPreview));
        EXPECT_TRUE(Enabled(d, PlaceTableDlg::kPreview));
        EXPECT_EQ(Check(d, PcbPlaceTableDlg::kInches), 1);
        d.Click(PlaceTableDlg::kPreview);
        ASSERT_EQ(d.entries.size(), 3u);
        EXPECT_EQ(d.entries[0].symbol.name, "A");
        // The plated 20 mil pad and the plated 20 mil via fall under one symbol, whatever their
        // object kind, which gives 2.
        EXPECT_EQ(d.entries[0].count, 2);
        EXPECT_EQ(d.entries[1].symbol.name, "B");
        EXPECT_EQ(d.entries[2].symbol.name, "C");
        const auto* grid = d.GetControlAs<plat::ListView>(PcbPlaceTableDlg::kGrid);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->ColumnCount(), 5);
        EXPECT_EQ(grid->ItemText(0, 4), "T1");
        EXPECT_EQ(grid->ItemText(1, 4), "");
        EXPECT_EQ(grid->ItemText(0, 0), "0.0200");  // four decimals at most in inches
        d.Click(plat::kIdCancel);
    });
    // The dialog is built directly so that the test can hand in its own settings. They are passed
    // by address and must outlive the modal run.
    PcbPlaceTableDlg dialog(&drill, PlaceTableDlg::kModeProperties, true, nullptr, &settings);
    EXPECT_EQ(dialog.RunModal(), 0);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(scene.boxes.Count(), 1u);  // 5579, once
}

TEST_F(DocDialogsTest, DrillTableDialogWithMixedPrecisionAndTheSwitchToInches) {
    NoteDrawTbl drill(0);
    drill.tableType = DrawTable::kDrillTable;
    DrillTableSettings mixed;
    // A precision of -1 stands for settings that disagree. Unlike the mixed text fields, this one
    // shows "0" and is disabled.
    mixed.precision = -1;
    OnRun<PcbPlaceTableDlg>(PlaceTableDlg::kTemplateId, [&](PcbPlaceTableDlg& d) {
        EXPECT_EQ(d.ItemText(PcbPlaceTableDlg::kPrecision), "0");
        EXPECT_FALSE(Enabled(d, PcbPlaceTableDlg::kPrecision));
        d.Click(plat::kIdCancel);
    });
    PcbPlaceTableDlg dialog(&drill, PlaceTableDlg::kModeProperties, false, nullptr, &mixed);
    EXPECT_EQ(dialog.RunModal(), 0);

    DrillTableSettings five;
    five.unit = 2;
    five.precision = 5;
    OnRun<PcbPlaceTableDlg>(PlaceTableDlg::kTemplateId, [&](PcbPlaceTableDlg& d) {
        EXPECT_EQ(Check(d, PcbPlaceTableDlg::kMillimetres), 1);
        EXPECT_FALSE(Enabled(d, PlaceTableDlg::kPreview));
        // The script sets the buttons and then calls the change handler itself. The handler has to
        // bring the precision of 5 down to 4, the limit for inches.
        d.CheckRadioButton(PcbPlaceTableDlg::kInches, PcbPlaceTableDlg::kInches,
                           PcbPlaceTableDlg::kMillimetres);
        d.OnUnitsChanged();
        EXPECT_EQ(d.ItemText(PcbPlaceTableDlg::kPrecision), "4");
        d.Click(plat::kIdCancel);
    });
    PcbPlaceTableDlg second(&drill, PlaceTableDlg::kModeProperties, false, nullptr, &five);
    EXPECT_EQ(second.RunModal(), 0);
}

TEST_F(DocDialogsTest, DetailDialogShowsTitlesAndAShortenedPath) {
    Detail a;
    Detail b;
    a.title = "one";
    b.title = "two";
    a.caption = b.caption = "same";
    // The path has 48 characters, and the dialog may show at most 30 of them, with "..." marking
    // the cut.
    a.sourceFile = b.sourceFile = "/some/long/folder/of/pictures/detail-picture.emf";
    // Three decimals are shown, and 1.2345 must read 1.234, not 1.235.
    a.scale = 1.2345;
    b.scale = 1.2345;
    Selection() = {&a, &b};
    OnRun<PlaceDetailDlg>(PlaceDetailDlg::kTemplateId, [&](PlaceDetailDlg& d) {
        EXPECT_EQ(d.Text(), "Detail Properties");
        EXPECT_EQ(d.ItemText(PlaceDetailDlg::kTitle), "");
        EXPECT_EQ(d.ItemText(PlaceDetailDlg::kCaption), "same");
        EXPECT_EQ(d.ItemText(PlaceDetailDlg::kScale), "1.234");
        const std::string path = d.ItemText(PlaceDetailDlg::kFileName);
        EXPECT_LE(path.size(), 30u);
        EXPECT_NE(path.find("..."), std::string::npos);
        // The dialog has a cancel id of its own, so the viewers' form is checked here line by line
        // instead of through ExpectCloseOnly.
        EXPECT_FALSE(Shown(d, plat::kIdOk));
        EXPECT_EQ(d.ItemText(PlaceDetailDlg::kCancel), "Close");
        d.Click(PlaceDetailDlg::kCancel);
    });
    EXPECT_EQ(a.EditProperties(true, nullptr, 0), nullptr);
    EXPECT_EQ(scripts.Count(), 1u);
}

TEST_F(DocDialogsTest, DiagramDialogShowsTheStyleAndTheBoardsDiagramKind) {
    StackUpDg diagram;
    diagram.style = 2;
    diagram.lineWidth = Mil(10);
    Selection() = {&diagram};
    OnRun<PcbPlaceDiagramDlg>(PlaceDiagramDlg::kTemplateId, [&](PcbPlaceDiagramDlg& d) {
        EXPECT_EQ(Check(d, PlaceDiagramDlg::kBars), 1);
        EXPECT_EQ(Check(d, PlaceDiagramDlg::kCrossSection), 0);
        const auto* kinds = d.GetControlAs<plat::ListBox>(PlaceDiagramDlg::kDiagramList);
        ASSERT_NE(kinds, nullptr);
        EXPECT_EQ(kinds->Count(), 1);
        // The line width is shown without a unit, while the design view's region below carries
        // "mil".
        EXPECT_EQ(d.ItemText(PlaceDiagramDlg::kLineWidth), "10.0");
        ExpectCloseOnly(d);
        // The click goes to the hidden OK on purpose: even that answer must leave EditProperties
        // returning null.
        d.Click(plat::kIdOk);
    });
    EXPECT_EQ(diagram.EditProperties(true, nullptr, 0), nullptr);
}

TEST_F(DocDialogsTest, DesignViewDialogOfSeveralViews) {
    DesignView a;
    DesignView b;
    // Only b is mirrored, so the check box is expected in its third state, 2. The views do share
    // layer 3, yet the layer list and region stay disabled because there is more than one view.
    b.mirror = 1;
    a.SetLayer(3);
    b.SetLayer(3);
    Selection() = {&a, &b};
    OnRun<PlaceDesignViewDlg>(PlaceDesignViewDlg::kTemplateId, [&](PlaceDesignViewDlg& d) {
        EXPECT_EQ(Check(d, PlaceDesignViewDlg::kMirror), 2);
        EXPECT_FALSE(Enabled(d, PlaceDesignViewDlg::kLayers));
        EXPECT_FALSE(Enabled(d, PlaceDesignViewDlg::kRegionX1));
        EXPECT_EQ(d.ItemText(PlaceDesignViewDlg::kRegionX1), "");
        ExpectCloseOnly(d);
        d.PressDefaultButton();
    });
    EXPECT_EQ(a.EditProperties(true, nullptr, 0), nullptr);

    // One view: its layers selected by name and its region shown.
    a.region = AppRect(AppRect::kCorners, 0, 0, Mil(100), Mil(200));
    // The list selection comes from the view's layer bits and not from the layer it is filed on: a
    // sits on layer 3, but the one bit set here gives one selected line.
    a.SetLayerBit(2);
    Selection() = {&a};
    OnRun<PlaceDesignViewDlg>(PlaceDesignViewDlg::kTemplateId, [&](PlaceDesignViewDlg& d) {
        EXPECT_EQ(d.Text(), "Design View Properties");
        const auto* list = d.GetControlAs<plat::ListBox>(PlaceDesignViewDlg::kLayers);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->SelCount(), 1);
        EXPECT_EQ(d.ItemText(PlaceDesignViewDlg::kRegionY2), "200.0mil");
        EXPECT_EQ(Check(d, PlaceDesignViewDlg::kMirror), 0);
        d.Click(plat::kIdCancel);
    });
    EXPECT_EQ(a.EditProperties(true, nullptr, 0), nullptr);
}

}  // namespace
