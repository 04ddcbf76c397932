// What the viewers' window benches share: message boxes nobody answers, and the timed view
// steps of a viewer in a real window of the Qt backend (the fit as the View menu's command, the
// zoom as a turn of the wheel with Ctrl, the pan step as a turn of the wheel: the fast pan,
// which copies pixels and draws the uncovered strip), each from the command to the frame
// painted on the view's widget, with a digest of the last frame.
#pragma once

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/benches/BenchSupport.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "platform/framework/Frame.h"
#include "platform/framework/Message.h"
#include "platform/framework/MessageBox.h"
#include "platform/graphics/RasterDc.h"
#include "platform/qt/QtBackend.h"

namespace qtbench {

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

// Summed over the runs.
struct Figure {
    double wallMs = 0;
    double cpuMs = 0;
    void Add(const Figure& one) {
        wallMs += one.wallMs;
        cpuMs += one.cpuMs;
    }
};

struct ViewSteps {
    Figure fit, zoom, pan, show;
    int32_t runs = 0;
    int32_t pans = 0;
    int32_t panned = 0;
    GenRect fitted;
    bool wholly = false;
    uint64_t digest = 0;
};

// Maximises the frame (the fast pan copies pixels only while the view lies wholly on the
// screen), then times the steps over the runs; every run pans down and back up, so that each
// pans the same design.
inline ViewSteps TimeViewSteps(plat::QtBackend& backend, plat::MainFrame& frame, AView& view,
                               QWidget& widget, uint32_t fitCommand, int32_t runs) {
    ViewSteps steps;
    steps.runs = runs;
    frame.Show(plat::kShowMaximized);
    backend.Settle();
    const plat::Rect onScreen = view.ScreenRect();
    const plat::Rect screen = plat::ScreenBounds();
    steps.wholly = onScreen.left >= screen.left && onScreen.top >= screen.top &&
                   onScreen.right <= screen.right && onScreen.bottom <= screen.bottom;
    // The command, the program's handling and paint, and the widget's own paint of the surface.
    const auto timed = [&](auto command) {
        Figure figure;
        figure.cpuMs = bench::CpuMillis([&] {
            figure.wallMs = bench::Millis([&] {
                command();
                backend.Settle();
                widget.repaint();
            });
        });
        return figure;
    };
    const QPoint middle(widget.width() / 2, widget.height() / 2);
    const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(middle, widget.mapToGlobal(middle), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget, &event);
    };
    for (int32_t run = 0; run < runs; ++run) {
        steps.fit.Add(timed([&] { frame.Send(plat::kMsgCommand, plat::PackCommand(fitCommand)); }));
        steps.fitted = view.GetPort()->worldWindow;
        steps.zoom.Add(timed([&] { wheel(120, Qt::ControlModifier); }));
        for (int32_t step = 0; step < 4; ++step) {
            const int32_t before = view.GetPort()->worldWindow.bottom;
            steps.pan.Add(timed([&] { wheel(step < 2 ? -120 : 120, Qt::NoModifier); }));
            steps.panned += view.GetPort()->worldWindow.bottom != before ? 1 : 0;
        }
    }
    steps.pans = runs * 4;
    // The backend's own share of a frame: the surface shown on the widget.
    for (int32_t run = 0; run < runs; ++run) {
        steps.show.Add(timed([&] { widget.update(); }));
    }
    bench::Digest digest;
    const plat::RasterDc* surface = backend.SurfaceOf(view.Id());
    for (int32_t y = 0; surface != nullptr && y < surface->Height(); y += 3) {
        for (int32_t x = 0; x < surface->Width(); x += 3) {
            digest.Add(surface->GetPixel(x, y));
        }
    }
    steps.digest = digest.Value();
    return steps;
}

// "what: wall / processor ms", against the goal when there is one.
inline void PrintFigure(const char* what, const Figure& sum, int32_t count, double goal) {
    const double wall = sum.wallMs / count;
    const double cpu = sum.cpuMs / count;
    std::printf("%s: %.1f / %.1f ms", what, wall, cpu);
    if (goal > 0) {
        std::printf(" (goal < %.0f ms) %s", goal, bench::Met(std::min(wall, cpu) < goal));
    }
    std::printf("\n");
}

inline void PrintViewSteps(const ViewSteps& steps, double fitGoal, double panGoal) {
    std::printf("(times: mean of %d runs, wall ms / processor ms, command to painted frame)\n",
                steps.runs);
    PrintFigure("fit", steps.fit, steps.runs, fitGoal);
    PrintFigure("zoom in (Ctrl+wheel)", steps.zoom, steps.runs, 0);
    PrintFigure("pan step (wheel)", steps.pan, steps.pans, panGoal);
    PrintFigure("the surface shown on the widget", steps.show, steps.runs, 0);
    std::printf("pan steps that moved the view: %d of %d\n", steps.panned, steps.pans);
}

}  // namespace qtbench
