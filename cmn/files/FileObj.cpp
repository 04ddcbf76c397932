// The binary record stream.
#include "cmn/files/FileObj.h"

#include <cstring>
#include <new>

#include "gen/Assert.h"

namespace {
// A record in a block is its type byte, its length in two bytes with the low one first, then its
// contents.
constexpr int32_t kRecordHeader = 3;

bool IsReadMode(int32_t mode) {
    return mode == FileObj::kRead || mode == FileObj::kReadWrite;
}

// Whether a loaded block holds a next byte at the position, so that LoadNextBlock would load
// nothing: the case of nearly every record read, answered without the call.
bool HasNextByte(const uint8_t* block, int16_t position, int16_t size, int32_t mode) {
    return position >= 0 && position < size && block != nullptr && IsReadMode(mode) &&
           block[position] != FileObj::kEndOfBlock;
}

// Reads a value of type Stored with `get` and converts it into *out (a null out is an
// internal error).
template <typename Stored, typename Out, typename Getter>
bool GetConverted(Out* out, Getter get) {
    // *out is written only after a successful read, so a failed get leaves the caller's value
    // alone.
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    Stored v;
    if (!get(&v)) {
        return false;
    }
    *out = static_cast<Out>(v);
    return true;
}
}  // namespace

FileObj::FileObj() = default;
FileObj::~FileObj() = default;

// Data passes through both buffers. Reading, ReadBlock fills the block, ReadRecord copies one
// record out of it and the Get methods take values from that copy; writing, the Put methods build
// a record and EndRecord moves it into the block. The buffers can be set once.
bool FileObj::SetBuffers(int16_t recordCapacity, int16_t blockSize) {
    if (recordBuffer_ || blockBuffer_) {
        ZASSERT_FAILED();
        return false;
    }
    if (recordCapacity < 1 || blockSize < 1) {
        ZASSERT_FAILED();
        return false;
    }
    std::unique_ptr<uint8_t[]> record(new (std::nothrow) uint8_t[recordCapacity]);
    if (!record) {
        return false;
    }
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[blockSize]());
    if (!block) {
        return false;
    }
    // Both are handed over only when both exist, so a failed allocation leaves the stream without
    // buffers and the call can be repeated.
    recordBuffer_ = std::move(record);
    blockBuffer_ = std::move(block);
    recordCapacity_ = recordCapacity;
    blockSize_ = blockSize;
    return true;
}

// Must come before any record is read: a position of -1 means that no block has been loaded yet.
bool FileObj::CheckBlockSignature(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    if (!IsReadMode(mode_) || !blockBuffer_ || blockPosition_ != -1) {
        ZASSERT_FAILED();
        return false;
    }
    signature_[0] = a;
    signature_[1] = b;
    if (!ReadBlock()) {
        return false;
    }
    // A block this small has no room for the four bytes compared below.
    if (blockSize_ < 4) {
        return false;
    }
    const uint8_t* p = blockBuffer_.get();
    if (p[0] != a || p[1] != b || p[2] != c || p[3] != d) {
        return false;
    }
    // The first record follows the signature directly.
    blockPosition_ = 4;
    return true;
}

// Makes sure that blockPosition_ stands on the type byte of a record, loading blocks as needed. It
// relies on ReadBlock to set the position for the new block.
bool FileObj::LoadNextBlock() {
    if (!IsReadMode(mode_) || !blockBuffer_) {
        ZASSERT_FAILED();
        return false;
    }
    // Cleared so that after a false the flag tells about this call's reads, which is how
    // ReadRecord tells damage from the end of the data.
    blockDamaged_ = false;
    if (blockPosition_ == -1 && !ReadBlock()) {
        return false;
    }
    // A block without an end marker is used to its last byte; empty blocks are stepped over
    // (every ReadBlock consumes the medium, so this ends).
    while (blockPosition_ < 0 || blockPosition_ >= blockSize_ ||
           blockBuffer_[blockPosition_] == kEndOfBlock) {
        if (!ReadBlock()) {
            return false;
        }
    }
    return true;
}

// Does not consume the record, though it may load the next block. kAnyType as the answer means
// that no further record could be found.
uint8_t FileObj::PeekType() {
    // The current record is already taken from the block, read whole or not (a damaged or a
    // newer file may hold more in it than its reader takes): the next one's type is at hand.
    if (!HasNextByte(blockBuffer_.get(), blockPosition_, blockSize_, mode_) && !LoadNextBlock()) {
        return kAnyType;
    }
    return blockBuffer_[blockPosition_];
}

// Returns false so that a reader can end with it directly. readStatus_ is replaced by the next
// ReadRecord, while damaged_ stays set.
bool FileObj::Damaged() {
    damaged_ = true;
    readStatus_ = ReadStatus::Damaged;
    return false;
}

// Takes the next record whole, whatever its type. With another type than the wanted one the result
// is false and the status OtherType, but the record is consumed and its contents can still be got.
bool FileObj::ReadRecord(uint8_t wanted) {
    if (!recordBuffer_) {
        ZASSERT_FAILED();
        return false;
    }
    if (!HasNextByte(blockBuffer_.get(), blockPosition_, blockSize_, mode_) && !LoadNextBlock()) {
        // The medium says whether the block was cut or could not be unpacked.
        if (blockDamaged_) {
            return Damaged();
        }
        readStatus_ = ReadStatus::EndOfData;
        return false;
    }
    const int32_t pos = blockPosition_;
    const uint8_t* p = blockBuffer_.get() + pos;
    recordType_ = p[0];
    recordCursor_ = 0;
    recordLength_ = 0;
    if (pos + kRecordHeader > blockSize_) {
        return Damaged();  // header cut by the block end
    }
    // The bytes 10 01 (hex) give 0x0110, or 272. FF FF turns into -1 and is refused below.
    const int16_t length = static_cast<int16_t>(p[1] | (p[2] << 8));
    blockPosition_ = static_cast<int16_t>(pos + kRecordHeader);
    // A damaged header leaves the record empty, so no get reads beyond what was loaded.
    if (length < 0 || length > recordCapacity_ || pos + kRecordHeader + length > blockSize_) {
        return Damaged();
    }
    std::memcpy(recordBuffer_.get(), p + kRecordHeader, static_cast<size_t>(length));
    recordLength_ = length;
    blockPosition_ = static_cast<int16_t>(pos + kRecordHeader + length);
    const bool wantedType = wanted == kAnyType || wanted == recordType_;
    readStatus_ = wantedType ? ReadStatus::Record : ReadStatus::OtherType;
    return wantedType;
}

// 0 stands for no code, whether the data ended, another type came or the record was too short;
// readStatus_ still holds what ReadRecord found. A record of another type is consumed.
int16_t FileObj::ReadSectionCode() {
    if (!ReadRecord(kSectionMarker)) {
        return 0;
    }
    int16_t code = 0;
    if (!GetInt16(&code)) {
        return 0;
    }
    // A section code comes from the file: below 1 it is damage, not an internal failure.
    if (code < 1) {
        Damaged();
        return 0;
    }
    return code;
}

// All or nothing: with 1 byte left a request for 2 fails and the cursor stays. That is no internal
// failure, since the record's length comes from the file.
bool FileObj::GetBytes(void* out, int32_t count) {
    if (out == nullptr || !recordBuffer_) {
        ZASSERT_FAILED();
        return false;
    }
    if (recordCursor_ < 0 || recordLength_ - recordCursor_ < count) {
        return false;
    }
    std::memcpy(out, recordBuffer_.get() + recordCursor_, static_cast<size_t>(count));
    recordCursor_ = static_cast<int16_t>(recordCursor_ + count);
    return true;
}

// The low byte comes first whatever the machine's own order: 34 12 (hex) gives 0x1234.
bool FileObj::GetUInt16Checked(uint16_t* out) {
    uint8_t b[2];
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!GetBytes(b, 2)) {
        return false;
    }
    *out = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
}

// The bits are read unsigned and then taken as signed, so 0xFFFF gives -1.
bool FileObj::GetInt16Checked(int16_t* out) {
    return GetConverted<uint16_t>(out, [this](uint16_t* v) { return GetUInt16Checked(v); });
}

// Widens with the sign, so 0xFFFE becomes -2, where GetUInt16AsInt gives 65534.
bool FileObj::GetInt16AsInt(int32_t* out) {
    return GetConverted<int16_t>(out, [this](int16_t* v) { return GetInt16(v); });
}

bool FileObj::GetUInt16AsInt(uint32_t* out) {
    return GetConverted<uint16_t>(out, [this](uint16_t* v) { return GetUInt16(v); });
}

// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would be
// shifted into the sign.
bool FileObj::GetUInt32Checked(uint32_t* out) {
    uint8_t b[4];
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!GetBytes(b, 4)) {
        return false;
    }
    *out = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
           (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

bool FileObj::GetInt32Checked(int32_t* out) {
    uint32_t v;
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!GetUInt32Checked(&v)) {
        return false;
    }
    *out = static_cast<int32_t>(v);
    return true;
}

bool FileObj::GetFloat(float* out) {
    uint32_t v;
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!GetUInt32(&v)) {
        return false;
    }
    // The bits are copied, not converted; GetUInt32 has already put the bytes in order.
    std::memcpy(out, &v, 4);
    return true;
}

bool FileObj::GetDouble(double* out) {
    uint8_t b[8];
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!GetBytes(b, 8)) {
        return false;
    }
    uint64_t v = 0;
    // Starting from the last byte makes the first one the lowest. Six zero bytes followed by F0 3F
    // (hex) give 0x3FF0000000000000, which is 1.0.
    for (int i = 7; i >= 0; --i) {
        v = (v << 8) | b[i];
    }
    std::memcpy(out, &v, 8);
    return true;
}

// Length without the terminator, leaving the cursor in place. -1 means that the record holds no
// terminator from here on, which is also the answer at its end; an empty string gives 0.
int32_t FileObj::NextStringLength() const {
    if (!recordBuffer_ || recordCursor_ < 0 || recordCursor_ > recordLength_) {
        return -1;
    }
    const uint8_t* start = recordBuffer_.get() + recordCursor_;
    // The search is limited to the record's own bytes, as the buffer behind them may hold remains
    // of earlier records.
    const void* nul = std::memchr(start, 0, static_cast<size_t>(recordLength_ - recordCursor_));
    if (nul == nullptr) {
        return -1;
    }
    return static_cast<int32_t>(static_cast<const uint8_t*>(nul) - start);
}

int32_t FileObj::GetString(char* buffer, int32_t bufferSize) {
    if (buffer == nullptr || bufferSize < 1 || !recordBuffer_) {
        ZASSERT_FAILED();
        return -1;
    }
    // A string that its record does not end is damage in the file: the caller's read fails.
    const int32_t stored = NextStringLength();
    if (stored < 0) {
        return -1;
    }
    // A text too long for the buffer is cut, but the cursor still passes all of it, so the next
    // field is read from its right place. With 12 characters stored and a buffer of 10, 9 are
    // copied and the cursor moves by 13.
    const int32_t copied = stored < bufferSize - 1 ? stored : bufferSize - 1;
    std::memcpy(buffer, recordBuffer_.get() + recordCursor_, static_cast<size_t>(copied));
    buffer[copied] = '\0';
    recordCursor_ = static_cast<int16_t>(recordCursor_ + stored + 1);
    return copied;
}

bool FileObj::GetStringValue(std::string* out) {
    if (out == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t n = NextStringLength();
    if (n < 0) {
        return false;
    }
    // One byte more than the text, because GetString also stores a terminator; with that room it
    // cuts nothing. The extra byte is dropped again before *out is changed.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    if (GetString(text.data(), n + 1) != n) {
        return false;
    }
    text.resize(static_cast<size_t>(n));
    *out = std::move(text);
    return true;
}

// Starts over in the buffer that reading uses too, so a record that was read or left unfinished
// there is lost.
bool FileObj::BeginRecord(uint8_t type) {
    if (!recordBuffer_) {
        ZASSERT_FAILED();
        return false;
    }
    recordType_ = type;
    recordCursor_ = 0;
    recordLength_ = 0;
    return true;
}

bool FileObj::PutBytes(const void* bytes, int32_t count) {
    // A record that outgrows its buffer is the writer's error, hence an internal failure here,
    // unlike in GetBytes. Nothing is stored in part.
    if (!recordBuffer_ || recordLength_ < 0 || recordCapacity_ - recordLength_ < count) {
        ZASSERT_FAILED();
        return false;
    }
    std::memcpy(recordBuffer_.get() + recordLength_, bytes, static_cast<size_t>(count));
    recordLength_ = static_cast<int16_t>(recordLength_ + count);
    return true;
}

bool FileObj::PutByte(uint8_t value) {
    return PutBytes(&value, 1);
}

bool FileObj::PutInt16(int16_t value) {
    // Unsigned, so that the shift works on plain bits: -2 is 0xFFFE and is stored as FE FF, which
    // GetInt16Checked turns back into -2.
    const auto v = static_cast<uint16_t>(value);
    const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    return PutBytes(b, 2);
}

bool FileObj::PutInt32(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                          static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    return PutBytes(b, 4);
}

bool FileObj::PutFloat(float value) {
    uint32_t v;
    // Keeps the exact bit pattern, which GetFloat restores; a cast would convert the value.
    std::memcpy(&v, &value, 4);
    return PutInt32(static_cast<int32_t>(v));
}

bool FileObj::PutDouble(double value) {
    uint64_t v;
    std::memcpy(&v, &value, 8);
    uint8_t b[8];
    // Lowest byte first, the order that GetDouble undoes.
    for (int i = 0; i < 8; ++i) {
        b[i] = static_cast<uint8_t>(v >> (8 * i));
    }
    return PutBytes(b, 8);
}

bool FileObj::PutString(const char* text) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The terminator is stored as well, since NextStringLength finds the end by it. Record lengths
    // are int16_t, so 32766 characters is the limit even before the record's capacity is checked.
    const size_t n = std::strlen(text) + 1;
    if (n > 32767) {
        ZASSERT_FAILED();
        return false;
    }
    return PutBytes(text, static_cast<int32_t>(n));
}

// Moves the finished record into the block, where records are never split. A block is written only
// when the next record does not fit, so after the last record its block is still in memory.
bool FileObj::EndRecord() {
    if (!blockBuffer_ || !recordBuffer_ || recordLength_ < 0) {
        ZASSERT_FAILED();
        return false;
    }
    // First use of the block: records start at its beginning.
    if (blockPosition_ == -1) {
        blockPosition_ = 0;
    }
    // One byte stays free behind the record for an end marker. At position 4080 of a 4096-byte
    // block, 12 bytes of contents fit (15 of 15 free), while 13 make the block go out first.
    if (recordLength_ + kRecordHeader > blockSize_ - blockPosition_ - 1) {
        if (!WriteBlock()) {
            return false;
        }
    }
    // Header and spare byte take 4, so a longer record would not fit even into an empty block.
    if (recordLength_ > blockSize_ - 4) {
        ZASSERT_FAILED();
        return false;
    }
    if (blockPosition_ < 0 || recordLength_ + kRecordHeader > blockSize_ - blockPosition_ - 1) {
        ZASSERT_FAILED();  // the medium did not empty the block
        return false;
    }
    uint8_t* p = blockBuffer_.get() + blockPosition_;
    const auto len = static_cast<uint16_t>(recordLength_);
    p[0] = recordType_;
    p[1] = static_cast<uint8_t>(len);
    p[2] = static_cast<uint8_t>(len >> 8);
    std::memcpy(p + kRecordHeader, recordBuffer_.get(), len);
    blockPosition_ = static_cast<int16_t>(blockPosition_ + kRecordHeader + len);
    return true;
}

// The mark is a record without contents, 3 bytes in the block.
bool FileObj::WriteEndRecord() {
    return BeginRecord(kListEnd) && EndRecord();
}

// For a reader handed a stream whose current record should be its own: the record must be already
// loaded but not yet read from.
bool IsOwnRecord(FileObj* stream, uint8_t type) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    return stream->GetRecordType() == type;
}

// Runs the cursor to the end of the current record, so its remaining values can no longer be got;
// the next record is only looked at.
uint8_t PeekTypeAfterRecord(FileObj* stream) {
    uint8_t byte = 0;
    while (stream->GetByte(&byte)) {
    }
    return stream->PeekType();
}

// Stops in front of the section marker, so that ReadSectionCode can take it next. Running out of
// data also gives true, so only damage makes the result false.
bool SkipToNextSection(FileObj* stream) {
    for (;;) {
        const uint8_t next = PeekTypeAfterRecord(stream);
        if (next == FileObj::kSectionMarker || next == FileObj::kAnyType) {
            return !stream->IsDamaged();
        }
        // With kAnyType no type is refused, so a false here means the end of the data or damage.
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return !stream->IsDamaged();
        }
    }
}
