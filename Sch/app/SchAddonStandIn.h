// The add-on endpoint of the schematic viewer until its add-on functions exist: found by its
// name as the board viewer's is, it carries out no call.
#pragma once

#include "cmn/addon/MmfObj.h"

class SchAddonStandIn : public MmfObj {
public:
    static constexpr const char* kEndpointName = "MORVEL_KYX";

    SchAddonStandIn() { SetName(kEndpointName); }

    bool Call(const char*, const uint8_t*, int32_t, uint8_t*, int32_t, int32_t* outputSize) override {
        if (outputSize != nullptr) {
            *outputSize = 0;
        }
        return false;
    }
};
