// The rules check manager: severities, error numbers, summary lines and marker placement.
#include "Pcb/rules/RulesCheckMgr.h"

#include <algorithm>
#include <bit>

#include "cmn/database/DrawObj.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/rules/RuleRegistry.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Keeps the bookkeeping of a rules check: the severity of each rule kind, the numbers given to
// error markers, the summary lines and the set of markers already matched. Kinds have to be
// registered before their severity is asked for. Type and number handling is passed to inherited
// methods, with assertions on their failures. The matched markers are held in an open-addressing
// hash table of plain pointers, whose slots are never freed one by one, only all together.
constexpr uint32_t kSummaryFormat = 55669;

}  // namespace

void RulesCheckMgr::RegisterRuleKind(int32_t category, int32_t kind, int32_t defaultSeverity,
                                     int32_t severity) {
    RegisterCheckType(category, kind, defaultSeverity, severity);
}

// Kinds for which the registry has no board defaults are skipped, so they stay unregistered here.
// The default also becomes the current severity at this point.
void RulesCheckMgr::RegisterBoardRuleKinds() {
    for (int32_t kind = RuleRegistry::kFirstBoardKind; kind < RuleRegistry::kKindCount; ++kind) {
        int32_t category = 0;
        int32_t severity = 0;
        if (RuleRegistry::GetBoardKindDefaults(kind, &category, &severity)) {
            RegisterRuleKind(category, kind, severity, severity);
        }
    }
}

// An unregistered kind asserts and counts as an error, so its findings are not played down.
// GetCategory answers 0 for the same case without asserting.
int32_t RulesCheckMgr::GetSeverity(int32_t kind) {
    const CheckType* type = FindCheckType(kind);
    if (type == nullptr) {
        ZASSERT_FAILED();
        return RuleRegistry::kSeverityError;
    }
    return type->severity;
}

int32_t RulesCheckMgr::GetCategory(int32_t kind) {
    const CheckType* type = FindCheckType(kind);
    return type != nullptr ? type->category : 0;
}

bool RulesCheckMgr::IsErrorNumberUsed(int32_t number) const {
    return IsMarkerNumberUsed(number);
}

void RulesCheckMgr::NextFreeErrorNumber(int32_t& number) {
    FindFreeMarkerNumber(number);
}

void RulesCheckMgr::MarkErrorNumberUsed(int32_t number) {
    if (!SetMarkerNumberUsed(number)) {
        ZASSERT_FAILED();
    }
}

void RulesCheckMgr::RebuildErrorNumbers(LayerMgr& layers) {
    if (RebuildMarkerNumbers(layers) != 0) {
        ZASSERT_FAILED();
    }
}

// A marker that lies inside or exactly on the edge is not moved. One that crosses an edge is
// shifted until it is one unit inside: with the workspace's left at 0 and the marker's at -5, dx
// is 0 + 5 + 1 = 6 and the new left is 1.
void RulesCheckMgr::KeepMarkerInWorkspace(DrawObj& marker, const AppRect& workspace) {
    const AppRect& e = marker.GetBounds();
    if (e.left >= workspace.left && e.bottom >= workspace.bottom && e.right <= workspace.right &&
        e.top <= workspace.top) {
        return;
    }
    // The differences are taken in 64 bits because two 32-bit coordinates far apart can overflow a
    // 32-bit subtraction.
    int64_t dx = 0;
    int64_t dy = 0;
    if (e.left < workspace.left) {
        dx = int64_t{workspace.left} - e.left + 1;
    }
    if (e.bottom < workspace.bottom) {
        dy = int64_t{workspace.bottom} - e.bottom + 1;
    }
    if (workspace.right < e.right) {
        dx = int64_t{workspace.right} - e.right - 1;
    }
    if (workspace.top < e.top) {
        dy = int64_t{workspace.top} - e.top - 1;
    }
    marker.Translate(AppPoint(static_cast<int32_t>(dx), static_cast<int32_t>(dy)), 0);
    marker.UpdateBounds();
    const AppRect& moved = marker.GetBounds();
    ZASSERT(moved.left > workspace.left && moved.bottom > workspace.bottom &&
            moved.right < workspace.right && moved.top < workspace.top);
}

void RulesCheckMgr::AddSummaryLine(int32_t category, int32_t errors, int32_t warnings,
                                   int32_t ignored) {
    const std::string format = LoadResString(kSummaryFormat);
    const std::string name = RuleRegistry::GetCategoryName(category);
    const MessageArg args[] = {MessageArg(name.c_str()), MessageArg(errors), MessageArg(warnings),
                               MessageArg(ignored)};
    summary_.push_back(FormatMessage(format.c_str(), args));
}

// Null removes the text, while an empty string is kept as a text that is present but empty.
bool RulesCheckMgr::SetText(const char* text) {
    if (text == nullptr) {
        text_.reset();
    } else {
        text_ = std::make_unique<std::string>(text);
    }
    return true;
}

size_t RulesCheckMgr::MatchedSlot(const InfoPoint* marker) const {
    // Fibonacci hashing of the address, whose low bits are the same for every object.
    const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(marker) >> 4);
    // Keeps as many top bits of the product as the table needs: 64 slots give a shift of 58 and
    // slots 0 to 63. The size must be a power of two and not 0, which AddMatchedMarker ensures.
    const int shift = 64 - std::countr_zero(matched_.size());
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift);
}

void RulesCheckMgr::ClearMatchedMarkers() {
    if (matchedCount_ != 0) {
        // The table goes back to size 0, so the next marker added starts again with 64 slots.
        matched_ = {};
        matchedCount_ = 0;
    }
}

bool RulesCheckMgr::IsMatchedMarker(const InfoPoint* marker) const {
    if (matchedCount_ == 0 || marker == nullptr) {
        return false;
    }
    const size_t mask = matched_.size() - 1;
    // An empty slot ends the search, as AddMatchedMarker would have put the marker there. The loop
    // has no other limit and relies on the table being at most half full.
    for (size_t slot = MatchedSlot(marker);; slot = (slot + 1) & mask) {
        if (matched_[slot] == marker) {
            return true;
        }
        if (matched_[slot] == nullptr) {
            return false;
        }
    }
}

void RulesCheckMgr::AddMatchedMarker(const InfoPoint* marker) {
    if (marker == nullptr || IsMatchedMarker(marker)) {
        return;
    }
    const auto place = [this](const InfoPoint* entry) {
        const size_t mask = matched_.size() - 1;
        size_t slot = MatchedSlot(entry);
        while (matched_[slot] != nullptr) {
            slot = (slot + 1) & mask;
        }
        matched_[slot] = entry;
    };
    // Grows before the table would be more than half full: the first marker creates 64 slots, and
    // the 33rd, with 33 * 2 = 66 > 64, doubles them to 128. Every entry must be placed again
    // because its slot depends on the table's size.
    if ((matchedCount_ + 1) * 2 > matched_.size()) {
        const std::vector<const InfoPoint*> old = std::move(matched_);
        matched_.assign(std::max<size_t>(64, old.size() * 2), nullptr);
        for (const InfoPoint* entry : old) {
            if (entry != nullptr) {
                place(entry);
            }
        }
    }
    place(marker);
    ++matchedCount_;
}
