// The schematic view's information tip in the real window: the pointer moved onto a wire and
// resting there shows the wire's net in Qt's tooltip.
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <string>

#include "Sch/document/SchDesign.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Wire.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "Sch/view/Selvane.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/APort.h"
#include "tests/Sch/qt/QtSchematicViewerFixture.h"

namespace qttest {
namespace {

using QtSchematicTips = QtSchematicViewerTest;

// The schematic view's tip was built and never shown.
TEST_F(QtSchematicTips, AWireUnderTheRestingPointerIsNamedInQtsTooltip) {
    ASSERT_TRUE(Started());
    auto* view = dynamic_cast<Selvane*>(CurrentView);
    ASSERT_NE(view, nullptr);
    Sheet* sheet = CurrentSchDesign()->GetSheetMgr()->GetCurrentSheet();
    Wire* wire = nullptr;
    QPoint at;
    LocIter all(sheet->GetLocator());
    for (DrawObj* o = all.StartAll(); o != nullptr && wire == nullptr; o = all.Next()) {
        // A net index below 1 is passed over, since the expected tip is built from the wire's net
        // name.
        if (o->GetKind() != ObjKind::kWire || o->GetNetIndex() < 1) {
            continue;
        }
        auto* candidate = static_cast<Wire*>(o);
        const AppPoint a = candidate->StartPoint();
        const AppPoint b = candidate->EndPoint();
        // Ends at (0, 0) and (300, 100) give (150, 50).
        AppPoint p((a.x + b.x) / 2, (a.y + b.y) / 2);
        // The window test needs world coordinates, so it comes first: WorldToDevice overwrites p
        // with the pixel position.
        if (!view->GetPort()->worldWindow.ContainsPoint(p) || !view->GetPort()->WorldToDevice(p)) {
            continue;
        }
        // Converted back in a copy, because p must stay in pixels for the mouse position. Picking
        // at the rounded pixel's world point rejects a wire whose middle yields another object or
        // none.
        AppPoint back = p;
        if (view->GetPort()->DeviceToWorld(back) && view->FindObjectAt(back) == candidate) {
            wire = candidate;
            at = QPoint(p.x, p.y);
        }
    }
    ASSERT_NE(wire, nullptr);
    std::string net;
    GetSchNetlistHooks().GetNetName(wire->GetNetIndex(), net);
    // The leading word comes from the resources, one string for power nets and another for the
    // rest.
    const std::string kind =
        LoadResString(GetSchNetlistHooks().IsPowerNet(wire->GetNetIndex()) ? 14435 : 14436);

    QWidget* surface = WidgetOf(*view);
    QTest::mouseMove(surface, at);
    Settle();
    // Sent directly, the help event does not depend on Qt's hover delay running out.
    QHelpEvent rest(QEvent::ToolTip, at, surface->mapToGlobal(at));
    QApplication::sendEvent(surface, &rest);
    Settle();
    ASSERT_TRUE(QToolTip::isVisible());
    // For a net named CLK the text must end in " CLK, net wire".
    EXPECT_EQ(QToolTip::text().toStdString(), kind + " " + net + ", net wire");
}

}  // namespace
}  // namespace qttest
