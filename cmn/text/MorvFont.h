// The font base that every text is measured and drawn through: size, face and kind, the font
// record, and the operations each font kind gives.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/view/PortHooks.h"
#include "gen/GenRect.h"

class APort;
class FileObj;
class ReportWriter;

struct TextExtent {
    int32_t width = 0;
    int32_t height = 0;
};

class MorvelFont : public PortTextFont {
public:
    static constexpr int32_t kKindWindows = 1;
    static constexpr int32_t kKindStroke = 3;
    static constexpr int32_t kKindTrueType = 4;
    static constexpr int32_t kFaceSize = 32;

    MorvelFont(int32_t height, int32_t strokeWidth, int32_t kind, int32_t family, const char* face,
               int32_t lineSpacing, int16_t weight, uint8_t italic);
    ~MorvelFont() override = default;

    virtual void SetName(const char* face) = 0;
    virtual int32_t GetStrokeWidth() const { return strokeWidth; }
    virtual void SetStrokeWidth(int32_t width) { strokeWidth = width; }
    // The record is already read; the fields follow from the cursor.
    virtual bool Read(FileObj& stream);
    virtual bool Write(FileObj& stream) const;
    // The font block of the text design format.
    virtual bool WriteText(ReportWriter* writer) const;
    virtual bool Select(const char* face, int32_t family, int32_t height, int32_t strokeWidth,
                        int16_t weight, uint8_t italic) = 0;
    virtual MorvelFont* Clone() const = 0;
    virtual bool Measure(const char* text, TextExtent& extent) = 0;
    virtual bool IsEqual(const MorvelFont& other) const = 0;
    virtual bool Draw(APort* port, const char* text, const GenRect& box, uint32_t colour,
                      int32_t angle, bool mirror, bool transparent) = 0;
    virtual uint8_t GetRecordType() const = 0;

    // The port's text operation hands the text on to Draw.
    int32_t DrawString(APort* port, const char* text, const GenRect& placement, plat::Colour colour,
                       int32_t angle, bool mirrored, int32_t extra) override;

    // Copies the face, cut to size - 1, and answers its length.
    int32_t GetName(char* buffer, int32_t size) const;
    const char* Face() const { return face; }
    void StoreFace(const char* name, int32_t maxLength);

    int32_t kind = 0;
    int32_t family = 0;
    char face[kFaceSize] = {};
    int32_t height = 0;
    int32_t strokeWidth = 0;
    int32_t lineSpacing = 0;
    int16_t weight = 400;
    uint8_t italic = 0;

protected:
    // The fields every font record starts with; the stored kind is read and dropped.
    struct RecordHead {
        int16_t family = 0;
        char face[kFaceSize] = {};
        int32_t height = 0;
        int32_t strokeWidth = 0;
    };
    static bool ReadRecordHead(FileObj& stream, RecordHead& head);

    // The keyword of the font's kind in its text form; 0 (an internal failure) for none.
    virtual uint32_t KindKeyword() const;
    // Fields a kind adds to the text form before its closing line.
    virtual bool WriteTextExtras(ReportWriter* writer) const { return true; }
};

// Splits a text into its lines at CR and LF; runs of them are one break and empty lines vanish.
template <typename Fn>
void ForEachTextLine(const char* text, Fn&& fn) {
    const char* p = text;
    while (*p != '\0') {
        while (*p == '\r' || *p == '\n') {
            ++p;
        }
        const char* start = p;
        while (*p != '\0' && *p != '\r' && *p != '\n') {
            ++p;
        }
        if (p > start) {
            fn(start, static_cast<int32_t>(p - start));
        }
    }
}
