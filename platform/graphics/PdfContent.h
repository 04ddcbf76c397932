// The content stream of one PDF page as it is drawn: operators and numbers appended as text and
// deflated a piece at a time, each piece a stream of its own (a page's content may be an array
// of streams), so that a page of a million figures never holds its whole text at once.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct libdeflate_compressor;

namespace plat {

// Whole-buffer zlib compression at the fastest level: a board's figures repeat the same few
// operators, which that level already packs to a fifth.
std::string DeflateBytes(std::string_view bytes);

class PdfContent {
public:
    // The size at which a piece is deflated: large enough that the pieces pack as well as one
    // stream would.
    static constexpr size_t kPiece = 4 * 1024 * 1024;

    PdfContent();
    ~PdfContent();
    PdfContent(const PdfContent&) = delete;
    PdfContent& operator=(const PdfContent&) = delete;

    // Empties the stream for a new page.
    void Clear();

    // A number with at most three decimals (enough below a thousandth of a pixel), then a
    // blank.
    PdfContent& Num(double value);
    PdfContent& Int(int64_t value);
    // An operator or any other text, then a new line; pieces end only after one. Inline, so
    // that an operator's fixed text is copied in place.
    PdfContent& Op(std::string_view op) {
        Append(op.data(), op.size());
        // Append leaves room for the new line.
        text_[size_++] = '\n';
        if (size_ >= kPiece) {
            Deflate();
        }
        return *this;
    }
    PdfContent& Raw(std::string_view text) {
        Append(text.data(), text.size());
        return *this;
    }
    // A literal string, escaped: ( ) \ and control bytes.
    PdfContent& String(std::string_view bytes);

    // The compressed pieces, in order; the content ends with them.
    std::vector<std::string> Finish();

private:
    // The room the buffer always keeps free: numbers are written straight into it, the longest
    // taking 22 bytes.
    static constexpr size_t kBlock = 32;

    void Deflate();
    void Grow(size_t extra);
    void Append(const char* bytes, size_t count) {
        if (capacity_ - size_ < count + kBlock) {
            Grow(count);
        }
        std::memcpy(text_.get() + size_, bytes, count);
        size_ += count;
    }
    void Append(char byte) {
        if (capacity_ - size_ < 1 + kBlock) {
            Grow(1);
        }
        text_[size_++] = byte;
    }
    // Room for a number written in place.
    char* NumberRoom() {
        if (capacity_ - size_ < kBlock) {
            Grow(kBlock);
        }
        return text_.get() + size_;
    }

    std::unique_ptr<char[]> text_;
    size_t size_ = 0;
    size_t capacity_ = 0;
    std::vector<std::string> pieces_;
};

// The number writers, inline: a page of a large board writes millions of numbers, most
// of them a few digits long, and the call would cost as much as the writing.
namespace content_numbers {

// The decimal digits of 0 to 99, two by two: half the divisions of one digit at a time.
inline constexpr char kDigitPairs[] =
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

inline constexpr FractionTable kFractions;

// llround for a value well inside the range of exact integers: the part cut off by truncation
// is exact, so halves go away from zero as llround takes them.
[[gnu::always_inline]] inline int64_t RoundHalfAway(double value) {
    int64_t whole = static_cast<int64_t>(value);
    const double rest = value - static_cast<double>(whole);
    if (rest >= 0.5) {
        ++whole;
    } else if (rest <= -0.5) {
        --whole;
    }
    return whole;
}

}  // namespace content_numbers

[[gnu::always_inline]] inline PdfContent& PdfContent::Int(int64_t value) {
    const bool negative = value < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : value;
    char* out = NumberRoom();
    *out = '-';
    out += negative;
    const int digits = content_numbers::DigitCount(magnitude);
    content_numbers::WriteDigits(out + digits, magnitude);
    out[digits] = ' ';
    size_ += static_cast<size_t>(negative) + digits + 1;
    return *this;
}

[[gnu::always_inline]] inline PdfContent& PdfContent::Num(double value) {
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
    const content_numbers::Fraction* fraction;
    if (static_cast<double>(halves) == twice) {
        negative = halves < 0;
        const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(halves) : halves;
        whole = magnitude >> 1;
        fraction = &content_numbers::kFractions.entries[(magnitude & 1) * 500];
    } else {
        const int64_t thousandths = content_numbers::RoundHalfAway(value * 1000.0);
        negative = thousandths < 0;
        const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(thousandths) : thousandths;
        whole = magnitude / 1000;
        fraction = &content_numbers::kFractions.entries[magnitude % 1000];
    }
    char* out = NumberRoom();
    *out = '-';
    out += negative;
    const int digits = content_numbers::DigitCount(whole);
    content_numbers::WriteDigits(out + digits, whole);
    out += digits;
    std::memcpy(out, fraction->text, sizeof fraction->text);
    out[fraction->size] = ' ';
    size_ += static_cast<size_t>(negative) + digits + fraction->size + 1;
    return *this;
}

}  // namespace plat
