// Dialog widgets.
#include "platform/qt/QtDialogMirror.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <map>

#include "platform/framework/Dialog.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtText.h"

namespace plat {
namespace {

// Shows dialog windows as Qt widgets and keeps widget and model in step. Sync carries title,
// modality, rectangle, enabled and visible state from the model to the widget. In the other
// direction, close, key and activation events are posted to the window, and a user's move is
// deferred onto the model. Qt's own ways of ending a dialog are disabled, so the widget goes away
// only when the model says so.
class QtDialogWidget : public QDialog {
public:
    QtDialogWidget(QtBackend& backend, WindowId window) : backend_(backend), window_(window) {}

    // The dialog's code ends it, through the framework.
    void accept() override {}
    void reject() override {}
    void done(int) override {}

protected:
    void closeEvent(QCloseEvent* event) override {
        // Ignoring the event keeps the widget on screen; the handler of the posted message decides
        // whether the dialog ends.
        event->ignore();
        TheMessageQueue().Post(window_, kMsgClose);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // QDialog's handler is not called, so Enter does not press a default button and Escape
        // does not reject on Qt's side.
        backend_.PostKey(window_, *event, true, false);
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        backend_.PostKey(window_, *event, false, false);
    }
    void changeEvent(QEvent* event) override {
        QDialog::changeEvent(event);
        if (event->type() == QEvent::ActivationChange) {
            TheMessageQueue().Post(window_, kMsgActivate, isActiveWindow() ? 1 : 0);
        }
    }
    void moveEvent(QMoveEvent* event) override {
        QDialog::moveEvent(event);
        // Moves made while models are being applied come from the model and must not be written
        // back to it.
        if (backend_.IsApplyingModels() || !isVisible()) {
            return;
        }
        const QRect g = geometry();
        DeferOnWindow(backend_, window_, [g](Window& w) {
            // Edges are exclusive, unlike QRect::right(): left 10 and width 100 give right 110,
            // not 109.
            const Rect rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
            if (w.Parent() == nullptr && w.GetRect() != rect) {
                w.SetRect(rect);
            }
        });
    }

private:
    QtBackend& backend_;
    WindowId window_;
};

}  // namespace

// Tries pixel sizes from BaseY downwards and keeps the first whose widths and height fit the
// units. If none fits, the 4 pixel font remains. Results are cached per unit pair, so a later
// change of the application font does not reach them.
QFont FittedDialogFont(const DialogUnits& units) {
    static std::map<std::pair<int32_t, int32_t>, QFont> fitted;
    const auto key = std::make_pair(units.BaseX(), units.BaseY());
    if (auto found = fitted.find(key); found != fitted.end()) {
        return found->second;
    }
    // A dialog unit is a quarter of the font's average letter width, taken over the letters
    // as the dialog templates' own system takes it; the font's own average is often smaller
    // and gave a face whose texts ran past their controls.
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    QFont font = QApplication::font();
    for (int pixels = units.BaseY(); pixels >= 4; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        // Rounded average over the 52 letters: an advance of 390 gives 15, then 16 / 2 = 8, for a
        // true 7.5.
        const int letterWidth = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
        if (letterWidth <= units.BaseX() && metrics.averageCharWidth() <= units.BaseX() &&
            metrics.height() <= units.BaseY() + 1) {
            break;
        }
    }
    fitted[key] = font;
    return font;
}

QtDialogMirror::QtDialogMirror(QtBackend& backend, Window& window)
    : QtMirror(backend, window), topLevel_(window.Parent() == nullptr) {
    QWidget* widget = topLevel_ ? new QtDialogWidget(backend, window.Id()) : new QWidget();
    if (const auto* dialog = dynamic_cast<Dialog*>(&window)) {
        widget->setFont(FittedDialogFont(dialog->Units()));
    }
    SetWidget(widget);
}

void QtDialogMirror::BecomeTopLevel() {
    QWidget* widget = Widget();
    const Window* model = Model();
    if (widget == nullptr || model == nullptr || !widget->isWindow()) {
        QtMirror::BecomeTopLevel();
        return;
    }
    // Over its owner's window, as a dialog of it (transient for it, above it).
    QWidget* owner = OwnerWindowWidget(Backend(), *model);
    // Passing the flags keeps the widget a window, since setParent without them would make it an
    // embedded child. Reparenting also hides a widget, so it is skipped when the owner already
    // matches.
    if (owner != nullptr && widget->parentWidget() != owner) {
        widget->setParent(owner, widget->windowFlags());
    }
}

void QtDialogMirror::Sync(Window& window) {
    QWidget* widget = Widget();
    if (widget == nullptr) {
        return;
    }
    const QString title = ToQt(window.Text());
    if (widget->windowTitle() != title) {
        widget->setWindowTitle(title);
    }
    const auto* dialog = dynamic_cast<Dialog*>(&window);
    // Qt applies a modality change only when a window is next shown, so it is set once, before
    // ApplyVisible below.
    if (topLevel_ && !modalitySet_ && !widget->isVisible()) {
        modalitySet_ = true;
        widget->setWindowModality(
            dialog != nullptr && dialog->IsRunningModal() ? Qt::ApplicationModal : Qt::NonModal);
    }
    if (window.GetRect() != rectShown_) {
        rectShown_ = window.GetRect();
        ApplyRect(rectShown_);
        const DialogTemplate* layout = dialog != nullptr ? dialog->Template() : nullptr;
        // Without the resize style, or without a template, the size is fixed, with at least one
        // pixel each way for an empty rectangle.
        if (topLevel_ && (layout == nullptr || (layout->style & dialogstyle::kResize) == 0)) {
            widget->setFixedSize(std::max(rectShown_.Width(), 1), std::max(rectShown_.Height(), 1));
        }
    }
    ApplyEnabled(window.IsEnabled());
    ApplyVisible(window.IsVisible());
}

}  // namespace plat
