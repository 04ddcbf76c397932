// The graphics page of the pattern sheet: the pattern's graphics and which one each orientation
// uses. It handles no commands and stores nothing.
#pragma once

#include <vector>

#include "cmn/dialogs/MorvelPropertyPage.h"

class Pattern;

class PatternGraphicsPropertyPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 650;
    static constexpr uint32_t kGraphics = 3542;
    static constexpr uint32_t kOffset = 3543;
    static constexpr uint32_t kCurrent = 3554;
    static constexpr uint32_t kDefault = 3555;
    static constexpr uint32_t kFirstOrientation = 3546;
    static constexpr uint32_t kFollowsOrientation = 3571;

    PatternGraphicsPropertyPage(MorvelPropertySheet* sheet, const std::vector<Pattern*>& patterns,
                                bool single)
        : MorvelPropertyPage(sheet), patterns_(patterns), single_(single) {}

    bool OnInitPage() override;

private:
    const std::vector<Pattern*>& patterns_;
    bool single_;
};
