// Editing several pins at once: the pin dialog on a template of them, then each symbol that
// holds one of them replaced by a copy whose pins carry the template's values.
#define ZASSERT_SOURCE "Sch/DesignManagerViewUtils"
#include "Sch/designmgr/DMVModifyPins.h"

#include <map>
#include <memory>

#include "Sch/designmgr/DMVSchStrings.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

namespace {

// The chosen pins' indexes per symbol, in the order the symbols are met.
using PinsBySymbol = std::vector<std::pair<Symbol*, std::vector<int32_t>>>;

PinsBySymbol GroupBySymbol(const std::vector<DrawObj*>& pins) {
    PinsBySymbol groups;
    std::map<Symbol*, size_t> where;
    for (DrawObj* obj : pins) {
        auto* pin = static_cast<Pin*>(obj);
        Symbol* symbol = pin->GetOwner();
        const int32_t index = symbol != nullptr ? symbol->IndexOfPin(pin) : -1;
        if (index < 0) {
            ZASSERT_FAILED();
            continue;
        }
        auto [at, added] = where.try_emplace(symbol, groups.size());
        if (added) {
            groups.emplace_back(symbol, std::vector<int32_t>());
        }
        groups[at->second].second.push_back(index);
    }
    return groups;
}

bool StrictlyInside(const AppRect& inner, const AppRect& outer) {
    return inner.left > outer.left && inner.bottom > outer.bottom && inner.right < outer.right &&
           inner.top < outer.top;
}

// A copy of the symbol whose chosen pins carry the template's values; null when it cannot be
// made.
std::unique_ptr<Symbol> EditedCopy(const Symbol& symbol, const std::vector<int32_t>& indexes,
                                   const Pin& prototype) {
    std::unique_ptr<Symbol> copy(static_cast<Symbol*>(symbol.Clone()));
    if (copy == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    for (const int32_t index : indexes) {
        Pin* pin = static_cast<size_t>(index) < copy->Pins().size() ? copy->Pins()[index] : nullptr;
        if (pin == nullptr || !pin->ApplyPrototype(&prototype)) {
            ZASSERT_FAILED();
        }
    }
    copy->UpdateBounds();
    return copy;
}

}  // namespace

Pin* DMVModifyPins(const std::vector<DrawObj*>& pins) {
    // A list that is not all pins makes no template, and so no dialog.
    std::unique_ptr<Pin> prototype(Pin::MergeIntoTemplate(pins));
    if (prototype == nullptr || !GetSchToolHooks().RunPinDialog(prototype.get(), true)) {
        return nullptr;
    }
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    SchNetMgr* nets = design != nullptr ? design->GetSchNetMgr() : nullptr;
    if (sheets == nullptr || nets == nullptr) {
        ZASSERT_FAILED();
        return prototype.release();
    }
    const PinsBySymbol groups = GroupBySymbol(pins);
    const AppRect workspace = sheets->GetWorkspace();
    if (SelectTool* tool = SelectToolOf(design)) {
        tool->DeselectAll(false, true, nullptr);
    }
    const bool drawing = CurrentPort != nullptr && CurrentPort->BeginDraw();
    nets->BeginBatch();
    bool outside = false;
    for (const auto& [symbol, indexes] : groups) {
        std::unique_ptr<Symbol> copy = EditedCopy(*symbol, indexes, *prototype);
        if (copy == nullptr) {
            continue;
        }
        if (!StrictlyInside(copy->GetBounds(), workspace)) {
            outside = true;
            continue;
        }
        symbol->Invalidate(true);
        // The old symbol goes to the undo group; the copy keeps the nets its pins carry.
        if (!nets->RemoveObject(symbol, false, 1, 0, true)) {
            ZASSERT_FAILED();
            continue;
        }
        Symbol* added = copy.get();
        if (!nets->AddObject(copy.release(), false, false)) {
            ZASSERT_FAILED();
            delete added;
            continue;
        }
        added->Invalidate(true);
    }
    nets->EndBatch(true);
    if (drawing) {
        CurrentPort->EndDraw();
    }
    if (outside) {
        WarningBox(kButtonsOk, dmvstr::kOutsideWorkspace);
    }
    return prototype.release();
}

bool DMVCanModifyPins() {
    // The pin dialog is always there; in the viewer it only shows the pins' values.
    return true;
}
