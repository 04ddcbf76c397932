// The net page and the connection sheet: what they show of a board net and a connection, the
// controls disabled without a net, and the checks of a new net name.
#include <gtest/gtest.h>

#include "Pcb/dialogs/ConnectionPropertySheet.h"
#include "Pcb/dialogs/PcbNetInfoDlg.h"
#include "Pcb/dialogs/PcbNetPropertyPage.h"
#include "tests/Pcb/fixtures/AreaFixtures.h"
#include "tests/Pcb/nets/NetFixture.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::Mil;
using nettest::NetBoard;

class NetPagesTest : public NetBoard {
public:
    NetPagesTest() { MorvelPropertySheet::ForgetRememberedPages(); }

    // Runs the connection sheet and hands its net page to the check.
    void RunSheet(PcbFromTo* fromTo, const std::function<void(ConnectionPropertySheet&)>& check) {
        int runs = 0;
        dialogs.On(ConnectionPropertySheet::kTemplateId, [&](plat::Dialog& d) {
            ++runs;
            check(dynamic_cast<ConnectionPropertySheet&>(d));
            d.Click(plat::kIdCancel);
        });
        ConnectionPropertySheet sheet(fromTo, fromTo);
        // A sheet that only shows ends with 0.
        EXPECT_EQ(sheet.RunModal(), 0);
        EXPECT_EQ(runs, 1);
    }

    test::ScriptedDialogs dialogs;
    test::ScopedMilConfig mil;
};

TEST_F(NetPagesTest, WithoutANetThe32NetControlsAreDisabled) {
    PcbFromTo fromTo;
    fromTo.SetPoints(At(0), At(Mil(100)), PcbFromTo::kWidth);
    RunSheet(&fromTo, [](ConnectionPropertySheet& sheet) {
        PcbNetPropertyPage* page = sheet.GetNetPage();
        ASSERT_NE(page, nullptr);
        int disabled = 0;
        for (const uint32_t id : PcbNetPropertyPage::kNetControls) {
            disabled += page->IsItemEnabled(id) ? 0 : 1;
        }
        EXPECT_EQ(disabled, 32);
        EXPECT_FALSE(sheet.GetControl(plat::kIdOk)->IsShown());
        EXPECT_TRUE(page->OnControlCommand(1, 0, 0));
        EXPECT_TRUE(page->OnLeavePage());
    });
}

TEST_F(NetPagesTest, TheNetPageCountsTheNetAndConfirmsARename) {
    PcbNet& net = AddNet("GND");
    AddPad(net, At(0));
    AddPad(net, At(Mil(300)));
    AddTrace(net, At(0), At(Mil(100)));
    Mgr().RebuildAfterLoad();
    PcbFromTo* fromTo = ConnectionLines(net).at(0);
    RunSheet(fromTo, [&](ConnectionPropertySheet& sheet) {
        PcbNetPropertyPage* page = sheet.GetNetPage();
        EXPECT_EQ(page->GetItemText(PcbNetPropertyPage::kName), "GND");
        EXPECT_TRUE(page->IsItemEnabled(PcbNetPropertyPage::kName));
        EXPECT_EQ(page->GetItemText(PcbNetPropertyPage::kLineCount), "1");
        EXPECT_EQ(page->GetItemText(PcbNetPropertyPage::kViaCount), "0");
        EXPECT_TRUE(page->GetItemText(PcbNetPropertyPage::kRoutedLength).find("100") == 0)
            << page->GetItemText(PcbNetPropertyPage::kRoutedLength);

        // An unchanged name leaves without a message.
        test::ScriptedMessageBoxes boxes{plat::MessageAnswer::Cancel};
        EXPECT_TRUE(page->OnLeavePage());
        EXPECT_EQ(boxes.Count(), 0u);
        // A new name asks once; Cancel keeps the old one.
        page->SetItemText(PcbNetPropertyPage::kName, "POWER");
        page->SetEditModified(PcbNetPropertyPage::kName, true);
        EXPECT_FALSE(page->OnLeavePage());
        EXPECT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(page->GetNetName(), "GND");
    });
}

TEST_F(NetPagesTest, AConnectionsPropertiesOpenTheSheetWhichOnlyShows) {
    PcbNet& net = AddNet("GND");
    AddPad(net, At(0));
    AddPad(net, At(Mil(300)));
    Mgr().RebuildAfterLoad();
    PcbFromTo* fromTo = ConnectionLines(net).at(0);
    int runs = 0;
    dialogs.On(ConnectionPropertySheet::kTemplateId, [&](plat::Dialog& d) {
        ++runs;
        auto& sheet = dynamic_cast<ConnectionPropertySheet&>(d);
        EXPECT_EQ(sheet.GetNetPage()->GetNetName(), "GND");
        d.Click(plat::kIdCancel);
    });
    boardtest::Selection selection{fromTo};
    EXPECT_EQ(fromTo->EditProperties(true, &selection.list, 0), nullptr);
    EXPECT_EQ(runs, 1);
}

TEST_F(NetPagesTest, TheNetInformationShowsCountsLengthsAndAPlaneNetsName) {
    PcbNet& net = AddNet("GND");
    AddPad(net, At(0));
    AddPad(net, At(Mil(300)));
    AddPad(net, At(Mil(300), Mil(200)), ObjKind::kVia);
    Line* trace = AddTrace(net, At(0), At(Mil(100)));
    Mgr().RebuildAfterLoad();
    trace->SetSelected(true);
    const std::vector<DrawObj*> chosen{trace};
    for (bool plane : {false, true}) {
        if (plane) {
            net.GetPcbGraph()->SetPlaneLayer(true, kPlane);
        }
        int runs = 0;
        dialogs.On(PcbNetInfoDlg::kTemplateId, [&](plat::Dialog& d) {
            ++runs;
            auto& dlg = dynamic_cast<PcbNetInfoDlg&>(d);
            EXPECT_EQ(dlg.GetItemText(PcbNetInfoDlg::kName), plane ? "GND (plane)" : "GND");
            EXPECT_EQ(dlg.GetItemText(PcbNetInfoDlg::kPads), "2");
            EXPECT_EQ(dlg.GetItemText(PcbNetInfoDlg::kVias), "1");
            EXPECT_EQ(dlg.GetItemText(PcbNetInfoDlg::kLines), "1");
            EXPECT_EQ(dlg.GetItemText(PcbNetInfoDlg::kRouted).find("100"), 0u);
            EXPECT_EQ(dlg.GetItemText(PcbNetInfoDlg::kSelectedRouted).find("100"), 0u);
            EXPECT_FALSE(dlg.GetItemText(PcbNetInfoDlg::kConnection).empty());
            d.Click(plat::kIdCancel);
        });
        PcbNetInfoDlg dialog(&chosen, &net);
        EXPECT_EQ(dialog.RunModal(), 1);
        EXPECT_EQ(runs, 1);
    }
    net.GetPcbGraph()->SetPlaneLayer(false, kPlane);
}

}  // namespace
