// The record stream over a disk file: blocks stored plain (block-size bytes) or compressed
// (an 8-byte header, then the imploded block), and the opener that finds a file's layout. A
// block cut short or that does not unpack marks the stream damaged (FileObj::IsDamaged); the
// end of the file after a whole block is the end of the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "cmn/files/FileObj.h"

class FileHeader;

class DesignFile : public FileObj {
public:
    static constexpr int32_t kCompressedHeaderSize = 8;

    // What the compression callbacks move between buffers.
    struct PackedTransfer {
        uint32_t bytesLeft;
        uint32_t readPosition;
        const uint8_t* source;
        uint32_t room;
        uint32_t written;
        uint8_t* destination;
    };

    DesignFile();
    ~DesignFile() override;

    bool SetBuffers(int16_t recordCapacity, int16_t blockSize, bool compressed);
    // Mode 1 "rb", 2 "wb", 3 "r+b".
    bool Open(const char* path, int32_t mode);
    bool Close() override;
    bool ReadBlock() override;
    bool WriteBlock() override;

    // Starts the first block of a file being written with its four signature bytes.
    bool PutBlockSignature(uint8_t a, uint8_t b, uint8_t c, uint8_t d);

    bool IsOpen() const { return file_ != nullptr; }
    bool IsCompressed() const { return compressed_ != 0; }
    // Where the block last read (or tried) starts in the file, for messages about damage.
    int64_t GetBlockFileOffset() const { return blockFileOffset_; }

    static uint32_t ReadPacked(uint8_t* destination, uint32_t size, void* transfer);
    static bool CopyPacked(const uint8_t* source, uint32_t size, void* transfer);

private:
    // An open file and a block buffer, which every block transfer needs; an internal failure
    // otherwise.
    bool CanTransferBlock() const;
    // False for a block read that got `got` bytes of the block's first piece.
    bool EndOrDamage(size_t got);

    std::FILE* file_ = nullptr;
    uint8_t compressed_ = 0;
    int32_t blocksRead_ = 0;
    int64_t blockFileOffset_ = 0;
};

// The three layouts a design file may have, in the order the opener tries them.
enum class DesignFileLayout : int32_t { kPlain4096 = 0, kPlain32767 = 1, kCompressed32767 = 2 };

// Opens a binary design file for reading by trying the layouts in turn until the signature
// (sig1, sig2, 2, 4) matches and the header record reads; the first layout is accepted only
// for format versions below 3. On success the stream stands behind the header. On failure
// *fileOut stays empty. `layoutOut`, when given, receives the layout that opened.
bool OpenDesignFileLayouts(const char* path, std::unique_ptr<DesignFile>* fileOut,
                           FileHeader* header, uint8_t sig1, uint8_t sig2,
                           DesignFileLayout* layoutOut = nullptr);
