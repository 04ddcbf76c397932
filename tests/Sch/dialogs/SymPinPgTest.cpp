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
#include "platform/framework/EditControl.h"
#include "platform/framework/ListBox.h"
#include "platform/resources/ResourceModule.h"
#include "tests/Sch/fixtures/SchScene.h"
#include "tests/cmn/fixtures/DialogFixture.h"

namespace {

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

class PinsSheet : public MorvelPropertySheet {
public:
    PinsSheet(Symbol* prototype, CmpInst* component, plat::Window* parent)
        : MorvelPropertySheet(9638, parent), prototype_(prototype), component_(component) {}

protected:
    bool OnInitControls() override {
        InitPageArea(kTabControlId, kPageAreaId);
        auto page = std::make_unique<SymPinPg>(this, prototype_, 0, component_);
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
    bool AssignPowerPinNet(CmpInst*, CmpPin* pin, const char* netName, bool) override {
        ++assignments;
        pin->symbolPinNumber = FindNetByName(netName);
        return pin->symbolPinNumber != 0;
    }
    int assignments = 0;
};

std::vector<std::string> Items(const plat::Dialog& d, uint32_t id) {
    std::vector<std::string> items;
    const auto* list = d.GetControlAs<plat::ListBox>(id);
    for (int32_t i = 0; list != nullptr && i < list->Count(); ++i) {
        items.push_back(list->ItemText(i));
    }
    return items;
}

bool Enabled(const plat::Dialog& d, uint32_t id) {
    const plat::Control* control = d.GetControl(id);
    return control != nullptr && control->IsEnabled();
}

class SymPinPgTest : public dlgtest::DialogTest {
protected:
    SymPinPgTest() : DialogTest("") {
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
        AddHiddenPin("14", "VCC", 5);
        AddHiddenPin("7", "GND", 6);
        symbol = std::make_unique<Symbol>(1);
        symbol->SetPartNumber(1);
        for (int32_t n = 1; n <= 4; ++n) {
            auto* pin = new Pin(Pin::kDefaultLength, AppPoint(0, -100 * kPinMil * n), 1800, n, 0,
                                0, 0, 0, 1, 1, nullptr, nullptr);
            symbol->AddPin(pin);
            pin->RefreshDesignatorText();
        }
        symbol->SetComponentId(1);
    }
    ~SymPinPgTest() override {
        symbol.reset();
        SetSchNetlistHooks(previousNetlist_);
    }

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
        list->SelectRange(0, list->Count() - 1, false);
        for (const std::string& t : texts) {
            const int32_t index = list->FindStringExact(-1, t);
            ASSERT_GE(index, 0) << t;
            list->Click(index);
        }
    }

    schtest::Scene scene;
    test::ScopedResourceModule texts{dlgtest::ShippedResources("Selvane") + kSheetTemplate};
    PowerNetlist netlist;
    CmpInst* component = nullptr;
    std::unique_ptr<Symbol> symbol;

private:
    SchNetlistHooks* previousNetlist_ = nullptr;
};

TEST_F(SymPinPgTest, ListsTheSymbolPinsThenTheHiddenPinsWithDesignators) {
    symbol->Pins()[2]->DesignatorText().SetText("");
    Run([](PinsSheet& d) {
        EXPECT_EQ(Items(d, SymPinPg::kPinList),
                  (std::vector<std::string>{"1", "2", "3", "4", "14", "7"}));
    });
}

}  // namespace
