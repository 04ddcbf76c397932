// The free pad sheet and its pad page: the pad's style, number, name, location, rotation,
// drill tool and net shown read-only; leaving the page checks what was typed.
#define ZASSERT_SOURCE "Pcb/FrPdPsPg"
#include "Pcb/dialogs/FrPdPsht.h"

#include <strings.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Pcb/dialogs/PadViaPageItems.h"
#include "Pcb/dialogs/PcbNetPropertyPage.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/database/Design.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

StyleMgr* PadStyles() {
    PcbDesign* design = CurrentPcbDesign();
    return design != nullptr ? &design->GetPadStyles() : nullptr;
}

}  // namespace

FreePadPropertyPage::FreePadPropertyPage(MorvelPropertySheet* sheet, PadVia* pad, bool selection,
                                         int32_t mode)
    : MorvelPropertyPage(sheet), pad(pad), selection(selection), mode(mode) {
    ZASSERT(pad != nullptr);
}

void FreePadPropertyPage::LoadValues() {
    if (pad->GetKind() != ObjKind::kPad) {
        ZASSERT_FAILED();
        return;
    }
    if (pad->padNumber != -1) {
        SetItemInt(kNumber, pad->padNumber, true);
    }
    if (pad->GetPadNameText() == "-1") {
        SetItemTextById(kName, kMixedName);
    } else {
        SetItemText(kName, pad->GetPadNameText().c_str());
    }
    ComboSetCurSel(kStyle, -1);
    StyleMgr* styles = PadStyles();
    if (pad->GetStyleIndex() != PadVia::kNoStyle) {
        SetObj* style = styles != nullptr ? styles->GetByIndex(pad->GetStyleIndex()) : nullptr;
        if (style == nullptr) {
            pad->SetStyleIndex(PadVia::kNoStyle);
        } else {
            ComboSelectExact(kStyle, -1, style->GetNameString().c_str(), nullptr);
        }
    }
    padviapage::ShowFixed(*this, kFixed, *pad);
    if (pad->ownerPattern != nullptr || mode == 1) {
        ShowItem(kFixed, false);
        EnableItem(kFixed, false);
    }
    if (!selection || mode == 1) {
        for (const uint32_t id : {2982u, 2752u, 2754u, 3474u, 2134u, 2135u, 2750u, 2755u, 3473u,
                                  2748u, 3475u, 2756u, 2757u, 2753u}) {
            EnableItem(id, false);
        }
        if (!selection) {
            EnableItem(kStyleButton, false);
            return;
        }
    }
    if (pad->location.x != -1) {
        SetItemText(kX, DialogLengthText(pad->location.x, false).c_str());
    }
    if (pad->location.y != -1) {
        SetItemText(kY, DialogLengthText(pad->location.y, false).c_str());
    }
    if (mode == 1) {
        for (const uint32_t id : {kX, kY, 2751u, kNumber, kName}) {
            EnableItem(id, false);
        }
    }
    padviapage::ShowDrillTool(*this, kStyle, kDrillTool, PadStyles());
    if (pad->rotation != -1) {
        char angle[32] = {};
        AngleToText(angle, pad->rotation, sizeof angle, false);
        SetItemText(kRotation, angle);
    }
    CheckButton(kFlipped, pad->IsFlipped());
    EnableItem(kFlipped, false);
    SetItemText(kNetName, netPage != nullptr ? netPage->GetNetName().c_str() : "");
    ZASSERT(pad->GetNetIndex() >= 0);
    if (pad->GetNetIndex() != 0) {
        // A pad on a net keeps its place.
        EnableItem(kX, false);
        EnableItem(kY, false);
    }
}

bool FreePadPropertyPage::OnInitPage() {
    if (pad == nullptr) {
        return false;
    }
    EditLimitText(kNumber, 5);
    EditLimitText(kName, 20);
    padviapage::FillStyleList(*this, kStyle, PadStyles());
    LoadValues();
    for (const uint32_t id : {kNumber, kName, kX, kY}) {
        EditSetReadOnly(id, true);
    }
    EnableItem(kFlipped, false);
    EnableItem(kStyle, false);
    EnableItem(kStyleButton, false);
    ShowItem(kStyleButton, false);
    EnableItem(kFixed, false);
    ShowItem(kFixed, false);
    return true;
}

bool FreePadPropertyPage::ApplyName() {
    std::string text;
    GetItemTextTo(kName, text);
    if (!text.empty() && !IsValidName(kNameFreePad, text.c_str())) {
        ErrorBox(kButtonsOk, kBadName, GetSheet());
        FocusItem(kName);
        return false;
    }
    if (strcasecmp(text.c_str(), LoadResString(kMixedName).c_str()) != 0) {
        pad->SetPadName(text.empty() ? nullptr : text.c_str());
    }
    return true;
}

bool FreePadPropertyPage::ApplyNumber() {
    std::string text;
    GetItemTextTo(kNumber, text);
    if (text.empty()) {
        pad->padNumber = -1;
        return true;
    }
    bool ok = false;
    const int32_t number = GetItemInt(kNumber, &ok, true);
    uint32_t message = 0;
    if (!ok || number < 0) {
        message = kBadNumber;
    } else if (number > kMaxNumber) {
        message = kNumberTooLarge;
    }
    if (message != 0) {
        ErrorBox(kButtonsOk, message, GetSheet());
        FocusItem(kNumber);
        return false;
    }
    pad->padNumber = static_cast<int16_t>(number);
    return true;
}

bool FreePadPropertyPage::OnLeavePage() {
    if (pad == nullptr) {
        return true;
    }
    if (!padviapage::ApplyStyle(*this, kStyle, PadStyles(), *pad) ||
        !padviapage::ApplyLocation(*this, kX, kY, GetSheet(), *pad) || !ApplyName() ||
        !ApplyNumber()) {
        return false;
    }
    padviapage::ApplyFixed(*this, kFixed, *pad);
    return true;
}

bool FreePadPropertyPage::OnControlCommand(uint32_t id, int32_t, int64_t) {
    if (id == kStyle) {
        padviapage::ShowDrillTool(*this, kStyle, kDrillTool, PadStyles());
        return true;
    }
    return id == 1 || id == 2;
}

FreePadPropertySheet::FreePadPropertySheet(PadVia* pad, bool selection, plat::Window* parent,
                                           int32_t mode, bool netPageDisabled)
    : MorvelPropertySheet(kTemplateId, parent),
      pad(pad),
      selection(selection),
      mode(mode),
      netPageDisabled(netPageDisabled) {
    ZASSERT(pad != nullptr);
}

FreePadPropertyPage* FreePadPropertySheet::GetPadPage() const {
    return static_cast<FreePadPropertyPage*>(GetPage(0));
}

PcbNetPropertyPage* FreePadPropertySheet::GetNetPage() const {
    return static_cast<PcbNetPropertyPage*>(GetPage(1));
}

bool FreePadPropertySheet::OnInitControls() {
    if (pad == nullptr) {
        return false;
    }
    InitPageArea(kTabControlId, kPageAreaId);
    Net* net = nullptr;
    if (selection && pad->GetNetIndex() != 0 && CurrentDesign != nullptr &&
        CurrentDesign->netMgr != nullptr) {
        net = CurrentDesign->netMgr->GetNet(pad->GetNetIndex());
    }
    auto padPage = std::make_unique<FreePadPropertyPage>(this, pad, selection, mode);
    auto netPage = std::make_unique<PcbNetPropertyPage>(this, net, netPageDisabled);
    netPage->LoadNetName();
    padPage->SetNetPage(netPage.get());
    if (!AddPage(FreePadPropertyPage::kTemplateId, std::move(padPage)) ||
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
