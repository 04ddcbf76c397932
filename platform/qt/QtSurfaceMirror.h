// Windows that draw themselves (views, and any window the framework has no native widget
// for): a widget that shows the window's raster surface as it was painted, with the window's
// own scroll bars, and turns the mouse, the wheel, keys and focus into the window's messages.
#pragma once

#include <optional>
#include <utility>

#include <QScrollBar>
#include <QWidget>

#include "platform/framework/WindowScrollBars.h"
#include "platform/qt/QtMirror.h"

namespace plat {

class QtSurfaceWidget : public QWidget {
public:
    QtSurfaceWidget(QtBackend& backend, WindowId window, QWidget* parent = nullptr);

    // Shows the window's scroll bars as the model holds them, once any window's bars changed
    // or the user moved one of these.
    void ShowBarsOf(const Window& window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // Tab is the window's key, not Qt's focus chain.
    bool focusNextPrevChild(bool next) override { return false; }

private:
    void Mouse(QMouseEvent* event, uint32_t left, uint32_t right, uint32_t middle);
    // Qt gives the second press of a double click before the double click itself; the window
    // takes a double click in place of that press, as its input model has it. So a press waits
    // until the next event of the widget, or until Qt's queue is empty again, before it goes.
    struct PendingPress {
        uint32_t message = 0;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        QPoint at;
    };
    void PostPendingPress();
    void ShowBars(const WindowBarState& horizontal, const WindowBarState& vertical);
    void LayOutBars();
    void OnBarAction(bool vertical, int action);
    void RequestPaint();

    QtBackend& backend_;
    WindowId window_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    bool applying_ = false;
    bool paintRequested_ = false;
    std::optional<PendingPress> pendingPress_;
    // The bars as last shown, at which revision of the windows' bars, and whether the user has
    // moved one since (the model may leave it where it was, and then it goes back).
    std::optional<std::pair<WindowBarState, WindowBarState>> barsShown_;
    uint64_t barsRevisionShown_ = 0;
    bool barsMoved_ = false;
};

class QtSurfaceMirror : public QtMirror {
public:
    QtSurfaceMirror(QtBackend& backend, Window& window);
    bool WantsRefresh() const override { return true; }
    void Refresh(Window& window) override;
    void SurfacePainted() override;
};

}  // namespace plat
