// Static controls.
#include "platform/framework/StaticControl.h"

#include "platform/framework/ControlNotify.h"

namespace plat {

int64_t StaticControl::DefaultMessage(const Message& message) {
    if (HasStyle(style::kNotify) && IsEnabled()) {
        if (message.id == kMsgLeftUp) {
            Notify(kNotifyClicked);
            return 0;
        }
        if (message.id == kMsgLeftDoubleClick) {
            Notify(kNotifyDoubleClicked);
            return 0;
        }
    }
    return Control::DefaultMessage(message);
}

}  // namespace plat
