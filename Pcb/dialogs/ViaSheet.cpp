// The via sheet and its via page: the via's style, location, rotation, drill tool and net shown
// read-only; leaving the page takes back the style, fixed state and location.
#define ZASSERT_SOURCE "Pcb/ViaPage"
#include "Pcb/dialogs/ViaSheet.h"

#include <memory>
#include <string>

#include "Pcb/dialogs/PadViaPageItems.h"
#include "Pcb/dialogs/PcbNetPropertyPage.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

// Presents one via on a property page and stores its style, fixed state and location when the page
// is left. The sheet builds the page over its own via and hands it the net page, which the
// placement display needs. On opening, the style list is filled first and the via's values are
// selected in it afterwards. Most of the work goes through helpers in padviapage, with the style
// manager of the current design fetched anew for each call, or null when no design is open.
StyleMgr* ViaStyles() {
    PcbDesign* design = CurrentPcbDesign();
    return design != nullptr ? &design->GetViaStyles() : nullptr;
}

}  // namespace

ViaPropertyPage::ViaPropertyPage(MorvelPropertySheet* sheet, PadVia* via, bool selection)
    : MorvelPropertyPage(sheet), via(via), selection(selection) {
    ZASSERT(via != nullptr);
}

void ViaPropertyPage::LoadValues() {
    if (via->GetKind() != ObjKind::kVia) {
        ZASSERT_FAILED();
        return;
    }
    // The selection is cleared first, so a via without a style, or whose style is not found, shows
    // none.
    ComboSetCurSel(kStyle, -1);
    if (via->GetStyleIndex() != PadVia::kNoStyle) {
        StyleMgr* styles = ViaStyles();
        SetObj* style = styles != nullptr ? styles->GetByIndex(via->GetStyleIndex()) : nullptr;
        ZASSERT(style != nullptr);
        if (style != nullptr) {
            ComboSelectExact(kStyle, -1, style->GetNameString().c_str(), nullptr);
        }
    }
    padviapage::ShowFixed(*this, kFixed, *via);
    // The prototype has no placement to show, so these items, X, Y, rotation and drill tool among
    // them, are disabled and the fills below are skipped.
    if (!selection) {
        for (const uint32_t id : {3126u, 2887u, 2889u, 2248u, 2249u, 2886u, 2890u, 2884u, 2891u,
                                  2892u, 2888u, 2546u}) {
            EnableItem(id, false);
        }
        return;
    }
    padviapage::ShowDrillTool(*this, kStyle, kDrillTool, ViaStyles());
    padviapage::ShowPlacement(*this, {kX, kY, kRotation, kFlipped, kNetName}, *via, netPage);
}

bool ViaPropertyPage::OnInitPage() {
    if (via == nullptr) {
        return false;
    }
    // The list must hold the style names before LoadValues looks for the via's style among them.
    padviapage::FillStyleList(*this, kStyle, ViaStyles());
    LoadValues();
    padviapage::ShowCaption(*this, 0, selection ? kCaption : kPrototypeCaption);
    EditSetReadOnly(kX, true);
    EditSetReadOnly(kY, true);
    EnableItem(kFlipped, false);
    EnableItem(kStyle, false);
    EnableItem(kStyleButton, false);
    ShowItem(kStyleButton, false);
    EnableItem(kFixed, false);
    ShowItem(kFixed, false);
    return true;
}

bool ViaPropertyPage::OnLeavePage() {
    if (via == nullptr) {
        return true;
    }
    // The style goes first: if it is refused, the page reports false and neither the fixed state
    // nor the location has been written.
    if (!padviapage::ApplyStyle(*this, kStyle, ViaStyles(), *via)) {
        return false;
    }
    padviapage::ApplyFixed(*this, kFixed, *via);
    return padviapage::ApplyLocation(*this, kX, kY, GetSheet(), *via);
}

bool ViaPropertyPage::OnControlCommand(uint32_t id, int32_t, int64_t) {
    if (id == kStyle) {
        // The drill tool follows from the selected style, so it is shown again after a style
        // notification.
        padviapage::ShowDrillTool(*this, kStyle, kDrillTool, ViaStyles());
        return true;
    }
    if (id == kStyleButton) {
        padviapage::RunStyleDialog(*this, kStyle, kDrillTool, ViaStyles(), false);
        return true;
    }
    return id == 1 || id == 2;
}

ViaPropertySheet::ViaPropertySheet(PadVia* via, bool selection, plat::Window* parent)
    : PadViaPropertySheet(kTemplateId, via, selection, false, parent) {}

ViaPropertyPage* ViaPropertySheet::GetViaPage() const {
    // The unchecked cast relies on the page made by MakeObjectPage being at index 0.
    return static_cast<ViaPropertyPage*>(GetPage(0));
}

std::unique_ptr<MorvelPropertyPage> ViaPropertySheet::MakeObjectPage(PcbNetPropertyPage* netPage) {
    auto page = std::make_unique<ViaPropertyPage>(this, object, selection);
    // The page stores this pointer without owning it and passes it on when it loads its values, so
    // it is set before the page is handed over.
    page->SetNetPage(netPage);
    return page;
}
