// The rollback journal of an update: before a block of the file is overwritten in place, its
// former contents go to NAME-journal, which is synced first; the marker at 1010 stays set while
// blocks change. A file that shows the marker is put back from its journal.
//
// Journal: a 32-byte head ("IsamJrnl", version 1, block size 1024, file size and blocks present
// at the start of the update, checksum of the head), then records of a block number (-1 for the
// header block), its 1024 former bytes and a checksum salted with the head's.
#include "etc/IsamFileInternal.h"

#include <unistd.h>

#include <algorithm>

namespace isam {

namespace {

constexpr char kMagic[8] = {'I', 's', 'a', 'm', 'J', 'r', 'n', 'l'};
// Record k starts at 32 + k * 1032, so the third one (k = 2) lies at 2096. Reader and writer both
// count on this fixed stride, since the journal holds no record count.
constexpr int32_t kHeadSize = 32;
constexpr int32_t kRecordSize = 4 + kBlockSize + 4;

// One hook serves every open file of the process. Null means that no one is told of the write
// steps.
IsamHook gHook = nullptr;
void* gHookContext = nullptr;

// FNV-1a over 32 bits, with the seed mixed into the start value. Records are seeded with the
// checksum of their journal's head, so a record left from a journal with a different head checksum
// does not pass.
uint32_t Checksum(const uint8_t* data, size_t size, uint32_t seed) {
    uint32_t h = 2166136261u ^ seed;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

// Journal numbers are little-endian whatever the file's own order is, so a journal can be read
// before the header of the file has been decoded.
void PutU32(uint8_t* p, uint32_t v) { Put32(p, static_cast<int32_t>(v), false); }
uint32_t GetU32(const uint8_t* p) { return static_cast<uint32_t>(Get32(p, false)); }

// Block -1 is the header block at 0, block 0 starts at 1024 and block 2 at 3072. The product is
// taken in 64 bits, so offsets past 2 GB do not overflow.
int64_t BlockOffset(int32_t block) { return block < 0 ? 0 : int64_t(kBlockSize) * (block + 1); }

// Covers the 28 bytes before the checksum field itself, so those must be filled in first.
uint32_t HeadChecksum(const uint8_t* head) { return Checksum(head, 28, 0); }

// Truncates whatever journal stood under this name, so it may run only once an earlier interrupted
// update has been dealt with. The journal counts as open only when its head was written whole;
// nothing is synced yet.
int32_t OpenJournal(IsamControlBlock* cb) {
    IsamOpenFile& f = *cb->file;
    if (f.journal.Open(JournalPath(cb->path), plat::LockedFile::Mode::CreateOrTruncate) != 0)
        return kIsamWriteFailed;
    uint8_t head[kHeadSize] = {};
    std::memcpy(head, kMagic, 8);
    PutU32(head + 8, 1);
    PutU32(head + 12, kBlockSize);
    PutU32(head + 16, static_cast<uint32_t>(f.startSize));
    PutU32(head + 20, static_cast<uint32_t>(f.startSize >> 32));
    PutU32(head + 24, static_cast<uint32_t>(f.startBlocksPresent));
    PutU32(head + 28, HeadChecksum(head));
    if (f.journal.WriteAt(head, kHeadSize, 0) != kHeadSize) return kIsamWriteFailed;
    f.journalOpen = true;
    f.journalSynced = false;
    f.journalCount = 0;
    return kIsamOk;
}

// Copies the block as the file holds it now, so it must run before the block is overwritten. The
// count moves on only after a whole record was written, so the next append goes over a failed one.
int32_t AppendImage(IsamControlBlock* cb, int32_t block) {
    IsamOpenFile& f = *cb->file;
    uint8_t record[kRecordSize] = {};
    Put32(record, block, false);
    // A short read at the end of the file is no error: the rest of the record stays zero. Only a
    // negative count fails.
    const int64_t n = f.file.ReadAt(record + 4, kBlockSize, BlockOffset(block));
    if (n < 0) return kIsamNotFound;
    uint8_t head[kHeadSize];
    if (f.journal.ReadAt(head, kHeadSize, 0) != kHeadSize) return kIsamWriteFailed;
    PutU32(record + 4 + kBlockSize, Checksum(record, 4 + kBlockSize, GetU32(head + 28)));
    const int64_t at = kHeadSize + int64_t(f.journalCount) * kRecordSize;
    if (f.journal.WriteAt(record, kRecordSize, at) != kRecordSize) return kIsamWriteFailed;
    f.journalCount += 1;
    f.journalled.insert(block);
    f.journalSynced = false;
    return kIsamOk;
}

// Syncs at once. Setting the marker must reach the disk before the first block changes, and
// clearing it before the journal is deleted.
int32_t WriteMarker(IsamControlBlock* cb, bool set) {
    uint8_t bytes[2];
    Put16(bytes, set ? kMarker : 0, cb->header.bigEndian);
    if (cb->file->file.WriteAt(bytes, 2, kMarkerOffset) != 2) return kIsamWriteFailed;
    return cb->file->file.Sync() ? kIsamOk : kIsamWriteFailed;
}

// Deletes the journal only if this opening has it open. The marker has to be off the file by then:
// a file that shows the marker without a journal can only answer kIsamInterrupted.
void DiscardJournal(IsamControlBlock* cb) {
    IsamOpenFile& f = *cb->file;
    if (f.journalOpen) {
        f.journal.Close();
        ::unlink(JournalPath(cb->path).c_str());
    }
    f.journalOpen = false;
    f.journalSynced = false;
    f.journalCount = 0;
    f.journalled.clear();
}

// Tells whether a block needs a before-image. With 10 blocks present at the start, -1 to 9 do;
// block 10 and later were added by the update and are undone by cutting the file back to its start
// size.
bool Protected(const IsamControlBlock* cb, int32_t block) {
    const IsamOpenFile& f = *cb->file;
    return f.updateOpen && !f.rollingBack && cb->updateMode != 0 &&
           (block < 0 || block < f.startBlocksPresent);
}

}  // namespace

void SetHook(IsamHook hook, void* context) {
    gHook = hook;
    gHookContext = context;
}

void Hook(IsamHookPoint point) {
    if (gHook != nullptr) gHook(point, gHookContext);
}

std::string JournalPath(const std::string& path) { return path + "-journal"; }

// Needs a current header and the update locks, as it records the block count and file size a
// rollback returns to. It resets the journal's state in memory only; a journal file on disk stays,
// since BeginUpdate may still have to restore from it.
void StartUpdateState(IsamControlBlock* cb) {
    IsamOpenFile& f = *cb->file;
    f.updateOpen = true;
    f.rollingBack = false;
    f.startBlocksPresent = cb->header.blocksPresent;
    f.startSize = f.file.Size();
    f.markerSet = false;
    f.journalled.clear();
    f.journalOpen = false;
    f.journalSynced = false;
    f.journalCount = 0;
}

// Takes each block at most once per update. The first image is the state from before the update; a
// later one would already contain the update's own changes.
int32_t JournalBlock(IsamControlBlock* cb, int32_t block) {
    if (!Protected(cb, block) || cb->file->journalled.count(block) != 0) return kIsamOk;
    if (!cb->file->journalOpen) {
        int32_t rc = OpenJournal(cb);
        if (rc != kIsamOk) return rc;
        // The header block goes in ahead of the first other block, because RestoreFromJournal
        // refuses a journal without it. When the header is the block asked for, the append below
        // does this.
        if (block != -1) {
            rc = AppendImage(cb, -1);
            if (rc != kIsamOk) return rc;
        }
    }
    return AppendImage(cb, block);
}

// For a protected block the order is: before-image, journal sync, marker, then the block itself. A
// crash at any of these steps then leaves either an untouched block or a marker with a journal
// behind it.
int32_t WriteBlockInPlace(IsamControlBlock* cb, int32_t block, const uint8_t* image) {
    IsamOpenFile& f = *cb->file;
    if (!f.writableHandle || cb->access != 2) return kIsamWriteFailed;
    if (block >= 0 && size_t(block) < f.ownPacking.size()) f.ownPacking[size_t(block)] = 0;
    uint8_t copy[kBlockSize];
    const uint8_t* bytes = image;
    if (Protected(cb, block)) {
        int32_t rc = JournalBlock(cb, block);
        if (rc != kIsamOk) return rc;
        // CommitUpdate journals its blocks ahead, so the first write syncs them together and the
        // following ones find the journal synced. A block journalled later clears the flag and
        // costs another sync.
        if (!f.journalSynced) {
            // A new journal also needs its folder entry on disk, or it could be missing after a
            // crash. Once the marker is set, that has been done.
            const bool first = f.journalCount > 0 && !f.markerSet;
            if (!f.journal.Sync() || (first && !plat::SyncParentFolder(cb->path)))
                return kIsamWriteFailed;
            f.journalSynced = true;
            Hook(IsamHookPoint::JournalSynced);
        }
        if (!f.markerSet) {
            rc = WriteMarker(cb, true);
            if (rc != kIsamOk) return rc;
            f.markerSet = true;
        }
        if (block == -1) {
            // The header block carries the marker until the update is complete.
            std::memcpy(copy, image, kBlockSize);
            Put16(copy + kMarkerOffset, kMarker, cb->header.bigEndian);
            bytes = copy;
        }
    }
    const bool journalled = Protected(cb, block);
    if (f.file.WriteAt(bytes, kBlockSize, BlockOffset(block)) != kBlockSize) return kIsamWriteFailed;
    if (journalled) Hook(block == -1 ? IsamHookPoint::HeaderWritten : IsamHookPoint::BlockWritten);
    return kIsamOk;
}

namespace {

// Held images past this many bytes go to the file at once.
constexpr size_t kHeldLimit = size_t(64) << 20;

// Only blocks added by the update of an exclusive opening are held. Older blocks must take the
// journalled way, and in a shared file the images go straight to disk.
bool Holds(const IsamControlBlock* cb, int32_t block) {
    const IsamOpenFile& f = *cb->file;
    return Exclusive(cb) && f.updateOpen && !f.rollingBack && cb->updateMode != 0 &&
           block >= f.startBlocksPresent && f.writableHandle && cb->access == 2;
}

// A block beyond the table has never been held and answers -1, as one without a slot does.
int32_t HeldSlot(const IsamOpenFile& f, int32_t block) {
    return block >= 0 && size_t(block) < f.heldSlot.size() ? f.heldSlot[size_t(block)] : -1;
}

}  // namespace

// A block that is written again overwrites its image in the same slot, so only its last form
// reaches the file unless the limit forces the images out earlier.
int32_t WriteNodeImage(IsamControlBlock* cb, int32_t block, const uint8_t* image) {
    if (!Holds(cb, block)) return WriteBlockInPlace(cb, block, image);
    IsamOpenFile& f = *cb->file;
    if (size_t(block) < f.ownPacking.size()) f.ownPacking[size_t(block)] = 0;
    // Grows by half the old size beyond what is needed, so that adding blocks one by one seldom
    // reallocates: block 100 with 80 slots gives 101 + 40 = 141.
    if (size_t(block) >= f.heldSlot.size())
        f.heldSlot.resize(size_t(block) + 1 + f.heldSlot.size() / 2, -1);
    int32_t slot = f.heldSlot[size_t(block)];
    if (slot < 0) {
        // Writing out empties the slot table and the list, so the new slot must be taken
        // afterwards; it is then 0.
        if (f.heldImages.size() >= kHeldLimit) {
            const int32_t rc = WriteHeldImages(cb);
            if (rc != kIsamOk) return rc;
        }
        slot = static_cast<int32_t>(f.heldBlocks.size());
        f.heldSlot[size_t(block)] = slot;
        f.heldBlocks.push_back(block);
        f.heldImages.resize(f.heldImages.size() + kBlockSize);
    }
    std::memcpy(f.heldImages.data() + size_t(slot) * kBlockSize, image, kBlockSize);
    return kIsamOk;
}

// A held image comes first, because the file has no copy of that block yet or an older one.
int64_t ReadBlockImage(IsamControlBlock* cb, int32_t block, uint8_t* image) {
    const IsamOpenFile& f = *cb->file;
    if (const int32_t slot = HeldSlot(f, block); slot >= 0) {
        std::memcpy(image, f.heldImages.data() + size_t(slot) * kBlockSize, kBlockSize);
        return kBlockSize;
    }
    return cb->file->file.ReadAt(image, kBlockSize, BlockOffset(block));
}

// Needs no journalling, since held blocks lie past those present at the start. The images are
// forgotten even when a write fails, so the caller must treat the update as failed and roll it
// back.
int32_t WriteHeldImages(IsamControlBlock* cb) {
    IsamOpenFile& f = *cb->file;
    // Sorts a copy: the order of heldBlocks is the slot order that heldImages follows.
    std::vector<int32_t> blocks = f.heldBlocks;
    std::sort(blocks.begin(), blocks.end());
    // Runs of neighbouring blocks go in one write each.
    std::vector<uint8_t> run;
    int32_t rc = kIsamOk;
    // Blocks 12, 13, 14 and 20 become one write of 3072 bytes at 13312 and one of 1024 at 21504. A
    // run stops at 256 blocks, which bounds the buffer to 256 KiB.
    for (size_t i = 0; i < blocks.size() && rc == kIsamOk;) {
        size_t end = i + 1;
        while (end < blocks.size() && blocks[end] == blocks[end - 1] + 1 && end - i < 256) ++end;
        run.resize((end - i) * kBlockSize);
        for (size_t k = i; k < end; ++k)
            std::memcpy(run.data() + (k - i) * kBlockSize,
                        f.heldImages.data() + size_t(f.heldSlot[size_t(blocks[k])]) * kBlockSize,
                        kBlockSize);
        const auto size = static_cast<int64_t>(run.size());
        if (f.file.WriteAt(run.data(), size, BlockOffset(blocks[i])) != size) rc = kIsamWriteFailed;
        i = end;
    }
    ForgetHeldImages(f);
    return rc;
}

// Resets only the slots in use instead of the whole table, so the list has to be walked before it
// is cleared.
void ForgetHeldImages(IsamOpenFile& f) {
    for (const int32_t block : f.heldBlocks) f.heldSlot[size_t(block)] = -1;
    f.heldBlocks.clear();
    f.heldImages.clear();
}

int32_t CommitUpdate(IsamControlBlock* cb) {
    IsamOpenFile& f = *cb->file;
    if (cb->updateMode == 0 || cb->access != 2) return kIsamOk;
    if (!cb->headerChanged && !HasDirty(cb) && f.heldBlocks.empty()) {
        DiscardJournal(cb);
        return kIsamOk;
    }
    // Every before-image first, so that one sync covers the whole update.
    int32_t rc = kIsamOk;
    // Blocks added by this update may be among them; JournalBlock answers kIsamOk for those
    // without writing a record.
    for (const int32_t block : DirtyBlocks(cb))
        if (rc == kIsamOk) rc = JournalBlock(cb, block);
    if (rc == kIsamOk && cb->headerChanged) rc = JournalBlock(cb, -1);
    if (rc == kIsamOk) rc = FlushFile(cb);
    if (rc == kIsamOk && cb->headerChanged) rc = WriteHeader(cb);
    if (rc != kIsamOk) {
        // Put back what was written so far; the update did not happen.
        const int32_t undo = RollbackUpdate(cb);
        return undo != kIsamOk ? undo : rc;
    }
    // Clearing the marker is the point of commit: before it a crash leads back to the old state,
    // after it the new state stands. The blocks must therefore be synced first, and the journal
    // deleted last. An error here returns with the journal still in place.
    if (f.markerSet) {
        if (!f.file.Sync()) return kIsamWriteFailed;
        rc = WriteMarker(cb, false);
        if (rc != kIsamOk) return rc;
        f.markerSet = false;
    }
    DiscardJournal(cb);
    return kIsamOk;
}

// Writes the journalled blocks back, cuts off what was added and reloads the header. The caller
// must hold the file against all other openings. A missing or damaged journal head gives
// kIsamInterrupted before anything is written.
int32_t RestoreFromJournal(IsamControlBlock* cb) {
    IsamOpenFile& f = *cb->file;
    plat::LockedFile journal;
    if (journal.Open(JournalPath(cb->path), plat::LockedFile::Mode::ReadOnly) != 0)
        return kIsamInterrupted;
    uint8_t head[kHeadSize];
    if (journal.ReadAt(head, kHeadSize, 0) != kHeadSize || std::memcmp(head, kMagic, 8) != 0 ||
        GetU32(head + 28) != HeadChecksum(head) || GetU32(head + 12) != uint32_t(kBlockSize))
        return kIsamInterrupted;
    // Joins the two halves of the size: low 1024 and high 1 give 4294968320.
    const int64_t size = int64_t(GetU32(head + 16)) | int64_t(GetU32(head + 20)) << 32;
    const uint32_t seed = GetU32(head + 28);
    uint8_t record[kRecordSize];
    bool sawHeader = false;
    for (int64_t at = kHeadSize; journal.ReadAt(record, kRecordSize, at) == kRecordSize;
         at += kRecordSize) {
        // A record with a wrong checksum ends the journal. It was not synced whole, and a block is
        // overwritten only after its record was synced, so nothing from there on needs putting
        // back.
        if (GetU32(record + 4 + kBlockSize) != Checksum(record, 4 + kBlockSize, seed)) break;
        const int32_t block = Get32(record, false);
        // A block that began at or past the old end of the file is not written back, as the
        // truncation below removes it.
        if (block < -1 || BlockOffset(block) >= size) continue;
        sawHeader = sawHeader || block == -1;
        if (f.file.WriteAt(record + 4, kBlockSize, BlockOffset(block)) != kBlockSize)
            return kIsamWriteFailed;
    }
    // The header image was taken before the marker was set, so writing it back also clears the
    // marker. Without it the file would go on showing an interrupted update.
    if (!sawHeader) return kIsamInterrupted;
    if (size >= kBlockSize && f.file.Size() > size && !f.file.Truncate(size)) return kIsamWriteFailed;
    if (!f.file.Sync()) return kIsamWriteFailed;
    journal.Close();
    ::unlink(JournalPath(cb->path).c_str());
    f.markerSet = false;
    // Cached nodes and header fields may come from the undone state, so both are replaced before
    // the cursors are made to search again.
    DropFile(cb);
    const int32_t rc = ReadHeader(cb);
    if (rc != kIsamOk) return rc;
    MarkCursorsStale(cb);
    cb->headerChanged = false;
    return kIsamOk;
}

// With the marker set, blocks may have been overwritten and the journal is needed. Without it only
// added blocks can have reached the file, and truncating to the start size is enough.
int32_t RollbackUpdate(IsamControlBlock* cb) {
    IsamOpenFile& f = *cb->file;
    DropFile(cb);
    int32_t rc = kIsamOk;
    f.rollingBack = true;
    if (f.markerSet) {
        // Closes the journal without deleting it, because RestoreFromJournal opens it again by
        // name.
        if (f.journalOpen) f.journal.Close();
        f.journalOpen = false;
        rc = RestoreFromJournal(cb);
    } else {
        if (cb->access == 2 && f.file.Size() > f.startSize) f.file.Truncate(f.startSize);
        DiscardJournal(cb);
    }
    f.rollingBack = false;
    f.journalled.clear();
    // Reading the header back also undoes changes made in memory only, such as the change counter
    // raised by BeginUpdate.
    const int32_t hrc = ReadHeader(cb);
    MarkCursorsStale(cb);
    cb->headerChanged = false;
    return rc != kIsamOk ? rc : hrc;
}

}  // namespace isam
