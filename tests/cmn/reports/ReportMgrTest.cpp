// Report definitions and the report manager: the definitions section read back from our own
// writer, the optional tail, refused records and field sections, clamped layouts, copies and
// their titles, lookups and the ATTRIBUTE fields that follow the design's attributes.
#include "cmn/reports/ReportMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cmn/attributes/Attr.h"
#include "tests/cmn/attributes/AttrFixtures.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedSettingsFile.h"

namespace {

// A manager with two defaults (a bill of materials and the variants report) and attribute
// lists the test fills.
class TestReportMgr : public ReportMgr {
public:
    // This constructor, not the base one, has to fill the list: during base construction a virtual
    // call does not reach this class's override.
    explicit TestReportMgr(bool withDefaults = true) {
        if (withDefaults) {
            definitions = CreateDefaultDefinitions();
        }
    }
    // The list holds plain pointers, so the Attr objects stay owned by the test and must be alive
    // whenever the manager walks them.
    std::vector<Attr*> GetComponentAttributes() override { return components; }
    std::vector<Attr*> GetNetAttributes() override { return nets; }
    // The order matters to the tests: index 0 is the kind 3 definition and index 1 the variants
    // report, whose kind is 16.
    ReportDefinitionList CreateDefaultDefinitions() override {
        ReportDefinitionList list;
        auto bom = std::make_unique<ReportDefinition>(AString("Bill of Materials"));
        bom->kind = 3;
        list.push_back(std::move(bom));
        list.push_back(CreateVariantDefinition());
        return list;
    }
    std::vector<Attr*> components;
    std::vector<Attr*> nets;
};

std::vector<std::string> Titles(const ReportDefinition& definition, int32_t section) {
    std::vector<std::string> titles;
    // GetField takes the index within the section first and the section second. An empty section
    // gives an empty list.
    for (int32_t i = 0; i < definition.GetFieldCount(section); ++i) {
        titles.push_back(definition.GetField(i, section)->title);
    }
    return titles;
}

class ReportMgrTest : public ::testing::Test {
protected:
    // A section of one definition record written field by field, then what `tail` writes.
    void WriteSection(test::MemoryRecordStream& stream, int32_t pageLines, int32_t width,
                      const std::function<bool(FileObj&)>& tail) {
        // A failed ASSERT leaves only this helper, not the test that called it. The test then goes
        // on to its own read, which reports a second failure.
        ASSERT_TRUE(stream.OpenWrite());
        // The second number comes back as destination 2 and the last two as the origin (100, -5),
        // which shows that a negative coordinate survives.
        ASSERT_TRUE(stream.BeginRecord(ReportMgr::kSettingsRecord) && stream.PutInt32(0) &&
                    stream.PutInt32(2) && stream.PutInt32(100) && stream.PutInt32(-5) &&
                    stream.EndRecord());
        // The record stops right after the strings "Top" and "", so it carries neither attribute
        // file nor variant name. Only pageLines and width vary between callers.
        ASSERT_TRUE(stream.BeginRecord(ReportDefinition::kDefinitionRecord) &&
                    stream.PutString("Old") && stream.PutString("old") && stream.PutByte(1) &&
                    stream.PutInt32(4) && stream.PutByte(0) && stream.PutInt32(pageLines) &&
                    stream.PutInt32(width) && stream.PutInt32(0) && stream.PutString("") &&
                    stream.PutString("") && stream.PutByte(1) && stream.PutByte(0) &&
                    stream.PutByte(0) && stream.PutByte(1) && stream.PutByte(1) &&
                    stream.PutString("Top") && stream.PutString("") && stream.EndRecord());
        // The tail writes the field records and also the end records that close the open lists, so
        // each caller decides where the section is broken or complete. Rewinding must come after
        // it, since the read starts from the first record.
        ASSERT_TRUE(tail(stream));
        ASSERT_TRUE(stream.Rewind());
    }
    // Writes title, section and id first, the values the tests vary. The criteria of a field
    // follow as records of their own, so a caller still owes the end record that closes them, even
    // when there are none.
    static bool Field(FileObj& f, const char* title, int32_t section, int32_t id) {
        return f.BeginRecord(ReportDefinition::kFieldRecord) && f.PutString(title) &&
               f.PutInt32(section) && f.PutInt32(id) && f.PutInt32(0) && f.PutInt32(0) &&
               f.PutByte(1) && f.PutInt32(0) && f.EndRecord();
    }

    // Declared before the manager because members are built in order: the resource strings are in
    // place when the manager creates its default definitions, and they go away after it.
    test::ScopedBuiltResourceModule strings{"Brasca"};
    TestReportMgr mgr;
};

TEST_F(ReportMgrTest, DefinitionsReadBackAsWritten) {
    ReportDefinition& bom = *mgr.definitions[0];
    bom.fileName = AString("bom");
    bom.attributeFile1 = AString("/tmp/a.csv");
    bom.variantName = AString("Lite");
    bom.columnTitlesOn = 0;
    // One field goes into each section, so a reader that mixed the sections up would show in the
    // two title checks below.
    bom.AddField(18021, 0, true, 1, 1, AString("Ref"));
    const std::vector<AString> criteria = {AString("R*"), AString("C*")};
    // The criteria are passed by pointer and belong to this field alone. The false comes back as
    // shown 0, so a hidden field is still stored with its title and criteria.
    bom.AddField(18202, 1, false, 2, 2, AString("Cost"), &criteria);
    mgr.format = 3;
    mgr.origin = AppPoint(10, -20);

    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(mgr.Write(&stream));
    ASSERT_TRUE(stream.Rewind());
    // This manager starts with its own two defaults. A count of 2 after the read therefore means
    // that the stored definitions replaced them: appending would give 4, and kinds 3 and 16 are
    // both in the stream, so no default is added.
    TestReportMgr back;
    ASSERT_TRUE(back.Read(&stream));
    EXPECT_EQ(back.format, 3);
    EXPECT_EQ(back.origin, AppPoint(10, -20));
    ASSERT_EQ(back.definitions.size(), 2u);
    const ReportDefinition& read = *back.definitions[0];
    EXPECT_EQ(read.fileName, AString("bom"));
    EXPECT_EQ(read.attributeFile1, AString("/tmp/a.csv"));
    EXPECT_EQ(read.variantName, AString("Lite"));
    EXPECT_EQ(read.columnTitlesOn, 0);
    EXPECT_EQ(Titles(read, 0), std::vector<std::string>{"Ref"});
    ASSERT_EQ(read.GetFieldCount(1), 1);
    // Index 0 of section 1 is the Cost field. Indexes count within a section, so the Ref field in
    // section 0 does not shift it.
    EXPECT_EQ(read.GetField(0, 1)->criteria, criteria);
    EXPECT_EQ(read.GetField(0, 1)->shown, 0);
    EXPECT_EQ(read.GetField(0, 1)->sortDirection, 2);
}

TEST_F(ReportMgrTest, ADefinitionWithoutItsTailReadsWithTheTailsDefaults) {
    test::MemoryRecordStream stream;
    // The three end records close, from the inside out, the criteria of the one field, the fields
    // of the definition and the list of definitions.
    WriteSection(stream, 62, 15, [](FileObj& f) {
        return Field(f, "", 0, 18021) && f.WriteEndRecord() && f.WriteEndRecord() &&
               f.WriteEndRecord();
    });
    ASSERT_TRUE(mgr.Read(&stream));
    EXPECT_EQ(mgr.destination, 2);
    EXPECT_EQ(mgr.origin, AppPoint(100, -5));
    // One definition comes from the stream and two are added, because neither kind 3 nor kind 16
    // was read. The added ones keep the order in which CreateDefaultDefinitions lists them.
    ASSERT_EQ(mgr.definitions.size(), 3u);
    const ReportDefinition& old = *mgr.definitions[0];
    EXPECT_EQ(old.name, AString("Old"));
    // The switches come back on and the strings empty, so a record without the tail leaves usable
    // values rather than failing the read.
    EXPECT_EQ(old.originLinesOn, 1);
    EXPECT_EQ(old.columnTitlesOn, 1);
    EXPECT_TRUE(old.attributeFile1.empty());
    EXPECT_TRUE(old.variantName.empty());
    // A field stored without a title takes the standard one.
    EXPECT_EQ(Titles(old, 0), std::vector<std::string>{"RefDes"});
    // The defaults of the kinds the file did not bring follow.
    EXPECT_EQ(mgr.definitions[1]->kind, 3);
    EXPECT_EQ(mgr.definitions[2]->kind, 16);
}

TEST_F(ReportMgrTest, AnEmptySectionYieldsTheDefaults) {
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    // Only the settings record and one end record are written. With no definition there are no
    // field or criteria lists to close.
    ASSERT_TRUE(stream.BeginRecord(ReportMgr::kSettingsRecord) && stream.PutInt32(1) &&
                stream.PutInt32(0) && stream.PutInt32(0) && stream.PutInt32(0) &&
                stream.EndRecord() && stream.WriteEndRecord());
    ASSERT_TRUE(stream.Rewind());
    // Emptied first, so that the two definitions found afterwards can only have come from the
    // read.
    mgr.definitions.clear();
    ASSERT_TRUE(mgr.Read(&stream));
    ASSERT_EQ(mgr.definitions.size(), 2u);
}

TEST_F(ReportMgrTest, AWrongRecordWhereAnEndBelongsFailsTheRead) {
    struct Case {
        const char* what;
        std::function<bool(FileObj&)> tail;
    };
    // The definition record in front of each tail is the one that reads well in the other tests,
    // so a refusal can only come from the tail. Each label names the place where the stream goes
    // wrong.
    const Case cases[] = {
        {"after the criteria",
         [](FileObj& f) {
             // A criterion record is accepted here, but the record 0x77 after it is neither
             // another criterion nor the end of the list.
             return Field(f, "", 0, 18021) && f.BeginRecord(0x8D) && f.PutString("x") &&
                    f.EndRecord() && f.BeginRecord(0x77) && f.EndRecord();
         }},
        {"after the fields",
         [](FileObj& f) {
             // The end record has already closed the criteria, so a further 0x8D record stands
             // where only another field or the end of the fields may come.
             return Field(f, "", 0, 18021) && f.WriteEndRecord() && f.BeginRecord(0x8D) &&
                    f.PutString("x") && f.EndRecord();
         }},
        {"after the definitions",
         [](FileObj& f) { return f.WriteEndRecord() && f.BeginRecord(0x8C) && f.EndRecord(); }},
        {"a section other than 0 and 1",
         [](FileObj& f) { return Field(f, "x", 2, 18021) && f.WriteEndRecord(); }},
        {"a negative section",
         [](FileObj& f) { return Field(f, "x", -1, 18021) && f.WriteEndRecord(); }},
        {"a cut field record",
         [](FileObj& f) {
             // The record ends after title and section, so the id and everything behind it cannot
             // be read.
             return f.BeginRecord(0x8C) && f.PutString("x") && f.PutInt32(0) && f.EndRecord();
         }},
    };
    for (const Case& c : cases) {
        test::MemoryRecordStream stream;
        WriteSection(stream, 62, 15, c.tail);
        // A new manager for each case keeps what a failed read left behind from reaching the next
        // one.
        TestReportMgr fresh;
        EXPECT_FALSE(fresh.Read(&stream)) << c.what;
    }
}

TEST_F(ReportMgrTest, PageLengthsAndColumnWidthsFromAFileAreHeld) {
    // Values outside the range are pulled to its nearest end and the read still succeeds. Page
    // lengths are held to 1 to 1000 and widths to 1 to 400, so -4 lines become 1 and a width of
    // 99999 becomes 400.
    const struct {
        int32_t lines, width, readLines, readWidth;
    } cases[] = {{60, 15, 60, 15}, {0, 0, 1, 1}, {-4, -9, 1, 1}, {2000000000, 99999, 1000, 400}};
    for (const auto& c : cases) {
        test::MemoryRecordStream stream;
        // Without a field there are no criteria to close, so two end records are enough here.
        WriteSection(stream, c.lines, c.width,
                     [](FileObj& f) { return f.WriteEndRecord() && f.WriteEndRecord(); });
        TestReportMgr fresh;
        ASSERT_TRUE(fresh.Read(&stream));
        EXPECT_EQ(fresh.definitions[0]->pageLines, c.readLines);
        EXPECT_EQ(fresh.definitions[0]->columnWidth, c.readWidth);
    }
}

TEST_F(ReportMgrTest, CopiesTakeStandardTitlesButForUserAndAttributeFields) {
    ReportDefinition source(AString("Mine"));
    source.sectionTitle[1] = AString("Second");
    source.sectionCount = 2;
    // Field 18021 has a standard title, so its copy drops "Designator" for "RefDes". Fields 18201
    // and 18202 keep the titles given here.
    source.AddField(18021, 0, true, 0, 0, AString("Designator"));
    source.AddField(18201, 0, true, 0, 0, AString("Note"));
    source.AddField(18202, 1, true, 0, 0, AString("Cost"));
    std::unique_ptr<ReportDefinition> copy = ReportDefinition::Clone(source);
    EXPECT_EQ(Titles(*copy, 0), (std::vector<std::string>{"RefDes", "Note"}));
    EXPECT_EQ(Titles(*copy, 1), std::vector<std::string>{"Cost"});
    // The count is not carried over: the source says 2 and the copy 1, although the field of
    // section 1 is copied.
    EXPECT_EQ(copy->sectionCount, 1);
    // The width fits the new title: "RefDes" has 6 characters, where "Designator" has 10.
    EXPECT_EQ(copy->GetField(0, 0)->width, 6);
}

TEST_F(ReportMgrTest, DefinitionsAndVocabularyAreFoundIgnoringCase) {
    // The literal is cut after \x82 because a hex escape takes in all hex digits that follow, and
    // the letter a is one. Joined pieces are only put together after their escapes are read.
    mgr.definitions[0]->name = AString(
        "Bom \x82"
        "a"
        "list");
    EXPECT_EQ(mgr.FindDefinition(AString("BOM \x82"
                                         "a"
                                         "LIST")),
              mgr.definitions[0].get());
    // The trail byte of a double-byte character keeps its case.
    EXPECT_EQ(mgr.FindDefinition(AString("BOM \x82"
                                         "A"
                                         "LIST")),
              nullptr);
    EXPECT_EQ(mgr.GetKindByName(AString("pick and place")), 12);
    EXPECT_EQ(mgr.GetKindTitleId(15), 20508u);
    EXPECT_EQ(mgr.GetFieldIdByKeyword(AString("UNASSIGNED COMPONENTS")), 18039);
    EXPECT_STREQ(ReportMgr::GetKindKeyword(16), "REPORTTYPEVARIANT");
    // Index 1 is the variants report of the default list, the one that works on a variant.
    EXPECT_TRUE(mgr.definitions[1]->TakesVariant());
}

TEST_F(ReportMgrTest, TheSettingsFilesSeparatorOverridesTheLocales) {
    // Each pair is a line of the settings file and the separator expected from it. An empty
    // expectation means that the file gives no usable one.
    const std::pair<const char*, std::string> cases[] = {
        {"ListSeparator=|\n", "|"},
        {"ListSeparator=;\n", ";"},
        // A quote would break every cell; it is no separator, nor is nothing.
        {"ListSeparator=\"\n", ""},
        {"", ""},
    };
    for (const auto& [line, expected] : cases) {
        test::ScopedSettingsFile settings(std::string("[Brasca]\n") + line);
        EXPECT_EQ(ReportMgr::ConfiguredListSeparator(), expected) << line;
        // This local manager hides the one of the fixture, which was built before the settings
        // file existed and could not have picked up its separator.
        TestReportMgr mgr;
        if (!expected.empty()) {
            EXPECT_EQ(mgr.listSeparator, AString(expected)) << line;
        } else {
            // The locale supplies the separator here and differs between machines, so the test
            // checks only that there is one and that it is not a quote.
            EXPECT_FALSE(mgr.listSeparator.empty());
            EXPECT_NE(mgr.listSeparator, AString("\""));
        }
    }
}

TEST_F(ReportMgrTest, SettingDefinitionsAddsTheMissingDefaults) {
    ReportDefinitionList list;
    list.push_back(std::make_unique<ReportDefinition>(AString("My BOM")));
    list.back()->kind = 3;
    list.back()->AddField(18021, 0, true, 1, 1, AString());
    list.back()->columnWidth = 0;
    list.back()->pageLines = -3;
    mgr.SetDefinitions(list);
    // The list already brings kind 3, so only the missing kind 16 is added, behind the caller's
    // own definition.
    ASSERT_EQ(mgr.definitions.size(), 2u);
    EXPECT_EQ(mgr.definitions[0]->name, AString("My BOM"));
    // A width of 0 would leave a formatted row no room.
    EXPECT_EQ(mgr.definitions[0]->columnWidth, 1);
    EXPECT_EQ(mgr.definitions[0]->pageLines, 1);
    // The manager stores copies. The caller keeps its list, and the limits applied to width and
    // page length act on the stored definitions.
    EXPECT_NE(mgr.definitions[0].get(), list[0].get());
    EXPECT_EQ(mgr.definitions[1]->kind, 16);
    ReportDefinitionList copies;
    mgr.CopyDefinitionsTo(copies);
    EXPECT_EQ(copies.size(), 2u);
}

class AttributeFieldsTest : public ::testing::Test, protected test::AttrScene {};

TEST_F(AttributeFieldsTest, StaleAttributeFieldsLeaveTheAttributesReportButNotTheBom) {
    // Started without defaults, so that index 0 is the kind 2 definition and index 1 the kind 3
    // one made below.
    TestReportMgr mgr(false);
    for (const int32_t kind : {2, 3}) {
        mgr.definitions.push_back(std::make_unique<ReportDefinition>(AString("d")));
        mgr.definitions.back()->kind = kind;
    }
    std::unique_ptr<Attr> cost = test::MakeAttr("Cost", "1");
    std::unique_ptr<Attr> value = test::MakeAttr("Value", "10k");
    std::unique_ptr<Attr> width = test::MakeAttr("Width", "8");
    mgr.components = {cost.get(), value.get()};
    mgr.nets = {width.get()};
    mgr.UpdateAttributeFields();
    // Component attributes become fields of section 0 and net attributes of section 1. Value is on
    // the component list as well but gets no field in either report.
    EXPECT_EQ(Titles(*mgr.definitions[0], 0), std::vector<std::string>{"Cost"});
    EXPECT_EQ(Titles(*mgr.definitions[0], 1), std::vector<std::string>{"Width"});
    EXPECT_EQ(Titles(*mgr.definitions[1], 0), std::vector<std::string>{"Cost"});

    // With no component attribute left, the second update removes Cost from the kind 2 report,
    // while the kind 3 report keeps the field it was given before.
    mgr.components.clear();
    mgr.UpdateAttributeFields();
    EXPECT_TRUE(Titles(*mgr.definitions[0], 0).empty());
    EXPECT_EQ(Titles(*mgr.definitions[1], 0), std::vector<std::string>{"Cost"});
}

}  // namespace
