// The schematic's design rules sheet: the default rules, net class, schematic net and
// class-to-class pages, each one that could be made.
#pragma once

#include "cmn/rulesdialogs/Desrulps.h"

class SchDesignRulesSheet : public DesignRulesSheet {
public:
    static constexpr uint32_t kCommandId = 32851;
    static constexpr uint32_t kDefaultRulesPageId = 203;
    static constexpr uint32_t kNetClassPageId = 209;
    static constexpr uint32_t kNetPageId = 251;
    static constexpr uint32_t kClassPairPageId = 350;

    explicit SchDesignRulesSheet(plat::Window* parent = nullptr)
        : DesignRulesSheet(kTemplateId, parent) {}

protected:
    bool OnInitControls() override;
};
