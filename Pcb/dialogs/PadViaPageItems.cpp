// The items the pad and via pages share.
#define ZASSERT_SOURCE "Pcb/FrPdPsPg"
#include "Pcb/dialogs/PadViaPageItems.h"

#include <string>
#include <utility>

#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/dialogs/DialogItemHelpers.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace padviapage {

namespace {

constexpr int32_t kMaxStyleName = 20;

}  // namespace

void FillStyleList(DialogItemHelpers& page, uint32_t listId, StyleMgr* styles) {
    page.ComboReset(listId);
    if (styles == nullptr) {
        return;
    }
    for (SetObj* style = styles->First(); style != nullptr; style = styles->Next()) {
        page.ComboAddString(listId, style->GetNameString().c_str(), nullptr);
    }
    if (SetObj* current = styles->GetByIndex(static_cast<uint16_t>(styles->GetCurrentIndex()))) {
        page.ComboSelectExact(listId, -1, current->GetNameString().c_str(), nullptr);
    }
}

void ShowDrillTool(DialogItemHelpers& page, uint32_t listId, uint32_t toolId, StyleMgr* styles) {
    page.SetItemText(toolId, "");
    const std::string name = page.ComboGetCurSelText(listId);
    if (name.empty() || styles == nullptr) {
        return;
    }
    auto* style = dynamic_cast<PadViaStyle*>(styles->FindByName(name.c_str()));
    if (style != nullptr && style->GetDrillTool() != -1) {
        page.SetItemInt(toolId, style->GetDrillTool(), true);
    }
}

void ShowFixed(DialogItemHelpers& page, uint32_t boxId, const PadVia& obj) {
    const uint8_t fixed = obj.GetFixed();
    page.SetButtonState(boxId, fixed == DrawObj::kFixedMixed ? kIndeterminate
                                                             : (fixed != 0 ? kChecked : kUnchecked));
}

bool ApplyStyle(DialogItemHelpers& page, uint32_t listId, StyleMgr* styles, PadVia& obj) {
    char name[kMaxStyleName + 1] = {};
    page.GetItemTextBuf(listId, name, sizeof name);
    uint16_t index = PadVia::kNoStyle;
    if (name[0] != '\0') {
        index = styles != nullptr ? styles->IndexOfName(name) : SetMgr::kNoIndex;
        if (index == SetMgr::kNoIndex) {
            ErrorBeep();
            return false;
        }
    }
    if (index != obj.GetStyleIndex()) {
        obj.SetStyleIndex(index);
    }
    return true;
}

bool ApplyLocation(DialogItemHelpers& page, uint32_t xId, uint32_t yId, MorvelPropertySheet* sheet,
                   PadVia& obj) {
    if (!page.IsEditModified(xId) && !page.IsEditModified(yId)) {
        return true;
    }
    AppPoint point = obj.location;
    for (const auto& [id, value] : {std::pair{xId, &point.x}, std::pair{yId, &point.y}}) {
        std::string text;
        page.GetItemTextTo(id, text);
        if (!page.IsEditModified(id) || text.empty()) {
            continue;
        }
        if (!ReadDialogLength(text, value)) {
            ErrorBox(kButtonsOk, kBadCoordinate, sheet);
            page.FocusItem(id);
            return false;
        }
    }
    obj.SetLocation(point);
    return true;
}

bool ApplyFixed(DialogItemHelpers& page, uint32_t boxId, PadVia& obj) {
    switch (page.IsButtonChecked(boxId)) {
    case kUnchecked:
        obj.SetFixed(0);
        return true;
    case kChecked:
        obj.SetFixed(1);
        return true;
    case kIndeterminate:
        obj.SetFixed(0xFF);
        return true;
    default:
        ZASSERT_FAILED();
        return false;
    }
}

}  // namespace padviapage
