// The page of the board options sheet: cross-probing, the display unit, the auto-pan share
// and zoom factor of the working configuration, and the three swells shown as lengths.
#pragma once

#include <cstdint>

#include "cmn/dialogs/MorvelPropertyPage.h"

class PcbConfigMgr;
class PcbOptionsSheet;

class GeneralOptionsPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 635;
    static constexpr uint32_t kCrossProbe = 2999;
    static constexpr uint32_t kUnitMilRadio = 2617;
    static constexpr uint32_t kUnitMmRadio = 2618;
    static constexpr uint32_t kAutoPan = 2197;
    static constexpr uint32_t kZoomFactor = 2254;
    static constexpr uint32_t kPlaneSwell = 2212;
    static constexpr uint32_t kMaskSwell = 2236;
    static constexpr uint32_t kPasteShrink = 2199;
    static constexpr uint32_t kOnlineBlock = 2956;
    static constexpr uint32_t kMsgNotInteger = 5025;
    static constexpr uint32_t kMsgNotPercentage = 5131;
    static constexpr uint32_t kMsgBadZoomFactor = 5026;

    GeneralOptionsPage(PcbOptionsSheet* sheet, PcbConfigMgr& working);

    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    bool OnLeavePage() override;

private:
    // The message about the edit, which takes the focus; false.
    bool Refuse(uint32_t messageId, uint32_t editId);

    PcbOptionsSheet* owner_;
    PcbConfigMgr& working_;
};
