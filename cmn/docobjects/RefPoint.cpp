// The reference point: record, text form and symbol.
#include "cmn/docobjects/RefPoint.h"

#include "cmn/database/Design.h"
#include "cmn/docobjects/PointSymbol.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {


}  // namespace

// Implements a point object that delegates its records and colour choice to the shared point
// helpers and supplies its own symbol and text form. Drawing runs from DrawPoint, which picks the
// pen, through the shared painter back to DrawSymbol, which draws the lines on the current port.
// Sizes are read from the current design at each use, so the object holds no size of its own.
RefPoint::RefPoint(const AppPoint& location) : VPointObj(location) {
    SetKind(ObjKind::kRefPoint);
    UpdateBounds();
}

RefPoint::~RefPoint() = default;

// The view size even while printing; DrawSymbol picks the print size itself. Without a design the
// size is 0.
int32_t RefPoint::GetSymbolSize() const {
    const Design* design = CurrentDesign;
    return design != nullptr ? design->refPointSize : 0;
}

bool RefPoint::Read(FileObj* stream) {
    ZASSERT(kind == ObjKind::kRefPoint);
    return ReadPointRecords(*this, stream, kRecordType);
}

bool RefPoint::Write(FileObj* stream) {
    return WritePointRecords(*this, stream, kRecordType);
}

DrawObj* RefPoint::Clone() const {
    auto* copy = new RefPoint(point);
    CopyFrom(copy);
    return copy;
}

bool RefPoint::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The steps run in order and stop at the first failure, so a failed write can leave the form
    // without its closing parenthesis.
    return WriteAsciiKeyword(writer, kw::kRefPoint) && point.Report(writer, origin) &&
           writer->WriteText(")\n");
}

void RefPoint::DrawPoint(bool drawing, int32_t plain, int32_t color) {
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    if (port == nullptr || display == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // A nonzero plain makes color the given colour, which outranks selection and highlight but not
    // erasing or dragging.
    PaintPointSymbol(*this, 1, [&](bool& xorSet) {
        return DocPointColour(*this, drawing, plain != 0, static_cast<plat::Colour>(color),
                              display->RefPointColor(), xorSet);
    });
}

void RefPoint::DrawSymbol() {
    APort* port = CurrentPort;
    const Design* design = CurrentDesign;
    if (port == nullptr || design == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const bool printing = port->kind == APort::kKindPrinter || port->kind == APort::kKindPreview;
    // Half the side: size 100 at (1000, 2000) gives corners (950, 1950) and (1050, 2050).
    const int64_t d = (printing ? design->refPointPrintSize : design->refPointSize) / 2;
    // The sums are made in 64 bits, since a point near the 32-bit limits would overflow before it
    // could be clamped.
    const int32_t x1 = Clamp32(int64_t{point.x} - d);
    const int32_t y1 = Clamp32(int64_t{point.y} - d);
    const int32_t x2 = Clamp32(int64_t{point.x} + d);
    const int32_t y2 = Clamp32(int64_t{point.y} + d);
    port->DrawRectLines(GenRect(x1, y1, x2, y2));
    port->MoveToPoint(AppPoint(x1, y1));
    port->LineToPoint(AppPoint(x2, y2));
    port->MoveToPoint(AppPoint(x1, y2));
    port->LineToPoint(AppPoint(x2, y1));
}
