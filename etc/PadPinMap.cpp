// The attached-pattern map and its records.
#include "etc/PadPinMap.h"

#include <algorithm>
#include <cstring>

#include "cmn/files/FileObj.h"
#include "gen/Assert.h"

namespace {

// Holds, for each pad, the index of its pin, and stores that map as a chain of records. Writing
// produces a count record, one record per entry and then the base object's record, and reading
// must take them in that same order. Reading also accepts the older form, where the entries follow
// the count inside one record. New maps take their index from this shared counter.
int16_t mapCounter = 0;

int16_t NextMapIndex() {
    // Wraps from 32767 to 1, so neither 0 nor a negative index is handed out.
    mapCounter = static_cast<int16_t>(mapCounter == INT16_MAX ? 1 : mapCounter + 1);
    return mapCounter;
}

}  // namespace

PadPinMap::PadPinMap() : SetObj(NextMapIndex()) {}

PadPinMap::~PadPinMap() = default;

bool PadPinMap::SetName(const char* text) {
    if (text == nullptr || std::strlen(text) > static_cast<size_t>(kMaxName)) {
        return false;
    }
    return SetObj::SetName(text);
}

void PadPinMap::InitIdentity(int32_t count) {
    if (!entries.empty() || count < 1) {
        return;
    }
    entries.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        entries[static_cast<size_t>(i)] = i;
    }
}

int32_t PadPinMap::GetPinOfPad(int32_t index) const {
    return index >= 0 && index < GetCount() ? entries[static_cast<size_t>(index)] : -1;
}

void PadPinMap::SetEntry(int32_t index, int32_t pinIndex) {
    // A pin index is bounded by the number of entries: with 4 entries, -1 to 3 are accepted.
    if (index < 0 || index >= GetCount() || pinIndex < -1 || pinIndex >= GetCount()) {
        ZASSERT_FAILED();
        return;
    }
    entries[static_cast<size_t>(index)] = pinIndex;
}

bool PadPinMap::CopyTo(PadPinMap& target) const {
    target.entries = entries;
    target.index = index;
    // Calls the base class directly, so the 30-character limit is not applied to a copied name.
    // Without a name in this map the target keeps the one it has.
    return !HasName() || target.SetObj::SetName(GetNameText());
}

SetObj* PadPinMap::Clone() const {
    // The constructor advances the counter even though the copy then takes over this map's index.
    // The caller owns the result.
    auto* copy = new PadPinMap();
    if (!CopyTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

bool PadPinMap::HasSameMap(const PadPinMap* other) const {
    if (other == nullptr) {
        return entries.empty();
    }
    // Only the common part is compared: 0, 1 agrees with 0, 1, 2, and a map without entries agrees
    // with any other map.
    const size_t n = std::min(entries.size(), other->entries.size());
    return std::equal(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(n),
                      other->entries.begin());
}

bool PadPinMap::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!stream->BeginRecord(kRecordType) || !stream->PutInt16(static_cast<int16_t>(GetCount())) ||
        !stream->EndRecord()) {
        return false;
    }
    // The entries must follow in pad order, since their position is the only thing that tells the
    // pad.
    for (const int32_t entry : entries) {
        if (!stream->BeginRecord(kEntryRecordType) ||
            !stream->PutInt16(static_cast<int16_t>(entry)) || !stream->EndRecord()) {
            return false;
        }
    }
    return SetObj::Write(stream);
}

bool PadPinMap::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    const uint8_t type = stream->GetRecordType();
    if (type != kRecordType && type != kOldRecordType) {
        return false;
    }
    int16_t count = 0;
    if (!stream->GetInt16(&count)) {
        return false;
    }
    // Old entries go only once the count has been read; a failure further on leaves the entries
    // read so far.
    entries.clear();
    for (int32_t i = 0; i < count; ++i) {
        int16_t entry = 0;
        // The older record holds its entries itself; the newer one a record per entry.
        if (type == kRecordType && !stream->ReadRecord(kEntryRecordType)) {
            return false;
        }
        if (!stream->GetInt16(&entry)) {
            return false;
        }
        entries.push_back(entry);
    }
    return stream->ReadRecord(SetObj::kRecordType) && SetObj::Read(stream);
}
