// The widget that shows one framework window, kept in step with the window's model: created,
// changed and released as the framework reports, and the way back for what the user does.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/framework/Window.h"

namespace plat {

class QtBackend;

class QtMirror {
public:
    QtMirror(QtBackend& backend, const Window& window);
    virtual ~QtMirror();
    QtMirror(const QtMirror&) = delete;
    QtMirror& operator=(const QtMirror&) = delete;

    WindowId Id() const { return id_; }
    Window* Model() const { return Window::FromId(id_); }
    template <class T>
    T* ModelAs() const {
        return dynamic_cast<T*>(Model());
    }
    QWidget* Widget() const { return widget_.data(); }

    // Where the widgets of child windows go.
    virtual QWidget* ChildHost() const { return Widget(); }
    // The widget's own parts show the window's children (a combo box's edit part and list):
    // they get no mirrors of their own, and their changes sync this mirror.
    virtual bool ShowsChildren() const { return false; }
    // Places a child's widget: by default in ChildHost at the child's rectangle.
    virtual void Adopt(QtMirror& child);
    // A window without a parent: the widget becomes a window of its own. The base makes a
    // floating bar a tool window over its frame, and anything else a tip: a window without a
    // frame that takes no focus. Frames and dialogs are managed windows of their own kinds.
    virtual void BecomeTopLevel();
    // Shows what the model holds now. The base applies the rectangle, visibility and the
    // enabled state.
    virtual void Sync(Window& window);
    // Called at every flush for mirrors that ask for it (state without change reports).
    virtual void Refresh(Window& window) {}
    virtual bool WantsRefresh() const { return false; }
    // The window painted its surface.
    virtual void SurfacePainted() {}
    // The widget got the focus because the framework gave it to the window.
    virtual void FocusShown(Window& window) {}
    // The model's window went: the widget goes once Qt is done with the event at hand.
    virtual void Release();

    // The host lays the widget out (a view filling its frame): its size goes to the model,
    // not the other way.
    void SetFollowsHost(bool follows) { followsHost_ = follows; }
    bool FollowsHost() const { return followsHost_; }

    // The window under which the widget was placed; 0 for a top-level one.
    WindowId PlacedUnder() const { return placedUnder_; }
    void SetPlacedUnder(WindowId id) { placedUnder_ = id; }

    // The window that a widget mirrors; 0 for none.
    static WindowId WindowOfWidget(const QObject* widget);

protected:
    // Takes the widget and marks it with the window's id.
    void SetWidget(QWidget* widget);
    // Marks a part of the widget (a combo box's line edit) as belonging to the window.
    void MarkPart(QWidget* part);
    // Every signal connection of the mirror hangs on this: it goes with the mirror.
    QObject* Context() { return &context_; }
    QtBackend& Backend() const { return backend_; }
    // Runs the action on the model from the loop (QtBackend::Defer), if the window is still
    // there and of the class.
    template <class T, class F>
    void OnModel(F action) const;

    // Model to widget, each only when the widget differs.
    void ApplyRect(const Rect& rect);
    void ApplyVisible(bool visible);
    void ApplyEnabled(bool enabled);

    // While set, the widget's signals come from the model's own change, not from the user.
    bool Applying() const { return applying_ > 0; }
    class ApplyScope {
    public:
        explicit ApplyScope(QtMirror& mirror) : mirror_(mirror) { ++mirror_.applying_; }
        ~ApplyScope() { --mirror_.applying_; }
        ApplyScope(const ApplyScope&) = delete;
        ApplyScope& operator=(const ApplyScope&) = delete;

    private:
        QtMirror& mirror_;
    };

private:
    QtBackend& backend_;
    WindowId id_;
    WindowId placedUnder_ = 0;
    bool followsHost_ = false;
    QPointer<QWidget> widget_;
    QObject context_;
    int applying_ = 0;
};

void DeferOnWindow(QtBackend& backend, WindowId id, std::function<void(Window&)> action);

// The Qt window that shows a top-level window's owner (the frame of a dialog or a floating
// bar); null when it has none or the owner has no widget yet.
QWidget* OwnerWindowWidget(const QtBackend& backend, const Window& window);

template <class T, class F>
void QtMirror::OnModel(F action) const {
    DeferOnWindow(backend_, id_, [action = std::move(action)](Window& window) mutable {
        if (auto* model = dynamic_cast<T*>(&window)) {
            action(*model);
        }
    });
}

}  // namespace plat
