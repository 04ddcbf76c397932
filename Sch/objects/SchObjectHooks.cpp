// The installed schematic seams, or their defaults, and the process-wide drag context.
#include "Sch/objects/SchObjectHooks.h"

#include "Sch/dialogs/ModifyBusDlg.h"
#include "Sch/dialogs/ModifyPinDlg.h"
#include "Sch/dialogs/SchModifyLineDlg.h"
#include "Sch/dialogs/SchPlaceTableDlg.h"
#include "Sch/dialogs/SymSht.h"
#include "Sch/objects/SchDrag.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/nets/Net.h"

namespace {

// Holds one replaceable service per schematic subsystem, each with a built-in default, plus the
// one drag context of the process. The Set functions store a pointer without owning it, so an
// installed object must outlive its stay in the slot. The Get functions choose between installed
// object and default at the moment of the call. The default tool services run the modal dialogs
// themselves.
template <class T>
struct Seam {
    T fallback;
    T* installed = nullptr;
    T* Swap(T* hooks) {
        T* previous = installed;
        installed = hooks;
        return previous;
    }
    T& Get() { return installed != nullptr ? *installed : fallback; }
};

Seam<SchNetlistHooks> gNetlist;
Seam<SchSheetHooks> gSheets;
Seam<SchDisplayHooks> gDisplay;
Seam<SchToolHooks> gTools;
Seam<SchChangeHooks> gChanges;
SchDragContext gDrag;

}  // namespace

// Built on the virtual FindNet, so a manager that overrides only FindNet has its names found here
// too. On false the caller's string is left as it was.
bool SchNetlistHooks::GetNetName(int32_t netId, std::string& name) {
    const Net* net = netId != 0 ? FindNet(netId) : nullptr;
    if (net == nullptr) {
        return false;
    }
    name = net->GetNameString();
    return true;
}

// Asks the netlist services on each call, so a display object need not know when the netlist is
// exchanged.
bool SchDisplayHooks::GetNetName(int32_t netIndex, std::string& name) {
    return GetSchNetlistHooks().GetNetName(netIndex, name);
}

// The first installation answers null, and passing that null back later brings the default into
// use again. This lets a caller install for a while and restore what was there.
SchNetlistHooks* SetSchNetlistHooks(SchNetlistHooks* hooks) { return gNetlist.Swap(hooks); }
SchSheetHooks* SetSchSheetHooks(SchSheetHooks* hooks) { return gSheets.Swap(hooks); }
SchDisplayHooks* SetSchDisplayHooks(SchDisplayHooks* hooks) { return gDisplay.Swap(hooks); }
SchToolHooks* SetSchToolHooks(SchToolHooks* hooks) { return gTools.Swap(hooks); }
SchChangeHooks* SetSchChangeHooks(SchChangeHooks* hooks) { return gChanges.Swap(hooks); }
SchNetlistHooks& GetSchNetlistHooks() { return gNetlist.Get(); }
SchSheetHooks& GetSchSheetHooks() { return gSheets.Get(); }
SchDisplayHooks& GetSchDisplayHooks() { return gDisplay.Get(); }
bool SchToolHooks::RunPinDialog(Pin* prototype, bool multiple) {
    if (prototype == nullptr) {
        return false;
    }
    ModifyPinDlg dialog(prototype, multiple, nullptr);
    return ADialog::IsConfirmed(dialog.RunModal());
}

bool SchToolHooks::RunLineDialog(SchLine* prototype, bool several, double totalLength) {
    if (prototype == nullptr) {
        return false;
    }
    SchModifyLineDlg dialog(prototype, several, totalLength, nullptr);
    return ADialog::IsConfirmed(dialog.RunModal());
}

bool SchToolHooks::RunBusDialog(Wire* prototype) {
    if (prototype == nullptr) {
        return false;
    }
    ModifyBusDlg dialog(prototype, nullptr);
    return ADialog::IsConfirmed(dialog.RunModal());
}

bool SchToolHooks::RunPlaceTableDialog(DrawTable* prototype) {
    return prototype != nullptr && RunSchPlaceTableDialog(prototype);
}

// The sheet gets the address of the caller's pointer and can put another template there, so
// callers must not keep a copy of the old pointer across the call.
bool SchToolHooks::RunSymbolSheet(Symbol*& prototype, bool defaults) {
    if (prototype == nullptr) {
        return false;
    }
    // Declared outside the block because the sheet has to be destroyed before the result is
    // returned.
    bool confirmed = false;
    {
        // A template the sheet replaced lives until the sheet is gone.
        SymSht sheet(&prototype, defaults ? SymSht::kDefaultsMode : SymSht::kEditMode, nullptr);
        confirmed = ADialog::IsConfirmed(sheet.RunModal());
    }
    return confirmed;
}

SchToolHooks& GetSchToolHooks() { return gTools.Get(); }
SchChangeHooks& GetSchChangeHooks() { return gChanges.Get(); }
bool SchNetlistHooksInstalled() { return gNetlist.installed != nullptr; }
bool SchSheetHooksInstalled() { return gSheets.installed != nullptr; }
bool SchDisplayHooksInstalled() { return gDisplay.installed != nullptr; }
bool SchToolHooksInstalled() { return gTools.installed != nullptr; }
bool SchChangeHooksInstalled() { return gChanges.installed != nullptr; }

SchDragContext& GetSchDrag() { return gDrag; }
// Assigns over the one context, so references taken earlier from GetSchDrag stay valid and see the
// reset values.
void ResetSchDrag() { gDrag = SchDragContext(); }
