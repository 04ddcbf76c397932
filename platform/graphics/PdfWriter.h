// A PDF file written page by page: each page's objects go out as the page ends, the page tree,
// the catalogue, the fonts, the cross-reference table and the trailer when the file is
// finished.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// A standard font that every reader has; text in the Windows code page maps onto its
// WinAnsi encoding byte for byte.
enum class PdfFont : int32_t { Helvetica = 0, HelveticaBold = 1 };

// An object that a page uses: an image or a tiling pattern, named in the page's resources.
struct PdfResource {
    enum class Kind { Image, Pattern } kind = Kind::Image;
    std::string name;  // without the slash
    std::string dictionary;  // the entries, without << >> and without /Length
    std::string stream;  // already compressed when the dictionary says so
};

class PdfWriter {
public:
    PdfWriter() = default;
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    // Creates the file; false, with the reason, when it cannot be.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return file_ != nullptr; }

    // One page of the size in points: its deflated content streams, the resources it names and
    // the fonts it uses (bits by PdfFont).
    void AddPage(double width, double height, const std::vector<std::string>& content,
                 const std::vector<PdfResource>& resources, uint32_t fonts);
    int32_t PageCount() const { return static_cast<int32_t>(pages_.size()); }

    // Writes the rest and closes the file; false, with the reason, when any write failed.
    bool Finish(std::string_view title, std::string& error);
    // Closes the file and removes it.
    void Abandon();

private:
    int32_t NewObject();
    void BeginObject(int32_t number);
    void WriteStreamObject(int32_t number, std::string_view dictionary, std::string_view stream);
    void Write(std::string_view text);
    int32_t FontObject(PdfFont font);

    std::FILE* file_ = nullptr;
    std::string path_;
    uint64_t offset_ = 0;
    // By object number; 0 for object 0 and for objects not yet written.
    std::vector<uint64_t> offsets_;
    std::vector<int32_t> pages_;
    int32_t fontObjects_[2] = {0, 0};
    bool failed_ = false;
};

// The text as a PDF literal string, with its parentheses.
std::string PdfLiteral(std::string_view bytes);

}  // namespace plat
