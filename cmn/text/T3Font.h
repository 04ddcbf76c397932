// The stroke font: draws text as polylines from the strokes of a loaded stroke font file, and
// measures it in the same arithmetic so that the text box and the strokes agree.
#pragma once

#include <cstdint>

#include "cmn/text/MorvFont.h"

class Morvel3FontMgr;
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

private:
    // The last look-up of the face: what the manager answered for the face's first eight
    // characters, kept while the same manager is current and no manager has changed.
    struct FoundData {
        const Morvel3FontMgr* mgr = nullptr;
        uint64_t stamp = 0;
        char key[9] = {};
        StrokeFontData* data = nullptr;
    };
    mutable FoundData found_;
};

// trunc(a × b ÷ c) without overflow; 0 when c is 0.
int32_t MulDivTrunc(int64_t a, int64_t b, int64_t c);

// Where drawing and stroking a stroke text agree, so that exported strokes lie where they are
// drawn. A text line starts at (x0, lineY), turned about the box corner (x0, y0) by the text's
// angle (tenths of a degree); coordinates saturate at the int32 ends.
void StrokeLineStart(int32_t x0, int32_t y0, int64_t lineY, int32_t angle, int32_t& x, int32_t& y);

// The points of a line's strokes turn about the line's start by the turn (tenths of a degree:
// quarter turns exact, other angles rounded half away from zero), then mirror about x = axis
// when asked.
class StrokeTurn {
public:
    StrokeTurn(int32_t turn, int32_t startX, int32_t startY, bool mirror, int32_t axis);
    void Apply(int32_t& x, int32_t& y) const;

private:
    int32_t turn_;
    int64_t startX_;
    int64_t startY_;
    bool mirror_;
    int64_t axis_;
    double cos_;
    double sin_;
};
