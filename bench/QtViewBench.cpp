// A view in a real window of the Qt backend, on Qt's offscreen platform: the time from a fit,
// a zoom or a pan step to the frame painted on the widget, for a synthetic design of 100,000
// boxes on four layers. The walk over the design is this program's own (the board viewer's
// view manager is not built yet); the rest is the shell's view, its port on the window's raster
// surface, the fast pan's pixel copy and the backend's display of the surface. Prints one line
// per figure and a digest of the last frame.
#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "bench/BenchSupport.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/FixedDrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/shell/AApp.h"
#include "cmn/shell/AChildFrame.h"
#include "cmn/shell/AMultiDocTemplate.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/ViewMgr.h"
#include "platform/framework/Frame.h"
#include "platform/graphics/RasterDc.h"
#include "platform/qt/QtBackend.h"
#include "platform/resources/ResourceModule.h"

namespace {

constexpr int32_t kSide = 25400000;  // 10,000 mil
constexpr int32_t kCount = 100000;
constexpr int32_t kLayers = 4;
constexpr plat::Colour kColours[kLayers] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};

uint32_t Next(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}

// A filled box in its layer's colour.
class Box : public FixedDrawObj {
public:
    Box(const AppRect& box, plat::Colour colour) : colour_(colour) { bounds = box; }
    void UpdateBounds() override {}
    bool HitTestRect(const AppRect& r) const override {
        return bounds.left <= r.right && bounds.right >= r.left && bounds.bottom <= r.top &&
               bounds.top >= r.bottom;
    }
    bool ContainsPoint(const AppPoint& p) const override { return bounds.ContainsPoint(p); }
    DrawObj* Clone() const override { return new Box(bounds, colour_); }
    void Draw(int32_t, int32_t) override {
        CurrentPort->SelectBrush(colour_, false);
        CurrentPort->SelectPen(APort::kPenSolid, 0, colour_);
        CurrentPort->FillRect(bounds);
    }

private:
    plat::Colour colour_;
};

class BoxLayers : public LayerMgr {
public:
    BoxLayers() {
        workspace = AppRect(AppRect::kCorners, 0, 0, kSide, kSide);
        for (int32_t i = 0; i < kLayers; ++i) {
            auto* layer = new Layer(i, 0);
            layer->CreateIndex(workspace);
            layers.push_back(layer);
        }
        layersReady = true;
    }
};

class BoxDesign : public Design {
public:
    BoxDesign() {
        layerMgr = new BoxLayers();
        gridMngr->Init(true);
    }
    ~BoxDesign() override {
        delete layerMgr;
        layerMgr = nullptr;
    }
    bool OnOpenDocument(const std::string& path) override {
        if (!Design::OnOpenDocument(path)) {
            return false;
        }
        uint32_t s = 2718;
        for (int32_t i = 0; i < kCount; ++i) {
            const int32_t x = static_cast<int32_t>(Next(s) % (kSide - 200000));
            const int32_t y = static_cast<int32_t>(Next(s) % (kSide - 200000));
            const int32_t w = 10000 + static_cast<int32_t>(Next(s) % 190000);
            const int32_t h = 10000 + static_cast<int32_t>(Next(s) % 190000);
            const int32_t layer = i % kLayers;
            auto* box = new Box(AppRect(AppRect::kCorners, x, y, x + w, y + h), kColours[layer]);
            box->SetLayer(static_cast<int16_t>(layer));
            layerMgr->GetLayer(layer)->GetLocator()->Insert(box);
        }
        return true;
    }
};

// Walks each layer's spatial index over the dirty rectangle.
class BoxViewMgr : public ViewMgr {
public:
    void DrawDesign(const GenRect* dirty, const GenRect& window) override {
        const GenRect& area = dirty != nullptr ? *dirty : window;
        const AppRect query(AppRect::kCorners, area.left, area.bottom, area.right, area.top);
        for (Layer* layer : CurrentDesign->layerMgr->GetLayers()) {
            LocIter iter(layer->GetLocator());
            for (DrawObj* obj = iter.StartHitTest(query); obj != nullptr; obj = iter.Next()) {
                obj->Draw(0, 0);
            }
        }
    }
};

// The program's main frame is there (a plain one: the bench needs no menus or bars).
class BenchShell : public ShellHooks {
public:
    bool HasMainFrame() override { return true; }
};

class BenchApp : public AApp {
public:
    int32_t GetProductCode() const override { return kBoardViewer; }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    plat::QtBackend backend(argc, argv);
    plat::ResourceModule resources;
    plat::SetCurrentResourceModule(&resources);
    DisplayMgr display;
    display.SetColorEntry(DisplayMgr::kBackgroundEntry, 0x000000);
    BoxViewMgr viewMgr;
    ConfigMgr config;
    TheDisplayMgr = &display;
    TheViewMgr = &viewMgr;
    SetConfigMgr(&config);
    AChildFrame::SetShowState(plat::kShowMaximized);
    BenchShell shell;
    ShellHooks* previousShell = SetShellHooks(&shell);

    BenchApp app;
    app.AddDocTemplate(AMultiDocTemplate::Make<BoxDesign, AChildFrame, AView>(kDocumentIconId));
    // The whole screen (800 by 800 on the offscreen platform): the fast pan copies pixels only
    // while the view lies wholly on the screen.
    const plat::Rect screen = plat::ScreenBounds();
    plat::MainFrame frame;
    frame.Create(nullptr, screen, true);
    app.SetMainFrame(&frame);
    Design* design = nullptr;
    const double openMs = bench::Millis([&] {
        design = static_cast<Design*>(app.OpenDocumentFile("synthetic.pcb"));
        backend.Settle();
        viewMgr.FirstFit();
        backend.Settle();
    });
    if (design == nullptr || design->Views().empty()) {
        std::fprintf(stderr, "the design did not open\n");
        return 1;
    }
    auto* view = static_cast<AView*>(design->Views().front());
    QWidget* widget = backend.WidgetOf(*view);
    // The command, the framework's paint and the widget's own paint of the surface.
    const auto frameMs = [&](auto command) {
        return bench::Millis([&] {
            command();
            backend.Settle();
            widget->repaint();
        });
    };
    constexpr int32_t kFits = 5;
    constexpr int32_t kSteps = 20;
    double fitMs = 0;
    for (int32_t i = 0; i < kFits; ++i) {
        fitMs += frameMs([&] { viewMgr.ZoomToFit(); });
    }
    double zoomMs =
        frameMs([&] { viewMgr.ZoomInAt(AppPoint(kSide / 2, kSide / 2), ViewMgr::kPickMove); });
    double panMs = 0;
    const int32_t step =
        (view->GetPort()->worldWindow.right - view->GetPort()->worldWindow.left) / 20;
    for (int32_t i = 0; i < kSteps; ++i) {
        panMs += frameMs([&] { viewMgr.PanBy(i < kSteps / 2 ? step : -step, step / 2); });
    }

    // The backend's own share of a frame: the surface shown on the widget.
    double showMs = 0;
    for (int32_t i = 0; i < kSteps; ++i) {
        showMs += bench::Millis([&] { widget->repaint(); });
    }

    bench::Digest digest;
    const plat::RasterDc* surface = backend.SurfaceOf(view->Id());
    for (int32_t y = 0; surface != nullptr && y < surface->Height(); y += 7) {
        for (int32_t x = 0; x < surface->Width(); x += 7) {
            digest.Add(surface->GetPixel(x, y));
        }
    }
    std::printf("view %dx%d, %d boxes\n", widget->width(), widget->height(), kCount);
    std::printf("open_ms %.1f\n", openMs);
    std::printf("fit_ms %.1f\n", fitMs / kFits);
    std::printf("zoom_in_ms %.1f\n", zoomMs);
    std::printf("pan_step_ms %.1f\n", panMs / kSteps);
    std::printf("show_surface_ms %.2f\n", showMs / kSteps);
    std::printf("digest %016llx\n", static_cast<unsigned long long>(digest.Value()));

    app.CloseAllDocuments();
    frame.Destroy();
    TheDisplayMgr = nullptr;
    TheViewMgr = nullptr;
    SetConfigMgr(nullptr);
    SetShellHooks(previousShell);
    plat::SetCurrentResourceModule(nullptr);
    return 0;
}
