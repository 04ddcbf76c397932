// The record kinds and their codecs, the database file, the tables, the chain store, the
// design open with its checks, and the database's lifecycle.
#include "cmn/olddb/MdTables.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/olddb/MdCursors.h"

namespace {

// --- codecs ---

bool_t Int(XDR* x, int32_t& v) {
    return xdr_int(x, &v);
}
bool_t Char(XDR* x, uint8_t& v) {
    return xdr_u_char(x, &v);
}
// Stops at the first integer that fails, so on a failed decode the front of the array already
// holds new values and the rest its old ones.
bool_t Ints(XDR* x, int32_t* v, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        if (!xdr_int(x, &v[i])) {
            return FALSE;
        }
    }
    return TRUE;
}
// A counted text whose count must be the field's size; kept zero-terminated in memory.
bool_t Text(XDR* x, char* field, u_int n) {
    // Handing xdr_bytes a pointer that is already set makes a decode write into the field itself;
    // with a null pointer it would allocate a buffer instead.
    char* p = field;
    u_int length = n;
    // On a decode, length comes back as the count found in the stream. A count above n is refused
    // by xdr_bytes and a smaller one by the comparison, so just n passes. In the stream the text
    // takes a 4-byte count and its bytes padded to a multiple of four: 7 characters take 4 + 8 =
    // 12 bytes.
    if (!xdr_bytes(x, &p, &length, n) || length != n) {
        return FALSE;
    }
    // The terminator is forced on a decode alone; on an encode the field is the caller's data and
    // goes out as it stands.
    if (x->x_op == XDR_DECODE) {
        field[n - 1] = '\0';
    }
    return TRUE;
}

// Plain opaque bytes with no count in front, so 80 bytes in memory are 80 bytes in the stream.
bool_t IdentificationCodec(XDR* x, void* row) {
    return xdr_opaque(x, static_cast<char*>(row), 80);
}
bool_t VersionCodec(XDR* x, void* row) {
    return Int(x, *static_cast<int32_t*>(row));
}
bool_t CountsCodec(XDR* x, void* row) {
    return Ints(x, static_cast<int32_t*>(row), 19);
}
// The order of these calls is the record's layout, and md_header_word depends on it: 37 words end
// at byte 148, two counted texts of 4 + 24 bytes end at 204, 103 words end at 616, the counted
// path ends at 876 and 6 words end at 900. Moving or resizing a field here means changing those
// ranges too.
bool_t HeaderCodec(XDR* x, void* row) {
    auto& h = *static_cast<MdHeader*>(row);
    return Ints(x, h.head, 37) && Text(x, h.text1, 24) && Text(x, h.text2, 24) &&
           Ints(x, h.middle, 103) && Text(x, h.path, 256) && Ints(x, h.tail, 6) &&
           Char(x, h.bytes[0]) && Char(x, h.bytes[1]);
}
bool_t LayerCodec(XDR* x, void* row) {
    auto& r = *static_cast<MdLayerRow*>(row);
    return Text(x, r.name, 7) && Int(x, r.display) && Int(x, r.layerClass) &&
           Char(x, r.reserved);
}
// The single-byte fields go through xdr_u_char, which still takes a whole 4-byte unit in the
// stream, so these 11 fields make a record of 44 bytes whatever the size of the struct in memory.
bool_t InstanceCodec(XDR* x, void* row) {
    auto& r = *static_cast<MdInstanceRow*>(row);
    return Int(x, r.referenceHolder) && Int(x, r.definition) && Int(x, r.x1) && Int(x, r.y1) &&
           Int(x, r.x2) && Int(x, r.y2) && Char(x, r.flags) && Char(x, r.orientation) &&
           Int(x, r.firstPin) && Int(x, r.firstItemHolder) && Int(x, r.state);
}
bool_t DefinitionCodec(XDR* x, void* row) {
    auto& r = *static_cast<MdDefinitionRow*>(row);
    return Int(x, r.first) && Int(x, r.scale) && Int(x, r.secondScale) && Char(x, r.flags) &&
           Char(x, r.rotation) && Int(x, r.nameHolder) && Int(x, r.contents) &&
           Int(x, r.settings) && Int(x, r.originX) && Int(x, r.originY) && Int(x, r.state);
}
bool_t HolderCodec(XDR* x, void* row) {
    auto& r = *static_cast<MdHolderRow*>(row);
    return Int(x, r.firstSegment) && Int(x, r.unused) && Char(x, r.subtype) &&
           Char(x, r.kind) && Int(x, r.segmentCount) && Int(x, r.ownerKey) && Int(x, r.next) &&
           Int(x, r.state);
}
bool_t NetCodec(XDR* x, void* row) {
    auto& r = *static_cast<MdNetRow*>(row);
    return Text(x, r.name, 24) && Char(x, r.flagB) && Char(x, r.flagC) &&
           Int(x, r.graphicsHolder) && Int(x, r.firstPin) && Ints(x, r.box, 4) &&
           Int(x, r.attributeHolder) && Int(x, r.state);
}
bool_t PinCodec(XDR* x, void* row) {
    auto& r = *static_cast<MdPinRow*>(row);
    return Text(x, r.name, 24) && Int(x, r.x) && Int(x, r.y) && Char(x, r.byte36) &&
           Char(x, r.byte40) && Int(x, r.type) && Char(x, r.layer) && Int(x, r.lq) &&
           Int(x, r.unused) && Int(x, r.net) && Int(x, r.nextInNet) && Int(x, r.instance) &&
           Int(x, r.nextInInstance) && Int(x, r.itemHolder) && Int(x, r.state);
}
bool_t PairCodec(XDR* x, void* row) {
    auto& r = *static_cast<MdPair*>(row);
    return Int(x, r.first) && Int(x, r.second);
}
bool_t SpareCodec(XDR* x, void* row) {
    return Ints(x, static_cast<int32_t*>(row), 4);
}
bool_t ExtraCodec(XDR* x, void* row) {
    auto& r = *static_cast<MdExtraRow*>(row);
    return Ints(x, r.values, 4) && Text(x, r.first, 24) && Text(x, r.second, 20) &&
           Char(x, r.flag);
}

// Pairs are two XDR integers each, back to back: a run of them is read in one piece and its
// words turned to host order, as the codec would give them one by one (a pair cut short by the
// file's end keeps the whole word it has).
int32_t ReadPairs(MdFileSlot* slot, int32_t position, int32_t count, MdPair* pairs) {
    // The file's bytes are read straight into the caller's pairs, which works only while a pair in
    // memory is exactly two 32-bit words without padding.
    static_assert(sizeof(MdPair) == 2 * sizeof(uint32_t));
    const int64_t wanted = int64_t{count} * static_cast<int64_t>(sizeof(MdPair));
    const int64_t there = std::max<int64_t>(0, int64_t{slot->logicalSize} - position);
    // The clearing of the low two bits drops a word cut by the file's end. With 3 pairs wanted (24
    // bytes) and 15 bytes left, 12 are read: three words are converted and one whole pair is
    // reported, the third word sitting in the second pair uncounted.
    const int64_t bytes = std::min(wanted, there) & ~int64_t{3};
    // The size must fit the 32-bit length that md_file_read takes. A position past the end gives
    // zero bytes here and so zero pairs.
    if (count <= 0 || bytes <= 0 || bytes > INT32_MAX || md_file_seek(slot, position, 0) < 0) {
        return 0;
    }
    const int32_t got = md_file_read(slot, static_cast<int32_t>(bytes), pairs);
    if (got <= 0) {
        return 0;
    }
    auto* words = reinterpret_cast<uint32_t*>(pairs);
    const int32_t wordCount = got / static_cast<int32_t>(sizeof(uint32_t));
    for (int32_t i = 0; i < wordCount; ++i) {
        words[i] = ntohl(words[i]);
    }
    return got / static_cast<int32_t>(sizeof(MdPair));
}

// Records of a kind read in one piece and decoded from memory: true when every record
// decodes there, having read the same bytes, in the same order, that the file stream would, and
// left the file where that stream would. False (nothing to rely on) when the records are cut by
// the file's end, or a record does not decode within its bytes: the caller then asks the file
// stream, so that such a read ends where it always did.
bool DecodeRecords(MdFileSlot* slot, const MdKindDesc& desc, int32_t position, int32_t count,
                   char* out) {
    constexpr int64_t kMostBytes = 1 << 24;
    const int64_t bytes = int64_t{count} * desc.recordSize;
    // The product is kept in 64 bits, so a large count cannot wrap before it is compared with the
    // limit and with the bytes left. Runs above 16 MiB are not buffered; they go through the file
    // stream.
    if (count <= 0 || desc.recordSize <= 0 || bytes > kMostBytes ||
        bytes > int64_t{slot->logicalSize} - position) {
        return false;
    }
    // Short reads, such as a single row, use the stack buffer; the heap is used only above 512
    // bytes.
    char small[512];
    std::vector<char> large;
    char* data = small;
    if (bytes > static_cast<int64_t>(sizeof small)) {
        large.resize(static_cast<size_t>(bytes));
        data = large.data();
    }
    if (md_file_seek(slot, position, 0) < 0 ||
        md_file_read(slot, static_cast<int32_t>(bytes), data) != bytes) {
        return false;
    }
    XDR memory;
    xdrmem_create(&memory, data, static_cast<u_int>(bytes), XDR_DECODE);
    for (int32_t i = 0; i < count; ++i) {
        // Records are laid out in the caller's buffer at the size they have in memory, not the
        // size they have in the file. After a failure the earlier ones are already filled in;
        // md_db_read then decodes from the first record again, over them.
        if (!desc.codec(&memory, out + static_cast<size_t>(i) * desc.memorySize)) {
            xdr_destroy(&memory);
            return false;
        }
    }
    // The file is placed after the bytes the codecs really consumed, counted from the start of the
    // run.
    const u_int used = xdr_getpos(&memory);
    xdr_destroy(&memory);
    return md_file_seek(slot, position + static_cast<int32_t>(used), 0) >= 0;
}

// What is known of a kind before a file is opened. The size of a record in the file is not listed,
// because md_db_open has it worked out from the codec.
struct KindInfo {
    int32_t memorySize;
    int32_t fixedCount;  // -1: from the counts record
    MdCodec codec;
};

// Indexed by MdKind, and also the order of the kinds in the file, since Resolve adds up the sizes
// in this order. An entry moved or inserted shifts the offset of all that follow it. The memory
// size must cover what the codec writes: the counts codec fills 19 words, hence 76.
const KindInfo kKinds[kMdKindCount] = {
    {80, 4, IdentificationCodec},
    {4, 1, VersionCodec},
    {76, 1, CountsCodec},
    {sizeof(MdHeader), 1, HeaderCodec},
    {sizeof(MdLayerRow), kMdLayerRows, LayerCodec},
    {sizeof(MdInstanceRow), -1, InstanceCodec},
    {sizeof(MdDefinitionRow), -1, DefinitionCodec},
    {sizeof(MdHolderRow), -1, HolderCodec},
    {sizeof(MdNetRow), -1, NetCodec},
    {sizeof(MdPinRow), -1, PinCodec},
    {sizeof(MdPair), -1, PairCodec},
    {16, 1, SpareCodec},
    {sizeof(MdExtraRow), -1, ExtraCodec},
};

// Where each counted kind's count stands in the counts record (a word index).
int32_t CountWordOf(int32_t kind) {
    // The MdCountsAt values are byte offsets, so they are divided by four to index the counts
    // array. The result is used as an index without a check, so a kind that can have a negative
    // count needs a case here.
    switch (kind) {
        case MdKind::Instance: return MdCountsAt::Instances / 4;
        case MdKind::Definition: return MdCountsAt::Definitions / 4;
        case MdKind::Holder: return MdCountsAt::Holders / 4;
        case MdKind::Net: return MdCountsAt::Nets / 4;
        case MdKind::Pin: return MdCountsAt::Pins / 4;
        case MdKind::Pair: return MdCountsAt::Pairs / 4;
        case MdKind::Extra: return MdCountsAt::Extras / 4;
        default: return -1;
    }
}

void ReadCounts(MdDb* db) {
    if (db->countsRead) {
        return;
    }
    // Set before the outcome is known: a read that fails is not tried again, and the zeroed counts
    // then stand for this handle.
    db->countsRead = true;
    if (md_db_read(db, MdKind::Counts, 0, 0, db->counts) != 1) {
        std::memset(db->counts, 0, sizeof db->counts);
    }
}

void Resolve(MdDb* db, int32_t upTo) {
    // Kinds are resolved in order: once the last one asked for is, so is every one before it.
    if (upTo >= 0 && upTo < db->kindCount && db->kinds[upTo].resolved) {
        return;
    }
    for (int32_t k = 0; k <= upTo && k < db->kindCount; ++k) {
        MdKindDesc& kind = db->kinds[k];
        if (kind.resolved) {
            continue;
        }
        // A kind starts where the one before it ends. With records of 80, 4 and 76 bytes and
        // counts of 4, 1 and 1, the first four kinds start at 0, 320, 324 and 400. A negative
        // count is taken as zero, so it cannot pull later offsets back, and the sum is kept in 64
        // bits.
        kind.fileOffset = k == 0 ? 0
                                 : db->kinds[k - 1].fileOffset +
                                       int64_t{std::max(0, db->kinds[k - 1].count)} *
                                           db->kinds[k - 1].recordSize;
        if (kind.count < 0) {
            kind.resolved = true;  // the counts record itself lies before
            ReadCounts(db);
            // The value comes from the file and may still be negative; KindsFitFile refuses such a
            // count before a design is loaded.
            kind.count = db->counts[CountWordOf(k)];
        }
        kind.resolved = true;
    }
}

// --- the database ---

struct TableDesc {
    int32_t rowSize;
    const void* defaultRow;
    // Byte offset of the row's state word. It must not be 0, because a freed row keeps the free
    // list's link in its first four bytes while its state marks it as deleted.
    int32_t stateOffset;
    int32_t maxRows;
    // The greatest count the table has reached. md_reset does not lower it.
    int32_t highWater;
    // How many rows are on the free list now: raised by md_table_free_row, lowered when a row is
    // taken back, zeroed by md_reset.
    int32_t deleted;
};

// Rows are reached through an array of pointers, so the array can grow without moving a row. The
// count takes in freed rows too. Slots at or past the count may still point to memory from before
// a reset, which the next allocation uses again. A free head of -1 means an empty free list.
struct Table {
    int32_t freeHead = -1;
    int32_t capacity = 0;
    int32_t count = 0;
    void** rows = nullptr;
};

// A header with its pairs right behind it in the same allocation. While the segment is in use, its
// index equals its own place in the segments array; once freed, it holds the next free segment's
// index or -1. Comparing the two is how the chain functions tell a live segment from a free one.
struct Segment {
    int32_t index;
    int32_t capacity;
    MdPair* Pairs() { return reinterpret_cast<MdPair*>(this + 1); }
};

// The default rows are copied whole into each newly allocated row. References start at -1 for
// none, and the state given here is overwritten with the row's index straight after the copy.
MdInstanceRow defaultInstance{-1, -1, 0, 0, 0, 0, 0, 0, -1, -1, -1};
// The first value is changed by md_set_flavour to suit the flavour. The origin words 0x80000001
// are -INT32_MAX as signed numbers.
MdDefinitionRow defaultDefinition{10000, 100, 100, 0, 0, -1, -1, -1,
                                  static_cast<int32_t>(0x80000001),
                                  static_cast<int32_t>(0x80000001), -1};
MdHolderRow defaultHolder{-1, 0, 0, 0, 0, -1, -1, -1};
// The box starts inside out, its first two words at the greatest value and its last two at the
// lowest, so it can be told from a box with an extent.
MdNetRow defaultNet{{}, 0, 0, -1, -1, {INT32_MAX, INT32_MAX, -INT32_MAX, -INT32_MAX}, -1, -1};
MdPinRow defaultPin{{}, INT32_MAX, INT32_MAX, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1};
MdExtraRow defaultExtra{{-1, -1, -1, -1}, {}, {}, 0};
MdSpareRow defaultSpare{{0, 0}};

// Indexed by MdTable, so the order must follow those constants. The row size is both what is
// allocated for a row and what is copied from its default. The spare and extra rows have their
// state in the second word, which leaves the first free for the link.
TableDesc descs[MdTable::Count] = {
    {sizeof(MdPinRow), &defaultPin, offsetof(MdPinRow, state), INT32_MAX, 0, 0},
    {sizeof(MdHolderRow), &defaultHolder, offsetof(MdHolderRow, state), INT32_MAX, 0, 0},
    {sizeof(MdSpareRow), &defaultSpare, 4, INT32_MAX, 0, 0},
    {sizeof(MdNetRow), &defaultNet, offsetof(MdNetRow, state), INT32_MAX, 0, 0},
    {sizeof(MdInstanceRow), &defaultInstance, offsetof(MdInstanceRow, state), INT32_MAX, 0, 0},
    {sizeof(MdDefinitionRow), &defaultDefinition, offsetof(MdDefinitionRow, state), INT32_MAX, 0,
     0},
    {sizeof(MdExtraRow), &defaultExtra, 4, INT32_MAX, 0, 0},
};

Table* tables = nullptr;  // MdTable::Count of them once set up

// The array of pointers may move when it grows, but the segment blocks stay in place, so a chain
// refers to a segment by index and a pointer to pairs survives the array's growth.
Segment** segments = nullptr;
int32_t segmentCapacity = 0;
int32_t segmentCount = 0;
// Head of the list of freed segments, linked through their index fields; -1 when there are none.
int32_t segmentFreeHead = -1;
int32_t segmentFreeCount = 0;

// The open design's header. Its flavour and type words are set by md_set_flavour and are kept when
// a file's header is loaded over the rest.
MdHeader header{};
MdLayerRow layerRows[kMdLayerRows];
// Raised by md_reset and whenever an instance row is allocated or freed, so a caller that kept the
// number can tell that what it derived from the instance table may be out of date.
uint64_t instanceGeneration = 0;
std::string fileName;

// A negative state means a deleted row, any other a live one. The word is copied out because its
// place is a byte offset that differs from table to table.
int32_t GetState(int32_t table, const void* row) {
    int32_t state = 0;
    std::memcpy(&state, static_cast<const char*>(row) + descs[table].stateOffset, 4);
    return state;
}
void SetState(int32_t table, void* row, int32_t state) {
    std::memcpy(static_cast<char*>(row) + descs[table].stateOffset, &state, 4);
}

// False before md_reset has made the tables and again after md_shutdown, which is what lets the
// row functions be called at those times.
bool ValidTable(int32_t table) {
    return tables != nullptr && table >= 0 && table < MdTable::Count;
}

void DefaultLayerRows() {
    struct Default {
        const char* name;
        int32_t display;
        int32_t layerClass;
    };
    static const Default kBoard[] = {
        {"PADCOM", 7, 0},  {"FLCOMP", 7, 0},  {"PADSLD", 8, 0},  {"FLSOLD", 8, 0},
        {"PADINT", 9, 0},  {"FLINT", 9, 0},   {"GNDCON", 10, 0}, {"FLGCON", 10, 0},
        {"CLEAR", 12, 0},  {"FLCLER", 12, 0}, {"PWRCON", 13, 0}, {"FLPCON", 13, 0},
        {"SLDMSK", 14, 0}, {"FLSMSK", 14, 0}, {"DRILL", 15, 0},  {"FLDRLL", 15, 0},
        {"PIN", 4, 1},     {"BRDOUT", 4, 1},  {"FLTARG", 4, 0},  {"SLKSCR", 6, 1},
        {"DEVICE", 5, 1},  {"ATTR", 6, 0},    {"REFDES", 6, 0},  {"COMP", 1, 2},
        {"SOLDER", 2, 2},  {"INT1", 14, 2},   {"INT2", 6, 2},    {"DRLGIN", 5, 0},
        {"DRLFIN", 6, 0},  {"PINTOP", 4, 1},  {"PINBOT", 3, 1},  {"MSKGTP", 13, 0},
        {"MSKGBT", 14, 0}, {"MSKFTP", 8, 0},  {"MSKFBT", 9, 0},  {"PSTGTP", 1, 0},
        {"PSTGBT", 2, 0},  {"PSTFTP", 12, 0}, {"PSTFBT", 13, 0}, {"SLKTOP", 6, 1},
        {"SLKBOT", 5, 1},  {"DVCTOP", 1, 1},  {"DVCBOT", 2, 1},  {"REFDTP", 3, 1},
        {"REFDBT", 6, 1},  {"PINFTP", 8, 1},  {"PINFBT", 9, 1}};
    static const Default kSchematic[] = {
        {"WIRES", 1, 2},  {"BUS", 1, 2},    {"GATE", 2, 1},   {"IEEE", 2, 0},
        {"PINFUN", 3, 0}, {"PINNUM", 1, 0}, {"PINNAM", 6, 1}, {"PINCON", 4, 1},
        {"REFDES", 2, 0}, {"ATTR", 6, 0},   {"SDOT", 1, 0},   {"DEVICE", 5, 1},
        {"OUTLIN", 5, 1}, {"ATTR2", 6, 0},  {"NOTES", 6, 0},  {"NETNAM", 4, 0},
        {"CMPNAM", 5, 0}, {"BORDER", 5, 0}};
    // Clearing first leaves the rows past the end of the list empty, and supplies the terminator
    // for names, of which at most size - 1 characters are copied.
    std::memset(layerRows, 0, sizeof layerRows);
    // Any flavour but the schematic one, an unset flavour included, gets the board's rows. The
    // header's flavour word must therefore be set before this runs.
    const bool board = md_flavour() != kMdFlavourSchematic;
    const Default* rows = board ? kBoard : kSchematic;
    const size_t count = board ? std::size(kBoard) : std::size(kSchematic);
    for (size_t i = 0; i < count; ++i) {
        std::strncpy(layerRows[i].name, rows[i].name, sizeof layerRows[i].name - 1);
        layerRows[i].display = rows[i].display;
        layerRows[i].layerClass = rows[i].layerClass;
    }
}

bool TablesHoldDesign() {
    if (tables == nullptr) {
        return false;
    }
    // Instances and definitions are compared with 1 because md_reset gives each its row 0. Counts
    // include freed rows, so a table whose rows were freed one by one still counts as holding a
    // design.
    return tables[MdTable::Instances].count > 1 || tables[MdTable::Pins].count > 0 ||
           tables[MdTable::Holders].count > 0 || tables[MdTable::Nets].count > 0 ||
           tables[MdTable::Definitions].count > 1;
}

// Makes all segment indexes invalid, so the holder rows that name them have to go as well;
// md_reset empties the tables just before it calls this.
void FreeSegments() {
    for (int32_t i = 0; i < segmentCount; ++i) {
        std::free(segments[i]);
    }
    std::free(segments);
    segments = nullptr;
    segmentCapacity = segmentCount = 0;
    segmentFreeHead = -1;
    segmentFreeCount = 0;
}

Segment* NewSegmentBlock(int32_t room) {
    // The block comes zeroed, so a new segment's length reads as 0 and its index as 0. The caller
    // has to set the index, or the segment passes for number 0.
    auto* segment = static_cast<Segment*>(
        std::calloc(1, sizeof(Segment) + sizeof(MdPair) * static_cast<size_t>(room)));
    if (segment != nullptr) {
        segment->capacity = room;
    }
    return segment;
}

// A segment with room for at least `room` pairs.
int32_t NewSegment(int32_t room, int32_t& index) {
    // A freed segment is used first. If segment 7 heads the list and links to 3, the head becomes
    // 3 and segment 7 gets its own index back, without which md_chain_pairs would refuse it. Its
    // old length is zeroed so that md_chain_length does not report it; the other old pairs stay
    // until overwritten.
    if (segmentFreeHead >= 0) {
        index = segmentFreeHead;
        Segment* segment = segments[index];
        segmentFreeHead = segment->index;
        segment->index = index;
        segment->Pairs()[0].second = 0;
        --segmentFreeCount;
        MdPair* pairs = nullptr;
        // Called for its side effect: it enlarges the reused block when it has less room than
        // asked for.
        return md_chain_pairs(index, room, pairs);
    }
    if (segmentCount == segmentCapacity) {
        if (segmentCapacity == INT32_MAX) {
            return kMdFailed;
        }
        // Room grows 1000, 2000, 4000 and so on; the doubling is done in 64 bits and capped at
        // INT32_MAX.
        const int64_t grown = segmentCapacity == 0 ? 1000 : int64_t{segmentCapacity} * 2;
        const int32_t capacity = static_cast<int32_t>(std::min<int64_t>(grown, INT32_MAX));
        auto** larger = static_cast<Segment**>(
            std::realloc(segments, sizeof(Segment*) * static_cast<size_t>(capacity)));
        // A failed realloc leaves the old array valid, so the global pointer and capacity are
        // replaced only after success.
        if (larger == nullptr) {
            return kMdFailed;
        }
        segments = larger;
        segmentCapacity = capacity;
    }
    Segment* segment = NewSegmentBlock(std::max(room, 5));
    if (segment == nullptr) {
        return kMdFailed;
    }
    // The count moves on only once the block exists, so a failed allocation leaves no empty slot
    // below it.
    index = segmentCount++;
    segment->index = index;
    segments[index] = segment;
    return kMdOk;
}

// --- the design open ---

// Every kind must lie inside the file: a cut file or a raised count is refused before
// anything is read into the tables.
bool KindsFitFile(MdDb* db) {
    // Resolving the last kind gives the offset and count of each kind before it as well.
    Resolve(db, kMdKindCount - 1);
    for (int32_t k = 0; k < kMdKindCount; ++k) {
        const MdKindDesc& kind = db->kinds[k];
        if (kind.count < 0 ||
            kind.fileOffset + int64_t{kind.count} * kind.recordSize > db->slot->logicalSize) {
            return false;
        }
    }
    return true;
}

int32_t ReadRows(MdDb* db, int32_t kind, int32_t table, int32_t firstRecord) {
    // With no freed rows in the table, allocation hands out indexes in sequence, so record i lands
    // in row i and the indexes stored in other records stay right. Decoding overwrites the state
    // that the allocation set; LoadDesign restores it afterwards. A record that fails leaves the
    // earlier rows in place for md_open_design to reset.
    for (int32_t i = firstRecord; i < db->kinds[kind].count; ++i) {
        int32_t index = 0;
        void* row = nullptr;
        if (md_table_alloc_row(table, index, row) != kMdOk ||
            md_db_read(db, kind, i, i, row) != 1) {
            return kMdFailed;
        }
    }
    return kMdOk;
}

// Reads one holder's segments from the running position pairAt, which the next holder goes on
// from. Links between segments are not taken from the file: segments follow one another there, and
// each gets a new index in memory, which is written into the segment before it.
int32_t LoadChain(MdDb* db, int32_t holderIndex, MdHolderRow* holder, int32_t& pairAt) {
    const int32_t pairCount = db->kinds[MdKind::Pair].count;
    // Counted again as the segments are read, in place of the value the holder's record had.
    holder->segmentCount = 0;
    MdPair first{};
    // The pair count comes from the file: it is checked against the pairs left before any
    // room is taken for it.
    auto readHeaderPair = [&]() {
        // The second word of a segment's first pair is its length in pairs, itself included. Three
        // is the least: header, serial and closing pair. With 100 pairs in the file and pairAt at
        // 90, a length above 10 is refused.
        return pairAt < pairCount && md_db_read(db, MdKind::Pair, pairAt, pairAt, &first) == 1 &&
               first.second >= 3 && first.second <= pairCount - pairAt;
    };
    int32_t index = 0;
    if (!readHeaderPair() || NewSegment(first.second, index) != kMdOk) {
        return kMdFailed;
    }
    holder->firstSegment = index;
    while (true) {
        const int32_t n = first.second;
        MdPair* pairs = nullptr;
        if (md_chain_pairs(index, n, pairs) != kMdOk) {
            return kMdFailed;
        }
        // The header pair was already read to learn the length, so only the n - 1 pairs after it
        // are fetched. For n = 5 at position 20, those are pairs 21 to 24.
        pairs[0] = first;
        if (md_db_read(db, MdKind::Pair, pairAt + 1, pairAt + n - 1, pairs + 1) != n - 1 ||
            holder->segmentCount == INT32_MAX) {
            return kMdFailed;
        }
        // Serials are given afresh as 1, 2, 3 along the chain.
        pairs[1] = {MdTag::SegmentSerial, ++holder->segmentCount};
        pairAt += n;
        // Only a closing pair tagged SegmentNext continues the chain. Any other is replaced by an
        // end pair that names the holder.
        if (pairs[n - 1].first != MdTag::SegmentNext) {
            pairs[n - 1] = {MdTag::SegmentEnd, holderIndex};
            return kMdOk;
        }
        int32_t next = 0;
        if (!readHeaderPair() || NewSegment(first.second, next) != kMdOk) {
            return kMdFailed;
        }
        // The pointer to the previous segment's pairs is still good here: NewSegment may move the
        // array of pointers or enlarge the block it hands out, but it does not touch the block of
        // a segment in use.
        pairs[n - 1].second = next;
        index = next;
    }
}

int32_t LoadChains(MdDb* db) {
    int32_t pairAt = 0;
    const int32_t count = tables[MdTable::Holders].count;
    for (int32_t m = 0; m < count; ++m) {
        void* row = nullptr;
        // A deleted holder is passed over without moving pairAt, as it takes no pairs from the
        // file. The holder states must therefore be settled before this runs, or later holders
        // would read the wrong pairs.
        if (md_table_row(MdTable::Holders, m, row) != kMdOk) {
            continue;
        }
        if (LoadChain(db, m, static_cast<MdHolderRow*>(row), pairAt) != kMdOk) {
            return kMdFailed;
        }
    }
    return kMdOk;
}

void FreeDeletedRows() {
    for (int32_t table = 0; table < MdTable::Count; ++table) {
        if (table == MdTable::Spare) {
            continue;
        }
        // Row 0 of the instances is the design's own and is not freed here even if marked deleted;
        // LoadDesign fails on it later through md_instance.
        const int32_t from = table == MdTable::Instances ? 1 : 0;
        for (int32_t i = from; i < tables[table].count; ++i) {
            void* row = tables[table].rows[i];
            if (GetState(table, row) < 0) {
                // A row loaded as deleted has a negative state but is not on the free list, and
                // md_table_free_row refuses rows with such a state. Making it live for a moment
                // lets it be linked in. With rows 3 and 7 deleted the list becomes 7, then 3, so 7
                // is reused first.
                SetState(table, row, i);  // so that freeing it takes
                md_table_free_row(table, i);
            }
        }
    }
}

// Version 209 keeps definitions named by library paths; an instance's definition takes the
// last element of its path, in lower case.
int32_t NormaliseDefinitionNames() {
    const int32_t definitions = tables[MdTable::Definitions].count;
    std::vector<bool> used(static_cast<size_t>(definitions), false);
    // Starts at 1, so a definition used only by the design's own instance keeps its name.
    for (int32_t i = 1; i < tables[MdTable::Instances].count; ++i) {
        const auto* instance = static_cast<const MdInstanceRow*>(tables[MdTable::Instances].rows[i]);
        if (instance->definition >= 0 && instance->definition < definitions) {
            used[static_cast<size_t>(instance->definition)] = true;
        }
    }
    for (int32_t d = 0; d < definitions; ++d) {
        MdDefinitionRow* row = nullptr;
        if (md_definition(d, row) != kMdOk || !used[static_cast<size_t>(d)]) {
            continue;
        }
        std::string name;
        const int32_t got = md_definition_name(d, name);
        if (got == kMdFailed) {
            return kMdFailed;
        }
        if (got != kMdOk) {
            continue;
        }
        for (char& c : name) {
            // Both separators are brought to one, so a single search finds the last.
            // "Lib/Parts\AB12" becomes "lib\parts\ab12", and "ab12" is kept. The cast to unsigned
            // char is needed because tolower is undefined for negative values other than EOF.
            c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        const size_t slash = name.rfind('\\');
        // A name without a separator stays exactly as stored; its lower-case copy is dropped.
        if (slash == std::string::npos) {
            continue;
        }
        const std::string cut = name.substr(slash + 1);
        int32_t next = 0;
        // The old name's holder goes, along with its segments, before a new one is made; the freed
        // row and segment can then serve for the new name.
        if (row->nameHolder >= 0 && md_holder_delete(row->nameHolder, next) != kMdOk) {
            return kMdFailed;
        }
        row->nameHolder = -1;
        int32_t holderIndex = 0;
        void* holderRow = nullptr;
        if (md_table_alloc_row(MdTable::Holders, holderIndex, holderRow) != kMdOk) {
            return kMdFailed;
        }
        auto* holder = static_cast<MdHolderRow*>(holderRow);
        holder->kind = MdOwner::DefinitionName;
        holder->segmentCount = 1;
        holder->ownerKey = d;
        row->nameHolder = holderIndex;
        // Four pairs surround the text: header, serial, section tag and end. If the text needs 2
        // pairs, the segment has 6: the tag is at 2, the text at 3 and 4, the end at 5.
        const int32_t textPairs = md_text_pair_count(cut.size(), 0);
        MdPair* pairs = nullptr;
        int32_t segment = 0;
        if (md_chain_create(textPairs + 4, segment, pairs) != kMdOk) {
            return kMdFailed;
        }
        holder->firstSegment = segment;
        // md_chain_create leaves the serial at 0 and the end pair without an owner. Both are
        // filled in here and below, as LoadChain does for segments from a file.
        pairs[1].second = 1;
        pairs[2] = {MdTag::DefinitionName, 0};
        int32_t written = 0;
        md_text_to_pairs(cut, 0, pairs + 3, written);
        pairs[textPairs + 3] = {MdTag::SegmentEnd, holderIndex};
    }
    return kMdOk;
}

// Whether every section of the segment is a net-name text.
bool OnlyNetNameTexts(const MdPair* pairs, int32_t count) {
    // A section starts at a tag, and the pairs that follow up to the next tag are its data and are
    // skipped. The first pair must be a tag, otherwise the data would belong to no section. An
    // empty run counts as true.
    for (int32_t i = 0; i < count; ++i) {
        if (md_is_tag(pairs[i]) && pairs[i].first != MdTag::NetNameText) {
            return false;
        }
        if (i == 0 && !md_is_tag(pairs[i])) {
            return false;
        }
    }
    return true;
}

// 1 when the net's graphics are only net-name texts, 0 when they hold more, -99 when its
// holder list is broken.
int32_t OnlyNetNames(int32_t netIndex, const MdNetRow* net) {
    int32_t steps = 0;
    const int32_t most = tables[MdTable::Holders].count;
    for (int32_t h = net->graphicsHolder; h >= 0;) {
        MdHolderRow* holder = nullptr;
        // A valid list cannot have more holders than the table has rows, so the step count ends a
        // list that loops. The owner check catches a list that runs into another net's holders.
        if (++steps > most || md_holder(h, holder) != kMdOk || holder->ownerKey != netIndex) {
            return kMdFailed;
        }
        int32_t segmentSteps = 0;
        for (int32_t s = holder->firstSegment;;) {
            MdPair* pairs = nullptr;
            const int32_t n = md_chain_length(s);
            // The same bound for segments. A negative or freed index gives a length of -1, so it
            // ends here as a broken chain.
            if (++segmentSteps > md_chain_count() || n < 3 || md_chain_pairs(s, n, pairs) != kMdOk) {
                return kMdFailed;
            }
            // Leaves out the header and serial in front and the closing pair behind: for n = 8,
            // pairs 2 to 6 are examined.
            if (!OnlyNetNameTexts(pairs + 2, n - 3)) {
                return 0;
            }
            if (pairs[n - 1].first != MdTag::SegmentNext) {
                break;
            }
            s = pairs[n - 1].second;
        }
        h = holder->next;
    }
    return 1;
}

int32_t PruneNets() {
    std::vector<int32_t> pruned;
    const int32_t nets = tables[MdTable::Nets].count;
    // The choice is made for all nets before anything is changed, so a broken holder list is found
    // while the tables are still whole. A net goes when it has no first pin and either no graphics
    // or only net-name texts.
    for (int32_t i = 0; i < nets; ++i) {
        MdNetRow* net = nullptr;
        if (md_net(i, net) != kMdOk || net->firstPin >= 0) {
            continue;
        }
        if (net->graphicsHolder >= 0) {
            const int32_t only = OnlyNetNames(i, net);
            if (only == kMdFailed) {
                return kMdFailed;
            }
            if (only == 0) {
                continue;
            }
        }
        pruned.push_back(i);
    }
    if (pruned.empty()) {
        return kMdOk;
    }
    // Marks the pruned nets by index, so that one pass over the pins is enough however many nets
    // go.
    std::vector<bool> gone(static_cast<size_t>(nets), false);
    for (const int32_t i : pruned) {
        MdNetRow* net = nullptr;
        md_net(i, net);
        // The following holder is taken from md_holder_delete, because the holder's row is on the
        // free list by the time the call returns.
        for (int32_t h = net->graphicsHolder; h >= 0;) {
            int32_t next = -1;
            if (md_holder_delete(h, next) != kMdOk) {
                return kMdFailed;
            }
            h = next;
        }
        net->graphicsHolder = -1;
        gone[static_cast<size_t>(i)] = true;
    }
    for (int32_t p = 0; p < tables[MdTable::Pins].count; ++p) {
        MdPinRow* pin = nullptr;
        // A pin may name a net whose own pin list is empty. The reference is cut before the net's
        // row is freed, since the next net allocated would get that index.
        if (md_pin(p, pin) == kMdOk && pin->net >= 0 && pin->net < nets &&
            gone[static_cast<size_t>(pin->net)]) {
            pin->net = -1;
            pin->nextInNet = -1;
        }
    }
    for (const int32_t i : pruned) {
        if (md_table_free_row(MdTable::Nets, i) != kMdOk) {
            return kMdFailed;
        }
    }
    return kMdOk;
}

int32_t LoadDesign(MdDb* db) {
    // The order of the steps matters: sizes are checked before anything is stored, row states are
    // set before the chains are read, deleted rows are freed after that, and nets are pruned last,
    // once their graphics can be walked. A failure after the header is taken leaves a half-filled
    // database, which md_open_design resets.
    if (!KindsFitFile(db)) {
        return kMdFailed;
    }
    // Read into a local copy, so a refusal for flavour or size leaves the current header
    // untouched.
    MdHeader scratch{};
    if (md_db_read(db, MdKind::Header, 0, 0, &scratch) != 1) {
        return kMdFailed;
    }
    // The file must be of the flavour the database was set to by md_set_flavour; it does not
    // switch the flavour by itself.
    if (md_header_word(scratch, MdHeaderAt::Flavour) != md_header_word(header, MdHeaderAt::Flavour)) {
        return kMdWrongFlavour;
    }
    if (db->kinds[MdKind::Instance].count > descs[MdTable::Instances].maxRows ||
        db->kinds[MdKind::Definition].count > descs[MdTable::Definitions].maxRows ||
        db->kinds[MdKind::Net].count > descs[MdTable::Nets].maxRows) {
        return kMdTooMany;
    }
    // Both words outlive the file's header: the type stays the one chosen for this session,
    // whatever the file holds.
    const int32_t flavour = md_header_word(header, MdHeaderAt::Flavour);
    const int32_t type = md_header_word(header, MdHeaderAt::DbType);
    header = scratch;
    md_set_header_word(header, MdHeaderAt::Flavour, flavour);
    md_set_header_word(header, MdHeaderAt::DbType, type);
    if (md_db_read(db, MdKind::Layer, 0, kMdLayerRows - 1, layerRows) != kMdLayerRows) {
        return kMdFailed;
    }
    // Row 0 of the instances and of the definitions is the design's own, made by the reset.
    const int32_t instances = db->kinds[MdKind::Instance].count;
    const int32_t definitions = db->kinds[MdKind::Definition].count;
    // Record 0 is decoded over the row that md_reset made, since allocating for it would give
    // index 1 and shift all the rows. The other records start at 1 for these two tables and at 0
    // for the rest.
    if ((instances > 0 && md_db_read(db, MdKind::Instance, 0, 0, tables[MdTable::Instances].rows[0]) != 1) ||
        ReadRows(db, MdKind::Instance, MdTable::Instances, 1) != kMdOk ||
        (definitions > 0 &&
         md_db_read(db, MdKind::Definition, 0, 0, tables[MdTable::Definitions].rows[0]) != 1) ||
        ReadRows(db, MdKind::Definition, MdTable::Definitions, 1) != kMdOk ||
        ReadRows(db, MdKind::Holder, MdTable::Holders, 0) != kMdOk ||
        ReadRows(db, MdKind::Net, MdTable::Nets, 0) != kMdOk ||
        ReadRows(db, MdKind::Pin, MdTable::Pins, 0) != kMdOk) {
        return kMdFailed;
    }
    // A row keeps the index it is read into as its state, unless the file says it is deleted.
    for (int32_t table : {MdTable::Instances, MdTable::Definitions, MdTable::Holders,
                          MdTable::Nets, MdTable::Pins}) {
        for (int32_t i = 0; i < tables[table].count; ++i) {
            void* row = tables[table].rows[i];
            // Row 5 gets state 5 when live and 0x80000005 when deleted, the same form that
            // md_table_free_row gives.
            SetState(table, row, GetState(table, row) < 0 ? static_cast<int32_t>(0x80000000u | i) : i);
        }
    }
    if (LoadChains(db) != kMdOk || ReadRows(db, MdKind::Extra, MdTable::Extras, 0) != kMdOk) {
        return kMdFailed;
    }
    // The extra rows are read after the loop above, so their states are settled here, before
    // FreeDeletedRows looks at them.
    for (int32_t i = 0; i < tables[MdTable::Extras].count; ++i) {
        void* row = tables[MdTable::Extras].rows[i];
        SetState(MdTable::Extras, row, GetState(MdTable::Extras, row) < 0 ? static_cast<int32_t>(0x80000000u | i) : i);
    }
    FreeDeletedRows();
    if (md_load_pad_table() == kMdFailed || md_load_layer_pairs() == kMdFailed) {
        return kMdFailed;
    }
    if (db->version == 209 && NormaliseDefinitionNames() != kMdOk) {
        return kMdFailed;
    }
    MdInstanceRow* design = nullptr;
    if (md_instance(0, design) != kMdOk) {
        return kMdFailed;
    }
    // A design without a definition gets a default one, so that row 0 of the instances names a
    // definition from here on.
    if (design->definition < 0) {
        int32_t index = 0;
        void* row = nullptr;
        if (md_table_alloc_row(MdTable::Definitions, index, row) != kMdOk) {
            return kMdFailed;
        }
        design->definition = index;
    }
    return PruneNets();
}

}  // namespace

// Offsets are byte positions in the header's encoded record, not in the struct. So 0 to 147 are
// the head, 204 to 615 the middle and 876 to 899 the tail: 204 is middle[0] and 612 is
// middle[102]. An offset that is negative, unaligned or inside a text gives 0, which cannot be
// told from a stored 0.
int32_t md_header_word(const MdHeader& h, int32_t at) {
    if (at < 0 || at % 4 != 0) {
        return 0;
    }
    if (at < 148) return h.head[at / 4];
    if (at >= 204 && at < 616) return h.middle[(at - 204) / 4];
    if (at >= 876 && at < 900) return h.tail[(at - 876) / 4];
    return 0;
}

// Takes the same offsets as md_header_word; one that names no word is ignored without a report.
void md_set_header_word(MdHeader& h, int32_t at, int32_t value) {
    if (at < 0 || at % 4 != 0) {
        return;
    }
    if (at < 148) h.head[at / 4] = value;
    else if (at >= 204 && at < 616) h.middle[(at - 204) / 4] = value;
    else if (at >= 876 && at < 900) h.tail[(at - 876) / 4] = value;
}

MdCodec md_kind_codec(int32_t kind) {
    return kind >= 0 && kind < kMdKindCount ? kKinds[kind].codec : nullptr;
}

int32_t md_kind_memory_size(int32_t kind) {
    return kind >= 0 && kind < kMdKindCount ? kKinds[kind].memorySize : 0;
}

int32_t md_db_open(const char* path, int32_t flags, MdDb*& handle) {
    // The handle stays null on every path but success, so the caller has something to close only
    // when the result is kMdOk.
    handle = nullptr;
    if (flags != MdOpen::Binary && flags != (MdOpen::Binary | MdOpen::ReadWrite)) {
        return kMdFailed;
    }
    auto* db = new (std::nothrow) MdDb;
    if (db == nullptr) {
        return kMdFailed;
    }
    db->slot = md_file_open(path, flags);
    if (db->slot == nullptr) {
        delete db;
        return kMdFailed;
    }
    for (int32_t k = 0; k < kMdKindCount; ++k) {
        MdKindDesc& kind = db->kinds[k];
        // A count of -1 marks a kind whose count comes from the file. Offsets stay unset until
        // Resolve runs at the first read.
        kind = {kKinds[k].memorySize, false, kKinds[k].fixedCount, 0, 0, kKinds[k].codec};
        if (!md_record_size(kind.codec, kind.memorySize, kind.recordSize)) {
            md_file_close(db->slot);
            delete db;
            return kMdFailed;
        }
    }
    // Must precede the first read, since md_db_read refuses a kind at or above this count.
    db->kindCount = kMdKindCount;
    int32_t result = kMdOk;
    int32_t version = 0;
    // A file whose version record cannot be read is taken as version 209. A 207 file is reported
    // as failed and any other number but 208 and 209 as kMdNone.
    if (md_db_read(db, MdKind::Version, 0, 0, &version) != 1) {
        version = 209;
    } else if (version == 207) {
        result = kMdFailed;
    } else if (version != 208 && version != 209) {
        result = kMdNone;
    }
    db->version = version;
    if (result == kMdOk) {
        ReadCounts(db);
        // These counts are put in place at once, so they can be looked at before any row is read.
        // Pairs and extras get theirs when Resolve reaches them.
        for (int32_t k = MdKind::Instance; k <= MdKind::Pin; ++k) {
            db->kinds[k].count = db->counts[CountWordOf(k)];
        }
        handle = db;
        return kMdOk;
    }
    md_file_close(db->slot);
    delete db;
    return result;
}

int32_t md_db_close(MdDb* handle) {
    if (handle == nullptr) {
        return kMdFailed;
    }
    // The handle is deleted whether or not the file closes well, so it must not be used again
    // after a failure.
    const int32_t closed = md_file_close(handle->slot);
    delete handle;
    return closed == 0 ? kMdOk : kMdFailed;
}

// Returns how many whole records were read, which may be fewer than asked for; callers compare it
// with the number they need. The buffer must have room for last - first + 1 records at their size
// in memory.
int32_t md_db_read(MdDb* db, int32_t kind, int32_t first, int32_t last, void* buffer) {
    if (db == nullptr || kind < 0 || kind >= db->kindCount || first < 0 || buffer == nullptr) {
        return 0;
    }
    Resolve(db, kind);
    const MdKindDesc& desc = db->kinds[kind];
    // A range past the end is cut to the records there are: asking for 0 to 9 of a kind with 4
    // records reads 4. An empty kind gives 0.
    last = std::min(last, desc.count - 1);
    if (last < first) {
        return 0;
    }
    const int64_t position = desc.fileOffset + int64_t{first} * desc.recordSize;
    // The position is worked out in 64 bits and checked, because the file functions take 32-bit
    // positions.
    if (position > INT32_MAX) {
        return 0;
    }
    if (desc.codec == PairCodec) {
        return ReadPairs(db->slot, static_cast<int32_t>(position), last - first + 1,
                         static_cast<MdPair*>(buffer));
    }
    auto* out = static_cast<char*>(buffer);
    if (DecodeRecords(db->slot, desc, static_cast<int32_t>(position), last - first + 1, out)) {
        return last - first + 1;
    }
    // Reached when the records could not be decoded from memory. It starts over from the first
    // record, so what the earlier attempt left in the buffer is overwritten, and the count tells
    // how many are good.
    XDR xdrs;
    md_xdr_file_create(&xdrs, db->slot, XDR_DECODE);
    if (!xdr_setpos(&xdrs, static_cast<u_int>(position))) {
        return 0;
    }
    int32_t done = 0;
    for (int32_t i = first; i <= last; ++i) {
        if (!desc.codec(&xdrs, out + static_cast<size_t>(done) * desc.memorySize)) {
            break;
        }
        ++done;
    }
    return done;
}

int32_t md_db_version_of(const char* path, int32_t& version) {
    version = -1;
    // Opening the plain file first separates the two failures: kMdNone when the file cannot be
    // opened at all, kMdWrongFlavour when it opens but not as a database. The version stays -1 in
    // both cases.
    MdFileSlot* probe = md_file_open(path, MdOpen::Binary);
    if (probe == nullptr) {
        return kMdNone;
    }
    md_file_close(probe);
    MdDb* db = nullptr;
    if (md_db_open(path, MdOpen::Binary, db) != kMdOk) {
        return kMdWrongFlavour;
    }
    const int32_t v = db->version;
    if (md_db_close(db) != kMdOk) {
        return kMdFailed;
    }
    version = v;
    return kMdOk;
}

// --- the lifecycle ---

MdPadEntry* md_set_flavour(int32_t code) {
    int32_t flavour = 0;
    int32_t type = 0;
    // Each code stands for a flavour and a type together; 20 and 50 share a flavour, as do 10 and
    // 60. An unknown code returns null before anything is changed.
    switch (code) {
        case 20: flavour = 20; type = 201; break;
        case 50: flavour = 20; type = 200; break;
        case 10: flavour = 10; type = 201; break;
        case 60: flavour = 10; type = 200; break;
        default: return nullptr;
    }
    md_set_header_word(header, MdHeaderAt::Flavour, flavour);
    md_set_header_word(header, MdHeaderAt::DbType, type);
    // Must come before md_reset, which copies this default into the design's own definition row.
    // DefaultLayerRows in turn needs the flavour word set above.
    defaultDefinition.first = flavour == 20 ? 10000 : 255;
    DefaultLayerRows();
    if (md_reset(true) != kMdOk || md_alloc_pad_table() != kMdOk) {
        return nullptr;
    }
    md_clear_pad_table();
    md_clear_layer_pairs();
    if (md_write_pad_table() != kMdOk || (flavour == 20 && md_write_layer_pairs() != kMdOk)) {
        return nullptr;
    }
    return md_pad_table();
}

int32_t md_reset(bool first) {
    fileName.clear();
    (void)first;  // the row-state places are constants here
    if (md_chunk_init() != kMdOk) {
        return kMdFailed;
    }
    if (tables == nullptr) {
        tables = new (std::nothrow) Table[MdTable::Count];
        if (tables == nullptr) {
            return kMdFailed;
        }
    }
    // Emptying a table is just a matter of its count and free list. The pointers to its rows
    // remain, and md_table_alloc_row fills those rows with defaults again, so pointers held from
    // before the reset now show other rows.
    for (int32_t t = 0; t < MdTable::Count; ++t) {
        tables[t].freeHead = -1;
        // Rows keep their memory: a row index gets the same space again.
        descs[t].deleted = 0;
        tables[t].count = 0;
    }
    FreeSegments();
    md_reset_cursors();
    ++instanceGeneration;
    int32_t index = 0;
    void* row = nullptr;
    // The rest of the code counts on instance 0 being the design itself, so any other index is a
    // failure. With the list emptied above, the first row handed out is 0.
    if (md_table_alloc_row(MdTable::Instances, index, row) != kMdOk || index != 0) {
        return kMdFailed;
    }
    auto* design = static_cast<MdInstanceRow*>(row);
    void* definition = nullptr;
    if (md_table_alloc_row(MdTable::Definitions, index, definition) != kMdOk) {
        return kMdFailed;
    }
    design->definition = index;
    return kMdOk;
}

int32_t md_clear() {
    // The reset is left out when there is nothing beyond the two rows it would make. The layer
    // rows and the pad and layer-pair tables are put back to their defaults in either case.
    if (TablesHoldDesign() && md_reset(false) != kMdOk) {
        return kMdFailed;
    }
    DefaultLayerRows();
    md_clear_pad_table();
    md_clear_layer_pairs();
    if (md_write_pad_table() != kMdOk ||
        (md_flavour() == kMdFlavourBoard && md_write_layer_pairs() != kMdOk)) {
        return kMdFailed;
    }
    return kMdOk;
}

// md_set_flavour has to run first: it makes the tables that the load fills and sets the flavour
// the file is compared with. The former design is dropped before the file is tried, so a failed
// open ends with an empty design, not the old one.
int32_t md_open_design(const char* path) {
    if (TablesHoldDesign() && md_reset(false) != kMdOk) {
        return kMdFailed;
    }
    MdDb* db = nullptr;
    if (md_db_open(path, MdOpen::Binary, db) != kMdOk) {
        md_clear();
        return kMdNone;
    }
    // LoadDesign replaces the header partway through, so a copy is needed to go back to.
    const MdHeader kept = header;
    fileName = path;
    if (fileName.size() > 259) {
        fileName.resize(259);
    }
    int32_t result = LoadDesign(db);
    if (md_db_close(db) != kMdOk) {
        result = kMdFailed;
    }
    if (result != kMdOk) {
        // Whatever was kept goes: the database is the empty default design again.
        header = kept;
        if (md_reset(false) != kMdOk || md_clear() != kMdOk) {
            result = kMdFailed;
        }
    }
    return result;
}

int32_t md_shutdown() {
    md_free_pad_table();
    md_free_shapes();
    md_chunk_free_all();
    if (tables != nullptr) {
        for (int32_t t = 0; t < MdTable::Count; ++t) {
            // Only the array of pointers is freed here; the rows themselves came from
            // md_chunk_alloc and went with the chunks.
            std::free(tables[t].rows);
        }
        delete[] tables;
        // The null pointer is what the row functions test, and it makes the next md_reset build
        // the tables anew.
        tables = nullptr;
    }
    FreeSegments();
    md_reset_cursors();
    fileName.clear();
    return kMdOk;
}

MdHeader& md_header() {
    return header;
}

int32_t md_flavour() {
    return md_header_word(header, MdHeaderAt::Flavour);
}

MdLayerRow* md_layer_rows() {
    return layerRows;
}

const char* md_database_file_name() {
    return fileName.c_str();
}

void md_set_database_file_name(const char* name) {
    fileName = name != nullptr ? name : "";
}

// --- tables ---

int32_t md_table_row(int32_t table, int32_t index, void*& row) {
    row = nullptr;
    if (!ValidTable(table) || index < 0 || index >= tables[table].count) {
        return kMdFailed;
    }
    row = tables[table].rows[index];
    // For a deleted row the result is kMdNone, yet the pointer is set all the same. Callers have
    // to go by the result and not by whether the pointer is null.
    if (GetState(table, row) < 0) {
        return kMdNone;
    }
    return kMdOk;
}

// Gives deleted rows as readily as live ones. An index outside the table is kMdNone here, where
// md_table_row says kMdFailed.
int32_t md_table_row_any(int32_t table, int32_t index, void*& row) {
    row = nullptr;
    if (!ValidTable(table) || index < 0 || index >= tables[table].count) {
        return kMdNone;
    }
    row = tables[table].rows[index];
    return kMdOk;
}

int32_t md_table_next(int32_t table, int32_t& cursor, void*& row, bool includeDeleted) {
    row = nullptr;
    if (!ValidTable(table)) {
        cursor = -1;
        return kMdNone;
    }
    // Start with a negative cursor and pass it back unchanged. With row 1 of three deleted, the
    // cursor goes 0, 2 and then -1 with kMdNone; a call after that begins again from row 0.
    for (int32_t i = cursor < 0 ? 0 : cursor + 1; i < tables[table].count; ++i) {
        if (includeDeleted || GetState(table, tables[table].rows[i]) >= 0) {
            cursor = i;
            row = tables[table].rows[i];
            return kMdOk;
        }
    }
    cursor = -1;
    return kMdNone;
}

int32_t md_table_alloc_row(int32_t table, int32_t& index, void*& row) {
    row = nullptr;
    // Raised before the outcome is known, so a failed allocation also changes the generation; that
    // costs a caller a needless refresh at worst.
    if (table == MdTable::Instances) {
        ++instanceGeneration;
    }
    if (!ValidTable(table)) {
        return kMdFailed;
    }
    Table& t = tables[table];
    TableDesc& desc = descs[table];
    if (t.freeHead < 0) {
        if (t.count >= desc.maxRows) {
            return kMdFailed;
        }
        if (t.count == t.capacity) {
            const int64_t grown = t.capacity == 0 ? 1000 : int64_t{t.capacity} * 2;
            // Growth doubles from 1000 but stops at the table's row limit, which the check above
            // has already found to be not yet reached.
            const int32_t capacity = static_cast<int32_t>(std::min<int64_t>(grown, desc.maxRows));
            auto** larger = static_cast<void**>(
                std::realloc(t.rows, sizeof(void*) * static_cast<size_t>(capacity)));
            if (larger == nullptr) {
                return kMdFailed;
            }
            // New slots are set to null because that is how the code below tells a slot with no
            // memory from one that kept its row through a reset.
            std::fill(larger + t.capacity, larger + capacity, nullptr);
            t.rows = larger;
            t.capacity = capacity;
        }
        index = t.count;
        if (t.rows[index] == nullptr) {
            t.rows[index] = md_chunk_alloc(desc.rowSize);
            if (t.rows[index] == nullptr) {
                return kMdFailed;
            }
        }
        t.count = index + 1;
        desc.highWater = std::max(desc.highWater, t.count);
    } else {
        index = t.freeHead;
        // The first four bytes of a freed row hold the index of the next free one, and they must
        // be read before the defaults are copied over them. A link at or past the count ends the
        // list.
        std::memcpy(&t.freeHead, t.rows[index], 4);
        if (t.freeHead >= t.count) {
            t.freeHead = -1;
        }
        --desc.deleted;
    }
    row = t.rows[index];
    // The copy wipes whatever the row held before, the free-list link included. The state is set
    // after it, since the default brings its own state word.
    std::memcpy(row, desc.defaultRow, static_cast<size_t>(desc.rowSize));
    SetState(table, row, index);
    return kMdOk;
}

// Only the row itself is released. References to it from other rows must be cut by the caller, as
// the index will be given out again.
int32_t md_table_free_row(int32_t table, int32_t index) {
    void* row = nullptr;
    // A row already free stays as it is: freeing it again would loop the free list.
    if (md_table_row(table, index, row) != kMdOk) {
        return kMdFailed;
    }
    Table& t = tables[table];
    if (table == MdTable::Instances) {
        ++instanceGeneration;
    }
    // The link overwrites the row's first four bytes, so anything needed from there must be read
    // before the row is freed.
    std::memcpy(row, &t.freeHead, 4);
    t.freeHead = index;
    // The index is kept under the top bit: row 5 becomes 0x80000005, which is negative and so
    // reads as deleted.
    SetState(table, row, static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(index)));
    ++descs[table].deleted;
    return kMdOk;
}

uint64_t md_instance_table_generation() {
    return instanceGeneration;
}

int32_t md_table_count(int32_t table) {
    return ValidTable(table) ? tables[table].count : 0;
}

// The table number is not checked, so it has to be a valid one, and the row must belong to that
// table.
int32_t md_table_row_state(int32_t table, const void* row) {
    return GetState(table, row);
}

namespace {

// The row type is not checked against the table, so the two must be paired correctly by the
// wrappers below. A deleted row still comes back as a pointer, with kMdNone.
template <class Row>
int32_t TypedRow(int32_t table, int32_t index, Row*& row) {
    void* any = nullptr;
    const int32_t result = md_table_row(table, index, any);
    row = static_cast<Row*>(any);
    return result;
}

}  // namespace

int32_t md_pin(int32_t index, MdPinRow*& row) {
    return TypedRow(MdTable::Pins, index, row);
}
int32_t md_holder(int32_t index, MdHolderRow*& row) {
    return TypedRow(MdTable::Holders, index, row);
}
int32_t md_net(int32_t index, MdNetRow*& row) {
    return TypedRow(MdTable::Nets, index, row);
}
int32_t md_instance(int32_t index, MdInstanceRow*& row) {
    return TypedRow(MdTable::Instances, index, row);
}
int32_t md_definition(int32_t index, MdDefinitionRow*& row) {
    return TypedRow(MdTable::Definitions, index, row);
}

// --- the chain store ---

int32_t md_chain_new(int32_t& index) {
    return NewSegment(5, index);
}

// Checks that a segment is in use and makes sure of its room. It may replace the block, so
// pointers to this segment's pairs from earlier calls must be fetched again after a call that asks
// for more room.
int32_t md_chain_pairs(int32_t index, int32_t pairsNeeded, MdPair*& pairs) {
    pairs = nullptr;
    if (index < 0 || index >= segmentCount || segments[index] == nullptr ||
        segments[index]->index != index || pairsNeeded < 0) {
        return kMdFailed;
    }
    Segment* segment = segments[index];
    if (segment->capacity < pairsNeeded) {
        if (pairsNeeded == INT32_MAX) {
            return kMdFailed;
        }
        // One pair more than asked for is allocated, though the capacity set below does not count
        // it. The check above keeps the addition from overflowing. Pairs beyond the old capacity
        // are zero.
        Segment* larger = NewSegmentBlock(pairsNeeded + 1);
        if (larger == nullptr) {
            return kMdFailed;
        }
        larger->index = segment->index;
        std::memcpy(larger->Pairs(), segment->Pairs(),
                    sizeof(MdPair) * static_cast<size_t>(segment->capacity));
        larger->capacity = pairsNeeded;
        std::free(segment);
        segments[index] = segment = larger;
    }
    pairs = segment->Pairs();
    return kMdOk;
}

int32_t md_chain_free(int32_t index) {
    MdPair* pairs = nullptr;
    // Asking for zero pairs only tests the index, so a segment already freed is refused and cannot
    // be linked into the free list twice.
    if (md_chain_pairs(index, 0, pairs) != kMdOk) {
        return kMdFailed;
    }
    // The block and its pairs stay allocated; overwriting the index is what takes the segment out
    // of use. The memory is given back by FreeSegments.
    segments[index]->index = segmentFreeHead;
    segmentFreeHead = index;
    ++segmentFreeCount;
    return kMdOk;
}

int32_t md_chain_create(int32_t count, int32_t& index, MdPair*& pairs) {
    if (count < 3 || NewSegment(count, index) != kMdOk ||
        md_chain_pairs(index, count, pairs) != kMdOk) {
        return kMdFailed;
    }
    // A reused segment still has its former pairs, so all are cleared before the three fixed ones
    // are written. For a count of 3 these are the whole segment; the serial and the owner in the
    // end pair are left for the caller.
    std::memset(pairs, 0, sizeof(MdPair) * static_cast<size_t>(count));
    pairs[0] = {MdTag::SegmentHeader, count};
    pairs[1] = {MdTag::SegmentSerial, 0};
    pairs[count - 1] = {MdTag::SegmentEnd, -1};
    return kMdOk;
}

int32_t md_chain_count() {
    // Freed segments are included, so this is an upper bound on the length of any chain and serves
    // to stop a walk that loops.
    return segmentCount;
}

int32_t md_chain_length(int32_t index) {
    if (index < 0 || index >= segmentCount || segments[index] == nullptr ||
        segments[index]->index != index) {
        return -1;
    }
    const int32_t n = segments[index]->Pairs()[0].second;
    // The stored length is believed only if it has room for the three fixed pairs and lies within
    // the block; otherwise the segment is reported as unusable with -1.
    return n >= 3 && n <= segments[index]->capacity ? n : -1;
}

// Frees the holder and its whole chain but does not mend the list the holder stands in: the caller
// must store the returned next holder, or -1, where this one was named.
int32_t md_holder_delete(int32_t holderIndex, int32_t& next) {
    next = -1;
    MdHolderRow* holder = nullptr;
    if (md_holder(holderIndex, holder) != kMdOk) {
        return kMdFailed;
    }
    // Read first, because the row goes on the free list at the end. It is given back even when the
    // chain turns out to be broken.
    next = holder->next;
    int32_t steps = 0;
    // A negative first segment means the holder has no chain, and only its row is freed.
    for (int32_t s = holder->firstSegment; s >= 0;) {
        const int32_t n = md_chain_length(s);
        MdPair* pairs = nullptr;
        if (++steps > segmentCount || n < 3 || md_chain_pairs(s, n, pairs) != kMdOk) {
            return kMdFailed;
        }
        // The closing pair is copied before the segment is freed, as it tells whether and where
        // the chain goes on.
        const MdPair last = pairs[n - 1];
        md_chain_free(s);
        if (last.first != MdTag::SegmentNext) {
            break;
        }
        s = last.second;
    }
    // Cursors must let go of the holder while its index still means this one, before the row can
    // be given to another holder.
    md_cursors_forget_holder(holderIndex);
    return md_table_free_row(MdTable::Holders, holderIndex);
}
