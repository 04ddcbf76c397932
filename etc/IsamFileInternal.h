// What the parts of the indexed-file engine share: block and node layouts, byte order, the open
// file, cursors, the node cache calls, the brackets and the journal.
#pragma once

#include "etc/IsamFile.h"
#include "platform/system/LockedFile.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace isam {

constexpr int32_t kBlockSize = 1024;
constexpr int32_t kNodeHeaderSize = 24;
constexpr int32_t kAreaSize = 4000;     // unpacked entry area
constexpr int32_t kAreaLimit = 4353;    // with room for one overflowing insert
constexpr int32_t kPackedSize = 1000;   // packed entry area in a block
constexpr int32_t kHeaderSize = 348;
constexpr int32_t kMaxEntries = 571;
constexpr int32_t kMaxHeight = 24;      // search path depth
constexpr int32_t kMarkerOffset = 1010;
constexpr int16_t kMarker = 0x33BD;
constexpr int32_t kSlotBase = 349;
constexpr int32_t kReadBase = 559;
constexpr int32_t kUpdateByte = 769;
constexpr int32_t kShareByte = 1012;    // every opening
constexpr int32_t kWriteShareByte = 1013;  // writing openings
constexpr int32_t kLockKey = 20;

// One node unpacked, header fields in native order.
struct Node {
    int32_t child0 = 0;
    int32_t right = -1;
    int32_t left = -1;
    int32_t reserved = -1;
    int16_t level = 0;
    int16_t count = 0;
    int16_t freeBytes = kAreaSize;
    int16_t packedFree = kPackedSize;
    uint8_t area[kAreaLimit + 256];
    // Owner of the contents, so that a repeated load of one block is skipped.
    uint64_t owner = 0;
    int32_t block = -1;
    // The packed form of the area as last packed (a trial packing is reused when the node is
    // written back); -1 once the area changes.
    int16_t packedLength = -1;
    uint8_t packed[kPackedSize];
    // Once the area changes, `packed` still holds its packing from before for `stalePacked`
    // bytes (0 for none), made of an area whose first `unchangedBytes` are as they are now:
    // the next pack takes up from it.
    int16_t stalePacked = 0;
    int16_t unchangedBytes = 0;

    Node() = default;
    // Copies the header and the used part of the area only: nothing reads past the used part.
    Node(const Node& other) { CopyFrom(other); }
    Node& operator=(const Node& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    void CopyFrom(const Node& o) {
        child0 = o.child0; right = o.right; left = o.left; reserved = o.reserved;
        level = o.level; count = o.count; freeBytes = o.freeBytes; packedFree = o.packedFree;
        owner = o.owner; block = o.block;
        packedLength = o.packedLength;
        stalePacked = o.stalePacked;
        unchangedBytes = o.unchangedBytes;
        const int16_t packedBytes = packedLength > 0 ? packedLength : stalePacked;
        if (packedBytes > 0) std::memcpy(packed, o.packed, static_cast<size_t>(packedBytes));
        const int32_t used = o.Used() < 0 ? 0 : o.Used() > kAreaLimit ? kAreaLimit : o.Used();
        std::memcpy(area, o.area, static_cast<size_t>(used));
    }

    int32_t Used() const { return kAreaSize - freeBytes; }
    // Forgets the packing before a change of the area at `offset` and on, keeping it as stale.
    // The bytes kept unchanged never reach past what was packed.
    void AreaChangesAt(int32_t offset) {
        if (packedLength > 0) {
            stalePacked = packedLength;
            unchangedBytes = static_cast<int16_t>(std::min(offset, std::min(Used(), kAreaLimit)));
        } else if (stalePacked > 0) {
            unchangedBytes = static_cast<int16_t>(std::min<int32_t>(offset, unchangedBytes));
        }
        unchangedBytes = std::max<int16_t>(unchangedBytes, 0);
        packedLength = -1;
    }
    // Forgets every packing of the area, as for one read from disk.
    void ForgetPacking() {
        packedLength = -1;
        stalePacked = 0;
    }
    void Clear(int16_t nodeLevel) {
        child0 = 0; right = -1; left = -1; reserved = -1;
        level = nodeLevel; count = 0; freeBytes = kAreaSize; packedFree = kPackedSize;
        ForgetPacking();
        std::memset(area, 0, sizeof area);
    }
};

// A decoded entry of a node.
struct Entry {
    int32_t offset = 0;      // of the length byte in the area
    int32_t size = 0;        // length byte + 1
    uint8_t keyNumber = 0;
    uint8_t chunk = 0;
    int32_t sequence = 0;
    const uint8_t* key = nullptr;
    int32_t keyLength = 0;
    const uint8_t* data = nullptr;  // leaf: chunk data
    int32_t dataLength = 0;
    int32_t child = -1;             // branch: child block
};

// A sought key: key number, value in stored form, sequence, chunk index.
struct SearchKey {
    int32_t keyNumber = 0;
    const uint8_t* key = nullptr;
    int32_t keyLength = 0;
    int32_t sequence = 0;
    int32_t chunk = 0;
    bool firstOfKey = false;  // every entry of the key number counts as greater
};

}  // namespace isam

struct IsamCursor {
    uint8_t key[256] = {};
    int32_t keyLength = 0;
    int32_t sequence = 0;
    uint8_t chunk = 0;
    int32_t block = -1;
    int32_t index = 0;
    int32_t foundKey = 0;
    bool onRecord = false;
    bool removed = false;
    bool stale = true;
};

struct IsamOpenFile {
    plat::LockedFile file;
    bool writableHandle = false;
    uint64_t id = 0;              // owner of cached nodes
    int32_t lastSearchKey = 0;
    int64_t fileBlocks = 0;       // node blocks the file holds, as last seen
    int32_t searchPath[isam::kMaxHeight] = {};
    int32_t searchDepth = 0;
    // Current record: a copy of the entry under the last positioned cursor.
    uint8_t currentKey[256] = {};
    int32_t currentKeyNumber = 0;
    int32_t currentSequence = 0;
    // The update in progress: state of the file at its start and the blocks journalled.
    bool updateOpen = false;
    bool rollingBack = false;
    bool abortUpdate = false;     // an inner IsamEndUpdate asked for a rollback
    int32_t startBlocksPresent = 0;
    int64_t startSize = 0;
    uint8_t startHeaderBlock[isam::kBlockSize] = {};
    bool journalOpen = false;
    bool journalSynced = false;
    bool markerSet = false;
    int32_t journalCount = 0;
    std::set<int32_t> journalled;
    plat::LockedFile journal;
    // Blocks whose image in the file is this opening's own packing of their entries, as long as
    // no one else changed the file: a node read back from one keeps that packing, so a change
    // of its links alone writes it without packing it again.
    std::vector<uint8_t> ownPacking;
    // Node images of blocks added by the update in progress of an exclusive opening, held here
    // instead of written: no one else can read the file before the update ends, and an image
    // overwritten before then need never reach the file. Slot per block (-1 none), the images
    // in slot order, and the blocks held.
    std::vector<int32_t> heldSlot;
    std::vector<uint8_t> heldImages;
    std::vector<int32_t> heldBlocks;
};

namespace isam {

// Byte order of numbers stored in file order.
inline int32_t Get32(const uint8_t* p, bool big) {
    const uint32_t v = big ? (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
                           : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
    return static_cast<int32_t>(v);
}
inline void Put32(uint8_t* p, int32_t value, bool big) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[big ? 3 - i : i] = static_cast<uint8_t>(v >> (8 * i));
}
inline int16_t Get16(const uint8_t* p, bool big) {
    return static_cast<int16_t>(big ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]));
}
inline void Put16(uint8_t* p, int16_t value, bool big) {
    const uint16_t v = static_cast<uint16_t>(value);
    p[big ? 1 : 0] = static_cast<uint8_t>(v);
    p[big ? 0 : 1] = static_cast<uint8_t>(v >> 8);
}

inline bool Exclusive(const IsamControlBlock* cb) { return cb->sharing == 'E'; }
inline bool BigEndian(const IsamControlBlock* cb) { return cb->header.bigEndian; }
bool IsOpen(const IsamControlBlock* cb);
int32_t Finish(IsamControlBlock* cb, int32_t result);

// Header record and block layout.
void EncodeHeader(const IsamHeaderFields& fields, uint8_t* record);
int32_t DecodeHeader(const uint8_t* record, IsamHeaderFields& fields);  // 0 or -5
int32_t ReadHeader(IsamControlBlock* cb);
int32_t WriteHeader(IsamControlBlock* cb);
int32_t ReadCounter(IsamControlBlock* cb, int32_t& counter);
int32_t ReadMarker(IsamControlBlock* cb, bool& set);
void EncodeNodeHeader(const Node& node, uint8_t* block, bool big);
void DecodeNodeHeader(const uint8_t* block, Node& node, bool big);
// Packs the used area into `block` from byte 24 on; sets packedFree. 0 or -38.
int32_t PackNode(Node& node, uint8_t* block, bool big);
// Expands a block into a node: 0, -39, or -30 for an inconsistent node.
int32_t ExpandNode(const uint8_t* block, Node& node, bool big);

// Entries and keys.
int32_t KeyType(const IsamControlBlock* cb, int32_t keyNumber);
// The stored length of a key value given by a caller: -2 when over 242 bytes or invalid.
int32_t StoredKeyLength(const IsamControlBlock* cb, int32_t keyNumber, const uint8_t* key);
// Decodes entry at `offset`; false when the entry overruns the node.
bool DecodeEntry(const IsamControlBlock* cb, const Node& node, int32_t offset, Entry& entry);
// Offsets of every entry; false on damage.
bool EntryOffsets(const IsamControlBlock* cb, const Node& node, std::vector<int32_t>& offsets);
// Entry against sought key: <0, 0, >0; `sameValue` set when key number and value are equal.
int32_t CompareEntry(const IsamControlBlock* cb, const Entry& entry, const SearchKey& key,
                     bool& sameValue, bool& comparable);
int32_t CompareKeyValues(const IsamControlBlock* cb, int32_t keyNumber, const uint8_t* a,
                         int32_t aLength, const uint8_t* b, int32_t bLength, bool& comparable);

// Node cache.
int32_t EnsureCache();
int32_t ReadNode(IsamControlBlock* cb, Node& node, int32_t block);
// A cached node read in place with its entry offsets, for walks that only look: valid until the
// next call into the cache. Both are null when the entries do not decode (damage).
struct NodeView {
    const Node* node = nullptr;
    const std::vector<int32_t>* offsets = nullptr;
};
int32_t ViewNode(IsamControlBlock* cb, int32_t block, NodeView& view);
int32_t WriteNode(IsamControlBlock* cb, Node& node, int32_t block);
int32_t FlushFile(IsamControlBlock* cb);
int32_t FlushAndRelease(IsamControlBlock* cb);
void DropFile(IsamControlBlock* cb);
bool HasDirty(IsamControlBlock* cb);
// Writes one block image in place, journalling its before-image first inside an update.
int32_t WriteBlockInPlace(IsamControlBlock* cb, int32_t block, const uint8_t* image);
// A node's packed image: held while an exclusive update adds the block, else written in place.
int32_t WriteNodeImage(IsamControlBlock* cb, int32_t block, const uint8_t* image);
// Reads a node block as the file will hold it, a held image first; answers the bytes read or
// a negative count when the read fails.
int64_t ReadBlockImage(IsamControlBlock* cb, int32_t block, uint8_t* image);
// Writes the held images to the file in block order and forgets them.
int32_t WriteHeldImages(IsamControlBlock* cb);
void ForgetHeldImages(IsamOpenFile& f);
uint64_t NextOwnerId();
std::vector<int32_t> DirtyBlocks(IsamControlBlock* cb);
int64_t BlockReads();
void ResetCache();

// Trees and records.
IsamCursor* Cursor(IsamControlBlock* cb, int32_t keyNumber);
int32_t Search(IsamControlBlock* cb, int32_t keyNumber, const SearchKey& key);
int32_t FindRecord(IsamControlBlock* cb, int32_t keyNumber, const uint8_t* key, int32_t keyLength,
                   int32_t sequence, void* data, int32_t size);
int32_t FirstRecord(IsamControlBlock* cb, int32_t keyNumber, void* data, int32_t size);
int32_t NextRecord(IsamControlBlock* cb, int32_t keyNumber, void* data, int32_t size);
int32_t ReadCurrentRecord(IsamControlBlock* cb, int32_t keyNumber, void* data, int32_t size);
int32_t WriteRecord(IsamControlBlock* cb, int32_t keyNumber, const uint8_t* key, int32_t keyLength,
                    int32_t sequence, const uint8_t* data, int32_t length, int32_t operation);
int32_t DeleteAtCursor(IsamControlBlock* cb, int32_t keyNumber);
int32_t DeleteByKey(IsamControlBlock* cb, int32_t keyNumber, const uint8_t* key, int32_t keyLength,
                    int32_t sequence);
int32_t ReserveBlocks(IsamControlBlock* cb);
void MarkCursorsStale(IsamControlBlock* cb);
void SetRequestFromCurrent(IsamControlBlock* cb);

// Brackets, slots and record locks.
int32_t BeginRead(IsamControlBlock* cb);
int32_t EndRead(IsamControlBlock* cb);
int32_t BeginUpdate(IsamControlBlock* cb, bool markChanged = true);
int32_t EndUpdate(IsamControlBlock* cb, bool commit = true);
int32_t CheckChangeCounter(IsamControlBlock* cb);
bool LockByte(IsamControlBlock* cb, int64_t offset, int64_t length, bool exclusive, bool wait);
bool UnlockByte(IsamControlBlock* cb, int64_t offset, int64_t length);
int32_t ClaimUserSlot(IsamControlBlock* cb);
bool SlotAlive(IsamControlBlock* cb, int32_t slot);
void ReleaseRecordLock(IsamControlBlock* cb, int32_t keyNumber);
int32_t RemoveSlotLocks(IsamControlBlock* cb);
int32_t LockCheck(IsamControlBlock* cb, int32_t keyNumber);
int32_t LockRecord(IsamControlBlock* cb, int32_t keyNumber);
int32_t UnlockRecord(IsamControlBlock* cb, int32_t keyNumber);

// Journal.
int32_t JournalBlock(IsamControlBlock* cb, int32_t block);  // before an in-place write
int32_t CommitUpdate(IsamControlBlock* cb);                 // end of the outermost update
int32_t RollbackUpdate(IsamControlBlock* cb);
int32_t RestoreFromJournal(IsamControlBlock* cb);           // the marker was met
void StartUpdateState(IsamControlBlock* cb);
void Hook(IsamHookPoint point);
void SetHook(IsamHook hook, void* context);
std::string JournalPath(const std::string& path);

}  // namespace isam
