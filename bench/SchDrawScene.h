// What the schematic benches draw through: the program's display settings, hooks and view
// manager around a port over a raster, with the design current.
#pragma once

#include <cstdint>

#include "Sch/document/SchDesign.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/options/SchDisplayMgrHooks.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/view/SelvaneMgr.h"
#include "bench/RasterBench.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "platform/graphics/RasterDc.h"

namespace schgen {

// The displays, hooks and view manager of the program around a port over the raster.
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
    plat::Colour background_ = 0;
    DisplayMgr* previousDisplay_;
    ViewMgr* previousView_;
    DisplayMgrHooks* previousHooks_;
    SchDisplayHooks* previousSchHooks_;
};

}  // namespace schgen
