// The main frame as a main window (menu bar, bars and docking panels around a multi-document
// area) and child frames as subwindows of that area.
#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <map>

#include "platform/qt/QtMenus.h"
#include "platform/qt/QtMirror.h"

namespace plat {

class MainFrame;
class QtFillHost;

class QtMainFrameMirror : public QtMirror {
public:
    QtMainFrameMirror(QtBackend& backend, Window& window);
    void BecomeTopLevel() override;
    void Adopt(QtMirror& child) override;
    void Sync(Window& window) override;
    bool WantsRefresh() const override { return true; }
    // The active child and the menu's state, which change without a report.
    void Refresh(Window& window) override;

    QMdiArea* Area() const { return area_; }

private:
    void ShowMenu(Window& window);
    // The icon of the frame's window class, once.
    void ShowIcon(const MainFrame& frame);
    void AddBarLine(Qt::ToolBarArea area, QToolBar* bar);

    QMainWindow* main_;
    QMdiArea* area_;
    QtMenuShow menus_;
    uint64_t menuRevision_ = 0;
    bool menuShown_ = false;
    bool statusBarTaken_ = false;
    bool iconShown_ = false;
    Rect rectShown_;
    std::map<Qt::ToolBarArea, int32_t> bars_;
};

class QtChildFrameMirror : public QtMirror {
public:
    QtChildFrameMirror(QtBackend& backend, Window& window);
    QWidget* ChildHost() const override;
    void Adopt(QtMirror& child) override;
    void Sync(Window& window) override;

private:
    QMdiSubWindow* sub_;
    QtFillHost* content_;
    Rect rectShown_;
};

}  // namespace plat
