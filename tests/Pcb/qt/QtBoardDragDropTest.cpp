// Components dragged onto the board view in the real window: the drag's data travels as Qt
// mime data under "application/x-rzp-components", and a drag that enters the view's widget
// makes the components the board selection, moving with the mouse.
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QMimeData>
#include <set>
#include <string>
#include <vector>

#include "Pcb/designmgr/DMVComponentDrag.h"
#include "Pcb/designmgr/DMVComponentsList.h"
#include "Pcb/designmgr/DesignPanels.h"
#include "Pcb/designmgr/DesignManagerView.h"
#include "Pcb/document/PcbDesign.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "platform/qt/QtDragDrop.h"
#include "tests/Pcb/qt/QtBoardViewerFixture.h"

namespace qttest {
namespace {

using QtBoardDragDrop = QtBoardViewerTest;

TEST_F(QtBoardDragDrop, ComponentsDraggedIntoTheViewWidgetBecomeTheMovingSelection) {
    ASSERT_TRUE(Started());
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    DMVComponentsList& components = *DesignPanels::Find(design)->GetComponentsList();
    // The test reads rows 0 and 1 below, so a list with fewer than two rows ends it here.
    ASSERT_GE(components.GetRowCount(), 2);
    // The row keys double as component names: the same strings go into the payload and later into
    // FindComponent.
    const std::vector<std::string> names = {components.KeyOf(0), components.KeyOf(1)};
    const std::vector<uint8_t> payload = WriteComponentDragPayload(names);
    plat::DataObject data;
    data.SetData(ComponentsDragFormat(), payload);
    // The events below hold only a raw pointer to this mime data, so it has to stay alive until
    // the last of them is sent.
    const std::unique_ptr<QMimeData> mime = plat::MimeDataOf(data);
    ASSERT_TRUE(mime->hasFormat("application/x-rzp-components"));
    const QByteArray carried = mime->data("application/x-rzp-components");
    // QByteArray holds plain chars; building a byte vector from it turns a char of -128 back into
    // 128, so the payload compares byte for byte.
    EXPECT_EQ(std::vector<uint8_t>(carried.begin(), carried.end()), payload);

    QWidget* widget = ViewWidget();
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->acceptDrops());
    // No drop follows: entering the widget must by itself select the components and start the
    // move.
    QDragEnterEvent enter(widget->rect().center(), Qt::CopyAction | Qt::MoveAction, mime.get(),
                          Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    SelectTool* tool = SelectToolOf(design);
    const std::vector<DrawObj*> selected = tool->GetSelection().ToVector();
    // Compared as sets, since the order in which the tool holds the two components does not
    // matter.
    EXPECT_EQ(std::set<DrawObj*>(selected.begin(), selected.end()),
              (std::set<DrawObj*>{design->netMgr->FindComponent(names[0].c_str()),
                                  design->netMgr->FindComponent(names[1].c_str())}));
    EXPECT_EQ(tool->GetState(), SelectTool::kDragging);
    // The flag sits on the list's own drop source, so the enter event has to reach back to the
    // list where the drag began.
    EXPECT_TRUE(components.GetDropSource()->cancelDrag);
    QDragLeaveEvent leave;
    QApplication::sendEvent(widget, &leave);
    Settle();
}

}  // namespace
}  // namespace qttest
