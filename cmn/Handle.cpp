// Edit handles.
#include "cmn/Handle.h"

#include <algorithm>
#include <limits>

#include "cmn/APort.h"
#include "cmn/ContextMgr.h"
#include "cmn/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Sizes, hit-tests and draws a square edit handle centred on its location. GetRect derives the
// square from the caption height, converted to world units by the current port, and both Contains
// and Draw use it, so the area that reacts is the area drawn. Corners are added in 64 bits and
// clamped, because a location near the 32-bit limits would otherwise overflow.
int32_t Clamp(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

AppRect Handle::GetRect() const {
    int32_t length = GetCaptionHeight() / 2 - 1;
    APort* port = CurrentPort;
    if (port == nullptr) {
        ZASSERT_FAILED();
    } else {
        port->LengthToWorldX(length);
    }
    // If the converted length is 9, half is 4 and the square reaches 4 units to each side.
    const int32_t half = length >> 1;
    return AppRect(AppRect::kCorners, Clamp(int64_t{location.x} - half),
                   Clamp(int64_t{location.y} - half), Clamp(int64_t{location.x} + half),
                   Clamp(int64_t{location.y} + half));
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
    port->BeginDraw();
    port->SelectBrush(kWhite, false);
    port->SelectPen(APort::kPenSolid, 1, kWhite);
    const int32_t savedRop = port->rop;
    // XOR drawing undoes itself, so a second Draw at the same place removes the handle.
    port->SetRop(APort::kRopXor);
    port->FillRect(GetRect());
    port->SetRop(savedRop);
    port->EndDraw();
}
