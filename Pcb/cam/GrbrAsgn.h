// Aperture assignments: which object shape, named by its key text, is plotted with which
// D code, and their record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cmn/database/SetObj.h"

class ApertureAssignment : public SetObj {
public:
    static constexpr uint8_t kRecordType = 51;
    static constexpr int32_t kMaxName = 20;
    // Key texts are kept below this length (the line splitter takes no longer ones).
    static constexpr int32_t kKeyLimit = 260;

    ApertureAssignment();
    ~ApertureAssignment() override;

    bool SetName(const char* name) override;
    // Record 51 is the current record, none of it read.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;

    // The size must be positive; the length copied, 0 without a key.
    int32_t GetKeyText(char* buffer, int32_t size) const;
    const std::optional<std::string>& GetKey() const { return key; }
    // Cut to 259 characters.
    void SetKeyText(const char* text);
    // Into an assignment that has no name yet.
    bool CopyTo(ApertureAssignment& other) const;

    int16_t dCode = 0;

private:
    std::optional<std::string> key;
};
