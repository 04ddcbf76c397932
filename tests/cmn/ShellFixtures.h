// A small viewer on the shell's bases: an application, a design document, a child frame, a
// view and a main frame that, like the viewers' frames, makes a new empty design when the last
// one closes and closes the untitled design that a file replaces. The scene runs it headless
// over a settings file of its own with the frame's key names.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cmn/AApp.h"
#include "cmn/AChildFrame.h"
#include "cmn/AMainFrame.h"
#include "cmn/AMultiDocTemplate.h"
#include "cmn/Design.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/View.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScopedSettingsFile.h"

namespace test {

inline constexpr uint32_t kCommandNewDesign = 32768;
inline constexpr uint32_t kCommandCloseReplaced = 32770;

class ShellApp : public AApp {
public:
    int32_t GetProductCode() const override { return kBoardViewer; }
    using AApp::MapCommand;
};

class ShellDesign : public Design {
public:
    using Design::MapCommand;
};

class ShellView : public plat::View {
public:
    using plat::View::MapCommand;
};

class ShellChildFrame : public AChildFrame {
public:
    using AChildFrame::MapCommand;
};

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
};

// The key names of the frame and child frame settings.
inline void AddShellKeyNames(plat::ResourceModule& module) {
    const std::pair<uint32_t, const char*> names[] = {
        {6040, "MaximizeMainWindow"},  {6041, "MaximizeChildWindows"},
        {6042, "MainWindowPlacement"}, {6043, "ChildWindowShowState"},
        {7384, "BarFontFace"},         {7385, "BarFontSize"}};
    for (const auto& [id, name] : names) {
        module.SetString(id, name);
    }
}

class ShellScene {
public:
    explicit ShellScene(const std::string& settingsText = "[Brasca]\n") : settings(settingsText) {
        AddShellKeyNames(keys.Module());
        plat::TheMessageQueue().Reset();
        plat::SetScreenSize(1280, 1024);
        tmpl = app.AddDocTemplate(
            AMultiDocTemplate::Make<ShellDesign, ShellChildFrame, ShellView>(kDocumentIconId));
        frame = std::make_unique<ShellMainFrame>();
    }
    ~ShellScene() {
        frame.reset();
        plat::TheMessageQueue().Reset();
        AChildFrame::SetShowState(plat::kShowMaximized);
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
    plat::HeadlessBackend backend;
    ShellApp app;
    plat::DocTemplate* tmpl = nullptr;
    std::unique_ptr<ShellMainFrame> frame;
};

}  // namespace test
