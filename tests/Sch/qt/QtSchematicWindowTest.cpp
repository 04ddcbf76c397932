// The schematic viewer in its real window on the bundled example schematic: the grabbed main
// window shows sheet 1 as the raster port draws it, fitted and after a step to the next sheet,
// the design manager panel docked in it, a second window on the design, and the property sheet
// a double click opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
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
#include "Sch/designmgr/SchDesignManagerView.h"
#include "Sch/designmgr/SchDesignPanels.h"
#include "Sch/document/SchDesign.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/select/SelTool.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/FontFndr.h"
#include "cmn/text/MorvText.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/ViewMgr.h"
#include "platform/framework/ChildArrangement.h"
#include "platform/framework/DockPanel.h"
#include "platform/framework/Frame.h"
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
    // pixel; counts the drawn pixels (not the background) on the way.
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
        port.BeginDraw();
        TheViewMgr->Draw(port.worldWindow);
        port.EndDraw();
        CurrentPort = previous;

        int32_t differing = 0;
        *drawnPixels = 0;
        for (int32_t y = 0; y < window.dc->Height(); ++y) {
            for (int32_t x = 0; x < window.dc->Width(); ++x) {
                const uint32_t want = window.dc->GetPixel(x, y);
                *drawnPixels += want != background ? 1 : 0;
                differing += PixelOf(image, QPoint(x, y)) != want ? 1 : 0;
            }
        }
        if (differing > 0) {
            return testing::AssertionFailure() << differing << " pixels differ";
        }
        return testing::AssertionSuccess();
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
