// The geometric net oracle on small hand-made sheets, and the sheet builder's objects as the
// oracle sees them.
#include <gtest/gtest.h>

#include "bench/SchConnectivityOracle.h"
#include "bench/SchematicModel.h"
#include "bench/SchematicTools.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/SchSheetBuilder.h"

namespace {

using schgen::NetShape;
using test::SchSheetBuilder;

AppPoint Mil(int32_t x, int32_t y) { return SchSheetBuilder::Mil(x, y); }

TEST(SchConnectivityOracle, JoinsAtExactPointsAndByCarrierName) {
    struct Case {
        const char* what;
        std::function<void(schgen::SchConnectivityOracle&)> build;
        std::string nets;
    };
    const std::vector<Case> cases = {
        {"two pins on one wire, a lone pin",
         [](auto& o) {
             o.AddPin(1, Mil(0, 0), "R1-2");
             o.AddWire(1, Mil(0, 0), Mil(500, 0));
             o.AddPin(1, Mil(500, 0), "R2-1");
             o.AddPin(1, Mil(900, 0), "R2-2");
         },
         "(default): R1-2 R2-1 | sheets 1\n"},
        {"a wire end one unit off a pin end",
         [](auto& o) {
             o.AddPin(1, Mil(0, 0), "R1-2");
             o.AddWire(1, AppPoint(1, 0), Mil(500, 0));
         },
         "(default): | sheets 1\n"},
        {"a wire end in the middle of another wire",
         [](auto& o) {
             o.AddWire(1, Mil(0, 0), Mil(1000, 0));
             o.AddWire(1, Mil(500, 0), Mil(500, 500));
             o.AddPin(1, Mil(500, 500), "R1-1");
         },
         "(default): | sheets 1\n(default): R1-1 | sheets 1\n"},
        {"ports of one name on two sheets, a power pin",
         [](auto& o) {
             o.AddPin(1, Mil(0, 0), "R1-1");
             o.AddWire(1, Mil(0, 0), Mil(0, 400));
             o.AddPort(1, {Mil(0, 400)}, "DATA");
             o.AddPort(2, {Mil(0, 400), Mil(0, 600)}, "DATA");
             o.AddPin(2, Mil(0, 600), "R2-2");
             o.AddPin(3, Mil(0, 0), "PWR1-1", "VCC");
             o.AddPin(3, Mil(0, 0), "R3-1");
         },
         "DATA: R1-1 R2-2 | sheets 1 2\nVCC: PWR1-1 R3-1 | sheets 3\n"},
        {"the same point on two sheets",
         [](auto& o) {
             o.AddPin(1, Mil(0, 0), "R1-1");
             o.AddPin(2, Mil(0, 0), "R2-1");
         },
         ""},
    };
    for (const Case& c : cases) {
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
    oracle.AddPort(1, {Mil(100, 0)}, "B");
    std::vector<std::string> conflicts;
    EXPECT_EQ(schgen::DescribeNets(oracle.Nets(&conflicts)), "A: | sheets 1\n");
    EXPECT_EQ(conflicts.size(), 1u);
}

}  // namespace
