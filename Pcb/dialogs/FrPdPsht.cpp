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
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"

namespace {

// Fills the free pad page from its pad and, when the page is left, checks the fields and writes
// them back. The sheet makes the page and hands it the net page, which LoadValues passes on when
// it shows the placement. OnInitPage has to fill the style list before LoadValues selects a style
// in it, and locks the controls last. The styles come from the current board, and without a board
// the style set is null.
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
    // Another kind of object asserts and leaves the fields unfilled.
    if (pad->GetKind() != ObjKind::kPad) {
        ZASSERT_FAILED();
        return;
    }
    // The number -1 means that the pad has none, so nothing is written to the field. ApplyNumber
    // stores the same -1 for an empty field.
    if (pad->padNumber != -1) {
        SetItemInt(kNumber, pad->padNumber, true);
    }
    // The name "-1" is a marker and is shown as the kMixedName text. ApplyName recognises that
    // text and then leaves the pad's name alone.
    if (pad->GetPadNameText() == "-1") {
        SetItemTextById(kName, kMixedName);
    } else {
        SetItemText(kName, pad->GetPadNameText().c_str());
    }
    // Cleared first, so the combo shows no style when the pad has none or its index finds none.
    ComboSetCurSel(kStyle, -1);
    StyleMgr* styles = PadStyles();
    if (pad->GetStyleIndex() != PadVia::kNoStyle) {
        SetObj* style = styles != nullptr ? styles->GetByIndex(pad->GetStyleIndex()) : nullptr;
        if (style == nullptr) {
            // Loading can change the pad: an index that finds no style is replaced by kNoStyle.
            pad->SetStyleIndex(PadVia::kNoStyle);
        } else {
            ComboSelectExact(kStyle, -1, style->GetNameString().c_str(), nullptr);
        }
    }
    padviapage::ShowFixed(*this, kFixed, *pad);
    // A pad owned by a pattern does not offer the fixed setting here, nor does mode 1.
    if (pad->ownerPattern != nullptr || mode == 1) {
        ShowItem(kFixed, false);
        EnableItem(kFixed, false);
    }
    if (!selection || mode == 1) {
        for (const uint32_t id : {2982u, 2752u, 2754u, 3474u, 2134u, 2135u, 2750u, 2755u, 3473u,
                                  2748u, 3475u, 2756u, 2757u, 2753u}) {
            EnableItem(id, false);
        }
        // Without a selection the page ends here: drill tool, location, rotation and net are not
        // filled in. In mode 1 with a selection the same controls are disabled but the values
        // below are still shown.
        if (!selection) {
            EnableItem(kStyleButton, false);
            return;
        }
    }
    if (mode == 1) {
        for (const uint32_t id : {kX, kY, 2751u, kNumber, kName}) {
            EnableItem(id, false);
        }
    }
    padviapage::ShowDrillTool(*this, kStyle, kDrillTool, PadStyles());
    padviapage::ShowPlacement(*this, {kX, kY, kRotation, kFlipped, kNetName}, *pad, netPage);
}

bool FreePadPropertyPage::OnInitPage() {
    if (pad == nullptr) {
        return false;
    }
    EditLimitText(kNumber, 5);
    EditLimitText(kName, 20);
    padviapage::FillStyleList(*this, kStyle, PadStyles());
    LoadValues();
    padviapage::ShowCaption(*this, 0, selection ? kCaption : kPrototypeCaption);
    // These locks come after LoadValues and apply with or without a selection, in every mode. The
    // texts stay readable, while the style and fixed controls are disabled outright.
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
    // An empty name skips the check, since it stands for a pad without a name and is stored as
    // null below.
    if (!text.empty() && !IsValidName(kNameFreePad, text.c_str())) {
        ErrorBox(kButtonsOk, kBadName, GetSheet());
        FocusItem(kName);
        return false;
    }
    // Compared without regard to case. If the field still shows the mixed text, that text must not
    // become the pad's name.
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
    // Text that is not a number and a negative value such as -5 share one message; a value above
    // kMaxNumber gets its own. Either way the focus returns to the field and the pad keeps its
    // number.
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
    // The value is narrowed to 16 bits here, so the range tests have to come before it.
    pad->padNumber = static_cast<int16_t>(number);
    return true;
}

bool FreePadPropertyPage::OnLeavePage() {
    if (pad == nullptr) {
        return true;
    }
    // The steps run from left to right and stop at the first that refuses. With a bad name, style
    // and location have already been written to the pad, while the number and the fixed setting
    // have not.
    if (!padviapage::ApplyStyle(*this, kStyle, PadStyles(), *pad) ||
        !padviapage::ApplyLocation(*this, kX, kY, GetSheet(), *pad) || !ApplyName() ||
        !ApplyNumber()) {
        return false;
    }
    padviapage::ApplyFixed(*this, kFixed, *pad);
    return true;
}

bool FreePadPropertyPage::OnControlCommand(uint32_t id, int32_t, int64_t) {
    // Any notification from the style combo refreshes the drill tool, because the tool shown
    // depends on the style selected there.
    if (id == kStyle) {
        padviapage::ShowDrillTool(*this, kStyle, kDrillTool, PadStyles());
        return true;
    }
    if (id == kStyleButton) {
        padviapage::RunStyleDialog(*this, kStyle, kDrillTool, PadStyles(), true);
        return true;
    }
    // Ids 1 and 2 are reported as handled though nothing is done for them here; other ids are
    // reported as not handled.
    return id == 1 || id == 2;
}

FreePadPropertySheet::FreePadPropertySheet(PadVia* pad, bool selection, plat::Window* parent,
                                           int32_t mode, bool netPageDisabled)
    : PadViaPropertySheet(kTemplateId, pad, selection, netPageDisabled, parent), mode(mode) {}

FreePadPropertyPage* FreePadPropertySheet::GetPadPage() const {
    // The cast is unchecked, so page 0 must be the page that MakeObjectPage returned.
    return static_cast<FreePadPropertyPage*>(GetPage(0));
}

std::unique_ptr<MorvelPropertyPage> FreePadPropertySheet::MakeObjectPage(
    PcbNetPropertyPage* netPage) {
    auto page = std::make_unique<FreePadPropertyPage>(this, object, selection, mode);
    // The net page is only referred to, not owned, and has to be set before the page is
    // initialised, since LoadValues uses it.
    page->SetNetPage(netPage);
    return page;
}
