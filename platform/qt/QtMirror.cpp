// The mirror base.
#include "platform/qt/QtMirror.h"

#include <QVariant>

#include "platform/framework/ControlBar.h"
#include "platform/qt/QtBackend.h"

namespace plat {
namespace {
// Ties a framework window to a Qt widget through the window's id, which the widget carries as a
// property and from which the model is looked up again at each use. Sync, Adopt and BecomeTopLevel
// read the model and change the widget where the two differ. The ApplyScope around a change of
// rectangle or visibility lets derived mirrors tell it from the user's doing.
constexpr const char* kWindowProperty = "zentorWindow";
}

QtMirror::QtMirror(QtBackend& backend, const Window& window)
    : backend_(backend), id_(window.Id()) {}

QtMirror::~QtMirror() {
    Release();
}

// The nearest marked ancestor wins, so an unmarked part, such as a scroll bar inside a surface,
// resolves to the window of the widget around it.
WindowId QtMirror::WindowOfWidget(const QObject* widget) {
    for (const QObject* o = widget; o != nullptr; o = o->parent()) {
        const QVariant id = o->property(kWindowProperty);
        if (id.isValid()) {
            return id.value<WindowId>();
        }
    }
    return 0;
}

void QtMirror::SetWidget(QWidget* widget) {
    widget_ = widget;
    MarkPart(widget);
}

void QtMirror::MarkPart(QWidget* part) {
    if (part != nullptr) {
        part->setProperty(kWindowProperty, QVariant::fromValue(id_));
    }
}

void QtMirror::Adopt(QtMirror& child) {
    QWidget* widget = child.Widget();
    QWidget* host = ChildHost();
    if (widget == nullptr || host == nullptr) {
        return;
    }
    // Qt hides a widget when its parent changes, so the visibility is applied again below, after
    // the rectangle, and the child appears in its place.
    if (widget->parentWidget() != host) {
        widget->setParent(host);
    }
    if (const Window* model = child.Model()) {
        if (!child.FollowsHost()) {
            child.ApplyRect(model->GetRect());
        }
        child.ApplyVisible(model->IsVisible());
    }
}

void QtMirror::BecomeTopLevel() {
    QWidget* widget = Widget();
    const Window* model = Model();
    if (widget == nullptr) {
        return;
    }
    // A floating bar is a tool window over its frame; anything else without a parent that has
    // no mirror of its own kind is a tip (a list's title tip): frameless, and it takes no focus.
    const bool bar = dynamic_cast<const ControlBar*>(model) != nullptr;
    const Qt::WindowFlags flags =
        bar ? Qt::WindowFlags(Qt::Tool) : Qt::ToolTip | Qt::FramelessWindowHint;
    QWidget* owner = bar && model != nullptr ? OwnerWindowWidget(backend_, *model) : nullptr;
    // setParent would hide the window and set it up again, so one that already has this owner and
    // these flags is left alone.
    if (widget->isWindow() && widget->parentWidget() == owner && widget->windowFlags() == flags) {
        return;
    }
    widget->setParent(owner, flags);
    widget->setAttribute(Qt::WA_ShowWithoutActivating, !bar);
    if (model != nullptr) {
        widget->setVisible(model->IsVisible());
    }
}

QWidget* OwnerWindowWidget(const QtBackend& backend, const Window& window) {
    QWidget* owner = backend.ShownWidgetOf(window.Owner());
    return owner != nullptr ? owner->window() : nullptr;
}

void DeferOnWindow(QtBackend& backend, WindowId id, std::function<void(Window&)> action) {
    // The closure keeps the id, not the window: if the window goes before the loop gets here, the
    // lookup fails and the action is dropped.
    backend.Defer([id, action = std::move(action)] {
        if (Window* window = Window::FromId(id)) {
            action(*window);
        }
    });
}

void QtMirror::Sync(Window& window) {
    if (!followsHost_) {
        ApplyRect(window.GetRect());
    }
    ApplyEnabled(window.IsEnabled());
    ApplyVisible(window.IsVisible());
}

void QtMirror::ApplyRect(const Rect& rect) {
    QWidget* widget = Widget();
    const QRect wanted(rect.left, rect.top, std::max(rect.Width(), 0), std::max(rect.Height(), 0));
    if (widget != nullptr && widget->geometry() != wanted) {
        ApplyScope scope(*this);
        widget->setGeometry(wanted);
    }
}

void QtMirror::ApplyVisible(bool visible) {
    QWidget* widget = Widget();
    if (widget == nullptr) {
        return;
    }
    // isVisible() is false for a shown child of a hidden parent. Asking against the parent gives
    // the child's own state, so a child in a dialog not yet up isn't shown over and over.
    const bool now = widget->isWindow() || widget->parentWidget() == nullptr
                         ? widget->isVisible()
                         : widget->isVisibleTo(widget->parentWidget());
    // A widget that was never shown nor hidden outright shows with its parent: a hidden
    // model's widget is hidden outright, even while it does not show yet.
    const bool toldOutright = widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    if (now != visible || (!visible && !toldOutright)) {
        ApplyScope scope(*this);
        widget->setVisible(visible);
    }
}

void QtMirror::ApplyEnabled(bool enabled) {
    QWidget* widget = Widget();
    // The widget's own flag, whatever its parents say.
    if (widget != nullptr && widget->testAttribute(Qt::WA_ForceDisabled) == enabled) {
        widget->setEnabled(enabled);
    }
}

void QtMirror::Release() {
    QWidget* widget = widget_.data();
    // Cleared first, so a second Release, as from the destructor, finds nothing to do. Without its
    // property the dying widget no longer leads WindowOfWidget to this window.
    widget_.clear();
    if (widget != nullptr) {
        widget->setProperty(kWindowProperty, QVariant());
        widget->hide();
        widget->deleteLater();
    }
}

}  // namespace plat
