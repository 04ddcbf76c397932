// Qt menus that show the framework's menus: items with their texts (mnemonics and the shortcut
// text after a tab), check marks and enabled states, submenus and separators. A menu keeps its
// actions while the framework's menu keeps its shape, so that a change of state updates the
// open menu in place; a change of shape builds it anew.
#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/framework/Menu.h"

namespace plat {

class QtMenuShow {
public:
    struct Callbacks {
        std::function<void(uint32_t commandId)> chosen;
        std::function<void(uint32_t commandId)> hovered;
        std::function<void()> closed;
    };

    explicit QtMenuShow(Callbacks callbacks) : callbacks_(std::move(callbacks)) {}

    // Shows the menu in the bar or the popup; false when it had to wait (a menu of the bar is
    // open and its shape changed), so the caller tries again later.
    bool ShowInBar(QMenuBar& bar, const Menu* menu);
    void ShowInPopup(QMenu& popup, const Menu& menu);
    // The command of an action made here or marked with one (a toolbar's button); 0 for none.
    static uint32_t CommandOf(const QAction* action);
    static void MarkCommand(QAction& action, uint32_t commandId);

private:
    // One entry per item, depth first: its kind, command and the number of items below it.
    struct Shape {
        MenuItem::Kind kind;
        uint32_t commandId;
        size_t count;
        bool operator==(const Shape&) const = default;
    };
    static void ShapeOf(const Menu& menu, std::vector<Shape>& shape);
    // The menus of the bar's own items tell when the menu loop ends.
    void Build(QWidget& target, const Menu& menu, bool topLevel);
    void Update(const Menu& menu, size_t& next);
    void Apply(QAction& action, const MenuItem& item);
    void Clear(QWidget& target);

    Callbacks callbacks_;
    std::vector<Shape> shape_;
    std::vector<QAction*> actions_;
    std::vector<QPointer<QMenu>> submenus_;
    QObject context_;
};

}  // namespace plat
