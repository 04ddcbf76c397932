// The schematic view: the information tip's object search and texts, the cursor shapes it
// takes and cycles through, the zoom window refused while a tool is busy, the rectangle table
// of the sheets it leaves, and two views of one design that keep their own sheets.
#include "Sch/view/Selvane.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/Tool.h"
#include "tests/Sch/fixtures/SchViewScene.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/SchSheetBuilder.h"

namespace {

using schview::Scene;
using test::SchSheetBuilder;

AppPoint Mil(int32_t x, int32_t y) {
    return SchSheetBuilder::Mil(x, y);
}

std::string Tip(const Selvane& view, const DrawObj& object) {
    return view.BuildTipText(object);
}

TEST(SelvaneTip, TextsNameTheObjectItsNetOrItsComponent) {
    Scene scene;
    Selvane* view = scene.OpenView();
    SchSheetBuilder build;
    // Filed with the nets they carry, as a reader files them: none for the loose ones.
    build.SetDerivation(false);
    const int32_t clk = SchSheetBuilder::NetId("CLK");
    ASSERT_GT(clk, 0);
    Wire* loose = build.WireFrom(Mil(100, 100), Mil(400, 100));
    Wire* onNet = build.WireFrom(Mil(100, 300), Mil(400, 300), 0, clk);
    SchNetlistHooks& nets = GetSchNetlistHooks();
    const int32_t data = nets.NextBusNetNumber();
    ASSERT_TRUE(nets.AddBusNet(data, "DATA"));
    Wire* named = build.Bus(Mil(100, 700), Mil(900, 700), data);
    // A bus of no bus net is never filed; its tip is read all the same.
    build.SetFiling(false);
    std::unique_ptr<Wire> bus(build.Bus(Mil(100, 500), Mil(900, 500)));
    build.SetFiling(true);
    Symbol* resistor = build.Resistor("R1", Mil(2000, 2000));
    std::vector<Symbol*> gate = build.Gate("U1", Mil(4000, 4000));
    ASSERT_NE(loose, nullptr);
    ASSERT_NE(onNet, nullptr);
    ASSERT_NE(bus, nullptr);
    ASSERT_NE(named, nullptr);
    ASSERT_NE(resistor, nullptr);
    ASSERT_EQ(gate.size(), 4u);
    resistor->SetValue("10k");
    Symbol* second = build.Resistor("R2", Mil(2000, 3000));
    ASSERT_NE(second, nullptr);
    Pin* onNetPin = second->Pins()[1];
    onNetPin->SetNetIndex(clk);
    Line line(25400, 0);

    struct Case {
        const char* what;
        const DrawObj* object;
        std::string text;
    };
    const Case cases[] = {
        {"a wire in no net", loose, "Wire, no net"},
        {"a wire of a net", onNet, "Net CLK, net wire"},
        {"a bus without a name", bus.get(), "Bus without a name"},
        {"a bus of a bus net", named, "Bus DATA"},
        {"a one-part symbol with a value", resistor, "R1, type PART, value 10k"},
        {"the second part of a gate", gate[1], "U1:B, type PART"},
        {"a pin of a one-part symbol", resistor->Pins()[0], "R1-1, label 1"},
        {"a pin of the second part", gate[1]->Pins()[0], "U1:B-4, label A"},
        {"a pin of a net", onNetPin, "R2-2, net CLK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.object, nullptr);
        EXPECT_EQ(Tip(*view, *c.object), c.text);
    }
    // A line names its width in the display unit, then its net.
    const std::string lineTip = Tip(*view, line);
    EXPECT_EQ(lineTip.rfind("Line ", 0), 0u) << lineTip;
    EXPECT_NE(lineTip.find(", no net"), std::string::npos) << lineTip;
    EXPECT_NE(lineTip.find("10"), std::string::npos) << lineTip;
}

TEST(SelvaneTip, ASymbolWhoseComponentIsMissingShowsItsNameAlone) {
    Scene scene;
    Selvane* view = scene.OpenView();
    SchSheetBuilder build;
    std::vector<Symbol*> gate = build.Gate("U7", Mil(1000, 1000));
    ASSERT_EQ(gate.size(), 4u);
    Symbol* orphan = gate[2];
    orphan->SetComponentId(999);
    ASSERT_EQ(orphan->GetComponent(), nullptr);
    // Without a component there is no part numbering to read: the suffix goes too.
    EXPECT_EQ(Tip(*view, *orphan), "U7");
}

TEST(SelvaneTip, TheObjectUnderAPointIsAWireABusOrAMemberOfASymbol) {
    Scene scene;
    Selvane* view = scene.OpenView();
    SchSheetBuilder build;
    Symbol* resistor = build.Resistor("R1", Mil(1000, 1000));
    // A wire that passes through the symbol's bounds well away from its pins.
    Wire* under = build.WireFrom(Mil(1500, 900), Mil(1500, 1100));
    Wire* elsewhere = build.WireFrom(Mil(5000, 5000), Mil(6000, 5000));
    ASSERT_TRUE(resistor && under && elsewhere);
    scene.viewMgr.ZoomToRect(GenRect(0, 0, Mil(8000, 0).x, Mil(0, 4000).y));

    EXPECT_EQ(view->FindObjectAt(Mil(1100, 1000)), resistor->Pins()[0]);
    // Inside the symbol's bounds but on none of its members: the search goes on.
    EXPECT_EQ(view->FindObjectAt(Mil(1500, 1050)), under);
    EXPECT_EQ(view->FindObjectAt(Mil(5500, 5000)), elsewhere);
    EXPECT_EQ(view->FindObjectAt(Mil(7000, 3000)), nullptr);

    // Objects of other sheets are not under any point of this one.
    scene.AddSheet(2, "Two");
    ASSERT_TRUE(scene.Sheets().SetCurrentSheet(2, false));
    EXPECT_EQ(view->FindObjectAt(Mil(5500, 5000)), nullptr);
}

TEST(SelvaneTip, ShowsOnlyWhenSwitchedOnAndNoToolIsBusy) {
    Scene scene;
    Selvane* view = scene.OpenView();
    SchSheetBuilder build;
    Wire* wire = build.WireFrom(Mil(1000, 1000), Mil(3000, 1000));
    ASSERT_NE(wire, nullptr);
    scene.viewMgr.ZoomToRect(GenRect(0, 0, Mil(4000, 0).x, Mil(0, 2000).y));
    AppPoint device = Mil(2000, 1000);
    ASSERT_TRUE(view->GetPort()->WorldToDevice(device));
    const auto move = [&] {
        view->Send(plat::kMsgMouseMove, 0, plat::PackPoint(device.x, device.y));
    };

    move();
    EXPECT_TRUE(view->IsTipActive());
    EXPECT_EQ(view->GetTipObject(), wire);

    Tool* tool = scene.doc.design->GetCurrentTool();
    ASSERT_NE(tool, nullptr);
    tool->SetState(3);
    move();
    EXPECT_FALSE(view->IsTipActive());
    EXPECT_EQ(view->GetTipObject(), nullptr);
    tool->SetState(0);

    scene.display.objectTips = 0;
    move();
    EXPECT_FALSE(view->IsTipActive());
    EXPECT_EQ(view->GetTipObject(), nullptr);
}

TEST(Selvane, TheStoredCursorShapeIsTakenInItsPlainForm) {
    // A tool's passing shape (a zoom pick, a band) as another view of its design opens.
    const std::pair<int32_t, int32_t> shapes[] = {{0, 0}, {1, 1},  {6, 6}, {7, 7}, {9, 0},
                                                  {10, 6}, {11, 7}, {8, 0}, {14, 0}, {2, 0}};
    for (const auto& [stored, taken] : shapes) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(Selvane::NormalisedCursorShape(stored), taken);
    }
    test::AssertRecorder asserts;
    EXPECT_EQ(Selvane::NormalisedCursorShape(12), 0);
    EXPECT_EQ(asserts.Count(), 1u);

    Scene scene;
    scene.doc.design->cursorShape = 10;
    scene.OpenView();
    EXPECT_EQ(scene.doc.design->cursorShape, 6);
}

TEST(Selvane, TheCursorShapeCyclesArrowSmallCrossLargeCross) {
    Scene scene;
    Selvane* view = scene.OpenView();
    std::vector<int32_t> seen{GetCursorShape()};
    for (int i = 0; i < 3; ++i) {
        view->ExecuteCommand(33031);
        seen.push_back(GetCursorShape());
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 6, 7, 0}));
    // Other shapes are left as they are.
    SetCursorShape(1, view);
    view->ExecuteCommand(33031);
    EXPECT_EQ(GetCursorShape(), 1);
}

TEST(Selvane, TheZoomWindowIsRefusedWhileTheToolIsBusy) {
    Scene scene;
    Selvane* view = scene.OpenView();
    Tool* tool = scene.doc.design->GetCurrentTool();
    ASSERT_NE(tool, nullptr);
    for (int32_t state : {1, 3, 7, 12}) {
        SCOPED_TRACE(state);
        tool->SetState(state);
        view->ExecuteCommand(32812);
        EXPECT_EQ(view->pendingPick, nullptr);
    }
    tool->SetState(0);
    view->ExecuteCommand(32812);
    EXPECT_NE(view->pendingPick, nullptr);
    ASSERT_FALSE(scene.shell.prompts.empty());
}

TEST(Selvane, TheSheetRectangleTableHoldsSheetNumbersUpTo999Only) {
    Scene scene;
    Selvane* view = scene.OpenView();
    const AppRect rect(AppRect::kCorners, 10, 20, 30, 40);
    EXPECT_TRUE(view->GetSheetRect(5).IsZero());
    EXPECT_TRUE(view->SetSheetRect(999, rect));
    EXPECT_EQ(view->GetSheetRect(999).right, 30);
    EXPECT_TRUE(view->GetSheetRect(998).IsZero());
    for (int32_t number : {-1, 1000, 2000000000}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(view->SetSheetRect(number, rect));
        EXPECT_TRUE(view->GetSheetRect(number).IsZero());
    }
}

TEST(Selvane, TwoViewsOfOneDesignKeepTheirOwnSheets) {
    Scene scene;
    scene.AddSheet(2, "Two");
    scene.AddSheet(3, "Three");
    Selvane* first = scene.OpenView();
    Selvane* second = scene.OpenView();
    ASSERT_TRUE(scene.Sheets().SetCurrentSheet(3, true));
    EXPECT_EQ(second->GetShownSheet(), 3);

    scene.Activate(first);
    EXPECT_EQ(scene.Sheets().GetCurrentLayerNumber(), 1);
    EXPECT_EQ(first->GetShownSheet(), 1);
    ASSERT_TRUE(scene.Sheets().SetCurrentSheet(2, true));

    scene.Activate(second);
    EXPECT_EQ(scene.Sheets().GetCurrentLayerNumber(), 3);
    EXPECT_TRUE(scene.Sheets().GetSheet(3)->IsVisible());
    EXPECT_FALSE(scene.Sheets().GetSheet(2)->IsVisible());
    scene.Activate(first);
    EXPECT_EQ(scene.Sheets().GetCurrentLayerNumber(), 2);
}

}  // namespace
