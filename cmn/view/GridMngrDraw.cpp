// Drawing the grid into the current port: every line while lines lie more than ten pixels
// apart, else every tenth line in the coarse colour, else nothing; dots in front of the
// design or lines behind it.
#define ZASSERT_SOURCE "cmn/GridMngr"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/APort.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Whether two world points one spacing apart lie more than the minimum spacing apart on the
// device.
bool FarApartOnDevice(const APort& port, const AppPoint& start, int64_t spacing) {
    // The sum is taken in 64 bits and clamped, since a start near the 32-bit limit would otherwise
    // wrap round and seem far away from itself.
    AppPoint a = start;
    AppPoint b(Clamp32(int64_t{start.x} + spacing), Clamp32(int64_t{start.y} + spacing));
    port.WorldToDevice(a);
    port.WorldToDevice(b);
    // Only the size of the distance counts, as a device axis may run against the world's. Ten
    // pixels fail and eleven pass, and one axis passing is enough.
    return std::abs(int64_t{b.x} - a.x) > GridMngr::kMinDrawnSpacing ||
           std::abs(int64_t{b.y} - a.y) > GridMngr::kMinDrawnSpacing;
}

}  // namespace

void GridMngr::DrawGrid(const GenRect* rect, int32_t index) const {
    APort* port = CurrentPort;
    if (visible == 0 || port == nullptr || PollUserAbort()) {
        return;
    }
    // The period is positive whenever a grid comes back, which the division by ten periods further
    // down relies on.
    int64_t period = 0;
    const Grid* grid = GridWithPeriod(index, period);
    if (grid == nullptr || CurrentDesign == nullptr || CurrentDesign->layerMgr == nullptr) {
        return;
    }
    const AppRect workspace = CurrentDesign->layerMgr->GetWorkspace();

    GenRect area;
    if (rect != nullptr) {
        int32_t pixelX = 1;
        int32_t pixelY = 1;
        port->LengthToWorldX(pixelX);
        port->LengthToWorldY(pixelY);
        area = GenRect(rect->left - pixelX, rect->bottom - pixelY, rect->right + pixelX,
                       rect->top + pixelY);
        area.Normalize();
    } else {
        port->GetVisibleWorldRect(area);
    }
    area.right = std::min(area.right, workspace.right);
    area.top = std::min(area.top, workspace.top);

    AppPoint start(area.left, area.bottom);
    SnapPoint(start, index);
    // The snapped start can lie just outside the workspace. Three neighbours are then tried in
    // turn: one line right, one line up, and both together; kDown takes back the first step right.
    if (!workspace.ContainsPoint(start)) {
        StepPoint(start, kUp, kStay, index);
        if (!workspace.ContainsPoint(start)) {
            StepPoint(start, kDown, kUp, index);
            if (!workspace.ContainsPoint(start)) {
                StepPoint(start, kUp, kStay, index);
            }
        }
    }

    const bool uniform = grid->size() == 1;
    // The smallest step decides whether single lines fit, and coarse is the distance over ten
    // lines from the first step. Steps 10, 20, 30 give a fine of 10 and a coarse of 3 * 60 + 10 =
    // 190.
    int64_t fine = (*grid)[0];
    int64_t coarse = 0;
    for (int32_t i = 0; i < 10; ++i) {
        fine = std::min<int64_t>(fine, (*grid)[i % grid->size()]);
        coarse += (*grid)[i % grid->size()];
    }
    AppPoint onPixel = start;
    port->WorldToDevice(onPixel);
    port->DeviceToWorld(onPixel);

    bool everyTenth = false;
    plat::Colour colour = 0xFFFFFF;
    if (FarApartOnDevice(*port, onPixel, fine)) {
        colour = TheDisplayMgr != nullptr ? TheDisplayMgr->GridColor() : colour;
    } else if (FarApartOnDevice(*port, onPixel, coarse)) {
        everyTenth = true;
        colour = TheDisplayMgr != nullptr ? TheDisplayMgr->CoarseGridColor() : colour;
        // Tenth lines are counted from the grid's origin, not from the area, so a partial redraw
        // picks the same lines. With a step of 100, an origin at x 2300 gives 300. coarse cannot
        // be 0 here, as two equal points fail the test above.
        start = absoluteMode != 0
                    ? AppPoint()
                    : AppPoint(Clamp32(origin.x % coarse), Clamp32(origin.y % coarse));
        SnapPoint(start, index);
        // Ten periods are a whole number of tenth lines: jump those first.
        const int64_t tenPeriods = 10 * period;
        // The division rounds down, so the jump stops short of the edge or on it. With a step of
        // 100, a start of 300 and an edge at 25450, 25 jumps of 1000 reach 25300 and the loop
        // below goes on to 26300.
        if (start.x < area.left) {
            start.x = Clamp32(start.x + (int64_t{area.left} - start.x) / tenPeriods * tenPeriods);
        }
        if (start.y < area.bottom) {
            start.y = Clamp32(start.y + (int64_t{area.bottom} - start.y) / tenPeriods * tenPeriods);
        }
        for (int32_t guard = 0; start.x < area.left && guard <= 10 * kMaxDrawnLines; ++guard) {
            for (int32_t line = 0; line < 10; ++line) {
                StepPoint(start, kUp, kStay, index);
            }
        }
        for (int32_t guard = 0; start.y < area.bottom && guard <= 10 * kMaxDrawnLines; ++guard) {
            for (int32_t line = 0; line < 10; ++line) {
                StepPoint(start, kStay, kUp, index);
            }
        }
    } else {
        return;
    }

    // The positions of the lines, at most kMaxDrawnLines along each axis.
    const int64_t spacing = everyTenth ? coarse : fine;
    const int32_t linesPerPosition = everyTenth ? 10 : 1;
    auto collect = [&](bool horizontal) {
        std::vector<int32_t> positions;
        AppPoint p = start;
        const int32_t limit = horizontal ? area.right : area.top;
        while (static_cast<int32_t>(positions.size()) < kMaxDrawnLines) {
            const int32_t v = horizontal ? p.x : p.y;
            // A position that no longer rises has met the clamp at the 32-bit limit; without this
            // test it would repeat up to the cap.
            if (v > limit || (!positions.empty() && v <= positions.back())) {
                break;
            }
            positions.push_back(v);
            if (uniform) {
                (horizontal ? p.x : p.y) = Clamp32(int64_t{v} + spacing);
            } else {
                // Uneven steps make uneven tenth lines, so they have to be walked: steps 10, 20,
                // 30 from 0 give 190, 390 and 600.
                for (int32_t line = 0; line < linesPerPosition; ++line) {
                    StepPoint(p, horizontal ? kUp : kStay, horizontal ? kStay : kUp, index);
                }
            }
        }
        return positions;
    };
    const std::vector<int32_t> xs = collect(true);
    const std::vector<int32_t> ys = collect(false);
    // The empty test comes first because the dots use front(), and because a successful BeginDraw
    // must be followed by EndDraw.
    if (xs.empty() || ys.empty() || !port->BeginDraw()) {
        return;
    }
    const int32_t savedRop = port->rop;
    port->SetRop(APort::kRopCopy);
    if (dotted != 0) {
        // Each axis is converted once and then combined, at most 520 conversions for 67600 dots.
        // This relies on device x depending on world x alone, and y likewise.
        std::vector<int32_t> deviceXs;
        std::vector<int32_t> deviceYs;
        for (const int32_t x : xs) {
            AppPoint p(x, ys.front());
            port->WorldToDevice(p);
            deviceXs.push_back(p.x);
        }
        for (const int32_t y : ys) {
            AppPoint p(xs.front(), y);
            port->WorldToDevice(p);
            deviceYs.push_back(p.y);
        }
        for (const int32_t dx : deviceXs) {
            for (const int32_t dy : deviceYs) {
                port->SetDevicePixel(dx, dy, colour);
            }
        }
    } else {
        port->SelectPen(APort::kPenSolid, 0, colour);
        // An abort skips the lines but still reaches SetRop and EndDraw below.
        if (!PollUserAbort()) {
            for (const int32_t x : xs) {
                port->MoveTo(x, area.top);
                port->LineTo(x, area.bottom);
            }
        }
        if (!PollUserAbort()) {
            for (const int32_t y : ys) {
                port->MoveTo(area.left, y);
                port->LineTo(area.right, y);
            }
        }
    }
    port->SetRop(savedRop);
    port->EndDraw();
}
