// The pattern property sheet: the pattern page, the pads, component, component pins, attribute
// and graphics pages over one pattern or the combined pattern of several. It only shows: OK
// is hidden and Cancel closes it.
#pragma once

#include <vector>

#include "cmn/dialogs/MorvelPropertySheet.h"

class Pattern;

class PatternPropertySheet : public MorvelPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 513;
    static constexpr uint32_t kTabControl = 998;
    static constexpr uint32_t kPageArea = 999;
    static constexpr int32_t kPadsTab = 1;
    static constexpr int32_t kComponentTab = 2;
    static constexpr int32_t kPinsTab = 3;

    // The first pattern is shown (the combined pattern for a multiple selection).
    PatternPropertySheet(std::vector<Pattern*> patterns, bool single, plat::Window* parent);

protected:
    bool OnInitControls() override;

private:
    std::vector<Pattern*> patterns_;
    bool single_;
};
