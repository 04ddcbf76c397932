// Hosts that their followers fill.
#include "platform/qt/QtFillHost.h"

#include <algorithm>

#include "platform/framework/Paint.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtMirror.h"

namespace plat {

// Keeps followers at the host's full rectangle and passes their size on to their windows.
// AddFollower and resizeEvent both end in Fit, which moves a widget only if needed but reports its
// size in any case. The report runs deferred and leaves a window alone whose rectangle already
// matches. Followers are held as QPointers, so a destroyed one reads as null and is dropped at the
// next AddFollower.
QtFillHost::QtFillHost(QtBackend& backend, QWidget* parent) : QWidget(parent), backend_(backend) {}

void QtFillHost::AddFollower(QWidget* follower) {
    if (follower == nullptr) {
        return;
    }
    std::erase_if(followers_, [](const QPointer<QWidget>& f) { return f.isNull(); });
    if (std::find(followers_.begin(), followers_.end(), follower) == followers_.end()) {
        followers_.emplace_back(follower);
    }
    if (follower->parentWidget() != this) {
        follower->setParent(this);
    }
    Fit(*follower);
}

void QtFillHost::Fit(QWidget& follower) {
    if (follower.geometry() != rect()) {
        follower.setGeometry(rect());
    }
    ReportWidgetSize(backend_, follower);
}

void QtFillHost::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (const QPointer<QWidget>& follower : followers_) {
        // A follower that has moved to another parent stays listed but is no longer sized here.
        if (!follower.isNull() && follower->parentWidget() == this) {
            Fit(*follower);
        }
    }
}

void ReportWidgetSize(QtBackend& backend, const QWidget& widget) {
    const WindowId id = QtMirror::WindowOfWidget(&widget);
    // Taken by value now, as the widget may be gone when the call runs.
    const Rect wanted{0, 0, widget.width(), widget.height()};
    DeferOnWindow(backend, id, [wanted](Window& window) {
        if (window.GetRect() != wanted) {
            window.SetRect(wanted);
            InvalidateRect(window, nullptr, true);
        }
    });
}

}  // namespace plat
