// The layer stack-up diagram: a label per shown entry of the board's layer stack, drawn with
// a bar each (style 2) or one cross-section of the whole stack with leaders to the labels,
// under them the title with a legend of the columns that have values, and the caption.
#pragma once

#include <cstdint>

#include "cmn/docobjects/Diagram.h"

class StackUpDg : public Diagram {
public:
    static constexpr uint8_t kRecordType = 112;
    static constexpr int32_t kBarsStyle = 2;

    StackUpDg();
    ~StackUpDg() override;

    DrawObj* Clone() const override;
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // The picture is not used: the drawing comes from the layer stack.
    bool Regenerate(const DrawMetaFile* picture) override;
    bool BuildDrawing();
    // The prototype in the board's diagram dialog; null in the viewers.
    DrawObj* EditProperties(bool fromSelection, MorvelCollection* selection,
                            int32_t flags) override;

    // The horizontal and vertical steps of the drawing: 100 mil each.
    const int32_t horizontalUnit = 254000;
    const int32_t verticalUnit = 254000;
};
