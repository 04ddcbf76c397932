// The statistics page of the schematic's design information sheet: sheets, components, pins
// of placed symbols, the workspace size and the number of nets, counted afresh each time the
// page is shown.
#pragma once

#include <cstdint>

#include "cmn/dialogs/MorvelPropertyPage.h"

class SchDesign;

class DesignStatisticsPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kPageId = 605;
    static constexpr uint32_t kComponents = 4378;
    static constexpr uint32_t kNets = 4379;
    static constexpr uint32_t kPins = 4380;
    static constexpr uint32_t kSheets = 4381;
    static constexpr uint32_t kWorkspaceSize = 4382;

    struct Counts {
        int32_t sheets = 0;
        int32_t components = 0;
        int32_t pins = 0;
        int32_t nets = 0;
    };
    // The counts of the design; a missing sheet, net or component manager is an internal error
    // and counts nothing.
    static Counts Count(SchDesign& design);

    // Without a sheet manager in the current design, an internal error.
    explicit DesignStatisticsPage(MorvelPropertySheet* sheet);

    bool OnInitPage() override;
};
