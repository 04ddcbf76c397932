// The board viewer in its real window on the bundled example board: the grabbed main window
// shows the board as the raster port draws it, the resource module's menus, the bars the frame
// shows (and only those), the status line's panes, the prompt and the board's child window;
// real input reaches the program as a user gives it.
#include <QApplication>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QMouseEvent>
#include <QWheelEvent>

#include "Pcb/designmgr/DMVButtonsDialog.h"
#include "Pcb/designmgr/DMVComponentsList.h"
#include "Pcb/designmgr/DesignManagerView.h"
#include "Pcb/designmgr/DesignPanels.h"
#include "Pcb/frame/PcbStatusLine.h"
#include "Pcb/view/Brasca.h"
#include "cmn/shell/Prompt.h"
#include "cmn/view/GridMngr.h"
#include "cmn/designmgr/DMVCustomizeDialog.h"
#include "cmn/view/PcbOptionsGridsDlg.h"
#include "etc/LibOptn.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/CommandText.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/ControlBar.h"
#include "platform/qt/QtMenus.h"
#include "platform/qt/QtMirror.h"
#include "tests/Pcb/qt/QtBoardViewerFixture.h"

namespace qttest {
namespace {

constexpr uint32_t kCommandFit = 32818;  // View, Extents
constexpr uint32_t kStatusLineBar = 32830;
constexpr uint32_t kCommandGrids = 32880;  // Options, Grids

// The main frame's bars: tool bars, the status lines, the design manager and the prompt bar.
constexpr uint32_t kBars[] = {32827, 32828, 32829, 32830, 32832, 32833,
                              32834, 32835, 32972, 32995, 59393};

class QtBoardWindow : public QtBoardViewerTest {
protected:
    // The view's part of the grabbed main window.
    QImage GrabbedView() {
        QMainWindow* main = MainWindow();
        const QRect view(ViewWidget()->mapTo(main, QPoint(0, 0)), ViewWidget()->size());
        return main->grab().toImage().copy(view);
    }
    // Compares the view in the grabbed main window with what the raster port draws for the
    // view, pixel by pixel; counts the pixels of the board (not the background) on the way.
    testing::AssertionResult ViewShowsWhatTheRasterPortDraws(int32_t* boardPixels = nullptr) {
        const QImage image = GrabbedView();
        const std::unique_ptr<plat::RasterDc> drawn = DrawnByRasterPort();
        const plat::Colour background =
            TheDisplayMgr->GetColorEntry(DisplayMgr::kBackgroundEntry);
        int32_t differing = 0;
        int32_t board = 0;
        QPoint first;
        for (int32_t y = 0; y < drawn->Height(); ++y) {
            for (int32_t x = 0; x < drawn->Width(); ++x) {
                const uint32_t want = drawn->GetPixel(x, y);
                board += want != background ? 1 : 0;
                if (PixelOf(image, QPoint(x, y)) != want && differing++ == 0) {
                    first = QPoint(x, y);
                }
            }
        }
        if (boardPixels != nullptr) {
            *boardPixels = board;
        }
        if (differing > 0) {
            return testing::AssertionFailure()
                   << differing << " pixels differ, the first at " << first.x() << ","
                   << first.y();
        }
        return testing::AssertionSuccess();
    }
    // The view's widget in the grabbed main window shows the view's surface, pixel by pixel.
    testing::AssertionResult ViewShowsItsSurface() {
        const QImage image = GrabbedView();
        const plat::RasterDc* surface = backend->SurfaceOf(View()->Id());
        if (surface == nullptr) {
            return testing::AssertionFailure() << "the view has not painted";
        }
        for (int32_t y = 0; y < surface->Height(); ++y) {
            for (int32_t x = 0; x < surface->Width(); ++x) {
                if (PixelOf(image, QPoint(x, y)) != surface->GetPixel(x, y)) {
                    return testing::AssertionFailure() << "differs at " << x << "," << y;
                }
            }
        }
        return testing::AssertionSuccess();
    }
    void Wheel(const QPoint& at, int delta, Qt::KeyboardModifiers modifiers) {
        QTest::mouseMove(ViewWidget(), at);
        QWheelEvent wheel(at, ViewWidget()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(ViewWidget(), &wheel);
        Settle();
    }
    void Mouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons held) {
        QMouseEvent event(type, at, ViewWidget()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(ViewWidget(), &event);
        Settle();
    }
    AppPoint UnderPointer(const QPoint& at) {
        AppPoint p(at.x(), at.y());
        EXPECT_TRUE(View()->GetPort()->DeviceToWorld(p));
        return p;
    }
    // Clicks the item of the menu bar's popup with the command.
    void ClickMenuItem(int popup, uint32_t command) {
        QMenuBar* bar = MainWindow()->menuBar();
        QAction* title = bar->actions().at(popup);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QMenu* menu = title->menu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        for (QAction* item : menu->actions()) {
            if (plat::QtMenuShow::CommandOf(item) == command) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                Settle();
                return;
            }
        }
        ADD_FAILURE() << "no item " << command;
    }
};

TEST_F(QtBoardWindow, ShowsTheBoardAsTheRasterPortDrawsItTheMenusTheShownBarsAndTheChild) {
    ASSERT_TRUE(Started());
    int32_t board = 0;
    EXPECT_TRUE(ViewShowsWhatTheRasterPortDraws(&board));
    EXPECT_GT(board, 1000);
    Frame().Send(plat::kMsgCommand, plat::PackCommand(kCommandFit));
    Settle();
    EXPECT_TRUE(ViewShowsWhatTheRasterPortDraws(&board));
    // Fitted, the board fills much of the view.
    const plat::Rect client = View()->ClientRect();
    EXPECT_GT(board, client.Width() * client.Height() / 10);

    QMainWindow* main = MainWindow();
    QStringList menus;
    for (QAction* action : main->menuBar()->actions()) {
        menus.append(action->text());
    }
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&View", "&Route", "Re&ports", "&Tools",
                                  "&Options", "&Window", "&Help"}));
    const QList<QAction*> file = main->menuBar()->actions().at(0)->menu()->actions();
    ASSERT_GE(file.size(), 2);
    EXPECT_EQ(file.at(1)->text(), "&Open...\tCtrl+O");

    // The bars the frame shows, and only those: a bar hidden before the window first showed
    // stays hidden.
    for (uint32_t id : kBars) {
        plat::ControlBar* bar = Frame().FindBar(id);
        ASSERT_NE(bar, nullptr) << id;
        QWidget* widget = WidgetOf(*bar);
        ASSERT_NE(widget, nullptr) << id;
        EXPECT_EQ(widget->isVisible(), bar->IsVisible()) << id;
    }
    // The status line's panes show what the line holds, the prompt bar the prompt.
    PcbStatusLine& line = *Frame().GetStatusLine();
    auto* lineBar = WidgetOf<QToolBar>(line);
    ASSERT_NE(lineBar, nullptr);
    EXPECT_EQ(main->toolBarArea(lineBar), Qt::BottomToolBarArea);
    for (uint32_t id : {StatusLine::kXId, StatusLine::kYId}) {
        auto* field = WidgetOf<QLineEdit>(*line.GetControl(id));
        ASSERT_NE(field, nullptr) << id;
        EXPECT_TRUE(field->isVisible()) << id;
        EXPECT_FALSE(line.GetControl(id)->Text().empty()) << id;
        EXPECT_EQ(field->text().toStdString(), line.GetControl(id)->Text()) << id;
    }
    auto* prompt = WidgetOf<QStatusBar>(*Frame().GetPromptBar());
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->findChild<QLabel*>()->text().toStdString(),
              Frame().GetPromptBar()->GetPrompt());

    ASSERT_NE(Area(), nullptr);
    ASSERT_NE(Area()->activeSubWindow(), nullptr);
    EXPECT_EQ(Area()->activeSubWindow()->windowTitle(), "generated.pcb");
}

TEST_F(QtBoardWindow, RealInputRunsMenuItemsAndShortcutsZoomsPansAndClosesAChild) {
    ASSERT_TRUE(Started());
    // Maximised on the screen: the fast pan copies pixels only while the view lies wholly on
    // the screen.
    Frame().Show(plat::kShowMaximized);
    Frame().Send(plat::kMsgCommand, plat::PackCommand(kCommandFit));
    Settle();
    const plat::Rect onScreen = View()->ScreenRect();
    const plat::Rect screen = plat::ScreenBounds();
    ASSERT_TRUE(onScreen.left >= screen.left && onScreen.top >= screen.top &&
                onScreen.right <= screen.right && onScreen.bottom <= screen.bottom);

    // A click on View > Status Line hides the status line; a second shows it again.
    for (bool shown : {false, true}) {
        ClickMenuItem(2, kStatusLineBar);
        EXPECT_EQ(Frame().IsBarVisible(kStatusLineBar), shown);
        EXPECT_EQ(WidgetOf(*Frame().GetStatusLine())->isVisible(), shown);
    }

    // Ctrl and the wheel over the view zoom in about the pointer.
    const int32_t fitted = ViewWidth();
    Wheel(QPoint(ViewWidget()->width() / 2, ViewWidget()->height() / 2), 120,
          Qt::ControlModifier);
    EXPECT_LT(ViewWidth(), fitted);
    EXPECT_TRUE(ViewShowsWhatTheRasterPortDraws());

    // The pan keys of the keyboard table move the view by a page, the same size, with Ctrl
    // sideways; the widget shows what the fast pan copied and drew.
    struct Pan {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int dx;
        int dy;
    };
    for (const Pan& pan : {Pan{Qt::Key_PageDown, Qt::NoModifier, 0, -1},
                           Pan{Qt::Key_PageUp, Qt::NoModifier, 0, 1},
                           Pan{Qt::Key_PageDown, Qt::ControlModifier, 1, 0},
                           Pan{Qt::Key_PageUp, Qt::ControlModifier, -1, 0}}) {
        const GenRect before = ViewWindow();
        QTest::keyClick(ViewWidget(), pan.key, pan.modifiers);
        Settle();
        const GenRect after = ViewWindow();
        const int dx = (after.left > before.left) - (after.left < before.left);
        const int dy = (after.bottom > before.bottom) - (after.bottom < before.bottom);
        EXPECT_EQ(dx, pan.dx) << pan.key << " " << pan.modifiers;
        EXPECT_EQ(dy, pan.dy) << pan.key << " " << pan.modifiers;
        EXPECT_EQ(after.right - after.left, before.right - before.left);
        EXPECT_TRUE(ViewShowsItsSurface()) << pan.key << " " << pan.modifiers;
    }

    // A drag with the middle button takes the board along with the pointer, at the same
    // scale; the widget shows what the fast pan copied and drew; the release ends the drag.
    {
        const QPoint from(ViewWidget()->width() / 2, ViewWidget()->height() / 2);
        const QPoint to = from + QPoint(90, 60);
        const AppPoint grabbed = UnderPointer(from);
        const GenRect before = ViewWindow();
        int32_t pixel = 1;
        ASSERT_TRUE(View()->GetPort()->LengthToWorldX(pixel));
        Mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, from, Qt::MiddleButton, Qt::MiddleButton);
        for (int step = 1; step <= 3; ++step) {
            Mouse(QEvent::MouseMove, from + (to - from) * step / 3, Qt::NoButton,
                  Qt::MiddleButton);
        }
        Mouse(QEvent::MouseButtonRelease, to, Qt::MiddleButton, Qt::NoButton);
        const AppPoint under = UnderPointer(to);
        EXPECT_NEAR(under.x, grabbed.x, pixel);
        EXPECT_NEAR(under.y, grabbed.y, pixel);
        EXPECT_LT(ViewWindow().left, before.left);
        EXPECT_GT(ViewWindow().bottom, before.bottom);
        EXPECT_EQ(ViewWidth(), before.right - before.left);
        EXPECT_TRUE(ViewShowsItsSurface());
        EXPECT_FALSE(static_cast<Brasca*>(View())->IsMiddlePanning());
        const GenRect released = ViewWindow();
        Mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(ViewWindow().left, released.left);
    }

    // Ctrl+N of the resource module's shortcut table, typed into the view: a new board in a
    // child window of its own.
    AView* boardView = View();
    QTest::keyClick(ViewWidget(), Qt::Key_N, Qt::ControlModifier);
    Settle();
    ASSERT_EQ(app->CountDocuments(), 2u);
    ASSERT_EQ(Area()->subWindowList().size(), 2);
    ASSERT_NE(View(), boardView);
    auto* fresh = WidgetOf<QMdiSubWindow>(*View()->GetFrame());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Area()->activeSubWindow(), fresh);

    // Closing the new child window closes its board; the example stays.
    fresh->close();
    Settle();
    EXPECT_EQ(app->CountDocuments(), 1u);
    ASSERT_EQ(Area()->subWindowList().size(), 1);
    EXPECT_EQ(Area()->subWindowList().front()->windowTitle(), "generated.pcb");
    EXPECT_EQ(View(), boardView);
    EXPECT_EQ(boxes_.Count(), 0u);
}

// Options > Grids from the menu: the board's grids dialog shows its template's controls at
// their places with the states its code set; a click on Relative, typed origins and OK reach
// the board's grids.
TEST_F(QtBoardWindow, TheGridsDialogShowsItsTemplateAndTypedOriginsReachTheBoard) {
    ASSERT_TRUE(Started());
    using Dlg = PcbOptionsGridsDlg;
    GridMngr& grids = *CurrentDesign->gridMngr;
    bool looked = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        auto* dialog = shown != nullptr ? dynamic_cast<Dlg*>(plat::Window::FromId(
                                              plat::QtMirror::WindowOfWidget(shown)))
                                        : nullptr;
        if (dialog == nullptr || looked) {
            return;
        }
        looked = true;
        poll.stop();
        EXPECT_EQ(shown->windowTitle(), "Grids");
        for (const plat::ControlTemplate& control : dialog->Template()->controls) {
            if (control.id == 0) {
                continue;
            }
            const plat::Control& model = *dialog->GetControl(control.id);
            EXPECT_EQ(model.GetRect(), dialog->Units().ToPixels(control.rect)) << control.id;
            EXPECT_EQ(WidgetOf(model)->geometry(), ShownRect(model)) << control.id;
        }
        const bool absolute = grids.IsAbsoluteMode();
        EXPECT_EQ(WidgetOf<QRadioButton>(*dialog->GetControl(Dlg::kAbsoluteId))->isChecked(),
                  absolute);
        EXPECT_EQ(WidgetOf<QListWidget>(*dialog->GetControl(Dlg::kGridListId))->count(),
                  dialog->GetControlAs<plat::ListBox>(Dlg::kGridListId)->Count());
        // A click at the right end of the control's rectangle, past its mark and text.
        auto* relative = WidgetOf<QRadioButton>(*dialog->GetControl(Dlg::kRelativeId));
        QTest::mouseClick(relative, Qt::LeftButton, {},
                          QPoint(relative->width() - 3, relative->height() / 2));
        Settle();
        auto* x = WidgetOf<QLineEdit>(*dialog->GetControl(Dlg::kOriginXId));
        auto* y = WidgetOf<QLineEdit>(*dialog->GetControl(Dlg::kOriginYId));
        EXPECT_TRUE(x->isEnabled());
        for (auto [field, text] : {std::pair{x, "0.5mm"}, std::pair{y, "0.25mm"}}) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
        }
        QTest::mouseClick(WidgetOf<QPushButton>(*dialog->GetControl(plat::kIdOk)),
                          Qt::LeftButton);
    });
    poll.start();
    ClickMenuItem(6, kCommandGrids);
    Settle();
    EXPECT_TRUE(looked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(grids.IsAbsoluteMode());
    EXPECT_EQ(grids.GetRelativeOrigin(), AppPoint(50000, 25000));
    EXPECT_EQ(boxes_.Count(), 0u);
}

// The Customize button above a design manager list opens the column dialog in the window: its
// check list shows the list's columns, shown ones ticked; a column unticked and one moved there
// reach the list once OK is pressed.
TEST_F(QtBoardWindow, TheDesignManagersCustomizeButtonOpensTheColumnDialogAndOkChangesTheList) {
    ASSERT_TRUE(Started());
    Frame().Send(plat::kMsgCommand, plat::PackCommand(PcbMainFrame::kDesignManagerBar));
    DesignManagerView* panel = DesignPanels::Find(CurrentDesign);
    ASSERT_NE(panel, nullptr);
    panel->GetButtonsDialog()->RunCommand(DMVButtonsDialog::kComponentsPage);
    Settle();
    DMVComponentsList& components = *panel->GetComponentsList();
    const DMVListControl::ColumnDefs before = components.GetColumnDefs();
    ASSERT_GE(before.size(), 3u);
    QPushButton* customize = nullptr;
    for (QPushButton* button : WidgetOf(components)->findChildren<QPushButton*>()) {
        customize = button->text() == "&Customize" ? button : customize;
    }
    ASSERT_NE(customize, nullptr);
    ASSERT_TRUE(customize->isVisible());

    std::vector<std::string> lines;
    WhenShown<DMVCustomizeDialog> shown([&](DMVCustomizeDialog& dialog, QWidget& widget) {
        EXPECT_EQ(widget.windowTitle(), "Customize Columns");
        auto* list = WidgetOf<QListWidget>(*dialog.GetControl(DMVCustomizeDialog::kCheckList));
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->count(); ++row) {
            lines.push_back(list->item(row)->text().toStdString() +
                            (list->item(row)->checkState() == Qt::Checked ? "+" : "-"));
        }
        // The last shown column goes; the second moves down one.
        list->item(static_cast<int>(before.size()) - 1)->setCheckState(Qt::Unchecked);
        list->setCurrentRow(1);
        Settle();
        QTest::mouseClick(WidgetOf<QPushButton>(*dialog.GetControl(DMVCustomizeDialog::kMoveDown)),
                          Qt::LeftButton);
        Settle();
        EXPECT_EQ(list->item(2)->text().toStdString(), before[1].first);
        QTest::mouseClick(WidgetOf<QPushButton>(*dialog.GetControl(plat::kIdOk)), Qt::LeftButton);
    });
    QTest::mouseClick(customize, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(shown.ran);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_GE(lines.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(lines[i], before[i].first + "+");
    }
    const DMVListControl::ColumnDefs after = components.GetColumnDefs();
    ASSERT_EQ(after.size(), before.size() - 1);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1].first, before[2].first);
    EXPECT_EQ(after[2].first, before[1].first);
    EXPECT_EQ(boxes_.Count(), 0u);
}

// Options > Libraries opens the library options dialog on the open library table, with the
// item's prompt; Cancel leaves the table as it was.
TEST_F(QtBoardWindow, TheLibrariesItemOfTheOptionsMenuOpensTheLibraryOptions) {
    ASSERT_TRUE(Started());
    EXPECT_FALSE(plat::CommandPrompt(PcbMainFrame::kLibraryOptions).empty());
    EXPECT_EQ(plat::CommandTip(PcbMainFrame::kLibraryOptions), "Libraries");
    WhenShown<LibraryOptionsDlg> shown([&](LibraryOptionsDlg& dialog, QWidget&) {
        EXPECT_NE(dialog.GetControl(LibraryOptionsDlg::kAdd), nullptr);
        QTest::mouseClick(WidgetOf<QPushButton>(*dialog.GetControl(plat::kIdCancel)),
                          Qt::LeftButton);
    });
    ClickMenuItem(6, PcbMainFrame::kLibraryOptions);
    Settle();
    EXPECT_TRUE(shown.ran);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(boxes_.Count(), 0u);
}

}  // namespace
}  // namespace qttest
