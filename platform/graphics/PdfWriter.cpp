// The PDF file: objects numbered as they are written, with 1 the catalogue and 2 the page tree,
// both written last, when every page is known.
#include "platform/graphics/PdfWriter.h"

#include <cerrno>
#include <cstring>

namespace plat {

namespace {

constexpr int32_t kCatalog = 1;
constexpr int32_t kPageTree = 2;

const char* const kFontNames[] = {"Helvetica", "Helvetica-Bold"};

// Three decimals, then the trailing zeros and a bare point are cut: 612 goes from 612.000 to 612.
// and then 612, while 595.276 stays whole. The point stops the loop, so the zeros of 100 survive.
std::string Number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

std::string PdfLiteral(std::string_view bytes) {
    std::string out = "(";
    for (unsigned char c : bytes) {
        if (c == '(' || c == ')' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < 0x20 || c == 0x7F) {
            // Three octal digits with leading zeros, so that a digit after the byte is not read as
            // part of the escape: a line feed before a 7 becomes \0127.
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    out.push_back(')');
    return out;
}

// A document neither finished nor abandoned leaves no partial file behind.
PdfWriter::~PdfWriter() {
    if (file_ != nullptr) {
        Abandon();
    }
}

bool PdfWriter::Open(const std::string& path, std::string& error) {
    if (file_ != nullptr) {
        error = "a document is already open";
        return false;
    }
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    offset_ = 0;
    // Slots for object 0, the catalogue and the page tree, so the first number NewObject gives out
    // is 3.
    offsets_.assign(3, 0);
    pages_.clear();
    fontObjects_[0] = fontObjects_[1] = 0;
    failed_ = false;
    // The binary comment tells transfer programs that the file is not text.
    Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    return true;
}

// All output has to go through here, since offset_ is what the cross-reference table is built
// from. A short write is only remembered in failed_, and Finish reports it.
void PdfWriter::Write(std::string_view text) {
    if (file_ == nullptr || text.empty()) {
        return;
    }
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
        failed_ = true;
    }
    offset_ += text.size();
}

// Reserves a number without writing anything, so an object can be referred to before its body
// exists. BeginObject must follow for it before Finish builds the table.
int32_t PdfWriter::NewObject() {
    offsets_.push_back(0);
    return static_cast<int32_t>(offsets_.size() - 1);
}

// Records where the object starts, so it must run right before the body is written; the caller
// writes the closing endobj.
void PdfWriter::BeginObject(int32_t number) {
    offsets_[number] = offset_;
    Write(std::to_string(number) + " 0 obj\n");
}

void PdfWriter::WriteStreamObject(int32_t number, std::string_view dictionary,
                                  std::string_view stream) {
    BeginObject(number);
    Write("<< ");
    Write(dictionary);
    // The length counts the stream's bytes alone, not the line break before endstream.
    Write(" /Length " + std::to_string(stream.size()) + " >>\nstream\n");
    Write(stream);
    Write("\nendstream\nendobj\n");
}

int32_t PdfWriter::FontObject(PdfFont font) {
    // Pages share one object per font: the first use reserves the number and the body waits for
    // Finish. Zero can mean unused because NewObject never returns it.
    int32_t& number = fontObjects_[static_cast<int32_t>(font)];
    if (number == 0) {
        number = NewObject();
    }
    return number;
}

// On a first page with one image, one font and one content piece, the image is object 3, the font
// 4, the content 5 and the page 6. Does nothing when no file is open.
void PdfWriter::AddPage(double width, double height, const std::vector<std::string>& content,
                        const std::vector<PdfResource>& resources, uint32_t fonts) {
    if (file_ == nullptr) {
        return;
    }
    std::string images, patterns, fontEntries;
    for (const PdfResource& resource : resources) {
        const int32_t number = NewObject();
        WriteStreamObject(number, resource.dictionary, resource.stream);
        std::string& list = resource.kind == PdfResource::Kind::Image ? images : patterns;
        list += " /" + resource.name + " " + std::to_string(number) + " 0 R";
    }
    for (int32_t f = 0; f < 2; ++f) {
        if ((fonts & (1u << f)) != 0) {
            fontEntries += " /F" + std::to_string(f) + " " +
                           std::to_string(FontObject(static_cast<PdfFont>(f))) + " 0 R";
        }
    }
    std::string contents;
    for (const std::string& piece : content) {
        const int32_t number = NewObject();
        WriteStreamObject(number, "/Filter /FlateDecode", piece);
        contents += " " + std::to_string(number) + " 0 R";
    }
    std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(width) + " " +
                       Number(height) + "] /Resources << /ProcSet [/PDF /Text /ImageC]";
    if (!fontEntries.empty()) {
        page += " /Font <<" + fontEntries + " >>";
    }
    if (!images.empty()) {
        page += " /XObject <<" + images + " >>";
    }
    if (!patterns.empty()) {
        page += " /Pattern <<" + patterns + " >>";
    }
    page += " >> /Contents [" + contents + " ] >>\nendobj\n";
    const int32_t pageObject = NewObject();
    BeginObject(pageObject);
    Write(page);
    // Finish lists the pages in this order, so the order of the calls is the order in the file.
    pages_.push_back(pageObject);
}

bool PdfWriter::Finish(std::string_view title, std::string& error) {
    if (file_ == nullptr) {
        error = "no document is open";
        return false;
    }
    // Only a font that some page used has a number, and its body is written here once.
    for (int32_t f = 0; f < 2; ++f) {
        if (fontObjects_[f] != 0) {
            BeginObject(fontObjects_[f]);
            Write(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + kFontNames[f] +
                  " /Encoding /WinAnsiEncoding >>\nendobj\n");
        }
    }
    std::string kids;
    for (int32_t page : pages_) {
        kids += std::to_string(page) + " 0 R ";
    }
    BeginObject(kPageTree);
    Write("<< /Type /Pages /Kids [ " + kids + "] /Count " + std::to_string(pages_.size()) +
          " >>\nendobj\n");
    BeginObject(kCatalog);
    Write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    // Taken before the table is built, so that the table and /Size count it too.
    const int32_t info = NewObject();
    BeginObject(info);
    Write("<< /Title " + PdfLiteral(title) + " /Producer (Zentor viewers) >>\nendobj\n");

    // Read before the table is written, as startxref must give the position of the table's first
    // byte.
    const uint64_t xref = offset_;
    std::string table = "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
    for (size_t i = 1; i < offsets_.size(); ++i) {
        char entry[24];
        // The format fixes each entry at 20 bytes, hence the padded offset and the blank before
        // the line break.
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                      static_cast<unsigned long long>(offsets_[i]));
        table += entry;
    }
    Write(table);
    Write("trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root 1 0 R /Info " +
          std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
    // Buffered bytes may fail to reach the file only now, so the flush and the close are tested
    // along with failed_; a failure in any of them removes the file.
    const bool flushed = std::fflush(file_) == 0 && std::ferror(file_) == 0;
    const int savedErrno = errno;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (failed_ || !flushed || !closed) {
        error = "cannot write " + path_ + ": " + std::strerror(savedErrno != 0 ? savedErrno : EIO);
        std::remove(path_.c_str());
        return false;
    }
    return true;
}

void PdfWriter::Abandon() {
    if (file_ == nullptr) {
        return;
    }
    std::fclose(file_);
    file_ = nullptr;
    std::remove(path_.c_str());
}

}  // namespace plat
