// A headless program with its main window, for benches whose imports and prints open their
// progress windows over it; dialogs and boxes take their default button.
#pragma once

#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"
#include "platform/framework/HeadlessBackend.h"

namespace bench {

struct HeadlessWindow {
    HeadlessWindow() {
        main.Create(nullptr, {0, 0, 800, 600}, true);
        app.SetMainFrame(&main);
    }
    // The window closed and the program left without one, before the bench ends.
    void Close() {
        main.Destroy();
        app.SetMainFrame(nullptr);
    }

    plat::HeadlessBackend backend;
    plat::Application app;
    plat::MainFrame main;
};

}  // namespace bench
