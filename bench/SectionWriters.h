// Small writers both design file writers share: the section marker and a set's members.
#pragma once

#include <cstdint>

#include "cmn/database/SetMgr.h"
#include "cmn/database/SetObj.h"
#include "cmn/files/FileObj.h"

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

}  // namespace bench
