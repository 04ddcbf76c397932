// The board design rules sheet (template 517): the default rules, the layers, the rooms, and
// the board's net class, net and class pair pages. Each page's tab is enabled by its flag.
#pragma once

#include "cmn/rulesdialogs/Desrulps.h"

class PcbDesignRulesSheet : public DesignRulesSheet {
public:
    static constexpr uint32_t kBoardTemplateId = 517;

    explicit PcbDesignRulesSheet(plat::Window* parent = nullptr)
        : DesignRulesSheet(kBoardTemplateId, parent) {}

protected:
    bool OnInitControls() override;
};
