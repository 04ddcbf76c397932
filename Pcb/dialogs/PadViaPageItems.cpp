// The items the pad and via pages share.
#define ZASSERT_SOURCE "Pcb/FrPdPsPg"
#include "Pcb/dialogs/PadViaPageItems.h"

#include <string>
#include <utility>

#include "Pcb/dialogs/CurPad.h"
#include "Pcb/dialogs/PcbNetPropertyPage.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/dialogs/DialogItemHelpers.h"
#include "cmn/dialogs/MorvelPropertyPage.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace padviapage {

namespace {

constexpr int32_t kMaxStyleName = 20;

}  // namespace

// Without a set the list is left empty, not with its old rows. Next takes no argument, so the set
// itself holds the position of the walk, and the loop body must not start another walk over the
// same set.
void FillStyleList(DialogItemHelpers& page, uint32_t listId, StyleMgr* styles) {
    page.ComboReset(listId);
    if (styles == nullptr) {
        return;
    }
    for (SetObj* style = styles->First(); style != nullptr; style = styles->Next()) {
        page.ComboAddString(listId, style->GetNameString().c_str(), nullptr);
    }
    // Looked up only after the walk has filled the list, because the selection needs the row to
    // exist. No style at the current index means nothing is selected here.
    if (SetObj* current = styles->GetByIndex(static_cast<uint16_t>(styles->GetCurrentIndex()))) {
        page.ComboSelectExact(listId, -1, current->GetNameString().c_str(), nullptr);
    }
}

void ShowDrillTool(DialogItemHelpers& page, uint32_t listId, uint32_t toolId, StyleMgr* styles) {
    // Cleared first, so each way out below leaves the field blank and not showing the previous
    // style's tool.
    page.SetItemText(toolId, "");
    const std::string name = page.ComboGetCurSelText(listId);
    if (name.empty() || styles == nullptr) {
        return;
    }
    auto* style = dynamic_cast<PadViaStyle*>(styles->FindByName(name.c_str()));
    // A tool number of -1 means that the style has none, and the field stays blank.
    if (style != nullptr && style->GetDrillTool() != -1) {
        page.SetItemInt(toolId, style->GetDrillTool(), true);
    }
}

// A value of -1 marks a mixed coordinate or rotation, and its edit is not written. With x at -1
// and y at 500, only y is filled in.
void ShowPlacement(DialogItemHelpers& page, const PlacementItems& items, const PadVia& obj,
                   const PcbNetPropertyPage* netPage) {
    if (obj.location.x != -1) {
        page.SetItemText(items.x, DialogLengthText(obj.location.x, false).c_str());
    }
    if (obj.location.y != -1) {
        page.SetItemText(items.y, DialogLengthText(obj.location.y, false).c_str());
    }
    if (obj.rotation != -1) {
        char angle[32] = {};
        AngleToText(angle, obj.rotation, sizeof angle, false);
        page.SetItemText(items.rotation, angle);
    }
    page.CheckButton(items.flipped, obj.IsFlipped());
    page.EnableItem(items.flipped, false);
    // The net page must have loaded its net name before this is called, as the name is only read
    // here.
    page.SetItemText(items.netName, netPage != nullptr ? netPage->GetNetName().c_str() : "");
    ZASSERT(obj.GetNetIndex() >= 0);
    // Net index 0 stands for no net, and only then do the location edits stay as they were.
    if (obj.GetNetIndex() != 0) {
        page.EnableItem(items.x, false);
        page.EnableItem(items.y, false);
    }
}

void ShowCaption(MorvelPropertyPage& page, int32_t tab, uint32_t stringId) {
    const std::string caption = LoadResString(stringId);
    if (caption.empty() || page.GetSheet() == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    page.GetSheet()->SetTabTitle(tab, caption);
}

void RunStyleDialog(MorvelPropertyPage& page, uint32_t listId, uint32_t toolId, StyleMgr* styles,
                    bool isPad) {
    // Read before the dialog runs, because FillStyleList resets the list and selects the set's
    // current style. That selection remains when nothing was chosen.
    const std::string chosen = page.ComboGetCurSelText(listId);
    {
        CurPadViaDlg dialog(isPad, chosen.c_str(), page.GetSheet());
        dialog.RunModal();
    }
    FillStyleList(page, listId, styles);
    if (!chosen.empty()) {
        page.ComboSelectExact(listId, -1, chosen.c_str(), nullptr);
    }
    // Comes last, since it reads the style from the list's final selection.
    ShowDrillTool(page, listId, toolId, styles);
}

void ShowFixed(DialogItemHelpers& page, uint32_t boxId, const PadVia& obj) {
    const uint8_t fixed = obj.GetFixed();
    // Mixed is tested first because the second test takes any non-zero value as checked.
    page.SetButtonState(boxId, fixed == DrawObj::kFixedMixed ? kIndeterminate
                                                             : (fixed != 0 ? kChecked : kUnchecked));
}

// The buffer holds 20 characters and the terminating null. An empty name skips the lookup and
// gives kNoStyle, so it is never mistaken for an unknown name. The object is written only when the
// index differs.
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
    // The edits are read into a copy, so a bad y after a good x leaves the object's location
    // wholly unchanged.
    AppPoint point = obj.location;
    for (const auto& [id, value] : {std::pair{xId, &point.x}, std::pair{yId, &point.y}}) {
        std::string text;
        page.GetItemTextTo(id, text);
        // An untouched or emptied edit keeps the old coordinate, including the -1 of a mixed one.
        if (!page.IsEditModified(id) || text.empty()) {
            continue;
        }
        if (!ReadDialogLength(text, value)) {
            // The focus goes to the edit that could not be read, and false lets the caller stop.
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
        // 0xFF stores the mixed state, so an indeterminate box does not turn into clear or set.
        obj.SetFixed(0xFF);
        return true;
    default:
        ZASSERT_FAILED();
        return false;
    }
}

}  // namespace padviapage
