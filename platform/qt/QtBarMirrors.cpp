// Bars of the main frame.
#include "platform/qt/QtBarMirrors.h"

#include <QCloseEvent>
#include <QHBoxLayout>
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

// Shows the frame's bars as Qt widgets and passes what the user does on them back to the models. A
// mirror makes its widget in the constructor, hands it over with SetWidget, and from then on Sync
// copies the model's state onto it, comparing first in many places so that a repeated Sync changes
// little. Clicks and closes go the other way: they reach the model through its window id or
// OnModel, and the widget follows at a later Sync. Toolbars and dock panels also override Adopt,
// which puts certain children into a host widget that decides their place.
QToolBar* MakeFixedBar() {
    auto* bar = new QToolBar();
    bar->setMovable(false);
    bar->setFloatable(false);
    return bar;
}

// A dock widget whose close button asks the model to hide. It keeps the window's id, not a
// pointer, because the request is carried out later, when the window may be gone.
class QtDock : public QDockWidget {
public:
    QtDock(QtBackend& backend, WindowId window) : backend_(backend), window_(window) {}

protected:
    // Ignoring the event leaves the dock standing; it goes only when the model's hidden state
    // comes back through Sync and ApplyVisible.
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

// Tells the model when the pointer leaves the bar, so that its owner's text comes back.
class QtToolBarMirror::Leave : public QObject {
public:
    explicit Leave(WindowId id) : id_(id) {}

protected:
    // The id is looked up at the event, so a bar that is gone, or is no ToolBar, is passed over.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Leave) {
            if (auto* bar = dynamic_cast<ToolBar*>(Window::FromId(id_))) {
                bar->LeaveButtons();
            }
        }
        // Listens only: the tool bar still gets the event for its own drawing of the hovered
        // button.
        return false;
    }

private:
    WindowId id_;
};

// The Leave filter needs Id(), which is ready because the base is constructed before the members.
QtToolBarMirror::QtToolBarMirror(QtBackend& backend, Window& window)
    : QtMirror(backend, window), bar_(MakeFixedBar()), leave_(std::make_unique<Leave>(Id())) {
    SetWidget(bar_);
    bar_->installEventFilter(leave_.get());
}

// Takes the filter off before leave_ is destroyed. Nothing here resets bar_ when its widget goes,
// so Widget() is asked as well before bar_ is used.
QtToolBarMirror::~QtToolBarMirror() {
    if (bar_ != nullptr && Widget() != nullptr) {
        bar_->removeEventFilter(leave_.get());
    }
}

// Finds or makes the slot of a control. A slot outlives the rebuilds of the bar, since the
// control's own widget lives inside it.
QWidgetAction* QtToolBarMirror::SlotAction(WindowId control, int32_t width) {
    // A reference into the map: a control seen for the first time gets a null entry, and the
    // assignment below fills it.
    QWidgetAction*& action = slots_[control];
    if (action == nullptr) {
        action = new QWidgetAction(bar_);
        auto* slot = new QWidget();
        auto* layout = new QHBoxLayout(slot);
        // Without margins the control gets the full width that the model gives its button.
        layout->setContentsMargins(0, 0, 0, 0);
        // The action owns the slot widget from here on.
        action->setDefaultWidget(slot);
    }
    // The width may differ at a later rebuild, so it is checked for old slots too.
    if (QWidget* slot = action->defaultWidget(); slot->width() != width) {
        slot->setFixedWidth(width);
    }
    return action;
}

// Does not make a slot; the null for an unknown control is what sends Adopt to the base class.
QWidget* QtToolBarMirror::SlotOf(WindowId control) const {
    const auto found = slots_.find(control);
    return found != slots_.end() ? found->second->defaultWidget() : nullptr;
}

// A control with a slot is put into it, any other child goes the base class's way. Build calls
// this too, for a control whose mirror was there before its slot.
void QtToolBarMirror::Adopt(QtMirror& child) {
    QWidget* slot = SlotOf(child.Id());
    QWidget* widget = child.Widget();
    if (slot == nullptr || widget == nullptr) {
        QtMirror::Adopt(child);
        return;
    }
    child.SetFollowsHost(true);
    // After a rebuild the control usually sits in its slot already and must not be added to the
    // layout again.
    if (widget->parentWidget() != slot) {
        slot->layout()->addWidget(widget);
    }
    // Synced again now that the child follows its host, so that its state is applied under that
    // setting.
    if (Window* model = child.Model()) {
        child.Sync(*model);
    }
}

// Empties the bar and fills it in the model's order. Each button, separator and slot adds exactly
// one entry to both shownIds_ and actions_, so an index into them is the button's index in the
// model; Sync and the triggered handler rely on that.
void QtToolBarMirror::Build(Window& window) {
    auto& model = static_cast<ToolBar&>(window);
    // Slot actions stay: removing them from the bar keeps their widgets.
    for (QAction* action : bar_->actions()) {
        bar_->removeAction(action);
        if (dynamic_cast<QWidgetAction*>(action) == nullptr ||
            std::none_of(slots_.begin(), slots_.end(),
                         [action](const auto& slot) { return slot.second == action; })) {
            // removeAction only detaches. Commands and separators are made anew below, so the old
            // ones are freed here.
            delete action;
        }
    }
    actions_.clear();
    shownIds_.clear();
    const QPixmap strip(ToQt(model.ImagePath()));
    const int w = model.ButtonWidth();
    const int h = model.ButtonHeight();
    bar_->setIconSize(QSize(w, h));
    const WindowId id = Id();
    for (size_t i = 0; i < model.ButtonCount(); ++i) {
        const ToolBar::Button& button = model.ButtonAt(i);
        // What Sync compares with to decide whether the bar must be built again.
        shownIds_.emplace_back(button.commandId, button.control);
        // Tested before the command id, as a control in a separator's place could carry the id 0
        // and would be taken for a separator.
        if (button.control != 0) {
            QWidgetAction* slot = SlotAction(button.control, button.width);
            bar_->addAction(slot);
            actions_.push_back(slot);
            // Without a mirror yet, the slot stays empty until the control is adopted.
            if (QtMirror* control = Backend().MirrorOf(button.control)) {
                Adopt(*control);
            }
            continue;
        }
        if (button.commandId == 0) {
            actions_.push_back(bar_->addSeparator());
            continue;
        }
        QAction* action = bar_->addAction(QString());
        QtMenuShow::MarkCommand(*action, button.commandId);
        // The strip holds the images side by side. With w = 16 and a strip 64 wide, image 3 ends
        // at (3 + 1) * 16 = 64 and is cut out at x = 48; image 4 would end at 80, so that button
        // gets no icon. A negative index or a strip that did not load gives none either.
        if (!strip.isNull() && button.image >= 0 && (button.image + 1) * w <= strip.width()) {
            action->setIcon(QIcon(strip.copy(button.image * w, 0, w, h)));
        }
        const QString tip = ToQt(model.ButtonTip(button.commandId));
        action->setToolTip(tip);
        action->setText(tip);
        const uint32_t command = button.commandId;
        // The index i dates from Build, so it is checked against the present count; the press
        // itself goes by command id. The connection ends with the Context() object.
        QObject::connect(action, &QAction::triggered, Context(), [this, action, i, command] {
            // Qt turned the check mark of a checkable button over; the model's state stands
            // until the command's update changes it.
            if (const auto* bar = ModelAs<ToolBar>(); bar != nullptr && i < bar->ButtonCount()) {
                action->setChecked(bar->ButtonAt(i).check != 0);
            }
            OnModel<ToolBar>([command](ToolBar& bar) { bar.Press(command); });
        });
        QObject::connect(action, &QAction::hovered, Context(), [id, command] {
            // The bar's owner shows the command's prompt, as for a menu item.
            if (auto* bar = dynamic_cast<ToolBar*>(Window::FromId(id))) {
                bar->HoverButton(command);
            }
        });
        actions_.push_back(action);
    }
}

// Rebuilds only when the sequence of command and control ids differs; tips, enabling and check
// marks are updated in place. If commands 10 and 11 change places, the pair at index 0 no longer
// matches and Build runs; if 10 is merely disabled, it does not.
void QtToolBarMirror::Sync(Window& window) {
    auto& model = static_cast<ToolBar&>(window);
    bool same = model.ButtonCount() == shownIds_.size();
    for (size_t i = 0; same && i < model.ButtonCount(); ++i) {
        same = model.ButtonAt(i).commandId == shownIds_[i].first &&
               model.ButtonAt(i).control == shownIds_[i].second;
    }
    if (!same) {
        Build(window);
    }
    for (size_t i = 0; i < model.ButtonCount() && i < actions_.size(); ++i) {
        const ToolBar::Button& button = model.ButtonAt(i);
        // Separators have no state, and a control's state is its own mirror's business.
        if (button.commandId == 0 || button.control != 0) {
            continue;
        }
        if (const QString tip = ToQt(model.ButtonTip(button.commandId));
            actions_[i]->toolTip() != tip) {
            actions_[i]->setToolTip(tip);
            actions_[i]->setText(tip);
        }
        actions_[i]->setEnabled(button.enabled);
        // Checkable only while the check is not 0, so a click on a plain button leaves no mark.
        // Any value but 0 shows as checked.
        actions_[i]->setCheckable(button.check != 0);
        actions_[i]->setChecked(button.check != 0);
    }
    // A bar inside another window sits at its place there; the frame's bars are laid out by
    // the main window.
    if (const auto* bar = dynamic_cast<const ControlBar*>(&window); bar != nullptr && bar->IsInside()) {
        // Only for a bar inside another window; on the frame's bars this would work against the
        // main window's layout.
        ApplyRect(window.GetRect());
    }
    ApplyEnabled(window.IsEnabled());
    ApplyVisible(window.IsVisible());
}

QtStatusBarMirror::QtStatusBarMirror(QtBackend& backend, Window& window)
    : QtMirror(backend, window), bar_(new QStatusBar()) {
    SetWidget(bar_);
}

// Makes the labels anew only when the number of panes changes; otherwise updates text, enabling
// and fixed widths in place.
void QtStatusBarMirror::Sync(Window& window) {
    auto& model = static_cast<StatusBar&>(window);
    if (panes_.size() != model.PaneCount()) {
        for (QLabel* pane : panes_) {
            bar_->removeWidget(pane);
            // removeWidget takes the label off the bar but does not delete it.
            delete pane;
        }
        panes_.clear();
        for (size_t i = 0; i < model.PaneCount(); ++i) {
            auto* pane = new QLabel(bar_);
            pane->setFrameShape(i == 0 ? QFrame::NoFrame : QFrame::Panel);
            pane->setFrameShadow(QFrame::Sunken);
            // A negative width marks a pane that stretches: -1 gives no fixed width and stretch 1,
            // while 100 gives a fixed 100 and stretch 0.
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
        // A fixed width can change while the number of panes stays the same.
        if (pane.width >= 0 && panes_[i]->width() != pane.width) {
            panes_[i]->setFixedWidth(pane.width);
        }
    }
    ApplyVisible(window.IsVisible());
}

// The tool bar only carries host_; ChildHost hands out host_, so the children are placed there and
// not among the tool bar's own items.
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
    // At least 1 by 1, so an empty rectangle still gives a valid size. It is set as a minimum, so
    // the tool bar's layout cannot squeeze the children's area below it.
    const QSize wanted(std::max(size.Width(), 1), std::max(size.Height(), 1));
    if (host_->minimumSize() != wanted) {
        host_->setMinimumSize(wanted);
    }
    ApplyEnabled(window.IsEnabled());
    ApplyVisible(window.IsVisible());
}

// Three levels: the dock widget, the fill host inside it, and the panel's content as the host's
// follower.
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

// The panel's content, recognised by its id, fills the host; any other child is adopted in the
// usual way.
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

// Settles docked or floating first, since that decides whether the panel's rectangle or its side
// and thickness count.
void QtDockPanelMirror::Sync(Window& window) {
    auto& panel = static_cast<DockPanel&>(window);
    const QString title = ToQt(window.Text());
    if (dock_->windowTitle() != title) {
        dock_->setWindowTitle(title);
    }
    if (Window* content = panel.Content()) {
        // The content may be set, or get its mirror, after the panel did. FollowsHost() keeps it
        // from being adopted again at every Sync.
        if (QtMirror* mirror = Backend().MirrorOf(content->Id());
            mirror != nullptr && !mirror->FollowsHost()) {
            Adopt(*mirror);
        }
    }
    if (panel.IsFloating() != dock_->isFloating()) {
        dock_->setFloating(panel.IsFloating());
    }
    if (panel.IsFloating()) {
        // The rectangle counts only while floating; a docked panel is laid out by the main window.
        ApplyRect(panel.GetRect());
    } else if (auto* main = qobject_cast<QMainWindow*>(dock_->parentWidget())) {
        const Qt::DockWidgetArea area = DockAreaOf(panel.Side());
        if (main->dockWidgetArea(dock_) != area) {
            main->addDockWidget(area, dock_);
            // The new area lays the dock out afresh, so the thickness must be applied again even
            // if its number is the same.
            thicknessShown_ = -1;
        }
        // Applied only when the model's value changes, so a size the user dragged is not undone by
        // every Sync.
        if (thicknessShown_ != panel.Thickness()) {
            thicknessShown_ = panel.Thickness();
            const bool horizontal =
                panel.Side() == DockSide::Top || panel.Side() == DockSide::Bottom;
            // Thickness is measured across the side: 120 at the top or bottom is a height, so
            // Qt::Vertical, and at the left or right a width. Zero becomes 1.
            main->resizeDocks({dock_}, {std::max(panel.Thickness(), 1)},
                              horizontal ? Qt::Vertical : Qt::Horizontal);
        }
    }
    ApplyEnabled(window.IsEnabled());
    ApplyVisible(window.IsVisible());
}

}  // namespace plat
