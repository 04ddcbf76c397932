// The schematic display and miscellaneous option pages over a new design, in their screen and
// print forms: the junction and point size bounds, the junction radio buttons, a layer entry's
// colour on every layer, the print form's fixed buttons and defaults, the environment choice
// read from the settings file, the style that is gone and the variant choice.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Sch/document/SchDesign.h"
#include "Sch/objects/Junction.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/InfoPt.h"
#include "Sch/options/OptionsGenPage.h"
#include "Sch/options/OptionsMiscPage.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/options/SchOptionsSheet.h"
#include "Sch/options/SchPrintDisplayMgr.h"
#include "cmn/optiondialogs/APropertySheet.h"
#include "cmn/optiondialogs/SolidColorDlg.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AString.h"
#include "cmn/variants/VariantsMgr.h"
#include "platform/framework/Control.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/SchSheetBuilder.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// 2540 internal units make one mil, so 100000 make a millimetre: a 10mm size comes to 1000000
// units.
constexpr int32_t kMilSize = 2540;
constexpr uint32_t kKeyRight = 0x27;
constexpr uint32_t kKeySpace = 0x20;

// A variants manager without components: the name lists are left as passed and MakeComponent
// answers null, which is enough where only the variants' own names matter.
class NoParts : public VariantsMgr {
public:
    void GetAllComponentNames(std::vector<AString>&) const override {}
    void GetComponentNamesOf(const std::vector<DrawObj*>&, std::vector<AString>&) const override {}
    std::unique_ptr<VariantComponent> MakeComponent(const AString&) const override {
        return nullptr;
    }
};

// Each test gets its own screen and print settings, which the global pointers refer to while the
// test runs. Run drives the two pages as a user would, and the tests then compare the design and
// these settings with what was typed or clicked.
class SchOptionPagesTest : public dlgtest::DialogTest {
protected:
    SchOptionPagesTest()
        : DialogTest(dlgtest::ShippedResources("Selvane")),
          previousScreen_(TheDisplayMgr),
          previousPrint_(ThePrintDisplayMgr) {
        // Members are initialised in the order they are declared, so the previous pointers were
        // read after doc, screen and print were made and before they are replaced here.
        TheDisplayMgr = &screen;
        ThePrintDisplayMgr = &print;
        // This state belongs to the class, not to one sheet, so it is reset at both ends of a test
        // to keep one test from affecting the next.
        APropertySheet::ResetLastActivePage();
        designVariants_ = doc.design->variantsMgr;
    }
    ~SchOptionPagesTest() override {
        // The design may still point at a manager local to the test body, which is gone by now.
        // Its own manager goes back here, before doc is destroyed, and the globals are reset
        // before screen and print are.
        doc.design->variantsMgr = designVariants_;
        TheDisplayMgr = previousScreen_;
        ThePrintDisplayMgr = previousPrint_;
        APropertySheet::ResetLastActivePage();
    }

    using Pages = std::function<void(OptionsGenPage&, OptionsMiscPage&)>;
    // Runs both pages of the form; the script answers whether to press OK, and whether the
    // sheet closed is answered. A sheet that refused OK is seen by whenRefused, then cancelled.
    bool Run(bool printForm,
             const std::function<bool(OptionsGenPage&, OptionsMiscPage&, plat::PropertySheet&)>&
                 script,
             const Pages& whenRefused = {}) {
        // The sheet is handed the addresses of both pages, so they are declared before it and
        // destroyed after it.
        OptionsGenPage display(printForm);
        OptionsMiscPage misc(printForm);
        APropertySheet sheet(printForm ? "Print Options" : "Options");
        sheet.SetApplyButton(false);
        sheet.AddPage(&display);
        sheet.AddPage(&misc);
        bool closed = false;
        // Template 0 selects the property sheet itself; popups are scripted under their own
        // template ids. The handler holds this frame by reference, so it may only run inside the
        // RunModal call below.
        scripts.On(0, [&](plat::Dialog& dialog) {
            const bool ok = script(display, misc, sheet);
            // A script may already have ended the sheet, in which case there is no button left to
            // press.
            if (dialog.IsRunningModal()) {
                dialog.Click(ok ? plat::kIdOk : plat::kIdCancel);
            }
            // A page that refuses OK leaves the sheet running modally. An accepted OK and a Cancel
            // both end it, so a cancelled run answers true as well.
            closed = !dialog.IsRunningModal();
            if (!closed) {
                if (whenRefused) {
                    whenRefused(display, misc);
                }
                // The refused sheet is still open, and cancelling it lets RunModal return. By then
                // closed is already false, and that is what the caller gets.
                dialog.Click(plat::kIdCancel);
            }
        });
        sheet.RunModal();
        return closed;
    }
    SchDesign& Design() { return *doc.design; }

    test::NewSchematic doc;
    test::ScopedSchEnvironment env;
    SchDisplayMgr screen;
    SchPrintDisplayMgr print;
    test::ScriptedMessageBoxes boxes;

private:
    VariantsMgr* designVariants_ = nullptr;
    DisplayMgr* previousScreen_;
    DisplayMgr* previousPrint_;
};

TEST_F(SchOptionPagesTest, TheSheetsOfBothFormsHoldTheDisplayPageThenTheMiscellaneousPage) {
    for (bool printForm : {false, true}) {
        std::string caption;
        std::vector<uint32_t> templates;
        // The handler is registered anew for each form because it refers to the caption and
        // template list of this pass.
        scripts.On(0, [&](plat::Dialog& dialog) {
            auto& sheet = dynamic_cast<plat::PropertySheet&>(dialog);
            caption = sheet.Text();
            for (int32_t i = 0; i < sheet.PageCount(); ++i) {
                templates.push_back(sheet.Page(i)->TemplateId());
            }
            dialog.Click(plat::kIdOk);
        });
        RunSchOptionsSheet(printForm, nullptr);
        EXPECT_EQ(caption, LoadResString(printForm ? 2533 : 14278));
        EXPECT_EQ(templates, (std::vector<uint32_t>{OptionsGenPage::kTemplateId,
                                                    OptionsMiscPage::kTemplateId}));
    }
}

// The text gives a diameter but the design stores a radius: 1mil is 2540 units and is stored as
// 1270, 10mm is 1000000 and is stored as 500000. Both bounds are themselves accepted.
TEST_F(SchOptionPagesTest, JunctionSizesFromOneMilToTenMillimetresAreTaken) {
    const struct {
        const char* text;
        int32_t radius;  // 0: refused
    } cases[] = {{"1mil", 1270}, {"10mm", 500000}, {"0.99mil", 0}, {"10.01mm", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // An accepted case changes the design, so every case starts again from a radius of 10
        // mils. A refused size must leave exactly that value.
        Design().junctionSize = 10 * kMilSize;
        boxes.Clear();
        const bool closed = Run(false, [&](OptionsGenPage& page, OptionsMiscPage&,
                                           plat::PropertySheet&) {
            // The size field is enabled only while this button is chosen, so the button is clicked
            // before the text is set.
            page.Click(OptionsGenPage::kSizeOther);
            page.SetItemText(OptionsGenPage::kSizeEdit, c.text);
            return true;
        });
        EXPECT_EQ(closed, c.radius != 0);
        EXPECT_EQ(Design().junctionSize, c.radius != 0 ? c.radius : 10 * kMilSize);
        if (c.radius == 0) {
            ASSERT_EQ(boxes.Count(), 1u);
            // The message names the bounds in mils, where 10 mm is 393.7.
            EXPECT_NE(boxes.Last().text.find("between 1.0 and 393.7"), std::string::npos)
                << boxes.Last().text;
        } else {
            EXPECT_EQ(boxes.Count(), 0u);
        }
    }
}

TEST_F(SchOptionPagesTest, ASizeThatPutsAJunctionBeyondTheWorkspaceIsRefused) {
    const AppRect& space = doc.Sheets().GetWorkspace();
    // The dot sits 100 mils from the right edge at mid-height, so the right edge is the one it
    // meets first. Halving each coordinate before adding keeps the sum within 32 bits.
    Junction* dot = test::SchSheetBuilder(1).Dot(
        AppPoint(space.right - 100 * kMilSize, space.bottom / 2 + space.top / 2));
    ASSERT_NE(dot, nullptr);
    // The room is measured from the dot's right side at its present size, not from its centre. The
    // radii tried lie one mil either side of it.
    const int32_t reach = space.right - dot->GetBounds().right;
    // With more than two mils of room the smaller radius stays above one mil, so the lower size
    // bound cannot be what refuses it.
    ASSERT_GT(reach, 2 * kMilSize);
    const int32_t before = Design().junctionSize;
    // A radius up to the room left keeps the dot inside; one beyond is refused.
    const struct {
        int32_t radius;
        bool taken;
    } cases[] = {{reach + kMilSize, false}, {reach - kMilSize, true}};
    // The refused radius comes first: it must leave the size read above, while the accepted one
    // changes both the design and the dot's bounds.
    for (const auto& c : cases) {
        boxes.Clear();
        const bool closed = Run(
            false,
            [&](OptionsGenPage& page, OptionsMiscPage&, plat::PropertySheet&) {
                page.Click(OptionsGenPage::kSizeOther);
                // The field takes a diameter in millimetres: a radius of 25400 units becomes 50800
                // / 100000 and is typed as 0.508000mm. The six decimals are finer than one unit,
                // so the radius survives the conversion.
                page.SetItemText(OptionsGenPage::kSizeEdit,
                                 (std::to_string(c.radius * 2 / 100000.0) + "mm").c_str());
                return true;
            });
        EXPECT_EQ(closed, c.taken) << c.radius;
        EXPECT_EQ(Design().junctionSize, c.taken ? c.radius : before) << c.radius;
        ASSERT_EQ(boxes.Count(), c.taken ? 0u : 1u);
        if (!c.taken) {
            EXPECT_EQ(boxes.Last().text,
                      LoadResString(OptionsGenPage::kMsgJunctionOutside));
        } else {
            // Refiled with its new size.
            EXPECT_EQ(dot->GetBounds().right, space.right - 100 * kMilSize + c.radius);
        }
    }
}

TEST_F(SchOptionPagesTest, TheJunctionRadiusPicksItsRadioButton) {
    // The buttons stand for diameters, so a radius of 10 mils belongs to the 20 button. The last
    // radius, 10.25 mils, is a diameter of 20.5 and still selects 20, while 12 mils, a diameter of
    // 24, falls to the free size.
    const struct {
        int32_t radius;
        uint32_t button;
    } cases[] = {{10 * kMilSize, OptionsGenPage::kSize20},
                 {15 * kMilSize, OptionsGenPage::kSize30},
                 {12 * kMilSize, OptionsGenPage::kSizeOther},
                 {10 * kMilSize + kMilSize / 4, OptionsGenPage::kSize20}};
    for (const auto& c : cases) {
        Design().junctionSize = c.radius;
        Run(false, [&](OptionsGenPage& page, OptionsMiscPage&, plat::PropertySheet&) {
            EXPECT_EQ(page.IsButtonChecked(c.button), 1) << c.radius;
            EXPECT_EQ(page.IsItemEnabled(OptionsGenPage::kSizeEdit),
                      c.button == OptionsGenPage::kSizeOther)
                << c.radius;
            // Cancelling keeps the page from writing a size back; only its opening state matters
            // here.
            return false;
        });
    }
}

TEST_F(SchOptionPagesTest, ALayerEntrysColourReachesEveryLayerAndOnlyAtOk) {
    const plat::Colour before = screen.GetLayerColor(500, 3);
    // The expected colour is the cell after the current one. The remainder wraps the last cell
    // round to the first.
    const plat::Colour next =
        SolidColorDlg::kCells[(SolidColorDlg::CellIndex(before) + 1) % SolidColorDlg::kCellCount]
            .colour;
    // Equal neighbouring cells would let the checks below pass without any change of colour.
    ASSERT_NE(next, before);
    // Cancel is tried first, since the pass with OK changes the screen settings for good and the
    // colour before could no longer be checked.
    for (bool ok : {false, true}) {
        // The popup runs inside the button click further down, so its keys are scripted
        // beforehand: one step to the right, then choose.
        OnRun<SolidColorDlg>(SolidColorDlg::kTemplateId, [](SolidColorDlg& popup) {
            popup.OnKey(kKeyRight);
            popup.OnKey(kKeySpace);
        });
        Run(false, [&](OptionsGenPage& page, OptionsMiscPage&, plat::PropertySheet&) {
            page.Click(OptionsGenPage::kColours[3].button);
            // The new colour is already in the page's working copy, while the screen settings get
            // it only at OK. Layer 999 shows that the entry is not set for a single layer.
            EXPECT_EQ(page.Working().GetLayerColor(999, 3), next);
            return ok;
        });
        for (int32_t layer : {0, 1, 500, 999}) {
            EXPECT_EQ(screen.GetLayerColor(layer, 3), ok ? next : before) << layer << ok;
            // The neighbouring entry must still equal that of newly made settings, so only the
            // chosen entry may have changed.
            EXPECT_EQ(screen.GetLayerColor(layer, 2), SchDisplayMgr().GetLayerColor(layer, 2));
        }
    }
}

TEST_F(SchOptionPagesTest, ThePrintFormKeepsToThePrintSettingsAndThePrintJunction) {
    // The two radii differ so that the checked button tells which one the page reads: 15 mils
    // selects the 30 button, 10 would select 20.
    Design().junctionSize = 10 * kMilSize;
    Design().junctionPrintSize = 15 * kMilSize;
    // A background that is not the default, so the white found at the end can only come from the
    // defaults button.
    print.SetColorEntry(DisplayMgr::kBackgroundEntry, 0x123456);
    const std::string fixed = LoadResString(OptionsGenPage::kStrNotInPrint);
    Run(true, [&](OptionsGenPage& page, OptionsMiscPage&, plat::PropertySheet&) {
        EXPECT_EQ(page.IsButtonChecked(OptionsGenPage::kSize30), 1);
        for (uint32_t id : {4141u, 4111u, 4175u, 4142u}) {
            EXPECT_FALSE(page.IsItemEnabled(id)) << id;
            EXPECT_EQ(page.GetItemText(id), fixed) << id;
        }
        page.Click(OptionsGenPage::kDefaults);
        // The print defaults: black layers and further colours, white background and globals
        // 1 and 2, black globals 3 and 4.
        const SchDisplayMgr& copy = page.Working();
        EXPECT_EQ(copy.GetLayerColor(0, 6), 0u);
        EXPECT_EQ(copy.GetObjectColor(5), 0u);
        // The four globals follow the background entry directly: 0 is the background, 1 and 2 are
        // the white globals, 3 and 4 the black ones.
        for (int32_t g = 0; g < 5; ++g) {
            EXPECT_EQ(copy.GetColorEntry(DisplayMgr::kBackgroundEntry + g),
                      g < 3 ? 0xFFFFFFu : 0u)
                << g;
        }
        // The 20 mil diameter is stored as a radius of 10 mils, in the print size only.
        page.Click(OptionsGenPage::kSize20);
        return true;
    });
    EXPECT_EQ(Design().junctionPrintSize, 10 * kMilSize);
    EXPECT_EQ(Design().junctionSize, 10 * kMilSize);
    EXPECT_EQ(print.GetColorEntry(DisplayMgr::kBackgroundEntry), 0xFFFFFFu);
    // The screen background stays black although the print background was reset to white.
    EXPECT_EQ(screen.GetColorEntry(DisplayMgr::kBackgroundEntry), 0u);
}

TEST_F(SchOptionPagesTest, AnEnvironmentChoiceWithoutAButtonIsTakenAsFive) {
    // No button stands for 9. The page checks the third button instead, and OK writes that
    // button's value, 5, back to the environment.
    env.environment.SetBusEntryStyle(9);
    // The recorder has to be in place before the page opens and meets the stored value.
    test::AssertRecorder asserts;
    Run(false, [](OptionsGenPage& page, OptionsMiscPage&, plat::PropertySheet&) {
        EXPECT_EQ(page.IsButtonChecked(OptionsGenPage::kChoiceButtons[2]), 1);
        return true;
    });
    EXPECT_EQ(env.environment.GetBusEntryStyle(), 5);
    EXPECT_TRUE(asserts.Raised("Sch/OptionsGenPage"));
}

TEST_F(SchOptionPagesTest, InfoPointSizesOutsideOneMilToTenMillimetresAreRefused) {
    // Unlike the junction, the info point stores its whole size and not half of it, so 10mm
    // becomes 1000000.
    const struct {
        const char* text;
        int32_t size;  // 0: refused
    } cases[] = {{"10mm", 1000000}, {"1mil", kMilSize}, {"0.5mil", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Design().infoPointSize = 100 * kMilSize;
        boxes.Clear();
        std::string restored;
        const bool closed = Run(
            false,
            [&](OptionsGenPage&, OptionsMiscPage& page, plat::PropertySheet& sheet) {
                // The miscellaneous page has index 1 and is made active before its fields are
                // used.
                sheet.SetActivePage(1);
                page.SetItemText(OptionsMiscPage::kInfoSize, c.text);
                return true;
            },
            [&](OptionsGenPage&, OptionsMiscPage& page) {
                // The text is read after the refusal but before the sheet is cancelled, while the
                // page still exists. It is back at the stored 100 mils.
                restored = page.GetItemText(OptionsMiscPage::kInfoSize);
            });
        EXPECT_EQ(closed, c.size != 0);
        EXPECT_EQ(Design().infoPointSize, c.size != 0 ? c.size : 100 * kMilSize);
        ASSERT_EQ(boxes.Count(), c.size != 0 ? 0u : 1u);
        if (c.size == 0) {
            EXPECT_NE(boxes.Last().text.find("info point size must lie"), std::string::npos);
            EXPECT_EQ(restored, "100.0");
        }
    }
}

TEST_F(SchOptionPagesTest, AnInfoPointThatWouldReachBeyondItsSheetRefusesTheSize) {
    const AppRect& space = doc.Sheets().GetWorkspace();
    // The point lies 3 mils from the right edge and reaches half its size to each side: 10mil
    // needs 5 mils and is refused, 4mil needs 2 and fits.
    auto* point = new InfoPoint(
        AppPoint(space.right - 3 * kMilSize, space.bottom / 2 + space.top / 2), "note", 1);
    point->SetLayer(1);
    point->UpdateBounds();
    // Once filed, the point belongs to the sheet, so the test does not delete it. Its layer and
    // bounds are set before that.
    ASSERT_TRUE(doc.Sheets().GetSheet(1)->GetLocator()->Insert(point));
    for (const auto& c : {std::pair{"10mil", false}, {"4mil", true}}) {
        const char* text = c.first;
        const bool fits = c.second;
        boxes.Clear();
        const bool closed =
            Run(false, [&](OptionsGenPage&, OptionsMiscPage& page, plat::PropertySheet& sheet) {
                sheet.SetActivePage(1);
                page.SetItemText(OptionsMiscPage::kInfoSize, text);
                return true;
            });
        EXPECT_EQ(closed, fits) << text;
        ASSERT_EQ(boxes.Count(), fits ? 0u : 1u) << text;
        if (!fits) {
            EXPECT_EQ(boxes.Last().text, LoadResString(OptionsMiscPage::kMsgInfoOutside));
        }
    }
    EXPECT_EQ(Design().infoPointSize, 4 * kMilSize);
}

TEST_F(SchOptionPagesTest, AStoredStyleThatIsGoneReadsDefaultFromTheMomentThePageOpens) {
    env.environment.SetOffersStyleOverride(true);
    screen.textStyleName = "Gone";
    Run(false, [&](OptionsGenPage&, OptionsMiscPage&, plat::PropertySheet& sheet) {
        sheet.SetActivePage(1);
        // This looks at the settings themselves while the sheet is still open, so the replacement
        // does not wait for OK and the Cancel that follows does not undo it.
        EXPECT_EQ(screen.textStyleName, OptionsMiscPage::kDefaultStyle);
        return false;
    });
    EXPECT_EQ(screen.textStyleName, OptionsMiscPage::kDefaultStyle);
}

TEST_F(SchOptionPagesTest, ThePrintFormsVariantChoice) {
    // The design still uses its own manager, which has no variants, for the first run. This local
    // one is installed afterwards and must outlive the runs that use it.
    NoParts variants;
    // Without variants: no variant, and nothing else to choose; a stored name is emptied even
    // when the sheet is cancelled.
    print.SetVariantName("Proto");
    Run(true, [&](OptionsGenPage&, OptionsMiscPage& page, plat::PropertySheet& sheet) {
        sheet.SetActivePage(1);
        EXPECT_EQ(page.IsButtonChecked(OptionsMiscPage::kNoVariant), 1);
        for (uint32_t id : {OptionsMiscPage::kVariant, OptionsMiscPage::kVariants,
                            OptionsMiscPage::kModeButtons[0], OptionsMiscPage::kModeButtons[2]}) {
            EXPECT_FALSE(page.IsItemEnabled(id)) << id;
        }
        return false;
    });
    EXPECT_EQ(print.GetVariantName(), "");

    // A name that matches a variant (by its start, without regard to case) is chosen.
    doc.design->variantsMgr = &variants;
    // Fitted comes first in creation order, so finding Proto selected shows a match by name and
    // not just the first entry.
    variants.CreateVariant("Fitted");
    variants.CreateVariant("Proto");
    print.SetVariantName("pro");
    print.SetVariantMode(2);
    Run(true, [&](OptionsGenPage&, OptionsMiscPage& page, plat::PropertySheet& sheet) {
        sheet.SetActivePage(1);
        EXPECT_EQ(page.IsButtonChecked(OptionsMiscPage::kVariant), 1);
        EXPECT_EQ(page.ComboGetCurSelText(OptionsMiscPage::kVariants), "Proto");
        EXPECT_EQ(page.IsButtonChecked(OptionsMiscPage::kModeButtons[2]), 1);
        // Choosing no variant disables the list at once. OK then empties the stored name but keeps
        // the mode, which stays 2.
        page.Click(OptionsMiscPage::kNoVariant);
        EXPECT_FALSE(page.IsItemEnabled(OptionsMiscPage::kVariants));
        return true;
    });
    EXPECT_EQ(print.GetVariantName(), "");
    EXPECT_EQ(print.GetVariantMode(), 2);

    // An unmatched name goes at once, whatever ends the sheet.
    print.SetVariantName("Final");
    Run(true, [](OptionsGenPage&, OptionsMiscPage&, plat::PropertySheet& sheet) {
        // Opening the page is what drops the name, so the sheet can be cancelled straight
        // afterwards.
        sheet.SetActivePage(1);
        return false;
    });
    EXPECT_EQ(print.GetVariantName(), "");
}

}  // namespace
