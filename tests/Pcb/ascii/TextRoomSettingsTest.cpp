// What the rooms, variants, documentation objects, program state and output settings of a text
// design file build, and the messages their faults give, each over a small file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/ascii/AsciiImport.h"
#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/cam/NcDrlMgr.h"
#include "Pcb/cam/NcdTasgn.h"
#include "Pcb/cam/NcdTool.h"
#include "Pcb/ascii/TextDesignStream.h"
#include "Pcb/ascii/TextDesignWriter.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrillSym.h"
#include "Pcb/drill/DrillSymTbl.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/print/PrintItem.h"
#include "Pcb/rooms/PcbRoom.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/docobjects/NoteDrawTbl.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/reports/ReportMgr.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/variants/Variant.h"
#include "cmn/variants/VariantsMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/GridMngr.h"
#include "tests/Pcb/ascii/AsciiFixture.h"
#include "tests/Pcb/ascii/TextCaseRunner.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using asciitest::AsciiTest;
using asciitest::kHeader;
using asciitest::StringLog;

// The chain needed to place one part: pad style P is used by pattern RES, component RESC maps its
// pin 1 to pad 1 of that pattern, and the netlist makes R1 an instance of RESC. Both blocks stand
// outside PCBDESIGN, so cases put this text in front of Board().
const std::string kLibrary =
    "(LIBRARY \"l\" (PADSTYLEDEF \"P\" (HOLEDIAM 30) (PADSHAPE (LAYERTYPE SIGNAL) "
    "(PADSHAPETYPE ELLIPSE) (OUTSIDEDIAM 60) (INSIDEDIAM 0))) "
    "(PATTERNDEF \"RES\" (ORIGINALNAME \"RES\") (MULTILAYER (PAD (PADNUM 1) (PADSTYLEREF \"P\") "
    "(PT 0 0)) (ATTR \"RefDes\" \"\" (PT 0 0) (TEXTSTYLEREF \"(Default)\")))) "
    "(COMPDEF \"RESC\" (ORIGINALNAME \"RESC\") (COMPHEADER (NUMPINS 1) (NUMPARTS 1) "
    "(REFDESPREFIX \"R\")) (COMPPIN \"1\" (PARTNUM 1) (SYMPINNUM 1) (GATEEQ 0) (PINEQ 0)) "
    "(ATTACHEDPATTERN (PATTERNNUM 1) (PATTERNNAME \"RES\") (NUMPADS 1) (PADPINMAP (PADNUM 1) "
    "(COMPPINREF \"1\")))))"
    "(NETLIST \"n\" (COMPINST \"R1\" (COMPREF \"RESC\") (ORIGINALNAME \"RESC\") "
    "(PATTERNNAME \"RES\")))";
// This goes into the multilayer block through Board's third argument. It refers to RES and R1 by
// name, so it only resolves with kLibrary in front of the board.
const std::string kPlaced = " (PATTERN (PATTERNREF \"RES\") (REFDESREF \"R1\") (PT 500 500))";

// The board block: the header's extra items, the blocks after the layers, the objects of
// layer 10 (a non-signal layer) and the settings blocks that close the design.
std::string Board(const std::string& onLayer10, const std::string& settings = "",
                  const std::string& multi = "") {
    // The file header is not added here; the tests that call ImportCleanly directly put kHeader in
    // front themselves. With no objects for layer 10 the whole LAYERCONTENTS block is dropped, not
    // written empty. The multi text follows the word MULTILAYER directly and so needs a leading
    // space.
    return "(PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 1000 1000) (GRIDDFNS) (DESIGNINFO))"
           " (MULTILAYER" +
           multi + ")" +
           (onLayer10.empty() ? "" : " (LAYERCONTENTS (LAYERNUMREF 10) " + onLayer10 + ")") +
           settings + ")";
}

// The four corners go round the outline in turn, (x1,y1), (x2,y1), (x2,y2), (x1,y2), so that the
// polygon is a rectangle. Listing them crosswise would give a bow tie.
std::string Rect(int x1, int y1, int x2, int y2) {
    auto pt = [](int x, int y) {
        return "(PT " + std::to_string(x) + " " + std::to_string(y) + ")";
    };
    return "(POLY " + pt(x1, y1) + pt(x2, y1) + pt(x2, y2) + pt(x1, y2) + ")";
}

using FreshBoard = asciitest::ImportBoard;

using Case = asciitest::TextCase<FreshBoard>;

class TextRoomSettingsTest : public AsciiTest {
protected:
    // A case that does not say otherwise must parse.
    void Run(std::vector<Case> cases) {
        for (Case& c : cases) {
            // Only an unset expectation is filled in, so a case that ends with true still has to
            // fail. The vector is taken by value, which leaves these changes local to the run.
            c.fails = c.fails.value_or(false);
        }
        asciitest::RunTextCases(cases);
    }
};

// The room of a board that must hold exactly one. Since gtest's ASSERT macros cannot be used in a
// function that returns a value, a wrong count is recorded as a failure and null is returned,
// which each caller then asserts on.
Room* OnlyRoom(FreshBoard& b) {
    RoomMgr* rooms = b.design.roomMgr;
    if (rooms == nullptr || rooms->RoomCount() != 1) {
        ADD_FAILURE() << "not one room";
        return nullptr;
    }
    return rooms->GetRooms()[0];
}

TEST_F(TextRoomSettingsTest, Rooms) {
    // The rows with a final true are refused as a whole, and the listed text has to appear in the
    // messages. The signal layer row spells out its own board because Board() can only put objects
    // on layer 10. The two-name row keeps its rooms apart, at x 0 to 9 and 20 to 29, so that the
    // name is the only clash.
    Run({
        {"name and outline only",
         Board("(ROOM \"A\" " + Rect(0, 0, 100, 50) + ")"),
         {},
         [](FreshBoard& b) {
             Room* room = OnlyRoom(b);
             ASSERT_NE(room, nullptr);
             // These are the values a room takes when the file gives only a name and an outline:
             // clear fill, either side, not fixed, no members and no rules.
             EXPECT_EQ(room->GetFillPattern(), Room::kFillClear);
             EXPECT_EQ(room->GetPlacementSide(), Room::kSideEither);
             EXPECT_FALSE(room->IsFixed());
             EXPECT_EQ(room->ComponentCount(), 0);
             EXPECT_EQ(room->GetRules().GetCount(), 0);
             EXPECT_EQ(room->GetLayer(), 10);
             // One mil is 2540 internal units, so the outline's width of 100 mils comes out as 100
             // * 2540 = 254000. The same factor is behind the other lengths checked in these
             // tests.
             EXPECT_EQ(room->GetBounds().right - room->GetBounds().left, 254000);
         }},
        {"every part",
         kLibrary + Board("(ROOM \"B\" (ROOMFILLPATTERN ROOMSOLID) (ROOMPLACEMENTSIDE ROOMBOTTOM) "
                          "(ISFIXED TRUE) (ROOMINCLUSIONLIST (REFDESREF \"R1\")) (ROOMATTRMGR "
                          "(ATTR \"Clearance\" \"9mil\" (TEXTSTYLEREF \"(Default)\"))) " +
                              Rect(0, 0, 100, 50) + ")",
                          "", kPlaced),
         {},
         [](FreshBoard& b) {
             Room* room = OnlyRoom(b);
             ASSERT_NE(room, nullptr);
             EXPECT_EQ(room->GetFillPattern(), Room::kFillSolid);
             EXPECT_EQ(room->GetPlacementSide(), Room::kSideBottom);
             EXPECT_TRUE(room->IsFixed());
             // R1 can be taken in because kPlaced puts its pattern into the multilayer block,
             // which is read before the contents of layer 10 where the room names it.
             EXPECT_EQ(room->GetComponents(), std::vector<std::string>{"R1"});
             EXPECT_EQ(room->GetRules().GetCount(), 1);
         }},
        {"empty inclusion list",
         Board("(ROOM \"A\" (ROOMINCLUSIONLIST) " + Rect(0, 0, 9, 9) + ")"),
         {},
         [](FreshBoard& b) {
             // An inclusion list with nothing in it is valid and means the same as having no list.
             Room* room = OnlyRoom(b);
             ASSERT_NE(room, nullptr);
             EXPECT_EQ(room->ComponentCount(), 0);
         }},
        {"name with a leading space",
         Board("(ROOM \" A\" " + Rect(0, 0, 9, 9) + ")"),
         {"is not valid or is already used"},
         nullptr,
         true},
        {"name used twice",
         Board("(ROOM \"A\" " + Rect(0, 0, 9, 9) + ") (ROOM \"A\" " + Rect(20, 0, 29, 9) + ")"),
         {"is not valid or is already used"},
         nullptr,
         true},
        {"on a signal layer",
         "(PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 1000 1000) (GRIDDFNS) (DESIGNINFO))"
         " (MULTILAYER) (LAYERCONTENTS (LAYERNUMREF 1) (ROOM \"A\" " +
             Rect(0, 0, 9, 9) + ")))",
         {"takes rooms"},
         nullptr,
         true},
        {"outline no rectangle",
         Board("(ROOM \"A\" (POLY (PT 0 0) (PT 9 0) (PT 0 9)))"),
         {"not a rectangle"},
         nullptr,
         true},
        {"member not placed",
         Board("(ROOM \"A\" (ROOMINCLUSIONLIST (REFDESREF \"R9\")) " + Rect(0, 0, 9, 9) + ")"),
         {"component R9 is not defined"},
         nullptr,
         true},
        {"member twice",
         Board("(ROOM \"A\" (ROOMINCLUSIONLIST (REFDESREF \"R1\") (REFDESREF \"R1\")) " +
               Rect(0, 0, 9, 9) + ")"),
         {"cannot be added to the room A"},
         nullptr,
         true},
    });
}

// A rule for one layer, given by the layer's name. The same text is placed inside a net class and
// inside a class-to-class rule, so both can be checked with the same lookup.
const std::string kTopClearance =
    "(LAYERATTRS \"Top\" (ATTR \"Clearance\" \"9mil\" (TEXTSTYLEREF \"(Default)\")))";

// Two nets with one class each, and the rules behind them in the same netlist. The classes have to
// come first because a class-to-class rule refers to them by name.
std::string Classes(const std::string& rules) {
    return "(NETLIST \"n\" (NET \"N1\") (NET \"N2\") (NETCLASS \"A\" (NETNAMEREF \"N1\")) "
           "(NETCLASS \"B\" (NETNAMEREF \"N2\")) " +
           rules + ")";
}

TEST_F(TextRoomSettingsTest, ClassToClassRules) {
    // A pair has no direction. The first row writes B before A and finds the rule under A and B;
    // the last row repeats a pair in reverse and is refused as a duplicate, with the "Out of
    // memory" message. When both names are unknown, the check stops at the first one.
    Run({
        {"a pair in file order",
         Classes("(CLASSTOCLASSRULES (CLASSNAMEREF \"B\") (CLASSNAMEREF \"A\") (ATTR \"Clearance\" "
                 "\"7mil\" (TEXTSTYLEREF \"(Default)\")))"),
         {},
         [](FreshBoard& b) {
             NetClassMgr* classes = b.design.netClassMgr;
             ASSERT_EQ(classes->GetClassToClassEntries().size(), 1u);
             // The file names B first, so finding the rule here shows that the lookup does not
             // depend on the order in the file.
             AttrMgr* rules = classes->GetClassToClassAttrsByName("A", "B");
             ASSERT_NE(rules, nullptr);
             EXPECT_EQ(rules->GetCount(), 1);
         }},
        {"per-layer rules of a class and of a pair",
         "(NETLIST \"n\" (NET \"N1\") (NET \"N2\") (NETCLASS \"A\" (NETNAMEREF \"N1\") " +
             kTopClearance + ") (NETCLASS \"B\" (NETNAMEREF \"N2\")) " +
             "(CLASSTOCLASSRULES (CLASSNAMEREF \"A\") (CLASSNAMEREF \"B\") " + kTopClearance +
             "))",
         {},
         [](FreshBoard& b) {
             NetClassMgr* classes = b.design.netClassMgr;
             // Layer rules are not reached through the class itself but through the hooks, which
             // take a class as well as the attributes of a pair.
             const LayerRulesMgr* ofClass =
                 GetNetClassHooks().GetLayerRules(classes->FindClass("A"));
             ASSERT_NE(ofClass, nullptr);
             EXPECT_NE(ofClass->FindLayer("Top"), nullptr);
             const LayerRulesMgr* ofPair =
                 GetNetClassHooks().GetLayerRules(classes->GetClassToClassAttrsByName("A", "B"));
             ASSERT_NE(ofPair, nullptr);
             EXPECT_NE(ofPair->FindLayer("Top"), nullptr);
             // Class B has no LAYERATTRS, and the answer for it is null, not an empty set of
             // rules. Callers have to test for that before they look up a layer.
             EXPECT_EQ(GetNetClassHooks().GetLayerRules(classes->FindClass("B")), nullptr);
         }},
        {"both unknown: only the first is named",
         Classes("(CLASSTOCLASSRULES (CLASSNAMEREF \"X\") (CLASSNAMEREF \"Y\"))"),
         {"net class X of a class-to-class rule"},
         [](FreshBoard&) {},
         true},
        {"the same pair again, reversed",
         Classes("(CLASSTOCLASSRULES (CLASSNAMEREF \"A\") (CLASSNAMEREF \"B\")) "
                 "(CLASSTOCLASSRULES (CLASSNAMEREF \"B\") (CLASSNAMEREF \"A\"))"),
         {"Out of memory"},
         nullptr,
         true},
    });
}

TEST_F(TextRoomSettingsTest, PerLayerClassRulesAreWrittenBackAndReadAgain) {
    // Both kinds of layer rule are in the file, one under class A and one under the pair A and B,
    // so the written text must hold the layer block twice.
    const std::string file =
        std::string(kHeader) +
        "(NETLIST \"n\" (NET \"N1\") (NET \"N2\") (NETCLASS \"A\" (NETNAMEREF \"N1\") " +
        kTopClearance + ") (NETCLASS \"B\" (NETNAMEREF \"N2\")) (CLASSTOCLASSRULES " +
        "(CLASSNAMEREF \"A\") (CLASSNAMEREF \"B\") " + kTopClearance + ")) " + Board("");
    // The import is given only the text, so the board it fills has to exist before the call. The
    // same holds for the second board further down.
    FreshBoard first;
    asciitest::AddDesignClearance(first.design);
    asciitest::ImportCleanly(file);
    TextDesignStream once;
    ASSERT_TRUE(WriteTextDesign(first.design, &once, "b.pcb"));
    // Once under the class and once under the pair.
    const std::string& text = once.Text();
    // The layer is read as "Top" but written in capitals. The lookup of "Top" on the second board
    // shows that the name is still found after the change of case.
    const size_t firstRules = text.find("(LAYERATTRS \"TOP\"");
    ASSERT_NE(firstRules, std::string::npos) << text;
    // The search starts one character after the first hit, since starting at the hit itself would
    // find the same block again.
    EXPECT_NE(text.find("(LAYERATTRS \"TOP\"", firstRules + 1), std::string::npos);
    FreshBoard second;
    asciitest::ImportCleanly(text);
    NetClassMgr* classes = second.design.netClassMgr;
    const LayerRulesMgr* ofPair =
        GetNetClassHooks().GetLayerRules(classes->GetClassToClassAttrsByName("A", "B"));
    ASSERT_NE(ofPair, nullptr);
    EXPECT_NE(ofPair->FindLayer("Top"), nullptr);
    TextDesignStream twice;
    // The same file name is passed as for the first write, so that the name cannot be what makes
    // the two texts differ.
    ASSERT_TRUE(WriteTextDesign(second.design, &twice, "b.pcb"));
    EXPECT_EQ(twice.Text(), text);
}

// This function hides the class of the same name inside the namespace, which is why the tests
// write ::Variant when they mean the type. The extra text comes after the name and needs its own
// leading space.
std::string Variant(const std::string& name, const std::string& more = "") {
    return "(VARIANT (VARIANTNAME \"" + name + "\")" + more + ")";
}

TEST_F(TextRoomSettingsTest, Variants) {
    // A repeated or empty variant name refuses the whole file. A nameless component inside a
    // variant is milder: it gives a message and is skipped, and the variant around it stays.
    Run({
        {"every part",
         "(NETLIST \"n\" " +
             Variant("V1",
                     " (VARIANTDESCRIPTION \"d\") (VARIANTEXCLUDEDCOMPONENTNAME \"R1\") "
                     "(VARIANTCOMPONENT (VARIANTCOMPONENTNAME \"R2\") (ATTR \"Value\" \"10k\" "
                     "(TEXTSTYLEREF \"(Default)\")))") +
             Variant("V2") + ")",
         {},
         [](FreshBoard& b) {
             VariantsMgr* variants = b.design.GetVariantsMgr();
             ASSERT_EQ(variants->GetVariantCount(), 2);
             ::Variant* v = variants->FindVariant(AString("V1"));
             ASSERT_NE(v, nullptr);
             EXPECT_EQ(v->GetDescription(), "d");
             // The netlist of this case defines neither R1 nor R2. Exclusions and overrides are
             // therefore kept by name, with no need for a component to exist.
             EXPECT_TRUE(v->IsComponentExcluded(AString("R1")));
             ASSERT_EQ(v->GetOverrides().size(), 1u);
             EXPECT_EQ(v->GetOverrides()[0]->GetAttrCount(), 1);
             // The second variant sits at index 1, so the list keeps the order of the file.
             EXPECT_EQ(variants->GetVariants()[1]->GetName(), "V2");
         }},
        {"a name twice",
         "(NETLIST \"n\" " + Variant("V1") + Variant("V1") + ")",
         {"variant name V1 cannot be used"},
         nullptr,
         true},
        {"no name",
         "(NETLIST \"n\" " + Variant("") + ")",
         {"A variant has no name"},
         nullptr,
         true},
        {"a component without a name is left out",
         "(NETLIST \"n\" " + Variant("V1", " (VARIANTCOMPONENT (VARIANTCOMPONENTNAME \"\"))") + ")",
         {"component of a variant has no name"},
         [](FreshBoard& b) {
             ::Variant* v = b.design.GetVariantsMgr()->FindVariant(AString("V1"));
             ASSERT_NE(v, nullptr);
             // The variant was found just above, so this separates losing one nameless override
             // from losing the variant that held it.
             EXPECT_TRUE(v->GetOverrides().empty());
         }},
    });
}

std::string ProgramState(const std::string& layerState, const std::string& rest = "") {
    // The grid state names the grids by their display form; a new board has one of 100 mil.
    const std::string grid = GridMngr::FormatGridString({MilsToUnits(100)}, false);
    // Both grid entries use the same text, because a new board has just the one grid to name. The
    // layer state may be empty, which leaves that block out, and the rest is appended after the
    // ECO state.
    return " (PROGRAMSTATE " + layerState + " (GRIDSTATE (CURRENTABSGRID \"" + grid +
           "\") (CURRENTRELGRID \"" + grid + "\") (ISABSOLUTEGRID TRUE) "
           "(ISDOTTEDGRID TRUE) (ISVISIBLEGRID FALSE) (ISPROMPTFORREL FALSE)) "
           "(ECOSTATE (ECORECORDING FALSE))" +
           rest + ")";
}

TEST_F(TextRoomSettingsTest, ProgramState) {
    // A wrong current layer is never fatal here: each such row expects a message and then looks at
    // which layer took over. Layer 500 does not exist, so the board stays on layer 1, where it
    // began.
    Run({
        {"current layer 2, layer 3 disabled",
         Board("",
               ProgramState(
                   "(LAYERSTATE (CURRENTLAYER (LAYERNUMREF 2)) (LAYERDISABLED (LAYERNUMREF 3)))")),
         {},
         [](FreshBoard& b) {
             // Layer 2 is neither the starting layer nor the disabled one, so its being current
             // and enabled must come from the file and not from a default.
             PcbLayerMgr& layers = *b.design.GetPcbLayerMgr();
             EXPECT_EQ(layers.GetCurrentLayerNumber(), 2);
             EXPECT_FALSE(layers.GetPcbLayer(3)->IsEnabled());
             EXPECT_TRUE(layers.GetPcbLayer(2)->IsEnabled());
         }},
        {"the current layer disabled",
         Board("",
               ProgramState(
                   "(LAYERSTATE (CURRENTLAYER (LAYERNUMREF 1)) (LAYERDISABLED (LAYERNUMREF 1)))")),
         {"layer 1 cannot be the current layer"},
         [](FreshBoard& b) {
             // Layer 1 is asked to be current and disabled at once. Disabling wins, and the
             // current layer moves to 2 so that it is an enabled one.
             PcbLayerMgr& layers = *b.design.GetPcbLayerMgr();
             EXPECT_FALSE(layers.GetPcbLayer(1)->IsEnabled());
             EXPECT_EQ(layers.GetCurrentLayerNumber(), 2);
         }},
        {"a current layer without a layer",
         Board("", ProgramState("(LAYERSTATE (CURRENTLAYER (LAYERNUMREF 500)))")),
         {"layer 500 cannot be the current layer"},
         [](FreshBoard& b) { EXPECT_EQ(b.design.GetPcbLayerMgr()->GetCurrentLayerNumber(), 1); }},
        {"online checks: the two flags turn the other seven on",
         Board("", ProgramState(
                       "", " (ONLINEDRCSTATE (ONLINEDRCENABLED FALSE) (ONLINEDRCREPORT TRUE))")),
         {},
         [](FreshBoard& b) {
             // Index 0 holds the enabled flag, given as FALSE, and index 1 the report flag, given
             // as TRUE. The seven entries from index 2 on are absent from the file and must read
             // as 1.
             const uint8_t expected[9] = {0, 1, 1, 1, 1, 1, 1, 1, 1};
             for (int i = 0; i < 9; ++i) {
                 EXPECT_EQ(b.design.onlineDrc.settings[i], expected[i]) << i;
             }
         }},
        {"the grid modes",
         Board("", ProgramState("")),
         {},
         [](FreshBoard& b) {
             // The program state of this case has no layer state at all, which shows that the grid
             // modes are read without one. The manager is asserted because the three lines below
             // go through it.
             ASSERT_NE(b.design.gridMngr, nullptr);
             EXPECT_TRUE(b.design.gridMngr->IsAbsoluteMode());
             EXPECT_TRUE(b.design.gridMngr->IsDotted());
             EXPECT_FALSE(b.design.gridMngr->IsVisible());
         }},
    });
}

// Tool 7 is defined with a diameter of 30 mils and then assigned to the 30 mil hole. The
// definition stands before the assignment, which refers to it by its code. The extra text sits
// right after the units, where the number format pair belongs.
std::string NcDrill(const std::string& units, const std::string& more = "") {
    return " (NCDRILLSETTINGS (UNITS " + units + ")" + more +
           " (CODEFORMAT ASCIINONE) (ZEROFORMAT TRAILING) (OUTPUTPATH \"out\") (VIEWLOG FALSE) "
           "(AUTOCLEAR TRUE) (TOOLDEF (TOOLCODE 7) (TOOLDIAM 30)) "
           "(TOOLASSN (HOLEDIAM 30) (TOOLREF (TOOLCODE 7))))";
}

TEST_F(TextRoomSettingsTest, NcDrillSettings) {
    // In millimetres the pair picks the format: 3 2 gives 3, 3 3 gives 2, 4 4 gives 1, and a
    // missing pair counts as 4 4. In inches the result is 0, and the millimetre pair that is also
    // present in that row has no effect.
    const struct {
        const char* what;
        std::string settings;
        int32_t format;
    } formats[] = {
        {"MM 3 2", NcDrill("MM", " (NCDRILLMMFORMAT 3 2)"), 3},
        {"MM 3 3", NcDrill("MM", " (NCDRILLMMFORMAT 3 3)"), 2},
        {"MM 4 4", NcDrill("MM", " (NCDRILLMMFORMAT 4 4)"), 1},
        {"MM without a pair", NcDrill("MM"), 1},
        {"IN 3 2", NcDrill("IN", " (NCDRILLMMFORMAT 3 2) (NCDRILLFORMAT 2 4)"), 0},
    };
    for (const auto& f : formats) {
        // The number is copied out so that the check can capture it by value and does not hold on
        // to the loop's row.
        const int32_t format = f.format;
        Run({{f.what, Board("", f.settings), {}, [format](FreshBoard& b) {
                  NcDrillMgr* drill = b.design.GetNcDrillMgr();
                  ASSERT_NE(drill, nullptr);
                  EXPECT_EQ(drill->numberFormat, format);
                  // ASCIINONE is stored as 2 and TRAILING as 1. Both words are fixed in NcDrill,
                  // so these values are the same in each row whatever the units are.
                  EXPECT_EQ(drill->codeFormat, 2);
                  EXPECT_EQ(drill->zeroFormat, 1);
                  EXPECT_EQ(drill->viewLog, 0);
                  EXPECT_EQ(drill->autoClear, 1);
                  // The set is asked for index 7 because the tool code serves as the index. What
                  // comes back has a more general type, so the cast also checks that a tool
                  // definition is stored there.
                  auto* tool = dynamic_cast<ToolDfn*>(drill->GetTools().GetByIndex(7));
                  ASSERT_NE(tool, nullptr);
                  EXPECT_EQ(tool->GetNameString(), "7");
                  // 30 mils are 30 * 2540 = 76200, in the MM rows as well as in the IN row. The
                  // units setting chooses the output format and does not change how the diameter
                  // in the file is read.
                  EXPECT_EQ(tool->diameter, 76200);
                  ToolAssn found;
                  // The assignment is looked up by hole size, not by tool, and filled into the
                  // caller's object. Its content means something only if the call returned true,
                  // hence the assert before the tool number is read.
                  ASSERT_TRUE(drill->FindToolAssignment(76200, 1, found));
                  EXPECT_EQ(found.toolNumber, 7);
              }}});
    }
}

// A tool code is the tool's index in the tool set: one no index can be is refused.
TEST_F(TextRoomSettingsTest, ToolCodesOutsideTheToolIndicesAreRefused) {
    // No tool assignment is written here, so the refusal can only come from the definition itself.
    // The code is passed as text and goes into the file just as the row gives it.
    auto withTool = [](const char* code) {
        return Board("", " (NCDRILLSETTINGS (UNITS IN) (CODEFORMAT ASCIINONE) (ZEROFORMAT TRAILING) "
                         "(OUTPUTPATH \"out\") (VIEWLOG FALSE) (AUTOCLEAR TRUE) (TOOLDEF (TOOLCODE " +
                             std::string(code) + ") (TOOLDIAM 30)))");
    };
    // 40000 is above 32767, the largest signed 16-bit value. Cut down to 16 bits it would turn
    // into 40000 - 65536 = -25536, so it has to be refused before it is narrowed.
    Run({
        {"a negative code", withTool("-5"), {"The NC drill tool -5 cannot be added"}, nullptr, true},
        {"a code beyond 16 bits", withTool("40000"), {"The NC drill tool 40000 cannot be added"},
         nullptr, true},
    });
}

TEST_F(TextRoomSettingsTest, DrillSymbols) {
    // The quotes are part of the table's texts, so a row can give a quoted letter or a bare word.
    // Case matters for some letters but not for others: "x" and X are both 1, while "Y" is 2 and
    // "y" is 70. The codes do not simply follow the alphabet either: U is 20 letters after A, but
    // 43 is only 19 above 24.
    const struct {
        const char* symbol;
        int32_t code;
    } symbols[] = {{"\"x\"", 1},  {"X", 1},      {"\"y\"", 70}, {"\"Y\"", 2},
                   {"\"A\"", 24}, {"\"U\"", 43}, {"\"z\"", 71}, {"CIRCLE_T", 23}};
    for (const auto& s : symbols) {
        const int32_t code = s.code;
        Run({{s.symbol,
              Board("",
                    std::string(" (DRILLSYMSETTINGS (DRILLSYM ") + s.symbol + " (HOLEDIAM 40)))"),
              {},
              [code](FreshBoard& b) {
                  // The symbol is found by its hole diameter, 40 mils or 40 * 2540 = 101600, and
                  // its index is then compared with the expected code.
                  DrillSymbol* symbol = b.design.GetDrillSymMgr()->FindSymbol(101600, 1);
                  ASSERT_NE(symbol, nullptr);
                  EXPECT_EQ(symbol->GetIndex(), code);
              }}});
    }
    // A digit is no symbol letter and refuses the file, where an unknown current layer or text
    // style would only give a message.
    Run({{"no symbol letter",
          Board("", " (DRILLSYMSETTINGS (DRILLSYM \"1\" (HOLEDIAM 40)))"),
          {"not a symbol letter"},
          nullptr,
          true}});
}

// The stated byte count and the number of data words are set separately, so that a case can make
// them disagree. The words are numbered from 0x1 upwards; their content does not matter to the
// count check.
std::string Metafile(int bytes, int words) {
    std::string data;
    for (int i = 0; i < words; ++i) {
        data += " 0x" + std::to_string(i + 1);
    }
    return "(METAFILE (PT 0 0) (SCALEFACTOR 1) (BINARYDATA (NUMBYTES " + std::to_string(bytes) +
           ")" + data + "))";
}

// The apertures come before the assignments because an assignment refers to an aperture by its D
// code. DRAWPOLYGONS is left out on purpose: GerberSettings uses this text to check what its
// absence means.
std::string Gerber(const std::string& apertures, const std::string& assignments = "") {
    return " (GERBERSETTINGS (UNITS IN) (NUMFORMAT GBR53) (AUTODRAWAPERTURESIZE 10) "
           "(OUTPUTPATH \"g\") (VIEWLOG FALSE) (AUTOCLEAR FALSE) (G54OPTION FALSE) (USEARCS TRUE) "
           "(EMBEDAPERTURES FALSE) (USEAPERTUREHOLES FALSE) (DRAWROTATED FALSE) " +
           apertures + assignments + ")";
}

// The D code is fixed at 10, which is the one the assignments in the mnemonic cases refer to. The
// extra text follows the description, where a polygon aperture carries its shape.
std::string Aperture(const std::string& shape, const std::string& more = "") {
    return "(APERTUREDEF (DCODE 10) (APERTURESHAPE " + shape +
           ") (WIDTH 10) (HEIGHT 10) (HOLEDIAM 0) (DESC \"d\")" + more + ")";
}

TEST_F(TextRoomSettingsTest, ChecksOfBlocksTheBoardKeepsNothingOf) {
    // One character too many for a mnemonic. The accepted case cuts one off with substr(1),
    // leaving 257, so the two cases stand on either side of the limit.
    const std::string longText(258, 'm');
    // The text stops with LAYERLIST and DESIGNVIEW still open. Each case adds its layers, or none,
    // and then the two closing brackets.
    const std::string view =
        "(DESIGNVIEW (PT 0 0) (TEXTSTYLEREF \"(Default)\") (SCALEFACTOR 1) "
        "(DESIGNREGION (PT 0 0) (PT 10 10)) (LAYERLIST";
    // A data word holds 4 bytes, so 5 bytes need exactly 2 words: 1 word is too few and 3 are too
    // many. The largest 32-bit count would need 536870912 words, and rounding it up by adding 3 in
    // 32 bits would overflow, so that row guards the arithmetic too. The empty layer list and the
    // precision of 0 only give a message, and the file still parses.
    Run({
        // The count is met, so what is left to refuse is the bytes, which are no picture.
        {"5 bytes in 2 words",
         Board(Metafile(5, 2)),
         {"A metafile picture cannot be read"},
         nullptr,
         true},
        {"5 bytes in 1 word",
         Board(Metafile(5, 1)),
         {"does not hold the number of bytes"},
         nullptr,
         true},
        {"5 bytes in 3 words",
         Board(Metafile(5, 3)),
         {"does not hold the number of bytes"},
         nullptr,
         true},
        {"a count the file does not back",
         Board(Metafile(2147483647, 1)),
         {"does not hold the number of bytes"},
         nullptr,
         true},
        {"a negative count",
         Board(Metafile(-4, 0)),
         {"does not hold the number of bytes"},
         nullptr,
         true},
        {"a design view without layers",
         Board(view + "))"),
         {"design view has no layers"},
         nullptr},
        {"a design view with layers", Board(view + " (LAYERNUMREF 1)))"), {}, nullptr},
        {"a polygon aperture without its shape",
         Board("", Gerber(Aperture("POLYGON"))),
         {"polygon aperture has no polygon shape"},
         nullptr,
         true},
        {"a polygon aperture with its shape",
         Board("", Gerber(Aperture("POLYGON",
                                   " (POLYSHAPE (POLYDESCRIPTOR (SIDES 6) (ROTATION 0) "
                                   "(OUTSIDEDIAM 10)) (SHAPEOUTLINE (PT 0 0)))"))),
         {},
         nullptr},
        {"a mnemonic of 257 characters",
         Board("", Gerber(Aperture("ELLIPSE"),
                          "(APERTUREASSN (APERTUREREF (DCODE 10)) (ITEMMNEMONIC \"a\" \"" +
                              longText.substr(1) + "\"))")),
         {},
         nullptr},
        {"a mnemonic of 258 characters",
         Board("", Gerber(Aperture("ELLIPSE"),
                          "(APERTUREASSN (APERTUREREF (DCODE 10)) (ITEMMNEMONIC \"a\" \"" +
                              longText + "\"))")),
         {"258 characters or more"},
         nullptr,
         true},
        {"a drill table precision of 0",
         Board("(TABLE DRILLTABLE (PT 0 0) (TITLE \"t\") (TEXTSTYLEREF \"(Default)\") "
               "(DRILLTABLEINFO (UNITS IN) (DIMPRECISION 0)))"),
         {"no decimals"},
         nullptr},
        {"a schematic design",
         "(SCHEMATICDESIGN \"s\" (SCHDESIGNHEADER (WORKSPACESIZE 1000 1000) (GRIDDFNS) "
         "(DESIGNINFO)))",
         {"holds a schematic design"},
         nullptr,
         true},
    });
}

TEST_F(TextRoomSettingsTest, PrintSettings) {
    // The two entries are opposites in most items, so a value that leaks from one into the other
    // or stays at its default is noticed. Entry A leaves out the region, the pads and the
    // selection; entry B gives them all. As with rooms and variants, a second entry of the same
    // name refuses the file.
    Run({
        {"two entries",
         Board("",
               " (PCBPRINTSETTINGS (PRINTQUEUEENTRY \"A\" (LAYERLIST (LAYERNUMREF 1) (LAYERNUMREF "
               "3)) "
               "(ISDRAFT TRUE) (SCALING SIZE_A3)) "
               "(PRINTQUEUEENTRY \"B\" (ORDEREDLAYERLIST (LAYERNUMREF 3) (LAYERNUMREF 1)) "
               "(ISTHINSTROKETEXT FALSE) (SCALING USER 2.5) (ISSELECTED TRUE) (OUTPUTPADS TRUE) "
               "(ENTIREDESIGN FALSE) (PRINTREGION (PT 0 0) (PT 10 20))))"),
         {},
         [](FreshBoard& b) {
             PcbPrintMgr* prints = b.design.GetPrintMgr();
             ASSERT_EQ(prints->CountMembers(), 2);
             // Print items are numbered from 1, so the two entries are items 1 and 2 and there is
             // no item 0 to ask for.
             PrintItem* a = prints->GetItem(1);
             PrintItem* second = prints->GetItem(2);
             ASSERT_NE(a, nullptr);
             ASSERT_NE(second, nullptr);
             EXPECT_EQ(a->GetNameString(), "A");
             EXPECT_EQ(a->RawLayers(), (std::vector<int32_t>{1, 3}));
             // A draft entry without the thin-stroke item takes thin-stroke text.
             EXPECT_EQ(a->outlineDisplay, 1);
             EXPECT_EQ(a->textDisplay, 1);
             // A sheet size prints at scale 1, not 0.
             EXPECT_DOUBLE_EQ(a->scale, 1.0);
             // Entry A says nothing about its extent, and the whole design is then printed. Only
             // the explicit ENTIREDESIGN FALSE of entry B switches to the region.
             EXPECT_EQ(a->wholeExtents, 1);
             EXPECT_FALSE(a->GetFlag(PrintItem::kPads));
             // Entry B lists layer 3 before layer 1 in an ordered list, and that order has to
             // survive. Sorting the numbers would give 1, 3, the same as entry A.
             EXPECT_EQ(second->RawLayers(), (std::vector<int32_t>{3, 1}));
             EXPECT_EQ(second->textDisplay, 0);
             EXPECT_DOUBLE_EQ(second->scale, 2.5);
             EXPECT_TRUE(second->GetFlag(PrintItem::kSelected));
             EXPECT_TRUE(second->GetFlag(PrintItem::kPads));
             EXPECT_EQ(second->choiceA, 1);
             EXPECT_EQ(second->choiceB, 1);
             EXPECT_EQ(second->wholeExtents, 0);
             // The region is 10 mils wide, 10 * 2540 = 25400.
             EXPECT_EQ(second->region.right - second->region.left, 25400);
         }},
        {"a scale of 0 is held to what printing takes",
         Board("", " (PCBPRINTSETTINGS (PRINTQUEUEENTRY \"A\" (SCALING USER 0)))"),
         {},
         [](FreshBoard& b) {
             PrintItem* a = b.design.GetPrintMgr()->GetItem(1);
             ASSERT_NE(a, nullptr);
             // The file is accepted and the 0 is raised to the smallest scale a print item allows,
             // so a print never works with a scale of zero.
             EXPECT_DOUBLE_EQ(a->scale, PrintItem::kMinScale);
         }},
        {"two entries of one name",
         Board("", " (PCBPRINTSETTINGS (PRINTQUEUEENTRY \"A\") (PRINTQUEUEENTRY \"A\"))"),
         {"print item A cannot be added"},
         nullptr,
         true},
    });
}

TEST_F(TextRoomSettingsTest, ReportSettings) {
    // The style numbers are not consecutive: the four words give 0, 1, 2 and 4. A reader that
    // simply counted the words would get the last one wrong.
    const struct {
        const char* word;
        int32_t style;
    } styles[] = {{"REPORTSTYLECOMMA", 0},
                  {"REPORTSTYLEOMBRIX", 1},
                  {"REPORTSTYLEWORD", 2},
                  {"REPORTSTYLEEXCEL", 4}};
    for (const auto& s : styles) {
        const int32_t style = s.style;
        Run({{s.word,
              Board("",
                    std::string(" (REPORTSETTINGS (REPORTSTYLE ") + s.word +
                        ") (REPORTDESTINATION DESTINATIONPRINTER) (PT 10 20) (REPORTDEFINITIONS))"),
              {},
              [style](FreshBoard& b) {
                  EXPECT_EQ(b.design.reportMgr->format, style);
                  // The printer is destination 2. All four rows use it, so this value must not
                  // change with the style.
                  EXPECT_EQ(b.design.reportMgr->destination, 2);
                  // The y of the point is checked because it differs from x: 20 mils are 20 * 2540
                  // = 50800, where an exchanged x would give 25400.
                  EXPECT_EQ(b.design.reportMgr->origin.y, 50800);
              }}});
    }
}

// The board with layer 10 defined to carry the title sheet.
std::string SheetBoard(const std::string& sheet) {
    // The layer definition stands ahead of the multilayer block and is closed right after the
    // sheet text. Defining layer 10 here is also what makes SheetOf able to find it.
    return "(PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 1000 1000) (GRIDDFNS) (DESIGNINFO))"
           " (LAYERDEF \"Top Assy\" (LAYERNUM 10) (LAYERTYPE NONSIGNAL) " +
           sheet + ") (MULTILAYER))";
}

const TitleSheet* SheetOf(FreshBoard& b) {
    // There is no check that layer 10 exists, so this may only be used on boards from SheetBoard.
    // The sheet itself can be null and is asserted by the callers.
    return b.design.GetPcbLayerMgr()->GetPcbLayer(10)->GetTitleSheet();
}

TEST_F(TextRoomSettingsTest, TitleSheets) {
    // The workspace is 1000 by 1000 mils, so the attributes at 2000, 2000 lie outside it. Neither
    // of the two expected messages stops the import: the objects concerned are left out and the
    // rest of the sheet is kept.
    Run({
        {"no parts at all",
         SheetBoard("(TITLESHEET)"),
         {},
         [](FreshBoard& b) {
             const TitleSheet* sheet = SheetOf(b);
             ASSERT_NE(sheet, nullptr);
             // An empty TITLESHEET still creates a sheet, with a scale of 1 and no title block.
             // Code that has a sheet must therefore not assume that it has a title block.
             EXPECT_DOUBLE_EQ(sheet->scaleValue, 1.0);
             EXPECT_EQ(sheet->GetTitleBlock(), nullptr);
         }},
        {"frame, zones and title block",
         SheetBoard(
             "(TITLESHEET \"T\" 2 (OFFSET 20 30) (BORDER (ISVISIBLE TRUE) (HEIGHT 800) (WIDTH 900) "
             "(OFFSET 10 10)) (ZONES (ISVISIBLE TRUE) (TEXTSTYLEREF \"(Default)\") "
             "(HORIZONTALZONES 4 (NUMDIRECTION ASCENDING) (NUMTYPE ALPHABETIC)) "
             "(VERTICALZONES 3 (NUMDIRECTION DESCENDING) (NUMTYPE NUMERIC))) "
             "(LINE (PT 100 100) (PT 500 100)) (LINE (PT 0 200) (PT 500 200)) "
             "(REFPOINT (PT 300 300)) "
             "(ATTR \"Hidden\" \"far\" (PT 2000 2000) (TEXTSTYLEREF \"(Default)\")) "
             "(ATTR \"Shown\" \"far\" (PT 2000 2000) (ISVISIBLE TRUE) "
             "(TEXTSTYLEREF \"(Default)\")))"),
         {"not inside the workspace", "cannot be on a title sheet"},
         [](FreshBoard& b) {
             const TitleSheet* sheet = SheetOf(b);
             ASSERT_NE(sheet, nullptr);
             EXPECT_EQ(sheet->name, "T");
             EXPECT_DOUBLE_EQ(sheet->scaleValue, 2.0);
             // The offset right after the scale belongs to the title block: 20 * 2540 = 50800. The
             // border has an offset of its own, 10 10, and mixing up the two would give 25400.
             EXPECT_EQ(sheet->titleBlockOffsetX, 50800);
             EXPECT_EQ(sheet->frameWidth, 2286000);
             EXPECT_EQ(sheet->showBorder, 1);
             EXPECT_EQ(sheet->showZones, 1);
             EXPECT_EQ(sheet->horizontalZones.count, 4);
             // The two directions use opposite settings. Horizontal zones are alphabetic and
             // ascending, which gives letters and order 1; vertical zones are numeric and
             // descending, which gives numbers and order 2.
             EXPECT_EQ(sheet->horizontalZones.labelKind, TitleSheet::kLetters);
             EXPECT_EQ(sheet->horizontalZones.order, 1);
             EXPECT_EQ(sheet->verticalZones.labelKind, TitleSheet::kNumbers);
             EXPECT_EQ(sheet->verticalZones.order, 2);
             // The line on the workspace's edge is left out, as are the reference point and
             // the shown attribute outside the workspace; the hidden one stays.
             ASSERT_NE(sheet->GetTitleBlock(), nullptr);
             const std::vector<DrawObj*>& kept = sheet->GetTitleBlock()->GetMembers();
             // Five objects go in and two remain: the line from 100, 100 to 500, 100 and the
             // hidden attribute. They keep their order, so the attribute is at index 1, and its
             // kind is asserted before the cast that relies on it.
             ASSERT_EQ(kept.size(), 2u);
             ASSERT_EQ(kept[1]->GetKind(), ObjKind::kAttr);
             EXPECT_EQ(static_cast<const Attr*>(kept[1])->GetName(), "Hidden");
         }},
    });
}

std::vector<DrawTable*> TablesOf(FreshBoard& b) {
    // A missing layer or one without a locator gives an empty list, so callers see the same result
    // as for a layer that holds no tables.
    std::vector<DrawTable*> found;
    Layer* layer = b.design.GetPcbLayerMgr()->GetLayer(10);
    if (layer == nullptr || layer->GetLocator() == nullptr) {
        return found;
    }
    // The list of kinds ends with 0, which tells the iterator where to stop; without it the
    // iterator would read past the array.
    const int32_t kinds[] = {ObjKind::kDrawTable, 0};
    LocIter iter(layer->GetLocator());
    for (DrawObj* obj = iter.StartAll(kinds); obj != nullptr; obj = iter.Next()) {
        // The unchecked cast is justified by the filter above, which lets through only draw
        // tables. Widening the kinds would break it.
        found.push_back(static_cast<DrawTable*>(obj));
    }
    return found;
}

// Like OnlyRoom, this records a failure and returns null when the count is not one, and gives the
// count in the message. Callers must still check the pointer.
DrawTable* OnlyTable(FreshBoard& b) {
    const std::vector<DrawTable*> tables = TablesOf(b);
    if (tables.size() != 1) {
        ADD_FAILURE() << tables.size() << " tables";
        return nullptr;
    }
    return tables[0];
}

std::string Table(const std::string& kind, const std::string& info,
                  const std::string& style = "(Default)") {
    // Position, title and style are the same for all kinds, so a case varies only what it is
    // about. The information may be empty, which leaves the table with the defaults of its kind.
    return "(TABLE " + kind + " (PT 100 200) (TITLE \"Notes\") (TEXTSTYLEREF \"" + style +
           "\") " + info + ")";
}

// Two limits in one text: a precision of 9, more than a table takes, and a column with a title and
// a width but no rows.
const std::string kDrillInfo =
    "(DRILLTABLEINFO (UNITS MM) (DIMPRECISION 9) (COLUMN (TITLE \"Finish\") (COLUMNWIDTH 12) "
    "(ROW \"gold\") (ROW \"tin\")) (COLUMN (TITLE \"Empty\") (COLUMNWIDTH 3)))";

TEST_F(TextRoomSettingsTest, Tables) {
    // These rows stay readable whatever is wrong with a table. Power, net index and spare gate
    // tables are dropped with a message, a table with the wrong information keeps its place but
    // not the information, and an unknown text style is replaced by an existing one.
    Run({
        {"a note table",
         Board(Table("NOTETABLE", "(NOTETABLEINFO (NUMDIRECTION DESCENDING) (COLUMNWIDTH 40))")),
         {},
         [](FreshBoard& b) {
             auto* table = dynamic_cast<NoteDrawTbl*>(OnlyTable(b));
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->tableType, DrawTable::kNoteTable);
             EXPECT_EQ(table->noteKind, 0);
             // Descending numbering is stored as 0 in the ascending flag. The value 40 below is
             // the column width from the file, which the note table uses as its wrap width.
             EXPECT_EQ(table->ascending, 0);
             EXPECT_EQ(table->wrapWidth, 40);
             EXPECT_EQ(table->title, "Notes");
             EXPECT_EQ(table->GetOrigin(), AppPoint(254000, 508000));
             // The file gives this table no width, so the line is 10 mils wide by default, 10 *
             // 2540 = 25400.
             EXPECT_EQ(table->lineWidth, 25400);
             EXPECT_EQ(table->GetLayer(), 10);
             // The placeholder stands until the notes fill the table.
             EXPECT_FALSE(table->GetMembers().empty());
         }},
        {"a revision-note table without information",
         Board(Table("REVISIONNOTETABLE", "")),
         {},
         [](FreshBoard& b) {
             auto* table = dynamic_cast<NoteDrawTbl*>(OnlyTable(b));
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->tableType, DrawTable::kRevisionNoteTable);
             EXPECT_EQ(table->noteKind, 1);
             // Without an information block the wrap width is 80. The same number shows up below
             // when the block was of the wrong kind and had to be ignored.
             EXPECT_EQ(table->wrapWidth, 80);
         }},
        {"a drill table with its columns",
         Board(Table("DRILLTABLE", kDrillInfo)),
         {},
         [](FreshBoard& b) {
             auto* table = dynamic_cast<DrillSymTbl*>(OnlyTable(b));
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(table->unit, DrillSymTbl::kMillimetres);
             // The file asks for 9 decimals and the table holds the value at 3, while a precision
             // of 0 gives a message in the checks above.
             EXPECT_EQ(table->precision, 3);
             // Each column is its title, its rows and its width. The one without rows must be kept
             // with an empty list and not be skipped.
             const std::vector<DrillSymTbl::UserColumn> columns = {
                 {"Finish", {"gold", "tin"}, 12}, {"Empty", {}, 3}};
             EXPECT_EQ(table->GetUserColumns(), columns);
         }},
        {"tables of kinds a board does not keep",
         Board(Table("POWERTABLE", "(POWERTABLEINFO (ALLPINS TRUE) (ALLCOMPONENTS TRUE))") +
               Table("NETINDEXTABLE", "") + Table("SPAREGATETABLE", "")),
         {"cannot be on a board"},
         [](FreshBoard& b) { EXPECT_TRUE(TablesOf(b).empty()); }},
        {"information of the other kind",
         Board(Table("NOTETABLE", kDrillInfo) +
               Table("DRILLTABLE", "(NOTETABLEINFO (NUMDIRECTION ASCENDING) (COLUMNWIDTH 5))")),
         {"does not fit its kind"},
         [](FreshBoard& b) {
             const std::vector<DrawTable*> tables = TablesOf(b);
             // Both tables must still be there, since only their information is dropped. The note
             // table goes back to a wrap width of 80, and the drill table has no user columns and
             // does not take the 5 meant for notes.
             ASSERT_EQ(tables.size(), 2u);
             for (DrawTable* table : tables) {
                 if (auto* notes = dynamic_cast<NoteDrawTbl*>(table)) {
                     EXPECT_EQ(notes->wrapWidth, 80);
                 } else {
                     auto* drill = dynamic_cast<DrillSymTbl*>(table);
                     ASSERT_NE(drill, nullptr);
                     EXPECT_TRUE(drill->GetUserColumns().empty());
                 }
             }
         }},
        {"an unknown text style",
         Board(Table("NOTETABLE", "", "nope")),
         {"The text style nope is not defined"},
         [](FreshBoard& b) {
             DrawTable* table = OnlyTable(b);
             ASSERT_NE(table, nullptr);
             // The name of the style is lost, but the table ends up with an index that is not
             // negative, so later code can use it as a style index.
             EXPECT_GE(table->textStyleIndex, 0);
         }},
    });
}

TEST_F(TextRoomSettingsTest, TablesWrittenBackReadAsTheyWere) {
    // The revision-note table sets width, rotation and flip, all away from their defaults, so
    // losing one on the way out or in is seen. Its title holds quotes, escaped in the file, which
    // makes the writer escape them again for the text to be readable.
    const std::string file =
        std::string(kHeader) +
        Board("(TABLE REVISIONNOTETABLE (PT 100 200) (WIDTH 20) (ROTATION 90) (ISFLIPPED TRUE) "
              "(TITLE \"Rev \\\"A\\\"\") (TEXTSTYLEREF \"(Default)\") (NOTETABLEINFO "
              "(NUMDIRECTION DESCENDING) (COLUMNWIDTH 40))) "
              "(TABLE DRILLTABLE (PT 300 50) (TITLE \"Holes\") (TEXTSTYLEREF \"(Default)\") "
              "(DRILLTABLEINFO (UNITS MM) (DIMPRECISION 2) (COLUMN (TITLE \"Finish\") "
              "(COLUMNWIDTH 12) (ROW \"gold\") (ROW \"tin\"))))");
    FreshBoard first;
    asciitest::AddDesignClearance(first.design);
    asciitest::ImportCleanly(file);
    TextDesignStream out;
    ASSERT_TRUE(WriteTextDesign(first.design, &out, "b.pcb"));
    // The second board takes over as import target once it exists. The first stays alive because
    // its tables are compared with those of the second below.
    FreshBoard second;
    asciitest::ImportCleanly(out.Text());

    // Tables are matched by title so that the order in which the two boards return them does not
    // matter. The return type has to be spelled out because one path returns a table pointer and
    // the other a plain null.
    auto byTitle = [](FreshBoard& b, const std::string& title) -> DrawTable* {
        for (DrawTable* table : TablesOf(b)) {
            if (table->title == title) {
                return table;
            }
        }
        ADD_FAILURE() << "no table " << title << " in\n";
        return nullptr;
    };
    for (const char* title : {"Rev \"A\"", "Holes"}) {
        SCOPED_TRACE(title);
        DrawTable* before = byTitle(first, title);
        DrawTable* after = byTitle(second, title);
        ASSERT_NE(before, nullptr);
        ASSERT_NE(after, nullptr) << out.Text();
        // These lines only show that nothing changed between the boards. A value already lost in
        // the first import would be equal on both sides, so the fixed values further down check
        // against the file.
        EXPECT_EQ(after->tableType, before->tableType);
        EXPECT_EQ(after->GetOrigin(), before->GetOrigin());
        EXPECT_EQ(after->GetRotation(), before->GetRotation());
        EXPECT_EQ(after->GetFlipped(), before->GetFlipped());
        EXPECT_EQ(after->lineWidth, before->lineWidth);
        EXPECT_EQ(after->textStyleIndex, before->textStyleIndex);
        EXPECT_EQ(after->GetBounds(), before->GetBounds());
    }
    auto* notes = dynamic_cast<NoteDrawTbl*>(byTitle(second, "Rev \"A\""));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->noteKind, 1);
    // Rotation is kept in tenths of a degree, so the 90 in the file becomes 900.
    EXPECT_EQ(notes->GetRotation(), 900);
    EXPECT_NE(notes->GetFlipped(), 0);
    // The width of 20 in the file is 20 * 2540 = 50800, and so differs from the 25400 a table has
    // without one.
    EXPECT_EQ(notes->lineWidth, 50800);
    EXPECT_EQ(notes->ascending, 0);
    EXPECT_EQ(notes->wrapWidth, 40);
    auto* drill = dynamic_cast<DrillSymTbl*>(byTitle(second, "Holes"));
    ASSERT_NE(drill, nullptr);
    EXPECT_EQ(drill->unit, DrillSymTbl::kMillimetres);
    EXPECT_EQ(drill->precision, 2);
    const std::vector<DrillSymTbl::UserColumn> columns = {{"Finish", {"gold", "tin"}, 12}};
    EXPECT_EQ(drill->GetUserColumns(), columns);
}

TEST_F(TextRoomSettingsTest, GerberSettings) {
    // Each row pairs a unit with a number format: inches are 0 and millimetres 1, GBR53 is 0 and
    // FLOAT is 2. The second row is written out in full because Gerber() fixes the units and the
    // flags.
    const struct {
        const char* what;
        std::string settings;
        int32_t units;
        int32_t format;
    } cases[] = {
        {"inch, GBR53", Gerber(""), 0, 0},
        {"mm, FLOAT",
         " (GERBERSETTINGS (UNITS MM) (NUMFORMAT FLOAT) (AUTODRAWAPERTURESIZE 10) (OUTPUTPATH "
         "\"g\") "
         "(VIEWLOG TRUE) (AUTOCLEAR FALSE) (G54OPTION TRUE) (USEARCS TRUE) (EMBEDAPERTURES FALSE) "
         "(USEAPERTUREHOLES TRUE) (DRAWROTATED FALSE) (DRAWPOLYGONS FALSE))",
         1, 2},
    };
    for (const auto& c : cases) {
        const int32_t units = c.units;
        const int32_t format = c.format;
        Run({{c.what, Board("", c.settings), {}, [units, format](FreshBoard& b) {
                  GerberMgr* gerber = b.design.GetGerberMgr();
                  ASSERT_NE(gerber, nullptr);
                  EXPECT_EQ(gerber->units, units);
                  EXPECT_EQ(gerber->numberFormat, format);
                  // The size of 10 is read in mils under both units, 10 * 2540 = 25400. As with
                  // the drill tools, the units setting does not apply to it.
                  EXPECT_EQ(gerber->autoDrawApertureSize, 25400);
                  EXPECT_EQ(gerber->GetOutputPath(), "g");
                  EXPECT_EQ(gerber->useArcs, 1);
                  // The units number doubles as the expected flag. The inch row has the option
                  // FALSE and units 0, the millimetre row has it TRUE and units 1, so a new row
                  // must keep the two in step or this check needs its own column.
                  EXPECT_EQ(gerber->g54Option, units);
                  // Left out, polygons are drawn.
                  EXPECT_EQ(gerber->drawPolygons, 1 - units);
              }}});
    }
}

}  // namespace
