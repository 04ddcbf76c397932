// The net page and the connection sheet: what they show of a board net and a connection, the
// controls disabled without a net, and the checks of a new net name.
#include <gtest/gtest.h>

#include <algorithm>

#include "Pcb/dialogs/ConnectionPropertySheet.h"
#include "Pcb/dialogs/PcbNetInfoDlg.h"
#include "Pcb/dialogs/PcbNetPropertyPage.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/AttrsPg.h"
#include "cmn/attributes/AttrsSht.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/rulesdialogs/EditNetLayerAttrsDlg.h"
#include "cmn/shell/WinUtil.h"
#include "platform/framework/ListView.h"
#include "tests/Pcb/fixtures/AreaFixtures.h"
#include "tests/Pcb/nets/NetFixture.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::Mil;
using nettest::NetBoard;

// Builds small nets on a board, opens the dialogs that show them, and checks both the shown texts
// and the edits written back. RunSheet covers the connection sheet: it registers a handler, runs
// the sheet modally, passes it to the check and then cancels it. Dialogs opened from within a
// check run nested, so their handlers are registered beforehand. Two tests skip the dialogs and
// call the page's ApplyAttrEdits and ApplyLayerRuleEdits directly; NamedAttr supplies their input
// and Values turns an attribute list into a row that is easy to compare.
class NetPagesTest : public NetBoard {
public:
    NetPagesTest() { MorvelPropertySheet::ForgetRememberedPages(); }

    // Runs the connection sheet and hands its net page to the check.
    void RunSheet(PcbFromTo* fromTo, const std::function<void(ConnectionPropertySheet&)>& check) {
        // An ASSERT that fails inside the check returns from the check alone, so the Cancel click
        // below still runs and the modal sheet ends. The run count catches a sheet that never
        // opened.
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
    // This connection has its two points and a width but was never put into a net, which is the
    // case the page has to cope with.
    PcbFromTo fromTo;
    fromTo.SetPoints(At(0), At(Mil(100)), PcbFromTo::kWidth);
    RunSheet(&fromTo, [](ConnectionPropertySheet& sheet) {
        PcbNetPropertyPage* page = sheet.GetNetPage();
        ASSERT_NE(page, nullptr);
        int disabled = 0;
        for (const uint32_t id : PcbNetPropertyPage::kNetControls) {
            // Counting the disabled controls pins down the whole table at once: a single control
            // left enabled would give 31 instead of 32.
            disabled += page->IsItemEnabled(id) ? 0 : 1;
        }
        EXPECT_EQ(disabled, 32);
        EXPECT_FALSE(sheet.GetControl(plat::kIdOk)->IsShown());
        // Commands and leaving the page must still succeed when there is no net to act on.
        EXPECT_TRUE(page->OnControlCommand(1, 0, 0));
        EXPECT_TRUE(page->OnLeavePage());
    });
}

TEST_F(NetPagesTest, TheNetPageCountsTheNetAndConfirmsARename) {
    PcbNet& net = AddNet("GND");
    AddPad(net, At(0));
    AddPad(net, At(Mil(300)));
    // The trace covers 100 of the 300 mil between the pads, so a connection remains to open the
    // sheet on. The net is rebuilt before its connection lines are fetched.
    AddTrace(net, At(0), At(Mil(100)));
    Mgr().RebuildAfterLoad();
    PcbFromTo* fromTo = ConnectionLines(net).at(0);
    RunSheet(fromTo, [&](ConnectionPropertySheet& sheet) {
        PcbNetPropertyPage* page = sheet.GetNetPage();
        EXPECT_EQ(page->GetItemText(PcbNetPropertyPage::kName), "GND");
        EXPECT_TRUE(page->IsItemEnabled(PcbNetPropertyPage::kName));
        EXPECT_EQ(page->GetItemText(PcbNetPropertyPage::kLineCount), "1");
        EXPECT_EQ(page->GetItemText(PcbNetPropertyPage::kViaCount), "0");
        // The check looks at the start of the text, so the decimals and the unit after 100 do not
        // matter; the full text is printed on failure.
        EXPECT_TRUE(page->GetItemText(PcbNetPropertyPage::kRoutedLength).find("100") == 0)
            << page->GetItemText(PcbNetPropertyPage::kRoutedLength);

        // An unchanged name leaves without a message.
        test::ScriptedMessageBoxes boxes{plat::MessageAnswer::Cancel};
        EXPECT_TRUE(page->OnLeavePage());
        EXPECT_EQ(boxes.Count(), 0u);
        // A new name asks once; Cancel keeps the old one.
        page->SetItemText(PcbNetPropertyPage::kName, "POWER");
        // The page is told that the field was modified, as it would be after typing; the new text
        // is already in place by then.
        page->SetEditModified(PcbNetPropertyPage::kName, true);
        // The scripted answer is Cancel, so the page refuses to be left. The count of 1 after it
        // also shows that the earlier leave with the unchanged name added no message.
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
    // Here the sheet is opened by the connection itself, through EditProperties with the
    // connection as the selection, not built by the test.
    boardtest::Selection selection{fromTo};
    EXPECT_EQ(fromTo->EditProperties(true, &selection.list, 0), nullptr);
    EXPECT_EQ(runs, 1);
}

TEST_F(NetPagesTest, TheNetInformationShowsCountsLengthsAndAPlaneNetsName) {
    PcbNet& net = AddNet("GND");
    AddPad(net, At(0));
    AddPad(net, At(Mil(300)));
    // This is added like a pad but with the via kind, so the three AddPad calls must show as 2
    // pads and 1 via.
    AddPad(net, At(Mil(300), Mil(200)), ObjKind::kVia);
    Line* trace = AddTrace(net, At(0), At(Mil(100)));
    Mgr().RebuildAfterLoad();
    // The routed net consists of this one trace, so once it is selected the selected length must
    // equal the whole routed length, 100 mil.
    trace->SetSelected(true);
    const std::vector<DrawObj*> chosen{trace};
    // The second pass marks a layer of the net's graph as a plane; the name gains " (plane)" while
    // the counts and lengths stay as they were.
    for (bool plane : {false, true}) {
        if (plane) {
            net.GetPcbGraph()->SetPlaneLayer(true, kPlane);
        }
        int runs = 0;
        // The handler refers to this pass's own runs and plane, so it is registered anew in each
        // pass.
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
        // This dialog ends with 1 even though the script clicked Cancel, unlike the connection
        // sheet, which ends with 0.
        EXPECT_EQ(dialog.RunModal(), 1);
        EXPECT_EQ(runs, 1);
    }
    // The plane mark set in the second pass is taken back before the test ends.
    net.GetPcbGraph()->SetPlaneLayer(false, kPlane);
}

// Returns a new attribute by raw pointer for the caller to hand on to a list or a rule. It is
// deliberately shown and on layer 6: the edit test expects an added attribute to end up hidden on
// layer 0, which proves that the values were changed on the way in. EXPECT is used because ASSERT
// cannot be used in a function that returns a value.
Attr* NamedAttr(const char* name, const std::string& value) {
    // Net attributes are not drawn: no text style.
    auto* a = new Attr(MorvelText::kNoStyle);
    EXPECT_TRUE(a->SetName(name));
    EXPECT_TRUE(a->SetValue(value.c_str()));
    a->SetVisibility(DrawObj::kShown);
    a->SetLayer(6);
    return a;
}

// Gives the values of A, B, C and D in that fixed order, with "-" for a name the list lacks. A
// list holding just B=2 gives "-", "2", "-", "-".
std::vector<std::string> Values(const AttrMgr& list) {
    std::vector<std::string> out;
    for (const char* name : {"A", "B", "C", "D"}) {
        const Attr* a = list.FindByName(name);
        out.push_back(a != nullptr ? a->GetValue() : "-");
    }
    return out;
}

// The edited copy of the net's attributes: the remove marker deletes, the several-values
// marker keeps, a new value sets, a new name is added hidden on layer 0; each change is one
// change record of the net.
TEST_F(NetPagesTest, AttributeEditsRemoveKeepSetAndAddWithTheirChangeRecords) {
    boardtest::ScopedRuleNames names;
    // The change record manager used below comes from this call, so it has to succeed before
    // design.ecoMgr is dereferenced.
    ASSERT_TRUE(design.CreateManagers());
    PcbNet& net = AddNet("GND");
    for (const char* name : {"A", "B", "C"}) {
        net.GetAttrs().Add(NamedAttr(name, "1"));
    }
    AttrMgr edited;
    // String 2027 is the remove marker and 2037 the several-values marker. From A=1, B=1, C=1 this
    // must lead to A gone, B still 1, C=2 and D=3.
    edited.Add(NamedAttr("A", LoadResString(2027)));
    edited.Add(NamedAttr("B", LoadResString(2037)));
    edited.Add(NamedAttr("C", "2"));
    edited.Add(NamedAttr("D", "3"));
    EcoMgr& eco = *design.ecoMgr;
    // Recording starts after the net has its first attributes, so the records counted below come
    // from ApplyAttrEdits.
    eco.SetRecording(true);
    eco.SetLogging(true, false);
    PcbNetPropertyPage::ApplyAttrEdits(net, edited);
    EXPECT_EQ(Values(net.GetAttrs()), (std::vector<std::string>{"-", "1", "2", "3"}));
    const Attr* added = net.GetAttrs().FindByName("D");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetVisibility(), DrawObj::kHidden);
    EXPECT_EQ(added->GetLayer(), 0);
    int adds = 0;
    int deletes = 0;
    int modifies = 0;
    for (EcoEvent* e : eco.GetEcos()) {
        // The records are sorted by their dynamic type. D gives the add, A the delete and C the
        // modify; B keeps its value and must not raise any of the counts.
        adds += dynamic_cast<AttrAddEvent*>(e) != nullptr ? 1 : 0;
        deletes += dynamic_cast<AttrDeleteEvent*>(e) != nullptr ? 1 : 0;
        modifies += dynamic_cast<AttrModifyEvent*>(e) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(adds, 1);
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(modifies, 1);
    eco.SetLogging(false, false);
    eco.DeleteAllEcos();
}

// Each chosen layer takes the edited common rules; a layer left without rules goes.
TEST_F(NetPagesTest, LayerRuleEditsGoToEveryChosenLayer) {
    boardtest::ScopedRuleNames names;
    LayerRulesMgr rules;
    rules.SetRule("Top", NamedAttr("A", "1"));
    rules.SetRule("Bottom", NamedAttr("B", "1"));
    AttrMgr edited;
    edited.Add(NamedAttr("B", LoadResString(2027)));
    edited.Add(NamedAttr("C", "5"));
    // Top has no B to remove and keeps A=1 while gaining C=5. Bottom loses B and gains C. Inner
    // has no rules yet and is created to take C.
    PcbNetPropertyPage::ApplyLayerRuleEdits(rules, {"Top", "Bottom", "Inner"}, edited);
    EXPECT_EQ(Values(*rules.FindLayer("Top")), (std::vector<std::string>{"1", "-", "5", "-"}));
    EXPECT_EQ(Values(*rules.FindLayer("Bottom")), (std::vector<std::string>{"-", "-", "5", "-"}));
    EXPECT_EQ(Values(*rules.FindLayer("Inner")), (std::vector<std::string>{"-", "-", "5", "-"}));

    AttrMgr removeAll;
    removeAll.Add(NamedAttr("C", LoadResString(2027)));
    // C was the last rule of Bottom and Inner, so both layers disappear. Top is not among the
    // chosen layers and keeps its rules.
    PcbNetPropertyPage::ApplyLayerRuleEdits(rules, {"Bottom", "Inner"}, removeAll);
    EXPECT_EQ(rules.FindLayer("Bottom"), nullptr);
    EXPECT_EQ(rules.FindLayer("Inner"), nullptr);
    EXPECT_NE(rules.FindLayer("Top"), nullptr);
}

// The buttons open the attribute sheets captioned 2796: the net's attributes straight away,
// its per-layer rules through the net layer attributes dialog, again on the same layers until
// that dialog is closed.
TEST_F(NetPagesTest, TheNetPageButtonsOpenTheAttributeSheetsCaptioned2796) {
    boardtest::ScopedRuleNames names;
    PcbNet& net = AddNet("GND");
    AddPad(net, At(0));
    AddPad(net, At(Mil(300)));
    net.GetAttrs().Add(NamedAttr("A", "1"));
    net.GetLayerRules().SetRule("Bottom", NamedAttr("B", "1"));
    Mgr().RebuildAfterLoad();
    PcbFromTo* fromTo = ConnectionLines(net).at(0);
    std::vector<std::string> captions;
    dialogs.On(AttrPropertySheet::kTemplateId, [&](plat::Dialog& d) {
        captions.push_back(d.Text());
        // The caption is stored before this test, so size 1 means the first run, the net's own
        // attributes. The next run is the one for the layer rules and edits B.
        if (captions.size() == 1) {
            d.Click(plat::kIdCancel);
            return;
        }
        auto& sheet = dynamic_cast<AttrPropertySheet&>(d);
        sheet.GetAttrPage()->GetList()->FindByName("B")->SetValue("2");
        sheet.EndModal(plat::kIdOk);
    });
    std::vector<std::vector<std::string>> chosen;
    dialogs.On(EditNetLayerAttrsDlg::kOtherTemplateId, [&](plat::Dialog& d) {
        auto& layers = *d.GetControlAs<plat::ListView>(EditNetLayerAttrsDlg::kLayerList);
        std::vector<std::string> picked;
        for (int32_t item : layers.SelectedItems()) {
            picked.push_back(layers.ItemText(item, 0));
        }
        chosen.push_back(picked);
        // The first run confirms, which opens the attribute sheet and then brings this dialog
        // back; the second run cancels and ends the loop. Confirming every time would keep it
        // going.
        d.Click(chosen.size() == 1 ? plat::kIdOk : plat::kIdCancel);
    });
    RunSheet(fromTo, [&](ConnectionPropertySheet& sheet) {
        PcbNetPropertyPage* page = sheet.GetNetPage();
        EXPECT_TRUE(page->IsItemEnabled(PcbNetPropertyPage::kAttributes));
        EXPECT_TRUE(page->IsItemEnabled(PcbNetPropertyPage::kLayerRules));
        // Both calls return after their nested dialogs have closed, so the two buttons run
        // strictly one after the other, and the order of the captions is fixed.
        EXPECT_TRUE(page->OnControlCommand(PcbNetPropertyPage::kAttributes, 0, 0));
        EXPECT_TRUE(page->OnControlCommand(PcbNetPropertyPage::kLayerRules, 0, 0));
    });
    const std::string caption = LoadResString(PcbNetPropertyPage::kAttrCaption);
    EXPECT_EQ(captions, (std::vector<std::string>{caption, caption}));
    // The layer that has rules comes chosen, and stays chosen on the second run.
    using Names = std::vector<std::string>;
    EXPECT_EQ(chosen, (std::vector<Names>{{"Bottom"}, {"Bottom"}}));
    // The cancelled attribute sheet changed nothing; the confirmed rules sheet set the rule.
    EXPECT_EQ(Values(net.GetAttrs()), (Names{"1", "-", "-", "-"}));
    ASSERT_NE(net.GetLayerRules().FindLayer("Bottom"), nullptr);
    EXPECT_EQ(Values(*net.GetLayerRules().FindLayer("Bottom")), (Names{"-", "2", "-", "-"}));
}

}  // namespace
