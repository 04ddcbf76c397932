// Fixture writers on the system's own record stream.
#include "tests/support/DesignFileWriter.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace test {

// Writes design files and record streams for tests, in memory or on disk, and makes damaged copies
// of them. The memory stream replaces the block transfer of its base with a byte vector: records
// go in between OpenWrite and Close, and Rewind reads the same bytes back. WriteDesignFile takes a
// DesignFileWriter through signature, header and body, and the block starts found in a compressed
// file tell DamagedCopy which headers it can spoil.
MemoryRecordStream::MemoryRecordStream(int16_t blockSize, int16_t recordCapacity) {
    SetBuffers(recordCapacity, blockSize);
}

MemoryRecordStream::~MemoryRecordStream() = default;

bool MemoryRecordStream::OpenWrite() {
    if (mode_ != kClosed) {
        return false;
    }
    bytes_.clear();
    mode_ = kWrite;
    // While the position is still -1, WriteBlock has nothing to flush, so closing an unused stream
    // adds no block.
    blockPosition_ = -1;
    return true;
}

bool MemoryRecordStream::OpenRead(std::vector<uint8_t> bytes) {
    if (mode_ != kClosed) {
        return false;
    }
    bytes_ = std::move(bytes);
    readOffset_ = 0;
    mode_ = kRead;
    ClearDamage();
    blockPosition_ = -1;
    recordCursor_ = 0;
    recordLength_ = 0;
    return true;
}

bool MemoryRecordStream::OpenReadCut(const std::vector<uint8_t>& written, size_t cut) {
    std::vector<uint8_t> bytes(written.begin(),
                               written.begin() + static_cast<long>(std::min(cut, written.size())));
    // Filling up to the old length keeps the number of whole blocks, so ReadBlock still delivers
    // the block that holds the cut.
    bytes.resize(written.size(), 0xFF);
    return OpenRead(std::move(bytes));
}

bool MemoryRecordStream::Rewind() {
    if (!Close()) {
        return false;
    }
    // Close has flushed the last block by now, so the vector is complete when it moves on to the
    // reading side.
    std::vector<uint8_t> written = std::move(bytes_);
    return OpenRead(std::move(written));
}

bool MemoryRecordStream::Close() {
    if (mode_ == kClosed) {
        return false;
    }
    if (mode_ != kRead) {
        WriteBlock();
    }
    mode_ = kClosed;
    blockPosition_ = 0;
    return true;
}

bool MemoryRecordStream::ReadBlock() {
    const auto size = static_cast<size_t>(blockSize_);
    // A rest shorter than one block counts as the end and is not delivered.
    if (bytes_.size() - readOffset_ < size) {
        return false;
    }
    std::memcpy(blockBuffer_.get(), bytes_.data() + readOffset_, size);
    readOffset_ += size;
    blockPosition_ = 0;
    return true;
}

bool MemoryRecordStream::WriteBlock() {
    if (blockPosition_ <= 0) {
        return true;
    }
    // The mark ends the used part, yet the block is appended at its full size, because ReadBlock
    // steps through the bytes in whole blocks.
    blockBuffer_[blockPosition_] = kEndOfBlock;
    bytes_.insert(bytes_.end(), blockBuffer_.get(), blockBuffer_.get() + blockSize_);
    // Without this, bytes of the old block would remain behind the end mark of a shorter next one.
    std::memset(blockBuffer_.get(), 0, static_cast<size_t>(blockSize_));
    blockPosition_ = 0;
    return true;
}

TempPath::TempPath(const std::string& suffix) {
    // The counter separates paths within one process, and the process id separates test programs
    // that run at the same time.
    static int counter = 0;
    path_ = (std::filesystem::temp_directory_path() /
             ("zentor-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + suffix))
                .string();
}

TempPath::~TempPath() {
    std::remove(path_.c_str());
}

int16_t FormatVersionFor(DesignFileLayout layout) {
    return layout == DesignFileLayout::kPlain4096 ? 2 : 5;
}

void FillHeader(FileHeader* header, DesignFileLayout layout, int16_t fileType) {
    header->SetFields(fileType, "Brasca", "5.1", FormatVersionFor(layout), "12/16/26");
    header->SetGuid("{00000000-0000-0000-0000-000000000000}");
}

DesignFileWriter::DesignFileWriter(DesignFileLayout layout, uint8_t sig1, uint8_t sig2)
    : sig1_(sig1), sig2_(sig2) {
    const int16_t blockSize = layout == DesignFileLayout::kPlain4096 ? 4096 : 32767;
    // A constructor cannot return the result, so it is kept here and Open fails on it.
    buffersSet_ =
        file_.SetBuffers(blockSize, blockSize, layout == DesignFileLayout::kCompressed32767);
}

bool DesignFileWriter::Open(const std::string& path) {
    return buffersSet_ && file_.Open(path.c_str(), FileObj::kWrite) &&
           file_.PutBlockSignature(sig1_, sig2_, 2, 4);
}

bool WriteDesignFile(const std::string& path, DesignFileLayout layout, const FileHeader& header,
                     const std::function<bool(FileObj&)>& body, uint8_t sig1, uint8_t sig2) {
    DesignFileWriter writer(layout, sig1, sig2);
    if (!writer.Open(path)) {
        return false;
    }
    bool ok = header.Write(&writer.Stream());
    if (ok && body) {
        ok = body(writer.Stream());
    }
    // Close comes first in the condition so that it also runs after a failed write; its own
    // failure makes the result false too.
    return writer.Close() && ok;
}

std::vector<size_t> CompressedBlockStarts(const std::vector<char>& bytes) {
    std::vector<size_t> starts;
    for (size_t at = 0; at + 8 <= bytes.size();) {
        starts.push_back(at);
        // The length is stored low byte first: bytes 0x34 and 0x12 give 4660, so the next block
        // starts 4668 bytes further on.
        at += 8 + (static_cast<uint8_t>(bytes[at + 6]) | static_cast<uint8_t>(bytes[at + 7]) << 8);
    }
    return starts;
}

std::vector<char> DamagedCopy(const std::vector<char>& whole, const std::vector<size_t>& blocks,
                              int variant) {
    std::vector<char> bytes = whole;
    // The position lies behind the first 8 bytes, so the file must be longer than that. With 1008
    // bytes, variant 1 gives 8 + 7919 % 1000 = 927.
    const size_t at = 8 + (static_cast<size_t>(variant) * 7919) % (bytes.size() - 8);
    switch (variant % 4) {
        case 0:
            bytes.resize(at);
            break;
        case 1:
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << (variant % 8)));
            break;
        case 2:
            std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + 64)),
                      0);
            break;
        default: {
            const size_t block = blocks[static_cast<size_t>(variant / 4) % blocks.size()];
            // An 0xFF in the high length byte claims at least 65280 packed bytes. Variant 7 picks
            // block 7 / 4 = 1 if there are two or more.
            bytes[block + 6 + variant % 2] = static_cast<char>(0xFF);
            break;
        }
    }
    return bytes;
}

}  // namespace test
