// The older Windows-font kind of a text style's stroke-font place: a face drawn with the
// device's plain text output, by default "Modern".
#pragma once

#include <memory>

#include "cmn/text/MorvFont.h"

// The logical font a Windows font is drawn with.
struct WinLogFont {
    int32_t height = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t charSet = 0;
    uint8_t quality = 2;
    uint8_t pitchAndFamily = 0x32;
    char face[32] = {};
};

class WinFont : public MorvelFont {
public:
    static constexpr int32_t kMeasureResolution = 96;

    // Kind 1 unless another kind is given; family 0, weight 400, no logical font.
    explicit WinFont(int32_t fontKind = kKindWindows);
    ~WinFont() override;

    void SetName(const char* face) override;
    bool Select(const char* face, int32_t family, int32_t height, int32_t strokeWidth,
                int16_t weight, uint8_t italic) override;
    MorvelFont* Clone() const override;
    bool Measure(const char* text, TextExtent& extent) override;
    // Every Windows font counts as equal to any other.
    bool IsEqual(const MorvelFont& other) const override { return true; }
    bool Draw(APort* port, const char* text, const GenRect& box, uint32_t colour, int32_t angle,
              bool mirror, bool transparent) override;
    uint8_t GetRecordType() const override { return 48; }

    const WinLogFont* GetLogFont() const { return logFont_.get(); }

private:
    void BuildLogFont(const char* face);

    std::unique_ptr<WinLogFont> logFont_;
};
