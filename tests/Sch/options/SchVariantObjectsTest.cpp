// What printing under a variant filter collects: the variant's symbols and, in mode 2, the
// wiring that leads away from their pins on the sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "Sch/options/SchPrintDisplayMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/variants/VariantsMgr.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"

namespace {

constexpr int32_t kMil = 2540;
constexpr int32_t kNet = 7;

AppPoint Mil(int32_t x, int32_t y) { return AppPoint(x * kMil, y * kMil); }

// The components U1 (in the variant) and U2 (excluded from it), each with its symbols.
class Netlist : public SchNetlistHooks {
public:
    Netlist() : previous_(SetSchNetlistHooks(this)) {
        for (int16_t id = 1; id <= 2; ++id) {
            auto c = std::make_unique<CmpInst>();
            c->SetIndex(id);
            c->SetName(("U" + std::to_string(id)).c_str());
            components.push_back(std::move(c));
        }
    }
    ~Netlist() override { SetSchNetlistHooks(previous_); }
    CmpInst* FindComponentByName(const char* name) override {
        for (auto& c : components) {
            if (c->GetNameString() == name) {
                return c.get();
            }
        }
        return nullptr;
    }
    Symbol* FirstSymbol() override {
        cursor_ = 0;
        return NextSymbol();
    }
    Symbol* NextSymbol() override {
        return cursor_ < symbols.size() ? symbols[cursor_++] : nullptr;
    }

    std::vector<std::unique_ptr<CmpInst>> components;
    std::vector<Symbol*> symbols;

private:
    SchNetlistHooks* previous_;
    size_t cursor_ = 0;
};

class BoardOfTwo : public VariantsMgr {
public:
    void GetAllComponents(VariantComponentList& list) const override {
        list.clear();
        list.push_back(std::make_unique<VariantComponent>(AString("U1")));
        list.push_back(std::make_unique<VariantComponent>(AString("U2")));
    }
    void GetAllComponentNames(std::vector<AString>& list) const override {}
    void GetComponentNamesOf(const std::vector<DrawObj*>&, std::vector<AString>&) const override {}
    std::unique_ptr<VariantComponent> MakeComponent(const AString&) const override {
        return nullptr;
    }
};

// Sheet 1 of a new design with the variant "Fitted" (U2 excluded); objects filed there belong
// to the sheet.
class VariantSheet : public testing::Test {
protected:
    VariantSheet() {
        previousVariants_ = s_.design->variantsMgr;
        s_.design->variantsMgr = &variants_;
        variants_.CreateVariant("Fitted");
        variants_.FindVariant("Fitted")->ExcludeComponent("U2");
        print_.SetVariantName("Fitted");
        print_.SetVariantMode(2);
    }
    ~VariantSheet() override { s_.design->variantsMgr = previousVariants_; }

    template <class T>
    T* File(T* obj) {
        obj->SetLayer(1);
        obj->UpdateBounds();
        EXPECT_TRUE(s_.Sheets().GetSheet(1)->GetLocator()->Insert(obj));
        return obj;
    }
    // A symbol of the component with one pin of the net whose wire end lies at `end`.
    Symbol* SymbolWithPinEndingAt(int32_t component, const AppPoint& end) {
        auto* symbol = new Symbol(component);
        auto* pin = new Pin(Pin::kDefaultLength, AppPoint(end.x - Pin::kDefaultLength, end.y), 0,
                            1, 0, 0, 0, 0, 1, 1, nullptr, nullptr);
        pin->SetNetIndex(kNet);
        symbol->AddPin(pin);
        netlist_.symbols.push_back(symbol);
        return File(symbol);
    }
    Wire* WireOf(const AppPoint& a, const AppPoint& b, int32_t net = kNet) {
        Wire* wire = Wire::WireFromPoints(ObjKind::kWire, a, b, 0, 254);
        wire->SetNetIndex(net);
        return File(wire);
    }
    Junction* JunctionAt(const AppPoint& at) {
        auto* junction = new Junction(at);
        junction->SetNetIndex(kNet);
        return File(junction);
    }
    std::vector<DrawObj*> Collect() {
        std::vector<DrawObj*> list;
        print_.CollectVariantObjects(list);
        return list;
    }

    Netlist netlist_;
    test::NewSchematic s_;
    BoardOfTwo variants_;
    SchPrintDisplayMgr print_;

private:
    VariantsMgr* previousVariants_ = nullptr;
};

TEST_F(VariantSheet, AChainOfSingleWiresIsFollowedToTheNextSymbol) {
    Symbol* u1 = SymbolWithPinEndingAt(1, Mil(1000, 1000));
    Wire* w1 = WireOf(Mil(1000, 1000), Mil(2000, 1000));
    Wire* w2 = WireOf(Mil(2000, 1000), Mil(2000, 2000));
    Wire* w3 = WireOf(Mil(2000, 2000), Mil(3000, 2000));
    // Another net's wire at a corner does not split the walk; the excluded U2 ends it.
    WireOf(Mil(2000, 1000), Mil(2500, 500), 9);
    Symbol* u2 = SymbolWithPinEndingAt(2, Mil(3000, 2000));
    WireOf(Mil(3000, 2000), Mil(4000, 2000));
    const std::vector<DrawObj*> printed = Collect();
    EXPECT_EQ(printed, (std::vector<DrawObj*>{u1, w1, w2, w3}));
    EXPECT_EQ(std::count(printed.begin(), printed.end(), u2), 0);

    print_.SetVariantMode(1);
    EXPECT_EQ(Collect(), (std::vector<DrawObj*>{u1}));
    print_.SetVariantName("Unknown");
    EXPECT_TRUE(Collect().empty());
    print_.SetVariantName("");
    EXPECT_TRUE(Collect().empty());
}

TEST_F(VariantSheet, BranchesEndTheWalkAndCrowdedJunctionsAreLeftOut) {
    // A wire end meeting two further wires: the walk stops after the first wire.
    Symbol* u1 = SymbolWithPinEndingAt(1, Mil(1000, 1000));
    Wire* w1 = WireOf(Mil(1000, 1000), Mil(2000, 1000));
    WireOf(Mil(2000, 1000), Mil(2000, 2000));
    WireOf(Mil(2000, 1000), Mil(2000, 100));
    // Four wires at a junction: the junction is not printed.
    WireOf(Mil(2000, 1000), Mil(3000, 1000));
    JunctionAt(Mil(2000, 1000));
    EXPECT_EQ(Collect(), (std::vector<DrawObj*>{u1, w1}));
}

TEST_F(VariantSheet, AJunctionOfAPinAndOneWireIsPrinted) {
    Symbol* u1 = SymbolWithPinEndingAt(1, Mil(1000, 1000));
    Junction* j = JunctionAt(Mil(1000, 1000));
    Wire* w1 = WireOf(Mil(1000, 1000), Mil(2000, 1000));
    EXPECT_EQ(Collect(), (std::vector<DrawObj*>{u1, w1, j}));
}

}  // namespace
