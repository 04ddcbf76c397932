// What the schematic benches draw through: the program's display settings, hooks and view
// manager around a port over a raster, with the design current.
#pragma once

#include <algorithm>
#include <cstdint>

#include "Sch/document/SchDesign.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/options/SchDisplayMgrHooks.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/view/SelvaneMgr.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/RasterBench.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/DisplayDrawCollectionHooks.h"
#include "platform/graphics/RasterDc.h"

namespace schgen {

// The best of at least five runs and of as many as a second holds: the machine's other work
// lengthens single runs, never shortens them.
template <typename F>
double BestMillis(F&& f) {
    double best = 1e18;
    double spent = 0;
    for (int i = 0; i < 5 || spent < 1000.0; ++i) {
        const double ms = bench::Millis(f);
        best = std::min(best, ms);
        spent += ms;
    }
    return best;
}

// The fit of an extent, widened to the shape of a raster of the size as a view shows it.
inline GenRect FitWindow(const AppRect& extent, int32_t width, int32_t height) {
    const int64_t w = static_cast<int64_t>(extent.right) - extent.left;
    const int64_t h = static_cast<int64_t>(extent.top) - extent.bottom;
    const int64_t side = std::max(w * height, h * width);
    const auto fitW = static_cast<int32_t>(side / height);
    const auto fitH = static_cast<int32_t>(side / width);
    const int32_t cx = extent.left + static_cast<int32_t>(w / 2);
    const int32_t cy = extent.bottom + static_cast<int32_t>(h / 2);
    return GenRect(cx - fitW / 2, cy - fitH / 2, cx + fitW / 2, cy + fitH / 2);
}

// The displays, hooks (the drawing collections' among them) and view manager of the program
// around a port over the raster.
class DrawScene {
    plat::RasterDc& raster_;
    bench::DcWindow window_;

public:
    DrawScene(SchDesign& design, plat::RasterDc& raster)
        : raster_(raster), window_(&raster), port(&window_, APort::kKindWindow) {
        port.SetDeviceWindow(0, 0, raster.Width(), raster.Height());
        port.isMapped = true;
        previousDisplay_ = TheDisplayMgr;
        previousView_ = TheViewMgr;
        TheDisplayMgr = &display_;
        TheViewMgr = &mgr;
        previousHooks_ = SetDisplayMgrHooks(&hooks_);
        previousSchHooks_ = SetSchDisplayHooks(&hooks_);
        CurrentDesign = &design;
        CurrentPort = &port;
        background_ = display_.BackgroundColor();
    }
    ~DrawScene() {
        CurrentPort = nullptr;
        SetDisplayMgrHooks(previousHooks_);
        SetSchDisplayHooks(previousSchHooks_);
        TheDisplayMgr = previousDisplay_;
        TheViewMgr = previousView_;
    }
    DrawScene(const DrawScene&) = delete;
    DrawScene& operator=(const DrawScene&) = delete;

    void Show(const GenRect& world) {
        port.SetWorldWindow(world.left, world.bottom, world.right, world.top, false);
    }
    // A repaint of the whole port, as the view gives it to the manager.
    void Redraw() {
        Clear();
        if (port.BeginDraw()) {
            const GenRect window = port.worldWindow;
            mgr.DrawDesign(&window, window);
            port.EndDraw();
        }
    }
    // The peer: every object the index gives over the window, drawn as it comes.
    int64_t Walk(Sheet& sheet) {
        Clear();
        int64_t drawn = 0;
        if (port.BeginDraw()) {
            LocIter iter(sheet.GetLocator());
            for (DrawObj* obj = iter.StartHitTest(AppRect(AppRect::kCorners, port.worldWindow.left, port.worldWindow.bottom,
                                                       port.worldWindow.right, port.worldWindow.top)); obj != nullptr;
                 obj = iter.Next()) {
                obj->Draw(0, 0);
                ++drawn;
            }
            port.EndDraw();
        }
        return drawn;
    }

    APort port;
    SelvaneMgr mgr;

private:
    void Clear() {
        raster_.SetBrush(
            plat::Brush{plat::BrushStyle::Solid, plat::Hatch::Horizontal, background_});
        raster_.PatBlt(0, 0, raster_.Width(), raster_.Height(), plat::BlitOp::PatternCopy);
    }

    SchDisplayMgr display_;
    SchDisplayMgrHooks hooks_;
    ScopedDrawCollectionHooks collections_;
    plat::Colour background_ = 0;
    DisplayMgr* previousDisplay_;
    ViewMgr* previousView_;
    DisplayMgrHooks* previousHooks_;
    SchDisplayHooks* previousSchHooks_;
};

}  // namespace schgen
