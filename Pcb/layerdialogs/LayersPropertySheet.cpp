// The layers sheet's five pages.
#include "Pcb/layerdialogs/LayersPropertySheet.h"

#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrillSymbolConfigPage.h"
#include "Pcb/layerdialogs/LayerPairsPage.h"
#include "Pcb/layerdialogs/LayerSetPropertyPage.h"
#include "Pcb/layerdialogs/LayersDataPage.h"
#include "Pcb/layerdialogs/LayersPropertyPage.h"
#include "cmn/shell/WinUtil.h"

namespace {

// The template names the first four tabs.
constexpr uint32_t kDrillSymbolsTab = 21693;

}  // namespace

// Fills the layers sheet when its controls are set up. The page area comes first, then the pages
// in tab order, and the base class finishes the set-up once they are all in place.
LayersPropertySheet::LayersPropertySheet(plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent) {}

bool LayersPropertySheet::OnInitControls() {
    InitPageArea(kTabControlId, kPageAreaId);
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    // Two of the pages are built on this manager, so without one the sheet stops before any page
    // is added.
    if (layers == nullptr) {
        return false;
    }
    AddPage(LayersPropertyPage::kTemplateId, std::make_unique<LayersPropertyPage>(this));
    AddPage(LayerSetPropertyPage::kTemplateId, std::make_unique<LayerSetPropertyPage>(this));
    AddPage(LayerPairsPage::kTemplateId, std::make_unique<LayerPairsPage>(layers, this));
    AddPage(LayersDataPage::kTemplateId, std::make_unique<LayersDataPage>(layers, this));
    // The fifth tab has no text in the template, so its text is loaded and added just ahead of its
    // page.
    AddTabText(LoadResString(kDrillSymbolsTab));
    AddPage(DrillSymbolConfigPage::kTemplate, std::make_unique<DrillSymbolConfigPage>(this));
    return MorvelPropertySheet::OnInitControls();
}
