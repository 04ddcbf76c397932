// The layers section of the board file: the manager's records, the stack-up entries, the
// layer sets, the workspace and every layer with its records.
#define ZASSERT_SOURCE "Pcb/PcbLayerMgr"
#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/database/Design.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

constexpr uint8_t kWorkspaceRecord = 3;

bool IsRecordLayerNumber(int32_t number) {
    return number >= 0 && number < LayerMgr::kMaxLayers;
}

}  // namespace

bool PcbLayerMgr::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(GetKind() == ObjKind::kPcbLayerMgr);
    if (!stream->BeginRecord(kHeaderRecord) || !stream->PutByte(layersReady ? 1 : 0) ||
        !stream->PutInt16(static_cast<int16_t>(currentLayer)) || !stream->EndRecord()) {
        return false;
    }
    if (!stream->BeginRecord(kPositionsRecord)) {
        return false;
    }
    for (int32_t number = 1; number < kMaxLayers; ++number) {
        const int32_t position = byNumber_[static_cast<size_t>(number)] != nullptr
                                     ? positionOf_[static_cast<size_t>(number)]
                                     : -1;
        if (position >= 1 && (!stream->PutInt16(static_cast<int16_t>(number)) ||
                              !stream->PutInt16(static_cast<int16_t>(position)))) {
            return false;
        }
    }
    if (!stream->EndRecord()) {
        return false;
    }
    // User pairs in stack order; a pair of two fixed layers is the constructor's.
    std::vector<std::pair<int32_t, int32_t>> pairs;
    std::array<bool, kMaxLayers> collected{};
    for (int32_t p = 1; p <= maxPosition_; ++p) {
        const int32_t a = NumberAtPosition(p);
        if (a <= 11) {
            continue;
        }
        const int32_t b = mirror_[static_cast<size_t>(a)];
        if (b >= 0 && !collected[static_cast<size_t>(a)] && !collected[static_cast<size_t>(b)]) {
            collected[static_cast<size_t>(a)] = collected[static_cast<size_t>(b)] = true;
            pairs.emplace_back(a, b);
        }
    }
    if (!pairs.empty()) {
        if (!stream->BeginRecord(kPairsRecord)) {
            return false;
        }
        for (const auto& [a, b] : pairs) {
            if (!stream->PutInt16(static_cast<int16_t>(a)) ||
                !stream->PutInt16(static_cast<int16_t>(b))) {
                return false;
            }
        }
        if (!stream->EndRecord()) {
            return false;
        }
    }
    if (!WriteStackup(stream) || !WriteSets(stream) || !workspace.Write(stream)) {
        return false;
    }
    for (Layer* layer : layers) {
        if (!layer->Write(stream)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}

bool PcbLayerMgr::WriteStackup(FileObj* stream) const {
    for (const StackupEntry& entry : stackup_) {
        if (!stream->BeginRecord(StackupEntry::kRecordType) ||
            !stream->PutString(entry.name.c_str()) || !stream->PutString(entry.material.c_str()) ||
            !stream->PutString(entry.thickness.c_str()) ||
            !stream->PutString(entry.dielectric.c_str()) ||
            !stream->PutByte(entry.shown ? '1' : '0') || !stream->EndRecord()) {
            return false;
        }
    }
    return true;
}

bool PcbLayerMgr::WriteSets(FileObj* stream) const {
    for (const LayerSet& set : sets_) {
        if (!stream->BeginRecord(LayerSet::kRecordType) || !stream->PutString(set.name.c_str()) ||
            !stream->PutInt16(set.currentLayer)) {
            return false;
        }
        for (const int16_t member : set.layers) {
            if (!stream->PutInt16(member)) {
                return false;
            }
        }
        if (!stream->EndRecord()) {
            return false;
        }
    }
    return true;
}

bool PcbLayerMgr::Read(FileObj* stream) {
    if (!IsOwnRecord(stream, kHeaderRecord)) {
        return false;
    }
    ZASSERT(GetKind() == ObjKind::kPcbLayerMgr);
    uint8_t ready = 0;
    int32_t current = 0;
    if (!stream->GetByte(&ready) || !stream->GetInt16AsInt(&current)) {
        return false;
    }
    ResetStackPositions();
    bool positionsGiven = false;
    std::vector<std::pair<int32_t, int32_t>> pairs;
    if (!ReadPositions(stream, &positionsGiven) || !ReadPairs(stream, pairs) ||
        !ReadStackupRecords(stream) || !ReadLayerSets(stream)) {
        return false;
    }
    AppRect area;
    // A workspace whose sides do not fit 32 bits is no board's.
    if (!stream->ReadRecord(kWorkspaceRecord) || !area.Read(stream) || area.right <= area.left ||
        area.top <= area.bottom || int64_t{area.right} - area.left > INT32_MAX ||
        int64_t{area.top} - area.bottom > INT32_MAX) {
        return false;
    }
    workspace = area;
    if (CurrentDesign != nullptr) {
        CurrentDesign->workspaceWidth = area.right - area.left;
        CurrentDesign->workspaceHeight = area.top - area.bottom;
    }
    DeleteAllLayers();
    if (!ReadLayers(stream, positionsGiven)) {
        return false;
    }
    currentLayer = current;
    return SettleAfterRead(pairs);
}

bool PcbLayerMgr::ReadPositions(FileObj* stream, bool* given) {
    if (stream->PeekType() != kPositionsRecord) {
        return true;
    }
    if (!stream->ReadRecord(kPositionsRecord)) {
        return false;
    }
    *given = stream->HasBytesLeft();
    while (stream->HasBytesLeft()) {
        int32_t number = 0;
        int32_t position = 0;
        if (!stream->GetInt16AsInt(&number) || !stream->GetInt16AsInt(&position)) {
            return false;
        }
        // The format does not define a number outside the table; such a pair is not stored.
        if (number >= 1 && number < kMaxLayers && position >= 1 && position < kMaxLayers) {
            positionOf_[static_cast<size_t>(number)] = static_cast<int16_t>(position);
        }
    }
    return true;
}

bool PcbLayerMgr::ReadPairs(FileObj* stream, std::vector<std::pair<int32_t, int32_t>>& pairs) {
    if (stream->PeekType() != kPairsRecord) {
        return true;
    }
    if (!stream->ReadRecord(kPairsRecord)) {
        return false;
    }
    while (stream->HasBytesLeft()) {
        int32_t a = 0;
        int32_t b = 0;
        if (!stream->GetInt16AsInt(&a) || !stream->GetInt16AsInt(&b)) {
            return false;
        }
        pairs.emplace_back(a, b);
    }
    return true;
}

bool PcbLayerMgr::ReadStackupRecords(FileObj* stream) {
    if (stream->PeekType() != StackupEntry::kRecordType) {
        return true;
    }
    stackup_.clear();
    while (stream->PeekType() == StackupEntry::kRecordType) {
        StackupEntry entry;
        if (!stream->ReadRecord(StackupEntry::kRecordType) ||
            !stream->GetStringValue(&entry.name) || !stream->GetStringValue(&entry.material) ||
            !stream->GetStringValue(&entry.thickness) ||
            !stream->GetStringValue(&entry.dielectric)) {
            return false;
        }
        uint8_t shown = '1';
        if (stream->HasBytesLeft() && !stream->GetByte(&shown)) {
            return false;
        }
        entry.shown = shown == '1';
        stackup_.push_back(entry);
    }
    return true;
}

bool PcbLayerMgr::ReadLayerSets(FileObj* stream) {
    CreateBuiltInSets();
    while (stream->PeekType() == LayerSet::kRecordType) {
        std::string name;
        int32_t current = 0;
        if (!stream->ReadRecord(LayerSet::kRecordType) || !stream->GetStringValue(&name) ||
            name.empty() || !stream->GetInt16AsInt(&current)) {
            return false;
        }
        name.resize(std::min<size_t>(name.size(), LayerSet::kMaxName));
        AddLayerSet(name);
        const int32_t row = IndexOfSet(name);
        if (row < 0) {
            return false;
        }
        // Stored as the set's current layer only: the members follow in their stored order.
        if (current > 0) {
            if (current >= LayerMgr::kMaxLayers) {
                return false;
            }
            sets_[static_cast<size_t>(row)].currentLayer = static_cast<int16_t>(current);
        }
        while (stream->HasBytesLeft()) {
            int32_t member = 0;
            if (!stream->GetInt16AsInt(&member) || !AddLayerToSet(row, member)) {
                return false;
            }
        }
    }
    currentSet_ = 0;
    return true;
}

bool PcbLayerMgr::ReadLayers(FileObj* stream, bool positionsGiven) {
    while (stream->ReadRecord(PcbLayer::kRecordType)) {
        auto layer = std::unique_ptr<PcbLayer>(new (std::nothrow) PcbLayer());
        if (layer == nullptr || !layer->Read(stream)) {
            return false;
        }
        const int32_t number = layer->GetNumber();
        // A number the table cannot hold, or one read twice, would index or replace a layer.
        if (!IsRecordLayerNumber(number) || byNumber_[static_cast<size_t>(number)] != nullptr ||
            static_cast<int32_t>(layers.size()) >= kMaxLayers) {
            return false;
        }
        layer->CreateIndex(workspace);
        if (std::optional<StackupEntry> entry = layer->TakeStackupEntry()) {
            if (!HasStackupEntry(entry->name)) {
                stackup_.push_back(*entry);
            }
        }
        PcbLayer* held = layer.release();
        InsertLayer(held);
        if (number > 0 && !AddToTypeSets(*held)) {
            return false;
        }
        if (!positionsGiven && number >= kFixedLayerCount) {
            InsertIntoStack(number);
        } else {
            RebuildPositionIndex();
        }
    }
    return stream->GetRecordType() == FileObj::kListEnd &&
           stream->GetReadStatus() == FileObj::ReadStatus::OtherType;
}

bool PcbLayerMgr::SettleAfterRead(const std::vector<std::pair<int32_t, int32_t>>& pairs) {
    for (int32_t number = 0; number < kFixedLayerCount; ++number) {
        if (byNumber_[static_cast<size_t>(number)] == nullptr) {
            return false;
        }
    }
    // One position per layer, 1 up in the order given; layers without one go to the bottom.
    std::vector<std::pair<int32_t, int32_t>> order;
    for (int32_t number = 1; number < kMaxLayers; ++number) {
        if (byNumber_[static_cast<size_t>(number)] != nullptr) {
            const int32_t p = positionOf_[static_cast<size_t>(number)];
            order.emplace_back(p >= 1 ? p : kMaxLayers, number);
        }
    }
    std::sort(order.begin(), order.end());
    positionOf_.fill(-1);
    positionOf_[0] = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        positionOf_[static_cast<size_t>(order[i].second)] = static_cast<int16_t>(i + 1);
    }
    RebuildPositionIndex();
    for (const auto& [a, b] : pairs) {
        if (GetPcbLayer(a) != nullptr && GetPcbLayer(b) != nullptr && a != b) {
            SetLayerPair(a, b);
        }
    }
    for (LayerSet& set : sets_) {
        std::erase_if(set.layers, [this](int16_t n) { return GetPcbLayer(n) == nullptr; });
        if (set.currentLayer >= 1 && GetPcbLayer(set.currentLayer) == nullptr) {
            set.currentLayer = set.layers.empty() ? int16_t{-1} : set.layers.front();
        }
    }
    if (currentLayer < 1 || GetPcbLayer(currentLayer) == nullptr) {
        currentLayer = kTop;
    }
    layersReady = true;
    return true;
}
