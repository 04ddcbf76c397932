// Parameter blocks.
#define ZASSERT_SOURCE "gen/ParameterBlock"
#include "gen/ParameterBlock.h"
#include "gen/Assert.h"

#include <algorithm>
#include <cstring>


namespace {

// Stores numbered byte strings in order and converts them to and from a flat little-endian form. A
// position below inlineCount_ names a cell in cells_; a higher one names an entry in extra_, which
// starts to fill once the cells are used up. DataAt and IdAt hide that split, so lookups, copies
// and Serialize work on plain positions from 0 to Count() - 1. Add and SetAt copy the caller's
// bytes into the block, and Parse rebuilds a block by clearing it and calling Add per parameter.
int32_t Read32(const uint8_t* in) {
    return static_cast<int32_t>(static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
                                static_cast<uint32_t>(in[2]) << 16 |
                                static_cast<uint32_t>(in[3]) << 24);
}

uint8_t* Write32(uint8_t* out, int32_t value) {
    // The shifts work on the unsigned pattern, so a negative value is written as its two's
    // complement bytes: -2 becomes FE FF FF FF.
    const uint32_t bits = static_cast<uint32_t>(value);
    out[0] = static_cast<uint8_t>(bits);
    out[1] = static_cast<uint8_t>(bits >> 8);
    out[2] = static_cast<uint8_t>(bits >> 16);
    out[3] = static_cast<uint8_t>(bits >> 24);
    return out + 4;
}

}  // namespace

// Overwrites a cell whatever it held before, so Add can use it on a fresh cell and SetAt on a used
// one. Callers have already checked the size and the pointer.
template <int32_t I, int32_t C>
void ParameterBlockTemplate<I, C>::Fill(InlineCell& cell, int32_t id, const void* data,
                                        int32_t size) {
    cell.id = id;
    cell.size = size;
    // With 1024-byte cells, 1024 bytes still fit the buffer and 1025 go to the heap. Data() picks
    // its source by this flag, so it must match where the bytes are put.
    cell.inlineData = size <= C;
    if (cell.inlineData) {
        // Drops the allocation of an earlier, longer value when the new one fits the buffer.
        cell.heap.reset();
        if (size > 0) {
            std::memcpy(cell.buffer, data, static_cast<size_t>(size));
        }
        return;
    }
    cell.heap.reset(new uint8_t[static_cast<size_t>(size)]);
    std::memcpy(cell.heap.get(), data, static_cast<size_t>(size));
}

template <int32_t I, int32_t C>
bool ParameterBlockTemplate<I, C>::Add(int32_t id, const void* data, int32_t size) {
    if (size < 0 || (size > 0 && data == nullptr)) {
        ZASSERT_FAILED();
        return false;
    }
    if (inlineCount_ < I) {
        Fill(cells_[inlineCount_++], id, data, size);
        return true;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    extra_.push_back(ExtraCell{id, std::vector<uint8_t>(bytes, bytes + size)});
    return true;
}

// Replaces both id and data; the count and the other positions stay as they are. The new id is not
// compared with those already present.
template <int32_t I, int32_t C>
bool ParameterBlockTemplate<I, C>::SetAt(int32_t position, int32_t id, const void* data,
                                         int32_t size) {
    if (position < 0 || position >= Count() || size < 0 || (size > 0 && data == nullptr)) {
        ZASSERT_FAILED();
        return false;
    }
    if (position < inlineCount_) {
        Fill(cells_[position], id, data, size);
        return true;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    extra_[static_cast<size_t>(position - inlineCount_)] =
        ExtraCell{id, std::vector<uint8_t>(bytes, bytes + size)};
    return true;
}

// The span points into the block's own storage, so it is valid only until the block is next
// changed. An empty span can mean a missing position or a parameter of size 0; SizeAt tells them
// apart with -1 and 0.
template <int32_t I, int32_t C>
std::span<const uint8_t> ParameterBlockTemplate<I, C>::DataAt(int32_t position) const {
    if (position < 0 || position >= Count()) {
        return {};
    }
    if (position < inlineCount_) {
        const InlineCell& cell = cells_[position];
        return {cell.Data(), static_cast<size_t>(cell.size)};
    }
    const std::vector<uint8_t>& data = extra_[static_cast<size_t>(position - inlineCount_)].data;
    return {data.data(), data.size()};
}

template <int32_t I, int32_t C>
int32_t ParameterBlockTemplate<I, C>::IdAt(int32_t position) const {
    if (position < 0 || position >= Count()) {
        return -1;
    }
    return position < inlineCount_ ? cells_[position].id
                                   : extra_[static_cast<size_t>(position - inlineCount_)].id;
}

template <int32_t I, int32_t C>
int32_t ParameterBlockTemplate<I, C>::SizeAt(int32_t position) const {
    if (position < 0 || position >= Count()) {
        return -1;
    }
    return static_cast<int32_t>(DataAt(position).size());
}

// A linear scan from position 0, so with duplicate ids the one added first answers.
template <int32_t I, int32_t C>
int32_t ParameterBlockTemplate<I, C>::Find(int32_t id) const {
    for (int32_t position = 0; position < Count(); ++position) {
        if (IdAt(position) == id) {
            return position;
        }
    }
    return -1;
}

template <int32_t I, int32_t C>
int32_t ParameterBlockTemplate<I, C>::SizeOf(int32_t id) const {
    // A failed Find gives -1, which SizeAt rejects as a position and answers with -1 in turn.
    return SizeAt(Find(id));
}

template <int32_t I, int32_t C>
int32_t ParameterBlockTemplate<I, C>::GetById(int32_t id, void* destination, int32_t size) const {
    const int32_t position = Find(id);
    if (position < 0) {
        return 1;
    }
    const std::span<const uint8_t> data = DataAt(position);
    // The comparison is made in signed 64 bits, so a negative size can never match by turning into
    // a large unsigned one.
    if (static_cast<int64_t>(data.size()) == size && size > 0 && destination != nullptr) {
        std::memcpy(destination, data.data(), data.size());
    }
    return 0;
}

template <int32_t I, int32_t C>
int32_t ParameterBlockTemplate<I, C>::GetByIdAlloc(int32_t id,
                                                   std::unique_ptr<uint8_t[]>* copy) const {
    const int32_t position = Find(id);
    if (position < 0) {
        return 1;
    }
    int32_t ignored = 0;
    return GetAtAlloc(position, &ignored, copy);
}

template <int32_t I, int32_t C>
int32_t ParameterBlockTemplate<I, C>::GetAt(int32_t position, int32_t* id, void* destination,
                                            int32_t size) const {
    if (position < 0 || position >= Count()) {
        ZASSERT_FAILED();
        return 2;
    }
    const std::span<const uint8_t> data = DataAt(position);
    // Checked before any output is written, so on a mismatch the caller's id is untouched too.
    if (static_cast<int64_t>(data.size()) != size) {
        return 2;
    }
    if (id != nullptr) {
        *id = IdAt(position);
    }
    if (size > 0 && destination != nullptr) {
        std::memcpy(destination, data.data(), data.size());
    }
    return 0;
}

template <int32_t I, int32_t C>
int32_t ParameterBlockTemplate<I, C>::GetAtAlloc(int32_t position, int32_t* id,
                                                 std::unique_ptr<uint8_t[]>* copy) const {
    if (position < 0 || position >= Count() || copy == nullptr) {
        ZASSERT_FAILED();
        return 2;
    }
    const std::span<const uint8_t> data = DataAt(position);
    if (id != nullptr) {
        *id = IdAt(position);
    }
    // One byte more than the data, zero, so that a text without its terminator still ends.
    copy->reset(new uint8_t[data.size() + 1]);
    // The length of the copy is not reported; 3 stored bytes give a 4-byte array, and SizeAt still
    // answers 3.
    std::copy(data.begin(), data.end(), copy->get());
    (*copy)[data.size()] = 0;
    return 0;
}

template <int32_t I, int32_t C>
void ParameterBlockTemplate<I, C>::Clear() {
    for (int32_t i = 0; i < inlineCount_; ++i) {
        cells_[i].id = -1;
        cells_[i].size = -1;
        cells_[i].inlineData = true;
        cells_[i].heap.reset();
    }
    inlineCount_ = 0;
    extra_.clear();
    extra_.shrink_to_fit();
}

template <int32_t I, int32_t C>
int64_t ParameterBlockTemplate<I, C>::SerializedSize() const {
    // Summed in 64 bits, since parameters that each fit an int32 can together exceed it. One
    // parameter of 3 bytes gives 4 + 8 + 3 = 15.
    int64_t size = 4;
    for (int32_t position = 0; position < Count(); ++position) {
        size += 8 + static_cast<int64_t>(DataAt(position).size());
    }
    return size;
}

template <int32_t I, int32_t C>
bool ParameterBlockTemplate<I, C>::Serialize(uint8_t* destination, int64_t capacity) const {
    // The whole size is compared before the first write, so a false answer leaves the destination
    // unchanged and the loop below needs no checks of its own.
    if (destination == nullptr || SerializedSize() > capacity) {
        ZASSERT(destination != nullptr);
        return false;
    }
    uint8_t* out = Write32(destination, Count());
    for (int32_t position = 0; position < Count(); ++position) {
        const std::span<const uint8_t> data = DataAt(position);
        out = Write32(out, IdAt(position));
        out = Write32(out, static_cast<int32_t>(data.size()));
        if (!data.empty()) {
            std::memcpy(out, data.data(), data.size());
        }
        out += data.size();
    }
    return true;
}

template <int32_t I, int32_t C>
bool ParameterBlockTemplate<I, C>::Parse(const uint8_t* source, int64_t size) {
    // Clearing comes first, so even input rejected at once leaves no old parameters behind.
    Clear();
    // The bytes come from another program: every count and size is held against them.
    if (source == nullptr || size < 4) {
        return false;
    }
    const int32_t count = Read32(source);
    if (count < 0) {
        return false;
    }
    // Room only for as many parameters as the bytes can hold, whatever the count claims.
    if (count > I) {
        // A parameter takes at least 8 bytes on the wire. A count of 1000000 in 84 bytes reserves
        // min(999995, 80 / 8) = 10 entries.
        extra_.reserve(static_cast<size_t>(std::min<int64_t>(count - I, (size - 4) / 8)));
    }
    int64_t at = 4;
    for (int32_t i = 0; i < count; ++i) {
        if (size - at < 8) {
            Clear();
            return false;
        }
        const int32_t id = Read32(source + at);
        const int32_t length = std::max(Read32(source + at + 4), 0);
        at += 8;
        // Comparing the remaining bytes with the length avoids adding an unchecked length to the
        // offset.
        if (size - at < length) {
            Clear();
            return false;
        }
        // Skipped parameters still use up one of the announced count, so Count() can end up below
        // it, and a block holding empty parameters does not survive Serialize and Parse unchanged.
        if (length > 0) {
            Add(id, source + at, length);
            at += length;
        }
    }
    return true;
}

// The member bodies are in this source file and the header declares this instantiation extern, so
// the code is generated here. Another pair of template arguments needs its own line.
template class ParameterBlockTemplate<5, 1024>;
