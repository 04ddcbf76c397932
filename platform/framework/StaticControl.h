// Static texts, frames and group boxes: a text and nothing the user changes. With the notify
// style a click reaches the parent.
#pragma once

#include "platform/framework/Control.h"

namespace plat {

class StaticControl : public Control {
public:
    StaticControl(ControlKind kind, uint32_t id, uint64_t style) : Control(kind, id, style) {}
    ~StaticControl() override { DestroyUnmapped(); }

protected:
    int64_t DefaultMessage(const Message& message) override;
};

}  // namespace plat
