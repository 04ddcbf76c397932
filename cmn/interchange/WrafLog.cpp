// Import messages.
#include "cmn/interchange/WrafLog.h"

#include <functional>
#include <vector>

#include "cmn/reports/RptWritr.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

std::optional<std::string> WrafMessageText(uint32_t id, size_t formatSize, size_t limit,
                                           std::initializer_list<ReportArg> args) {
    std::vector<char> format(formatSize);
    std::string text;
    if (!LoadStringToBuffer(id, format.data(), static_cast<int32_t>(formatSize)) ||
        !ReportFormat(text, format.data(), args)) {
        ZASSERT_FAILED();
        return std::nullopt;
    }
    if (text.size() > limit) {
        text.resize(limit);
    }
    return text;
}

void WrafWriteMessage(PagedReportWriter& log, uint32_t id, const std::string& text,
                      int32_t& errorCount, int32_t& warningCount) {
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
constexpr size_t kFirstTextSetSlots = 64;
}  // namespace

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
            slot.hash = hash;
            return slot;
        }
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
    return {Keep(slot, std::move(text)), true};
}
