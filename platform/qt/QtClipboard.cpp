// The window system's clipboard.
#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/framework/DragDrop.h"
#include "platform/framework/MessageQueue.h"
#include "platform/qt/QtDragDrop.h"

namespace plat {

// Serves the framework's clipboard calls from Qt's clipboard, standing in for the previous service
// until destroyed. Writing goes Open, Empty, SetData, Close: the data gathers in placed_ and
// reaches the system in one piece at Close. Reading goes through Offered, a cached list of MIME
// types that change signals and a Close after Empty throw away.
QtClipboard::QtClipboard() : previous_(SetClipboardService(this)) {
    // A new content, of this program or another: what it offers is asked anew, and the
    // command bars look again.
    const auto changed = [this] {
        offered_.reset();
        TheMessageQueue().NoteChange();
    };
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        QObject::connect(clipboard, &QClipboard::dataChanged, &context_, changed);
    }
    // Where the system tells of another program's change only when this one is active.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QObject::connect(application, &QGuiApplication::applicationStateChanged, &context_,
                         changed);
    }
}

// An empty list is cached too, so a clipboard without content is not asked again until a change.
const QStringList& QtClipboard::Offered() {
    if (!offered_) {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const QMimeData* mime = clipboard != nullptr ? clipboard->mimeData() : nullptr;
        offered_ = mime != nullptr ? mime->formats() : QStringList();
    }
    return *offered_;
}

QtClipboard::~QtClipboard() {
    SetClipboardService(previous_);
}

// The metafile is handled first because it has a fixed type; other formats need a registered name.
QString QtClipboard::MimeTypeOf(uint32_t format) {
    if (format == kClipboardEnhMetafile) {
        return QStringLiteral("image/emf");
    }
    const std::string name = ClipboardFormatName(format);
    return name.empty() ? QString() : MimeTypeOfFormat(name);
}

// Fails when already open, so placings cannot nest.
bool QtClipboard::Open(WindowId) {
    if (open_) {
        return false;
    }
    open_ = true;
    emptied_ = false;
    placed_.clear();
    return true;
}

bool QtClipboard::Close() {
    if (!open_) {
        return false;
    }
    open_ = false;
    // Without Empty the system's content is left alone: opening just to read changes nothing.
    if (emptied_) {
        auto mime = std::make_unique<QMimeData>();
        for (const auto& [format, bytes] : placed_) {
            mime->setData(MimeTypeOf(format),
                          QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                     static_cast<qsizetype>(bytes.size())));
        }
        if (QClipboard* clipboard = QGuiApplication::clipboard()) {
            // The clipboard takes ownership of the data.
            clipboard->setMimeData(mime.release());
        }
        offered_.reset();
    }
    emptied_ = false;
    placed_.clear();
    return true;
}

bool QtClipboard::Empty() {
    if (!open_) {
        return false;
    }
    emptied_ = true;
    placed_.clear();
    return true;
}

// Works without Open, so the idle update can ask at any time.
bool QtClipboard::HasFormat(uint32_t format) {
    const QString type = MimeTypeOf(format);
    return !type.isEmpty() && Offered().contains(type);
}

bool QtClipboard::GetData(uint32_t format, std::vector<uint8_t>& out) {
    if (!open_ || !HasFormat(format)) {
        return false;
    }
    const QByteArray bytes = QGuiApplication::clipboard()->mimeData()->data(MimeTypeOf(format));
    out.assign(bytes.begin(), bytes.end());
    return true;
}

// Needs Open and then Empty; placing a format twice keeps the later bytes.
bool QtClipboard::SetData(uint32_t format, std::vector<uint8_t> bytes) {
    if (!open_ || !emptied_ || MimeTypeOf(format).isEmpty()) {
        return false;
    }
    placed_[format] = std::move(bytes);
    return true;
}

}  // namespace plat
