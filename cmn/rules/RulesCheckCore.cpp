// The shared check-type table and the marker-number set.
#include "cmn/rules/RulesCheckCore.h"

#include <algorithm>

#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/docobjects/InfoPt.h"

namespace {

// Keeps two separate pieces of rules check state. The check types live in one function-local
// static table, so the static methods of RulesCheckCore act on the same entries whichever object
// or caller uses them. The marker numbers belong to each RulesCheckCore object, as a bit vector in
// which index n - 1 stands for number n. Numbers found in a design enter through
// RebuildMarkerNumbers; a new one takes two steps, FindFreeMarkerNumber and then
// SetMarkerNumberUsed.
RulesCheckCore::CheckTypeTable& SharedCheckTypes() {
    static RulesCheckCore::CheckTypeTable table;
    return table;
}

}  // namespace

void RulesCheckCore::RegisterCheckType(int32_t category, int32_t id, int32_t defaultSeverity,
                                       int32_t severity) {
    // The parameters put the default severity before the current one, while CheckType holds them
    // the other way round, so the order in these braces matters.
    SharedCheckTypes()[id] = {category, severity, defaultSeverity};
}

// The pointer leads into the map itself: later registrations leave it valid, ClearCheckTypes does
// not.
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
    // A count of 0 or less leaves an empty set that still counts as having storage.
    used_.assign(static_cast<size_t>(std::clamp(count, 0, kMaxErrorNumber)), false);
    allocated_ = true;
}

void RulesCheckCore::GrowMarkerNumbers(int32_t count) {
    count = std::min(count, kMaxErrorNumber);
    if (count > GetMarkerNumberCount()) {
        used_.resize(static_cast<size_t>(count), false);
    }
}

// With 1 and 2 in use in a set of size 2, a passed 0 becomes 1, then 2, then 3, and the set grows
// to 3. Growth stops at kMaxErrorNumber, and a number past the set's size reads as unused, so the
// loop ends there too.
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

int32_t RulesCheckCore::RebuildMarkerNumbers(const LayerMgr& layers) {
    int32_t layersWithoutIndex = 0;
    std::vector<int32_t> numbers;
    int32_t largest = 0;
    const int32_t kinds[] = {ObjKind::kInfoPoint, 0};
    for (Layer* layer : layers.GetLayers()) {
        Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
        if (index == nullptr) {
            ++layersWithoutIndex;
            continue;
        }
        LocIter walk(index);
        for (DrawObj* obj = walk.StartAll(kinds); obj != nullptr; obj = walk.Next()) {
            // The cast holds because the walk is limited to info points by kinds.
            const int32_t number = static_cast<const InfoPoint*>(obj)->number;
            // A number from a file sizes the set: larger ones are not tracked.
            if (IsTrackedNumber(number)) {
                numbers.push_back(number);
                largest = std::max(largest, number);
            }
        }
    }
    // Resetting wipes the marks and fixes the size, so the numbers are gathered first: 3 and 7
    // give a set of 7 with two marks.
    ResetMarkerNumbers(largest);
    for (const int32_t number : numbers) {
        SetMarkerNumberUsed(number);
    }
    return layersWithoutIndex;
}
