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

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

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
        const size_t pieceBound =
            libdeflate_zlib_compress_bound(compressor.get(), 2 * PdfContent::kPiece);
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
