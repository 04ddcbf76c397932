// The window system's clipboard.
#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/framework/DragDrop.h"
#include "platform/qt/QtDragDrop.h"

namespace plat {

QtClipboard::QtClipboard() : previous_(SetClipboardService(this)) {}

QtClipboard::~QtClipboard() {
    SetClipboardService(previous_);
}

QString QtClipboard::MimeTypeOf(uint32_t format) {
    if (format == kClipboardEnhMetafile) {
        return QStringLiteral("image/emf");
    }
    const std::string name = ClipboardFormatName(format);
    return name.empty() ? QString() : MimeTypeOfFormat(name);
}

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
    if (emptied_) {
        auto mime = std::make_unique<QMimeData>();
        for (const auto& [format, bytes] : placed_) {
            mime->setData(MimeTypeOf(format),
                          QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                     static_cast<qsizetype>(bytes.size())));
        }
        if (QClipboard* clipboard = QGuiApplication::clipboard()) {
            clipboard->setMimeData(mime.release());
        }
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

bool QtClipboard::HasFormat(uint32_t format) {
    const QString type = MimeTypeOf(format);
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* mime = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    return !type.isEmpty() && mime != nullptr && mime->hasFormat(type);
}

bool QtClipboard::GetData(uint32_t format, std::vector<uint8_t>& out) {
    if (!open_ || !HasFormat(format)) {
        return false;
    }
    const QByteArray bytes = QGuiApplication::clipboard()->mimeData()->data(MimeTypeOf(format));
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool QtClipboard::SetData(uint32_t format, std::vector<uint8_t> bytes) {
    if (!open_ || !emptied_ || MimeTypeOf(format).isEmpty()) {
        return false;
    }
    placed_[format] = std::move(bytes);
    return true;
}

}  // namespace plat
