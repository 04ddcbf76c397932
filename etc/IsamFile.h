// The indexed-file engine: B+tree files of compressed 1 KB blocks shared by several processes
// through byte-range locks. Plain calls over a caller-allocated control block; every call answers
// an int result word (0 success, 1 and 2 find statuses, negative errors, listed below).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {
class LockedFile;
}

// Result words.
enum IsamResult : int32_t {
    kIsamOk = 0,
    kIsamFoundHigherSequence = 1,  // find: same key value, higher sequence number
    kIsamFoundHigherKey = 2,       // find: higher key value of the same key number
    kIsamNotFound = -1,            // not found / at the end / open, create, close, seek or read failed
    kIsamBadArgument = -2,         // key number, key length, data length or header length
    kIsamNotOpen = -3,
    kIsamWriteAtClose = -4,        // header or nodes not written at close; counter unreadable
    kIsamBadSignature = -5,
    kIsamWriteFailed = -8,
    kIsamShortRead = -9,
    kIsamBrokenChain = -12,
    kIsamNoCurrent = -16,
    kIsamBadKeyNumber = -27,
    kIsamHeaderTooSmall = -28,
    kIsamFileExists = -29,
    kIsamDamaged = -30,
    kIsamBlockBeyondNext = -31,
    kIsamBadByteOrder = -32,
    kIsamReadOnly = -33,
    kIsamNoMemory = -34,
    kIsamBadKeyType = -35,
    kIsamBadSegments = -37,
    kIsamPackFailed = -38,
    kIsamExpandFailed = -39,
    kIsamInterrupted = -40,        // the interrupted-update marker is set and cannot be restored here
    kIsamNegativeBlock = -43,
    kIsamLockFailed = -102,
    kIsamLockedByOther = -104,
    kIsamLockedBySelf = -105,
    kIsamNotLocked = -106,
    kIsamDeleteUnlocked = -107,
    kIsamNoUserSlot = -109,
};

constexpr int32_t kIsamKeys = 20;             // key numbers 1 to 20
constexpr int32_t kIsamTrees = 21;            // trees 0 to 20
constexpr int32_t kIsamMaxKeyLength = 242;    // stored key value length
constexpr int32_t kIsamMaxChunks = 128;
constexpr int32_t kIsamUserHeaderSize = 100;
constexpr int32_t kIsamUserSlots = 210;

// One 11-byte segment descriptor of a compound key: byte 0 the type, byte 6 nonzero for a
// descending segment; a table ends with a descriptor whose type byte is 31.
struct IsamSegment {
    uint8_t bytes[11];
};

// Optional key descriptions given to create and open, ended by an entry with key number 0.
struct IsamKeyDescriptor {
    int32_t keyNumber;
    int32_t keyType;
    const IsamSegment* segments;  // compound keys only, else null
};

// The in-memory copy of the header record (native byte order).
struct IsamHeaderFields {
    int32_t changeCounter = 0;
    bool bigEndian = false;
    int32_t nextNewBlock = 0;
    int32_t nextNumber = 0;
    int32_t blocksPresent = 0;
    int32_t freeHead = -1;
    int32_t userHeaderLength = 0;
    uint8_t userHeader[kIsamUserHeaderSize] = {};
    uint8_t keyTypes[kIsamKeys + 1] = {};   // [k] type of key k
    uint8_t keyTrees[kIsamKeys + 1] = {};   // [k] tree holding key k
    int32_t roots[kIsamTrees] = {};         // [t] root block of tree t
    int32_t heights[kIsamTrees] = {};       // [t] levels of tree t
};

struct IsamCursor;       // per key, created on first use
struct IsamOpenFile;     // the open file, its journal and lock bookkeeping

// One open indexed file. The caller owns it; the engine never allocates or frees the block
// itself. A call on a block that is not open answers kIsamNotOpen.
struct IsamControlBlock {
    IsamControlBlock();
    ~IsamControlBlock();
    IsamControlBlock(const IsamControlBlock&) = delete;
    IsamControlBlock& operator=(const IsamControlBlock&) = delete;

    // Integrity mark V A L I D A T E and the open state 'O' or 'C'.
    char markV = 'V', markA = 'A', markL = 'L', markI = 'I', markD = 'D', markA2 = 'A',
         markT = 'T', markE = 'E';
    char openState = 'C';

    char sharing = 'S';      // 'S' shared, 'D' others read only, 'E' exclusive
    int32_t access = 0;      // 1 read-only, 2 read and write
    int32_t updateMode = 0;  // 0 being created, 1 shared, 3 exclusive
    int32_t userSlot = -1;   // 0 to 209 for shared openings

    char updateLock = 'U';     // 'L' while the update byte is held
    int32_t readLockState = 0; // 0 none, 1 own read byte, 2 whole read range
    int32_t readNesting = 0;
    int32_t updateNesting = 0;
    int32_t outerUpdates = 0;  // IsamBeginUpdate nesting

    bool headerChanged = false;
    IsamHeaderFields header;

    const IsamSegment* segments[kIsamKeys + 1] = {};
    std::unique_ptr<IsamCursor> cursors[kIsamKeys + 1];
    char recordLock[kIsamKeys + 1] = {};  // 'U' or 'L' per key
    bool internalKey20 = false;

    // Request fields. After a find, first or next, keyValue points at the found key inside this
    // block, sequence holds the found sequence number and dataLength the bytes placed in the buffer.
    int32_t keyNumber = 0;
    const uint8_t* keyValue = nullptr;
    int32_t sequence = 0;
    void* data = nullptr;
    int32_t dataLength = 0;

    // Status words.
    int32_t recordLength = 0;  // full length of the last record read (or header bytes copied)
    int32_t lastResult = 0;
    int32_t lastIoError = 0;
    int32_t heldError = 0;

    std::string path;  // the whole path as given
    std::unique_ptr<IsamOpenFile> file;
};

// Creates a new file (byte-order type 1 or 3 little-endian, 2 big-endian) and leaves it open for
// reading and writing. An existing path answers kIsamFileExists and is left untouched.
int32_t IsamCreate(IsamControlBlock* cb, const char* path, char sharing, int32_t byteOrderType,
                   const IsamKeyDescriptor* keys);
// Opens an existing file; access 1 read-only, 2 read and write. A read-write opening that finds
// the interrupted-update marker rolls the file back from its journal first.
int32_t IsamOpen(IsamControlBlock* cb, const char* path, char sharing, int32_t access,
                 const IsamKeyDescriptor* keys);
int32_t IsamClose(IsamControlBlock* cb);

// Positions at the first record >= (key value, sequence) and reads its data: 0, 1, 2 or -1.
int32_t IsamFindKey(IsamControlBlock* cb, int32_t keyNumber, const void* keyValue, int32_t sequence,
                    void* data, int32_t size);
int32_t IsamFirstKey(IsamControlBlock* cb, int32_t keyNumber, void* data, int32_t size);
int32_t IsamNextKey(IsamControlBlock* cb, int32_t keyNumber, void* data, int32_t size);
int32_t IsamReadCurrent(IsamControlBlock* cb, int32_t keyNumber, void* data, int32_t size);

// Inserts a record; -1 when (key value, sequence) exists.
int32_t IsamWriteEntry(IsamControlBlock* cb, int32_t keyNumber, const void* keyValue,
                       int32_t sequence, const void* data, int32_t length);
// Inserts only when no record of the key value with sequence >= 0 exists; else -1.
int32_t IsamInsertEntry(IsamControlBlock* cb, int32_t keyNumber, const void* keyValue,
                        int32_t sequence, const void* data, int32_t length);
int32_t IsamDeleteCurrent(IsamControlBlock* cb, int32_t keyNumber);
int32_t IsamDeleteKey(IsamControlBlock* cb, int32_t keyNumber, const void* keyValue,
                      int32_t sequence);

// The user header: read copies min(size, stored) bytes (-28 when size is smaller); write takes
// 0 to 100 bytes.
int32_t IsamReadHeader(IsamControlBlock* cb, void* buffer, int32_t size);
int32_t IsamWriteHeader(IsamControlBlock* cb, const void* data, int32_t length);
// Takes the next unique number into cb->sequence.
int32_t IsamNextNumber(IsamControlBlock* cb);

int32_t IsamLockKey(IsamControlBlock* cb, int32_t keyNumber);
int32_t IsamUnlockKey(IsamControlBlock* cb, int32_t keyNumber);

// An outer update bracket: every call up to the matching IsamEndUpdate changes the file as one
// update, journalled and rolled back as a whole. Brackets nest; the outermost end commits when
// `commit` is true and rolls the file back to its state at IsamBeginUpdate otherwise.
int32_t IsamBeginUpdate(IsamControlBlock* cb);
int32_t IsamEndUpdate(IsamControlBlock* cb, bool commit);

// Walks every tree of a file and reports what it found.
struct IsamCheckReport {
    int32_t result = 0;          // 0 clean, else the first error word met
    int32_t blocksPresent = 0;
    int32_t nodes = 0;           // nodes reached from the roots
    int32_t freeBlocks = 0;
    int64_t entries = 0;         // leaf entries (chunks)
    int64_t records = 0;         // per key number below
    int64_t recordsPerKey[kIsamKeys + 1] = {};
    std::vector<std::string> problems;
};
// Checks an open file (order of entries, levels, sibling links, separators, chunk chains,
// free list) without changing it.
IsamCheckReport IsamCheck(IsamControlBlock* cb);
// Checks the file at `path`, opened read-only and shared.
IsamCheckReport IsamCheckFile(const char* path);

// Test hooks: called at the named points of an update's commit (after the journal is synced,
// after each block written in place, after the header); tests kill the process there.
enum class IsamHookPoint { JournalSynced, BlockWritten, HeaderWritten };
using IsamHook = void (*)(IsamHookPoint point, void* context);
void SetIsamHook(IsamHook hook, void* context);

// Forgets the process-wide node cache and work nodes (tests).
void ResetIsamCache();
// Reads of node blocks so far in this process, from the file or from the images an exclusive
// update holds back (tests of the cache).
int64_t IsamBlockReads();
