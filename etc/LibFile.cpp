// The library file's opening, its name look-ups and the reading of stored streams.
#define ZASSERT_SOURCE "etc/LibFile"
#include "etc/LibFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cmn/database/MorvelObj.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibFiles.h"
#include "etc/IsamFile.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Each row holds a kind's name key, identifier key and block key, then the record type SeekRecord
// asks for first. A component is thus named under key 9, listed by identifier under 8 and streamed
// under 7, and its stream opens with record type 12. The nine key numbers differ, which lets the
// three kinds share one file. Entries already stored are found by these numbers, so changing one
// hides them.
constexpr LibFile::KindKeys kComponentKeys{9, 8, 7, 12};
constexpr LibFile::KindKeys kPatternKeys{3, 2, 1, 17};
constexpr LibFile::KindKeys kSymbolKeys{6, 5, 4, 28};

// blockKey_ starts at 0, which is no kind's block key, so ReadBlock and WriteBlock refuse to run
// until SeekRecord or StoreRecord has chosen a kind.
bool IsBlockKey(int32_t key) {
    return key == kComponentKeys.blockKey || key == kPatternKeys.blockKey ||
           key == kSymbolKeys.blockKey;
}

// The key the engine found, as text: stored keys end with their zero, but a damaged file's
// need not, so the copy stops at the longest key.
std::string FoundKey(const IsamControlBlock& cb) {
    // Without a key the text is empty. ReadBlock then sees a mismatch with its identifier and ends
    // the stream.
    if (cb.keyValue == nullptr) {
        return {};
    }
    const void* end = std::memchr(cb.keyValue, 0, kIsamMaxKeyLength);
    const size_t length = end != nullptr
                              ? static_cast<size_t>(static_cast<const uint8_t*>(end) - cb.keyValue)
                              : static_cast<size_t>(kIsamMaxKeyLength);
    return std::string(reinterpret_cast<const char*>(cb.keyValue), length);
}

}  // namespace

// The answer points at a constant that lives as long as the program, so callers may keep it and
// must not free it.
const LibFile::KindKeys* LibFile::KeysOf(int32_t kind) {
    switch (kind) {
        case kComponent:
            return &kComponentKeys;
        case kPattern:
            return &kPatternKeys;
        case kSymbol:
            return &kSymbolKeys;
        default:
            return nullptr;
    }
}

bool LibFile::IsOfKind(int32_t kind, const MorvelObj& object) {
    const int32_t code = object.GetKind();
    return code == kind || (kind == kComponent && code == ObjKind::kCmpInst);
}

LibFile::LibFile() {
    // Objects read from a library keep no ids of a design.
    SetObjectIdsValid(false);
}

LibFile::~LibFile() {
    if (IsOpen()) {
        Close();
    }
}

// A path set while a file is open leaves that file open as it is; the new path serves the next
// Open.
bool LibFile::SetPath(const char* path) {
    if (path == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    path_ = path;
    return true;
}

// The full length is answered even when the copy is cut: a path of 10 characters with size 5
// stores 4 characters and a zero and answers 10. An answer of size or more therefore means a cut
// copy.
int32_t LibFile::GetPath(char* buffer, int32_t size) const {
    if (buffer == nullptr || size < 1 || path_.empty()) {
        return 0;
    }
    const size_t copied = std::min(path_.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, path_.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int32_t>(path_.size());
}

bool LibFile::Open(const char* path, int32_t mode) {
    errno = 0;
    if (mode == kClosed || IsOpen()) {
        ZASSERT_FAILED();
        return false;
    }
    // The engine is asked for access 2 to write and 1 to read. kWrite is folded into kReadWrite,
    // so the checks below and mode_ need not tell the two apart.
    int32_t access = 2;
    if (mode == kWrite) {
        mode = kReadWrite;
    } else if (mode == kRead) {
        access = 1;
    }
    if (path != nullptr && !SetPath(path)) {
        return false;
    }
    if (path_.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    const bool exists = FileExists(path_.c_str(), true);
    // An existing file must be writable for a writing mode, and a missing one is refused for
    // reading. A missing file in a writing mode passes and is created further down.
    if (exists ? mode == kReadWrite && !IsWritableFile(path_.c_str(), true) : mode == kRead) {
        return false;
    }
    // The buffers are made at the first Open and found again by later ones, since Close does not
    // release them.
    if (blockBuffer_ == nullptr && !SetBuffers(kBufferSize, kBufferSize)) {
        return false;
    }
    // The control block stays local until every step has succeeded, so a failed Open leaves cb_
    // null and IsOpen false.
    auto cb = std::make_unique<IsamControlBlock>();
    int32_t result = 0;
    if (exists) {
        // A read-only look first: it meets a damaged file before the writing opening does. An
        // update cut short is no damage to a writing opening, which rolls it back.
        result = IsamOpen(cb.get(), path_.c_str(), 'S', 1, nullptr);
        if (result == kIsamOk) {
            IsamClose(cb.get());
        }
        if (result == kIsamOk || (result == kIsamInterrupted && access == 2)) {
            result = IsamOpen(cb.get(), path_.c_str(), 'S', access, nullptr);
        }
        if (result == kIsamOk) {
            // Zeroed first, so that a header shorter than 100 bytes does not end in bytes of a
            // file opened earlier.
            std::memset(header_, 0, sizeof header_);
            const int32_t read = IsamReadHeader(cb.get(), header_, kHeaderSize);
            // A header shorter or longer than ours still opens: its first bytes are kept.
            if (read != kIsamOk && read != kIsamHeaderTooSmall) {
                IsamClose(cb.get());
                result = read;
            }
        }
    } else {
        result = IsamCreate(cb.get(), path_.c_str(), 'S', 1, nullptr);
        if (result == kIsamOk) {
            std::memset(header_, 0, sizeof header_);
            const bool loaded = LoadStringToBuffer(kHeaderTextId, reinterpret_cast<char*>(header_),
                                                   kHeaderSize);
            ZASSERT(loaded);
            result = IsamWriteHeader(cb.get(), header_, kHeaderSize);
            if (result != kIsamOk) {
                IsamClose(cb.get());
            }
        }
    }
    if (result != kIsamOk) {
        errno = result;
        return false;
    }
    cb_ = std::move(cb);
    ClearDamage();
    blockPosition_ = -1;
    mode_ = mode;
    state_ = kIdle;
    return true;
}

// A stream still being written is ended first, while the control block exists, because EndWrite
// stores the last block and commits. An update still open after that is rolled back. Close answers
// true whatever EndWrite answered, so a caller who needs the outcome of a store calls EndWrite
// first.
bool LibFile::Close() {
    if (!IsOpen()) {
        return false;
    }
    if (state_ == kWriting) {
        EndWrite();
    }
    errno = 0;
    if (updateOpen_) {
        FinishUpdate(false);
    }
    IsamClose(cb_.get());
    cb_.reset();
    blockPosition_ = 0;
    mode_ = kClosed;
    state_ = kIdle;
    return true;
}

// The search asks for sequence 0 and leaves judging the result to the caller. The local buffer
// starts as zeros, so a search that finds nothing gives an empty identifier. The member
// identifier_ is not touched here; SeekRecord and StoreRecord fill it themselves.
int32_t LibFile::FindName(int32_t nameKey, const char* name, char* identifier) {
    char found[kIdentifierSize] = {};
    const int32_t result =
        IsamFindKey(cb_.get(), nameKey, name, 0, found, kIdentifierSize - 1);
    if (identifier != nullptr) {
        std::memcpy(identifier, found, kIdentifierSize);
        identifier[kIdentifierSize - 1] = '\0';
    }
    return result;
}

bool LibFile::HasRecord(int32_t kind, const char* name) {
    errno = 0;
    const KindKeys* keys = KeysOf(kind);
    if (keys == nullptr || name == nullptr || !IsOpen()) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t result = FindName(keys->nameKey, name, nullptr);
    if (result == kIsamOk || result == kIsamFoundHigherSequence) {
        return true;
    }
    // Landing on a higher key means the name is absent, just as not found does, and both become 1.
    // CopyRecord depends on that 1 to tell a free name from a failed search.
    errno = result == kIsamFoundHigherKey || result == kIsamNotFound ? 1 : result;
    return false;
}

// No name is passed in for the next step: the place in the walk is kept by the control block, so a
// walk begins with first set. The entry's data is the identifier, which is dropped; the name
// itself is the key the engine found.
int32_t LibFile::NextName(bool first, int32_t kind, char* buffer, int32_t size) {
    errno = 0;
    const KindKeys* keys = KeysOf(kind);
    if (keys == nullptr || buffer == nullptr || size < 1 || !IsOpen()) {
        ZASSERT_FAILED();
        return 0;
    }
    char identifier[kIdentifierSize];
    const int32_t result = first ? IsamFirstKey(cb_.get(), keys->nameKey, identifier,
                                                kIdentifierSize - 1)
                                 : IsamNextKey(cb_.get(), keys->nameKey, identifier,
                                               kIdentifierSize - 1);
    if (result != kIsamOk) {
        errno = first || result == kIsamNotFound ? 1 : result;
        return 0;
    }
    const std::string name = FoundKey(*cb_);
    const size_t copied = std::min(name.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, name.data(), copied);
    buffer[copied] = '\0';
    // The name "R10" with size 3 stores "R1" and answers 4; an answer above size tells the caller
    // that the name was cut.
    return static_cast<int32_t>(name.size() + 1);
}

int32_t LibFile::FirstRecordName(int32_t kind, char* buffer, int32_t size) {
    return NextName(true, kind, buffer, size);
}

int32_t LibFile::NextRecordName(int32_t kind, char* buffer, int32_t size) {
    return NextName(false, kind, buffer, size);
}

// Looks the name up to get its identifier, then lets the object read itself from the blocks under
// that identifier. It must start from the idle state, as one stream state and one block buffer
// serve reading and writing alike.
bool LibFile::SeekRecord(int32_t kind, const char* name, MorvelObj* object) {
    const KindKeys* keys = KeysOf(kind);
    if (!IsOpen() || state_ != kIdle || name == nullptr || object == nullptr || keys == nullptr ||
        !IsOfKind(kind, *object)) {
        ZASSERT_FAILED();
        return false;
    }
    errno = 0;
    blockPosition_ = -1;
    ClearDamage();
    char identifier[kIdentifierSize];
    const int32_t result = FindName(keys->nameKey, name, identifier);
    if (result == kIsamFoundHigherKey || result == kIsamNotFound) {
        errno = 1;
        return false;
    }
    if (result != kIsamOk && result != kIsamFoundHigherSequence) {
        errno = result;
        return false;
    }
    // ReadBlock works from these four fields, so they are set before the first record is asked
    // for. kLookedUp makes its first call search for the block instead of stepping to a next one.
    std::memcpy(identifier_, identifier, kIdentifierSize);
    sequence_ = 0;
    state_ = kLookedUp;
    blockKey_ = keys->blockKey;
    ReadRecord(keys->firstRecordType);
    const bool read = object->Read(this);
    // Reset whether or not the object could be read, otherwise the next SeekRecord or WriteRecord
    // would be refused.
    state_ = kIdle;
    return read;
}

bool LibFile::ReadBlock() {
    if (!IsBlockKey(blockKey_) || (state_ != kLookedUp && state_ != kReading)) {
        ZASSERT_FAILED();
        return false;
    }
    if (!IsOpen() || blockBuffer_ == nullptr || identifier_[0] == '\0') {
        return false;
    }
    // SeekRecord leaves the count at 0, so the first search is for block 1, the number WriteBlock
    // gives the first block it stores.
    ++sequence_;
    int32_t result = 0;
    if (state_ == kLookedUp) {
        result = IsamFindKey(cb_.get(), blockKey_, identifier_, sequence_, blockBuffer_.get(),
                             blockSize_);
    } else {
        result = IsamNextKey(cb_.get(), blockKey_, blockBuffer_.get(), blockSize_);
    }
    // Stepping along the key runs on from the object's last block into those of another
    // identifier. The comparison of the found key with identifier_ is what ends the stream there.
    if ((result == kIsamOk || result == kIsamFoundHigherSequence) &&
        StrCompareNoCase(FoundKey(*cb_).c_str(), identifier_) == 0) {
        // Bytes past the stored block end it, so a block cut short reads as one.
        const int32_t got = std::clamp(cb_->dataLength, 0, static_cast<int32_t>(blockSize_));
        std::memset(blockBuffer_.get() + got, kEndOfBlock, blockSize_ - got);
        blockPosition_ = 0;
        state_ = kReading;
        return true;
    }
    // Running into another identifier's blocks is a normal end and leaves errno at 0; other
    // results are passed on for the caller to judge.
    errno = result == kIsamOk || result == kIsamFoundHigherSequence ? 0 : result;
    return false;
}

bool LibFile::WriteBlock() {
    if (!IsBlockKey(blockKey_) || state_ != kWriting) {
        ZASSERT_FAILED();
        return false;
    }
    if (!IsOpen()) {
        return false;
    }
    if (blockBuffer_ == nullptr || blockSize_ < 1) {
        ZASSERT_FAILED();
        return false;
    }
    // Nothing has been gathered, so nothing is stored and the call succeeds. This lets EndWrite
    // call here even when the last block has just gone out.
    if (blockPosition_ <= 0) {
        return true;
    }
    // One byte must stay free for the end mark: in a 4096-byte buffer the position may be 4095 at
    // most.
    if (blockPosition_ >= blockSize_) {
        ZASSERT_FAILED();
        return false;
    }
    // With 300 bytes gathered the mark goes to index 300 and 301 bytes are stored.
    blockBuffer_[blockPosition_] = kEndOfBlock;
    ++sequence_;
    const int32_t result = IsamWriteEntry(cb_.get(), blockKey_, identifier_, sequence_,
                                          blockBuffer_.get(), blockPosition_ + 1);
    if (result != kIsamOk) {
        errno = result;
        return false;
    }
    std::memset(blockBuffer_.get(), 0, blockSize_);
    blockPosition_ = 0;
    state_ = kWriting;
    return true;
}
