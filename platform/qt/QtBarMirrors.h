// The main frame's bars: toolbars as tool bars of buttons with the resource module's images and
// tips, status bars as status bars of panes, dialog bars as tool bars holding their controls,
// docking panels as dock widgets around their content.
#pragma once

#include <QDockWidget>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <vector>

#include "platform/qt/QtMirror.h"

namespace plat {

class QtFillHost;

class QtToolBarMirror : public QtMirror {
public:
    QtToolBarMirror(QtBackend& backend, Window& window);
    void Sync(Window& window) override;

private:
    void Build(Window& window);

    QToolBar* bar_;
    std::vector<uint32_t> shownIds_;
    std::vector<QAction*> actions_;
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
