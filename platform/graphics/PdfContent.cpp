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

char* WriteDigits(char* end, uint64_t value) {
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return end;
}

}  // namespace

std::string DeflateBytes(std::string_view bytes) {
    static std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(1));
    std::string out(libdeflate_zlib_compress_bound(compressor.get(), bytes.size()), '\0');
    out.resize(libdeflate_zlib_compress(compressor.get(), bytes.data(), bytes.size(), out.data(),
                                        out.size()));
    return out;
}

PdfContent::PdfContent() = default;

PdfContent::~PdfContent() = default;

void PdfContent::Clear() {
    size_ = 0;
    pieces_.clear();
}

void PdfContent::Grow(size_t extra) {
    const size_t capacity = std::max(2 * capacity_, size_ + extra + kBlock + kPiece);
    auto text = std::make_unique<char[]>(capacity);
    if (size_ != 0) {
        std::memcpy(text.get(), text_.get(), size_);
    }
    text_ = std::move(text);
    capacity_ = capacity;
}

PdfContent& PdfContent::Int(int64_t value) {
    // Written backwards to the end of the first block, copied as one block from where it starts.
    char buffer[2 * kBlock] = {};
    char* end = buffer + kBlock;
    *--end = ' ';
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : value;
    char* start = WriteDigits(end, magnitude);
    if (value < 0) {
        *--start = '-';
    }
    AppendBlock(start, static_cast<size_t>(buffer + kBlock - start));
    return *this;
}

PdfContent& PdfContent::Num(double value) {
    // Beyond this no page coordinate goes; readers take such numbers only as reals anyway.
    constexpr double kLimit = 1e12;
    if (!std::isfinite(value)) {
        value = 0;
    }
    value = std::fmax(-kLimit, std::fmin(kLimit, value));
    const int64_t thousandths = std::llround(value * 1000.0);
    const bool negative = thousandths < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(thousandths) : thousandths;
    char buffer[2 * kBlock] = {};
    char* end = buffer + kBlock;
    *--end = ' ';
    uint32_t fraction = static_cast<uint32_t>(magnitude % 1000);
    magnitude /= 1000;
    if (fraction != 0) {
        int digits = 3;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        for (int i = 0; i < digits; ++i) {
            *--end = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        *--end = '.';
    }
    char* start = WriteDigits(end, magnitude);
    if (negative) {
        *--start = '-';
    }
    AppendBlock(start, static_cast<size_t>(buffer + kBlock - start));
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
