// The values of a design's information fields, per field set: the values of the predefined
// kinds and of the user-defined fields, which are known by name.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cmn/attributes/FieldReg.h"

class FileObj;

class FieldTable {
public:
    static constexpr uint8_t kHeaderRecord = 0x7C;
    static constexpr uint8_t kUserRecord = 0x77;
    static constexpr uint8_t kKindRecord = 0x78;
    static constexpr uint8_t kSingleRecord = 0x73;

    using KindValues = std::map<int32_t, std::string>;
    using UserValues = std::map<std::string, std::string, FieldNameLess>;
    using FieldMap = std::map<std::string, std::string, FieldNameLess>;

    FieldTable() = default;

    int32_t SetCount() const { return static_cast<int32_t>(kindValues_.size()); }
    int32_t UserSetCount() const { return static_cast<int32_t>(userValues_.size()); }

    // Every registered kind with the empty value; the user values are not touched.
    void AppendDefaultSet();
    // n must be the current set count. The first set has the default contents; a later one
    // copies the last set's kinds and user names with empty values.
    void AddSet(int32_t n);
    void RemoveSet(int32_t index);

    // A kind the set lacks is added with the empty value.
    std::string GetValue(int32_t kind, int32_t index);
    // The set's user field of that name, else the registered name's kind.
    std::string GetValueByName(const std::string& name, int32_t index);
    bool HasField(const std::string& name, int32_t index) const;
    const KindValues& GetKindValues(int32_t index) const;
    const UserValues& GetUserValues(int32_t index) const;
    // Name to value of the kinds offered in the scope (computed ones only when asked), then the
    // set's user fields.
    FieldMap BuildFieldMap(int32_t index, int32_t scope, bool includeComputed) const;

    // Gives every set the user field: the text for the set `index`, the placeholder "{name}"
    // for a set that lacks it. The name must not be registered. Answers the number of sets.
    int32_t AddUserField(const std::string& name, const std::string& text, int32_t index);
    void RemoveUserField(const std::string& name);
    void SetValue(int32_t kind, const std::string& value, int32_t index);
    void SetValueByName(const std::string& name, const std::string& value, int32_t index);

    // Empties the table, then reads either stored layout from the next record. False when
    // the records follow neither layout or a get fails; what was read stays.
    bool Read(FileObj* stream);

private:
    bool IsSet(int32_t index) const { return index >= 0 && index < SetCount(); }
    bool IsUserSet(int32_t index) const { return index >= 0 && index < UserSetCount(); }
    // A user field is added and stored; a registered name stores its kind's value.
    void StoreReadValue(const std::string& name, const std::string& value, int32_t index);
    bool ReadHeaderLayout(FileObj* stream);
    bool ReadSingleLayout(FileObj* stream);

    std::vector<KindValues> kindValues_;
    std::vector<UserValues> userValues_;
};
