// The simple pad and via style dialog: one style that the simple form can show (the same
// shape on every copper layer, or a surface pad of one side), from a private copy of the
// style. The viewer only shows it: every editing control is read-only or disabled.
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/dialogs/ADialog.h"

class PadViaStyle;

class PadViaStyleSimpleDlg : public ADialog {
public:
    static constexpr uint32_t kPadTemplate = 510;
    static constexpr uint32_t kViaTemplate = 564;
    // Controls.
    static constexpr uint32_t kName = 2782;
    static constexpr uint32_t kHole = 2191;
    static constexpr uint32_t kHoleLabel = 2779;
    static constexpr uint32_t kPlated = 3275;
    static constexpr uint32_t kGlobalSwell = 3056;
    static constexpr uint32_t kLocalSwell = 2192;
    static constexpr uint32_t kLocalSwellLabel = 2781;
    static constexpr uint32_t kShape = 2040;
    static constexpr uint32_t kShapeLabel = 2783;
    static constexpr uint32_t kThrough = 2660;
    static constexpr uint32_t kTopOnly = 2661;
    static constexpr uint32_t kBottomOnly = 2662;
    static constexpr uint32_t kThermal = 2663;
    static constexpr uint32_t kDirect = 2664;
    static constexpr uint32_t kWidth = 2194;
    static constexpr uint32_t kWidthLabel = 2785;
    static constexpr uint32_t kHeight = 2190;
    static constexpr uint32_t kHeightLabel = 2778;

    // The style stays the caller's and is never changed.
    PadViaStyleSimpleDlg(uint32_t templateId, PadViaStyle* style, plat::Window* parent);
    ~PadViaStyleSimpleDlg() override;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    bool ShowStyle();

    PadViaStyle* style_;
    std::unique_ptr<PadViaStyle> copy_;
};

// Shared by both style dialogs: the style's fields that both show.
class PadStyleDialogParts {
public:
    // The shape name of a code: string 2487 + code.
    static constexpr uint32_t kFirstShapeName = 2487;
    static constexpr uint32_t kPadTitle = 2426;
    static constexpr uint32_t kViaTitle = 2427;
};

// The result of a style dialog that could not open (its copy or its controls failed).
inline constexpr int32_t kOpenFailed = -2;
