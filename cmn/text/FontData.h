// The loaded data of one stroke font file (.chr): header, per-code advance widths and the
// decoded stroke operations of each code; or of the double-byte "KANJI" layout, whose glyphs
// are read from its file on demand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FileBuffer;

// One decoded stroke operation: 0 end of character, 1 scan, 2 move, 3 draw.
struct StrokeOp {
    uint8_t op = 0;
    int8_t x = 0;
    int8_t y = 0;
};

class StrokeFontData {
public:
    static constexpr int32_t kCodes = 256;
    static constexpr int32_t kHeaderTextSize = 128;
    static constexpr int32_t kFontHeaderSize = 16;
    static constexpr int32_t kMaxOps = 255;

    // The double-byte layout: glyphs 0 to 255 are the single-byte codes, 256 on the JIS
    // characters.
    static constexpr int32_t kKanjiGlyphs = 10000;
    static constexpr int32_t kKanjiHeaderSize = 100;

    StrokeFontData();
    ~StrokeFontData();

    // Finds the face's file in the font folder, then in the program's folder, and loads it. A
    // face name that is not a file name (IsFontFileName) is refused, and said in the log.
    bool Load(const char* name);
    // Loads a whole file image; false (and not loaded) for anything that does not fit the
    // format, its 256-entry tables or the file.
    bool LoadBytes(const uint8_t* data, size_t size);

    // Reads the "KANJI" layout from the file; a file that does not hold it is refused.
    bool LoadKanji(const std::string& path);

    // The operations of a code and their count; null when the code has none.
    const StrokeOp* GetOps(int32_t code, int32_t& count) const;
    // The "KANJI" layout only: the glyph's operations read into the buffer; null when the glyph
    // has none, does not fit the buffer or cannot be read.
    StrokeOp* GetGlyph(int32_t index, StrokeOp* buffer, int32_t capacity);
    bool InRange(int32_t code) const { return code >= firstChar && code < endChar; }
    int32_t Width(int32_t code) const;

    bool loaded = false;
    char headerText[kHeaderTextSize] = {};
    uint8_t fontHeader[kFontHeaderSize] = {};
    uint8_t cellHeight = 0;
    int32_t firstChar = 0;
    int32_t endChar = 0;
    int32_t layout = 0;  // 0 stroke file; 1 the double-byte ("KANJI") layout, its tables below
    uint8_t widths[kCodes] = {};
    uint8_t counts[kCodes] = {};
    std::vector<StrokeOp> strokes[kCodes];

    // The "KANJI" layout's tables, as read.
    std::vector<uint8_t> glyphWidths;
    std::vector<uint8_t> glyphCounts;
    std::vector<int32_t> glyphOffsets;
    uint8_t kanjiHeader[kKanjiHeaderSize] = {};
    uint8_t kanjiVersion = 0;

    int8_t CapHeight() const { return static_cast<int8_t>(fontHeader[8]); }
    int8_t Baseline() const { return static_cast<int8_t>(fontHeader[9]); }
    int8_t Descender() const { return static_cast<int8_t>(fontHeader[10]); }

private:
    // Kept open on the "KANJI" file for the glyph reads.
    std::unique_ptr<FileBuffer> glyphFile_;
};

// The strokes of one line of the stroke file layout, walked alike by drawing and by stroking:
// codes outside the font are skipped, and a code without strokes still takes its width.
// penAt(widthSum) answers the pen's offset from the line's start for the widths so far; stroke(op,
// penX) gets every move (2) and draw (3).
template <typename PenAt, typename Stroke>
void ForEachLineStroke(const StrokeFontData& data, const char* line, int32_t length, int64_t startX,
                       PenAt&& penAt, Stroke&& stroke) {
    int64_t penX = startX;
    int64_t widthSum = 0;
    for (int32_t i = 0; i < length; ++i) {
        const int32_t code = static_cast<unsigned char>(line[i]);
        if (!data.InRange(code)) {
            continue;
        }
        int32_t count = 0;
        const StrokeOp* ops = data.GetOps(code, count);
        if (ops == nullptr) {
            widthSum += data.Width(code);
            penX = startX + penAt(widthSum);
            continue;
        }
        for (int32_t k = 0; k < count; ++k) {
            const StrokeOp& op = ops[k];
            if (op.op == 0) {
                widthSum += data.Width(code);
                penX = startX + penAt(widthSum);
                break;
            }
            if (op.op == 2 || op.op == 3) {
                stroke(op, penX);
            }
        }
    }
}

// The file of the face in the folder ("<folder>\<name>.chr"), matched without regard to case;
// empty when there is none or it is not a regular file (said in the log).
std::string ResolveFontFile(const std::string& path);
