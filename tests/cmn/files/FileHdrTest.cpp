// The file header record.
#include "cmn/files/FileHdr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

using test::MemoryRecordStream;

// Write builds the record's leading comment from the program name, version, date and format
// version. Read does not take the name back out of that text, so it comes back empty while the
// other fields survive.
TEST(FileHeaderTest, RoundTripKeepsEverythingButTheProgramName) {
    FileHeader h;
    EXPECT_EQ(30, h.GetKind());
    ASSERT_TRUE(h.SetFields(3, "ABC", "3.5", 5, "12/16/26"));
    h.SetGuid("{01234567-89AB-CDEF-0123-456789ABCDEF}");
    h.SetOptionalString(0, "zero");
    h.SetOptionalString(9, "nine");
    h.SetOptionalString(4, "");

    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(h.Write(&s));
    ASSERT_TRUE(s.Rewind());
    ASSERT_TRUE(s.ReadRecord(0x20));
    // The comment is the record's first string. Looking at it through the buffer leaves the cursor
    // at the record start, where Read has to begin.
    const char* comment = reinterpret_cast<const char*>(s.GetRecordBuffer());
    EXPECT_STREQ("\r\n\r\n;ABC V3.5\r\nABC 12/16/26 (Rev 5)\r\n\r\n\x1A", comment);

    FileHeader r;
    ASSERT_TRUE(r.Read(&s));
    EXPECT_STREQ("", r.GetProgramName());
    EXPECT_EQ(3, r.GetFileType());
    EXPECT_STREQ("3.5", r.GetVersion());
    EXPECT_EQ(5, r.GetFormatVersion());
    EXPECT_STREQ("12/16/26", r.GetDate());
    EXPECT_STREQ("{01234567-89AB-CDEF-0123-456789ABCDEF}", r.GetGuid());
    EXPECT_STREQ("zero", r.GetOptionalString(0));
    EXPECT_STREQ("nine", r.GetOptionalString(9));
    EXPECT_EQ(nullptr, r.GetOptionalString(4));  // empty reads back unset
    EXPECT_EQ(nullptr, r.GetOptionalString(1));
    // Read has used up the whole record, the ten optional strings and the GUID included.
    EXPECT_FALSE(s.HasBytesLeft());
}

// Hand-written header records: older ones end before the GUID, long texts are cut to fit.
TEST(FileHeaderTest, ReadsShortAndOversizedRecords) {
    MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    // The field order is comment, file type, version, format version, date, then ten optional
    // strings. This record stops there, with no GUID.
    ASSERT_TRUE(s.BeginRecord(0x20) && s.PutString("c") && s.PutInt16(1) &&
                s.PutString("123456789012") && s.PutInt16(2) && s.PutString("d"));
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(s.PutString(i == 2 ? std::string(300, 'x').c_str() : ""));
    }
    ASSERT_TRUE(s.EndRecord());
    // Ends after the format version, before the date.
    ASSERT_TRUE(s.BeginRecord(0x20) && s.PutString("c") && s.PutInt16(1) && s.PutString("v") &&
                s.PutInt16(2) && s.EndRecord());
    ASSERT_TRUE(s.BeginRecord(0x21) && s.EndRecord());
    ASSERT_TRUE(s.Rewind());

    FileHeader h;
    // Must not survive Clear and a Read that finds no GUID.
    h.SetGuid("stale");
    ASSERT_TRUE(s.ReadRecord(0x20));
    h.Clear();
    ASSERT_TRUE(h.Read(&s));
    EXPECT_STREQ("", h.GetGuid());
    // Twelve characters are cut to nine, and below 300 are cut to 199; neither cut makes Read
    // fail.
    EXPECT_STREQ("123456789", h.GetVersion());
    EXPECT_EQ(std::string(199, 'x'), h.GetOptionalString(2));

    FileHeader cut;
    ASSERT_TRUE(s.ReadRecord(0x20));
    EXPECT_FALSE(cut.Read(&s));  // the date string is missing: the file's damage
    FileHeader other;
    // Loads the empty 0x21 record, which Read refuses. The caller picks the record and Read works
    // on whatever is loaded.
    s.ReadRecord(FileObj::kAnyType);
    EXPECT_FALSE(other.Read(&s));
}

// One leading V or v is skipped before the number is parsed, and text without a number gives 0.0.
// DupVersion returns the text unchanged, prefix included.
TEST(FileHeaderTest, VersionNumber) {
    const struct {
        const char* text;
        double number;
    } cases[] = {{"V3.5", 3.5}, {"3.5", 3.5}, {"v12", 12.0}, {"beta", 0.0}, {"", 0.0}};
    for (const auto& c : cases) {
        FileHeader h;
        h.SetFields(0, "", c.text, 0, "");
        EXPECT_EQ(c.number, h.GetVersionNumber()) << c.text;
        EXPECT_EQ(c.text, h.DupVersion());
    }
}

// SetFields cuts silently: 40 name characters become 29, and the version and date keep nine, so
// "2026-12-16" ends as "2026-12-1".
TEST(FileHeaderTest, AssignCopiesAndSetFieldsCuts) {
    FileHeader a;
    a.SetFields(9, std::string(40, 'p').c_str(), "V1.0.0.0.0.0", 4, "2026-12-16");
    a.SetOptionalString(1, "one");
    EXPECT_EQ(std::string(29, 'p'), a.GetProgramName());
    EXPECT_STREQ("V1.0.0.0.", a.GetVersion());
    EXPECT_STREQ("2026-12-1", a.GetDate());
    FileHeader b;
    b.SetOptionalString(2, "two");
    b.Assign(a);
    // Assigning a header to itself must not free or clear its own strings.
    b.Assign(b);
    EXPECT_EQ(9, b.GetFileType());
    EXPECT_STREQ(a.GetProgramName(), b.GetProgramName());
    EXPECT_STREQ("one", b.GetOptionalString(1));
    // Assign replaces the whole set of optional strings, so one that is unset in the source
    // becomes unset here.
    EXPECT_EQ(nullptr, b.GetOptionalString(2));
    a.SetOptionalString(1, "changed");
    // The strings are copied, so a later change in the source does not reach the copy.
    EXPECT_STREQ("one", b.GetOptionalString(1));
    b.Clear();
    EXPECT_EQ(nullptr, b.GetOptionalString(1));
    EXPECT_EQ(0, b.GetFileType());
    EXPECT_STREQ("", b.GetVersion());
}

TEST(FileHeaderTest, SetFromResources) {
    test::ScopedResourceStrings res{{2400, "Brasca"}, {2401, "V5.2"}, {2402, "12/16/26"}};
    FileHeader h;
    ASSERT_TRUE(h.SetFromResources(1, 2400, 2401, 6, 2402));
    EXPECT_STREQ("Brasca", h.GetProgramName());
    EXPECT_STREQ("V5.2", h.GetVersion());
    EXPECT_EQ(6, h.GetFormatVersion());
    test::AssertRecorder rec;
    // The name and version resources exist and just the date, 9999, is missing. The call fails as
    // a whole: file type and format version keep 1 and 6 instead of taking 2 and 7.
    EXPECT_FALSE(h.SetFromResources(2, 2400, 2401, 7, 9999));
    EXPECT_TRUE(rec.Raised("cmn/FileHdr"));
    EXPECT_EQ(6, h.GetFormatVersion());
    EXPECT_EQ(1, h.GetFileType());
}

}  // namespace
