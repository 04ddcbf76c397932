// Dialog tests: a headless application with a main frame, dialog templates from a resource
// text, scripted modal runs, window surfaces that record every paint, and a dialog whose hooks
// a test fills in.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cmn/ADialog.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/Paint.h"
#include "platform/graphics/RecordingDc.h"
#include "tests/support/ScopedResourceModule.h"
#include "tests/support/ScriptedDialogs.h"

namespace dlgtest {

// The resource text the programs ship, as res/ holds it: the shared file, and with a program
// name ("Brasca") that program's own after it.
inline std::string ShippedResources(const std::string& program = {}) {
    std::string joined;
    for (const std::string& part : {std::string("common"), program}) {
        if (part.empty()) {
            continue;
        }
        std::ifstream file(ZENTOR_TEST_DATA "/../../res/" + part + "/ENU.txt");
        std::stringstream text;
        text << file.rdbuf();
        joined += text.str() + "\n";
    }
    return joined;
}

// Every window paints into one recording device context.
class RecordingSurfaces : public plat::WindowSurfaces {
public:
    plat::Dc* AcquireDc(const plat::Window& window) override {
        ++acquired;
        return &dc;
    }
    bool ReleaseDc(const plat::Window& window, plat::Dc* given) override { return given == &dc; }
    std::vector<std::string> TextsDrawn() const {
        std::vector<std::string> texts;
        for (const std::string& line : dc.Lines()) {
            if (line.rfind("TextOut ", 0) == 0) {
                texts.push_back(line);
            }
        }
        return texts;
    }
    plat::RecordingDc dc;
    int32_t acquired = 0;
};

struct Notice {
    uint32_t id;
    int32_t code;
    int64_t extra;
    bool operator==(const Notice&) const = default;
};

// The hooks answer what the test's functions answer; every control command is recorded.
class HookDialog : public ADialog {
public:
    HookDialog(uint32_t templateId, plat::Window* parent = nullptr,
               std::function<void()> onDeleted = {})
        : ADialog(templateId, parent), onDeleted_(std::move(onDeleted)) {}
    ~HookDialog() override {
        if (onDeleted_) {
            onDeleted_();
        }
    }
    std::function<bool(HookDialog&)> init;
    std::function<bool(uint32_t id, int32_t code, int64_t extra)> command;
    std::vector<Notice> notices;
    std::vector<uint32_t> checkChanges;

    using ADialog::OnToolTipText;

protected:
    bool OnInitControls() override { return init ? init(*this) : true; }
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override {
        notices.push_back({id, code, extra});
        return command ? command(id, code, extra) : false;
    }
    void OnCheckChange(uint32_t id) override { checkChanges.push_back(id); }

private:
    std::function<void()> onDeleted_;
};

class DialogTest : public testing::Test {
protected:
    explicit DialogTest(std::string_view templates) : resources_(templates) {
        plat::TheMessageQueue().Reset();
        plat::SetScreenSize(1280, 1024);
        previousSurfaces_ = plat::SetWindowSurfaces(&surfaces);
        main.Create(nullptr, {0, 0, 800, 600}, true);
        app.SetMainFrame(&main);
    }
    ~DialogTest() override {
        main.Destroy();
        app.SetMainFrame(nullptr);
        plat::SetWindowSurfaces(previousSurfaces_);
        plat::ReleaseCapture();
        plat::SetFocus(nullptr);
        plat::TheMessageQueue().Reset();
    }

    // A script for the template that sees the running dialog as the class it was made as.
    template <class D>
    void OnRun(uint32_t templateId, std::function<void(D&)> script) {
        scripts.On(templateId,
                   [script](plat::Dialog& dialog) { script(dynamic_cast<D&>(dialog)); });
    }

    plat::HeadlessBackend backend;
    plat::Application app;
    plat::MainFrame main;
    test::ScriptedDialogs scripts;
    RecordingSurfaces surfaces;

private:
    test::ScopedResourceModule resources_;
    plat::WindowSurfaces* previousSurfaces_;
};

}  // namespace dlgtest
