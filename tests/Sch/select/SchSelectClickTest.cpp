// The schematic selection tool under the mouse in a schematic view of a headless main frame: a
// click selects a symbol, which is drawn selected on the view's raster; its properties show and
// Cancel keeps the design as it was; a band takes what the sheet's index finds in it but the
// kinds the mask leaves out.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Sch/select/SchSelectTool.h"
#include "Sch/select/SchSelectToolHooks.h"
#include "Sch/view/Selvane.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/shell/Environment.h"
#include "cmn/view/APort.h"
#include "platform/graphics/RasterDc.h"
#include "tests/Sch/fixtures/SchViewScene.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/support/SchSheetBuilder.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using test::SchSheetBuilder;

// Puts a Selvane view on a raster and gives the tests the design's own selection tool, so clicks
// go through the real mouse handlers. The helpers then read the drawn result back as pixels. The
// scripted dialogs and boxes are members, so they are in place before the constructor's body opens
// the view.
class ClickScene : public schview::Scene {
public:
    static constexpr int32_t kWidth = 480;
    static constexpr int32_t kHeight = 320;

    // The view draws on a raster.
    ClickScene() : Scene(true) {
        view = AddView<Selvane>(kWidth, kHeight);
        Open(view);
        // The cast gives null when the design's tool is of another type, which is why each test
        // asserts on it before use.
        tool = dynamic_cast<SchSelectTool*>(doc.design->selectTool);
        previousTools_ = SetSchToolHooks(&tools_);
    }
    // The hooks are put back in the destructor's body, which runs before the members are
    // destroyed, so the installed pointer does not outlive tools_.
    ~ClickScene() { SetSchToolHooks(previousTools_); }
    // Shifts local coordinates by 1000 mil both ways: (-500, -500) becomes (500, 500), so small
    // negative positions still land at positive sheet coordinates.
    static AppPoint Mil(int32_t x, int32_t y) { return SchSheetBuilder::Mil(x + 1000, y + 1000); }
    void Click(const AppPoint& at) {
        tool->OnLButtonDown(at, true);
        tool->OnLButtonUp(at, true);
    }

    // Takes the point by value because WorldToDevice converts it in place; after the call x and y
    // are pixels.
    plat::Colour PixelAt(AppPoint at) {
        EXPECT_TRUE(view->GetPort()->WorldToDevice(at));
        return static_cast<plat::RasterDc*>(surfaces.Of(*view))->GetPixel(at.x, at.y);
    }
    // Pixels of the selection colour within the object's bounds on the view's raster.
    int32_t SelectionPixels(const DrawObj& object) {
        AppPoint low(object.GetBounds().left, object.GetBounds().bottom);
        AppPoint high(object.GetBounds().right, object.GetBounds().top);
        EXPECT_TRUE(view->GetPort()->WorldToDevice(low));
        EXPECT_TRUE(view->GetPort()->WorldToDevice(high));
        const auto& raster = *static_cast<plat::RasterDc*>(surfaces.Of(*view));
        int32_t count = 0;
        // World and device axes may run in opposite directions, so each range is ordered by min
        // and max: corners at rows 200 and 120 give rows 120 to 200. Clamping to the raster keeps
        // GetPixel in range, and an object wholly outside it counts 0.
        for (int32_t y = std::max(0, std::min(low.y, high.y));
             y <= std::min(kHeight - 1, std::max(low.y, high.y)); ++y) {
            for (int32_t x = std::max(0, std::min(low.x, high.x));
                 x <= std::min(kWidth - 1, std::max(low.x, high.x)); ++x) {
                count += raster.GetPixel(x, y) == display.SelectionColor() ? 1 : 0;
            }
        }
        return count;
    }

    Selvane* view = nullptr;
    SchSelectTool* tool = nullptr;
    SchSheetBuilder b;
    test::ScriptedDialogs dialogs;
    test::ScriptedMessageBoxes boxes;
    test::ScopedSchEnvironment environment;

private:
    // The objects reach the tool as in the program.
    SchSelectToolHooks tools_;
    SchToolHooks* previousTools_ = nullptr;
};

TEST(SchSelectClick, AClickSelectsASymbolAndItsPropertiesChangeNothing) {
    ClickScene s;
    ASSERT_NE(s.tool, nullptr);
    ASSERT_EQ(s.doc.design->GetCurrentTool(), s.tool);
    Symbol* r1 = s.b.Resistor("R1", ClickScene::Mil(0, 0));
    ASSERT_NE(r1, nullptr);
    // Shows 2000 by 1000 mil around the 1000 mil resistor, so that its pins and body are large
    // enough to be read as pixels.
    s.viewMgr.ZoomToRect(GenRect(ClickScene::Mil(-500, -500).x, ClickScene::Mil(-500, -500).y,
                                 ClickScene::Mil(1500, 500).x, ClickScene::Mil(1500, 500).y));
    const int32_t unselected = s.SelectionPixels(*r1);
    const AppPoint alongPin = ClickScene::Mil(150, 0);
    // Checked before the click as well, so that the same pixel turning to the selection colour
    // afterwards must come from the selection.
    EXPECT_NE(s.PixelAt(alongPin), s.display.SelectionColor());
    s.Click(ClickScene::Mil(500, 0));
    ASSERT_EQ(s.tool->GetSelectedCount(), 1);
    EXPECT_EQ(s.tool->GetSelection().First(), r1);
    EXPECT_TRUE(r1->IsSelected());
    // Drawn selected on the view's raster.
    EXPECT_EQ(s.PixelAt(alongPin), s.display.SelectionColor());
    EXPECT_GT(s.SelectionPixels(*r1), 4 * unselected);

    // The properties only show: Cancel, and the symbol is as it was.
    const std::string before = r1->GetRefDes().value_or("") + r1->GetValue().value_or("");
    const AppRect bounds = r1->GetBounds();
    // The handler has to be set before Properties runs, because the dialog is answered inside that
    // call.
    s.dialogs.OnAny([](plat::Dialog& dialog) { dialog.Click(2); });
    s.tool->Properties();
    EXPECT_GE(s.dialogs.Count(), 1u);
    EXPECT_EQ(r1->GetRefDes().value_or("") + r1->GetValue().value_or(""), before);
    EXPECT_EQ(r1->GetBounds(), bounds);
    EXPECT_EQ(s.doc.design->GetSchNetMgr()->FindSymbol("R1"), r1);
}

TEST(SchSelectClick, ABandTakesWhatTheIndexFindsButMaskedKinds) {
    ClickScene s;
    ASSERT_NE(s.tool, nullptr);
    Symbol* r1 = s.b.Resistor("R1", ClickScene::Mil(0, 0));
    // The wire lies from 1000 to 1500 mil, wholly inside the band drawn below, so just its masked
    // kind can leave it out.
    Wire* wire = s.b.WireFrom(SchSheetBuilder::End(r1, 2), ClickScene::Mil(1500, 0));
    // R2 stands at y 600 while the band ends at 300: it is left out by place, not by kind.
    Symbol* r2 = s.b.Resistor("R2", ClickScene::Mil(0, 600));
    ASSERT_NE(wire, nullptr);
    ASSERT_NE(r2, nullptr);
    s.viewMgr.ZoomToRect(GenRect(ClickScene::Mil(-500, -500).x, ClickScene::Mil(-500, -500).y,
                                 ClickScene::Mil(2500, 1500).x, ClickScene::Mil(2500, 1500).y));
    ASSERT_NE(TheEnvironment, nullptr);
    // Wires are never picked.
    const int32_t wasWire = TheEnvironment->GetBlockMode(SchSelectTool::kWireKind);
    TheEnvironment->SetBlockMode(SchSelectTool::kWireKind, 0);
    const AppPoint from = ClickScene::Mil(-300, -300);
    const AppPoint to = ClickScene::Mil(1800, 300);
    s.tool->OnLButtonDown(from, true);
    // The drag passes through a point between the corners first, so the band has to follow the
    // last position and not the first move.
    s.tool->OnMouseMove(ClickScene::Mil(800, 0), true, 1);
    s.tool->OnMouseMove(to, true, 1);
    s.tool->OnLButtonUp(to, true);
    // The old mode goes back before the checks, so a failed one cannot leave wires masked.
    TheEnvironment->SetBlockMode(SchSelectTool::kWireKind, wasWire);

    // Sets are compared because the order of picking is of no concern here; the expected one comes
    // from the same index query, less the wires.
    std::set<DrawObj*> expected;
    LocIter iter(SchNetMgr::SheetIndex(1));
    const AppRect band(AppRect::kCorners, from.x, from.y, to.x, to.y);
    for (DrawObj* found = iter.StartInside(band); found != nullptr; found = iter.Next()) {
        if (found->GetKind() != SchSelectTool::kWireKind) {
            expected.insert(found);
        }
    }
    const std::vector<DrawObj*> selected = s.tool->GetSelection().ToVector();
    EXPECT_EQ(std::set<DrawObj*>(selected.begin(), selected.end()), expected);
    // Without this the comparison above would also hold for two empty sets.
    EXPECT_TRUE(expected.count(r1) != 0);
    EXPECT_FALSE(wire->IsSelected());
    EXPECT_FALSE(r2->IsSelected());
}

}  // namespace
