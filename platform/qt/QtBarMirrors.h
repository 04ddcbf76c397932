// The main frame's bars: toolbars as tool bars of buttons with the resource module's images and
// tips, status bars as status bars of panes, dialog bars as tool bars holding their controls,
// docking panels as dock widgets around their content.
#pragma once

#include <QDockWidget>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QWidgetAction>
#include <map>
#include <memory>
#include <vector>

#include "platform/qt/QtMirror.h"

namespace plat {

class QtFillHost;

// A toolbar: its buttons as actions, and the controls that took a separator's place each in
// a slot widget of its own, kept across rebuilds so that the control's widget stays alive.
class QtToolBarMirror : public QtMirror {
public:
    QtToolBarMirror(QtBackend& backend, Window& window);
    ~QtToolBarMirror() override;
    void Sync(Window& window) override;
    void Adopt(QtMirror& child) override;

    // The slot widget that holds the control; null for none.
    QWidget* SlotOf(WindowId control) const;

private:
    class Leave;
    void Build(Window& window);
    QWidgetAction* SlotAction(WindowId control, int32_t width);

    QToolBar* bar_;
    std::vector<std::pair<uint32_t, WindowId>> shownIds_;
    std::vector<QAction*> actions_;
    std::map<WindowId, QWidgetAction*> slots_;
    std::unique_ptr<QObject> leave_;
};

class QtStatusBarMirror : public QtMirror {
public:
    QtStatusBarMirror(QtBackend& backend, Window& window);
    void Sync(Window& window) override;

private:
    QStatusBar* bar_;
    std::vector<QLabel*> panes_;
};

// A bar that holds child windows at their rectangles (dialog bars and other bars).
class QtHostBarMirror : public QtMirror {
public:
    QtHostBarMirror(QtBackend& backend, Window& window);
    QWidget* ChildHost() const override { return host_; }
    void Sync(Window& window) override;

private:
    QToolBar* bar_;
    QWidget* host_;
};

class QtDockPanelMirror : public QtMirror {
public:
    QtDockPanelMirror(QtBackend& backend, Window& window);
    QWidget* ChildHost() const override;
    void Adopt(QtMirror& child) override;
    void BecomeTopLevel() override;
    void Sync(Window& window) override;

private:
    QDockWidget* dock_;
    QtFillHost* content_;
    int32_t thicknessShown_ = -1;
};

}  // namespace plat
