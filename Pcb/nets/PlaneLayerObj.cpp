// The whole-layer plane object.
#include "Pcb/nets/PlaneLayerObj.h"

#include "cmn/files/FileObj.h"
#include "cmn/geometry/AppPoly.h"

// Sets a plane up as a fixed square with a corner at the origin, and writes it as an empty record
// of its own type followed by the plane's data.
PlaneLayerObj::PlaneLayerObj(int16_t layerNumber, int32_t net) : Plane(1) {
    SetKind(ObjKind::kPlaneLayerObj);
    lineWidth = 0;
    AppPoly square;
    square.SetRectCorners(AppPoint{0, 0}, AppPoint{kSide, kSide});
    SetPolygon(square, false);
    layer = layerNumber;
    netIndex = net;
}

bool PlaneLayerObj::Read(FileObj* stream) {
    // Reading starts at the plane record, so the leading record must already be consumed.
    if (stream == nullptr || !stream->ReadRecord(Plane::kRecordType)) {
        return false;
    }
    return Plane::Read(stream);
}

bool PlaneLayerObj::Write(FileObj* stream) {
    if (stream == nullptr || !stream->BeginRecord(kRecordType) || !stream->EndRecord()) {
        return false;
    }
    return Plane::Write(stream);
}
