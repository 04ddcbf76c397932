// The schematic's reports on small designs made through the object model: the built-in
// definitions and their attribute fields, runs without the dialog, the bill of materials'
// tables, and each generator's rows and lines in the text formats.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Sch/nets/SchNet.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/reports/SchCustomReports.h"
#include "Sch/reports/SchReportMgr.h"
#include "Sch/reports/SchReportSymbols.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/nets/Net.h"
#include "cmn/reports/ATable.h"
#include "cmn/variants/Variant.h"
#include "cmn/variants/VariantComponent.h"
#include "cmn/variants/VariantsMgr.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/SchSheetBuilder.h"

namespace {

namespace fs = std::filesystem;
using test::SchSheetBuilder;
using Texts = std::vector<std::string>;

// Binary mode keeps the "\r\n" line ends that the tests compare. A file that cannot be opened
// reads as an empty string, so a report that was not written shows up as a failed comparison.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An absent cell and a cell with empty text both come back as "", so a test that expects ""
// accepts either.
std::string CellText(const ATable& table, int32_t row, int32_t column) {
    const PropertyValue* value = table.GetCell(row, column);
    return value != nullptr ? std::string(value->GetString()) : std::string();
}

// The caller gets a bare pointer and hands it straight to AddAttribute or to an attribute list's
// Add. Nothing here frees it.
Attr* NewAttr(const char* name, const char* value) {
    auto* attr = new Attr(0);
    attr->SetName(name);
    attr->SetValue(value);
    return attr;
}

// A report dialog whose libraries are given by the test, so the library listing can be checked
// without library files on disk.
class Dialog : public SchCustomReports {
public:
    using SchCustomReports::SchCustomReports;
    std::vector<LibraryContents> OpenLibraries() const override { return libraries; }
    std::vector<LibraryContents> libraries;
};

// A variants manager whose components are given by the test.
class GivenVariants : public VariantsMgr {
public:
    explicit GivenVariants(Design* design) : VariantsMgr(design) {}
    // Builds new components on each call, in the order given. A pair with an empty value becomes a
    // component without any entry, which is how a test gets "no value" as opposed to a value of
    // its own.
    void GetAllComponents(VariantComponentList& list) const override {
        list.clear();
        for (const auto& [name, value] : components) {
            auto component = std::make_unique<VariantComponent>(AString(name));
            if (!value.empty()) {
                auto attr = std::make_unique<Attr>();
                // The entry is named by the resource text of the value attribute, so that the
                // report finds it as the component's value.
                attr->SetName(std::string(AString::LoadResString(Attr::kValueId)).c_str());
                attr->SetValue(value.c_str());
                component->AddEntry(std::move(attr));
            }
            list.push_back(std::move(component));
        }
    }
    // Appends to the list, while GetAllComponents clears it first.
    void GetAllComponentNames(std::vector<AString>& list) const override {
        for (const auto& component : components) {
            list.emplace_back(component.first);
        }
    }
    void GetComponentNamesOf(const std::vector<DrawObj*>&, std::vector<AString>&) const override {}
    std::unique_ptr<VariantComponent> MakeComponent(const AString&) const override {
        return nullptr;
    }
    // Pairs of designator and value. The designators need not exist in the design; X9 in the
    // variant table test does not.
    std::vector<std::pair<std::string, std::string>> components;
};

// Gives each test a new schematic, a folder of its own for the report files, and known states of
// the attribute registry, the display manager and the paged writer's settings, which otherwise
// outlive a single test.
class SchReportsTest : public ::testing::Test {
protected:
    SchReportsTest() {
        // The process id and the test name make the folder unique, so tests run in parallel do not
        // read one another's reports.
        folder = fs::temp_directory_path() /
                 ("sch_reports_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        // These settings are static. They are reset here and again in the destructor, so that
        // nothing is carried in from an earlier test or out to a later one.
        PagedReportWriter::ResetSettings();
    }
    ~SchReportsTest() override {
        PagedReportWriter::ResetSettings();
        // The overload with an error code does not throw, as an exception leaving the destructor
        // would end the whole test program.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    void SetUp() override {
        ASSERT_TRUE(s.created);
        // Cleared before it is filled, so the registry holds the built-in attributes whatever ran
        // earlier.
        ClearAttributeRegistry();
        InitAttributeRegistry();
        previousDisplay_ = TheDisplayMgr;
        TheDisplayMgr = &display_;
    }
    void TearDown() override {
        // The global must be put back before display_ is destroyed with the fixture, or it would
        // point at a dead object.
        TheDisplayMgr = previousDisplay_;
        ClearAttributeRegistry();
    }

    SchReportMgr& Reports() { return *dynamic_cast<SchReportMgr*>(s.design->reportMgr); }

    // A resistor on the builder's sheet; attributes go to its symbol.
    Symbol* Part(const char* ref, std::vector<std::pair<const char*, const char*>> attrs = {}) {
        // Each call moves 1500 mil further in y, so the symbols do not share a place: the first is
        // at (1000, 1000), the second at (1000, 2500), the third at (1000, 4000).
        Symbol* symbol = b.Resistor(ref, SchSheetBuilder::Mil(1000, 1000 + 1500 * placed_++));
        EXPECT_NE(symbol, nullptr) << ref;
        for (const auto& [name, value] : attrs) {
            EXPECT_TRUE(SchSheetBuilder::AddAttribute(symbol, NewAttr(name, value))) << name;
        }
        return symbol;
    }

    // The report of the kind in the format, from the manager's built-in definition.
    std::string Generate(int32_t kind, int32_t format,
                         const std::function<void(ReportDefinition&)>& change = {},
                         const char* separator = ",") {
        // Each call makes its own dialog and loads the definitions again, so what a change does to
        // a definition does not reach the next run. The attributes report test relies on this:
        // columns hidden in its first run are back in its second.
        Dialog dialog(s.design.get());
        dialog.libraries = libraries;
        dialog.LoadSettings();
        dialog.format = format;
        dialog.destination = 1;
        dialog.separator = AString(separator);
        // The path has no extension. The definition's file name serves as one, so the text is read
        // back from "sch." followed by that name.
        dialog.reportPath = (folder / "sch").string();
        for (auto& definition : dialog.definitions) {
            if (definition->kind == kind) {
                // With paging, date, column titles and origin lines off, the delimited texts hold
                // little but rows and can be compared whole.
                definition->pagingOn = 0;
                definition->datePageOn = 0;
                definition->columnTitlesOn = 0;
                definition->originLinesOn = 0;
                // Runs after the switches above, so a test can turn one of them on again.
                if (change) {
                    change(*definition);
                }
                EXPECT_TRUE(dialog.GenerateReport(*definition, false));
                return ReadFile(folder / ("sch." + std::string(definition->fileName)));
            }
        }
        // Reached just when no definition has the kind. It is a failure of its own, so that the
        // empty text is not taken for an empty report.
        ADD_FAILURE() << "no kind " << kind;
        return std::string();
    }

    // The titles of one section in column order. In the attributes report, kind 2, section 0 holds
    // the components and section 1 the nets.
    static Texts FieldTitles(const ReportDefinition& definition, int32_t section) {
        Texts titles;
        for (int32_t i = 0; i < definition.GetFieldCount(section); ++i) {
            titles.push_back(definition.GetField(i, section)->title);
        }
        return titles;
    }
    // The pointer belongs to the manager's list and is good until that list is replaced. An
    // unknown kind gives null.
    ReportDefinition* Kind(int32_t kind) {
        for (auto& definition : Reports().definitions) {
            if (definition->kind == kind) {
                return definition.get();
            }
        }
        return nullptr;
    }

    // Members are made in this order and destroyed in reverse, so the mil configuration is there
    // before the schematic and the builder, and outlasts both.
    test::ScopedMilConfig mil;
    test::NewSchematic s;
    SchSheetBuilder b;
    std::vector<DesignCustomReportsDlg::LibraryContents> libraries;
    fs::path folder;

private:
    // How many resistors Part has placed, which sets the next one's y.
    int32_t placed_ = 0;
    SchDisplayMgr display_;
    DisplayMgr* previousDisplay_ = nullptr;
};

TEST_F(SchReportsTest, BuiltInDefinitionsComeInKindOrderEachChecked) {
    const ReportDefinitionList list = Reports().CreateDefaultDefinitions();
    ASSERT_EQ(list.size(), 8u);
    // Kind, resource ids of the name and of the file name, lines on a page, and column width, in
    // the order the manager must give them.
    const struct {
        int32_t kind;
        uint32_t name;
        uint32_t file;
        int32_t lines;
        int32_t width;
    } expected[] = {{2, 13502, 55771, 70, 20}, {3, 13503, 55772, 62, 15},
                    {6, 13506, 55776, 62, 15}, {8, 13508, 55778, 62, 15},
                    {9, 13509, 55777, 62, 15}, {10, 13510, 55779, 62, 15},
                    {11, 13511, 55781, 62, 15}, {16, 25154, 55823, 60, 35}};
    for (size_t i = 0; i < list.size(); ++i) {
        const ReportDefinition& d = *list[i];
        EXPECT_EQ(d.kind, expected[i].kind);
        EXPECT_EQ(std::string(d.name), std::string(AString::LoadResString(expected[i].name)));
        EXPECT_EQ(std::string(d.fileName), std::string(AString::LoadResString(expected[i].file)));
        EXPECT_EQ(d.pageLines, expected[i].lines) << d.kind;
        EXPECT_EQ(d.columnWidth, expected[i].width) << d.kind;
        EXPECT_EQ(d.listed, 1) << d.kind;
    }
    // Index 1 is kind 3, the bill of materials.
    const ReportDefinition& bom = *list[1];
    const int32_t ids[] = {18036, 18205, 18021, 18215, 18029};
    // Direction and position of each field's sort, in step with ids: field 18205 is the first key
    // and 18029 the second, and the other three do not sort.
    const int32_t sorts[][2] = {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {1, 2}};
    ASSERT_EQ(bom.GetFieldCount(0), 5);
    for (int32_t i = 0; i < 5; ++i) {
        const ReportField& field = *bom.GetField(i, 0);
        EXPECT_EQ(field.id, ids[i]);
        EXPECT_EQ(field.sortDirection, sorts[i][0]) << field.id;
        EXPECT_EQ(field.sortPosition, sorts[i][1]) << field.id;
    }
    EXPECT_FALSE(list[0]->GetSectionTitle(0).empty());
}

// Sets up attributes on five kinds of owner: two resistors, the second part of a gate, a power
// symbol, a net, and a component with no part. The resistors' attributes alone may become
// component fields.
TEST_F(SchReportsTest, AttributeFieldsComeFromTheFirstPartOfNormalComponents) {
    Part("R1", {{"Cost", "1"}});
    // COST differs from R1's Cost in case alone, so it adds no field and the spelling met first
    // stays. Weight is new and comes second.
    Part("R2", {{"COST", "2"}, {"Weight", "3"}});
    const std::vector<Symbol*> gate = b.Gate("U1", SchSheetBuilder::Mil(5000, 1000), 2);
    ASSERT_EQ(gate.size(), 2u);
    // The part the netlist manager meets second.
    const Symbol* first = s.design->GetSchNetMgr()->FindComponentByName("U1")->FirstSymbol();
    // Which part counts as first is asked of the component instead of taken from the order of
    // placing, so the attribute surely lands on the other one.
    SchSheetBuilder::AddAttribute(first == gate[0] ? gate[1] : gate[0],
                                  NewAttr("OnlySecond", "x"));
    // A power symbol is no normal component, so Rail must not become a field.
    SchSheetBuilder::AddAttribute(b.Power("VCC", SchSheetBuilder::Mil(9000, 1000)),
                                  NewAttr("Rail", "5V"));
    SchNet* vcc = s.design->GetSchNetMgr()->GetSchNet(SchSheetBuilder::NetId("VCC"));
    ASSERT_NE(vcc, nullptr);
    // An attribute of a net belongs in the net section of kind 2 and in no component section.
    vcc->GetAttrs().Add(NewAttr("Impedance", "50"));

    // A component with no part placed gives nothing.
    auto unplaced = std::make_unique<CmpInst>();
    unplaced->SetName("R9");
    unplaced->SetIndex(static_cast<int16_t>(GetSchNetlistHooks().ComponentCount() + 1));
    ASSERT_TRUE(GetSchNetlistHooks().AddComponent(unplaced.get(), nullptr));
    // Let go after the assertion: had AddComponent failed, the unique_ptr would still free the
    // component.
    unplaced.release();

    std::vector<std::string> names;
    for (const Attr* attr : Reports().GetComponentAttributes()) {
        names.push_back(attr->GetName());
    }
    EXPECT_EQ(names, (Texts{"Cost", "Weight"}));
    Reports().UpdateAttributeFields();
    // The three built-in fields keep their places and the attribute fields follow in the order
    // they were met.
    EXPECT_EQ(FieldTitles(*Kind(2), 0),
              (Texts{AString::LoadResString(18021), AString::LoadResString(18017),
                     AString::LoadResString(18029), "Cost", "Weight"}));
    EXPECT_EQ(FieldTitles(*Kind(2), 1).back(), "Impedance");
    // The five built-in fields of the bill of materials and the two attributes, Cost and Weight.
    EXPECT_EQ(FieldTitles(*Kind(3), 0).size(), 7u);
    for (const auto& definition : Reports().definitions) {
        if (definition->kind != 2) {
            EXPECT_EQ(definition->FindField(AString("Impedance"), 0), nullptr);
            EXPECT_EQ(definition->FindField(AString("Impedance"), 1), nullptr);
        }
    }
}

// A and C write to design.one and B to design.two. Each lists the last designators of a design
// with the one part R1, so a whole report is a single row.
TEST_F(SchReportsTest, RunningEveryReportAppendsThoseThatShareAFile) {
    s.design->SetPathName((folder / "design.sch").string());
    Part("R1");
    ReportDefinitionList list;
    for (const auto& [name, file] : {std::pair{"A", "one"}, {"B", "two"}, {"C", "one"}}) {
        auto definition = std::make_unique<ReportDefinition>(AString(name));
        definition->kind = 8;
        definition->fileName = AString(file);
        definition->AddField(18021, 0, true, 1, 1, AString());
        // C shows the designator alone, so that its place in the file shows.
        definition->AddField(18029, 0, std::string(name) != "C", 0, 0, AString());
        definition->pagingOn = 0;
        definition->datePageOn = 0;
        definition->originLinesOn = 0;
        definition->columnTitlesOn = 0;
        list.push_back(std::move(definition));
    }
    // The assignment destroys the built-in definitions, leaving these three as the ones that can
    // run.
    Reports().definitions = std::move(list);
    Reports().format = 0;
    Reports().RunAllReports();
    const std::string one = ReadFile(folder / "design.one");
    // The nine characters of A's row come first and C's five come last, so C was appended in list
    // order and did not overwrite A.
    EXPECT_EQ(one.substr(0, 9), "\"R\",\"1\"\r\n");
    EXPECT_EQ(one.substr(one.size() - 5), "\"R\"\r\n");
    EXPECT_EQ(ReadFile(folder / "design.two"), "\"R\",\"1\"\r\n");

    // With both files gone, the checks below show by a file's existence which definitions ran.
    fs::remove(folder / "design.one");
    fs::remove(folder / "design.two");
    Reports().Run(AString("nothing"));
    EXPECT_FALSE(fs::exists(folder / "design.one"));
    // The lower-case "b" finds the definition B, so names are matched without regard to case. The
    // file that A and C share must not come back.
    Reports().Run(AString("b"));
    EXPECT_TRUE(fs::exists(folder / "design.two"));
    EXPECT_FALSE(fs::exists(folder / "design.one"));
    // An empty name names no single report, and design.one is written again.
    Reports().Run(AString());
    EXPECT_TRUE(fs::exists(folder / "design.one"));
}

// Fills tables directly, without writing a report, first from the design and then from a variant
// whose component list is given.
TEST_F(SchReportsTest, DesignTableColumnsComeAsFirstMetAndVariantCellsAsTheVariantHasThem) {
    Part("R1", {{"Cost", "1"}})->SetTypeName("RES");
    Part("R2", {{"Weight", "2"}, {"Cost", "3"}});
    b.Power("GND", SchSheetBuilder::Mil(9000, 1000));
    Dialog dialog(s.design.get());
    dialog.LoadSettings();
    ATable table;
    dialog.FillTable(table, *Kind(3));
    Texts columns;
    for (int32_t i = 0; i < table.GetColumnCount(); ++i) {
        columns.push_back(table.GetColumnTitle(i));
    }
    // The four built-in columns come first, then Cost from R1 and Weight from R2. R2 has Weight
    // before Cost, but Cost was already met on R1.
    EXPECT_EQ(columns, (Texts{AString::LoadResString(18205), AString::LoadResString(18215),
                              AString::LoadResString(18029), AString::LoadResString(18021), "Cost",
                              "Weight"}));
    // One row for each resistor. The power symbol gives none.
    EXPECT_EQ(table.GetRowCount(), 2);

    // A component without a placed part still has its row, without symbol columns.
    auto unplaced = std::make_unique<CmpInst>();
    unplaced->SetName("R9");
    unplaced->SetOriginalName("LOOSE");
    unplaced->SetIndex(static_cast<int16_t>(GetSchNetlistHooks().ComponentCount()));
    ASSERT_TRUE(GetSchNetlistHooks().AddComponent(unplaced.get(), nullptr));
    unplaced.release();
    {
        // The component without a symbol raises an internal error while the table is filled. The
        // recorder collects it so that it can be checked below.
        test::AssertRecorder asserts;
        ATable withUnplaced;
        dialog.FillTable(withUnplaced, *Kind(3));
        ASSERT_EQ(withUnplaced.GetRowCount(), 3);
        EXPECT_EQ(withUnplaced.GetColumnCount(), 6);
        // Row 2 is the loose component. Its type in column 0 comes from the component itself,
        // while Cost in column 4 would need a symbol and stays empty.
        EXPECT_EQ(CellText(withUnplaced, 2, 0), "LOOSE");
        EXPECT_EQ(CellText(withUnplaced, 2, 4), "");
        EXPECT_TRUE(asserts.Raised("Sch/SchCustomReports"));
    }

    GivenVariants variants(s.design.get());
    // R1 is in the design but has no value here; X9 has a value but is not in the design. R2 is
    // left out and so gets no row.
    variants.components = {{"R1", ""}, {"X9", "7"}};
    auto variant = std::make_unique<Variant>(AString("Lite"));
    ASSERT_TRUE(variants.AddVariant(std::move(variant)));
    // The design is lent a manager that lives on the stack, so its own must be put back before
    // this one goes out of scope. No fatal assertion stands between the two assignments, since an
    // early return would skip the second.
    VariantsMgr* previous = s.design->variantsMgr;
    s.design->variantsMgr = &variants;
    ReportDefinition definition(AString("bom"));
    definition.variantName = AString("Lite");
    ATable variantTable;
    test::AssertRecorder asserts;
    dialog.FillTableForVariant(variantTable, definition);
    s.design->variantsMgr = previous;
    ASSERT_EQ(variantTable.GetRowCount(), 2);
    EXPECT_EQ(CellText(variantTable, 0, 2), "") << "an entry without a value has none";
    // The type is the component's PART, although the symbol's type name was set to RES above.
    EXPECT_EQ(CellText(variantTable, 0, 0), "PART");
    // A designator the design does not know leaves the component's cells empty.
    EXPECT_EQ(CellText(variantTable, 1, 0), "");
    EXPECT_EQ(CellText(variantTable, 1, 2), "7");
    EXPECT_TRUE(asserts.Raised("Sch/SchCustomReports"));
}

// One definition is reused with just its kind changed, which shows that the title depends on the
// kind and not on the name "x".
TEST_F(SchReportsTest, TitlesByKindAndTypesOfDesignators) {
    Part("R1");
    Dialog dialog(s.design.get());
    const std::pair<int32_t, uint32_t> titles[] = {{2, 2616}, {3, 2610}, {6, 2802}, {8, 2613},
                                                   {9, 2771}, {10, 2614}, {11, 2615},
                                                   {16, 25154}};
    ReportDefinition definition(AString("x"));
    for (const auto& [kind, id] : titles) {
        definition.kind = kind;
        EXPECT_EQ(dialog.GetReportTitleId(definition), id) << kind;
    }
    test::AssertRecorder asserts;
    // Kind 4 is not among the titles above. It gets title id 0, and writing its body raises no
    // failure to the caller.
    definition.kind = 4;
    EXPECT_EQ(dialog.GetReportTitleId(definition), 0u);
    EXPECT_TRUE(dialog.WriteReportBody(definition)) << "an unhandled kind still answers true";
    EXPECT_EQ(std::string(dialog.ComponentTypeText(AString("R1"))), "PART");
    // A designator that is not in the design gives an empty type text.
    EXPECT_EQ(std::string(dialog.ComponentTypeText(AString("R404"))), "");
    EXPECT_TRUE(asserts.Raised("Sch/SchCustomReports"));
}

TEST_F(SchReportsTest, AttributesReportGivesOneRowPerComponentFromItsFirstPart) {
    const std::vector<Symbol*> gate = b.Gate("U1", SchSheetBuilder::Mil(5000, 1000), 2);
    ASSERT_EQ(gate.size(), 2u);
    gate[0]->SetRefDes("U1:1");
    gate[1]->SetRefDes("U1:2");
    // The parts are placed as 1 and 2, but the report goes by the component's own first symbol.
    // The test looks that up and gives it Cost 4 and the other part 5, so a 5 in the row would
    // mean the wrong part was read.
    const Symbol* first = s.design->GetSchNetMgr()->FindComponentByName("U1")->FirstSymbol();
    SchSheetBuilder::AddAttribute(first == gate[0] ? gate[0] : gate[1], NewAttr("Cost", "4"));
    SchSheetBuilder::AddAttribute(first == gate[0] ? gate[1] : gate[0], NewAttr("Cost", "5"));
    // The power symbol sits on the wire's end, which makes the net GND for the net section to
    // list.
    ASSERT_NE(b.WireFrom(SchSheetBuilder::Mil(9000, 1000), SchSheetBuilder::Mil(9000, 500)), nullptr);
    ASSERT_NE(b.Power("GND", SchSheetBuilder::Mil(9000, 1000)), nullptr);
    // Cost becomes a column just through this call, so it must come after the attributes are added
    // and before the report is made.
    Reports().UpdateAttributeFields();
    const std::string text = Generate(2, 0, [](ReportDefinition& d) {
        // Hides the two built-in columns after the designator, leaving the designator and Cost.
        d.GetField(1, 0)->shown = 0;
        d.GetField(2, 0)->shown = 0;
    });
    // The component rows come first, so the text up to the first line end is U1's row.
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "\"U1\",\"4\"");
    EXPECT_NE(text.find("\"GND\""), std::string::npos) << "the net section follows";

    // With a variant named only the components section is written, from the variant's rows.
    GivenVariants variants(s.design.get());
    variants.components = {{"U1", "74HC00"}};
    ASSERT_TRUE(variants.AddVariant(std::make_unique<Variant>(AString("Lite"))));
    VariantsMgr* previous = s.design->variantsMgr;
    s.design->variantsMgr = &variants;
    const std::string variantText =
        Generate(2, 0, [](ReportDefinition& d) { d.variantName = AString("Lite"); });
    s.design->variantsMgr = previous;
    // All four columns are shown again. The type comes from the design and the value from the
    // variant; Cost is empty because the variant's component has no such entry. There is no GND
    // row.
    EXPECT_EQ(variantText, "\"U1\",\"PART\",\"74HC00\",\"\"\r\n");
}

// The report gives a sheet's place among the sheets, not its number. With sheet 1 already there,
// the order is 1, 3, 4, 5, 7, so sheet 3 is written as 2 and sheet 7 as 5.
TEST_F(SchReportsTest, GlobalNetsNameEachSheetByItsPlaceInTheOrder) {
    for (int number : {3, 4, 5, 7}) {
        ASSERT_TRUE(s.Sheets().AddSheet(test::NewSheet(number, "", *s.design)));
    }
    // Sheet 7 is drawn before sheet 3, yet the rows must come by place.
    for (int16_t sheet : {7, 3}) {
        b.SetSheet(sheet);
        ASSERT_NE(b.WireFrom(SchSheetBuilder::Mil(1000, 1000), SchSheetBuilder::Mil(1000, 500)),
                  nullptr);
        ASSERT_NE(b.Power("VCC", SchSheetBuilder::Mil(1000, 1000)), nullptr);
    }
    EXPECT_EQ(Generate(6, 0), "\"VCC\",\"2\"\r\n\"VCC\",\"5\"\r\n");

    // A sheet connector on the net adds its zone on its sheet's title sheet.
    auto title = std::make_unique<TitleSheet>();
    title->SetFrame(false, 20000 * SchSheetBuilder::kMil, 20000 * SchSheetBuilder::kMil,
                    AppPoint(0, 0));
    title->horizontalZones = {8, TitleSheet::kNumbers, 1};
    title->verticalZones = {6, TitleSheet::kLetters, 1};
    // The sheet takes over the title sheet, hence the release.
    s.Sheets().GetSheet(7)->SetTitleSheet(title.release());
    b.SetSheet(7);
    // The connector sits on the free end of the wire drawn above, which puts it on VCC.
    Symbol* connector = b.SheetConnector("VCC", SchSheetBuilder::Mil(1000, 500));
    ASSERT_NE(connector, nullptr);
    std::string zone;
    // The zone is asked of the connector itself, so the expected text does not depend on how the
    // zones are counted.
    ASSERT_TRUE(connector->GetLocationText(7, zone));
    ASSERT_FALSE(zone.empty());
    // Sheet 3 has no connector on the net and its row is unchanged.
    EXPECT_EQ(Generate(6, 0), "\"VCC\",\"2\"\r\n\"VCC\",\"5[ " + zone + " ]\"\r\n");
}

// More power nets than the report reads side by side at once, each reaching its own sheets,
// a net that reaches a sheet only through a placeholder of a part placed there, and signal
// nets among them that the report leaves out.
TEST_F(SchReportsTest, GlobalNetsKeepEachNetsOwnSheetsAcrossManyNets) {
    for (int number : {3, 4, 5}) {
        ASSERT_TRUE(s.Sheets().AddSheet(test::NewSheet(number, "", *s.design)));
    }
    // Names run from P10 to P49. With two digits in each, the order of making, the plain name
    // order and the natural order are the same.
    const auto nameOf = [](int net) { return "P" + std::to_string(10 + net); };
    std::string expected;
    for (int net = 0; net < 40; ++net) {
        // Sheet 3 for every even net, 4 and 5 for the odd ones: in the sheet order 2, 3, 4.
        const std::vector<int16_t> sheets =
            net % 2 == 0 ? std::vector<int16_t>{3} : std::vector<int16_t>{5, 4};
        for (const int16_t sheet : sheets) {
            b.SetSheet(sheet);
            // Twenty nets to a row, 400 mil apart, keep the wires from touching. Net 25, for
            // example, has its power symbol at x = 1000 + 400 * 5 = 3000 and y = 3000.
            const int32_t x = 1000 + 400 * (net % 20);
            const int32_t y = 1000 + 2000 * (net / 20);
            const AppPoint end = SchSheetBuilder::Mil(x, y);
            ASSERT_NE(b.WireFrom(end, SchSheetBuilder::Mil(x, y - 500)), nullptr);
            ASSERT_NE(b.Power(nameOf(net).c_str(), end), nullptr);
        }
        for (const char* slot : net % 2 == 0 ? std::vector<const char*>{"2", "4"}
                                             : std::vector<const char*>{"3", "4"}) {
            // Even nets reach place 2 alone, except net 6, which is P16: the placeholder added
            // below also gives it place 4.
            if (net % 2 == 0 && net != 6 && std::string(slot) == "4") {
                continue;
            }
            expected += "\"" + nameOf(net) + "\",\"" + slot + "\"\r\n";
        }
    }
    b.SetSheet(5);
    // R1 on sheet 5, which is place 4, is the part that the placeholder refers to. Its y of 5000
    // is clear of the power nets, whose symbols are at 1000 and 3000.
    ASSERT_NE(b.Resistor("R1", SchSheetBuilder::Mil(1000, 5000)), nullptr);
    // Nets of wires alone, and one of a wire and a resistor's pin, are no power nets.
    ASSERT_NE(b.WireFrom(SchSheetBuilder::Mil(1000, 5000), SchSheetBuilder::Mil(1000, 5500)),
              nullptr);
    for (int wire = 0; wire < 20; ++wire) {
        const int32_t x = 1000 + 400 * wire;
        ASSERT_NE(b.WireFrom(SchSheetBuilder::Mil(x, 7000), SchSheetBuilder::Mil(x, 7500)),
                  nullptr);
    }
    SchNet* placeholderNet = s.design->GetSchNetMgr()->GetSchNet(SchSheetBuilder::NetId("P16"));
    ASSERT_NE(placeholderNet, nullptr);
    auto placeholder = std::make_unique<TempNode>();
    // Nothing of P16 is drawn on sheet 5. The names of R1 and its pin 1 are the net's one tie to
    // that sheet.
    ASSERT_TRUE(placeholder->SetNames("R1", "1"));
    ASSERT_TRUE(placeholderNet->AddPlaceholderNode(placeholder.get()));
    // The net has taken the node, so the unique_ptr must not delete it as well.
    placeholder.release();
    // The whole text is compared, so a row for a signal net or for a wrong sheet fails the test
    // too.
    EXPECT_EQ(Generate(6, 0), expected);
}

// Power nets made out of name order: the rows' sort puts numbers in their natural order, and
// without it the nets come as the report takes them, in plain name order.
TEST_F(SchReportsTest, GlobalNetsComeInNameOrder) {
    const char* names[] = {"VCC", "P2", "GND", "P10", "AGND", "p1"};
    for (size_t net = 0; net < std::size(names); ++net) {
        const int32_t x = 1000 + 400 * static_cast<int32_t>(net);
        const AppPoint end = SchSheetBuilder::Mil(x, 1000);
        ASSERT_NE(b.WireFrom(end, SchSheetBuilder::Mil(x, 500)), nullptr);
        ASSERT_NE(b.Power(names[net], end), nullptr);
    }
    // Builds the expected rows. The nets are drawn on one sheet, the first in the order, so each
    // has the place 1.
    const auto rowsOf = [](std::initializer_list<const char*> nets) {
        std::string rows;
        for (const char* net : nets) {
            rows += "\"" + std::string(net) + "\",\"1\"\r\n";
        }
        return rows;
    };
    // By number, P2 comes before P10. The net made as "p1" is listed as P1.
    EXPECT_EQ(Generate(6, 0), rowsOf({"AGND", "GND", "P1", "P2", "P10", "VCC"}));
    const std::string unsorted = Generate(6, 0, [](ReportDefinition& d) {
        for (int32_t field = 0; field < d.GetFieldCount(0); ++field) {
            // Direction 0 takes a field out of the sort. What is left is the order in which the
            // report gathers the nets, compared character by character: P10 comes before P2
            // because '1' is below '2'.
            d.GetField(field, 0)->sortDirection = 0;
        }
    });
    EXPECT_EQ(unsorted, rowsOf({"AGND", "GND", "P1", "P10", "P2", "VCC"}));
}

// Checks the report first and then the split of a designator into prefix and number that it rests
// on.
TEST_F(SchReportsTest, LastDesignatorsKeepTheHighestNumberOfEachPrefix) {
    for (const char* ref : {"R1", "R2", "R10", "R9:1", "C", "Q1234567890"}) {
        Part(ref);
    }
    // R9:1 counts as 9, so 10 stays the highest for R. C has no digits and gives 0. Q1234567890
    // cannot be split and gets no row.
    EXPECT_EQ(Generate(8, 0), "\"C\",\"0\"\r\n\"R\",\"10\"\r\n");
    const struct {
        const char* name;
        bool split;
        const char* prefix;
        int32_t number;
    } cases[] = {{"R9:1", true, "R", 9},  {"C", true, "C", 0},     {"U10:A", true, "U", 10},
                 {"X:1:2", true, "X:", 1}, {"A1234567890", false, "", 0}, {"B123456789", true, "B", 123456789}};
    for (const auto& c : cases) {
        std::string prefix;
        // Starts at -1 so that the 0 expected for "C" is known to have been written by the split.
        int32_t number = -1;
        EXPECT_EQ(SchCustomReports::SplitRefDes(c.name, prefix, number), c.split) << c.name;
        // When the split fails, the prefix and number are not looked at.
        if (c.split) {
            EXPECT_EQ(prefix, c.prefix) << c.name;
            EXPECT_EQ(number, c.number) << c.name;
        }
    }
}

TEST_F(SchReportsTest, LibraryListingPutsFourNamesOnALine) {
    libraries = {{"a.lib", {"ONE", "TWO", "THREE", "FOUR", "FIVE"}}, {"b.lib", {"A", "B", "C", "D"}}};
    // In the formatted text each name is filled with spaces to 31 characters, so a full line of
    // four is 124 characters long.
    const std::string pad = [] {
        std::string line;
        for (const char* name : {"ONE", "TWO", "THREE", "FOUR"}) {
            line += name + std::string(31 - std::string(name).size(), ' ');
        }
        return line;
    }();
    std::string text = Generate(9, 1);
    // Drops the report's heading, which comes before the first library.
    text = text.substr(text.find("Library: a.lib"));
    // FIVE opens a second line and is padded with 31 - 4 = 27 spaces. The count then starts a line
    // of its own.
    const std::string first = "Library: a.lib\r\n" + pad + "\r\nFIVE" + std::string(27, ' ') +
                              "\r\nComponents: 5\r\nLibrary: b.lib\r\n";
    EXPECT_EQ(text.substr(0, first.size()), first);
    // D ends a full line, and the line end before the count is written all the same, which leaves
    // an empty line for b.lib and none for a.lib.
    EXPECT_NE(text.find("\r\n\r\nComponents: 4\r\n"), std::string::npos)
        << "the fourth name already ended its line";
    // The delimited form has no padding. It quotes each name, uses the separator passed in, and
    // still breaks after four names.
    const std::string delimited =
        "\"Library:\";\"a.lib\"\r\n\"ONE\";\"TWO\";\"THREE\";\"FOUR\"\r\n\"FIVE\"\r\n";
    EXPECT_EQ(Generate(9, 0, {}, ";").substr(0, delimited.size()), delimited);
}

TEST_F(SchReportsTest, PartUsageCutsLongListsAndMergesTheirRows) {
    test::AssertRecorder asserts;
    // A component of 20 parts, none placed.
    auto big = std::make_unique<CmpInst>();
    big->SetName("U7");
    big->SetOriginalName("BIG");
    big->SetIndex(static_cast<int16_t>(GetSchNetlistHooks().ComponentCount()));
    // The part texts are what give the component its 20 parts, since no symbol of it is placed.
    big->ResizePartTexts(20, true, false, false);
    ASSERT_EQ(big->GetPartCount(), 20);
    ASSERT_TRUE(GetSchNetlistHooks().AddComponent(big.get(), nullptr));
    big.release();
    Part("R1");
    // Hides the fourth column in both formats, so the part list ends the row in the delimited
    // text.
    const auto hideLibrary = [](ReportDefinition& d) { d.GetField(3, 0)->shown = 0; };
    const std::string formatted = Generate(11, 1, hideLibrary);
    EXPECT_NE(formatted.find(AString::LoadResString(2643)), std::string::npos);
    // The column is 15 wide, and the numbers 1 to 8 with their seven spaces fill it exactly.
    EXPECT_NE(formatted.find("1 2 3 4 5 6 7 8"), std::string::npos);
    // The rest goes on to a new line under the same column, after two columns of 15 characters and
    // a space each. The numbers 9 to 13 take 13 characters, and " 14" would make 16.
    EXPECT_NE(formatted.find("\r\n" + std::string(2 * 16, ' ') + "9 10 11 12 13"), std::string::npos)
        << formatted;
    // The delimited format has no column width to keep to, so the cut pieces are joined again into
    // one cell with commas.
    const std::string delimited = Generate(11, 0, hideLibrary);
    EXPECT_NE(delimited.find("\"U7\",\"BIG\",\"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\""),
              std::string::npos)
        << delimited;
}

TEST_F(SchReportsTest, PartUsageWalksOnlyThePartsThatHaveUsageFlags) {
    test::AssertRecorder asserts;
    auto huge = std::make_unique<CmpInst>();
    huge->SetName("U9");
    huge->SetOriginalName("HUGE");
    huge->SetIndex(static_cast<int16_t>(GetSchNetlistHooks().ComponentCount()));
    huge->ResizePartTexts(Cmponent::kMaxParts, true, false, false);
    ASSERT_TRUE(GetSchNetlistHooks().AddComponent(huge.get(), nullptr));
    huge.release();
    const std::string delimited = Generate(11, 0);
    // The quote right after 5000 shows that the cell ends there, and the next check makes sure
    // that the list does not go on.
    EXPECT_NE(delimited.find(",5000\""), std::string::npos);
    EXPECT_EQ(delimited.find(",5001"), std::string::npos);
}

// The parts are placed as R2, R1, R3, so the rows show both the sort by designator and that each
// Cost stays with its own component. R3 has no Cost and keeps its row with an empty cell.
TEST_F(SchReportsTest, PartUsageTakesUserColumnsFromEachComponentsParts) {
    Part("R2", {{"Cost", "7"}});
    Part("R1", {{"Cost", "4"}});
    Part("R3");
    const std::string text = Generate(11, 0, [](ReportDefinition& d) {
        // Hides the built-in columns other than the designator, 18021, so the user column added
        // next is the second in the text.
        for (int32_t i = 0; i < d.GetFieldCount(0); ++i) {
            d.GetField(i, 0)->shown = d.GetField(i, 0)->id == 18021 ? 1 : 0;
        }
        // A user field has no id of its own; its title is the name of the attribute to read.
        d.AddField(ReportDefinition::kUserField, 0, true, 0, 0, AString("Cost"));
    });
    EXPECT_EQ(text, "\"R1\",\"4\"\r\n\"R2\",\"7\"\r\n\"R3\",\"\"\r\n");
}

// The reports take each component's parts from the net manager's index, made once: a part
// placed or given to another component between two reports must show in the second.
TEST_F(SchReportsTest, ReportsSeeThePartsOfTheDesignAsItIsNow) {
    Part("R1", {{"Cost", "4"}});
    Symbol* second = Part("R2", {{"Cost", "7"}});
    // Adds the Cost column, which the component rows below read as the second one.
    Reports().UpdateAttributeFields();
    const auto components = [&] {
        const std::string text = Generate(2, 0, [](ReportDefinition& d) {
            d.GetField(1, 0)->shown = 0;
            d.GetField(2, 0)->shown = 0;
        });
        // The component rows; the net section follows them.
        std::string rows;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // Designators here start with R, which picks out their rows. The "\r" that getline
            // leaves is cut off so that the rows can be joined with ";".
            if (line.rfind("\"R", 0) == 0) {
                rows += line.substr(0, line.find('\r')) + ";";
            }
        }
        return rows;
    };
    EXPECT_EQ(components(), "\"R1\",\"4\";\"R2\",\"7\";");
    // Placed after a report has already used the index, so an index that was not renewed would
    // leave R3 out.
    Part("R3", {{"Cost", "9"}});
    EXPECT_EQ(components(), "\"R1\",\"4\";\"R2\",\"7\";\"R3\",\"9\";");

    SchNetMgr& nets = *s.design->GetSchNetMgr();
    const CmpInst& r1 = *nets.FindComponentByName("R1");
    const CmpInst& r2 = *nets.FindComponentByName("R2");
    // Made before the symbol changes its component and used again after it, so its answers must
    // follow the design and not the moment it was made.
    const SchReportSymbols symbols(nets);
    ASSERT_EQ(symbols.Of(r2).size(), 1u);
    // Gives R2's symbol to R1's component. R2 is left with none, R1 has two, and the total stays
    // three with R3's.
    second->SetComponentId(r1.GetIndex());
    EXPECT_TRUE(symbols.Of(r2).empty());
    EXPECT_EQ(symbols.Of(r1).size(), 2u);
    EXPECT_EQ(symbols.All().size(), 3u);
}

// The power symbol and the sheet connector are no normal parts, so the quantity is 2 although four
// symbols are placed.
TEST_F(SchReportsTest, PartLocationsListTheNormalPartsOfTheVariant) {
    Part("R1");
    Part("R2");
    ASSERT_NE(b.Power("GND", SchSheetBuilder::Mil(9000, 1000)), nullptr);
    ASSERT_NE(b.SheetConnector("OUT", SchSheetBuilder::Mil(9000, 3000)), nullptr);
    // Takes the text from the last quantity to the end, so comparing it also shows that nothing
    // follows.
    const auto quantity = [](const std::string& text) {
        const size_t at = text.rfind("Qty = ");
        return at == std::string::npos ? std::string() : text.substr(at);
    };
    EXPECT_EQ(quantity(Generate(10, 1)), "Qty = 2\r\n");

    GivenVariants variants(s.design.get());
    auto lite = std::make_unique<Variant>(AString("Lite"));
    // R2 stays in the design and is left out by the variant alone, so both its row and its share
    // of the quantity must go.
    ASSERT_TRUE(lite->ExcludeComponent(AString("R2")));
    ASSERT_TRUE(variants.AddVariant(std::move(lite)));
    VariantsMgr* previous = s.design->variantsMgr;
    s.design->variantsMgr = &variants;
    const std::string text =
        Generate(10, 1, [](ReportDefinition& d) { d.variantName = AString("Lite"); });
    s.design->variantsMgr = previous;
    EXPECT_EQ(quantity(text), "Qty = 1\r\n");
    EXPECT_NE(text.find("R1"), std::string::npos) << text;
    EXPECT_EQ(text.find("R2"), std::string::npos) << text;
}

TEST_F(SchReportsTest, PartLocationsTakeUserColumnsFromEachPartsOwnAttributes) {
    Part("R2", {{"Cost", "7"}});
    Part("R1", {{"Cost", "4"}});
    // As with part usage, the designator and the Cost column are left. The rows are in designator
    // order although R2 was placed first.
    const std::string text = Generate(10, 0, [](ReportDefinition& d) {
        for (int32_t i = 0; i < d.GetFieldCount(0); ++i) {
            d.GetField(i, 0)->shown = d.GetField(i, 0)->id == 18021 ? 1 : 0;
        }
        d.AddField(ReportDefinition::kUserField, 0, true, 0, 0, AString("Cost"));
    });
    EXPECT_EQ(text, "\"R1\",\"4\"\r\n\"R2\",\"7\"\r\n");
}

// Without the viewer's settings the display unit is an internal error, after which the
// places are still given, in mil as a new configuration has them.
TEST_F(SchReportsTest, PartLocationsWithoutTheSettingsStillGiveEveryPlace) {
    Part("R1");
    Part("R2");
    const std::string withSettings = Generate(10, 0);
    // Part puts both resistors at x = 1000 mil. Finding that number first makes sure that the
    // comparison below is about places in mil.
    ASSERT_NE(withSettings.find("\"1000.0\""), std::string::npos) << withSettings;
    test::AssertRecorder asserts;
    SetConfigMgr(nullptr);
    const std::string without = Generate(10, 0);
    // Put back before the checks, because the configuration belongs to the fixture and later code
    // expects it to be set.
    SetConfigMgr(&mil.config);
    EXPECT_EQ(without, withSettings);
    EXPECT_TRUE(asserts.Raised("cmn/MorvelLib")) << asserts.Count();
}

TEST_F(SchReportsTest, PartLocationsEndWithTheQuantity) {
    for (int i = 1; i <= 12; ++i) {
        Part(("R" + std::to_string(i)).c_str());
    }
    const std::string text = Generate(10, 1);
    // The line end in front shows that the quantity stands on a line of its own, and 12 counts the
    // resistors placed.
    const std::string end = "\r\nQty = 12\r\n";
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

}  // namespace

namespace {

TEST_F(SchReportsTest, TreeReportsGoBesideTheDesign) {
    s.design->SetPathName((folder / "design.sch").string());
    Part("R7");
    // Format 3 writes its tree next to the design file and names it after the design, so the text
    // that Generate returns is of no use here.
    Generate(8, 3);
    const std::string tree = ReadFile(folder / "design_lrd.kelp");
    // The node holds the prefix R and its highest number, 7, the same pair that the delimited
    // format gives as a row.
    EXPECT_NE(tree.find("{ R  ( \"Row of Last Reference Designators\" R 7 )"), std::string::npos) << tree;
}

}  // namespace
