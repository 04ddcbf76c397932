// The report definitions of a text design file: what a definition and its fields build, and
// that the written block reads back to the same definitions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Pcb/ascii/AsciiImport.h"
#include "Pcb/ascii/TextDesignStream.h"
#include "etc/ascii/TextReportDefinitionWriter.h"
#include "Pcb/document/PcbDesign.h"
#include "cmn/reports/ReportDefinition.h"
#include "cmn/reports/ReportMgr.h"
#include "tests/Pcb/ascii/AsciiFixture.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using asciitest::AsciiTest;
using asciitest::kHeader;

// The settings text goes in after the empty MULTILAYER block, and the last bracket added here
// closes PCBDESIGN. A caller therefore passes balanced blocks, each with its own leading space.
std::string Board(const std::string& settings) {
    return std::string(kHeader) +
           "(PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 1000 1000) (GRIDDFNS) (DESIGNINFO))"
           " (MULTILAYER)" +
           settings + ")";
}

// The two brackets at the end close REPORTDEFINITIONS and REPORTSETTINGS. Definitions can simply
// be strung together by the caller, and an empty string would give an empty list.
std::string Settings(const std::string& definitions) {
    return " (REPORTSETTINGS (REPORTSTYLE REPORTSTYLECOMMA) (REPORTDESTINATION DESTINATIONFILE) "
           "(PT 0 0) (REPORTDEFINITIONS " +
           definitions + "))";
}

// The conditions come after the width; a shown field says so before it.
std::string Field(const std::string& name, const char* type, int order, const char* sort,
                  int width, const std::string& conditions = "", bool shown = false) {
    // The name goes between the quotes unescaped, so it must hold no quote itself. A field that is
    // not shown leaves the show flag out instead of writing FALSE, which lets the tests see what
    // an absent flag reads as.
    return "(REPORTFIELD (REPORTFIELDNAME \"" + name + "\") (REPORTFIELDTYPE " + type +
           ") (REPORTFIELDSORTORDER " + std::to_string(order) + ") (REPORTFIELDSORTTYPE " + sort +
           ") " + (shown ? "(REPORTFIELDSHOWFLAG TRUE) " : "") + "(REPORTFIELDCOLUMNWIDTH " +
           std::to_string(width) + ") " + conditions + ")";
}

// A definition with every item, its two field lists as given.
std::string FullDefinition(const std::string& name, const std::string& sections) {
    // All nine flags are TRUE and each text and number differs from the values in BareDefinition,
    // so an item the reader drops shows up as a default. The field sections must come last, after
    // the variant name.
    return "(REPORTDEFINITION (REPORTNAME \"" + name +
           "\") (REPORTEXTENSION \"bom\") (REPORTSHOWFLAG TRUE) "
           "(REPORTTYPE REPORTTYPEBILLOFMATERIALS) (REPORTUSERDEFINED TRUE) "
           "(REPORTLINESPERPAGE 40) (REPORTCOLUMNWIDTH 12) (REPORTUSEHEADER TRUE) "
           "(REPORTHEADER \"Top\") (REPORTUSEFOOTER TRUE) (REPORTFOOTER \"Bottom\") "
           "(REPORTUSEDESIGNINFO TRUE) (REPORTSHOWDATE TRUE) (REPORTPAGINATEFLAG TRUE) "
           "(REPORTSHOWCDFPREFACE TRUE) (REPORTSHOWCOLUMNNAMES TRUE) "
           "(REPORTDATAFILENAME \"data.txt\") (REPORTMAPFILENAME \"map.txt\") "
           "(REPORTVARIANTNAME \"V1\") " +
           sections + ")";
}

// A short definition: only the items the format requires.
std::string BareDefinition(const std::string& name, const char* type) {
    // No flag, file name, variant name or field section is written here.
    // KindsFlagsAndTheManagersOwnDefinitions relies on that to check what absent items read as.
    return "(REPORTDEFINITION (REPORTNAME \"" + name + "\") (REPORTEXTENSION \"x\") (REPORTTYPE " +
           type +
           ") (REPORTLINESPERPAGE 62) (REPORTCOLUMNWIDTH 15) (REPORTHEADER \"\") "
           "(REPORTFOOTER \"\"))";
}

// Everything of the definitions the file carries, one line each.
std::string Describe(const ReportMgr& reports) {
    // Two managers are equal for the round trip when these texts are equal, so a member missing
    // here would go uncompared. The order of definitions, sections, fields and criteria counts as
    // well.
    std::string text;
    for (const auto& d : reports.definitions) {
        text += d->name + "|" + d->fileName + "|" + std::to_string(d->kind) + "|" +
                std::to_string(d->listed) + std::to_string(d->custom) +
                std::to_string(d->topTitleOn) + std::to_string(d->bottomTitleOn) +
                std::to_string(d->designInfoOn) + std::to_string(d->datePageOn) +
                std::to_string(d->pagingOn) + std::to_string(d->originLinesOn) +
                std::to_string(d->columnTitlesOn) + "|" + std::to_string(d->pageLines) + "|" +
                std::to_string(d->columnWidth) + "|" + d->topTitle + "|" + d->bottomTitle + "|" +
                d->attributeFile1 + "|" + d->attributeFile2 + "|" + d->variantName + "\n";
        // The section number is printed with each field, so a field that moved from the first list
        // to the second changes the text even if nothing else about it changed.
        for (int s = 0; s < ReportDefinition::kSectionCount; ++s) {
            for (const auto& f : d->fields[s]) {
                // Sort position, sort direction and shown flag run together as digits. The field
                // Ref of the first test, with order 1, ascending and shown, gives "111" followed
                // by its width.
                text += "  " + std::to_string(s) + " " + std::to_string(f->id) + " " + f->title +
                        " " + std::to_string(f->sortPosition) + std::to_string(f->sortDirection) +
                        std::to_string(f->shown) + " w" + std::to_string(f->width);
                for (const AString& c : f->criteria) {
                    text += " [" + c + "]";
                }
                text += "\n";
            }
        }
    }
    return text;
}

class TextReportDefinitionTest : public AsciiTest {
protected:
    // The definition belongs to the design's report manager and the result is null when no
    // definition has the name, so tests assert on the pointer before they use it.
    const ReportDefinition* Find(const char* name) {
        return design.reportMgr->FindDefinition(AString(name));
    }
};

TEST_F(TextReportDefinitionTest, ADefinitionTakesEveryItemAndItsFieldsBySection) {
    // The first REPORTFIELDS list becomes fields[0] and the second fields[1]. Two fields in the
    // first and one in the second make a swap of the lists visible in the sizes checked below.
    const std::string sections =
        "(REPORTFIELDSSECTIONS (REPORTFIELDS " +
        Field("Ref", "PROPERTYTYPEREFDES", 1, "ASCENDING", 30,
              "(REPORTFIELDCONDITIONS (REPORTFIELDCONDITION \"R*\") "
              "(REPORTFIELDCONDITION \"C*\"))",
              true) +
        Field("Val", "PROPERTYTYPECOMPVALUE", 0, "NONE", 3) + ") (REPORTFIELDS " +
        Field("", "PROPERTYTYPEUSER", 2, "DESCENDING", 99) + "))";
    ASSERT_EQ(Parse(Board(Settings(FullDefinition("Mine", sections)))), 0) << log;
    const ReportDefinition* d = Find("Mine");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->fileName, "bom");
    EXPECT_EQ(d->kind, 3);
    EXPECT_EQ(d->pageLines, 40);
    EXPECT_EQ(d->columnWidth, 12);
    EXPECT_EQ(d->topTitle, "Top");
    EXPECT_EQ(d->bottomTitle, "Bottom");
    // The data file name lands in attributeFile1 and the map file name in attributeFile2. Their
    // differing texts would reveal an exchange of the two.
    EXPECT_EQ(d->attributeFile1, "data.txt");
    EXPECT_EQ(d->attributeFile2, "map.txt");
    EXPECT_EQ(d->variantName, "V1");
    for (const uint8_t flag : {d->listed, d->custom, d->topTitleOn, d->bottomTitleOn,
                               d->designInfoOn, d->datePageOn, d->pagingOn, d->originLinesOn,
                               d->columnTitlesOn}) {
        EXPECT_EQ(flag, 1);
    }
    // The sizes are asserted, not just expected, because the lines below index into both lists and
    // would read past the end of a shorter one.
    ASSERT_EQ(d->fields[0].size(), 2u);
    ASSERT_EQ(d->fields[1].size(), 1u);
    const ReportField& ref = *d->fields[0][0];
    EXPECT_EQ(ref.id, 18021);
    // A standard field keeps its standard title.
    EXPECT_EQ(ref.title, ReportDefinition::LoadFieldTitle(18021));
    // REPORTFIELDSORTORDER 1 gives the position, and ASCENDING gives direction 1. The DESCENDING
    // field further down gives 2.
    EXPECT_EQ(ref.sortPosition, 1);
    EXPECT_EQ(ref.sortDirection, 1);
    EXPECT_EQ(ref.shown, 1);
    // The column is sized by the title, not by the file's width.
    EXPECT_EQ(ref.width, static_cast<int32_t>(ref.title.size()));
    ASSERT_EQ(ref.criteria.size(), 2u);
    EXPECT_EQ(ref.criteria[1], "C*");
    EXPECT_EQ(d->fields[0][1]->id, 18029);
    EXPECT_EQ(d->fields[0][1]->shown, 0);
    EXPECT_TRUE(d->fields[0][1]->criteria.empty());
    const ReportField& user = *d->fields[1][0];
    EXPECT_EQ(user.id, 18201);
    EXPECT_EQ(user.sortDirection, 2);
    // An empty name takes the type's own title.
    EXPECT_FALSE(user.title.empty());
    // The file asks for a width of 99, which must not survive for a user field any more than the
    // 30 did for the standard one.
    EXPECT_NE(user.width, 99);
}

TEST_F(TextReportDefinitionTest, KindsFlagsAndTheManagersOwnDefinitions) {
    const struct {
        const char* word;
        int32_t kind;
    } kinds[] = {{"REPORTTYPEAPERTURES", 1}, {"REPORTTYPEROOMS", 13},
                 {"REPORTTYPETESTPOINT", 15}, {"REPORTTYPEVARIANT", 16}};
    std::string definitions;
    // Each definition is named by its own type word, so the second loop can look it up by the same
    // word and compare the kind number from the same row.
    for (const auto& k : kinds) {
        definitions += BareDefinition(k.word, k.word);
    }
    // A definition put in before the import shows that reading REPORTDEFINITIONS replaces the
    // manager's list: afterwards "Old" must be gone, not merely joined by the four new ones.
    design.reportMgr->definitions.push_back(std::make_unique<ReportDefinition>(AString("Old")));
    ASSERT_EQ(Parse(Board(Settings(definitions))), 0) << log;
    EXPECT_EQ(Find("Old"), nullptr);
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.word);
        const ReportDefinition* d = Find(k.word);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->kind, k.kind);
        // Absent flags are off, absent texts empty, and no field list leaves no fields.
        EXPECT_EQ(d->listed + d->custom + d->topTitleOn + d->originLinesOn + d->columnTitlesOn, 0);
        EXPECT_TRUE(d->variantName.empty());
        EXPECT_TRUE(d->fields[0].empty() && d->fields[1].empty());
    }
    // The built-in kinds name their sections.
    EXPECT_FALSE(Find("REPORTTYPEROOMS")->GetSectionTitle(1).empty());
}

TEST_F(TextReportDefinitionTest, WrittenDefinitionsReadBackTheSame) {
    const std::string sections =
        "(REPORTFIELDSSECTIONS (REPORTFIELDS " +
        Field("Ref 1", "PROPERTYTYPEREFDES", 1, "ASCENDING", 5,
              "(REPORTFIELDCONDITIONS (REPORTFIELDCONDITION \"R*\")) ") +
        ") (REPORTFIELDS " + Field("", "PROPERTYTYPEATTRIBUTE", 0, "NONE", 5) + "))";
    ASSERT_EQ(Parse(Board(Settings(FullDefinition("Mine", sections) +
                                   BareDefinition("Plain", "REPORTTYPELIBRARY")))),
              0)
        << log;
    // The design is made the current one for as long as the writer runs, and the scope ends with
    // the lambda. That lets the same lambda serve both designs, whichever was current before.
    auto written = [](PcbDesign& source) {
        test::ScopedCurrentContext context(nullptr, nullptr, &source);
        TextDesignStream out;
        EXPECT_TRUE(WriteTextReportDefinitions(*source.reportMgr, &out));
        return out.Text();
    };
    const std::string first = written(design);
    // The second design is declared outside the block because it is compared after its import
    // context has ended.
    PcbDesign again;
    {
        // The parse call is not handed a design, so this one has to be current before the target
        // is prepared and the text is read.
        test::ScopedCurrentContext context(nullptr, nullptr, &again);
        asciitest::PrepareImportTarget(again);
        std::string secondLog;
        // The writer's text already holds the whole REPORTDEFINITIONS block. Settings() would wrap
        // it in a second one, so the block around it is spelled out here.
        const std::string file =
            Board(" (REPORTSETTINGS (REPORTSTYLE REPORTSTYLECOMMA) (REPORTDESTINATION "
                  "DESTINATIONFILE) (PT 0 0) " +
                  first + ")");
        ASSERT_EQ(ParseTextDesignFromMemory(file.data(), file.size(),
                                            std::make_unique<asciitest::StringLog>(&secondLog),
                                            nullptr, nullptr),
                  0)
            << secondLog << "\n" << first;
    }
    EXPECT_EQ(Describe(*again.reportMgr), Describe(*design.reportMgr));
    // Two empty managers would also describe alike. Finding "Mine" proves that the comparison
    // above had definitions to compare.
    EXPECT_NE(Describe(*again.reportMgr).find("Mine"), std::string::npos);
    // Writing the reread design must give the same text again, which also covers items that the
    // writer puts out but Describe does not print.
    EXPECT_EQ(written(again), first);
}

}  // namespace
