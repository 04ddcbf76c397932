/*
 * Checks that a key and value entry keeps its own texts and copies them out cut to the buffer,
 * returning the characters copied without the terminator.
 */
#include "cmn/util/StrMap.h"

#include <gtest/gtest.h>

#include "tests/support/AssertRecorder.h"

namespace {

TEST(StrMapTest, CopiesOutCutAndTerminated) {
    StrMap entry;
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(entry.GetKey(buffer, sizeof buffer), 0);  // unset
    EXPECT_STREQ(buffer, "");

    entry.SetKey("NETNAME");
    entry.SetKey("REFDES");  // replaces the old copy
    entry.SetValue("U1");
    EXPECT_EQ(entry.GetKey(buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, "REFDES");
    // Four bytes hold three characters and the terminator, so "REFDES" is cut to "REF".
    EXPECT_EQ(entry.GetKey(buffer, 4), 3);
    EXPECT_STREQ(buffer, "REF");
    EXPECT_EQ(entry.GetKey(buffer, 1), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(entry.GetValue(buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "U1");
}

TEST(StrMapTest, BadArgumentsAreReportedAndChangeNothing) {
    StrMap entry;
    entry.SetValue("keep");
    char buffer[8];
    test::AssertRecorder rec;
    entry.SetValue(nullptr);
    EXPECT_EQ(entry.GetValue(nullptr, 8), 0);
    EXPECT_EQ(entry.GetValue(buffer, 0), 0);
    EXPECT_EQ(rec.Count(), 3u);
    EXPECT_TRUE(rec.Raised("cmn/StrMap"));
    // The null passed to SetValue did not clear the value: "keep" still has its four characters.
    EXPECT_EQ(entry.GetValue(buffer, sizeof buffer), 4);
}

}  // namespace
