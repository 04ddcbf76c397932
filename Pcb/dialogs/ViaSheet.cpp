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
#include "cmn/database/Design.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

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
    if (!selection) {
        for (const uint32_t id : {3126u, 2887u, 2889u, 2248u, 2249u, 2886u, 2890u, 2884u, 2891u,
                                  2892u, 2888u, 2546u}) {
            EnableItem(id, false);
        }
        return;
    }
    if (via->location.x != -1) {
        SetItemText(kX, DialogLengthText(via->location.x, false).c_str());
    }
    if (via->location.y != -1) {
        SetItemText(kY, DialogLengthText(via->location.y, false).c_str());
    }
    padviapage::ShowDrillTool(*this, kStyle, kDrillTool, ViaStyles());
    if (via->rotation != -1) {
        char angle[32] = {};
        AngleToText(angle, via->rotation, sizeof angle, false);
        SetItemText(kRotation, angle);
    }
    CheckButton(kFlipped, via->IsFlipped());
    EnableItem(kFlipped, false);
    SetItemText(kNetName, netPage != nullptr ? netPage->GetNetName().c_str() : "");
    ZASSERT(via->GetNetIndex() >= 0);
    if (via->GetNetIndex() != 0) {
        EnableItem(kX, false);
        EnableItem(kY, false);
    }
}

bool ViaPropertyPage::OnInitPage() {
    if (via == nullptr) {
        return false;
    }
    padviapage::FillStyleList(*this, kStyle, ViaStyles());
    LoadValues();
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
    if (!padviapage::ApplyStyle(*this, kStyle, ViaStyles(), *via)) {
        return false;
    }
    padviapage::ApplyFixed(*this, kFixed, *via);
    return padviapage::ApplyLocation(*this, kX, kY, GetSheet(), *via);
}

bool ViaPropertyPage::OnControlCommand(uint32_t id, int32_t, int64_t) {
    if (id == kStyle) {
        padviapage::ShowDrillTool(*this, kStyle, kDrillTool, ViaStyles());
        return true;
    }
    return id == 1 || id == 2;
}

ViaPropertySheet::ViaPropertySheet(PadVia* via, bool selection, plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent), via(via), selection(selection) {
    ZASSERT(via != nullptr);
}

ViaPropertyPage* ViaPropertySheet::GetViaPage() const {
    return static_cast<ViaPropertyPage*>(GetPage(0));
}

PcbNetPropertyPage* ViaPropertySheet::GetNetPage() const {
    return static_cast<PcbNetPropertyPage*>(GetPage(1));
}

bool ViaPropertySheet::OnInitControls() {
    if (via == nullptr) {
        return false;
    }
    InitPageArea(kTabControlId, kPageAreaId);
    Net* net = nullptr;
    if (selection && via->GetNetIndex() != 0 && CurrentDesign != nullptr &&
        CurrentDesign->netMgr != nullptr) {
        net = CurrentDesign->netMgr->GetNet(via->GetNetIndex());
    }
    auto viaPage = std::make_unique<ViaPropertyPage>(this, via, selection);
    auto netPage = std::make_unique<PcbNetPropertyPage>(this, net, false);
    netPage->LoadNetName();
    viaPage->SetNetPage(netPage.get());
    if (!AddPage(ViaPropertyPage::kTemplateId, std::move(viaPage)) ||
        !AddPage(PcbNetPropertyPage::kTemplateId, std::move(netPage))) {
        ErrorBox(kButtonsOk, kCannotOpen, this);
        return false;
    }
    if (net == nullptr) {
        DisableTab(1);
    }
    const bool ok = MorvelPropertySheet::OnInitControls();
    ShowCloseButtonOnly();
    return ok;
}
