// The names of a design's field sets, indexed by set index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FileObj;

class FieldSet {
public:
    static constexpr uint8_t kRecordType = 0x72;
    // A stored name is cut to this size less its terminator.
    static constexpr int32_t kNameBufferSize = 100;

    int32_t Count() const { return static_cast<int32_t>(names_.size()); }
    // Appends a set named "<string 19086> <index>"; answers its index.
    int32_t AddSet();
    void RemoveSet(int32_t index);
    // Empty for a bad index.
    std::string GetSetName(int32_t index) const;
    void SetSetName(int32_t index, const std::string& name);
    // The first set whose name equals the name under the string class's case rule; 0 when
    // none.
    int32_t FindSet(const std::string& name) const;
    const std::vector<std::string>& Names() const { return names_; }

    // The stored names of the current record (type 0x72) after the first, appended as sets 1
    // on; set 0 keeps its name. False when the count or a name cannot be read.
    bool Read(FileObj* stream);

private:
    bool IsSet(int32_t index) const { return index >= 0 && index < Count(); }

    std::vector<std::string> names_;
};
