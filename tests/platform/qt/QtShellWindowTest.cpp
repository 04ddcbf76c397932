// A small viewer on the shell's bases, in real windows: the main window with the board
// viewer's menus, a status bar and the prompt bar, a design's child window whose view draws the
// design, input that reaches the framework as it does from a user, and a dialog from the
// board viewer's resource module.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "cmn/shell/APromptBar.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/StatusLine.h"
#include "cmn/view/PcbOptionsGridsDlg.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/StatusBar.h"
#include "platform/graphics/RasterDc.h"
#include "platform/qt/QtMenus.h"
#include "tests/cmn/shell/ShellFixtures.h"
#include "tests/platform/qt/QtTestSupport.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

// The red channel sits in the low byte, so this value is the red of the box; pixels read back are
// compared in the same form.
constexpr plat::Colour kBoxColour = 0x0000FF;
// 25400000 units over 10 000 mil gives 2540 units to a mil, hence 100000 to a millimetre. The
// product with the largest factor used here, kSide * 11, is 279400000 and still fits in int32_t.
constexpr int32_t kSide = 25400000;  // the shell design's workspace, 10 000 mil square
constexpr uint32_t kPromptBarId = 59500;

// The shell's design that a file opens with one red box in the middle of its workspace.
class BoxDesign : public test::ShellDesign {
public:
    BoxDesign() { gridMngr->Init(true); }
    // The base opens the document first; if it refuses, no box is added and the failure is passed
    // on.
    bool OnOpenDocument(const std::string& path) override {
        if (!test::ShellDesign::OnOpenDocument(path)) {
            return false;
        }
        // The box runs from 40% to 60% of the side on both axes, 10160000 to 15240000, so points
        // at 45% and 55% fall inside it and a point at 10% falls on the background.
        auto* box = new test::PaintedBox(kSide * 2 / 5, kSide * 2 / 5, kSide * 3 / 5, kSide * 3 / 5,
                                         kBoxColour);
        // The layer number set on the box and the layer whose locator takes it must agree.
        box->SetLayer(0);
        layerMgr->GetLayer(0)->GetLocator()->Insert(box);
        return true;
    }
};

// Members are built in the order they are declared and destroyed in reverse, so the resource
// module is there before the application, the frame and the bars, and outlasts them.
class QtShellWindowTest : public qttest::QtTest {
protected:
    QtShellWindowTest() {
        plat::SetScreenSize(1280, 1024);
        // The old globals are kept and the fixture's own managers put in their place before the
        // template, the frame or the document is made, so that everything built below finds these
        // managers.
        previousDisplay_ = TheDisplayMgr;
        previousViewMgr_ = TheViewMgr;
        previousConfig_ = GetConfigMgr();
        TheDisplayMgr = &display;
        TheViewMgr = &viewMgr;
        SetConfigMgr(&config);
        display.SetColorEntry(DisplayMgr::kBackgroundEntry, 0x000000);
        // The template has to be registered before the file is opened. It is also what makes the
        // cast of the opened document to BoxDesign valid.
        app.AddDocTemplate(
            AMultiDocTemplate::Make<BoxDesign, test::ShellChildFrame, test::ShellView>(
                kDocumentIconId));
        frame = std::make_unique<test::ShellMainFrame>();
        EXPECT_TRUE(frame->Create(nullptr, {20, 20, 920, 720}, false));
        app.SetMainFrame(frame.get());
        EXPECT_TRUE(status.CreateStatusBar(*frame));
        status.SetPanes({{0, -1, "Ready"}, {0, 90, "X 100.0"}, {0, 90, "Y 250.0"}});
        EXPECT_TRUE(prompt.Create(*frame, kPromptBarId));
        prompt.SetPrompt("Pick the centre", false);
        // The window is shown only once its status bar and prompt bar exist and hold their texts.
        frame->Show(plat::kShowNormal);
        design = static_cast<BoxDesign*>(app.OpenDocumentFile("/designs/board.pcb"));
        Settle();
        app.OnIdle(0);
        // The view's mapping from world to device is changed after the document has opened and
        // settled; the tests work out their points only after that.
        TheViewMgr->FirstFit();
        Settle();
    }
    // Documents go first, then the frame that held their windows. The globals are put back last in
    // the body, because the managers they point at are members and are destroyed as soon as it
    // ends.
    ~QtShellWindowTest() override {
        app.CloseAllDocuments();
        frame.reset();
        test::ResetShellGlobals();
        TheDisplayMgr = previousDisplay_;
        TheViewMgr = previousViewMgr_;
        SetConfigMgr(previousConfig_);
    }

    QMainWindow* MainWindow() { return WidgetOf<QMainWindow>(*frame); }
    // Needs an open design with at least one view, so neither this nor the helpers built on it may
    // be called once design is null.
    test::ShellView* View() { return static_cast<test::ShellView*>(design->Views().front()); }
    QWidget* ViewWidget() { return WidgetOf(*View()); }
    // Where a world point of the design lies in the view's widget.
    QPoint InView(int32_t x, int32_t y) {
        // WorldToDevice converts the point in place. The result holds for the present zoom only
        // and must be worked out anew after the view changes.
        AppPoint p(x, y);
        EXPECT_TRUE(View()->GetPort()->WorldToDevice(p));
        return QPoint(p.x, p.y);
    }

    test::ScopedBuiltResourceModule resources{"Brasca"};
    test::ScopedSettingsFile settings;
    DisplayMgr display;
    test::LayerWalkViewMgr viewMgr;
    ConfigMgr config;
    test::ShellApp app;
    std::unique_ptr<test::ShellMainFrame> frame;
    plat::StatusBar status;
    APromptBar prompt;
    // Not owned: the document template holds its documents, and closing the child window ends this
    // one.
    BoxDesign* design = nullptr;

private:
    DisplayMgr* previousDisplay_;
    ViewMgr* previousViewMgr_;
    ConfigMgr* previousConfig_;
};

TEST_F(QtShellWindowTest, TheMainWindowShowsMenusPanesTheChildsTitleAndTheDrawnDesign) {
    ASSERT_NE(design, nullptr);
    QMainWindow* main = MainWindow();
    ASSERT_NE(main, nullptr);
    const QImage image = main->grab().toImage();
    ASSERT_FALSE(image.isNull());

    // The view shows what the raster port drew: the box, and the background around it (off the
    // middle, where the view's cross-hair lines run).
    const plat::RasterDc* surface = backend->SurfaceOf(View()->Id());
    ASSERT_NE(surface, nullptr);
    // Off the middle by a twentieth of the side on each axis: 11430000 across and 13970000 up or
    // down the other axis, both within the box's 10160000 to 15240000.
    const QPoint centre = InView(kSide * 9 / 20, kSide * 11 / 20);
    const QPoint outside = InView(kSide / 10, kSide / 10);
    // Both pairs must have the same type for the braced list to be deduced, which is why the zero
    // carries its u suffix.
    for (const auto& [at, colour] :
         {std::pair{centre, kBoxColour}, std::pair{outside, 0x000000u}}) {
        EXPECT_EQ(surface->GetPixel(at.x(), at.y()), colour);
        // The surface is indexed in the view's own coordinates, but the image is of the whole main
        // window, so the point is mapped to that window first.
        EXPECT_EQ(qttest::PixelOf(image, ViewWidget()->mapTo(main, at)), colour)
            << at.x() << "," << at.y();
    }

    QStringList menus;
    for (QAction* action : main->menuBar()->actions()) {
        menus.append(action->text());
    }
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&View", "&Route", "Re&ports", "&Tools",
                                  "&Options", "&Window", "&Help"}));
    const QList<QAction*> file = main->menuBar()->actions().at(0)->menu()->actions();
    ASSERT_GE(file.size(), 2);
    // Qt shows the part after the tab as the shortcut column. This checks the label alone; the key
    // itself is tried in the input test.
    EXPECT_EQ(file.at(1)->text(), "&Open...\tCtrl+O");

    QStringList panes;
    for (QLabel* label : main->statusBar()->findChildren<QLabel*>()) {
        panes.append(label->text());
    }
    // The list is compared whole, so an extra label in the bar or a changed order fails as well as
    // a wrong text.
    EXPECT_EQ(panes, (QStringList{"Ready", "X 100.0", "Y 250.0"}));
    auto* promptBar = WidgetOf<QStatusBar>(prompt);
    ASSERT_NE(promptBar, nullptr);
    // Both bars are QStatusBar widgets, so the prompt bar must be shown to be a second one and not
    // the window's own.
    EXPECT_NE(promptBar, main->statusBar());
    EXPECT_TRUE(promptBar->isVisible());
    EXPECT_EQ(promptBar->findChild<QLabel*>()->text(), "Pick the centre");

    auto* area = qobject_cast<QMdiArea*>(main->centralWidget());
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->activeSubWindow(), nullptr);
    // The title is the last part of the opened path, /designs/board.pcb.
    EXPECT_EQ(area->activeSubWindow()->windowTitle(), "board.pcb");
}

TEST_F(QtShellWindowTest, TheStatusLineIsABarOfItsTemplatesControlsAndShowsItsPaintedLamps) {
    Environment environment;
    // The global points at a local object, so it is cleared at the end of the test, after the line
    // is destroyed.
    TheEnvironment = &environment;
    StatusLine line;
    ASSERT_TRUE(
        line.Create(*frame, StatusLine::kTemplateId, plat::DockSide::Bottom, 32830, "", 0, false));
    line.SetRecorderState(StatusLine::kRecorderRecording);
    line.Refresh();
    Settle();

    auto* bar = WidgetOf<QToolBar>(line);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(MainWindow()->toolBarArea(bar), Qt::BottomToolBarArea);
    const plat::DialogTemplate& layout = *resources.Module().FindDialog(StatusLine::kTemplateId);
    for (const plat::ControlTemplate& control : layout.controls) {
        // Controls are looked up by id below, so those with id 0 are passed over.
        if (control.id == 0) {
            continue;
        }
        const plat::Control& shownControl = *line.GetControl(control.id);
        QWidget* widget = WidgetOf(shownControl);
        ASSERT_NE(widget, nullptr) << control.id;
        EXPECT_TRUE(bar->isAncestorOf(widget)) << control.id;
        EXPECT_EQ(widget->geometry(), qttest::ShownRect(shownControl)) << control.id;
    }
    // The lamp shows what the status line painted on it.
    QWidget* lamp = WidgetOf(*line.GetControl(StatusLine::kRecordLampId));
    const plat::RasterDc* painted =
        backend->SurfaceOf(line.GetControl(StatusLine::kRecordLampId)->Id());
    ASSERT_NE(painted, nullptr);
    const QPoint middle(lamp->width() / 2, lamp->height() / 2);
    EXPECT_EQ(painted->GetPixel(middle.x(), middle.y()), 0x0000FFu);
    // The lamp is grabbed by itself, so the same point serves for the surface and the image with
    // no mapping.
    EXPECT_EQ(qttest::PixelOf(lamp->grab().toImage(), middle), 0x0000FFu);
    line.Destroy();
    TheEnvironment = nullptr;
}

TEST_F(QtShellWindowTest, RealInputReachesTheFramework) {
    std::vector<std::string> log;
    frame->MapCommand(test::kCommandAbout, [&log] { log.push_back("about"); });
    frame->MapCommand(test::kCommandOpen, [&log] { log.push_back("open"); });
    app.OnIdle(0);
    Settle();
    QMainWindow* main = MainWindow();

    // A click on the Help menu's item.
    QMenuBar* bar = main->menuBar();
    QAction* help = bar->actions().last();
    // Menu entries are actions, not widgets, so the click goes to the bar at the centre of the
    // entry's rectangle.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(help).center());
    QMenu* menu = help->menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* about = nullptr;
    for (QAction* item : menu->actions()) {
        // The item is found by its command, not its text, so a reworded label does not break the
        // test.
        if (plat::QtMenuShow::CommandOf(item) == test::kCommandAbout) {
            about = item;
        }
    }
    ASSERT_NE(about, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(about).center());
    Settle();
    // Ctrl+O of the resource module's shortcut table, typed into the view.
    QTest::keyClick(ViewWidget(), Qt::Key_O, Qt::ControlModifier);
    Settle();
    // Comparing the whole log proves that each command ran exactly once and in this order.
    EXPECT_EQ(log, (std::vector<std::string>{"about", "open"}));

    // Ctrl and the wheel over the view zoom in where the pointer is.
    const int32_t widthBefore =
        View()->GetPort()->worldWindow.right - View()->GetPort()->worldWindow.left;
    const QPoint at = InView(kSide / 2, kSide / 2);
    QTest::mouseMove(ViewWidget(), at);
    // An angle delta of 120 is one notch of a common wheel, turned away from the user.
    QWheelEvent wheel(at, ViewWidget()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(ViewWidget(), &wheel);
    Settle();
    const int32_t widthAfter =
        View()->GetPort()->worldWindow.right - View()->GetPort()->worldWindow.left;
    // A narrower world window across the same widget means a larger scale.
    EXPECT_LT(widthAfter, widthBefore);

    // Closing the child window closes its document (and the frame makes a new empty one).
    BoxDesign* closing = design;
    QMdiSubWindow* sub = WidgetOf<QMdiSubWindow>(*View()->GetFrame());
    ASSERT_NE(sub, nullptr);
    sub->close();
    Settle();
    for (const auto& d : app.DocTemplates().front()->Documents()) {
        EXPECT_NE(d.get(), closing);
    }
    auto* area = qobject_cast<QMdiArea*>(main->centralWidget());
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_NE(area->subWindowList().front(), sub);
    design = nullptr;
}

TEST_F(QtShellWindowTest, AResourceDialogShowsItsControlsAndTypedTextReachesItsCode) {
    using Dlg = PcbOptionsGridsDlg;
    GridMngr& grids = *design->gridMngr;
    Dlg dialog(&grids, true, true);
    bool looked = false;
    // RunModal blocks, so the checks are queued beforehand and run inside the dialog's own loop.
    // The click on OK at their end is what lets RunModal return.
    QTimer::singleShot(0, [&] {
        looked = true;
        auto* shown = WidgetOf<QDialog>(dialog);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isModal());
        EXPECT_EQ(shown->windowTitle(), "Grids");
        const plat::DialogTemplate& layout = *dialog.Template();
        for (const plat::ControlTemplate& control : layout.controls) {
            if (control.id == 0) {
                continue;
            }
            const plat::Control& shownControl = *dialog.GetControl(control.id);
            EXPECT_EQ(shownControl.GetRect(), dialog.Units().ToPixels(control.rect));
            EXPECT_EQ(WidgetOf(shownControl)->geometry(), qttest::ShownRect(shownControl))
                << control.id;
        }
        // The states the dialog's code set.
        const bool absolute = grids.IsAbsoluteMode();
        EXPECT_EQ(WidgetOf<QRadioButton>(*dialog.GetControl(Dlg::kAbsoluteId))->isChecked(),
                  absolute);
        EXPECT_EQ(WidgetOf<QRadioButton>(*dialog.GetControl(Dlg::kRelativeId))->isChecked(),
                  !absolute);
        EXPECT_EQ(WidgetOf<QListWidget>(*dialog.GetControl(Dlg::kGridListId))->count(),
                  dialog.GetControlAs<plat::ListBox>(Dlg::kGridListId)->Count());
        auto* x = WidgetOf<QLineEdit>(*dialog.GetControl(Dlg::kOriginXId));
        auto* y = WidgetOf<QLineEdit>(*dialog.GetControl(Dlg::kOriginYId));
        ASSERT_TRUE(x->isEnabled());
        for (auto [field, text] : {std::pair{x, "12"}, std::pair{y, "0.5mm"}}) {
            field->setFocus();
            // Selecting the old text makes the typed keys replace it instead of adding to it.
            field->selectAll();
            QTest::keyClicks(field, text);
        }
        QTest::mouseClick(WidgetOf<QPushButton>(*dialog.GetControl(plat::kIdOk)), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.RunModal(), plat::kIdOk);
    // Without this the test could pass with none of the checks in the timer's callback having run.
    EXPECT_TRUE(looked);
    // A bare 12 is read as mils, 12 * 2540 = 30480 units, while 0.5mm names its own unit and gives
    // 0.5 * 100000 = 50000.
    EXPECT_EQ(grids.GetRelativeOrigin(), AppPoint(12 * 2540, 50000));
    Settle();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
