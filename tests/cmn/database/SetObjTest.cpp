/*
 * Checks how set members and styles handle names, write themselves to records and read themselves
 * back. Records go through a MemoryRecordStream: a test opens it for writing, writes, rewinds,
 * loads a record with ReadRecord and then hands the stream to Read. Misuse is expected to raise a
 * report, which an AssertRecorder in scope catches under a source name. The later tests use
 * TestStyle for what styles add: a 20-character name limit, a second name in a record of its own
 * ahead of the member record, and numbered unique names.
 */
#include "cmn/database/SetObj.h"

#include <gtest/gtest.h>

#include <string>

#include "cmn/database/StyleObj.h"
#include "tests/cmn/database/TestStyle.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using test::MemoryRecordStream;

// A member whose names may run to 30 characters, as nets do.
class LongNameMember : public SetObj {
public:
    explicit LongNameMember(int16_t index) : SetObj(index) {}
    // The size counts the terminator, so 31 leaves room for 30 characters.
    int32_t MaxNameSize() const override { return 31; }
};

// Writes one set-member record with the given payload fields.
void WriteMemberRecord(MemoryRecordStream& s, int16_t index, const char* name) {
    // A failed ASSERT in a void helper returns from the helper alone; the calling test records the
    // failure but runs on.
    ASSERT_TRUE(s.BeginRecord(SetObj::kRecordType));
    ASSERT_TRUE(s.PutInt16(index));
    ASSERT_TRUE(s.PutString(name));
    ASSERT_TRUE(s.EndRecord());
}

TEST(SetObj, GetNameCopiesWithinTheBufferAndAlwaysTerminates) {
    SetObj m(3);
    EXPECT_EQ(m.GetKind(), 22);
    // The buffer starts full of x, so reading back an empty string proves that a terminator was
    // written for a member without a name.
    char buf[8] = "xxxxxxx";
    EXPECT_EQ(m.GetName(buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");

    ASSERT_TRUE(m.SetName("Signal42"));
    // A size of 5 gives 4 characters and the terminator. The result is the number copied, not the
    // full length of 8.
    EXPECT_EQ(m.GetName(buf, 5), 4);
    EXPECT_STREQ(buf, "Sign");
    EXPECT_EQ(m.GetNameString(), "Signal42");

    test::AssertRecorder rec;
    EXPECT_EQ(m.GetName(nullptr, 5), 0);
    EXPECT_EQ(m.GetName(buf, 0), 0);
    EXPECT_FALSE(m.SetName(nullptr));
    EXPECT_TRUE(rec.Raised("cmn/SetObj"));
    EXPECT_EQ(m.GetNameString(), "Signal42");
}

TEST(SetObj, MadeWithoutIndexIsAConsistencyFailure) {
    test::AssertRecorder rec;
    SetObj m;
    EXPECT_TRUE(rec.Raised("cmn/SetObj"));
    EXPECT_EQ(m.GetIndex(), 0);
    EXPECT_FALSE(m.HasName());
}

TEST(SetObj, RecordRoundTripCutsLongNamesToTheMemberLimit) {
    const std::string name25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    SetObj plain(7);
    ASSERT_TRUE(plain.SetName(name25.c_str()));
    ASSERT_TRUE(plain.Write(&s));
    // Written field by field, so the record holds a 34-character name that no member had to accept
    // first.
    WriteMemberRecord(s, 9, "0123456789012345678901234567890123");
    ASSERT_TRUE(s.Rewind());

    ASSERT_TRUE(s.ReadRecord(SetObj::kRecordType));
    SetObj back(0);
    ASSERT_TRUE(back.Read(&s));
    EXPECT_EQ(back.GetIndex(), 7);
    // SetName took all 25 letters of this plain member; after the round trip the first 20, A to T,
    // are left.
    EXPECT_EQ(back.GetNameString(), name25.substr(0, 20));

    ASSERT_TRUE(s.ReadRecord(SetObj::kRecordType));
    LongNameMember net(0);
    ASSERT_TRUE(net.Read(&s));
    EXPECT_EQ(net.GetIndex(), 9);
    EXPECT_EQ(net.GetNameString(), "012345678901234567890123456789");
}

TEST(SetObj, ReadRefusesBadRecords) {
    struct Case {
        const char* what;
        uint8_t type;
        bool withIndex;
        int16_t index;
        bool withName;
    };
    // The rows fail for different reasons. The wrong type row carries a valid index and name, so
    // nothing but its type can cause the refusal.
    const Case cases[] = {
        {"wrong type", 0x1E, true, 1, true},
        {"no index", SetObj::kRecordType, false, 0, false},
        {"no name", SetObj::kRecordType, true, 1, false},
        {"negative index", SetObj::kRecordType, true, -5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryRecordStream s;
        ASSERT_TRUE(s.OpenWrite());
        ASSERT_TRUE(s.BeginRecord(c.type));
        if (c.withIndex) {
            ASSERT_TRUE(s.PutInt16(c.index));
        }
        if (c.withName) {
            ASSERT_TRUE(s.PutString("Name"));
        } else if (c.withIndex) {
            ASSERT_TRUE(s.PutByte('N'));  // a name without its terminator
        }
        ASSERT_TRUE(s.EndRecord());
        ASSERT_TRUE(s.Rewind());
        // Asking for any type lets the wrong type row load too, which leaves the refusal to Read.
        ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
        // Index 2 appears in no row, so finding it unchanged shows that a failed Read stores
        // nothing, even where a valid index comes before the broken name.
        SetObj m(2);
        EXPECT_FALSE(m.Read(&s));
        EXPECT_EQ(m.GetIndex(), 2);
        EXPECT_FALSE(m.HasName());
    }
}

TEST(SetObj, CloneAndCopyTo) {
    test::TestStyle style(4, "Thick", 1);
    SetObj* clone = style.Clone();
    ASSERT_NE(clone, nullptr);
    // A style clones into a plain member.
    EXPECT_EQ(clone->GetKind(), 22);
    EXPECT_EQ(clone->GetIndex(), 4);
    EXPECT_EQ(clone->GetNameString(), "Thick");

    SetObj target(0);
    // The first copy goes to a target with index 0 and no name. Repeating it below fails, because
    // the target is by then filled with index 4 and "Thick".
    EXPECT_TRUE(clone->CopyTo(target));
    EXPECT_EQ(target.GetIndex(), 4);
    EXPECT_EQ(target.GetNameString(), "Thick");
    {
        test::AssertRecorder rec;
        EXPECT_FALSE(clone->CopyTo(target));
        EXPECT_TRUE(rec.Raised("cmn/SetObj"));
    }
    delete clone;
}

TEST(StyleObj, NamesAreLimitedToTwentyCharacters) {
    test::TestStyle style(1, "Base");
    // Twenty characters fit and 21 are refused rather than cut, with the old name kept. Reading a
    // record differs: there a long name is shortened.
    EXPECT_TRUE(style.SetName("12345678901234567890"));
    EXPECT_FALSE(style.SetName("123456789012345678901"));
    EXPECT_EQ(style.GetNameString(), "12345678901234567890");
}

TEST(StyleObj, RecordsRoundTripWithSecondName) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    test::TestStyle style(5, "Pad60");
    ASSERT_TRUE(style.SetSecondName("round 60 mil pad"));
    ASSERT_TRUE(style.Write(&s));
    ASSERT_TRUE(s.Rewind());

    // The second name record comes first in the stream. The test loads just this one, and Read
    // goes on to the member record behind it by itself.
    ASSERT_TRUE(s.ReadRecord(StyleObj::kSecondNameRecordType));
    test::TestStyle back(0, "");
    ASSERT_TRUE(back.Read(&s));
    EXPECT_EQ(back.GetIndex(), 5);
    EXPECT_EQ(back.GetNameString(), "Pad60");
    char buf[64];
    EXPECT_EQ(back.GetSecondName(buf, sizeof buf), 16);
    EXPECT_STREQ(buf, "round 60 mil pad");
}

TEST(StyleObj, ReadNeedsTheMemberRecordAfterTheSecondName) {
    for (const bool memberRecord : {false, true}) {
        MemoryRecordStream s;
        ASSERT_TRUE(s.OpenWrite());
        ASSERT_TRUE(s.BeginRecord(StyleObj::kSecondNameRecordType));
        ASSERT_TRUE(s.PutString("second"));
        ASSERT_TRUE(s.EndRecord());
        if (memberRecord) {
            // A style name longer than 20 characters cannot be stored.
            WriteMemberRecord(s, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        } else {
            ASSERT_TRUE(s.WriteEndRecord());
        }
        ASSERT_TRUE(s.Rewind());
        ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
        test::TestStyle back(0, "Old");
        // The member record's name is cut to the 20 a style takes, so only the missing
        // record fails.
        EXPECT_EQ(back.Read(&s), memberRecord);
    }
}

TEST(StyleObj, WriteWithoutSecondNameIsAConsistencyFailure) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    // The null last argument leaves the style with no second name at all, which differs from the
    // empty one it gets by default.
    test::TestStyle style(1, "A", 0, nullptr);
    test::AssertRecorder rec;
    style.Write(&s);
    EXPECT_TRUE(rec.Raised("cmn/StyleObj"));
}

TEST(StyleObj, SetNamesKeepsAnExistingSecondName) {
    test::TestStyle style(1, "A");  // has an empty second name already
    test::AssertRecorder rec;
    // The call fails as a whole but is not undone: the name is already "B" afterwards, while the
    // empty second name stays.
    EXPECT_FALSE(style.SetNames("B", "desc"));
    EXPECT_TRUE(rec.Raised("cmn/StyleObj"));
    EXPECT_EQ(style.GetNameString(), "B");
    EXPECT_STREQ(style.GetSecondNameText(), "");
}

TEST(StyleObj, MakeUniqueNameNumbersTheSuffix) {
    struct Case {
        const char* from;
        const char* to;
    };
    // The result must fit 20 characters, so the base gives way to the suffix. "Abcdefghijklmnop
    // [9]" is 16 + 4 characters; " [10]" needs 5, so the base is cut to 15. Empty brackets are no
    // number, hence "abc []" gains a suffix of its own, and "x[99]" counts on without gaining a
    // blank.
    const Case cases[] = {
        {"Default", "Default [1]"},
        {"Default [1]", "Default [2]"},
        {"Default [9]", "Default [10]"},
        {"Abcdefghijklmnop [9]", "Abcdefghijklmno [10]"},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP [1]"},
        {"abc []", "abc [] [1]"},
        {"x[99]", "x[100]"},
        {"", " [1]"},
    };
    for (const Case& c : cases) {
        test::TestStyle style(1, c.from);
        // Guards the row itself: a starting name cut by the style would test another input than
        // the one listed.
        ASSERT_EQ(style.GetNameString(), c.from);
        EXPECT_TRUE(style.MakeUniqueName()) << c.from;
        EXPECT_EQ(style.GetNameString(), c.to) << c.from;
    }
    // This name has 16 characters and would still have 16 after counting on, so it is the 12-digit
    // number that is refused, not the length.
    test::TestStyle tooLong(1, "s [123456789012]");
    EXPECT_FALSE(tooLong.MakeUniqueName());
    EXPECT_EQ(tooLong.GetNameString(), "s [123456789012]");
}

}  // namespace
