// The plane sheet's plane and geometry pages and the free pad and via sheets' pages: their
// titles, the plane's colour swatch, and what they refuse when the sheet is left.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Pcb/dialogs/FrPdPsht.h"
#include "Pcb/dialogs/PcbNetPropertyPage.h"
#include "Pcb/dialogs/PlanePg.h"
#include "Pcb/dialogs/PlaneSht.h"
#include "Pcb/dialogs/PolyGeomPage.h"
#include "Pcb/dialogs/ViaSheet.h"
#include "cmn/dialogs/APaletteCtrl.h"
#include "cmn/shell/WinUtil.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/TabControl.h"
#include "tests/Pcb/nets/NetFixture.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::Mil;
using nettest::NetBoard;

class PlanePadPagesTest : public NetBoard {
public:
    PlanePadPagesTest() { MorvelPropertySheet::ForgetRememberedPages(); }

    template <class Sheet>
    void Run(Sheet& sheet, const std::function<void(Sheet&)>& check) {
        int runs = 0;
        dialogs.On(Sheet::kTemplateId, [&](plat::Dialog& d) {
            ++runs;
            check(dynamic_cast<Sheet&>(d));
            d.Click(plat::kIdCancel);
        });
        // A sheet that only shows ends with 0.
        EXPECT_EQ(sheet.RunModal(), 0);
        EXPECT_EQ(runs, 1);
    }

    // Types the text into the page's edit and leaves the page; the messages shown.
    template <class Page>
    static std::vector<std::string> Leave(Page& page, uint32_t id, const char* text, bool* accepted) {
        test::ScriptedMessageBoxes boxes;
        page.SetItemText(id, text);
        page.SetEditModified(id, true);
        *accepted = page.OnLeavePage();
        std::vector<std::string> shown;
        for (const auto& box : boxes.Shown()) {
            shown.push_back(box.text);
        }
        return shown;
    }

    static std::string FirstTabTitle(const plat::Dialog& sheet) {
        const auto* tabs = sheet.GetControlAs<plat::TabControl>(998);
        return tabs != nullptr ? tabs->Title(0) : std::string("no tabs");
    }

    test::ScriptedDialogs dialogs;
    test::ScopedMilConfig mil;
};

TEST_F(PlanePadPagesTest, TheArcToleranceLiesBetweenATenthOfAMilAnd4000Mil) {
    PcbNet& net = AddNet("GND");
    Plane* plane = AddPlane(net, At(0), At(Mil(500), Mil(500)));
    struct Case {
        const char* text;
        int32_t stored;
        bool accepted;
    };
    for (const Case& c : {Case{"0.1", 254, true}, Case{"0.0996", -2, false},
                          Case{"4000", 10160000, true}, Case{"4000.0004", -2, false}}) {
        PolyCommonInfo info;
        PlanePropertySheet sheet(plane, info);
        Run<PlanePropertySheet>(sheet, [&](PlanePropertySheet& s) {
            ASSERT_TRUE(s.SelectTab(2));
            s.ShowCurrentPage();
            bool accepted = false;
            const auto shown = Leave(*s.GetGeometryPage(), PolygonGeomPage::kArcTolerance, c.text,
                                     &accepted);
            EXPECT_EQ(accepted, c.accepted) << c.text;
            if (c.accepted) {
                EXPECT_TRUE(shown.empty()) << c.text;
                EXPECT_EQ(plane->GetArcTolerance(), c.stored) << c.text;
            } else {
                EXPECT_EQ(shown, std::vector<std::string>{LoadResString(17368)}) << c.text;
            }
        });
    }
}

TEST_F(PlanePadPagesTest, APlaneWidthOfZeroIsRefusedAndTheRestStillApplies) {
    PcbNet& net = AddNet("GND");
    Plane* plane = AddPlane(net, At(0), At(Mil(500), Mil(500)));
    plane->SetLineWidth(Mil(10));
    PolyCommonInfo info;
    PlanePropertySheet sheet(plane, info);
    Run<PlanePropertySheet>(sheet, [&](PlanePropertySheet& s) {
        PlanePropertyPage& page = *s.GetPlanePage();
        EXPECT_FALSE(page.IsItemEnabled(PlanePropertyPage::kNet));
        EXPECT_EQ(page.GetItemText(PlanePropertyPage::kNet), "GND");
        EXPECT_TRUE(s.IsTabEnabled(1));
        bool accepted = false;
        auto shown = Leave(page, PlanePropertyPage::kWidth, "0", &accepted);
        EXPECT_EQ(shown, std::vector<std::string>{LoadResString(5058)});
        EXPECT_TRUE(accepted);
        EXPECT_EQ(plane->GetLineWidth(), Mil(10));
        EXPECT_EQ(plane->GetNetIndex(), net.GetIndex());
        // Leaving took the swatch; the page shown again makes it anew.
        EXPECT_EQ(page.GetSwatch(), nullptr);
        ASSERT_TRUE(s.SelectTab(2));
        s.ShowCurrentPage();
        ASSERT_TRUE(s.SelectTab(0));
        s.ShowCurrentPage();
        ASSERT_NE(page.GetSwatch(), nullptr);
        shown = Leave(page, PlanePropertyPage::kWidth, "20", &accepted);
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(plane->GetLineWidth(), Mil(20));
    });
}

TEST_F(PlanePadPagesTest, APadNumberAbove10000IsRefused) {
    PadVia pad(ObjKind::kPad, static_cast<uint16_t>(padStyle->GetIndex()), At(0), 7);
    struct Case {
        const char* text;
        int32_t stored;
        uint32_t message;
    };
    for (const Case& c : {Case{"10000", 10000, 0}, Case{"10001", 7, 5674}, Case{"-3", 7, 5025},
                          Case{"12a", 7, 5025}, Case{"", -1, 0}}) {
        pad.padNumber = 7;
        FreePadPropertySheet sheet(&pad, true);
        Run<FreePadPropertySheet>(sheet, [&](FreePadPropertySheet& s) {
            FreePadPropertyPage& page = *s.GetPadPage();
            EXPECT_EQ(page.GetItemText(FreePadPropertyPage::kNumber), "7");
            EXPECT_FALSE(s.IsTabEnabled(1));  // no net
            bool accepted = false;
            const auto shown = Leave(page, FreePadPropertyPage::kNumber, c.text, &accepted);
            EXPECT_EQ(accepted, c.message == 0) << c.text;
            EXPECT_EQ(pad.padNumber, c.stored) << c.text;
            if (c.message != 0) {
                EXPECT_EQ(shown, std::vector<std::string>{LoadResString(c.message)}) << c.text;
            }
        });
    }
}

TEST_F(PlanePadPagesTest, AViaOnANetShowsItsNetAndKeepsItsPlace) {
    PcbNet& net = AddNet("VCC");
    PadVia* via = AddPad(net, At(Mil(10), Mil(20)), ObjKind::kVia);
    ViaPropertySheet sheet(via, true);
    Run<ViaPropertySheet>(sheet, [&](ViaPropertySheet& s) {
        ViaPropertyPage& page = *s.GetViaPage();
        EXPECT_EQ(page.GetItemText(ViaPropertyPage::kNetName), "VCC");
        EXPECT_EQ(page.GetItemText(ViaPropertyPage::kStyle), "V30");
        EXPECT_FALSE(page.IsItemEnabled(ViaPropertyPage::kX));
        EXPECT_FALSE(s.GetControl(plat::kIdOk)->IsShown());
        EXPECT_TRUE(s.IsTabEnabled(1));
        // A coordinate that is no length keeps the sheet open.
        bool accepted = true;
        const auto shown = Leave(page, ViaPropertyPage::kX, "ten", &accepted);
        EXPECT_FALSE(accepted);
        EXPECT_EQ(shown, std::vector<std::string>{LoadResString(5027)});
        EXPECT_EQ(via->location, At(Mil(10), Mil(20)));
    });
}

// The first page names the selection or the defaults of new objects.
TEST_F(PlanePadPagesTest, PadViaAndPlanePagesAreTitledForTheSelectionOrTheDefaults) {
    PcbNet& net = AddNet("GND");
    PadVia* pad = AddPad(net, At(0));
    PadVia* via = AddPad(net, At(Mil(200)), ObjKind::kVia);
    Plane* plane = AddPlane(net, At(0), At(Mil(500), Mil(500)));
    for (const bool selection : {true, false}) {
        SCOPED_TRACE(selection ? "selection" : "defaults");
        FreePadPropertySheet padSheet(pad, selection);
        Run<FreePadPropertySheet>(padSheet, [&](FreePadPropertySheet& s) {
            EXPECT_EQ(FirstTabTitle(s), LoadResString(selection ? 2742 : 2743));
        });
        ViaPropertySheet viaSheet(via, selection);
        Run<ViaPropertySheet>(viaSheet, [&](ViaPropertySheet& s) {
            EXPECT_EQ(FirstTabTitle(s), LoadResString(selection ? 2744 : 2745));
        });
    }
    PolyCommonInfo info;
    PlanePropertySheet placed(plane, info);
    Run<PlanePropertySheet>(placed, [&](PlanePropertySheet& s) {
        EXPECT_EQ(FirstTabTitle(s), LoadResString(PlanePropertyPage::kTitle));
    });
    PlanePropertySheet prototype(plane);
    Run<PlanePropertySheet>(prototype, [&](PlanePropertySheet& s) {
        EXPECT_EQ(FirstTabTitle(s), LoadResString(PlanePropertyPage::kPrototypeTitle));
    });
}

// The swatch shows the plane colour of the net named in the combo, or the plane layer's
// colour for a net without planes; without a name the net tab goes.
TEST_F(PlanePadPagesTest, TheSwatchFollowsTheNetNamed) {
    PcbNet& gnd = AddNet("GND");
    AddNet("VCC");
    Plane* plane = AddPlane(gnd, At(0), At(Mil(500), Mil(500)));
    ASSERT_EQ(gnd.GetPlaneCount(), 1);
    gnd.planeColour = 0x123456;
    PolyCommonInfo info;
    PlanePropertySheet sheet(plane, info);
    Run<PlanePropertySheet>(sheet, [&](PlanePropertySheet& s) {
        PlanePropertyPage& page = *s.GetPlanePage();
        const auto shown = [&] {
            plat::Colour colour = 0;
            if (page.GetSwatch() != nullptr) {
                page.GetSwatch()->GetColors(&colour);
            }
            return colour;
        };
        ASSERT_NE(page.GetSwatch(), nullptr);
        EXPECT_EQ(shown(), 0x123456u);
        page.SetItemText(PlanePropertyPage::kNet, "VCC");
        EXPECT_TRUE(page.OnControlCommand(PlanePropertyPage::kNet, plat::kNotifyComboEditChange, 0));
        EXPECT_NE(shown(), 0x123456u);
        EXPECT_EQ(shown(), page.GetColor());
        EXPECT_TRUE(s.IsTabEnabled(1));
        page.SetItemText(PlanePropertyPage::kNet, "");
        EXPECT_TRUE(page.OnControlCommand(PlanePropertyPage::kNet, plat::kNotifyComboEditChange, 0));
        EXPECT_FALSE(s.IsTabEnabled(1));
        // Commands of other controls are not the page's.
        EXPECT_FALSE(page.OnControlCommand(PlanePropertyPage::kWidth, 0, 0));
    });
    EXPECT_EQ(plane->GetNetIndex(), gnd.GetIndex());
}

}  // namespace
