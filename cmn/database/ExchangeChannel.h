// The design's exchange channel: while an outside engine holds a session with the design, the
// drawing objects hand themselves over through it item by item. No part of the viewers opens
// one; whoever does installs it in the design.
#pragma once

#include <cstdint>

class ExchangeChannel {
public:
    virtual ~ExchangeChannel() = default;
    // Each answers false when the channel refuses.
    virtual bool BeginItem(int32_t type) = 0;
    virtual bool PutInt(int32_t value) = 0;
    virtual bool PutFlag(uint8_t value) = 0;
    // A text item; a channel without texts refuses.
    virtual bool PutText(const char* text) { return false; }
    virtual bool EndItem(void* context) = 0;
};
