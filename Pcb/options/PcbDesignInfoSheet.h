// The board's design information sheet: the shared sheet with the board statistics page after
// its own pages.
#pragma once

#include "cmn/optiondialogs/DesignInfoSheet.h"

class PcbDesignInfoSheet : public DesignInfoSheet {
public:
    static constexpr uint32_t kStatisticsTab = 19077;

    explicit PcbDesignInfoSheet(Design* design, plat::Window* parent = nullptr)
        : DesignInfoSheet(design, kNoPage, parent) {}

protected:
    bool OnInitControls() override;
};
