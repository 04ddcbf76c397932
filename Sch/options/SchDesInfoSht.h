// The schematic's design information sheet: the shared sheet's general, fields and attributes
// pages, then the statistics page.
#pragma once

#include "cmn/optiondialogs/DesignInfoSheet.h"

class SchDesignInfoSheet : public DesignInfoSheet {
public:
    static constexpr uint32_t kStatisticsTab = 19077;
    static constexpr uint32_t kCommandId = 32776;

    // The shared sheet is asked for no first page of its own: the statistics tab it would
    // choose does not exist while it adds its pages, so the remembered tab decides.
    explicit SchDesignInfoSheet(Design* design, plat::Window* parent = nullptr)
        : DesignInfoSheet(design, kNoPage, parent) {}

protected:
    bool OnInitControls() override;
};
