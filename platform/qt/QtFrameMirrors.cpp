// Main and child frames.
#include "platform/qt/QtFrameMirrors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QIcon>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "platform/framework/ControlBar.h"
#include "platform/framework/Frame.h"
#include "platform/framework/Message.h"
#include "platform/framework/WindowClass.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtDockSides.h"
#include "platform/qt/QtFillHost.h"
#include "platform/qt/QtText.h"
#include "platform/resources/ResourceModule.h"

namespace plat {
namespace {

// Shows the main frame and its children as a QMainWindow with a multi-document area and
// subwindows, and carries the user's actions on them back. Sync and Refresh push title, rectangle,
// show state, menu and active child to the widgets. Close, state, activation and geometry events
// go the other way, as posted messages or as calls deferred to the window's id. Checks of
// IsApplyingModels and comparisons before a change keep the two directions from answering each
// other without end.
int32_t ShowCommandOf(Qt::WindowStates states) {
    // Minimized is tested first because Qt can hold both flags at once: a maximized window that is
    // then minimized gives kShowMinimize.
    if ((states & Qt::WindowMinimized) != 0) {
        return kShowMinimize;
    }
    return (states & Qt::WindowMaximized) != 0 ? kShowMaximized : kShowRestore;
}

// Applies the model's show state to a window or subwindow, when it differs.
void ApplyShowState(QWidget& widget, const Window& window) {
    if (!window.IsVisible()) {
        // Hidden outright, or it would show with its parent.
        if (widget.isVisible() || !widget.testAttribute(Qt::WA_WState_ExplicitShowHide)) {
            widget.hide();
        }
        return;
    }
    // Each case tests visibility as well as the state, because a hidden widget can already carry
    // the wanted flag and still needs the show call to appear.
    const Qt::WindowStates states = widget.windowState();
    switch (window.GetShowState()) {
        case ShowState::Maximized:
            if ((states & Qt::WindowMaximized) == 0 || !widget.isVisible()) {
                widget.showMaximized();
            }
            break;
        case ShowState::Minimized:
            if ((states & Qt::WindowMinimized) == 0 || !widget.isVisible()) {
                widget.showMinimized();
            }
            break;
        case ShowState::Normal:
            if ((states & (Qt::WindowMaximized | Qt::WindowMinimized)) != 0 ||
                !widget.isVisible()) {
                widget.showNormal();
            }
            break;
    }
}

// The geometry reports depend on this: the geometry of a maximized or minimized widget is not the
// rectangle it returns to, and must not overwrite the model's.
bool IsNormal(const QWidget& widget) {
    return (widget.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) == 0;
}

// The handlers do not change the model on the spot; they post messages or defer work by the
// window's id, outside Qt's event handling.
class QtMainWindow : public QMainWindow {
public:
    QtMainWindow(QtBackend& backend, WindowId window) : backend_(backend), window_(window) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        // The frame decides: it asks the documents and closes itself.
        event->ignore();
        TheMessageQueue().Post(window_, kMsgClose);
    }
    void changeEvent(QEvent* event) override {
        QMainWindow::changeEvent(event);
        // A state that the mirror itself is applying is not sent back. The command is worked out
        // here and captured by value, so the deferred call shows the state of this event.
        if (event->type() == QEvent::WindowStateChange && !backend_.IsApplyingModels()) {
            const int32_t command = ShowCommandOf(windowState());
            DeferOnWindow(backend_, window_, [command](Window& w) { w.Show(command); });
        } else if (event->type() == QEvent::ActivationChange) {
            const bool active = isActiveWindow();
            TheMessageQueue().Post(window_, kMsgActivate, active ? 1 : 0);
            if (active) {
                // The user gave the window the keyboard (a click, Alt+Tab, the window manager
                // focusing a new window): the frame's focus follows, unless it lies in the
                // frame already or a modal dialog holds the frame.
                DeferOnWindow(backend_, window_, [](Window& frame) {
                    // Walks from the focused window up through its parents, so focus in a view of
                    // a child frame is found to lie in this frame. With no focus the loop does not
                    // run and the frame takes it if enabled.
                    for (const Window* f = FocusWindow(); f != nullptr; f = f->Parent()) {
                        if (f == &frame) {
                            return;
                        }
                    }
                    if (frame.IsEnabled()) {
                        SetFocus(&frame);
                    }
                });
            }
        }
    }
    void moveEvent(QMoveEvent* event) override {
        QMainWindow::moveEvent(event);
        ReportGeometry();
    }
    void resizeEvent(QResizeEvent* event) override {
        QMainWindow::resizeEvent(event);
        ReportGeometry();
    }

private:
    // Where the window manager put the window goes to the frame once the events at hand are
    // done, as the window stands then: a drag's many moves make one change, and the frame's
    // rectangle never lags behind to pull the window back.
    void ReportGeometry() {
        // While a report is pending further events add none: ten moves in a row queue one call,
        // which reads the geometry only when it runs.
        if (backend_.IsApplyingModels() || !IsNormal(*this) || !isVisible() || reportPending_) {
            return;
        }
        reportPending_ = true;
        // The widget may be destroyed before the deferred call runs, so it is held by a QPointer
        // and not by this.
        DeferOnWindow(backend_, window_, [shown = QPointer<QtMainWindow>(this)](Window& w) {
            if (shown.isNull()) {
                return;
            }
            // Cleared before the early return below; otherwise a window minimized in the meantime
            // would leave the flag set and no later move would be reported.
            shown->reportPending_ = false;
            if (!IsNormal(*shown) || !shown->isVisible()) {
                return;
            }
            const QRect g = shown->geometry();
            // The right and bottom edges lie one past the last pixel, unlike QRect::right(): left
            // 100 and width 300 give 400, where right() gives 399.
            const Rect rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
            if (w.GetShowState() == ShowState::Normal &&
                (w.GetRect() != rect || w.IsPositionLeftToSystem())) {
                w.SetRect(rect);
            }
        });
    }

    QtBackend& backend_;
    WindowId window_;
    bool reportPending_ = false;
};

// Reports like the main window, but in other coordinates: Qt places a subwindow relative to the
// area, while the model's rectangle includes the area's offset.
class QtSubWindow : public QMdiSubWindow {
public:
    QtSubWindow(QtBackend& backend, WindowId window) : backend_(backend), window_(window) {
        // A close must not delete the widget, because the mirror goes on using its pointer to it.
        setAttribute(Qt::WA_DeleteOnClose, false);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        // The child frame decides: it closes its document, or keeps it open.
        event->ignore();
        TheMessageQueue().Post(window_, kMsgClose);
    }
    void changeEvent(QEvent* event) override {
        QMdiSubWindow::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange && !backend_.IsApplyingModels()) {
            const int32_t command = ShowCommandOf(windowState());
            DeferOnWindow(backend_, window_, [command](Window& w) { w.Show(command); });
        }
    }
    void moveEvent(QMoveEvent* event) override {
        QMdiSubWindow::moveEvent(event);
        ReportGeometry();
    }
    void resizeEvent(QResizeEvent* event) override {
        QMdiSubWindow::resizeEvent(event);
        ReportGeometry();
    }

private:
    // Captures the geometry at the event, so each move or resize queues a call with its own
    // rectangle. The area's offset is added only when the call runs: with the area at 0, 60, a
    // subwindow at 10, 20 of 300 by 200 becomes {10, 80, 310, 280}.
    void ReportGeometry() {
        if (backend_.IsApplyingModels() || !IsNormal(*this) || !isVisible()) {
            return;
        }
        const QRect g = geometry();
        DeferOnWindow(backend_, window_, [g](Window& w) {
            const auto* frame = dynamic_cast<ChildFrame*>(&w);
            const MainFrame* main = frame != nullptr ? frame->GetMainFrame() : nullptr;
            // Without a main frame the area is an empty rectangle at the origin and the offset is
            // zero.
            const Rect area = main != nullptr ? main->ChildAreaRect() : Rect{};
            const Rect rect{area.left + g.left(), area.top + g.top(),
                            area.left + g.left() + g.width(), area.top + g.top() + g.height()};
            if (w.GetShowState() == ShowState::Normal && w.GetRect() != rect) {
                w.SetRect(rect);
            }
        });
    }

    QtBackend& backend_;
    WindowId window_;
};

}  // namespace

// Members initialise in the order of their declaration, so main_ must stay declared before area_,
// which takes it as parent. The menu callbacks capture the window's id by value and only post
// messages, so a command runs from the queue and not inside Qt's menu handling.
QtMainFrameMirror::QtMainFrameMirror(QtBackend& backend, Window& window)
    : QtMirror(backend, window),
      main_(new QtMainWindow(backend, window.Id())),
      area_(new QMdiArea(main_)),
      menus_(QtMenuShow::Callbacks{
          [id = window.Id()](uint32_t command) {
              TheMessageQueue().Post(id, kMsgCommand, PackCommand(command, 0));
          },
          [id = window.Id()](uint32_t command) {
              TheMessageQueue().Post(id, kMsgMenuSelect, command);
          },
          [id = window.Id()] { TheMessageQueue().Post(id, kMsgExitMenuLoop); }}) {
    main_->setCentralWidget(area_);
    area_->setActivationOrder(QMdiArea::CreationOrder);
    SetWidget(main_);
    QObject::connect(area_, &QMdiArea::subWindowActivated, Context(),
                     [this, &backend](QMdiSubWindow* sub) {
                         // Qt sends null when the area has no active subwindow any more; the frame
                         // then keeps its active child.
                         if (sub == nullptr || backend.IsApplyingModels()) {
                             return;
                         }
                         // The id is captured instead of the pointer and looked up again in the
                         // deferred call, as the child may be gone by then; the cast then gives
                         // null and nothing happens.
                         const WindowId child = WindowOfWidget(sub);
                         OnModel<MainFrame>([child](MainFrame& frame) {
                             auto* picked = dynamic_cast<ChildFrame*>(Window::FromId(child));
                             if (picked != nullptr && frame.GetActiveChild() != picked) {
                                 frame.SetActiveChild(picked);
                             }
                         });
                     });
}

// The widget's Qt class decides where it goes; one of no known kind falls to the base class. A
// child that is not a control bar counts as docked at the top.
void QtMainFrameMirror::Adopt(QtMirror& child) {
    QWidget* widget = child.Widget();
    const auto* bar = child.ModelAs<ControlBar>();
    const DockSide side = bar != nullptr ? bar->Side() : DockSide::Top;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(widget)) {
        if (sub->mdiArea() != area_) {
            area_->addSubWindow(sub);
        }
    } else if (auto* dock = qobject_cast<QDockWidget*>(widget)) {
        // A floating panel is first added to the left area, which gives it a place to dock, and is
        // then taken out of it.
        main_->addDockWidget(DockAreaOf(side), dock);
        dock->setFloating(side == DockSide::Floating);
    } else if (auto* status = qobject_cast<QStatusBar*>(widget)) {
        if (!statusBarTaken_) {
            statusBarTaken_ = true;
            main_->setStatusBar(status);
        } else {
            // A second status bar (the prompt bar) stands on a line of its own above it.
            auto* holder = new QToolBar(main_);
            holder->setMovable(false);
            holder->setFloatable(false);
            holder->addWidget(status);
            status->setSizeGripEnabled(false);
            AddBarLine(Qt::BottomToolBarArea, holder);
            // The holder goes when its status bar does, or an empty line would stay at the bottom.
            QObject::connect(status, &QObject::destroyed, holder, &QObject::deleteLater);
        }
    } else if (auto* toolBar = qobject_cast<QToolBar*>(widget)) {
        AddBarLine(ToolBarAreaOf(side), toolBar);
    } else {
        QtMirror::Adopt(child);
    }
}

void QtMainFrameMirror::AddBarLine(Qt::ToolBarArea area, QToolBar* bar) {
    // Each bar on a line of its own, as the frame docks its bars in strips.
    int32_t& count = bars_[area];
    if (count++ > 0) {
        main_->addToolBarBreak(area);
    }
    main_->addToolBar(area, bar);
}

void QtMainFrameMirror::ShowMenu(Window& window) {
    const Menu* menu = static_cast<MainFrame&>(window).MenuBar();
    const uint64_t revision = menu != nullptr ? menu->Revision() : 0;
    // A missing menu counts as revision 0, so menuShown_ is needed to tell "nothing shown yet"
    // from "revision 0 shown".
    if (menuShown_ && revision == menuRevision_) {
        return;
    }
    // The revision is noted only when ShowInBar succeeds; otherwise the next Sync or Refresh tries
    // again.
    if (menus_.ShowInBar(*main_->menuBar(), menu)) {
        menuShown_ = true;
        menuRevision_ = revision;
    }
}

void QtMainFrameMirror::BecomeTopLevel() {
    // A window of its own that the window manager frames, moves, sizes and closes.
    if (!main_->isWindow() || main_->parentWidget() != nullptr) {
        main_->setParent(nullptr, Qt::Window);
    }
}

void QtMainFrameMirror::ShowIcon(const MainFrame& frame) {
    if (iconShown_) {
        return;
    }
    // Set before the lookup, so a class without an icon or a file that does not load is not tried
    // again at each Sync.
    iconShown_ = true;
    const WindowClass* registered = FindWindowClass(frame.WindowClassName());
    const ResourceModule* module = CurrentResourceModule();
    const ImageResource* icon = registered != nullptr && module != nullptr && registered->iconId != 0
                                    ? module->FindIcon(registered->iconId)
                                    : nullptr;
    if (icon == nullptr || icon->resolvedPath.empty()) {
        return;
    }
    const QIcon shown(ToQt(icon->resolvedPath));
    if (!shown.isNull()) {
        main_->setWindowIcon(shown);
        // The program's dialogs and message boxes show it too.
        QApplication::setWindowIcon(shown);
    }
}

void QtMainFrameMirror::Sync(Window& window) {
    const QString title = ToQt(window.Text());
    if (main_->windowTitle() != title) {
        main_->setWindowTitle(title);
    }
    ShowIcon(static_cast<MainFrame&>(window));
    ShowMenu(window);
    // While the frame is maximized or minimized the last shown rectangle stands in, so nothing is
    // moved; a rectangle changed meanwhile is applied by the first Sync in the normal state.
    const Rect rect = window.GetShowState() == ShowState::Normal ? window.GetRect() : rectShown_;
    if (rect != rectShown_) {
        rectShown_ = rect;
        if (window.IsPositionLeftToSystem()) {
            // The size only: the window manager places a window that was never moved.
            ApplyScope scope(*this);
            // An empty rectangle still gives a window of one pixel each way.
            main_->resize(std::max(rect.Width(), 1), std::max(rect.Height(), 1));
        } else {
            ApplyRect(rect);
        }
    }
    ApplyEnabled(window.IsEnabled());
    // Comes after the rectangle, so a window that appears now already has its size.
    ApplyShowState(*main_, window);
}

void QtMainFrameMirror::Refresh(Window& window) {
    ShowMenu(window);
    const ChildFrame* active = static_cast<MainFrame&>(window).GetActiveChild();
    QWidget* widget = active != nullptr ? Backend().WidgetOf(*active) : nullptr;
    // The current child, not the active one: while another window is active (a modal dialog
    // over the frame) the area has no active child, and asking again on every refresh would
    // only spin.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(widget);
        sub != nullptr && sub->isVisible() && area_->currentSubWindow() != sub) {
        // This can raise subWindowActivated, whose handler finds the frame's active child to be
        // this one already and stops there.
        area_->setActiveSubWindow(sub);
    }
}

// The subwindow holds a fill host as its only content, and ChildHost hands that out, so the
// frame's children live in the host and take its full size.
QtChildFrameMirror::QtChildFrameMirror(QtBackend& backend, Window& window)
    : QtMirror(backend, window),
      sub_(new QtSubWindow(backend, window.Id())),
      content_(new QtFillHost(backend)) {
    sub_->setWidget(content_);
    SetWidget(sub_);
}

QWidget* QtChildFrameMirror::ChildHost() const {
    return content_;
}

void QtChildFrameMirror::Adopt(QtMirror& child) {
    child.SetFollowsHost(true);
    content_->AddFollower(child.Widget());
    if (const Window* model = child.Model()) {
        // AddFollower may have given the widget a new parent, which hides it, so the model's
        // visibility is applied again.
        child.Widget()->setVisible(model->IsVisible());
    }
}

void QtChildFrameMirror::Sync(Window& window) {
    const QString title = ToQt(window.Text());
    if (sub_->windowTitle() != title) {
        sub_->setWindowTitle(title);
    }
    if (window.GetShowState() == ShowState::Normal && window.GetRect() != rectShown_) {
        rectShown_ = window.GetRect();
        const auto* frame = dynamic_cast<ChildFrame*>(&window);
        const MainFrame* main = frame != nullptr ? frame->GetMainFrame() : nullptr;
        const Rect area = main != nullptr ? main->ChildAreaRect() : Rect{};
        // The reverse of the subwindow's report: {10, 80, 310, 280} with the area at 0, 60 becomes
        // position 10, 20 and size 300 by 200. An equal geometry is not set again.
        const QRect wanted(rectShown_.left - area.left, rectShown_.top - area.top,
                           std::max(rectShown_.Width(), 1), std::max(rectShown_.Height(), 1));
        if (sub_->geometry() != wanted) {
            sub_->setGeometry(wanted);
        }
    }
    ApplyEnabled(window.IsEnabled());
    ApplyShowState(*sub_, window);
}

}  // namespace plat
