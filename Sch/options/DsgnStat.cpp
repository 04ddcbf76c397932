// The statistics page.
#define ZASSERT_SOURCE "Sch/DsgnStat"
#include "Sch/options/DsgnStat.h"

#include <string>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "gen/Assert.h"

namespace {

// Gathers the figures of the design statistics page from the current design and writes them into
// the page's controls. Opening the page runs Count, which takes sheets from the sheet manager's
// layers, components and nets from the net manager, and pins from a walk through each layer's
// locator. Nothing is kept between calls, so the figures are those of the moment the page opens.
// Pins are counted on layers of any number, while a layer numbered 0 does not count as a sheet.
int32_t CountPins(SheetMgr& sheets) {
    static const int32_t kSymbolKinds[] = {ObjKind::kSymbol, 0};
    int32_t pins = 0;
    for (const Layer* layer : sheets.GetLayers()) {
        if (layer == nullptr || layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter walk(layer->GetLocator());
        for (DrawObj* obj = walk.StartAll(kSymbolKinds); obj != nullptr; obj = walk.Next()) {
            const auto* symbol = dynamic_cast<const Symbol*>(obj);
            if (symbol != nullptr && symbol->HasPinArray()) {
                pins += static_cast<int32_t>(symbol->Pins().size());
            }
        }
    }
    return pins;
}

}  // namespace

DesignStatisticsPage::DesignStatisticsPage(MorvelPropertySheet* sheet) : MorvelPropertyPage(sheet) {
    SchDesign* design = CurrentSchDesign();
    ZASSERT(design != nullptr && design->GetSheetMgr() != nullptr);
}

DesignStatisticsPage::Counts DesignStatisticsPage::Count(SchDesign& design) {
    Counts counts;
    SheetMgr* sheets = design.GetSheetMgr();
    SchNetMgr* nets = design.GetSchNetMgr();
    if (sheets == nullptr || nets == nullptr) {
        ZASSERT_FAILED();
        return counts;
    }
    for (const Layer* layer : sheets->GetLayers()) {
        // Number 0 is not a sheet: layers numbered 0, 1 and 2 give a count of two.
        if (layer != nullptr && layer->GetNumber() != 0) {
            ++counts.sheets;
        }
    }
    counts.components = nets->CountComponents();
    counts.pins = CountPins(*sheets);
    counts.nets = nets->CountMembers();
    return counts;
}

bool DesignStatisticsPage::OnInitPage() {
    SchDesign* design = CurrentSchDesign();
    if (design == nullptr || GetConfigMgr() == nullptr) {
        // This path returns true like the normal one, but fills none of the fields.
        ZASSERT_FAILED();
        return true;
    }
    BeginWaitCursor();
    const Counts counts = Count(*design);
    SetItemInt(kSheets, counts.sheets, true);
    SetItemInt(kComponents, counts.components, true);
    SetItemInt(kPins, counts.pins, true);
    const int32_t unit = GetConfigMgr()->m_nDisplayUnits;
    const std::string width = UnitsToCString(design->workspaceWidth, unit, true);
    const std::string height = UnitsToCString(design->workspaceHeight, unit, true);
    // An empty text from either conversion leaves the field untouched, so half a size such as " x
    // 10" is not shown.
    if (!width.empty() && !height.empty()) {
        SetItemText(kWorkspaceSize, (width + " x " + height).c_str());
    }
    SetItemInt(kNets, counts.nets, true);
    EndWaitCursor();
    return true;
}
