// The schematic viewer in a real window of the Qt backend, on Qt's offscreen platform: the time
// from a fit, a zoom and a pan step to the frame painted on the view's widget, for a generated
// schematic of 100,000 objects on one sheet, opened by the program itself (its start-up with the
// file on the command line) and drawn by the schematic view; then the shipped program, headless,
// started on the bundled example and ended by the end of its commands, process start to exit.
// One line per figure against its goal, and a digest of the last frame. It is a program of its
// own beside qt_view_bench: the two viewers' code never links into one program.
// qt_sch_view_bench [OBJECTS [RUNS]]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Sch/app/SchApp.h"
#include "Sch/frame/SchMainFrame.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/QtViewSteps.h"
#include "bench/generators/SchematicGenerator.h"
#include "bench/benches/SchematicTools.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/AView.h"
#include "platform/qt/QtBackend.h"

extern char** environ;

namespace {

constexpr uint32_t kCommandFit = 32806;  // View, Fit
constexpr double kFitGoalMs = 150.0;
constexpr double kPanGoalMs = 30.0;
constexpr double kHeadlessRunGoalMs = 300.0;

// The shipped program headless on the design, its commands at an end at once; the wall time
// from the start of the process to its exit, or a negative time when it failed.
double HeadlessRunMs(const std::string& configHome, const std::string& design) {
    std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + configHome};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (text.rfind("XDG_CONFIG_HOME=", 0) != 0 && text.rfind("DISPLAY=", 0) != 0 &&
            text.rfind("WAYLAND_DISPLAY=", 0) != 0 && text.rfind("QT_QPA_PLATFORM=", 0) != 0) {
            environment.push_back(text);
        }
    }
    std::vector<char*> envp;
    for (std::string& text : environment) {
        envp.push_back(text.data());
    }
    envp.push_back(nullptr);
    std::string program = SELVANE_PROGRAM;
    std::string headless = "--headless";
    std::string file = design;
    char* argv[] = {program.data(), headless.data(), file.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    int status = -1;
    const double ms = bench::Millis([&] {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data()) == 0) {
            waitpid(pid, &status, 0);
        }
    });
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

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

    const std::filesystem::path folder = bench::ScratchPath("qt_sch_view_bench");
    std::filesystem::create_directories(folder / "settings");
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    const std::string path = (folder / "generated.sch").string();
    {
        const auto resources = schgen::LoadSchematicResourcesFor("qt_sch_view_bench");
        if (resources == nullptr) {
            return 1;
        }
        const schgen::SchematicEnvironment environment;
        schgen::Options options;
        options.objects = objects;
        options.sheets = 1;
        std::string error;
        const auto schematic = schgen::GeneratedSchematic::Make(options, &error);
        if (schematic == nullptr || !schematic->Write(path)) {
            std::fprintf(stderr, "qt_sch_view_bench: %s\n",
                         schematic == nullptr ? error.c_str() : "the schematic was not written");
            return 1;
        }
        plat::SetCurrentResourceModule(nullptr);
    }
    CurrentDesign = nullptr;

    uint64_t digest = 0;
    {
        SchApp app((folder / "settings").string());
        bool started = false;
        const double openMs = bench::Millis([&] {
            started = app.InitInstance({path}) == 1;
            app.OnIdle(0);
            backend.Settle();
        });
        // The program installs its own handler as it starts; the bench's counts from here on.
        bench::CountAssertions();
        AView* view = CurrentView;
        QWidget* widget = view != nullptr ? backend.WidgetOf(*view) : nullptr;
        if (!started || view == nullptr || widget == nullptr || CurrentDesign == nullptr) {
            bench::Fail(std::string("the schematic did not open in a window") +
                        (boxes.shown > 0 ? ": " : "") + boxes.first);
        } else {
            const qtbench::ViewSteps steps = qtbench::TimeViewSteps(
                backend, *app.GetSchMainFrame(), *view, *widget, kCommandFit, runs);
            std::printf("schematic of %d objects on one sheet opened in the window in %.0f ms; "
                        "view %dx%d%s\n",
                        objects, openMs, widget->width(), widget->height(),
                        steps.wholly ? " on the screen" : " NOT wholly on the screen (no fast pan)");
            qtbench::PrintViewSteps(steps, kFitGoalMs, kPanGoalMs);
            std::printf("message boxes %d\n", boxes.shown);
            digest = steps.digest;
        }
        app.CloseAllDocuments();
        app.ExitInstance(bench::verdict::faults > 0 ? 1 : 0);
    }

    // The best of the runs: the first pays for the page cache.
    double best = -1;
    for (int32_t run = 0; run < runs; ++run) {
        const double ms = HeadlessRunMs((folder / "headless").string(), ZENTOR_EXAMPLE_SCHEMATIC);
        if (!bench::Check(ms >= 0, "selvane --headless on the example ends with 0")) {
            break;
        }
        best = best < 0 ? ms : std::min(best, ms);
    }
    if (best >= 0) {
        std::printf("selvane --headless on the example, start to exit (best of %d): %.1f ms "
                    "(goal < %.0f ms) %s\n",
                    runs, best, kHeadlessRunGoalMs, bench::Met(best < kHeadlessRunGoalMs));
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return bench::Finish(digest);
}
