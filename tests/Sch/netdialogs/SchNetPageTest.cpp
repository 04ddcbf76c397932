// The net page of the wire and port sheets, run headless inside them on a real design: the
// nodes and sheets it lists, what it disables, the name check on leaving and GetNetName; and
// the net information dialog and the net rules page's edit button.
#include "Sch/netdialogs/SchNetPage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Sch/dialogs/PortPsht.h"
#include "Sch/dialogs/WirePropertySheet.h"
#include "Sch/netdialogs/EditNetDlg.h"
#include "Sch/netdialogs/SchNetInfoDlg.h"
#include "Sch/netdialogs/SchNetPageMakers.h"
#include "Sch/netdialogs/SchNetRulesPage.h"
#include "Sch/options/SchCfMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/DisplayMgr.h"
#include "tests/Sch/nets/NetFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using test::SchSheetBuilder;

// Runs the net page inside real property sheets on a scene with at least two sheets. The fixture
// puts its own page makers, configuration and display in the global places for the length of a
// test. OnWirePage and OnPortPage open a sheet, bring up its net page and hand it to the test's
// check.
class SchNetPageTest : public ::testing::Test {
protected:
    SchNetPageTest() {
        // SetSchPageMakers hands back the makers it replaces, while the old configuration and
        // display have to be read before they are overwritten.
        previousMakers_ = SetSchPageMakers(&makers_);
        previousConfig_ = GetConfigMgr();
        previousDisplay_ = TheDisplayMgr;
        TheDisplayMgr = &display_;
        SetConfigMgr(&config_);
        MorvelPropertySheet::ForgetRememberedPages();
    }
    ~SchNetPageTest() override {
        // The destructor body runs before the members are destroyed, so the globals stop pointing
        // at makers_, config_ and display_ while these still exist.
        TheDisplayMgr = previousDisplay_;
        SetConfigMgr(previousConfig_);
        SetSchPageMakers(previousMakers_);
    }

    void SetUp() override {
        ASSERT_NE(scene.mgr, nullptr);
        // Sheet 2 is added just when it is absent; the listing test places a gate part there.
        if (SchNetMgr::SheetIndex(2) == nullptr) {
            scene.AddSheet(2);
        }
    }

    int32_t NetId(const char* name) { return SchSheetBuilder::NetId(name); }
    // Files the symbol with the pins of the given numbers (1 based) on the net.
    void Insert(Symbol* symbol, const char* net, std::vector<size_t> pins = {1}) {
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_NE(symbol, nullptr);
        for (size_t pin : pins) {
            // The net goes on the pins before filing, because InsertObject is given the symbol
            // alone. at() throws for a pin number of 0 or one past the last pin.
            symbol->Pins().at(pin - 1)->SetNetIndex(NetId(net));
        }
        ASSERT_TRUE(scene.mgr->InsertObject(symbol)) << scene.mgr->lastError;
    }
    std::unique_ptr<Wire> WireOn(int32_t netId) {
        // The wire is on sheet 1 by its layer but is not filed with the manager; the caller owns
        // it and must keep it alive while a sheet shows it.
        std::unique_ptr<Wire> wire(Wire::WireFromPoints(ObjKind::kWire, SchSheetBuilder::Mil(0, 0),
                                                        SchSheetBuilder::Mil(500, 0), 0, 0));
        wire->SetNetIndex(netId);
        wire->SetLayer(1);
        return wire;
    }

    // Runs the wire sheet on the wire, its net page current while the check looks at it.
    void OnWirePage(Wire& wire, bool multi, const std::function<void(SchNetPage&)>& check) {
        // A failed ASSERT in the handler returns from the handler only. ran is set once the page
        // has been found, so the final EXPECT also catches a check that was not reached.
        bool ran = false;
        dialogs.On(WirePropertySheet::kTemplateId, [&](plat::Dialog& d) {
            auto& sheet = dynamic_cast<WirePropertySheet&>(d);
            ASSERT_TRUE(sheet.SelectTab(WirePropertySheet::kNetTab));
            sheet.ShowCurrentPage();
            auto* page = dynamic_cast<SchNetPage*>(sheet.GetCurrentPage());
            ASSERT_NE(page, nullptr);
            ran = true;
            check(*page);
            // Cancel ends the modal run whatever the check has typed, and RunModal can return.
            d.Click(plat::kIdCancel);
        });
        WirePropertySheet sheet(nullptr, &wire, multi);
        sheet.RunModal();
        EXPECT_TRUE(ran);
    }
    void OnPortPage(SchPort& port, const std::function<void(SchNetPage&)>& check) {
        bool ran = false;
        // Follows the same steps as OnWirePage, but the port sheet has no multi choice: its flag
        // is fixed at false.
        dialogs.On(PortPsht::kTemplateId, [&](plat::Dialog& d) {
            auto& sheet = dynamic_cast<PortPsht&>(d);
            ASSERT_TRUE(sheet.SelectTab(PortPsht::kNetTab));
            sheet.ShowCurrentPage();
            auto* page = dynamic_cast<SchNetPage*>(sheet.GetCurrentPage());
            ASSERT_NE(page, nullptr);
            ran = true;
            check(*page);
            d.Click(plat::kIdCancel);
        });
        PortPsht sheet(nullptr, &port, false);
        sheet.RunModal();
        EXPECT_TRUE(ran);
    }
    static std::vector<std::string> Lines(SchNetPage& page, uint32_t id) {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < page.ListGetCount(id); ++i) {
            std::string text;
            // A line that cannot be read is reported and still added, as whatever text holds, so
            // the vector keeps one entry per list row.
            EXPECT_TRUE(page.ListGetTextString(id, i, text));
            lines.push_back(text);
        }
        return lines;
    }
    bool LastBoxIs(uint32_t id) const {
        // The end of the text: it follows the formatted name.
        const std::string text = LoadResString(id);
        // Compares only the last 12 characters of the resource text, so the resource must have at
        // least 12: with fewer, the subtraction wraps and substr throws.
        return boxes.Count() > 0 &&
               boxes.Last().text.find(text.substr(text.size() - 12)) != std::string::npos;
    }

    test::NetScene scene;
    test::ScriptedDialogs dialogs;
    test::ScriptedMessageBoxes boxes;

private:
    SchNetPageMakers makers_;
    SchPageMakers* previousMakers_ = nullptr;
    // The wire page shows lengths in the display units.
    SchCfMgr config_;
    // The previous pointers are only kept for restoring; the fixture does not own what they point
    // at.
    ConfigMgr* previousConfig_ = nullptr;
    // The port page's preview clears itself in the display's background colour.
    DisplayMgr display_;
    DisplayMgr* previousDisplay_ = nullptr;
};

TEST_F(SchNetPageTest, ListsEachNodeOnceWithoutPowerAndConnectorPinsAndEachSheetOnce) {
    SchSheetBuilder& b = scene.builder;
    b.SetSheet(1);
    Insert(b.Resistor("R1", SchSheetBuilder::Mil(1000, 1000)), "OE", {1, 2});
    // A four-part gate placed in three parts, two on sheet 1 and one on sheet 2: its common
    // pin 13 (the fourth pin of every part) is on the net three times.
    std::vector<Symbol*> parts = b.Gate("U1", SchSheetBuilder::Mil(1000, 5000), 3);
    ASSERT_EQ(parts.size(), 3u);
    // The part moves to sheet 2 before it is filed; it is what brings Sheet2 into the sheet list.
    parts[2]->SetLayer(2);
    for (Symbol* part : parts) {
        Insert(part, "OE", {4});
    }
    // These two add a pin each, so seven pins are on OE: two of R1, three times U1-13, one power
    // and one connector pin. The page lists and counts 3.
    Insert(b.Power("OE", SchSheetBuilder::Mil(8000, 1000)), "OE");
    Insert(b.SheetConnector("OE", SchSheetBuilder::Mil(8000, 3000)), "OE");
    auto wire = WireOn(NetId("OE"));
    OnWirePage(*wire, false, [&](SchNetPage& page) {
        EXPECT_EQ(Lines(page, SchNetPage::kNodes),
                  (std::vector<std::string>{"R1-1", "R1-2", "U1-13"}));
        EXPECT_EQ(page.GetItemText(SchNetPage::kNodeCount), "3");
        EXPECT_EQ(Lines(page, SchNetPage::kSheets), (std::vector<std::string>{"Sheet1", "Sheet2"}));
        EXPECT_EQ(page.GetItemText(SchNetPage::kNetNames), "OE");
        // A power pin makes a power net; the name and the check box stay read-only.
        EXPECT_EQ(page.IsButtonChecked(SchNetPage::kPowerNet), 1);
        EXPECT_FALSE(page.IsItemEnabled(SchNetPage::kPowerNet));
        EXPECT_FALSE(page.IsItemEnabled(SchNetPage::kNetNames));
        EXPECT_TRUE(page.IsItemEnabled(SchNetPage::kEditAttributes));
    });
    // The visited marks are gone again.
    for (Symbol* part : parts) {
        // Index 3 is the pin that Insert took as number 4.
        EXPECT_FALSE(part->Pins()[3]->GetMark(schmark::kVisited));
    }
}

TEST_F(SchNetPageTest, ANetWithoutNodesShowsNoneAndNoNetDisablesTheAttributes) {
    // LONELY has a net but no pins. The attributes button therefore stays enabled, unlike on the
    // port below, whose page has no net at all.
    auto wire = WireOn(NetId("LONELY"));
    OnWirePage(*wire, false, [&](SchNetPage& page) {
        EXPECT_EQ(page.ListGetCount(SchNetPage::kNodes), 0);
        EXPECT_EQ(page.GetItemText(SchNetPage::kNodeCount), "0");
        EXPECT_EQ(page.IsButtonChecked(SchNetPage::kPowerNet), 0);
        EXPECT_TRUE(page.IsItemEnabled(SchNetPage::kEditAttributes));
    });
    // Net index 0 together with an empty name makes a port whose page finds no net.
    auto port = std::make_unique<SchPort>(0, 1, -1, SchPort::kLongPins);
    port->SetLayer(1);
    ASSERT_TRUE(port->UpdateNameText("", -1));
    OnPortPage(*port, [&](SchNetPage& page) {
        EXPECT_EQ(page.GetNet(), nullptr);
        EXPECT_FALSE(page.IsItemEnabled(SchNetPage::kEditAttributes));
        EXPECT_FALSE(page.IsItemEnabled(SchNetPage::kNetNames));
        EXPECT_FALSE(page.IsItemEnabled(SchNetPage::kPowerNet));
    });
}

TEST_F(SchNetPageTest, AChangedNameIsCheckedAgainstTheNamesAndNetsOfTheDesign) {
    scene.builder.SetSheet(1);
    Insert(scene.builder.Power("VCC", SchSheetBuilder::Mil(1000, 1000)), "VCC");
    // Called for its effect, the id being ignored: SIG has to be a net of the design for the merge
    // cases to meet it. Unlike VCC it gets no power pin.
    NetId("SIG");
    const int32_t own = NetId("OWN");
    struct Case {
        const char* what;
        bool port;
        bool multi;
        const char* typed;
        // Replies queued for the boxes that ValidateName raises, in order; an empty list means
        // that no question is expected.
        std::vector<plat::MessageAnswer> answers;
        bool accepted;
        uint32_t box;  // 0: none
    };
    // With multi set, a wire typed onto SIG asks first, and the answer decides; without it the
    // same name passes silently. A port is refused on SIG without a question but may take VCC,
    // which has a power pin.
    const Case cases[] = {
        {"unchanged", false, true, "OWN", {}, true, 0},
        {"empty", false, true, "", {}, true, 0},
        {"invalid", false, true, "TWO WORDS", {}, false, 5536},
        {"new name", false, true, "FRESH", {}, true, 0},
        {"merge refused", false, true, "SIG", {plat::MessageAnswer::No}, false, 5664},
        {"merge agreed", false, true, "SIG", {plat::MessageAnswer::Yes}, true, 5664},
        {"wire without the query", false, false, "SIG", {}, true, 0},
        {"port onto a signal net", true, false, "SIG", {}, false, 5668},
        {"port onto a power net", true, false, "VCC", {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Boxes from the case before would spoil both the count of 0 and the look at the last box.
        boxes.Clear();
        for (plat::MessageAnswer answer : c.answers) {
            boxes.Queue(answer);
        }
        auto check = [&](SchNetPage& page) {
            // The name is put in the control directly, which works although the box is read-only
            // for the user, and ValidateName is called without leaving the page.
            page.SetItemText(SchNetPage::kNetNames, c.typed);
            EXPECT_EQ(page.ValidateName(), c.accepted);
            if (c.box == 0) {
                EXPECT_EQ(boxes.Count(), 0u);
            } else {
                EXPECT_TRUE(LastBoxIs(c.box));
            }
        };
        if (c.port) {
            // Each case gets a new port or wire on OWN, so none inherits an object that an earlier
            // case has touched.
            auto port = std::make_unique<SchPort>(own, 1, -1, SchPort::kLongPins);
            port->SetLayer(1);
            ASSERT_TRUE(port->UpdateNameText("OWN", -1));
            OnPortPage(*port, check);
        } else {
            auto wire = WireOn(own);
            OnWirePage(*wire, c.multi, check);
        }
    }
}

TEST_F(SchNetPageTest, GetNetNameCopiesNoMoreThanTheBufferHolds) {
    SchNet* net = scene.Net(NetId("LONGERNAME"));
    ASSERT_NE(net, nullptr);
    auto wire = WireOn(NetId("LONGERNAME"));
    WirePropertySheet sheet(nullptr, wire.get(), false);
    // The page is built on a sheet that is never run; GetNetName needs the net but no open dialog.
    SchNetPage page(&sheet, net, false, false);
    char buffer[8];
    // The fill shows how far the copy writes. With a size of 5, "LONG" and its terminator take
    // bytes 0 to 4, and byte 5 must still be 'x'.
    std::memset(buffer, 'x', sizeof buffer);
    {
        // Cutting the name short raises an assert yet still returns true. The recorder lives only
        // in this block, around the one call expected to raise it.
        test::AssertRecorder asserts;
        EXPECT_TRUE(page.GetNetName(buffer, 5));
        EXPECT_TRUE(asserts.Raised("Sch/SchNetPage"));
    }
    EXPECT_STREQ(buffer, "LONG");
    EXPECT_EQ(buffer[5], 'x');
    char whole[31];
    EXPECT_TRUE(page.GetNetName(whole, sizeof whole));
    EXPECT_STREQ(whole, "LONGERNAME");
    SchNetPage none(&sheet, nullptr, false, false);
    // Without a net the call fails but still empties the buffer, which held "LONGERNAME" from the
    // call before.
    EXPECT_FALSE(none.GetNetName(whole, sizeof whole));
    EXPECT_STREQ(whole, "");
}

TEST_F(SchNetPageTest, TheNetInformationDialogShowsTheNameAndNodeCount) {
    scene.builder.SetSheet(1);
    Insert(scene.builder.Resistor("R9", SchSheetBuilder::Mil(1000, 1000)), "INFO", {1, 2});
    SchNet* net = scene.Net(NetId("INFO"));
    ASSERT_NE(net, nullptr);
    bool ran = false;
    dialogs.On(SchNetInfoDlg::kTemplateId, [&](plat::Dialog& d) {
        ran = true;
        EXPECT_EQ(d.ItemText(SchNetInfoDlg::kNetName), "INFO");
        // Both pins of R9 are on INFO, which gives the 2.
        EXPECT_EQ(d.ItemText(SchNetInfoDlg::kNodeCount), "2");
        d.Click(plat::kIdOk);
    });
    SchNetInfoDlg dialog(7, net, nullptr);
    EXPECT_EQ(dialog.RunModal(), 1);
    EXPECT_TRUE(ran);
}

TEST_F(SchNetPageTest, TheNetRulesPageEditsNetsInTheEditNetsDialog) {
    int runs = 0;
    dialogs.On(EditNetDlg::kTemplateId, [&](plat::Dialog& d) {
        // Counting the runs shows that one press opens the dialog exactly once. Cancelling it
        // still lets OnEditNets return true.
        ++runs;
        d.Click(plat::kIdCancel);
    });
    auto wire = WireOn(NetId("RULES"));
    WirePropertySheet sheet(nullptr, wire.get(), false);
    SchNetRulesPage page(&sheet);
    EXPECT_TRUE(page.OnEditNets());
    EXPECT_EQ(runs, 1);
}

}  // namespace
