// The clipboard transport of design records: a record stream whose 4096-byte blocks lie back
// to back in one memory block, placed on the system clipboard under the program's private
// format when a written stream closes, and taken from it when a stream opens for reading. An
// enhanced metafile may travel beside the records. Each viewer keeps one for its run.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/files/FileObj.h"

class Clipboard : public FileObj {
public:
    static constexpr int16_t kBlockSize = 4096;
    static constexpr int16_t kRecordCapacity = 4096;
    // The memory starts at this size and grows by it.
    static constexpr int32_t kMemoryStep = 16384;
    // The names of the private formats: the board viewer's and the schematic viewer's.
    static constexpr uint32_t kBoardFormatName = 2172;
    static constexpr uint32_t kSchematicFormatName = 2173;
    // Placing written data waits this long between tries, and gives up after a minute.
    static constexpr int32_t kRetryMs = 500;
    static constexpr int32_t kRetryLimitMs = 60000;
    static constexpr uint32_t kOutOfMemoryMessage = 5139;

    Clipboard();
    // Closes an open stream first.
    ~Clipboard() override;

    // Registers the format named by the resource string and gives the stream its buffers.
    bool Init(uint32_t stringId);
    // Whether the clipboard holds data of the private format, or of any format.
    bool IsFormatAvailable();
    static bool IsFormatAvailable(uint32_t format);

    // Mode 1 reads what the clipboard holds (the clipboard stays open until the close), mode 2
    // writes into new memory. The name must be null: the transport has no file.
    bool Open(const char* name, int32_t mode);
    bool ReadBlock() override;
    bool WriteBlock() override;
    // A written stream goes to the clipboard, with the attached metafile.
    bool Close() override;
    // Abandons a stream whose writing failed: nothing is placed and the clipboard keeps what
    // it held.
    void Discard();

    // While open: a picture to place beside the records. An old-style metafile picture has no
    // clipboard format on this system and is not placed.
    bool AttachMetafilePicture(std::vector<uint8_t> metafile, int32_t xExtent, int32_t yExtent);
    bool AttachEnhMetafile(std::vector<uint8_t> metafile);

    uint32_t GetFormat() const { return format_; }
    int32_t GetOffset() const { return offset_; }
    int32_t GetMemorySize() const { return static_cast<int32_t>(memory_.size()); }
    const std::vector<uint8_t>& GetMemory() const { return memory_; }

private:
    bool GrowMemory();
    // Opens the clipboard for placing, trying again every half second for a minute.
    bool OpenForPlacing();
    void Reset();

    std::vector<uint8_t> memory_;
    bool hasMemory_ = false;
    int32_t offset_ = -1;
    uint32_t format_ = 0;
    bool clipboardOpen_ = false;
    bool hasPicture_ = false;
    std::vector<uint8_t> enhMetafile_;
    bool hasEnhMetafile_ = false;
};

// The program's clipboard (not owned); null when the program has none.
Clipboard* SetTheClipboard(Clipboard* clipboard);
Clipboard* TheClipboard();
