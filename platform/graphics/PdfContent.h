// The content stream of one PDF page as it is drawn: operators and numbers appended as text and
// deflated a piece at a time, each piece a stream of its own (a page's content may be an array
// of streams), so that a page of a million figures never holds its whole text at once.
#pragma once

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
    // An operator or any other text, then a new line; pieces end only after one.
    PdfContent& Op(std::string_view op);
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

}  // namespace plat
