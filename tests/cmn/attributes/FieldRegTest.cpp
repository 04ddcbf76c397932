// The field-name registry.
#include "cmn/attributes/FieldReg.h"

#include <gtest/gtest.h>

#include "tests/cmn/attributes/FieldFixtures.h"

namespace {

using FieldRegTest = test::FieldNamesTest;

// Checks the lookups between field names and kinds in the registry filled from the fixture's
// strings, with the answers for unknown names and kinds, and the rules for scope and computed
// fields.
TEST_F(FieldRegTest, KindOfANameIgnoresCaseAndAnythingElseIsUserDefined) {
    EXPECT_EQ(8005, GetFieldKind("REVISION"));
    EXPECT_EQ(25152, GetFieldKind("variant description"));
    EXPECT_EQ(kUserFieldKind, GetFieldKind(""));
    EXPECT_EQ(kUserFieldKind, GetFieldKind("Reviewer"));
    EXPECT_EQ(24u, GetFieldNameRegistry().size());
    EXPECT_EQ("Layer Count", GetFieldKindName(8011));
    EXPECT_EQ("", GetFieldKindName(8009));
}

TEST_F(FieldRegTest, ScopeAndComputedFlags) {
    struct Case {
        const char* name;
        int32_t scope;
        bool inScope;
        bool computed;
    };
    // Layer Number belongs to scope 2 and Layer Name to scope 1, while Title passes even in scope
    // 7. A user field such as Reviewer is not in scope 0, where Title is.
    const Case cases[] = {
        {"Layer Number", 2, true, true}, {"Layer Number", 1, false, true},
        {"Layer Name", 1, true, true},   {"Layer Name", 2, false, true},
        {"Title", 0, true, false},       {"Title", 7, true, false},
        {"date", 3, true, true},         {"Variant Name", 0, true, false},
        {"Reviewer", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.inScope, IsFieldInScope(c.name, c.scope));
        EXPECT_EQ(c.computed, IsComputedField(c.name));
    }
}

}  // namespace
