// Controls of dialogs and bars as native widgets, each model mirrored both ways: what the code
// sets shows, and what the user does becomes the control's own user calls (Click, UserSetText,
// Choose, ...), which send the framework's notifications.
#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "platform/qt/QtMirror.h"

namespace plat {

class Control;

// A mirror for the control's kind.
std::unique_ptr<QtMirror> MakeControlMirror(QtBackend& backend, Control& control);
// The filter that turns the keys and focus of native controls into the framework's.
std::unique_ptr<QObject> MakeControlInput(QtBackend& backend);

// The base of control mirrors: the widget takes the control input.
class QtControlMirror : public QtMirror {
public:
    QtControlMirror(QtBackend& backend, Window& window, QWidget* widget);

protected:
    // A part of the widget (an editable combo box's line edit) takes the input too.
    void TakeInput(QWidget* part);
};

class EditControl;
// What the user's edit did to the field's text, as the field's own typing: the changed stretch
// is selected and replaced by what was typed, so that the field's styles and limit apply and a
// refused keystroke changes nothing.
void ApplyUserEdit(EditControl& edit, const std::string& now);

// The list and tree kinds (QtItemMirrors.cpp).
std::unique_ptr<QtMirror> MakeItemMirror(QtBackend& backend, Control& control);

}  // namespace plat
