// Note lists and their record.
#include "cmn/attributes/NoteTable.h"

#include <gtest/gtest.h>

#include "tests/cmn/attributes/FieldFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using test::MemoryRecordStream;
using test::StoredNote;

TEST(NoteTableTest, NotesNumberFromOneAndListsMoveDownOnRemove) {
    NoteTable t(1);
    // Lists must be added at the next free index, so they go in as 0, 1, 2.
    t.AddList(0);
    t.AddList(1);
    t.AddList(2);
    EXPECT_EQ(1, t.AppendNote(2));
    EXPECT_EQ(2, t.AppendNote(2));
    t.SetNote(2, "second", 3, 2);
    // Old list 2 becomes list 1, and its two notes are read through the new index from here on.
    t.RemoveList(1);
    ASSERT_EQ(2, t.ListCount());
    EXPECT_EQ(0, t.NoteCount(0));
    EXPECT_EQ(2, t.NoteCount(1));
    EXPECT_EQ("second", t.GetNote(2, 1).text);
    EXPECT_EQ(3, t.GetNote(2, 1).shape);
    EXPECT_EQ("", t.GetNote(1, 1).text);

    test::AssertRecorder rec;
    EXPECT_EQ("", t.GetNote(0, 1).text);  // number 0 is no note
    t.SetNote(3, "x", 0, 1);
    t.AddList(5);  // not the next index
    // Only lists 0 and 1 are left. The answer 0 can signal failure because notes count from 1.
    EXPECT_EQ(0, t.AppendNote(2));
    // The four wrong calls report once each, and none of them changes the table.
    EXPECT_EQ(4u, rec.Count());
    EXPECT_TRUE(rec.Raised("cmn/NoteTable"));
    EXPECT_EQ(2, t.ListCount());
}

TEST(NoteTableTest, ReadCutsTextToItsStatedLengthAndMovesPastTheWholeText) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(
        test::PutNoteRecord(s, {{{3, "abcdef", 0xFFFF}, {10, "short", 2}}, {}, {{0, "gone", 1}}}));
    ASSERT_TRUE(s.Rewind());
    ASSERT_TRUE(s.ReadRecord(116));

    NoteTable t;
    // The table starts with a list and a note to show that Read replaces the contents: list 0 ends
    // with two notes, not three.
    t.AddList(0);
    t.AppendNote(0);
    ASSERT_TRUE(t.Read(&s));
    // The first note states length 3 but stores "abcdef". Had Read stopped after "abc", the
    // following fields would be misread and bytes would remain.
    EXPECT_FALSE(s.HasBytesLeft());
    ASSERT_EQ(3, t.ListCount());
    ASSERT_EQ(2, t.NoteCount(0));
    EXPECT_EQ("abc", t.GetNote(1, 0).text);
    EXPECT_EQ(65535, t.GetNote(1, 0).shape);  // no sign extension
    EXPECT_EQ("short", t.GetNote(2, 0).text);
    EXPECT_EQ(0, t.NoteCount(1));
    EXPECT_EQ("", t.GetNote(1, 2).text);
}

TEST(NoteTableTest, ReadOfZeroListsAndOfCutRecords) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(test::PutNoteRecord(s, {}));
    // Two lists claimed, the second's note cut after its length.
    ASSERT_TRUE(s.BeginRecord(116) && s.PutInt32(2) && s.PutInt32(1) && s.PutInt32(1) &&
                s.PutString("a") && s.PutInt16(0) && s.PutInt32(1) && s.PutInt32(5) &&
                s.EndRecord());
    // A huge list count and a negative text length.
    ASSERT_TRUE(s.BeginRecord(116) && s.PutInt32(0x7FFFFFFF) && s.PutInt32(1) && s.PutInt32(-4) &&
                s.PutString("a") && s.PutInt16(0) && s.EndRecord());
    ASSERT_TRUE(s.Rewind());

    NoteTable t;
    // This list must vanish when a record with zero lists is read.
    t.AddList(0);
    ASSERT_TRUE(s.ReadRecord(116));
    EXPECT_TRUE(t.Read(&s));
    EXPECT_EQ(0, t.ListCount());

    ASSERT_TRUE(s.ReadRecord(116));
    EXPECT_FALSE(t.Read(&s));
    ASSERT_EQ(2, t.ListCount());  // what was read stays
    EXPECT_EQ("a", t.GetNote(1, 0).text);
    // The second list was already added when its note broke off; the incomplete note is not kept.
    EXPECT_EQ(0, t.NoteCount(1));

    ASSERT_TRUE(s.ReadRecord(116));
    // The bad length in the first note ends the read at once, so the huge list count is never
    // worked through.
    EXPECT_FALSE(t.Read(&s));
    EXPECT_EQ(0, t.NoteCount(0));
}

TEST(NoteTableTest, ReadRefusesAnotherRecord) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(s.BeginRecord(115) && s.PutInt32(0) && s.EndRecord());
    ASSERT_TRUE(s.Rewind());
    // The record itself is opened properly, so the refusal comes from its type, 115 instead of
    // 116.
    ASSERT_TRUE(s.ReadRecord(115));
    NoteTable t;
    test::AssertRecorder rec;
    EXPECT_FALSE(t.Read(&s));
    EXPECT_FALSE(t.Read(nullptr));
    EXPECT_TRUE(rec.Raised("cmn/NoteTable"));
}

}  // namespace
