// A design shown in a view of a headless main frame, for the tests of the view, the view
// manager, the cursor and the grid: windows that draw on recording or raster device
// contexts, shell hooks that record prompts, a design of boxes on layers with a spatial index,
// and the program's managers installed for the lifetime of the scene.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cmn/ACursor.h"
#include "cmn/APort.h"
#include "cmn/AView.h"
#include "cmn/ConfigMgr.h"
#include "cmn/ContextMgr.h"
#include "cmn/Design.h"
#include "cmn/DisplayMgr.h"
#include "cmn/DrawObj.h"
#include "cmn/GridMngr.h"
#include "cmn/Layer.h"
#include "cmn/LayerMgr.h"
#include "cmn/LocIter.h"
#include "cmn/Locator.h"
#include "cmn/ShellHooks.h"
#include "cmn/Tool.h"
#include "cmn/ViewMgr.h"
#include "cmn/WinUtil.h"
#include "platform/framework/Cursor.h"
#include "platform/framework/Document.h"
#include "platform/framework/Frame.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/Input.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/Paint.h"
#include "platform/framework/Pointer.h"
#include "platform/graphics/RasterDc.h"
#include "platform/graphics/RecordingDc.h"
#include "tests/cmn/IndexedBox.h"
#include "tests/support/ScopedResourceStrings.h"

namespace test {

// One device context per window, recording or raster, sized to the window at first use.
class TestSurfaces : public plat::WindowSurfaces {
public:
    explicit TestSurfaces(bool raster)
        : raster_(raster), previous_(plat::SetWindowSurfaces(this)) {}
    ~TestSurfaces() override { plat::SetWindowSurfaces(previous_); }

    plat::Dc* AcquireDc(const plat::Window& window) override {
        std::unique_ptr<plat::Dc>& dc = dcs_[window.Id()];
        if (dc == nullptr) {
            const plat::Rect r = window.GetRect();
            if (raster_) {
                dc = plat::RasterDc::Create(r.Width(), r.Height(), 0x123456);
            } else {
                dc = std::make_unique<plat::RecordingDc>(
                    plat::DeviceCaps{r.Width(), r.Height(), 96, 96});
            }
        }
        return dc.get();
    }
    bool ReleaseDc(const plat::Window& window, plat::Dc* dc) override {
        const auto found = dcs_.find(window.Id());
        return found != dcs_.end() && found->second.get() == dc;
    }
    plat::Dc* Of(const plat::Window& window) { return AcquireDc(window); }

private:
    bool raster_;
    plat::WindowSurfaces* previous_;
    std::map<plat::WindowId, std::unique_ptr<plat::Dc>> dcs_;
};

class TestShell : public ShellHooks {
public:
    TestShell() : previous_(SetShellHooks(this)) {}
    ~TestShell() override { SetShellHooks(previous_); }

    bool HasMainFrame() override { return true; }
    bool HasPromptBar() override { return true; }
    void ShowPrompt(const std::string& text) override { prompts.push_back(text); }
    void ClearPrompt() override { prompts.push_back("<clear>"); }
    bool HasStatusLine() override { return true; }
    void ShowStatusText(const std::string& text) override { statusTexts.push_back(text); }
    void SetFrameToolCommand(int32_t commandId) override { toolCommands.push_back(commandId); }
    int64_t TranslateKey(const KeyInfo& key) override {
        translatedKeys.push_back(key.key);
        return 7;
    }
    bool IsMacroRecording() override { return recording; }
    void MacroWriteCommand(const std::string& text) override { macro += text; }
    void MacroWriteParam(const std::string& separator, const std::string& value) override {
        macro += " " + separator + value;
    }
    void MacroEndLine() override { macro += "\n"; }

    std::vector<std::string> prompts;
    std::vector<std::string> statusTexts;
    std::vector<int32_t> toolCommands;
    std::vector<uint32_t> translatedKeys;
    bool recording = false;
    std::string macro;

private:
    ShellHooks* previous_;
};

// A filled box in its own colour that counts how often the spatial index asked about it.
class PaintedBox : public IndexedBox {
public:
    PaintedBox(int32_t l, int32_t b, int32_t r, int32_t t, plat::Colour colour = 0x00FF00)
        : IndexedBox(ObjKind::kDrawObj, l, b, r, t), colour(colour) {}
    bool HitTestRect(const AppRect& r) const override {
        ++HitTests();
        return IndexedBox::HitTestRect(r);
    }
    void Draw(int32_t, int32_t) override {
        ++Draws();
        if (OnDraw()) {
            OnDraw()(this);
        }
        if (CurrentPort != nullptr && CurrentPort->GetDc() != nullptr) {
            CurrentPort->SelectBrush(colour, false);
            CurrentPort->SelectPen(APort::kPenSolid, 0, colour);
            CurrentPort->FillRect(bounds);
        }
    }

    static int64_t& HitTests() {
        static int64_t count = 0;
        return count;
    }
    static int64_t& Draws() {
        static int64_t count = 0;
        return count;
    }
    // Called before each box draws (input injected in the middle of a redraw).
    static std::function<void(PaintedBox*)>& OnDraw() {
        static std::function<void(PaintedBox*)> hook;
        return hook;
    }

    plat::Colour colour;
};

// Layers 0 to count - 1, each with its spatial index over the workspace.
class SceneLayerMgr : public LayerMgr {
public:
    SceneLayerMgr(const AppRect& space, int32_t count) {
        workspace = space;
        for (int32_t i = 0; i < count; ++i) {
            auto* layer = new Layer(i, 0);
            layer->CreateIndex(workspace);
            layers.push_back(layer);
        }
        layersReady = true;
    }
};

// A design document, the way the board and schematic documents are.
class TestDesign : public Design {
public:
    TestDesign(const AppRect& space, int32_t layerCount) {
        layerMgr = new SceneLayerMgr(space, layerCount);
        gridMngr->Init(true);
    }
    ~TestDesign() override {
        delete layerMgr;
        layerMgr = nullptr;
        viewCount = 0;
    }
    // Files the box on the layer; the layer's index owns it.
    PaintedBox* AddBox(int32_t layer, int32_t l, int32_t b, int32_t r, int32_t t,
                       plat::Colour colour = 0x00FF00) {
        auto* box = new PaintedBox(l, b, r, t, colour);
        box->SetLayer(static_cast<int16_t>(layer));
        layerMgr->GetLayer(layer)->GetLocator()->Insert(box);
        return box;
    }
};

class TestView : public AView {};

// Stands in for a viewer's own view manager: walks each layer's spatial index over the dirty
// rectangle, defers selected and highlighted objects, and draws them last.
class LayerWalkViewMgr : public ViewMgr {
public:
    void DrawDesign(const GenRect* dirty, const GenRect& window) override {
        const GenRect& area = dirty != nullptr ? *dirty : window;
        for (Layer* layer : CurrentDesign->layerMgr->GetLayers()) {
            LocIter iter(layer->GetLocator());
            const AppRect query(AppRect::kCorners, area.left, area.bottom, area.right, area.top);
            for (DrawObj* obj = iter.StartHitTest(query); obj != nullptr; obj = iter.Next()) {
                if (obj->IsSelected()) {
                    GetSelectedList().Append(obj);
                } else if (obj->GetHighlightColor(0) != 0) {
                    GetHighlightedList().Append(obj);
                } else {
                    obj->Draw(0, 0);
                }
            }
        }
        if (DrawHighlightedList() && DrawSelectedList()) {
            RefreshToolDialog();
        }
    }
};

// The base display manager with the scroll bars off unless asked for.
class SceneDisplay : public DisplayMgr {
public:
    bool ShowsScrollBars() const override { return showBars; }
    bool showBars = false;
};

// Everything a view needs: backend, frames, the design and its view, the display, view and
// configuration managers, and the shell hooks. The view is 200 by 100 pixels.
class ViewScene {
public:
    static constexpr int32_t kWidth = 200;
    static constexpr int32_t kHeight = 100;

    explicit ViewScene(bool raster = false, const AppRect& space = DefaultWorkspace(),
                       int32_t layers = 2)
        : surfaces(raster), design(new TestDesign(space, layers)) {
        plat::ResetHeadlessInput();
        plat::ResetCursorState();
        plat::ResetPointerClip();
        ResetCursorModule();
        ResetPollUserAbort();
        // The drawn cursors of the resource modules, found by name.
        uint32_t cursorId = 201;
        for (const char* name :
             {"morvelcross", "largecross", "zoom", "morepts", "largediagcross", "nil"}) {
            plat::ImageResource image;
            image.name = name;
            image.hotSpotX = 15;
            image.hotSpotY = 15;
            strings.Module().SetCursor(cursorId++, image);
        }
        TheContextMgr.Reset();
        previousDisplay_ = TheDisplayMgr;
        previousView_ = TheViewMgr;
        previousConfig_ = GetConfigMgr();
        TheDisplayMgr = &display;
        TheViewMgr = &viewMgr;
        SetConfigMgr(&config);
        display.SetColorEntry(DisplayMgr::kBackgroundEntry, 0x000000);
        frame.Create(nullptr, plat::Rect{0, 0, 640, 480}, true);
        child = frame.AddChildFrame(std::make_unique<plat::ChildFrame>(),
                                    plat::Rect{10, 10, 10 + kWidth, 10 + kHeight});
        child->ActivateFrame();
        view = static_cast<TestView*>(child->AddView(std::make_unique<TestView>(), design.get()));
        view->Send(plat::kMsgSize, plat::kSizeRestored, plat::PackPoint(kWidth, kHeight));
    }
    ~ViewScene() {
        PaintedBox::OnDraw() = nullptr;
        frame.Destroy();
        plat::TheMessageQueue().Reset();
        design.reset();
        CurrentView = nullptr;
        CurrentPort = nullptr;
        CurrentDesign = nullptr;
        TheContextMgr.Reset();
        TheDisplayMgr = previousDisplay_;
        TheViewMgr = previousView_;
        SetConfigMgr(previousConfig_);
        plat::ResetHeadlessInput();
        plat::ResetCursorState();
        plat::ResetPointerClip();
        ResetCursorModule();
    }
    ViewScene(const ViewScene&) = delete;
    ViewScene& operator=(const ViewScene&) = delete;

    static AppRect DefaultWorkspace() { return AppRect(AppRect::kCorners, 0, 0, 2000000, 1000000); }

    // The first update and the board view's first fit.
    void Open() {
        view->OnInitialUpdate();
        viewMgr.FirstFit();
        plat::TheMessageQueue().Pump();
    }
    APort& Port() { return *view->GetPort(); }
    plat::Dc* Dc() { return surfaces.Of(*view); }
    plat::RecordingDc& Recording() { return *static_cast<plat::RecordingDc*>(Dc()); }
    plat::RasterDc& Raster() { return *static_cast<plat::RasterDc*>(Dc()); }
    // Screen point of a client point of the view.
    plat::Point Screen(int32_t x, int32_t y) const {
        return view->ClientToScreen(plat::Point{x, y});
    }

    plat::HeadlessBackend backend;
    ScopedResourceStrings strings{
        {3020, "Pick the centre"},          {3021, "Pick where to zoom in"},
        {3022, "Pick where to zoom out"},   {3023, "Pick a corner"},
        {3024, "Drag to the other corner"}, {3070, "Pick the origin"}};
    TestSurfaces surfaces;
    TestShell shell;
    SceneDisplay display;
    ViewMgr viewMgr;
    ConfigMgr config;
    std::unique_ptr<TestDesign> design;
    plat::MainFrame frame;
    plat::ChildFrame* child = nullptr;
    TestView* view = nullptr;

private:
    DisplayMgr* previousDisplay_;
    ViewMgr* previousView_;
    ConfigMgr* previousConfig_;
};

}  // namespace test
