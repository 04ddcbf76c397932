// The older design database as it is loaded: the thirteen record kinds of its file with their
// codecs, the seven tables of rows with their free lists, the store of record chains, the
// database header and the layer rows; opening and checking a file, and the lifecycle of the
// one process-wide database (flavour, reset, clear, shut-down).
#pragma once

#include <rpc/xdr.h>

#include <cstdint>

#include "cmn/olddb/MdStore.h"

// Results of the md_ operations.
inline constexpr int32_t kMdOk = 0;
inline constexpr int32_t kMdNone = -1;
inline constexpr int32_t kMdFailed = -99;
inline constexpr int32_t kMdWrongFlavour = -2;
inline constexpr int32_t kMdTooMany = -3;

// Chain pair tags of the segments themselves.
namespace MdTag {
inline constexpr int32_t SegmentHeader = static_cast<int32_t>(0x80000373);
inline constexpr int32_t SegmentNext = static_cast<int32_t>(0x80000374);
inline constexpr int32_t SegmentEnd = static_cast<int32_t>(0x80000375);
inline constexpr int32_t SegmentSerial = static_cast<int32_t>(0x80000376);
inline constexpr int32_t DefinitionName = static_cast<int32_t>(0x80000410);
inline constexpr int32_t NetNameText = static_cast<int32_t>(0x8000040F);
inline constexpr int32_t Title = static_cast<int32_t>(0x800004DC);
inline constexpr int32_t PadShapes = static_cast<int32_t>(0x800004DD);
inline constexpr int32_t PadTable = static_cast<int32_t>(0x800004DF);
inline constexpr int32_t LayerPairs = static_cast<int32_t>(0x800004E0);
// Pairs whose first value is at most this are section tags; the others are data.
inline constexpr int32_t LastTag = static_cast<int32_t>(0x80000670);
}  // namespace MdTag

struct MdPair {
    int32_t first;
    int32_t second;
};

inline bool md_is_tag(const MdPair& pair) {
    return pair.first <= MdTag::LastTag;
}

// --- rows, field by field as the file holds them ---

struct MdLayerRow {
    char name[7];
    int32_t display;
    int32_t layerClass;
    uint8_t reserved;
};

struct MdInstanceRow {
    int32_t referenceHolder;
    int32_t definition;
    int32_t x1, y1, x2, y2;
    uint8_t flags;        // bit 0 generated designator, bit 1 other side, bit 7 left out
    uint8_t orientation;  // bits 0-1 quarter turns, bit 2 mirrored
    int32_t firstPin;
    int32_t firstItemHolder;
    int32_t state;
};

struct MdDefinitionRow {
    int32_t first;
    int32_t scale;
    int32_t secondScale;
    uint8_t flags;  // bit 0 surface mount, bit 1 flipped, bit 3 jumper
    uint8_t rotation;
    int32_t nameHolder;
    int32_t contents;
    int32_t settings;
    int32_t originX, originY;
    int32_t state;
};

struct MdHolderRow {
    int32_t firstSegment;
    int32_t unused;
    uint8_t subtype;
    uint8_t kind;
    int32_t segmentCount;
    int32_t ownerKey;
    int32_t next;
    int32_t state;
};

struct MdNetRow {
    char name[24];
    uint8_t flagB;
    uint8_t flagC;
    int32_t graphicsHolder;
    int32_t firstPin;
    int32_t box[4];
    int32_t attributeHolder;
    int32_t state;
};

struct MdPinRow {
    char name[24];
    int32_t x, y;
    uint8_t byte36, byte40;
    int32_t type;
    uint8_t layer;
    int32_t lq;
    int32_t unused;
    int32_t net;
    int32_t nextInNet;
    int32_t instance;
    int32_t nextInInstance;
    int32_t itemHolder;
    int32_t state;
};

struct MdExtraRow {
    int32_t values[4];  // the second holds the row state
    char first[24];
    char second[20];
    uint8_t flag;
};

struct MdSpareRow {
    int32_t values[2];
};

// The database header; the texts and words nobody reads are kept as they came.
struct MdHeader {
    int32_t head[37];    // disk +0 to +144
    char text1[24];
    char text2[24];
    int32_t middle[103]; // disk +204 to +612
    char path[256];
    int32_t tail[6];     // disk +876 to +896
    uint8_t bytes[2];
};

// A header word by its offset on disk; 0 for an offset that holds none.
int32_t md_header_word(const MdHeader& header, int32_t diskOffset);
void md_set_header_word(MdHeader& header, int32_t diskOffset, int32_t value);

namespace MdHeaderAt {
inline constexpr int32_t ViewMode = 0;
inline constexpr int32_t LayerValue = 4;
inline constexpr int32_t LayersInUse = 8;
inline constexpr int32_t GridX = 24;
inline constexpr int32_t GridY = 28;
inline constexpr int32_t DbGrid = 68;
inline constexpr int32_t Unit = 72;
inline constexpr int32_t Flavour = 100;
inline constexpr int32_t DbType = 104;
inline constexpr int32_t HighestPad = 388;
inline constexpr int32_t Rctl = 412;
inline constexpr int32_t Rotp = 444;
inline constexpr int32_t Pclr = 448;
inline constexpr int32_t Polyap = 484;
inline constexpr int32_t DimensionWidth = 496;
inline constexpr int32_t DimensionTextSize = 500;
inline constexpr int32_t DimensionArrowSize = 504;
inline constexpr int32_t DimensionCentre = 508;
inline constexpr int32_t DimensionExtension = 512;
inline constexpr int32_t DimensionTextDirection = 536;
inline constexpr int32_t DimensionUnit = 580;
}  // namespace MdHeaderAt

// --- the record kinds of the file ---

inline constexpr int32_t kMdKindCount = 13;
namespace MdKind {
inline constexpr int32_t Identification = 0, Version = 1, Counts = 2, Header = 3, Layer = 4;
inline constexpr int32_t Instance = 5, Definition = 6, Holder = 7, Net = 8, Pin = 9;
inline constexpr int32_t Pair = 10, Spare = 11, Extra = 12;
}  // namespace MdKind

// Where the counts record keeps each kind's count.
namespace MdCountsAt {
inline constexpr int32_t Pairs = 12, Extras = 16, Instances = 32, Definitions = 36;
inline constexpr int32_t Holders = 40, Nets = 44, Pins = 48;
}  // namespace MdCountsAt

struct MdKindDesc {
    int32_t memorySize;
    bool resolved;
    int32_t count;       // -1 until resolved
    int64_t fileOffset;
    int32_t recordSize;  // on disk
    MdCodec codec;
};

struct MdDb {
    MdFileSlot* slot = nullptr;
    XDR xdrs{};
    int32_t version = -1;
    int32_t kindCount = 0;
    int32_t counts[19] = {};
    bool countsRead = false;
    MdKindDesc kinds[kMdKindCount] = {};
};

// The codec of a kind, for the tools that write databases.
MdCodec md_kind_codec(int32_t kind);
int32_t md_kind_memory_size(int32_t kind);

int32_t md_db_open(const char* path, int32_t flags, MdDb*& handle);
int32_t md_db_close(MdDb* handle);
int32_t md_db_read(MdDb* handle, int32_t kind, int32_t first, int32_t last, void* buffer);
int32_t md_db_version_of(const char* path, int32_t& version);

// --- the loaded database ---

inline constexpr int32_t kMdLayerRows = 127;
inline constexpr int32_t kMdFlavourBoard = 20;
inline constexpr int32_t kMdFlavourSchematic = 10;

namespace MdTable {
inline constexpr int32_t Pins = 0, Holders = 1, Spare = 2, Nets = 3, Instances = 4;
inline constexpr int32_t Definitions = 5, Extras = 6;
inline constexpr int32_t Count = 7;
}  // namespace MdTable

struct MdPadEntry;

// The pad table, or none on failure.
MdPadEntry* md_set_flavour(int32_t code);
int32_t md_open_design(const char* path);
int32_t md_reset(bool first);
int32_t md_clear();
int32_t md_shutdown();

MdHeader& md_header();
int32_t md_flavour();
MdLayerRow* md_layer_rows();
const char* md_database_file_name();
void md_set_database_file_name(const char* name);

int32_t md_table_row(int32_t table, int32_t index, void*& row);
int32_t md_table_row_any(int32_t table, int32_t index, void*& row);
int32_t md_table_next(int32_t table, int32_t& cursor, void*& row, bool includeDeleted);
int32_t md_table_alloc_row(int32_t table, int32_t& index, void*& row);
int32_t md_table_free_row(int32_t table, int32_t index);
// Rows ever allocated (live and deleted).
int32_t md_table_count(int32_t table);
// Counts every change of the instance table (rows allocated or freed, resets), so that what
// is worked out from the instances can tell when to work it out again.
uint64_t md_instance_table_generation();
int32_t md_table_row_state(int32_t table, const void* row);

int32_t md_pin(int32_t index, MdPinRow*& row);
int32_t md_holder(int32_t index, MdHolderRow*& row);
int32_t md_net(int32_t index, MdNetRow*& row);
int32_t md_instance(int32_t index, MdInstanceRow*& row);
int32_t md_definition(int32_t index, MdDefinitionRow*& row);

int32_t md_chain_new(int32_t& index);
int32_t md_chain_pairs(int32_t index, int32_t pairsNeeded, MdPair*& pairs);
int32_t md_chain_free(int32_t index);
int32_t md_chain_create(int32_t pairs, int32_t& index, MdPair*& out);
// Segments in the store (live and free): no walk of segments is longer.
int32_t md_chain_count();
// The segment's pair count, from its header pair; -1 for an index outside the store.
int32_t md_chain_length(int32_t index);

// Deletes the holder with its chain and hands back the next holder of its list.
int32_t md_holder_delete(int32_t holder, int32_t& next);
