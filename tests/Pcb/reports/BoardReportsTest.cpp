// The board's report generators on small boards: info points numbered from the smallest
// number (file numbers far apart included), rooms in natural order, line widths last met
// first, glue points of a component without a name, library lines of delimited output and
// the variants report's change lines, the custom aperture lists, and design attribute
// column titles.
#include "Pcb/reports/PcbCustomReports.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Pcb/cam/GrbrAper.h"
#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/reports/PcbReportMgr.h"
#include "Pcb/variants/PcbVariantsMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/shell/ContextMgr.h"
#include "Pcb/objects/GluPoint.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/variants/Variant.h"
#include "tests/Pcb/fixtures/ReportBoardFixture.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace boardreports {

namespace fs = std::filesystem;
using boardtest::Mil;

// Reading in binary keeps the "\r\n" line ends that the tests compare byte for byte. A file that
// cannot be opened gives an empty string, so a report that was not written shows up as text not
// found.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replacing OpenLibraries lets a test drive the library report, kind 9, from names it sets itself
// instead of from opened library files.
class Dialog : public PcbCustomReportsDlg {
public:
    using PcbCustomReportsDlg::PcbCustomReportsDlg;
    std::vector<LibraryContents> OpenLibraries() const override { return libraries; }
    std::vector<LibraryContents> libraries;
};

// Generate calls GenerateReport directly on a dialog built for that call, with no modal run, and
// reads back the file it wrote into the test's own folder. What a test changes in the design, the
// reports manager or the libraries list therefore has to be in place before Generate is called.
class BoardReportsTest : public boardtest::ReportBoard {
protected:
    BoardReportsTest() {
        // The process id and the test's name make the folder unique, so test processes running
        // side by side do not overwrite each other's "board" files.
        folder = fs::temp_directory_path() /
                 ("board_generators_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        design.reportMgr = &reports;
        // The writer's settings belong to the class and not to an object, so they would carry over
        // from one test to the next. They are reset here and again in the destructor.
        PagedReportWriter::ResetSettings();
    }
    ~BoardReportsTest() override {
        // The design only points at the managers. The pointers are cleared in the destructor's
        // body, which runs before the reports member is destroyed, so the base class never tears
        // the design down with a dangling manager.
        design.reportMgr = nullptr;
        design.variantsMgr = nullptr;
        PagedReportWriter::ResetSettings();
        // The overload with an error code does not throw; an exception leaving a destructor would
        // end the whole test run.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // The report of the kind in the format, from the board manager's default definition.
    std::string Generate(int32_t kind, int32_t format,
                         const std::function<void(ReportDefinition&)>& change = {}) {
        Dialog dialog(&design);
        dialog.libraries = libraries;
        dialog.LoadSettings();
        // These values are set after LoadSettings so that loaded settings cannot replace them.
        // Format 0 gives quoted, separated lines and format 1 padded columns.
        dialog.format = format;
        dialog.destination = 1;
        dialog.separator = AString(",");
        dialog.reportPath = (folder / "board").string();
        for (auto& definition : dialog.definitions) {
            if (definition->kind == kind) {
                // Pages, dates, column titles and origin lines are switched off so that a test can
                // compare bare rows, and so that no date makes the text differ between runs. The
                // test's own change is applied afterwards and can switch any of them on again.
                definition->pagingOn = 0;
                definition->datePageOn = 0;
                definition->columnTitlesOn = 0;
                definition->originLinesOn = 0;
                if (change) {
                    change(*definition);
                }
                // EXPECT is needed here because a fatal ASSERT can only be used in a function
                // returning void.
                EXPECT_TRUE(dialog.GenerateReport(*definition, false));
                // The definition's file name serves as the extension: a definition with the file
                // name "bom" is written to "board.bom".
                return ReadFile(folder / ("board." + std::string(definition->fileName)));
            }
        }
        ADD_FAILURE() << "no kind " << kind;
        return std::string();
    }

    // The bounds are updated once text, position and layer are settled and before the point goes
    // into the layer's locator. A failed ASSERT leaves this helper only, and the test itself goes
    // on.
    void AddInfoPoint(int32_t number, const char* text, AppPoint at) {
        auto* point = new InfoPoint(at, text, number);
        point->SetLayer(0);
        point->UpdateBounds();
        ASSERT_TRUE(Layers().GetLayer(0)->GetLocator()->Insert(point));
    }

    test::ScopedMilConfig mil;
    PcbReportMgr reports{&design};
    std::vector<PcbCustomReportsDlg::LibraryContents> libraries;
    fs::path folder;
};

// The numbers 4 and 3 are added larger first, so the rows cannot simply follow the order of
// insertion. The smallest number becomes row 1: 3 - 3 + 1 = 1 and 4 - 3 + 1 = 2. Fields 1 and 2
// are hidden to leave number and text, and the line break inside "second\nline" comes out as a
// space, which keeps the record on one line.
TEST_F(BoardReportsTest, InfoPointsAreNumberedFromTheSmallestNumberMet) {
    AddInfoPoint(4, "second\nline", At(Mil(200)));
    AddInfoPoint(3, "first", At(Mil(100)));
    EXPECT_EQ(Generate(5, 0,
                       [](ReportDefinition& d) {
                           d.GetField(1, 0)->shown = 0;
                           d.GetField(2, 0)->shown = 0;
                       }),
              "\"1\",\"first\"\r\n\"2\",\"second line\"\r\n");
}

// The distance from INT32_MIN to INT32_MAX is 4294967295, which does not fit in an int32_t, and a
// table with a row for each number between them would be huge. The low point still becomes row 1,
// while the high one falls outside the shortened range.
TEST_F(BoardReportsTest, InfoNumbersFarApartNeitherOverflowNorFillATable) {
    AddInfoPoint(INT32_MIN, "low", At(Mil(100)));
    AddInfoPoint(INT32_MAX, "high", At(Mil(200)));
    const std::string report = Generate(5, 0, [](ReportDefinition& d) {
        for (int32_t i = 1; i < d.GetFieldCount(0); ++i) {
            d.GetField(i, 0)->shown = i == 3 ? 1 : 0;
        }
    });
    // The range is cut to the limit: the smallest number alone is reported.
    EXPECT_NE(report.find("536870656"), std::string::npos) << report;
    EXPECT_NE(report.find("\"1\",\"low\"\r\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("high"), std::string::npos) << report;
}

// Compared character by character, "Room10" would come before "Room2" because '1' is less than
// '2'; natural order compares the numbers 10 and 2. Room10 is also added first, so plain insertion
// order fails the test too.
TEST_F(BoardReportsTest, RoomsAreListedInNaturalOrder) {
    AddRoom("Room10", {})->SetPlacementSide(1);
    AddRoom("Room2", {})->SetPlacementSide(2);
    const std::string report = Generate(13, 0);
    const size_t two = report.find("\"Room2\"");
    const size_t ten = report.find("\"Room10\"");
    ASSERT_NE(two, std::string::npos) << report;
    EXPECT_LT(two, ten) << report;
}

// The second 10 mil line adds no new entry. The widths first met are 10 and then 8, and writing
// that list from its end gives 8.0mil followed by 10.0mil.
TEST_F(BoardReportsTest, LineWidthsAreWrittenFromTheLastWidthMet) {
    // Widths 10, 8 and 10 met in that order on the top layer.
    int32_t y = 0;
    for (const double width : {10.0, 8.0, 10.0}) {
        Line* line = Line::LineFromPoints(At(Mil(100), y), At(Mil(500), y), Mil(width),
                                          Line::kPenContinuous);
        line->SetLayer(1);
        line->UpdateBounds();
        EXPECT_TRUE(Mgr().AddObject(line));
        y += Mil(50);
    }
    const std::string report = Generate(14, 0);
    const std::string widths = AString::LoadResString(2688);
    const size_t at = report.find("\"" + widths + "\"\r\n");
    ASSERT_NE(at, std::string::npos) << report;
    // The 4 steps over the heading's two quotes and its "\r\n", so line is where the row of widths
    // begins.
    const size_t line = at + widths.size() + 4;
    EXPECT_EQ(report.substr(line, report.find("\r\n", line) - line), "\"8.0mil\",\"10.0mil\"")
        << report;
}

TEST_F(BoardReportsTest, AComponentWithoutANameGivesNoGluePointsButTheOthersStay) {
    const Cmponent* resistor = Define("RES");
    Pattern* named = Place("R1", resistor, "10k");
    Pattern* unnamed = Place("R2", resistor, "1k");
    for (Pattern* pattern : {named, unnamed}) {
        pattern->SetPatternName("RES_P");
        auto* glue = new GluePoint();
        ASSERT_TRUE(pattern->AddItem(glue));
    }
    // The pattern name is cleared after the glue point was added, so R2 does have a glue point to
    // report and is left out because of its empty name.
    ASSERT_TRUE(unnamed->SetPatternName(""));
    test::AssertRecorder unnamedComponent;
    const std::string report = Generate(7, 0);
    EXPECT_NE(report.find("\"R1\""), std::string::npos) << report;
    EXPECT_EQ(report.find("\"R2\""), std::string::npos) << report;
}

TEST_F(BoardReportsTest, DelimitedLibraryLinesOfFewerThanFourNamesAreEnded) {
    // Five names make one full row of four and a rest of one, and the second library has a single
    // name. Both short rows must still end in "\r\n", or the next "Library:" line would be joined
    // to them.
    libraries = {{"first.lib", {"A", "B", "C", "D", "E"}}, {"second.lib", {"F"}}};
    EXPECT_EQ(Generate(9, 0),
              "\"Library:\",\"first.lib\"\r\n\"A\",\"B\",\"C\",\"D\"\r\n\"E\"\r\n"
              "\"Library:\",\"second.lib\"\r\n\"F\"\r\n");
    const std::string formatted = Generate(9, 1);
    // In the formatted report a name is padded to its column, so the one-letter "A" is followed by
    // 30 spaces before "B". The short last row keeps the padding after "E" and is ended before the
    // count.
    EXPECT_NE(formatted.find("Library: first.lib\r\n" + std::string("A") + std::string(30, ' ') +
                             "B"),
              std::string::npos)
        << formatted;
    EXPECT_NE(formatted.find("E" + std::string(30, ' ') + "\r\nComponents: 5\r\nLibrary: second.lib"),
              std::string::npos)
        << formatted;
}

TEST_F(BoardReportsTest, DelimitedVariantChangeLinesAreQuotedAndUseTheSeparator) {
    const Cmponent* resistor = Define("RES");
    // The cost contains the separator itself. Without quotes, "1, low" would be read back as two
    // values.
    Place("R1", resistor, "10k", {{"Cost", "1, low"}});
    Place("R2", resistor, "1k");
    PcbVariantsMgr variants(&design);
    design.variantsMgr = &variants;
    ASSERT_TRUE(variants.CreateVariant(AString("V1")));
    Variant* variant = variants.FindVariant(AString("V1"));
    ASSERT_TRUE(variant->ExcludeComponent(AString("R2")));
    // R1 gets its override entry before an attribute is set on it. The change line then gives
    // component, attribute, the variant's value 2 and the board's value "1, low", in that order.
    ASSERT_TRUE(variant->AddOverride(AString("R1")));
    ASSERT_TRUE(variant->SetOverrideAttr(AString("R1"), test::MakeAttr("Cost", "2"), &variants));
    const std::string report = Generate(16, 0);
    EXPECT_NE(report.find("\"R2\"\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\"R1\",\"Cost\",\"2\",\"1, low\"\r\n"), std::string::npos) << report;
}

TEST_F(BoardReportsTest, OutlineAperturesListThreeVerticesALineWithTheirRotation) {
    CurrentDesign = &design;
    // The pointer serves as a scope guard: its deleter sets CurrentDesign back to null at every
    // way out of the test, including the early return of a failed ASSERT. It does not delete the
    // design.
    const std::unique_ptr<void, void (*)(void*)> noLongerCurrent(
        &design, [](void*) { CurrentDesign = nullptr; });
    GerberMgr& gerber = *design.GetGerberMgr();
    // Rotations are held in tenths of a degree: the 300 given here is reported as 30.0 and the
    // outline's 450 as 45.0.
    PolyShape regular(6, 300, Mil(50));
    PolyShape outline;
    std::vector<AppPoint> points;
    for (int32_t i = 0; i < 7; ++i) {
        points.emplace_back(Mil(10 * i), Mil(i % 2 == 0 ? 0 : 20));
    }
    outline.SetOutline(AppPoly(points));
    outline.rotation = 450;
    for (auto* aperture : {new ApertureDfn(12, Mil(50), Mil(50), 0, 0, 0, 0, ApertureDfn::kFlash,
                                           ApertureDfn::kPolygon, &regular),
                           new ApertureDfn(11, Mil(70), Mil(20), 0, 0, 0, 0, ApertureDfn::kFlash,
                                           ApertureDfn::kPolygon, &outline)}) {
        aperture->UpdateDescription();
        aperture->SetName(std::to_string(aperture->GetIndex()).c_str());
        ASSERT_TRUE(gerber.GetApertures().Add(aperture));
    }
    const std::string report = Generate(1, 1);
    const size_t sized = report.find("\nD012   6      ");
    ASSERT_NE(sized, std::string::npos) << report;
    // The text searched for is 15 characters long and the rotation starts 22 after the line break,
    // so seven characters between them are skipped. In the outline's row the rotation follows the
    // vertex count directly.
    EXPECT_EQ(report.compare(sized + 22, 4, "30.0"), 0) << report;
    const size_t at = report.find("\nD011   7      45.0");
    ASSERT_NE(at, std::string::npos) << report;
    // The seven vertices: three, three and one on lines of their own.
    std::vector<std::string> lines;
    size_t line = report.find('\n', at + 1) + 1;
    // Vertex lines are recognised by seven leading spaces; the first line without them ends the
    // list. Each vertex contributes one comma between x and y, so the comma counts 3, 3 and 1 add
    // up to the seven points.
    while (line < report.size() && report.compare(line, 7, std::string(7, ' ')) == 0) {
        const size_t end = report.find('\n', line);
        lines.push_back(report.substr(line, end - line));
        line = end + 1;
    }
    ASSERT_EQ(lines.size(), 3u) << report;
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ','), 3) << report;
    EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), ','), 3) << report;
    EXPECT_EQ(std::count(lines[2].begin(), lines[2].end(), ','), 1) << report;
}

TEST_F(BoardReportsTest, TheBarePrefixOrAShorterTitleNamesNoDesignAttribute) {
    const std::string prefix = PcbCustomReportsDlg::DesignPrefix();
    // With an empty prefix, the case that is one character shorter would not differ from the
    // prefix itself.
    ASSERT_FALSE(prefix.empty());
    struct Case {
        std::string title;
        bool names;
        std::string name;
    } const cases[] = {
        {"", false, ""},
        {prefix.substr(0, prefix.size() - 1), false, ""},
        {prefix, false, ""},
        {prefix + ".", false, ""},
        {"Other.Rev", false, ""},
        {prefix + ".Rev", true, "Rev"},
    };
    for (const Case& c : cases) {
        // The name starts with a marker text, so the test also sees that a refused title leaves
        // the caller's string untouched.
        std::string name = "unchanged";
        EXPECT_EQ(PcbCustomReportsDlg::DesignAttrName(c.title, name), c.names) << c.title;
        EXPECT_EQ(name, c.names ? c.name : "unchanged") << c.title;
    }
}

}  // namespace boardreports
