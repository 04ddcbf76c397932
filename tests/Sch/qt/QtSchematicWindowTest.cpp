// The schematic viewer in its real window on the bundled example schematic: the grabbed main
// window shows sheet 1 as the raster port draws it, fitted and after a step to the next sheet,
// the design manager panel docked in it, a second window on the design, the property sheet a
// double click opens, and the whole drawing after a symbol's popup menu and property sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Sch/app/SchApp.h"
#include "Sch/designmgr/DMVButtonsDialog.h"
#include "Sch/designmgr/SchDesignManagerView.h"
#include "Sch/designmgr/SchDesignPanels.h"
#include "Sch/document/SchDesign.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/select/SelTool.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/FontFndr.h"
#include "cmn/text/MorvText.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/Tool.h"
#include "cmn/view/ViewMgr.h"
#include "platform/framework/ChildArrangement.h"
#include "platform/framework/CommandText.h"
#include "platform/framework/DockPanel.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/ToolBar.h"
#include "platform/framework/Frame.h"
#include "platform/framework/Input.h"
#include "platform/framework/Message.h"
#include "platform/graphics/RasterDc.h"
#include "platform/resources/ResourceText.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/cmn/shell/ShellFixtures.h"
#include "tests/platform/qt/QtTestSupport.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/Sch/qt/QtSchematicViewerFixture.h"

namespace qttest {
namespace {

constexpr uint32_t kCommandFit = 32806;
constexpr uint32_t kCommandNextSheet = 33004;
constexpr uint32_t kCommandDesignManager = 32896;

class QtSchematicWindow : public QtSchematicViewerTest {
protected:
    // The view in the grabbed main window against what the raster port draws for it, pixel by
    // pixel; counts the drawn pixels (not the background) on the way. The reference is drawn
    // as the view paints, the tool's marks (a selection's frame) over the design, and whole: no
    // key or button the program takes as held stops it.
    testing::AssertionResult ViewShowsWhatTheRasterPortDraws(int32_t* drawnPixels) {
        AView* view = CurrentView;
        QWidget* widget = WidgetOf(*view);
        QMainWindow* main = WidgetOf<QMainWindow>(*app->GetSchMainFrame());
        const QRect area(widget->mapTo(main, QPoint(0, 0)), widget->size());
        const QImage image = main->grab().toImage().copy(area);

        APort& shown = *view->GetPort();
        const plat::Rect client = view->ClientRect();
        const plat::Colour background = TheDisplayMgr->GetColorEntry(DisplayMgr::kBackgroundEntry);
        test::RasterWindow window(client.Width(), client.Height(), background);
        APort port(&window, APort::kKindWindow);
        shown.CopyMapping(port);
        APort* previous = CurrentPort;
        CurrentPort = &port;
        RedrawAbortHooks* abortHooks = SetRedrawAbortHooks(nullptr);
        Tool* tool = CurrentDesign->GetCurrentTool();
        port.BeginDraw();
        if (tool != nullptr) {
            tool->Suspend();
        }
        port.EraseBackground(port.worldWindow);
        TheViewMgr->Draw(port.worldWindow);
        if (tool != nullptr) {
            tool->Resume();
        }
        port.EndDraw();
        SetRedrawAbortHooks(abortHooks);
        CurrentPort = previous;

        int32_t differing = 0;
        QRect where;
        *drawnPixels = 0;
        for (int32_t y = 0; y < window.dc->Height(); ++y) {
            for (int32_t x = 0; x < window.dc->Width(); ++x) {
                const uint32_t want = window.dc->GetPixel(x, y);
                *drawnPixels += want != background ? 1 : 0;
                if (PixelOf(image, QPoint(x, y)) != want) {
                    ++differing;
                    where |= QRect(x, y, 1, 1);
                }
            }
        }
        if (differing > 0) {
            return testing::AssertionFailure()
                   << differing << " pixels differ, from " << where.left() << ", " << where.top()
                   << " to " << where.right() << ", " << where.bottom();
        }
        return testing::AssertionSuccess();
    }

    // The placed symbol of the reference designator and the number of its sheet.
    std::pair<Symbol*, int32_t> FindSymbol(const std::string& refDes) {
        SheetMgr* sheets = CurrentSchDesign()->GetSheetMgr();
        for (int32_t number = 1; number <= SheetMgr::kMaxSheet; ++number) {
            Sheet* sheet = sheets->GetSheet(number);
            if (sheet == nullptr || sheet->GetLocator() == nullptr) {
                continue;
            }
            Symbol* found = nullptr;
            sheet->GetLocator()->GetTree().ForEachObject([&](DrawObj* object) {
                if (object->GetKind() == ObjKind::kSymbol &&
                    static_cast<Symbol*>(object)->GetRefDes() == refDes) {
                    found = static_cast<Symbol*>(object);
                }
            });
            if (found != nullptr) {
                return {found, number};
            }
        }
        return {nullptr, 0};
    }
};

TEST_F(QtSchematicWindow, ShowsSheetOneAsTheRasterPortDrawsItThenTheNextSheet) {
    ASSERT_TRUE(Started());
    ASSERT_NE(CurrentView, nullptr);
    EXPECT_EQ(CurrentSheetNumber(), 1);
    app->GetSchMainFrame()->Send(plat::kMsgCommand, plat::PackCommand(kCommandFit));
    Settle();
    int32_t drawn = 0;
    EXPECT_TRUE(ViewShowsWhatTheRasterPortDraws(&drawn));
    EXPECT_GT(drawn, 1000);
    app->GetSchMainFrame()->Send(plat::kMsgCommand, plat::PackCommand(kCommandNextSheet));
    Settle();
    EXPECT_EQ(CurrentSheetNumber(), 2);
    EXPECT_TRUE(ViewShowsWhatTheRasterPortDraws(&drawn));
}

// A new user's first look: the view shows every object of sheet 1, and at a scale where the
// drawing can be read (100 mil, a pin's pitch, at least 6 pixels).
TEST_F(QtSchematicWindow, TheFirstViewShowsAllOfSheetOneAtAReadableScale) {
    ASSERT_TRUE(Started());
    ASSERT_NE(CurrentView, nullptr);
    EXPECT_EQ(CurrentSheetNumber(), 1);
    const GenRect& shown = CurrentView->GetPort()->worldWindow;
    const AppRect& extent =
        CurrentSchDesign()->GetSheetMgr()->GetCurrentSheet()->GetLocator()->GetExtent();
    EXPECT_LE(shown.left, extent.left);
    EXPECT_LE(shown.bottom, extent.bottom);
    EXPECT_GE(shown.right, extent.right);
    EXPECT_GE(shown.top, extent.top);
    int32_t pitch = 100 * 2540;
    ASSERT_TRUE(CurrentView->GetPort()->LengthToDeviceX(pitch));
    EXPECT_GE(pitch, 6);
    int32_t drawn = 0;
    EXPECT_TRUE(ViewShowsWhatTheRasterPortDraws(&drawn));
    EXPECT_GT(drawn, 5000);
}

// The design manager bar shown: a dock widget of the main window holding the design's panel,
// its button bar and lists drawn.
TEST_F(QtSchematicWindow, TheDesignManagerPanelShowsDockedInTheMainWindow) {
    ASSERT_TRUE(Started());
    SchMainFrame* frame = app->GetSchMainFrame();
    plat::DockPanel* bar = frame->GetDesignManagerBar();
    ASSERT_NE(bar, nullptr);
    if (!bar->IsVisible()) {
        frame->Send(plat::kMsgCommand, plat::PackCommand(kCommandDesignManager));
    }
    Settle();
    SchDesignManagerView* panel = SchDesignPanels::Find(CurrentSchDesign());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(bar->Content(), panel);
    auto* dock = WidgetOf<QDockWidget>(*bar);
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isVisible());
    QMainWindow* main = WidgetOf<QMainWindow>(*frame);
    EXPECT_NE(main->dockWidgetArea(dock), Qt::NoDockWidgetArea);
    QWidget* shown = WidgetOf(*panel);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(dock->isAncestorOf(shown));
    const QImage image = dock->grab().toImage();
    ASSERT_FALSE(image.isNull());
    std::set<uint32_t> colours;
    for (int32_t y = 0; y < image.height(); y += 3) {
        for (int32_t x = 0; x < image.width(); x += 3) {
            colours.insert(PixelOf(image, QPoint(x, y)));
        }
    }
    // The bar's buttons, the lists' captions and headers: more than a blank panel.
    EXPECT_GT(colours.size(), 2u);
}

// The panel's button bar: its five buttons in their order, each with its picture and tip, the
// dim percentage beside them; a press runs the button's command and the check marks follow.
TEST_F(QtSchematicWindow, TheDesignManagersButtonsShowTheirPicturesAndRunTheirCommands) {
    ASSERT_TRUE(Started());
    SchMainFrame* frame = app->GetSchMainFrame();
    if (!frame->GetDesignManagerBar()->IsVisible()) {
        Command(kCommandDesignManager);
    }
    Settle();
    SchDesignManagerView* panel = SchDesignPanels::Find(CurrentSchDesign());
    ASSERT_NE(panel, nullptr);
    DMVButtonsDialog& buttons = *panel->GetButtonsDialog();
    plat::ToolBar* tools = buttons.GetToolBar();
    ASSERT_NE(tools, nullptr);
    auto* bar = WidgetOf<QToolBar>(*tools);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    // The dim percentage beside the buttons, within the bar's height.
    EXPECT_GE(buttons.GetDimEdit()->GetRect().left, tools->GetRect().right);
    EXPECT_LE(buttons.GetDimEdit()->GetRect().bottom, buttons.ClientRect().bottom);

    std::vector<QAction*> actions;
    for (QAction* action : bar->actions()) {
        if (!action->isSeparator()) {
            actions.push_back(action);
        }
    }
    const uint32_t ids[] = {DMVButtonsDialog::kCmdPartsPage, DMVButtonsDialog::kCmdNetsPage,
                            DMVButtonsDialog::kCmdZoom, DMVButtonsDialog::kCmdHighlight,
                            DMVButtonsDialog::kCmdSelect};
    ASSERT_EQ(actions.size(), std::size(ids));
    std::vector<QImage> pictures;
    for (size_t i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i]->toolTip().toStdString(), plat::CommandTip(ids[i])) << ids[i];
        pictures.push_back(actions[i]->icon().pixmap(16, 15).toImage());
        EXPECT_FALSE(pictures.back().isNull()) << ids[i];
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            EXPECT_NE(pictures[i], pictures[j]) << ids[i] << " and " << ids[j];
        }
    }

    const auto press = [&](size_t index) {
        QTest::mouseClick(bar->widgetForAction(actions[index]), Qt::LeftButton);
        app->OnIdle(0);
        Settle();
    };
    press(1);
    EXPECT_EQ(panel->CurrentPage(), 1);
    EXPECT_TRUE(actions[1]->isChecked());
    EXPECT_FALSE(actions[0]->isChecked());
    press(0);
    EXPECT_EQ(panel->CurrentPage(), 0);
    EXPECT_TRUE(actions[0]->isChecked());
    for (size_t index : {2u, 3u}) {
        const bool before = buttons.IsChecked(ids[index]);
        press(index);
        EXPECT_NE(buttons.IsChecked(ids[index]), before) << ids[index];
        EXPECT_EQ(actions[index]->isChecked(), !before) << ids[index];
    }
}

// Selecting a symbol, its popup menu's Properties, the Pins page, Close, then the design
// manager: the view still shows the whole drawing. The popup opens on the right button's press
// and takes its release, as it does when the user lets go after the menu came up.
TEST_F(QtSchematicWindow, TheDrawingStaysWholeWhenThePopupMenuTakesTheButtonRelease) {
    ASSERT_TRUE(Started());
    const auto [symbol, sheetNumber] = FindSymbol("U1:A");
    ASSERT_NE(symbol, nullptr);
    CurrentSchDesign()->GetSheetMgr()->SetCurrentSheet(sheetNumber, true);
    Settle();
    AView* view = CurrentView;
    QWidget* widget = WidgetOf(*view);
    const AppRect bounds = symbol->GetBounds();
    AppPoint centre((bounds.left + bounds.right) / 2, (bounds.bottom + bounds.top) / 2);
    ASSERT_TRUE(view->GetPort()->WorldToDevice(centre));
    const QPoint at(centre.x, centre.y);
    auto* select = dynamic_cast<SelectTool*>(CurrentSchDesign()->selectTool);
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(select->Select(symbol, nullptr));
    Settle();

    bool pinsShown = false;
    bool closed = false;
    const auto inSheet = [&] {
        QWidget* sheet = QApplication::activeModalWidget();
        auto* tabs = sheet != nullptr ? sheet->findChild<QTabBar*>() : nullptr;
        if (tabs == nullptr) {
            return;
        }
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (tabs->tabText(tab).remove('&') == "Pins") {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
                pinsShown = tabs->currentIndex() == tab;
            }
        }
        QTimer::singleShot(50, [sheet, &closed] {
            for (QPushButton* button : sheet->findChildren<QPushButton*>()) {
                if (button->isVisible() && button->text() == "Close") {
                    QTest::mouseClick(button, Qt::LeftButton);
                    closed = true;
                }
            }
        });
    };
    bool chosen = false;
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        // The release of the button that opened the menu, where it opened.
        QTest::mouseRelease(menu, Qt::RightButton, {},
                            menu->mapFromGlobal(widget->mapToGlobal(at)));
        for (QAction* action : menu->actions()) {
            if (action->text().remove('&') == "Properties...") {
                QTimer::singleShot(50, inSheet);
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
                return;
            }
        }
    });
    QTest::mousePress(widget, Qt::RightButton, {}, at);
    Settle();
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(pinsShown);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(plat::IsAsyncKeyDown(plat::kKeyRightButton));
    app->GetSchMainFrame()->Send(plat::kMsgCommand, plat::PackCommand(kCommandDesignManager));
    Settle();
    ASSERT_TRUE(app->GetSchMainFrame()->GetDesignManagerBar()->IsVisible());
    int32_t drawn = 0;
    EXPECT_TRUE(ViewShowsWhatTheRasterPortDraws(&drawn));
    EXPECT_GT(drawn, 1000);
}

// Window > New Window: a second child window on the same design, each view keeping the sheet it
// shows; closing one leaves the design open in the other.
TEST_F(QtSchematicWindow, ANewWindowShowsTheDesignAgainAndEachViewKeepsItsSheet) {
    ASSERT_TRUE(Started());
    AView* first = CurrentView;
    auto* area = qobject_cast<QMdiArea*>(MainWindow()->centralWidget());
    ASSERT_NE(area, nullptr);
    Command(plat::kCommandWindowNew);
    ASSERT_EQ(area->subWindowList().size(), 2);
    AView* second = CurrentView;
    ASSERT_NE(second, first);
    EXPECT_EQ(second->GetDocument(), first->GetDocument());
    EXPECT_EQ(app->CountDocuments(), 1u);
    Command(kCommandNextSheet);
    EXPECT_EQ(CurrentSheetNumber(), 2);

    // Back in the first window its own sheet comes back, and the second's on return there.
    first->GetFrame()->ActivateFrame(-1);
    Settle();
    EXPECT_EQ(CurrentView, first);
    EXPECT_EQ(CurrentSheetNumber(), 1);
    second->GetFrame()->ActivateFrame(-1);
    Settle();
    EXPECT_EQ(CurrentSheetNumber(), 2);

    WidgetOf<QMdiSubWindow>(*second->GetFrame())->close();
    Settle();
    EXPECT_EQ(app->CountDocuments(), 1u);
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(CurrentView, first);
    EXPECT_EQ(boxes_.Count(), 0u);
}

// A double click on a symbol or a wire in the window opens that object's property sheet.
TEST_F(QtSchematicWindow, ADoubleClickOpensThePropertySheetOfTheObjectUnderIt) {
    ASSERT_TRUE(Started());
    Frame().Show(plat::kShowMaximized);
    Command(kCommandFit);
    const Locator* index = CurrentSchDesign()->GetSheetMgr()->GetCurrentSheet()->GetLocator();
    for (const int32_t kind : {ObjKind::kSymbol, ObjKind::kWire}) {
        SCOPED_TRACE(kind);
        // The largest of its kind, so that its middle shows nothing else.
        const DrawObj* found = nullptr;
        const auto area = [](const DrawObj* obj) {
            const AppRect& b = obj->GetBounds();
            return (int64_t{b.right} - b.left) * (int64_t{b.top} - b.bottom);
        };
        index->GetTree().ForEachObject([&](DrawObj* obj) {
            if (obj->GetKind() == kind && (found == nullptr || area(obj) > area(found))) {
                found = obj;
            }
        });
        ASSERT_NE(found, nullptr);
        const AppRect& box = found->GetBounds();
        AppPoint at((box.left + box.right) / 2, (box.bottom + box.top) / 2);
        // A wire's bounds hold its net's name too: its middle is between its ends.
        if (kind == ObjKind::kWire) {
            const auto* wire = static_cast<const Line*>(found);
            at = AppPoint((wire->StartPoint().x + wire->EndPoint().x) / 2,
                          (wire->StartPoint().y + wire->EndPoint().y) / 2);
        }
        CurrentView->GetPort()->WorldToDevice(at);
        std::string shown;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && shown.empty()) {
                shown = modal->windowTitle().toStdString();
                modal->close();
            }
        });
        poll.start();
        // What a window system gives for a double click: press, release, then the second
        // press and the double click, and the release.
        QWidget* view = WidgetOf(*CurrentView);
        const QPoint point(at.x, at.y);
        const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
            QMouseEvent event(type, point, view->mapToGlobal(point), Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(view, &event);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        Settle();
        poll.stop();
        // The sheet of the object the double click picked, which is the one under the pointer.
        auto* tool = dynamic_cast<SelectTool*>(CurrentSchDesign()->selectTool);
        ASSERT_NE(tool, nullptr);
        ASSERT_EQ(tool->GetSelectedCount(), 1);
        const int32_t picked = tool->GetSelection().ToVector().front()->GetKind();
        const std::map<int32_t, std::string> titles = {{ObjKind::kSymbol, "Symbol Properties"},
                                                       {ObjKind::kWire, "Wire Properties"},
                                                       {ObjKind::kPort, "Port Properties"}};
        ASSERT_EQ(titles.count(picked), 1u) << picked;
        EXPECT_EQ(shown, titles.at(picked));
    }
    EXPECT_EQ(boxes_.Count(), 0u);
}

}  // namespace
}  // namespace qttest
