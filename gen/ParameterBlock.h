// The parameter block of the add-on interface: numbered parameters (an id and bytes) kept in
// the order they were added, in memory and on the wire. On the wire a block is an int32 count
// and then, per parameter, an int32 id, an int32 size and the bytes, little-endian without
// padding. The first few parameters live in cells inside the block, so that an ordinary call
// needs no heap; only further parameters and data longer than a cell go to the heap.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

template <int32_t InlineCells, int32_t CellBytes>
class ParameterBlockTemplate {
public:
    ParameterBlockTemplate() = default;
    virtual ~ParameterBlockTemplate() = default;
    ParameterBlockTemplate(const ParameterBlockTemplate&) = delete;
    ParameterBlockTemplate& operator=(const ParameterBlockTemplate&) = delete;

    // Appends a parameter, copying the data; false for a negative size.
    virtual bool Add(int32_t id, const void* data, int32_t size);
    // Replaces the parameter at the position; false (an internal error) when there is none.
    virtual bool SetAt(int32_t position, int32_t id, const void* data, int32_t size);
    // 1 when no parameter has the id; otherwise 0, and the data is copied only when its size
    // is the size asked for.
    virtual int32_t GetById(int32_t id, void* destination, int32_t size) const;
    // 1 when absent; otherwise 0 with a copy of the data.
    virtual int32_t GetByIdAlloc(int32_t id, std::unique_ptr<uint8_t[]>* copy) const;
    // 2 when the stored size is not the size asked for (nothing copied); otherwise 0 with the
    // id and the data.
    virtual int32_t GetAt(int32_t position, int32_t* id, void* destination, int32_t size) const;
    virtual int32_t GetAtAlloc(int32_t position, int32_t* id,
                               std::unique_ptr<uint8_t[]>* copy) const;
    virtual bool Has(int32_t id) const { return Find(id) >= 0; }
    // The size of the first parameter with the id; -1 when there is none.
    virtual int32_t SizeOf(int32_t id) const;
    virtual int32_t SizeAt(int32_t position) const;
    // The position of the first parameter with the id; -1 when there is none.
    virtual int32_t Find(int32_t id) const;
    virtual int32_t IdAt(int32_t position) const;
    virtual void Clear();
    // 4 + the sum over the parameters of 8 + their size.
    virtual int64_t SerializedSize() const;
    // Writes the wire form; false when it does not fit the capacity.
    virtual bool Serialize(uint8_t* destination, int64_t capacity) const;
    // Fills the block from the wire form. False, the block left empty, when the bytes do not
    // hold what they announce: fewer than 4, a negative count, or a parameter that runs past
    // the end. A negative size counts as 0, and parameters of size 0 are not kept.
    virtual bool Parse(const uint8_t* source, int64_t size);

    int32_t Count() const { return inlineCount_ + static_cast<int32_t>(extra_.size()); }
    // The bytes at a position, read in place; empty for none.
    std::span<const uint8_t> DataAt(int32_t position) const;

private:
    struct InlineCell {
        int32_t id = -1;
        int32_t size = -1;
        bool inlineData = true;
        std::unique_ptr<uint8_t[]> heap;
        uint8_t buffer[CellBytes];
        const uint8_t* Data() const { return inlineData ? buffer : heap.get(); }
    };
    struct ExtraCell {
        int32_t id = -1;
        std::vector<uint8_t> data;
    };

    static void Fill(InlineCell& cell, int32_t id, const void* data, int32_t size);

    InlineCell cells_[InlineCells];
    int32_t inlineCount_ = 0;
    std::vector<ExtraCell> extra_;
};

using ParameterBlock = ParameterBlockTemplate<5, 1024>;
extern template class ParameterBlockTemplate<5, 1024>;
