// The variants page of the customise sheet.
#include "cmn/variants/VariantReportPage.h"

#include <string>

#include "cmn/database/Design.h"
#include "cmn/reports/ReportDefinition.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/variants/VariantsMgr.h"
#include "gen/Assert.h"
#include "gen/Dbcs.h"
#include "platform/framework/ListBox.h"

// Holds the choice in chosen_, where an empty name means the whole board, until applying writes it
// to the definition. The names are gathered once, here, while the definition is read on showing,
// so the sheet must set it before then. The shown_ flag makes repeated shows keep an unsaved
// choice; applying or command 2 clears it, and the next show loads the definition again. An index
// found in names_ is also used as the list row, so the two must keep the same order.
VariantReportPage::VariantReportPage(MorvelPropertySheet* sheet) : MorvelPropertyPage(sheet) {
    const Design* design = CurrentDesign;
    const VariantsMgr* variants = design != nullptr ? design->GetVariantsMgr() : nullptr;
    if (variants == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    variants->GetVariantNames(names_);
}

int32_t VariantReportPage::FindEntry(const AString& name) const {
    for (size_t i = 0; i < names_.size(); ++i) {
        if (DbcsCompareNoCase(names_[i].c_str(), name.c_str()) == 0) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void VariantReportPage::ChooseWholeBoard() {
    CheckRadioButton(kWholeBoard, kWholeBoard, kOneVariant);
    EnableItem(kList, false);
}

bool VariantReportPage::OnShow() {
    if (shown_) {
        return true;
    }
    if (definition == nullptr) {
        ZASSERT_FAILED();
        // shown_ stays false on this path, so a later apply stores nothing.
        return true;
    }
    if (names_.empty()) {
        // Without variants only the whole board can be chosen, and applying then clears a variant
        // name left in the definition.
        chosen_.clear();
        ChooseWholeBoard();
    } else {
        ListReset(kList);
        for (const AString& name : names_) {
            ListAddString(kList, name.c_str(), nullptr);
        }
        chosen_ = definition->GetVariantName();
        if (chosen_.empty()) {
            ChooseWholeBoard();
        } else {
            // The whole name, so that "V1" never picks "V10".
            const int32_t index = FindEntry(chosen_);
            if (index < 0) {
                InfoBox(kButtonsOk, kMsgUnknownVariant, nullptr, std::string(chosen_));
                ChooseWholeBoard();
            } else {
                ListSetCurSel(kList, index);
                CheckRadioButton(kOneVariant, kWholeBoard, kOneVariant);
                EnableItem(kList, true);
            }
        }
    }
    shown_ = true;
    return true;
}

bool VariantReportPage::OnApply() {
    // A page never shown has nothing of its own to store: the definition keeps its variant.
    if (shown_ && definition != nullptr) {
        definition->SetVariantName(chosen_);
    }
    shown_ = false;
    return true;
}

bool VariantReportPage::OnCommand(uint32_t id) {
    switch (id) {
    case 1:
        OnApply();
        break;
    case 2:
        // Drops the choice without storing it.
        shown_ = false;
        break;
    case kList: {
        const auto* list = dynamic_cast<const plat::ListBox*>(Item(kList));
        const int32_t index = list != nullptr ? list->CurSel() : -1;
        // Without a selected row the earlier choice stands.
        if (index >= 0) {
            chosen_ = AString(list->ItemText(index));
        }
        break;
    }
    case kWholeBoard:
    case kOneVariant:
        // Both buttons arrive here, so the state is read from the buttons and not from the id.
        if (IsButtonChecked(kWholeBoard) != 0) {
            chosen_.clear();
            EnableItem(kList, false);
        } else {
            if (IsButtonChecked(kOneVariant) == 0) {
                ZASSERT_FAILED();
            }
            // Enabling the list sets no name by itself; chosen_ changes when a row is picked.
            EnableItem(kList, true);
        }
        break;
    default:
        break;
    }
    return true;
}
