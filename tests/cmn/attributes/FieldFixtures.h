// Field names as resource strings and the field-name registry filled from them, for the field
// table, field set and note tests; plus writers of the stored field records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmn/attributes/FieldReg.h"
#include "cmn/files/FileObj.h"
#include "tests/support/ScopedResourceStrings.h"

namespace test {

class FieldNamesTest : public ::testing::Test {
protected:
    void SetUp() override { InitFieldNameRegistry(); }
    void TearDown() override { ClearFieldNameRegistry(); }

    ScopedResourceStrings strings_{
        {8001, "Title"},         {8002, "Date"},          {8003, "Author"},
        {8004, "Time"},          {8005, "Revision"},      {8006, "Sheet"},
        {8007, "File Name"},     {8008, "Drawing No"},    {8010, "Layer Number"},
        {8011, "Layer Count"},   {8012, "Company"},       {8013, "Address"},
        {8014, "Phone"},         {8015, "Engineer"},      {8016, "Approved"},
        {8017, "Checker"},       {8018, "File Date"},     {8020, "Note"},
        {8021, "Revision Note"}, {8022, "GUID"},          {25081, "Layer Name"},
        {25082, "Sheet Layer"},  {25151, "Variant Name"}, {25152, "Variant Description"},
        {2171, "Main"},          {19086, "Field Set"}};
};

// One stored note: its stated length, stored text and shape.
struct StoredNote {
    int32_t length;
    std::string text;
    uint16_t shape;
};

// Record 116 of note lists.
inline bool PutNoteRecord(FileObj& s, const std::vector<std::vector<StoredNote>>& lists) {
    bool ok = s.BeginRecord(116) && s.PutInt32(static_cast<int32_t>(lists.size()));
    for (const auto& notes : lists) {
        ok = ok && s.PutInt32(static_cast<int32_t>(notes.size()));
        for (const StoredNote& n : notes) {
            ok = ok && s.PutInt32(n.length) && s.PutString(n.text.c_str()) &&
                 s.PutInt16(static_cast<int16_t>(n.shape));
        }
    }
    return ok && s.EndRecord();
}

// Record 0x72 of set names: the count, then the names.
inline bool PutSetNamesRecord(FileObj& s, int32_t count, const std::vector<std::string>& names) {
    bool ok = s.BeginRecord(0x72) && s.PutInt32(count);
    for (const std::string& name : names) {
        ok = ok && s.PutString(name.c_str());
    }
    return ok && s.EndRecord();
}

// A list of 0x77 (name, value) records, ended unless told otherwise.
inline bool PutUserList(FileObj& s, const std::vector<std::pair<std::string, std::string>>& items,
                        bool ended = true) {
    bool ok = true;
    for (const auto& [name, value] : items) {
        ok = ok && s.BeginRecord(0x77) && s.PutString(name.c_str()) && s.PutString(value.c_str()) &&
             s.EndRecord();
    }
    return ok && (!ended || s.WriteEndRecord());
}

// A list of 0x78 (unused, name, value) records, ended.
inline bool PutKindList(FileObj& s, const std::vector<std::pair<std::string, std::string>>& items) {
    bool ok = true;
    for (const auto& [name, value] : items) {
        ok = ok && s.BeginRecord(0x78) && s.PutInt32(7) && s.PutString(name.c_str()) &&
             s.PutString(value.c_str()) && s.EndRecord();
    }
    return ok && s.WriteEndRecord();
}

inline bool PutTableHeader(FileObj& s, int32_t sets, int32_t userRecords, int32_t kindRecords) {
    return s.BeginRecord(0x7C) && s.PutInt32(sets) && s.PutInt32(userRecords) &&
           s.PutInt32(kindRecords) && s.EndRecord();
}

}  // namespace test
