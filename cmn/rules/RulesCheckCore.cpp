// The shared check-type table and the marker-number set.
#include "cmn/rules/RulesCheckCore.h"

#include <algorithm>

namespace {

RulesCheckCore::CheckTypeTable& SharedCheckTypes() {
    static RulesCheckCore::CheckTypeTable table;
    return table;
}

}  // namespace

void RulesCheckCore::RegisterCheckType(int32_t category, int32_t id, int32_t defaultSeverity,
                                       int32_t severity) {
    SharedCheckTypes()[id] = {category, severity, defaultSeverity};
}

const RulesCheckCore::CheckType* RulesCheckCore::FindCheckType(int32_t id) {
    const auto it = SharedCheckTypes().find(id);
    return it != SharedCheckTypes().end() ? &it->second : nullptr;
}

bool RulesCheckCore::SetCheckTypeSeverity(int32_t id, int32_t severity) {
    const auto it = SharedCheckTypes().find(id);
    if (it == SharedCheckTypes().end()) {
        return false;
    }
    it->second.severity = severity;
    return true;
}

const RulesCheckCore::CheckTypeTable& RulesCheckCore::GetCheckTypes() {
    return SharedCheckTypes();
}

void RulesCheckCore::ClearCheckTypes() {
    SharedCheckTypes().clear();
}

void RulesCheckCore::EnsureMarkerNumbers() {
    if (!allocated_) {
        used_.assign(1, false);
        allocated_ = true;
    }
}

void RulesCheckCore::ResetMarkerNumbers(int32_t count) {
    used_.assign(static_cast<size_t>(std::clamp(count, 0, kMaxErrorNumber)), false);
    allocated_ = true;
}

void RulesCheckCore::GrowMarkerNumbers(int32_t count) {
    count = std::min(count, kMaxErrorNumber);
    if (count > GetMarkerNumberCount()) {
        used_.resize(static_cast<size_t>(count), false);
    }
}

void RulesCheckCore::FindFreeMarkerNumber(int32_t& number) {
    EnsureMarkerNumbers();
    number = std::max(number, 1);
    GrowMarkerNumbers(number);
    while (IsMarkerNumberUsed(number)) {
        ++number;
        GrowMarkerNumbers(number);
    }
}

bool RulesCheckCore::SetMarkerNumberUsed(int32_t number) {
    if (number < 1 || number > GetMarkerNumberCount()) {
        return false;
    }
    used_[static_cast<size_t>(number - 1)] = true;
    return true;
}

bool RulesCheckCore::IsMarkerNumberUsed(int32_t number) const {
    return number >= 1 && number <= GetMarkerNumberCount() &&
           used_[static_cast<size_t>(number - 1)];
}
