// Building and updating Qt menus.
#include "platform/qt/QtMenus.h"

#include <QApplication>
#include <QVariant>

#include "platform/framework/CommandText.h"
#include "platform/qt/QtText.h"

namespace plat {
namespace {
// The dynamic property that holds an action's command id; MarkCommand writes it and CommandOf
// reads it.
constexpr const char* kCommandProperty = "zentorCommand";
}

// Also gives 0 for an action that was never marked, such as a separator or a submenu's title.
uint32_t QtMenuShow::CommandOf(const QAction* action) {
    return action != nullptr ? action->property(kCommandProperty).value<uint32_t>() : 0;
}

void QtMenuShow::MarkCommand(QAction& action, uint32_t commandId) {
    action.setProperty(kCommandProperty, QVariant::fromValue(commandId));
}

// Text, enabled state and check mark are left out, as Apply can change them in place. The
// submenu's count tells nestings apart: a popup of A and B followed by C gives counts 2, 0, 0, 0,
// while a popup of A, B and C gives 3, 0, 0, 0.
void QtMenuShow::ShapeOf(const Menu& menu, std::vector<Shape>& shape) {
    for (size_t i = 0; i < menu.Count(); ++i) {
        const MenuItem& item = menu.Item(i);
        shape.push_back(
            Shape{item.kind, item.commandId, item.submenu != nullptr ? item.submenu->Count() : 0});
        if (item.submenu != nullptr) {
            ShapeOf(*item.submenu, shape);
        }
    }
}

void QtMenuShow::Apply(QAction& action, const MenuItem& item) {
    const QString text = ToQt(item.text);
    if (action.text() != text) {
        action.setText(text);
    }
    action.setEnabled(item.enabled);
    if (item.kind == MenuItem::Kind::Command) {
        // Checkable comes first, since Qt ignores setChecked on an action that is not checkable.
        action.setCheckable(item.check != 0);
        action.setChecked(item.check != 0);
    }
}

// Adds each action before those of its submenu. ShapeOf and Update walk in the same order, which
// is what lets Update match actions to items by position alone.
void QtMenuShow::Build(QWidget& target, const Menu& menu, bool topLevel) {
    for (size_t i = 0; i < menu.Count(); ++i) {
        const MenuItem& item = menu.Item(i);
        QAction* action = nullptr;
        if (item.kind == MenuItem::Kind::Separator) {
            action = new QAction(&target);
            action->setSeparator(true);
        } else if (item.kind == MenuItem::Kind::Popup) {
            auto* submenu = new QMenu(&target);
            submenu->setToolTipsVisible(true);
            submenus_.emplace_back(submenu);
            action = submenu->menuAction();
            // Only a menu opened from the bar reports its closing; a nested submenu may close
            // while its parent stays open.
            if (topLevel) {
                QObject::connect(submenu, &QMenu::aboutToHide, &context_, [this] {
                    if (callbacks_.closed) {
                        callbacks_.closed();
                    }
                });
            }
        } else {
            action = new QAction(&target);
            MarkCommand(*action, item.commandId);
            // The handlers capture the id by value, since they can run long after this Menu item
            // has gone.
            const uint32_t id = item.commandId;
            // The command's tool tip; Qt would show the item's text instead of none.
            const std::string tip = CommandTip(id);
            action->setToolTip(tip.empty() ? QString() : ToQt(tip));
            QObject::connect(action, &QAction::triggered, &context_, [this, id] {
                if (callbacks_.chosen) {
                    callbacks_.chosen(id);
                }
            });
            QObject::connect(action, &QAction::hovered, &context_, [this, id] {
                if (callbacks_.hovered) {
                    callbacks_.hovered(id);
                }
            });
        }
        Apply(*action, item);
        target.addAction(action);
        actions_.push_back(action);
        if (item.submenu != nullptr) {
            Build(*action->menu(), *item.submenu, false);
        }
    }
}

// next is shared through the recursion, so the count goes on from a submenu to the item after it.
void QtMenuShow::Update(const Menu& menu, size_t& next) {
    for (size_t i = 0; i < menu.Count() && next < actions_.size(); ++i) {
        const MenuItem& item = menu.Item(i);
        Apply(*actions_[next++], item);
        if (item.submenu != nullptr) {
            Update(*item.submenu, next);
        }
    }
}

void QtMenuShow::Clear(QWidget& target) {
    // Actions of the target go with it; submenus are widgets of their own.
    const QList<QAction*> old = target.actions();
    for (QAction* action : old) {
        target.removeAction(action);
        // A submenu's title action belongs to the submenu and is not deleted here; it goes with
        // its menu below.
        if (action->parent() == &target) {
            delete action;
        }
    }
    // A nested submenu is deleted along with its parent menu; its QPointer is then null, and
    // deleting null does nothing.
    for (const QPointer<QMenu>& submenu : submenus_) {
        delete submenu.data();
    }
    submenus_.clear();
    actions_.clear();
}

// A null menu has an empty shape and so empties the bar. False means the bar still shows the old
// menu, and the caller has to ask again later.
bool QtMenuShow::ShowInBar(QMenuBar& bar, const Menu* menu) {
    std::vector<Shape> shape;
    if (menu != nullptr) {
        ShapeOf(*menu, shape);
    }
    if (shape == shape_ && actions_.size() == shape.size()) {
        size_t next = 0;
        if (menu != nullptr) {
            Update(*menu, next);
        }
        return true;
    }
    // Not under the user's pointer: a new shape waits until the menu closes.
    if (QApplication::activePopupWidget() != nullptr) {
        return false;
    }
    Clear(bar);
    shape_ = std::move(shape);
    if (menu != nullptr) {
        Build(bar, *menu, true);
    }
    return true;
}

// The popup is built afresh each time, without comparing shapes.
void QtMenuShow::ShowInPopup(QMenu& popup, const Menu& menu) {
    Clear(popup);
    shape_.clear();
    ShapeOf(menu, shape_);
    Build(popup, menu, false);
}

}  // namespace plat
