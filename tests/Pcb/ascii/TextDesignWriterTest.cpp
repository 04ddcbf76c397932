// The text design writer: a board written through the objects' own writers is a file the
// grammar accepts without an error or a warning (the generated board and a small board of
// every construct), its numbers are what the reader's tables read back, and a file that does
// not write is never taken for a saved one.
#include "Pcb/ascii/TextDesignWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <memory>
#include <string>

#include "Pcb/ascii/TextDesignStream.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/DrcMgr.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/BoardOutlineObj.h"
#include "Pcb/objects/GluPoint.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PcbPoly.h"
#include "Pcb/objects/PickPoint.h"
#include "Pcb/objects/PolyCut.h"
#include "Pcb/objects/PolyShape.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/TextFormWriter.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "tests/Pcb/ascii/AsciiFixture.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/bench/GeneratedBoards.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using boardtest::Mil;

// How often each opener starts a construct in the text.
std::map<std::string, int32_t> OpenerCounts(const std::string& text) {
    std::map<std::string, int32_t> counts;
    for (size_t at = text.find('('); at != std::string::npos; at = text.find('(', at + 1)) {
        size_t end = at + 1;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) ||
                                     text[end] == '_')) {
            ++end;
        }
        ++counts[text.substr(at, end - at)];
    }
    return counts;
}

class TextDesignWriterTest : public testing::Test {
protected:
    // The text of the board, written while the board is the current design.
    static std::string Written(PcbDesign& design, const std::string& name = "board.pcb") {
        test::ScopedCurrentContext context(nullptr, nullptr, &design);
        TextDesignStream out;
        EXPECT_TRUE(WriteTextDesign(design, &out, name))
            << out.Text().substr(out.Text().size() > 400 ? out.Text().size() - 400 : 0);
        return out.Text();
    }

    // The text read into the board as an import reads it; false (with the log) when refused.
    static testing::AssertionResult ReadInto(PcbDesign& target, const std::string& text) {
        test::ScopedCurrentContext context(nullptr, nullptr, &target);
        asciitest::PrepareImportTarget(target);
        std::string log;
        if (ParseTextDesignFromMemory(text.data(), text.size(),
                                      std::make_unique<asciitest::StringLog>(&log)) !=
            kTextImportAccepted) {
            return testing::AssertionFailure() << log;
        }
        return testing::AssertionSuccess();
    }

    // The grammar's verdict on the text, read into a board of its own as an import reads.
    void ExpectAccepted(const std::string& text) {
        PcbDesign target;
        test::ScopedCurrentContext context(nullptr, nullptr, &target);
        asciitest::PrepareImportTarget(target);
        std::string log;
        int32_t errors = -1;
        int32_t warnings = -1;
        const int32_t result = ParseTextDesignFromMemory(
            text.data(), text.size(), std::make_unique<asciitest::StringLog>(&log), &errors,
            &warnings);
        EXPECT_EQ(result, kTextImportAccepted) << log;
        EXPECT_EQ(errors, 0) << log;
        EXPECT_EQ(warnings, 0) << log;
        if (result != kTextImportAccepted) {
            // The line the parse stopped at, to see which construct it was.
            std::istringstream in(log);
            std::string first;
            std::getline(in, first);
            int32_t line = 0;
            std::sscanf(first.c_str(), "%*[^0-9]%d", &line);
            std::istringstream lines(text);
            std::string content;
            for (int32_t i = 1; i <= line && std::getline(lines, content); ++i) {
            }
            ADD_FAILURE() << "stopped at line " << line << ": " << content;
        }
    }

    test::ScopedBuiltResourceModule resources_{"Brasca"};
};

TEST_F(TextDesignWriterTest, TheGeneratedBoardWritesEveryPartAndTheGrammarAcceptsIt) {
    auto board = test::MakeGeneratedBoard(400);
    ASSERT_TRUE(board);
    const std::string text = Written(board->Design());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.rfind("OMBRIX_ASCII \"board.pcb\"\n", 0), 0u) << text.substr(0, 80);
    const std::map<std::string, int32_t> counts = OpenerCounts(text);
    const boardgen::Census census = boardgen::TakeCensus(board->Design());
    EXPECT_EQ(counts.at("(COMPDEF"), census.libraryComponents);
    EXPECT_EQ(counts.at("(NET"), census.nets);
    EXPECT_EQ(counts.at("(NETCLASS"), census.classes);
    EXPECT_EQ(counts.at("(CLASSTOCLASSRULES"), census.classToClassRules);
    EXPECT_EQ(counts.at("(COMPINST"), census.components);
    EXPECT_EQ(counts.at("(PATTERN"), census.components);
    // One definition for each of the three pattern names the board places.
    EXPECT_EQ(counts.at("(PATTERNDEF") + counts.count("(PATTERNDEFEXTENDED"), 3);
    for (const char* opener : {"(PCBDESIGN", "(PCBDESIGNHEADER", "(LIBRARY", "(NETLIST",
                               "(MULTILAYER"}) {
        EXPECT_EQ(counts.count(opener), 1u) << opener;
    }
    for (const char* opener : {"(TEXTSTYLEDEF", "(PADSTYLEDEF", "(VIASTYLEDEF", "(LAYERDEF",
                               "(LAYERCONTENTS", "(PAD", "(VIA", "(LINE", "(TRIPLEPOINTARC", "(TEXT",
                               "(LINEKEEPOUT", "(POLYKEEPOUT", "(PLANEOBJ", "(DIMENSION",
                               "(NODE", "(ATTR"}) {
        EXPECT_GT(counts.count(opener), 0u) << opener;
    }
    // Connection lines are made again from the nets; none is written.
    EXPECT_EQ(counts.count("(FROMTO"), 0u);
    ExpectAccepted(text);
}

TEST_F(TextDesignWriterTest, ABoardOfEveryConstructIsAcceptedWithoutADiagnostic) {
    auto board = test::MakeGeneratedBoard(60, 3);
    ASSERT_TRUE(board);
    PcbDesign& design = board->Design();
    test::ScopedCurrentContext context(nullptr, nullptr, &design);
    PcbNetMgr& nets = *design.GetPcbNetMgr();
    auto add = [&](DrawObj* obj, int32_t layer) {
        obj->SetLayer(static_cast<int16_t>(layer));
        obj->UpdateBounds();
        ASSERT_TRUE(nets.AddObject(obj));
    };
    AppPoly box;
    box.SetRectCorners(AppPoint(Mil(1200), Mil(1200)), AppPoint(Mil(1500), Mil(1400)));
    auto* poly = new PcbPoly();
    ASSERT_TRUE(poly->SetPolygon(box, false));
    add(poly, PcbLayerMgr::kTop);
    auto* cutout = new PolyCutout();
    ASSERT_TRUE(cutout->SetPolygon(box, false));
    add(cutout, PcbLayerMgr::kBottom);
    auto* outline = new BoardOutlineObj();
    for (const auto& [x, y] : {std::pair{900, 900}, {3000, 900}, {3000, 3000}, {900, 3000}}) {
        outline->Contour().AppendPoint(Mil(x), Mil(y));
    }
    add(outline, PcbLayerMgr::kBoard);
    add(new GluePoint(AppPoint(Mil(1300), Mil(1700))), PcbLayerMgr::kTop);
    add(new PickPoint(AppPoint(Mil(1350), Mil(1700))), PcbLayerMgr::kTop);
    add(new RefPoint(AppPoint(Mil(1400), Mil(1700))), PcbLayerMgr::kTopAssy);
    // A polygon pad shape and a thermal, on a style of their own.
    auto* style = new PadViaStyle(ObjKind::kPadStyle, int16_t{0});
    ASSERT_TRUE(style->Create("SHAPES", "SHAPES", Mil(30), true, Mil(2), 0, true));
    PolyShape hexagon(6, 900, Mil(70));
    ASSERT_TRUE(hexagon.Build(nullptr, nullptr, false));
    ASSERT_TRUE(style->SetLayerShape(PcbLayerMgr::kTop, PadShape::kPolygon, Mil(70), Mil(70), 0,
                                     true, &hexagon));
    ASSERT_TRUE(style->SetClassShape(LayerClass::kPlane, PadShape::kThermal4, Mil(80), Mil(60),
                                     Mil(10), false, nullptr));
    StyleObj* added = style;
    ASSERT_TRUE(design.GetPadStyles().AddStyle(added));
    // A placed pattern turned and on the bottom: its definition lies unturned at the origin.
    Pattern* first = nullptr;
    for (Layer* layer : design.GetPcbLayerMgr()->GetLayers()) {
        if (first == nullptr && layer->GetLocator() != nullptr) {
            layer->GetLocator()->GetTree().ForEachObject([&](DrawObj* obj) {
                if (first == nullptr && obj->GetKind() == ObjKind::kPattern) {
                    first = static_cast<Pattern*>(obj);
                }
            });
        }
    }
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->Rotate(900, nullptr, 0));
    ASSERT_TRUE(first->Flip(nullptr, 0));
    first->SetFixed(1);
    auto* layer = design.GetPcbLayerMgr()->GetPcbLayer(PcbLayerMgr::kFixedLayerCount);
    ASSERT_NE(layer, nullptr);
    layer->SetBias(2);

    const std::string text = Written(design);
    const std::map<std::string, int32_t> counts = OpenerCounts(text);
    for (const char* opener : {"(PCBPOLY", "(POLYCUTOUT", "(BOARDOUTLINEOBJ", "(ENHANCEDPOLYGON",
                               "(GLUEPOINT", "(PICKPOINT", "(REFPOINT", "(SIDES",
                               "(OUTSIDEDIAM", "(INSIDEDIAM", "(SPOKEWIDTH", "(HOLEOFFSET",
                               "(NOCOPPERPOURCONNECT", "(LAYERTYPE", "(ISFIXED",
                               "(PATTERNGRAPHICSREF", "(COPPERPOUR95", "(DESIGNINFO"}) {
        EXPECT_GT(counts.count(opener), 0u) << opener;
    }
    EXPECT_NE(text.find("(ROTATION 90.0) (ISFLIPPED TRUE) (ISFIXED TRUE)"), std::string::npos);
    EXPECT_NE(text.find("(LAYERBIAS VERTBIAS)"), std::string::npos);
    ExpectAccepted(text);
}

// A definition's original name is kept on the patterns placed from it and written back by the
// next save, where the board has no name of its own to give.
TEST_F(TextDesignWriterTest, APatternsOriginalNameComesBackFromARoundTrip) {
    auto board = test::MakeGeneratedBoard(400);
    ASSERT_TRUE(board);
    std::string text = Written(board->Design());
    const std::string plain = "(PATTERNDEF \"SIP4\"\n    (ORIGINALNAME \"SIP4\")";
    const std::string named = "(PATTERNDEF \"SIP4\"\n    (ORIGINALNAME \"Header 4 pin\")";
    const size_t at = text.find(plain);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, plain.size(), named);
    PcbDesign target;
    ASSERT_TRUE(ReadInto(target, text));
    EXPECT_NE(Written(target).find(named), std::string::npos);
}

// A placed attribute at its component's origin is written without a point, as the reader
// reads an attribute without one; one elsewhere keeps its point. A round trip changes neither.
TEST_F(TextDesignWriterTest, AnAttributeAtItsComponentsOriginIsWrittenWithoutAPoint) {
    auto board = test::MakeGeneratedBoard(400);
    ASSERT_TRUE(board);
    std::string text = Written(board->Design());
    const std::string placed = "(PATTERNGRAPHICSREF";
    const size_t first = text.find(placed);
    ASSERT_NE(first, std::string::npos);
    const size_t attr = text.find("(ATTR ", first);
    ASSERT_NE(attr, std::string::npos);
    const std::string line = text.substr(attr, text.find('\n', attr) - attr);
    EXPECT_EQ(line.find("(PT "), std::string::npos) << line;
    EXPECT_EQ(text.find("(PT 0.0mil 0.0mil) (TEXTSTYLEREF"), std::string::npos);

    // The first placed attribute moved 100 mil to the right of its component's origin.
    const size_t style = line.find("(TEXTSTYLEREF");
    ASSERT_NE(style, std::string::npos);
    text.insert(attr + style, "(PT 100.0mil 0.0mil) ");
    PcbDesign target;
    ASSERT_TRUE(ReadInto(target, text));
    const std::string again = Written(target);
    const size_t placedAgain = again.find(placed);
    ASSERT_NE(placedAgain, std::string::npos);
    const size_t moved = again.find("(ATTR ", placedAgain);
    EXPECT_EQ(again.substr(moved, again.find('\n', moved) - moved),
              text.substr(attr, text.find('\n', attr) - attr));
    EXPECT_EQ(again.find("(PT 0.0mil 0.0mil) (TEXTSTYLEREF"), std::string::npos);
}

// The online check's flags and the rule checks' region (read with its corners in any order)
// come back from a round trip; a board without a region writes none.
TEST_F(TextDesignWriterTest, OnlineCheckFlagsAndTheCheckRegionComeBack) {
    auto board = test::MakeGeneratedBoard(100);
    ASSERT_TRUE(board);
    PcbDesign& design = board->Design();
    EXPECT_EQ(Written(design).find("(DRCSTATE"), std::string::npos);
    ASSERT_TRUE(design.CreateDrcMgr());
    design.drcMgr->SetCheckRegion(Mil(1000), Mil(2000), Mil(3000), Mil(4000));
    const uint8_t flags[9] = {1, 1, 0, 1, 0, 1, 1, 0, 1};
    std::copy(std::begin(flags), std::end(flags), std::begin(design.onlineDrc.settings));
    std::string text = Written(design);
    const size_t at = text.find("(DRCREGION");
    ASSERT_NE(at, std::string::npos);
    // The corners swapped.
    const size_t first = text.find("(PT", at);
    const size_t second = text.find("(PT", first + 1);
    const size_t end = text.find(')', second);
    const std::string a = text.substr(first, text.find(')', first) + 1 - first);
    const std::string b = text.substr(second, end + 1 - second);
    text.replace(second, b.size(), a);
    text.replace(first, a.size(), b);
    PcbDesign target;
    ASSERT_TRUE(ReadInto(target, text));
    ASSERT_NE(target.drcMgr, nullptr);
    EXPECT_EQ(target.drcMgr->GetCheckRegion(),
              AppRect(AppRect::kCorners, Mil(1000), Mil(2000), Mil(3000), Mil(4000)));
    EXPECT_TRUE(
        std::equal(std::begin(flags), std::end(flags), std::begin(target.onlineDrc.settings)));
}

// Lengths keep their value through the unit word the reader scales by, whatever the display
// unit; angles come back in tenths and the bool words are the format's.
TEST_F(TextDesignWriterTest, NumbersAreWhatTheReaderReadsBack) {
    ConfigMgr own;
    struct Restore {
        ConfigMgr* previous = GetConfigMgr();
        ~Restore() { SetConfigMgr(previous); }
    } restore;
    SetConfigMgr(&own);
    ConfigMgr* config = &own;
    for (const int32_t unit : {kUnitMil, kUnitInch, kUnitMm}) {
        config->m_nDisplayUnits = unit;
        for (const int32_t value : {0, 1, -1, 254, 2540, 25400, 254001, -1234567, 152400000,
                                    2147483647, -2147483647}) {
            const std::string text = TextMeasure(value);
            char* end = nullptr;
            const double number = std::strtod(text.c_str(), &end);
            const std::string word = end;
            int32_t code = -1;
            for (const auto& [w, c] : {std::pair{"mil", kUnitMil}, {"in", kUnitInch}, {"mm", kUnitMm}}) {
                if (word == w) {
                    code = c;
                }
            }
            ASSERT_NE(code, -1) << text;
            ASSERT_NE(FindTextKeyword(std::string(word == "in" ? "IN" : word == "mm" ? "MM" : "MIL").c_str()),
                      nullptr);
            EXPECT_EQ(ScaleTextValue(number, code), value) << unit << " " << text;
        }
    }
    for (const int32_t tenths : {0, 1, 5, 900, 1805, 3599}) {
        EXPECT_EQ(FileAngleToTenths(std::strtod(TextAngle(tenths).c_str(), nullptr)), tenths);
    }
    EXPECT_NE(FindTextKeyword(TextBool(true)), nullptr);
    EXPECT_NE(FindTextKeyword(TextBool(false)), nullptr);
    EXPECT_EQ(FindTextKeyword("(NOSUCHOPENER"), nullptr);
    EXPECT_STREQ(FindTextKeyword("(PATTERN"), "(PATTERN");
}

TEST_F(TextDesignWriterTest, AFileIsReplacedOnlyWhenItWroteWholly) {
    auto board = test::MakeGeneratedBoard(40);
    ASSERT_TRUE(board);
    PcbDesign& design = board->Design();
    test::ScopedCurrentContext context(nullptr, nullptr, &design);
    test::TempPath path(".txt");
    int64_t bytes = 0;
    ASSERT_TRUE(SaveTextDesign(design, path.str(), &bytes));
    const std::string saved = asciitest::ReadFile(path.str());
    EXPECT_EQ(static_cast<int64_t>(saved.size()), bytes);
    EXPECT_EQ(saved, Written(design, std::filesystem::path(path.str()).filename().string()));
    // Every cut of the output fails the write.
    for (const int failAfter : {0, 1, 10, 200}) {
        test::TextCollector cut;
        cut.failAfter = failAfter;
        EXPECT_FALSE(WriteTextDesign(design, &cut)) << failAfter;
    }
    // A folder that is not there: no file, the answer false.
    const std::string missing = path.str() + ".d/board.txt";
    EXPECT_FALSE(SaveTextDesign(design, missing));
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(TextTwinPath("examples/generated.pcb"), "examples/generated.txt");
    EXPECT_EQ(TextTwinPath("a.b/board"), "a.b/board.txt");
}

}  // namespace
