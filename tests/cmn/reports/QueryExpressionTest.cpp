// Query expressions: the left-deep shape of built trees, every operator on present, absent and
// empty fields, wildcard matches and the short cut of AND and OR.
#include "cmn/reports/QueryExpression.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/AssertRecorder.h"

namespace {

std::unique_ptr<Property> Field(const char* name, const char* value) {
    return std::make_unique<Property>(
        18202, AString(name),
        value != nullptr ? std::make_unique<PropertyValueString>(AString(value)) : nullptr);
}

std::unique_ptr<QueryCondition> Condition(int32_t op, const char* name, const char* value) {
    return std::make_unique<QueryCondition>(op, Field(name, value));
}

// (a or b) style text of a tree, naming each leaf by its operand's name.
std::string TreeShape(const QueryExpression& e) {
    if (e.GetCondition() != nullptr) {
        return e.GetCondition()->GetOperand()->GetOwnName();
    }
    if (e.GetLeft() == nullptr) {
        return "?";
    }
    return "(" + TreeShape(*e.GetLeft()) + (e.GetOperator() == kQueryOr ? " or " : " and ") +
           TreeShape(*e.GetRight()) + ")";
}

TEST(QueryExpressionTest, EachJoinMakesTheTreeSoFarTheLeftOperand) {
    QueryExpression query;
    query.AddCondition(kQueryOr, Condition(kQueryEqual, "a", "1"));
    query.AddCondition(kQueryOr, Condition(kQueryEqual, "b", "1"));
    query.AddCondition(kQueryOr, Condition(kQueryEqual, "c", "1"));
    auto e = std::make_unique<QueryExpression>();
    e->AddCondition(kQueryAnd, Condition(kQueryEqual, "e", "1"));
    query.AddExpression(kQueryAnd, std::move(e));
    EXPECT_EQ(TreeShape(query), "(((a or b) or c) and e)");

    // A negated tree keeps its negation as the left operand of the next join.
    QueryExpression negated;
    negated.AddCondition(kQueryOr, Condition(kQueryEqual, "a", "1"));
    negated.negate = true;
    negated.AddCondition(kQueryAnd, Condition(kQueryEqual, "b", "1"));
    EXPECT_FALSE(negated.negate);
    EXPECT_TRUE(negated.GetLeft()->negate);
}

TEST(QueryExpressionTest, OperatorsOnPresentAbsentAndEmptyFields) {
    PropertyList row;
    row.Add(Field("Name", "R12"));
    row.Add(Field("Empty", nullptr));
    struct Case {
        int32_t op;
        const char* field;
        const char* operand;
        bool passes;
    };
    const Case cases[] = {
        {kQueryEqual, "name", "r12", true},
        {kQueryNotEqual, "Name", "R12", false},
        {kQueryLike, "Name", "R*", true},
        {kQueryLike, "Name", "X*", false},
        {kQueryNotLike, "Name", "R?", true},
        {kQueryLess, "Name", "R9", false},
        {kQueryGreater, "Name", "R9", true},
        // A row that lacks the field fails every comparison, the negative ones too.
        {kQueryEqual, "Other", "x", false},
        {kQueryNotEqual, "Other", "x", false},
        {kQueryLike, "Other", "*", false},
        {kQueryNotLike, "Other", "x", false},
        {kQueryLacksField, "Other", nullptr, true},
        {kQueryHasField, "Other", nullptr, false},
        // An operand without a value equals a cell without one.
        {kQueryEqual, "Empty", nullptr, true},
        {kQueryEqual, "Name", nullptr, false},
        {kQueryLess, "Empty", nullptr, false},
        {kQueryLessOrEqual, "Empty", nullptr, true},
        {kQueryHasValue, "Name", nullptr, true},
        {kQueryHasValue, "Empty", nullptr, false},
        {kQueryHasNoValue, "Empty", nullptr, true},
        {kQueryHasNoValue, "Other", nullptr, false},
    };
    for (const Case& c : cases) {
        QueryExpression query;
        query.AddCondition(kQueryAnd, Condition(c.op, c.field, c.operand));
        EXPECT_EQ(query.Evaluate(row), c.passes) << c.op << " " << c.field;
    }
    test::AssertRecorder recorder;
    EXPECT_FALSE(QueryCondition(18199, Field("Name", "R12")).Test(row.GetAt(0)));
    EXPECT_TRUE(recorder.Raised("cmn/QueryExpression"));
}

TEST(QueryExpressionTest, LikeMatchesWholeTextsWithWildcards) {
    const std::pair<const char*, bool> cells[] = {{"r12", true}, {"R5", true}, {"XR1", false}};
    for (const auto& [text, passes] : cells) {
        PropertyList row;
        row.Add(Field("Name", text));
        EXPECT_EQ(QueryCondition(kQueryLike, Field("Name", "R*")).Test(row.GetAt(0)), passes)
            << text;
    }
    EXPECT_TRUE(QueryCondition(kQueryLike, Field("N", "\\*")).Test(Field("N", "*").get()));
    EXPECT_FALSE(QueryCondition(kQueryLike, Field("N", "\\*")).Test(Field("N", "x").get()));
}

TEST(QueryExpressionTest, AndAndOrStopAtALeftSideThatDecides) {
    PropertyList row;
    row.Add(Field("a", "1"));
    // The right sides would fail an invariant check if they were evaluated.
    for (const int32_t op : {kQueryOr, kQueryAnd}) {
        QueryExpression query;
        query.AddCondition(op, Condition(op == kQueryOr ? kQueryEqual : kQueryNotEqual, "a", "1"));
        query.AddExpression(op, std::make_unique<QueryExpression>());
        EXPECT_EQ(query.Evaluate(row), op == kQueryOr);
    }
}

}  // namespace
