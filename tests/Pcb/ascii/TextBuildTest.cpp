// The board a text design file builds: header and layers, styles, components and nets,
// patterns and objects, each over a small file, with the messages the faults of a file give.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/ascii/AsciiImport.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "tests/Pcb/ascii/AsciiFixture.h"
#include "tests/Pcb/ascii/TextCaseRunner.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using asciitest::AsciiTest;
using asciitest::kHeader;
using asciitest::StringLog;

// Only the bare PADSTYLEDEF item: it must go inside Library() before a file can use it. Its name P
// is the one that Pads() and the free pad cases refer to, so renaming it here means changing those
// texts too.
const std::string kPadStyle =
    "(PADSTYLEDEF \"P\" (HOLEDIAM 30) (PADSHAPE (LAYERTYPE SIGNAL) (PADSHAPETYPE ELLIPSE) "
    "(OUTSIDEDIAM 60) (INSIDEDIAM 0)))";

// Lays the pads out in a row along y 0, 100 apart, in the order of the list. The numbers are
// written as given, with no check, so the cases can ask for gaps or values out of range: {1, 2, 4}
// gives pads 1, 2 and 4 at x 0, 100 and 200.
std::string Pads(const std::vector<int>& numbers) {
    std::string text;
    int x = 0;
    for (int n : numbers) {
        // The leading blank lets the result be appended straight after a keyword such as
        // MULTILAYER.
        text += " (PAD (PADNUM " + std::to_string(n) + ") (PADSTYLEREF \"P\") (PT " +
                std::to_string(x) + " 0))";
        x += 100;
    }
    return text;
}

// Uses one name both as the pattern's name and as its original name, and adds the RefDes
// attribute. Cases that need a different original name, or no such attribute, therefore spell out
// their PATTERNDEF by hand.
std::string PatternDef(const std::string& name, const std::vector<int>& pads = {1, 2}) {
    return "(PATTERNDEF \"" + name + "\" (ORIGINALNAME \"" + name + "\") (MULTILAYER" + Pads(pads) +
           " (ATTR \"RefDes\" \"\" (PT 0 0) (TEXTSTYLEREF \"(Default)\"))))";
}

// The name and the original name are separate so that two definitions can claim the same original,
// as A and B do for RESC. The pattern is only referred to by name, so the caller has to define it
// in the same library with as many pads as there are pins: 3 pins go with RES3, not with the
// default RES.
std::string CompDef(const std::string& name, const std::string& original, int pins = 2,
                    const std::string& pattern = "RES") {
    // The two closing brackets at the end of this text end REFDESPREFIX and COMPHEADER. COMPDEF
    // stays open for the pins and the attached pattern and is closed by the return statement.
    std::string text = "(COMPDEF \"" + name + "\" (ORIGINALNAME \"" + original +
                       "\") (COMPHEADER (NUMPINS " + std::to_string(pins) +
                       ") (NUMPARTS 1) (REFDESPREFIX \"R\"))";
    // Pins and map entries come out of the same loop but land in different places: the pins
    // directly in the component, the map inside ATTACHEDPATTERN. The map is therefore collected
    // apart. Pin i goes to pad i, so 2 pins give PADNUM 1 with COMPPINREF "1", then PADNUM 2 with
    // COMPPINREF "2".
    std::string map;
    for (int i = 1; i <= pins; ++i) {
        text += " (COMPPIN \"" + std::to_string(i) + "\" (PARTNUM 1) (SYMPINNUM " +
                std::to_string(i) + ") (GATEEQ 0) (PINEQ 0))";
        map += " (PADNUM " + std::to_string(i) + ") (COMPPINREF \"" + std::to_string(i) + "\")";
    }
    // The last three brackets close PADPINMAP, ATTACHEDPATTERN and COMPDEF in that order. NUMPADS
    // repeats the pin count, which keeps the map's pad numbers within it.
    return text + " (ATTACHEDPATTERN (PATTERNNUM 1) (PATTERNNAME \"" + pattern +
           "\") (NUMPADS " + std::to_string(pins) + ") (PADPINMAP" + map + ")))";
}

// Library() and Netlist() add just the outer block and its name, so callers put the blanks between
// items themselves. The cases join the blocks in the order library, netlist, board, so that what a
// block refers to stands before it.
std::string Library(const std::string& items) { return "(LIBRARY \"l\" " + items + ")"; }
std::string Netlist(const std::string& items) { return "(NETLIST \"n\" " + items + ")"; }

// The four arguments are slots in file order: settings inside the design header, layer definitions
// after it, objects inside the MULTILAYER block, and further blocks such as layer contents at the
// end. The workspace is fixed at 1000 by 1000, which is why the case of a 0 by 0 workspace writes
// its whole design block itself.
std::string Board(const std::string& header, const std::string& layers = "",
                  const std::string& multi = "", const std::string& contents = "") {
    return "(PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 1000 1000) (GRIDDFNS) (DESIGNINFO)" +
           header + ")" + layers + " (MULTILAYER" + multi + ")" + contents + ")";
}

// The result belongs in the last argument of Board(). The checks then look the objects up with
// On(1, ...), so the number here and the one in the checks have to agree.
std::string OnLayer1(const std::string& objects) {
    return " (LAYERCONTENTS (LAYERNUMREF 1)" + objects + ")";
}

// The standard library: one pad style, the pattern RES with pads 1 and 2, the component RESC.
std::string StandardLibrary(const std::string& more = "") {
    // The items stand in order of reference: the pattern's pads name the style P, and the
    // component names the pattern RES.
    return Library(kPadStyle + " " + PatternDef("RES") + " " + CompDef("RESC", "RESC") + more);
}

// R1 is an instance of RESC, so the file needs a library defining that component ahead of this
// netlist. The nets follow the instance, which lets their nodes name pins of R1.
std::string OneResistor(const std::string& nets = "") {
    return Netlist("(COMPINST \"R1\" (COMPREF \"RESC\") (ORIGINALNAME \"RESC\") (PATTERNNAME \"RES\")) " +
                   nets);
}

// Meant for the MULTILAYER argument of Board(). It ties two earlier blocks together: RES has to
// come from the library and R1 from the netlist, and a file where either is unknown gets a message
// instead.
const std::string kPlaced = " (PATTERN (PATTERNREF \"RES\") (REFDESREF \"R1\") (PT 500 500))";

// A board design with its managers, current while it lives.
struct FreshBoard : asciitest::ImportBoard {
    // Both accessors dereference what the design returns without a test, so they count on the
    // design holding its managers. The references are good only as long as this board lives.
    PcbNetMgr& Nets() { return *design.GetPcbNetMgr(); }
    PcbLayerMgr& Layers() { return *design.GetPcbLayerMgr(); }
};

using Case = asciitest::TextCase<FreshBoard>;

class TextBuildTest : public AsciiTest {
protected:
    // A case gives its name, the text to import, pieces of the messages it should give, and a
    // check on the finished board, or nullptr where the messages are the whole point. An empty
    // message list stands for a file without complaints.
    void Run(const std::vector<Case>& cases) {
        asciitest::RunTextCases(cases);
    }
};

// Top, Bottom and the fixed non-signal layers in number order, then the signal layer Inner1 and
// a non-signal layer of the user's.
std::string LateCopperLayers() {
    // Indexed by layer number less one, so the order of the names is the numbering: Top is 1,
    // Bottom 2 and Bot Assy 11.
    const char* fixed[] = {"Top",      "Bottom",    "Board",     "Top Mask", "Bot Mask", "Top Silk",
                           "Bot Silk", "Top Paste", "Bot Paste", "Top Assy", "Bot Assy"};
    std::string text;
    for (int number = 1; number <= 13; ++number) {
        // The test against 11 also keeps the index inside the table. Number 3 becomes Board, a
        // non-signal layer; 12 becomes Inner1, the signal layer that arrives late; 13 becomes
        // Notes, non-signal again.
        const std::string name = number <= 11 ? fixed[number - 1] : number == 12 ? "Inner1" : "Notes";
        const bool signal = number <= 2 || number == 12;
        text += " (LAYERDEF \"" + name + "\" (LAYERNUM " + std::to_string(number) + ") (LAYERTYPE " +
                (signal ? "SIGNAL" : "NONSIGNAL") + "))";
    }
    return text;
}

// The out of range values lie just beyond the limits: 10.00001 MM against 10 mm, -1 against 0, and
// layer 1000 against 0 to 999. The layer range is tried both where a layer is defined and where it
// is referred to.
TEST_F(TextBuildTest, HeaderAndLayers) {
    // Extra settings go inside the definition, before its closing bracket. The layer type is fixed
    // to SIGNAL, so non-signal layers have to be written out elsewhere.
    auto layerDef = [](int number, const std::string& name, const std::string& more = "") {
        return " (LAYERDEF \"" + name + "\" (LAYERNUM " + std::to_string(number) +
               ") (LAYERTYPE SIGNAL)" + more + ")";
    };
    Run({
        {"defaults", Board(""), {},
         [](FreshBoard& b) {
             // The header holds none of these settings, so the values are those a design has when
             // its file is silent.
             EXPECT_EQ(b.design.solderMaskSwell, 0);
             EXPECT_EQ(b.design.pasteSwell, 0);
             EXPECT_EQ(b.design.planeSwell, 0);
             EXPECT_EQ(b.design.refPointSize, 254000);
             EXPECT_EQ(b.design.testPointPrintSize, 254000);
             EXPECT_EQ(b.design.pourOrder, 1);
         }},
        {"point size above 10 mm", Board(" (REFPOINTSIZE 10.00001 MM)"), {"point size"}, nullptr},
        {"point size below 0", Board(" (TESTPOINTSIZE -1)"), {"point size"}, nullptr},
        {"zero clearances", Board("", layerDef(1, "Top", " (PADTOPADCLEARANCE 0) (PADTOLINECLEARANCE 0) "
                                                       "(LINETOLINECLEARANCE 0) (VIATOPADCLEARANCE 0) "
                                                       "(VIATOLINECLEARANCE 0) (VIATOVIACLEARANCE 0)")),
         {},
         [](FreshBoard& b) {
             PcbLayer* top = b.Layers().GetPcbLayer(1);
             ASSERT_NE(top, nullptr);
             // The file gives 0 for six clearances and all six read back as 30480, so a zero is
             // replaced and not stored. Since the values are equal, this case does not show which
             // getter belongs to which keyword.
             EXPECT_EQ(top->GetClearanceA(), 30480);
             EXPECT_EQ(top->GetClearanceB(), 30480);
             EXPECT_EQ(top->GetClearanceC(), 30480);
             EXPECT_EQ(top->GetClearanceD(), 30480);
             EXPECT_EQ(top->GetClearanceE(), 30480);
             EXPECT_EQ(top->GetClearanceF(), 30480);
         }},
        {"layers 1 3 2", Board("", layerDef(1, "Top") + layerDef(3, "Inner") + layerDef(2, "Bottom")), {},
         [](FreshBoard& b) {
             // The order of definition decides, not the number: 1, 3, 2 in the file leaves 3
             // between 1 and 2.
             EXPECT_LT(b.Layers().PositionOf(1), b.Layers().PositionOf(3));
             EXPECT_LT(b.Layers().PositionOf(3), b.Layers().PositionOf(2));
         }},
        // As other tools write it: the copper layer comes after the fixed non-signal layers,
        // and stops above Bottom, where the order keeps it.
        {"copper layer defined after the non-signal layers was refused",
         Board("", LateCopperLayers()), {},
         [](FreshBoard& b) {
             PcbLayerMgr& layers = b.Layers();
             ASSERT_NE(layers.GetPcbLayer(12), nullptr);
             EXPECT_LT(layers.PositionOf(1), layers.PositionOf(12));
             // Layer 12 is the twelfth definition, long after Bottom, yet it has to end up
             // directly before layer 2.
             EXPECT_EQ(layers.PositionOf(12) + 1, layers.PositionOf(2));
             // The next definition takes the place after the one Inner1 was given.
             EXPECT_EQ(layers.PositionOf(13), 13);
         }},
        {"layer 0 defined", Board("", " (LAYERDEF \"Multi\" (LAYERNUM 0) (LAYERTYPE SIGNAL))"), {}, nullptr},
        {"layer number 1000", Board("", layerDef(1000, "Far")), {"outside 0 to 999"}, nullptr},
        {"layer number ref 1000", Board("", "", "", " (LAYERCONTENTS (LAYERNUMREF 1000))"),
         {"outside 0 to 999"}, nullptr},
        {"polygon shape rotation",
         Library("(PADSTYLEDEF \"P6\" (HOLEDIAM 0) (PADSHAPE (LAYERNUMREF 1) (PADSHAPETYPE POLYGON) "
                 "(SIDES 6) (ROTATION 90) (OUTSIDEDIAM 60) (SHAPEOUTLINE (PT 0 0))))") + Board(""),
         {},
         [](FreshBoard& b) {
             // A dynamic_cast of null is null, so the one assertion below covers both a style that
             // is missing and one of another type.
             auto* style = dynamic_cast<PadViaStyle*>(b.design.GetPadStyles().FindByName("P6"));
             ASSERT_NE(style, nullptr);
             PadShapeParams params;
             ASSERT_TRUE(style->GetLayerShape(1, params));
             EXPECT_EQ(params.polygon.sides, 6);
             // Angles are held in tenths of a degree: ROTATION 90 is read back as 900.
             EXPECT_EQ(params.polygon.rotation, 900);
         }},
        {"workspace 0 0",
         "(PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 0 0) (GRIDDFNS) (DESIGNINFO)) (MULTILAYER))",
         {"narrower than 1.000 in", "lower than 1.000 in"}, nullptr},
    });
}

// A netlist of so many nets, named N1 and on.
std::string ManyNets(int32_t count) {
    // The names are all different, which matters because a repeated net name is merged and would
    // not add to the count. A count of 32768 ends with N32768, the net that the expected message
    // names.
    std::string nets;
    for (int32_t i = 1; i <= count; ++i) {
        nets += "(NET \"N" + std::to_string(i) + "\") ";
    }
    return nets;
}

// Several files here break one limit by a single step, such as a net name of 31 characters against
// 30. When a limit moves, both the value in the file and the number in the expected message have
// to follow.
TEST_F(TextBuildTest, ComponentsAndNets) {
    // A and B share the original name RESC and agree in pins and pattern, so instances of both can
    // stand in one netlist without a message.
    const std::string twoComps =
        Library(kPadStyle + " " + PatternDef("RES") + " " + CompDef("A", "RESC") + " " + CompDef("B", "RESC"));
    // The same two names, but B now has 3 pins and the pattern RES3, so the one original name RESC
    // stands for two unlike components.
    const std::string differing =
        Library(kPadStyle + " " + PatternDef("RES") + " " + PatternDef("RES3", {1, 2, 3}) + " " +
                CompDef("A", "RESC") + " " + CompDef("B", "RESC", 3, "RES3"));
    // R1 uses A and R2 uses B, both under the original name RESC. That brings the two definitions
    // together, and the same text serves the agreeing and the differing library.
    const std::string inst = "(COMPINST \"R1\" (COMPREF \"A\") (ORIGINALNAME \"RESC\")) "
                             "(COMPINST \"R2\" (COMPREF \"B\") (ORIGINALNAME \"RESC\"))";
    Run({
        {"shared component", twoComps + Netlist(inst) + Board(""), {}, nullptr},
        {"differing components", differing + Netlist(inst) + Board(""), {"differ"}, nullptr},
        {"a differing component after agreeing ones",
         differing +
             Netlist("(COMPINST \"R1\" (COMPREF \"A\") (ORIGINALNAME \"RESC\")) "
                     "(COMPINST \"R3\" (COMPREF \"A\") (ORIGINALNAME \"RESC\")) "
                     "(COMPINST \"R4\" (COMPREF \"A\") (ORIGINALNAME \"RESC\")) "
                     "(COMPINST \"R2\" (COMPREF \"B\") (ORIGINALNAME \"RESC\"))") +
             Board(""),
         {"differ"},
         nullptr},
        {"net twice merges",
         StandardLibrary() + OneResistor("(NET \"N1\" (NODE \"R1\" \"1\")) (NET \"N1\" (NODE \"R1\" \"2\"))") +
             Board("", "", kPlaced),
         {},
         [](FreshBoard& b) {
             Net* net = b.Nets().FindNet("N1");
             ASSERT_NE(net, nullptr);
             int nodes = 0;
             // NextNode takes no argument, so the loop relies on the net to remember how far the
             // walk has come.
             for (DrawObj* n = net->FirstNode(); n != nullptr; n = net->NextNode()) {
                 ++nodes;
             }
             // Each of the two N1 blocks brings one node, so 2 shows that the second block added
             // to the net and neither replaced it nor was dropped.
             EXPECT_EQ(nodes, 2);
             const auto patterns = b.Patterns();
             ASSERT_EQ(patterns.size(), 1u);
             for (PadVia* pad : patterns[0]->Pads()) {
                 // The nodes name pins 1 and 2 of R1, and the pattern placed for R1 has exactly
                 // those pads. Both must therefore carry the merged net's index, including the pad
                 // whose node came from the second block.
                 EXPECT_EQ(pad->GetNetIndex(), net->GetIndex());
             }
         }},
        {"31-character net name", Netlist("(NET \"" + std::string(31, 'n') + "\")") + Board(""),
         {"longer than 30"}, nullptr},
        {"free pad on a net", Library(kPadStyle) + Netlist("(NET \"N1\")") +
                                  Board("", "", " (PAD (PADNUM 1) (PADSTYLEREF \"P\") (PT 100 100) (NETNAMEREF \"N1\"))"),
         {},
         [](FreshBoard& b) {
             Net* net = b.Nets().FindNet("N1");
             ASSERT_NE(net, nullptr);
             // The pad was written in the MULTILAYER block, whose objects are looked up under
             // layer 0.
             const auto pads = b.On(0, ObjKind::kPad);
             ASSERT_EQ(pads.size(), 1u);
             EXPECT_EQ(pads[0]->GetNetIndex(), net->GetIndex());
         }},
        {"net colour", Netlist("(NET \"N1\" (NETCOLOR \"FF0000\"))") + Board(""), {},
         [](FreshBoard& b) {
             // A static_cast keeps null as null, so the assertion after it still catches a missing
             // net. It does not check the type, and relies on the board's nets being PcbNet
             // objects.
             auto* net = static_cast<PcbNet*>(b.Nets().FindNet("N1"));
             ASSERT_NE(net, nullptr);
             // The colour text is read as hexadecimal digits, so "FF0000" becomes the number
             // 0x00FF0000.
             EXPECT_EQ(net->GetNetColor(), 0x00FF0000u);
         }},
        {"netlist's global attributes",
         Netlist("(GLOBALATTRS (ATTR \"NOTE\" \"on\" (TEXTSTYLEREF \"(Default)\")))") + Board(""), {},
         [](FreshBoard& b) {
             // Attributes in the netlist's GLOBALATTRS end up on the design itself, so they are
             // looked for in its own attribute manager.
             ASSERT_NE(b.design.GetAttrMgr(), nullptr);
             const Attr* note = b.design.GetAttrMgr()->FindByName("NOTE");
             ASSERT_NE(note, nullptr);
             EXPECT_EQ(note->GetValue(), "on");
         }},
        {"more nets than a board numbers", Netlist(ManyNets(32768)) + Board(""),
         {"N32768 cannot be added"}, nullptr},
        {"net class twice", Netlist("(NET \"N1\") (NETCLASS \"C\" (NETNAMEREF \"N1\")) (NETCLASS \"C\")") + Board(""),
         {"defined twice"}, nullptr},
        {"instance without components", Netlist("(COMPINST \"R1\" (COMPREF \"X\"))") + Board(""),
         {"defines none"}, nullptr},
        {"unknown component", StandardLibrary() + Netlist("(COMPINST \"R1\" (COMPREF \"X\"))") + Board(""),
         {"not defined"}, nullptr},
        {"NUMPARTS bound", Library("(COMPDEF \"C\" (ORIGINALNAME \"C\") (COMPHEADER (NUMPINS 0) (NUMPARTS 5001) (REFDESPREFIX \"R\")))") + Board(""),
         {"NUMPARTS is 5001"}, nullptr},
        {"NUMPADS bound",
         Library(kPadStyle + " " + PatternDef("RES") +
                 " (COMPDEF \"C\" (ORIGINALNAME \"C\") (COMPHEADER (NUMPINS 0) (NUMPARTS 1) (REFDESPREFIX \"R\")) "
                 "(ATTACHEDPATTERN (PATTERNNUM 1) (PATTERNNAME \"RES\") (NUMPADS 10001) (PADPINMAP)))") +
             Board(""),
         {"NUMPADS is 10001"}, nullptr},
        {"pad of a map outside NUMPADS",
         Library(kPadStyle + " " + PatternDef("RES") +
                 " (COMPDEF \"C\" (ORIGINALNAME \"C\") (COMPHEADER (NUMPINS 1) (NUMPARTS 1) (REFDESPREFIX \"R\")) "
                 "(COMPPIN \"1\" (PARTNUM 1) (SYMPINNUM 1) (GATEEQ 0) (PINEQ 0)) "
                 "(ATTACHEDPATTERN (PATTERNNUM 1) (PATTERNNAME \"RES\") (NUMPADS 1) (PADPINMAP (PADNUM 7) (COMPPINREF \"1\"))))") +
             Board(""),
         {"outside its 1 pads"}, nullptr},
        {"PARTNUM bound",
         Library("(COMPDEF \"C\" (ORIGINALNAME \"C\") (COMPHEADER (NUMPINS 1) (NUMPARTS 1) (REFDESPREFIX \"R\")) "
                 "(COMPPIN \"1\" (PARTNUM 5001) (SYMPINNUM 1) (GATEEQ 0) (PINEQ 0)))") + Board(""),
         {"PARTNUM is 5001"}, nullptr},
    });
}

// Pad numbers must run from 1 to the count without a gap: 1, 2, 4 fails because three pads call
// for a 3. An unknown graphics name is milder than the other faults, for the pattern is still
// placed and the board holds one.
TEST_F(TextBuildTest, Patterns) {
    Run({
        {"placed pattern", StandardLibrary() + OneResistor() + Board("", "", kPlaced), {},
         [](FreshBoard& b) {
             const auto patterns = b.Patterns();
             ASSERT_EQ(patterns.size(), 1u);
             EXPECT_EQ(patterns[0]->Pads().size(), 2u);
         }},
        {"no reference designator", Library(kPadStyle + " (PATTERNDEF \"RES\" (ORIGINALNAME \"RES\") (MULTILAYER" +
                                                Pads({1}) + "))") + Board(""),
         {"no reference designator attribute"}, nullptr},
        {"original name", Library(kPadStyle + " (PATTERNDEF \"RES\" (ORIGINALNAME \"Resistor 0805\") (MULTILAYER" +
                                  Pads({1, 2}) + " (ATTR \"RefDes\" \"\" (PT 0 0) (TEXTSTYLEREF \"(Default)\"))))" +
                                  " " + CompDef("RESC", "RESC")) +
                              OneResistor() + Board("", "", kPlaced),
         {},
         [](FreshBoard& b) {
             const auto patterns = b.Patterns();
             ASSERT_EQ(patterns.size(), 1u);
             // The library calls the pattern RES, and the placed one must still report the
             // original name from its definition. CompDef finds it by the name RES.
             EXPECT_EQ(patterns[0]->GetOriginalName(), "Resistor 0805");
         }},
        {"a name too long for a pattern", Library(kPadStyle + " " + PatternDef(std::string(31, 'P'))) + Board(""),
         {"The pattern " + std::string(31, 'P') + " is not valid"}, nullptr},
        {"pads 1 2 4", Library(kPadStyle + " " + PatternDef("RES", {1, 2, 4})) + Board(""),
         {"not numbered 1 to their count"}, nullptr},
        {"pad number above 10000", Library(kPadStyle + " " + PatternDef("RES", {1, 10001})) + Board(""),
         {"outside 1 to 10000"}, nullptr},
        {"unknown designator", StandardLibrary() + OneResistor() +
                                   Board("", "", " (PATTERN (PATTERNREF \"RES\") (REFDESREF \"R9\") (PT 500 500))"),
         {"R9 is not a component instance"}, nullptr},
        {"unknown pattern", StandardLibrary() + OneResistor() +
                                Board("", "", " (PATTERN (PATTERNREF \"XX\") (REFDESREF \"R1\") (PT 500 500))"),
         {"XX is not defined"}, nullptr},
        {"missing graphics", StandardLibrary() + OneResistor() +
                                 Board("", "", " (PATTERN (PATTERNREF \"RES\") (REFDESREF \"R1\") (PT 500 500) "
                                               "(PATTERNGRAPHICSNAMEREF \"Other\"))"),
         {"no graphics Other"},
         [](FreshBoard& b) { EXPECT_EQ(b.Patterns().size(), 1u); }},
    });
}

// Files of format version 2.0 and older kept the designator of a pattern as a text that reads
// "*REFDES*": placed, it becomes the display of the reference designator attribute.
TEST_F(TextBuildTest, PatternsOfTheOlderLayoutTurnTheirSpecialTextsIntoAttributes) {
    // The definition carries both a RefDes attribute and the special text, so the two versions
    // start from the same content and only the header decides what becomes of it.
    const std::string library = Library(
        kPadStyle + " (PATTERNDEF \"RES\" (ORIGINALNAME \"RES\") (MULTILAYER" + Pads({1, 2}) +
        " (ATTR \"RefDes\" \"\" (PT 0 0) (TEXTSTYLEREF \"(Default)\"))" +
        " (TEXT (PT 40 60) \"*REFDES*\" (TEXTSTYLEREF \"(Default)\"))))" + " " + CompDef("RESC", "RESC"));
    // The two versions sit on either side of the limit: 2.0 is converted, 2.1 is not. The first
    // element spells out std::pair so that the list's type can be deduced; the second can then be
    // plain braces.
    for (const auto& [version, converted] : {std::pair{"2 0", true}, {"2 1", false}}) {
        SCOPED_TRACE(version);
        // Made anew in each pass, so nothing from the first import is left when the second one
        // runs.
        FreshBoard board;
        // The file writes its own header because the version in it is what changes. The first
        // piece has to be a std::string, since two plain character pointers cannot be added.
        const std::string file = std::string("OMBRIX_ASCII \"t\"\n(ASCIIHEADER (ASCIIVERSION ") +
                                 version + ") (FILEUNITS MIL))\n" + library + OneResistor() +
                                 Board("", "", kPlaced);
        asciitest::ImportCleanly(file);
        const auto patterns = board.Patterns();
        ASSERT_EQ(patterns.size(), 1u);
        int32_t texts = 0;
        for (DrawObj* item : patterns[0]->GetCurrentGraphics()->Items()) {
            texts += item->GetKind() == ObjKind::kText ? 1 : 0;
        }
        const Attr* refDes = patterns[0]->GetAttrById(Pattern::Attr14526);
        ASSERT_NE(refDes, nullptr);
        // After conversion the text is gone from the placed graphics, so 0 remain; in a 2.1 file
        // it stays an ordinary text and 1 is counted.
        EXPECT_EQ(texts, converted ? 0 : 1);
        // The value comes from the placement's REFDESREF in both versions, though the definition
        // leaves the attribute empty.
        EXPECT_EQ(refDes->GetValue(), "R1");
        // Compares two truth values: for 2.0 the attribute must be shown, taking over from the
        // removed text, and for 2.1 it must stay hidden.
        EXPECT_EQ(refDes->GetVisibility() != DrawObj::kHidden, converted);
    }
}

// Shapes without extent, such as a line of equal points or an arc of radius 0, give a message and
// leave no object. The polygon crosses itself because its first edge, (0,0) to (100,100), meets
// its third, (100,0) to (0,100), at (50,50).
TEST_F(TextBuildTest, Objects) {
    Run({
        {"line of equal points", Board("", "", "", OnLayer1(" (LINE (PT 10 10) (PT 10 10))")),
         {"ends where it starts"},
         [](FreshBoard& b) { EXPECT_TRUE(b.On(1, ObjKind::kLine).empty()); }},
        {"default line width", Board("", "", "", OnLayer1(" (LINE (PT 10 10) (PT 20 10))")), {},
         [](FreshBoard& b) {
             const auto lines = b.On(1, ObjKind::kLine);
             ASSERT_EQ(lines.size(), 1u);
             // The line gives no WIDTH, so this is the default. A from-to without one gets 20320
             // instead.
             EXPECT_EQ(static_cast<Line*>(lines[0])->GetWidth(), 25400);
         }},
        {"from-to keeps its kind", Netlist("(NET \"N1\")") +
                                       Board("", "", "", OnLayer1(" (FROMTO (NETNAMEREF \"N1\") (PT 10 10) (PT 90 10))")),
         {},
         [](FreshBoard& b) {
             // A from-to is drawn by a Line object but keeps a kind of its own. Looking for both
             // kinds shows that it was not stored as an ordinary line, and the cast below relies
             // on the shared class.
             EXPECT_TRUE(b.On(1, ObjKind::kLine).empty());
             const auto connections = b.On(1, ObjKind::kFromTo);
             ASSERT_EQ(connections.size(), 1u);
             EXPECT_EQ(static_cast<Line*>(connections[0])->GetWidth(), 20320);
         }},
        {"unknown pad net", Library(kPadStyle) +
                                Board("", "", " (PAD (PADNUM 1) (PADSTYLEREF \"P\") (PT 100 100) (NETNAMEREF \"Q\"))"),
         {"net Q is not defined"}, nullptr},
        {"self-crossing polygon",
         Board("", "", "", OnLayer1(" (POLY (PT 0 0) (PT 100 100) (PT 100 0) (PT 0 100))")),
         {"crosses itself"}, nullptr},
        {"arc across 0", Board("", "", "", OnLayer1(" (ARC (PT 100 100) (RADIUS 50) (STARTANGLE 350) "
                                                      "(SWEEPANGLE 20) (WIDTH 10))")),
         {},
         [](FreshBoard& b) {
             const auto arcs = b.On(1, ObjKind::kArc);
             ASSERT_EQ(arcs.size(), 1u);
             AppPoint centre;
             int32_t radius = 0, start = 0, end = 0, width = 0;
             static_cast<MorvelArc*>(arcs[0])->GetArc(&centre, &radius, &start, &end, &width);
             EXPECT_EQ(start, 3500);
             // The arc starts at 350 degrees and sweeps 20, which makes 370. The end is brought
             // back into one turn, so it is 10 degrees, or 100 in tenths.
             EXPECT_EQ(end, 100);
         }},
        // The first point is the centre, the arc runs from the second to the third.
        {"triple-point arc", Board("", "", "", OnLayer1(" (TRIPLEPOINTARC (PT 100 100) (PT 150 100) "
                                                          "(PT 100 150) (WIDTH 10))")),
         {},
         [](FreshBoard& b) {
             const auto arcs = b.On(1, ObjKind::kArc);
             ASSERT_EQ(arcs.size(), 1u);
             AppPoint centre;
             int32_t radius = 0, start = 0, end = 0, width = 0;
             static_cast<MorvelArc*>(arcs[0])->GetArc(&centre, &radius, &start, &end, &width);
             EXPECT_EQ(centre.x, centre.y);
             // The centre is at 100 and the second point lies 50 to its right, so twice the radius
             // equals the centre's x. Comparing the two keeps the scale from file units to board
             // units out of the test.
             EXPECT_EQ(radius * 2, centre.x);
             EXPECT_EQ(start, 0);
             // The third point lies straight above the centre, at 90 degrees, while the second
             // lies at 0. Had the points been taken in another order, the angles would differ.
             EXPECT_EQ(end, 900);
         }},
        {"arc radius 0", Board("", "", "", OnLayer1(" (ARC (PT 100 100) (RADIUS 0) (STARTANGLE 0) "
                                                      "(SWEEPANGLE 20) (WIDTH 10))")),
         {"radius of 0"},
         [](FreshBoard& b) { EXPECT_TRUE(b.On(1, ObjKind::kArc).empty()); }},
    });
}

}  // namespace
