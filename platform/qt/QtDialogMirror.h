// Dialogs and property sheets as native dialogs, pages and child dialogs as plain widgets: the
// controls stand at the template's positions, in a font whose metrics fit the dialog units.
// Keys, closing and activation go to the dialog; Qt never ends a dialog on its own.
#pragma once

#include <QFont>

#include "platform/framework/DialogUnits.h"
#include "platform/qt/QtMirror.h"

namespace plat {

// The dialog font: the application's family at the largest size whose average character
// width and height fit the units' base.
QFont FittedDialogFont(const DialogUnits& units);

class QtDialogMirror : public QtMirror {
public:
    QtDialogMirror(QtBackend& backend, Window& window);
    void BecomeTopLevel() override;
    void Sync(Window& window) override;

private:
    bool topLevel_;
    bool modalitySet_ = false;
    Rect rectShown_;
};

}  // namespace plat
