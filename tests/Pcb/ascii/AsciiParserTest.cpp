// The parser engine and the grammar: the first syntax error ends the parse with one line, the
// stack limit, a scanner overflow without a second error, and which files the format accepts:
// the skeleton's order, every construct in its place, runs of mixed objects, empty bodies.
#include "etc/ascii/AsciiParse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Pcb/ascii/AsciiFixture.h"

namespace {

using asciitest::AsciiTest;
using asciitest::DataPath;
using asciitest::kHeader;
using asciitest::ReadFile;

// A board design of the least it must hold, with the text before and after its multi-layer
// objects and the objects.
std::string Board(const std::string& beforeMultilayer, const std::string& after = "",
                  const std::string& objects = "") {
    return "(PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 1000 1000) (GRIDDFNS) (DESIGNINFO))" +
           beforeMultilayer + " (MULTILAYER" + objects + ")" + after + ")";
}

// The construct that starts at the opener's first place in the text, up to its parenthesis.
size_t ConstructEnd(const std::string& text, size_t start) {
    int depth = 0;
    bool quoted = false;
    for (size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return i + 1;
        }
    }
    return std::string::npos;
}

// The first place of the opener as a whole word.
size_t FindOpener(const std::string& text, const std::string& opener) {
    for (size_t at = text.find(opener); at != std::string::npos; at = text.find(opener, at + 1)) {
        const char next = at + opener.size() < text.size() ? text[at + opener.size()] : ' ';
        if (next == ' ' || next == '\n' || next == ')' || next == '\r') {
            return at;
        }
    }
    return std::string::npos;
}

// The log without the lines of objects the board refused (error 5339) and of the netlist's nodes
// left without those objects' pads: which kinds a layer takes is the board's matter, not the
// grammar's.
std::string WithoutRefusedObjects(const std::string& log) {
    std::string kept;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        end = end == std::string::npos ? log.size() : end + 1;
        const std::string line = log.substr(start, end - start);
        if (line.find("cannot be added to layer") == std::string::npos &&
            line.find("has no pad; it is left out") == std::string::npos) {
            kept += line;
        }
        start = end;
    }
    return kept;
}

class AsciiParserTest : public AsciiTest {};

TEST_F(AsciiParserTest, EmptyFileIsOneSyntaxErrorOnLineOne) {
    EXPECT_EQ(Parse(""), 1);
    EXPECT_EQ(log, "Error, line 1: Syntax error\n");
    EXPECT_EQ(errors, 1);
}

TEST_F(AsciiParserTest, FirstWrongTokenEndsTheParseWithOneErrorAtItsLine) {
    const std::string valid = std::string(kHeader) + Board("");
    ASSERT_EQ(Parse(valid), 0) << log;
    EXPECT_EQ(log, "");

    // One token too many, on line 5.
    EXPECT_EQ(Parse(valid + "\n\n(PAD"), 1);
    EXPECT_EQ(log, "Error, line 5: Syntax error\n");

    // A misspelt keyword; nothing after it is read (the overlong word would overflow).
    EXPECT_EQ(Parse(std::string(kHeader) + "(LIBRARY \"l\"\n(PADSTYLEDEFF \"p\"" +
                    std::string(3000, 'A')),
              1);
    EXPECT_EQ(log, "Error, line 4: Syntax error\n");
}

TEST_F(AsciiParserTest, TokenOverflowStopsWithoutASecondError) {
    EXPECT_EQ(ParseBody("(LIBRARY \"" + std::string(10, 'n') + "\" " + std::string(2100, 'A')),
              1);
    EXPECT_EQ(log, "Error, line 3: Token buffer overflow\n");
    EXPECT_EQ(errors, 1);
}

TEST_F(AsciiParserTest, DrawOrdersNestThirtyDeepButEightyOverflowTheStack) {
    for (const bool print : {false, true}) {
        auto nested = [print](int levels) {
            const std::string item = print ? "(PRINTPLANELAYERDRAWORDERITEM (LAYERNUMREF 1) "
                                           : "(DISPLAYSIGNALLAYERDRAWORDERITEM (LAYERNUMREF 2) ";
            std::string text;
            for (int i = 0; i < levels; ++i) {
                text += item;
            }
            text += "(DRAWORDERITEM \"Pads\")";
            return text + std::string(static_cast<size_t>(levels), ')');
        };
        auto file = [&](int levels) {
            const std::string order =
                print ? " (PCBPRINTSETTINGS (PRINTQUEUEENTRY \"p\" (PRINTDRAWORDER (ISCUSTOM TRUE) " +
                            nested(levels) + ")))"
                      : " (DISPLAYDRAWORDER (ISCUSTOM TRUE) (AUTOORDERCURRENTLAYER TRUE) "
                        "(AUTOORDERSILKSCREEN FALSE) " +
                            nested(levels) + ")";
            return std::string(kHeader) + Board("", order);
        };
        EXPECT_EQ(Parse(file(30)), 0) << log;
        EXPECT_EQ(Parse(file(80)), 1);
        EXPECT_EQ(log, "Error, line 3: Parser stack overflow\n");
        EXPECT_EQ(errors, 1);
    }
}

TEST_F(AsciiParserTest, FileSkeletonAndConstructOrder) {
    struct Case {
        std::string file;
        bool accepted;
    };
    const std::string header = kHeader;
    const std::string lib = "(LIBRARY \"l\")";
    const std::string net = "(NETLIST \"n\")";
    const std::string sch =
        "(SCHEMATICDESIGN \"s\" (SCHDESIGNHEADER (WORKSPACESIZE 1 1) (GRIDDFNS) (DESIGNINFO)))";
    auto pad = [](const std::string& items) {
        return "(LIBRARY \"l\" (PADSTYLEDEF \"p\" (HOLEDIAM 30) (PADSHAPE (LAYERTYPE SIGNAL) "
               "(PADSHAPETYPE ELLIPSE) (OUTSIDEDIAM 60) (INSIDEDIAM 0))))" +
               Board("", "", " (PAD (PADNUM 1) (PADSTYLEREF \"p\") (PT 500 500)" + items + ")");
    };
    const Case cases[] = {
        {"OMBRIX_ASCII \"t\" (ASCIIHEADER (ASCIIVERSION 3 5) (FILEUNITS MM))", true},
        {"morvelpro_ascii \"t\" (asciiheader (asciiversion 3 5) (fileunits mil))", true},
        {"(OMBRIX_ASCII \"t\" (ASCIIHEADER (ASCIIVERSION 3 5) (FILEUNITS MM))", false},
        {"OMBRIX_ASCII \"t\" (ASCIIHEADER (ASCIIVERSION 3 5))", false},
        {header + lib + net + Board(""), true},
        {header + net + lib, false},
        {header + Board("") + lib, false},
        {header + Board("") + sch, false},
        // A schematic design is read no further than its header.
        {header + sch, false},
        {header + "(PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 1 1) (GRIDDFNS) (DESIGNINFO)))",
         false},
        {header + Board("", " (LAYERDEF \"Top\" (LAYERNUM 1) (LAYERTYPE SIGNAL))"), false},
        {header + Board(" (LAYERDEF \"Top\" (LAYERNUM 1) (LAYERTYPE SIGNAL))"), true},
        {header + Board("", " (PROGRAMSTATE (GRIDSTATE (CURRENTABSGRID \"1\") (CURRENTRELGRID "
                            "\"1\") (ISABSOLUTEGRID TRUE) (ISDOTTEDGRID TRUE) (ISVISIBLEGRID TRUE) "
                            "(ISPROMPTFORREL TRUE)) (ECOSTATE (ECORECORDING FALSE))) (LAYERPAIRS)"),
         true},
        {header + Board("", " (LAYERPAIRS) (PROGRAMSTATE)"), false},
        {header + pad(" (ROTATION 90) (ISFLIPPED TRUE)"), true},
        {header + pad(" (ISFLIPPED TRUE) (ROTATION 90)"), false},
        {header + "PCBDESIGN", false},
        {header + "(PCBPOLY", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Parse(c.file), c.accepted ? 0 : 1) << c.file << "\n" << log;
        EXPECT_EQ(errors, c.accepted ? 0 : 1) << c.file;
    }
}

TEST_F(AsciiParserTest, WiderFormsWhereTheFormatsDescriptionsDisagree) {
    auto attachedPattern = [](const std::string& map) {
        return "(LIBRARY \"l\" (COMPDEF \"c\" (ORIGINALNAME \"c\") (COMPHEADER (NUMPINS 2) "
               "(NUMPARTS 1) (REFDESPREFIX \"U\")) (COMPPIN \"1\" (PARTNUM 1) (SYMPINNUM 1) "
               "(GATEEQ 0) (PINEQ 0)) (COMPPIN \"2\" (PARTNUM 1) (SYMPINNUM 2) (GATEEQ 0) "
               "(PINEQ 0)) (ATTACHEDPATTERN (PATTERNNUM 1) "
               "(PATTERNNAME \"p\") (NUMPADS 2) " +
               map + ")))";
    };
    const std::string programState =
        " (PROGRAMSTATE (GRIDSTATE (CURRENTABSGRID \"1\") (CURRENTRELGRID \"1\") "
        "(ISABSOLUTEGRID TRUE) (ISDOTTEDGRID TRUE) (ISVISIBLEGRID TRUE) (ISPROMPTFORREL TRUE)) "
        "(ECOSTATE (ECORECORDING FALSE)) ";
    const std::string accepted[] = {
        // Pairs of pad number and pin, and a pad with two pins.
        attachedPattern("(PADPINMAP (PADNUM 1) (COMPPINREF \"1\") (PADNUM 2) (COMPPINREF \"2\"))"),
        attachedPattern("(PADPINMAP (PADNUM 1) (COMPPINREF \"1\") (COMPPINREF \"2\"))"),
        // Current styles without a name.
        Board("", programState + "(CURRENTTEXTSTYLE) (CURRENTPADSTYLE \"p\") (CURRENTVIASTYLE))"),
    };
    for (const std::string& body : accepted) {
        EXPECT_EQ(ParseBody(body), 0) << body << "\n" << log;
    }
    // A map without pairs is read, but the component cannot take it.
    EXPECT_EQ(ParseBody(attachedPattern("(PADPINMAP)")), 1);
    EXPECT_NE(log.find("no pad-pin pairs"), std::string::npos) << log;
}

// The marks of the construct table: x required, [x] optional, x... one or more, [x...] zero or
// more, {a / b} exactly one, {a / b}... a run of one or more in any order. An empty list
// where one or more is marked is a syntax error.
TEST_F(AsciiParserTest, RepeatedAndOptionalChildrenFollowTheConstructTablesMarks) {
    auto printOrder = [](const std::string& items) {
        return Board("", " (PCBPRINTSETTINGS (PRINTQUEUEENTRY \"p\" (PRINTDRAWORDER (ISCUSTOM FALSE)" +
                             items + ")))");
    };
    auto reportField = [](const std::string& conditions) {
        return "(REPORTFIELD (REPORTFIELDNAME \"n\") (REPORTFIELDTYPE PROPERTYTYPEROOM) "
               "(REPORTFIELDSORTORDER 1) (REPORTFIELDSORTTYPE NONE) (REPORTFIELDCOLUMNWIDTH 8)" +
               conditions + ")";
    };
    auto reportSections = [](const std::string& sections) {
        return Board("", " (REPORTSETTINGS (REPORTSTYLE REPORTSTYLEWORD) (REPORTDESTINATION "
                         "DESTINATIONFILE) (PT 0 0) (REPORTDEFINITIONS (REPORTDEFINITION "
                         "(REPORTNAME \"r\") (REPORTEXTENSION \"txt\") (REPORTTYPE "
                         "REPORTTYPEROOMS) (REPORTLINESPERPAGE 60) (REPORTCOLUMNWIDTH 10) "
                         "(REPORTHEADER \"\") (REPORTFOOTER \"\") (REPORTFIELDSSECTIONS " +
                             sections + "))))");
    };
    const std::string item = " (DRAWORDERITEM \"Pads\")";
    const std::string layerItem = " (PRINTSIGNALLAYERDRAWORDERITEM (LAYERNUMREF 1)" + item + ")";
    const std::string square = "(PT 0 0) (PT 100 0) (PT 100 100)";
    const struct {
        const char* mark;
        std::string body;
        bool accepted;
    } cases[] = {
        {"x... once", Board("", "", " (POLY " + square + ")"), true},
        {"x... empty", Board("", "", " (POLY)"), false},
        {"x... empty, in a shape outline",
         "(LIBRARY \"l\" (PADSTYLEDEF \"p\" (HOLEDIAM 30) (PADSHAPE (LAYERTYPE SIGNAL) "
         "(PADSHAPETYPE DIRECT) (SHAPEOUTLINE))))",
         false},
        {"x... twice", reportSections("(REPORTFIELDS " + reportField("") + reportField("") + ")"), true},
        {"x... empty, report fields", reportSections("(REPORTFIELDS)"), false},
        {"x... empty, conditions", reportSections("(REPORTFIELDS " + reportField(" (REPORTFIELDCONDITIONS)") + ")"),
         false},
        {"[x...] empty", Board("", " (REPORTSETTINGS (REPORTSTYLE REPORTSTYLEWORD) (REPORTDESTINATION "
                                   "DESTINATIONFILE) (PT 0 0) (REPORTDEFINITIONS))"),
         true},
        {"{a / b}... mixed", printOrder(item + layerItem + item), true},
        {"{a / b}... nested", printOrder(" (PRINTSIGNALLAYERDRAWORDERITEM (LAYERNUMREF 1)" + layerItem + ")"),
         true},
        {"{a / b}... empty", printOrder(""), false},
        {"{a / b}... empty, in a layer item", printOrder(" (PRINTSIGNALLAYERDRAWORDERITEM (LAYERNUMREF 1))"),
         false},
        {"{a / b}... empty, display order",
         Board("", " (DISPLAYDRAWORDER (ISCUSTOM TRUE) (AUTOORDERCURRENTLAYER TRUE) "
                   "(AUTOORDERSILKSCREEN FALSE))"),
         false},
        {"{a / b} one", Board("", "", " (PLANEOBJ (WIDTH 10) (POLY " + square + "))"),
         true},
        {"{a / b} both", Board("", "", " (PLANEOBJ (WIDTH 10) (POLY " + square + ") (PCBPOLY " + square + "))"),
         false},
        {"[x] absent, x present", reportSections("(REPORTFIELDS " + reportField("") + ")"), true},
        {"x absent", Board("", "", " (PLANEOBJ (POLY " + square + "))"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        const int32_t result = ParseBody(c.body);
        if (c.accepted) {
            // What the objects make of it is the builders' business.
            EXPECT_EQ(log.find("Syntax error"), std::string::npos) << c.body << "\n" << log;
        } else {
            EXPECT_EQ(result, 1) << c.body;
            EXPECT_NE(log.find("Syntax error"), std::string::npos) << log;
        }
    }
}

TEST_F(AsciiParserTest, SamplesOfEveryConstructAreAcceptedWithoutAMessage) {
    std::string all;
    for (const char* name : {"AllConstructsBoard.txt", "AllConstructsSchematic.txt"}) {
        const std::string text = ReadFile(DataPath(name));
        ASSERT_FALSE(text.empty()) << name;
        all += text;
    }
    EXPECT_EQ(Parse(ReadFile(DataPath("AllConstructsBoard.txt"))), 0) << log;
    EXPECT_EQ(WithoutRefusedObjects(log), "");
    // The board viewer refuses a schematic design with one error.
    EXPECT_EQ(Parse(ReadFile(DataPath("AllConstructsSchematic.txt"))), 1);
    EXPECT_EQ(errors, 1);
    EXPECT_NE(log.find("schematic design"), std::string::npos) << log;
    for (int32_t i = 0; i < kTextOpenerCount; ++i) {
        EXPECT_NE(FindOpener(all, TextOpeners[i]), std::string::npos) << TextOpeners[i];
    }
}

TEST_F(AsciiParserTest, BoardObjectsOfAllKindsMixInOneLayerContents) {
    const std::string sample = ReadFile(DataPath("AllConstructsBoard.txt"));
    const size_t begin = sample.find("; Board objects of every kind.");
    const size_t end = sample.find("; End of the board objects.");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string objects = sample.substr(begin, end - begin);
    int kinds = 0;
    for (size_t at = objects.find("\n    ("); at != std::string::npos;
         at = objects.find("\n    (", at + 1)) {
        ++kinds;
    }
    EXPECT_GE(kinds, 32);
    // Once: a second copy of the placed pattern would be a second component of its designator.
    // The room is left out: layer 1 of the board here is a signal layer, which takes no rooms.
    const size_t room = FindOpener(objects, "(ROOM");
    ASSERT_NE(room, std::string::npos);
    std::string withoutRoom = objects;
    withoutRoom.erase(room, ConstructEnd(objects, room) - room);
    const std::string contents = " (LAYERCONTENTS (LAYERNUMREF 1)\n" + withoutRoom + ")";
    // With the sample's library and netlist, which the objects name.
    const std::string front = sample.substr(0, sample.find("(PCBDESIGN"));
    EXPECT_EQ(Parse(front + Board("", contents)), 0) << log;
    EXPECT_EQ(WithoutRefusedObjects(log), "");
}

TEST_F(AsciiParserTest, ConstructsWhoseChildrenAreAllOptionalAcceptAnEmptyBody) {
    const char* const optional[] = {
        "(DESIGNINFO",    "(DIMDIMLINEGRAPHICS", "(DIMENSIONOFFSETS", "(DIMEXTLINEGRAPHICS",
        "(DIMGRAPHICS",   "(DIMPOINTS",          "(DIMTEXTGRAPHICS",  "(DRCSTATE",
        "(DRILLSYMSETTINGS", "(GLOBALATTRS",     "(GRIDDFNS",         "(ITEMMNEMONIC",
        "(LAYERLIST",     "(LAYERPAIRS",         "(LAYERSET",         "(LAYERSETS",
        // "(PADPINMAP" is left out: a component's pattern without pad-pin pairs is error 5821.
        "(LAYERSSTACKUP", "(MULTILAYER",         "(ORDEREDLAYERLIST",
        // Schematic constructs are left out: a schematic design is refused at its header.
        "(PCBPRINTSETTINGS", "(REPORTDEFINITIONS", "(ROOMATTRMGR",
        "(ROOMINCLUSIONLIST", "(TESTPOINTASSOCIATION", "(TITLESHEET"};
    const std::string samples[] = {ReadFile(DataPath("AllConstructsBoard.txt"))};
    for (const char* opener : optional) {
        bool found = false;
        for (const std::string& sample : samples) {
            // A library pattern needs its objects (its reference designator attribute): the
            // board's multi-layer objects are emptied instead.
            const size_t from = std::string(opener) == "(MULTILAYER" ? sample.find("(PCBDESIGN") : 0;
            const size_t foundAt =
                from == std::string::npos ? from : FindOpener(sample.substr(from), opener);
            const size_t at = foundAt == std::string::npos ? foundAt : from + foundAt;
            if (at == std::string::npos) {
                continue;
            }
            found = true;
            std::string emptied = sample;
            emptied.replace(at, ConstructEnd(sample, at) - at, std::string(opener) + ")");
            // Each copy into a new board: the sample's variant and class-to-class rule would
            // be second ones.
            PcbDesign fresh;
            asciitest::PrepareImportTarget(fresh);
            const test::ScopedCurrentContext context(nullptr, nullptr, &fresh);
            EXPECT_EQ(Parse(emptied), 0) << opener << "\n" << log;
            break;
        }
        EXPECT_TRUE(found) << opener;
    }
    // A construct with a required child does not.
    std::string board = samples[0];
    const size_t at = FindOpener(board, "(PAD");
    board.replace(at, ConstructEnd(board, at) - at, "(PAD)");
    EXPECT_EQ(Parse(board), 1);
}

}  // namespace
