// The engineering-change apply operations' view of a design's net classes: its net-class
// manager for classes and class-to-class rules, its net manager for nets by name.
#pragma once

#include "cmn/database/EcoNetClasses.h"

// Gives the engineering-change operations access to one design's net classes by name alone, so
// they never handle class objects or net indexes. What they do get as pointers are attribute
// lists, which stay owned by the class or rule behind them.
class NetClass;

class NetClassEcoAccess : public EcoNetClassAccess {
public:
    explicit NetClassEcoAccess(Design& design) : design_(design) {}

    bool HasClass(const std::string& name) override;
    bool AddClass(const std::string& name) override;
    bool ClassHasNets(const std::string& name) override;
    bool IsClassInRule(const std::string& name) override;
    bool RemoveClass(const std::string& name) override;
    bool RenameClass(const std::string& oldName, const std::string& newName) override;
    AttrMgr* ClassAttributes(const std::string& name) override;
    bool HasNet(const std::string& net) override;
    std::string ClassOfNet(const std::string& net) override;
    bool AddNetToClass(const std::string& name, const std::string& net) override;
    bool RemoveNetFromClass(const std::string& name, const std::string& net) override;
    bool AddRule(const std::string& first, const std::string& second) override;
    bool RemoveRule(const std::string& first, const std::string& second) override;
    AttrMgr* RuleAttributes(const std::string& first, const std::string& second) override;

private:
    // Null when the design has no net-class manager or no such class.
    NetClass* Find(const std::string& name);
    int32_t NetIndex(const std::string& net);

    // Not owned, so the design must outlive this object. Its managers are fetched at each call and
    // not kept here.
    Design& design_;
};
