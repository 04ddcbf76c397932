// The edit nets dialog on small sheets in a headless schematic view: the mode and names taken
// from the selection, the members and sheets of the chosen names, the member-count range and its
// refusals, the buttons that never show, power nets only, highlighting, and the jump to a node
// on another sheet.
#include "Sch/netdialogs/EditNetDlg.h"
#include "cmn/view/HighlightValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "Sch/app/SchApp.h"
#include "Sch/document/SchDesign.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/highlight/SchHighlightTopicObj.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectByAttrDlg.h"
#include "cmn/select/SelectionList.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/HighlightTool.h"
#include "platform/graphics/RasterDc.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/ListBox.h"
#include "tests/Sch/app/SchAppFixture.h"
#include "tests/cmn/attributes/AttrFixtures.h"
#include "tests/Sch/fixtures/SchViewScene.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/support/SchSheetBuilder.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/print/SchProut.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace editnettest {

using test::SchSheetBuilder;

// Coordinates in these tests count from a corner at 2000, 2000, so Mil(0, 1000) here is
// SchSheetBuilder::Mil(2000, 3000).
AppPoint Mil(int32_t x, int32_t y) { return SchSheetBuilder::Mil(2000 + x, 2000 + y); }

// A scene with one open view in which a script plays the user of the edit nets dialog. Tests build
// a sheet with builder, may select objects with Choose, then call Run. The dialog is gone when Run
// returns, so list contents must be read inside the script, while its outcome is left in changed,
// jumped and jumpPoint.
class EditNetScene : public schview::Scene {
public:
    EditNetScene() {
        view = AddView<Selvane>(480, 320);
        Open(view);
        mgr = doc.design->GetSchNetMgr();
    }
    // The first object selected keeps the edit handles it got while it was alone.
    ~EditNetScene() {
        // Handles are switched off while the selection still names its objects; after DeselectAll
        // there would be no list left to walk.
        for (DrawObj* object : Tool().GetSelection().ToVector()) {
            object->CanEditHandles(false);
        }
        Tool().DeselectAll(false, false, nullptr);
    }

    // Requires the design's select tool to be a SelectTool, since the cast result is dereferenced
    // at once.
    SelectTool& Tool() { return *dynamic_cast<SelectTool*>(doc.design->selectTool); }
    void Choose(DrawObj* object) {
        // The object's own flag is set before the tool gets it. A failing ASSERT_TRUE returns from
        // Choose alone; the calling test runs on with the failure recorded.
        object->SetSelected(true);
        ASSERT_TRUE(Tool().Select(object, nullptr));
    }
    int32_t CurrentSheet() {
        // With no current sheet the result is -1, which matches none of the sheet numbers the
        // tests expect.
        const Sheet* sheet = Sheets().GetCurrentSheet();
        return sheet != nullptr ? sheet->GetNumber() : -1;
    }
    std::string NameOf(int32_t netId) {
        SchNet* net = mgr->GetSchNet(netId);
        return net != nullptr ? net->GetNameString() : std::string();
    }

    static plat::ListBox& List(plat::Dialog& d, uint32_t id) {
        return *d.GetControlAs<plat::ListBox>(id);
    }
    static std::vector<std::string> Lines(plat::Dialog& d, uint32_t id) {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < List(d, id).Count(); ++i) {
            lines.push_back(List(d, id).ItemText(i));
        }
        return lines;
    }
    static std::vector<std::string> Chosen(plat::Dialog& d, uint32_t id) {
        std::vector<std::string> chosen;
        // Selected rows are turned into their texts, so tests compare names and need not know the
        // row order of the list.
        for (int32_t i : List(d, id).SelectedItems()) {
            chosen.push_back(List(d, id).ItemText(i));
        }
        return chosen;
    }
    // The user's click on the entry of the text; false when there is none.
    static bool ClickEntry(plat::Dialog& d, uint32_t id, const std::string& text) {
        // The match is exact, case included, and the first equal row is clicked. The dialog lists
        // names in upper case, so callers pass "VCC" or "ADDR" even where the net was named in
        // lower case.
        const std::vector<std::string> lines = Lines(d, id);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == text) {
                List(d, id).Click(static_cast<int32_t>(i));
                return true;
            }
        }
        return false;
    }
    static bool Enabled(plat::Dialog& d, uint32_t id) { return d.GetControl(id)->IsEnabled(); }
    static bool Visible(plat::Dialog& d, uint32_t id) { return d.GetControl(id)->IsVisible(); }

    // Runs the dialog as the main frame does, the script playing the user.
    int32_t Run(test::ScriptedDialogs::Script script) {
        // The script has to be registered before RunModal, which does not return until the script
        // has closed the dialog.
        dialogs.On(EditNetDlg::kTemplateId, std::move(script));
        EditNetDlg dialog(nullptr);
        const int32_t result = dialog.RunModal();
        // The results are copied while the dialog object still exists and before JumpIfRequested
        // acts on them. The return value is 0 after OK and 1 after a jump, as the tests below
        // expect.
        changed = dialog.IsChanged();
        jumped = dialog.IsJumpRequested();
        jumpPoint = dialog.GetJumpPoint();
        dialog.JumpIfRequested();
        return result;
    }
    AppPoint Centre() {
        // The edges are added in 64 bits because their sum may not fit 32: 2,000,000,000 +
        // 2,100,000,000 is 4,100,000,000, yet half of it, 2,050,000,000, fits again.
        const GenRect& w = view->GetPort()->worldWindow;
        return AppPoint(static_cast<int32_t>((int64_t{w.left} + w.right) / 2),
                        static_cast<int32_t>((int64_t{w.bottom} + w.top) / 2));
    }
    bool LastBoxIs(uint32_t id) const {
        // The count is tested first so that Last is not asked for a box when none was shown. The
        // resource text may be just a part of the box's text.
        return boxes.Count() > 0 && boxes.Last().text.find(LoadResString(id)) != std::string::npos;
    }

    // Members are destroyed in reverse order and after the destructor's body, so the deselection
    // there still finds all of them alive, and the environment outlasts the builder and the
    // scripted boxes and dialogs.
    test::ScopedSchEnvironment environment;
    SchSheetBuilder builder;
    test::ScriptedMessageBoxes boxes;
    test::ScriptedDialogs dialogs;
    Selvane* view = nullptr;
    SchNetMgr* mgr = nullptr;
    // These three describe the latest Run and are overwritten by the next one.
    bool changed = false;
    bool jumped = false;
    AppPoint jumpPoint;
};

// R1 and R2 joined by a wire; the net of the wire.
int32_t TwoResistors(EditNetScene& s, Symbol** r1 = nullptr, Wire** joining = nullptr) {
    // The wire runs from pin 2 of R1 to pin 1 of R2. Pin 1 of R1 stays free, and several tests put
    // a power symbol there to get a second net.
    Symbol* a = s.builder.Resistor("R1", Mil(0, 0));
    Symbol* b = s.builder.Resistor("R2", Mil(2000, 0));
    Wire* w = s.builder.WireFrom(SchSheetBuilder::End(a, 2), SchSheetBuilder::End(b, 1));
    // EXPECT is used because the ASSERT macros need a function that returns void. Without a wire
    // the result is 0, which is why callers assert a net number above 0.
    EXPECT_TRUE(a && b && w);
    if (r1 != nullptr) {
        *r1 = a;
    }
    if (joining != nullptr) {
        *joining = w;
    }
    return w != nullptr ? w->GetNetIndex() : 0;
}

TEST(EditNetDlg, ABusAndAWireSelectedStartInNetsModeWithOnlyTheWiresNet) {
    EditNetScene s;
    Wire* wire = nullptr;
    const int32_t netId = TwoResistors(s, nullptr, &wire);
    ASSERT_GT(netId, 0);
    Wire* bus = s.builder.Bus(Mil(0, 1000), Mil(2000, 1000));
    ASSERT_NE(bus, nullptr);
    // The bus has a net of its own, so its absence from the names is due to the nets mode and not
    // to a missing net.
    ASSERT_GT(bus->GetNetIndex(), 0);
    s.Choose(bus);
    s.Choose(wire);
    std::vector<std::string> names;
    std::vector<std::string> chosen;
    bool netsMode = false;
    // No name is clicked: what is chosen here comes from the selection in the view alone.
    s.Run([&](plat::Dialog& d) {
        names = EditNetScene::Lines(d, EditNetDlg::kNames);
        chosen = EditNetScene::Chosen(d, EditNetDlg::kNames);
        netsMode = d.GetControlAs<plat::ButtonControl>(EditNetDlg::kNetsMode)->Check() == 1;
        d.Click(plat::kIdOk);
    });
    EXPECT_TRUE(netsMode);
    std::string upper = s.NameOf(netId);
    // The dialog shows names in upper case, so the stored name is converted before comparing. The
    // cast to unsigned char is needed because toupper is undefined for negative values other than
    // EOF.
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(chosen, std::vector<std::string>{upper});
    EXPECT_EQ(names, std::vector<std::string>{upper});
}

// The members of a net: nodes as "U1-7" without the part suffix, a common pin of a gate placed
// in three parts once, no power or sheet-connector pin; its sheets once each, all selected.
TEST(EditNetDlg, MembersListNodesOnceWithoutPowerPinsAndTheSheetsTheyLieOn) {
    EditNetScene s;
    s.AddSheet(2, "Second");
    std::vector<Symbol*> gate = s.builder.Gate("U1", Mil(0, 0), 3);
    ASSERT_EQ(gate.size(), 3u);
    // The common pins of the parts are one net; a power symbol names it.
    const AppPoint oe = SchSheetBuilder::End(gate[0], 4);
    ASSERT_NE(s.builder.Power("VCC", oe), nullptr);
    // End counts pins from 1 and Pins() from 0, so End(gate[0], 4) and Pins()[3] mean the same
    // pin.
    const int32_t vcc = gate[0]->Pins()[3]->GetNetIndex();
    ASSERT_GT(vcc, 0);
    s.builder.SetSheet(2);
    Symbol* r = s.builder.Resistor("R7", Mil(0, 0));
    ASSERT_NE(r, nullptr);
    ASSERT_NE(s.builder.Power("VCC", SchSheetBuilder::End(r, 1)), nullptr);
    // The second VCC symbol joins the resistor on sheet 2 to the net of sheet 1 by name; without
    // this the net would not span two sheets.
    ASSERT_EQ(r->Pins()[0]->GetNetIndex(), vcc);

    std::vector<std::string> members;
    std::vector<std::string> sheets;
    std::vector<std::string> sheetsChosen;
    bool jumpEnabled = false;
    s.Run([&](plat::Dialog& d) {
        EXPECT_TRUE(EditNetScene::ClickEntry(d, EditNetDlg::kNames, "VCC"));
        members = EditNetScene::Lines(d, EditNetDlg::kMembers);
        sheets = EditNetScene::Lines(d, EditNetDlg::kSheets);
        sheetsChosen = EditNetScene::Chosen(d, EditNetDlg::kSheets);
        jumpEnabled = EditNetScene::Enabled(d, EditNetDlg::kJump);
        d.Click(plat::kIdOk);
    });
    // Three gate parts share pin 13 and yield one "U1-13"; the resistor adds "R7-1". The two VCC
    // symbols also have a place on the net but give no entry.
    EXPECT_EQ(members, (std::vector<std::string>{"R7-1", "U1-13"}));
    // The size is asserted before sheets[1] is read. The name of the first sheet is not fixed by
    // this test, so just the second is compared.
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[1], "Second");
    EXPECT_EQ(sheetsChosen, sheets);
    EXPECT_TRUE(jumpEnabled);
}

TEST(EditNetDlg, ABusWithTwoEntriesOfOneNetListsItOnceAndCountsTwo) {
    EditNetScene s;
    const int32_t netId = TwoResistors(s);
    ASSERT_GT(netId, 0);
    s.builder.SetDerivation(false);
    auto* busNet = new BusNet(s.mgr->FindFreeBusNetId());
    busNet->SetName("addr");
    ASSERT_TRUE(s.mgr->AddBusNet(busNet));
    ASSERT_NE(s.builder.Bus(Mil(0, 3000), Mil(3000, 3000), busNet->GetIndex()), nullptr);
    ASSERT_NE(s.builder.Entry(Mil(500, 3000), 900, busNet->GetIndex(), netId), nullptr);
    ASSERT_NE(s.builder.Entry(Mil(1500, 3000), 900, busNet->GetIndex(), netId), nullptr);
    // The one net is held twice, once per entry. This count of 2 is what the range is checked
    // against, although the members list shows a single line.
    ASSERT_EQ(busNet->MemberNetIds().size(), 2u);

    struct Range {
        const char* low;
        const char* high;
        bool chosen;
    };
    // 2..2 must match. 0..1 would match if different nets were counted instead of entries, so it
    // has to fail. "3" with an empty upper field means 3..30000 and lies above the count.
    const Range ranges[] = {{"2", "2", true}, {"0", "1", false}, {"3", "", false}};
    for (const Range& range : ranges) {
        std::vector<std::string> members;
        std::vector<std::string> chosen;
        s.Run([&](plat::Dialog& d) {
            d.Click(EditNetDlg::kBusesMode);
            EXPECT_FALSE(EditNetScene::Enabled(d, EditNetDlg::kPowerNets));
            EXPECT_FALSE(EditNetScene::Enabled(d, EditNetDlg::kByAttribute));
            EXPECT_EQ(EditNetScene::Lines(d, EditNetDlg::kNames), std::vector<std::string>{"ADDR"});
            // ADDR is chosen by this click before the range is applied, so an empty choice
            // afterwards shows that the range search dropped it.
            EXPECT_TRUE(EditNetScene::ClickEntry(d, EditNetDlg::kNames, "ADDR"));
            members = EditNetScene::Lines(d, EditNetDlg::kMembers);
            d.SetItemText(EditNetDlg::kLowestCount, range.low);
            d.SetItemText(EditNetDlg::kHighestCount, range.high);
            d.Click(EditNetDlg::kByMemberCount);
            chosen = EditNetScene::Chosen(d, EditNetDlg::kNames);
            d.Click(plat::kIdOk);
        });
        EXPECT_EQ(members.size(), 1u) << range.low;
        EXPECT_EQ(!chosen.empty(), range.chosen) << range.low << ".." << range.high;
    }
}

// Empty fields take 0 to 30000; a reversed range and a non-number are refused with the focus on
// the field at fault, the selection left as it was.
TEST(EditNetDlg, MemberCountFieldsDefaultWhenEmptyAndRefuseBadRanges) {
    EditNetScene s;
    ASSERT_GT(TwoResistors(s), 0);
    // The GND symbol gives R1's free pin a net, so the list holds two names and a choice of one
    // can be told from a choice of both.
    ASSERT_NE(s.builder.Power("GND", SchSheetBuilder::End(s.mgr->FindSymbol("R1"), 1)), nullptr);
    struct Case {
        const char* low;
        const char* high;
        // The message box expected for the case. A focus of 0 likewise means that the focus is not
        // checked.
        uint32_t box;  // 0: none
        uint32_t focus;
        size_t chosen;
    };
    // Empty fields match both nets. 5..3 holds two valid numbers in the wrong order, and the focus
    // goes to the upper field. "x1" is no number, 30001 is one above the limit and -1 is below 0.
    // In the refused cases the one name clicked before stays chosen.
    const Case cases[] = {
        {"", "", 0, 0, 2},
        {"5", "3", EditNetDlg::kRangeError, EditNetDlg::kHighestCount, 1},
        {"x1", "", EditNetDlg::kCountError, EditNetDlg::kLowestCount, 1},
        {"", "30001", EditNetDlg::kCountError, EditNetDlg::kHighestCount, 1},
        {"-1", "4", EditNetDlg::kCountError, EditNetDlg::kLowestCount, 1},
    };
    for (const Case& c : cases) {
        // Boxes of the case before are removed, otherwise LastBoxIs could match an old one and the
        // count of 0 could not be checked.
        s.boxes.Clear();
        size_t chosen = 0;
        bool focused = true;
        s.Run([&](plat::Dialog& d) {
            // Clearing and then clicking the first row leaves exactly one name chosen, whatever
            // the dialog started with.
            d.Click(EditNetDlg::kClearNames);
            EditNetScene::List(d, EditNetDlg::kNames).Click(0);
            d.SetItemText(EditNetDlg::kLowestCount, c.low);
            d.SetItemText(EditNetDlg::kHighestCount, c.high);
            d.Click(EditNetDlg::kByMemberCount);
            chosen = EditNetScene::Chosen(d, EditNetDlg::kNames).size();
            if (c.focus != 0) {
                focused = d.GetControl(c.focus)->HasFocus();
            }
            d.Click(plat::kIdOk);
        });
        EXPECT_EQ(chosen, c.chosen) << c.low << ".." << c.high;
        EXPECT_TRUE(focused) << c.low << ".." << c.high;
        if (c.box == 0) {
            EXPECT_EQ(s.boxes.Count(), 0u);
        } else {
            EXPECT_TRUE(s.LastBoxIs(c.box)) << c.low << ".." << c.high;
        }
    }
}

TEST(EditNetDlg, RenamingDeletingAndReportsNeverShowAndPowerNetsStandAlone) {
    EditNetScene s;
    ASSERT_GT(TwoResistors(s), 0);
    // The name is given in lower case on purpose: the list must still show "GND".
    ASSERT_NE(s.builder.Power("gnd", SchSheetBuilder::End(s.mgr->FindSymbol("R1"), 1)), nullptr);
    std::vector<std::string> all;
    std::vector<std::string> power;
    s.Run([&](plat::Dialog& d) {
        // With all names chosen, a disabled button below cannot be explained by an empty choice.
        d.Click(EditNetDlg::kSelectAllNames);
        for (uint32_t id : {EditNetDlg::kRename, EditNetDlg::kDelete, EditNetDlg::kRemoveNode,
                            EditNetDlg::kReport}) {
            EXPECT_FALSE(EditNetScene::Enabled(d, id)) << id;
            EXPECT_FALSE(EditNetScene::Visible(d, id)) << id;
        }
        EXPECT_EQ(d.ItemText(EditNetDlg::kViewAttributes), "&View Attrs...");
        EXPECT_TRUE(EditNetScene::Enabled(d, EditNetDlg::kHighlight));
        EXPECT_TRUE(EditNetScene::Visible(d, EditNetDlg::kPrintSheets));
        EXPECT_TRUE(EditNetScene::Enabled(d, EditNetDlg::kPrintSheets));
        all = EditNetScene::Lines(d, EditNetDlg::kNames);
        d.Click(EditNetDlg::kPowerNets);
        power = EditNetScene::Lines(d, EditNetDlg::kNames);
        // All names were chosen before the switch to power nets, yet Highlight is now disabled:
        // the choice does not carry over to the new list.
        EXPECT_FALSE(EditNetScene::Enabled(d, EditNetDlg::kHighlight));
        d.Click(plat::kIdOk);
    });
    ASSERT_EQ(all.size(), 2u);
    for (const std::string& name : all) {
        EXPECT_EQ(name.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << name;
    }
    EXPECT_EQ(power, std::vector<std::string>{"GND"});
}

// The shared select-by-attribute dialog picks the nets whose attributes meet the criteria; with
// its replace box on (its default) the names chosen before are dropped.
TEST(EditNetDlg, SelectByAttributeReplacesTheChoiceByTheNetsThatMeetTheCriteria) {
    EditNetScene s;
    ASSERT_GT(TwoResistors(s), 0);
    ASSERT_NE(s.builder.Power("GND", SchSheetBuilder::End(s.mgr->FindSymbol("R1"), 1)), nullptr);
    Net* gnd = s.mgr->FindNet("GND");
    ASSERT_NE(gnd, nullptr);
    // release() gives up the test's ownership and passes the raw pointer to the net's attributes.
    // GND is the one net given a CLASS attribute here.
    gnd->GetAttrs().Add(test::MakeAttr("CLASS", "POWER").release());
    // This dialog opens from within the edit nets script, so its own script has to be in place
    // before Run starts.
    s.dialogs.On(SelectByAttrDlg::kTemplateId, [](plat::Dialog& d) {
        d.Click(SelectByAttrDlg::kSelectAll);
        d.Click(plat::kIdOk);
    });
    std::vector<std::string> chosen;
    s.Run([&](plat::Dialog& d) {
        // Both names are chosen first; that just GND remains afterwards proves the replacement and
        // not merely an addition.
        d.Click(EditNetDlg::kSelectAllNames);
        d.Click(EditNetDlg::kByAttribute);
        chosen = EditNetScene::Chosen(d, EditNetDlg::kNames);
        d.Click(plat::kIdOk);
    });
    EXPECT_EQ(chosen, std::vector<std::string>{"GND"});
    // The edit nets dialog and the attribute dialog nested in it.
    EXPECT_EQ(s.dialogs.Count(), 2u);
}

TEST(EditNetDlg, HighlightAndUnhighlightTheChosenNetRecordTheCommandWordAndMarkTheViewsChanged) {
    EditNetScene s;
    Wire* wire = nullptr;
    const int32_t netId = TwoResistors(s, nullptr, &wire);
    ASSERT_GT(netId, 0);
    s.Choose(wire);
    // Recording has to be on before the dialog runs, or the macro text compared below would not be
    // written.
    s.shell.recording = true;
    EXPECT_EQ(s.Run([&](plat::Dialog& d) {
        d.Click(EditNetDlg::kHighlight);
        d.Click(plat::kIdOk);
    }),
              0);
    EXPECT_TRUE(s.changed);
    EXPECT_EQ(wire->GetHighlight(), HighlightTool::CurrentCode());
    // The macro line holds the command word alone.
    EXPECT_EQ(s.shell.macro, LoadResString(7635) + "\n");
    s.Run([&](plat::Dialog& d) {
        d.Click(EditNetDlg::kUnhighlight);
        // The dialog is left with Cancel and the wire is unhighlighted all the same: the button
        // takes effect at once and Cancel does not undo it.
        d.Click(plat::kIdCancel);
    });
    EXPECT_EQ(wire->GetHighlight(), 0);
}

TEST(EditNetDlg, JumpingToANodeOnAnotherSheetSwitchesSheetsAndCentresTheViewOnThePin) {
    EditNetScene s;
    s.AddSheet(2, "Second");
    Symbol* r1 = s.builder.Resistor("R1", Mil(0, 0));
    ASSERT_NE(s.builder.Power("VCC", SchSheetBuilder::End(r1, 1)), nullptr);
    s.builder.SetSheet(2);
    Symbol* r9 = s.builder.Resistor("R9", Mil(400, 300));
    ASSERT_NE(s.builder.Power("VCC", SchSheetBuilder::End(r9, 2)), nullptr);
    // SetSheet moves the builder and not the view, so the jump really starts from another sheet.
    ASSERT_EQ(s.CurrentSheet(), 1);
    const int32_t result = s.Run([&](plat::Dialog& d) {
        ASSERT_TRUE(EditNetScene::ClickEntry(d, EditNetDlg::kNames, "VCC"));
        ASSERT_TRUE(EditNetScene::ClickEntry(d, EditNetDlg::kMembers, "R9-2"));
        d.Click(EditNetDlg::kJump);
        // Jump closes the dialog by itself, and the sheet has already changed when the click
        // returns. The view's centre is checked after Run, which calls JumpIfRequested.
        EXPECT_FALSE(d.IsRunningModal());
        EXPECT_EQ(s.CurrentSheet(), 2);
        // If the jump did not close the dialog, Cancel does, so that RunModal can return and the
        // test fails instead of waiting.
        if (d.IsRunningModal()) {
            d.Click(plat::kIdCancel);
        }
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(s.jumped);
    const AppPoint end = SchSheetBuilder::End(r9, 2);
    EXPECT_EQ(s.jumpPoint, end);
    const AppPoint centre = s.Centre();
    const GenRect& w = s.view->GetPort()->worldWindow;
    // The centre may miss the pin by a fiftieth of the window: in a window 5000 wide that is 100.
    EXPECT_NEAR(centre.x, end.x, (w.right - w.left) / 50.0);
    EXPECT_NEAR(centre.y, end.y, (w.top - w.bottom) / 50.0);
}

// Print Sheets makes the sheets the chosen net runs on the print flags, the chosen ones set and
// every other sheet cleared, and opens the print output dialog on them.
TEST(EditNetDlg, PrintSheetsFlagsTheChosenSheetsOfTheNetAndOpensThePrintDialog) {
    EditNetScene s;
    s.AddSheet(2, "Second");
    s.AddSheet(3, "Third");
    Symbol* r1 = s.builder.Resistor("R1", Mil(0, 0));
    ASSERT_NE(s.builder.Power("VCC", SchSheetBuilder::End(r1, 1)), nullptr);
    s.builder.SetSheet(2);
    Symbol* r9 = s.builder.Resistor("R9", Mil(400, 300));
    ASSERT_NE(s.builder.Power("VCC", SchSheetBuilder::End(r9, 2)), nullptr);
    SchPrintMgr* printMgr = GetSchPrintMgr(CurrentSchDesign());
    ASSERT_NE(printMgr, nullptr);
    std::vector<std::string> offered;
    s.dialogs.On(SchPrintOutputDlg::kTemplateId, [&](plat::Dialog& d) {
        offered = EditNetScene::Chosen(d, SchPrintOutputDlg::kSheetList);
        d.Click(plat::kIdCancel);
    });
    const int32_t result = s.Run([&](plat::Dialog& d) {
        ASSERT_TRUE(EditNetScene::ClickEntry(d, EditNetDlg::kNames, "VCC"));
        // Clicking the name has chosen both sheets of the net. "Second" is then looked up by its
        // text and deselected, which leaves sheet 1 to print.
        ASSERT_EQ(EditNetScene::Chosen(d, EditNetDlg::kSheets).size(), 2u);
        const std::vector<std::string> sheets = EditNetScene::Lines(d, EditNetDlg::kSheets);
        const auto second = std::find(sheets.begin(), sheets.end(), "Second");
        ASSERT_NE(second, sheets.end());
        EditNetScene::List(d, EditNetDlg::kSheets)
            .SetSel(static_cast<int32_t>(second - sheets.begin()), false);
        d.Click(EditNetDlg::kPrintSheets);
        // Cancelling the nested print dialog leaves the edit nets dialog open, so the script still
        // has to close it.
        EXPECT_TRUE(d.IsRunningModal());
        d.Click(plat::kIdOk);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(offered.size(), 1u);
    // The flags stay as set although the print dialog was cancelled. Sheet 2 is on the net but was
    // deselected, sheet 3 is not on the net, and 999, which is no sheet of the scene, reads as 0.
    EXPECT_EQ(printMgr->GetSheetFlag(1), 1);
    EXPECT_EQ(printMgr->GetSheetFlag(2), 0);
    EXPECT_EQ(printMgr->GetSheetFlag(3), 0);
    EXPECT_EQ(printMgr->GetSheetFlag(999), 0);
}

}  // namespace editnettest

namespace test {
namespace {

using editnettest::EditNetScene;
using EditNetsInTheViewer = SchAppTest;

// A wire of a net on the current sheet whose middle lies inside the view.
Wire* WireInView(SchDesign& design) {
    SchNetMgr* mgr = design.GetSchNetMgr();
    const int32_t sheet = design.GetSheetMgr()->GetCurrentSheet()->GetNumber();
    const GenRect& window = CurrentView->GetPort()->worldWindow;
    // Net 0 is left out, and a null manager ends the loop before its count is read.
    for (int32_t i = 1; mgr != nullptr && i < mgr->GetCount(); ++i) {
        SchNet* net = mgr->GetSchNet(i);
        // NextObject takes no argument, so the net itself keeps the position of the walk; a second
        // walk over the same net inside this loop would disturb it.
        for (DrawObj* o = net != nullptr ? net->FirstObject() : nullptr; o != nullptr;
             o = net->NextObject()) {
            auto* wire = dynamic_cast<Wire*>(o);
            // The cast alone is not enough, because a bus is a Wire object too; the kind tells
            // them apart. An object's layer is compared with the sheet number to keep to the
            // current sheet.
            if (wire == nullptr || o->GetKind() != ObjKind::kWire || o->GetLayer() != sheet) {
                continue;
            }
            const AppPoint a = wire->StartPoint();
            const AppPoint b = wire->EndPoint();
            const AppPoint middle((a.x + b.x) / 2, (a.y + b.y) / 2);
            // On a horizontal or vertical wire the halved coordinates stay on the line: (0, 100)
            // to (101, 100) gives (50, 100). On a slanting wire rounding could move the point off
            // it, and the pixel count would suffer.
            if (window.ContainsPoint(middle) && (a.x == b.x || a.y == b.y)) {
                return wire;
            }
        }
    }
    return nullptr;
}

// The schematic's topic with the nets it pokes recorded in place of the partner.
class PartnerRecordingTopic : public SchHighlightTopicObj {
public:
    std::vector<std::string> nets;

protected:
    bool SendToPartner(const char* item, const uint8_t* data, int32_t size) override {
        // Items other than a net value of the expected size are not recorded but still reported as
        // sent. The text is read up to its first zero byte, so the value must contain one.
        if (std::string(item) == highlight::kItemNet && size == highlight::kValueSize) {
            nets.emplace_back(reinterpret_cast<const char*>(data));
        }
        return true;
    }
};

// Edit Nets in the viewer on the bundled example: a net chosen and highlighted shows in the
// highlight colour on the raster and its name goes to the cross-probing partner; unhighlight
// takes the colour away again.
TEST_F(EditNetsInTheViewer, AChosenNetHighlightsOnTheRasterAndReachesThePartner) {
    // Declared before the application so that the surfaces outlive it.
    TestSurfaces surfaces(true);
    SchApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({ExampleSchematic().string()}), 1);
    // Cross-probing is switched on before the dialog runs, so that the highlighted name is sent
    // on.
    GetConfigMgr()->m_bCrossProbe = 1;
    // The partner's side: the topic records the nets it would poke.
    PartnerRecordingTopic partner;
    // The topic installed before is kept, to be put back before partner, a local object, goes out
    // of scope.
    HighlightTopicObj* installed = SetHighlightTopic(&partner);
    const std::vector<std::string>& poked = partner.nets;
    SchDesign* design = CurrentSchDesign();
    ASSERT_NE(design, nullptr);
    Wire* wire = WireInView(*design);
    ASSERT_NE(wire, nullptr);
    SchNet* net = design->GetSchNetMgr()->GetSchNet(wire->GetNetIndex());
    ASSERT_NE(net, nullptr);
    // Two spellings of the name are needed: upper case to find it in the list, and the stored one
    // for what the partner receives.
    std::string entry = net->GetNameString();
    for (char& c : entry) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const AppPoint a = wire->StartPoint();
    const AppPoint b = wire->EndPoint();
    AppPoint device((a.x + b.x) / 2, (a.y + b.y) / 2);
    // The conversion works in place: device holds world coordinates before this call and pixel
    // coordinates after it.
    ASSERT_TRUE(CurrentView->GetPort()->WorldToDevice(device));
    auto* raster = static_cast<plat::RasterDc*>(surfaces.Of(*CurrentView));
    const plat::Colour highlight = TheDisplayMgr->PaletteColor(HighlightTool::CurrentCode());
    // Counts the pixels in the highlight colour in the 5 by 5 square around the wire's middle, so
    // from 0 to 25. The view is invalidated and the message queue pumped first, otherwise the
    // raster would still hold the old picture. The mask compares the low 24 bits alone.
    const auto shown = [&] {
        CurrentView->InvalidateArea(nullptr, true);
        plat::TheMessageQueue().Pump();
        int32_t n = 0;
        for (int32_t dx = -2; dx <= 2; ++dx) {
            for (int32_t dy = -2; dy <= 2; ++dy) {
                n += (raster->GetPixel(device.x + dx, device.y + dy) & 0xFFFFFF) ==
                     (highlight & 0xFFFFFF);
            }
        }
        return n;
    };
    // The square may hold pixels of this colour from the start, so later counts are compared with
    // this one and not with 0.
    const int32_t before = shown();
    ScriptedDialogs dialogs;
    const auto press = [&](uint32_t button) {
        dialogs.On(EditNetDlg::kTemplateId, [&, button](plat::Dialog& d) {
            // Names already chosen from a selection are cleared, so the button acts on the clicked
            // net alone.
            d.Click(EditNetDlg::kClearNames);
            EXPECT_TRUE(EditNetScene::ClickEntry(d, EditNetDlg::kNames, entry)) << entry;
            d.Click(button);
            d.Click(plat::kIdOk);
        });
        // The dialog is opened through the main frame's command and not built by the test, so the
        // command's route is covered as well.
        app.GetSchMainFrame()->Send(plat::kMsgCommand, plat::PackCommand(32796));
    };
    press(EditNetDlg::kHighlight);
    EXPECT_EQ(dialogs.Count(), 1u);
    EXPECT_EQ(wire->GetHighlight(), HighlightTool::CurrentCode());
    EXPECT_GT(shown(), before);
    // The partner gets the name in its stored case, cut to 30 characters; a name of 35 characters
    // would arrive without its last 5.
    EXPECT_NE(std::find(poked.begin(), poked.end(), net->GetNameString().substr(0, 30)),
              poked.end());
    press(EditNetDlg::kUnhighlight);
    EXPECT_EQ(wire->GetHighlight(), 0);
    EXPECT_EQ(shown(), before);
    // The earlier topic returns before the application shuts down, so nothing refers to partner
    // once it is destroyed.
    SetHighlightTopic(installed);
    Shut(app);
}

}  // namespace
}  // namespace test
