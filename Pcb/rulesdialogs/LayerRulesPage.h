// The layers page of the board design rules sheet: for every signal and plane layer its six
// pair clearances, its own or the design's default clearance. The page only shows them: the
// template's edit fields and buttons are hidden.
#pragma once

#include <array>
#include <cstdint>

#include "cmn/dialogs/MorvelPropertyPage.h"

class LayerRulesPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 622;
    static constexpr uint32_t kList = 2281;
    // The edit fields of the six value columns, their labels and the command buttons.
    static constexpr std::array<uint32_t, 6> kEdits = {2115, 2114, 2113, 2118, 2117, 2119};
    static constexpr std::array<uint32_t, 6> kLabels = {3536, 3537, 3538, 3539, 3540, 3541};
    static constexpr std::array<uint32_t, 5> kButtons = {2366, 2368, 2367, 2364, 2365};

    // The sheet is required.
    explicit LayerRulesPage(MorvelPropertySheet* sheet);

    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void AddColumns();
    void FillList();
};
