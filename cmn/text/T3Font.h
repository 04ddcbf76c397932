// The stroke font: draws text as polylines from the strokes of a loaded stroke font file, and
// measures it in the same arithmetic so that the text box and the strokes agree.
#pragma once

#include "cmn/text/MorvFont.h"

class StrokeFontData;

class Morvel3Font : public MorvelFont {
public:
    Morvel3Font();

    void SetName(const char* face) override;
    bool Select(const char* face, int32_t family, int32_t height, int32_t strokeWidth,
                int16_t weight, uint8_t italic) override;
    MorvelFont* Clone() const override;
    bool Measure(const char* text, TextExtent& extent) override;
    bool IsEqual(const MorvelFont& other) const override;
    bool Draw(APort* port, const char* text, const GenRect& box, uint32_t colour, int32_t angle,
              bool mirror, bool transparent) override;
    uint8_t GetRecordType() const override { return 41; }

    // The loaded data of the face, or null.
    StrokeFontData* GetFontData() const;

    // Faces already warned about; a missing face warns once per program run.
    static void ResetFallbackWarnings();
};

// trunc(a × b ÷ c) without overflow; 0 when c is 0.
int32_t MulDivTrunc(int64_t a, int64_t b, int64_t c);
