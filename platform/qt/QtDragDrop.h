// The framework's drag and drop on Qt's: a drag runs as a QDrag whose mime data carries each
// format of the data object under "application/x-" and the format's name, and the widgets of
// windows with a drop target hand Qt's drag events to the framework's session. A drag from
// another program runs a session of its own, with no source.
#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "platform/framework/DragDrop.h"

class QMimeData;
class QWidget;

namespace plat {

// "application/x-" and the name in lower case, with every character other than a letter or a
// digit as "-": "RZP Components" travels as "application/x-rzp-components".
QString MimeTypeOfFormat(const std::string& name);
std::unique_ptr<QMimeData> MimeDataOf(const DataObject& data);
// The registered formats the mime data carries.
DataObject DataObjectOf(const QMimeData& mime);

class QtDragDrop : public QObject {
public:
    // Runs the session as a QDrag until it ends.
    bool RunDrag(DragSession& session);
    // The widget of a window with a drop target takes drops (once).
    void AcceptDrops(QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DragSession* SessionFor(const QMimeData* mime);
    void EndForeign();
    // After a target heard of the drag: the source may end it.
    void AskSource(uint64_t keyState);

    DragSession* own_ = nullptr;
    std::unique_ptr<DataObject> foreignData_;
    std::unique_ptr<DragSession> foreign_;
};

}  // namespace plat
