// The board view's object tip in the real window: the pointer moved onto a component's pad and
// resting there shows the pad, its component and its net in Qt's tooltip.
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/view/Brasca.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "tests/Pcb/qt/QtBoardViewerFixture.h"

namespace qttest {
namespace {

using QtBoardTips = QtBoardViewerTest;

// The board view showed no tips.
TEST_F(QtBoardTips, APadUnderTheRestingPointerIsNamedInQtsTooltip) {
    ASSERT_TRUE(Started());
    PcbDesign* design = CurrentPcbDesign();
    auto* view = dynamic_cast<Brasca*>(View());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(design->GetPcbLayerMgr()->SetCurrentLayer(PcbLayerMgr::kTop));
    // A top-side component's pad that the view names at its pixel.
    PadVia* pad = nullptr;
    QPoint at;
    LocIter patterns(design->GetPcbLayerMgr()->GetLayer(PcbLayerMgr::kMultiLayer)->GetLocator());
    for (DrawObj* o = patterns.StartAll(); o != nullptr && pad == nullptr; o = patterns.Next()) {
        auto* pattern = dynamic_cast<Pattern*>(o);
        if (pattern == nullptr || (pattern->GetFlipped() & 3) != 0) {
            continue;
        }
        for (PadVia* candidate : pattern->Pads()) {
            AppPoint p = candidate->location;
            if (pad != nullptr || !ViewWindow().ContainsPoint(p) ||
                !view->GetPort()->WorldToDevice(p)) {
                continue;
            }
            AppPoint back = p;
            if (view->GetPort()->DeviceToWorld(back) && view->FindTipObject(back) == candidate) {
                pad = candidate;
                at = QPoint(p.x, p.y);
            }
        }
    }
    ASSERT_NE(pad, nullptr);
    Net* net = pad->GetNetIndex() > 0 ? design->netMgr->GetNet(pad->GetNetIndex()) : nullptr;
    const std::string expected =
        pad->ownerPattern->GetRefDes().value_or(pad->ownerPattern->GetNameString()) + "-" +
        std::to_string(pad->padNumber) + ", " +
        (net != nullptr ? "Net " + net->GetNameString() : std::string("no net"));

    QWidget* surface = ViewWidget();
    QTest::mouseMove(surface, at);
    Settle();
    QHelpEvent rest(QEvent::ToolTip, at, surface->mapToGlobal(at));
    QApplication::sendEvent(surface, &rest);
    Settle();
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), expected);
}

}  // namespace
}  // namespace qttest
