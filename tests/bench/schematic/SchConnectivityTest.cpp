// The geometric net oracle on small hand-made sheets, and end to end: generated connected
// schematics filed through the netlist manager end with the nets their geometry gives, and
// their net index table lists the nets the oracle has crossing sheets.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/SchConnectivityOracle.h"
#include "bench/generators/SchematicConnected.h"
#include "Sch/tables/NetIndexTbl.h"
#include "cmn/shell/ContextMgr.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/SchSheetBuilder.h"

namespace {

using schgen::NetShape;
using test::SchSheetBuilder;

AppPoint Mil(int32_t x, int32_t y) { return SchSheetBuilder::Mil(x, y); }

TEST(SchConnectivityOracle, JoinsAtExactPointsAndByCarrierName) {
    // The expected text has one line for each net: its name or "(default)", its nodes, then its
    // sheets. An empty string means no nets at all.
    struct Case {
        const char* what;
        std::function<void(schgen::SchConnectivityOracle&)> build;
        std::string nets;
    };
    const std::vector<Case> cases = {
        {"two pins on one wire, a lone pin",
         [](auto& o) {
             // The wire's ends fall exactly on R1-2 and R2-1 and join them. R2-2 at 900 touches
             // nothing, and a pin alone makes no net, so it is absent from the result.
             o.AddPin(1, Mil(0, 0), "R1-2");
             o.AddWire(1, Mil(0, 0), Mil(500, 0));
             o.AddPin(1, Mil(500, 0), "R2-1");
             o.AddPin(1, Mil(900, 0), "R2-2");
         },
         "(default): R1-2 R2-1 | sheets 1\n"},
        {"a wire end one unit off a pin end",
         [](auto& o) {
             o.AddPin(1, Mil(0, 0), "R1-2");
             // The wire starts at the raw coordinate 1, not at the pin's 0, and there is no
             // tolerance. The wire becomes a net without nodes and the pin drops out.
             o.AddWire(1, AppPoint(1, 0), Mil(500, 0));
         },
         "(default): | sheets 1\n"},
        {"a wire end in the middle of another wire",
         [](auto& o) {
             o.AddWire(1, Mil(0, 0), Mil(1000, 0));
             // The second wire ends at (500, 0), inside the first but at neither of its ends.
             // Touching there does not join, so two default nets come out.
             o.AddWire(1, Mil(500, 0), Mil(500, 500));
             o.AddPin(1, Mil(500, 500), "R1-1");
         },
         "(default): | sheets 1\n(default): R1-1 | sheets 1\n"},
        {"ports of one name on two sheets, a power pin",
         [](auto& o) {
             o.AddPin(1, Mil(0, 0), "R1-1");
             o.AddWire(1, Mil(0, 0), Mil(0, 400));
             o.AddPort(1, {Mil(0, 400)}, "DATA");
             // This port has two points and ties both into its group. The sheets are joined by the
             // name DATA, not by the shared point (0, 400).
             o.AddPort(2, {Mil(0, 400), Mil(0, 600)}, "DATA");
             o.AddPin(2, Mil(0, 600), "R2-2");
             // The fourth argument makes the pin a carrier of the name VCC. R3-1 lies on the same
             // point and joins it without a wire.
             o.AddPin(3, Mil(0, 0), "PWR1-1", "VCC");
             o.AddPin(3, Mil(0, 0), "R3-1");
         },
         "DATA: R1-1 R2-2 | sheets 1 2\nVCC: PWR1-1 R3-1 | sheets 3\n"},
        {"the same point on two sheets",
         [](auto& o) {
             o.AddPin(1, Mil(0, 0), "R1-1");
             // Points are compared within a sheet, so equal coordinates on sheets 1 and 2 leave
             // two lone pins and thus no net.
             o.AddPin(2, Mil(0, 0), "R2-1");
         },
         ""},
    };
    for (const Case& c : cases) {
        // A fresh oracle for each case keeps the points and names of one case out of the next.
        schgen::SchConnectivityOracle oracle;
        c.build(oracle);
        std::vector<std::string> conflicts;
        EXPECT_EQ(schgen::DescribeNets(oracle.Nets(&conflicts)), c.nets) << c.what;
        EXPECT_TRUE(conflicts.empty()) << c.what;
    }
}

TEST(SchConnectivityOracle, ReportsTwoCarrierNamesInOneGroup) {
    schgen::SchConnectivityOracle oracle;
    oracle.AddPort(1, {Mil(0, 0)}, "A");
    oracle.AddWire(1, Mil(0, 0), Mil(100, 0));
    // The wire brings both ports into one group. It is still described as a single net, named A,
    // and the clash is reported once.
    oracle.AddPort(1, {Mil(100, 0)}, "B");
    std::vector<std::string> conflicts;
    EXPECT_EQ(schgen::DescribeNets(oracle.Nets(&conflicts)), "A: | sheets 1\n");
    EXPECT_EQ(conflicts.size(), 1u);
}

class SchConnectivityEndToEnd : public testing::Test {
protected:
    test::ScopedBuiltResourceModule resources{"Selvane"};
    boardgen::BoardEnvironment environment{(test::BuiltResourceFolder() / "fonts").string()};
};

TEST_F(SchConnectivityEndToEnd, DerivedNetsAreTheOraclesBeforeAndAfterValidation) {
    // Larger schematics are the bench's: it checks 10^4 and 10^5 objects the same way.
    struct Size {
        int32_t objects;
        uint32_t seed;
        int32_t sheets;
    };
    for (const Size& size : {Size{100, 1, 1}, Size{400, 2, 3}, Size{1000, 3, 0}}) {
        schgen::ConnectedOptions options;
        options.objects = size.objects;
        options.seed = size.seed;
        options.sheets = size.sheets;
        std::string error;
        auto made = schgen::ConnectedSchematic::Make(options, &error);
        ASSERT_NE(made, nullptr) << error;
        // The expectation is taken once, before validation and rereading, so all three comparisons
        // below are held against the same text.
        const std::string expected = schgen::DescribeNets(made->Expected());
        // The hooks are fetched again for each comparison and name no schematic, so the nets
        // compared are those being served at that moment.
        EXPECT_EQ(schgen::DescribeNets(schgen::ManagerNets(GetSchNetlistHooks())), expected)
            << size.objects;
        // Validation has to succeed and also leave the nets as they were, which the next
        // comparison checks.
        ASSERT_TRUE(made->NetMgr().ValidateFull()) << size.objects;
        EXPECT_EQ(schgen::DescribeNets(schgen::ManagerNets(GetSchNetlistHooks())), expected)
            << size.objects << " after validation";
        // Written by the objects' record writers and read back, the nets are the same.
        auto back = made->Reread(&error);
        ASSERT_NE(back, nullptr) << error;
        EXPECT_EQ(schgen::DescribeNets(schgen::ManagerNets(GetSchNetlistHooks())), expected)
            << size.objects << " read back";
    }
}

TEST_F(SchConnectivityEndToEnd, BuilderSheetsDeriveAcrossSheetsByPortName) {
    SchDesign design;
    // The sheet builder and NetId are given no design, so the current one has to be set before
    // they are used.
    CurrentDesign = &design;
    ASSERT_TRUE(design.OnNewDocument());
    SheetMgr& sheets = *design.GetSheetMgr();
    // Sheet 2 is made only if the new document did not bring one already.
    if (sheets.GetSheet(2) == nullptr) {
        auto* two = new Sheet(2);
        ASSERT_TRUE(two->Open(sheets.GetWorkspace(), "Two"));
        ASSERT_TRUE(sheets.AddSheet(two));
    }
    SchSheetBuilder sheet(1);
    const int32_t data = SchSheetBuilder::NetId("DATA");
    Symbol* r1 = sheet.Resistor("R1", Mil(1000, 1000));
    ASSERT_NE(r1, nullptr);
    // The wire runs from pin 2 of R1 to the point where the port is placed next, so R1-2 gets the
    // name DATA through it.
    ASSERT_NE(sheet.WireFrom(SchSheetBuilder::End(r1, 2), Mil(2500, 1000)), nullptr);
    ASSERT_NE(sheet.Port(data, 1, Mil(2500, 1000)), nullptr);
    // A wire of its own: a net of the default name.
    ASSERT_NE(sheet.WireFrom(Mil(500, 1500), Mil(500, 2000)), nullptr);
    // The same builder goes on with sheet 2: R2, its port and the power symbol below are placed
    // there.
    sheet.SetSheet(2);
    Symbol* r2 = sheet.Resistor("R2", Mil(3000, 1000));
    ASSERT_NE(r2, nullptr);
    // This port sits directly on pin 1 of R2, with no wire between. Sharing the net id with the
    // port on sheet 1 is what links the two sheets.
    ASSERT_NE(sheet.Port(data, 9, SchSheetBuilder::End(r2, 1)), nullptr);
    Symbol* vcc = sheet.Power("VCC", Mil(4000, 1500));
    // The wire ends at the power symbol's position, which puts R2-2 on VCC.
    ASSERT_NE(sheet.WireFrom(SchSheetBuilder::End(r2, 2), Mil(4000, 1500)), nullptr);
    ASSERT_NE(vcc, nullptr);
    // R1-1 is connected to nothing and so appears in no line. PWR1-1 is the power symbol's own
    // pin.
    EXPECT_EQ(schgen::DescribeNets(schgen::ManagerNets(GetSchNetlistHooks())),
              "(default): | sheets 1\n"
              "DATA: R1-2 R2-1 | sheets 1 2\n"
              "VCC: PWR1-1 R2-2 | sheets 2\n");
    // The design is a local variable, so the global pointer is cleared before it goes out of
    // scope.
    CurrentDesign = nullptr;
}

TEST_F(SchConnectivityEndToEnd, RemovedPortLeavesItsNetsPortList) {
    SchDesign design;
    CurrentDesign = &design;
    ASSERT_TRUE(design.OnNewDocument());
    SchSheetBuilder sheet(1);
    const int32_t a = SchSheetBuilder::NetId("A");
    SchPort* port = sheet.Port(a, 1, Mil(1400, 1400));
    ASSERT_NE(port, nullptr);
    SchNetMgr& mgr = *CurrentSchNetMgr();
    // One port on the list first, so that the empty list after the removal proves something.
    ASSERT_EQ(mgr.GetSchNet(a)->Ports().size(), 1u);
    ASSERT_TRUE(mgr.RemoveObject(port, true, 0, 0, false));
    EXPECT_TRUE(mgr.GetSchNet(a)->Ports().empty());
    // Removing the port detaches it without freeing it, so the test deletes it. Validation then
    // runs with the object gone, when a reference left behind would dangle.
    delete port;
    EXPECT_TRUE(mgr.ValidateAll());
    CurrentDesign = nullptr;
}

// The sheets of a net index entry list ("Sheet2[3B],Sheet5" split at its commas and line
// breaks) and the number of zones they carry; false when an entry is not a sheet name with
// zones found on the sheet.
bool ParseSheetList(const std::string& cell, std::set<int16_t>& sheets, size_t& zones) {
    // Line breaks are dropped before splitting, so an entry wrapped over two lines is read as one.
    std::string flat;
    for (char c : cell) {
        if (c != '\n') {
            flat += c;
        }
    }
    size_t start = 0;
    // Using <= also takes the piece after a trailing comma, and an empty cell, as an entry. Such
    // an empty entry fails the name test below and the function returns false.
    while (start <= flat.size()) {
        const size_t comma = std::min(flat.find(',', start), flat.size());
        const std::string entry = flat.substr(start, comma - start);
        const size_t bracket = std::min(entry.find('['), entry.size());
        // "Sheet" is five characters long, so a bracket at 5 or less means no number follows. In
        // "Sheet2[3B]" the bracket is at 6 and the number is the one character "2".
        if (entry.rfind("Sheet", 0) != 0 || bracket <= 5) {
            return false;
        }
        sheets.insert(static_cast<int16_t>(std::stoi(entry.substr(5, bracket - 5))));
        // Each opening bracket counts as a zone: "Sheet2[3B][4C]" adds two. For "Sheet5" the
        // bracket position equals the length and the loop does not run. The count is added to the
        // caller's value, which has to start at zero.
        for (size_t at = bracket; at < entry.size(); at = entry.find('[', at + 1)) {
            // A question mark before the closing bracket marks a zone that was not found. If there
            // is none, find gives the largest value and the test is false.
            if (entry.find('?', at) < entry.find(']', at)) {
                return false;
            }
            ++zones;
        }
        start = comma + 1;
    }
    return true;
}

TEST_F(SchConnectivityEndToEnd, TheNetIndexTableListsTheOraclesNamedNetsWithConnectors) {
    schgen::ConnectedOptions options;
    options.objects = 1500;
    options.seed = 4;
    options.sheets = 3;
    std::string error;
    auto made = schgen::ConnectedSchematic::Make(options, &error);
    ASSERT_NE(made, nullptr) << error;
    NetIndexTbl* table = made->NetIndexTable();
    ASSERT_NE(table, nullptr);
    // The table has to be rebuilt from the nets before its rows are read.
    ASSERT_TRUE(table->Rebuild());
    std::map<std::string, std::string> rows;
    for (int32_t r = 0; r < table->rowCount; ++r) {
        std::string name;
        std::string cell;
        // Column 0 holds the net's name and column 1 its list of sheets.
        ASSERT_TRUE(table->GetCell(0, r, name) && table->GetCell(1, r, cell));
        rows[name] = cell;
    }
    // A net is listed when a port or power pin names it and a sheet connector is on it; its
    // entries are the sheets of its members, each connector's zone on its own sheet.
    size_t listed = 0;
    for (const NetShape& net : made->Expected()) {
        size_t connectors = 0;
        for (const std::string& node : net.nodes) {
            // Sheet connectors are recognised by node names that begin with "SC".
            connectors += node.rfind("SC", 0) == 0 ? 1 : 0;
        }
        const auto row = rows.find(net.name);
        if (net.name.empty() || connectors == 0) {
            // A named net without connectors must have no row. Unnamed nets are passed over here.
            EXPECT_TRUE(net.name.empty() || row == rows.end()) << net.name;
            continue;
        }
        ++listed;
        // The row is dereferenced below, so an absent one has to stop the test.
        ASSERT_NE(row, rows.end()) << net.name;
        std::set<int16_t> sheets;
        size_t zones = 0;
        EXPECT_TRUE(ParseSheetList(row->second, sheets, zones)) << row->second;
        EXPECT_EQ(sheets, net.sheets) << net.name << ": " << row->second;
        EXPECT_EQ(zones, connectors) << net.name << ": " << row->second;
    }
    // Each listed net was found above, so equal counts mean the table has no rows beyond the
    // oracle's.
    EXPECT_EQ(rows.size(), listed);
    EXPECT_GT(listed, 3u);
}

}  // namespace
