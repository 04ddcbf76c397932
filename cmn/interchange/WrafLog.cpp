// Import messages.
#include "cmn/interchange/WrafLog.h"

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "cmn/reports/RptWritr.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {
// A format this long or shorter is read into a buffer on the stack.
constexpr size_t kFormatOnStack = 512;
// Room the arguments of a message usually take beside its format.
constexpr size_t kArgumentRoom = 64;
}  // namespace

std::optional<std::string> WrafMessageText(uint32_t id, size_t formatSize, size_t limit,
                                           std::initializer_list<ReportArg> args) {
    std::array<char, kFormatOnStack> onStack;
    std::vector<char> onHeap;
    char* format = nullptr;
    // Only a format larger than 512 bytes costs an allocation; the 350 that WrafReader::Message
    // asks for stays on the stack.
    if (formatSize > kFormatOnStack) {
        onHeap.resize(formatSize);
        format = onHeap.data();
    } else if (formatSize > 0) {
        format = onStack.data();
    }
    if (!LoadStringToBuffer(id, format, static_cast<int32_t>(formatSize))) {
        ZASSERT_FAILED();
        return std::nullopt;
    }
    // The text is filled in one block, not grown piece by piece.
    std::string text;
    text.reserve(std::strlen(format) + kArgumentRoom);
    if (!ReportFormat(text, format, args)) {
        ZASSERT_FAILED();
        return std::nullopt;
    }
    // A text that is too long is cut, not refused, so two long messages can end up equal.
    if (text.size() > limit) {
        text.resize(limit);
    }
    return text;
}

void WrafWriteMessage(PagedReportWriter& log, uint32_t id, const std::string& text,
                      int32_t& errorCount, int32_t& warningCount) {
    // A failed write is reported through the log, but the message is still counted below.
    if (!log.WriteText(text.c_str()) || !log.WriteText("\n")) {
        log.ReportFileError(nullptr);
    }
    if (id % 2 == 1) {
        ++errorCount;
    } else {
        ++warningCount;
    }
}

namespace {
// Must be a power of two: the probes use size - 1 as a mask, and doubling keeps it so.
constexpr size_t kFirstTextSetSlots = 64;
}  // namespace

// Returns the slot that holds the text, or the empty one where it belongs. The reference is good
// only until the next call, which may replace the table, so Keep has to follow at once.
WrafTextSet::Slot& WrafTextSet::Place(const std::string& text) {
    // At most half the slots are taken, so every probe ends at an empty one soon.
    if (2 * (texts_.size() + 1) > slots_.size()) {
        Grow();
    }
    const uint64_t hash = std::hash<std::string>()(text);
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.textPlusOne == 0) {
            // The hash is stored now so that Keep need not compute it and Grow can later place the
            // slot without reading its text.
            slot.hash = hash;
            return slot;
        }
        // Comparing hashes first avoids most string comparisons; equal hashes alone do not prove
        // equal texts.
        if (slot.hash == hash && texts_[slot.textPlusOne - 1] == text) {
            return slot;
        }
    }
}

void WrafTextSet::Grow() {
    std::vector<Slot> wider(slots_.empty() ? kFirstTextSetSlots : 2 * slots_.size());
    const size_t mask = wider.size() - 1;
    for (const Slot& slot : slots_) {
        if (slot.textPlusOne == 0) {
            continue;
        }
        // The held texts all differ, so the search only needs an empty slot and compares nothing.
        size_t at = slot.hash & mask;
        while (wider[at].textPlusOne != 0) {
            at = (at + 1) & mask;
        }
        wider[at] = slot;
    }
    slots_.swap(wider);
}

const std::string* WrafTextSet::Keep(Slot& slot, std::string&& text) {
    texts_.push_back(std::move(text));
    // Taken after the push, the size is the text's index plus one: the first text gets 1, and 0
    // stays free to mean empty.
    slot.textPlusOne = static_cast<uint32_t>(texts_.size());
    return &texts_.back();
}

std::pair<const std::string*, bool> WrafTextSet::insert(const std::string& text) {
    Slot& slot = Place(text);
    if (slot.textPlusOne != 0) {
        return {&texts_[slot.textPlusOne - 1], false};
    }
    return {Keep(slot, std::string(text)), true};
}

std::pair<const std::string*, bool> WrafTextSet::insert(std::string&& text) {
    Slot& slot = Place(text);
    if (slot.textPlusOne != 0) {
        return {&texts_[slot.textPlusOne - 1], false};
    }
    // The text is moved only when it is new; a duplicate leaves the caller's string untouched.
    return {Keep(slot, std::move(text)), true};
}
