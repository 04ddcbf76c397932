// Design file blocks on disk, plain or compressed, and the layout opener.
#include "cmn/files/DsgnFile.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

#include "cmn/files/FileHdr.h"
#include "gen/Assert.h"
#include "platform/compression/Implode.h"

namespace {

constexpr uint32_t kDictionarySize = 1024;
constexpr size_t kPackedBufferSize = 65536;

// One block is packed or unpacked at a time: the buffers are shared and made once.
struct CompressionBuffers {
    CompressionBuffers()
        : workSize(std::max(plat::kImplodeWorkSize, plat::kExplodeWorkSize)),
          work(new std::max_align_t[workSize / sizeof(std::max_align_t) + 1]),
          packed(new uint8_t[kPackedBufferSize]) {}
    size_t workSize;
    std::unique_ptr<std::max_align_t[]> work;
    std::unique_ptr<uint8_t[]> packed;
};

CompressionBuffers& Shared() {
    static CompressionBuffers buffers;
    return buffers;
}

}  // namespace

DesignFile::DesignFile() = default;

DesignFile::~DesignFile() {
    if (file_ != nullptr) {
        Close();
    }
    ZASSERT(file_ == nullptr);
    compressed_ = 0;
}

bool DesignFile::SetBuffers(int16_t recordCapacity, int16_t blockSize, bool compressed) {
    compressed_ = compressed ? 1 : 0;
    return FileObj::SetBuffers(recordCapacity, blockSize);
}

bool DesignFile::Open(const char* path, int32_t mode) {
    if (file_ != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(blockBuffer_ && blockSize_ > 0);
    ZASSERT(mode_ == kClosed);
    const char* how = mode == kRead        ? "rb"
                      : mode == kWrite     ? "wb"
                      : mode == kReadWrite ? "r+b"
                                           : nullptr;
    if (how == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (path == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::FILE* f = std::fopen(path, how);
    if (f == nullptr) {
        return false;
    }
    file_ = f;
    blockPosition_ = -1;
    mode_ = mode;
    blocksRead_ = 0;
    blockFileOffset_ = 0;
    ClearDamage();
    return true;
}

bool DesignFile::Close() {
    if (file_ == nullptr) {
        mode_ = kClosed;
        return false;
    }
    if (mode_ != kRead) {
        WriteBlock();  // a failure here was already reported by WriteBlock
    }
    std::fclose(file_);
    file_ = nullptr;
    blockPosition_ = 0;
    mode_ = kClosed;
    return true;
}

bool DesignFile::PutBlockSignature(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    if ((mode_ != kWrite && mode_ != kReadWrite) || !blockBuffer_ || blockSize_ < 5 ||
        blockPosition_ != -1) {
        ZASSERT_FAILED();
        return false;
    }
    signature_[0] = a;
    signature_[1] = b;
    uint8_t* p = blockBuffer_.get();
    p[0] = a;
    p[1] = b;
    p[2] = c;
    p[3] = d;
    blockPosition_ = 4;
    return true;
}

bool DesignFile::CanTransferBlock() const {
    if (file_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!blockBuffer_ || blockSize_ <= 0) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

bool DesignFile::EndOrDamage(size_t got) {
    // Nothing at all is the end of the file; part of a block is a file cut short.
    if (got != 0 || std::ferror(file_) != 0) {
        MarkDamaged();
    }
    return false;
}

bool DesignFile::ReadBlock() {
    if (!CanTransferBlock()) {
        return false;
    }
    blockFileOffset_ = std::ftell(file_);
    const auto size = static_cast<size_t>(blockSize_);
    if (!compressed_) {
        const size_t got = std::fread(blockBuffer_.get(), 1, size, file_);
        if (got != size) {
            return EndOrDamage(got);
        }
        ++blocksRead_;
        blockPosition_ = 0;
        return true;
    }
    ZASSERT(signature_[0] != 0);
    ZASSERT(signature_[1] != 0);
    uint8_t header[kCompressedHeaderSize];
    const size_t got = std::fread(header, 1, sizeof(header), file_);
    if (got != sizeof(header)) {
        return EndOrDamage(got);
    }
    const uint32_t packedSize = header[6] | (header[7] << 8);
    if (header[0] != signature_[0] || header[1] != signature_[1] || header[2] != 2 ||
        header[3] != 4 || header[4] != 0 || header[5] != 1 || packedSize > size) {
        // On the first block this only says that the file has another layout.
        if (blocksRead_ > 0) {
            MarkDamaged();
        }
        return false;
    }
    // Damage from here on is the file's, not an internal failure: the stream reports it and the
    // reader gives its bad-file message.
    CompressionBuffers& shared = Shared();
    if (std::fread(shared.packed.get(), 1, packedSize, file_) != packedSize) {
        MarkDamaged();
        return false;
    }
    PackedTransfer transfer{
        packedSize, 0, shared.packed.get(), static_cast<uint32_t>(size), 0, blockBuffer_.get()};
    const int32_t rc =
        plat::Explode(ReadPacked, CopyPacked, shared.work.get(), shared.workSize, &transfer);
    if (rc != plat::kCompressionOk || transfer.written != size) {
        MarkDamaged();
        return false;
    }
    ++blocksRead_;
    blockPosition_ = 0;
    return true;
}

bool DesignFile::WriteBlock() {
    if (!CanTransferBlock()) {
        return false;
    }
    if (blockPosition_ <= 0) {
        return true;
    }
    if (blockPosition_ >= blockSize_) {
        ZASSERT_FAILED();
        return false;
    }
    blockBuffer_[blockPosition_] = kEndOfBlock;
    const auto size = static_cast<size_t>(blockSize_);
    if (!compressed_) {
        if (std::fwrite(blockBuffer_.get(), 1, size, file_) != size) {
            return false;
        }
    } else {
        ZASSERT(signature_[0] != 0);
        ZASSERT(signature_[1] != 0);
        CompressionBuffers& shared = Shared();
        // Room is one block: a block that does not pack into that much is refused rather than
        // stored cut, since no reader could unpack it.
        PackedTransfer transfer{static_cast<uint32_t>(size), 0, blockBuffer_.get(),
                                static_cast<uint32_t>(size), 0, shared.packed.get()};
        const int32_t rc = plat::Implode(ReadPacked, CopyPacked, shared.work.get(), shared.workSize,
                                         &transfer, plat::kLiteralsBinary, kDictionarySize);
        if (rc != plat::kCompressionOk) {
            ZASSERT_FAILED();
            return false;
        }
        const uint8_t header[kCompressedHeaderSize] = {signature_[0],
                                                       signature_[1],
                                                       2,
                                                       4,
                                                       0,
                                                       1,
                                                       static_cast<uint8_t>(transfer.written),
                                                       static_cast<uint8_t>(transfer.written >> 8)};
        if (std::fwrite(header, 1, sizeof(header), file_) != sizeof(header)) {
            ZASSERT_FAILED();
            return false;
        }
        if (std::fwrite(shared.packed.get(), 1, transfer.written, file_) != transfer.written) {
            ZASSERT_FAILED();
            return false;
        }
    }
    blockPosition_ = 0;
    std::memset(blockBuffer_.get(), 0, size);
    return true;
}

uint32_t DesignFile::ReadPacked(uint8_t* destination, uint32_t size, void* transfer) {
    auto* t = static_cast<PackedTransfer*>(transfer);
    if (destination == nullptr || t == nullptr || t->source == nullptr) {
        return 0;
    }
    const uint32_t n = std::min(size, t->bytesLeft);
    std::memcpy(destination, t->source + t->readPosition, n);
    t->readPosition += n;
    t->bytesLeft -= n;
    return n;
}

bool DesignFile::CopyPacked(const uint8_t* source, uint32_t size, void* transfer) {
    auto* t = static_cast<PackedTransfer*>(transfer);
    if (source == nullptr || t == nullptr || t->destination == nullptr) {
        return true;
    }
    // More than the room stops the library; the caller reports it (a damaged block when
    // unpacking, a block that does not pack when packing).
    bool fits = true;
    if (size > t->room) {
        size = t->room;
        fits = false;
    }
    std::memcpy(t->destination + t->written, source, size);
    t->written += size;
    t->room -= size;
    return fits;
}

bool OpenDesignFileLayouts(const char* path, std::unique_ptr<DesignFile>* fileOut,
                           FileHeader* header, uint8_t sig1, uint8_t sig2,
                           DesignFileLayout* layoutOut) {
    // These checks belong to the design's open, which calls this.
    if (path == nullptr || fileOut == nullptr || header == nullptr) {
        ReportAssertion("cmn/Design", __LINE__);
        return false;
    }
    if (*fileOut) {
        ReportAssertion("cmn/Design", __LINE__);
        fileOut->reset();
    }
    std::unique_ptr<DesignFile> file;
    for (int32_t attempt = 0; attempt < 3; ++attempt) {
        if (file && file->IsOpen()) {
            file->Close();
        }
        file = std::make_unique<DesignFile>();
        const int16_t blockSize = attempt == 0 ? 4096 : 32767;
        if (!file->SetBuffers(blockSize, blockSize, attempt == 2) ||
            !file->Open(path, FileObj::kRead) || !file->CheckBlockSignature(sig1, sig2, 2, 4) ||
            file->PeekType() == FileObj::kListEnd || !file->ReadRecord(FileHeader::kRecordType)) {
            continue;
        }
        header->Clear();
        if (!header->Read(file.get())) {
            continue;
        }
        if (attempt == 0 && header->GetFormatVersion() >= 3) {
            continue;
        }
        if (attempt > 0 && header->GetFormatVersion() < 3) {
            ReportAssertion("cmn/Design", __LINE__);
        }
        *fileOut = std::move(file);
        if (layoutOut != nullptr) {
            *layoutOut = static_cast<DesignFileLayout>(attempt);
        }
        return true;
    }
    return false;
}
