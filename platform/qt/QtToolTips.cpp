// The framework's tips as Qt tooltips.
#include "platform/qt/QtToolTips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "platform/framework/Cursor.h"
#include "platform/framework/ToolTipControl.h"
#include "platform/framework/Window.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtMirror.h"
#include "platform/qt/QtText.h"

namespace plat {
namespace {

// The widget that mirrors a window, the widget itself or the nearest of its parents.
QWidget* MirrorWidget(QWidget* widget, WindowId& id) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        id = QtMirror::WindowOfWidget(widget);
        if (id != 0) {
            return widget;
        }
    }
    id = 0;
    return nullptr;
}

// Some tip control has the window or one of its parents as a tool.
bool HasTip(const Window& window) {
    for (const Window* w = &window; w != nullptr; w = w->Parent()) {
        if (ToolTipControl::Holding(*w) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

QtToolTips::QtToolTips(QtBackend& backend)
    : backend_(backend), previous_(SetToolTipShower(this)) {
    QApplication::instance()->installEventFilter(this);
}

QtToolTips::~QtToolTips() {
    ResetToolTips();
    SetToolTipShower(previous_);
}

void QtToolTips::ShowToolTip(const ShownToolTip& tip, int32_t autoPopMs) {
    Window* window = Window::FromId(tip.tool);
    QWidget* widget = window != nullptr ? backend_.WidgetOf(*window) : nullptr;
    if (widget == nullptr) {
        return;
    }
    const Point client = window->ScreenToClient(tip.screen);
    QToolTip::showText(widget->mapToGlobal(QPoint(client.x, client.y)), ToQt(tip.text), widget,
                       QRect(), autoPopMs);
}

void QtToolTips::HideToolTip() {
    QToolTip::hideText();
}

bool QtToolTips::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ToolTip: {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget == nullptr || !widget->toolTip().isEmpty()) {
                return false;
            }
            WindowId id = 0;
            QWidget* mirror = MirrorWidget(widget, id);
            const Window* window = Window::FromId(id);
            if (mirror == nullptr || window == nullptr || !HasTip(*window)) {
                return false;
            }
            const QPoint local = mirror->mapFromGlobal(static_cast<QHelpEvent*>(event)->globalPos());
            // The text is the framework's to give, from the loop.
            backend_.Defer([id, local] {
                if (const Window* rested = Window::FromId(id)) {
                    // The pointer rests there: a view asks for the object under it.
                    const Point screen = rested->ClientToScreen(Point{local.x(), local.y()});
                    SetPointerPosition(screen);
                    ShowToolTipAt(*rested, screen);
                }
            });
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            if (CurrentToolTip() != nullptr) {
                backend_.Defer([] { plat::HideToolTip(); });
            }
            return false;
        default:
            return false;
    }
}

}  // namespace plat
