// The pick point: its record and marker.
#include "Pcb/objects/PickPoint.h"

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/TestPoint.h"
#include "cmn/docobjects/PointSymbol.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {


}  // namespace

// Draws and stores a point marker whose size comes from the current design, not from the object.
// Records go through the shared point routines under the marker's own record type. DrawPoint
// settles visibility and the colour for the marker's side, while DrawSymbol produces the shape on
// the current port. Bounds are computed on construction.
PickPoint::PickPoint(const AppPoint& location) : VPointObj(location) {
    SetKind(ObjKind::kPickPoint);
    UpdateBounds();
}

PickPoint::~PickPoint() = default;

// Without a current design the size is 0.
int32_t PickPoint::GetSymbolSize() const {
    const PcbDesign* design = CurrentPcbDesign();
    return design != nullptr ? design->pickPointSize : 0;
}

bool PickPoint::Read(FileObj* stream) {
    ZASSERT(kind == ObjKind::kPickPoint);
    return ReadPointRecords(*this, stream, kRecordType);
}

bool PickPoint::Write(FileObj* stream) {
    return WritePointRecords(*this, stream, kRecordType);
}

DrawObj* PickPoint::Clone() const {
    auto* copy = new PickPoint(point);
    CopyFrom(copy);
    return copy;
}

void PickPoint::DrawPoint(bool drawing, int32_t plain, int32_t color) {
    APort* port = CurrentPort;
    // Tested before the port, so a hidden marker is skipped without an assertion even when there
    // is nothing to draw on.
    if (visibility == kHidden) {
        return;
    }
    if (port == nullptr || GetDisplayMgrHooks() == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const int16_t side = flipped != 0 ? PcbLayerMgr::kBottom : PcbLayerMgr::kTop;
    PaintPointSymbol(*this, 0, [&](bool& xorSet) {
        return PointSymbolColour(*this, drawing, plain != 0, static_cast<plat::Colour>(color),
                                 side, xorSet);
    });
}

void PickPoint::DrawSymbol() {
    APort* port = CurrentPort;
    const PcbDesign* design = CurrentPcbDesign();
    if (port == nullptr || design == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const bool printing = port->kind == APort::kKindPrinter || port->kind == APort::kKindPreview;
    // A quarter of the size is the inner square's half side, and twice that the outer one's. Size
    // 100 gives 25 and 50; size 10 gives 2 and 4 because the division drops the remainder.
    const int64_t d = (printing ? design->pickPointPrintSize : design->pickPointSize) / 4;
    const int64_t h = 2 * d;
    const int64_t x = point.x;
    const int64_t y = point.y;
    // Sums are made in 64 bits and clamped, so a marker near the coordinate limit cannot wrap
    // round.
    auto at = [](int64_t px, int64_t py) { return AppPoint(Clamp32(px), Clamp32(py)); };
    port->DrawRectLines(GenRect(Clamp32(x - h), Clamp32(y - h), Clamp32(x + h), Clamp32(y + h)));
    auto line = [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        port->MoveToPoint(at(x1, y1));
        port->LineToPoint(at(x2, y2));
    };
    line(x - h, y + h, x - h + d, y + h - d);
    line(x + h, y + h, x + h - d, y + h - d);
    line(x - h, y - h, x - h + d, y - h + d);
    // This diagonal must come last: the inner square below continues from the pen position it
    // leaves.
    line(x + h, y - h, x + h - d, y - h + d);
    port->LineToPoint(at(x - h + d, y - h + d));
    port->LineToPoint(at(x - h + d, y + h - d));
    port->LineToPoint(at(x + h - d, y + h - d));
    port->LineToPoint(at(x + h - d, y - h + d));
}
