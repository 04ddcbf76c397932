// Building query trees and evaluating them on a row's properties.
#include "cmn/reports/QueryExpression.h"

#include "gen/Assert.h"

// Keeps a row filter as a binary tree: a leaf tests one cell, an inner node joins two subtrees
// with AND or OR. AddCondition and AddExpression grow the tree in place, with JoinWith pushing the
// present content down into a new left child, so the caller's root object stays the root. Evaluate
// descends the tree, finds the cell that shares the operand's key and hands it to
// QueryCondition::Test.
const QueryOperatorEntry QueryOperatorTable[12] = {
    {kQueryEqual, 18101},       {kQueryLess, 18102},           {kQueryGreater, 18103},
    {kQueryLessOrEqual, 18104}, {kQueryGreaterOrEqual, 18105}, {kQueryNotEqual, 18106},
    {kQueryLike, 18107},        {kQueryNotLike, 18108},        {kQueryHasField, 18109},
    {kQueryLacksField, 18110},  {kQueryHasValue, 18111},       {kQueryHasNoValue, 18112},
};

QueryCondition::QueryCondition(int32_t op, std::unique_ptr<Property> operand)
    : op_(op), operand_(std::move(operand)) {
    ZASSERT(operand_ != nullptr);
}

bool QueryCondition::Test(const Property* cell) const {
    // These four are settled first because they are the ones that can give an answer for a missing
    // cell or need no operand value.
    switch (op_) {
        case kQueryHasField:
            return cell != nullptr;
        case kQueryLacksField:
            return cell == nullptr;
        case kQueryHasValue:
            return cell != nullptr && cell->GetValue() != nullptr;
        case kQueryHasNoValue:
            // Not the plain opposite of kQueryHasValue: for a missing cell both are false.
            return cell != nullptr && cell->GetValue() == nullptr;
        default:
            break;
    }
    if (operand_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A missing cell fails every comparison, kQueryNotEqual and kQueryNotLike included, so a row
    // without the column doesn't pass "not equal".
    if (cell == nullptr) {
        return false;
    }
    switch (op_) {
        case kQueryEqual:
            return cell->IsEqual(*operand_);
        case kQueryLess:
            return cell->IsLess(*operand_);
        case kQueryGreater:
            return cell->IsGreater(*operand_);
        case kQueryLessOrEqual:
            return cell->IsLessOrEqual(*operand_);
        case kQueryGreaterOrEqual:
            return cell->IsGreaterOrEqual(*operand_);
        case kQueryNotEqual:
            return cell->IsNotEqual(*operand_);
        case kQueryLike:
            return cell->Matches(*operand_);
        case kQueryNotLike:
            return cell->NotMatches(*operand_);
        default:
            ZASSERT_FAILED();
            return false;
    }
}

// Moves the whole content into a new node and leaves this one an empty leaf. The negation moves
// along; left behind, it would invert the joined expression instead of its left part.
std::unique_ptr<QueryExpression> QueryExpression::TakeTree() {
    auto tree = std::make_unique<QueryExpression>();
    tree->op_ = op_;
    tree->left_ = std::move(left_);
    tree->right_ = std::move(right_);
    tree->condition_ = std::move(condition_);
    tree->negate = negate;
    op_ = kQueryLeaf;
    negate = false;
    return tree;
}

// Joins strictly in order of calls, without precedence: a, then OR b, then AND c gives (a OR b)
// AND c.
void QueryExpression::JoinWith(int32_t op, std::unique_ptr<QueryExpression> right) {
    ZASSERT(op == kQueryAnd || op == kQueryOr);
    std::unique_ptr<QueryExpression> left = TakeTree();
    op_ = op;
    left_ = std::move(left);
    right_ = std::move(right);
}

void QueryExpression::AddCondition(int32_t op, std::unique_ptr<QueryCondition> condition) {
    if (condition == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The first condition has nothing to be joined to, so op is ignored.
    if (IsEmpty()) {
        op_ = kQueryLeaf;
        condition_ = std::move(condition);
        return;
    }
    auto leaf = std::make_unique<QueryExpression>();
    leaf->condition_ = std::move(condition);
    JoinWith(op, std::move(leaf));
}

void QueryExpression::AddExpression(int32_t op, std::unique_ptr<QueryExpression> expression) {
    if (expression == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (IsEmpty()) {
        // The root takes over the expression's content, negation included; the emptied node is
        // destroyed on return.
        op_ = expression->op_;
        left_ = std::move(expression->left_);
        right_ = std::move(expression->right_);
        condition_ = std::move(expression->condition_);
        negate = expression->negate;
        return;
    }
    JoinWith(op, std::move(expression));
}

bool QueryExpression::Evaluate(const PropertyList& row) const {
    bool result = false;
    // A node must be exactly one of the two shapes. An empty tree is neither and ends in the
    // assertion below, so "no filter" is passed to AcceptRow as null.
    const bool leaf = condition_ != nullptr && left_ == nullptr && right_ == nullptr;
    const bool inner = condition_ == nullptr && left_ != nullptr && right_ != nullptr;
    if (leaf && op_ == kQueryLeaf) {
        const Property* operand = condition_->GetOperand();
        const Property* cell = operand != nullptr ? row.FindSameKey(*operand) : nullptr;
        result = condition_->Test(cell);
    } else if (inner && op_ == kQueryOr) {
        // The right side is evaluated only when the left one hasn't decided the result; the same
        // holds for AND.
        result = left_->Evaluate(row) || right_->Evaluate(row);
    } else if (inner && op_ == kQueryAnd) {
        result = left_->Evaluate(row) && right_->Evaluate(row);
    } else {
        ZASSERT_FAILED();
    }
    // Applied after the join, so it inverts this node's whole subtree.
    return negate ? !result : result;
}
