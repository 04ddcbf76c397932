// The rule registry's tables, the distance rule and the name dictionary.
#include "cmn/rules/RuleRegistry.h"

#include <gtest/gtest.h>

#include "cmn/rules/Rule.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

// Checks the lookup tables that turn rule kinds and categories into names, keywords and defaults,
// then how a single rule reads its text as a length. The table lookups report a miss through their
// return value and write results through pointers, so the first test reuses its variables from
// call to call. A rule instead throws a code that tells which kind of value it could not give.
TEST(RuleRegistryTest, KindsAndCategoriesFollowTheirRuns) {
    test::ScopedResourceStrings strings{{55793, "Annotation"}, {55794, "Silk Overlap"},
                                        {55803, "Pad Entry"},  {20860, "UNROUTED"},
                                        {20898, "NONE"},       {55671, "Connectivity"}};
    EXPECT_EQ(RuleRegistry::GetCategoryName(22), "Annotation");
    EXPECT_EQ(RuleRegistry::GetCategoryKeyword(22), "Annotation");
    for (int32_t kind = 97; kind <= 106; ++kind) {
        // Both sides are booleans, so the two ids must turn up at 97 and 106 and at no kind
        // between them.
        EXPECT_EQ(RuleRegistry::GetRuleKindNameId(kind) == 55794 ||
                      RuleRegistry::GetRuleKindNameId(kind) == 55803,
                  kind == 97 || kind == 106)
            << kind;
    }
    EXPECT_EQ(RuleRegistry::GetRuleKindKeyword(97), "Silk Overlap");
    EXPECT_EQ(RuleRegistry::GetRuleKindNameId(100), 55802);
    EXPECT_EQ(RuleRegistry::GetRuleKindNameId(26), 55575);
    EXPECT_EQ(RuleRegistry::GetRuleKindNameId(111), 55826);
    int32_t kind = -1;
    EXPECT_TRUE(RuleRegistry::FindRuleKindByKeyword("unrouted", &kind));
    EXPECT_EQ(kind, 57);
    // A miss overwrites the caller's variable with 0; the 57 found just before does not survive.
    EXPECT_FALSE(RuleRegistry::FindRuleKindByKeyword("nothing", &kind));
    EXPECT_EQ(kind, 0);
    int32_t category = -1;
    ASSERT_TRUE(RuleRegistry::GetBoardCategoryAt(0, &category));
    EXPECT_EQ(category, 10);
    ASSERT_TRUE(RuleRegistry::GetBoardCategoryAt(12, &category));
    EXPECT_EQ(category, 22);
    // Positions count from 0, so 12 is the last of 13 board categories and 13 is the first one
    // refused.
    EXPECT_FALSE(RuleRegistry::GetBoardCategoryAt(13, &category));
    ASSERT_TRUE(RuleRegistry::GetSchematicCategoryAt(0, &category));
    EXPECT_EQ(category, 7);
    ASSERT_TRUE(RuleRegistry::GetSchematicCategoryAt(8, &category));
    EXPECT_EQ(category, 4);
    EXPECT_EQ(RuleRegistry::GetBoardCategoryNameAt(0), "Connectivity");
    EXPECT_EQ(RuleRegistry::GetBoardCategoryNameAt(13), "");
    int32_t severity = -1;
    ASSERT_TRUE(RuleRegistry::GetBoardKindDefaults(62, &category, &severity));
    EXPECT_EQ(category, 11);
    EXPECT_EQ(severity, RuleRegistry::kSeverityWarning);
    ASSERT_TRUE(RuleRegistry::GetBoardKindDefaults(109, &category, &severity));
    EXPECT_EQ(category, 20);
    EXPECT_EQ(severity, RuleRegistry::kSeverityError);
    EXPECT_FALSE(RuleRegistry::GetBoardKindDefaults(56, &category, &severity));
    // Created only here, so it counts just the two lookups below, each one past the end of its
    // range: category 23 after 22, kind 112 after 111.
    test::AssertRecorder asserts;
    EXPECT_EQ(RuleRegistry::GetCategoryName(23), "");
    EXPECT_EQ(RuleRegistry::GetRuleKindNameId(112), 0);
    EXPECT_EQ(asserts.Count(), 2U);
}

TEST(RuleTest, DistanceRulesParseTheirLengthsAndRefuseTheRest) {
    // A bare number is read in mils of 2540 units: 12 * 2540 = 30480. A millimetre is 100000
    // units, so 0.5mm gives 50000.
    EXPECT_EQ(AppRule("r", "12").GetDistanceValue(), 30480);
    EXPECT_EQ(AppRule("r", "0.5mm").GetDistanceValue(), 50000);
    EXPECT_THROW(AppRule("r", "wide").GetDistanceValue(), Rule::RuleException);
    try {
        // Text that parses well as a length is still refused as an index.
        AppRule("r", "12").GetIndexValue();
        FAIL();
    } catch (Rule::RuleException e) {
        EXPECT_EQ(e, Rule::kNoIndex);
    }
    try {
        // EXPECT_THROW above sees only the exception's type, so the code itself is caught and
        // compared here.
        AppRule("r", "wide").GetDistanceValue();
        FAIL();
    } catch (Rule::RuleException e) {
        EXPECT_EQ(e, Rule::kNoDistance);
    }
}

}  // namespace
