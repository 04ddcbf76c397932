// Sheets, placed symbols and drawing objects read from whole schematic text files: which of
// their faults stop the read, and what the grammar hands the builders arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Sch/ascii/SchTextObjects.h"
#include "Sch/ascii/SchTextSheets.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/PowerTbl.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/tables/NetIndexTbl.h"
#include "cmn/database/LocIter.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/shell/WinUtil.h"
#include "etc/ascii/TextImportState.h"
#include "tests/Sch/ascii/SchTextFixture.h"

namespace {

using schtext::SchTextTest;

// A library of one resistor symbol and component, and the instances R1 and R2 of it.
const char* const kLibrary =
    "(LIBRARY \"l\"\n"
    " (TEXTSTYLEDEF \"(Default)\" (FONT (FONTTYPE STROKE) (FONTFAMILY SANSERIF)"
    " (FONTFACE \"QUALITY\") (FONTHEIGHT 80) (STROKEWIDTH 8)))\n"
    " (SYMBOLDEF \"RES\" (ORIGINALNAME \"RES\")\n"
    "  (PIN (PINNUM 1) (PT 0 0) (ROTATION 180) (PINLENGTH 100) (DEFAULTPINDES \"1\"))\n"
    "  (PIN (PINNUM 2) (PT 300 0) (PINLENGTH 100) (DEFAULTPINDES \"2\"))\n"
    "  (ATTR \"RefDes\" \"\" (PT 100 100) (ISVISIBLE TRUE) (TEXTSTYLEREF \"(Default)\")))\n"
    " (COMPDEF \"RESISTOR\" (ORIGINALNAME \"RESISTOR\")\n"
    "  (COMPHEADER (NUMPINS 2) (NUMPARTS 1) (REFDESPREFIX \"R\"))\n"
    "  (COMPPIN \"1\" (PARTNUM 1) (SYMPINNUM 1) (GATEEQ 0) (PINEQ 0))\n"
    "  (COMPPIN \"2\" (PARTNUM 1) (SYMPINNUM 2) (GATEEQ 0) (PINEQ 0))\n"
    "  (ATTACHEDSYMBOL (PARTNUM 1) (ALTTYPE NORMAL) (SYMBOLNAME \"RES\"))))\n"
    "(NETLIST \"n\" (COMPINST \"R1\" (COMPREF \"RESISTOR\")) (COMPINST \"R2\" (COMPREF \"RESISTOR\")))\n";

// Each test splices sheet text into a complete file, reads it with the importer, and checks the
// return value, the log, the counters and the objects found through the sheet's location index.
// Tests that inspect the result read into the fixture's schematic through ParseSheets or Parse;
// the table-driven ones take a new design for each case, so cases can't disturb one another. Nets
// are added by inserting text after the last component instance of the assembled file. The log and
// the counters belong to the fixture and outlive both kinds of design.
class SchTextSheetFilesTest : public SchTextTest {
protected:
    // The order is header, library and netlist, then the design block, so definitions and
    // instances are read before the sheets that name them. The sheets go in just before the
    // parenthesis that closes SCHEMATICDESIGN and must therefore be balanced themselves.
    static std::string File(const std::string& sheets) {
        return schtext::Header() + kLibrary +
               "(SCHEMATICDESIGN \"d\" (SCHDESIGNHEADER (WORKSPACESIZE 11000 8500)"
               " (GRIDDFNS) (DESIGNINFO))\n" +
               sheets + ")\n";
    }
    // The library, then a design block of the sheets given.
    int32_t ParseSheets(const std::string& sheets) { return Parse(File(sheets)); }
    // The same into a schematic of its own.
    int32_t ParseFresh(const std::string& sheets) {
        // This design ends with the function, so a caller can check only the returned status, the
        // log and the counters, never the objects that were read.
        test::NewSchematic fresh;
        const std::string text = File(sheets);
        // Emptied first so that a message found afterwards can't come from an earlier case. The
        // importer takes over the StringLog, but the text goes to the fixture's string, which is
        // still there after the call.
        log.clear();
        return ImportSchTextFromMemory(*fresh.design, text.data(), text.size(),
                                       std::make_unique<schtext::StringLog>(&log), &errors,
                                       &warnings);
    }
    // Number 1 matches the default sheet of OnSheet, so what is wrapped here can be looked up
    // without naming a sheet.
    static std::string Sheet1(const std::string& objects) {
        return "(SHEET \"Main\" (SHEETNUM 1)\n" + objects + ")\n";
    }
    // Compares only the text in front of the first placeholder, since the log holds the formatted
    // message: a resource "Sheet %d is used" would be sought as "Sheet ". Without a '%', find
    // gives npos and substr keeps the whole text. A resource that fails to load counts as not
    // logged.
    bool LoggedId(uint32_t id) const {
        const std::string text = LoadResString(id);
        return !text.empty() && Logged(text.substr(0, text.find('%')));
    }
    // The cast to T is unchecked, so the kind asked for must be one whose objects really are T;
    // DrawObj fits any kind. The pointers are borrowed from the design and end with it.
    template <typename T>
    std::vector<T*> OnSheet(int32_t kind, int16_t sheet = 1) {
        std::vector<T*> found;
        // The list ends at the 0, which is why 0 can't be a kind and is free to mean "no filter".
        // It is declared outside the loop so that it lives as long as the iteration.
        const int32_t kinds[] = {kind, 0};
        LocIter it(SchNetMgr::SheetIndex(sheet));
        // Kind 0: every kind.
        for (DrawObj* obj = it.StartAll(kind != 0 ? kinds : nullptr); obj != nullptr;
             obj = it.Next()) {
            found.push_back(static_cast<T*>(obj));
        }
        return found;
    }
};

TEST_F(SchTextSheetFilesTest, FaultsThatStopTheRead) {
    struct Case {
        const char* what;
        std::string sheets;
        uint32_t message;
    };
    // Left open on purpose: each case adds its own part number, the point and the closing
    // parenthesis.
    const std::string symbol = "(SYMBOL (SYMBOLREF \"RES\") (REFDESREF \"R1\") ";
    // One fault for each case. The clash uses number 2 because a new design already has a sheet 1,
    // which a file may rename without an error. Part 5001 is the first above the accepted range of
    // 0 to 5000.
    const Case cases[] = {
        {"number taken", "(SHEET \"A\" (SHEETNUM 2))\n(SHEET \"B\" (SHEETNUM 2))\n",
         kTextSheetNumberTaken},
        {"number 0", "(SHEET \"A\" (SHEETNUM 0))\n", kTextSheetRefused},
        {"number 1000", "(SHEET \"A\" (SHEETNUM 1000))\n", kTextSheetRefused},
        {"part past the part bits", Sheet1(symbol + "(PARTNUM 5001) (PT 1000 1000))"),
         kTextOutOfMemory},
        {"negative part", Sheet1(symbol + "(PARTNUM -1) (PT 1000 1000))"), kTextOutOfMemory},
        {"no definition",
         Sheet1("(SYMBOL (SYMBOLREF \"CAP\") (REFDESREF \"R1\") (PARTNUM 1) (PT 1000 1000))"),
         kTextSymbolWithoutDefinition},
        {"unknown net of a line",
         Sheet1("(WIRE (LINE (PT 1000 1000) (PT 2000 1000) (NETNAMEREF \"NONE\")))"),
         kTextLineNetUnknown},
        {"drill table, then a line",
         Sheet1("(TABLE DRILLTABLE (PT 1000 1000) (TITLE \"D\") (TEXTSTYLEREF \"(Default)\"))\n"
                "(LINE (PT 1000 3000) (PT 2000 3000))"),
         kTextDrillTableInSchematic},
    };
    for (const Case& c : cases) {
        // A stopped read returns 1, a completed one 0. The new design matters here: sheet 2 of the
        // first case would otherwise still be there for the cases after it.
        EXPECT_EQ(ParseFresh(c.sheets), 1) << c.what << "\n" << log;
        EXPECT_TRUE(LoggedId(c.message)) << c.what << "\n" << log;
    }
}

TEST_F(SchTextSheetFilesTest, ShapesPlacedAtTheEndOfTheNumberRangeAreLeftOut) {
    // Saturated coordinates: a shape placed, turned or mirrored there would leave the range.
    const std::string far = "(PT 2000000000 -2000000000)";
    // At 2540 units to the mil, a 32-bit coordinate ends near 845,000 mil, so 2000000000 is far
    // beyond it. Each object also carries a turn, a flip or a radius where its kind allows,
    // because that arithmetic is what could overflow. The read must still return 0: an object left
    // out doesn't stop it.
    ASSERT_EQ(ParseSheets(Sheet1(
                  "(SYMBOL (SYMBOLREF \"RES\") (REFDESREF \"R1\") (PARTNUM 1) " + far +
                  " (ROTATION 90) (ISFLIPPED TRUE))\n"
                  "(PORT " + far + " (PORTTYPE NOANGLE_SGL_HORZ) (ROTATION 90))\n"
                  "(PIN (PINNUM 1) " + far + " (ROTATION 90))\n"
                  "(ARC " + far + " (RADIUS 100) (STARTANGLE 0) (SWEEPANGLE 90) (WIDTH 10))\n"
                  "(LINE (PT 2000000000 0) (PT -2000000000 0) (ISFLIPPED TRUE))\n"
                  "(TABLE NOTETABLE " + far + " (ROTATION 90) (TITLE \"N\") (TEXTSTYLEREF \"(Default)\"))\n")),
              0)
        << log;
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(LoggedId(kTextOutsideWorkspace));
    // Asks for every kind, so a remnant of another kind than the six in the file would be found
    // too.
    EXPECT_TRUE(OnSheet<DrawObj>(0).empty());
}

// A three-point arc keeps the fixed state of its file; a centred arc's is read and dropped.
TEST_F(SchTextSheetFilesTest, AThreePointArcIsFixedAsItsFileSays) {
    ASSERT_EQ(ParseSheets(Sheet1(
                  "(TRIPLEPOINTARC (PT 1000 1000) (PT 1100 1000) (PT 900 1000) (WIDTH 10)"
                  " (ISFIXED TRUE))\n"
                  "(TRIPLEPOINTARC (PT 3000 1000) (PT 3100 1000) (PT 2900 1000) (WIDTH 10))\n"
                  "(ARC (PT 5000 1000) (RADIUS 100) (STARTANGLE 0) (SWEEPANGLE 90) (WIDTH 10)"
                  " (ISFIXED TRUE))\n")),
              0)
        << log;
    std::vector<bool> fixed;
    for (DrawObj* arc : OnSheet<DrawObj>(ObjKind::kArc)) {
        fixed.push_back(arc->IsFixed());
    }
    // The location index promises no file order, so the flags are sorted, false before true.
    // Comparing whole vectors also checks that exactly three arcs arrived.
    std::sort(fixed.begin(), fixed.end());
    EXPECT_EQ(fixed, (std::vector<bool>{false, false, true}));
}

TEST_F(SchTextSheetFilesTest, SymbolsTurnOnlyByPositiveRotationsAndAreNamedByTheirPart) {
    ASSERT_EQ(ParseSheets(Sheet1(
                  "(SYMBOL (SYMBOLREF \"RES\") (REFDESREF \"R1\") (PARTNUM 1) (PT 1000 1000)"
                  " (ROTATION -90))\n"
                  "(SYMBOL (SYMBOLREF \"RES\") (REFDESREF \"R2\") (PARTNUM 1) (PT 3000 1000)"
                  " (ROTATION 270))\n")),
              0)
        << log;
    std::vector<Symbol*> symbols = OnSheet<Symbol>(ObjKind::kSymbol);
    ASSERT_EQ(symbols.size(), 2u);
    for (Symbol* symbol : symbols) {
        const std::string name = symbol->GetRefDes().value_or("");
        // The file gives degrees and the symbol holds tenths, so 270 becomes 2700, while -90 is
        // ignored and leaves 0. The name must be exactly "R1" for the first branch: a component of
        // one part adds no part suffix.
        EXPECT_EQ(symbol->GetRotation(), name == "R1" ? 0 : 2700) << name;
        // The type name comes from the component definition, not from the symbol, which is called
        // "RES".
        EXPECT_EQ(symbol->GetTypeName().value_or(""), "RESISTOR");
    }
    EXPECT_EQ(errors, 0);
}

TEST_F(SchTextSheetFilesTest, TablesTakeTheirBlocksFromTheGrammar) {
    ASSERT_EQ(ParseSheets(Sheet1(
                  "(TABLE POWERTABLE (PT 1000 1000) (TITLE \"P\") (TEXTSTYLEREF \"(Default)\")"
                  " (POWERTABLEINFO (ALLPINS FALSE) (ALLCOMPONENTS TRUE (REFDESPREFIX \"IC\"))))\n"
                  "(TABLE NETINDEXTABLE (PT 5000 1000) (TITLE \"N\") (TEXTSTYLEREF \"(Default)\")"
                  " (NUMMAJORCOLUMNS 0))\n")),
              0)
        << log;
    std::vector<DrawObj*> tables = OnSheet<DrawObj>(ObjKind::kDrawTable);
    ASSERT_EQ(tables.size(), 2u);
    for (DrawObj* table : tables) {
        // Both tables are stored under the same object kind, so only the dynamic type tells them
        // apart. The assertion in the other branch catches a table of a third type.
        if (auto* power = dynamic_cast<PowerTbl*>(table)) {
            // The field has the opposite sense of the keyword: ALLPINS FALSE gives hiddenOnly 1.
            // The filter comes from the REFDESPREFIX nested in ALLCOMPONENTS.
            EXPECT_EQ(power->hiddenOnly, 1);
            EXPECT_EQ(power->allComponents, 1);
            EXPECT_EQ(power->filter, "IC");
        } else {
            auto* index = dynamic_cast<NetIndexTbl*>(table);
            ASSERT_NE(index, nullptr);
            // The file asks for 0 major columns; the count is raised to 1, so the table keeps at
            // least one group.
            EXPECT_EQ(index->columnGroups, 1);
        }
    }
}

// A net that names one pin twice joins it once; a table fills once the nets are joined, from
// the whole design: a power table of every pin lists the components of the power nets only.
TEST_F(SchTextSheetFilesTest, APinNamedTwiceJoinsItsNetOnceAndTablesFillAtTheEnd) {
    std::string text = File(Sheet1(
        "(SYMBOL (SYMBOLREF \"RES\") (REFDESREF \"R1\") (PARTNUM 1) (PT 1000 1000))\n"
        "(TABLE POWERTABLE (PT 5000 1000) (TITLE \"P\") (TEXTSTYLEREF \"(Default)\")"
        " (POWERTABLEINFO (ALLPINS TRUE) (ALLCOMPONENTS TRUE)))\n"));
    const std::string instances = "(COMPINST \"R2\" (COMPREF \"RESISTOR\"))";
    // The new text lands behind R2 and in front of the parenthesis that closes NETLIST, so the net
    // belongs to that block. The position depends on the searched string being spelled exactly as
    // in kLibrary; change the two together.
    text.insert(text.find(instances) + instances.size(),
                " (NET \"A\" (NODE \"R1\" \"1\") (NODE \"R1\" \"1\"))");
    ASSERT_EQ(Parse(text), 0) << log;
    SchNet* net = schematic.design->GetSchNetMgr()->GetSchNet(1);
    ASSERT_NE(net, nullptr);
    // Two NODE entries for pin 1 of R1 leave one node.
    EXPECT_EQ(net->GetNodeCount(), 1);
    std::vector<PowerTbl*> tables = OnSheet<PowerTbl>(ObjKind::kDrawTable);
    ASSERT_EQ(tables.size(), 1u);
    // While the net still named its nodes it counted as a power net.
    EXPECT_EQ(tables[0]->rowCount, 0);
}

// A symbol the read leaves out (a coordinate past the 32-bit range puts it outside the
// workspace) takes its pins out of the nets that name them: they keep the placed pins alone.
TEST_F(SchTextSheetFilesTest, ASymbolLeftOutTakesItsPinsOutOfTheNets) {
    // 4294967296 is 2 to the 32nd, whose low 32 bits are all zero: a value simply cut to 32 bits
    // would become 0 and no longer be seen as far away. R2 is placed normally, so each net has one
    // pin that must survive.
    std::string text = File(Sheet1(
        "(SYMBOL (SYMBOLREF \"RES\") (REFDESREF \"R1\") (PARTNUM 1) (PT 1000mil 4294967296mil))\n"
        "(SYMBOL (SYMBOLREF \"RES\") (REFDESREF \"R2\") (PARTNUM 1) (PT 1000 1000))\n"));
    const std::string instances = "(COMPINST \"R2\" (COMPREF \"RESISTOR\"))";
    text.insert(text.find(instances) + instances.size(),
                " (NET \"A\" (NODE \"R1\" \"1\") (NODE \"R2\" \"1\"))"
                " (NET \"B\" (NODE \"R1\" \"2\") (NODE \"R2\" \"2\"))");
    ASSERT_EQ(Parse(text), 0) << log;
    EXPECT_EQ(errors, 0) << log;
    EXPECT_TRUE(LoggedId(kTextOutsideWorkspace)) << log;
    ASSERT_EQ(OnSheet<Symbol>(ObjKind::kSymbol).size(), 1u);
    SchNetMgr& nets = *schematic.design->GetSchNetMgr();
    for (const char* name : {"A", "B"}) {
        auto* net = dynamic_cast<SchNet*>(nets.FindNet(name));
        ASSERT_NE(net, nullptr) << name;
        EXPECT_EQ(net->GetNodeCount(), 1) << name;
        for (DrawObj* node = net->FirstNode(); node != nullptr; node = net->NextNode()) {
            // Checks that the remaining node is a placed pin and not an entry that still only
            // names one.
            EXPECT_EQ(node->GetKind(), ObjKind::kPin) << name;
        }
    }
}

TEST_F(SchTextSheetFilesTest, SheetTitleSheetAndOrderFromTheFile) {
    ASSERT_EQ(ParseSheets("(SHEET \"Main\" (SHEETNUM 1)\n"
                          " (TITLESHEET (ZONES (ISVISIBLE TRUE) (TEXTSTYLEREF \"(Default)\")"
                          " (HORIZONTALZONES 8 (NUMDIRECTION ASCENDING) (NUMTYPE NUMERIC))"
                          " (VERTICALZONES 4 (NUMDIRECTION DESCENDING) (NUMTYPE ALPHABETIC)))"
                          " (ATTR \"" + LoadResString(kTextTitleSheetNameAttr) +
                          "\" \"Control\" (PT 1000 1000) (ISVISIBLE TRUE) (TEXTSTYLEREF \"(Default)\"))))\n"
                          "(SHEET \"Two\" (SHEETNUM 2))\n"
                          "(SHEET \"Three\" (SHEETNUM 3) (SHEETORDERNUM 40))\n"
                          "(SHEET \"Four\" (SHEETNUM 4) (SHEETORDERNUM 2))\n"),
              0)
        << log;
    SheetMgr& sheets = schematic.Sheets();
    EXPECT_STREQ(sheets.GetSheet(1)->NameText(), "Main");
    const TitleSheet* title = sheets.GetSheet(1)->GetTitleSheet();
    ASSERT_NE(title, nullptr);
    // The name is taken from an attribute, recognised by a name held in the string resources; the
    // text above loads that resource instead of spelling it out.
    EXPECT_EQ(title->name, "Control");
    EXPECT_EQ(title->horizontalZones.count, 8);
    // Label kind 2 stands for numbers and 1 for letters; order 1 is ascending and 2 descending.
    EXPECT_EQ(title->horizontalZones.labelKind, 2);
    EXPECT_EQ(title->horizontalZones.order, 1);
    EXPECT_EQ(title->verticalZones.labelKind, 1);
    EXPECT_EQ(title->verticalZones.order, 2);
    // Sheets 1 and 2 give no position and follow each other. Sheet 3 asks for 40, past the end,
    // and goes last: 1, 2, 3. Sheet 4 asks for position 2 and pushes the others back: 1, 4, 2, 3.
    // Entry 0 stays in front.
    EXPECT_EQ(schematic.Order(5), (std::vector<int>{0, 1, 4, 2, 3}));
}

// A bus cut where two wires reach it: a piece between cuts keeps its place when it is longer
// than half the bus's width, and is taken for covered by its neighbour when shorter: the bus
// then holds one piece fewer, with an entry inside the piece that took its place.
TEST_F(SchTextSheetFilesTest, ABusPieceWithinHalfABusWidthOfItsNeighbourGoes) {
    struct Case {
        int32_t secondCut;  // mil
        size_t pieces;
    };
    // The first cut is fixed at 2000, so the middle piece is 40 mil long in one case and 14 in the
    // other. Half the bus's width lies between the two lengths.
    for (const Case c : {Case{2040, 3}, Case{2014, 2}}) {
        const std::string y = std::to_string(c.secondCut);
        // Three bus pieces meet end to end at 2000 and at y, and a wire with a lead starts at each
        // meeting point.
        const std::string sheet =
            "(SHEET \"S\" (SHEETNUM 1)\n"
            " (BUS \"D\" (PT 1200 1000) (PT 1200 2000))\n"
            " (BUS \"D\" (PT 1200 2000) (PT 1200 " + y + "))\n"
            " (BUS \"D\" (PT 1200 " + y + ") (PT 1200 3000))\n"
            " (WIRE (LINE (PT 1200 2000) (ENDSTYLE RIGHTLEAD) (PT 2000 2000) (NETNAMEREF \"A\")))\n"
            " (WIRE (LINE (PT 1200 " + y + ") (ENDSTYLE RIGHTLEAD) (PT 2000 " + y + ") (NETNAMEREF \"B\"))))\n";
        const std::string file = schtext::Header() + "(LIBRARY \"l\")\n" +
                                 "(NETLIST \"n\" (NET \"A\") (NET \"B\"))\n"
                                 "(SCHEMATICDESIGN \"d\" (SCHDESIGNHEADER (WORKSPACESIZE 11000 8500)"
                                 " (GRIDDFNS) (DESIGNINFO))\n" +
                                 sheet + ")\n";
        // Lives for the whole loop body because the bus and its pieces are read from it below.
        test::NewSchematic fresh;
        ASSERT_EQ(ImportSchTextFromMemory(*fresh.design, file.data(), file.size(),
                                          std::make_unique<schtext::StringLog>(&log), &errors,
                                          &warnings),
                  0)
            << log;
        BusNet* bus = fresh.design->GetSchNetMgr()->FindBusNetByName("D");
        ASSERT_NE(bus, nullptr);
        size_t pieces = 0;
        for (Wire* piece = bus->FirstSegment(); piece != nullptr; piece = bus->NextSegment()) {
            ++pieces;
        }
        EXPECT_EQ(pieces, c.pieces) << c.secondCut;
        // The number of entries is the same in both cases: losing a piece must not lose the entry
        // of the wire that reached it.
        EXPECT_EQ(bus->Entries().size(), 2U) << c.secondCut;
    }
}

}  // namespace
