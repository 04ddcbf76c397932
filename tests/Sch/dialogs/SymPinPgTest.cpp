// The symbol's pins page, run headless in a sheet of its own: what the list holds, what the
// selected pins show, that the page only shows, and that cancel gives hidden pins their nets
// back.
#include "Sch/dialogs/SymPinPg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/ListBox.h"
#include "platform/resources/ResourceModule.h"
#include "tests/Sch/fixtures/SchScene.h"
#include "tests/cmn/fixtures/DialogFixture.h"

namespace {

// Scene units per mil. The apply test types "600" and expects a stored length of 600 * kPinMil.
constexpr int32_t kPinMil = schtest::kMil;

// A sheet around the page alone, as the symbol sheet adds it.
const char* const kSheetTemplate = R"(
DIALOG 9638 0 0 320 230
    CAPTION "Pins"
    TABS 998 4 4 312 12 "Pins"
    STATIC 999 4 18 312 190
    PUSHBUTTON 2 266 212 50 14 "Close" DEFAULT TABSTOP
END
)";

// Borrows the symbol and the component; both must outlive the modal run. A null component is
// passed on to the page as it is.
class PinsSheet : public MorvelPropertySheet {
public:
    PinsSheet(Symbol* prototype, CmpInst* component, plat::Window* parent)
        : MorvelPropertySheet(9638, parent), prototype_(prototype), component_(component) {}

protected:
    // The page area has to exist before a page is added to it, and the base class initialises
    // last, when the page is already in the sheet.
    bool OnInitControls() override {
        InitPageArea(kTabControlId, kPageAreaId);
        auto page = std::make_unique<SymPinPg>(this, prototype_, 0, component_);
        // Has to run before the move below, which leaves `page` empty. It also runs before any
        // script can touch a pin, so the nets collected are those the hidden pins had when the
        // sheet opened.
        page->CollectHiddenPinNets();
        AddPage(SymPinPg::kTemplateId, std::move(page));
        return MorvelPropertySheet::OnInitControls();
    }

private:
    Symbol* prototype_;
    CmpInst* component_;
};

// Power pins follow the net named for them, as the connectivity does.
class PowerNetlist : public schtest::Netlist {
public:
    // Stores the index of the named net on the pin, so "GND" gives 6. An index of 0 counts as
    // failure but is stored all the same. The counter rises before the lookup, so failed attempts
    // are counted too.
    bool AssignPowerPinNet(CmpInst*, CmpPin* pin, const char* netName, bool) override {
        ++assignments;
        pin->symbolPinNumber = FindNetByName(netName);
        return pin->symbolPinNumber != 0;
    }
    int assignments = 0;
};

// Returns the entries in list order. A missing list gives an empty vector, so the caller's
// comparison fails instead of the test crashing.
std::vector<std::string> Items(const plat::Dialog& d, uint32_t id) {
    std::vector<std::string> items;
    const auto* list = d.GetControlAs<plat::ListBox>(id);
    for (int32_t i = 0; list != nullptr && i < list->Count(); ++i) {
        items.push_back(list->ItemText(i));
    }
    return items;
}

// A control the dialog does not have answers false, just as a disabled one does.
bool Enabled(const plat::Dialog& d, uint32_t id) {
    const plat::Control* control = d.GetControl(id);
    return control != nullptr && control->IsEnabled();
}

// Sets up component 1 with four pins in one part, two hidden power pins on nets 5 and 6, and a
// symbol whose pins 1 to 4 stand one below the other. Tests change these objects before calling
// Run, or inside its script to act on an open sheet.
class SymPinPgTest : public dlgtest::DialogTest {
protected:
    SymPinPgTest() : DialogTest("") {
        // The members are already built when this body runs, so the address of `netlist` is valid
        // here. The hooks it replaces are kept for the destructor.
        previousNetlist_ = SetSchNetlistHooks(&netlist);
        // The scene's own texts beside the shipped ones.
        plat::ResourceModule* module = plat::CurrentResourceModule();
        module->SetString(14526, "RefDes");
        module->SetString(8024, "{Value}");
        module->SetString(2054, "?");
        netlist.MakeNet(5, "VCC");
        netlist.MakeNet(6, "GND");
        netlist.MakeNet(7, "DATA");
        component = &netlist.AddComponent(1, "U1", 1, 4);
        // Added as 14 and then 7. The list test expects that same order, so a list sorted by
        // number or by text would fail it.
        AddHiddenPin("14", "VCC", 5);
        AddHiddenPin("7", "GND", 6);
        symbol = std::make_unique<Symbol>(1);
        symbol->SetPartNumber(1);
        for (int32_t n = 1; n <= 4; ++n) {
            // The pins sit at y = -100, -200, -300 and -400 mil, all at 1800 tenths of a degree,
            // which the page shows as 180.0. They therefore share a rotation but no end point.
            auto* pin = new Pin(Pin::kDefaultLength, AppPoint(0, -100 * kPinMil * n), 1800, n, 0,
                                0, 0, 0, 1, 1, nullptr, nullptr);
            symbol->AddPin(pin);
            pin->RefreshDesignatorText();
        }
        symbol->SetComponentId(1);
    }
    // The symbol goes first, while this netlist is still installed. The old hooks come back before
    // the `netlist` member is destroyed, so no pointer to it stays installed.
    ~SymPinPgTest() override {
        symbol.reset();
        SetSchNetlistHooks(previousNetlist_);
    }

    // Part number 0 and the power type make the pin a hidden one in this fixture. For such a pin
    // `symbolPinNumber` holds a net index: after adding "14" with 5, GetPowerPinNetId("14")
    // answers 5.
    void AddHiddenPin(const char* designator, const char* name, int32_t net) {
        auto* pin = new CmpPin();
        pin->SetDesignator(designator);
        pin->SetPinName(name);
        pin->SetPartNumber(0);
        pin->SetPinType(CmpInst::kPowerPinType);
        pin->symbolPinNumber = net;
        component->AddPin(pin);
    }

    // Runs the sheet; the script sees it with the page's first entry selected, then the close
    // button ends it.
    void Run(const std::function<void(PinsSheet&)>& script, CmpInst* owner = nullptr) {
        bool ran = false;
        OnRun<PinsSheet>(9638, [&](PinsSheet& d) {
            // Checked after the run, since a sheet that never reached the script would otherwise
            // pass without testing anything.
            ran = true;
            script(d);
            d.Click(plat::kIdCancel);
        });
        PinsSheet sheet(symbol.get(), owner != nullptr ? owner : component, &main);
        EXPECT_EQ(sheet.RunModal(), 0);
        EXPECT_TRUE(ran);
    }

    // Selects exactly the entries of these texts, as the user does in the list.
    static void Select(PinsSheet& d, const std::vector<std::string>& texts) {
        auto* list = d.GetControlAs<plat::ListBox>(SymPinPg::kPinList);
        ASSERT_NE(list, nullptr);
        // Clears the selection first, because the clicks below add to what is already selected.
        list->SelectRange(0, list->Count() - 1, false);
        for (const std::string& t : texts) {
            // The whole text has to match, since "1" is also the beginning of "14".
            const int32_t index = list->FindStringExact(-1, t);
            ASSERT_GE(index, 0) << t;
            list->Click(index);
        }
    }

    schtest::Scene scene;
    // Adds the sheet's template to the shipped resources, so that dialog 9638 can be found beside
    // the page's own template.
    test::ScopedResourceModule texts{dlgtest::ShippedResources("Selvane") + kSheetTemplate};
    PowerNetlist netlist;
    // Belongs to `netlist`; this is just a shortcut to it.
    CmpInst* component = nullptr;
    std::unique_ptr<Symbol> symbol;

private:
    SchNetlistHooks* previousNetlist_ = nullptr;
};

TEST_F(SymPinPgTest, ListsTheSymbolPinsThenTheHiddenPinsWithDesignators) {
    // Blanks the text of pin 3. The list still has to show "3", so the entry cannot rest on that
    // text alone.
    symbol->Pins()[2]->DesignatorText().SetText("");
    Run([](PinsSheet& d) {
        EXPECT_EQ(Items(d, SymPinPg::kPinList),
                  (std::vector<std::string>{"1", "2", "3", "4", "14", "7"}));
    });
}

}  // namespace

namespace {

TEST_F(SymPinPgTest, LengthShowsOnlyForUnconnectedPinsOfOneLength) {
    // Pin 2 is now on net DATA and pin 4 is twice as long as the others. Pins 1 and 3 still share
    // 300, while 1 with 2 fails on the connection and 1 with 4 on the length.
    symbol->Pins()[1]->SetNetIndex(7);
    symbol->Pins()[3]->SetLength(2 * Pin::kDefaultLength);
    struct Case {
        std::vector<std::string> selected;
        const char* length;  // "" for none
        const char* net;
    };
    const Case cases[] = {
        {{"1"}, "300", ""},
        {{"1", "3"}, "300", ""},
        {{"2"}, "", "DATA"},
        {{"1", "2"}, "", ""},
        {{"1", "4"}, "", ""},
    };
    Run([&](PinsSheet& d) {
        for (const Case& c : cases) {
            Select(d, c.selected);
            const std::string length = d.ItemText(SymPinPg::kLength);
            // Compares just the beginning, which leaves room for a unit after the number. For an
            // expected "" this comparison holds for any text, hence the separate check below.
            EXPECT_EQ(length.substr(0, std::string(c.length).size()), c.length) << c.selected[0];
            if (*c.length == '\0') {
                EXPECT_EQ(length, "") << c.selected.size();
                EXPECT_FALSE(Enabled(d, SymPinPg::kLength));
            } else {
                EXPECT_TRUE(Enabled(d, SymPinPg::kLength));
            }
            if (c.selected.size() == 1) {
                EXPECT_EQ(d.ItemText(SymPinPg::kNet), c.net) << c.selected[0];
            }
        }
    });
}

TEST_F(SymPinPgTest, SinglePinShowsItsLibraryPinEndPointAndRotation) {
    component->GetPin(1)->SetPinName("CLK");
    Run([&](PinsSheet& d) {
        Select(d, {"2"});
        EXPECT_EQ(d.ItemText(SymPinPg::kDesignator), "2");
        EXPECT_EQ(d.ItemText(SymPinPg::kPinName), "CLK");
        // Taken from the pin and formatted in the configured unit, so the expectation follows the
        // pin geometry and the display setting instead of a fixed number.
        const AppPoint end = symbol->Pins()[1]->GetEndPoint();
        EXPECT_EQ(d.ItemText(SymPinPg::kEndX), UnitsToCString(end.x, ConfiguredDisplayUnit(), true));
        EXPECT_EQ(d.ItemText(SymPinPg::kRotation), "180.0" + LoadResString(SymPinPg::kDegreeText));
        EXPECT_TRUE(d.IsButtonChecked(SymPinPg::kShowDesignator) == 1);
        // Pins of different places share no end point; their default designators differ.
        symbol->Pins()[0]->SetDefaultDesignator("A");
        Select(d, {"1", "2"});
        EXPECT_EQ(d.ItemText(SymPinPg::kEndX), "");
        EXPECT_EQ(d.ItemText(SymPinPg::kRotation), "180.0" + LoadResString(SymPinPg::kDegreeText));
        EXPECT_EQ(d.ItemText(SymPinPg::kDefaultDesignator), LoadResString(SymPinPg::kVariousText));
        EXPECT_EQ(d.ItemText(SymPinPg::kDesignator), "");
    });
}

TEST_F(SymPinPgTest, HiddenPowerPinShowsTheNetItsComponentAssigns) {
    Run([&](PinsSheet& d) {
        // Net and name both read "VCC" but have different sources: the net comes from index 5, the
        // name from the pin itself. A hidden pin has no symbol pin behind it, hence no length.
        Select(d, {"14"});
        EXPECT_EQ(d.ItemText(SymPinPg::kNet), "VCC");
        EXPECT_EQ(d.ItemText(SymPinPg::kPinName), "VCC");
        EXPECT_EQ(d.ItemText(SymPinPg::kLength), "");
        // Mixes a symbol pin with a hidden one. Fields that need a symbol pin for every selected
        // entry go blank, and the default designator is disabled as well.
        Select(d, {"1", "7"});
        EXPECT_EQ(d.ItemText(SymPinPg::kDefaultDesignator), "");
        EXPECT_FALSE(Enabled(d, SymPinPg::kDefaultDesignator));
        EXPECT_EQ(d.ItemText(SymPinPg::kEndX), "");
    });
}

TEST_F(SymPinPgTest, BarePinNumberEntriesShowTheirOwnText) {
    symbol->Pins()[2]->DesignatorText().SetText("");
    // A pin that its library no longer has: no designator text, only its number.
    component->GetPin(2)->SetDesignator("");
    Run([&](PinsSheet& d) {
        Select(d, {"3"});
        EXPECT_EQ(d.ItemText(SymPinPg::kDesignator), LoadResString(SymPinPg::kBarePinNumberText));
        EXPECT_EQ(d.ItemText(SymPinPg::kPinName), LoadResString(SymPinPg::kBarePinNumberText));
        // The symbol pin still exists even though both of its texts are gone, so its length is
        // still shown.
        EXPECT_NE(d.ItemText(SymPinPg::kLength), "");
    });
}

TEST_F(SymPinPgTest, ThePageOnlyShows) {
    Run([&](PinsSheet& d) {
        EXPECT_FALSE(d.GetControl(SymPinPg::kApply)->IsShown());
        EXPECT_FALSE(d.GetControl(SymPinPg::kTextStyles)->IsShown());
        for (const uint32_t id : {SymPinPg::kNet, SymPinPg::kLength}) {
            const auto* edit = d.GetControlAs<plat::EditControl>(id);
            ASSERT_NE(edit, nullptr);
            EXPECT_TRUE(edit->IsReadOnly()) << id;
        }
        for (const uint32_t id : {SymPinPg::kFlipped, SymPinPg::kShowDesignator, SymPinPg::kShowName,
                                  SymPinPg::kDesignatorStyle, SymPinPg::kNameStyle}) {
            EXPECT_FALSE(Enabled(d, id)) << id;
        }
        EXPECT_EQ(Items(d, SymPinPg::kPinList).size(), 6u);
        d.Click(SymPinPg::kSelectNone);
        EXPECT_EQ(d.GetControlAs<plat::ListBox>(SymPinPg::kPinList)->SelCount(), 0);
        EXPECT_EQ(d.ItemText(SymPinPg::kLength), "");
        d.Click(SymPinPg::kSelectAll);
        EXPECT_EQ(d.GetControlAs<plat::ListBox>(SymPinPg::kPinList)->SelCount(), 6);
    });
}

TEST_F(SymPinPgTest, CancelGivesHiddenPinsTheirNetsBack) {
    // The script writes to the pin directly and not through AssignPowerPinNet, so the counter is
    // still 0 when cancel begins. Pin 7 never leaves net 6, which makes the one assignment counted
    // below the return of pin 14 from 6 to 5.
    Run([&](PinsSheet&) {
        // Something moved VCC's pin to GND while the sheet was open.
        component->FindPin("14")->symbolPinNumber = 6;
    });
    EXPECT_EQ(component->GetPowerPinNetId("14"), 5);
    EXPECT_EQ(component->GetPowerPinNetId("7"), 6);
    // Only the pin that had moved was given back.
    EXPECT_EQ(netlist.assignments, 1);
}

// Texts from a file are not bounded by the page: long designators list and resolve whole.
TEST_F(SymPinPgTest, LongDesignatorsListAndResolveWhole) {
    const std::string longPin(120, 'P');
    const std::string longHidden(90, 'H');
    component->GetPin(0)->SetDesignator(longPin.c_str());
    symbol->Pins()[0]->RefreshDesignatorText();
    // The pin is named VDD but sits on net 5. The VCC expected below shows that the net field
    // follows the index and not the pin's name.
    AddHiddenPin(longHidden.c_str(), "VDD", 5);
    Run([&](PinsSheet& d) {
        const std::vector<std::string> items = Items(d, SymPinPg::kPinList);
        ASSERT_EQ(items.size(), 7u);
        EXPECT_EQ(items[0], longPin);
        EXPECT_EQ(items[6], longHidden);
        Select(d, {longPin});
        EXPECT_EQ(d.ItemText(SymPinPg::kDesignator), longPin);
        Select(d, {longHidden});
        EXPECT_EQ(d.ItemText(SymPinPg::kNet), "VCC");
    });
}

// A damaged file may name no component: the page lists the symbol's pins and shows nothing.
TEST_F(SymPinPgTest, WithoutComponentThePageOpensEmptyOfDetails) {
    auto orphan = std::make_unique<Symbol>(99);
    orphan->SetPartNumber(1);
    orphan->AddPin(new Pin(Pin::kDefaultLength, AppPoint(), 0, 1, 0, 0, 0, 0, 1, 1, nullptr,
                           nullptr));
    orphan->SetComponentId(99);
    // Replaces the fixture's symbol with one whose component id, 99, is not in the netlist.
    symbol = std::move(orphan);
    bool ran = false;
    OnRun<PinsSheet>(9638, [&](PinsSheet& d) {
        ran = true;
        EXPECT_EQ(Items(d, SymPinPg::kPinList).size(), 1u);
        EXPECT_EQ(d.ItemText(SymPinPg::kDesignator), "");
        d.Click(plat::kIdCancel);
    });
    // Built here because Run would put the fixture's component in place of a null one.
    PinsSheet sheet(symbol.get(), nullptr, &main);
    EXPECT_EQ(sheet.RunModal(), 0);
    EXPECT_TRUE(ran);
}

// The apply step the full editor runs: a length below one unit is refused, a good one taken,
// and a net typed for a hidden pin is assigned through the component.
TEST_F(SymPinPgTest, ApplyChecksTheLengthAndAssignsTypedHiddenPinNets) {
    Run([&](PinsSheet& d) {
        // The page's apply button is hidden, so the test calls OnApply on the page directly.
        auto* page = dynamic_cast<SymPinPg*>(d.GetPage(0));
        ASSERT_NE(page, nullptr);
        Select(d, {"1"});
        page->SetItemText(SymPinPg::kLength, "0");
        EXPECT_FALSE(page->OnApply());
        ASSERT_GT(scene.boxes.Count(), 0u);
        EXPECT_NE(scene.boxes.Last().text.find(LoadResString(SymPinPg::kBadLengthMessage)),
                  std::string::npos);
        page->SetItemText(SymPinPg::kLength, "600");
        EXPECT_TRUE(page->OnApply());
        // The new length reaches the selected pin 1, while pin 2 keeps the default.
        EXPECT_EQ(symbol->Pins()[0]->GetLength(), 600 * kPinMil);
        EXPECT_EQ(symbol->Pins()[1]->GetLength(), Pin::kDefaultLength);
        Select(d, {"14"});
        page->SetItemText(SymPinPg::kNet, "DATA");
        EXPECT_TRUE(page->OnApply());
        EXPECT_EQ(component->GetPowerPinNetId("14"), 7);
        d.Click(SymPinPg::kSelectNone);
        EXPECT_FALSE(page->OnApply());
    });
    // Cancel gave the pin back its net.
    EXPECT_EQ(component->GetPowerPinNetId("14"), 5);
}

}  // namespace
