// Implode and explode: round trips, cross-checks with two independent implementations of the
// format, and malformed streams.
#include "platform/compression/Implode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <StormLib.h>

extern "C" {
#include <libdynamite.h>
}

namespace {

using Bytes = std::vector<uint8_t>;

// The context behind both callbacks: reads advance through in, writes append to out. It only
// points at the source, which must outlive it. Lowering outLimit forces a refused write, and
// lowering chunk forces short reads.
struct Pipe {
    explicit Pipe(const Bytes* source) : in(source) {}
    const Bytes* in;
    size_t readPos = 0;
    Bytes out;
    size_t outLimit = SIZE_MAX;
    uint32_t chunk = UINT32_MAX;  // largest piece handed over per read
};

uint32_t PipeRead(uint8_t* buffer, uint32_t size, void* context) {
    auto& p = *static_cast<Pipe*>(context);
    // The smallest of the room offered, the chunk limit and what is left. Since readPos grows by
    // no more than the remainder, the subtraction cannot wrap, and at the end n is 0, which tells
    // the reader that the input is over.
    const size_t n = std::min<size_t>({size, p.chunk, p.in->size() - p.readPos});
    if (n > 0) {
        std::memcpy(buffer, p.in->data() + p.readPos, n);
    }
    p.readPos += n;
    return static_cast<uint32_t>(n);
}

bool PipeWrite(const uint8_t* data, uint32_t size, void* context) {
    auto& p = *static_cast<Pipe*>(context);
    // A piece that would pass the limit is refused whole, so out never grows beyond outLimit.
    if (p.out.size() + size > p.outLimit) {
        return false;
    }
    p.out.insert(p.out.end(), data, data + size);
    return true;
}

// Work memory large enough for either direction. Allocating it as max_align_t gives it the
// strictest fundamental alignment, and the extra element makes up for the division rounding down:
// with 16-byte elements, 40 bytes would need 40 / 16 + 1 = 3 of them.
struct Work {
    Work()
        : size(std::max(plat::kImplodeWorkSize, plat::kExplodeWorkSize)),
          buffer(new std::max_align_t[size / sizeof(std::max_align_t) + 1]) {}
    // Must stay declared ahead of buffer: members are initialised in declaration order, and the
    // allocation reads size.
    size_t size;
    std::unique_ptr<std::max_align_t[]> buffer;
};

// Packs through a fresh Pipe and work buffer, so no state passes from one call to the next.
// Whatever was written reaches out even when the return code is an error.
int32_t Pack(const Bytes& in, Bytes* out, uint32_t dictionary = 1024, uint32_t chunk = UINT32_MAX) {
    Work work;
    Pipe p{&in};
    p.chunk = chunk;
    const int32_t rc = plat::Implode(PipeRead, PipeWrite, work.buffer.get(), work.size, &p,
                                     plat::kLiteralsBinary, dictionary);
    *out = std::move(p.out);
    return rc;
}

// The counterpart of Pack. The limit caps the output, which lets a test provoke a refused write or
// contain a corrupt stream.
int32_t Unpack(const Bytes& in, Bytes* out, size_t limit = SIZE_MAX, uint32_t chunk = UINT32_MAX) {
    Work work;
    Pipe p{&in};
    p.outLimit = limit;
    p.chunk = chunk;
    const int32_t rc = plat::Explode(PipeRead, PipeWrite, work.buffer.get(), work.size, &p);
    *out = std::move(p.out);
    return rc;
}

// The standard fixes the output sequence of mt19937 but not that of the distributions, so raw
// draws and remainders give the same bytes with any library. The pinned sizes and hashes rely on
// this here and in the generators below.
Bytes RandomBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& c : b) {
        c = static_cast<uint8_t>(rng());
    }
    return b;
}

// Words drawn with a fixed seed, so a shorter text is a prefix of a longer one. Changing the list
// or its order changes the pinned results; the last word may be cut by the resize.
Bytes Text(size_t n) {
    static const char* const kWords[] = {"pad ",    "via ",     "net ",       "GND ",   "VCC ",
                                         "layer ",  "route ",   "component ", "U12 ",   "R7 ",
                                         "copper ", "pour\r\n", "(Rev 5) ",   "board ", "0.254mm "};
    std::mt19937 rng(7);
    Bytes b;
    while (b.size() < n) {
        const char* w = kWords[rng() % 15];
        b.insert(b.end(), w, w + std::strlen(w));
    }
    b.resize(n);
    return b;
}

Bytes Runs(size_t n) {
    Bytes b;
    uint8_t v = 0;
    while (b.size() < n) {
        // The run length follows from the size so far. At size 0 it is one byte of value 0; at
        // size 1 it is 1 + 7919 % 3000 = 1920 bytes of value 17; the next value is 17 * 31 + 17 =
        // 544, stored as 32.
        b.insert(b.end(), 1 + (b.size() * 7919) % 3000, v);
        v = static_cast<uint8_t>(v * 31 + 17);
    }
    b.resize(n);
    return b;
}

// Library-record-like bytes: short names, then words and numbers.
Bytes Records(size_t n) {
    static const char* const kWords[] = {"pad", "pin", "body", "silk", "outline", "ref", "QFN"};
    std::mt19937 rng(3);
    std::string s;
    while (s.size() < n) {
        // Two statements fix the order of the draws; inside one concatenation the compiler could
        // evaluate the operands in either order and produce other bytes.
        const uint32_t left = 10000 + rng() % 90000;
        const uint32_t right = rng() % 99999;
        // The hex escape ends before P, which is no hex digit. A letter from A to F in its place
        // would be taken into the escape.
        s += "\x0cP" + std::to_string(left) + "-" + std::to_string(right);
        for (int i = 0; i < 30; ++i) {
            s += kWords[rng() % 7];
            s += ' ' + std::to_string(rng() % 2000) + ';';
        }
    }
    s.resize(n);
    return Bytes(s.begin(), s.end());
}

// 64-bit FNV-1a: the byte is mixed in by xor before the multiplication, which wraps modulo 2^64.
// It lets a test pin a whole stream as one number.
uint64_t Fnv1a(const Bytes& b) {
    uint64_t h = 14695981039346656037ull;
    for (uint8_t c : b) {
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

struct PinnedCase {
    const char* name;
    Bytes data;
    uint32_t dictionary;
};

// The order matters: PacksExactlyThePinnedBytes pairs these cases with its table by index, so a
// case added here needs its entry at the same place there.
std::vector<PinnedCase> PinnedCases() {
    std::string period;
    for (int i = 0; i < 500; ++i) {
        // Nine bytes a round, 4500 in all. The digit cycles through seven values, so the whole
        // text repeats after 63 bytes, while shorter matches of abc lie much nearer.
        period += "abcabcab" + std::to_string(i % 7);
    }
    return {{"records", Records(4000), 1024},
            {"records", Records(60000), 4096},
            {"text", Text(5000), 2048},
            {"runs", Runs(70000), 1024},
            {"runs", Runs(70000), 4096},
            {"random", RandomBytes(3000, 9), 1024},
            {"period", Bytes(period.begin(), period.end()), 1024}};
}

constexpr size_t kMiB = 1 << 20;

struct RoundTripCase {
    const char* name;
    Bytes data;
    double maxRatio;  // packed size / input size that a real encoder stays under
};

std::vector<RoundTripCase> RoundTripCases() {
    Bytes zeroBlock(32767, 0);
    zeroBlock[0] = 0xFF;  // an empty design-file block: its end marker then zeros
    const std::string period = "abcabcabcabcabcabcabc";
    return {
        {"empty", {}, 100.0},
        {"one byte", {0x41}, 100.0},
        {"two equal bytes", {7, 7}, 100.0},
        {"random 1 MiB", RandomBytes(kMiB, 1), 1.14},
        {"text 1 MiB", Text(kMiB), 0.45},
        {"runs 1 MiB", Runs(kMiB), 0.02},
        {"empty block", zeroBlock, 0.01},
        {"period 3", Bytes(period.begin(), period.end()), 1.0},
    };
}

TEST(ImplodeTest, RoundTripsEveryInputAtEveryDictionarySize) {
    for (const auto& c : RoundTripCases()) {
        for (uint32_t dictionary : {1024u, 2048u, 4096u}) {
            SCOPED_TRACE(std::string(c.name) + " dictionary " + std::to_string(dictionary));
            Bytes packed;
            ASSERT_EQ(plat::kCompressionOk, Pack(c.data, &packed, dictionary));
            ASSERT_GE(packed.size(), 2u);
            EXPECT_EQ(0, packed[0]);
            // The second header byte is the dictionary code, where 64 << code is the size: 64 << 4
            // = 1024, 64 << 5 = 2048, 64 << 6 = 4096.
            EXPECT_EQ(dictionary == 1024 ? 4 : dictionary == 2048 ? 5 : 6, packed[1]);
            // On tiny inputs the header and end marker outweigh the data, so the ratio says
            // nothing there.
            if (c.data.size() > 1000) {
                // A literal costs a flag bit and eight data bits, so random bytes come to about 9
                // / 8 = 1.125 of their size, just under the 1.14 allowed for them.
                EXPECT_LT(static_cast<double>(packed.size()), c.maxRatio * c.data.size());
            }
            Bytes unpacked;
            ASSERT_EQ(plat::kCompressionOk, Unpack(packed, &unpacked));
            EXPECT_TRUE(unpacked == c.data);
        }
    }
}

TEST(ImplodeTest, CallbacksThatDeliverFewBytesAtATimeGiveTheSameStream) {
    const Bytes text = Text(100000);
    Bytes whole, trickled, unpacked;
    ASSERT_EQ(plat::kCompressionOk, Pack(text, &whole));
    // Reads of three bytes must not be taken for the end of the input; only a read of zero bytes
    // is. The stream may depend on the data alone, not on how it arrives.
    ASSERT_EQ(plat::kCompressionOk, Pack(text, &trickled, 1024, 3));
    EXPECT_TRUE(whole == trickled);
    ASSERT_EQ(plat::kCompressionOk, Unpack(whole, &unpacked, SIZE_MAX, 1));
    EXPECT_TRUE(unpacked == text);
}

// The packed bytes themselves are what stored files hold and what decides where a full index
// node splits, so a faster encoder must still choose exactly these matches.
TEST(ImplodeTest, PacksExactlyThePinnedBytes) {
    struct Pinned {
        size_t size;
        uint64_t fnv;
    };
    const Pinned kPinned[] = {
        {1791, 0x2908439151fb964aull}, {23377, 0x4fc9dc51c8070619ull},
        {1145, 0x3a5a1d86fadffd9aull}, {420, 0x375598b6660da386ull},
        {455, 0x7fab465be0570b35ull},  {3375, 0xd75b52d119ea436eull},
        {53, 0x54ae6609fc082630ull},
    };
    const std::vector<PinnedCase> cases = PinnedCases();
    // Stops the test before the loop, which indexes both lists with the same i.
    ASSERT_EQ(std::size(kPinned), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].name) + " " + std::to_string(cases[i].dictionary));
        Bytes packed, trickled;
        ASSERT_EQ(plat::kCompressionOk, Pack(cases[i].data, &packed, cases[i].dictionary));
        EXPECT_EQ(kPinned[i].size, packed.size());
        EXPECT_EQ(kPinned[i].fnv, Fnv1a(packed));
        // Pieces of 700 bytes check that the pinned choice of matches does not change when the
        // input arrives in parts.
        ASSERT_EQ(plat::kCompressionOk, Pack(cases[i].data, &trickled, cases[i].dictionary, 700));
        EXPECT_TRUE(trickled == packed);
    }
}

// Seeded inputs of mixed content: words, number records, runs of one byte, pairs repeated
// sparsely and random bytes, in pieces of random length.
Bytes Mixed(size_t n, uint32_t seed) {
    static const char* const kWords[] = {"pad ", "pin ", "body ", "silk ", "QFN ", "0603 "};
    std::mt19937 rng(seed);
    Bytes b;
    while (b.size() < n) {
        // The length is drawn before the kind, and both before the content. Reordering the draws
        // would change the inputs and with them the pinned values.
        const uint32_t piece = 1 + rng() % 700;
        switch (rng() % 5) {
            case 0:
                for (size_t k = 0; k < piece; ++k)
                    b.push_back(static_cast<uint8_t>(rng()));
                break;
            case 1:
                b.insert(b.end(), piece, static_cast<uint8_t>(rng() % 3));
                break;
            case 2:
                // A piece shorter than 8 gives no rounds here and adds nothing; the outer loop
                // then simply draws again.
                for (size_t k = 0; k < piece / 8; ++k) {
                    // This n is the number's text and hides the parameter only inside the loop;
                    // the outer condition and the final resize still use the wanted size.
                    const std::string n = std::to_string(rng() % 5000) + ';';
                    b.insert(b.end(), n.begin(), n.end());
                }
                break;
            case 3:
                for (size_t k = 0; k < piece / 5; ++k) {
                    const char* w = kWords[rng() % 6];
                    b.insert(b.end(), w, w + std::strlen(w));
                }
                break;
            default:
                // Four bytes a round: a fixed pair, then two varying bytes, so 2-byte matches
                // abound and longer ones are rare.
                for (size_t k = 0; k < piece / 4; ++k) {
                    b.push_back('x');
                    b.push_back('y');
                    b.push_back(static_cast<uint8_t>('a' + rng() % 26));
                    b.push_back(static_cast<uint8_t>(rng() % 64));
                }
                break;
        }
    }
    b.resize(n);
    return b;
}

// A long match 1024 bytes back behind 256 nearer copies of its first two bytes: its 2-byte
// chain holds 257 positions inside a 1024-byte dictionary, one too many for the walk to reach
// it, so the packer must take the 2-byte match nearby and the long one a byte later.
Bytes CrowdedAtTheEdge() {
    // The layout has to be exact: 12 key bytes and 256 * 3 more make 780, filler brings it to
    // 1023, and the mark takes offset 1023. The second key then starts at 1024, exactly one
    // 1024-byte dictionary after the first.
    const std::string key = "xyQWERTYUIOP";
    std::mt19937 rng(5);
    Bytes b(key.begin(), key.end());
    for (int i = 0; i < 256; ++i) {
        b.push_back('x');
        b.push_back('y');
        b.push_back(static_cast<uint8_t>('0' + rng() % 10));
    }
    while (b.size() < 1023) {
        // Only the letters a to w, so the filler adds no further x or y and the chain keeps its
        // 257 positions.
        b.push_back(static_cast<uint8_t>('a' + rng() % 23));
    }
    // A byte found nowhere else in the input, so no match can begin on it and run on into the
    // second key.
    b.push_back('!');
    b.insert(b.end(), key.begin(), key.end());
    b.insert(b.end(), {'-', '-', '-'});
    return b;
}

// Sizes around the input buffer's 16384 bytes (which a stream is packed in whole or in
// pieces), inputs where one byte pair is so common that more than 256 positions share its
// chain inside the dictionary, and every dictionary size. Pinned on the packer before its
// chains were built in one pass.
TEST(ImplodeTest, SeededInputsPackAsPinned) {
    // Not all fields count for all kinds: seed is used by mixed and pairs only, and edge ignores
    // size as well, its input being fixed.
    struct Case {
        const char* kind;
        size_t size;
        uint32_t seed;
        uint32_t dictionary;
        size_t packedSize;
        uint64_t fnv;
    };
    const Case kCases[] = {
        {"mixed", 1, 1, 1024, 6, 0x93119b0b71f6dd42ull},
        {"mixed", 2, 2, 1024, 7, 0x6b41561f4e1c04b6ull},
        {"mixed", 3, 3, 2048, 8, 0x6fdd8b822501216full},
        {"mixed", 300, 4, 1024, 209, 0x4ad39b5f0c56bbafull},
        {"mixed", 4000, 5, 1024, 2123, 0x3a4c27a929a9a3faull},
        {"mixed", 4353, 6, 2048, 3784, 0x4459d81c2ba0a5afull},
        {"mixed", 4000, 7, 4096, 1774, 0x6a925550b34bb7ffull},
        {"mixed", 16383, 8, 1024, 10597, 0xb11cd962404cbabaull},
        {"mixed", 16384, 9, 2048, 6634, 0x82511e8691d7fec6ull},
        {"mixed", 16385, 10, 4096, 8353, 0x82db78d5d07ebdc0ull},
        {"mixed", 50000, 11, 1024, 25130, 0xcb5acb01be4d01c2ull},
        {"records", 4000, 0, 2048, 1766, 0xf7ef6cd22c9b3eb0ull},
        {"records", 16383, 0, 4096, 6511, 0x7934d5f64bd8935eull},
        {"runs", 4000, 0, 1024, 31, 0x59104f542ea8b08dull},
        {"runs", 16000, 0, 2048, 107, 0xda14f8fc97059df5ull},
        {"zeros", 4000, 0, 1024, 28, 0xe2a9014bc7565d94ull},
        {"zeros", 600, 0, 4096, 11, 0x3d3a801ee62b5ee6ull},
        {"pairs", 12000, 12, 4096, 12413, 0xed78d1fc7c3de881ull},
        {"pairs", 12000, 13, 1024, 12534, 0x70d13227e8897657ull},
        {"edge", 0, 0, 1024, 521, 0x72c55ccce7cc900dull},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.size) + " seed " +
                     std::to_string(c.seed) + " dictionary " + std::to_string(c.dictionary));
        Bytes in;
        const std::string kind = c.kind;
        if (kind == "mixed") {
            in = Mixed(c.size, c.seed);
        } else if (kind == "records") {
            in = Records(c.size);
        } else if (kind == "runs") {
            in = Runs(c.size);
        } else if (kind == "zeros") {
            in = Bytes(c.size, 0);
        } else if (kind == "edge") {
            in = CrowdedAtTheEdge();
        } else {
            // "xy" every 15 bytes among random bytes: 273 of them share its chain inside the
            // 4096-byte dictionary, 68 inside the 1024-byte one.
            std::mt19937 rng(c.seed);
            for (size_t k = 0; k < c.size; ++k) {
                in.push_back(k % 15 == 0 ? 'x' : k % 15 == 1 ? 'y' : static_cast<uint8_t>(rng()));
            }
        }
        Bytes packed, unpacked;
        ASSERT_EQ(plat::kCompressionOk, Pack(in, &packed, c.dictionary));
        EXPECT_EQ(c.packedSize, packed.size());
        EXPECT_EQ(c.fnv, Fnv1a(packed));
        // The hash shows that the stream is the pinned one, the round trip that it also decodes to
        // the input.
        ASSERT_EQ(plat::kCompressionOk, Unpack(packed, &unpacked));
        EXPECT_TRUE(unpacked == in);
    }
}

// Adapts PipeRead to the other library's callback shape, so its decoder draws on the same kind of
// Pipe. The size is narrowed to 32 bits.
size_t DynamiteRead(void* buffer, size_t size, void* cookie) {
    auto* p = static_cast<Pipe*>(cookie);
    return PipeRead(static_cast<uint8_t*>(buffer), static_cast<uint32_t>(size), p);
}

// This callback reports a byte count where PipeWrite gives a bool, so an accepted piece returns
// its full size and a refused one 0.
size_t DynamiteWrite(void* buffer, size_t size, void* cookie) {
    auto* p = static_cast<Pipe*>(cookie);
    return PipeWrite(static_cast<const uint8_t*>(buffer), static_cast<uint32_t>(size), p) ? size
                                                                                          : 0;
}

TEST(ImplodeTest, OurStreamsExplodeWithBothIndependentDecoders) {
    const std::vector<Bytes> inputs = {{0x41}, RandomBytes(40000, 2), Text(200000), Runs(200000)};
    for (const Bytes& in : inputs) {
        SCOPED_TRACE(in.size());
        Bytes packed;
        ASSERT_EQ(plat::kCompressionOk, Pack(in, &packed));

        Pipe p{&packed};
        ASSERT_EQ(DYNAMITE_SUCCESS, dynamite_explode(DynamiteRead, DynamiteWrite, &p));
        EXPECT_TRUE(p.out == in);

        // Its decoder wants room beyond the packed size (a smaller output means stored data).
        Bytes stormOut(std::max(in.size(), packed.size()) + 16);
        // Passed both ways: the room available going in, the number of bytes produced coming out.
        int outLen = static_cast<int>(stormOut.size());
        ASSERT_NE(0, SCompExplode(stormOut.data(), &outLen, packed.data(),
                                  static_cast<int>(packed.size())));
        // Compared before the resize, so a wrong length ends the test here.
        ASSERT_EQ(in.size(), static_cast<size_t>(outLen));
        stormOut.resize(static_cast<size_t>(outLen));
        EXPECT_TRUE(stormOut == in);
    }
}

TEST(ImplodeTest, ExplodesTheOtherEncodersStreams) {
    // Its dictionary grows with the input size, so these cover 1024, 2048 and 4096.
    std::vector<Bytes> inputs = {Text(1000), Text(2500), Text(60000), RandomBytes(5000, 3),
                                 Runs(70000)};
    std::vector<int> dictionaryCodes;
    for (const Bytes& in : inputs) {
        SCOPED_TRACE(in.size());
        // Twice the input and 64 bytes more leave room for data that grows in packing, such as the
        // random input.
        Bytes packed(in.size() * 2 + 64);
        int packedLen = static_cast<int>(packed.size());
        // The encoder takes a pointer to mutable data, so it gets a copy and the comparison below
        // still has the untouched input.
        Bytes copy = in;
        ASSERT_NE(
            0, SCompImplode(packed.data(), &packedLen, copy.data(), static_cast<int>(copy.size())));
        packed.resize(static_cast<size_t>(packedLen));
        dictionaryCodes.push_back(packed[1]);
        Bytes unpacked;
        ASSERT_EQ(plat::kCompressionOk, Unpack(packed, &unpacked));
        EXPECT_TRUE(unpacked == in);
    }
    // If 1000 and 70000 bytes gave the same code in the second header byte, the inputs would no
    // longer cover different dictionaries.
    EXPECT_NE(dictionaryCodes.front(), dictionaryCodes.back());
}

// Bits least significant first, as the stream stores them.
class BitWriter {
public:
    // Appends the low count bits of value, the lowest first, into the lowest free bit of the last
    // byte. Put(1, 1) and then Put(3, 2) leave that byte at 0b111. A new byte starts as zero, so
    // unused bits at the end stay zero; count must not exceed 32, the width of the shifted value.
    void Put(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            if (bit_ == 0) {
                bytes_.push_back(0);
            }
            bytes_.back() |= static_cast<uint8_t>(((value >> i) & 1) << bit_);
            bit_ = (bit_ + 1) % 8;
        }
    }
    // Sixteen bits: the flag for a copy, the code of length symbol 15 and its eight extra bits.
    // That symbol starts at length 264, so 0xFF makes 264 + 255 = 519, the length that means the
    // end and has no distance after it.
    void EndMarker() {
        Put(1, 1);
        Put(0x00, 7);  // length symbol 15
        Put(0xFF, 8);
    }
    Bytes bytes_;

private:
    // The next free bit in the last byte; 0 means that the next bit opens a new byte.
    int bit_ = 0;
};

TEST(ImplodeTest, MalformedStreamsAreRefused) {
    Bytes text = Text(5000);
    Bytes valid;
    ASSERT_EQ(plat::kCompressionOk, Pack(text, &valid));

    struct Case {
        const char* name;
        Bytes stream;
        int32_t expected;
    };
    std::vector<Case> cases = {
        {"no header", {}, plat::kCompressionBadData},
        {"header cut", {0}, plat::kCompressionBadData},
        {"ASCII literals", {1, 4, 0xFF, 0xFF}, plat::kCompressionBadMode},
        {"unknown literal mode", {2, 4}, plat::kCompressionBadMode},
        {"dictionary code 3", {0, 3}, plat::kCompressionBadDictionary},
        {"dictionary code 7", {0, 7}, plat::kCompressionBadDictionary},
        {"no end marker", {0, 4}, plat::kCompressionBadData},
    };
    {
        BitWriter w;  // a copy of length 3 at distance 1 before any output
        w.Put(0, 8);
        w.Put(4, 8);
        w.Put(1, 1);
        // The two-bit code for length 3, followed by the two-bit code for the nearest distance
        // group.
        w.Put(0x03, 2);
        w.Put(0x03, 2);
        // Dictionary code 4 calls for four low distance bits, and the stored number is the
        // distance less one, so 0 means 1.
        w.Put(0, 4);
        // With a proper end the stream is complete, so the refusal can only come from the copy.
        w.EndMarker();
        cases.push_back({"copy before the start", w.bytes_, plat::kCompressionBadData});
    }
    {
        BitWriter w;  // one literal, then a copy reaching two bytes back
        w.Put(0, 8);
        w.Put(4, 8);
        w.Put(0, 1);
        w.Put('x', 8);
        w.Put(1, 1);
        w.Put(0x05, 3);  // length 2
        w.Put(0x03, 2);
        // A copy of length 2 carries two low distance bits whatever the dictionary. Stored 1 means
        // distance 2, one byte more than the single literal written so far.
        w.Put(1, 2);  // distance 2
        w.EndMarker();
        cases.push_back({"short copy before the start", w.bytes_, plat::kCompressionBadData});
    }
    // Cuts one byte after the header, in the middle, and just before the last byte.
    for (size_t cut : {size_t{3}, valid.size() / 2, valid.size() - 1}) {
        cases.push_back(
            {"truncated", Bytes(valid.begin(), valid.begin() + cut), plat::kCompressionBadData});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes out;
        EXPECT_EQ(c.expected, Unpack(c.stream, &out));
    }
}

TEST(ImplodeTest, EveryTruncationOfAStreamFails) {
    Bytes packed;
    ASSERT_EQ(plat::kCompressionOk, Pack(Text(3000), &packed));
    // From the empty stream up to one byte short of the whole: no prefix may pass for a complete
    // shorter stream.
    for (size_t n = 0; n < packed.size(); ++n) {
        Bytes out;
        ASSERT_EQ(plat::kCompressionBadData,
                  Unpack(Bytes(packed.begin(), packed.begin() + n), &out))
            << n;
    }
}

TEST(ImplodeTest, CorruptStreamsStayInBounds) {
    Bytes text = Text(20000);
    Bytes valid;
    ASSERT_EQ(plat::kCompressionOk, Pack(text, &valid));
    std::mt19937 rng(11);
    for (int i = 0; i < 300; ++i) {
        Bytes bad = valid;
        for (int k = 0; k < 3; ++k) {
            // Starts at index 2 to leave the header intact; a damaged mode or dictionary code
            // could end the run before any copy is decoded. Only single bits flip, and a later
            // flip may undo an earlier one.
            bad[2 + rng() % (bad.size() - 2)] ^= static_cast<uint8_t>(1u << (rng() % 8));
        }
        Bytes out;
        // Twice the real size, because a corrupt stream may decode to far more than the text it
        // came from.
        Unpack(bad, &out, 40000);  // any result; ASan watches the bounds
        EXPECT_LE(out.size(), 40000u);
    }
}

TEST(ImplodeTest, RefusalsOfTheCallerEndTheRun) {
    const Bytes text = Text(50000);
    Bytes packed;
    ASSERT_EQ(plat::kCompressionOk, Pack(text, &packed));
    Bytes out;
    EXPECT_EQ(plat::kCompressionAborted, Unpack(packed, &out, 1000));
    EXPECT_LE(out.size(), 1000u);

    Work work;
    Pipe p{&text};
    p.outLimit = 100;
    EXPECT_EQ(plat::kCompressionAborted, plat::Implode(PipeRead, PipeWrite, work.buffer.get(),
                                                       work.size, &p, plat::kLiteralsBinary, 1024));
    // The pipe is partly read by now, which does not matter: this call and the ones after it are
    // expected to fail on their arguments.
    EXPECT_EQ(plat::kCompressionBadDictionary,
              plat::Implode(PipeRead, PipeWrite, work.buffer.get(), work.size, &p,
                            plat::kLiteralsBinary, 1000));
    EXPECT_EQ(plat::kCompressionBadMode, plat::Implode(PipeRead, PipeWrite, work.buffer.get(),
                                                       work.size, &p, plat::kLiteralsAscii, 1024));
    // One byte less than the required size, while the other arguments are valid.
    EXPECT_EQ(plat::kCompressionBadWorkBuffer,
              plat::Implode(PipeRead, PipeWrite, work.buffer.get(), plat::kImplodeWorkSize - 1, &p,
                            plat::kLiteralsBinary, 1024));
    EXPECT_EQ(plat::kCompressionBadWorkBuffer,
              plat::Explode(PipeRead, PipeWrite, nullptr, work.size, &p));
}

// ---------------------------------------------------------------- packing a changed input

struct Changed {
    // packed holds bytes only when rc is kCompressionOk.
    int32_t rc;
    Bytes packed;
};

// Here in is the new input, before the packing of the earlier one, and unchanged the number of
// leading bytes the two inputs share. An empty before is passed as null, which means packing from
// the start. Overstating unchanged would claim earlier bits for bytes that differ.
Changed PackChanged(const Bytes& in, const Bytes& before, size_t unchanged,
                    uint32_t dictionary = 1024) {
    Work work;
    Bytes out(plat::ImplodeChangedRoom(static_cast<uint32_t>(in.size())));
    uint32_t size = 0;
    const int32_t rc = plat::ImplodeChanged(
        in.data(), static_cast<uint32_t>(in.size()), before.empty() ? nullptr : before.data(),
        static_cast<uint32_t>(before.size()), static_cast<uint32_t>(unchanged), out.data(),
        static_cast<uint32_t>(out.size()), &size, work.buffer.get(), work.size, dictionary);
    // The buffer was made for the largest result, so it is cut to the bytes produced; after a
    // failure size is not relied on.
    out.resize(rc == plat::kCompressionOk ? size : 0);
    return {rc, out};
}

// All three kinds leave the first at bytes alone, which lets the tests pass the same offset on as
// the unchanged length. It must lie inside base, since a replacement reads b[at].
Bytes Edited(const Bytes& base, size_t at, int kind) {
    Bytes b = base;
    switch (kind) {
        case 0:  // an entry put in
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), {0x1A, 'P', '1', '2', '3', ';'});
            break;
        case 1:  // one byte replaced
            // Xor with a nonzero value makes sure that the byte really differs.
            b[at] = static_cast<uint8_t>(b[at] ^ 0x5A);
            break;
        default:  // the rest cut off
            b.resize(at);
            break;
    }
    return b;
}

// An input changed at any one offset (an insertion, a replaced byte, a cut) and packed on from
// the packing before the change gets the bytes of a pack from the start; so does one crowded
// enough that its 2-byte chains are cut short.
TEST(ImplodeChangedTest, ChangedAtEveryOffsetPacksAsFromTheStart) {
    const struct {
        const char* name;
        Bytes base;
        int kind;
    } cases[] = {
        {"records, insertions", Records(1300), 0},
        {"text, replaced bytes", Text(1100), 1},
        {"text, cuts", Text(1200), 2},
        {"crowded, insertions",
         [] {
             Bytes b = CrowdedAtTheEdge();
             const Bytes tail = Records(300);
             b.insert(b.end(), tail.begin(), tail.end());
             return b;
         }(),
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes before;
        // Packed once per case, because the changes are applied to the base one at a time and not
        // on top of each other.
        ASSERT_EQ(Pack(c.base, &before), plat::kCompressionOk);
        for (size_t at = 0; at < c.base.size(); ++at) {
            const Bytes changed = Edited(c.base, at, c.kind);
            Bytes whole;
            ASSERT_EQ(Pack(changed, &whole), plat::kCompressionOk);
            const Changed got = PackChanged(changed, before, at);
            ASSERT_EQ(got.rc, plat::kCompressionOk);
            ASSERT_EQ(got.packed, whole) << "changed at " << at;
        }
    }
}

// The earlier packing's bits are taken as they are up to where the change allows, and no
// further: a mark put into its first literal shows in the result only while the change lies
// far enough behind it.
TEST(ImplodeChangedTest, KeepsTheEarlierBitsOnlyAheadOfTheChange) {
    const Bytes base = Records(1300);
    Bytes before;
    ASSERT_EQ(Pack(base, &before), plat::kCompressionOk);
    // Bits 0 to 15 are the header and bit 16 is the flag of the first token, 0 for a literal.
    ASSERT_EQ(before[2] & 1, 0);  // the first token is a literal, its byte from bit 17 on
    Bytes marked = before;
    // Flips bit 17, the lowest bit of that literal: the first byte of Records, 0x0C, reads as
    // 0x0D. Literals have a fixed length, so no later bit moves.
    marked[2] ^= 0x02;
    const Bytes changed = Edited(base, 1000, 1);
    Bytes whole;
    ASSERT_EQ(Pack(changed, &whole), plat::kCompressionOk);
    const Changed far = PackChanged(changed, marked, 1000);
    // The sizes must agree first, since the comparison below walks whole by the length of
    // far.packed.
    ASSERT_EQ(far.packed.size(), whole.size());
    // Byte 2 still carries the mark, so it was copied from the earlier packing; packing it afresh
    // would have given the byte in whole.
    EXPECT_EQ(far.packed[2], marked[2]);
    EXPECT_TRUE(std::equal(far.packed.begin() + 3, far.packed.end(), whole.begin() + 3));
    EXPECT_EQ(PackChanged(changed, marked, 2).packed, whole);  // nothing to keep
    EXPECT_EQ(PackChanged(changed, marked, 0).packed, whole);
    // A packing made with another dictionary is not taken up.
    Bytes other;
    ASSERT_EQ(Pack(base, &other, 4096), plat::kCompressionOk);
    // The header of other has code 6 where this call asks for 1024, code 4, so its bits cannot be
    // reused.
    EXPECT_EQ(PackChanged(changed, other, 1000).packed, whole);
}

// A long run of changes, each packed on from the packing of the one before: insertions, cuts
// and replaced bytes anywhere, crowded stretches, empty and one-byte inputs.
TEST(ImplodeChangedTest, ChainsOfChangesPackAsFromTheStart) {
    std::mt19937 rng(19);
    Bytes current = Records(900);
    Bytes before;
    ASSERT_EQ(Pack(current, &before), plat::kCompressionOk);
    const Bytes crowded = CrowdedAtTheEdge();
    for (int step = 0; step < 400; ++step) {
        const Bytes last = current;
        const uint32_t choice = rng() % 100;
        // A large input skips the insertion and falls to the cut below. An empty one passes over
        // both the cut and the replacement, so choices from 40 to 89 lead it to the crowded bytes
        // and it grows again.
        if (choice < 40 && current.size() < 4300) {
            const Bytes piece = Mixed(1 + rng() % 300, rng());
            const auto at = static_cast<std::ptrdiff_t>(rng() % (current.size() + 1));
            current.insert(current.begin() + at, piece.begin(), piece.end());
        } else if (choice < 75 && !current.empty()) {
            const size_t at = rng() % current.size();
            // Keeps the cut inside the input when it starts near the end.
            const size_t n = std::min<size_t>(1 + rng() % 300, current.size() - at);
            current.erase(current.begin() + static_cast<std::ptrdiff_t>(at),
                          current.begin() + static_cast<std::ptrdiff_t>(at + n));
        } else if (choice < 90 && !current.empty()) {
            current[rng() % current.size()] = static_cast<uint8_t>(rng());
        } else if (choice < 95) {
            current.insert(current.begin(), crowded.begin(), crowded.end());
        } else {
            // Leaves 0, 1 or 2 bytes. An input already shorter than that is filled up with zeros.
            current.resize(rng() % 3);
        }
        // Counted rather than taken from the edit: a replaced byte can get its old value back, and
        // an inserted piece can begin like the bytes it pushes aside.
        size_t unchanged = 0;
        while (unchanged < std::min(last.size(), current.size()) &&
               last[unchanged] == current[unchanged]) {
            ++unchanged;
        }
        Bytes whole;
        ASSERT_EQ(Pack(current, &whole), plat::kCompressionOk);
        const Changed got = PackChanged(current, before, unchanged);
        ASSERT_EQ(got.packed, whole) << "step " << step;
        // The next step builds on this result and not on whole, so the chain tests packings that
        // were themselves made from earlier ones.
        before = got.packed;
    }
}

TEST(ImplodeChangedTest, RefusesWhatItCannotPack) {
    const Bytes in = Text(100);
    EXPECT_EQ(PackChanged(in, {}, 0, 512).rc, plat::kCompressionBadDictionary);
    // One byte over the limit is refused with the work buffer code, although the work buffer
    // itself has its full size.
    EXPECT_EQ(PackChanged(Text(plat::kImplodeChangedLimit + 1), {}, 0).rc,
              plat::kCompressionBadWorkBuffer);
    Work work;
    // One byte less than the stated room; a short output buffer gives the same code as a short
    // work buffer.
    Bytes out(plat::ImplodeChangedRoom(100) - 1);
    uint32_t size = 0;
    EXPECT_EQ(plat::ImplodeChanged(in.data(), 100, nullptr, 0, 0, out.data(),
                                   static_cast<uint32_t>(out.size()), &size, work.buffer.get(),
                                   work.size, 1024),
              plat::kCompressionBadWorkBuffer);
    // Back to the full room, so the null work buffer is the only reason left for the refusal.
    out.resize(out.size() + 1);
    EXPECT_EQ(
        plat::ImplodeChanged(in.data(), 100, nullptr, 0, 0, out.data(),
                             static_cast<uint32_t>(out.size()), &size, nullptr, work.size, 1024),
        plat::kCompressionBadWorkBuffer);
    Bytes whole;
    ASSERT_EQ(Pack(in, &whole), plat::kCompressionOk);
    // Without an earlier packing the result must match that of a plain Pack.
    EXPECT_EQ(PackChanged(in, {}, 0).packed, whole);
    // The comma expression first fills whole with the packing of an empty input, then yields it
    // for the comparison.
    EXPECT_EQ(PackChanged(Bytes{}, {}, 0).packed, (Pack(Bytes{}, &whole), whole));
}

}  // namespace
