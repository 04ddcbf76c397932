// A named print job of a board: the printed layers in their order, scale, rotation and
// mirroring, which kinds of objects take part, the area printed and the display switches,
// with record 38 and the output item records behind it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Pcb/cam/OputItem.h"
#include "cmn/geometry/AppRect.h"

class PrintItem : public OutputItem {
public:
    static constexpr uint8_t kRecordType = 38;
    // Option bits of the output item that printing reads.
    static constexpr int32_t kSelected = 0;
    static constexpr int32_t kMirror = 1;
    static constexpr int32_t kPads = 2;
    static constexpr int32_t kVias = 3;
    static constexpr int32_t kHoles = 4;
    static constexpr int32_t kRefDes = 5;
    static constexpr int32_t kTypes = 6;
    static constexpr int32_t kValues = 7;
    static constexpr int32_t kDrillDrawing = 8;
    static constexpr int32_t kKeepouts = 9;
    static constexpr int32_t kConnections = 10;
    static constexpr int32_t kSkipShapeless = 11;
    static constexpr int32_t kTitleSheets = 12;
    static constexpr int32_t kTestPoints = 13;
    // The scale's range, and the factors' upper bound (they must be above 0).
    static constexpr double kMinScale = 0.1;
    static constexpr double kMaxScale = 20.0;
    static constexpr double kMaxFactor = 2.0;
    static constexpr uint32_t kStrMacroItem = 7769;
    // Layer flags of the older and of the newer record forms.
    static constexpr int32_t kOldLayerFlags = 99;
    static constexpr int32_t kLayerFlags = 999;
    static constexpr int32_t kLayerBits = 1000;

    PrintItem();
    ~PrintItem() override;

    // Record 38 is the current record, none of it read; an optional draw-order block and the
    // output item records follow. A scale outside 0.1 to 20 or a factor outside (0, 2] is
    // refused: printing divides by the scale.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // Into an item whose option bits are allocated; the base copy's result.
    bool CopyTo(PrintItem& target);

    // The list, first cut to the layers the current board has.
    void GetLayerList(std::vector<int32_t>& out);
    // A new set of 1000 bits with the item's layers; null when it cannot be made.
    std::unique_ptr<BitArray> GetLayerBits();
    bool HasLayer(int32_t layer);
    // On appends the number unless it is there; off removes it. No check against the board.
    void SetLayer(int32_t layer, bool on);
    // Every set bit from 1 up, in ascending order (bit 0 is never a layer).
    void SetLayersFromBits(const BitArray& bits);
    void SetLayerList(const std::vector<int32_t>& layers);
    // Keeps the numbers whose layer the current board has, in their order.
    void ValidateLayers();
    // One macro line while macros are recorded.
    void WriteMacro();
    // The list as it stands, unchecked.
    const std::vector<int32_t>& RawLayers() const { return layers; }

    uint8_t rotate = 0;
    uint8_t outlineDisplay = 0;
    uint8_t textDisplay = 0;
    uint8_t printCutouts = 0;
    uint8_t printGluePoints = 0;
    uint8_t printPickPoints = 0;
    double scale = 1.0;
    double factorX = 1.0;
    double factorY = 1.0;
    uint8_t fitToPage = 0;
    uint8_t wholeExtents = 1;
    // All zero means no region.
    AppRect region;

private:
    bool ReadLayerFlags(FileObj* stream, int32_t count);
    bool ReadLayerOrder(FileObj* stream);

    std::vector<int32_t> layers;
};
