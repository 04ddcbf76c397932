// The library file's writers: storing an object under a name, ending its stream, deleting a
// name with its blocks, drawing identifiers and copying an object to another library. Each
// store, delete and copy changes the file as one update, undone whole when a step fails.
#define ZASSERT_SOURCE "etc/LibFile2"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cmn/database/MorvelObj.h"
#include "etc/IsamFile.h"
#include "etc/LibFile.h"
#include "etc/LibObjectKinds.h"
#include "gen/Assert.h"

namespace {

// The longest key and its closing zero.
constexpr int32_t kNameSize = kIsamMaxKeyLength + 1;

// A higher sequence still means the key itself was found. Searches here ask for sequence 0, while
// blocks are numbered from 1 and a replaced object's identifier entry carries a drawn number.
bool Found(int32_t result) {
    return result == kIsamOk || result == kIsamFoundHigherSequence;
}

bool KeyIs(const IsamControlBlock& cb, const char* text) {
    return cb.keyValue != nullptr &&
           std::strncmp(reinterpret_cast<const char*>(cb.keyValue), text, kNameSize) == 0;
}

}  // namespace

// The number is padded to seven characters, so 1a2b becomes three spaces and "1a2b"; with the
// closing zero that needs 8 bytes. From 10000000 hex on it takes eight digits, for which
// StoreRecord's 50-byte buffer has room. The kind plays no part.
bool LibFile::FormatRecordKey(int32_t kind, char* buffer, int32_t size) {
    (void)kind;
    if (!IsOpen() || buffer == nullptr || size < 8) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t result = IsamNextNumber(cb_.get());
    if (result != kIsamOk) {
        errno = result;
        return false;
    }
    // Identifiers are the file's unique numbers at 32 bits.
    std::snprintf(buffer, static_cast<size_t>(size), "%7x", static_cast<uint32_t>(cb_->sequence));
    return true;
}

// The flag is cleared before the engine is asked, so an update whose ending failed is not ended a
// second time by Close. An errno already set is kept, as it holds the earlier reason.
bool LibFile::FinishUpdate(bool commit) {
    updateOpen_ = false;
    const int32_t result = IsamEndUpdate(cb_.get(), commit);
    if (result != kIsamOk && errno == 0) {
        errno = result;
    }
    return result == kIsamOk;
}

// On success the update stays open and the state is kWriting, so other stores and look-ups that
// need the idle state are refused until EndWrite.
bool LibFile::WriteRecord(int32_t kind, const char* name, MorvelObj* object) {
    const KindKeys* keys = KeysOf(kind);
    if (name == nullptr || object == nullptr || !IsOpen() || state_ != kIdle) {
        ZASSERT_FAILED();
        return false;
    }
    errno = 0;
    if (keys == nullptr || !IsOfKind(kind, *object)) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t begun = IsamBeginUpdate(cb_.get());
    if (begun != kIsamOk) {
        errno = begun;
        return false;
    }
    updateOpen_ = true;
    if (!StoreRecord(*keys, name, object)) {
        // Ending the update may change errno, so the reason for the failure is saved and put back.
        // The state is reset as well, because StoreRecord may already have switched to kWriting
        // when the object failed to write.
        const int32_t reason = errno;
        state_ = kIdle;
        blockPosition_ = -1;
        FinishUpdate(false);
        errno = reason;
        return false;
    }
    return true;
}

// A new name draws a fresh identifier. A replaced one keeps its identifier while its entries and
// blocks are deleted and written anew, so other names sharing that identifier lead to the new
// object too. It runs inside WriteRecord's update, which undoes its partial work on failure.
bool LibFile::StoreRecord(const KindKeys& keys, const char* name, MorvelObj* object) {
    char identifier[kIdentifierSize] = {};
    const int32_t found = FindName(keys.nameKey, name, identifier);
    const bool replacing = Found(found);
    // A higher key or not found means the name is free; other results are failures of the search
    // itself and stop the store.
    if (!replacing && found != kIsamFoundHigherKey && found != kIsamNotFound) {
        errno = found;
        return false;
    }
    if (!replacing) {
        if (!FormatRecordKey(keys.identifierKey, identifier, kIdentifierSize)) {
            return false;
        }
    } else if (!DeleteEntries(keys, name, true)) {
        ZASSERT_FAILED();
        return false;
    }
    // The closing zero is counted, so it is stored with the text.
    const int32_t identifierLength = static_cast<int32_t>(std::strlen(identifier)) + 1;
    int32_t result = IsamInsertEntry(cb_.get(), keys.nameKey, name, 0, identifier,
                                     identifierLength);
    if (result != kIsamOk) {
        errno = result;
        return false;
    }
    int32_t sequence = 0;
    // Other names may still have entries under a kept identifier, and a first store uses sequence
    // 0. A drawn number keeps this entry apart from theirs; a fresh identifier has no other
    // entries, so 0 will do.
    if (replacing) {
        result = IsamNextNumber(cb_.get());
        if (result != kIsamOk) {
            errno = result;
            return false;
        }
        sequence = cb_->sequence;
    }
    result = IsamWriteEntry(cb_.get(), keys.identifierKey, identifier, sequence, name,
                            static_cast<int32_t>(std::strlen(name)) + 1);
    if (result != kIsamOk) {
        errno = result;
        return false;
    }
    // WriteBlock needs the block key, the identifier and kWriting before the object sends its
    // records. The count restarts at 0 so that the first block becomes number 1.
    blockKey_ = keys.blockKey;
    std::memcpy(identifier_, identifier, kIdentifierSize);
    sequence_ = 0;
    state_ = kWriting;
    if (blockBuffer_ != nullptr) {
        std::memset(blockBuffer_.get(), 0, blockSize_);
    }
    blockPosition_ = -1;
    return object->Write(this);
}

bool LibFile::EndWrite() {
    if (state_ != kWriting) {
        ZASSERT_FAILED();
        state_ = kIdle;
        return false;
    }
    // The object's last records may still be waiting in the buffer, and this call stores them. Its
    // result decides whether the update is committed or rolled back.
    const bool written = WriteBlock();
    state_ = kIdle;
    const int32_t reason = errno;
    const bool committed = !updateOpen_ || FinishUpdate(written);
    if (!written) {
        errno = reason;
    }
    return written && committed;
}

// Deletes whichever entry the engine stands on for the key, so the caller must have found the
// wanted entry on that same key just before. After a failed delete the lock is given back, and
// errno is set last so that the delete's result is the one reported.
bool LibFile::DeleteLocked(int32_t key) {
    const int32_t locked = IsamLockKey(cb_.get(), key);
    if (locked != kIsamOk) {
        errno = locked;
        return false;
    }
    const int32_t deleted = IsamDeleteCurrent(cb_.get(), key);
    if (deleted != kIsamOk) {
        ZASSERT_FAILED();
        IsamUnlockKey(cb_.get(), key);
        errno = deleted;
        return false;
    }
    // The delete gave the lock back already; this only makes sure.
    IsamUnlockKey(cb_.get(), key);
    return true;
}

bool LibFile::DeleteRecord(int32_t kind, const char* name, bool deleteShared) {
    const KindKeys* keys = KeysOf(kind);
    if (name == nullptr || !IsOpen()) {
        ZASSERT_FAILED();
        return false;
    }
    errno = 0;
    if (keys == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // This update begins and ends within the one call, so updateOpen_ is left alone and Close has
    // nothing of it to undo.
    const int32_t begun = IsamBeginUpdate(cb_.get());
    if (begun != kIsamOk) {
        errno = begun;
        return false;
    }
    const bool deleted = DeleteEntries(*keys, name, deleteShared);
    const int32_t reason = errno;
    const int32_t ended = IsamEndUpdate(cb_.get(), deleted);
    // A failed deletion reports its own reason, such as 1 for a missing name, even if the rollback
    // fails too. The result of ending the update counts when the entries did go.
    errno = deleted ? (ended == kIsamOk ? 0 : ended) : reason;
    return deleted && ended == kIsamOk;
}

// Removes the name entry, then the matching identifier entry, then the blocks. It opens no update
// of its own: DeleteRecord and WriteRecord wrap it in theirs, so stopping halfway is undone there.
bool LibFile::DeleteEntries(const KindKeys& keys, const char* name, bool deleteShared) {
    char identifier[kIdentifierSize] = {};
    int32_t result = FindName(keys.nameKey, name, identifier);
    if (!Found(result)) {
        errno = result == kIsamFoundHigherKey || result == kIsamNotFound ? 1 : result;
        return false;
    }
    if (!DeleteLocked(keys.nameKey)) {
        return false;
    }
    // The identifier entry that names this very name: names are case-sensitive, so "abc" must
    // not take the entry of "ABC".
    char entryName[kNameSize];
    result = IsamFindKey(cb_.get(), keys.identifierKey, identifier, 0, entryName, kNameSize - 1);
    // Several names may have entries under one identifier, so they are stepped through until the
    // stored name matches exactly. Reaching another identifier's entry ends the search without a
    // deletion there.
    while (Found(result)) {
        if (!KeyIs(*cb_, identifier)) {
            ZASSERT_FAILED();
            break;
        }
        // The zero is placed after the bytes read, or in the last byte of the buffer if the entry
        // is longer, so that strcmp stops inside it.
        entryName[std::min(cb_->dataLength, kNameSize - 1)] = '\0';
        if (std::strcmp(entryName, name) == 0) {
            if (!DeleteLocked(keys.identifierKey)) {
                return false;
            }
            break;
        }
        result = IsamNextKey(cb_.get(), keys.identifierKey, entryName, kNameSize - 1);
    }
    // This name's own entry is gone by now, so an entry still found under the identifier belongs
    // to another name, and the blocks must stay for it.
    if (!deleteShared) {
        result = IsamFindKey(cb_.get(), keys.identifierKey, identifier, 0, entryName,
                             kNameSize - 1);
        if (Found(result)) {
            return true;
        }
    }
    // Each pass searches again from sequence 0 because the entry just found has been deleted.
    // Blocks 1, 2 and 3 are met in turn as the lowest one left, and the fourth search finds none.
    // Their contents are not needed, hence the small scratch buffer.
    for (;;) {
        uint8_t scratch[16];
        result = IsamFindKey(cb_.get(), keys.blockKey, identifier, 0, scratch, sizeof scratch);
        if (!Found(result)) {
            return true;
        }
        if (!DeleteLocked(keys.blockKey)) {
            return false;
        }
    }
}

// The object is read whole into memory, renamed and written out as a new store, so the copy gets
// an identifier of the destination. SeekRecord is idle again before WriteRecord starts, which lets
// source and destination be the same library under a different name.
bool LibFile::CopyRecord(int32_t kind, const char* name, LibFile& destination,
                         const char* newName) {
    if (name == nullptr || !IsOpen() || !destination.IsOpen() || blockBuffer_ == nullptr ||
        destination.blockBuffer_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    errno = 0;
    const char* storedName = newName != nullptr ? newName : name;
    if (destination.HasRecord(kind, storedName)) {
        errno = 2;
        return false;
    }
    // HasRecord also answers false when it could not search; only errno 1 says that the name is
    // free. A kind without keys stops here too, with errno 0.
    if (errno != 1) {
        return false;
    }
    if (!HasRecord(kind, name)) {
        return false;
    }
    const LibraryObjectKind* maker = FindLibraryObjectKind(kind);
    if (maker == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::unique_ptr<MorvelObj> object = maker->make();
    if (object == nullptr) {
        return false;
    }
    // A store that fails is undone by WriteRecord itself.
    if (!SeekRecord(kind, name, object.get()) || !maker->rename(*object, storedName) ||
        !destination.WriteRecord(kind, storedName, object.get())) {
        return false;
    }
    // WriteRecord has left the last block and the commit to this call, so the copy counts as made
    // only if it succeeds.
    return destination.EndWrite();
}
