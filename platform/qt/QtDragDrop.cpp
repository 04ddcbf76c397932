// Drag and drop on Qt's.
#include "platform/qt/QtDragDrop.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "platform/qt/QtMirror.h"

namespace plat {
namespace {

// Carries drags between the framework's sessions and Qt's events, both ways. An outgoing drag
// packs its data object into mime data and blocks in QDrag::exec, while own_ lets the event filter
// feed that same session when the pointer is over the program's widgets. A drag from elsewhere
// gets a session built from its mime data at the first event that needs one, and loses it after a
// leave or a delivered drop. The filter answers each event before it returns.
Qt::DropActions ActionsOf(uint32_t effects) {
    Qt::DropActions actions;
    if ((effects & kDropEffectCopy) != 0) {
        actions |= Qt::CopyAction;
    }
    if ((effects & kDropEffectMove) != 0) {
        actions |= Qt::MoveAction;
    }
    if ((effects & kDropEffectLink) != 0) {
        actions |= Qt::LinkAction;
    }
    return actions;
}

// The first effect the action names; Qt takes one action, the framework a set.
Qt::DropAction ActionOf(uint32_t effect) {
    // With several bits set the order of the tests decides, move before copy before link: copy and
    // move together give MoveAction.
    if ((effect & kDropEffectMove) != 0) {
        return Qt::MoveAction;
    }
    if ((effect & kDropEffectCopy) != 0) {
        return Qt::CopyAction;
    }
    return (effect & kDropEffectLink) != 0 ? Qt::LinkAction : Qt::IgnoreAction;
}

uint32_t EffectOf(Qt::DropAction action) {
    switch (action) {
        case Qt::CopyAction:
            return kDropEffectCopy;
        case Qt::MoveAction:
        case Qt::TargetMoveAction:
            return kDropEffectMove;
        case Qt::LinkAction:
            return kDropEffectLink;
        default:
            return kDropEffectNone;
    }
}

uint64_t KeyStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    uint64_t state = 0;
    if ((buttons & Qt::LeftButton) != 0) {
        state |= kMouseFlagLeft;
    }
    if ((buttons & Qt::RightButton) != 0) {
        state |= kMouseFlagRight;
    }
    if ((buttons & Qt::MiddleButton) != 0) {
        state |= kMouseFlagMiddle;
    }
    if ((modifiers & Qt::ShiftModifier) != 0) {
        state |= kMouseFlagShift;
    }
    if ((modifiers & Qt::ControlModifier) != 0) {
        state |= kMouseFlagControl;
    }
    return state;
}

Point ClientPointOf(const QDropEvent& event) {
    const QPoint p = event.position().toPoint();
    return {p.x(), p.y()};
}

}  // namespace

// MimeDataOf and DataObjectOf both derive the type here, so what one writes the other finds; a
// change to the rule changes both directions at once.
QString MimeTypeOfFormat(const std::string& name) {
    QString type = QStringLiteral("application/x-");
    for (const QChar c : QString::fromStdString(name)) {
        type += c.isLetterOrNumber() ? c.toLower() : QChar('-');
    }
    return type;
}

std::unique_ptr<QMimeData> MimeDataOf(const DataObject& data) {
    auto mime = std::make_unique<QMimeData>();
    // Files travel as the file managers' list of URLs.
    QList<QUrl> urls;
    // Without any file no URL list is set, so a target does not see an empty one offered.
    for (const std::string& path : FileNamesOf(data)) {
        urls.append(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
    }
    if (!urls.isEmpty()) {
        mime->setUrls(urls);
    }
    for (uint32_t format : data.Formats()) {
        // The file names went out as URLs above and are not repeated under a type of their own.
        if (format == FileNamesFormat()) {
            continue;
        }
        const std::string name = ClipboardFormatName(format);
        const std::vector<uint8_t>* bytes = data.GetData(format);
        // A format without a name has no mime type to travel under, and one without data has
        // nothing to send.
        if (!name.empty() && bytes != nullptr) {
            mime->setData(MimeTypeOfFormat(name),
                          QByteArray(reinterpret_cast<const char*>(bytes->data()),
                                     static_cast<qsizetype>(bytes->size())));
        }
    }
    return mime;
}

DataObject DataObjectOf(const QMimeData& mime) {
    DataObject data;
    std::vector<std::string> files;
    for (const QUrl& url : mime.urls()) {
        // URLs that are not local files are dropped, as they have no path; if none is left, the
        // data object gets no file names at all.
        if (url.isLocalFile()) {
            files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
        }
    }
    if (!files.empty()) {
        SetFileNames(data, files);
    }
    // A mime type cannot be turned back into a format name, since case and punctuation are lost,
    // so each registered format is tried by the type its name gives.
    for (uint32_t format : RegisteredClipboardFormats()) {
        const QString type = MimeTypeOfFormat(ClipboardFormatName(format));
        if (mime.hasFormat(type)) {
            const QByteArray bytes = mime.data(type);
            data.SetData(format, std::vector<uint8_t>(bytes.begin(), bytes.end()));
        }
    }
    return data;
}

// Blocks until the drag is over, while exec runs an event loop in which eventFilter is called.
// own_ is set for just that time, and tells the filter that the drag is the program's own.
bool QtDragDrop::RunDrag(DragSession& session) {
    auto* drag = new QDrag(this);
    // QDrag takes ownership of the mime data, hence the release.
    drag->setMimeData(MimeDataOf(session.Data()).release());
    own_ = &session;
    const Qt::DropAction action = drag->exec(ActionsOf(session.AllowedEffects()));
    own_ = nullptr;
    drag->deleteLater();
    // A drop on one of the program's windows ended the session already.
    if (action == Qt::IgnoreAction) {
        session.Cancel();
    } else {
        session.DroppedOutside(EffectOf(action));
    }
    return true;
}

void QtDragDrop::AcceptDrops(QWidget& widget) {
    // The widget's acceptDrops flag doubles as the mark that the filter is installed, so a second
    // call adds nothing.
    if (!widget.acceptDrops()) {
        widget.setAcceptDrops(true);
        widget.installEventFilter(this);
    }
}

// The program's own session wins; otherwise the foreign one is made on first use and kept for the
// events that follow. It allows copy, move and link, and null mime data gives it an empty data
// object.
DragSession* QtDragDrop::SessionFor(const QMimeData* mime) {
    if (own_ != nullptr) {
        return own_;
    }
    if (foreign_ == nullptr) {
        foreignData_ = std::make_unique<DataObject>(mime != nullptr ? DataObjectOf(*mime)
                                                                    : DataObject());
        foreign_ = std::make_unique<DragSession>(*foreignData_, kDropEffectCopy | kDropEffectMove |
                                                                    kDropEffectLink,
                                                 nullptr);
    }
    return foreign_.get();
}

void QtDragDrop::EndForeign() {
    // The session goes before the data it was built on, so it cannot outlive it.
    foreign_.reset();
    foreignData_.reset();
}

// Does nothing for a foreign drag, a drag without a source or an ended session. The left button is
// passed as held whatever the event says. On Cancel both sides must end: the session, and Qt's
// drag, so that exec returns.
void QtDragDrop::AskSource(uint64_t keyState) {
    if (own_ != nullptr && own_->Source() != nullptr && !own_->Ended() &&
        own_->Source()->QueryContinueDrag(false, keyState | kMouseFlagLeft) ==
            DragAnswer::Cancel) {
        own_->Cancel();
        QDrag::cancel();
    }
}

// Qt wants the answer to a drag event at once, so the targets run inside the Qt handler.
bool QtDragDrop::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::DragLeave &&
        type != QEvent::Drop) {
        return false;
    }
    Window* window = Window::FromId(QtMirror::WindowOfWidget(watched));
    // Handled before the cast below, because a leave event is no QDropEvent while enter and move
    // events are. The session is told that it is over no window; an own session stays, since the
    // pointer may come back.
    if (type == QEvent::DragLeave) {
        if (DragSession* session = own_ != nullptr ? own_ : foreign_.get()) {
            session->Track(nullptr, {}, 0);
        }
        if (own_ == nullptr) {
            EndForeign();
        }
        return true;
    }
    auto& drop = static_cast<QDropEvent&>(*event);
    DragSession* session = SessionFor(drop.mimeData());
    if (session->Ended() || window == nullptr) {
        drop.ignore();
        return true;
    }
    const uint64_t keyState = KeyStateOf(drop.buttons(), drop.modifiers());
    if (type == QEvent::Drop) {
        // The target is brought up to date at the drop point first. The effect is read before Drop
        // and names the action, but the outcome after Drop decides whether the event is accepted.
        session->Track(window, ClientPointOf(drop), keyState);
        const uint32_t effect = session->CurrentEffect();
        session->Drop();
        if (session->Outcome().effect != kDropEffectNone) {
            drop.setDropAction(ActionOf(effect));
            drop.accept();
        } else {
            drop.ignore();
        }
        if (own_ == nullptr) {
            EndForeign();
        }
        return true;
    }
    const uint32_t effect = session->Track(window, ClientPointOf(drop), keyState);
    if (effect != kDropEffectNone) {
        drop.setDropAction(ActionOf(effect));
        drop.accept();
    } else if (type == QEvent::DragEnter) {
        // Accepted without an action, so that the moves over the widget still come.
        drop.setDropAction(Qt::IgnoreAction);
        drop.accept();
    } else {
        drop.ignore();
    }
    AskSource(keyState);
    return true;
}

}  // namespace plat
