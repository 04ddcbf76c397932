// What the engineering-change apply operations ask of a design's net classes and
// class-to-class rules. The design's net-class manager answers; a design without one answers
// no access at all.
#pragma once

#include <string>

class AttrMgr;
class Design;

class EcoNetClassAccess {
public:
    virtual ~EcoNetClassAccess() = default;
    virtual bool HasClass(const std::string& name) = 0;
    // A new class with the first free index.
    virtual bool AddClass(const std::string& name) = 0;
    virtual bool ClassHasNets(const std::string& name) = 0;
    virtual bool IsClassInRule(const std::string& name) = 0;
    virtual bool RemoveClass(const std::string& name) = 0;
    virtual bool RenameClass(const std::string& oldName, const std::string& newName) = 0;
    virtual AttrMgr* ClassAttributes(const std::string& name) = 0;
    virtual bool HasNet(const std::string& net) = 0;
    // The class the net belongs to; empty for none.
    virtual std::string ClassOfNet(const std::string& net) = 0;
    virtual bool AddNetToClass(const std::string& name, const std::string& net) = 0;
    // The net leaves the class and is told it has none.
    virtual bool RemoveNetFromClass(const std::string& name, const std::string& net) = 0;
    virtual bool AddRule(const std::string& first, const std::string& second) = 0;
    virtual bool RemoveRule(const std::string& first, const std::string& second) = 0;
    // Null when there is no rule between the two classes.
    virtual AttrMgr* RuleAttributes(const std::string& first, const std::string& second) = 0;
};

class EcoNetClassHooks {
public:
    virtual ~EcoNetClassHooks() = default;
    // The design's net classes through its net-class manager; null when it has none. What
    // is answered holds until the next call.
    virtual EcoNetClassAccess* NetClassesOf(Design* design);
};

// Install (not owned); null goes back to the default. Answers the previous hooks.
EcoNetClassHooks* SetEcoNetClassHooks(EcoNetClassHooks* hooks);
EcoNetClassHooks& GetEcoNetClassHooks();
