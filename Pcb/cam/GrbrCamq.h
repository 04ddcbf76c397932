// An entry of a CAM output queue (Gerber or NC drill): an output item with the set of layer
// numbers the job plots, its record and text form.
#pragma once

#include <cstdint>

#include "Pcb/cam/OputItem.h"
#include "gen/BitArray.h"

class CamQueueEntry : public OutputItem {
public:
    static constexpr uint8_t kRecordType = 52;
    static constexpr int32_t kLayerBits = 1000;
    // The name written in the text form is cut to this length.
    static constexpr int32_t kMaxTextName = 119;

    CamQueueEntry();
    ~CamQueueEntry() override;

    // The layer set and the item's flags; every reader calls it before Read.
    bool Init();
    // Record 52 is the current record, none of it read; the layer set and the item follow.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    bool WriteText(ReportWriter* writer) override;

    BitArray& GetLayers() { return layers; }
    const BitArray& GetLayers() const { return layers; }

private:
    BitArray layers{kLayerBits};
};
