// Resource string access for the whole program.
#include "cmn/shell/WinUtil.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "gen/Assert.h"
#include "platform/framework/Input.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/RegisteredMessage.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/VirtualKeys.h"
#include "platform/system/MemoryInfo.h"

namespace {

// The last keyboard message (the system keys' characters) and the last mouse message.
constexpr uint32_t kLastKeyMessage = 0x108;
// Both limits count as part of their range: a message with id 0x209 is swallowed by
// PumpMessagesCheckEsc, and 0x20A is dispatched.
constexpr uint32_t kLastMouseMessage = 0x209;

// Looks in whichever resource module is current at the time of the call. Having no module and
// having no such string both give null, so the callers treat them alike. Both callers copy the
// text at once and do not keep the pointer.
const std::string* FindResourceString(uint32_t id) {
    const plat::ResourceModule* module = plat::CurrentResourceModule();
    return module != nullptr ? module->FindString(id) : nullptr;
}
}  // namespace

bool LoadStringToBuffer(uint32_t id, char* buffer, int32_t size) {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string* text = FindResourceString(id);
    if (text == nullptr || text->empty()) {
        return false;
    }
    // One byte is kept back for the terminator, so a long text is cut: with size 4, "Layer" gives
    // count 3 and the buffer holds "Lay". With size 1 only the terminator is written.
    const size_t count = std::min(text->size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text->data(), count);
    buffer[count] = '\0';
    return true;
}

std::string LoadResString(uint32_t id) {
    const std::string* text = FindResourceString(id);
    // Only a missing string asserts. One that exists but is empty is a normal result here, while
    // LoadStringToBuffer answers false for it.
    if (text == nullptr) {
        ZASSERT_FAILED();
        return std::string();
    }
    return *text;
}

// --- window utilities. Key state comes from the backend's injected input.

int32_t GetCaptionHeight() {
    return plat::GetCaptionHeight();
}

bool IsMemoryAvailable(uint64_t bytes) {
    return plat::AvailableMemoryBytes() >= bytes;
}

bool PumpPendingMessages() {
    plat::MessageQueue& queue = plat::TheMessageQueue();
    // DispatchOne does the work in the condition itself and ends the loop when it answers false.
    // The quit test stands before it so that nothing more is dispatched once quitting has begun.
    while (!queue.IsQuitting() && queue.DispatchOne()) {
    }
    // The quit request stays set for the main loop.
    return !queue.IsQuitting();
}

bool PumpMessagesCheckEsc() {
    plat::MessageQueue& queue = plat::TheMessageQueue();
    while (!queue.IsQuitting()) {
        // The message has left the queue before it is looked at, so returning or looping on drops
        // it; whatever must still run has to go through DispatchTaken.
        std::optional<plat::Message> message = queue.TakeNext();
        if (!message) {
            return true;
        }
        const uint32_t id = message->id;
        if (id == plat::kMsgKeyDown && message->first == plat::kKeyEscape) {
            return false;
        }
        // Typing and clicking wait until the program is ready again; they are dropped.
        const bool keyboard = id >= plat::kMsgKeyDown && id <= kLastKeyMessage;
        const bool mouse = id >= plat::kMsgMouseMove && id <= kLastMouseMessage;
        if (!keyboard && !mouse) {
            queue.DispatchTaken(*message);
        }
    }
    // The quit request stays set for the main loop.
    return false;
}

bool IsKeyDown(int32_t virtualKey) {
    return plat::IsAsyncKeyDown(virtualKey);
}

bool IsSecondaryButtonDown() {
    return plat::IsAsyncKeyDown(plat::AreMouseButtonsSwapped() ? plat::kKeyLeftButton
                                                               : plat::kKeyRightButton);
}

namespace {
constexpr int32_t kPollInterval = 25;
// Calls left until the keys are looked at again. The count is shared by all callers, so two
// redraws polling in turn use it up together.
int32_t pollCounter = kPollInterval;
RedrawAbortHooks* abortHooks = nullptr;
uint32_t routerMessage = 0;

CancelledQueryFn cancelledQuery = nullptr;
// The running job's dialog, not owned. Null means that no job is running.
CancelDlg* printCancelDlg = nullptr;
}  // namespace

RedrawAbortHooks* SetRedrawAbortHooks(RedrawAbortHooks* hooks) {
    // Handing back the previous hooks lets a caller install its own for a while and then restore
    // the others.
    RedrawAbortHooks* previous = abortHooks;
    abortHooks = hooks;
    return previous;
}

void ResetPollUserAbort() {
    pollCounter = kPollInterval;
}

bool PollUserAbort() {
    // From 25, the first 24 calls bring the counter down to 1 and answer false; the 25th reaches
    // 0, resets it and goes on to the keys.
    if (--pollCounter > 0) {
        return false;
    }
    pollCounter = kPollInterval;
    RedrawAbortFlags* flags = abortHooks != nullptr ? abortHooks->Flags() : nullptr;
    if (flags == nullptr) {
        return false;
    }
    // A held key counts only when its released flag is set, which happens here when a poll finds
    // the key up. A key still down from before the redraw therefore does not stop it. The mouse
    // button has no such flag and stops the redraw at once.
    if (IsKeyDown(plat::kKeyEscape)) {
        if (flags->escReleased) {
            abortHooks->AbortCurrentView();
            return true;
        }
    } else {
        flags->escReleased = true;
    }
    if (IsSecondaryButtonDown()) {
        abortHooks->AbortCurrentView();
        return true;
    }
    // Plus and minus answer true without calling AbortCurrentView, so the view's abort flag is
    // left as it was.
    if (IsKeyDown(plat::kKeyAdd)) {
        if (flags->plusKeyReleased) {
            return true;
        }
    } else {
        flags->plusKeyReleased = true;
    }
    if (IsKeyDown(plat::kKeySubtract)) {
        return flags->minusKeyReleased;
    }
    flags->minusKeyReleased = true;
    return false;
}

uint32_t GetRouterMessage() {
    // Zero stands for "not registered yet"; a later call returns the stored id without registering
    // again.
    if (routerMessage == 0) {
        routerMessage = plat::RegisterWindowMessage("OMBRIXEDARouterMessage");
    }
    return routerMessage;
}

void SetCancelledQuery(CancelledQueryFn query) {
    cancelledQuery = query;
}

void InstallPrintAbortProc(CancelDlg* dialog, PrintPort* printerPort, DisplayMgr* displayMgr,
                           APort* port) {
    ZASSERT(dialog != nullptr);
    ZASSERT(printerPort != nullptr);
    // One job at a time: RemovePrintAbortProc has to run before the next dialog is installed.
    ZASSERT(printCancelDlg == nullptr);
    // The screen's display manager and port matter only while messages are dispatched, and
    // headless none wait; the printer port's device context takes the procedure when the
    // printing backend comes.
    (void)displayMgr;
    (void)port;
    printCancelDlg = dialog;
}

bool PrintAbortProc(void* deviceContext, int32_t error) {
    if (printCancelDlg == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    // With no query installed the cancelled flag cannot be read, and printing goes on.
    if (cancelledQuery != nullptr && cancelledQuery(printCancelDlg)) {
        return false;
    }
    return true;
}

void RemovePrintAbortProc() {
    ZASSERT(printCancelDlg != nullptr);
    printCancelDlg = nullptr;
}
