// The attached-pattern map of a library component: named like the pattern, one entry per pad
// (entry i for pad number i + 1) holding the index of the pin the pad carries, -1 for none.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/database/SetObj.h"

class PadPinMap : public SetObj {
public:
    static constexpr uint8_t kOldRecordType = 0x3F;
    static constexpr uint8_t kRecordType = 0x7F;
    static constexpr uint8_t kEntryRecordType = 0x80;
    static constexpr int32_t kMaxName = 30;

    // Takes its index from the running counter of all maps.
    PadPinMap();
    ~PadPinMap() override;

    bool SetName(const char* name) override;
    // The current record is 0x7F or 0x3F, none of it read yet.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    SetObj* Clone() const override;
    int32_t MaxNameSize() const override { return kMaxName + 1; }

    // Only on a map without entries: entry i := i.
    void InitIdentity(int32_t count);
    int32_t GetCount() const { return static_cast<int32_t>(entries.size()); }
    // -1 outside the entries.
    int32_t GetPinOfPad(int32_t index) const;
    // Stores when the index is an entry and -1 <= pin index < count (else reported).
    void SetEntry(int32_t index, int32_t pinIndex);
    bool CopyTo(PadPinMap& target) const;
    // The entries agree over the shorter count; no other map: this one has none.
    bool HasSameMap(const PadPinMap* other) const;

private:
    std::vector<int32_t> entries;
};
