// A read-only record stream over the fuzz input's bytes, in blocks of a chosen size: what the
// record-reading targets feed their readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cmn/files/FileObj.h"

namespace fuzz {

class BytesStream : public FileObj {
public:
    BytesStream(const uint8_t* data, size_t size) : data_(data), size_(size) { mode_ = kRead; }
    bool ReadBlock() override {
        const auto block = static_cast<size_t>(blockSize_);
        if (size_ - offset_ < block) {
            return false;
        }
        std::memcpy(blockBuffer_.get(), data_ + offset_, block);
        offset_ += block;
        blockPosition_ = 0;
        return true;
    }
    bool WriteBlock() override { return false; }
    bool Close() override { return true; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t offset_ = 0;
};

}  // namespace fuzz
