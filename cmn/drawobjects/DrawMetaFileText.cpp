// The text form of a picture: its place, size and scale, and its bytes as data words.
#include <cstdio>
#include <string>

#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"
#include "cmn/geometry/AppPoint.h"
#include "gen/Assert.h"

namespace {

// Data words per line of the block.
constexpr size_t kWordsPerLine = 8;

}  // namespace

// The data block is nested inside the picture block, so two blocks are open when the words start.
// The writes form one chain, and the first that fails ends the method with false.
bool DrawMetaFile::WriteAscii(ReportWriter* writer, const AppPoint* at) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int64_t width = int64_t{bounds.right} - bounds.left;
    const int64_t height = int64_t{bounds.top} - bounds.bottom;
    if (!BeginTextBlock(writer, "(METAFILE", "") ||
        !AppPoint(bounds.left, bounds.bottom).Report(writer, at) ||
        !WriteTextClause(writer, "(EXTENT", TextMeasure(static_cast<int32_t>(width)) + " " +
                                                TextMeasure(static_cast<int32_t>(height))) ||
        !WriteTextKeyword(writer, "(SCALEFACTOR") || !ReportDouble(writer, "%lf", scale) ||
        !writer->WriteText(")\n") || !BeginTextBlock(writer, "(BINARYDATA", "") ||
        !WriteTextClause(writer, "(NUMBYTES", static_cast<int32_t>(bits_.size())) ||
        !writer->WriteText("\n")) {
        return false;
    }
    std::string line;
    // Rounds up so that a tail of one to three bytes gets a word: 10 bytes give 3 words, and an
    // empty picture gives none.
    const size_t words = (bits_.size() + 3) / 4;
    for (size_t w = 0; w < words; ++w) {
        uint32_t word = 0;
        // The first byte goes to the low end on any machine: 01 02 03 04 becomes 0x04030201.
        // Missing bytes stay zero, so a tail of 01 02 gives 0x00000201, and the byte count written
        // above tells where the padding starts.
        for (size_t b = 0; b < 4 && w * 4 + b < bits_.size(); ++b) {
            word |= uint32_t{bits_[w * 4 + b]} << (8 * b);
        }
        char text[16];
        std::snprintf(text, sizeof text, "0x%08X", word);
        line += line.empty() ? text : std::string(" ") + text;
        // The second test ends a short last line: ten words give lines of eight and two.
        if ((w + 1) % kWordsPerLine == 0 || w + 1 == words) {
            line += '\n';
            if (!writer->WriteString(line)) {
                return false;
            }
            line.clear();
        }
    }
    return EndTextBlock(writer) && EndTextBlock(writer);
}
