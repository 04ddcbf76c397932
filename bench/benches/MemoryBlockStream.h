// A record stream of blocks (4096 bytes unless told otherwise) kept in memory: writing collects the blocks in a byte
// vector; reading takes them from one, a short last block padded with zeros.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "cmn/files/FileObj.h"

namespace bench {

class MemoryBlockStream : public FileObj {
public:
    static constexpr int16_t kBlockSize = 4096;

    // For reading the bytes, in blocks of the size given.
    explicit MemoryBlockStream(std::vector<uint8_t> bytes, int16_t blockSize = kBlockSize)
        : bytes_(std::move(bytes)) {
        mode_ = kRead;
        SetBuffers(kBlockSize, blockSize);
    }
    // For writing, in blocks of the size given.
    explicit MemoryBlockStream(int16_t blockSize = kBlockSize) {
        mode_ = kWrite;
        SetBuffers(kBlockSize, blockSize);
        blockPosition_ = 0;
    }
    bool ReadBlock() override {
        const auto block = static_cast<size_t>(blockSize_);
        if (offset_ >= bytes_.size()) {
            return false;
        }
        const size_t count = std::min(block, bytes_.size() - offset_);
        std::memset(blockBuffer_.get(), 0, block);
        std::memcpy(blockBuffer_.get(), bytes_.data() + offset_, count);
        offset_ += count;
        blockPosition_ = 0;
        return true;
    }
    bool WriteBlock() override {
        if (blockPosition_ > 0) {
            blockBuffer_[static_cast<size_t>(blockPosition_)] = kEndOfBlock;
            bytes_.insert(bytes_.end(), blockBuffer_.get(), blockBuffer_.get() + blockSize_);
            std::memset(blockBuffer_.get(), 0, static_cast<size_t>(blockSize_));
        }
        blockPosition_ = 0;
        return true;
    }
    bool Close() override { return mode_ == kWrite ? WriteBlock() : true; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
    size_t offset_ = 0;
};

}  // namespace bench
