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
#include "bench/BenchSupport.h"
#include "bench/BoardGenerator.h"
#include "bench/BoardTools.h"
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

int64_t assertions = 0;
void CountAssertion(const char*, int32_t) {
    ++assertions;
}

// Nobody is there to answer: a box takes its default button and is counted.
class QuietBoxes : public plat::MessageBoxPolicy {
public:
    QuietBoxes() : previous_(plat::SetMessageBoxPolicy(this)) {}
    ~QuietBoxes() override { plat::SetMessageBoxPolicy(previous_); }
    plat::MessageAnswer Answer(const plat::MessageBoxRequest& request) override {
        if (shown++ == 0) {
            first = request.text;
        }
        return plat::DefaultAnswer(request.buttons);
    }
    int32_t shown = 0;
    std::string first;

private:
    plat::MessageBoxPolicy* previous_;
};

struct Figure {
    double wallMs = 0;
    double cpuMs = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const int32_t objects = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    const int32_t runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    int qtArgc = 1;
    plat::QtBackend backend(qtArgc, argv);
    QuietBoxes boxes;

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

    int code = 0;
    {
        PcbApp app((folder / "settings").string());
        double openMs = 0;
        bool started = false;
        openMs = bench::Millis([&] {
            started = app.InitInstance({path}) == 1;
            app.OnIdle(0);
            backend.Settle();
        });
        SetAssertionCallback(CountAssertion);
        AView* view = CurrentView;
        QWidget* widget = view != nullptr ? backend.WidgetOf(*view) : nullptr;
        if (!started || view == nullptr || widget == nullptr || CurrentDesign == nullptr) {
            std::fprintf(stderr, "qt_view_bench: the board did not open in a window%s%s\n",
                         boxes.shown > 0 ? ": " : "", boxes.first.c_str());
            code = 1;
        } else {
            PcbMainFrame& frame = *app.GetPcbMainFrame();
            // Maximised on the screen: the fast pan copies pixels only while the view lies
            // wholly on the screen.
            frame.Show(plat::kShowMaximized);
            backend.Settle();
            const plat::Rect onScreen = view->ScreenRect();
            const plat::Rect screen = plat::ScreenBounds();
            const bool wholly = onScreen.left >= screen.left && onScreen.top >= screen.top &&
                                onScreen.right <= screen.right &&
                                onScreen.bottom <= screen.bottom;
            // The command, the program's handling and paint, and the widget's own paint of
            // the surface.
            const auto timed = [&](auto command) {
                Figure figure;
                figure.cpuMs = bench::CpuMillis([&] {
                    figure.wallMs = bench::Millis([&] {
                        command();
                        backend.Settle();
                        widget->repaint();
                    });
                });
                return figure;
            };
            const QPoint middle(widget->width() / 2, widget->height() / 2);
            const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
                QWheelEvent event(middle, widget->mapToGlobal(middle), QPoint(), QPoint(0, delta),
                                  Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
                QApplication::sendEvent(widget, &event);
            };
            Figure fit, zoom, pan;
            const auto add = [](Figure& sum, const Figure& one) {
                sum.wallMs += one.wallMs;
                sum.cpuMs += one.cpuMs;
            };
            GenRect fitted;
            int32_t panned = 0;
            for (int32_t run = 0; run < runs; ++run) {
                add(fit, timed([&] {
                        frame.Send(plat::kMsgCommand, plat::PackCommand(kCommandFit));
                    }));
                fitted = view->GetPort()->worldWindow;
                add(zoom, timed([&] { wheel(120, Qt::ControlModifier); }));
                // Down and back up, so that every run pans the same board.
                for (int32_t step = 0; step < 4; ++step) {
                    const int32_t before = view->GetPort()->worldWindow.bottom;
                    add(pan, timed([&] { wheel(step < 2 ? -120 : 120, Qt::NoModifier); }));
                    panned += view->GetPort()->worldWindow.bottom != before ? 1 : 0;
                }
            }
            const int32_t pans = runs * 4;
            // The backend's own share of a frame: the surface shown on the widget.
            Figure show;
            for (int32_t run = 0; run < runs; ++run) {
                add(show, timed([&] { widget->update(); }));
            }

            bench::Digest digest;
            const plat::RasterDc* surface = backend.SurfaceOf(view->Id());
            for (int32_t y = 0; surface != nullptr && y < surface->Height(); y += 3) {
                for (int32_t x = 0; x < surface->Width(); x += 3) {
                    digest.Add(surface->GetPixel(x, y));
                }
            }
            std::printf("board of %d objects opened in the window in %.0f ms; view %dx%d%s, "
                        "fitted world window %d x %d\n",
                        objects, openMs, widget->width(), widget->height(),
                        wholly ? " on the screen" : " NOT wholly on the screen (no fast pan)",
                        fitted.right - fitted.left, fitted.top - fitted.bottom);
            std::printf("(times: mean of %d runs, wall ms / processor ms, command to painted "
                        "frame)\n",
                        runs);
            const auto line = [](const char* what, const Figure& sum, int32_t count,
                                 double goal) {
                const double wall = sum.wallMs / count;
                const double cpu = sum.cpuMs / count;
                std::printf("%s: %.1f / %.1f ms", what, wall, cpu);
                if (goal > 0) {
                    std::printf(" (goal < %.0f ms) %s", goal,
                                std::min(wall, cpu) < goal ? "met" : "MISSED");
                }
                std::printf("\n");
            };
            line("fit", fit, runs, kFitGoalMs);
            line("zoom in (Ctrl+wheel)", zoom, runs, 0);
            line("pan step (wheel)", pan, pans, kPanGoalMs);
            line("the surface shown on the widget", show, runs, 0);
            std::printf("pan steps that moved the view: %d of %d\n", panned, pans);
            std::printf("message boxes %d, assertions %" PRId64 "\n", boxes.shown, assertions);
            std::printf("digest %016" PRIx64 "\n", digest.Value());
        }
        app.CloseAllDocuments();
        app.ExitInstance(code);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return code;
}
