// Sharing one indexed file between processes: read and update brackets over byte-range locks,
// the change counter, user slots, and record locks kept under key 20 of the file itself.
#include "etc/IsamFileInternal.h"

namespace isam {

namespace {

// Each user slot has its own read byte, slot 5 having 564. Readers thus do not block each other,
// while a writer shuts them all out by locking the whole range.
int64_t OwnReadByte(const IsamControlBlock* cb) { return kReadBase + cb->userSlot; }

// A lock entry's key: the locked key value's stored length n, the key number, then the first
// n - 1 bytes of the key value.
int32_t LockEntryKey(const IsamCursor& c, int32_t keyNumber, uint8_t* out) {
    // A stored length of 5 under key 3 gives the bytes 5, 3 and four bytes of the value, 6 in all.
    // The cap of 254 keeps the result within 255 bytes, and callers pass a buffer of 260.
    const int32_t n = std::min(c.keyLength, 254);
    out[0] = static_cast<uint8_t>(n);
    out[1] = static_cast<uint8_t>(keyNumber);
    if (n > 1) std::memcpy(out + 2, c.key, n - 1);
    return n + 1;
}

// A search can leave the cursor on an entry of another key number, hence the test of foundKey
// besides the flags.
bool CursorOnRecord(IsamControlBlock* cb, int32_t keyNumber) {
    const IsamCursor* c = cb->cursors[keyNumber].get();
    return c != nullptr && c->onRecord && !c->removed && c->foundKey == keyNumber;
}

// While the flag is set, LockRecord and ReleaseRecordLock return at once, so work on the lock
// entries under key 20 does not itself take or drop record locks. The former value is put back at
// the end of the scope, so these may nest.
struct Internal {
    IsamControlBlock* cb;
    bool saved;
    explicit Internal(IsamControlBlock* block) : cb(block), saved(block->internalKey20) {
        cb->internalKey20 = true;
    }
    ~Internal() { cb->internalKey20 = saved; }
};

// The owner slot of the lock entry for the record under key `keyNumber`'s cursor; -1 none.
int32_t FindLockEntry(IsamControlBlock* cb, int32_t keyNumber, uint8_t* key, int32_t& keyLength,
                      int32_t& owner) {
    owner = -1;
    // The cursor must exist: it is used without a test. Callers check it first.
    const IsamCursor& c = *cb->cursors[keyNumber];
    keyLength = LockEntryKey(c, keyNumber, key);
    uint8_t data[2] = {};
    const int32_t rc = FindRecord(cb, kLockKey, key, keyLength, c.sequence, data, 2);
    // Results -1, 1 and 2 mean that there is no such entry, which is kIsamOk with owner -1. Only
    // results below -1 are passed on as errors.
    if (rc < 0 || rc == 1 || rc == 2) return rc < -1 ? rc : kIsamOk;
    owner = Get16(data, cb->header.bigEndian);
    return kIsamOk;
}

}  // namespace

// With `wait` false the call answers at once instead of blocking. A shared lock from a read-only
// handle still conflicts with a writer's exclusive one, so such readers keep writers out and wait
// for them as others do.
bool LockByte(IsamControlBlock* cb, int64_t offset, int64_t length, bool exclusive, bool wait) {
    plat::LockedFile& file = cb->file->file;
    // A handle opened for reading only can hold shared locks alone.
    const bool asExclusive = exclusive && cb->file->writableHandle;
    return wait ? file.Lock(offset, length, asExclusive) : file.TryLock(offset, length, asExclusive);
}

bool UnlockByte(IsamControlBlock* cb, int64_t offset, int64_t length) {
    return cb->file->file.Unlock(offset, length);
}

// Must run under a read or update lock, or the counter could change right after the look. An equal
// counter keeps the cache; a different one means another opening wrote, so nodes, header and
// cursor positions are all renewed.
int32_t CheckChangeCounter(IsamControlBlock* cb) {
    int32_t counter = 0;
    const int32_t rc = ReadCounter(cb, counter);
    if (rc != kIsamOk) return rc;
    if (counter == cb->header.changeCounter) return kIsamOk;
    DropFile(cb);
    const int32_t hrc = ReadHeader(cb);
    if (hrc != kIsamOk) return hrc;
    MarkCursorsStale(cb);
    return kIsamOk;
}

namespace {

// A bracket that met the marker of an interrupted update: a writing opening rolls the file back.
int32_t RecoverInterrupted(IsamControlBlock* cb) {
    // BeginUpdate does the actual restoring when it meets the marker itself. It is asked not to
    // mark a change, since putting the old state back is no new one.
    if (cb->access != 2) return kIsamInterrupted;
    int32_t rc = BeginUpdate(cb, false);
    if (rc != kIsamOk) return rc;
    return EndUpdate(cb, true);
}

}  // namespace

// Only the outermost bracket of a shared opening with no update in progress takes locks; the
// others just count. readLockState is 0 for no lock, 1 for the own read byte and 2 for the whole
// range held by an update.
int32_t BeginRead(IsamControlBlock* cb) {
    if (!Exclusive(cb) && cb->updateLock != 'L' && cb->readLockState == 0) {
        // The second round reads the file after a recovery. If the marker is still there, the
        // result is kIsamInterrupted rather than another try.
        for (int attempt = 0;; ++attempt) {
            // Taking the update byte and letting it go again waits for a writer at work, including
            // one that holds this byte and is still waiting for the readers to leave.
            if (!LockByte(cb, kUpdateByte, 1, true, true)) return kIsamLockFailed;
            UnlockByte(cb, kUpdateByte, 1);
            if (!LockByte(cb, OwnReadByte(cb), 1, true, true)) return kIsamLockFailed;
            cb->readLockState = 1;
            if (CheckChangeCounter(cb) != kIsamOk) {
                UnlockByte(cb, OwnReadByte(cb), 1);
                cb->readLockState = 0;
                return kIsamLockFailed;
            }
            bool marker = false;
            if (ReadMarker(cb, marker) != kIsamOk) marker = false;
            if (!marker) break;
            UnlockByte(cb, OwnReadByte(cb), 1);
            cb->readLockState = 0;
            // What was read of the interrupted state must not be trusted later.
            DropFile(cb);
            // BeginUpdate never leaves the counter at 0, so this value differs from a counter
            // written by an update and makes the next check read everything afresh.
            cb->header.changeCounter = 0;
            const int32_t rc = attempt == 0 ? RecoverInterrupted(cb) : kIsamInterrupted;
            if (rc != kIsamOk) return rc;
        }
    }
    cb->readNesting += 1;
    return kIsamOk;
}

// The read byte goes only with the last bracket and never while an update is open; EndUpdate
// settles the read lock in that case.
int32_t EndRead(IsamControlBlock* cb) {
    if (cb->readNesting > 0) cb->readNesting -= 1;
    if (cb->readNesting == 0 && cb->updateNesting == 0 && cb->readLockState == 1) {
        cb->readLockState = 0;
        if (!UnlockByte(cb, OwnReadByte(cb), 1)) return kIsamLockFailed;
    }
    return kIsamOk;
}

// The outermost call locks the update byte, then all read bytes, then checks the counter, and only
// then records the state to roll back to. Inner calls add to the nesting and take no locks.
int32_t BeginUpdate(IsamControlBlock* cb, bool markChanged) {
    if (cb->updateNesting > 0) {
        cb->updateNesting += 1;
        if (markChanged && !cb->headerChanged) {
            cb->headerChanged = true;
        }
        return kIsamOk;
    }
    if (!Exclusive(cb)) {
        // The own read byte goes first, so that this opening never waits for a writer that waits
        // for it.
        if (cb->readLockState == 1) {
            UnlockByte(cb, OwnReadByte(cb), 1);
            cb->readLockState = 0;
        }
        // An update byte that was already held before this call is left held when the read range
        // or the counter check fails; one taken here is given back.
        const bool heldUpdate = cb->updateLock == 'L';
        if (!heldUpdate && !LockByte(cb, kUpdateByte, 1, true, true)) return kIsamLockFailed;
        cb->updateLock = 'L';
        // Waits until every reader has left its byte. New readers stop at the update byte
        // meanwhile, so the wait is not drawn out by them.
        if (!LockByte(cb, kReadBase, kIsamUserSlots, true, true)) {
            if (!heldUpdate) {
                UnlockByte(cb, kUpdateByte, 1);
                cb->updateLock = 'U';
            }
            return kIsamLockFailed;
        }
        cb->readLockState = 2;
        const int32_t rc = CheckChangeCounter(cb);
        if (rc != kIsamOk) {
            UnlockByte(cb, kReadBase, kIsamUserSlots);
            cb->readLockState = 0;
            if (!heldUpdate) {
                UnlockByte(cb, kUpdateByte, 1);
                cb->updateLock = 'U';
            }
            return rc;
        }
    }
    StartUpdateState(cb);
    bool marker = false;
    if (cb->updateMode != 0 && ReadMarker(cb, marker) == kIsamOk && marker) {
        const int32_t rc = cb->access == 2 ? RestoreFromJournal(cb) : kIsamInterrupted;
        if (rc != kIsamOk) {
            cb->file->updateOpen = false;
            if (!Exclusive(cb)) {
                UnlockByte(cb, kReadBase, kIsamUserSlots);
                cb->readLockState = 0;
                UnlockByte(cb, kUpdateByte, 1);
                cb->updateLock = 'U';
            }
            return rc;
        }
        // Restoring may have changed the file size and the block count, so the start state is
        // taken a second time.
        StartUpdateState(cb);
    }
    if (markChanged) {
        cb->headerChanged = true;
        cb->header.changeCounter += 1;
        // Skips 0 when the counter wraps, because BeginRead uses 0 to force a reload.
        if (cb->header.changeCounter == 0) cb->header.changeCounter = 1;
    }
    cb->updateNesting = 1;
    return kIsamOk;
}

// Only the outermost call writes or rolls back, and only its `commit` counts. The locks are held
// until that is finished, so other openings see the file before or after the update, not in
// between.
int32_t EndUpdate(IsamControlBlock* cb, bool commit) {
    if (cb->updateNesting <= 0) return kIsamOk;
    cb->updateNesting -= 1;
    if (cb->updateNesting > 0) return kIsamOk;
    const int32_t rc = commit ? CommitUpdate(cb) : RollbackUpdate(cb);
    cb->file->updateOpen = false;
    if (!Exclusive(cb)) {
        int32_t lockRc = kIsamOk;
        if (cb->readLockState == 2 && !UnlockByte(cb, kReadBase, kIsamUserSlots)) lockRc = kIsamLockFailed;
        cb->readLockState = 0;
        // An update inside a read bracket goes back to the own read byte before the update byte is
        // released. No other writer can slip in between, so the outer bracket goes on reading the
        // same state.
        if (cb->readNesting > 0) {
            if (LockByte(cb, OwnReadByte(cb), 1, true, true)) cb->readLockState = 1;
            else lockRc = kIsamLockFailed;
        }
        if (!UnlockByte(cb, kUpdateByte, 1)) lockRc = kIsamLockFailed;
        cb->updateLock = 'U';
        // An error of the commit or rollback outranks one from the locks.
        if (rc == kIsamOk && lockRc != kIsamOk) return lockRc;
    }
    return rc;
}

// Takes the first free slot byte, slot 3 being at 352. The lock stays on as the sign of life that
// SlotAlive looks for in other openings.
int32_t ClaimUserSlot(IsamControlBlock* cb) {
    for (int32_t s = 0; s < kIsamUserSlots; ++s) {
        // A read-only handle gets just a shared lock, which two such openings could hold on one
        // byte, so it first asks whether anyone else has it.
        if (!cb->file->writableHandle && cb->file->file.LockedByOther(kSlotBase + s, 1)) continue;
        if (LockByte(cb, kSlotBase + s, 1, true, false)) {
            cb->userSlot = s;
            return kIsamOk;
        }
    }
    return kIsamNoUserSlot;
}

bool SlotAlive(IsamControlBlock* cb, int32_t slot) {
    // The own slot is answered first, as the test below asks only about locks of others.
    if (slot == cb->userSlot) return true;
    if (slot < 0 || slot >= kIsamUserSlots) return false;
    return cb->file->file.LockedByOther(kSlotBase + slot, 1);
}

// An exclusive opening keeps no lock entries in the file, so changing the state is enough there.
// Otherwise the state ends as 'U' whatever UnlockRecord answers.
void ReleaseRecordLock(IsamControlBlock* cb, int32_t keyNumber) {
    if (cb->internalKey20 || cb->recordLock[keyNumber] != 'L') return;
    if (Exclusive(cb)) {
        cb->recordLock[keyNumber] = 'U';
        return;
    }
    UnlockRecord(cb, keyNumber);
    cb->recordLock[keyNumber] = 'U';
}

// Collects the entries that name this slot under a read bracket and deletes them afterwards in one
// update, because deleting during the walk would disturb the cursor that the walk moves along.
int32_t RemoveSlotLocks(IsamControlBlock* cb) {
    Internal internal(cb);
    uint8_t data[2];
    std::vector<std::pair<std::vector<uint8_t>, int32_t>> stale;
    int32_t rc = BeginRead(cb);
    if (rc != kIsamOk) return rc;
    rc = FirstRecord(cb, kLockKey, data, 2);
    while (rc == kIsamOk) {
        if (cb->dataLength == 2 && Get16(data, cb->header.bigEndian) == cb->userSlot) {
            const IsamCursor& c = *cb->cursors[kLockKey];
            stale.emplace_back(std::vector<uint8_t>(c.key, c.key + c.keyLength), c.sequence);
        }
        rc = NextRecord(cb, kLockKey, data, 2);
    }
    EndRead(cb);
    // The walk ends with a result other than kIsamOk even when all went well; only one below -1 is
    // an error.
    if (rc < -1) return rc;
    if (stale.empty()) return kIsamOk;
    rc = BeginUpdate(cb);
    if (rc != kIsamOk) return rc;
    for (auto& [key, sequence] : stale) {
        const int32_t d = DeleteByKey(cb, kLockKey, key.data(), int32_t(key.size()), sequence);
        // A result of -1 does not count as a failure. After an error the remaining entries are
        // still tried, and the last error is reported.
        if (d < -1) rc = d;
    }
    const int32_t end = EndUpdate(cb);
    return rc != kIsamOk ? rc : end;
}

// May write to the file: an entry whose owner is gone is deleted on the way and the record counts
// as not locked. Owner 7, for example, is gone when no one holds byte 356.
int32_t LockCheck(IsamControlBlock* cb, int32_t keyNumber) {
    if (!CursorOnRecord(cb, keyNumber)) return kIsamNoCurrent;
    Internal internal(cb);
    uint8_t key[260];
    int32_t keyLength = 0, owner = -1;
    int32_t rc = FindLockEntry(cb, keyNumber, key, keyLength, owner);
    if (rc != kIsamOk) return rc;
    if (owner < 0) return kIsamNotLocked;
    if (owner == cb->userSlot) return kIsamLockedBySelf;
    if (SlotAlive(cb, owner)) return kIsamLockedByOther;
    rc = BeginUpdate(cb);
    if (rc != kIsamOk) return rc;
    DeleteByKey(cb, kLockKey, key, keyLength, cb->cursors[keyNumber]->sequence);
    EndUpdate(cb);
    return kIsamNotLocked;
}

int32_t LockRecord(IsamControlBlock* cb, int32_t keyNumber) {
    if (Exclusive(cb)) {
        cb->recordLock[keyNumber] = 'L';
        return kIsamOk;
    }
    if (cb->recordLock[keyNumber] == 'L' || cb->internalKey20) return kIsamOk;
    if (!CursorOnRecord(cb, keyNumber)) return kIsamNoCurrent;
    // The search for an entry and its writing lie in one update bracket, so two openings cannot
    // both find the record free.
    int32_t rc = BeginUpdate(cb);
    if (rc != kIsamOk) return rc;
    Internal internal(cb);
    IsamCursor& c = *cb->cursors[keyNumber];
    uint8_t recordKey[256];
    // FindRecord moves the very cursor that `c` refers to, so it gets a copy of the key.
    std::memcpy(recordKey, c.key, c.keyLength);
    // Another opening may have deleted the record while this one waited for the update lock, so it
    // is looked up again before a lock entry is written.
    rc = FindRecord(cb, keyNumber, recordKey, c.keyLength, c.sequence, nullptr, 0);
    if (rc != kIsamOk) {
        EndUpdate(cb);
        return rc < -1 ? rc : kIsamNoCurrent;
    }
    uint8_t key[260];
    const int32_t keyLength = LockEntryKey(c, keyNumber, key);
    uint8_t data[2];
    Put16(data, static_cast<int16_t>(cb->userSlot), cb->header.bigEndian);
    rc = WriteRecord(cb, kLockKey, key, keyLength, c.sequence, data, 2, 4);
    // -1 is taken to mean that an entry for this record exists. The own slot as owner is a success
    // and a live owner refuses the lock; an entry of a dead owner, or one that cannot be read, is
    // replaced.
    if (rc == -1) {
        uint8_t found[2] = {};
        rc = FindRecord(cb, kLockKey, key, keyLength, c.sequence, found, 2);
        const int32_t owner = rc == kIsamOk ? Get16(found, cb->header.bigEndian) : -1;
        if (rc == kIsamOk && owner == cb->userSlot) {
            rc = kIsamOk;
        } else if (rc == kIsamOk && SlotAlive(cb, owner)) {
            rc = kIsamLockedByOther;
        } else {
            DeleteByKey(cb, kLockKey, key, keyLength, c.sequence);
            rc = WriteRecord(cb, kLockKey, key, keyLength, c.sequence, data, 2, 4);
        }
    }
    if (rc == kIsamOk) cb->recordLock[keyNumber] = 'L';
    const int32_t end = EndUpdate(cb);
    return rc != kIsamOk ? rc : end;
}

// Without a lock noted in memory the file is asked through LockCheck: no entry is a success, and
// any other answer goes back to the caller. With one, the entry is deleted inside an update.
int32_t UnlockRecord(IsamControlBlock* cb, int32_t keyNumber) {
    if (Exclusive(cb)) {
        cb->recordLock[keyNumber] = 'U';
        return kIsamOk;
    }
    if (cb->recordLock[keyNumber] != 'L') {
        const IsamCursor* c = cb->cursors[keyNumber].get();
        if (c != nullptr && c->removed) return kIsamOk;  // deleted, and its lock with it
        const int32_t rc = LockCheck(cb, keyNumber);
        return rc == kIsamNotLocked ? kIsamOk : rc;
    }
    if (!CursorOnRecord(cb, keyNumber)) {
        // The record went away under the lock (deleted by this user): drop the entry anyway.
        const IsamCursor* c = cb->cursors[keyNumber].get();
        if (c == nullptr) return kIsamNoCurrent;
    }
    int32_t rc = BeginUpdate(cb);
    if (rc != kIsamOk) return rc;
    {
        Internal internal(cb);
        uint8_t key[260];
        int32_t keyLength = 0, owner = -1;
        rc = FindLockEntry(cb, keyNumber, key, keyLength, owner);
        // Only an entry that names this slot is deleted. One held by another slot stays and gives
        // kIsamLockedByOther.
        if (rc == kIsamOk && owner == cb->userSlot)
            rc = DeleteByKey(cb, kLockKey, key, keyLength, cb->cursors[keyNumber]->sequence);
        else if (rc == kIsamOk && owner >= 0)
            rc = kIsamLockedByOther;
        // An entry that was already gone leaves the record unlocked, which is what was asked for.
        if (rc == -1) rc = kIsamOk;
    }
    cb->recordLock[keyNumber] = 'U';
    const int32_t end = EndUpdate(cb);
    return rc != kIsamOk ? rc : end;
}

}  // namespace isam
