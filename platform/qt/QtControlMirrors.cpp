// Static texts, edit fields, buttons, up-down controls, tabs and scroll bars, and the input of
// every native control.
#include "platform/qt/QtControlMirrors.h"

#include <cairo.h>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/framework/ButtonControl.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/Paint.h"
#include "platform/framework/ScrollBar.h"
#include "platform/framework/StaticControl.h"
#include "platform/framework/TabControl.h"
#include "platform/framework/UpDown.h"
#include "platform/graphics/RasterDc.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtText.h"

namespace plat {
namespace {

// Makes and feeds the native widgets of the simple controls. MakeControlMirror picks a mirror by
// the control's kind; its Sync copies the model onto the widget, and the widget's signals send
// user actions to the model through OnModel. Since setting a widget can raise the same signals,
// several mirrors hold an ApplyScope while they write and ignore signals while Applying() is true.
// One event filter shared by the controls hands their keys and focus to the framework, and
// ApplyUserEdit turns a changed text into a single typed replacement.
bool IsWithin(const Window* inner, const Window& outer) {
    for (const Window* w = inner; w != nullptr; w = w->Parent()) {
        if (w == &outer) {
            return true;
        }
    }
    return false;
}

// Keys go to the control's window first (the dialog and the frame translate them there); the
// dialog keys are the framework's alone.
class QtControlInput : public QObject {
public:
    explicit QtControlInput(QtBackend& backend) : backend_(backend) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // One filter object serves many widgets, so the window is found from the watched widget
        // each time.
        const WindowId id = QtMirror::WindowOfWidget(watched);
        switch (event->type()) {
            case QEvent::KeyPress: {
                const auto* key = static_cast<QKeyEvent*>(event);
                // No characters are asked for: the native widget types them itself, and they would
                // otherwise come twice.
                backend_.PostKey(id, *key, true, false);
                // With Ctrl or Alt held, even Tab or Return goes on to the widget. Shift does not
                // count, so Shift+Tab is still a dialog key.
                const bool plain =
                    (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
                switch (key->key()) {
                    case Qt::Key_Tab:
                    case Qt::Key_Backtab:
                    case Qt::Key_Return:
                    case Qt::Key_Enter:
                    case Qt::Key_Escape:
                        // True keeps a plain dialog key from the widget, so Qt does not move the
                        // focus or press a button on top of what the framework does.
                        return plain;
                    default:
                        return false;
                }
            }
            case QEvent::KeyRelease: {
                const auto* key = static_cast<QKeyEvent*>(event);
                // Auto-repeat sends releases while the key is still held; passing them on would
                // make the key look up.
                if (!key->isAutoRepeat()) {
                    backend_.PostKey(id, *key, false, false);
                }
                return false;
            }
            case QEvent::FocusIn:
                // Skipped when the framework's focus is already in this window or a child of it,
                // so that a focus the framework itself moved is not set a second time.
                DeferOnWindow(backend_, id, [](Window& window) {
                    if (!IsWithin(FocusWindow(), window)) {
                        SetFocus(&window);
                    }
                });
                return false;
            default:
                return false;
        }
    }

private:
    QtBackend& backend_;
};

// Centre wins over right when both styles are set, and left is what remains. The text is centred
// vertically in each case.
Qt::Alignment AlignmentOf(const Control& control) {
    if (control.HasStyle(style::kCenter)) {
        return Qt::AlignHCenter | Qt::AlignVCenter;
    }
    return (control.HasStyle(style::kRight) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

// A static text shows its text without the mnemonic marks: a label has no buddy to give the
// key to.
QString StaticText(const std::string& text) {
    QString shown;
    const QString source = ToQt(text);
    for (qsizetype i = 0; i < source.size(); ++i) {
        // An ampersand is dropped and the character after it is copied unseen, so a doubled one
        // leaves one: "&Save && Exit" becomes "Save & Exit". One at the very end has nothing to
        // mark and stays.
        if (source[i] == u'&' && i + 1 < source.size()) {
            ++i;
        }
        shown += source[i];
    }
    return shown;
}

// A static text, or the picture the code painted on it (a lamp, a colour swatch): a window has
// a surface only once something drew on it, perhaps before the label was made. A control that
// paints itself only when asked (a picture, a palette) is asked once it first shows, as a
// window is told to paint when it is exposed.
class QtStaticLabel : public QLabel {
public:
    QtStaticLabel(QtBackend& backend, WindowId window) : backend_(backend), window_(window) {}

protected:
    // Chooses at each paint between the label's text and the window's surface, since the surface
    // may appear at any time.
    void paintEvent(QPaintEvent* event) override {
        const RasterDc* surface = backend_.SurfaceOf(window_);
        if (surface == nullptr) {
            // Asked only once: a control that never draws has no surface, and asking at every
            // paint would go on without end.
            if (!askedToPaint_) {
                askedToPaint_ = true;
                DeferOnWindow(backend_, window_,
                              [](Window& window) { InvalidateRect(window, nullptr, true); });
            }
            QLabel::paintEvent(event);
            return;
        }
        cairo_surface_t* pixels = surface->Surface();
        // Finishes cairo's pending drawing, so that the pixels read next are complete.
        cairo_surface_flush(pixels);
        // The image uses cairo's memory without a copy, with its row length, so it must not
        // outlive this call. RGB32 ignores the fourth byte of a pixel.
        const QImage image(cairo_image_surface_get_data(pixels), surface->Width(),
                           surface->Height(), cairo_image_surface_get_stride(pixels),
                           QImage::Format_RGB32);
        QPainter(this).drawImage(QPoint(0, 0), image);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Posted, not called, so the window's handler does not run inside Qt's.
        TheMessageQueue().Post(window_, kMsgLeftUp);
        QLabel::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        TheMessageQueue().Post(window_, kMsgLeftDoubleClick);
        QLabel::mouseDoubleClickEvent(event);
    }

private:
    QtBackend& backend_;
    WindowId window_;
    bool askedToPaint_ = false;
};

// Shows the text through the label's own setters; a painted surface takes its place inside
// QtStaticLabel.
class QtStaticMirror : public QtControlMirror {
public:
    QtStaticMirror(QtBackend& backend, Control& control)
        : QtControlMirror(backend, control, new QtStaticLabel(backend, control.Id())) {}
    void Sync(Window& window) override {
        QtControlMirror::Sync(window);
        auto& control = static_cast<Control&>(window);
        auto* label = static_cast<QtStaticLabel*>(Widget());
        const QString text = StaticText(control.Text());
        if (label->text() != text) {
            label->setText(text);
        }
        label->setAlignment(AlignmentOf(control));
        label->setFrameShape(control.HasStyle(style::kSunken) ? QFrame::Panel : QFrame::NoFrame);
        label->setFrameShadow(QFrame::Sunken);
    }
    // The label may have shown its text before; the new paint event finds the surface.
    void SurfacePainted() override { Widget()->update(); }
};

class QtGroupBoxMirror : public QtControlMirror {
public:
    QtGroupBoxMirror(QtBackend& backend, Control& control)
        : QtControlMirror(backend, control, new QGroupBox()) {}
    void Sync(Window& window) override {
        QtControlMirror::Sync(window);
        auto* box = static_cast<QGroupBox*>(Widget());
        const QString title = ToQt(window.Text());
        if (box->title() != title) {
            box->setTitle(title);
        }
        box->lower();  // behind the controls it frames
    }
};

// One mirror for both kinds of field. Exactly one of line_ and lines_ is set, by the multi-line
// style at construction, and the other stays null.
class QtEditMirror : public QtControlMirror {
public:
    QtEditMirror(QtBackend& backend, EditControl& edit)
        : QtControlMirror(backend, edit,
                          edit.HasStyle(style::kMultiLine)
                              ? static_cast<QWidget*>(new QPlainTextEdit())
                              : new QLineEdit()),
          line_(qobject_cast<QLineEdit*>(Widget())),
          lines_(qobject_cast<QPlainTextEdit*>(Widget())) {
        if (line_ != nullptr) {
            // textEdited reports only the user's typing, not setText, so it needs no Applying()
            // test.
            QObject::connect(line_, &QLineEdit::textEdited, Context(),
                             [this](const QString& text) { Typed(text); });
        } else {
            QObject::connect(lines_, &QPlainTextEdit::textChanged, Context(), [this] {
                // textChanged also comes when Sync sets the text, which must not go back to the
                // model as typing.
                if (!Applying()) {
                    Typed(lines_->toPlainText());
                }
            });
        }
    }

    void Sync(Window& window) override {
        QtControlMirror::Sync(window);
        auto& edit = static_cast<EditControl&>(window);
        const QString text = ToQt(edit.Text());
        ApplyScope scope(*this);
        if (line_ != nullptr) {
            // While typing is still on its way to the model, the model's text is older than the
            // widget's, and writing it back would wipe out the latest characters.
            if (pendingTyping_ == 0 && line_->text() != text) {
                line_->setText(text);
            }
            line_->setReadOnly(edit.IsReadOnly());
            line_->setEchoMode(edit.HasStyle(style::kPassword) ? QLineEdit::Password
                                                               : QLineEdit::Normal);
            line_->setAlignment(AlignmentOf(edit));
            // A limit of 0 means none and gives 32767. Otherwise 10 stays 10, and 40000 is cut to
            // 32767 before the cast to int.
            line_->setMaxLength(edit.Limit() != 0
                                    ? static_cast<int>(std::min<size_t>(edit.Limit(), 32767))
                                    : 32767);
        } else {
            if (pendingTyping_ == 0 && lines_->toPlainText() != text) {
                lines_->setPlainText(text);
            }
            lines_->setReadOnly(edit.IsReadOnly());
        }
    }

    // A dialog that gives a field the focus selects its text.
    void FocusShown(Window& window) override {
        const auto* edit = dynamic_cast<EditControl*>(&window);
        if (line_ != nullptr && edit != nullptr) {
            // Qt takes a start and a length, the model keeps a start and an end: 2 to 7 becomes
            // start 2, length 5.
            line_->setSelection(edit->SelectionStart(),
                                edit->SelectionEnd() - edit->SelectionStart());
        }
    }

private:
    // Counts the texts the model has yet to see. After two quick keys the count is 2; the first
    // action lowers it to 1 and its Sync leaves the text alone, the second brings it to 0 and its
    // Sync compares model and widget again.
    void Typed(const QString& text) {
        ++pendingTyping_;
        const WindowId id = Id();
        QtBackend& backend = Backend();
        OnModel<EditControl>([text, id, &backend](EditControl& edit) {
            ApplyUserEdit(edit, FromQt(text));
            // Looked up again by id, because the mirror may have changed by the time the action
            // runs.
            if (auto* self = dynamic_cast<QtEditMirror*>(backend.MirrorOf(id))) {
                self->pendingTyping_ = std::max(self->pendingTyping_ - 1, 0);
                self->Sync(edit);  // the model may have refused or changed what was typed
            }
        });
    }

    QLineEdit* line_;
    QPlainTextEdit* lines_;
    int32_t pendingTyping_ = 0;
};

// A check box or radio button takes a click anywhere in its rectangle, as the framework's
// controls do, not only on its mark and text.
template <class Base>
class WholeRectButton : public Base {
protected:
    // Qt asks this to decide whether a press hits the button.
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// A kind not listed becomes a push button. The caller's widget tree takes ownership.
QAbstractButton* MakeButton(const ButtonControl& button) {
    switch (button.Kind()) {
        case ControlKind::CheckBox:
            return new WholeRectButton<QCheckBox>();
        case ControlKind::ThreeState: {
            auto* box = new WholeRectButton<QCheckBox>();
            box->setTristate(true);
            return box;
        }
        case ControlKind::RadioButton: {
            // The framework clears the group.
            auto* radio = new WholeRectButton<QRadioButton>();
            radio->setAutoExclusive(false);
            return radio;
        }
        default: {
            auto* push = new QPushButton();
            // Which button is the default is the model's decision, applied in Sync; Qt would
            // otherwise choose one by focus.
            push->setAutoDefault(false);
            return push;
        }
    }
}

// Qt changes the mark of a check box before it reports the click. The model's Click decides what
// really holds, and Sync sets the mark right where the two differ.
class QtButtonMirror : public QtControlMirror {
public:
    QtButtonMirror(QtBackend& backend, ButtonControl& button)
        : QtControlMirror(backend, button, MakeButton(button)),
          button_(static_cast<QAbstractButton*>(Widget())) {
        QObject::connect(button_, &QAbstractButton::clicked, Context(), [this] {
            if (!Applying()) {
                OnModel<ButtonControl>([](ButtonControl& b) { b.Click(); });
            }
        });
    }

    void Sync(Window& window) override {
        QtControlMirror::Sync(window);
        auto& button = static_cast<ButtonControl&>(window);
        ApplyScope scope(*this);
        const QString text = ToQt(button.Text());
        if (button_->text() != text) {
            button_->setText(text);
        }
        if (auto* box = qobject_cast<QCheckBox*>(button_)) {
            // 2 is the middle state and 1 is checked; any other value shows as unchecked.
            const Qt::CheckState state = button.Check() == 2   ? Qt::PartiallyChecked
                                         : button.Check() == 1 ? Qt::Checked
                                                               : Qt::Unchecked;
            if (box->checkState() != state) {
                box->setCheckState(state);
            }
        } else if (auto* radio = qobject_cast<QRadioButton*>(button_)) {
            if (radio->isChecked() != (button.Check() != 0)) {
                radio->setChecked(button.Check() != 0);
            }
        } else if (auto* push = qobject_cast<QPushButton*>(button_)) {
            push->setDefault(button.IsDefault());
        }
    }

private:
    QAbstractButton* button_;
};

// Two arrow buttons, one step up and one down.
class QtUpDownMirror : public QtControlMirror {
public:
    QtUpDownMirror(QtBackend& backend, UpDown& upDown)
        : QtControlMirror(backend, upDown, new QWidget()) {
        auto* layout = new QVBoxLayout(Widget());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // The step 1 comes first and so lands on top, with the up arrow.
        for (int step : {1, -1}) {
            auto* arrow = new QToolButton(Widget());
            arrow->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
            // An arrow held down repeats its click, and each one is a step in the model.
            arrow->setAutoRepeat(true);
            arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            // A click on an arrow leaves the focus where it was, for instance in the field beside
            // it.
            arrow->setFocusPolicy(Qt::NoFocus);
            layout->addWidget(arrow);
            QObject::connect(arrow, &QToolButton::clicked, Context(), [this, step] {
                OnModel<UpDown>([step](UpDown& u) { u.Step(step); });
            });
        }
    }
};

class QtTabMirror : public QtControlMirror {
public:
    QtTabMirror(QtBackend& backend, TabControl& tabs)
        : QtControlMirror(backend, tabs, new QTabBar()), bar_(static_cast<QTabBar*>(Widget())) {
        bar_->setDrawBase(true);
        bar_->setExpanding(false);
        QObject::connect(bar_, &QTabBar::currentChanged, Context(), [this](int index) {
            // Qt reports -1 when no tab is left, and it picks a current tab by itself when the
            // first one is added in Sync; neither is a choice of the user.
            if (!Applying() && index >= 0) {
                OnModel<TabControl>([index](TabControl& t) { t.Choose(index); });
            }
        });
    }

    void Sync(Window& window) override {
        QtControlMirror::Sync(window);
        auto& tabs = static_cast<TabControl&>(window);
        ApplyScope scope(*this);
        // Tabs are added and removed at the end only, and the loop below gives every one its
        // title. Going from three tabs to two removes index 2, whichever tab the model dropped.
        while (bar_->count() > tabs.Count()) {
            bar_->removeTab(bar_->count() - 1);
        }
        while (bar_->count() < tabs.Count()) {
            bar_->addTab(QString());
        }
        for (int32_t i = 0; i < tabs.Count(); ++i) {
            const QString title = ToQt(tabs.Title(i));
            if (bar_->tabText(i) != title) {
                bar_->setTabText(i, title);
            }
            bar_->setTabEnabled(i, tabs.IsTabEnabled(i));
        }
        // With no selection in the model, Qt's current tab is left as it is.
        if (tabs.Selected() >= 0 && bar_->currentIndex() != tabs.Selected()) {
            bar_->setCurrentIndex(tabs.Selected());
        }
    }

private:
    QTabBar* bar_;
};

// Translates Qt's slider actions into the framework's scroll codes. The model decides on the new
// position and Sync shows it.
class QtScrollBarMirror : public QtControlMirror {
public:
    QtScrollBarMirror(QtBackend& backend, ScrollBar& bar)
        : QtControlMirror(backend, bar,
                          new QScrollBar(bar.IsVertical() ? Qt::Vertical : Qt::Horizontal)),
          bar_(static_cast<QScrollBar*>(Widget())) {
        QObject::connect(bar_, &QAbstractSlider::actionTriggered, Context(), [this](int action) {
            const int32_t code = action == QAbstractSlider::SliderSingleStepAdd   ? kScrollLineDown
                                 : action == QAbstractSlider::SliderSingleStepSub ? kScrollLineUp
                                 : action == QAbstractSlider::SliderPageStepAdd   ? kScrollPageDown
                                 : action == QAbstractSlider::SliderPageStepSub   ? kScrollPageUp
                                 : action == QAbstractSlider::SliderToMinimum     ? kScrollTop
                                 : action == QAbstractSlider::SliderToMaximum     ? kScrollBottom
                                 : action == QAbstractSlider::SliderMove ? kScrollThumbTrack
                                                                         : -1;
            // At this signal sliderPosition() already holds the new place while value() is still
            // the old one. It is read now because the model hears of it later.
            const int position = bar_->sliderPosition();
            // Actions without a scroll code came out as -1 and are not reported.
            if (code >= 0 && !Applying()) {
                OnModel<ScrollBar>(
                    [code, position](ScrollBar& b) { b.UserScroll(code, position); });
            }
        });
        QObject::connect(bar_, &QAbstractSlider::sliderReleased, Context(), [this] {
            const int position = bar_->sliderPosition();
            // The end of a drag is two reports in this order: the final position, then the end of
            // scrolling.
            OnModel<ScrollBar>([position](ScrollBar& b) {
                b.UserScroll(kScrollThumbPosition, position);
                b.UserScroll(kScrollEnd, position);
            });
        });
    }

    void Sync(Window& window) override {
        QtControlMirror::Sync(window);
        auto& bar = static_cast<ScrollBar&>(window);
        ApplyScope scope(*this);
        if (bar_->minimum() != bar.Low() || bar_->maximum() != bar.High()) {
            bar_->setRange(bar.Low(), bar.High());
        }
        // A page of 0 in the model becomes 1.
        bar_->setPageStep(std::max(bar.Page(), 1));
        // While the user holds the slider, setting the value would pull it from under the pointer.
        if (!bar_->isSliderDown() && bar_->value() != bar.Position()) {
            bar_->setValue(bar.Position());
        }
    }

private:
    QScrollBar* bar_;
};

}  // namespace

// The widget must already be made by the derived class; it is registered first and then gets the
// shared input filter.
QtControlMirror::QtControlMirror(QtBackend& backend, Window& window, QWidget* widget)
    : QtMirror(backend, window) {
    SetWidget(widget);
    TakeInput(widget);
}

// Takes null without effect. The part is marked as belonging to this mirror, and its events then
// go through the shared filter.
void QtControlMirror::TakeInput(QWidget* part) {
    if (part != nullptr) {
        MarkPart(part);
        part->installEventFilter(&Backend().ControlInput());
    }
}

// Finds the one stretch that differs between the old and new text and replays it as a selection
// replaced by typing. From "abcd" to "abXd" the common head is 2 and the common tail 1, so 2 to 3
// is selected and "X" typed.
void ApplyUserEdit(EditControl& edit, const std::string& now) {
    const std::string& before = edit.Text();
    size_t head = 0;
    while (head < before.size() && head < now.size() && before[head] == now[head]) {
        ++head;
    }
    size_t tail = 0;
    // The tail may not reach into the head. From "aa" to "aaa" the head is 2, which leaves the
    // tail 0, so one "a" is typed at 2.
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail] == now[now.size() - 1 - tail]) {
        ++tail;
    }
    // Equal texts: the model is not touched and no change is reported.
    if (head == before.size() && head == now.size()) {
        return;
    }
    const std::string typed = now.substr(head, now.size() - head - tail);
    // For a pure deletion the typed text is empty, so the selected stretch is replaced by nothing.
    edit.SetSelection(static_cast<int32_t>(head), static_cast<int32_t>(before.size() - tail));
    edit.TypeText(typed);
}

std::unique_ptr<QObject> MakeControlInput(QtBackend& backend) {
    return std::make_unique<QtControlInput>(backend);
}

// The kind chooses the mirror and the cast confirms the class. A control whose class does not
// match its kind falls out of the switch and gets null, so callers must expect that.
std::unique_ptr<QtMirror> MakeControlMirror(QtBackend& backend, Control& control) {
    switch (control.Kind()) {
        case ControlKind::Static:
            return std::make_unique<QtStaticMirror>(backend, control);
        case ControlKind::GroupBox:
            return std::make_unique<QtGroupBoxMirror>(backend, control);
        case ControlKind::Edit:
            if (auto* edit = dynamic_cast<EditControl*>(&control)) {
                return std::make_unique<QtEditMirror>(backend, *edit);
            }
            break;
        case ControlKind::PushButton:
        case ControlKind::CheckBox:
        case ControlKind::ThreeState:
        case ControlKind::RadioButton:
            if (auto* button = dynamic_cast<ButtonControl*>(&control)) {
                return std::make_unique<QtButtonMirror>(backend, *button);
            }
            break;
        case ControlKind::UpDown:
            if (auto* upDown = dynamic_cast<UpDown*>(&control)) {
                return std::make_unique<QtUpDownMirror>(backend, *upDown);
            }
            break;
        case ControlKind::Tabs:
            if (auto* tabs = dynamic_cast<TabControl*>(&control)) {
                return std::make_unique<QtTabMirror>(backend, *tabs);
            }
            break;
        case ControlKind::ScrollBar:
            if (auto* bar = dynamic_cast<ScrollBar*>(&control)) {
                return std::make_unique<QtScrollBarMirror>(backend, *bar);
            }
            break;
        default:
            // Kinds not listed above are left to the item mirrors.
            return MakeItemMirror(backend, control);
    }
    return nullptr;
}

}  // namespace plat
