// The field manager: set names, field values and both note tables kept in step, and the
// field section of design files.
#include "cmn/attributes/FieldMgr.h"

#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/cmn/attributes/FieldFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using test::MemoryRecordStream;

// Checks that one manager keeps its set names, field values and two note tables at the same number
// of sets, with the set index tying them together. The loading tests write records to a memory
// stream, rewind it and read them back, so the writing order must be the reading order: names,
// values, then one note table after the other. A load that fails or finds the parts disagreeing
// must leave a single default set in all of them. The last tests come from outside, through the
// hooks of a design and through the set index stored in a layer.
class FieldMgrTest : public test::FieldNamesTest {
protected:
    // A field section of three sets (its record 0x71 included): named sets, a user field and
    // predefined values, and notes in both tables.
    static bool PutSection(FileObj& s, const std::string& secondName = "Assembly") {
        // The header announces three sets with one user record and one predefined record in each
        // list. So three user lists and an end record follow, then three predefined lists and
        // another end record. The note tables hold one list per set, with 1, 0 and 2 notes in the
        // first and 0, 1 and 1 in the second. The chain stops at the first write that fails.
        return s.BeginRecord(0x71) && s.EndRecord() &&
               test::PutSetNamesRecord(s, 3, {"stored first", secondName, "Panel"}) &&
               test::PutTableHeader(s, 3, 1, 1) && test::PutUserList(s, {{"Reviewer", "Ann"}}) &&
               test::PutUserList(s, {{"Reviewer", "Bob"}}) &&
               test::PutUserList(s, {{"Reviewer", "Cy"}}) && s.WriteEndRecord() &&
               test::PutKindList(s, {{"Title", "Board"}}) &&
               test::PutKindList(s, {{"Title", "Assy"}}) &&
               test::PutKindList(s, {{"Title", "Panel"}}) && s.WriteEndRecord() &&
               test::PutNoteRecord(s, {{{4, "n0-1", 1}}, {}, {{4, "n2-1", 2}, {4, "n2-2", 3}}}) &&
               test::PutNoteRecord(s, {{}, {{5, "r1-1x", 0}}, {{4, "r2-1", 0}}});
    }

    // Record 0x71 opens the section and is consumed here, because the manager's Read is called
    // with that record already read.
    static bool Load(FieldMgr& mgr, MemoryRecordStream& s) {
        return s.Rewind() && s.ReadRecord(0x71) && mgr.Read(&s);
    }

    // The state of a new manager and also what a failed load must fall back to: one set in every
    // part and not zero, so that index 0 stays valid.
    static void ExpectDefault(const FieldMgr& mgr) {
        EXPECT_EQ(1, mgr.SetCount());
        EXPECT_EQ("Main", mgr.GetFieldSets().GetSetName(0));
        EXPECT_EQ(1, mgr.GetFieldTable().SetCount());
        EXPECT_EQ(1, mgr.GetFieldTable().UserSetCount());
        EXPECT_EQ(1, mgr.GetNoteTable(0).ListCount());
        EXPECT_EQ(1, mgr.GetNoteTable(1).ListCount());
    }
};

TEST_F(FieldMgrTest, NewManagerHasTheFirstSetAndNamesAddedOnes) {
    FieldMgr mgr;
    ExpectDefault(mgr);
    // AddSet answers the index of the new set, and the same number ends its name: index 1 gives
    // "Field Set 1".
    EXPECT_EQ(1, mgr.AddSet());
    EXPECT_EQ("Field Set 1", mgr.GetFieldSets().GetSetName(1));
    EXPECT_EQ(2, mgr.GetFieldTable().SetCount());
    EXPECT_EQ(2, mgr.GetNoteTable(1).ListCount());
    mgr.SetSetName(1, "Assembly");
    EXPECT_EQ(1, mgr.FindSet("Assembly"));
    EXPECT_EQ(0, mgr.FindSet("assembly"));  // case counts by default
    // A miss gives 0, which is also the index of the first set, so the answer alone does not tell
    // the two apart.
    EXPECT_EQ(0, mgr.FindSet("Nowhere"));
    EXPECT_TRUE(mgr.FieldExists("Title", 1));
    EXPECT_EQ(0, mgr.GetLayerFieldSet(3));  // no current design
}

TEST_F(FieldMgrTest, SectionLoadsSetNamesValuesAndNoteLists) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(PutSection(s, std::string(150, 'n')));
    FieldMgr mgr;
    ASSERT_TRUE(Load(mgr, s));

    ASSERT_EQ(3, mgr.SetCount());
    EXPECT_EQ("Main", mgr.GetFieldSets().GetSetName(0));  // the stored first name is not used
    // Of the 150 stored characters 99 are kept: a long set name is cut when loaded, and the
    // section is still accepted.
    EXPECT_EQ(std::string(99, 'n'), mgr.GetFieldSets().GetSetName(1));
    EXPECT_EQ("Panel", mgr.GetFieldSets().GetSetName(2));

    FieldTable& table = mgr.GetFieldTable();
    EXPECT_EQ("Assy", table.GetValue(8001, 1));
    // Field names are found whatever their case, unlike the set names that FindSet compares.
    EXPECT_EQ("Cy", table.GetValueByName("reviewer", 2));
    EXPECT_TRUE(mgr.FieldExists("Reviewer", 0));
    mgr.SetFieldValue("Reviewer", "Dee", 0);
    EXPECT_EQ("Dee", mgr.BuildFieldMap(0, 0, false).at("Reviewer"));

    EXPECT_EQ(1, mgr.GetNoteTable(0).NoteCount(0));
    // Sets count from 0 but the notes in a list from 1, so (2, 2) is the second note of the third
    // list.
    EXPECT_EQ("n2-2", mgr.GetNoteTable(0).GetNote(2, 2).text);
    EXPECT_EQ(3, mgr.GetNoteTable(0).GetNote(2, 2).shape);
    EXPECT_EQ("r1-1x", mgr.GetNoteTable(1).GetNote(1, 1).text);
}

TEST_F(FieldMgrTest, RemoveSetKeepsNamesValuesAndBothNoteTablesInStep) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(PutSection(s));
    FieldMgr mgr;
    ASSERT_TRUE(Load(mgr, s));

    // Removing the middle set moves the third one down to index 1. Its contents differ from those
    // of the removed set in every part (Panel, Cy, two notes, r2-1), so a part that was not
    // shifted would show up below.
    mgr.RemoveSet(1);
    ASSERT_EQ(2, mgr.SetCount());
    EXPECT_EQ("Panel", mgr.GetFieldSets().GetSetName(1));
    EXPECT_EQ("Panel", mgr.GetFieldTable().GetValue(8001, 1));
    EXPECT_EQ("Cy", mgr.GetFieldTable().GetValueByName("Reviewer", 1));
    EXPECT_EQ(2, mgr.GetNoteTable(0).NoteCount(1));
    EXPECT_EQ("r2-1", mgr.GetNoteTable(1).GetNote(1, 1).text);
    EXPECT_EQ(2, mgr.GetFieldTable().SetCount());
    EXPECT_EQ(2, mgr.GetFieldTable().UserSetCount());
    EXPECT_EQ(2, mgr.GetNoteTable(1).ListCount());

    // The recorder starts after the valid removal, so what it holds comes from the next call,
    // whose index 2 is one past the last of two sets.
    test::AssertRecorder rec;
    mgr.RemoveSet(2);
    EXPECT_TRUE(rec.Raised("cmn/FieldMgr"));
    EXPECT_EQ(2, mgr.SetCount());
}

TEST_F(FieldMgrTest, FieldSetReadReportsAFailedRead) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(s.BeginRecord(0x72) && s.PutInt32(3) && s.PutString("first") &&
                s.PutString("second") && s.EndRecord());  // the third name is missing
    ASSERT_TRUE(s.BeginRecord(0x72) && s.EndRecord());    // no count
    ASSERT_TRUE(s.Rewind());

    FieldSet sets;
    sets.AddSet();
    ASSERT_TRUE(s.ReadRecord(0x72));
    EXPECT_FALSE(sets.Read(&s));
    // The record promises three names and holds two, so the number of sets follows the stated
    // count and not the names that could be read.
    ASSERT_EQ(3, sets.Count());  // the position of the unreadable name is still a set
    EXPECT_EQ("second", sets.GetSetName(1));
    EXPECT_EQ("", sets.GetSetName(2));

    FieldSet other;
    other.AddSet();
    // Reading the next record works even though the one before was left after a failed read, so
    // one stream serves both cases.
    ASSERT_TRUE(s.ReadRecord(0x72));
    EXPECT_FALSE(other.Read(&s));
    // Without a count nothing is added, and the set put in by hand is all there is.
    EXPECT_EQ(1, other.Count());
}

TEST_F(FieldMgrTest, SectionThatFailsOrDisagreesOnTheSetsLeavesTheFirstSetOnly) {
    struct Case {
        const char* what;
        std::function<bool(FileObj&)> write;
        bool answer;
    };
    const Case cases[] = {
        {"a set name unreadable",
         [](FileObj& s) {
             return s.BeginRecord(0x71) && s.EndRecord() && s.BeginRecord(0x72) && s.PutInt32(2) &&
                    s.PutString("a") && s.EndRecord();
         },
         false},
        {"note lists for fewer sets",
         [](FileObj& s) {
             // Names and table agree on two sets. The six end records close two empty user lists,
             // the user part, two empty predefined lists and the table. Only the second note table
             // falls short, with one list for two sets.
             return s.BeginRecord(0x71) && s.EndRecord() &&
                    test::PutSetNamesRecord(s, 2, {"a", "b"}) && test::PutTableHeader(s, 2, 0, 0) &&
                    s.WriteEndRecord() && s.WriteEndRecord() && s.WriteEndRecord() &&
                    s.WriteEndRecord() && s.WriteEndRecord() && s.WriteEndRecord() &&
                    test::PutNoteRecord(s, {{}, {}}) && test::PutNoteRecord(s, {{}});
         },
         false},
        {"a table for more sets",
         [](FileObj& s) {
             // Each half of this single record states two sets with nothing in them, so the table
             // is sound in itself and only disagrees with the one stored name.
             return s.BeginRecord(0x71) && s.EndRecord() && test::PutSetNamesRecord(s, 1, {"a"}) &&
                    s.BeginRecord(0x73) && s.PutInt32(2) && s.PutInt32(0) && s.PutInt32(0) &&
                    s.PutInt32(2) && s.PutInt32(0) && s.PutInt32(0) && s.EndRecord() &&
                    test::PutNoteRecord(s, {{}}) && test::PutNoteRecord(s, {{}});
         },
         false},
        {"no note table",
         [](FileObj& s) {
             // Names and values agree on one set, and the stream ends where the first note table
             // should begin.
             return s.BeginRecord(0x71) && s.EndRecord() && test::PutSetNamesRecord(s, 1, {"a"}) &&
                    s.BeginRecord(0x73) && s.PutInt32(1) && s.PutInt32(0) && s.PutInt32(1) &&
                    s.PutInt32(0) && s.EndRecord();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryRecordStream s;
        ASSERT_TRUE(s.OpenWrite());
        ASSERT_TRUE(c.write(s));
        FieldMgr mgr;
        // The manager is given a field of its own, so the load runs over existing contents and not
        // over a blank table.
        mgr.GetFieldTable().AddUserField("Reviewer", "x", 0);
        EXPECT_EQ(c.answer, Load(mgr, s));
        ExpectDefault(mgr);
    }
}

// How a design reaches its field manager: the application's hooks make and delete it, store
// the design-information values in the first set and hand it the field section.
class FieldHooks : public DesignHooks {
public:
    FieldMgr* CreateFieldMgr(Design*) override { return new FieldMgr; }
    void DeleteFieldMgr(FieldMgr* mgr) override { delete mgr; }
    // Values go to set 0, the one set a new manager is sure to have when the information record is
    // read.
    void SetFieldValue(FieldMgr* mgr, uint32_t fieldId, const char* value) override {
        mgr->GetFieldTable().SetValue(static_cast<int32_t>(fieldId), value, 0);
    }
    bool ReadFieldTable(FieldMgr* mgr, FileObj* stream) override { return mgr->Read(stream); }
};

TEST_F(FieldMgrTest, DesignReadsItsInformationAndFieldSectionThroughTheHooks) {
    FieldHooks hooks;
    // The hooks must be in place before a Design is made, since its manager comes from them. Each
    // design ends with its pass through the loop, before the previous hooks return, so its manager
    // is deleted by the hooks that made it.
    DesignHooks* previous = SetDesignHooks(&hooks);
    for (const bool withSection : {false, true}) {
        SCOPED_TRACE(withSection);
        Design design;
        ASSERT_NE(nullptr, design.fieldMgr);
        MemoryRecordStream s;
        ASSERT_TRUE(s.OpenWrite());
        // The two strings end up in set 0 as Drawing No (8008) and Revision (8005).
        ASSERT_TRUE(s.BeginRecord(0x24) && s.PutString("D-17") && s.PutString("B") &&
                    s.EndRecord());
        ASSERT_TRUE(!withSection || PutSection(s));
        ASSERT_TRUE(s.Rewind());
        EXPECT_TRUE(design.ReadDesignInfo(&s));
        FieldMgr& mgr = *design.fieldMgr;
        // The section, when there is one, replaces the values of the information record.
        EXPECT_EQ(withSection ? 3 : 1, mgr.SetCount());
        EXPECT_EQ(withSection ? "" : "B", mgr.GetFieldTable().GetValue(8005, 0));
        EXPECT_EQ(withSection ? "" : "D-17", mgr.GetFieldTable().GetValue(8008, 0));
        // The section names a title but no revision or drawing number for set 0, so those two turn
        // blank and are not carried over.
        EXPECT_EQ(withSection ? "Board" : "", mgr.GetFieldTable().GetValue(8001, 0));
        EXPECT_EQ(withSection ? 1 : 0, mgr.GetNoteTable(0).NoteCount(0));
    }
    SetDesignHooks(previous);
}

// Layers 1 and 4 that name the field sets 2 and 1.
class TwoLayerMgr : public LayerMgr {
public:
    TwoLayerMgr() {
        const int32_t numbers[] = {1, 4};
        for (int32_t i = 0; i < 2; ++i) {
            auto* layer = new Layer(numbers[i], 0);
            // Layer 1 gets set 2 and layer 4 gets set 1, so an answer that merely repeated the
            // layer number would be noticed.
            layer->SetValue(2 - i);
            layers.push_back(layer);
        }
        layersReady = true;
    }
};

TEST_F(FieldMgrTest, LayerFieldSetComesFromTheCurrentDesignsLayer) {
    Design design;
    TwoLayerMgr layers;
    design.layerMgr = &layers;
    FieldMgr mgr;
    {
        // The design is current only inside this block. The manager under test is never attached
        // to it, which shows that the lookup goes by the current design.
        test::ScopedCurrentContext context(nullptr, nullptr, &design);
        EXPECT_EQ(2, mgr.GetLayerFieldSet(1));
        EXPECT_EQ(1, mgr.GetLayerFieldSet(4));
        // There is no layer 3, and an unknown layer falls back to the first set.
        EXPECT_EQ(0, mgr.GetLayerFieldSet(3));
    }
    // `layers` was declared after `design` and is destroyed before it, so the design must not keep
    // the pointer.
    design.layerMgr = nullptr;
}

}  // namespace
