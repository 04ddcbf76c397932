// Every command of the board frame's table that does something is within a user's reach in the
// real window: an item of the menu bar or a button of one of the frame's toolbars, with a prompt
// for the prompt bar and a tool tip; the prompt shows while the pointer rests on it.
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWidgetAction>
#include <map>
#include <set>
#include <string>

#include "Pcb/frame/PcbCommandTables.h"
#include "cmn/shell/Prompt.h"
#include "platform/framework/CommandText.h"
#include "platform/framework/ToolBar.h"
#include "platform/qt/QtMenus.h"
#include "tests/Pcb/qt/QtBoardViewerFixture.h"

namespace qttest {
namespace {

// The frame passes these on to the application, and nothing there or beyond takes them: no
// item would do anything.
constexpr uint32_t kReachNothing[] = {32944, 32945};

// The frame's toolbars, shown or not: the View menu shows each.
constexpr uint32_t kToolBars[] = {32827, 32828, 32829, 32833, 32834, 32835, 32995};

class QtBoardReach : public QtBoardViewerTest {
protected:
    // Every command item of the menu bar, with its action, submenus included.
    std::map<uint32_t, QAction*> MenuItems() {
        std::map<uint32_t, QAction*> items;
        std::vector<QMenu*> menus;
        for (QAction* title : MainWindow()->menuBar()->actions()) {
            menus.push_back(title->menu());
        }
        while (!menus.empty()) {
            QMenu* menu = menus.back();
            menus.pop_back();
            for (QAction* action : menu->actions()) {
                if (action->menu() != nullptr) {
                    menus.push_back(action->menu());
                } else if (const uint32_t id = plat::QtMenuShow::CommandOf(action)) {
                    items[id] = action;
                }
            }
        }
        return items;
    }
    // The buttons of the frame's toolbars, by command.
    std::set<uint32_t> ToolBarButtons() {
        std::set<uint32_t> ids;
        for (uint32_t barId : kToolBars) {
            auto* bar = dynamic_cast<plat::ToolBar*>(Frame().FindBar(barId));
            EXPECT_NE(bar, nullptr) << barId;
            for (size_t i = 0; bar != nullptr && i < bar->ButtonCount(); ++i) {
                if (bar->ButtonAt(i).commandId != 0) {
                    ids.insert(bar->ButtonAt(i).commandId);
                }
            }
        }
        return ids;
    }
};

TEST_F(QtBoardReach, EveryActingCommandIsAMenuItemOrAButtonWithItsPromptAndTip) {
    ASSERT_TRUE(Started());
    const std::map<uint32_t, QAction*> items = MenuItems();
    const std::set<uint32_t> buttons = ToolBarButtons();
    size_t acting = 0;
    for (size_t i = 0; i < kPcbMenuCommandCount; ++i) {
        const uint32_t id = kPcbMenuCommands[i];
        if (IsPcbEditorCommand(id) ||
            std::find(std::begin(kReachNothing), std::end(kReachNothing), id) !=
                std::end(kReachNothing)) {
            continue;
        }
        ++acting;
        EXPECT_TRUE(items.count(id) != 0 || buttons.count(id) != 0) << id << " is out of reach";
        EXPECT_FALSE(plat::CommandPrompt(id).empty()) << id << " has no prompt";
        EXPECT_FALSE(plat::CommandTip(id).empty()) << id << " has no tool tip";
    }
    EXPECT_EQ(acting, 102u);
    // What the window shows is what the resource says, item by item and button by button.
    for (const auto& [id, action] : items) {
        EXPECT_FALSE(plat::CommandPrompt(id).empty()) << "item " << id << " has no prompt";
        EXPECT_EQ(action->toolTip().toStdString(), plat::CommandTip(id)) << "item " << id;
        EXPECT_FALSE(action->toolTip().isEmpty()) << "item " << id << " has no tool tip";
    }
    // Every button the window shows has its tip (dialog bars hold their controls instead).
    for (QToolBar* bar : MainWindow()->findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            if (!action->isSeparator() && qobject_cast<QWidgetAction*>(action) == nullptr) {
                EXPECT_FALSE(action->toolTip().isEmpty()) << bar->windowTitle().toStdString();
            }
        }
    }
    for (uint32_t id : buttons) {
        EXPECT_FALSE(plat::CommandPrompt(id).empty()) << "button " << id << " has no prompt";
        EXPECT_FALSE(plat::CommandTip(id).empty()) << "button " << id << " has no tool tip";
    }
    // The shortcuts the items show are keys the frame binds to them.
    const std::map<uint32_t, std::string> keys = {{32768, "Ctrl+N"}, {32769, "Ctrl+O"},
                                                  {32774, "Ctrl+P"}, {32816, "S"},
                                                  {32883, "Y"},      {57650, "Shift+F5"},
                                                  {57651, "Shift+F4"}, {32928, "F1"},
                                                  {32824, "Z"}};
    for (const auto& [id, action] : items) {
        const QString text = action->text();
        const qsizetype tab = text.indexOf('\t');
        const auto key = keys.find(id);
        EXPECT_EQ(tab < 0 ? std::string() : text.mid(tab + 1).toStdString(),
                  key != keys.end() ? key->second : std::string())
            << id;
    }
}

TEST_F(QtBoardReach, APromptShowsWhileThePointerRestsOnAnItemOrAButton) {
    ASSERT_TRUE(Started());
    const std::string ready = Frame().GetPromptBar()->GetPrompt();
    QAction* layers = MenuItems().at(32883);
    layers->hover();
    EXPECT_EQ(PromptShown(), plat::CommandPrompt(32883));
    Frame().Send(plat::kMsgExitMenuLoop);
    EXPECT_EQ(PromptShown(), ready);

    // A toolbar button's prompt lasts until the pointer leaves the bar.
    auto* main = dynamic_cast<plat::ToolBar*>(Frame().FindBar(PcbMainFrame::kMainToolBar));
    ASSERT_NE(main, nullptr);
    auto* bar = WidgetOf<QToolBar>(*main);
    ASSERT_NE(bar, nullptr);
    QAction* open = nullptr;
    for (QAction* action : bar->actions()) {
        if (action->toolTip().toStdString() == plat::CommandTip(32769)) {
            open = action;
        }
    }
    ASSERT_NE(open, nullptr);
    QTest::mouseMove(bar->widgetForAction(open));
    open->hover();
    EXPECT_EQ(PromptShown(), plat::CommandPrompt(32769));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar, &leave);
    EXPECT_EQ(PromptShown(), ready);
}

}  // namespace
}  // namespace qttest
