// An NC drill tool assignment: holes of one diameter and plating are drilled with one tool.
#pragma once

#include <cstdint>

#include "cmn/database/SetObj.h"

class ToolAssn : public SetObj {
public:
    static constexpr uint8_t kRecordType = 57;
    static constexpr int32_t kMaxName = 20;

    // Index 0, plated, tool 0.
    ToolAssn();
    // The index is the current board's first free tool number.
    ToolAssn(int32_t holeDiameter, uint8_t plated, int16_t toolNumber);
    ~ToolAssn() override;

    bool SetName(const char* name) override;
    // Index, name (the target must have none yet), hole, plating and tool.
    bool CopyTo(ToolAssn& other) const;
    // Record 57 is the current record, none of it read; a record without the plated byte
    // reads as plated.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;

    int32_t holeDiameter = 0;
    uint8_t plated = 1;
    int16_t toolNumber = 0;
};
