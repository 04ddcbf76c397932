// What the Qt backend's tests share: one QApplication for the process (on the offscreen
// platform unless another was asked for), a backend per test with the framework's global state
// reset around it, and helpers that find and grab widgets.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/framework/ComboBox.h"
#include "platform/framework/Control.h"
#include "platform/framework/Cursor.h"
#include "platform/framework/Input.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/Pointer.h"
#include "platform/framework/Window.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtMirror.h"

namespace qttest {

// The arguments the backend hands to Qt.
inline int& Argc() {
    static int argc = 1;
    return argc;
}
inline char** Argv() {
    static char name[] = "test_platform_qt";
    static char* argv[] = {name, nullptr};
    return argv;
}

// A backend for the life of a scope, with the framework's global state reset around it.
struct QtBackendScope {
    QtBackendScope() {
        plat::TheMessageQueue().Reset();
        plat::ResetHeadlessInput();
        plat::ResetCursorState();
        plat::ResetPointerClip();
        backend = std::make_unique<plat::QtBackend>(Argc(), Argv());
    }
    ~QtBackendScope() {
        plat::SetFocus(nullptr);
        plat::ReleaseCapture();
        backend.reset();
        plat::TheMessageQueue().Reset();
        plat::ResetHeadlessInput();
        plat::ResetCursorState();
    }
    QtBackendScope(const QtBackendScope&) = delete;
    QtBackendScope& operator=(const QtBackendScope&) = delete;

    std::unique_ptr<plat::QtBackend> backend;
};

class QtTest : public testing::Test {
protected:
    // The widget of a window as the class the backend made it.
    template <class T = QWidget>
    T* WidgetOf(const plat::Window& window) {
        backend->Flush();
        return qobject_cast<T*>(backend->WidgetOf(window));
    }
    void Settle() { backend->Settle(); }

private:
    QtBackendScope scope_;

protected:
    plat::QtBackend* const backend = scope_.backend.get();
};

// Where a control's widget stands in its dialog: the control's rectangle, but only the field
// of a combo box, whose template height holds its list too.
inline QRect ShownRect(const plat::Control& control) {
    plat::Rect r = control.GetRect();
    if (const auto* combo = dynamic_cast<const plat::ComboBox*>(&control)) {
        r.bottom = r.top + combo->FieldRect().Height();
    }
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// The colour of a pixel of an image as 0x00BBGGRR, as the raster reports it.
inline uint32_t PixelOf(const QImage& image, QPoint at) {
    const QRgb rgb = image.pixel(at);
    return static_cast<uint32_t>(qRed(rgb)) | (static_cast<uint32_t>(qGreen(rgb)) << 8) |
           (static_cast<uint32_t>(qBlue(rgb)) << 16);
}

// Runs the script once on the first modal dialog of the kind that comes up, with its widget.
template <class Dlg>
class WhenShown {
public:
    explicit WhenShown(std::function<void(Dlg&, QWidget&)> script) {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this, script] {
            QWidget* shown = QApplication::activeModalWidget();
            auto* dialog = shown != nullptr ? dynamic_cast<Dlg*>(plat::Window::FromId(
                                                  plat::QtMirror::WindowOfWidget(shown)))
                                            : nullptr;
            if (dialog == nullptr || ran) {
                return;
            }
            ran = true;
            poll_.stop();
            script(*dialog, *shown);
        });
        poll_.start();
    }
    bool ran = false;

private:
    QTimer poll_;
};

}  // namespace qttest
