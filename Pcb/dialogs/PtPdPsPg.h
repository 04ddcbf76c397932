// The pads page of the pattern sheet: the pattern's pads by pin designator, with the details
// that the selected pads share. The list is the one input that stays live in the viewer.
#pragma once

#include <vector>

#include "cmn/dialogs/MorvelPropertyPage.h"

class Pattern;

class PatternPadPropertyPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 511;
    static constexpr uint32_t kGraphicsName = 3554;
    static constexpr uint32_t kPads = 2318;
    static constexpr uint32_t kName = 3478;
    static constexpr uint32_t kX = 2849;
    static constexpr uint32_t kY = 2851;
    static constexpr uint32_t kRotation = 2845;
    static constexpr uint32_t kNet = 2947;
    static constexpr uint32_t kStyle = 2062;
    static constexpr uint32_t kDrillTool = 2847;
    static constexpr uint32_t kFlipped = 3074;
    static constexpr uint32_t kSelectNone = 2505;
    static constexpr uint32_t kSelectAll = 2506;
    static constexpr uint32_t kApplyStyle = 2504;
    static constexpr uint32_t kStyleDialog = 2507;

    PatternPadPropertyPage(MorvelPropertySheet* sheet, const std::vector<Pattern*>& patterns,
                           bool single)
        : MorvelPropertyPage(sheet), patterns_(patterns), single_(single) {}

    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    bool OnLeavePage() override;

private:
    void ShowDetails();
    void ShowDrillTool();

    const std::vector<Pattern*>& patterns_;
    bool single_;
};
