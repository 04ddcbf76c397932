// Symbols the change orders create: the "ECO" sheet they go to, their place in its rows and
// the loading, naming and filing of one part's symbol.
#define ZASSERT_SOURCE "Sch/SchEcMgr"

#include <algorithm>
#include <memory>
#include <new>

#include "Sch/eco/SchEcMgr.h"
#include "Sch/library/SchLibLoad.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/Locator.h"
#include "cmn/view/GridMngr.h"
#include "cmn/shell/ErrorBx.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Puts the symbol of one part on the sheet named by kEcoSheetName, creating that sheet when it is
// absent. AddPartSymbol selects the sheet, loads and fills in the symbol, has PlaceNewSymbol move
// it to the next free spot, then hands it to the net manager. The spots run left to right in rows
// that stack upward, and gPlacement carries the position from one call to the next until
// ResetSchEcoPlacement replaces it.
constexpr int32_t kMil = 2540;
constexpr int32_t kStep = 700 * kMil;
constexpr int32_t kMargin = 1000 * kMil;
constexpr int32_t kFirstPlace = 350 * kMil;
constexpr int32_t kMaxPartRef = 31;
constexpr int32_t kMaxSymbolName = 32;

SchEcoPlacementState gPlacement;

// Adds in 64 bits and clamps to 32, so coordinates near the limits saturate instead of wrapping.
// Callers widen before negating because the lowest 32-bit value has no 32-bit negative.
int32_t Sum(int64_t a, int64_t b) { return Clamp32(a + b); }

// The sum of the active grid's steps, the distance after which uneven spacing repeats: steps 100
// and 50 give 150. No grid, or a sum below 1, gives 1.
int32_t GridPeriod(const Design& design) {
    int64_t period = 0;
    if (design.gridMngr != nullptr) {
        if (const GridMngr::Grid* grid = design.gridMngr->GetGrid(GridMngr::kActiveGrid)) {
            for (const int32_t step : *grid) {
                period += step;
            }
        }
    }
    return period >= 1 ? Clamp32(period) : 1;
}

}  // namespace

SchEcoPlacementState& SchEcoPlacement() { return gPlacement; }

void ResetSchEcoPlacement() { gPlacement = SchEcoPlacementState{}; }

bool SchEcMgr::SelectEcoSheet() {
    SheetMgr* sheets = SheetManager();
    if (sheets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    Sheet* sheet = sheets->FindSheetByName(kEcoSheetName);
    if (sheet == nullptr) {
        int32_t last = 0;
        for (const Layer* layer : sheets->GetLayers()) {
            if (layer != nullptr) {
                last = std::max(last, layer->GetNumber());
            }
        }
        // One past the highest number, so gaps stay unused: sheets 1, 2 and 5 give 6, and an empty
        // list gives 1.
        const int32_t number = last + 1;
        if (number > kMaxSheetNumber) {
            ErrorBox(kButtonsOk, kNoSheetNumber);
            return false;
        }
        auto made = std::make_unique<Sheet>(number);
        if (!made->Open(sheets->GetWorkspace(), kEcoSheetName) || !sheets->AddSheet(made.get())) {
            return false;
        }
        // Released only once AddSheet has accepted the sheet; on the failure path above, the
        // unique_ptr still deletes it.
        sheet = made.release();
    }
    return sheets->SetCurrentSheet(sheet->GetNumber(), false);
}

bool SchEcMgr::PlaceNewSymbol(Symbol& symbol) {
    Design* design = GetDesign();
    SheetMgr* sheets = SheetManager();
    Sheet* current = sheets != nullptr ? sheets->GetCurrentSheet() : nullptr;
    if (design == nullptr || current == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t period = GridPeriod(*design);
    const AppRect& area = sheets->GetWorkspace();
    SchEcoPlacementState& s = gPlacement;
    // The origin is worked out once per reset. A sheet with content starts its row at the top edge
    // of what is drawn, one kStep right of the row start; an empty one starts at kFirstPlace both
    // ways.
    if (s.originDue) {
        const Locator* index = current->GetLocator();
        const AppRect shown = index != nullptr ? index->GetExtent() : AppRect();
        if (index == nullptr || shown.right <= shown.left) {
            s.nextX = kFirstPlace;
            s.nextY = kFirstPlace;
            s.rowStartX = kFirstPlace;
        } else {
            s.rowStartX = std::max(shown.left, kMargin);
            s.nextX = Sum(s.rowStartX, kStep);
            s.nextY = std::max(shown.top, kMargin);
        }
        s.wrapLimitX = static_cast<int32_t>(0.7 * area.right);
        s.rowTopX = s.nextX;
        s.rowTopY = s.nextY;
        s.originDue = false;
    }
    // Work goes on in a copy that is stored back on success, so a symbol that does not fit leaves
    // the row position as it was.
    SchEcoPlacementState next = s;
    // The limit tests where a symbol starts, not where it ends; the remaining 30 percent of the
    // width takes its overhang. The new row begins at the highest top reached so far.
    if (next.nextX >= next.wrapLimitX) {
        next.nextX = next.rowStartX;
        next.nextY = next.rowTopY;
    }
    symbol.UpdateBounds();
    const AppRect before = symbol.GetBounds();
    AppPoint offset(Sum(next.nextX, -static_cast<int64_t>(before.left)),
                    Sum(next.nextY, -static_cast<int64_t>(before.bottom)));
    if (design->gridMngr != nullptr) {
        design->gridMngr->SnapPoint(offset, GridMngr::kActiveGrid);
    }
    // Snapping can pull the symbol back toward its neighbour. With a wanted left edge of 1030 and
    // a snapped one of 1000, a period of 100 moves it to 1100, still on the grid.
    if (Sum(before.left, offset.x) < next.nextX) {
        offset.x = Sum(offset.x, period);
    }
    if (Sum(before.bottom, offset.y) < next.nextY) {
        offset.y = Sum(offset.y, period);
    }
    symbol.Translate(offset, 0);
    symbol.UpdateBounds();
    const AppRect& moved = symbol.GetBounds();
    // The symbol must lie strictly inside the workspace. It has already been moved when this
    // fails, so the caller has to discard it.
    if (!(moved.left > area.left && moved.bottom > area.bottom && moved.right < area.right &&
          moved.top < area.top)) {
        return false;
    }
    next.nextX = Sum(moved.right, kStep);
    next.rowTopY = std::max(next.rowTopY, moved.top);
    next.rowTopX = std::max(next.rowTopX, moved.right);
    s = next;
    return true;
}

Symbol* SchEcMgr::AddPartSymbol(int32_t part, const char* libraryPath, const char* refDes,
                                const char* value, CmpInst& component) {
    SchNetMgr* nets = NetManager();
    SheetMgr* sheets = SheetManager();
    if (part < 1 || nets == nullptr || sheets == nullptr || !Given({libraryPath, refDes}) ||
        !SelectEcoSheet()) {
        return nullptr;
    }
    char symbolName[kMaxSymbolName] = {};
    component.GetPartText(part, 0, symbolName, sizeof symbolName);
    std::unique_ptr<Symbol> symbol;
    if (!SchLibLoadSymbol(symbolName, part, libraryPath, component, symbol, false, false) ||
        symbol == nullptr) {
        return nullptr;
    }
    symbol->SetComponentId(component.GetIndex());
    // A component with a single part passes 0 in place of the part number.
    const std::string name = MakePartRef(refDes, component.GetPartCount() > 1 ? part : 0,
                                         kMaxPartRef, component.alphanumeric);
    symbol->SetRefDes(name.c_str());
    symbol->SetPartNumber(part);
    symbol->SetTypeName(component.GetOriginalNameString().c_str());
    if (value != nullptr) {
        symbol->SetValue(value);
    }
    // The current sheet is the one SelectEcoSheet made current above, which is why it is used
    // without a null test.
    symbol->SetLayer(static_cast<int16_t>(sheets->GetCurrentSheet()->GetNumber()));
    symbol->UpdateBounds();
    if (!PlaceNewSymbol(*symbol)) {
        return nullptr;
    }
    if (!nets->AddObject(symbol.get(), false, true)) {
        return nullptr;
    }
    // Ownership is given up after AddObject has succeeded; each earlier return deletes the symbol.
    return symbol.release();
}
