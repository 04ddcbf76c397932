// The board viewer in a real window of the Qt backend, on Qt's offscreen platform: the time
// from a fit, a zoom and a pan step to the frame painted on the view's widget, for the
// generated board of 100,000 objects. The board is written by the generator and opened by the
// program itself (its start-up with the board on the command line), drawn by the board view;
// the commands come as a user gives them: the fit as the View menu's command, the zoom as a
// turn of the wheel with Ctrl, the pan step as a turn of the wheel (the fast pan, which copies
// pixels and draws the uncovered strip). One line per figure (the mean of the runs, wall and
// processor time) against its goal, and a digest of the last frame.
// qt_view_bench [OBJECTS [RUNS]]

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Pcb/app/PcbApp.h"
#include "Pcb/frame/PcbMainFrame.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/QtViewSteps.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/GenStr.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "platform/framework/Message.h"
#include "platform/framework/MessageBox.h"
#include "platform/graphics/RasterDc.h"
#include "platform/qt/QtBackend.h"

namespace {

constexpr uint32_t kCommandFit = 32818;  // View, Extents
constexpr double kFitGoalMs = 150.0;
constexpr double kPanGoalMs = 30.0;

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const int32_t objects = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    const int32_t runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    int qtArgc = 1;
    plat::QtBackend backend(qtArgc, argv);
    qtbench::QuietBoxes boxes;

    // The board file, written by the generator, which is gone before the program starts.
    const std::filesystem::path folder = bench::ScratchPath("qt_view_bench");
    std::filesystem::create_directories(folder / "settings");
    // The program's settings and the user's configuration folder are the bench's own.
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    const std::string path = (folder / "generated.pcb").string();
    {
        std::string error;
        const auto resources = boardgen::LoadBoardResourcesFor("qt_view_bench");
        if (resources == nullptr) {
            return 1;
        }
        boardgen::Options options;
        options.objects = objects;
        const auto board = boardgen::GeneratedBoard::Make(options, &error);
        if (board == nullptr || !board->Write(path)) {
            std::fprintf(stderr, "qt_view_bench: %s\n",
                         board == nullptr ? error.c_str() : "the board was not written");
            return 1;
        }
        plat::SetCurrentResourceModule(nullptr);
    }
    CurrentDesign = nullptr;

    uint64_t digest = 0;
    {
        PcbApp app((folder / "settings").string());
        double openMs = 0;
        bool started = false;
        openMs = bench::Millis([&] {
            started = app.InitInstance({path}) == 1;
            app.OnIdle(0);
            backend.Settle();
        });
        // The program installs its own handler as it starts; the bench's counts from here on.
        bench::CountAssertions();
        AView* view = CurrentView;
        QWidget* widget = view != nullptr ? backend.WidgetOf(*view) : nullptr;
        if (!started || view == nullptr || widget == nullptr || CurrentDesign == nullptr) {
            bench::Fail(std::string("the board did not open in a window") +
                        (boxes.shown > 0 ? ": " : "") + boxes.first);
        } else {
            const qtbench::ViewSteps steps = qtbench::TimeViewSteps(
                backend, *app.GetPcbMainFrame(), *view, *widget, kCommandFit, runs);
            std::printf("board of %d objects opened in the window in %.0f ms; view %dx%d%s, "
                        "fitted world window %d x %d\n",
                        objects, openMs, widget->width(), widget->height(),
                        steps.wholly ? " on the screen" : " NOT wholly on the screen (no fast pan)",
                        steps.fitted.right - steps.fitted.left,
                        steps.fitted.top - steps.fitted.bottom);
            qtbench::PrintViewSteps(steps, kFitGoalMs, kPanGoalMs);
            std::printf("message boxes %d\n", boxes.shown);
            digest = steps.digest;
        }
        app.CloseAllDocuments();
        app.ExitInstance(bench::verdict::faults > 0 ? 1 : 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return bench::Finish(digest);
}
