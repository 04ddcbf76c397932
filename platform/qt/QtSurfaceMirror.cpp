// Surface widgets.
#include "platform/qt/QtSurfaceMirror.h"

#include <cairo.h>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "platform/framework/Frame.h"
#include "platform/framework/Paint.h"
#include "platform/framework/View.h"
#include "platform/graphics/RasterDc.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtFillHost.h"
#include "platform/qt/QtInput.h"

namespace plat {
namespace {

// Shows a framework window's raster in a Qt widget and turns what the user does there into
// messages for the window, addressed by its id. Mouse presses are held for a moment, so that a
// double click can take the place of the second one; other input posts the held press first to
// keep the order. The model owns the scroll bars: a user's move only posts a message and marks the
// bars, and the next Refresh sets them to the model's state. Painting runs the other way:
// SurfacePainted schedules a paintEvent, which draws the raster.
int32_t ScrollCodeOf(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            return kScrollLineDown;
        case QAbstractSlider::SliderSingleStepSub:
            return kScrollLineUp;
        case QAbstractSlider::SliderPageStepAdd:
            return kScrollPageDown;
        case QAbstractSlider::SliderPageStepSub:
            return kScrollPageUp;
        case QAbstractSlider::SliderToMinimum:
            return kScrollTop;
        case QAbstractSlider::SliderToMaximum:
            return kScrollBottom;
        case QAbstractSlider::SliderMove:
            return kScrollThumbTrack;
        default:
            // Tells OnBarAction that there is nothing to post.
            return -1;
    }
}

}  // namespace

QtSurfaceWidget::QtSurfaceWidget(QtBackend& backend, WindowId window, QWidget* parent)
    : QWidget(parent),
      backend_(backend),
      window_(window),
      horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)) {
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to cover the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    horizontal_->hide();
    vertical_->hide();
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        const bool isVertical = bar == vertical_;
        connect(bar, &QAbstractSlider::actionTriggered, this,
                [this, isVertical](int action) { OnBarAction(isVertical, action); });
        // A move by the user may be refused by the model. The mark makes ShowBarsOf compare again
        // even though the revision has not changed.
        connect(bar, &QAbstractSlider::valueChanged, this, [this] {
            if (!applying_) {
                barsMoved_ = true;
            }
        });
        connect(bar, &QAbstractSlider::sliderReleased, this, [this, bar, isVertical] {
            // A thumb held while the model moved it takes the model's place once let go.
            barsMoved_ = true;
            const uint32_t id = isVertical ? kMsgVScroll : kMsgHScroll;
            // The final position goes out before the end of the scroll, the order in which the
            // window receives them.
            TheMessageQueue().Post(window_, id, PackScroll(kScrollThumbPosition, bar->value()));
            TheMessageQueue().Post(window_, id, PackScroll(kScrollEnd, bar->value()));
        });
    }
}

void QtSurfaceWidget::OnBarAction(bool vertical, int action) {
    // Changes made by ShowBars must not come back to the window as scrolling.
    if (applying_) {
        return;
    }
    const int32_t code = ScrollCodeOf(action);
    if (code < 0) {
        return;
    }
    QScrollBar* bar = vertical ? vertical_ : horizontal_;
    // Qt sends this signal when sliderPosition() has moved but value() has not: a line down from
    // 10 with a step of 1 reads 11 here, where value() would still give 10.
    TheMessageQueue().Post(window_, vertical ? kMsgVScroll : kMsgHScroll,
                           PackScroll(code, bar->sliderPosition()));
}

namespace {

bool SameBar(const WindowBarState& a, const WindowBarState& b) {
    return a.minimum == b.minimum && a.maximum == b.maximum && a.position == b.position &&
           a.shown == b.shown;
}

}  // namespace

void QtSurfaceWidget::ShowBarsOf(const Window& window) {
    const uint64_t revision = WindowBarsRevision();
    // A cheap way out, as this runs on refreshes: nothing changed in the model's bars and the user
    // moved neither.
    if (barsShown_ && revision == barsRevisionShown_ && !barsMoved_) {
        return;
    }
    barsRevisionShown_ = revision;
    barsMoved_ = false;
    ShowBars(GetWindowBar(window, WindowBar::Horizontal), GetWindowBar(window, WindowBar::Vertical));
}

void QtSurfaceWidget::ShowBars(const WindowBarState& horizontal, const WindowBarState& vertical) {
    // Unchanged, and the user has moved neither since.
    if (barsShown_ && SameBar(barsShown_->first, horizontal) &&
        SameBar(barsShown_->second, vertical) && horizontal_->value() == horizontal.position &&
        vertical_->value() == vertical.position) {
        return;
    }
    barsShown_.emplace(horizontal, vertical);
    // setRange and setValue emit valueChanged, which would otherwise count as a move by the user.
    applying_ = true;
    bool shownChanged = false;
    for (auto [bar, state] : {std::pair{horizontal_, horizontal}, std::pair{vertical_, vertical}}) {
        // The range goes first because setValue clamps to it: going from 0..10 to 0..100 with
        // position 50, the other order would stop at 10.
        if (bar->minimum() != state.minimum || bar->maximum() != state.maximum) {
            bar->setRange(state.minimum, state.maximum);
        }
        // A thumb in the user's hand is not pulled away; its release marks the bars, so the
        // position is set later.
        if (!bar->isSliderDown() && bar->value() != state.position) {
            bar->setValue(state.position);
        }
        // Asked relative to this widget, so the answer holds while the surface itself is hidden.
        if (bar->isVisibleTo(this) != state.shown) {
            bar->setVisible(state.shown);
            shownChanged = true;
        }
    }
    applying_ = false;
    // A resize lays the bars out by itself.
    if (shownChanged) {
        LayOutBars();
    }
}

// Each bar gives up the corner to the other when both show. If t were 16, a widget of 200 by 100
// would get a vertical bar 84 high and a horizontal one 184 wide, with a free square at the bottom
// right.
void QtSurfaceWidget::LayOutBars() {
    const int t = kWindowBarThickness;
    const int right = vertical_->isVisibleTo(this) ? t : 0;
    const int bottom = horizontal_->isVisibleTo(this) ? t : 0;
    vertical_->setGeometry(width() - t, 0, t, std::max(height() - bottom, 0));
    horizontal_->setGeometry(0, height() - t, std::max(width() - right, 0), t);
}

void QtSurfaceWidget::RequestPaint() {
    if (paintRequested_) {
        return;
    }
    paintRequested_ = true;
    // The widget may be gone when this runs while the window still lives, so its flag is touched
    // only through the guard. Until then, further requests fold into this one.
    DeferOnWindow(backend_, window_, [this, alive = QPointer<QtSurfaceWidget>(this)](Window& w) {
        if (!alive.isNull()) {
            paintRequested_ = false;
        }
        InvalidateRect(w, nullptr, true);
    });
}

void QtSurfaceWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    const RasterDc* surface = backend_.SurfaceOf(window_);
    QRect shown;
    if (surface != nullptr && surface->Surface() != nullptr) {
        cairo_surface_t* pixels = surface->Surface();
        // Cairo may still have drawing pending; the flush brings it into the memory read below.
        cairo_surface_flush(pixels);
        // The raster's own memory, without a copy: Cairo's 32-bit pixels are Qt's.
        const QImage image(cairo_image_surface_get_data(pixels), surface->Width(),
                           surface->Height(), cairo_image_surface_get_stride(pixels),
                           QImage::Format_RGB32);
        shown = area.intersected(QRect(0, 0, surface->Width(), surface->Height()));
        painter.drawImage(shown.topLeft(), image, shown);
    } else {
        // No raster yet: the area stays white for now and the window is asked to paint, after
        // which SurfacePainted brings this event again.
        RequestPaint();
    }
    // What the raster does not cover: after the widget grew from 200 to 300 wide, the strip of 100
    // on the right is white until the window paints anew.
    const QRegion rest = QRegion(area).subtracted(QRegion(shown));
    for (const QRect& r : rest) {
        painter.fillRect(r, Qt::white);
    }
}

void QtSurfaceWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutBars();
}

void QtSurfaceWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    RequestPaint();
}

void QtSurfaceWidget::Mouse(QMouseEvent* event, uint32_t left, uint32_t right, uint32_t middle) {
    // Noted before the message is posted, so the backend's button and modifier state belongs to
    // this event.
    NoteButtons(backend_, event->buttons());
    NoteModifiers(backend_, event->modifiers());
    const uint32_t message = event->button() == Qt::RightButton    ? right
                             : event->button() == Qt::MiddleButton ? middle
                                                                   : left;
    backend_.PostMouse(window_, message, 0, event->position().toPoint());
    event->accept();
}

void QtSurfaceWidget::PostPendingPress() {
    if (!pendingPress_) {
        return;
    }
    const PendingPress press = *pendingPress_;
    // Emptied before posting, so the press can't go out twice. It carries the buttons and
    // modifiers of its own moment, not those of the event that flushes it.
    pendingPress_.reset();
    NoteButtons(backend_, press.buttons);
    NoteModifiers(backend_, press.modifiers);
    backend_.PostMouse(window_, press.message, 0, press.at);
}

void QtSurfaceWidget::mousePressEvent(QMouseEvent* event) {
    if (focusPolicy() != Qt::NoFocus && !hasFocus()) {
        setFocus(Qt::MouseFocusReason);
    }
    PostPendingPress();
    const uint32_t message = event->button() == Qt::RightButton    ? kMsgRightDown
                             : event->button() == Qt::MiddleButton ? kMsgMiddleDown
                                                                   : kMsgLeftDown;
    pendingPress_ = PendingPress{message, event->buttons(), event->modifiers(),
                                 event->position().toPoint()};
    event->accept();
    // Posts the press on the next turn of the loop if no other event did so. With this widget as
    // context, the call lapses if the widget goes first.
    QTimer::singleShot(0, this, [this] { PostPendingPress(); });
}

void QtSurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
    PostPendingPress();
    Mouse(event, kMsgLeftUp, kMsgRightUp, kMsgMiddleUp);
}

void QtSurfaceWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of the pair becomes the double click.
    if (pendingPress_ && event->button() != Qt::MiddleButton) {
        pendingPress_.reset();
    } else {
        PostPendingPress();
    }
    Mouse(event, kMsgLeftDoubleClick, kMsgRightDoubleClick, kMsgMiddleDown);
}

void QtSurfaceWidget::mouseMoveEvent(QMouseEvent* event) {
    // Tested before the held press is posted, so a skipped move leaves no trace.
    if (backend_.IsWarpEcho(event->globalPosition().toPoint())) {
        return;
    }
    PostPendingPress();
    NoteButtons(backend_, event->buttons());
    NoteModifiers(backend_, event->modifiers());
    backend_.PostMouse(window_, kMsgMouseMove, 0, event->position().toPoint());
}

void QtSurfaceWidget::wheelEvent(QWheelEvent* event) {
    PostPendingPress();
    const int delta = event->angleDelta().y();
    // A purely sideways turn has no vertical delta; ignoring it lets the parent widget have it.
    if (delta == 0) {
        event->ignore();
        return;
    }
    NoteButtons(backend_, event->buttons());
    NoteModifiers(backend_, event->modifiers());
    // The step travels as a signed 16-bit number in the upper half of the low 32 bits: -120
    // becomes 0xFF88 and then 0xFF880000. The cast through uint16_t keeps the sign from spreading
    // into the bits above.
    const auto step = static_cast<int16_t>(std::clamp(delta, -32768, 32767));
    backend_.PostMouse(window_, kMsgMouseWheel,
                       static_cast<uint64_t>(static_cast<uint16_t>(step)) << 16,
                       event->position().toPoint());
    event->accept();
}

void QtSurfaceWidget::keyPressEvent(QKeyEvent* event) {
    PostPendingPress();
    backend_.PostKey(window_, *event, true, true);
}

void QtSurfaceWidget::keyReleaseEvent(QKeyEvent* event) {
    // Qt reports a held key as repeated pairs of release and press. Dropping the repeated releases
    // leaves the window with several presses and one release.
    if (!event->isAutoRepeat()) {
        backend_.PostKey(window_, *event, false, false);
    }
}

void QtSurfaceWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    DeferOnWindow(backend_, window_, [](Window& window) {
        // If the focus is already on the window or on something inside it, it stays there; taking
        // it would pull it away from a child.
        for (const Window* f = FocusWindow(); f != nullptr; f = f->Parent()) {
            if (f == &window) {
                return;
            }
        }
        SetFocus(&window);
    });
}

QtSurfaceMirror::QtSurfaceMirror(QtBackend& backend, Window& window) : QtMirror(backend, window) {
    auto* widget = new QtSurfaceWidget(backend, window.Id());
    // Only views take the focus by click or Tab; mousePressEvent reads this policy as well.
    widget->setFocusPolicy(dynamic_cast<View*>(&window) != nullptr ? Qt::StrongFocus : Qt::NoFocus);
    SetWidget(widget);
}

void QtSurfaceMirror::Refresh(Window& window) {
    // The cast relies on the constructor, which sets a QtSurfaceWidget. After Release the widget
    // is null and nothing is done.
    if (auto* widget = static_cast<QtSurfaceWidget*>(Widget())) {
        widget->ShowBarsOf(window);
    }
}

void QtSurfaceMirror::SurfacePainted() {
    if (QWidget* widget = Widget()) {
        widget->update();
    }
}

}  // namespace plat
