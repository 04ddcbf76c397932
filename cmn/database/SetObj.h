// A named member of a numbered set (nets, net classes, styles, drill symbols, ...): a design
// object with a stable 16-bit index in its manager and a name, and its set-member record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/database/MorvelObj.h"

class SetObj : public MorvelObj {
public:
    static constexpr uint8_t kRecordType = 0x1D;
    // A name read from a file is cut to fit a buffer of this size.
    static constexpr int32_t kMaxNameSize = 21;

    // A member is always made with its index; without one it is a consistency failure and
    // takes index 0.
    SetObj();
    explicit SetObj(int16_t index);
    ~SetObj() override;

    // At most maxLength - 1 characters and a NUL; no name gives "" and 0.
    int GetName(char* buffer, int32_t maxLength, int32_t flag = 0) const override;
    std::string GetNameString() const override;
    // Replaces the name with a copy; false when memory runs out (the old name stays).
    bool SetName(const char* name) override;
    // The set-member record must be the current one, none of it read yet.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // A plain member with the same index and name; null when the copy fails.
    virtual SetObj* Clone() const;
    virtual int32_t MaxNameSize() const { return kMaxNameSize; }

    // Into a member that has no name yet.
    bool CopyTo(SetObj& other) const;
    // Gives up the name without freeing it: the caller owns the text afterwards.
    char* DetachName() { return name.release(); }

    int16_t GetIndex() const { return index; }
    void SetIndex(int16_t value) { index = value; }
    bool HasName() const { return name != nullptr; }
    // The name, or null when unset.
    const char* GetNameText() const { return name.get(); }

protected:
    // Stores a copy of the text; false when memory runs out.
    static bool CopyText(const char* text, std::unique_ptr<char[]>& target);

    int16_t index = 0;
    std::unique_ptr<char[]> name;
};
