// The framework's tips as Qt tooltips: Qt's tooltip event, sent when the pointer rests on a
// widget, asks the tip control that holds the mirrored window, and the tip on show is put
// before the user by QToolTip. Widgets whose tips are Qt's own (bar buttons, menus) keep them.
#pragma once

#include <QObject>

#include "platform/framework/ToolTips.h"

namespace plat {

class QtBackend;

class QtToolTips : public QObject, public ToolTipShower {
public:
    explicit QtToolTips(QtBackend& backend);
    ~QtToolTips() override;
    QtToolTips(const QtToolTips&) = delete;
    QtToolTips& operator=(const QtToolTips&) = delete;

    void ShowToolTip(const ShownToolTip& tip, int32_t autoPopMs) override;
    void HideToolTip() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QtBackend& backend_;
    ToolTipShower* previous_;
};

}  // namespace plat
