// The Lepton converter on small drawings of the cases Lepton's examples leave out or meet only
// once: its connection rules (an end on the middle of a segment, segments that only cross,
// pins touching pins, turned and mirrored symbols, buses apart from nets), slots and hidden
// power pins, and what the format cannot hold, each read back by the viewer's reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Sch/ascii/SchTextImport.h"
#include "Sch/document/SchDesign.h"
#include "Sch/objects/SchObjectHooks.h"
#include "bench/benches/BoardTools.h"
#include "bench/peers/LeptonConverter.h"
#include "bench/generators/SchConnectivityOracle.h"
#include "cmn/files/TextDesignStream.h"
#include "cmn/shell/ContextMgr.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedSettingsFile.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;

const char* const kResistorSymbol =
    "v 20201216 2\n"
    "P 0 0 300 0 1 0 0\n{\nT 100 50 5 8 1 1 0 0 1\npinnumber=1\nT 0 0 5 8 0 1 0 0 1\npinseq=1\n}\n"
    "P 900 0 600 0 1 0 0\n{\nT 700 50 5 8 1 1 0 0 1\npinnumber=2\nT 0 0 5 8 0 1 0 0 1\npinseq=2\n}\n"
    "B 300 -100 300 200 3 0 0 0 -1 -1 0 -1 -1 -1 -1 -1\n"
    "T 300 200 8 10 1 1 0 0 1\nrefdes=R?\n";

// Two slots of an input and an output each, and two power pins no slot draws.
const char* const kGateSymbol =
    "v 20201216 2\n"
    "P 0 0 200 0 1 0 0\n{\nT 0 50 5 8 1 1 0 0 1\npinnumber=1\nT 0 0 5 8 0 1 0 0 1\npinseq=1\n}\n"
    "P 600 0 400 0 1 0 0\n{\nT 500 50 5 8 1 1 0 0 1\npinnumber=3\nT 0 0 5 8 0 1 0 0 1\npinseq=2\n}\n"
    "L 200 -100 400 0 3 0 0 0 -1 -1\nL 200 100 400 0 3 0 0 0 -1 -1\nL 200 -100 200 100 3 0 0 0 -1 -1\n"
    "T 200 200 8 10 1 1 0 0 1\nrefdes=U?\n"
    "T 0 0 8 10 0 0 0 0 1\nnumslots=2\nT 0 0 8 10 0 0 0 0 1\nslotdef=1:1,3\n"
    "T 0 0 8 10 0 0 0 0 1\nslotdef=2:4,6\nT 0 0 8 10 0 0 0 0 1\nnet=VCC:14\n"
    "T 0 0 8 10 0 0 0 0 1\nnet=GND:7\n";

const char* const kGroundSymbol =
    "v 20201216 2\n"
    "P 0 0 0 -100 1 0 0\n{\nT 0 0 5 8 0 1 0 0 1\npinnumber=1\nT 0 0 5 8 0 1 0 0 1\npinseq=1\n}\n"
    "L -100 -100 100 -100 3 0 0 0 -1 -1\nT 0 0 8 10 0 0 0 0 1\nnet=GND:1\n";

std::string ComponentLine(int x, int y, int angle, int mirror, const char* symbol,
                      const std::string& attributes) {
    return "C " + std::to_string(x) + " " + std::to_string(y) + " 1 " + std::to_string(angle) +
           " " + std::to_string(mirror) + " " + symbol + "\n" +
           (attributes.empty() ? "" : "{\n" + attributes + "}\n");
}

std::string AttributeLine(int x, int y, const std::string& text, int visible = 1) {
    return "T " + std::to_string(x) + " " + std::to_string(y) + " 5 10 " +
           std::to_string(visible) + " 1 0 0 1\n" + text + "\n";
}

std::string NetLine(int x1, int y1, int x2, int y2, const std::string& attributes = "") {
    return "N " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
           std::to_string(y2) + " 4\n" + (attributes.empty() ? "" : "{\n" + attributes + "}\n");
}

class LeptonConverterTest : public testing::Test {
protected:
    // The schematic converted in a folder of its own with the three symbols; the design read
    // from what the converter wrote, as the viewer reads a text design.
    void Convert(const std::string& schematic) {
        fs::create_directories(folder / "sym");
        std::ofstream(folder / "gafrc") << "(component-library \"./sym\")\n";
        std::ofstream(folder / "sym" / "res.sym") << kResistorSymbol;
        std::ofstream(folder / "sym" / "gate.sym") << kGateSymbol;
        std::ofstream(folder / "sym" / "gnd.sym") << kGroundSymbol;
        std::ofstream(folder / "test.sch") << "v 20201216 2\n" << schematic;
        std::string error;
        lepton::ConvertOptions options;
        options.library = (folder / "no-library").string();
        ASSERT_TRUE(lepton::ConvertLeptonSchematic((folder / "test.sch").string(),
                                                   (folder / "test.txt").string(), options,
                                                   &report, &error))
            << error;
        std::ifstream in(folder / "test.txt", std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
        previous = CurrentDesign;
        design = std::make_unique<SchDesign>();
        CurrentDesign = design.get();
        ASSERT_TRUE(design->OnNewDocument());
        result = ImportSchTextFromMemory(*design, text.data(), text.size(),
                                         std::make_unique<TextDesignStream>(), &errors, &warnings);
    }
    void TearDown() override {
        if (design != nullptr) {
            CurrentDesign = design.get();
            design.reset();
            CurrentDesign = previous;
        }
        fs::remove_all(folder);
    }
    // The members of each net that has pins.
    std::set<std::set<std::string>> NetMembers() {
        std::set<std::set<std::string>> nets;
        for (const schgen::NetShape& net : schgen::ManagerNets(GetSchNetlistHooks(), true)) {
            if (!net.nodes.empty()) {
                nets.insert(net.nodes);
            }
        }
        return nets;
    }
    std::string NetOf(const std::string& node) {
        for (const schgen::NetShape& net : schgen::ManagerNets(GetSchNetlistHooks(), true)) {
            if (net.nodes.count(node) != 0) {
                return net.name;
            }
        }
        return {};
    }
    bool Reports(const std::string& line) const {
        const std::vector<std::string> lines = report.Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    test::ScopedBuiltResourceModule resources{"Selvane"};
    boardgen::BoardEnvironment environment{(test::BuiltResourceFolder() / "fonts").string()};
    test::ScopedSchEnvironment schematicEnvironment;
    test::ScopedSettingsFile settings{"[Selvane]\n"};
    test::ScriptedMessageBoxes boxes;
    SchTextReaderSeams reader;
    fs::path folder = fs::temp_directory_path() / ("lepton-converter-" + std::to_string(::getpid()));
    lepton::ConvertReport report;
    std::string text;
    Design* previous = nullptr;
    std::unique_ptr<SchDesign> design;
    int32_t result = -1;
    int32_t errors = 0;
    int32_t warnings = 0;
};

TEST_F(LeptonConverterTest, NetsFollowLeptonsConnectionRulesAndMeetTheirPinsInTheViewer) {
    Convert(
        // R1 and R2 (turned a quarter) on the labelled net MID; R4 (turned three quarters)
        // joins it at the segment's middle, where a second segment only crosses it.
        ComponentLine(1000, 1000, 0, 0, "res.sym", AttributeLine(1000, 1200, "refdes=R1")) +
        ComponentLine(3000, 1000, 90, 0, "res.sym", AttributeLine(3100, 1200, "refdes=R2")) +
        ComponentLine(2500, 500, 270, 0, "res.sym", AttributeLine(2600, 400, "refdes=R4")) +
        NetLine(1900, 1000, 3000, 1000, AttributeLine(2200, 1100, "netname=MID")) +
        NetLine(2500, 1000, 2500, 500) + NetLine(2200, 1500, 2200, 200) +
        // R3, mirrored, touches R6 pin to pin.
        ComponentLine(5000, 1000, 0, 1, "res.sym", AttributeLine(4500, 1200, "refdes=R3")) +
        ComponentLine(3200, 1000, 0, 0, "res.sym", AttributeLine(3300, 1200, "refdes=R6")) +
        // Two slots of U1 joined, and the power pins only the slots' attributes name.
        ComponentLine(1000, 3000, 0, 0, "gate.sym",
                  AttributeLine(1000, 3200, "refdes=U1") + AttributeLine(1000, 2900, "slot=1", 0)) +
        ComponentLine(2000, 3000, 0, 0, "gate.sym",
                  AttributeLine(2000, 3200, "refdes=U1") + AttributeLine(2000, 2900, "slot=2", 0)) +
        NetLine(1600, 3000, 2000, 3000) +
        // A ground symbol on R1's other pin.
        ComponentLine(1000, 2000, 180, 0, "gnd.sym", "") + NetLine(1000, 1000, 1000, 2000) +
        // A bus, and a net that ends on it: buses join no net.
        "U 6000 0 6000 2000 10 0\n{\n" + AttributeLine(6100, 1500, "netname=DATA") + "}\n" +
        NetLine(6000, 1000, 6500, 1000));
    ASSERT_EQ(result, 0) << text;
    // No error, and no piece of a net that does not meet the rest where the converter put it.
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(warnings, 0) << text;
    EXPECT_EQ(boxes.Count(), 0u);
    const std::set<std::set<std::string>> expected = {
        {"R1-2", "R2-1", "R4-1"},
        {"R1-1", "PWR1-1", "U1-7"},
        {"U1-14"},
        {"R3-2", "R6-2"},
        {"U1-3", "U1-4"},
    };
    EXPECT_EQ(NetMembers(), expected);
    EXPECT_EQ(NetOf("R1-2"), "MID");
    EXPECT_EQ(NetOf("U1-7"), "GND");
    EXPECT_EQ(NetOf("U1-14"), "VCC");
    EXPECT_NE(text.find("(BUS \"DATA\""), std::string::npos);
    // Six segments: the one R4 joins in its middle written as two wires, the one that only
    // crosses it not cut; the bus's name is a net of its own.
    EXPECT_TRUE(Reports("nets: 8, wires: 7, buses: 1")) << report.Lines()[3];
}

TEST_F(LeptonConverterTest, WhatTheFormatCannotHoldIsNamedAndTheFileStillOpens) {
    const std::string longName(35, 'X');
    Convert(ComponentLine(1000, 1000, 0, 0, "res.sym", AttributeLine(1000, 1200, "refdes=R1")) +
            NetLine(1900, 1000, 3000, 1000, AttributeLine(2200, 1100, "netname=" + longName)) +
            // A picture, a symbol no library has, and a line past 60 inches from the rest.
            "G 100 100 500 500 0 0 0\nlogo.png\n" +
            ComponentLine(2000, 2000, 0, 0, "nowhere.sym", AttributeLine(2000, 2200, "refdes=U9")) +
            "L 0 0 70000 0 3 0 0 0 -1 -1\n");
    ASSERT_EQ(result, 0) << text;
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(NetOf("R1-2"), longName.substr(0, 30));
    EXPECT_TRUE(Reports("changed to fit: net names x1"));
    EXPECT_TRUE(Reports("left out: pictures x1"));
    EXPECT_TRUE(Reports("left out: components whose symbol is in no library: nowhere.sym x1"));
    EXPECT_TRUE(Reports("left out: objects past the format's 60-inch sheet x1"));
}

}  // namespace
