// The power table and the spare-gate table: what their rebuilds list from the nets, symbols
// and components, their records and their text forms.
#include <gtest/gtest.h>

#include "Sch/objects/PowerTbl.h"
#include "Sch/objects/SpareGateTbl.h"
#include "cmn/files/ReportWriter.h"
#include "tests/Sch/fixtures/SchScene.h"

namespace {

using schtest::StringWriter;

// Headings of the table's entries (the power table's rows), and one entry's cells.
std::vector<std::string> Headings(const DrawTable& t) {
    std::vector<std::string> out;
    for (const TableColumn& c : t.Columns()) {
        out.push_back(c.heading);
    }
    return out;
}

std::string Cell(const DrawTable& t, int32_t entry, int32_t index) {
    std::string text;
    t.GetCell(entry, index, text);
    return text;
}

class TablesTest : public testing::Test {
protected:
    TablesTest() {
        plat::ResourceModule& module = scene.strings.Module();
        for (uint32_t id = 3120; id <= 3125; ++id) {
            module.SetString(id, "h" + std::to_string(id));
        }
        module.SetString(7005, "Yes");
        module.SetString(7006, "No");
        module.SetString(25001, "<Several>");
    }
    ~TablesTest() override {
        for (auto& [id, net] : scene.netlist.nets) {
            while (DrawObj* node = net->GetHead()) {
                net->RemoveNode(node);
                if (node->GetKind() == ObjKind::kDrawObj) {
                    delete node;
                }
            }
        }
    }

    // A component of the parts with a hidden power pin of the designator on the net.
    CmpInst& Component(int16_t id, const char* name, int32_t parts = 1,
                       const char* hiddenPin = nullptr, int16_t net = 0) {
        CmpInst& c = scene.netlist.AddComponent(id, name, parts, 1);
        c.alphanumeric = true;
        if (hiddenPin != nullptr) {
            auto* power = new CmpPin();
            power->SetDesignator(hiddenPin);
            power->SetPartNumber(0);
            power->SetPinType(CmpInst::kPowerPinType);
            power->SetSymbolPinNumber(net);
            c.AddPin(power);
            scene.netlist.nets.at(net)->AddTempNode(name, hiddenPin);
        }
        return c;
    }

    // A placed symbol of the component's part with one pin.
    Symbol& Place(int16_t component, const std::string& ref, int32_t part = 0) {
        auto s = std::make_unique<Symbol>(component);
        s->SetPartNumber(part);
        s->SetRefDes(ref.c_str());
        s->AddPin(new Pin(Pin::kDefaultLength, AppPoint(), 0, 1, 0, 0, 0, 0, 1, 1, nullptr,
                          nullptr));
        Symbol& placed = *s;
        scene.netlist.symbols.push_back(s.get());
        symbols_.push_back(std::move(s));
        return placed;
    }

    // A drawn power pin: the symbol's pin joined to the net, its library pin a power pin.
    void DrawnPowerPin(CmpInst& c, Symbol& symbol, const char* designator, int16_t net) {
        CmpPin* library = c.GetPin(0);
        library->SetPinType(CmpInst::kPowerPinType);
        library->SetDesignator(designator);
        Pin* pin = symbol.Pins()[0];
        pin->DesignatorText().SetText(designator);
        scene.netlist.nets.at(net)->AddNode(pin);
    }

    schtest::Scene scene;

private:
    std::vector<std::unique_ptr<Symbol>> symbols_;
};

TEST_F(TablesTest, PowerRowsPerNetWithHiddenAndDrawnPins) {
    scene.netlist.MakeNet(1, "vcc");
    scene.netlist.MakeNet(2, "VCC");
    scene.netlist.MakeNet(3, "SIG");
    CmpInst& u1 = Component(1, "U1", 1, "7", 1);
    DrawnPowerPin(u1, Place(1, "U1"), "14", 1);
    Component(2, "U2", 1, "7", 2);
    PowerTbl table(0, 1, "");
    ASSERT_TRUE(table.Fill());
    // Two nets of one upper-case name, each its own row; the signal net none.
    EXPECT_EQ(Headings(table),
              (std::vector<std::string>{"h3123", "h3124", "h3125", "VCC", "VCC"}));
    EXPECT_EQ(Cell(table, 0, 0), "U1");
    EXPECT_EQ(Cell(table, 0, 1), "U2");
    // The net's members in their order: the drawn pin joined last, so it comes first.
    EXPECT_EQ(Cell(table, 3, 0), "14,7");
    EXPECT_EQ(Cell(table, 4, 1), "7");
    // Hidden power pins only: the drawn pin counts no more.
    PowerTbl hidden(1, 1, "");
    ASSERT_TRUE(hidden.Fill());
    EXPECT_EQ(Cell(hidden, 3, 0), "7");
}

TEST_F(TablesTest, PowerCellsBreakBeforeAPinThatWouldPassTheWidth) {
    scene.netlist.MakeNet(1, "V");
    Component(1, "U1");
    for (const char* pin : {"1234567890", "ABCDEFGHIJ", "KLMNOPQRST", "X"}) {
        scene.netlist.nets.at(1)->AddTempNode("U1", pin);
    }
    PowerTbl table(0, 1, "");
    ASSERT_TRUE(table.Fill());
    // Members in reverse order of joining; a line holds at most 20 characters here.
    EXPECT_EQ(Cell(table, 3, 0), "X,KLMNOPQRST,\nABCDEFGHIJ,\n1234567890");
}

TEST_F(TablesTest, PowerRowTakesEachComponentsPinsInTheNetsOrder) {
    scene.netlist.MakeNet(1, "V");
    Component(1, "U1");
    Component(2, "U2");
    Component(3, "U10");
    // Members in reverse order of joining: U10 9, U2 4, U1 1, U2 2; the components are met
    // out of their columns' order and U2's pins are apart.
    for (const auto& [component, pin] : {std::pair{"U2", "2"}, std::pair{"U1", "1"},
                                         std::pair{"U2", "4"}, std::pair{"U10", "9"}}) {
        scene.netlist.nets.at(1)->AddTempNode(component, pin);
    }
    PowerTbl table(0, 1, "");
    ASSERT_TRUE(table.Fill());
    EXPECT_EQ((std::vector<std::string>{Cell(table, 0, 0), Cell(table, 0, 1), Cell(table, 0, 2)}),
              (std::vector<std::string>{"U1", "U2", "U10"}));
    EXPECT_EQ((std::vector<std::string>{Cell(table, 3, 0), Cell(table, 3, 1), Cell(table, 3, 2)}),
              (std::vector<std::string>{"1", "4,2", "9"}));
}

TEST_F(TablesTest, PowerTableFiltersAndListsComponents) {
    scene.netlist.MakeNet(1, "GND");
    // R12 shows its power pin only drawn; u1 and U1 are two components.
    CmpInst& r12 = Component(1, "R12");
    DrawnPowerPin(r12, Place(1, "R12"), "2", 1);
    CmpInst& u3 = Component(2, "U3", 2);
    DrawnPowerPin(u3, Place(2, "U3:2", 2), "5", 1);
    Component(3, "u1", 1, "7", 1);
    Component(4, "U1", 1, "7", 1);
    Component(5, "U10", 1, "7", 1);
    PowerTbl all(0, 1, "");
    ASSERT_TRUE(all.Fill());
    std::vector<std::string> listed;
    for (int32_t i = 0; i < all.rowCount; ++i) {
        listed.push_back(Cell(all, 0, i));
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"R12", "U1", "U3", "U10", "u1"}));
    PowerTbl prefixed(0, 0, "U");
    ASSERT_TRUE(prefixed.Fill());
    EXPECT_EQ(Cell(prefixed, 0, 0), "U1");
    EXPECT_EQ(Cell(prefixed, 0, 1), "U3");
    EXPECT_EQ(Cell(prefixed, 3, 1), "5");
    // Hidden power pins only: R12 and U3, whose power pins are all drawn, are left out.
    PowerTbl hidden(1, 1, "");
    ASSERT_TRUE(hidden.Fill());
    EXPECT_EQ(hidden.rowCount, 3);
    EXPECT_EQ(Cell(hidden, 0, 0), "U1");
}

TEST_F(TablesTest, EmptyPowerTableAndTextForm) {
    PowerTbl table(0, 0, "U");
    ASSERT_TRUE(table.Fill());
    EXPECT_EQ(Headings(table), (std::vector<std::string>{"h3123", "h3124", "h3125"}));
    EXPECT_EQ(table.rowCount, 0);
    // The filter is nested in its setting only while it is in use; the settings are the
    // format's bool words, which the reader takes.
    StringWriter filtered;
    ASSERT_TRUE(table.WriteAscii(&filtered, nullptr));
    EXPECT_NE(filtered.out.find("(POWERTABLEINFO\n(ALLPINS TRUE)\n(ALLCOMPONENTS FALSE\n"
                                "(REFDESPREFIX \"U\")\n)\n)\n)\n"),
              std::string::npos)
        << filtered.out;
    table.allComponents = 1;
    StringWriter every;
    ASSERT_TRUE(table.WriteAscii(&every, nullptr));
    EXPECT_EQ(every.out.find("REFDESPREFIX"), std::string::npos);
    EXPECT_NE(every.out.find("(ALLCOMPONENTS TRUE)\n)\n)\n"), std::string::npos) << every.out;
}

class SpareGateTest : public TablesTest {
protected:
    // The rows of the prefix's entry: last designator, free designators, spare parts.
    std::vector<std::string> Entry(const SpareGateTbl& t, int32_t index) {
        return {Cell(t, 0, index), Cell(t, 1, index), Cell(t, 2, index)};
    }
};

TEST_F(SpareGateTest, LastFreeAndSpare) {
    Component(1, "U1", 4);
    Component(2, "U2");
    Component(5, "U5");
    Place(1, "U1:A", 1);
    Place(2, "U2");
    Place(5, "U5");
    SpareGateTbl table;
    ASSERT_TRUE(table.Fill());
    EXPECT_EQ(Headings(table), (std::vector<std::string>{"h3120", "h3121", "h3122"}));
    EXPECT_EQ(Entry(table, 0),
              (std::vector<std::string>{"U5", "U3, U4", "U1:B, U1:C, U1:D"}));
    // A component without a symbol is not free.
    Component(3, "U3");
    ASSERT_TRUE(table.Fill());
    EXPECT_EQ(Entry(table, 0)[1], "U4");
}

TEST_F(SpareGateTest, ASymbolCountsTheComponentOfItsDesignator) {
    // A symbol of component 1 showing U2's designator counts U2's four parts; a component
    // named like the upper-case designator only but for case counts as none.
    Component(1, "U1");
    Component(2, "U2", 4);
    Component(3, "u3", 2);
    Place(1, "U1");
    Place(1, "U2:A", 1);
    Place(3, "u3:A", 1);
    SpareGateTbl table;
    ASSERT_TRUE(table.Fill());
    ASSERT_EQ(table.rowCount, 1);
    EXPECT_EQ(Entry(table, 0), (std::vector<std::string>{"U2", "", "U2:B, U2:C, U2:D"}));
}

TEST_F(SpareGateTest, NaturalOrderWrappingAndOtherTypes) {
    Component(10, "U10");
    Component(9, "U9");
    Component(1, "R1", 12);
    Place(10, "U10");
    Place(9, "U9");
    Place(1, "R1:A", 1);
    CmpInst& power = Component(20, "PWR1");
    power.componentType = Symbol::kPower;
    Place(20, "PWR1");
    SpareGateTbl table;
    ASSERT_TRUE(table.Fill());
    // R before U, and nothing for the power component.
    ASSERT_EQ(table.rowCount, 2);
    EXPECT_EQ(Entry(table, 0)[2].substr(0, 34), "R1:B, R1:C, R1:D, R1:E, R1:F,\nR1:G");
    EXPECT_EQ(Entry(table, 1)[0], "U10");
    EXPECT_EQ(Entry(table, 1)[1].find("U9"), std::string::npos);
    EXPECT_EQ(Entry(table, 1)[1].substr(0, 10), "U1, U2, U3");
}

TEST_F(SpareGateTest, PendingPrefixesAndLongGaps) {
    // U8 exists above the highest placed U7: the U entry waits.
    Component(7, "U7");
    Component(8, "U8");
    Place(7, "U7");
    SpareGateTbl pending;
    ASSERT_TRUE(pending.Fill());
    EXPECT_EQ(pending.rowCount, 0);
    // One odd designator lists at most 10,000 free designators below it.
    Component(30, "Q999999999");
    Place(30, "Q999999999");
    SpareGateTbl gap;
    ASSERT_TRUE(gap.Fill());
    const std::string free = Entry(gap, 0)[1];
    EXPECT_EQ(Entry(gap, 0)[0], "Q999999999");
    EXPECT_EQ(std::count(free.begin(), free.end(), ','), SpareGateTbl::kMaxFreeInGap - 1);
    // Only the other kinds of table make the power and sheet-connector columns.
    SpareGateTbl empty;
    for (auto& [id, c] : scene.netlist.components) {
        c->componentType = Symbol::kSheetConnector;
    }
    ASSERT_TRUE(empty.Fill());
    EXPECT_EQ(empty.rowCount, 0);
    EXPECT_EQ(empty.ColumnCount(), 3);
}

}  // namespace
