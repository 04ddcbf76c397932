// The layer sets of the board's layer manager: the four built-in sets that follow the layers,
// user sets, applying a set, and sets given by the text design format.
#define ZASSERT_SOURCE "Pcb/PcbLayerMgr"
#include <algorithm>
#include <cstdlib>

#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

constexpr uint32_t kBuiltInSetNames[4] = {2810, 2811, 2812, 2813};
constexpr int16_t kBuiltInCurrent[4] = {1, 1, -1, 6};
constexpr uint32_t kMessageNoSuchSet = 5586;
constexpr uint32_t kMessageLayerNotAllowed = 5513;

bool IsUserLayerNumber(int32_t number) {
    return number >= 1 && number < LayerMgr::kMaxLayers;
}

// A whole plain integer; false for anything else.
bool ParseInteger(const std::string& text, int32_t* out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || value < INT32_MIN || value > INT32_MAX) {
        return false;
    }
    *out = static_cast<int32_t>(value);
    return true;
}

}  // namespace

bool LayerSet::Has(int32_t number) const {
    return std::find(layers.begin(), layers.end(), number) != layers.end();
}

void PcbLayerMgr::CreateBuiltInSets() {
    sets_.clear();
    for (int32_t row = 0; row < 4; ++row) {
        LayerSet set;
        set.name = LoadResString(kBuiltInSetNames[row]).substr(0, LayerSet::kMaxName);
        ZASSERT(!set.name.empty());
        set.currentLayer = kBuiltInCurrent[row];
        sets_.push_back(set);
    }
    currentSet_ = 0;
}

bool PcbLayerMgr::ValidRow(int32_t row) const {
    if (row < 0 || row >= GetLayerSetCount()) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

bool PcbLayerMgr::AddLayerSet(const std::string& name) {
    ZASSERT(static_cast<int32_t>(name.size()) <= LayerSet::kMaxName);
    const std::string stored = name.substr(0, LayerSet::kMaxName);
    if (IndexOfSet(stored) >= 0) {
        return true;
    }
    LayerSet set;
    set.name = stored;
    sets_.push_back(set);
    currentSet_ = GetLayerSetCount() - 1;
    return true;
}

bool PcbLayerMgr::RemoveLayerSet(int32_t row) {
    if (!ValidRow(row)) {
        return false;
    }
    sets_.erase(sets_.begin() + row);
    if (currentSet_ > 0 && currentSet_ >= row) {
        --currentSet_;
    }
    return true;
}

int32_t PcbLayerMgr::IndexOfSet(const std::string& name) const {
    for (size_t row = 0; row < sets_.size(); ++row) {
        if (StrCompareNoCase(sets_[row].name.c_str(), name.c_str()) == 0) {
            return static_cast<int32_t>(row);
        }
    }
    return -1;
}

std::string PcbLayerMgr::GetSetName(int32_t row) const {
    return ValidRow(row) ? sets_[static_cast<size_t>(row)].name : std::string();
}

int16_t PcbLayerMgr::GetSetCurrentLayer(int32_t row) const {
    return ValidRow(row) ? sets_[static_cast<size_t>(row)].currentLayer : int16_t{-1};
}

bool PcbLayerMgr::SetSetCurrentLayer(int32_t row, int32_t number) {
    if (!ValidRow(row) || !IsUserLayerNumber(number)) {
        ZASSERT(IsUserLayerNumber(number));
        return false;
    }
    sets_[static_cast<size_t>(row)].currentLayer = static_cast<int16_t>(number);
    return AddLayerToSet(row, number);
}

int32_t PcbLayerMgr::IndexOfLayerInSet(int32_t row, int32_t number) const {
    if (!ValidRow(row)) {
        return -1;
    }
    const std::vector<int16_t>& members = sets_[static_cast<size_t>(row)].layers;
    const auto it = std::find(members.begin(), members.end(), number);
    return it != members.end() ? static_cast<int32_t>(it - members.begin()) : -1;
}

int32_t PcbLayerMgr::GetSetLayer(int32_t row, int32_t index) const {
    if (!ValidRow(row)) {
        return -1;
    }
    const std::vector<int16_t>& members = sets_[static_cast<size_t>(row)].layers;
    if (index < 0 || index >= static_cast<int32_t>(members.size())) {
        ZASSERT_FAILED();
        return -1;
    }
    return members[static_cast<size_t>(index)];
}

bool PcbLayerMgr::GetLayerSetLayers(int32_t row, std::vector<int16_t>& out) const {
    ZASSERT(out.empty());
    if (!ValidRow(row)) {
        return false;
    }
    out = sets_[static_cast<size_t>(row)].layers;
    return true;
}

bool PcbLayerMgr::AddLayerToSet(int32_t row, int32_t number) {
    if (!ValidRow(row) || !IsUserLayerNumber(number)) {
        ZASSERT(IsUserLayerNumber(number));
        return false;
    }
    LayerSet& set = sets_[static_cast<size_t>(row)];
    if (set.Has(number)) {
        return true;
    }
    // A built-in set keeps the current layer it was made with.
    if (set.layers.empty() && set.currentLayer < 1) {
        set.currentLayer = static_cast<int16_t>(number);
    }
    set.layers.push_back(static_cast<int16_t>(number));
    return true;
}

bool PcbLayerMgr::RemoveLayerFromSet(int32_t row, int32_t number) {
    if (!ValidRow(row)) {
        return false;
    }
    LayerSet& set = sets_[static_cast<size_t>(row)];
    const auto it = std::find(set.layers.begin(), set.layers.end(), number);
    if (it == set.layers.end()) {
        return true;
    }
    set.layers.erase(it);
    if (set.currentLayer == number) {
        set.currentLayer = set.layers.empty() ? int16_t{-1} : set.layers.front();
    }
    return true;
}

void PcbLayerMgr::RemoveLayerFromAllSets(int32_t number) {
    for (int32_t row = 0; row < GetLayerSetCount(); ++row) {
        RemoveLayerFromSet(row, number);
    }
}

void PcbLayerMgr::SetCurrentSet(int32_t row) {
    if (ValidRow(row)) {
        currentSet_ = row;
    }
}

bool PcbLayerMgr::ApplyLayerSet(int32_t row) {
    if (row < 0 || row >= GetLayerSetCount()) {
        ErrorBox(0, kMessageNoSuchSet, nullptr, row + 1);
        return false;
    }
    const LayerSet& set = sets_[static_cast<size_t>(row)];
    const int32_t current = set.currentLayer;
    if (current < 1) {
        return true;
    }
    // A set read from a file may name a layer the board lacks; nothing is switched then.
    PcbLayer* currentPcbLayer = GetPcbLayer(current);
    if (currentPcbLayer == nullptr) {
        return false;
    }
    if (!IsLayerAllowedForTool(current)) {
        ErrorBox(0, kMessageLayerNotAllowed);
        return false;
    }
    for (int32_t p = 1; p <= maxPosition_; ++p) {
        if (PcbLayer* layer = LayerAtPosition(p)) {
            layer->SetEnabled(set.Has(layer->GetNumber()));
        }
    }
    currentPcbLayer->SetEnabled(true);
    currentLayer = current;
    return true;
}

bool PcbLayerMgr::AddLayerSetFromText(const std::string& value) {
    std::vector<std::string> fields;
    std::string field;
    for (const char c : value.substr(0, 300)) {
        if (c == ',' || c == '\n') {
            fields.push_back(field);
            field.clear();
        } else {
            field.push_back(c);
        }
    }
    fields.push_back(field);
    const std::string& name = fields[0];
    if (IndexOfSet(name) < 0 && !AddLayerSet(name)) {
        return false;
    }
    const int32_t row = IndexOfSet(name);
    if (row < 0) {
        return false;
    }
    if (fields.size() < 2) {
        RemoveLayerSet(row);
        return false;
    }
    int32_t number = 0;
    if (!ParseInteger(fields[1], &number)) {
        return false;
    }
    if (number < 1) {
        return true;
    }
    if (!SetSetCurrentLayer(row, number)) {
        return false;
    }
    for (size_t i = 2; i < fields.size(); ++i) {
        if (!ParseInteger(fields[i], &number) || !AddLayerToSet(row, number)) {
            return false;
        }
    }
    return true;
}

bool PcbLayerMgr::AddLayerSetFromTexts(const std::vector<std::string>& texts) {
    if (texts.empty()) {
        return true;
    }
    if (IndexOfSet(texts[0]) < 0 && !AddLayerSet(texts[0])) {
        return false;
    }
    const int32_t row = IndexOfSet(texts[0]);
    if (row < 0) {
        return false;
    }
    int32_t number = 0;
    if (texts.size() < 2 || !ParseInteger(texts[1], &number)) {
        RemoveLayerSet(row);
        return false;
    }
    if (number < 1) {
        return true;
    }
    if (!SetSetCurrentLayer(row, number)) {
        RemoveLayerSet(row);
        return false;
    }
    for (size_t i = 2; i < texts.size(); ++i) {
        if (!ParseInteger(texts[i], &number) || !AddLayerToSet(row, number)) {
            RemoveLayerSet(row);
            return false;
        }
    }
    return true;
}
