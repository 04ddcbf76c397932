// The mouse page (template 246) of the preferences sheet: whether Ctrl and Shift swap their
// roles in the views, configuration flag 2, and the pixel tolerance within which a mouse
// movement is still a click. The values go into the configuration when the sheet closes, by
// OK or by Cancel alike.
#pragma once

#include <cstdint>

#include "cmn/dialogs/MorvelPropertyPage.h"

class MousePage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 246;
    static constexpr uint32_t kSwapOff = 1258;
    static constexpr uint32_t kSwapOn = 1259;
    static constexpr uint32_t kFlag2Check = 1433;
    static constexpr uint32_t kToleranceEdit = 1066;
    // Configuration entries: flags 1 and 2, integer 1.
    static constexpr int32_t kSwapFlag = 1;
    static constexpr int32_t kSecondFlag = 2;
    static constexpr int32_t kToleranceInteger = 1;

    explicit MousePage(MorvelPropertySheet* sheet);

    bool OnInitPage() override;
    bool OnLeavePage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

    bool SwapFlag() const { return swap_ != 0; }
    bool SecondFlag() const { return second_ != 0; }
    int32_t Tolerance() const { return tolerance_; }

private:
    void ReadControls();
    void StoreValues() const;

    uint8_t swap_ = 0;
    uint8_t second_ = 0;
    int32_t tolerance_ = 0;
};
