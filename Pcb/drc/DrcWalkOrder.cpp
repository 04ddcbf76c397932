// The walk order of a few filed objects: each one's cell found from its bounds, the cells sorted
// as the walk meets them, and each cell read once for the order of its own objects.
#include "Pcb/drc/DrcWalkOrder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>

#include "cmn/database/DrawObj.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"

namespace {

// Where the walk meets an object's cell: the level pair's index, then column and row.
struct CellPlace {
    uint32_t pair = 0;
    int32_t xCell = 0;
    int32_t yCell = 0;
    DrawObj* object = nullptr;

    bool SameCell(const CellPlace& other) const {
        return pair == other.pair && xCell == other.xCell && yCell == other.yCell;
    }
    bool operator<(const CellPlace& other) const {
        return std::tie(pair, xCell, yCell, object) <
               std::tie(other.pair, other.xCell, other.yCell, other.object);
    }
};

bool Touches(const AppRect& a, const AppRect& b) {
    return a.left <= b.right && a.right >= b.left && a.bottom <= b.top && a.top >= b.bottom;
}

// The walk of the whole index reads the cells its extent covers on each grid.
bool CellIsWalked(const FTreeLevelPair& pair, const AppRect& extent, int32_t xCell, int32_t yCell) {
    int32_t first = 0;
    int32_t last = 0;
    if (!pair.x.CellRange(extent.left, extent.right, &first, &last) || xCell < first ||
        xCell > last) {
        return false;
    }
    return pair.y.CellRange(extent.bottom, extent.top, &first, &last) && yCell >= first &&
           yCell <= last;
}

// The objects of one cell's group in the cell's own order; false when one of them is not there.
// The group is sorted by object.
bool TakeCellInOrder(const FTreeCell& cell, const CellPlace* group, size_t count,
                     std::vector<DrawObj*>* out) {
    const auto less = [](const CellPlace& place, const DrawObj* object) {
        return place.object < object;
    };
    size_t found = 0;
    for (DrawObj* object : cell) {
        const CellPlace* at = std::lower_bound(group, group + count, object, less);
        if (at != group + count && at->object == object) {
            out->push_back(object);
            if (++found == count) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool FiledInWalkOrder(Locator& index, const std::vector<DrawObj*>& objects,
                      std::vector<DrawObj*>* out) {
    out->clear();
    const FTree& tree = index.GetTree();
    index.RecomputeExtent();
    const AppRect& extent = index.GetExtent();
    // The walk reads no grid at all then, and hands out only the side list.
    const bool gridsWalked = tree.GetObjectCount() > 0 && Touches(extent, index.GetWorkspace());
    const std::vector<DrawObj*>& sideList = index.GetSideList();

    std::vector<CellPlace> places;
    std::vector<size_t> sidePositions;
    places.reserve(objects.size());
    for (DrawObj* object : objects) {
        if (object == nullptr) {
            return false;
        }
        // Connection lines stay in the side list, which the walk hands out after the grids.
        if (index.HasSideListOption() && object->GetKind() == ObjKind::kFromTo) {
            const auto at = std::find(sideList.begin(), sideList.end(), object);
            if (at == sideList.end()) {
                return false;
            }
            sidePositions.push_back(static_cast<size_t>(at - sideList.begin()));
            continue;
        }
        const FTreeCellRef ref = tree.FindCell(object->GetBounds());
        if (!gridsWalked || !ref.IsValid()) {
            return false;
        }
        const auto pair = static_cast<uint32_t>(ref.xLevel * tree.GetYLevelCount() + ref.yLevel);
        places.push_back({pair, ref.xCell, ref.yCell, object});
    }

    std::sort(places.begin(), places.end());
    for (size_t first = 0; first < places.size();) {
        size_t end = first + 1;
        while (end < places.size() && places[end].SameCell(places[first])) {
            ++end;
        }
        const CellPlace& place = places[first];
        const FTreeLevelPair& pair = tree.GetPairAt(static_cast<uint16_t>(place.pair));
        const FTreeCell* cell = pair.CellAt(place.xCell, place.yCell);
        if (cell == nullptr || !CellIsWalked(pair, extent, place.xCell, place.yCell) ||
            !TakeCellInOrder(*cell, &places[first], end - first, out)) {
            return false;
        }
        first = end;
    }

    std::sort(sidePositions.begin(), sidePositions.end());
    for (const size_t position : sidePositions) {
        out->push_back(sideList[position]);
    }
    return true;
}
