/*
 * Answers which objects or wires lie at a point of the current sheet: CurrentSheetIndex gets the
 * index, ObjectsAt collects from it by kind, and WiresThrough narrows that to true hits, a null
 * index giving an empty list.
 */
#include "Sch/oldtext/OldSchSheetQueries.h"

#include "Sch/document/SchDesign.h"
#include "Sch/objects/Wire.h"
#include "Sch/oldtext/OldSchReader.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"

namespace oldsch {

Locator* CurrentSheetIndex(OldSchReader& reader) {
    SheetMgr* sheets = reader.design.GetSheetMgr();
    Sheet* sheet = sheets != nullptr ? sheets->GetCurrentSheet() : nullptr;
    return sheet != nullptr ? sheet->GetLocator() : nullptr;
}

std::vector<DrawObj*> ObjectsAt(Locator* index, const AppPoint& at, int32_t kind) {
    std::vector<DrawObj*> found;
    if (index == nullptr) {
        return found;
    }
    // The kinds go in as a list without a length, ended by 0.
    const int32_t kinds[] = {kind, 0};
    LocIter it(index);
    for (DrawObj* obj = it.StartAtPoint(at, kinds); obj != nullptr; obj = it.Next()) {
        found.push_back(obj);
    }
    return found;
}

std::vector<Wire*> WiresThrough(Locator* index, const AppPoint& at) {
    std::vector<Wire*> wires;
    for (DrawObj* obj : ObjectsAt(index, at, ObjKind::kWire)) {
        // Bounds alone say too much: a wire from (0,0) to (10,10) has (0,10) in its bounds.
        if (obj->ContainsPoint(at)) {
            wires.push_back(static_cast<Wire*>(obj));
        }
    }
    return wires;
}

}  // namespace oldsch
