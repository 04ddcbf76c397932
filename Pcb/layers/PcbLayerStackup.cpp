// The stack-up list of the board's layer manager: one entry per layer of the physical
// build-up, in display order.
#define ZASSERT_SOURCE "Pcb/PcbLayerMgr"
#include <utility>

#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

bool SameName(const std::string& a, const std::string& b) {
    return StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

}  // namespace

int32_t PcbLayerMgr::CountShownEntries() const {
    int32_t count = 0;
    for (const StackupEntry& entry : stackup_) {
        count += entry.shown ? 1 : 0;
    }
    return count;
}

StackupEntry PcbLayerMgr::GetStackupEntry(int32_t index) const {
    if (index < 0 || index >= StackupEntryCount()) {
        ZASSERT_FAILED();
        return {};
    }
    return stackup_[static_cast<size_t>(index)];
}

bool PcbLayerMgr::HasStackupEntry(const std::string& name) const {
    for (const StackupEntry& entry : stackup_) {
        if (SameName(entry.name, name)) {
            return true;
        }
    }
    return false;
}

void PcbLayerMgr::AppendStackupEntry(const StackupEntry& entry) {
    ZASSERT(!HasStackupEntry(entry.name));
    stackup_.push_back(entry);
}

void PcbLayerMgr::InsertStackupEntriesForNames(const std::vector<std::string>& names) {
    ZASSERT(!names.empty());
    std::vector<int32_t> noted;
    for (const StackupEntry& entry : stackup_) {
        const PcbLayer* layer = FindByName(entry.name);
        noted.push_back(layer != nullptr ? PositionOf(layer->GetNumber()) : -1);
    }
    for (const std::string& name : names) {
        if (HasStackupEntry(name)) {
            continue;
        }
        const PcbLayer* layer = FindByName(name);
        if (layer == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        StackupEntry entry;
        entry.name = name;
        if (layer->IsNonSignal()) {
            entry.material = "FR-4";
            entry.thickness = "20mil";
            entry.dielectric = "4.7";
        } else {
            entry.material = "Copper";
            entry.thickness = "0.7mil";
            entry.dielectric = "0.0";
        }
        const int32_t h = PositionOf(layer->GetNumber());
        size_t at = 0;
        while (at < noted.size() && noted[at] <= h) {
            ++at;
        }
        stackup_.insert(stackup_.begin() + static_cast<std::ptrdiff_t>(at), entry);
        noted.insert(noted.begin() + static_cast<std::ptrdiff_t>(at), h);
    }
}

void PcbLayerMgr::RenameStackupEntry(int32_t index, const std::string& name) {
    if (index < 0 || index >= StackupEntryCount()) {
        ZASSERT_FAILED();
        return;
    }
    stackup_[static_cast<size_t>(index)].name = name;
}

void PcbLayerMgr::RemoveStackupEntry(const std::string& name) {
    for (auto it = stackup_.begin(); it != stackup_.end(); ++it) {
        if (SameName(it->name, name)) {
            stackup_.erase(it);
            return;
        }
    }
}

void PcbLayerMgr::SetStackupMaterial(int32_t index, const std::string& text) {
    if (index >= 0 && index < StackupEntryCount()) {
        stackup_[static_cast<size_t>(index)].material = text;
    } else {
        ZASSERT_FAILED();
    }
}

void PcbLayerMgr::SetStackupThickness(int32_t index, const std::string& text) {
    if (index >= 0 && index < StackupEntryCount()) {
        stackup_[static_cast<size_t>(index)].thickness = text;
    } else {
        ZASSERT_FAILED();
    }
}

void PcbLayerMgr::SetStackupDielectric(int32_t index, const std::string& text) {
    if (index >= 0 && index < StackupEntryCount()) {
        stackup_[static_cast<size_t>(index)].dielectric = text;
    } else {
        ZASSERT_FAILED();
    }
}

void PcbLayerMgr::SetStackupShown(int32_t index, bool shown) {
    if (index >= 0 && index < StackupEntryCount()) {
        stackup_[static_cast<size_t>(index)].shown = shown;
    } else {
        ZASSERT_FAILED();
    }
}

bool PcbLayerMgr::MoveStackupEntry(int32_t index, bool up) {
    if (index < 0 || index >= StackupEntryCount()) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t other = up ? index - 1 : index + 1;
    if (other < 0 || other >= StackupEntryCount()) {
        return false;
    }
    std::swap(stackup_[static_cast<size_t>(index)], stackup_[static_cast<size_t>(other)]);
    return true;
}

void PcbLayerMgr::RebuildStackupList() {
    stackup_.clear();
    for (int32_t p = 1; p <= maxPosition_; ++p) {
        const PcbLayer* layer = LayerAtPosition(p);
        if (layer != nullptr && !layer->IsNonSignal()) {
            // A rebuilt entry names its layer and leaves the other texts empty.
            stackup_.push_back(StackupEntry{
                .name = layer->GetNameString(), .material = {}, .thickness = {}, .dielectric = {}});
        }
    }
}

void PcbLayerMgr::ReplaceStackupList(const std::vector<StackupEntry>& list) {
    stackup_ = list;
}
