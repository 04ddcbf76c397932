// The point drawing-object base.
#include "cmn/drawobjects/VPointObj.h"

#include <algorithm>
#include <limits>

#include "cmn/files/FileObj.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {


}  // namespace

bool VPointObj::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    if (stream->GetRecordType() != kPointRecord || !point.Read(stream)) {
        return false;
    }
    return stream->ReadRecord(kBaseRecord) && DrawObj::Read(stream);
}

bool VPointObj::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return point.Write(stream) && DrawObj::Write(stream);
}

bool VPointObj::IsEqual(const DrawObj* other) const {
    if (other == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const auto* o = dynamic_cast<const VPointObj*>(other);
    return o != nullptr && o->GetKind() == GetKind() && o->point == point;
}

int8_t VPointObj::IsVisible() const {
    return visibility == kVisibilityMixed ? int8_t{-1} : static_cast<int8_t>(visibility);
}

void VPointObj::UpdateBounds() {
    const int32_t s = GetSymbolSize();
    const int64_t x1 = int64_t{point.x} - s / 2;
    const int64_t y1 = int64_t{point.y} - s / 2;
    bounds = AppRect(AppRect::kCorners, Clamp32(x1), Clamp32(y1), Clamp32(x1 + s), Clamp32(y1 + s));
    bounds.Normalize();
}

bool VPointObj::GetOutline(AppPoly& polygon, int32_t distance, int32_t onLayer,
                           int32_t style) const {
    polygon.Clear();
    return true;
}

bool VPointObj::HitTestRect(const AppRect& rect) const {
    return std::max(bounds.left, rect.left) <= std::min(bounds.right, rect.right) &&
           std::max(bounds.bottom, rect.bottom) <= std::min(bounds.top, rect.top);
}

bool VPointObj::ContainsPoint(const AppPoint& p) const {
    AppRect r;
    r.left = r.right = p.x;
    r.bottom = r.top = p.y;
    return HitTestRect(r);
}

void VPointObj::Draw(int32_t plain, int32_t color) {
    if (visibility != kHidden) {
        DrawPoint(true, plain, color);
    }
}

void VPointObj::Erase() {
    if (visibility == kHidden) {
        return;
    }
    // While dragging the picture is in XOR: drawing it again removes it.
    if (dragging != 0) {
        Draw(0, 0);
    } else {
        DrawPoint(false, 0, 0);
    }
}

bool VPointObj::BeginDrag(const AppPoint& p) {
    dragging = 1;
    point = p;
    UpdateBounds();
    Draw(0, 0);
    return true;
}

bool VPointObj::DragTo(const AppPoint& p) {
    ZASSERT(dragging != 0);
    Erase();
    point = p;
    UpdateBounds();
    Draw(0, 0);
    return true;
}

bool VPointObj::EndDrag(const AppPoint& p) {
    ZASSERT(dragging != 0);
    Erase();
    point = p;
    UpdateBounds();
    dragging = 0;
    return true;
}

bool VPointObj::BeginMove(const AppPoint& p, const AppPoint& offset, const AppRect* rect) {
    ZASSERT(dragging == 0);
    dragging = 1;
    return true;
}

bool VPointObj::MoveBy(const AppPoint& p, const AppPoint& offset, const AppRect* rect) {
    ZASSERT(dragging != 0);
    return Translate(offset, 0);
}

bool VPointObj::EndMove(const AppPoint& p, const AppPoint& offset, const AppRect* rect) {
    ZASSERT(dragging != 0);
    Translate(offset, 0);
    dragging = 0;
    return true;
}

bool VPointObj::Translate(const AppPoint& offset, int32_t flag) {
    point.Sum(offset, point);
    UpdateBounds();
    return true;
}

bool VPointObj::Rotate(int32_t angle, const AppPoint* centre, int32_t flag) {
    if (centre != nullptr) {
        point.Rotate(angle, *centre);
        UpdateBounds();
    }
    return true;
}

bool VPointObj::Rotate90(const AppPoint* centre, int32_t flag) {
    return Rotate(900, centre, flag);
}

bool VPointObj::Flip(const AppPoint* centre, int32_t flag) {
    if (centre != nullptr) {
        point.MirrorAboutX(*centre);
        UpdateBounds();
    }
    flipped = flipped != 0 ? 0 : 1;
    return true;
}

APopupMenu* VPointObj::GetPopupMenu() {
    return MakeObjectMenu(false);
}

bool VPointObj::GetReferencePoint(AppPoint& p) const {
    p = point;
    return true;
}
