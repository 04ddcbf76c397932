// The route bar's drop-down lists and the design manager's button bar in the real window: the
// lists hold their entries and show the route options, a pick changes the option; each button
// runs its command, shows its check mark, its tip and, under the pointer, its prompt.
#include <QComboBox>
#include <QDockWidget>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "Pcb/designmgr/DMVBoardList.h"
#include "Pcb/designmgr/DMVButtonsDialog.h"
#include "Pcb/designmgr/DesignManagerView.h"
#include "Pcb/designmgr/DesignPanels.h"
#include "Pcb/frame/AdvancedRouteBar.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "cmn/shell/Prompt.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/CommandText.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/ToolBar.h"
#include "tests/Pcb/qt/QtBoardViewerFixture.h"

namespace qttest {
namespace {

class QtBoardBars : public QtBoardViewerTest {
protected:
    void Command(uint32_t id) {
        Frame().Send(plat::kMsgCommand, plat::PackCommand(id));
        Idle();
    }
    // What the user did reaches the program, then the idle update, then the window.
    void Idle() {
        Settle();
        app->OnIdle(0);
        Settle();
    }
    // The options set here, not through a message: the next idle update looks again.
    void OptionsChanged() {
        plat::TheMessageQueue().NoteChange();
        Idle();
    }
};

TEST_F(QtBoardBars, TheRouteBarsListsShowTheRouteOptionsAndAPickChangesOne) {
    ASSERT_TRUE(Started());
    PcbConfigMgr& config = *GetPcbConfigMgr();
    AdvancedRouteBar* bar = Frame().GetRouteBar();
    ASSERT_NE(bar, nullptr);
    Command(AdvancedRouteBar::kBarId);  // View, Toolbars, Route Bar
    auto* shown = WidgetOf<QToolBar>(*bar);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->isVisible());

    config.routeMode = 0;
    config.obstacleMode = 2;
    config.pushLevel = 1;
    config.glossLevel = 0;
    OptionsChanged();
    // Each list holds its entries in order and shows the option's value.
    const std::map<uint32_t, QString> showing = {
        {32988, "Ignore"}, {32989, "90 Degrees"}, {32990, "Hug Normal"}, {32991, "Corners Off"}};
    for (const AdvancedRouteBar::List& list : AdvancedRouteBar::Lists()) {
        auto* combo = WidgetOf<QComboBox>(*bar->GetList(list.commandId));
        ASSERT_NE(combo, nullptr) << list.commandId;
        EXPECT_TRUE(combo->isVisible()) << list.commandId;
        EXPECT_EQ(combo->parentWidget()->parentWidget(), shown) << list.commandId;
        ASSERT_EQ(combo->count(), static_cast<int>(list.entries.size())) << list.commandId;
        for (size_t i = 0; i < list.entries.size(); ++i) {
            EXPECT_EQ(combo->itemText(static_cast<int>(i)).toStdString(),
                      LoadResString(list.entries[i]));
        }
        EXPECT_EQ(combo->currentText(), showing.at(list.commandId)) << list.commandId;
        EXPECT_TRUE(combo->isEnabled()) << list.commandId;
    }

    // A pick in a list sets its option; the next idle shows it again.
    struct Pick {
        uint32_t list;
        int index;
        int32_t PcbConfigMgr::*option;
        int32_t value;
    };
    for (const Pick& pick : {Pick{32988, 1, &PcbConfigMgr::routeMode, 2},
                             Pick{32989, 0, &PcbConfigMgr::obstacleMode, 0},
                             Pick{32990, 2, &PcbConfigMgr::pushLevel, 2},
                             Pick{32991, 2, &PcbConfigMgr::glossLevel, 2}}) {
        auto* combo = WidgetOf<QComboBox>(*bar->GetList(pick.list));
        combo->setCurrentIndex(pick.index);
        emit combo->activated(pick.index);
        Idle();
        EXPECT_EQ(config.*pick.option, pick.value) << pick.list;
        EXPECT_EQ(Frame().GetRouteListSelection(pick.list),
                  AdvancedRouteBar::FindList(pick.list)->entries[static_cast<size_t>(pick.index)]);
        EXPECT_EQ(combo->currentIndex(), pick.index) << pick.list;
    }
    // While a list has the focus the idle update leaves what it shows.
    Frame().OnRouteListFocus(true);
    config.glossLevel = 0;
    OptionsChanged();
    EXPECT_EQ(bar->GetList(32991)->CurSel(), 2);
    Frame().OnRouteListFocus(false);
    OptionsChanged();
    EXPECT_EQ(bar->GetList(32991)->CurSel(), 0);
    // A value out of range leaves the list as it was.
    config.pushLevel = 7;
    OptionsChanged();
    EXPECT_EQ(bar->GetList(32990)->CurSel(), 2);
}

TEST_F(QtBoardBars, TheDesignManagersButtonsRunTheirCommandsAndTellWhatTheyDo) {
    ASSERT_TRUE(Started());
    Command(PcbMainFrame::kDesignManagerBar);  // View, Design Manager
    DesignManagerView* panel = DesignPanels::Find(CurrentDesign);
    ASSERT_NE(panel, nullptr);
    DMVButtonsDialog& buttons = *panel->GetButtonsDialog();
    plat::ToolBar* tools = buttons.GetToolBar();
    ASSERT_NE(tools, nullptr);
    auto* bar = WidgetOf<QToolBar>(*tools);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    // The percentage edit lies below the buttons.
    EXPECT_GE(buttons.GetPercentEdit()->GetRect().top, tools->GetRect().bottom);

    // The five buttons in their order, each with its image and its tip.
    std::vector<QAction*> actions;
    for (QAction* action : bar->actions()) {
        if (!action->isSeparator()) {
            actions.push_back(action);
        }
    }
    const uint32_t ids[] = {DMVButtonsDialog::kNetsPage, DMVButtonsDialog::kComponentsPage,
                            DMVButtonsDialog::kZoomToSelection, DMVButtonsDialog::kDimUnselected,
                            DMVButtonsDialog::kCrossSelect};
    ASSERT_EQ(actions.size(), std::size(ids));
    for (size_t i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i]->toolTip().toStdString(), plat::CommandTip(ids[i])) << ids[i];
        EXPECT_FALSE(actions[i]->icon().isNull()) << ids[i];
    }

    // Each press runs its command; the check marks follow at idle.
    const PcbDisplayMgr& display = *DMVBoardList::Display();
    auto press = [&](size_t index) {
        QTest::mouseClick(bar->widgetForAction(actions[index]), Qt::LeftButton);
        Idle();
    };
    press(0);
    EXPECT_EQ(panel->CurrentPage(), 1);
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_FALSE(actions[1]->isChecked());
    press(1);
    EXPECT_EQ(panel->CurrentPage(), 0);
    EXPECT_TRUE(actions[1]->isChecked());
    for (size_t index : {2u, 3u, 4u}) {
        const bool before = buttons.IsChecked(ids[index]);
        press(index);
        EXPECT_NE(buttons.IsChecked(ids[index]), before) << ids[index];
        EXPECT_EQ(actions[index]->isChecked(), !before) << ids[index];
    }
    EXPECT_EQ(display.IsDimming(), buttons.IsChecked(DMVButtonsDialog::kDimUnselected));

    // Under the pointer a button's prompt shows in the prompt line; leaving the bar brings the
    // prompt before it back.
    const std::string before = PromptShown();
    actions[3]->hover();
    EXPECT_EQ(PromptShown(), plat::CommandPrompt(DMVButtonsDialog::kDimUnselected));
    EXPECT_TRUE(buttons.IsPromptShown());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar, &leave);
    EXPECT_EQ(PromptShown(), before);
    EXPECT_FALSE(buttons.IsPromptShown());
}

}  // namespace
}  // namespace qttest
