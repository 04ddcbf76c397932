// Bars of the main frame.
#include "platform/qt/QtBarMirrors.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QPixmap>

#include "platform/framework/DialogBar.h"
#include "platform/framework/DockPanel.h"
#include "platform/framework/Frame.h"
#include "platform/framework/StatusBar.h"
#include "platform/framework/ToolBar.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtDockSides.h"
#include "platform/qt/QtFillHost.h"
#include "platform/qt/QtMenus.h"
#include "platform/qt/QtText.h"

namespace plat {
namespace {

QToolBar* MakeFixedBar() {
    auto* bar = new QToolBar();
    bar->setMovable(false);
    bar->setFloatable(false);
    return bar;
}

class QtDock : public QDockWidget {
public:
    QtDock(QtBackend& backend, WindowId window) : backend_(backend), window_(window) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        // Closing a panel hides its bar, as the frame lays it out.
        event->ignore();
        DeferOnWindow(backend_, window_, [](Window& w) { w.Show(kShowHide); });
    }

private:
    QtBackend& backend_;
    WindowId window_;
};

}  // namespace

QtToolBarMirror::QtToolBarMirror(QtBackend& backend, Window& window)
    : QtMirror(backend, window), bar_(MakeFixedBar()) {
    SetWidget(bar_);
}

void QtToolBarMirror::Build(Window& window) {
    auto& model = static_cast<ToolBar&>(window);
    bar_->clear();
    actions_.clear();
    shownIds_.clear();
    const QPixmap strip(ToQt(model.ImagePath()));
    const int w = model.ButtonWidth();
    const int h = model.ButtonHeight();
    bar_->setIconSize(QSize(w, h));
    const WindowId id = Id();
    for (size_t i = 0; i < model.ButtonCount(); ++i) {
        const ToolBar::Button& button = model.ButtonAt(i);
        shownIds_.push_back(button.commandId);
        if (button.commandId == 0) {
            actions_.push_back(bar_->addSeparator());
            continue;
        }
        QAction* action = bar_->addAction(QString());
        QtMenuShow::MarkCommand(*action, button.commandId);
        if (!strip.isNull() && button.image >= 0 && (button.image + 1) * w <= strip.width()) {
            action->setIcon(QIcon(strip.copy(button.image * w, 0, w, h)));
        }
        const QString tip = ToQt(model.ButtonTip(button.commandId));
        action->setToolTip(tip);
        action->setText(tip);
        const uint32_t command = button.commandId;
        QObject::connect(action, &QAction::triggered, Context(), [this, command] {
            OnModel<ToolBar>([command](ToolBar& bar) { bar.Press(command); });
        });
        QObject::connect(action, &QAction::hovered, Context(), [id, command] {
            // The frame shows the command's prompt, as for a menu item.
            if (auto* bar = dynamic_cast<ControlBar*>(Window::FromId(id))) {
                if (Window* frame = bar->Frame()) {
                    frame->Post(kMsgMenuSelect, command);
                }
            }
        });
        actions_.push_back(action);
    }
}

void QtToolBarMirror::Sync(Window& window) {
    auto& model = static_cast<ToolBar&>(window);
    bool same = model.ButtonCount() == shownIds_.size();
    for (size_t i = 0; same && i < model.ButtonCount(); ++i) {
        same = model.ButtonAt(i).commandId == shownIds_[i];
    }
    if (!same) {
        Build(window);
    }
    for (size_t i = 0; i < model.ButtonCount() && i < actions_.size(); ++i) {
        const ToolBar::Button& button = model.ButtonAt(i);
        if (button.commandId == 0) {
            continue;
        }
        actions_[i]->setEnabled(button.enabled);
        actions_[i]->setCheckable(button.check != 0);
        actions_[i]->setChecked(button.check != 0);
    }
    ApplyEnabled(window.IsEnabled());
    ApplyVisible(window.IsVisible());
}

QtStatusBarMirror::QtStatusBarMirror(QtBackend& backend, Window& window)
    : QtMirror(backend, window), bar_(new QStatusBar()) {
    SetWidget(bar_);
}

void QtStatusBarMirror::Sync(Window& window) {
    auto& model = static_cast<StatusBar&>(window);
    if (panes_.size() != model.PaneCount()) {
        for (QLabel* pane : panes_) {
            bar_->removeWidget(pane);
            delete pane;
        }
        panes_.clear();
        for (size_t i = 0; i < model.PaneCount(); ++i) {
            auto* pane = new QLabel(bar_);
            pane->setFrameShape(i == 0 ? QFrame::NoFrame : QFrame::Panel);
            pane->setFrameShadow(QFrame::Sunken);
            const int32_t width = model.PaneAt(i).width;
            if (width >= 0) {
                pane->setFixedWidth(width);
            }
            bar_->addWidget(pane, width >= 0 ? 0 : 1);
            panes_.push_back(pane);
        }
    }
    for (size_t i = 0; i < panes_.size(); ++i) {
        const StatusBar::Pane& pane = model.PaneAt(i);
        const QString text = ToQt(pane.text);
        if (panes_[i]->text() != text) {
            panes_[i]->setText(text);
        }
        panes_[i]->setEnabled(pane.enabled);
        if (pane.width >= 0 && panes_[i]->width() != pane.width) {
            panes_[i]->setFixedWidth(pane.width);
        }
    }
    ApplyVisible(window.IsVisible());
}

QtHostBarMirror::QtHostBarMirror(QtBackend& backend, Window& window)
    : QtMirror(backend, window), bar_(MakeFixedBar()), host_(new QWidget()) {
    bar_->addWidget(host_);
    SetWidget(bar_);
}

void QtHostBarMirror::Sync(Window& window) {
    // The template's size when it has one, else the bar's own.
    Rect size = window.GetRect();
    if (const auto* dialogBar = dynamic_cast<DialogBar*>(&window)) {
        size = dialogBar->DefaultSize();
    }
    const QSize wanted(std::max(size.Width(), 1), std::max(size.Height(), 1));
    if (host_->minimumSize() != wanted) {
        host_->setMinimumSize(wanted);
    }
    ApplyEnabled(window.IsEnabled());
    ApplyVisible(window.IsVisible());
}

QtDockPanelMirror::QtDockPanelMirror(QtBackend& backend, Window& window)
    : QtMirror(backend, window),
      dock_(new QtDock(backend, window.Id())),
      content_(new QtFillHost(backend)) {
    dock_->setWidget(content_);
    SetWidget(dock_);
}

QWidget* QtDockPanelMirror::ChildHost() const {
    return content_;
}

void QtDockPanelMirror::Adopt(QtMirror& child) {
    const auto* panel = ModelAs<DockPanel>();
    if (panel != nullptr && panel->Content() != nullptr && panel->Content()->Id() == child.Id()) {
        child.SetFollowsHost(true);
        content_->AddFollower(child.Widget());
        return;
    }
    QtMirror::Adopt(child);
}

void QtDockPanelMirror::BecomeTopLevel() {
    // A floating panel stays a dock widget of the main window, floating.
    dock_->setFloating(true);
}

void QtDockPanelMirror::Sync(Window& window) {
    auto& panel = static_cast<DockPanel&>(window);
    const QString title = ToQt(window.Text());
    if (dock_->windowTitle() != title) {
        dock_->setWindowTitle(title);
    }
    if (Window* content = panel.Content()) {
        if (QtMirror* mirror = Backend().MirrorOf(content->Id());
            mirror != nullptr && !mirror->FollowsHost()) {
            Adopt(*mirror);
        }
    }
    if (panel.IsFloating() != dock_->isFloating()) {
        dock_->setFloating(panel.IsFloating());
    }
    if (panel.IsFloating()) {
        ApplyRect(panel.GetRect());
    } else if (auto* main = qobject_cast<QMainWindow*>(dock_->parentWidget())) {
        const Qt::DockWidgetArea area = DockAreaOf(panel.Side());
        if (main->dockWidgetArea(dock_) != area) {
            main->addDockWidget(area, dock_);
            thicknessShown_ = -1;
        }
        if (thicknessShown_ != panel.Thickness()) {
            thicknessShown_ = panel.Thickness();
            const bool horizontal =
                panel.Side() == DockSide::Top || panel.Side() == DockSide::Bottom;
            main->resizeDocks({dock_}, {std::max(panel.Thickness(), 1)},
                              horizontal ? Qt::Vertical : Qt::Horizontal);
        }
    }
    ApplyEnabled(window.IsEnabled());
    ApplyVisible(window.IsVisible());
}

}  // namespace plat
