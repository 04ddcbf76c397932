// A design manager list in a docking panel of a real main window: the panel is a dock widget
// beside the child area, the list's rows show in its tree in natural order, a click on a
// column title re-sorts them, and the grabbed dock shows the list.
#include <QDockWidget>
#include <QHeaderView>
#include <QMainWindow>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/designmgr/DMVListControl.h"
#include "platform/framework/Application.h"
#include "platform/framework/DockPanel.h"
#include "platform/framework/Frame.h"
#include "tests/platform/qt/QtTestSupport.h"

namespace {

// A design whose only manager is its observers, which the list joins.
class ObservedDesign : public Design {
public:
    ObservedDesign() { observerMgr = &observers_; }
    ~ObservedDesign() override { observerMgr = nullptr; }

private:
    ObserverMgr observers_;
};

class FixedList : public DMVListControl {
public:
    void LoadRows() override { rows = {{"R10", "10K"}, {"C3", "1U"}, {"R2", "1U"}, {"R1", "10K"}}; }
    ColumnDefs GetColumnDefs() override { return {{"RefDes", 80}, {"Value", 60}}; }
    void SetColumnDefs(const ColumnDefs&) override {}
    std::vector<std::string> GetAllColumnTitles() override { return {"RefDes", "Value"}; }
    int32_t GetKeyColumn() override { return 0; }
};

class QtDesignManagerListTest : public qttest::QtTest {
protected:
    QtDesignManagerListTest() {
        plat::SetScreenSize(1280, 1024);
        EXPECT_TRUE(frame.Create(nullptr, {40, 30, 840, 630}, true));
        app.SetMainFrame(&frame);
    }
    ~QtDesignManagerListTest() override {
        frame.Destroy();
        app.SetMainFrame(nullptr);
    }

    static QStringList Column(QTreeWidget* tree, int column) {
        QStringList texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            texts.append(tree->topLevelItem(i)->text(column));
        }
        return texts;
    }

    plat::Application app;
    plat::MainFrame frame;
    ObservedDesign design;
};

TEST_F(QtDesignManagerListTest, TheDockedListShowsItsRowsSortedAndAColumnClickReSortsThem) {
    plat::DockPanel panel;
    ASSERT_TRUE(panel.CreateBar(frame, plat::DockSide::Left, 220));
    panel.SetText("Design Manager");
    FixedList list;
    ASSERT_TRUE(list.CreateList(&panel, {0, 0, 220, 300}));
    panel.SetContent(&list);
    list.Attach(&design, nullptr);
    Settle();

    auto* dock = WidgetOf<QDockWidget>(panel);
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(WidgetOf<QMainWindow>(frame)->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    QTreeWidget* tree = dock->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_EQ(tree->headerItem()->text(0), "RefDes");
    EXPECT_EQ(tree->headerItem()->text(1), "Value");
    EXPECT_EQ(Column(tree, 0), (QStringList{"C3", "R1", "R2", "R10"}));

    // By value, ties in key order; the title clicked again turns the order round.
    QHeaderView* header = tree->header();
    const QPoint value(header->sectionViewportPosition(1) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, value);
    Settle();
    EXPECT_EQ(Column(tree, 0), (QStringList{"C3", "R2", "R1", "R10"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, value);
    Settle();
    EXPECT_EQ(Column(tree, 0), (QStringList{"R10", "R1", "R2", "C3"}));

    const QImage shown = dock->grab().toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_GT(shown.width(), 50);
    EXPECT_TRUE(dock->isAncestorOf(tree));
}

}  // namespace
