// The glue point: its record, symbol and text entry.
#include "Pcb/objects/GluPoint.h"

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/TestPoint.h"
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

// Places a glue point and gives it a symbol, a record and a text entry. The record and the colour
// logic come from helpers for point objects, to which this class passes its own record type and
// board side. The symbol's size is not stored in the point but read from the current design, so
// the bounds computed on construction depend on that design.
GluePoint::GluePoint(const AppPoint& location) : VPointObj(location) {
    SetKind(ObjKind::kGluePoint);
    UpdateBounds();
}

GluePoint::~GluePoint() = default;

int32_t GluePoint::GetSymbolSize() const {
    const PcbDesign* design = CurrentPcbDesign();
    // Without a design the size is 0. This is the screen size; DrawSymbol picks the print size
    // itself.
    return design != nullptr ? design->gluePointSize : 0;
}

bool GluePoint::Read(FileObj* stream) {
    ZASSERT(kind == ObjKind::kGluePoint);
    return ReadPointRecords(*this, stream, kRecordType);
}

bool GluePoint::Write(FileObj* stream) {
    return WritePointRecords(*this, stream, kRecordType);
}

DrawObj* GluePoint::Clone() const {
    auto* copy = new GluePoint(point);
    CopyFrom(copy);
    return copy;
}

void GluePoint::DrawPoint(bool drawing, int32_t plain, int32_t color) {
    APort* port = CurrentPort;
    // Tested before the port, so a hidden point returns quietly even when there is nothing to draw
    // on.
    if (visibility == kHidden) {
        return;
    }
    if (port == nullptr || GetDisplayMgrHooks() == nullptr) {
        ZASSERT(port != nullptr);
        ZASSERT(GetDisplayMgrHooks() != nullptr);
        return;
    }
    const int16_t side = flipped != 0 ? PcbLayerMgr::kBottom : PcbLayerMgr::kTop;
    PaintPointSymbol(*this, 1, [&](bool& xorSet) {
        return PointSymbolColour(*this, drawing, plain != 0, static_cast<plat::Colour>(color),
                                 side, xorSet);
    });
}

void GluePoint::DrawSymbol() {
    APort* port = CurrentPort;
    const PcbDesign* design = CurrentPcbDesign();
    if (port == nullptr || design == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const bool printing = port->kind == APort::kKindPrinter || port->kind == APort::kKindPreview;
    // All lengths are multiples of this quarter, so the size is rounded down to a multiple of 4:
    // 103 gives d = 25 and e = 50, a square 100 wide.
    const int64_t d = (printing ? design->gluePointPrintSize : design->gluePointSize) / 4;
    const int64_t e = 2 * d;
    const int64_t x = point.x;
    const int64_t y = point.y;
    auto at = [](int64_t px, int64_t py) { return AppPoint(Clamp32(px), Clamp32(py)); };
    port->DrawRectLines(GenRect(Clamp32(x - e), Clamp32(y - e), Clamp32(x + e), Clamp32(y + e)));
    auto tick = [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        port->MoveToPoint(at(x1, y1));
        port->LineToPoint(at(x2, y2));
    };
    // Each tick runs from the middle of a side inwards by d. With d = 25 it goes from 50 to 25 off
    // the centre, where the corners of the inner diamond lie.
    tick(x - e, y, x - e + d, y);
    tick(x, y - e, x, y - e + d);
    tick(x, y + e, x, y + e - d);
    tick(x + e, y, x + e - d, y);
    port->MoveToPoint(at(x - e + d, y));
    port->LineToPoint(at(x, y + e - d));
    port->LineToPoint(at(x + e - d, y));
    port->LineToPoint(at(x, y - e + d));
    port->LineToPoint(at(x - e + d, y));
}

bool GluePoint::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!WriteAsciiKeyword(writer, kw::kGluePoint) || !point.Report(writer, origin)) {
        return false;
    }
    // Only departures from the normal state are written: a visible point that is not flipped has
    // just its keyword, its location and the closing bracket.
    if (flipped != 0 && (!WriteAsciiKeyword(writer, kw::kIsFlipped) ||
                         !WriteAsciiKeyword(writer, kw::kTrue) || !writer->WriteText(") "))) {
        return false;
    }
    if (visibility == kHidden &&
        (!WriteAsciiKeyword(writer, kw::kIsVisible) || !WriteAsciiKeyword(writer, kw::kFalse) ||
         !writer->WriteText(") "))) {
        return false;
    }
    return writer->WriteText(")\n");
}
