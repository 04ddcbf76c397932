// Edit handles.
#include "cmn/drawobjects/Handle.h"

#include <algorithm>
#include <limits>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

// Sizes, draws and hit-tests edit grips, and finds the ones that belong to an object. The current
// design holds the handle list with its owner's serial number, and the lookup compares that
// serial, so another object's grips are neither drawn nor hit in its name. Drawing and hit testing
// share one rectangle, measured through the current port, so the area that answers a point is the
// area that is painted.
AppRect Handle::GetRect() const {
    int32_t length = GetCaptionHeight() / 2 - 1;
    APort* port = CurrentPort;
    if (port == nullptr) {
        ZASSERT_FAILED();
    } else {
        port->LengthToWorldX(length);
    }
    // With a caption of 30 pixels and one unit per pixel the length is 14 and each side lies 7
    // from the point. The sums are made in 64 bits and clamped, so a grip at the coordinate limit
    // is cut short and does not wrap round.
    const int32_t half = length >> 1;
    return AppRect(AppRect::kCorners, Clamp32(int64_t{location.x} - half),
                   Clamp32(int64_t{location.y} - half), Clamp32(int64_t{location.x} + half),
                   Clamp32(int64_t{location.y} + half));
}

bool Handle::Contains(const AppPoint& p) const {
    const AppRect r = GetRect();
    return p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top;
}

void Handle::Draw() {
    APort* port = CurrentPort;
    if (port == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    constexpr plat::Colour kWhite = plat::MakeColour(255, 255, 255);
    // A window without a surface (the headless backend's) lends no context: the handle is
    // shown at the next paint, or not at all.
    if (!port->BeginDraw()) {
        return;
    }
    port->SelectBrush(kWhite, false);
    port->SelectPen(APort::kPenSolid, 1, kWhite);
    // The raster operation belongs to the port, which other drawing shares, so it is put back
    // before the drawing ends.
    const int32_t savedRop = port->rop;
    port->SetRop(APort::kRopXor);
    port->FillRect(GetRect());
    port->SetRop(savedRop);
    port->EndDraw();
}

MorvelArray* OwnHandles(const DrawObj& obj) {
    Design* design = CurrentDesign;
    if (design == nullptr || design->editHandles == nullptr ||
        design->editHandleOwner != obj.GetSerial()) {
        return nullptr;
    }
    return design->editHandles;
}

Handle* HandleNo(MorvelArray* list, int32_t i) {
    void* item = nullptr;
    return list->GetAt(i, &item) ? static_cast<Handle*>(item) : nullptr;
}

void DrawOwnHandles(const DrawObj& obj) {
    MorvelArray* list = OwnHandles(obj);
    if (list == nullptr) {
        return;
    }
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        if (Handle* h = HandleNo(list, i)) {
            h->Draw();
        }
    }
}

int32_t HandleNumberAt(MorvelArray* list, const AppPoint& p) {
    if (list == nullptr) {
        return 0;
    }
    // Where grips overlap, the lowest index wins.
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        const Handle* h = HandleNo(list, i);
        if (h != nullptr && h->Contains(p)) {
            return i + 1;
        }
    }
    return 0;
}

bool OwnHandleAt(const DrawObj& obj, const AppPoint& p) {
    return HandleNumberAt(OwnHandles(obj), p) != 0;
}
