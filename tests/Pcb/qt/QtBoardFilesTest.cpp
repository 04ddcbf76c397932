// Files in the real window: the recent-file list in the File menu opens a design again and
// comes back at the next start; files dropped from a file manager open, wherever they land.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "Pcb/document/PcbDesign.h"
#include "platform/framework/RecentFileList.h"
#include "platform/qt/QtMenus.h"
#include "tests/Pcb/qt/QtBoardViewerFixture.h"

namespace qttest {
namespace {

// Lies in the same folder as the example board, so the two paths differ only in the file name.
std::filesystem::path RoutingBoard() {
    return ExampleBoard().parent_path() / "routing.pcb";
}

class QtBoardFiles : public QtBoardViewerTest {
protected:
    // The File menu's recent-file items, as the window shows them.
    std::vector<std::string> RecentItems() {
        // The menu is read only after an idle update and the events it causes, so a file opened or
        // closed just before is taken into account.
        app->OnIdle(0);
        Settle();
        std::vector<std::string> texts;
        QMenu* file = MainWindow()->menuBar()->actions().at(0)->menu();
        for (QAction* action : file->actions()) {
            const uint32_t id = plat::QtMenuShow::CommandOf(action);
            // Ten command ids in a row belong to recent files, kCommandRecentFile + 0 to + 9; the
            // File menu's other items fall outside and are skipped.
            if (id >= plat::kCommandRecentFile && id < plat::kCommandRecentFile + 10) {
                // A disabled item gets a leading "-", so "-&1 path" does not equal what Item gives
                // and a greyed entry fails the comparison.
                texts.push_back((action->isEnabled() ? "" : "-") + action->text().toStdString());
            }
        }
        return texts;
    }
    // Clicks a File menu item as a user does.
    void ClickFileItem(uint32_t command) {
        QMenuBar* bar = MainWindow()->menuBar();
        QAction* title = bar->actions().at(0);
        // The titles in a menu bar are actions, not widgets, so the click goes to the bar at the
        // middle of the title's rectangle.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QMenu* menu = title->menu();
        // A failed assertion here leaves only this helper; the calling test runs on and fails at
        // its own checks.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        for (QAction* item : menu->actions()) {
            if (plat::QtMenuShow::CommandOf(item) == command) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                Settle();
                // Returning at the first match keeps the click single and skips the failure below,
                // which is reached only if no item has the command.
                return;
            }
        }
        ADD_FAILURE() << "no item " << command;
    }
    // Paths come in the template's own document order, so a document closed and opened again is
    // expected last.
    std::vector<std::string> OpenPaths() {
        std::vector<std::string> paths;
        for (const auto& document : app->DocTemplates().front()->Documents()) {
            paths.push_back(document->GetPathName());
        }
        return paths;
    }
    // The menu text keeps its mnemonic mark: number 1 and path /a/b.pcb give "&1 /a/b.pcb".
    static std::string Item(int number, const std::filesystem::path& path) {
        return "&" + std::to_string(number) + " " + path.string();
    }
};

TEST_F(QtBoardFiles, TheRecentFilesReopenFromTheFileMenuAndComeBackAtTheNextStart) {
    ASSERT_TRUE(Started());
    EXPECT_EQ(RecentItems(), (std::vector<std::string>{Item(1, ExampleBoard())}));
    ASSERT_NE(app->OpenDocumentFile(RoutingBoard().string()), nullptr);
    EXPECT_EQ(RecentItems(), (std::vector<std::string>{Item(1, RoutingBoard()),
                                                       Item(2, ExampleBoard())}));

    // The example closed, its item opens it again and moves it to the top.
    for (const auto& document : app->DocTemplates().front()->Documents()) {
        // The loop stops right after the close and takes no further step through a document list
        // that has just changed.
        if (document->GetPathName() == ExampleBoard().string()) {
            document->OnCloseDocument();
            break;
        }
    }
    Settle();
    ASSERT_EQ(OpenPaths(), (std::vector<std::string>{RoutingBoard().string()}));
    // Ids count from 0 and labels from 1: with routing.pcb first and the example second, + 1 is
    // the item labelled "&2".
    ClickFileItem(plat::kCommandRecentFile + 1);
    EXPECT_EQ(OpenPaths(),
              (std::vector<std::string>{RoutingBoard().string(), ExampleBoard().string()}));
    EXPECT_EQ(RecentItems(), (std::vector<std::string>{Item(1, ExampleBoard()),
                                                       Item(2, RoutingBoard())}));

    // The next start shows the same list.
    app->CloseAllDocuments();
    // The old application must exit and be destroyed before the shell globals are reset and a new
    // one is built; the list has to survive all of this.
    app->ExitInstance(0);
    app.reset();
    Settle();
    test::ResetShellGlobals();
    // The settings folder is what the new application is given to start from, and InitInstance
    // gets no file to open, so the two entries must come from what was saved.
    app = std::make_unique<PcbApp>(folders_.Folder("settings").string());
    ASSERT_EQ(app->InitInstance({}), 1);
    EXPECT_EQ(RecentItems(), (std::vector<std::string>{Item(1, ExampleBoard()),
                                                       Item(2, RoutingBoard())}));
}

TEST_F(QtBoardFiles, AFileDroppedOnTheWindowOpensWhereverItLands) {
    ASSERT_TRUE(Started());
    QMimeData files;
    // Both rounds share this mime data, and the events only point to it, so it is declared outside
    // the loop.
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(RoutingBoard().string()))});
    // Over the board view, which takes only components itself, and over the main window.
    for (QWidget* target : {ViewWidget(), static_cast<QWidget*>(MainWindow())}) {
        // Taken anew in each round, because the first round's document stays open: the same file
        // dropped again must add another document, n to n + 1 and then n + 2.
        const size_t before = app->CountDocuments();
        QWidget* receiver = target;
        // sendEvent delivers straight to the widget it is given, so the climb to a widget that
        // accepts drops is done by hand. Some widget on the way up must accept them, as the loop
        // has no other end.
        while (!receiver->acceptDrops()) {
            receiver = receiver->parentWidget();
        }
        const QPoint at = receiver->mapFrom(target, target->rect().center());
        // As in a real drag, the enter event comes before the drop and must be accepted as a copy,
        // the only action offered.
        QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &enter);
        EXPECT_TRUE(enter.isAccepted());
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
        QDropEvent drop(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &drop);
        EXPECT_TRUE(drop.isAccepted());
        Settle();
        app->OnIdle(0);
        Settle();
        EXPECT_EQ(app->CountDocuments(), before + 1);
        ASSERT_NE(Area()->activeSubWindow(), nullptr);
        // Just the start of the title is compared, so text after the file name does not matter.
        EXPECT_EQ(Area()->activeSubWindow()->windowTitle().startsWith("routing.pcb"), true);
    }
}

}  // namespace
}  // namespace qttest
