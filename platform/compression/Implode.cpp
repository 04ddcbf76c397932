// Implode and explode: two header bytes (literal mode, dictionary bits), then tokens read least
// significant bit first: flag 0 and a literal byte, or flag 1, a length code and a distance code.
#include "platform/compression/Implode.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace plat {
namespace {

constexpr int32_t kMinMatch = 2;
constexpr int32_t kMaxMatch = 518;  // length value 0x204; 0x205 is the end marker
constexpr uint32_t kEndMarker = 0x205;
constexpr int32_t kMaxDictionary = 4096;
constexpr int32_t kShortMatchReach = 256;  // length-2 copies carry only 2 low distance bits

struct Code {
    uint8_t bits;
    uint8_t pattern;
};

constexpr Code kLengthCodes[16] = {{3, 0x05}, {2, 0x03}, {3, 0x01}, {3, 0x06}, {4, 0x0A}, {4, 0x02},
                                   {4, 0x0C}, {5, 0x14}, {5, 0x04}, {5, 0x18}, {5, 0x08}, {6, 0x30},
                                   {6, 0x10}, {6, 0x20}, {7, 0x40}, {7, 0x00}};
constexpr uint8_t kLengthExtraBits[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr uint16_t kLengthBase[16] = {0x000, 0x001, 0x002, 0x003, 0x004, 0x005, 0x006, 0x007,
                                      0x008, 0x00A, 0x00E, 0x016, 0x026, 0x046, 0x086, 0x106};

constexpr uint8_t kDistancePatterns[64] = {
    0x03, 0x0D, 0x05, 0x19, 0x09, 0x11, 0x01, 0x3E, 0x1E, 0x2E, 0x0E, 0x36, 0x16, 0x26, 0x06, 0x3A,
    0x1A, 0x2A, 0x0A, 0x32, 0x12, 0x22, 0x42, 0x02, 0x7C, 0x3C, 0x5C, 0x1C, 0x6C, 0x2C, 0x4C, 0x0C,
    0x74, 0x34, 0x54, 0x14, 0x64, 0x24, 0x44, 0x04, 0x78, 0x38, 0x58, 0x18, 0x68, 0x28, 0x48, 0x08,
    0xF0, 0x70, 0xB0, 0x30, 0xD0, 0x50, 0x90, 0x10, 0xE0, 0x60, 0xA0, 0x20, 0xC0, 0x40, 0x80, 0x00};

constexpr uint8_t DistanceBits(int32_t symbol) {
    return symbol == 0    ? 2
           : symbol <= 2  ? 4
           : symbol <= 6  ? 5
           : symbol <= 21 ? 6
           : symbol <= 47 ? 7
                          : 8;
}

int32_t DictionaryBits(uint32_t size) {
    switch (size) {
        case 1024:
            return 4;
        case 2048:
            return 5;
        case 4096:
            return 6;
        default:
            return 0;
    }
}

bool WorkFits(void* work, size_t workSize, size_t needed) {
    return work != nullptr && workSize >= needed &&
           reinterpret_cast<uintptr_t>(work) % alignof(std::max_align_t) == 0;
}

// Length value (copy length - 2, or the end marker) to its symbol.
constexpr int32_t LengthSymbol(uint32_t value) {
    int32_t s = 15;
    while (kLengthBase[s] > value) {
        --s;
    }
    return s;
}

// ---------------------------------------------------------------- encoder

constexpr int32_t kHashBits = 12;
constexpr int32_t kHashSize = 1 << kHashBits;
constexpr int32_t kPrevSize = 8192;  // above the largest dictionary: live chain links never clash
constexpr int32_t kInputSize = 16384;
constexpr int32_t kPackedSize = 4096;
constexpr int32_t kMaxChain = 256;
// Matches this long are taken at once, without looking one byte further.
constexpr int32_t kLazyLimit = 8;

// Length value to its symbol, for every value up to the end marker.
struct LengthSymbols {
    uint8_t of[kEndMarker + 1] = {};
};

constexpr LengthSymbols MakeLengthSymbols() {
    LengthSymbols t;
    for (uint32_t value = 0; value <= kEndMarker; ++value) {
        t.of[value] = static_cast<uint8_t>(LengthSymbol(value));
    }
    return t;
}

constexpr LengthSymbols kLengthSymbols = MakeLengthSymbols();

// Each distance symbol's code length.
struct DistanceCodeBits {
    uint8_t of[64] = {};
};

constexpr DistanceCodeBits MakeDistanceCodeBits() {
    DistanceCodeBits t;
    for (int32_t symbol = 0; symbol < 64; ++symbol) {
        t.of[symbol] = DistanceBits(symbol);
    }
    return t;
}

constexpr DistanceCodeBits kDistanceCodeBits = MakeDistanceCodeBits();

// The chains of a stream read in pieces: rings of links by absolute position, heads by hash,
// and a count per hash of the positions inside the dictionary.
struct StreamChains {
    uint32_t head[kHashSize];  // absolute position + 1 of the newest 2-byte key, 0 none
    uint32_t prev[kPrevSize];  // the previous position + 1 with the same hash
    // Chains of 3-byte keys find the matches of 3 bytes and more without walking every
    // position that shares only two bytes. They answer as the 2-byte chain would while that
    // chain holds no more than kMaxChain positions inside the dictionary.
    uint32_t head3[kHashSize];
    uint32_t prev3[kPrevSize];
    uint16_t inWindow[kHashSize];  // 2-byte chain positions inside the dictionary
    uint32_t inserted[kPrevSize];  // inserted positions in order, for leaving the window
    uint16_t insertedHash[kPrevSize];
};

// The chains of an input that fits the input buffer whole. Every position but the last is
// inserted in order before the search reaches it, so the newest earlier position with a key
// is the position's own link, and every link can be made in one pass before the first token.
struct WholeChains {
    uint16_t prev2[kInputSize];  // position + 1 of the previous one with the same 2-byte hash
    uint16_t prev3[kInputSize];
    uint16_t last2[kHashSize];  // while linking: the newest position + 1 per hash
    uint16_t last3[kHashSize];
    uint16_t count[kHashSize];
    // Positions whose 2-byte chain holds more than kMaxChain positions inside the dictionary;
    // worked out only when some hash has that many positions at all.
    uint8_t crowded[kInputSize];
};
static_assert(kInputSize <= UINT16_MAX, "whole-input links are 16-bit");

struct ImplodeState {
    uint8_t input[kInputSize];
    uint8_t packed[kPackedSize + 8];  // 8-byte stores of the bit buffer may reach past the count
    union {
        StreamChains stream;
        WholeChains whole;
    };
    uint32_t oldestInserted;  // index into inserted of the oldest still counted
    uint32_t insertedCount;
    bool chains3Complete;  // false once a position missed its 3-byte chain
    uint32_t base;         // absolute position of input[0]
    int32_t fill;          // valid bytes in input
    bool endOfInput;
    uint64_t bitBuffer;  // bitCount valid bits; the bits above them are zero
    int32_t bitCount;
    int32_t packedCount;
    bool aborted;
    CompressionReadFn read;
    CompressionWriteFn write;
    void* context;
};

void FlushPacked(ImplodeState& s) {
    if (s.packedCount > 0 && !s.aborted) {
        if (!s.write(s.packed, static_cast<uint32_t>(s.packedCount), s.context)) {
            s.aborted = true;
        }
    }
    s.packedCount = 0;
}

// Stores the buffer's low eight bytes at `at` and drops its whole bytes from it
// (at most seven: fewer than 64 bits are ever held): their count.
inline int32_t StoreWholeBytes(uint8_t* at, uint64_t& bitBuffer, int32_t& bitCount) {
    uint64_t piece = bitBuffer;
    if constexpr (std::endian::native == std::endian::big) {
        piece = __builtin_bswap64(piece);
    }
    std::memcpy(at, &piece, 8);
    const int32_t bytes = bitCount >> 3;
    bitBuffer >>= bytes * 8;
    bitCount -= bytes * 8;
    return bytes;
}

// Moves the whole bytes of the bit buffer to the packed buffer: in one store while the buffer
// has room for eight, else byte by byte up to each full buffer.
void DrainBits(ImplodeState& s) {
    if (s.packedCount + 8 <= kPackedSize) {
        s.packedCount += StoreWholeBytes(s.packed + s.packedCount, s.bitBuffer, s.bitCount);
        return;
    }
    while (s.bitCount >= 8) {
        s.packed[s.packedCount++] = static_cast<uint8_t>(s.bitBuffer);
        s.bitBuffer >>= 8;
        s.bitCount -= 8;
        if (s.packedCount == kPackedSize) {
            FlushPacked(s);
        }
    }
}

// `count` is at most 25: the buffer holds fewer than 32 bits between calls. While the packed
// buffer has room for eight bytes, the whole bytes leave after every call, without a test on
// how many there are; near its end they leave in fours or more, and the rest at the end.
inline void PutBits(ImplodeState& s, uint32_t value, int32_t count) {
    s.bitBuffer |= static_cast<uint64_t>(value & ((1u << count) - 1)) << s.bitCount;
    s.bitCount += count;
    if (s.packedCount + 8 <= kPackedSize) {
        s.packedCount += StoreWholeBytes(s.packed + s.packedCount, s.bitBuffer, s.bitCount);
    } else if (s.bitCount >= 32) {
        DrainBits(s);
    }
}

// A whole packed stream kept in memory: the buffer has room for the longest one of its input,
// and for the 8-byte store of the last piece.
struct MemoryBits {
    uint8_t* out;
    int32_t count;       // whole bytes written
    uint64_t bitBuffer;  // bitCount valid bits, fewer than 8 between calls
    int32_t bitCount;
};

inline void PutBits(MemoryBits& s, uint32_t value, int32_t count) {
    s.bitBuffer |= static_cast<uint64_t>(value & ((1u << count) - 1)) << s.bitCount;
    s.bitCount += count;
    s.count += StoreWholeBytes(s.out + s.count, s.bitBuffer, s.bitCount);
}

// A literal: its flag 0, then the byte.
template <typename Bits>
inline void PutLiteral(Bits& s, uint8_t byte) { PutBits(s, uint32_t(byte) << 1, 9); }

// The flag 1 and the length code, then the extra bits.
template <typename Bits>
inline void PutLength(Bits& s, uint32_t value) {
    const int32_t sym = kLengthSymbols.of[value];
    PutBits(s, 1u | uint32_t(kLengthCodes[sym].pattern) << 1, 1 + kLengthCodes[sym].bits);
    if (kLengthExtraBits[sym] > 0) {
        PutBits(s, value - kLengthBase[sym], kLengthExtraBits[sym]);
    }
}

// A copy's length and distance codes.
template <typename Bits>
inline void PutCopy(Bits& s, int32_t len, int32_t distance, int32_t dictBits) {
    PutLength(s, static_cast<uint32_t>(len - kMinMatch));
    const int32_t lowBits = len == kMinMatch ? 2 : dictBits;
    const auto d = static_cast<uint32_t>(distance - 1);
    const auto high = static_cast<int32_t>(d >> lowBits);
    const int32_t highBits = kDistanceCodeBits.of[high];
    PutBits(s, uint32_t(kDistancePatterns[high]) | (d & ((1u << lowBits) - 1)) << highBits,
            highBits + lowBits);
}

// The end marker, then the last bits padded to a byte.
void PutEnd(ImplodeState& s) {
    PutLength(s, kEndMarker);
    PutBits(s, 0, (8 - s.bitCount % 8) % 8);
    DrainBits(s);
    FlushPacked(s);
}

inline uint32_t HashAt(const uint8_t* p) {
    return ((static_cast<uint32_t>(p[0]) << 8 | p[1]) * 2654435761u) >> (32 - kHashBits);
}

inline uint32_t Hash3At(const uint8_t* p) {
    return ((static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]) *
            2654435761u) >>
           (32 - kHashBits);
}

// Reads more input, first sliding out what lies beyond the dictionary behind `pos`.
void Refill(ImplodeState& s, int32_t& pos, int32_t dictionary) {
    const int32_t keepFrom = std::max(0, pos - dictionary);
    if (keepFrom > 0) {
        std::memmove(s.input, s.input + keepFrom, static_cast<size_t>(s.fill - keepFrom));
        s.fill -= keepFrom;
        s.base += static_cast<uint32_t>(keepFrom);
        pos -= keepFrom;
    }
    while (!s.endOfInput && s.fill < kInputSize) {
        const auto room = static_cast<uint32_t>(kInputSize - s.fill);
        uint32_t got = s.read(s.input + s.fill, room, s.context);
        if (got == 0) {
            s.endOfInput = true;
        } else {
            s.fill += static_cast<int32_t>(std::min(got, room));
        }
    }
}

void Insert(ImplodeState& s, int32_t pos) {
    if (pos + 1 >= s.fill) {
        return;
    }
    StreamChains& c = s.stream;
    const uint32_t h = HashAt(s.input + pos);
    const uint32_t abs = s.base + static_cast<uint32_t>(pos);
    c.prev[abs % kPrevSize] = c.head[h];
    c.head[h] = abs + 1;
    ++c.inWindow[h];
    c.inserted[s.insertedCount % kPrevSize] = abs;
    c.insertedHash[s.insertedCount % kPrevSize] = static_cast<uint16_t>(h);
    ++s.insertedCount;
    if (pos + 2 < s.fill) {
        const uint32_t h3 = Hash3At(s.input + pos);
        c.prev3[abs % kPrevSize] = c.head3[h3];
        c.head3[h3] = abs + 1;
    } else if (!s.endOfInput) {
        s.chains3Complete = false;  // its third byte is not read yet
    }
}

// Stops counting the positions that lie beyond the dictionary seen from `abs`.
void LeaveWindow(ImplodeState& s, uint32_t abs, int32_t dictionary) {
    StreamChains& c = s.stream;
    while (s.oldestInserted != s.insertedCount &&
           abs - c.inserted[s.oldestInserted % kPrevSize] > static_cast<uint32_t>(dictionary)) {
        --c.inWindow[c.insertedHash[s.oldestInserted % kPrevSize]];
        ++s.oldestInserted;
    }
}

// Equal leading bytes of a and b, at most `limit`.
inline int32_t CommonLength(const uint8_t* a, const uint8_t* b, int32_t limit) {
    int32_t len = 0;
    while (len + 8 <= limit) {
        uint64_t x, y;
        std::memcpy(&x, a + len, 8);
        std::memcpy(&y, b + len, 8);
        if (x != y) {
            if constexpr (std::endian::native == std::endian::little) {
                return len + std::countr_zero(x ^ y) / 8;
            } else {
                return len + std::countl_zero(x ^ y) / 8;
            }
        }
        len += 8;
    }
    while (len < limit && a[len] == b[len]) {
        ++len;
    }
    return len;
}

// The links the search follows, for the stream's rings and for a whole input's links: the
// newest earlier position + 1 with the key of `cur` (at absolute `abs`), and the one before a
// candidate; 0 for none.
struct StreamLinks {
    const StreamChains& c;
    uint32_t First2(const uint8_t* cur, uint32_t) const { return c.head[HashAt(cur)]; }
    uint32_t Next2(uint32_t cand) const { return c.prev[cand % kPrevSize]; }
    uint32_t First3(const uint8_t* cur, uint32_t) const { return c.head3[Hash3At(cur)]; }
    uint32_t Next3(uint32_t cand) const { return c.prev3[cand % kPrevSize]; }
};

struct WholeLinks {
    const WholeChains& c;
    uint32_t First2(const uint8_t*, uint32_t abs) const { return c.prev2[abs]; }
    uint32_t Next2(uint32_t cand) const { return c.prev2[cand]; }
    uint32_t First3(const uint8_t*, uint32_t abs) const { return c.prev3[abs]; }
    uint32_t Next3(uint32_t cand) const { return c.prev3[cand]; }
};

// Longest match at `cur` (absolute `abs`, `maxLen` bytes left, at least kMinMatch) within the
// dictionary; the nearest wins a tie. Walks at most kMaxChain positions of the 2-byte chain.
// Matches no longer than `shorter` are not looked at: the answer is the same when it is
// longer, else 0.
template <typename Links>
int32_t FindMatchInChain(const Links& links, const uint8_t* cur, uint32_t abs, int32_t maxLen,
                         int32_t dictionary, int32_t shorter, int32_t* distance) {
    int32_t best = shorter;
    if (maxLen <= best) {
        return 0;
    }
    uint32_t link = links.First2(cur, abs);
    for (int32_t steps = 0; link != 0 && steps < kMaxChain; ++steps) {
        const uint32_t cand = link - 1;
        if (cand >= abs || abs - cand > static_cast<uint32_t>(dictionary)) {
            break;
        }
        const auto dist = static_cast<int32_t>(abs - cand);
        const uint8_t* p = cur - dist;
        if (p[best] == cur[best] && p[0] == cur[0]) {
            const int32_t len = CommonLength(p, cur, maxLen);
            if (len > best && (len > kMinMatch || dist <= kShortMatchReach)) {
                best = len;
                *distance = dist;
                if (len == maxLen) {
                    break;
                }
            }
        }
        link = links.Next2(cand);
    }
    return best > shorter && best >= kMinMatch ? best : 0;
}

// The same match as FindMatchInChain while the position's 2-byte chain is no longer than its
// walk inside the dictionary: then that walk sees every earlier position with the same 2-byte
// hash, so the longest 3-byte-or-more match comes from the 3-byte chain and a 2-byte one is
// the nearest equal pair within its reach. `maxLen` is more than kMinMatch.
template <typename Links>
int32_t FindMatchIn3Chain(const Links& links, const uint8_t* cur, uint32_t abs, int32_t maxLen,
                          int32_t dictionary, int32_t shorter, int32_t* distance) {
    if (maxLen <= shorter) {
        return 0;
    }
    int32_t best = std::max(shorter, kMinMatch);
    for (uint32_t link = links.First3(cur, abs); link != 0;) {
        const uint32_t cand = link - 1;
        if (abs - cand > static_cast<uint32_t>(dictionary)) {
            break;
        }
        const auto dist = static_cast<int32_t>(abs - cand);
        const uint8_t* p = cur - dist;
        if (p[best] == cur[best]) {
            const int32_t len = CommonLength(p, cur, maxLen);
            if (len > best) {
                best = len;
                *distance = dist;
                if (len == maxLen) {
                    break;
                }
            }
        }
        link = links.Next3(cand);
    }
    if (best > std::max(shorter, kMinMatch)) {
        return best;
    }
    if (shorter >= kMinMatch) {
        return 0;
    }
    for (uint32_t link = links.First2(cur, abs); link != 0;) {
        const uint32_t cand = link - 1;
        const auto dist = static_cast<int32_t>(abs - cand);
        if (dist > kShortMatchReach) {
            break;
        }
        if (cur[-dist] == cur[0] && cur[1 - dist] == cur[1]) {
            *distance = dist;
            return kMinMatch;
        }
        link = links.Next2(cand);
    }
    return 0;
}

int32_t FindMatch(ImplodeState& s, int32_t pos, int32_t dictionary, int32_t shorter,
                  int32_t* distance) {
    const uint32_t abs = s.base + static_cast<uint32_t>(pos);
    LeaveWindow(s, abs, dictionary);
    const int32_t maxLen = std::min(kMaxMatch, s.fill - pos);
    if (maxLen < kMinMatch) {
        return 0;
    }
    const uint8_t* cur = s.input + pos;
    const StreamLinks links{s.stream};
    if (maxLen == kMinMatch || !s.chains3Complete || s.stream.inWindow[HashAt(cur)] > kMaxChain) {
        return FindMatchInChain(links, cur, abs, maxLen, dictionary, shorter, distance);
    }
    return FindMatchIn3Chain(links, cur, abs, maxLen, dictionary, shorter, distance);
}

// The match at `pos` of a whole input of `n` bytes, as FindMatch answers it there.
inline int32_t FindWholeMatch(const uint8_t* in, int32_t n, const WholeChains& c, int32_t pos,
                              int32_t dictionary, int32_t shorter, bool anyCrowded,
                              int32_t* distance) {
    const int32_t maxLen = std::min(kMaxMatch, n - pos);
    if (maxLen < kMinMatch) {
        return 0;
    }
    const uint8_t* cur = in + pos;
    const auto abs = static_cast<uint32_t>(pos);
    const WholeLinks links{c};
    if (maxLen == kMinMatch || (anyCrowded && c.crowded[pos] != 0)) {
        return FindMatchInChain(links, cur, abs, maxLen, dictionary, shorter, distance);
    }
    return FindMatchIn3Chain(links, cur, abs, maxLen, dictionary, shorter, distance);
}

void MarkCrowded(WholeChains& c, const uint8_t* in, int32_t n, int32_t dictionary);

// Links every position of a whole input as the stream inserts them: all but the last in the
// 2-byte chains, all but the last two in the 3-byte ones. Answers whether some position may
// see more than kMaxChain positions in its 2-byte chain inside the dictionary, and then marks
// those that do.
bool LinkWholeInput(WholeChains& c, const uint8_t* in, int32_t n, int32_t dictionary) {
    std::memset(c.last2, 0, sizeof(c.last2));
    std::memset(c.last3, 0, sizeof(c.last3));
    std::memset(c.count, 0, sizeof(c.count));
    uint32_t most = 0;
    for (int32_t p = 0; p + 2 < n; ++p) {
        const uint32_t h = HashAt(in + p);
        const uint32_t h3 = Hash3At(in + p);
        c.prev2[p] = c.last2[h];
        c.last2[h] = static_cast<uint16_t>(p + 1);
        c.prev3[p] = c.last3[h3];
        c.last3[h3] = static_cast<uint16_t>(p + 1);
        most = std::max<uint32_t>(most, ++c.count[h]);
    }
    if (n >= 2) {
        const int32_t p = n - 2;  // in the 2-byte chains only
        const uint32_t h = HashAt(in + p);
        c.prev2[p] = c.last2[h];
        most = std::max<uint32_t>(most, ++c.count[h]);
    }
    // A position is crowded only with more than kMaxChain earlier ones of its hash.
    if (most <= kMaxChain + 1) {
        return false;
    }
    MarkCrowded(c, in, n, dictionary);
    return true;
}

// Marks the positions whose 2-byte chain holds more than kMaxChain positions inside the
// dictionary. It reuses the counts per hash for its own counting.
void MarkCrowded(WholeChains& c, const uint8_t* in, int32_t n, int32_t dictionary) {
    // The count inside the dictionary seen from each position, which holds the positions
    // from `p - dictionary` to `p - 1`.
    std::memset(c.count, 0, sizeof(c.count));
    for (int32_t p = 0; p + 1 < n; ++p) {
        if (p >= 1) {
            ++c.count[HashAt(in + p - 1)];
        }
        if (p - dictionary - 1 >= 0) {
            --c.count[HashAt(in + p - dictionary - 1)];
        }
        c.crowded[p] = c.count[HashAt(in + p)] > kMaxChain ? 1 : 0;
    }
}

// The choice put off by one byte: the match found at the next position, longer than the one
// at this position.
struct Ahead {
    bool valid = false;
    int32_t length = 0;
    int32_t distance = 0;
};

inline bool Stopped(const ImplodeState& s) { return s.aborted; }
inline bool Stopped(const MemoryBits&) { return false; }

// Packs the tokens of a whole input from `pos` on, `ahead` being the choice made one byte
// before.
template <typename Bits>
void PackWholeTokens(Bits& s, const uint8_t* in, int32_t n, const WholeChains& c,
                     bool anyCrowded, int32_t dictionary, int32_t dictBits, int32_t pos,
                     Ahead ahead) {
    while (pos < n && !Stopped(s)) {
        int32_t distance = 0;
        int32_t len;
        if (ahead.valid) {
            len = ahead.length;
            distance = ahead.distance;
        } else {
            len = FindWholeMatch(in, n, c, pos, dictionary, 0, anyCrowded, &distance);
        }
        ahead.valid = false;
        if (len > 0 && len < kLazyLimit) {
            ahead.length =
                FindWholeMatch(in, n, c, pos + 1, dictionary, len, anyCrowded, &ahead.distance);
            ahead.valid = ahead.length > len;
        }
        if (len == 0 || ahead.valid) {
            PutLiteral(s, in[pos]);
            ++pos;
            continue;
        }
        PutCopy(s, len, distance, dictBits);
        pos += len;
    }
}

// Packs an input that the first read brought in whole.
void PackWhole(ImplodeState& s, int32_t dictionary, int32_t dictBits) {
    const bool anyCrowded = LinkWholeInput(s.whole, s.input, s.fill, dictionary);
    PackWholeTokens(s, s.input, s.fill, s.whole, anyCrowded, dictionary, dictBits, 0, Ahead{});
}

// Packs a stream in pieces of the input buffer, each slid along behind the dictionary.
void PackStream(ImplodeState& s, int32_t dictionary, int32_t dictBits) {
    StreamChains& c = s.stream;
    std::memset(c.head, 0, sizeof(c.head));
    std::memset(c.head3, 0, sizeof(c.head3));
    std::memset(c.inWindow, 0, sizeof(c.inWindow));
    int32_t pos = 0;
    bool aheadValid = false;
    int32_t aheadLength = 0;
    int32_t aheadDistance = 0;
    for (;;) {
        if (!s.endOfInput && s.fill - pos < kMaxMatch) {
            Refill(s, pos, dictionary);
            aheadValid = false;  // more input can make the match found ahead longer
        }
        if (pos >= s.fill || s.aborted) {
            break;
        }
        int32_t distance = 0;
        int32_t len;
        if (aheadValid) {
            len = aheadLength;  // found one byte earlier, with the same input and chains
            distance = aheadDistance;
        } else {
            len = FindMatch(s, pos, dictionary, 0, &distance);
        }
        aheadValid = false;
        // A short match is put off by one byte when the next position matches longer.
        bool deferred = false;
        if (len > 0 && len < kLazyLimit) {
            Insert(s, pos);
            aheadLength = FindMatch(s, pos + 1, dictionary, len, &aheadDistance);
            deferred = aheadLength > len;
            aheadValid = deferred;
        } else if (len == 0) {
            Insert(s, pos);
        }
        if (len == 0 || deferred) {
            PutLiteral(s, s.input[pos]);
            ++pos;
            continue;
        }
        PutCopy(s, len, distance, dictBits);
        for (int32_t i = len < kLazyLimit ? 1 : 0; i < len; ++i) {
            Insert(s, pos + i);
        }
        pos += len;
    }
}

// ---------------------------------------------------------------- decoder

constexpr int32_t kUnpackedChunk = 8192;
constexpr int32_t kWindowSize = kMaxDictionary + kUnpackedChunk;
constexpr int32_t kSourceSize = 4096;
// Copies of far enough matches move 8 bytes at a time and may write up to 7 bytes past the
// match; the window has room for that.
constexpr int32_t kCopySlack = 8;
// The most bits one token takes: flag, length code and extra bits, distance code, low bits.
constexpr int32_t kLongestToken = 1 + 7 + 8 + 8 + 6;

// Decoding tables, built once at compile time: next 7 bits -> length symbol, next 8 bits ->
// distance symbol, and each distance symbol's code length.
struct DecodeTables {
    uint8_t length[128] = {};
    uint8_t distance[256] = {};
    uint8_t distanceBits[64] = {};
};

constexpr DecodeTables MakeDecodeTables() {
    DecodeTables t;
    for (int32_t sym = 0; sym < 16; ++sym) {
        const Code c = kLengthCodes[sym];
        for (uint32_t i = c.pattern; i < 128; i += 1u << c.bits) {
            t.length[i] = static_cast<uint8_t>(sym);
        }
    }
    for (int32_t sym = 0; sym < 64; ++sym) {
        t.distanceBits[sym] = DistanceBits(sym);
        for (uint32_t i = kDistancePatterns[sym]; i < 256; i += 1u << DistanceBits(sym)) {
            t.distance[i] = static_cast<uint8_t>(sym);
        }
    }
    return t;
}

constexpr DecodeTables kDecode = MakeDecodeTables();

// One look-up per code for the usual tokens: the 9 bits after a copy's flag give its length
// value and the bits its code and extra bits take together (0 when they take more than 9),
// and the next 8 bits its distance symbol and that code's length.
constexpr int32_t kShortLengthBits = 9;

struct QuickCode {
    uint16_t value;
    uint8_t bits;
};

struct QuickTables {
    QuickCode length[1 << kShortLengthBits] = {};
    QuickCode distance[256] = {};
};

constexpr QuickTables MakeQuickTables() {
    QuickTables t;
    for (uint32_t i = 0; i < (1u << kShortLengthBits); ++i) {
        const int32_t sym = kDecode.length[i & 0x7F];
        const int32_t codeBits = kLengthCodes[sym].bits;
        const int32_t extraBits = kLengthExtraBits[sym];
        if (codeBits + extraBits <= kShortLengthBits) {
            const uint32_t extra = (i >> codeBits) & ((1u << extraBits) - 1);
            t.length[i] = {static_cast<uint16_t>(kLengthBase[sym] + extra),
                           static_cast<uint8_t>(codeBits + extraBits)};
        }
    }
    for (uint32_t i = 0; i < 256; ++i) {
        const int32_t sym = kDecode.distance[i];
        t.distance[i] = {static_cast<uint16_t>(sym), kDecode.distanceBits[sym]};
    }
    return t;
}

constexpr QuickTables kQuick = MakeQuickTables();

struct ExplodeState {
    uint8_t window[kWindowSize + kCopySlack];
    uint8_t source[kSourceSize];
    int32_t sourcePos;
    int32_t sourceFill;
    bool endOfSource;
    uint64_t bitBuffer;  // bitCount valid bits; the bits above them are zero
    int32_t bitCount;
    int32_t outPos;
    int32_t flushFrom;
    uint64_t total;
    CompressionReadFn read;
    CompressionWriteFn write;
    void* context;
};

bool NextSourceByte(ExplodeState& s, uint8_t* out) {
    if (s.sourcePos == s.sourceFill) {
        if (s.endOfSource) {
            return false;
        }
        uint32_t got = s.read(s.source, kSourceSize, s.context);
        if (got == 0) {
            s.endOfSource = true;
            return false;
        }
        s.sourceFill = static_cast<int32_t>(std::min<uint32_t>(got, kSourceSize));
        s.sourcePos = 0;
    }
    *out = s.source[s.sourcePos++];
    return true;
}

// Tops the bit buffer up to at least `count` bits (at most 56) where the input allows.
void FillBits(ExplodeState& s, int32_t count) {
    uint8_t byte;
    while (s.bitCount < count && NextSourceByte(s, &byte)) {
        s.bitBuffer |= static_cast<uint64_t>(byte) << s.bitCount;
        s.bitCount += 8;
    }
}

bool TakeBits(ExplodeState& s, int32_t count, uint32_t* out) {
    FillBits(s, count);
    if (s.bitCount < count) {
        return false;
    }
    *out = static_cast<uint32_t>(s.bitBuffer & ((1u << count) - 1));
    s.bitBuffer >>= count;
    s.bitCount -= count;
    return true;
}

bool DecodeSymbol(ExplodeState& s, const uint8_t* table, int32_t tableBits, const Code* codes,
                  const uint8_t* bitsOf, int32_t* symbol) {
    FillBits(s, tableBits);
    const int32_t sym = table[s.bitBuffer & ((1u << tableBits) - 1)];
    const int32_t bits = codes != nullptr ? codes[sym].bits : bitsOf[sym];
    if (bits > s.bitCount) {
        return false;
    }
    s.bitBuffer >>= bits;
    s.bitCount -= bits;
    *symbol = sym;
    return true;
}

bool FlushWindow(ExplodeState& s) {
    if (s.outPos > s.flushFrom &&
        !s.write(s.window + s.flushFrom, static_cast<uint32_t>(s.outPos - s.flushFrom),
                 s.context)) {
        return false;
    }
    const int32_t keep = std::min(s.outPos, kMaxDictionary);
    std::memmove(s.window, s.window + s.outPos - keep, static_cast<size_t>(keep));
    s.outPos = keep;
    s.flushFrom = keep;
    return true;
}

// Copies the match byte by byte where it overlaps its own output closely, else in 8-byte
// pieces.
inline void CopyMatch(uint8_t* to, uint32_t distance, int32_t len) {
    const uint8_t* from = to - distance;
    if (distance >= 8) {
        for (int32_t i = 0; i < len; i += 8) {
            std::memcpy(to + i, from + i, 8);
        }
    } else if (distance == 1) {
        std::memset(to, *from, static_cast<size_t>(len));
    } else {
        for (int32_t i = 0; i < len; ++i) {
            to[i] = from[i];
        }
    }
}

// Results of one token.
constexpr int32_t kTokenDone = -1;
constexpr int32_t kTokenEnd = -2;

// One token with every bit checked, for the stream's last bytes: kTokenDone, kTokenEnd or
// kCompressionBadData.
int32_t CheckedToken(ExplodeState& s, int32_t dictBits) {
    uint32_t flag;
    if (!TakeBits(s, 1, &flag)) {
        return kCompressionBadData;
    }
    if (flag == 0) {
        uint32_t literal;
        if (!TakeBits(s, 8, &literal)) {
            return kCompressionBadData;
        }
        s.window[s.outPos++] = static_cast<uint8_t>(literal);
        ++s.total;
        return kTokenDone;
    }
    int32_t lsym;
    uint32_t extra = 0;
    if (!DecodeSymbol(s, kDecode.length, 7, kLengthCodes, nullptr, &lsym) ||
        (kLengthExtraBits[lsym] > 0 && !TakeBits(s, kLengthExtraBits[lsym], &extra))) {
        return kCompressionBadData;
    }
    const uint32_t value = kLengthBase[lsym] + extra;
    if (value == kEndMarker) {
        return kTokenEnd;
    }
    const auto len = static_cast<int32_t>(value) + kMinMatch;
    int32_t dsym;
    uint32_t low;
    const int32_t lowBits = len == kMinMatch ? 2 : dictBits;
    if (!DecodeSymbol(s, kDecode.distance, 8, nullptr, kDecode.distanceBits, &dsym) ||
        !TakeBits(s, lowBits, &low)) {
        return kCompressionBadData;
    }
    const uint32_t distance = ((static_cast<uint32_t>(dsym) << lowBits) | low) + 1;
    if (distance > s.total) {
        return kCompressionBadData;  // reaches before the start of the output
    }
    CopyMatch(s.window + s.outPos, distance, len);
    s.outPos += len;
    s.total += static_cast<uint64_t>(len);
    return kTokenDone;
}

}  // namespace

const size_t kImplodeWorkSize = sizeof(ImplodeState);
const size_t kExplodeWorkSize = sizeof(ExplodeState);

int32_t Implode(CompressionReadFn read, CompressionWriteFn write, void* work, size_t workSize,
                void* context, uint32_t literalMode, uint32_t dictionarySize) {
    const int32_t dictBits = DictionaryBits(dictionarySize);
    if (dictBits == 0) {
        return kCompressionBadDictionary;
    }
    if (literalMode != kLiteralsBinary) {
        return kCompressionBadMode;
    }
    if (read == nullptr || write == nullptr || !WorkFits(work, workSize, sizeof(ImplodeState))) {
        return kCompressionBadWorkBuffer;
    }
    auto& s = *new (work) ImplodeState;
    s.oldestInserted = 0;
    s.insertedCount = 0;
    s.chains3Complete = true;
    s.base = 0;
    s.fill = 0;
    s.endOfInput = false;
    s.bitBuffer = 0;
    s.bitCount = 0;
    s.packedCount = 0;
    s.aborted = false;
    s.read = read;
    s.write = write;
    s.context = context;
    const auto dictionary = static_cast<int32_t>(dictionarySize);

    PutBits(s, literalMode, 8);
    PutBits(s, static_cast<uint32_t>(dictBits), 8);
    int32_t start = 0;
    Refill(s, start, dictionary);
    if (s.endOfInput) {
        PackWhole(s, dictionary, dictBits);
    } else {
        PackStream(s, dictionary, dictBits);
    }
    PutEnd(s);
    const bool aborted = s.aborted;
    s.~ImplodeState();
    return aborted ? kCompressionAborted : kCompressionOk;
}

int32_t Explode(CompressionReadFn read, CompressionWriteFn write, void* work, size_t workSize,
                void* context) {
    if (read == nullptr || write == nullptr || !WorkFits(work, workSize, sizeof(ExplodeState))) {
        return kCompressionBadWorkBuffer;
    }
    auto& s = *new (work) ExplodeState;
    s.sourcePos = 0;
    s.sourceFill = 0;
    s.endOfSource = false;
    s.bitBuffer = 0;
    s.bitCount = 0;
    s.outPos = 0;
    s.flushFrom = 0;
    s.total = 0;
    s.read = read;
    s.write = write;
    s.context = context;

    uint32_t mode = 0;
    uint32_t dictCode = 0;
    if (!TakeBits(s, 8, &mode) || !TakeBits(s, 8, &dictCode)) {
        return kCompressionBadData;
    }
    if (mode != kLiteralsBinary) {
        return kCompressionBadMode;  // ASCII literals: their coding table is not supported
    }
    if (dictCode < 4 || dictCode > 6) {
        return kCompressionBadDictionary;
    }
    const auto dictBits = static_cast<int32_t>(dictCode);
    const uint32_t lowMask = (1u << dictBits) - 1;

    // The hot state lives in locals: the window's byte stores could alias the state's fields
    // and would make the compiler reload them after every byte.
    uint64_t bits = s.bitBuffer;
    int32_t count = s.bitCount;
    int32_t out = s.outPos;
    uint64_t total = s.total;
    int32_t sourcePos = s.sourcePos;
    uint8_t* const window = s.window;
    const auto store = [&] {
        s.bitBuffer = bits;
        s.bitCount = count;
        s.outPos = out;
        s.total = total;
        s.sourcePos = sourcePos;
    };
    const auto load = [&] {
        bits = s.bitBuffer;
        count = s.bitCount;
        out = s.outPos;
        total = s.total;
        sourcePos = s.sourcePos;
    };
    for (;;) {
        if (count < kLongestToken) {
            if (s.sourceFill - sourcePos >= 8) {
                uint64_t piece;
                std::memcpy(&piece, s.source + sourcePos, 8);
                if constexpr (std::endian::native == std::endian::big) {
                    piece = __builtin_bswap64(piece);
                }
                const int32_t bytes = (63 - count) >> 3;
                bits |= (piece & ((uint64_t{1} << (bytes * 8)) - 1)) << count;
                sourcePos += bytes;
                count += bytes * 8;
            } else {
                store();
                FillBits(s, 56);
                load();
            }
        }
        if (count < kLongestToken) {
            // The last bits of the stream: every step checked.
            store();
            const int32_t rc = CheckedToken(s, dictBits);
            load();
            if (rc == kTokenEnd) {
                break;
            }
            if (rc != kTokenDone) {
                return rc;
            }
        } else if ((bits & 1) == 0) {
            window[out++] = static_cast<uint8_t>(bits >> 1);
            bits >>= 9;
            count -= 9;
            ++total;
        } else {
            const QuickCode quick = kQuick.length[(bits >> 1) & ((1u << kShortLengthBits) - 1)];
            uint32_t value = quick.value;
            if (quick.bits != 0) {
                bits >>= 1 + quick.bits;
                count -= 1 + quick.bits;
            } else {
                const int32_t lsym = kDecode.length[(bits >> 1) & 0x7F];
                const int32_t lengthBits = kLengthCodes[lsym].bits;
                const int32_t extraBits = kLengthExtraBits[lsym];
                bits >>= 1 + lengthBits;
                value = kLengthBase[lsym] + static_cast<uint32_t>(bits & ((1u << extraBits) - 1));
                bits >>= extraBits;
                count -= 1 + lengthBits + extraBits;
                if (value == kEndMarker) {
                    break;
                }
            }
            const auto len = static_cast<int32_t>(value) + kMinMatch;
            const QuickCode distanceCode = kQuick.distance[bits & 0xFF];
            const int32_t dsym = distanceCode.value;
            const int32_t distanceBits = distanceCode.bits;
            bits >>= distanceBits;
            const int32_t lowBits = len == kMinMatch ? 2 : dictBits;
            const uint32_t low = static_cast<uint32_t>(bits) & (len == kMinMatch ? 3u : lowMask);
            bits >>= lowBits;
            count -= distanceBits + lowBits;
            const uint32_t distance = ((static_cast<uint32_t>(dsym) << lowBits) | low) + 1;
            if (distance > total) {
                return kCompressionBadData;  // reaches before the start of the output
            }
            CopyMatch(window + out, distance, len);
            out += len;
            total += static_cast<uint64_t>(len);
        }
        if (out > kWindowSize - kMaxMatch) {
            store();
            if (!FlushWindow(s)) {
                return kCompressionAborted;
            }
            load();
        }
    }
    store();
    if (!FlushWindow(s)) {
        return kCompressionAborted;
    }
    return kCompressionOk;
}

// ---------------------------------------------------------------- packing a changed input

static_assert(kImplodeChangedLimit == uint32_t(kInputSize), "a changed input is packed whole");

namespace {

// Reads the bits of a packed stream in memory, least significant first, zeros past its end.
struct StreamBits {
    const uint8_t* bytes;
    uint32_t size;
    uint64_t bitPos = 0;

    // The next 32 bits or more.
    uint64_t Peek() const {
        const uint64_t at = bitPos >> 3;
        uint64_t piece = 0;
        if (at + 8 <= size) {
            std::memcpy(&piece, bytes + at, 8);
            if constexpr (std::endian::native == std::endian::big) {
                piece = __builtin_bswap64(piece);
            }
        } else {
            for (uint64_t i = at; i < size; ++i) {
                piece |= uint64_t(bytes[i]) << ((i - at) * 8);
            }
        }
        return piece >> (bitPos & 7);
    }
    bool Within() const { return bitPos <= uint64_t(size) * 8; }
};

// Where the packer of `before` can be taken up again for an input sharing its first `shared`
// bytes: the input position and bit position just after the last copy that ends at
// `shared - 2` or before; {0, 0} when there is none. A choice at p that takes a copy of length
// L reads no byte past p + L + 1 (the look one byte further asks only for more than L), a
// literal chosen outright no byte past p + 2, and a literal put off for a longer match at
// p + 1 none past what that match's choice reads.
struct ResumePoint {
    uint32_t pos = 0;
    uint64_t bitPos = 0;
};

ResumePoint FindResumePoint(const uint8_t* before, uint32_t beforeSize, uint32_t shared,
                            int32_t dictBits) {
    ResumePoint point;
    StreamBits in{before, beforeSize, 16};
    uint32_t pos = 0;
    while (pos + 2 <= shared) {
        uint64_t bits = in.Peek();
        if ((bits & 1) == 0) {
            in.bitPos += 9;
            ++pos;
            continue;
        }
        // The length, as the decoder reads it: one look-up for the usual codes.
        const QuickCode quick = kQuick.length[(bits >> 1) & ((1u << kShortLengthBits) - 1)];
        uint32_t value = quick.value;
        int32_t lengthBits = quick.bits;
        if (lengthBits == 0) {
            const int32_t lsym = kDecode.length[(bits >> 1) & 0x7F];
            const int32_t extraBits = kLengthExtraBits[lsym];
            value = kLengthBase[lsym] +
                    static_cast<uint32_t>((bits >> (1 + kLengthCodes[lsym].bits)) &
                                          ((1u << extraBits) - 1));
            lengthBits = kLengthCodes[lsym].bits + extraBits;
        }
        if (value == kEndMarker) {
            break;
        }
        in.bitPos += 1 + uint64_t(lengthBits);
        bits = in.Peek();
        const auto len = value + kMinMatch;
        const uint32_t lowBits = len == kMinMatch ? 2 : uint32_t(dictBits);
        in.bitPos += kQuick.distance[bits & 0xFF].bits + lowBits;
        if (!in.Within()) {
            break;
        }
        pos += len;
        if (pos + 2 <= shared) {
            point = {pos, in.bitPos};
        }
    }
    return point;
}

}  // namespace

int32_t ImplodeChanged(const uint8_t* input, uint32_t size, const uint8_t* before,
                       uint32_t beforeSize, uint32_t unchanged, uint8_t* out, uint32_t outRoom,
                       uint32_t* outSize, void* work, size_t workSize, uint32_t dictionarySize) {
    const int32_t dictBits = DictionaryBits(dictionarySize);
    if (dictBits == 0) {
        return kCompressionBadDictionary;
    }
    if ((input == nullptr && size > 0) || out == nullptr || outSize == nullptr ||
        size > kImplodeChangedLimit ||
        outRoom < ImplodeChangedRoom(size) || !WorkFits(work, workSize, sizeof(WholeChains))) {
        return kCompressionBadWorkBuffer;
    }
    const auto n = static_cast<int32_t>(size);
    const auto dictionary = static_cast<int32_t>(dictionarySize);
    auto& c = *new (work) WholeChains;
    const bool anyCrowded = LinkWholeInput(c, input, n, dictionary);

    ResumePoint resume;
    const bool sameStart = before != nullptr && beforeSize >= 2 && before[0] == kLiteralsBinary &&
                           before[1] == dictBits;
    if (sameStart) {
        resume = FindResumePoint(before, beforeSize, std::min(unchanged, size), dictBits);
    }
    MemoryBits bits{out, 0, 0, 0};
    if (resume.pos == 0) {
        PutBits(bits, kLiteralsBinary, 8);
        PutBits(bits, static_cast<uint32_t>(dictBits), 8);
    } else {
        bits.count = static_cast<int32_t>(resume.bitPos >> 3);
        bits.bitCount = static_cast<int32_t>(resume.bitPos & 7);
        std::memcpy(out, before, size_t(bits.count));
        bits.bitBuffer = bits.bitCount == 0 ? 0 : before[bits.count] & ((1u << bits.bitCount) - 1);
    }
    PackWholeTokens(bits, input, n, c, anyCrowded, dictionary, dictBits,
                    static_cast<int32_t>(resume.pos), Ahead{});
    PutLength(bits, kEndMarker);
    if (bits.bitCount > 0) {
        out[bits.count++] = static_cast<uint8_t>(bits.bitBuffer);
    }
    *outSize = static_cast<uint32_t>(bits.count);
    c.~WholeChains();
    return kCompressionOk;
}

}  // namespace plat
