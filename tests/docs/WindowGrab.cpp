// A grab of a Qt program's main window, for the user's guide's pictures. Preloaded into a
// program run on Qt's offscreen platform (LD_PRELOAD), it waits for the program's largest
// visible top-level window, lets it settle, saves what the window shows as a PNG file and
// ends the program:
//
//   ZENTOR_GRAB_FILE=out.png [ZENTOR_GRAB_SETTLE_MS=1500] [ZENTOR_GRAB_TIMEOUT_MS=60000]
//   LD_PRELOAD=libzentor_window_grab.so QT_QPA_PLATFORM=offscreen brasca board.pcb
//
// Exit status: 0 saved, 4 no window showed in time, 5 the file could not be written, 6 no
// file named. The program ends at once (_exit): the grab is its whole run.
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int kPollMs = 50;

int Setting(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *end == '\0' && value >= 0 && value <= 600000 ? static_cast<int>(value) : fallback;
}

void End(int code, const std::string& message) {
    if (!message.empty()) {
        std::fprintf(stderr, "window grab: %s\n", message.c_str());
    }
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(code);
}

QWidget* LargestWindow() {
    QWidget* largest = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible() || widget->isMinimized()) {
            continue;
        }
        const QSize size = widget->size();
        if (largest == nullptr ||
            size.width() * size.height() > largest->width() * largest->height()) {
            largest = widget;
        }
    }
    return largest;
}

void Start() {
    const char* file = std::getenv("ZENTOR_GRAB_FILE");
    if (file == nullptr || *file == '\0') {
        End(6, "ZENTOR_GRAB_FILE names no file");
    }
    const std::string path = file;
    const int settle = Setting("ZENTOR_GRAB_SETTLE_MS", 1500);
    const int timeout = Setting("ZENTOR_GRAB_TIMEOUT_MS", 60000);
    const auto started = std::chrono::steady_clock::now();
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(kPollMs);
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - started)
                                .count();
        if (LargestWindow() == nullptr) {
            if (waited > timeout) {
                End(4, "no window showed within " + std::to_string(timeout) + " ms");
            }
            return;
        }
        poll->stop();
        // The window shows: what it draws next (the design's first fit, the panels) comes
        // through the event loop, which runs on until the grab.
        QTimer::singleShot(settle, [path] {
            QWidget* window = LargestWindow();
            if (window == nullptr) {
                End(4, "the window closed before the grab");
            }
            const QImage image = window->grab().toImage();
            if (image.isNull() || !image.save(QString::fromStdString(path), "PNG")) {
                End(5, "cannot write " + path);
            }
            End(0, {});
        });
    });
    poll->start();
}

}  // namespace

// Runs once the program's application object exists, before its event loop.
Q_COREAPP_STARTUP_FUNCTION(Start)
