// Small writers both design file writers share: the section marker, a set's members and the
// net classes with their class-to-class rules.
#pragma once

#include <cstdint>

#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/SetMgr.h"
#include "cmn/database/SetObj.h"
#include "cmn/files/FileObj.h"
#include "cmn/netclasses/NtClsMgr.h"

namespace bench {

// Record 0xFD with the section's code.
inline bool WriteSectionMarker(FileObj& s, int16_t code) {
    return s.BeginRecord(FileObj::kSectionMarker) && s.PutInt16(code) && s.EndRecord();
}

// Every member of the set in index order, each with its own records, then the end record.
inline bool WriteSetMembers(FileObj& s, SetMgr& set) {
    for (SetObj* member = set.First(); member != nullptr; member = set.Next()) {
        if (!member->Write(&s)) {
            return false;
        }
    }
    return s.WriteEndRecord();
}

// Every net class, then the end record.
inline bool WriteNetClasses(NetClassMgr& classes, FileObj& s) {
    return WriteSetMembers(s, classes);
}

// Record 86 with the count of rules, then per rule record 87 with the two classes and the
// rule's attribute list.
inline bool WriteClassToClass(const NetClassMgr& classes, FileObj& s) {
    const auto& entries = classes.GetClassToClassEntries();
    if (!s.BeginRecord(NetClassMgr::kCountRecord) ||
        !s.PutInt16(static_cast<int16_t>(entries.size())) || !s.EndRecord()) {
        return false;
    }
    for (const ClassToClassEntry& entry : entries) {
        if (!s.BeginRecord(NetClassMgr::kEntryRecord) ||
            !s.PutInt16(static_cast<int16_t>(entry.lowerClass)) ||
            !s.PutInt16(static_cast<int16_t>(entry.higherClass)) || !s.EndRecord() ||
            !entry.attrs->Write(&s)) {
            return false;
        }
    }
    return true;
}

}  // namespace bench
