// A small viewer on the shell's bases: an application, a design document, a child frame, a
// view and a main frame that, like the viewers' frames, makes a new empty design when the last
// one closes and closes the untitled design that a file replaces. The scene runs it headless
// over a settings file of its own with the frame's key names.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/shell/AApp.h"
#include "cmn/shell/AChildFrame.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/AMultiDocTemplate.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/KeybdMgr.h"
#include "cmn/view/AView.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/Tool.h"
#include "cmn/view/ViewMgr.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/View.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/cmn/fixtures/ViewFixtures.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScopedSettingsFile.h"

namespace test {

inline constexpr uint32_t kCommandNewDesign = 32768;
inline constexpr uint32_t kCommandOpen = 32769;
inline constexpr uint32_t kCommandCloseReplaced = 32770;
inline constexpr uint32_t kCommandAbout = 32927;
inline constexpr uint32_t kCommandZoomIn = 33041;
inline constexpr uint32_t kMainFrameResource = 140;

// The bindable commands: menu commands named from 14200, view commands from 14400.
inline constexpr uint32_t kMenuCommands[] = {kCommandNewDesign, kCommandOpen, kCommandAbout, 0};
inline constexpr uint32_t kMenuCommandNames[] = {14200, 14201, 14325, 0};
inline constexpr uint32_t kViewCommands[] = {kCommandZoomIn, 0};
inline constexpr uint32_t kViewCommandNames[] = {14400, 0};

class ShellApp : public AApp {
public:
    int32_t GetProductCode() const override { return kBoardViewer; }
    using AApp::MapCommand;
};

class ShellSelectTool : public Tool {
public:
    ShellSelectTool() { kind = kSelectKind; }
};

// A design with two layers over a 10,000 mil square and its select tool, the select tool
// current.
class ShellDesign : public Design {
public:
    static constexpr int32_t kSelectCommand = 32816;

    ShellDesign() {
        layerMgr = new SceneLayerMgr(AppRect(AppRect::kCorners, 0, 0, 25400000, 25400000), 2);
        selectTool = new ShellSelectTool();
        SetCurrentTool(selectTool, kSelectCommand);
    }
    ~ShellDesign() override {
        if (currentTool != selectTool) {
            delete currentTool;
        }
        currentTool = nullptr;
        delete selectTool;
        selectTool = nullptr;
        delete layerMgr;
        layerMgr = nullptr;
    }
    using Design::MapCommand;
};

class ShellView : public AView {
public:
    using AView::MapCommand;
};

class ShellChildFrame : public AChildFrame {
public:
    using AChildFrame::MapCommand;
};

// Its menu and shortcut table come from the resource module; F2 shows the about box and Ctrl+Z
// zooms in the view.
class ShellMainFrame : public AMainFrame {
public:
    ShellMainFrame() : AMainFrame('p') {
        MapCommand(kCommandNewDesign, [] { plat::TheApplication()->NewDocument(); });
        MapCommand(kCommandCloseReplaced,
                   [this] { Send(plat::kMsgCommand, plat::PackCommand(plat::kCommandFileClose)); });
    }
    void OnLastDocumentClosed() override {
        Send(plat::kMsgCommand, plat::PackCommand(kCommandNewDesign));
    }
    void CloseReplacedDocument() override {
        Send(plat::kMsgCommand, plat::PackCommand(kCommandCloseReplaced));
    }
    using AMainFrame::MapCommand;
    using AMainFrame::MapMessage;

    void SetDefaultKeys() override {
        TheKeybdMgr->AssignById(plat::kKeyF1 + 1, 0, KeybdMgr::kGroup1, 14325);
        TheKeybdMgr->AssignById('Z', KeybdMgr::kCtrlBit, KeybdMgr::kGroup2, 14400);
    }

protected:
    int64_t OnCreate() override {
        const int64_t result = AMainFrame::OnCreate();
        LoadFrameResources(kMainFrameResource);
        CreateKeyboardManager(kMenuCommands, kMenuCommandNames, kViewCommands, kViewCommandNames);
        return result;
    }
};

// The key names of the frame, child frame and cursor settings.
// Every bound keystroke of a key table as (key, state, kind, index), state by state and key by
// key.
using KeyBinding = std::tuple<int32_t, int32_t, int32_t, int32_t>;
inline std::vector<KeyBinding> BoundKeys(const KeybdMgr& keys) {
    std::vector<KeyBinding> bound;
    for (int32_t state = 0; state < KeybdMgr::kModifierCount; ++state) {
        for (int32_t key = 0; key < KeybdMgr::kKeyCount; ++key) {
            const KeybdMgr::Entry entry = keys.GetEntry(key, state);
            if (entry.kind != KeybdMgr::kUnbound) {
                bound.emplace_back(key, state, entry.kind, entry.index);
            }
        }
    }
    return bound;
}

inline void AddShellKeyNames(plat::ResourceModule& module) {
    const std::pair<uint32_t, const char*> names[] = {{6040, "MaximizeMainWindow"},
                                                      {6041, "MaximizeChildWindows"},
                                                      {6042, "MainWindowPlacement"},
                                                      {6043, "ChildWindowShowState"},
                                                      {7384, "BarFontFace"},
                                                      {7385, "BarFontSize"},
                                                      {6006, "CursorStyle"},
                                                      {6007, "Arrow"},
                                                      {6008, "Cross"},
                                                      {6009, "SmallCross"},
                                                      {6010, "LargeCross"},
                                                      {6011, "DiagonalCross"}};
    for (const auto& [id, name] : names) {
        module.SetString(id, name);
    }
}

// Back to no current view, port or design, nothing queued, children maximised.
inline void ResetShellGlobals() {
    plat::TheMessageQueue().Reset();
    AChildFrame::SetShowState(plat::kShowMaximized);
    CurrentView = nullptr;
    CurrentPort = nullptr;
    CurrentDesign = nullptr;
    TheContextMgr.Reset();
}

class ShellScene {
public:
    explicit ShellScene(const std::string& settingsText = "[Brasca]\n") : settings(settingsText) {
        AddShellKeyNames(keys.Module());
        previousDisplay_ = TheDisplayMgr;
        previousViewMgr_ = TheViewMgr;
        previousConfig_ = GetConfigMgr();
        TheDisplayMgr = &display;
        TheViewMgr = &viewMgr;
        SetConfigMgr(&config);
        plat::TheMessageQueue().Reset();
        plat::SetScreenSize(1280, 1024);
        tmpl = app.AddDocTemplate(
            AMultiDocTemplate::Make<ShellDesign, ShellChildFrame, ShellView>(kDocumentIconId));
        frame = std::make_unique<ShellMainFrame>();
    }
    ~ShellScene() {
        // As the program ends: the designs close while their windows still stand.
        app.CloseAllDocuments();
        frame.reset();
        ResetShellGlobals();
        TheDisplayMgr = previousDisplay_;
        TheViewMgr = previousViewMgr_;
        SetConfigMgr(previousConfig_);
    }

    // Creates the frame's window (hidden) and makes it the application's main frame.
    bool CreateFrame() {
        if (!frame->Create(nullptr, {0, 0, 800, 600}, false)) {
            return false;
        }
        app.SetMainFrame(frame.get());
        return true;
    }
    ShellDesign* Open(const std::string& path) {
        return static_cast<ShellDesign*>(app.OpenDocumentFile(path));
    }
    std::vector<plat::Document*> Documents() const {
        std::vector<plat::Document*> all;
        for (const auto& d : tmpl->Documents()) {
            all.push_back(d.get());
        }
        return all;
    }
    static plat::Window* FrameOf(plat::Document* d) { return d->Views().front()->Parent(); }

    ScopedResourceStrings keys{};
    ScopedSettingsFile settings;
    DisplayMgr display;
    ViewMgr viewMgr;
    ConfigMgr config;
    plat::HeadlessBackend backend;
    ShellApp app;
    plat::DocTemplate* tmpl = nullptr;
    std::unique_ptr<ShellMainFrame> frame;

private:
    DisplayMgr* previousDisplay_;
    ViewMgr* previousViewMgr_;
    ConfigMgr* previousConfig_;
};

}  // namespace test
