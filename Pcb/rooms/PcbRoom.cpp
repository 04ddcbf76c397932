// Board rooms and the board's room manager.
#include "Pcb/rooms/PcbRoom.h"

#include <memory>

#include "Pcb/layers/PcbLayer.h"
#include "gen/Assert.h"

PcbRoom::PcbRoom() {
    SetKind(ObjKind::kPcbRoom);
}

PcbRoom::PcbRoom(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& name,
                 int16_t layerNumber, int32_t fillPattern, int32_t placementSide)
    : PcbRoom() {
    ZASSERT(IsValidRoomName(name));
    layer = layerNumber;
    SetRoomName(name);
    SetFillPattern(fillPattern);
    SetPlacementSide(placementSide);
    SetRectangle(AppPoint(x1, y1), AppPoint(x2, y2));
}

DrawObj* PcbRoom::Clone() const {
    auto copy = std::make_unique<PcbRoom>();
    if (!CopyTo(*copy)) {
        return nullptr;
    }
    return copy.release();
}

bool PcbRoomMgr::AcceptsLayer(const Layer* layer) const {
    if (layer == nullptr || layer->GetKind() != ObjKind::kPcbLayer) {
        ZASSERT_FAILED();
        return false;
    }
    return static_cast<const PcbLayer*>(layer)->IsNonSignal();
}
