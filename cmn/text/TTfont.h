// The TrueType font: a face of the system's outline fonts, measured at the display's 96 dpi
// and drawn as filled glyph outlines, also turned and mirrored.
#pragma once

#include <memory>
#include <string>

#include "cmn/text/MorvFont.h"

namespace plat {
class FontFace;
}

// The logical font description a TrueType font keeps.
struct TTLogFont {
    int32_t height = 0;  // pixels of the character cell
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 400;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 7;
    uint8_t clipPrecision = 0x20;
    uint8_t quality = 1;
    uint8_t pitchAndFamily = 6;
    char face[32] = {};
    bool operator==(const TTLogFont& other) const;
};

class TTFont : public MorvelFont {
public:
    static constexpr int32_t kDpi = 96;
    static constexpr int32_t kUnitsPerPoint = 35278;  // 2540000 / 72, rounded

    TTFont();
    ~TTFont() override;

    void SetName(const char* face) override;
    int32_t GetStrokeWidth() const override { return height / 16; }
    void SetStrokeWidth(int32_t width) override;
    bool Read(FileObj& stream) override;
    bool Write(FileObj& stream) const override;
    bool Select(const char* face, int32_t family, int32_t height, int32_t strokeWidth,
                int16_t weight, uint8_t italic) override;
    MorvelFont* Clone() const override;
    bool Measure(const char* text, TextExtent& extent) override;
    bool IsEqual(const MorvelFont& other) const override;
    bool Draw(APort* port, const char* text, const GenRect& box, uint32_t colour, int32_t angle,
              bool mirror, bool transparent) override;
    uint8_t GetRecordType() const override { return 89; }

    // A new nominal height: the stroke width and the logical font follow.
    void SetHeight(int32_t newHeight);
    bool SetLogFontBytes(uint8_t charSet, uint8_t outPrecision, uint8_t clipPrecision,
                         uint8_t quality, uint8_t pitchAndFamily);
    const TTLogFont* GetLogFont() const { return logFont_.get(); }
    // The face the system draws this font with ("Arial" gives its metric-compatible face).
    std::shared_ptr<plat::FontFace> GetFace() const;
    // The face's ascent over its cell height (ascent and descent) as the screen measures it;
    // 0 when the face cannot be measured.
    double AscentRatio() const;
    // Width in pixels and line count of the text with a cell of the given height.
    void MeasurePixels(const char* text, double cellHeight, double& width, int32_t& lines) const;

protected:
    uint32_t KindKeyword() const override { return 10496; }
    bool WriteTextExtras(ReportWriter* writer) const override;

private:
    void BuildLogFont();

    std::unique_ptr<TTLogFont> logFont_;
    // Last measurement.
    TTLogFont cachedLogFont_;
    std::string cachedText_;
    TextExtent cachedExtent_;
    bool cached_ = false;
};
