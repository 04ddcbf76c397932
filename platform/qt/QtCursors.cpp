// Cursor shapes.
#include "platform/qt/QtCursors.h"

#include <QPixmap>

#include "platform/qt/QtText.h"

namespace plat {

// Maps a system cursor's id to a Qt shape, with the arrow for an id not listed, and builds other
// cursors from their picture file. A missing path or a picture that loads as null falls through to
// the final arrow, so callers get a usable cursor.
QCursor ToQtCursor(const Cursor& cursor) {
    if (cursor.IsSystem()) {
        switch (cursor.Id()) {
            case kCursorIBeam:
                return QCursor(Qt::IBeamCursor);
            case kCursorWait:
                return QCursor(Qt::WaitCursor);
            case kCursorCross:
                return QCursor(Qt::CrossCursor);
            case kCursorUpArrow:
                return QCursor(Qt::UpArrowCursor);
            case kCursorSizeAll:
                return QCursor(Qt::SizeAllCursor);
            default:
                return QCursor(Qt::ArrowCursor);
        }
    }
    if (!cursor.IsEmpty() && !cursor.ImagePath().empty()) {
        const QPixmap picture(ToQt(cursor.ImagePath()));
        if (!picture.isNull()) {
            return QCursor(picture, cursor.HotSpot().x, cursor.HotSpot().y);
        }
    }
    return QCursor(Qt::ArrowCursor);
}

}  // namespace plat
