// The schematic viewer's menus and toolbars as its window shows them, against the commands its
// program, main frame, view and document take: every command that acts is an item or a button,
// with a prompt and a tip, and the keys the menu shows are the keys that run the command.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QImage>
#include <QToolBar>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Sch/frame/SchCommandTables.h"
#include "Sch/frame/SchMainFrame.h"
#include "platform/framework/ControlBar.h"
#include "cmn/view/AView.h"
#include "cmn/shell/Prompt.h"
#include "platform/framework/Document.h"
#include "platform/framework/RecentFileList.h"
#include "platform/qt/QtMenus.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/Sch/qt/QtSchematicViewerFixture.h"

namespace qttest {
namespace {

constexpr uint32_t kFirstCustomTool = 39001;
// The main keyboard's "=" (plus with Shift) and "-".
constexpr int32_t kKeyOemPlus = 0xBB;
constexpr int32_t kKeyOemMinus = 0xBD;
constexpr uint32_t kLastCustomTool = 39016;
// Help belongs to the documentation: its commands are taken and show nothing yet.
const std::set<uint32_t> kHelpCommands = {57667, 32888, 57669, 57670, 57671};
// The document's own close, which the menu's Close (32770) sends.
constexpr uint32_t kDocumentClose = 57602;
// The framework's exit, which the menu's Exit (32782) runs.
constexpr uint32_t kFrameworkExit = 57665;

// A key as a menu writes it after the tab.
std::string KeyText(int32_t key, int32_t modifiers) {
    std::string name;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        name = std::string(1, static_cast<char>(key));
    } else if (key >= plat::kKeyF1 && key <= plat::kKeyF1 + 23) {
        name = "F" + std::to_string(key - plat::kKeyF1 + 1);
    } else {
        static const std::map<int32_t, std::string> names = {
            {plat::kKeyUp, "Up"},       {plat::kKeyDown, "Down"},      {plat::kKeyLeft, "Left"},
            {plat::kKeyRight, "Right"}, {plat::kKeyPageUp, "PgUp"},    {plat::kKeyPageDown, "PgDn"},
            {plat::kKeySpace, "Space"}, {plat::kKeyEscape, "Esc"},     {plat::kKeyAdd, "+"},
            {kKeyOemPlus, "+"},         {plat::kKeySubtract, "-"},     {kKeyOemMinus, "-"},
        };
        const auto found = names.find(key);
        name = found != names.end() ? found->second : "?" + std::to_string(key);
    }
    std::string text;
    if ((modifiers & 1) != 0) {
        text += "Ctrl+";
    }
    if ((modifiers & 2) != 0) {
        text += "Shift+";
    }
    return text + name;
}

class QtSchematicMenus : public QtSchematicViewerTest {
protected:
    // The ids the program takes on its route that do something: those of the application,
    // the main frame, the view and the document, without the editing commands the viewer
    // ignores, the commands it passes on, the custom tools and help.
    std::set<uint32_t> ActingCommands() {
        std::set<uint32_t> ids;
        for (plat::CommandTarget* target : std::vector<plat::CommandTarget*>{
                 app.get(), &Frame(), CurrentView, CurrentView->GetDocument()}) {
            for (uint32_t id : target->OwnCommandIds()) {
                ids.insert(id);
            }
        }
        std::erase_if(ids, [](uint32_t id) {
            const auto passed = SchPassedOnCommands();
            return IsSchEditorCommand(id) ||
                   std::find(passed.begin(), passed.end(), id) != passed.end() ||
                   (id >= kFirstCustomTool && id <= kLastCustomTool) || kHelpCommands.count(id) ||
                   id == kDocumentClose || id == kFrameworkExit ||
                   // The recent-file list makes the items after its first as files open.
                   (id > plat::kCommandRecentFile &&
                    id < plat::kCommandRecentFile + plat::kMaxRecentFiles);
        });
        return ids;
    }
    // The menu bar's items, submenus and all: command and text.
    void CollectMenu(const QList<QAction*>& actions, std::multimap<uint32_t, std::string>& out) {
        for (QAction* action : actions) {
            if (action->menu() != nullptr) {
                CollectMenu(action->menu()->actions(), out);
            } else if (const uint32_t id = plat::QtMenuShow::CommandOf(action); id != 0) {
                out.emplace(id, action->text().toStdString());
            }
        }
    }
    // The buttons of every toolbar of the window: command and tip.
    std::map<uint32_t, std::string> ToolbarButtons() {
        std::map<uint32_t, std::string> buttons;
        for (QToolBar* bar : MainWindow()->findChildren<QToolBar*>()) {
            for (QAction* action : bar->actions()) {
                if (const uint32_t id = plat::QtMenuShow::CommandOf(action); id != 0) {
                    buttons[id] = action->toolTip().toStdString();
                }
            }
        }
        return buttons;
    }
    static std::string String(uint32_t id) {
        const std::string* text = plat::CurrentResourceModule()->FindString(id);
        return text != nullptr ? *text : std::string();
    }
};

TEST_F(QtSchematicMenus, EveryActingCommandIsAnItemOrAButtonWithItsPromptAndTip) {
    ASSERT_TRUE(Started());
    // Every bar shown, so that each toolbar's widget is there.
    for (uint32_t bar : SchBarCommands()) {
        Frame().ShowToolBar(bar, true);
    }
    Settle();
    std::multimap<uint32_t, std::string> items;
    CollectMenu(MainWindow()->menuBar()->actions(), items);
    const std::map<uint32_t, std::string> buttons = ToolbarButtons();
    const std::set<uint32_t> acting = ActingCommands();
    // What the route holds is more than the few commands of a toy menu.
    EXPECT_GT(acting.size(), 80u);
    for (uint32_t id : acting) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(items.count(id) != 0 || buttons.count(id) != 0) << "in no menu, on no bar";
        const std::string text = String(id);
        const size_t newline = text.find('\n');
        ASSERT_NE(newline, std::string::npos) << "no prompt and tip: '" << text << "'";
        EXPECT_GT(newline, 0u) << "an empty prompt";
        EXPECT_LT(newline + 1, text.size()) << "an empty tip";
        if (const auto button = buttons.find(id); button != buttons.end()) {
            EXPECT_EQ(button->second, text.substr(newline + 1));
        }
    }
    // No item or button names a command nothing on the route takes.
    for (const auto& [id, text] : items) {
        EXPECT_TRUE(Frame().ResolveCommand(id).IsEnabled() || acting.count(id) != 0 ||
                    kHelpCommands.count(id) != 0 || id == 32877 || id == 57616)
            << id << " " << text;
    }
}

TEST_F(QtSchematicMenus, TheKeysAMenuShowsAreTheKeysOfItsCommand) {
    ASSERT_TRUE(Started());
    std::multimap<uint32_t, std::string> items;
    CollectMenu(MainWindow()->menuBar()->actions(), items);
    // Each command's keys: the keyboard page's default bindings and the shortcut table's.
    std::map<uint32_t, std::set<std::string>> keys;
    for (const SchDefaultKey& key : SchDefaultKeys()) {
        const uint32_t* names = key.table == 1 ? kSchMenuCommandNames : kSchKeyCommandNames;
        const uint32_t* commands = key.table == 1 ? kSchMenuCommands : kSchKeyCommands;
        size_t i = 0;
        while (names[i] != 0 && names[i] != key.nameId) {
            ++i;
        }
        ASSERT_NE(names[i], 0u) << key.nameId;
        keys[commands[i]].insert(KeyText(key.key, key.modifiers));
    }
    const plat::AcceleratorTemplate* table =
        plat::CurrentResourceModule()->FindAccelerators(SchMainFrame::kMainResource);
    ASSERT_NE(table, nullptr);
    for (const plat::AcceleratorEntry& entry : table->entries) {
        keys[entry.commandId].insert(KeyText(entry.key, static_cast<int32_t>(entry.modifiers)));
    }
    for (const auto& [id, text] : items) {
        const size_t tab = text.find('\t');
        if (tab != std::string::npos) {
            EXPECT_EQ(keys[id].count(text.substr(tab + 1)), 1u) << id << " " << text;
        }
    }
    // Every command with a key shows one of its keys in its menu item, but the prompt pane's,
    // which goes on to the application and does nothing.
    for (const auto& [id, bound] : keys) {
        if (id == 33001) {
            continue;
        }
        const auto [first, last] = items.equal_range(id);
        ASSERT_NE(first, last) << id << " has a key and no menu item";
        const size_t tab = first->second.find('\t');
        ASSERT_NE(tab, std::string::npos) << first->second;
        EXPECT_EQ(bound.count(first->second.substr(tab + 1)), 1u) << first->second;
    }
}

// Resting on an item puts its prompt into the prompt bar.
TEST_F(QtSchematicMenus, AnItemUnderThePointerShowsItsPromptInThePromptBar) {
    ASSERT_TRUE(Started());
    QMenuBar* bar = MainWindow()->menuBar();
    QAction* view = bar->actions().at(2);
    QAction* found = nullptr;
    for (QAction* item : view->menu()->actions()) {
        if (plat::QtMenuShow::CommandOf(item) == 32806) {
            found = item;
        }
    }
    ASSERT_NE(found, nullptr);
    found->hover();
    app->OnIdle(0);
    Settle();
    const std::string text = String(32806);
    EXPECT_EQ(Frame().GetPromptBar()->GetDisplayText(), text.substr(0, text.find('\n')));
}

// The standard and navigation bars show a picture on each button, a different one for each
// command, also where the bar took off the editing buttons before them.
TEST_F(QtSchematicMenus, TheStandardAndNavigationButtonsEachShowTheirOwnPicture) {
    ASSERT_TRUE(Started());
    for (uint32_t barId : {SchMainFrame::kStandardToolBar, SchMainFrame::kSecondToolBar}) {
        Frame().ShowToolBar(barId, true);
    }
    Settle();
    std::map<uint32_t, QImage> pictures;
    for (uint32_t barId : {SchMainFrame::kStandardToolBar, SchMainFrame::kSecondToolBar}) {
        plat::ControlBar* bar = Frame().FindBar(barId);
        ASSERT_NE(bar, nullptr);
        auto* shown = WidgetOf<QToolBar>(*bar);
        ASSERT_NE(shown, nullptr);
        for (QAction* action : shown->actions()) {
            if (const uint32_t id = plat::QtMenuShow::CommandOf(action); id != 0) {
                pictures[id] = action->icon().pixmap(16, 15).toImage();
            }
        }
    }
    // Open, Print, Select and Zoom Extents among the standard bar's, Next Sheet on the other.
    for (uint32_t id : {32769u, 32773u, 32798u, 32806u, 33004u}) {
        EXPECT_EQ(pictures.count(id), 1u) << id;
    }
    for (const auto& [id, picture] : pictures) {
        SCOPED_TRACE(id);
        ASSERT_FALSE(picture.isNull());
        bool drawn = false;
        for (int y = 0; y < picture.height() && !drawn; ++y) {
            for (int x = 0; x < picture.width() && !drawn; ++x) {
                drawn = qAlpha(picture.pixel(x, y)) != 0;
            }
        }
        EXPECT_TRUE(drawn) << "an empty picture";
        for (const auto& [other, otherPicture] : pictures) {
            EXPECT_TRUE(other == id || otherPicture != picture) << "the same picture as " << other;
        }
    }
}

// A custom tool's button tells the tool's menu text as its tip.
class QtSchematicCustomTools : public QtSchematicViewerTest {
protected:
    QtSchematicCustomTools()
        : QtSchematicViewerTest(ExampleSchematic(),
                                "[Custom Tools]\nTool01 Menu=Diff the netlists\n"
                                "Tool03 Menu=" + std::string(100, 'L') + "\n") {}
};

TEST_F(QtSchematicCustomTools, EachToolsButtonTipsItsMenuText) {
    ASSERT_TRUE(Started());
    Frame().ShowToolBar(32819, true);
    Settle();
    const std::map<uint32_t, std::string> tips = [&] {
        std::map<uint32_t, std::string> buttons;
        for (QToolBar* bar : MainWindow()->findChildren<QToolBar*>()) {
            for (QAction* action : bar->actions()) {
                const uint32_t id = plat::QtMenuShow::CommandOf(action);
                if (id >= kFirstCustomTool && id <= kLastCustomTool) {
                    buttons[id] = action->toolTip().toStdString();
                }
            }
        }
        return buttons;
    }();
    EXPECT_EQ(tips, (std::map<uint32_t, std::string>{{39001, "Diff the netlists"},
                                                     {39003, std::string(80, 'L')}}));
}

}  // namespace
}  // namespace qttest
