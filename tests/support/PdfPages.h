// The pages of a PDF file, counted in its page objects: what tests of a printer check without an
// outside reader.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace test {

inline int CountPdfPages(const std::string& pdf) {
    int pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1)) {
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    }
    return pages;
}

// -1 without the file.
inline int CountPdfFilePages(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return -1;
    }
    return CountPdfPages(std::string(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace test
