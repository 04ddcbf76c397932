// The board design rules sheet.
#include "Pcb/rulesdialogs/PcbDesignRulesSheet.h"

#include <memory>

#include "Pcb/rulesdialogs/LayerRulesPage.h"
#include "Pcb/rulesdialogs/PcbNetRulesPg.h"
#include "cmn/rulesdialogs/DefaultRulesPage.h"
#include "cmn/rulesdialogs/RoomRulesPg.h"

// Builds the sheet's pages and then sets each tab from pageFlags. A flag is found by page index,
// which follows the order of the AddPage calls: flag 0 governs the default rules, flag 1 the
// layers and flag 5 the class pairs. Moving or inserting a page therefore means moving its flag
// too. The base class initialises last, with the pages in place.
bool PcbDesignRulesSheet::OnInitControls() {
    InitPageArea(kTabControlId, kPageAreaId);
    AddPage(DefaultRulesPage::kTemplateId, std::make_unique<DefaultRulesPage>(this, DesignRules()));
    AddPage(LayerRulesPage::kTemplateId, std::make_unique<LayerRulesPage>(this));
    AddPage(RoomRulesPage::kTemplateId, std::make_unique<RoomRulesPage>(this));
    AddPage(PcbNetClassRulesPage::kBoardTemplateId, std::make_unique<PcbNetClassRulesPage>(this));
    AddPage(PcbNetRulesPage::kBoardTemplateId, std::make_unique<PcbNetRulesPage>(this));
    AddPage(PcbClassToClassRulesPage::kBoardTemplateId,
            std::make_unique<PcbClassToClassRulesPage>(this));
    for (int32_t page = 0; page < GetPageCount(); ++page) {
        if (pageFlags[static_cast<size_t>(page)] != 0) {
            EnableTab(page);
        } else {
            DisableTab(page);
        }
    }
    return MorvelPropertySheet::OnInitControls();
}
