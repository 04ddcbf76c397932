// The reference point marker.
#define ZASSERT_SOURCE "cmn/SelRefPt"

#include "cmn/select/SelRefPt.h"

#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/DisplayMgr.h"
#include "gen/Assert.h"

namespace {

constexpr plat::Colour kWhite = 0xFFFFFF;
constexpr plat::Colour kYellow = 0x00FFFF;

}  // namespace

SelectRefPoint::SelectRefPoint() {
    kind = kEmptyKind;
    UpdateBounds();
}

SelectRefPoint::SelectRefPoint(const AppPoint& at) : VPointObj(at) {
    kind = ObjKind::kRefPoint;
    UpdateBounds();
}

SelectRefPoint::SelectRefPoint(const SelectRefPoint& other) = default;

DrawObj* SelectRefPoint::Clone() const {
    auto* copy = new SelectRefPoint(point);
    copy->CopyBaseFields(*this);
    copy->style_ = style_;
    copy->UpdateBounds();
    return copy;
}

void SelectRefPoint::UpdateBounds() {
    bounds = AppRect(AppRect::kCorners, point.x, point.y, point.x, point.y);
}

int32_t SelectRefPoint::GetSymbolSize() const {
    return CurrentDesign != nullptr ? CurrentDesign->refPointSize : 0;
}

bool SelectRefPoint::BeginDrag(const AppPoint& p) {
    point = p;
    UpdateBounds();
    ZASSERT(dragging == 0);
    dragging = 1;
    return true;
}

void SelectRefPoint::DrawPoint(bool drawing, int32_t, int32_t) {
    APort* port = CurrentPort;
    if (port == nullptr || !port->BeginDraw()) {
        return;
    }
    const int32_t oldRop = port->rop;
    plat::Colour colour = TheDisplayMgr != nullptr ? TheDisplayMgr->SelectionColor() : kYellow;
    if (!drawing) {
        ZASSERT(dragging == 0);
        colour = TheDisplayMgr != nullptr ? TheDisplayMgr->BackgroundColor() : 0;
        port->SetRop(APort::kRopCopy);
    } else if (dragging != 0) {
        colour = kWhite;
        port->SetRop(APort::kRopXor);
    } else {
        port->SetRop(APort::kRopCopy);
    }
    port->SelectPen(APort::kPenSolid, 0, colour);
    DrawSymbol();
    port->SetRop(oldRop);
    port->EndDraw();
}

void SelectRefPoint::DrawSymbol() {
    APort* port = CurrentPort;
    if (port == nullptr) {
        return;
    }
    int32_t r = kHalfSizePixels;
    int32_t w = 1;
    port->LengthToWorldY(r);
    port->LengthToWorldY(w);
    plat::Colour colour = 0;
    int32_t style = 0;
    int32_t width = 0;
    port->GetCurrentPen(&style, &width, &colour);
    const int32_t x = point.x;
    const int32_t y = point.y;
    if (style_ == 0) {
        port->SelectPen(APort::kPenSolid, w, colour);
        port->DrawRectLines(GenRect(x - r, y - r, x + r, y + r));
        port->SelectPen(APort::kPenSolid, 0, colour);
        port->MoveTo(x, y - r);
        port->LineTo(x, y + r);
        port->MoveTo(x - r, y);
        port->LineTo(x + r, y);
        return;
    }
    port->SelectPen(APort::kPenSolid, 0, colour);
    port->MoveTo(x - r, y);
    port->LineTo(x + r, y);
    port->MoveTo(x, y + r);
    port->LineTo(x, y - r);
    port->SelectPen(APort::kPenSolid, w, colour);
    port->MoveTo(x - r, y);
    port->LineTo(x, y + r);
    port->LineTo(x + r, y);
    port->LineTo(x, y - r);
}
