// The binary record stream: records of [type][int16 length][payload] packed into fixed-size
// blocks; subclasses move whole blocks to and from their medium.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class FileObj {
public:
    // Reserved record types.
    static constexpr uint8_t kListEnd = 0x00;
    static constexpr uint8_t kSectionMarker = 0xFD;
    static constexpr uint8_t kAnyType = 0xFE;     // wildcard of ReadRecord, PeekType's "no record"
    static constexpr uint8_t kEndOfBlock = 0xFF;  // never a type: ends the used part of a block

    // Open modes.
    static constexpr int32_t kClosed = 0;
    static constexpr int32_t kRead = 1;
    static constexpr int32_t kWrite = 2;
    static constexpr int32_t kReadWrite = 3;

    FileObj();
    virtual ~FileObj();
    FileObj(const FileObj&) = delete;
    FileObj& operator=(const FileObj&) = delete;

    // Supplied by the medium. ReadBlock fills the whole block buffer and sets the block position
    // to 0 (false at the end of the medium). WriteBlock does nothing (true) when the block
    // position is 0 or less; otherwise it stores the end marker at the position, stores the
    // whole block, zeroes the buffer and sets the position to 0.
    virtual bool ReadBlock() = 0;
    virtual bool WriteBlock() = 0;
    // Each medium has its own Open (refused while open; sets the mode and block position -1).
    // Close writes the last block in a writing mode, then mode 0 and block position 0.
    virtual bool Close() = 0;

    // Allowed once: allocates the record buffer and a zeroed block buffer (both sizes >= 1).
    bool SetBuffers(int16_t recordCapacity, int16_t blockSize);

    // --- Reading (modes 1 and 3) ---

    // Keeps a and b as the signature letters, loads the first block and checks its first four
    // bytes; on a match the first record is read from offset 4. Signed streams only.
    bool CheckBlockSignature(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
    // Type of the next record without consuming it; kAnyType when no further block loads.
    uint8_t PeekType();
    // Reads the next record into the record buffer (cursor 0). True when its type is `wanted`
    // or `wanted` is kAnyType; the record is consumed and stays loaded either way. False on a
    // failed block load or a damaged header (the record is then empty); GetReadStatus tells
    // which.
    bool ReadRecord(uint8_t wanted);
    // The int16 of the next record when it is a section marker; 0 otherwise (consumed anyway).
    // A code below 1 is damage: 0, and the stream counts as damaged.
    int16_t ReadSectionCode();

    // What the last ReadRecord met: a record (of the wanted type or another), the end of the
    // data, or damage (a record header that does not fit, a block its medium could not read
    // whole). Damage stays: once met, IsDamaged answers true until the stream is reopened.
    enum class ReadStatus : uint8_t { Record, OtherType, EndOfData, Damaged };
    ReadStatus GetReadStatus() const { return readStatus_; }
    bool IsDamaged() const { return damaged_; }

    // Get primitives read at the record cursor. Too few bytes left: false, output unchanged.
    // The integer ones are read inline, since every field of every object passes here; the
    // checked forms answer every other case.
    bool GetByte(uint8_t* out) {
        if (out == nullptr || !CanTake(1)) {
            return GetBytes(out, 1);
        }
        *out = Take(1)[0];
        return true;
    }
    bool GetUInt16(uint16_t* out) {
        if (out == nullptr || !CanTake(2)) {
            return GetUInt16Checked(out);
        }
        *out = TakeUInt16();
        return true;
    }
    bool GetInt16(int16_t* out) {
        if (out == nullptr || !CanTake(2)) {
            return GetInt16Checked(out);
        }
        *out = static_cast<int16_t>(TakeUInt16());
        return true;
    }
    bool GetInt16AsInt(int32_t* out);    // sign-extended
    bool GetUInt16AsInt(uint32_t* out);  // zero-extended
    bool GetUInt32(uint32_t* out) {
        if (out == nullptr || !CanTake(4)) {
            return GetUInt32Checked(out);
        }
        *out = TakeUInt32();
        return true;
    }
    bool GetInt32(int32_t* out) {
        if (out == nullptr || !CanTake(4)) {
            return GetInt32Checked(out);
        }
        *out = static_cast<int32_t>(TakeUInt32());
        return true;
    }
    bool GetFloat(float* out);
    bool GetDouble(double* out);
    // Copies at most bufferSize - 1 characters and a NUL, consumes the whole stored string and
    // answers the length copied; -1 when the string's NUL is not within the record.
    int32_t GetString(char* buffer, int32_t bufferSize);
    // The next string whole; true when it was copied whole.
    bool GetStringValue(std::string* out);
    // Length of the string at the cursor without consuming it; -1 when there is none.
    int32_t NextStringLength() const;

    // The current record, for object readers.
    uint8_t GetRecordType() const { return recordType_; }
    int16_t GetRecordCursor() const { return recordCursor_; }
    int16_t GetRecordLength() const { return recordLength_; }
    bool AtRecordStart() const { return recordCursor_ == 0; }
    bool HasBytesLeft() const { return recordCursor_ < recordLength_; }
    const uint8_t* GetRecordBuffer() const { return recordBuffer_.get(); }
    // The next count bytes of the record, consumed; null, with nothing consumed, when the
    // record holds fewer.
    const uint8_t* TakeBytes(int32_t count) { return CanTake(count) ? Take(count) : nullptr; }
    // The stored (little-endian) numbers at the bytes, for a reader that took a record's
    // fields at once.
    static uint16_t UInt16At(const uint8_t* b) { return static_cast<uint16_t>(b[0] | (b[1] << 8)); }
    static uint32_t UInt32At(const uint8_t* b) {
        return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
               (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }

    // --- Writing (modes 2 and 3) ---

    // Starts an empty record of the type; false without a record buffer.
    virtual bool BeginRecord(uint8_t type);
    // Appends the record to the block, writing the block first when the record does not fit
    // before the block's last byte. A payload above block size - 4 is refused.
    virtual bool EndRecord();
    // Put primitives append to the payload, little-endian; false (assertion) when the value
    // does not fit the record capacity.
    virtual bool PutByte(uint8_t value);
    virtual bool PutInt16(int16_t value);
    virtual bool PutInt32(int32_t value);
    virtual bool PutFloat(float value);
    virtual bool PutDouble(double value);
    virtual bool PutString(const char* text);  // the characters and the NUL
    bool PutUInt32(uint32_t value) { return PutInt32(static_cast<int32_t>(value)); }
    // The 3-byte list-end record.
    bool WriteEndRecord();

    // --- Stream state ---
    // Whether the object ids stored in the stream name objects of the design it is read into:
    // true for design files, the clipboard and technology streams; a component library file
    // says false, and objects read from it keep no component ids.
    bool ObjectIdsValid() const { return objectIdsValid_; }
    void SetObjectIdsValid(bool valid) { objectIdsValid_ = valid; }
    int32_t GetMode() const { return mode_; }
    int16_t GetRecordCapacity() const { return recordCapacity_; }
    int16_t GetBlockSize() const { return blockSize_; }
    int16_t GetBlockPosition() const { return blockPosition_; }
    const uint8_t* GetBlockBuffer() const { return blockBuffer_.get(); }
    uint8_t GetSignature(int32_t i) const { return signature_[i & 1]; }

protected:
    // Loads a block when none is loaded or the next byte ends the block.
    bool LoadNextBlock();
    // For media: the block could not be read whole (cut short, not unpacked). A medium's Open
    // clears it with ClearDamage.
    void MarkDamaged() { damaged_ = blockDamaged_ = true; }
    void ClearDamage() {
        damaged_ = blockDamaged_ = false;
        readStatus_ = ReadStatus::Record;
    }
    bool PutBytes(const void* bytes, int32_t count);
    bool GetBytes(void* out, int32_t count);

    uint8_t recordType_ = 0;
    int16_t recordCursor_ = 0;
    int16_t recordLength_ = 0;
    int16_t recordCapacity_ = 0;
    std::unique_ptr<uint8_t[]> recordBuffer_;
    uint8_t signature_[2] = {0, 0};
    int32_t mode_ = kClosed;
    std::unique_ptr<uint8_t[]> blockBuffer_;
    int16_t blockSize_ = 0;
    int16_t blockPosition_ = -1;

private:
    bool Damaged();
    // Whether the record holds count more bytes at the cursor.
    bool CanTake(int32_t count) const {
        return recordBuffer_ != nullptr && recordCursor_ >= 0 &&
               recordLength_ - recordCursor_ >= count;
    }
    // The bytes at the cursor, consumed; only after CanTake(count).
    const uint8_t* Take(int32_t count) {
        const uint8_t* at = recordBuffer_.get() + recordCursor_;
        recordCursor_ = static_cast<int16_t>(recordCursor_ + count);
        return at;
    }
    uint16_t TakeUInt16() { return UInt16At(Take(2)); }
    uint32_t TakeUInt32() { return UInt32At(Take(4)); }
    bool GetUInt16Checked(uint16_t* out);
    bool GetInt16Checked(int16_t* out);
    bool GetUInt32Checked(uint32_t* out);
    bool GetInt32Checked(int32_t* out);

    ReadStatus readStatus_ = ReadStatus::Record;
    bool objectIdsValid_ = true;
    bool damaged_ = false;
    bool blockDamaged_ = false;  // the medium's last block load met damage
};

// The check an object reader opens with: the stream is given and its current record, none of
// it read yet (an internal failure otherwise), is of the type.
bool IsOwnRecord(FileObj* stream, uint8_t type);

// Steps over the records of a section whose owner does not read it, up to the next section
// marker (left unread) or the end of the data; false on damage.
bool SkipToNextSection(FileObj* stream);
// The type of the record after the current one, whatever of the current one its reader left
// unread; kAnyType when no further record loads.
uint8_t PeekTypeAfterRecord(FileObj* stream);
