// The field table: values per set, user fields kept uniform over the sets, and both stored
// layouts.
#include "cmn/attributes/FieldTable.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/cmn/attributes/FieldFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using test::MemoryRecordStream;

// Checks a table with two halves that both hold one entry per set: values of the registered kinds,
// and user fields by name. The name decides the half, both when a value is set by name and when a
// stored list is read, whichever list it was stored in. SetCount and UserSetCount report the
// halves separately, so the tests can see whether they stay in step. Stored tables come either as
// a 0x7C header followed by lists or as a single 0x73 record, and one that does not fit its set
// count is refused.
class FieldTableTest : public test::FieldNamesTest {
protected:
    // A table of n sets.
    static FieldTable Table(int32_t n) {
        // AddSet accepts only the next free index, so the loop has to count up from 0.
        FieldTable t;
        for (int32_t i = 0; i < n; ++i) {
            t.AddSet(i);
        }
        return t;
    }

    // A rewind is all that is needed, because the table reads its own first record to find out the
    // layout.
    bool ReadBack(MemoryRecordStream& s, FieldTable& t) { return s.Rewind() && t.Read(&s); }
};

TEST_F(FieldTableTest, NewSetCopiesTheLastSetsNamesWithEmptyValues) {
    FieldTable t = Table(1);
    EXPECT_EQ(24u, t.GetKindValues(0).size());
    // The 24 entries are the registered kinds. User fields live in the other half and have no
    // entry here.
    EXPECT_EQ(0u, t.GetKindValues(0).count(kUserFieldKind));
    EXPECT_EQ(1, t.AddUserField("Reviewer", "Smith", 0));
    t.SetValue(8001, "Board", 0);
    t.AddSet(1);
    EXPECT_EQ("Smith", t.GetValueByName("reviewer", 0));
    // A set added after the field copies its name with an empty value. The placeholder in braces
    // is for sets that exist when the field is added.
    EXPECT_EQ("", t.GetValueByName("Reviewer", 1));
    EXPECT_TRUE(t.HasField("REVIEWER", 1));
    EXPECT_EQ("", t.GetValue(8001, 1));
    EXPECT_EQ(24u, t.GetKindValues(1).size());

    test::AssertRecorder rec;
    // With two sets the next index is 2, and 5 would leave a gap, so the call is reported and
    // neither half grows.
    t.AddSet(5);  // not the next index
    EXPECT_TRUE(rec.Raised("cmn/FieldTable"));
    EXPECT_EQ(2, t.SetCount());
    EXPECT_EQ(2, t.UserSetCount());
}

TEST_F(FieldTableTest, UserFieldReachesEverySetWithThePlaceholderElsewhere) {
    FieldTable t = Table(3);
    // The answer is 3 for a table of three sets, as it is 1 for a table of one, and 0 when the
    // name is refused.
    EXPECT_EQ(3, t.AddUserField("Approver", "Jones", 1));
    EXPECT_EQ("{Approver}", t.GetValueByName("Approver", 0));
    EXPECT_EQ("Jones", t.GetValueByName("Approver", 1));
    EXPECT_EQ("{Approver}", t.GetValueByName("Approver", 2));
    t.AddUserField("APPROVER", "Brown", 2);  // known already: only set 2 changes
    EXPECT_EQ("{Approver}", t.GetValueByName("Approver", 0));
    EXPECT_EQ("Brown", t.GetValueByName("Approver", 2));

    t.SetValueByName("Revision", "C", 2);  // a registered name goes to its kind
    EXPECT_EQ("C", t.GetValue(8005, 2));
    t.RemoveUserField("approver");
    EXPECT_FALSE(t.HasField("Approver", 0));
    EXPECT_TRUE(t.HasField("Title", 0));
}

TEST_F(FieldTableTest, MisuseIsReportedAndChangesNothing) {
    FieldTable t = Table(2);
    t.AddUserField("Reviewer", "Smith", 0);
    // Started after the valid setup, so the count below covers just the wrong calls.
    test::AssertRecorder rec;
    EXPECT_EQ(0, t.AddUserField("Title", "x", 0));
    t.RemoveUserField("Title");
    EXPECT_EQ("", t.GetValueByName("Nobody", 0));
    // Setting by name does not create a field: an unknown name is reported and dropped.
    t.SetValueByName("Nobody", "x", 0);
    EXPECT_EQ("", t.GetValue(kUserFieldKind, 0));
    t.SetValue(8001, "x", 2);
    EXPECT_EQ("", t.GetValue(8001, -1));
    t.RemoveSet(2);
    // The seven calls before RemoveSet report once each and RemoveSet twice, which makes 9.
    EXPECT_EQ(9u, rec.Count());  // RemoveSet reports for both vectors
    EXPECT_TRUE(rec.Raised("cmn/FieldTable"));
    EXPECT_EQ("Smith", t.GetValueByName("Reviewer", 0));
    EXPECT_EQ("", t.GetValue(8001, 1));
    EXPECT_EQ(2, t.SetCount());
}

TEST_F(FieldTableTest, FieldMapFollowsScopeAndComputedAndUserFieldsReplaceKinds) {
    FieldTable t = Table(1);
    t.SetValue(8001, "Board", 0);
    t.SetValue(8010, "3", 0);
    t.SetValue(25081, "Top", 0);
    t.AddUserField("Reviewer", "Smith", 0);

    const auto typed = t.BuildFieldMap(0, 2, false);
    // The keys of the map ignore case too; otherwise `at` would throw for this spelling.
    EXPECT_EQ("Board", typed.at("TITLE"));
    EXPECT_EQ(1u, typed.count("Reviewer"));
    EXPECT_EQ(0u, typed.count("Layer Number"));  // computed
    EXPECT_EQ(0u, typed.count("Date"));

    const auto all2 = t.BuildFieldMap(0, 2, true);
    EXPECT_EQ("3", all2.at("Layer Number"));
    EXPECT_EQ(0u, all2.count("Layer Name"));  // scope 1 only
    // The same table gives a different map for scope 1: Layer Name comes in and Layer Number drops
    // out.
    const auto all1 = t.BuildFieldMap(0, 1, true);
    EXPECT_EQ("Top", all1.at("Layer Name"));
    EXPECT_EQ(0u, all1.count("Layer Number"));
}

TEST_F(FieldTableTest, HeaderLayoutWithoutListsGivesDefaultSets) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(test::PutTableHeader(s, 2, 0, 0));
    for (int i = 0; i < 6; ++i) {  // two user lists, their end, two kind lists, the table end
        ASSERT_TRUE(s.WriteEndRecord());
    }
    // Starting with three sets and ending with two shows that reading replaces the contents and
    // does not add to them.
    FieldTable t = Table(3);
    ASSERT_TRUE(ReadBack(s, t));
    EXPECT_EQ(2, t.SetCount());
    EXPECT_EQ(2, t.UserSetCount());
    // The header's set count is enough to build the sets: each has its 24 kinds although no value
    // was stored.
    EXPECT_EQ(24u, t.GetKindValues(1).size());
    EXPECT_TRUE(t.GetUserValues(0).empty());
}

// Two sets: user fields in the first lists, predefined values in both lists, and the
// predefined values of the first lists shared out one per set.
TEST_F(FieldTableTest, HeaderLayoutPutsEveryValueInItsSet) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(test::PutTableHeader(s, 2, 2, 1));
    // Title is a registered name, so its values leave the user fields for the predefined half. Two
    // values for two sets make one each, in the order stored: Board A for set 0, Board B for set
    // 1.
    ASSERT_TRUE(test::PutUserList(s, {{"Reviewer", "Smith"}, {"Title", "Board A"}}));
    ASSERT_TRUE(test::PutUserList(s, {{"reviewer", "Lee"}, {"Title", "Board B"}}));
    ASSERT_TRUE(s.WriteEndRecord());
    ASSERT_TRUE(test::PutKindList(s, {{"Revision", "A"}}));
    // Checker2 is not registered, so it becomes a user field although it stands in a predefined
    // list. It turns up in the list of set 1, which leaves set 0 with the placeholder.
    ASSERT_TRUE(test::PutKindList(s, {{"Checker2", "Kim"}}));
    ASSERT_TRUE(s.WriteEndRecord());
    FieldTable t;
    ASSERT_TRUE(ReadBack(s, t));
    EXPECT_EQ("Board A", t.GetValue(8001, 0));
    EXPECT_EQ("Board B", t.GetValue(8001, 1));
    EXPECT_EQ("A", t.GetValue(8005, 0));
    EXPECT_EQ("Smith", t.GetValueByName("Reviewer", 0));
    EXPECT_EQ("Lee", t.GetValueByName("Reviewer", 1));
    EXPECT_EQ("{Checker2}", t.GetValueByName("Checker2", 0));
    EXPECT_EQ("Kim", t.GetValueByName("Checker2", 1));
}

TEST_F(FieldTableTest, HeaderLayoutWithZeroSetsIsRefusedNotDividedBy) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(test::PutTableHeader(s, 0, 0, 0) && s.WriteEndRecord() && s.WriteEndRecord());
    FieldTable t = Table(1);
    EXPECT_FALSE(ReadBack(s, t));
    // The set the table had before is gone as well: a refused read leaves it empty and does not
    // restore it.
    EXPECT_EQ(0, t.SetCount());
    EXPECT_EQ(0, t.UserSetCount());
}

TEST_F(FieldTableTest, HeaderLayoutWhoseValuesDoNotDivideAmongTheSetsIsRefused) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(test::PutTableHeader(s, 2, 1, 0));
    // This is the only registered name in the user lists, so one value has to serve two sets, and
    // 1 divided by 2 leaves a remainder.
    ASSERT_TRUE(test::PutUserList(s, {{"Title", "one"}}));
    ASSERT_TRUE(test::PutUserList(s, {{"Reviewer", "x"}}));  // no value to share: 1 of 2
    // These close the user part, two empty predefined lists and the table, so the layout is
    // complete and the refusal comes from the sharing alone.
    ASSERT_TRUE(s.WriteEndRecord() && s.WriteEndRecord() && s.WriteEndRecord() &&
                s.WriteEndRecord());
    FieldTable t;
    test::AssertRecorder rec;
    EXPECT_FALSE(ReadBack(s, t));
    EXPECT_TRUE(rec.Raised("cmn/FieldTable"));
    EXPECT_EQ(0, t.SetCount());  // no predefined set was built from it
}

TEST_F(FieldTableTest, HeaderLayoutWithBrokenListsFails) {
    struct Case {
        const char* what;
        std::function<bool(FileObj&)> write;
    };
    const Case cases[] = {
        {"user list not ended",
         [](FileObj& s) {
             // Record 0x55 stands where another user record or the end of the list is due.
             return test::PutTableHeader(s, 1, 1, 0) &&
                    test::PutUserList(s, {{"Reviewer", "x"}}, false) && s.BeginRecord(0x55) &&
                    s.EndRecord();
         }},
        {"stream ends in a list",
         [](FileObj& s) {
             return test::PutTableHeader(s, 1, 1, 0) &&
                    test::PutUserList(s, {{"Reviewer", "x"}}, false);
         }},
        {"value missing",
         [](FileObj& s) {
             return test::PutTableHeader(s, 1, 1, 0) && s.BeginRecord(0x77) &&
                    s.PutString("Reviewer") && s.EndRecord();
         }},
        {"table not ended",
         [](FileObj& s) {
             // One set with empty lists needs four end records: for its user list, the user part,
             // its predefined list and the table. The last one is left out.
             return test::PutTableHeader(s, 1, 0, 0) && s.WriteEndRecord() && s.WriteEndRecord() &&
                    s.WriteEndRecord();
         }},
        {"neither layout", [](FileObj& s) { return s.BeginRecord(0x74) && s.EndRecord(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryRecordStream s;
        ASSERT_TRUE(s.OpenWrite());
        ASSERT_TRUE(c.write(s));
        FieldTable t;
        EXPECT_FALSE(ReadBack(s, t));
    }
}

TEST_F(FieldTableTest, SingleRecordLayout) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    // The user half comes first: two sets, the first with one field and the second with none. The
    // predefined half follows: two sets with one value each, where a number, here 0, stands before
    // the name.
    ASSERT_TRUE(s.BeginRecord(0x73) && s.PutInt32(2) && s.PutInt32(1) && s.PutString("Reviewer") &&
                s.PutString("Smith") && s.PutInt32(0) && s.PutInt32(2) && s.PutInt32(1) &&
                s.PutInt32(0) && s.PutString("Title") && s.PutString("Board") && s.PutInt32(1) &&
                s.PutInt32(0) && s.PutString("Phone") && s.PutString("555") && s.EndRecord());
    FieldTable t;
    ASSERT_TRUE(ReadBack(s, t));
    EXPECT_EQ(2, t.SetCount());
    EXPECT_EQ("Smith", t.GetValueByName("Reviewer", 0));
    EXPECT_FALSE(t.HasField("Reviewer", 1));  // set 1 came after the field was added
    EXPECT_EQ("Board", t.GetValue(8001, 0));
    EXPECT_EQ("555", t.GetValue(8014, 1));
}

TEST_F(FieldTableTest, SingleRecordLayoutWhoseHalvesDisagreeIsRefused) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    // The user half states one set without fields, the predefined half three sets without values.
    // Both can be read, and only their counts differ.
    ASSERT_TRUE(s.BeginRecord(0x73) && s.PutInt32(1) && s.PutInt32(0) && s.PutInt32(3) &&
                s.PutInt32(0) && s.PutInt32(0) && s.PutInt32(0) && s.EndRecord());
    FieldTable t;
    EXPECT_FALSE(ReadBack(s, t));
    // The table ends up empty and keeps neither the one set nor the three.
    EXPECT_EQ(0, t.SetCount());
}

}  // namespace
