// Layer objects in index order and the ends of lines and arcs.
#include "Pcb/layers/LayerObjects.h"

#include "Pcb/layers/PcbLayer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"

// Collects a layer's objects through its locator and gives the two ends of a line or arc. The
// vector holds plain pointers taken at the time of the call, so objects filed later do not appear
// in it.
std::vector<DrawObj*> LayerObjects(const PcbLayer* layer, const int32_t* kinds) {
    std::vector<DrawObj*> objects;
    if (layer != nullptr && layer->GetLocator() != nullptr) {
        LocIter it(layer->GetLocator());
        for (DrawObj* obj = it.StartAll(kinds); obj != nullptr; obj = it.Next()) {
            objects.push_back(obj);
        }
    }
    return objects;
}

bool SegmentEnds(const DrawObj& object, AppPoint& first, AppPoint& second) {
    if (object.GetKind() == ObjKind::kLine) {
        const auto& line = static_cast<const Line&>(object);
        first = line.StartPoint();
        second = line.EndPoint();
        return true;
    }
    if (object.GetKind() == ObjKind::kArc) {
        const auto& arc = static_cast<const MorvelArc&>(object);
        const AppArc& geometry = arc.GetAppArc();
        const bool reversed = arc.GetEndOrder() != 0;
        // A reversed arc stored from (0,0) to (10,0) gives first as (10,0) and second as (0,0).
        first = reversed ? geometry.endPoint : geometry.startPoint;
        second = reversed ? geometry.startPoint : geometry.endPoint;
        return true;
    }
    // Both points keep the values the caller had in them.
    return false;
}
