// The pattern property sheet.
#include "Pcb/dialogs/PattPsht.h"

#include <memory>

#include "Pcb/dialogs/PatternGraphicsPropPage.h"
#include "Pcb/dialogs/PattPsPg.h"
#include "Pcb/dialogs/PcbCmpPg.h"
#include "Pcb/dialogs/PtPdPsPg.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/AttrsPg.h"
#include "gen/Assert.h"

// Builds a tabbed sheet over a list of patterns. The constructor takes the list into the sheet,
// and the pages made at initialisation are handed that member, so it must outlive them.
// Initialisation adds the pages first, then disables tabs by position from the state of the first
// pattern, and finally runs the base initialisation.
PatternPropertySheet::PatternPropertySheet(std::vector<Pattern*> patterns, bool single,
                                           plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent), patterns_(std::move(patterns)), single_(single) {
    ZASSERT(!patterns_.empty());
}

bool PatternPropertySheet::OnInitControls() {
    Pattern* p = patterns_.empty() ? nullptr : patterns_[0];
    // An empty list or a null first entry fails the initialisation before any page is made.
    if (p == nullptr) {
        return false;
    }
    InitPageArea(kTabControl, kPageArea);
    // The order of these calls fixes the tab positions: kPadsTab, kComponentTab and kPinsTab (1,
    // 2, 3) name the second, third and fourth page.
    AddPage(PatternPropertyPage::kTemplateId,
            std::make_unique<PatternPropertyPage>(this, patterns_, single_));
    AddPage(PatternPadPropertyPage::kTemplateId,
            std::make_unique<PatternPadPropertyPage>(this, patterns_, single_));
    AddPage(ComponentPage::kTemplateId, std::make_unique<PcbComponentPage>(this, patterns_));
    AddPage(ComponentPinPage::kTemplateId, std::make_unique<PcbComponentPinPage>(this, patterns_));
    AddPage(AttrPropertyPage::kTemplateId,
            std::make_unique<AttrPropertyPage>(this, p->GetAttrMgr(), AttrPageOptions{1, 1, 1, 0},
                                               p->GetCurrentGraphicsName()));
    AddPage(PatternGraphicsPropertyPage::kTemplateId,
            std::make_unique<PatternGraphicsPropertyPage>(this, patterns_, single_));
    const bool noComponent = p->GetComponentIndex() == -1 || p->GetComponent() == nullptr;
    if (!single_ || p->GetCurrentGraphicsName().empty() || p->GetGraphicsCount() == 0 ||
        noComponent) {
        for (const int32_t tab : {kPadsTab, kComponentTab, kPinsTab}) {
            DisableTab(tab);
        }
    }
    // A single pattern with a component can still lack pads, so this tab has its own test.
    if (p->GetCurrentGraphics() == nullptr || p->GetPadCount() == 0) {
        DisableTab(kPadsTab);
    }
    ShowCloseButtonOnly();
    return MorvelPropertySheet::OnInitControls();
}
