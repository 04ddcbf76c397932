// The board viewer's application started in-process with the Qt backend on the bundled example
// board: real widgets on Qt's offscreen platform, the built resource module and fonts, a
// settings folder of its own and scripted message boxes (a box nobody answers would wait).
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Pcb/app/PcbApp.h"
#include "Pcb/frame/PcbMainFrame.h"
#include "cmn/shell/Prompt.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/FontFndr.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/ViewMgr.h"
#include "platform/framework/MessageQueue.h"
#include "platform/graphics/RasterDc.h"
#include "platform/resources/ResourceText.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/cmn/shell/ShellFixtures.h"
#include "tests/platform/qt/QtTestSupport.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace qttest {

inline std::filesystem::path ExampleBoard() {
    return std::filesystem::path(ZENTOR_TEST_DATA).parent_path().parent_path() / "examples" /
           "generated.pcb";
}

class QtBoardViewerTest : public QtTest {
protected:
    QtBoardViewerTest() {
        plat::SetResourceSearchFolders({test::BuiltResourceFolder().string()});
        FontFinder::SetProgramFolderForTest((test::BuiltResourceFolder() / "fonts").c_str());
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            locale_.emplace_back(
                name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        app = std::make_unique<PcbApp>(folders_.Folder("settings").string());
        started_ = app->InitInstance({ExampleBoard().string()}) == 1;
        app->OnIdle(0);
        Settle();
    }
    ~QtBoardViewerTest() override {
        if (app != nullptr) {
            app->CloseAllDocuments();
            app->ExitInstance(0);
            app.reset();
        }
        Settle();
        test::InstallUnexpectedAssertionHandler();
        FontFinder::SetProgramFolderForTest(nullptr);
        plat::ResetResourceSearchFolders();
        test::ResetShellGlobals();
        for (const auto& [name, value] : locale_) {
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
        }
    }

    // The program started on the board with no box on the way.
    testing::AssertionResult Started() const {
        if (!started_) {
            return testing::AssertionFailure() << "the program did not start";
        }
        if (boxes_.Count() > 0) {
            return testing::AssertionFailure() << boxes_.Shown().front().text;
        }
        return testing::AssertionSuccess();
    }
    PcbMainFrame& Frame() { return *app->GetPcbMainFrame(); }
    // What the prompt bar's pane shows in the window.
    std::string PromptShown() {
        Settle();
        const auto* pane = WidgetOf<QStatusBar>(*Frame().GetPromptBar())->findChild<QLabel*>();
        return pane != nullptr ? pane->text().toStdString() : std::string();
    }
    QMainWindow* MainWindow() { return WidgetOf<QMainWindow>(Frame()); }
    QMdiArea* Area() { return qobject_cast<QMdiArea*>(MainWindow()->centralWidget()); }
    AView* View() { return CurrentView; }
    QWidget* ViewWidget() { return WidgetOf(*View()); }
    const GenRect& ViewWindow() { return View()->GetPort()->worldWindow; }
    int32_t ViewWidth() { return ViewWindow().right - ViewWindow().left; }

    // What the raster port draws of the board for the view as it stands: the view manager's
    // drawing (the grid and the board view manager's walk) on a raster of the view's size, in
    // the view's mapping, on the background.
    std::unique_ptr<plat::RasterDc> DrawnByRasterPort() {
        APort& shown = *View()->GetPort();
        const plat::Rect client = View()->ClientRect();
        test::RasterWindow window(client.Width(), client.Height(),
                                  TheDisplayMgr->GetColorEntry(DisplayMgr::kBackgroundEntry));
        APort port(&window, APort::kKindWindow);
        shown.CopyMapping(port);
        APort* previous = CurrentPort;
        CurrentPort = &port;
        port.BeginDraw();
        TheViewMgr->Draw(port.worldWindow);
        port.EndDraw();
        CurrentPort = previous;
        return std::move(window.dc);
    }

    test::ScopedTempConfig folders_;
    test::ScriptedMessageBoxes boxes_;
    std::unique_ptr<PcbApp> app;

private:
    bool started_ = false;
    std::vector<std::pair<const char*, std::optional<std::string>>> locale_;
};

}  // namespace qttest
