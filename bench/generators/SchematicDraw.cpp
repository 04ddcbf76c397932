// Drawing a sheet at fit.
#include "bench/generators/SchematicDraw.h"

#include "Sch/document/SchDesign.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "bench/generators/SchematicModel.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "platform/graphics/RasterDc.h"

namespace schgen {
namespace {

// The tables' children draw in the schematic display's colours.
class SheetCollections : public DrawCollectionHooks {
public:
    int32_t SelectionColor() override {
        return static_cast<int32_t>(GetSchDisplayHooks().SelectionColor());
    }
    int32_t HighlightColor(uint8_t number) override {
        return static_cast<int32_t>(GetSchDisplayHooks().PaletteColor(number));
    }
    bool ShowsFixedObjects() override { return GetSchDisplayHooks().ShowsFixedObjects(); }
    int32_t FixedColor() override { return static_cast<int32_t>(GetSchDisplayHooks().FixedColor()); }
    // The variant is not consulted: the field draws itself with the values it is handed.
    void DrawFieldForVariant(DrawObj* field, Variant*, int32_t plain, int32_t color) override {
        field->Draw(plain, color);
    }
};

// Lends the port the raster's own device context. Nothing is created on acquire or freed on
// release, which only confirms that the same context came back. The raster is held by reference
// and must outlive the window.
class RasterWindow : public PortWindow {
public:
    explicit RasterWindow(plat::RasterDc& dc) : dc_(dc) {}
    plat::Dc* AcquireDc() override { return &dc_; }
    bool ReleaseDc(plat::Dc* dc) override { return dc == &dc_; }

private:
    plat::RasterDc& dc_;
};

}  // namespace

// Every object of the index, in the current design.
int64_t DrawIndexAtFit(Locator* index, const AppRect& area, plat::RasterDc& raster) {
    // The result -1 means that nothing could be drawn, while a sheet that has an index but no
    // objects gives 0.
    if (index == nullptr) {
        return -1;
    }
    // The extent is recomputed first so that the fit follows the objects as they now stand. When
    // it is zero, the given area is used instead, so that the port is not given an empty world
    // window.
    index->RecomputeExtent();
    AppRect extent = index->GetExtent();
    if (extent.IsZero()) {
        extent = area;
    }
    RasterWindow window(raster);
    APort port(&window, APort::kKindWindow);
    port.SetDeviceWindow(0, 0, raster.Width(), raster.Height());
    port.SetWorldWindow(extent.left, extent.bottom, extent.right, extent.top, false);
    port.isMapped = true;
    // The texts, lines and arcs draw with the schematic's display settings too.
    DisplayMgrHooks* previousDisplay = SetDisplayMgrHooks(&GetSchDisplayHooks());
    SheetCollections collections;
    DrawCollectionHooks* previousCollections = SetDrawCollectionHooks(&collections);
    // The port and the collections are locals that globals point to while the sheet draws. Control
    // must therefore reach the restoring lines at the end, and a failed BeginDraw sets the result
    // rather than returning early.
    APort* previousPort = CurrentPort;
    CurrentPort = &port;
    int64_t drawn = 0;
    if (port.BeginDraw()) {
        index->GetTree().ForEachObject([&](DrawObj* obj) {
            obj->Draw(0, 0);
            ++drawn;
        });
        // Objects in the side list are not reached by the walk over the tree, so they are drawn
        // and counted here.
        for (DrawObj* obj : index->GetSideList()) {
            obj->Draw(0, 0);
            ++drawn;
        }
        port.EndDraw();
    } else {
        drawn = -1;
    }
    CurrentPort = previousPort;
    SetDrawCollectionHooks(previousCollections);
    SetDisplayMgrHooks(previousDisplay);
    return drawn;
}

int64_t DrawSheetAtFit(SchematicModel& model, int16_t sheet, plat::RasterDc& raster) {
    // Held until the return expression has been evaluated, so the sheet lookup and the drawing
    // both happen within its scope.
    ScopedModel current(model);
    return DrawIndexAtFit(model.SheetIndex(sheet), model.DrawingArea(), raster);
}

int64_t DrawSheetAtFit(SchDesign& design, int16_t sheet, plat::RasterDc& raster) {
    SheetMgr* sheets = design.GetSheetMgr();
    Sheet* found = sheets != nullptr ? sheets->GetSheet(sheet) : nullptr;
    // A design without a sheet manager and a number without a sheet both end here; a sheet without
    // an index gets the same -1 from DrawIndexAtFit.
    if (found == nullptr) {
        return -1;
    }
    return DrawIndexAtFit(found->GetLocator(), sheets->GetWorkspace(), raster);
}

}  // namespace schgen
