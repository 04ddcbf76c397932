// An NC drill tool: its tool number (the set index), its name and its drill diameter.
#pragma once

#include <cstdint>

#include "cmn/database/SetObj.h"

class ToolDfn : public SetObj {
public:
    static constexpr uint8_t kRecordType = 56;
    static constexpr int32_t kMaxName = 20;

    ToolDfn();
    ToolDfn(int16_t toolNumber, int32_t diameter);
    ~ToolDfn() override;

    bool SetName(const char* name) override;
    // Record 56 is the current record, none of it read.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;

    // Database units.
    int32_t diameter = 0;
};
