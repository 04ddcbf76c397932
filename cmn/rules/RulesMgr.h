// The base of a design's rules manager: the hooks that rule changes call. The board's manager
// answers every rule query.
#pragma once

class Attr;

class RulesMgr {
public:
    virtual ~RulesMgr() = default;
    virtual void RecomputeMaxClearance() {}
    virtual void OnRuleAdded(const Attr* attr) {}
    virtual void OnRuleRemoved(const Attr* attr) {}
};
