// The pin dialog (template 616): a pin's length with its presets, pin number, name, stored
// text, the two display switches, the four style fields and the text styles of its designator
// and name. It shows either the merged pins of the selection or the environment's pin for new
// pins. The viewer only shows them: every value control is read-only or disabled, and Close
// and OK both end it with 0.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class Pin;

class ModifyPinDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 616;
    static constexpr uint32_t kLength100 = 4263;
    static constexpr uint32_t kLength300 = 4264;
    static constexpr uint32_t kLength500 = 4265;
    static constexpr uint32_t kLengthOther = 4266;
    static constexpr uint32_t kLength = 4031;
    static constexpr uint32_t kNumber = 4030;
    static constexpr uint32_t kName = 4592;
    static constexpr uint32_t kStoredText = 4660;
    static constexpr uint32_t kShowName = 4438;
    static constexpr uint32_t kShowDesignator = 4437;
    static constexpr uint32_t kOutsideStyle = 4002;
    static constexpr uint32_t kOutsideEdgeStyle = 4003;
    static constexpr uint32_t kInsideStyle = 4000;
    static constexpr uint32_t kInsideEdgeStyle = 4001;
    static constexpr uint32_t kNameStyle = 4561;
    static constexpr uint32_t kDesignatorStyle = 4562;
    static constexpr uint32_t kStyleLabel = 4558;
    static constexpr uint32_t kTextStyleButton = 4563;
    static constexpr uint32_t kSelectionCaption = 2530;
    static constexpr uint32_t kDefaultsCaption = 2531;
    static constexpr uint32_t kDifferingText = 55784;

    // The pin stays the caller's (null is an internal error). With selection the pin is the
    // merged prototype of the selected pins, else the environment's pin for new pins.
    ModifyPinDlg(Pin* pin, bool selection, plat::Window* parent);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void ShowLength();
    void ShowDisplay();
    void ShowStyles();
    void ShowTexts();
    void ShowTextStyles();
    void MakeReadOnly();

    Pin* pin_;
    bool selection_;
};
