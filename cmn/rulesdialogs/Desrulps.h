// The design rules sheet: every rule of the current design on tabbed pages (the design-level
// rules, then those of net classes, nets and class pairs; the board sheet adds layers and
// rooms). It keeps a copy of the design-level rules from its opening, and when it ends it turns
// every difference into change events.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "cmn/dialogs/MorvelPropertySheet.h"

class AttrMgr;

class DesignRulesSheet : public MorvelPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 217;
    // The page flags the board sheet reads: 1 enables the page's tab.
    enum Page { kDefaultRules, kLayerRules, kRoomRules, kNetClassRules, kNetRules, kPairRules };

    // Takes the snapshot of the current design's rules.
    DesignRulesSheet(uint32_t templateId = kTemplateId, plat::Window* parent = nullptr);
    ~DesignRulesSheet() override;

    // For OK and Cancel alike: records the changes to the design-level rules, lets the
    // observers run and ends the dialog.
    void EndModal(int32_t result) override;

    std::array<uint8_t, 6> pageFlags{};

protected:
    bool OnInitControls() override;
    // The design-level rules; null (an internal error) without a design.
    static AttrMgr* DesignRules();

private:
    void RecordChanges();

    std::unique_ptr<AttrMgr> snapshot_;
};
