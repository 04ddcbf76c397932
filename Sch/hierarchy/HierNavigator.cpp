// Pushing down into a module's sheet and popping up to a module symbol that uses a link.
#include "Sch/hierarchy/HierNavigator.h"

#include "Sch/document/SchDesign.h"
#include "Sch/hierarchy/HierTree.h"
#include "Sch/hierarchy/ModuleSymbolPickDlg.h"
#include "Sch/hierarchy/PinPickDlg.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"

namespace {

// Turns a selected pin or symbol into a move between sheets. PushDown and PopUp dispatch on the
// object's kind, the symbol steps come down to one pin, and the pin steps find its counterpart
// through HierTree and hand it to ShowPin. Nothing is kept between calls and no tree has to be
// built. False means an unusable object or no counterpart; a dismissed picker still answers true.
constexpr int32_t kOk = 1;

Symbol* PickModuleSymbol(std::vector<Symbol*> candidates) {
    ModuleSymbolPickDlg dialog(std::move(candidates));
    return dialog.RunModal() == kOk ? dialog.GetChosen() : nullptr;
}

Pin* PickPin(std::vector<Pin*> candidates) {
    PinPickDlg dialog(std::move(candidates));
    return dialog.RunModal() == kOk ? dialog.GetChosen() : nullptr;
}

}  // namespace

bool HierNavigator::PushDown(DrawObj* object) {
    // Unlike in PopUp, a call without an object counts as a programming error here, so it asserts
    // before answering false.
    if (object == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    switch (object->GetKind()) {
        case ObjKind::kPin:
            return PushDownFromPin(static_cast<Pin&>(*object));
        case ObjKind::kSymbol:
            return PushDownFromSymbol(static_cast<Symbol&>(*object));
        default:
            return false;
    }
}

bool HierNavigator::PopUp(DrawObj* object) {
    // Pop up is offered without a selection too: nothing selected is nothing to do.
    if (object == nullptr) {
        return false;
    }
    switch (object->GetKind()) {
        case ObjKind::kPin:
            return PopUpFromPin(static_cast<Pin&>(*object));
        case ObjKind::kSymbol:
            return PopUpFromSymbol(static_cast<Symbol&>(*object));
        default:
            return false;
    }
}

bool HierNavigator::PushDownFromPin(Pin& pin) {
    Pin* target = HierTree::FindLinkPin(pin);
    // Reported here so that PushDownFromSymbol, which ends in this method too, needs no message of
    // its own.
    if (target == nullptr) {
        InfoBox(kButtonsOk, kNoLinkPin);
        return false;
    }
    ShowPin(*target);
    return true;
}

bool HierNavigator::PushDownFromSymbol(Symbol& symbol) {
    std::vector<Pin*> pins;
    CollectPins(symbol, pins);
    // Asked even for a single pin: the user sees where the step leads.
    if (Pin* pin = PickPin(std::move(pins))) {
        // The answer is dropped on purpose of the caller's view: a pin without a counterpart has
        // already been reported, so the command counts as handled.
        PushDownFromPin(*pin);
    }
    return true;
}

bool HierNavigator::PopUpFromPin(Pin& pin) {
    const Symbol* linkSymbol = pin.GetOwner();
    std::vector<Symbol*> modules;
    // A pin without an owner leaves the list empty and ends in the same message as a link no
    // module refers to.
    if (linkSymbol != nullptr) {
        HierTree::CollectModuleSymbols(*linkSymbol, modules);
    }
    if (modules.empty()) {
        InfoBox(kButtonsOk, kNoModuleSymbol);
        return false;
    }
    // The size is tested before the list is moved into the picker. One candidate is taken without
    // asking; two or more open the dialog.
    Symbol* module = modules.size() == 1 ? modules.front() : PickModuleSymbol(std::move(modules));
    if (module != nullptr) {
        // A module symbol without a pin of this designator leaves the view where it is, with no
        // message.
        if (Pin* target = HierTree::FindModulePin(pin, *module)) {
            ShowPin(*target);
        }
    }
    return true;
}

bool HierNavigator::PopUpFromSymbol(Symbol& symbol) {
    std::vector<Pin*> pins;
    CollectPins(symbol, pins);
    // No pins gives null and nothing happens, one pin is used directly, and from two on the user
    // chooses.
    Pin* pin = pins.size() < 2 ? (pins.empty() ? nullptr : pins.front()) : PickPin(std::move(pins));
    if (pin != nullptr) {
        PopUpFromPin(*pin);
    }
    return true;
}

void HierNavigator::ShowPin(Pin& pin) {
    auto* design = dynamic_cast<SchDesign*>(CurrentDesign);
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    if (sheets == nullptr || TheViewMgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const Sheet* current = sheets->GetCurrentSheet();
    const int32_t sheet = pin.GetLayer();
    // The sheet is switched before the view is centred, because the end point belongs to the pin's
    // own sheet. A sheet that is already current is not set again.
    if (current == nullptr || current->GetNumber() != sheet) {
        sheets->SetCurrentSheet(sheet, true);
    }
    TheViewMgr->CenterOn(pin.GetEndPoint(), ViewMgr::kPickMove);
}

void HierNavigator::CollectPins(const Symbol& symbol, std::vector<Pin*>& list) {
    list.insert(list.end(), symbol.Pins().begin(), symbol.Pins().end());
}
