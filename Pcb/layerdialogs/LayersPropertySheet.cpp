// The layers sheet's pages. The layer sets, mirror pairs, stack-up and drill-symbol pages come
// with the layer sets, the stack-up list and the drill symbols.
#include "Pcb/layerdialogs/LayersPropertySheet.h"

#include <memory>

#include "cmn/shell/WinUtil.h"

#include "Pcb/layerdialogs/LayerSetPropertyPage.h"
#include "Pcb/layerdialogs/LayerSetSource.h"
#include "Pcb/layerdialogs/LayersPropertyPage.h"

namespace {

constexpr uint32_t kSetsTab = 21694;

}  // namespace

LayersPropertySheet::LayersPropertySheet(plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent) {}

bool LayersPropertySheet::OnInitControls() {
    InitPageArea(998, 999);
    AddPage(LayersPropertyPage::kTemplateId, std::make_unique<LayersPropertyPage>(this));
    if (LayerSetSource* sets = CurrentLayerSets()) {
        AddPage(LayerSetPropertyPage::kTemplateId,
                std::make_unique<LayerSetPropertyPage>(this, *sets));
        AddTabText(LoadResString(kSetsTab));
    }
    return MorvelPropertySheet::OnInitControls();
}
