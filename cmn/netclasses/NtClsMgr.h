// The design's net classes and the class-to-class entries: rules that apply between the nets
// of two classes (a class may be paired with itself; one entry per unordered pair).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/SetMgr.h"

class NetClass;

struct ClassToClassEntry {
    int32_t lowerClass = 0;
    int32_t higherClass = 0;
    std::unique_ptr<AttrMgr> attrs = std::make_unique<AttrMgr>();
};

class NetClassMgr : public SetMgr {
public:
    static constexpr uint8_t kCountRecord = 86;
    static constexpr uint8_t kEntryRecord = 87;

    NetClassMgr();
    ~NetClassMgr() override;

    // Marks the design modified in every case.
    bool Add(SetObj* member) override;
    // Upper-cases a copy first.
    SetObj* FindByName(const char* name) override;
    // The classes go one by one, their entries first.
    bool Clear(bool keepSlotZero) override;
    NetClass* FindClass(const std::string& name);
    NetClass* GetClass(int32_t index);

    // A refused name leaves the class as it was.
    bool Rename(NetClass* netClass, const char* newName);
    // The class leaves the set (its entries go, its nets are freed); the caller deletes it.
    NetClass* RemoveClass(int32_t index);
    NetClass* RemoveClassObject(NetClass* netClass);

    bool FindClassToClassEntry(int32_t a, int32_t b, int32_t* position) const;
    ClassToClassEntry* GetClassToClassEntry(int32_t a, int32_t b);
    AttrMgr* GetClassToClassAttrs(int32_t a, int32_t b);
    AttrMgr* GetClassToClassAttrsByName(const std::string& a, const std::string& b);
    // False, nothing changed, when the pair has an entry; the attributes are copied.
    bool AddClassToClassRule(NetClass* a, NetClass* b, const AttrMgr& attrs);
    bool RemoveClassToClassRule(NetClass* a, NetClass* b);
    void RemoveClassToClassEntry(int32_t position);
    bool CopyClassToClassAttrs(int32_t a, int32_t b, AttrMgr& out) const;
    const std::vector<ClassToClassEntry>& GetClassToClassEntries() const { return entries_; }
    bool IsClassInClassToClassRule(int32_t index) const;

    // Record 86 is the current record; the entries and their rules follow.
    bool ReadClassToClass(FileObj* stream);
    // Every class-to-class entry in the text design format: the two class names and the rules.
    bool WriteClassToClassAscii(ReportWriter* writer);

private:
    std::vector<ClassToClassEntry> entries_;
};
