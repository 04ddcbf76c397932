// The calls of the indexed-file engine: opening, creating and closing, finds, writes and deletes
// inside read and update brackets, the user header, unique numbers and record locks.
#include "etc/IsamFileInternal.h"

#include <cerrno>
#include <unistd.h>

// Provides the calls that work on an indexed file through a control block. A typical call checks
// the block and its arguments, does its work between the begin and end of a read or update
// bracket, and passes its result through Finish, which stores it in the block. Opening takes the
// sharing locks, claims a user slot unless the file is held alone, and restores from the journal
// when a marker shows an interrupted update. Cursors, record locks and nesting counts stay in the
// block between calls, so deleting the current record needs an earlier find or step and, in a
// shared opening, usually a lock.
IsamControlBlock::IsamControlBlock() {
    for (auto& state : recordLock) state = 'U';
}

// Runs before the members are destroyed, so DropFile still finds the open file in the block.
IsamControlBlock::~IsamControlBlock() {
    if (file) isam::DropFile(this);
}

namespace isam {

// Null, a block without its eight marks and a closed block all give false, so the public calls
// need no null test of their own before using this.
bool IsOpen(const IsamControlBlock* cb) {
    return cb != nullptr && cb->markV == 'V' && cb->markA == 'A' && cb->markL == 'L' &&
           cb->markI == 'I' && cb->markD == 'D' && cb->markA2 == 'A' && cb->markT == 'T' &&
           cb->markE == 'E' && cb->openState == 'O' && cb->file != nullptr;
}

// An error held in the block takes precedence over the call's own result and is cleared here, so
// it is reported once. Null is accepted because callers come here straight after IsOpen has
// refused a block.
int32_t Finish(IsamControlBlock* cb, int32_t result) {
    if (cb == nullptr) return result;
    if (cb->heldError != 0) {
        result = cb->heldError;
        cb->heldError = 0;
    }
    cb->lastResult = result;
    return result;
}

namespace {

// Brings the block back to closed, whether or not a file was open. DropFile must run before the
// file object is destroyed. The path is kept, and IsamCreate still uses it after a reset to remove
// a failed file.
void ResetBlock(IsamControlBlock* cb) {
    if (cb->file) DropFile(cb);
    cb->file.reset();
    cb->openState = 'C';
    cb->updateLock = 'U';
    cb->readLockState = 0;
    cb->readNesting = 0;
    cb->updateNesting = 0;
    cb->outerUpdates = 0;
    cb->userSlot = -1;
    cb->headerChanged = false;
    cb->internalKey20 = false;
    for (auto& c : cb->cursors) c.reset();
    for (auto& state : cb->recordLock) state = 'U';
    for (auto& s : cb->segments) s = nullptr;
}

// The sharing letter as byte-range locks held for the whole opening: every opening shares 1012,
// writing openings share 1013; D holds 1013 alone, E holds both alone.
bool TakeShareLocks(IsamControlBlock* cb, char letter) {
    // Two shared writers can coexist because both share the second byte. A writer opening with D
    // is refused while another writer is open, but readers do not stand in its way, as they hold
    // only the first byte. A false return can leave the first lock held; IsamOpen then retries
    // alone or drops the file.
    const bool writing = cb->access == 2;
    if (letter == 'E') {
        return LockByte(cb, kShareByte, 1, true, false) &&
               LockByte(cb, kWriteShareByte, 1, true, false);
    }
    if (!LockByte(cb, kShareByte, 1, false, false)) return false;
    if (letter == 'D' && writing) return LockByte(cb, kWriteShareByte, 1, true, false);
    if (writing) return LockByte(cb, kWriteShareByte, 1, false, false);
    return true;
}

// Needs the header already read, because each descriptor is compared with the key type the file
// has. Without descriptors, keys 1 to 14 must all be of type 0. The list ends at key number 0 or
// after kIsamKeys entries.
int32_t CheckKeyDescriptors(IsamControlBlock* cb, const IsamKeyDescriptor* keys) {
    if (keys == nullptr) {
        for (int k = 1; k <= 14; ++k)
            if (KeyType(cb, k) != 0) return kIsamBadKeyType;
        return kIsamOk;
    }
    for (int i = 0; i < kIsamKeys && keys[i].keyNumber != 0; ++i) {
        const IsamKeyDescriptor& d = keys[i];
        if (d.keyNumber < 1 || d.keyNumber >= 16) return kIsamBadKeyNumber;
        if (d.keyType < 0 || d.keyType > 20 || d.keyType != KeyType(cb, d.keyNumber))
            return kIsamBadKeyType;
        if (d.segments != nullptr) {
            int n = 0;
            // A first byte of 31 ends the segment list; otherwise its low five bits must not
            // exceed 20. The scan stops at 244 entries, so a list without an end mark is refused,
            // as is an empty one.
            while (n < 244 && d.segments[n].bytes[0] != 31) {
                if ((d.segments[n].bytes[0] & 0x1F) > 20) return kIsamBadSegments;
                ++n;
            }
            if (n < 1 || n > 243) return kIsamBadSegments;
            // Only the pointer is kept, so the caller's segment array must outlive the opening.
            cb->segments[d.keyNumber] = d.segments;
        }
    }
    return kIsamOk;
}

// The reset comes first so that the block is already closed when the result is stored in it.
int32_t FailOpen(IsamControlBlock* cb, int32_t rc) {
    ResetBlock(cb);
    return Finish(cb, rc);
}

bool ValidKeyNumber(int32_t keyNumber) { return keyNumber >= 1 && keyNumber <= kIsamKeys; }

int32_t KeyLength(IsamControlBlock* cb, int32_t keyNumber, const void* key) {
    return StoredKeyLength(cb, keyNumber, static_cast<const uint8_t*>(key));
}

// Runs `body` inside a read bracket.
template <typename Body>
int32_t InRead(IsamControlBlock* cb, Body body) {
    int32_t rc = BeginRead(cb);
    // An interrupted update is passed on as such; other failures to begin are reported as a lock
    // failure.
    if (rc != kIsamOk) return rc == kIsamInterrupted ? rc : kIsamLockFailed;
    rc = body();
    const int32_t end = EndRead(cb);
    // The bracket is closed whatever the body returned. A failing end replaces a zero or positive
    // result but not a negative one: 1 gives way to the end's error, while -1 stays.
    return rc == kIsamOk || rc > 0 ? (end != kIsamOk ? end : rc) : rc;
}

template <typename Body>
int32_t InUpdate(IsamControlBlock* cb, Body body) {
    // EndUpdate runs even when the body fails, so the nesting stays balanced, and a nonzero result
    // of the body is kept over that of the end. Within an update begun by the caller this bracket
    // is just an inner one.
    int32_t rc = BeginUpdate(cb);
    if (rc != kIsamOk) return rc;
    rc = body();
    const int32_t end = EndUpdate(cb);
    return rc == kIsamOk ? end : rc;
}

}  // namespace

}  // namespace isam

using namespace isam;

// Works in two steps, each under the update byte when the file is shared. The first reads the
// header and claims a user slot; the second looks for the marker of an interrupted update,
// restores if needed and checks the keys. Once the file object exists, failures go through
// FailOpen, which leaves the block closed.
int32_t IsamOpen(IsamControlBlock* cb, const char* path, char sharing, int32_t access,
                 const IsamKeyDescriptor* keys) {
    if (cb == nullptr || path == nullptr) return kIsamNotOpen;
    ResetBlock(cb);
    cb->path = path;
    if (EnsureCache() != kIsamOk) return Finish(cb, kIsamNoMemory);
    cb->file.reset(new (std::nothrow) IsamOpenFile);
    if (!cb->file) return Finish(cb, kIsamNoMemory);
    IsamOpenFile& f = *cb->file;
    f.id = NextOwnerId();
    // Anything other than 2 opens for reading.
    cb->access = access == 2 ? 2 : 1;
    int err = f.file.Open(cb->path, plat::LockedFile::Mode::ReadWrite);
    f.writableHandle = err == 0;
    // Only a reader may fall back to a read-only handle, and only when permissions or a read-only
    // file system refused the first try. Other errors are reported as not found, with the system's
    // code in lastIoError.
    if (err != 0 && cb->access == 1 && (err == EACCES || err == EROFS || err == EPERM))
        err = f.file.Open(cb->path, plat::LockedFile::Mode::ReadOnly);
    if (err != 0) {
        cb->lastIoError = err;
        return FailOpen(cb, kIsamNotFound);
    }
    cb->sharing = sharing == 'E' || sharing == 'D' ? sharing : 'S';
    // D keeps other writers out for a writer, so for a reader it becomes plain sharing.
    if (cb->sharing == 'D' && cb->access == 1) cb->sharing = 'S';
    if (!TakeShareLocks(cb, cb->sharing)) {
        // A shared opening that is refused tries once alone.
        if (cb->sharing == 'E' || !TakeShareLocks(cb, 'E')) return FailOpen(cb, kIsamNotFound);
        cb->sharing = 'E';
    }
    cb->openState = 'O';
    const bool shared = !Exclusive(cb);
    auto takeUpdate = [&]() {
        // An opening that holds the file alone has nobody to keep out and skips the update byte.
        if (!shared) return true;
        if (!LockByte(cb, kUpdateByte, 1, true, true)) return false;
        cb->updateLock = 'L';
        return true;
    };
    auto releaseUpdate = [&]() {
        if (shared && cb->updateLock == 'L') UnlockByte(cb, kUpdateByte, 1);
        cb->updateLock = 'U';
    };
    if (!takeUpdate()) return FailOpen(cb, kIsamLockFailed);
    int32_t rc = ReadHeader(cb);
    if (rc == kIsamOk && shared) rc = ClaimUserSlot(cb);
    cb->updateMode = shared ? 1 : 3;
    // The byte is given up before the result is tested, so a failed first step does not leave it
    // locked.
    releaseUpdate();
    if (rc != kIsamOk) return FailOpen(cb, rc);

    if (!takeUpdate()) return FailOpen(cb, kIsamLockFailed);
    bool marker = false;
    rc = ReadMarker(cb, marker);
    if (rc == kIsamOk && marker) {
        // Restoring writes to the file, so a reader can only report the interrupted update and
        // leave the repair to a writer.
        if (cb->access != 2) {
            rc = kIsamInterrupted;
        } else if (shared && !LockByte(cb, kReadBase, kIsamUserSlots, true, true)) {
            rc = kIsamLockFailed;
        } else {
            // In a shared opening the whole range of read slots is locked by now, so no reader is
            // in the middle of a read while blocks are put back.
            StartUpdateState(cb);
            rc = RestoreFromJournal(cb);
            f.updateOpen = false;
            if (shared) UnlockByte(cb, kReadBase, kIsamUserSlots);
        }
    }
    // A journal without the marker is what a writer left before its first change or after its
    // last: nothing to restore. No writer runs while the update byte is held.
    if (rc == kIsamOk && !marker && cb->access == 2) ::unlink(JournalPath(cb->path).c_str());
    // Comes after the restore, so the key types are compared with the header as it then stands.
    if (rc == kIsamOk) rc = CheckKeyDescriptors(cb, keys);
    releaseUpdate();
    if (rc == kIsamOk && shared && cb->access == 2) rc = RemoveSlotLocks(cb);
    if (rc != kIsamOk) return FailOpen(cb, rc);
    return Finish(cb, kIsamOk);
}

// Builds an empty file while holding it alone, closes it and opens it again through IsamOpen with
// the sharing asked for. An existing file is never overwritten: the creation fails with
// kIsamFileExists. Once the file has been created, a failure removes it again.
int32_t IsamCreate(IsamControlBlock* cb, const char* path, char sharing, int32_t byteOrderType,
                   const IsamKeyDescriptor* keys) {
    if (cb == nullptr || path == nullptr) return kIsamNotOpen;
    ResetBlock(cb);
    if (byteOrderType < 1 || byteOrderType > 3) return Finish(cb, kIsamBadByteOrder);
    IsamHeaderFields h;
    // Only type 2 sets big-endian order; 1 and 3 both leave it off.
    h.bigEndian = byteOrderType == 2;
    h.changeCounter = 1;
    // The empty tree is a single root in block 0, so the next new block is 1. A free list head of
    // -1 means that there are no free blocks.
    h.roots[0] = 0;
    h.heights[0] = 1;
    h.nextNewBlock = 1;
    h.nextNumber = 1;
    h.blocksPresent = 0;
    h.freeHead = -1;
    h.keyTypes[20] = 2;
    // Descriptors are checked before anything is created, so a bad one leaves no file behind.
    for (int i = 0; keys != nullptr && i < kIsamKeys && keys[i].keyNumber != 0; ++i) {
        if (keys[i].keyNumber < 1 || keys[i].keyNumber > 15) return Finish(cb, kIsamBadKeyNumber);
        if (keys[i].keyType < 0 || keys[i].keyType > 20) return Finish(cb, kIsamBadKeyType);
        h.keyTypes[keys[i].keyNumber] = static_cast<uint8_t>(keys[i].keyType);
    }
    if (EnsureCache() != kIsamOk) return Finish(cb, kIsamNoMemory);
    cb->path = path;
    cb->file.reset(new (std::nothrow) IsamOpenFile);
    if (!cb->file) return Finish(cb, kIsamNoMemory);
    IsamOpenFile& f = *cb->file;
    f.id = NextOwnerId();
    const int err = f.file.Open(cb->path, plat::LockedFile::Mode::CreateNew);
    if (err != 0) {
        cb->lastIoError = err;
        return FailOpen(cb, err == EEXIST ? kIsamFileExists : kIsamNotFound);
    }
    f.writableHandle = true;
    cb->sharing = 'E';
    cb->access = 2;
    cb->updateMode = 0;
    cb->openState = 'O';
    cb->header = h;
    TakeShareLocks(cb, 'E');
    auto fail = [&](int32_t rc) {
        // The block lets go of the file before the path is unlinked.
        ResetBlock(cb);
        ::unlink(cb->path.c_str());
        return Finish(cb, rc);
    };
    uint8_t zero[kBlockSize] = {};
    if (f.file.WriteAt(zero, kBlockSize, 0) != kBlockSize) return fail(kIsamWriteFailed);
    // Block b lies after the header, at kBlockSize times b + 1. The root image below therefore
    // goes to offset kBlockSize, which is block 0, as roots[0] says.
    for (int32_t b = 0; b < 3; ++b)
        if (f.file.WriteAt(zero, kBlockSize, int64_t(kBlockSize) * (b + 1)) != kBlockSize)
            return fail(kIsamWriteFailed);
    cb->header.blocksPresent = 3;
    Node root;
    root.Clear(0);
    uint8_t image[kBlockSize];
    if (PackNode(root, image, h.bigEndian) != kIsamOk ||
        f.file.WriteAt(image, kBlockSize, kBlockSize) != kBlockSize)
        return fail(kIsamWriteFailed);
    // The header is written after the blocks it describes, and Sync must succeed before the file
    // is opened again.
    if (WriteHeader(cb) != kIsamOk || !f.file.Sync()) return fail(kIsamWriteFailed);
    // The exclusive hold has to end here, or the opening that follows would meet this block's own
    // locks.
    ResetBlock(cb);
    const int32_t rc = IsamOpen(cb, path, sharing, 2, keys);
    if (rc != kIsamOk) {
        ::unlink(path);
        return Finish(cb, rc);
    }
    return Finish(cb, kIsamOk);
}

// Closes the file and resets the block whatever the outcome, so even after an error the block must
// be opened again before use.
int32_t IsamClose(IsamControlBlock* cb) {
    if (!IsOpen(cb)) return Finish(cb, kIsamNotOpen);
    int32_t rc = kIsamOk;
    const bool writing = cb->access == 2;
    // An outer update still open ends with the close.
    const int32_t begin = writing ? BeginUpdate(cb, false) : BeginRead(cb);
    if (begin == kIsamOk) {
        // Record locks are given up first, while the file is still open.
        for (int k = 1; k <= kIsamKeys; ++k)
            if (cb->cursors[k]) ReleaseRecordLock(cb, k);
        if (writing) {
            // The close's own bracket comes on top of those left open: with two outer updates,
            // nesting stands at 3 and all three are ended. They are committed unless an earlier
            // IsamEndUpdate asked to abort. The first error is kept.
            while (cb->updateNesting > 0) {
                const int32_t end = EndUpdate(cb, !cb->file->abortUpdate);
                if (rc == kIsamOk) rc = end;
            }
        } else {
            EndRead(cb);
        }
        // An error from ending the updates becomes one code for the caller, while a failure to
        // begin is returned unchanged.
        if (rc != kIsamOk) rc = kIsamWriteAtClose;
    } else {
        rc = begin;
    }
    cb->file->file.Close();
    ResetBlock(cb);
    return Finish(cb, rc);
}

int32_t IsamFindKey(IsamControlBlock* cb, int32_t keyNumber, const void* keyValue, int32_t sequence,
                    void* data, int32_t size) {
    if (!IsOpen(cb)) return Finish(cb, kIsamNotOpen);
    if (!ValidKeyNumber(keyNumber)) return Finish(cb, kIsamBadArgument);
    const int32_t keyLength = KeyLength(cb, keyNumber, keyValue);
    if (keyLength < 0) return Finish(cb, kIsamBadArgument);
    // Moving to another record gives up the lock on the one this key stood on.
    ReleaseRecordLock(cb, keyNumber);
    cb->keyNumber = keyNumber;
    cb->data = data;
    uint8_t key[256];
    // The search uses a copy, so keyValue may lie inside the buffer that receives the record.
    std::memcpy(key, keyValue, keyLength);
    return Finish(cb, InRead(cb, [&] {
        return FindRecord(cb, keyNumber, key, keyLength, sequence, data, size);
    }));
}

namespace {

// First or next record of a key, inside a read bracket.
int32_t StepKey(IsamControlBlock* cb, int32_t keyNumber, void* data, int32_t size, bool first) {
    if (!IsOpen(cb)) return Finish(cb, kIsamNotOpen);
    if (!ValidKeyNumber(keyNumber)) return Finish(cb, kIsamBadArgument);
    // As with a find, a lock on the record being left does not survive the step.
    ReleaseRecordLock(cb, keyNumber);
    cb->keyNumber = keyNumber;
    cb->data = data;
    return Finish(cb, InRead(cb, [&] {
        return first ? FirstRecord(cb, keyNumber, data, size) : NextRecord(cb, keyNumber, data, size);
    }));
}

}  // namespace

int32_t IsamFirstKey(IsamControlBlock* cb, int32_t keyNumber, void* data, int32_t size) {
    return StepKey(cb, keyNumber, data, size, true);
}

int32_t IsamNextKey(IsamControlBlock* cb, int32_t keyNumber, void* data, int32_t size) {
    return StepKey(cb, keyNumber, data, size, false);
}

// Stays on the same record, so unlike a find or a step it does not release the record lock.
int32_t IsamReadCurrent(IsamControlBlock* cb, int32_t keyNumber, void* data, int32_t size) {
    if (!IsOpen(cb)) return Finish(cb, kIsamNotOpen);
    if (!ValidKeyNumber(keyNumber)) return Finish(cb, kIsamBadArgument);
    cb->keyNumber = keyNumber;
    cb->data = data;
    return Finish(cb, InRead(cb, [&] { return ReadCurrentRecord(cb, keyNumber, data, size); }));
}

namespace {

int32_t CheckWrite(IsamControlBlock* cb, int32_t keyNumber, const void* keyValue, int32_t length,
                   int32_t& keyLength) {
    // The open test must come first, since the later ones read through the block.
    if (!IsOpen(cb)) return kIsamNotOpen;
    if (cb->access != 2) return kIsamReadOnly;
    if (!ValidKeyNumber(keyNumber) || length < 0 || keyValue == nullptr) return kIsamBadArgument;
    keyLength = KeyLength(cb, keyNumber, keyValue);
    if (keyLength < 0) return kIsamBadArgument;
    // Every chunk repeats the key and has 244 bytes for key and data together. A key of 44 bytes
    // leaves 200 per chunk, so the limit is kIsamMaxChunks times 200.
    if (length > kIsamMaxChunks * (244 - keyLength)) return kIsamBadArgument;
    return kIsamOk;
}

// Writes a record in an update; `insertOnly` refuses a key value present with any sequence.
int32_t WriteEntry(IsamControlBlock* cb, int32_t keyNumber, const void* keyValue, int32_t sequence,
                   const void* data, int32_t length, bool insertOnly) {
    int32_t keyLength = 0;
    const int32_t rc = CheckWrite(cb, keyNumber, keyValue, length, keyLength);
    if (rc != kIsamOk) return Finish(cb, rc);
    uint8_t key[256];
    std::memcpy(key, keyValue, keyLength);
    return Finish(cb, InUpdate(cb, [&] {
        // The search and the write share one update bracket, so no other writer can add the key
        // between them. Results 0 and 1 both mean that the key value exists and give -1; a result
        // of -1 means it is free, and anything lower is an error passed on.
        if (insertOnly) {
            const int32_t found = FindRecord(cb, keyNumber, key, keyLength, 0, nullptr, 0);
            if (found == 0 || found == 1) return int32_t(-1);
            if (found < -1) return found;
        }
        return WriteRecord(cb, keyNumber, key, keyLength, sequence,
                           static_cast<const uint8_t*>(data), length, insertOnly ? 3 : 4);
    }));
}

}  // namespace

int32_t IsamWriteEntry(IsamControlBlock* cb, int32_t keyNumber, const void* keyValue,
                       int32_t sequence, const void* data, int32_t length) {
    return WriteEntry(cb, keyNumber, keyValue, sequence, data, length, false);
}

int32_t IsamInsertEntry(IsamControlBlock* cb, int32_t keyNumber, const void* keyValue,
                        int32_t sequence, const void* data, int32_t length) {
    return WriteEntry(cb, keyNumber, keyValue, sequence, data, length, true);
}

// Deletes the record the key's cursor stands on, so a find or step on the same key must have come
// before. In a shared opening the record must also be locked, except for keys 16, 18 and 20.
int32_t IsamDeleteCurrent(IsamControlBlock* cb, int32_t keyNumber) {
    if (!IsOpen(cb)) return Finish(cb, kIsamNotOpen);
    if (!ValidKeyNumber(keyNumber)) return Finish(cb, kIsamBadArgument);
    if (cb->access != 2) return Finish(cb, kIsamReadOnly);
    const bool lockFree = keyNumber == 16 || keyNumber == 18 || keyNumber == 20;
    if (!Exclusive(cb) && !lockFree && cb->recordLock[keyNumber] != 'L')
        return Finish(cb, kIsamDeleteUnlocked);
    IsamCursor* c = cb->cursors[keyNumber].get();
    // The cursor must stand on a record that was found through this very key and has not been
    // deleted since.
    if (c == nullptr || !c->onRecord || c->removed || c->foundKey != keyNumber)
        return Finish(cb, kIsamNotFound);
    return Finish(cb, InUpdate(cb, [&] {
        ReleaseRecordLock(cb, keyNumber);
        const bool stale = c->stale && !Exclusive(cb) && keyNumber != 20;
        // The cursor's position serves only while it is current and the last search was on this
        // key. Otherwise the record is searched again by its saved key and sequence. The key is
        // copied first because that search can move the cursor it comes from.
        if (stale || cb->file->lastSearchKey != keyNumber) {
            uint8_t key[256];
            std::memcpy(key, c->key, c->keyLength);
            return DeleteByKey(cb, keyNumber, key, c->keyLength, c->sequence);
        }
        return DeleteAtCursor(cb, keyNumber);
    }));
}

int32_t IsamDeleteKey(IsamControlBlock* cb, int32_t keyNumber, const void* keyValue,
                      int32_t sequence) {
    if (!IsOpen(cb)) return Finish(cb, kIsamNotOpen);
    if (cb->access != 2) return Finish(cb, kIsamReadOnly);
    if (!ValidKeyNumber(keyNumber) || keyValue == nullptr) return Finish(cb, kIsamBadArgument);
    const int32_t keyLength = KeyLength(cb, keyNumber, keyValue);
    if (keyLength < 0) return Finish(cb, kIsamBadArgument);
    uint8_t key[256];
    std::memcpy(key, keyValue, keyLength);
    return Finish(cb, InUpdate(cb, [&] {
        // Nobody else can hold a lock on a file opened alone, so the search and lock test are
        // needed only when sharing.
        if (Exclusive(cb)) return DeleteByKey(cb, keyNumber, key, keyLength, sequence);
        const int32_t found = FindRecord(cb, keyNumber, key, keyLength, sequence, nullptr, 0);
        // Only 0 is the exact record. A positive result is turned into -1, not found, and errors
        // below -1 pass through.
        if (found != 0) return found < -1 ? found : int32_t(-1);
        const int32_t lock = LockCheck(cb, keyNumber);
        if (lock == kIsamLockedByOther) return lock;
        return DeleteByKey(cb, keyNumber, key, keyLength, sequence);
    }));
}

// Copies what fits and reports both lengths. With 64 bytes stored and a size of 10, it copies 10,
// sets dataLength to 64 and recordLength to 10, and returns kIsamHeaderTooSmall. A null buffer
// still gets the lengths.
int32_t IsamReadHeader(IsamControlBlock* cb, void* buffer, int32_t size) {
    if (!IsOpen(cb)) return Finish(cb, kIsamNotOpen);
    return Finish(cb, InRead(cb, [&] {
        const int32_t stored = cb->header.userHeaderLength;
        const int32_t n = std::max(0, std::min(size, stored));
        if (n > 0 && buffer != nullptr) std::memcpy(buffer, cb->header.userHeader, n);
        cb->dataLength = stored;
        cb->recordLength = n;
        return size < stored ? int32_t(kIsamHeaderTooSmall) : int32_t(kIsamOk);
    }));
}

int32_t IsamWriteHeader(IsamControlBlock* cb, const void* data, int32_t length) {
    if (!IsOpen(cb)) return Finish(cb, kIsamNotOpen);
    if (cb->access != 2) return Finish(cb, kIsamReadOnly);
    if (length < 0 || length > kIsamUserHeaderSize || (length > 0 && data == nullptr))
        return Finish(cb, kIsamBadArgument);
    return Finish(cb, InUpdate(cb, [&] {
        // The area is cleared first so that a shorter header leaves nothing of a longer one
        // behind.
        std::memset(cb->header.userHeader, 0, kIsamUserHeaderSize);
        if (length > 0) std::memcpy(cb->header.userHeader, data, length);
        cb->header.userHeaderLength = length;
        // Only the header in memory has changed so far; this marks it as needing to be written.
        cb->headerChanged = true;
        return int32_t(kIsamOk);
    }));
}

// The number is delivered in cb->sequence, while the return value is just the result code. A new
// file gives 1, then 2. Taking it inside an update keeps two openings from getting the same
// number.
int32_t IsamNextNumber(IsamControlBlock* cb) {
    if (!IsOpen(cb)) return Finish(cb, kIsamNotOpen);
    if (cb->access != 2) return Finish(cb, kIsamReadOnly);
    return Finish(cb, InUpdate(cb, [&] {
        cb->sequence = cb->header.nextNumber;
        cb->header.nextNumber += 1;
        cb->headerChanged = true;
        return int32_t(kIsamOk);
    }));
}

// The lock is given up by IsamUnlockKey, by the next find or step on the same key, by deleting the
// current record or by the close.
int32_t IsamLockKey(IsamControlBlock* cb, int32_t keyNumber) {
    if (!IsOpen(cb)) return Finish(cb, kIsamNotOpen);
    if (!ValidKeyNumber(keyNumber)) return Finish(cb, kIsamBadArgument);
    return Finish(cb, LockRecord(cb, keyNumber));
}

int32_t IsamUnlockKey(IsamControlBlock* cb, int32_t keyNumber) {
    if (!IsOpen(cb)) return Finish(cb, kIsamNotOpen);
    if (!ValidKeyNumber(keyNumber)) return Finish(cb, kIsamBadArgument);
    return Finish(cb, UnlockRecord(cb, keyNumber));
}

// Opens a bracket around several calls, whose own updates then nest inside it. Each successful
// call needs an IsamEndUpdate.
int32_t IsamBeginUpdate(IsamControlBlock* cb) {
    if (!IsOpen(cb)) return Finish(cb, kIsamNotOpen);
    if (cb->access != 2) return Finish(cb, kIsamReadOnly);
    const int32_t rc = BeginUpdate(cb);
    if (rc == kIsamOk) {
        // Cleared only for the first outer update, so that a further nested one cannot undo an
        // abort already asked for.
        if (cb->outerUpdates == 0) cb->file->abortUpdate = false;
        cb->outerUpdates += 1;
    }
    return Finish(cb, rc);
}

// One abort at any level decides for the whole: after two begins, an end with false followed by an
// end with true still discards the changes.
int32_t IsamEndUpdate(IsamControlBlock* cb, bool commit) {
    if (!IsOpen(cb)) return Finish(cb, kIsamNotOpen);
    // Refuses an end without a matching IsamBeginUpdate, which would otherwise close a bracket
    // that is not the caller's.
    if (cb->outerUpdates <= 0) return Finish(cb, kIsamBadArgument);
    cb->outerUpdates -= 1;
    if (!commit) cb->file->abortUpdate = true;
    const bool outermost = cb->updateNesting == 1;
    // Inner ends pass true because the abort is carried out only when the outermost bracket
    // closes.
    const int32_t rc = EndUpdate(cb, !(outermost && cb->file->abortUpdate));
    if (outermost) cb->file->abortUpdate = false;
    return Finish(cb, rc);
}

void SetIsamHook(IsamHook hook, void* context) { SetHook(hook, context); }

// Takes no control block because the cache does not belong to a single opening.
void ResetIsamCache() { ResetCache(); }

int64_t IsamBlockReads() { return BlockReads(); }
