// Fixture writers on the system's own record stream: binary design files in each of the
// three block layouts, an in-memory stream for record round trips, and self-removing paths.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cmn/files/DsgnFile.h"
#include "cmn/files/FileHdr.h"
#include "cmn/files/FileObj.h"

namespace test {

// A record stream whose blocks go to and come from a byte vector.
class MemoryRecordStream : public FileObj {
public:
    explicit MemoryRecordStream(int16_t blockSize = 4096, int16_t recordCapacity = 4096);
    ~MemoryRecordStream() override;

    bool OpenWrite();
    bool OpenRead(std::vector<uint8_t> bytes);
    // Opens the first `cut` bytes of what was written, the rest of its length filled with end
    // marks: a stream cut short inside a block.
    bool OpenReadCut(const std::vector<uint8_t>& written, size_t cut);
    // Closes the writing side and opens what was written for reading.
    bool Rewind();
    bool Close() override;
    bool ReadBlock() override;
    bool WriteBlock() override;

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    size_t readOffset_ = 0;
};

// A path in the temporary folder, unique per object; the file is removed with the object.
class TempPath {
public:
    explicit TempPath(const std::string& suffix = ".dsn");
    ~TempPath();
    TempPath(const TempPath&) = delete;
    TempPath& operator=(const TempPath&) = delete;
    const std::string& str() const { return path_; }
    const char* c_str() const { return path_.c_str(); }

private:
    std::string path_;
};

// Format version that the opener expects of a layout: below 3 only for 4096-byte blocks.
int16_t FormatVersionFor(DesignFileLayout layout);

// A filled header of the layout's format version.
void FillHeader(FileHeader* header, DesignFileLayout layout, int16_t fileType = 1);

class DesignFileWriter {
public:
    explicit DesignFileWriter(DesignFileLayout layout, uint8_t sig1 = 'I', uint8_t sig2 = 'I');

    // Opens the file for writing and starts the first block with the signature.
    bool Open(const std::string& path);
    DesignFile& Stream() { return file_; }
    bool Close() { return file_.Close(); }

private:
    DesignFile file_;
    uint8_t sig1_;
    uint8_t sig2_;
    bool buffersSet_;
};

// The whole file: signature, the header record, then whatever `body` writes.
bool WriteDesignFile(const std::string& path, DesignFileLayout layout, const FileHeader& header,
                     const std::function<bool(FileObj&)>& body = nullptr, uint8_t sig1 = 'I',
                     uint8_t sig2 = 'I');

// Where each compressed block of a file starts: an 8-byte header whose last two bytes give the
// packed length, then the packed bytes.
std::vector<size_t> CompressedBlockStarts(const std::vector<char>& bytes);

// One of a series of damaged copies of a compressed file, by variant: cut short, a bit
// flipped, 64 bytes zeroed, or a huge packed length in one block's header (blocks as
// CompressedBlockStarts gives them, at least one).
std::vector<char> DamagedCopy(const std::vector<char>& whole, const std::vector<size_t>& blocks,
                              int variant);

}  // namespace test
