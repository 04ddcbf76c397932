// The dimension dialog: the settings of one or more selected board dimensions, shown from
// their properties template. The viewers only show them: nothing can be edited and every way
// out ends the dialog with 0.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class PcbDimension;

class DimensionDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 419;
    static constexpr uint32_t kKindName = 2107;
    static constexpr uint32_t kLayer = 2105;
    static constexpr uint32_t kPrecision = 2106;
    static constexpr uint32_t kDisplayUnits = 2109;
    static constexpr uint32_t kLeaderSize = 2108;
    static constexpr uint32_t kLeaderText = 3627;
    static constexpr uint32_t kLeaderTextLabel = 3628;
    static constexpr uint32_t kCenterMarkExtension = 2104;
    static constexpr uint32_t kArrowLength = 3312;
    static constexpr uint32_t kArrowWidth = 3313;
    static constexpr uint32_t kPlusTolerance = 3307;
    static constexpr uint32_t kMinusTolerance = 3309;
    static constexpr uint32_t kShowTolerance = 3310;
    static constexpr uint32_t kShowUnits = 3311;
    static constexpr uint32_t kSuppressLeading = 3495;
    static constexpr uint32_t kSuppressTrailing = 3515;
    static constexpr uint32_t kAssociative = 3314;
    static constexpr uint32_t kDiameterSymbol = 3315;
    static constexpr uint32_t kPoints = 2279;
    static constexpr uint32_t kTextStyleName = 2744;
    static constexpr uint32_t kTextStyleLabel = 2259;
    static constexpr uint32_t kTextStyleButton = 2359;
    static constexpr uint32_t kLineWidth = 2743;
    static constexpr uint32_t kLineWidthButton = 2358;
    // The layer set whose layers carry dimensions.
    static constexpr int32_t kDimensionLayerSet = 3;

    // The template stays the caller's.
    DimensionDlg(PcbDimension* dimension, plat::Window* parent);
    ~DimensionDlg() override;

    // The unit code that formats the tolerances of a display-units value (-1: mixed).
    static int32_t PrimaryUnit(int32_t displayUnits);

    void FillLayers();
    void FillPoints();

    int32_t textStyleIndex = -1;
    int32_t lineWidth;
    int32_t arrowLength = 0;
    int32_t arrowWidth = 0;
    int32_t primaryUnit = 0;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void ShowTextStyleName();
    bool TextStyleShowsTrueType() const;
    void LockDown();

    PcbDimension* template_;
};
