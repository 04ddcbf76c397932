// The schematic's design information sheet: the shared sheet's general, fields and attributes
// pages, then the statistics page.
#pragma once

#include "cmn/optiondialogs/DesignInfoSheet.h"

class SchDesignInfoSheet : public DesignInfoSheet {
public:
    static constexpr uint32_t kStatisticsTab = 19077;
    static constexpr uint32_t kCommandId = 32776;

    explicit SchDesignInfoSheet(Design* design, plat::Window* parent = nullptr)
        : DesignInfoSheet(design, kStatisticsPage, parent) {}

protected:
    bool OnInitControls() override;
};
