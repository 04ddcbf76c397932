// Rule objects: a named rule value that the rules manager hands out and its caller evaluates
// as an index or a distance. A rule that cannot give the value asked throws RuleException.
#pragma once

#include <cstdint>
#include <string>

class Rule {
public:
    enum RuleException : int32_t {
        kNoIndex = 1,
        kNoDistance = 2,
        kNoSuchLayer = 3,
        kNoSuchViaStyle = 4,
    };

    // Name and value must not be empty.
    Rule(const std::string& name, const std::string& value);
    virtual ~Rule() = default;

    virtual int32_t GetIndexValue() const { throw kNoIndex; }
    // Design units.
    virtual int32_t GetDistanceValue() const { throw kNoDistance; }

    const std::string& GetRuleName() const { return name_; }
    const std::string& GetValue() const { return value_; }

private:
    std::string name_;
    std::string value_;
};

// A distance; a bare number counts in mil.
class AppRule : public Rule {
public:
    using Rule::Rule;
    int32_t GetDistanceValue() const override;
};
