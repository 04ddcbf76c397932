// The copper pour sheet, scripted: what its pages show of a template pour, which controls a
// pour without fill disables, what the viewer's sheet leaves the user, and what the editing
// form's pages write back.
#include <gtest/gtest.h>

#include <functional>

#include "Pcb/dialogs/PcbModifyCuPourDlg.h"
#include "Pcb/pours/CopperPour.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/shell/WinUtil.h"
#include "tests/Pcb/nets/NetFixture.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::Mil;
using Dlg = PcbModifyCuPourDlg;

// Drives the pour property sheet through scripted modal runs. A test prepares the shared 500 mil
// square pour, or a copy of it, and builds a sheet around it; a handler registered for the sheet's
// template then inspects the open sheet and clicks it shut. A page is selected and shown before
// its controls are read. Without SetEditable(true) the sheet behaves as the viewer's; with it, the
// handler can type into a page, and the test reads the pour once RunModal has returned.
class CopperPourSheetTest : public nettest::NetBoard {
protected:
    // The members are built before this body runs, so the mil configuration is already in place
    // when the pour takes its shape. UpdateBounds comes last, after the outline and the layer are
    // set.
    CopperPourSheetTest() {
        MorvelPropertySheet::ForgetRememberedPages();
        pour.SetRectangle(At(0), At(Mil(500), Mil(500)));
        pour.SetLayer(1);
        pour.SetBackoffFromRules(0);
        pour.UpdateBounds();
    }

    // Runs the sheet once; the check sees it initialised, then it is closed (or confirmed).
    int32_t Run(Dlg& sheet, const std::function<void(Dlg&)>& check, bool confirm = false) {
        // The expectations sit inside the handler, so a sheet that never opened would pass
        // unnoticed; requiring exactly one run rules that out.
        int runs = 0;
        dialogs.On(Dlg::kTemplateId, [&](plat::Dialog& d) {
            ++runs;
            check(dynamic_cast<Dlg&>(d));
            d.Click(confirm ? plat::kIdOk : plat::kIdCancel);
        });
        const int32_t result = sheet.RunModal();
        EXPECT_EQ(runs, 1);
        return result;
    }

    // When the tab cannot be selected, ASSERT_TRUE leaves just this helper; the calling check goes
    // on.
    static void ShowPage(Dlg& s, int32_t index) {
        ASSERT_TRUE(s.SelectTab(index));
        s.ShowCurrentPage();
    }

    CopperPour pour{CopperPour::kSolid};
    test::ScriptedDialogs dialogs;
    test::ScopedMilConfig mil;
    test::ScriptedMessageBoxes boxes;
};

TEST_F(CopperPourSheetTest, TheViewersSheetShowsTheValuesAndOnlyCloses) {
    PolyCommonInfo info;
    info.area = pour.Area();
    pour.SetFillState(CopperPour::kRemoveFill);
    Dlg sheet(&pour, info);
    const int32_t result = Run(sheet, [&](Dlg& s) {
        Dlg::IslandRemovalPage& islands = *s.GetIslandRemovalPage();
        ShowPage(s, 2);
        // (40 mil) squared reads as the length 1600 mil.
        const std::string area = islands.GetItemText(Dlg::IslandRemovalPage::kArea);
        EXPECT_EQ(area, DialogLengthText(Mil(1600), true));
        int32_t side = 0;
        // Parsing the shown text must give back the same number, so the display and the reading of
        // a length agree.
        EXPECT_TRUE(ReadDialogLength(area, &side));
        EXPECT_EQ(side, Mil(1600));
        EXPECT_FALSE(islands.IsItemEnabled(Dlg::IslandRemovalPage::kRemoveNow));
        EXPECT_FALSE(islands.IsItemEnabled(Dlg::IslandRemovalPage::kSmall));
        ShowPage(s, 0);
        Dlg::StylePage& style = *s.GetStylePage();
        EXPECT_FALSE(style.IsItemEnabled(Dlg::StylePage::kRepour));
        EXPECT_EQ(style.IsButtonChecked(Dlg::StylePage::kRemoveFill), 1);
        EXPECT_EQ(style.GetItemText(Dlg::StylePage::kLineWidth), DialogLengthText(Mil(25), true));
        // With OK and the defaults button hidden, Cancel is the way out, captioned with string
        // 25092.
        EXPECT_FALSE(s.GetControl(plat::kIdOk)->IsShown());
        EXPECT_FALSE(s.GetControl(Dlg::kSaveDefaults)->IsShown());
        EXPECT_EQ(s.GetItemText(plat::kIdCancel), LoadResString(25092));
    });
    EXPECT_EQ(result, 0);
}

TEST_F(CopperPourSheetTest, WithoutAFillRepourAndRemoveNowAreDisabledWithOneBothAreOffered) {
    for (const bool filled : {false, true}) {
        CopperPour subject;
        // The hatched type and the fill go to a fresh copy, so the shared pour stays solid for the
        // second pass.
        pour.CopyPour(subject);
        subject.SetPourType(CopperPour::kHorizontal);
        if (filled) {
            ASSERT_TRUE(subject.Repour(false, false));
        }
        subject.SetFillState(filled ? CopperPour::kKeepFill : CopperPour::kRemoveFill);
        Dlg sheet(&subject, PolyCommonInfo{});
        sheet.SetEditable(true);
        Run(sheet, [&](Dlg& s) {
            ShowPage(s, 2);
            EXPECT_EQ(s.GetIslandRemovalPage()->IsItemEnabled(Dlg::IslandRemovalPage::kRemoveNow),
                      filled);
            ShowPage(s, 0);
            EXPECT_EQ(s.GetStylePage()->IsItemEnabled(Dlg::StylePage::kRepour), filled);
            // A hatched pour has a gap between its lines.
            EXPECT_TRUE(s.GetStylePage()->IsItemEnabled(Dlg::StylePage::kGap));
        });
    }
}

TEST_F(CopperPourSheetTest, ASolidPourKeepsItsGapWhenOnlyTheLineWidthChanges) {
    // The gap is the spacing less the line width. Widening the line from 25 to 40 mil must
    // therefore raise the spacing by 15 mil too.
    const int32_t gap = pour.GetLineSpacing() - pour.GetLineWidth();
    pour.SetFillState(CopperPour::kRemoveFill);
    Dlg sheet(&pour, PolyCommonInfo{});
    sheet.SetEditable(true);
    Run(
        sheet,
        [&](Dlg& s) {
            ShowPage(s, 0);
            Dlg::StylePage& style = *s.GetStylePage();
            EXPECT_FALSE(style.IsItemEnabled(Dlg::StylePage::kGap));
            // A bare number is read in the configured unit, so "40" becomes Mil(40).
            style.SetItemText(Dlg::StylePage::kLineWidth, "40");
        },
        true);
    EXPECT_EQ(pour.GetLineWidth(), Mil(40));
    EXPECT_EQ(pour.GetLineSpacing() - pour.GetLineWidth(), gap);
}

TEST_F(CopperPourSheetTest, MixedRemovalTypesShowIndeterminateAndApplyEveryBit) {
    pour.SetIslandRemovalType(CopperPour::kMixedRemovalType);
    pour.SetFillState(CopperPour::kRemoveFill);
    Dlg sheet(&pour, PolyCommonInfo{});
    sheet.SetEditable(true);
    Run(
        sheet,
        [&](Dlg& s) {
            ShowPage(s, 2);
            for (const uint32_t id : {Dlg::IslandRemovalPage::kSmall, Dlg::IslandRemovalPage::kInterior,
                                      Dlg::IslandRemovalPage::kUnconnected}) {
                // 2 is the indeterminate state of a three-state button. The script leaves the
                // boxes alone, and confirming still writes all three bits.
                EXPECT_EQ(s.GetIslandRemovalPage()->IsButtonChecked(id), 2) << id;
            }
        },
        true);
    EXPECT_EQ(pour.GetIslandRemovalType(), CopperPour::kRemoveSmall | CopperPour::kRemoveInterior |
                                               CopperPour::kRemoveUnconnected);
}

TEST_F(CopperPourSheetTest, ALengthOutsideItsRangeKeepsTheSheetOpen) {
    pour.SetFillState(CopperPour::kRemoveFill);
    Dlg sheet(&pour, PolyCommonInfo{});
    sheet.SetEditable(true);
    int runs = 0;
    // Run clicks once, but this script needs two clicks: OK, which must be refused, then Cancel to
    // end the modal run.
    dialogs.On(Dlg::kTemplateId, [&](plat::Dialog& d) {
        ++runs;
        auto& s = dynamic_cast<Dlg&>(d);
        ShowPage(s, 0);
        s.GetStylePage()->SetItemText(Dlg::StylePage::kLineWidth, "0");
        d.Click(plat::kIdOk);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        d.Click(plat::kIdCancel);
    });
    sheet.RunModal();
    EXPECT_EQ(runs, 1);
    // The refused 0 never reached the pour, which keeps its 25 mil.
    EXPECT_EQ(pour.GetLineWidth(), Mil(25));
}

}  // namespace
