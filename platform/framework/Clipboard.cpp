// The clipboard services and the wait between clipboard retries.
#include "platform/framework/Clipboard.h"

#include "platform/framework/Backend.h"
#include "platform/framework/MessageQueue.h"

namespace plat {
namespace {

// Holds the clipboard service in use and a local one, kept in memory, that serves when none is
// set. The local clipboard follows a fixed order: Open, then Empty before any SetData, then Close.
// It can also pretend to be held by another program for a time, measured on the message queue's
// clock. Sleep waits through the current backend or moves that clock on itself.
ClipboardService* gService = nullptr;

}  // namespace

bool LocalClipboard::HeldElsewhere() const {
    return TheMessageQueue().Now() < heldUntil_;
}

bool LocalClipboard::Open(WindowId) {
    // A clipboard that is already open refuses a second Open, whichever window asks.
    if (open_ || HeldElsewhere()) {
        return false;
    }
    open_ = true;
    // Each opening starts as not emptied, so SetData fails until Empty has been called in the same
    // session.
    emptied_ = false;
    return true;
}

bool LocalClipboard::Close() {
    if (!open_) {
        return false;
    }
    open_ = false;
    emptied_ = false;
    return true;
}

bool LocalClipboard::Empty() {
    if (!open_) {
        return false;
    }
    content_.clear();
    emptied_ = true;
    return true;
}

bool LocalClipboard::HasFormat(uint32_t format) {
    // Unlike GetData, this answers while the clipboard is closed.
    return content_.count(format) != 0;
}

bool LocalClipboard::GetData(uint32_t format, std::vector<uint8_t>& out) {
    const auto it = content_.find(format);
    // On failure the caller's buffer is left as it was.
    if (!open_ || it == content_.end()) {
        return false;
    }
    out = it->second;
    return true;
}

bool LocalClipboard::SetData(uint32_t format, std::vector<uint8_t> bytes) {
    if (!open_ || !emptied_ || format == 0) {
        return false;
    }
    content_[format] = std::move(bytes);
    return true;
}

void LocalClipboard::HoldFor(int64_t milliseconds) {
    // With the clock at 1000, a hold of 50 refuses Open up to 1049 and allows it at 1050. A
    // clipboard already open stays open.
    heldUntil_ = TheMessageQueue().Now() + milliseconds;
}

void LocalClipboard::Reset() {
    content_.clear();
    open_ = false;
    emptied_ = false;
    heldUntil_ = 0;
}

ClipboardService* SetClipboardService(ClipboardService* service) {
    // The former service is returned so that a caller can put it back later. Setting null returns
    // to the local clipboard.
    ClipboardService* previous = gService;
    gService = service;
    return previous;
}

ClipboardService& TheClipboardService() {
    return gService != nullptr ? *gService : TheLocalClipboard();
}

LocalClipboard& TheLocalClipboard() {
    static LocalClipboard clipboard;
    return clipboard;
}

void Sleep(int64_t milliseconds) {
    if (Backend* backend = CurrentBackend()) {
        backend->Sleep(TheMessageQueue(), milliseconds);
    } else {
        TheMessageQueue().PassTime(milliseconds);
    }
}

}  // namespace plat
