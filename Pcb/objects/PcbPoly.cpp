// The board polygon: cloning, its menu and its modify dialog.
#include "Pcb/objects/PcbPoly.h"

#include <vector>

#include "Pcb/dialogs/PcbModPoly.h"
#include "Pcb/objects/BoardHooks.h"
#include "gen/Assert.h"

// Adds copying, a context menu and property editing to the shared polygon base. The base's modify
// dialog routine gets a factory for blank polygons, and the sheet itself is opened by
// RunPropertiesWindow. Clone is the full copy, and Duplicate builds on it before clearing the
// electrical ties.
PcbPoly::PcbPoly() {
    SetKind(ObjKind::kPcbPoly);
}

PcbPoly::~PcbPoly() = default;

DrawObj* PcbPoly::Clone() const {
    auto* copy = new PcbPoly();
    if (!CopyTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

DrawObj* PcbPoly::Duplicate() const {
    auto* copy = static_cast<PcbPoly*>(Clone());
    // A failed clone is passed on as null.
    if (copy != nullptr) {
        copy->SetNetIndex(0);
        copy->isTie = 0;
        copy->tieName.clear();
    }
    return copy;
}

APopupMenu* PcbPoly::GetPopupMenu() {
    DrawObjShellHooks* shell = GetDrawObjShellHooks();
    if (shell == nullptr) {
        return nullptr;
    }
    // The list must end with 0, and the net entry is chosen by whether the polygon has a net and
    // added only when enabled.
    std::vector<uint32_t> ids = {2163, 2164, 2040, 2165, 2039};
    const uint32_t netEntry = netIndex != 0 ? 2409 : 25101;
    if (GetBoardObjectHooks().IsNetMenuEntryEnabled(netEntry)) {
        ids.push_back(netEntry);
    }
    ids.insert(ids.end(), {2044, 2045, 2046, 0});
    return shell->CreateObjectMenu(ids.data());
}

DrawObj* PcbPoly::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    return RunModifyDialog(several, selection, false, nullptr, [] { return new PcbPoly(); });
}

int32_t PcbPoly::RunPropertiesWindow(VPcbPolyObj& shown, const PolyCommonInfo& info,
                                     bool selectionMode) {
    auto& polygon = static_cast<PcbPoly&>(shown);
    if (!selectionMode) {
        PcbModifyPolygon sheet(&polygon);
        return sheet.RunModal();
    }
    // Only in selection mode does the sheet also get the common info.
    PcbModifyPolygon sheet(&polygon, info);
    return sheet.RunModal();
}
