// The tip on show and the headless wait for the pointer to rest.
#include "platform/framework/ToolTips.h"

#include <optional>

#include "platform/framework/Backend.h"
#include "platform/framework/Cursor.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/ToolTipControl.h"

namespace plat {
namespace {

constexpr uint32_t kRestTimer = 1;
constexpr uint32_t kPopTimer = 2;
// The wait of a pointer over no tool: a tool may come under it (a control made meanwhile).
constexpr int32_t kDefaultDelay = 500;

ToolTipShower* shower = nullptr;
std::optional<ShownToolTip> shown;
const ToolTipControl* shownBy = nullptr;

// The tool under the pointer: the window or its nearest ancestor that a control has.
const Window* ToolAt(const Window* window, ToolTipControl** control) {
    for (const Window* w = window; w != nullptr; w = w->Parent()) {
        if (ToolTipControl* holding = ToolTipControl::Holding(*w)) {
            *control = holding;
            return w;
        }
    }
    *control = nullptr;
    return nullptr;
}

Window* WindowUnderPointer() {
    Backend* backend = CurrentBackend();
    return backend != nullptr ? backend->WindowAt(PointerPosition()) : nullptr;
}

// The timers of the headless wait, on the queue's clock.
class RestTimer : public MessageHandler {
public:
    void Start(uint32_t timer, int32_t milliseconds) {
        MessageQueue& queue = TheMessageQueue();
        if (id_ == 0 || queue.Find(id_) != this) {
            id_ = queue.Register(this);
        }
        queue.SetTimer(id_, timer, static_cast<uint32_t>(milliseconds > 0 ? milliseconds : 1));
    }
    void Stop(uint32_t timer) {
        if (id_ != 0 && TheMessageQueue().Find(id_) == this) {
            TheMessageQueue().KillTimer(id_, timer);
        }
    }
    int64_t HandleMessage(const Message& message) override {
        if (message.id != kMsgTimer) {
            return 0;
        }
        const auto timer = static_cast<uint32_t>(message.first);
        Stop(timer);
        if (timer == kPopTimer) {
            HideToolTip();
        } else if (Window* window = WindowUnderPointer()) {
            ToolTipControl* control = nullptr;
            const Window* tool = ToolAt(window, &control);
            if (tool != nullptr && (!shown || shown->tool != tool->Id()) &&
                ShowToolTipAt(*window, PointerPosition())) {
                Start(kPopTimer, control->AutoPop());
            }
        }
        return 0;
    }

private:
    WindowId id_ = 0;
};

RestTimer& Timer() {
    static auto* timer = new RestTimer();
    return *timer;
}

// Headless only: the Qt backend hears of rests from Qt.
bool TimesRests() {
    return shower == nullptr;
}

}  // namespace

ToolTipShower* SetToolTipShower(ToolTipShower* installed) {
    ToolTipShower* previous = shower;
    shower = installed;
    return previous;
}

bool ShowToolTipAt(const Window& window, Point screen) {
    ToolTipControl* control = nullptr;
    const Window* tool = ToolAt(&window, &control);
    std::string text = control != nullptr ? control->Hover(*tool) : std::string();
    if (text.empty()) {
        HideToolTip();
        return false;
    }
    shown = ShownToolTip{tool->Id(), std::move(text), screen};
    shownBy = control;
    if (shower != nullptr) {
        shower->ShowToolTip(*shown, control->AutoPop());
    }
    return true;
}

void HideToolTip() {
    Timer().Stop(kPopTimer);
    if (!shown) {
        return;
    }
    shown.reset();
    shownBy = nullptr;
    if (shower != nullptr) {
        shower->HideToolTip();
    }
}

const ShownToolTip* CurrentToolTip() {
    // A tool whose window went took its tip along.
    if (shown && Window::FromId(shown->tool) == nullptr) {
        HideToolTip();
    }
    return shown ? &*shown : nullptr;
}

void NoteToolTipPointerMove(Point screen) {
    if (!TimesRests()) {
        return;
    }
    Backend* backend = CurrentBackend();
    const Window* window = backend != nullptr ? backend->WindowAt(screen) : nullptr;
    ToolTipControl* control = nullptr;
    const Window* tool = ToolAt(window, &control);
    if (CurrentToolTip() != nullptr && (tool == nullptr || shown->tool != tool->Id())) {
        HideToolTip();
    }
    if (!shown) {
        Timer().Start(kRestTimer, control != nullptr ? control->InitialDelay() : kDefaultDelay);
    }
}

void NoteToolTipPress() {
    Timer().Stop(kRestTimer);
    HideToolTip();
}

void ToolTipControlGone(const ToolTipControl& control) {
    if (shownBy == &control) {
        HideToolTip();
    }
}

void ToolTipControlActivated(const ToolTipControl& control) {
    if (!TimesRests()) {
        return;
    }
    ToolTipControl* under = nullptr;
    ToolAt(WindowUnderPointer(), &under);
    if (under == &control) {
        Timer().Start(kRestTimer, control.InitialDelay());
    }
}

void ToolTipToolRemoved(const ToolTipControl& control, WindowId tool) {
    if (shownBy == &control && shown && shown->tool == tool) {
        HideToolTip();
    }
}

void ResetToolTips() {
    Timer().Stop(kRestTimer);
    Timer().Stop(kPopTimer);
    shown.reset();
    shownBy = nullptr;
}

}  // namespace plat
