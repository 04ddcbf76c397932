// The page's content stream: numbers formatted by hand (printf would be most of the cost of a
// large board) and the text deflated each time a piece of it has gathered, with libdeflate,
// which does it in half the time of zlib.
#include "platform/graphics/PdfContent.h"

#include <libdeflate.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace plat {

namespace {

// Large enough that the pieces pack as well as one stream would.
constexpr size_t kPiece = 4 * 1024 * 1024;

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// The decimal digits of 0 to 99, two by two: half the divisions of one digit at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Of a magnitude up to 2^63, so the bound stops at 10^19 at most.
[[gnu::always_inline]] inline int DigitCount(uint64_t value) {
    int count = 1;
    for (uint64_t bound = 10; value >= bound; bound *= 10) {
        ++count;
    }
    return count;
}

// The digits of the value, ending just before end.
[[gnu::always_inline]] inline void WriteDigits(char* end, uint64_t value) {
    while (value >= 100) {
        const size_t pair = static_cast<size_t>(value % 100) * 2;
        value /= 100;
        end -= 2;
        std::memcpy(end, kDigitPairs + pair, 2);
    }
    if (value >= 10) {
        std::memcpy(end - 2, kDigitPairs + value * 2, 2);
    } else {
        end[-1] = static_cast<char>('0' + value);
    }
}

// The thousandths 0 to 999 as they follow the whole part: ".5", ".25", ".125", or nothing.
struct Fraction {
    char text[4];
    uint8_t size;
};

struct FractionTable {
    Fraction entries[1000];
    constexpr FractionTable() : entries{} {
        for (uint32_t i = 1; i < 1000; ++i) {
            Fraction& f = entries[i];
            f.text[0] = '.';
            f.text[1] = static_cast<char>('0' + i / 100);
            f.text[2] = static_cast<char>('0' + i / 10 % 10);
            f.text[3] = static_cast<char>('0' + i % 10);
            f.size = 4;
            while (f.text[f.size - 1] == '0') {
                --f.size;
            }
        }
    }
};

constexpr FractionTable kFractions;

// llround for a value well inside the range of exact integers: the part cut off by truncation
// is exact, so halves go away from zero as llround takes them.
int64_t RoundHalfAway(double value) {
    int64_t whole = static_cast<int64_t>(value);
    const double rest = value - static_cast<double>(whole);
    if (rest >= 0.5) {
        ++whole;
    } else if (rest <= -0.5) {
        --whole;
    }
    return whole;
}

}  // namespace

std::string DeflateBytes(std::string_view bytes) {
    static std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(1));
    // Packed into a buffer kept from call to call, then copied out at its packed size: a fresh
    // buffer of the bound for every piece would be cleared, and mapped page by page, for a
    // fifth of it to be used. Only a piece's worth is kept; a larger picture packs on its own.
    static std::unique_ptr<char[]> kept;
    static size_t keptSize = 0;
    const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), bytes.size());
    std::unique_ptr<char[]> own;
    char* out = kept.get();
    if (bound > keptSize) {
        const size_t pieceBound = libdeflate_zlib_compress_bound(compressor.get(), 2 * kPiece);
        if (bound <= pieceBound) {
            kept = std::make_unique_for_overwrite<char[]>(pieceBound);
            keptSize = pieceBound;
            out = kept.get();
        } else {
            own = std::make_unique_for_overwrite<char[]>(bound);
            out = own.get();
        }
    }
    const size_t packed =
        libdeflate_zlib_compress(compressor.get(), bytes.data(), bytes.size(), out, bound);
    return std::string(out, packed);
}

PdfContent::PdfContent() = default;

PdfContent::~PdfContent() = default;

void PdfContent::Clear() {
    size_ = 0;
    pieces_.clear();
}

void PdfContent::Grow(size_t extra) {
    const size_t capacity = std::max(2 * capacity_, size_ + extra + kBlock + kPiece);
    auto text = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ != 0) {
        std::memcpy(text.get(), text_.get(), size_);
    }
    text_ = std::move(text);
    capacity_ = capacity;
}

PdfContent& PdfContent::Int(int64_t value) {
    const bool negative = value < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : value;
    char* out = NumberRoom();
    *out = '-';
    out += negative;
    const int digits = DigitCount(magnitude);
    WriteDigits(out + digits, magnitude);
    out[digits] = ' ';
    size_ += static_cast<size_t>(negative) + digits + 1;
    return *this;
}

PdfContent& PdfContent::Num(double value) {
    // Beyond this no page coordinate goes; readers take such numbers only as reals anyway.
    constexpr double kLimit = 1e12;
    if (!std::isfinite(value)) {
        value = 0;
    }
    value = value < -kLimit ? -kLimit : value > kLimit ? kLimit : value;
    // Most of a page's numbers are whole pixels or their centres: a whole number of halves is
    // written from its halves, as its thousandths would write it.
    const double twice = value * 2;
    const auto halves = static_cast<int64_t>(twice);
    bool negative;
    uint64_t whole;
    const Fraction* fraction;
    if (static_cast<double>(halves) == twice) {
        negative = halves < 0;
        const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(halves) : halves;
        whole = magnitude >> 1;
        fraction = &kFractions.entries[(magnitude & 1) * 500];
    } else {
        const int64_t thousandths = RoundHalfAway(value * 1000.0);
        negative = thousandths < 0;
        const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(thousandths) : thousandths;
        whole = magnitude / 1000;
        fraction = &kFractions.entries[magnitude % 1000];
    }
    char* out = NumberRoom();
    *out = '-';
    out += negative;
    const int digits = DigitCount(whole);
    WriteDigits(out + digits, whole);
    out += digits;
    std::memcpy(out, fraction->text, sizeof fraction->text);
    out[fraction->size] = ' ';
    size_ += static_cast<size_t>(negative) + digits + fraction->size + 1;
    return *this;
}

PdfContent& PdfContent::Op(std::string_view op) {
    Append(op.data(), op.size());
    Append('\n');
    if (size_ >= kPiece) {
        Deflate();
    }
    return *this;
}

PdfContent& PdfContent::String(std::string_view bytes) {
    Append('(');
    for (unsigned char c : bytes) {
        if (c == '(' || c == ')' || c == '\\') {
            Append('\\');
            Append(static_cast<char>(c));
        } else if (c < 0x20 || c == 0x7F) {
            const char octal[] = {'\\', static_cast<char>('0' + (c >> 6)),
                                  static_cast<char>('0' + ((c >> 3) & 7)),
                                  static_cast<char>('0' + (c & 7))};
            Append(octal, sizeof octal);
        } else {
            Append(static_cast<char>(c));
        }
    }
    Append(") ", 2);
    return *this;
}

void PdfContent::Deflate() {
    if (size_ != 0) {
        pieces_.push_back(DeflateBytes(std::string_view(text_.get(), size_)));
        size_ = 0;
    }
}

std::vector<std::string> PdfContent::Finish() {
    Deflate();
    std::vector<std::string> out = std::move(pieces_);
    Clear();
    return out;
}

}  // namespace plat
