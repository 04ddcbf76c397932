// The board viewer's dialogs as a user meets them in the window, opened from their commands on
// the bundled example board: each titled from the resource module as its command names it, its
// pictures and colour cells painted, its lists headed only where a header means something; and
// the enabling that leads to them.
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <set>

#include "Pcb/options/OptionsDisplayPropertySheet.h"
#include "Pcb/options/OptionsGenPage.h"
#include "Pcb/select/SelectionMaskDlg.h"
#include "Pcb/select/SelectionMaskPages.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/rulesdialogs/AddToNetDialog.h"
#include "cmn/shell/AboutDialog.h"
#include "tests/Pcb/qt/QtBoardViewerFixture.h"

namespace qttest {
namespace {

constexpr uint32_t kCommandDisplay = 32881;
constexpr uint32_t kCommandUnrouteNet = 32984;
constexpr uint32_t kCommandSelectionMask = 32878;
constexpr uint32_t kCommandAbout = 32927;
constexpr uint32_t kCommandRooms = 32812;

// The colours of a widget as it shows on the screen.
std::set<uint32_t> ColoursShown(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    std::set<uint32_t> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(PixelOf(image, QPoint(x, y)));
        }
    }
    return colours;
}

class QtBoardDialogs : public QtBoardViewerTest {
protected:
    // The dialog's Cancel (or OK) pressed as a user would.
    void Press(plat::Window& dialog, uint32_t id) {
        auto* control = dynamic_cast<plat::Dialog&>(dialog).GetControl(id);
        ASSERT_NE(control, nullptr) << id;
        QTest::mouseClick(WidgetOf<QPushButton>(*control), Qt::LeftButton);
    }
    void Run(uint32_t command) {
        Frame().Send(plat::kMsgCommand, plat::PackCommand(command));
        Settle();
    }
};

// The sheet was titled by the command's placeholder name "Command32881", and its colour cells
// and the buttons' swatches never painted: a control that paints itself was never asked to.
TEST_F(QtBoardDialogs, DisplayOptionsIsTitledAndPaintsItsColourCells) {
    ASSERT_TRUE(Started());
    WhenShown<OptionsDisplayPropertySheet> shown([&](OptionsDisplayPropertySheet& sheet,
                                                     QWidget& widget) {
        EXPECT_EQ(widget.windowTitle(), "Display Options");
        Settle();
        Settle();
        OptionsGenPage& page = sheet.ColourPage();
        plat::Control* grid = page.GetControl(OptionsGenPage::kGrid);
        ASSERT_NE(grid, nullptr);
        // Cells of several colours, framed: far more than a plain ground.
        EXPECT_GE(ColoursShown(*WidgetOf(*grid)).size(), 4u);
        const OptionsGenPage::Single& single = OptionsGenPage::kSingles.front();
        plat::Control* swatch = page.GetControl(single.cell);
        ASSERT_NE(swatch, nullptr);
        EXPECT_GE(ColoursShown(*WidgetOf(*swatch)).size(), 2u);
        Press(sheet, plat::kIdCancel);
    });
    Run(kCommandDisplay);
    EXPECT_TRUE(shown.ran);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The net to unroute was asked for under the selection tool's title "Add to Net".
TEST_F(QtBoardDialogs, UnrouteNetAsksForTheNetUnderItsOwnTitle) {
    ASSERT_TRUE(Started());
    WhenShown<AddToNetDialog> shown([&](AddToNetDialog& dialog, QWidget& widget) {
        EXPECT_EQ(widget.windowTitle(), "Unroute Net");
        Press(dialog, plat::kIdCancel);
    });
    Run(kCommandUnrouteNet);
    EXPECT_TRUE(shown.ran);
}

// The layer list of both pages showed the placeholder header "Dummy" over its one column.
TEST_F(QtBoardDialogs, TheSelectionMasksLayerListsShowNoPlaceholderHeader) {
    ASSERT_TRUE(Started());
    WhenShown<SelectionMaskDlg> shown([&](SelectionMaskDlg& sheet, QWidget&) {
        Settle();
        for (plat::Dialog* page : {static_cast<plat::Dialog*>(&sheet.BlockPage()),
                                   static_cast<plat::Dialog*>(&sheet.SinglePage())}) {
            for (uint32_t id : {1001u, 1090u}) {
                if (plat::Control* list = page->GetControl(id)) {
                    auto* tree = WidgetOf<QTreeWidget>(*list);
                    ASSERT_NE(tree, nullptr) << id;
                    EXPECT_TRUE(tree->isHeaderHidden()) << id;
                    EXPECT_GT(tree->topLevelItemCount(), 0) << id;
                }
            }
        }
        Press(sheet, plat::kIdCancel);
    });
    Run(kCommandSelectionMask);
    EXPECT_TRUE(shown.ran);
}

// The about box's picture never painted: an empty band over the texts.
TEST_F(QtBoardDialogs, TheAboutBoxShowsItsPictureAboveItsTexts) {
    ASSERT_TRUE(Started());
    WhenShown<AboutDialog> shown([&](AboutDialog& about, QWidget&) {
        Settle();
        Settle();
        plat::Control* picture = about.GetControl(AboutDialog::kPicture);
        ASSERT_NE(picture, nullptr);
        EXPECT_GE(ColoursShown(*WidgetOf(*picture)).size(), 8u);
        Press(about, plat::kIdOk);
    });
    Run(kCommandAbout);
    EXPECT_TRUE(shown.ran);
}

// The board's room, read from the binary file, never reached the room manager: Tools > Rooms
// stayed greyed on a board that has one.
TEST_F(QtBoardDialogs, ToolsRoomsIsEnabledOnABoardThatHasARoom) {
    ASSERT_TRUE(Started());
    ASSERT_NE(CurrentDesign->roomMgr, nullptr);
    EXPECT_EQ(CurrentDesign->roomMgr->RoomCount(), 1);
    EXPECT_TRUE(Frame().IsCommandEnabled(kCommandRooms));
}

}  // namespace
}  // namespace qttest
