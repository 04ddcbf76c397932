// The grid definitions of a text design file's header.
#define ZASSERT_SOURCE "Pcb/AsciiGrid"
#include "etc/ascii/TextGridBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "etc/ascii/TextImportState.h"
#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/view/GridMngr.h"

bool AddTextGrids(AppPoint* origin, TextStringList* grids, int32_t unitCode) {
    const std::unique_ptr<AppPoint> ownedOrigin(origin);
    const std::unique_ptr<TextStringList> ownedGrids(grids);
    Design* design = CurrentDesign;
    GridMngr* manager = design != nullptr ? design->gridMngr : nullptr;
    if (manager == nullptr) {
        return true;
    }
    if (ownedOrigin != nullptr) {
        manager->SetOrigin(*ownedOrigin);
    }
    std::vector<std::unique_ptr<std::string>> texts;
    while (ownedGrids != nullptr && !ownedGrids->Empty()) {
        texts.push_back(ownedGrids->PopFirst());
    }
    bool allAdded = true;
    for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
        const std::string& value = **text;
        if (!manager->ValidateGridText(value, false)) {
            TextImportError(kTextBadGridText, value.c_str());
            allAdded = false;
            continue;
        }
        GridMngr::Grid grid;
        int32_t index = -1;
        bool existed = false;
        if (!manager->ParseGridText(value, grid, unitCode) ||
            !manager->FindOrAddGrid(grid, &index, &existed)) {
            TextImportError(kTextGridNotAdded, value.c_str());
            allAdded = false;
        }
    }
    return allAdded;
}
