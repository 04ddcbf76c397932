// The port property sheet and the sheet-connector page, run headless with scripted dialogs:
// which controls a template's style checks, what the viewer disables, the preview, the net
// tab, and the sheet connector's partners and jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Sch/dialogs/PortPsPg.h"
#include "Sch/dialogs/PortPsht.h"
#include "Sch/dialogs/SheetConnectorPage.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "cmn/dialogs/AViewer.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/DisplayMgr.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/ListBox.h"
#include "tests/Sch/fixtures/SchScene.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedDialogs.h"

namespace porttest {

using schtest::kMil;

// A control that does not exist counts as disabled, so callers need no null check of their own.
bool Enabled(const plat::Dialog& d, uint32_t id) {
    const plat::Control* control = d.GetControl(id);
    return control != nullptr && control->IsEnabled();
}

// Only the state 1 counts as checked; a missing button or any other state gives false.
bool Checked(const plat::Dialog& d, uint32_t id) {
    const auto* button = d.GetControlAs<plat::ButtonControl>(id);
    return button != nullptr && button->Check() == 1;
}

// Sheets named "S<n>" on the one default title sheet, and the jump target the tool is given.
class Tools : public SchToolHooks {
public:
    // Keeps the last call only, and counts them all, so a test can tell one jump from several.
    void SetJumpTarget(bool isFound, const AppPoint& at, int32_t sheetNumber) override {
        ++jumps;
        found = isFound;
        point = at;
        sheet = sheetNumber;
    }
    void GetSelection(std::vector<DrawObj*>& out) override { out = selection; }
    // Borrowed pointers: the test that fills this keeps the objects alive while the sheet runs.
    std::vector<DrawObj*> selection;
    int jumps = 0;
    // The starting values differ from what a jump that finds nothing reports (false, point 0,0 and
    // sheet 1), so a test can tell that report from no call at all.
    bool found = true;
    AppPoint point{-1, -1};
    int32_t sheet = -1;
};

class NamedSheets : public schtest::Sheets {
public:
    // Location texts start with this name, which the connector tests use to recognise the sheet.
    std::string SheetName(int16_t number) override { return "S" + std::to_string(number); }
    TitleSheet* DefaultTitleSheet() override { return &title; }
    TitleSheet title;
};

// Sets up a text style, net 7 "DATA" and net 8 "CLK", and puts its own tool hooks and display
// manager in the global places. Both earlier values are kept and put back in the destructor, so
// that no later test meets pointers to members that are gone.
class PortSheetTest : public testing::Test {
protected:
    PortSheetTest() {
        scene.AddStyle("(PortStyle)", 50 * kMil, 5 * kMil);
        scene.netlist.MakeNet(7, "DATA");
        scene.netlist.MakeNet(8, "CLK");
        previousTools_ = SetSchToolHooks(&tools);
        // Remembered pages outlive a single sheet, so they are dropped here; otherwise a page
        // chosen in one test could decide which page the next one opens on.
        MorvelPropertySheet::ForgetRememberedPages();
        TheDisplayMgr = &display;
    }
    ~PortSheetTest() override {
        TheDisplayMgr = previousDisplay_;
        SetSchToolHooks(previousTools_);
    }

    // Builds a port on sheet 1 with long pins. The name is set apart from the net index, so a test
    // can change one and leave the other, as the test with net index -1 does.
    static std::unique_ptr<SchPort> Port(int32_t style, int32_t net = 7,
                                         const char* name = "DATA") {
        auto port = std::make_unique<SchPort>(net, style, -1, SchPort::kLongPins);
        port->SetLayer(1);
        EXPECT_TRUE(port->UpdateNameText(name, -1));
        return port;
    }

    // Runs the sheet on the template; the script sees the sheet and its port page.
    void Run(SchPort& prototype, bool editSelection,
             const std::function<void(PortPsht&, PortPsPg&)>& script) {
        // Set inside the handler only. If the handler never runs, or its ASSERT leaves it early,
        // this stays false and the check after RunModal fails the test.
        bool ran = false;
        // The handler must be registered before RunModal, which calls it once the pages exist. It
        // captures locals by reference, and those live until RunModal has returned.
        dialogs.On(PortPsht::kTemplateId, [&](plat::Dialog& d) {
            auto& sheet = static_cast<PortPsht&>(d);
            auto* page = dynamic_cast<PortPsPg*>(sheet.GetPage(0));
            ASSERT_NE(page, nullptr);
            ran = true;
            script(sheet, *page);
            // Closes the sheet for every script, so the scripts hold nothing but checks and
            // RunModal must return 0.
            d.Click(plat::kIdCancel);
        });
        PortPsht sheet(nullptr, &prototype, editSelection);
        EXPECT_EQ(sheet.RunModal(), 0);
        EXPECT_TRUE(ran);
    }

    schtest::Scene scene;
    test::ScopedBuiltResourceModule resources{"Selvane"};
    test::ScriptedDialogs dialogs;
    Tools tools;
    SchToolHooks* previousTools_ = nullptr;
    // The preview clears itself in the display's background colour.
    DisplayMgr display;
    // Read while the members are being initialised, before the constructor body replaces the
    // global, so it holds the value to put back.
    DisplayMgr* previousDisplay_ = TheDisplayMgr;
};

TEST_F(PortSheetTest, OnlyShowsWithACloseButtonAndTheNetOfTheName) {
    auto port = Port(1);
    Run(*port, true, [](PortPsht& d, PortPsPg&) {
        // With OK hidden, Cancel is the only button left to close the sheet, and it takes its
        // caption from string 25092.
        EXPECT_FALSE(d.GetControl(plat::kIdOk)->IsShown());
        EXPECT_EQ(d.ItemText(plat::kIdCancel), LoadResString(25092));
        EXPECT_EQ(d.ItemText(PortPsPg::kNetName), "DATA");
        EXPECT_EQ(d.GetPageCount(), 2);
        EXPECT_TRUE(d.IsTabEnabled(PortPsht::kNetTab));
        // The sheet runs for a selection here, so its title must not be the one for the defaults
        // of new ports.
        EXPECT_NE(d.Text(), LoadResString(PortPsht::kDefaultsTitle));
        // Every input is disabled and the text style button is gone.
        for (const uint32_t id : {PortPsPg::kX, PortPsPg::kY, PortPsPg::kMirrored,
                                  PortPsPg::kMixedStyle, PortPsPg::kOnePin, PortPsPg::kVertical,
                                  PortPsPg::kBox, PortPsPg::kNoOutline}) {
            EXPECT_FALSE(Enabled(d, id)) << id;
        }
        EXPECT_FALSE(d.GetControl(PortPsPg::kTextStyleButton)->IsShown());
    });
}

// A page's controls were no tools of the sheet's tips: the net name its label cuts showed no
// tip with the whole name.
TEST_F(PortSheetTest, TheNetNameTheLabelCutsIsWholeInTheSheetsTip) {
    auto port = Port(1);
    Run(*port, true, [](PortPsht& d, PortPsPg&) {
        plat::Control* label = d.GetControl(PortPsPg::kNetName);
        ASSERT_NE(label, nullptr);
        // No tip while the label is wide enough for the whole name; the narrowing below is what
        // brings it out.
        EXPECT_EQ(d.ToolTips().Hover(*label), "");
        plat::Rect r = label->GetRect();
        // Eight units are too narrow for "DATA", and the next hover has to notice the new width
        // without the tip being registered again.
        r.right = r.left + 8;
        label->SetRect(r);
        EXPECT_EQ(d.ToolTips().Hover(*label), "DATA");
    });
}

TEST_F(PortSheetTest, PortsOfDifferentNetsDisableTheNetTabAndShowNoName) {
    auto port = Port(1);
    // Net index -1 stands for ports that do not share one net. The port still carries the name
    // "DATA", so the empty net name below shows that the page goes by the index and not by the
    // name text.
    port->SetNetIndex(-1);
    Run(*port, true, [](PortPsht& d, PortPsPg&) {
        EXPECT_FALSE(d.IsTabEnabled(PortPsht::kNetTab));
        EXPECT_EQ(d.ItemText(PortPsPg::kNetName), "");
    });
}

TEST_F(PortSheetTest, TheStyleShowsAsPinsOrientationAndOutline) {
    struct Case {
        int32_t style;
        uint32_t pins, orientation, outline;
        bool mixed;
    };
    // Style 0 is the mixed one: its box is ticked, and the other groups still show one pin,
    // vertical and box. Style 22, for example, must come out as two pins, horizontal and bars.
    const Case cases[] = {
        {0, PortPsPg::kOnePin, PortPsPg::kVertical, PortPsPg::kBox, true},
        {22, PortPsPg::kTwoPins, PortPsPg::kHorizontal, PortPsPg::kBars, false},
        {19, PortPsPg::kOnePin, PortPsPg::kVertical, PortPsPg::kNoOutline, false},
        {13, PortPsPg::kTwoPins, PortPsPg::kVertical, PortPsPg::kPointedRight, false},
    };
    for (const Case& c : cases) {
        // The port is built and named with a real style first and only then given style 0, so the
        // mixed case does not depend on building a port without a style.
        auto port = Port(c.style == 0 ? 1 : c.style);
        port->SetStyle(c.style);
        Run(*port, true, [&](PortPsht& d, PortPsPg& page) {
            EXPECT_EQ(Checked(d, PortPsPg::kMixedStyle), c.mixed) << c.style;
            EXPECT_TRUE(Checked(d, c.pins)) << c.style;
            EXPECT_TRUE(Checked(d, c.orientation)) << c.style;
            EXPECT_TRUE(Checked(d, c.outline)) << c.style;
            // Follows from Port(), which makes every port with long pins, and so holds for each
            // case whatever its style.
            EXPECT_TRUE(Checked(d, PortPsPg::kLongPins)) << c.style;
            ASSERT_NE(page.GetPreviewPort(), nullptr);
            // A template of mixed styles previews nothing; the others preview their own style.
            EXPECT_EQ(page.GetPreviewPort()->GetStyle(), c.style);
        });
    }
}

TEST_F(PortSheetTest, EveryStyleComesBackFromTheControls) {
    // Starts at 1 because 0 means mixed and is no style of its own. The round trip from port to
    // controls and back succeeds only if no two styles share the same combination of pins,
    // orientation and outline.
    for (int32_t style = 1; style <= SchPort::kStyleCount; ++style) {
        auto port = Port(style);
        Run(*port, true, [&](PortPsht&, PortPsPg& page) {
            EXPECT_EQ(page.StyleFromControls(), style);
        });
    }
}

TEST_F(PortSheetTest, ThePreviewIsFittedToThePreviewPort) {
    auto port = Port(10);
    Run(*port, true, [](PortPsht&, PortPsPg& page) {
        const SchPort* preview = page.GetPreviewPort();
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(page.GetPreviewViewer(), nullptr);
        // Without its own net the preview shows the net page's name.
        EXPECT_EQ(preview->NameText()->GetTextString(), "DATA");
        EXPECT_NE(preview->SecondPin(), nullptr);
        // The view and the bounds are different rectangle types, so the four edges are compared
        // one by one. Equal edges mean that the preview shows the port with no margin.
        const AppRect box = preview->GetBounds();
        const GenRect& shown = page.GetPreviewViewer()->GetViewRect();
        EXPECT_EQ(shown.left, box.left);
        EXPECT_EQ(shown.right, box.right);
        EXPECT_EQ(shown.bottom, box.bottom);
        EXPECT_EQ(shown.top, box.top);
    });
}

TEST_F(PortSheetTest, LocationRotationAndTheDefaultsTitle) {
    auto port = Port(1);
    // The two coordinates differ, so the check that the X and Y fields differ would fail if both
    // were filled from the same one.
    port->SetLocation(100 * kMil, 200 * kMil);
    port->FirstPin()->SetConnected(true);
    Run(*port, true, [](PortPsht& d, PortPsPg&) {
        EXPECT_FALSE(d.ItemText(PortPsPg::kX).empty());
        EXPECT_NE(d.ItemText(PortPsPg::kX), d.ItemText(PortPsPg::kY));
        // The field is filled but cannot be edited, and its label is disabled along with it.
        EXPECT_FALSE(Enabled(d, PortPsPg::kX));
        EXPECT_FALSE(Enabled(d, PortPsPg::kXLabel));
        EXPECT_FALSE(d.ItemText(PortPsPg::kRotation).empty());
        EXPECT_EQ(d.ItemText(PortPsPg::kTextStyle), "(PortStyle)");
    });
    // Unknown location and the defaults of new ports.
    auto defaults = Port(1);
    // A location of -1, -1 counts as unknown, and both fields stay empty instead of showing a
    // negative distance.
    defaults->SetLocation(-1, -1);
    Run(*defaults, false, [](PortPsht& d, PortPsPg&) {
        EXPECT_EQ(d.Text(), LoadResString(PortPsht::kDefaultsTitle));
        EXPECT_EQ(d.ItemText(PortPsPg::kX), "");
        EXPECT_EQ(d.ItemText(PortPsPg::kY), "");
    });
}

TEST_F(PortSheetTest, EditPropertiesRunsTheSheetAndComesBackCancelled) {
    auto a = Port(3);
    auto b = Port(3, 8, "CLK");
    // The two ports lie on nets 7 and 8. The sheet is opened from the first, which has a valid net
    // of its own, so only a look at the whole selection can disable the net tab.
    tools.selection = {a.get(), b.get()};
    // Starts as true so that the check at the end fails if the handler never runs.
    bool netTabEnabled = true;
    dialogs.On(PortPsht::kTemplateId, [&](plat::Dialog& d) {
        netTabEnabled = static_cast<PortPsht&>(d).IsTabEnabled(PortPsht::kNetTab);
        d.Click(plat::kIdCancel);
    });
    // The sheet was cancelled, so there is no changed object to hand back and the result is null.
    EXPECT_EQ(a->EditProperties(true, nullptr, 0), nullptr);
    EXPECT_EQ(dialogs.Count(), 1u);
    EXPECT_FALSE(netTabEnabled);
}

// A sheet that holds the sheet-connector page alone.
class ConnectorHost : public MorvelPropertySheet {
public:
    // Borrows the port sheet's template for its tab control and page area; only the pages added
    // below differ.
    explicit ConnectorHost(Symbol* symbol) : MorvelPropertySheet(PortPsht::kTemplateId, nullptr),
                                             symbol_(symbol) {}
    // The page is created in OnInitControls, so this is of use only once the sheet is running, as
    // in a dialog handler.
    SheetConnectorPage* Page() const { return dynamic_cast<SheetConnectorPage*>(GetPage(0)); }

protected:
    bool OnInitControls() override {
        // The page area has to be known before a page is added, and the page has to be added
        // before the base class initialises the controls.
        InitPageArea(kTabControlId, kPageAreaId);
        AddPage(SheetConnectorPage::kTemplateId,
                std::make_unique<SheetConnectorPage>(this, symbol_));
        return MorvelPropertySheet::OnInitControls();
    }

private:
    Symbol* symbol_;
};

// Adds connector symbols to the port fixture. All of them are made for component 3, whose type
// makes them sheet connectors; changing that one type changes what every symbol here counts as.
class SheetConnectorTest : public PortSheetTest {
protected:
    SheetConnectorTest() {
        previousSheets_ = SetSchSheetHooks(&sheets);
        CmpInst& c = scene.netlist.AddComponent(3, "SC", 1, 2);
        c.componentType = Symbol::kSheetConnector;
    }
    ~SheetConnectorTest() override {
        // The nets hold pointers to the pins, and the symbols are destroyed before the netlist in
        // the base class, so each pin is taken off its net first. A pin whose net index matches no
        // net is skipped.
        for (auto& s : symbols) {
            for (Pin* p : s->Pins()) {
                if (Net* net = scene.netlist.FindNet(p->GetNetIndex())) {
                    net->RemoveNode(p);
                }
            }
        }
        SetSchSheetHooks(previousSheets_);
    }

    // A sheet connector on the sheet whose pins lie on the nets (0: on none).
    Symbol& Connector(int16_t sheet, std::vector<int16_t> nets) {
        auto s = std::make_unique<Symbol>(3);
        s->SetLayer(sheet);
        // The origin depends on the sheet, so the point of a jump tells which connector was
        // reached: sheet 3 gives 300 mil, 50 mil.
        s->SetOrigin(AppPoint(sheet * 100 * kMil, 50 * kMil));
        int32_t number = 1;
        for (const int16_t id : nets) {
            Pin* pin = new Pin(Pin::kDefaultLength, AppPoint(), 0, number++, 0, 0, 0, 0, 1, 1,
                               nullptr, nullptr);
            s->AddPin(pin);
            // A pin for id 0 is still added to the symbol but joins no net, which lets a test set
            // its net index by hand.
            if (id != 0) {
                EXPECT_TRUE(scene.netlist.FindNet(id)->AddNode(pin));
            }
        }
        symbols.push_back(std::move(s));
        // The reference stays valid when more connectors are added, since the vector moves the
        // owning pointers and not the symbols.
        return *symbols.back();
    }

    // Opens the page on the symbol; the script sees the sheet and the page.
    void Open(Symbol& symbol, const std::function<void(ConnectorHost&, SheetConnectorPage&)>& f) {
        bool ran = false;
        dialogs.On(PortPsht::kTemplateId, [&](plat::Dialog& d) {
            // The template id is the port sheet's, but the dialog that Open runs on it is a
            // ConnectorHost, so the cast holds.
            auto& host = static_cast<ConnectorHost&>(d);
            ASSERT_NE(host.Page(), nullptr);
            ran = true;
            f(host, *host.Page());
            d.Click(plat::kIdCancel);
        });
        ConnectorHost host(&symbol);
        host.RunModal();
        EXPECT_TRUE(ran);
    }

    // Returns the entries in the list's own order. A missing list gives no entries, as the loop
    // checks for null before it counts.
    static std::vector<std::string> Entries(const plat::Dialog& d) {
        std::vector<std::string> items;
        const auto* list = d.GetControlAs<plat::ItemControl>(SheetConnectorPage::kPartners);
        for (int32_t i = 0; list != nullptr && i < list->Count(); ++i) {
            items.push_back(list->ItemText(i));
        }
        return items;
    }

    NamedSheets sheets;
    SchSheetHooks* previousSheets_ = nullptr;
    std::vector<std::unique_ptr<Symbol>> symbols;
};

TEST_F(SheetConnectorTest, AloneOnItsNetItListsNothingAndTheJumpFindsNothing) {
    Symbol& alone = Connector(1, {7});
    Open(alone, [&](ConnectorHost& d, SheetConnectorPage& page) {
        EXPECT_EQ(d.ItemText(SheetConnectorPage::kLocation), alone.GetSheetLocationText());
        // rfind with position 0 looks only at the start of the text, so this checks that the
        // location begins with the sheet name "S1".
        EXPECT_EQ(d.ItemText(SheetConnectorPage::kLocation).rfind("S1", 0), 0u);
        EXPECT_EQ(d.ItemText(SheetConnectorPage::kNetName), "DATA");
        EXPECT_TRUE(Entries(d).empty());
        // The call returns true although there is no partner; whether one was found is told to the
        // tool hooks instead, which the checks after the run read.
        EXPECT_TRUE(page.JumpToSelected());
    });
    EXPECT_EQ(tools.jumps, 1);
    EXPECT_FALSE(tools.found);
    EXPECT_EQ(tools.point, AppPoint(0, 0));
    // The sheet number is still given when nothing is found: it is 1, the sheet this connector
    // lies on.
    EXPECT_EQ(tools.sheet, 1);
}

TEST_F(SheetConnectorTest, PartnersAreListedPerPinAndTheJumpGoesToTheChosenOne) {
    Symbol& here = Connector(1, {7});
    // Two pins on the net make two entries for the same symbol. With the single pin on sheet 3
    // that gives three; the connector on net 8 and the opened one itself add none.
    Symbol& twice = Connector(2, {7, 7});
    Symbol& other = Connector(3, {7});
    Connector(4, {8});
    Open(here, [&](ConnectorHost& d, SheetConnectorPage& page) {
        const std::vector<std::string> expected = {twice.GetSheetLocationText(),
                                                   twice.GetSheetLocationText(),
                                                   other.GetSheetLocationText()};
        std::vector<std::string> shown = Entries(d);
        // The expected texts are in ascending order by sheet name, S2, S2, S3, so the shown ones
        // are sorted first and the test does not depend on the list's order.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, expected);
        ASSERT_EQ(page.Partners().size(), 3u);
        // An index into the sorted copy, good only for checking that the text is there; the row to
        // select is looked up below.
        const int32_t at = static_cast<int32_t>(
            std::find(shown.begin(), shown.end(), other.GetSheetLocationText()) - shown.begin());
        ASSERT_LT(at, 3);
        // The list's own order decides which entry is the other one.
        const std::vector<std::string> order = Entries(d);
        const auto pos = std::find(order.begin(), order.end(), other.GetSheetLocationText());
        d.GetControlAs<plat::ListBox>(SheetConnectorPage::kPartners)
            ->SetCurSel(static_cast<int32_t>(pos - order.begin()));
        EXPECT_TRUE(page.JumpToSelected());
    });
    EXPECT_TRUE(tools.found);
    // The origin identifies the connector on sheet 3, so a jump that mixed up list rows and
    // partners would give the point for sheet 2 instead.
    EXPECT_EQ(tools.point, other.GetOrigin());
    EXPECT_EQ(tools.sheet, 3);
}

TEST_F(SheetConnectorTest, ANetThatIsGoneOrANormalSymbolShowsNothing) {
    Symbol& lost = Connector(1, {0});
    // The fixture makes nets 7 and 8, and index 99 stands for a net that no longer exists. The
    // page must then show an empty name and no partners.
    lost.Pins().front()->SetNetIndex(99);
    Open(lost, [](ConnectorHost& d, SheetConnectorPage&) {
        EXPECT_EQ(d.ItemText(SheetConnectorPage::kNetName), "");
        EXPECT_TRUE(Entries(d).empty());
    });
    // The same symbol turns into a normal one through its component's type alone, and then the
    // page leaves even the location empty.
    scene.netlist.components[3]->componentType = Symbol::kNormal;
    Open(lost, [](ConnectorHost& d, SheetConnectorPage&) {
        EXPECT_EQ(d.ItemText(SheetConnectorPage::kLocation), "");
    });
}

}  // namespace porttest
