// The filter of a custom report: a binary tree whose leaves test one field of a row and whose
// inner nodes join two subtrees with AND or OR. Each join makes the tree so far the left
// operand, so the tree is left-deep in the order of the calls.
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/attributes/Property.h"
#include "cmn/attributes/PropertyList.h"

// Condition operators; each is also the resource string of the word shown for it.
enum QueryOperator : int32_t {
    kQueryEqual = 18101,
    kQueryLess = 18102,
    kQueryGreater = 18103,
    kQueryLessOrEqual = 18104,
    kQueryGreaterOrEqual = 18105,
    kQueryNotEqual = 18106,
    kQueryLike = 18107,
    kQueryNotLike = 18108,
    kQueryHasField = 18109,
    kQueryLacksField = 18110,
    kQueryHasValue = 18111,
    kQueryHasNoValue = 18112,
};

// Expression node kinds.
inline constexpr int32_t kQueryLeaf = 18150;
inline constexpr int32_t kQueryAnd = 18151;
inline constexpr int32_t kQueryOr = 18152;

// The condition operators in id order, each with the resource string of its word.
struct QueryOperatorEntry {
    int32_t op;
    uint32_t wordId;
};
extern const QueryOperatorEntry QueryOperatorTable[12];

class QueryCondition {
public:
    // Takes the operand over; a missing one is an internal failure.
    QueryCondition(int32_t op, std::unique_ptr<Property> operand);
    virtual ~QueryCondition() = default;

    int32_t GetOperator() const { return op_; }
    const Property* GetOperand() const { return operand_.get(); }
    // The row's property of the condition's field, or null when the row lacks it.
    bool Test(const Property* cell) const;

private:
    int32_t op_;
    std::unique_ptr<Property> operand_;
};

class QueryExpression {
public:
    // An empty node.
    QueryExpression() = default;
    virtual ~QueryExpression() = default;
    QueryExpression(const QueryExpression&) = delete;
    QueryExpression& operator=(const QueryExpression&) = delete;

    // An empty node becomes a leaf; otherwise the node becomes (tree op leaf). The operator
    // is kQueryAnd or kQueryOr.
    void AddCondition(int32_t op, std::unique_ptr<QueryCondition> condition);
    // The same with a whole expression, which keeps its own negation.
    void AddExpression(int32_t op, std::unique_ptr<QueryExpression> expression);
    // Whether the row passes; OR and AND do not evaluate a right subtree they do not need.
    bool Evaluate(const PropertyList& row) const;

    int32_t GetOperator() const { return op_; }
    const QueryExpression* GetLeft() const { return left_.get(); }
    const QueryExpression* GetRight() const { return right_.get(); }
    const QueryCondition* GetCondition() const { return condition_.get(); }
    bool IsEmpty() const { return condition_ == nullptr && left_ == nullptr && right_ == nullptr; }
    bool negate = false;

private:
    // The node's contents move into a new node, leaving this one empty.
    std::unique_ptr<QueryExpression> TakeTree();
    void JoinWith(int32_t op, std::unique_ptr<QueryExpression> right);

    int32_t op_ = kQueryLeaf;
    std::unique_ptr<QueryExpression> left_;
    std::unique_ptr<QueryExpression> right_;
    std::unique_ptr<QueryCondition> condition_;
};
