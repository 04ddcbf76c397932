// The bytes of an indexed file: header record, node blocks and their packing, entries and the
// order of key values.
#include "etc/IsamFileInternal.h"

#include "platform/compression/Implode.h"

#include <algorithm>
#include <cmath>

namespace isam {

namespace {

// Pairs of offset and value. Each character fills a whole 32-bit word in the file's byte order,
// and the words lie scattered between the header fields.
constexpr int32_t kSignature[8][2] = {{4, 'V'}, {16, 'A'}, {20, 'L'}, {24, 'I'},
                                      {32, 'D'}, {40, 'A'}, {48, 'T'}, {56, '1'}};

// Fields reordered in a big-endian file (the byte-order word at 8 never is).
void PutField(uint8_t* record, int32_t offset, int32_t value, bool big) {
    Put32(record + offset, value, big);
}

}  // namespace

// Clears the whole record first, so bytes without a field come out as zero. Offsets here and in
// DecodeHeader must change together.
void EncodeHeader(const IsamHeaderFields& f, uint8_t* r) {
    const bool big = f.bigEndian;
    std::memset(r, 0, kHeaderSize);
    PutField(r, 0, f.changeCounter, big);
    for (const auto& s : kSignature) PutField(r, s[0], s[1], big);
    // Byte 8 becomes 1 in a little-endian file and 0 in a big-endian one, so a reader can learn
    // the byte order from that byte before it decodes any other word.
    Put32(r + 8, big ? 0x01000000 : 1, false);
    PutField(r, 12, f.roots[0], big);
    PutField(r, 28, f.heights[0], big);
    PutField(r, 36, f.nextNewBlock, big);
    PutField(r, 44, f.nextNumber, big);
    PutField(r, 52, f.blocksPresent, big);
    PutField(r, 60, f.freeHead, big);
    PutField(r, 72, f.userHeaderLength, big);
    std::memcpy(r + 92, f.userHeader, kIsamUserHeaderSize);
    for (int k = 1; k <= 19; ++k) r[192 + k] = f.keyTypes[k];
    r[212] = f.keyTypes[20];
    for (int k = 1; k <= 20; ++k) r[217 + k] = f.keyTrees[k];
    // Tree 0 keeps its height in a 32-bit word at 28, the other trees in one byte each. These fill
    // 240 to 259, and the roots follow directly from 260 to 339.
    for (int t = 1; t <= 20; ++t) r[239 + t] = static_cast<uint8_t>(f.heights[t]);
    for (int t = 1; t <= 20; ++t) PutField(r, 256 + 4 * t, f.roots[t], big);
    PutField(r, 340, -1, big);
    PutField(r, 344, -1, big);
}

// Decodes into a local copy and hands it over only after all checks, so a refused header leaves
// `f` as it was.
int32_t DecodeHeader(const uint8_t* r, IsamHeaderFields& f) {
    // Anything but 1 counts as big-endian. A record that is no header at all is then turned away
    // by the signature words read in that order.
    const bool big = r[8] != 1;
    for (const auto& s : kSignature)
        if (Get32(r + s[0], big) != s[1]) return kIsamBadSignature;
    IsamHeaderFields h;
    h.bigEndian = big;
    h.changeCounter = Get32(r, big);
    h.roots[0] = Get32(r + 12, big);
    h.heights[0] = Get32(r + 28, big);
    h.nextNewBlock = Get32(r + 36, big);
    h.nextNumber = Get32(r + 44, big);
    h.blocksPresent = Get32(r + 52, big);
    h.freeHead = Get32(r + 60, big);
    h.userHeaderLength = Get32(r + 72, big);
    std::memcpy(h.userHeader, r + 92, kIsamUserHeaderSize);
    for (int k = 1; k <= 19; ++k) h.keyTypes[k] = r[192 + k];
    h.keyTypes[20] = r[212];
    for (int k = 1; k <= 20; ++k) h.keyTrees[k] = r[217 + k];
    for (int t = 1; t <= 20; ++t) h.heights[t] = r[239 + t];
    for (int t = 1; t <= 20; ++t) h.roots[t] = Get32(r + 256 + 4 * t, big);
    // Every number that later addresses memory or blocks is checked here, once.
    if (h.userHeaderLength < 0 || h.userHeaderLength > kIsamUserHeaderSize) return kIsamBadSignature;
    // The blocks in use must lie within the blocks present: nextNewBlock may equal blocksPresent
    // but not pass it.
    if (h.blocksPresent < 1 || h.nextNewBlock < 1 || h.nextNewBlock > h.blocksPresent)
        return kIsamBadSignature;
    // -1 stands for an empty free list.
    if (h.freeHead < -1 || h.freeHead >= h.blocksPresent) return kIsamBadSignature;
    // A tree number comes from a single byte and may be as high as 255, yet it later indexes the
    // arrays of roots and heights, as in IsamCheck.
    for (int k = 1; k <= kIsamKeys; ++k)
        if (h.keyTrees[k] > 20) return kIsamBadSignature;
    // Only tree 0 and trees that some key names are checked; the root and height of an unused tree
    // may hold anything and must not be relied on.
    for (int t = 0; t < kIsamTrees; ++t) {
        bool used = t == 0;
        for (int k = 1; k <= kIsamKeys; ++k) used = used || h.keyTrees[k] == t;
        if (!used) continue;
        if (h.heights[t] < 1 || h.heights[t] > kMaxHeight) return kIsamBadSignature;
        if (h.roots[t] < 0 || h.roots[t] >= h.nextNewBlock) return kIsamBadSignature;
    }
    f = h;
    return kIsamOk;
}

// The control block keeps its former header unless the record was read in full and passed
// DecodeHeader.
int32_t ReadHeader(IsamControlBlock* cb) {
    uint8_t record[kHeaderSize];
    const int64_t n = cb->file->file.ReadAt(record, kHeaderSize, 0);
    if (n < 0) return cb->lastIoError = kIsamNotFound;
    if (n < kHeaderSize) return kIsamBadSignature;
    IsamHeaderFields fields;
    const int32_t rc = DecodeHeader(record, fields);
    if (rc != kIsamOk) return rc;
    cb->header = fields;
    const int64_t size = cb->file->file.Size();
    // The header takes up the first block of the file and is not counted, so a file ten blocks
    // long holds nine. A partial block at the end is dropped by the division, and a size of one
    // block or less gives 0.
    cb->file->fileBlocks = size > kBlockSize ? size / kBlockSize - 1 : 0;
    return kIsamOk;
}

// Reads the whole block first, because EncodeHeader fills only the header record and the bytes
// behind it must survive the rewrite. What a short file lacks is written as zeros.
int32_t WriteHeader(IsamControlBlock* cb) {
    uint8_t block[kBlockSize];
    const int64_t n = cb->file->file.ReadAt(block, kBlockSize, 0);
    if (n < 0) return kIsamNotFound;
    if (n < kBlockSize) std::memset(block + n, 0, kBlockSize - n);
    EncodeHeader(cb->header, block);
    // Block -1 is the header's own block, the one before node block 0.
    const int32_t rc = WriteBlockInPlace(cb, -1, block);
    // Cleared only after a successful write, so a failed one leaves the header marked as changed.
    if (rc == kIsamOk) cb->headerChanged = false;
    return rc;
}

// Reads just the change counter, the first word of the header, in the byte order of the header
// already held. A short read leaves `counter` alone; a stored 0 is passed on but still answered
// with kIsamWriteAtClose.
int32_t ReadCounter(IsamControlBlock* cb, int32_t& counter) {
    uint8_t bytes[4];
    if (cb->file->file.ReadAt(bytes, 4, 0) != 4) return kIsamWriteAtClose;
    counter = Get32(bytes, cb->header.bigEndian);
    return counter == 0 ? kIsamWriteAtClose : kIsamOk;
}

int32_t ReadMarker(IsamControlBlock* cb, bool& set) {
    // Zeroed because a read that ends early is no error here: the comparison then works on zeros
    // for the bytes not delivered.
    uint8_t bytes[2] = {};
    if (cb->file->file.ReadAt(bytes, 2, kMarkerOffset) < 0) return kIsamNotFound;
    set = Get16(bytes, cb->header.bigEndian) == kMarker;
    return kIsamOk;
}

// Lays out 24 bytes: four 32-bit words, then four 16-bit ones. The word at 12 is written as -1
// whatever `reserved` holds.
void EncodeNodeHeader(const Node& n, uint8_t* b, bool big) {
    Put32(b, n.child0, big);
    Put32(b + 4, n.right, big);
    Put32(b + 8, n.left, big);
    Put32(b + 12, -1, big);
    Put16(b + 16, n.level, big);
    Put16(b + 18, n.count, big);
    Put16(b + 20, n.freeBytes, big);
    Put16(b + 22, n.packedFree, big);
}

// Takes the numbers as they stand, without range checks. ExpandNode tests those it needs, and the
// free-list walk tests the links itself.
void DecodeNodeHeader(const uint8_t* b, Node& n, bool big) {
    n.child0 = Get32(b, big);
    n.right = Get32(b + 4, big);
    n.left = Get32(b + 8, big);
    n.reserved = Get32(b + 12, big);
    n.level = Get16(b + 16, big);
    n.count = Get16(b + 18, big);
    n.freeBytes = Get16(b + 20, big);
    n.packedFree = Get16(b + 22, big);
}

namespace {

struct Source {
    const uint8_t* data;
    uint32_t size;
    uint32_t at;
};
struct Sink {
    uint8_t* out;
    uint32_t limit;
    uint32_t size;
    bool overflow;
};
// The compression calls take one context for both callbacks.
struct Transfer {
    Source source;
    Sink sink;
};

// Hands out at most what is left and returns 0 at the end of the data. `at` never passes `size`,
// so the subtraction cannot wrap.
uint32_t ReadSource(uint8_t* buffer, uint32_t size, void* context) {
    auto* s = &static_cast<Transfer*>(context)->source;
    const uint32_t n = std::min(size, s->size - s->at);
    std::memcpy(buffer, s->data + s->at, n);
    s->at += n;
    return n;
}

bool WriteSink(const uint8_t* data, uint32_t size, void* context) {
    auto* s = &static_cast<Transfer*>(context)->sink;
    // Compared with the room left rather than by adding, so a huge `size` cannot wrap round. A
    // piece that does not fit is refused whole, and `size` keeps counting only bytes really
    // written.
    if (size > s->limit - s->size) {
        s->overflow = true;
        return false;
    }
    std::memcpy(s->out + s->size, data, size);
    s->size += size;
    return true;
}

// Allocated at the first call and then kept. Packing and expanding share this one buffer, so
// nothing in it may be expected to last from one call to the next. A failed allocation answers
// null and is tried again next time.
void* WorkArea() {
    static std::unique_ptr<std::max_align_t[]> work;
    if (!work) {
        const size_t size = std::max(plat::kImplodeWorkSize, plat::kExplodeWorkSize);
        // The division rounds down, so one more element makes up the remainder: 100 bytes in units
        // of 16 take 7 elements, or 112 bytes.
        work.reset(new (std::nothrow) std::max_align_t[size / sizeof(std::max_align_t) + 1]);
    }
    return work.get();
}

size_t WorkSize() { return std::max(plat::kImplodeWorkSize, plat::kExplodeWorkSize); }

}  // namespace

// Builds the complete block image and brings the node's packing fields up to date. An empty node
// needs no packing, a node with a valid packing has it copied, and only the rest is compressed.
int32_t PackNode(Node& node, uint8_t* block, bool big) {
    std::memset(block, 0, kBlockSize);
    if (node.count == 0) {
        node.packedFree = kPackedSize;
        EncodeNodeHeader(node, block, big);  // an empty entry area is zeros
        return kIsamOk;
    }
    // A packedLength of 0 or more vouches that `packed` matches the area. Code that changes the
    // area must make it negative first, or the old entries are written again.
    if (node.packedLength >= 0) {
        node.packedFree = static_cast<int16_t>(kPackedSize - node.packedLength);
        EncodeNodeHeader(node, block, big);
        std::memcpy(block + kNodeHeaderSize, node.packed, static_cast<size_t>(node.packedLength));
        return kIsamOk;
    }
    void* work = WorkArea();
    if (work == nullptr) return kIsamNoMemory;
    const auto used = static_cast<uint32_t>(std::clamp(node.Used(), 0, kAreaLimit));
    // Has the room ImplodeChanged asks for, which lets a result too large for the block be
    // recognised by its size below.
    uint8_t packed[plat::ImplodeChangedRoom(kAreaLimit)];
    uint32_t size = 0;
    // A packing from before the last changes is taken up where they begin.
    const bool stale = node.stalePacked > 0;
    const int32_t rc = plat::ImplodeChanged(
        node.area, used, stale ? node.packed : nullptr, stale ? uint32_t(node.stalePacked) : 0,
        uint32_t(node.unchangedBytes), packed, sizeof packed, &size, work, WorkSize(), 1024);
    // Failure and a packing too large for the block share one code. The node's own fields are
    // still unchanged here, but `block` has already been cleared.
    if (rc != plat::kCompressionOk || size > uint32_t(kPackedSize)) return kIsamPackFailed;
    node.packedFree = static_cast<int16_t>(kPackedSize - int32_t(size));
    EncodeNodeHeader(node, block, big);
    std::memcpy(block + kNodeHeaderSize, packed, size);
    // Kept so that the next PackNode of an unchanged node is a plain copy.
    std::memcpy(node.packed, packed, size);
    node.packedLength = static_cast<int16_t>(size);
    node.stalePacked = 0;
    return kIsamOk;
}

// The reverse of PackNode: header first, then the entry area, with the counts in the header tested
// before anything is expanded.
int32_t ExpandNode(const uint8_t* block, Node& node, bool big) {
    DecodeNodeHeader(block, node, big);
    // A packing held from the node's former contents must go before the area changes, since
    // PackNode would copy it in place of the new entries.
    node.ForgetPacking();
    // A node that is not expanded has an area of zeros.
    const auto zeroed = [&node](int32_t rc) {
        std::memset(node.area, 0, sizeof node.area);
        return rc;
    };
    if (node.count == 0) {
        if (node.level < 0) return zeroed(kIsamOk);  // a free block
        // Set rather than taken from the block, so that a node without entries has its whole area
        // free.
        node.freeBytes = kAreaSize;
        return zeroed(kIsamOk);
    }
    if (node.count < 0 || node.count > kMaxEntries || node.level < 0) return zeroed(kIsamDamaged);
    // A node with entries must use at least one byte. A negative freeBytes would make `used`
    // larger than the area and is refused by the upper bound.
    const int32_t used = kAreaSize - node.freeBytes;
    if (used <= 0 || used > kAreaSize) return zeroed(kIsamDamaged);
    void* work = WorkArea();
    if (work == nullptr) return zeroed(kIsamNoMemory);
    // The source covers the whole packed area of the block, not just the part that packedFree
    // implies; the compressed data marks its own end.
    Transfer t{{block + kNodeHeaderSize, static_cast<uint32_t>(kPackedSize), 0},
               {node.area, static_cast<uint32_t>(kAreaLimit), 0, false}};
    const Sink& sink = t.sink;
    const int32_t rc = plat::Explode(ReadSource, WriteSink, work, WorkSize(), &t);
    // Past what the expansion wrote, the area is zeros.
    std::memset(node.area + sink.size, 0, sizeof node.area - sink.size);
    if (rc != plat::kCompressionOk || sink.overflow) return kIsamExpandFailed;
    // The expansion must be exactly the used part the header claims.
    if (int32_t(sink.size) != used) return kIsamDamaged;
    return kIsamOk;
}

// The type is the low five bits of the stored byte; the upper three are masked off, so 0x28 gives
// type 8.
int32_t KeyType(const IsamControlBlock* cb, int32_t keyNumber) {
    return cb->header.keyTypes[keyNumber] & 0x1F;
}

namespace {

// Answers -1 for types whose length depends on the value and for unknown ones; callers treat that
// as a refusal.
int32_t FixedLength(int32_t type) {
    switch (type) {
    case 3: case 5: case 6: return 4;
    case 4: case 10: return 2;
    case 7: return 8;
    case 9: return 6;
    default: return -1;
    }
}

// Types whose values begin with a byte counting the bytes after it. Type 8, the compound key, is
// stored the same way.
bool CountedType(int32_t type) { return type == 2 || (type >= 16 && type <= 20) || type == 8; }

}  // namespace

// The length includes the terminating zero or the count byte: "AB" takes 3 bytes as type 0 and
// also as type 2. An error code comes back in place of a length, so callers must tell the two
// apart.
int32_t StoredKeyLength(const IsamControlBlock* cb, int32_t keyNumber, const uint8_t* key) {
    const int32_t type = KeyType(cb, keyNumber);
    if (key == nullptr) return kIsamBadArgument;
    if (type == 0 || type == 1) {
        const void* end = std::memchr(key, 0, kIsamMaxKeyLength);
        if (end == nullptr) return kIsamBadArgument;
        return int32_t(static_cast<const uint8_t*>(end) - key) + 1;
    }
    if (CountedType(type)) return key[0] + 1 > kIsamMaxKeyLength ? kIsamBadArgument : key[0] + 1;
    const int32_t fixed = FixedLength(type);
    return fixed < 0 ? kIsamBadArgument : fixed;
}

// An entry is a length byte that does not count itself, key number, chunk, four bytes of sequence,
// then the key. A leaf entry ends with data, a branch entry with a 4-byte child. `key` and `data`
// point into the node's area and hold only as long as it is unchanged. On false, `e` may be partly
// filled.
bool DecodeEntry(const IsamControlBlock* cb, const Node& node, int32_t offset, Entry& e) {
    const int32_t used = node.Used();
    if (offset < 0 || offset >= used) return false;
    const int32_t length = node.area[offset];
    const bool leaf = node.level == 0;
    // 6 bytes are key number, chunk and sequence; a branch adds 4 for the child. This test must
    // come before the reads below, as it keeps them inside the used part.
    if (length < (leaf ? 6 : 10) || offset + length + 1 > used) return false;
    const uint8_t* p = node.area + offset;
    e.offset = offset;
    e.size = length + 1;
    e.keyNumber = p[1];
    e.chunk = p[2];
    e.sequence = Get32(p + 3, cb->header.bigEndian);
    e.key = p + 7;
    if (e.keyNumber < 1 || e.keyNumber > kIsamKeys) return false;
    if (!leaf) {
        // A branch key is all that lies between sequence and child, so the key type is not
        // consulted: a length of 14 leaves a key of 4 bytes.
        e.keyLength = length - 10;
        e.child = Get32(p + 7 + e.keyLength, cb->header.bigEndian);
        e.data = nullptr;
        e.dataLength = 0;
        return true;
    }
    // Key and data share this room. With a length of 14 it is 8 bytes, and the text key "AB" takes
    // 3 of them and leaves 5 of data.
    const int32_t room = length - 6;
    const int32_t type = KeyType(cb, e.keyNumber);
    int32_t keyLength;
    if (type == 0 || type == 1) {
        const void* end = std::memchr(e.key, 0, room);
        if (end == nullptr) return false;
        keyLength = int32_t(static_cast<const uint8_t*>(end) - e.key) + 1;
    } else if (CountedType(type)) {
        if (room < 1) return false;
        keyLength = e.key[0] + 1;
    } else {
        keyLength = FixedLength(type);
    }
    // An unknown type arrives here as -1 and is refused along with a key that would run past its
    // entry.
    if (keyLength < 0 || keyLength > room || keyLength > kIsamMaxKeyLength) return false;
    e.keyLength = keyLength;
    e.data = e.key + keyLength;
    e.dataLength = room - keyLength;
    e.child = -1;
    return true;
}

// Entries have no index, so their places are found by stepping from one to the next: sizes 15, 12
// and 20 give offsets 0, 15 and 27. On false the list holds only the entries before the bad one.
bool EntryOffsets(const IsamControlBlock* cb, const Node& node, std::vector<int32_t>& offsets) {
    offsets.clear();
    if (node.count < 0 || node.count > kMaxEntries) return false;
    int32_t at = 0;
    Entry e;
    for (int i = 0; i < node.count; ++i) {
        if (!DecodeEntry(cb, node, at, e)) return false;
        offsets.push_back(at);
        at += e.size;
    }
    // Count and used bytes must agree: in that example the last entry has to end exactly at 47.
    return at == node.Used();
}

namespace {

int32_t Sign(int64_t v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// Compares instead of subtracting, because the difference of two 32-bit values can overflow.
template <typename T>
int32_t CompareNumbers(T a, T b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

// A stored float (type 6, 4 bytes) or double (type 7, 8 bytes) in the file's byte order.
double ReadFloat(const uint8_t* p, bool isDouble, bool big) {
    const int size = isDouble ? 8 : 4;
    uint8_t bytes[8] = {};
    for (int i = 0; i < size; ++i) bytes[i] = big ? p[size - 1 - i] : p[i];
    if (!isDouble) {
        float f;
        std::memcpy(&f, bytes, 4);
        return f;
    }
    double d;
    std::memcpy(&d, bytes, 8);
    return d;
}

// When one value is the beginning of the other, the shorter comes first.
int32_t CompareBytes(const uint8_t* a, int32_t aLength, const uint8_t* b, int32_t bLength) {
    const int32_t n = std::min(aLength, bLength);
    const int c = n > 0 ? std::memcmp(a, b, n) : 0;
    if (c != 0) return Sign(c);
    return Sign(int64_t(aLength) - bLength);
}

int32_t CompareText(const uint8_t* a, int32_t aLength, const uint8_t* b, int32_t bLength, bool fold) {
    const int32_t n = std::min(aLength, bLength);
    for (int32_t i = 0; i < n; ++i) {
        uint8_t x = a[i], y = b[i];
        if (fold) {
            // Folding covers only A to Z and goes to lower case, which matters for the signs
            // between: '_' (95) sorts after 'A' (65) unfolded but before it folded (97).
            if (x >= 'A' && x <= 'Z') x = uint8_t(x + 32);
            if (y >= 'A' && y <= 'Z') y = uint8_t(y + 32);
        }
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
    return Sign(int64_t(aLength) - bLength);
}

// One value of a simple type at `a` and `b`; `size` receives its stored length.
int32_t CompareSimple(int32_t type, const uint8_t* a, int32_t aRoom, const uint8_t* b, int32_t bRoom,
                      bool big, int32_t& aSize, int32_t& bSize, bool& comparable) {
    // The rooms limit what may be read on each side; the sizes tell the compound comparison how
    // far to step. They are not set when `comparable` turns false.
    switch (type) {
    case 0:
    case 1: {
        const void* ea = std::memchr(a, 0, aRoom);
        const void* eb = std::memchr(b, 0, bRoom);
        aSize = ea ? int32_t(static_cast<const uint8_t*>(ea) - a) + 1 : aRoom;
        bSize = eb ? int32_t(static_cast<const uint8_t*>(eb) - b) + 1 : bRoom;
        return CompareText(a, aSize, b, bSize, type == 1);
    }
    case 2: case 16: case 17: case 18: case 19: case 20: {
        if (aRoom < 1 || bRoom < 1) { comparable = false; return 0; }
        // A count that claims more than the room is cut down to it. The count itself takes no part
        // in the order: "BA" comes before "C" although it is longer.
        aSize = std::min(aRoom, a[0] + 1);
        bSize = std::min(bRoom, b[0] + 1);
        return CompareBytes(a + 1, aSize - 1, b + 1, bSize - 1);
    }
    default: break;
    }
    const int32_t fixed = FixedLength(type);
    if (fixed < 0 || aRoom < fixed || bRoom < fixed) {
        comparable = false;
        return 0;
    }
    aSize = bSize = fixed;
    switch (type) {
    case 3: case 5: return CompareNumbers(Get32(a, big), Get32(b, big));
    case 4: return CompareNumbers(Get16(a, big), Get16(b, big));
    // Same width as type 4 but unsigned: 0xFFFF is 65535 and sorts after 1, where type 4 reads it
    // as -1 and sorts it before.
    case 10: return CompareNumbers(uint16_t(Get16(a, big)), uint16_t(Get16(b, big)));
    case 6: case 7: return CompareNumbers(ReadFloat(a, type == 7, big), ReadFloat(b, type == 7, big));
    case 9: return CompareBytes(a, 6, b, 6);
    default: comparable = false; return 0;
    }
}

}  // namespace

// `comparable` is only ever set to false here, so the caller must start it as true, as
// CompareEntry does.
int32_t CompareKeyValues(const IsamControlBlock* cb, int32_t keyNumber, const uint8_t* a,
                         int32_t aLength, const uint8_t* b, int32_t bLength, bool& comparable) {
    const int32_t type = KeyType(cb, keyNumber);
    const bool big = cb->header.bigEndian;
    if (type != 8) {
        int32_t as = 0, bs = 0;
        return CompareSimple(type, a, aLength, b, bLength, big, as, bs, comparable);
    }
    // Compound: segment by segment after the length byte; equal when either runs out.
    const IsamSegment* segments = cb->segments[keyNumber];
    if (segments == nullptr || aLength < 1 || bLength < 1) {
        comparable = false;
        return 0;
    }
    // Both positions start behind the count byte, and the ends are held to the shorter of count
    // and given length.
    int32_t ai = 1, bi = 1;
    const int32_t aEnd = std::min(aLength, a[0] + 1), bEnd = std::min(bLength, b[0] + 1);
    // The segment list ends at a first byte of 31, tested before the type bits are masked out.
    for (int s = 0; s < 243 && segments[s].bytes[0] != 31; ++s) {
        if (ai >= aEnd || bi >= bEnd) return 0;
        int32_t as = 0, bs = 0;
        const int32_t segmentType = segments[s].bytes[0] & 0x1F;
        int32_t c = CompareSimple(segmentType, a + ai, aEnd - ai, b + bi, bEnd - bi, big, as, bs,
                                  comparable);
        if (!comparable) return 0;
        // A segment so marked sorts downwards: 5 against 9 gives -1, turned to 1, so 9 comes
        // first.
        if (segments[s].bytes[6] != 0) c = -c;
        if (c != 0) return c;
        // Each side moves by its own size, as text or counted segments that compare equal step by
        // step may still lie at different positions.
        ai += as;
        bi += bs;
    }
    return 0;
}

// Orders by key number, value, sequence, then chunk; the sign tells where the entry lies relative
// to the search key. `sameValue` is set once the values match, even if sequence or chunk then
// differ.
int32_t CompareEntry(const IsamControlBlock* cb, const Entry& e, const SearchKey& k, bool& sameValue,
                     bool& comparable) {
    sameValue = false;
    comparable = true;
    if (e.keyNumber != k.keyNumber) return e.keyNumber < k.keyNumber ? -1 : 1;
    // Such a search key lies before all entries of its key number, so a search with it leads to
    // the first of them.
    if (k.firstOfKey) return 1;
    const int32_t c = CompareKeyValues(cb, k.keyNumber, e.key, e.keyLength, k.key, k.keyLength,
                                       comparable);
    if (!comparable) return 0;
    if (c != 0) return c;
    sameValue = true;
    if (e.sequence != k.sequence) return e.sequence < k.sequence ? -1 : 1;
    // Only the entry's last-chunk bit is masked off, so 0x82 compares as 2. The search key must
    // bring its chunk without that bit, as WalkLevel does.
    const int32_t chunk = e.chunk & 0x7F;
    return chunk < k.chunk ? -1 : chunk > k.chunk ? 1 : 0;
}

}  // namespace isam
