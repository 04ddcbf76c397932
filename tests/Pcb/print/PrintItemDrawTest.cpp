// What a print item draws of the objects of all layers and of a printed layer: each kind under
// the item's switches, the forced drawing of hidden glue points that puts their state back,
// the shown ones of the output dialog's temporary item, and a drill drawing's layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/GluPoint.h"
#include "Pcb/objects/LineKeep.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "Pcb/objects/PickPoint.h"
#include "Pcb/objects/PolyCut.h"
#include "Pcb/objects/TestPoint.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/print/PrintItem.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using boardtest::Mil;

// The object as it is, whose drawing only notes its label.
template <class Base>
class Noted : public Base {
public:
    // The arguments after the label go to Base's own constructor, so the object is a real one of
    // its kind and the print manager sorts it by kind, layer and visibility as usual.
    template <class... Args>
    Noted(std::vector<std::string>* drawn, std::string label, Args&&... args)
        : Base(std::forward<Args>(args)...), drawn_(drawn), label_(std::move(label)) {}
    // Visibility is read at the moment of drawing, not when the object is built. A hidden object
    // drawn without being forced would leave "hidden glue hidden", one shown for the draw leaves
    // "hidden glue", so the label tells which of the two happened.
    void Draw(int32_t, int32_t) override {
        drawn_->push_back(label_ + (this->GetVisibility() == DrawObj::kHidden ? " hidden" : ""));
    }

private:
    // Borrowed from the fixture, which clears and reads the list around each draw.
    std::vector<std::string>* drawn_;
    std::string label_;
};

class PrintItemDrawTest : public testing::Test {
protected:
    // One object for each switch the first test turns, each with its own label. Insertion goes
    // through Place because gtest's ASSERT macros need a void function and cannot stand in a
    // constructor.
    PrintItemDrawTest() {
        const AppPoint at(Mil(1000), Mil(1000));
        Place(new Noted<PcbFromTo>(&drawn, "from-to"), PcbLayerMgr::kMultiLayer);
        Place(new Noted<GluePoint>(&drawn, "glue", at), PcbLayerMgr::kMultiLayer);
        auto* hiddenGlue = new Noted<GluePoint>(&drawn, "hidden glue", at);
        hiddenGlue->SetVisibility(DrawObj::kHidden);
        Place(hiddenGlue, PcbLayerMgr::kMultiLayer);
        hiddenGlue_ = hiddenGlue;
        Place(new Noted<PickPoint>(&drawn, "pick", at), PcbLayerMgr::kMultiLayer);
        // Two keepouts, one for all layers and one on a printed layer: they are reached by
        // different passes, and the keepout switch has to cover both.
        Place(new Noted<LineKeepout>(&drawn, "keepout 0", at, AppPoint(Mil(1200), Mil(1000))),
              PcbLayerMgr::kMultiLayer);
        Place(new Noted<LineKeepout>(&drawn, "keepout", at, AppPoint(Mil(1200), Mil(1000))),
              PcbLayerMgr::kTopSilk);
        auto* cutout = new Noted<PolyCutout>(&drawn, "cutout");
        AppPoly box;
        box.SetRectCorners(at, AppPoint(Mil(1200), Mil(1200)));
        cutout->SetPolygon(box, false);
        Place(cutout, PcbLayerMgr::kTopSilk);
        Place(new Noted<TestPoint>(&drawn, "test point", at), PcbLayerMgr::kTopSilk);
        // The silk line and the top trace have no switch and print in each ordinary case. They
        // part only in the drill drawing, where the signal layer's trace drops out and the silk
        // line stays.
        auto* line = new Noted<Line>(&drawn, "line", Mil(10), Line::kPenContinuous);
        line->SetPoints(at, AppPoint(Mil(1500), Mil(1000)), Mil(10));
        Place(line, PcbLayerMgr::kTopSilk);
        auto* trace = new Noted<Line>(&drawn, "trace", Mil(10), Line::kPenContinuous);
        trace->SetPoints(at, AppPoint(Mil(1500), Mil(1100)), Mil(10));
        Place(trace, PcbLayerMgr::kTop);
    }
    // The same layer number goes into the object and picks the locator, so the two cannot
    // disagree. Bounds are computed before the insert, so a shape must have its points or polygon
    // by the time it is placed.
    void Place(DrawObj* obj, int32_t layer) {
        obj->SetLayer(static_cast<int16_t>(layer));
        obj->UpdateBounds();
        ASSERT_TRUE(board.Layer(layer).GetLocator()->Insert(obj));
    }
    // The labels the item draws over the whole work area.
    std::vector<std::string> Draw(PrintItem& item) {
        // Cleared on each call, so a table test can draw many times on one board and count each
        // draw by itself. The labels come back in drawing order, and the pattern test relies on
        // that.
        drawn.clear();
        const AppRect& area = board.Layers().GetWorkspace();
        board.design.GetPrintMgr()->DrawItem(GenRect(area.left, area.bottom, area.right, area.top),
                                             nullptr, item, nullptr, false);
        return drawn;
    }

    boardtest::Board board;
    // Declared after the board because it holds the address of the board's design: it is built
    // after the board and gone before it.
    test::ScopedCurrentContext context{nullptr, nullptr, &board.design};
    std::vector<std::string> drawn;
    // Kept so that the test can look at the object's state after the draw, when the label no
    // longer tells it.
    DrawObj* hiddenGlue_ = nullptr;
};

// All cases run on the same board with a new item each, so a state left changed by one draw would
// show in the next.
TEST_F(PrintItemDrawTest, EachKindPrintsUnderItsSwitch) {
    using Strings = std::vector<std::string>;
    const struct {
        const char* what;
        std::vector<int32_t> flags;
        uint8_t cutouts, glue, pick;
        // Goes to the manager's tempItemIndex: -1 means that there is no temporary item, 0 is used
        // for the one case that has it.
        int32_t tempItem;
        Strings drawn;
    } cases[] = {
        {"plain", {}, 0, 0, 0, -1, {"line", "trace"}},
        {"connections", {PrintItem::kConnections}, 0, 0, 0, -1, {"from-to", "line", "trace"}},
        {"keepouts", {PrintItem::kKeepouts}, 0, 0, 0, -1, {"keepout 0", "keepout", "line", "trace"}},
        {"cutouts", {}, 1, 0, 0, -1, {"cutout", "line", "trace"}},
        {"test points", {PrintItem::kTestPoints}, 0, 0, 0, -1, {"line", "test point", "trace"}},
        // Forced: the hidden one prints as shown.
        {"glue points", {}, 0, 1, 0, -1, {"glue", "hidden glue", "line", "trace"}},
        {"pick points", {}, 0, 0, 1, -1, {"line", "pick", "trace"}},
        // The output dialog's temporary item: what is shown prints without its switch.
        {"temporary item", {}, 0, 0, 0, 0, {"glue", "line", "pick", "test point", "trace"}},
        // A drill drawing: no layer 0 pass and only the non-signal layers.
        {"drill drawing", {PrintItem::kDrillDrawing, PrintItem::kConnections}, 0, 1, 0, -1, {"line"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrintItem item;
        ASSERT_TRUE(item.AllocateFlags());
        // The multi-layer is not in this list. What lies on it, such as the from-to, is drawn by
        // the separate pass for objects of all layers, the one a drill drawing leaves out.
        item.SetLayerList({PcbLayerMgr::kTopSilk, PcbLayerMgr::kTop});
        for (const int32_t flag : c.flags) {
            item.SetFlag(flag, true);
        }
        // These three are plain members of the item and not option bits, so they have their own
        // columns in the table.
        item.printCutouts = c.cutouts;
        item.printGluePoints = c.glue;
        item.printPickPoints = c.pick;
        // The index belongs to the manager, which outlives the item of one case; it is therefore
        // set on every pass and put back after the loop.
        board.design.GetPrintMgr()->tempItemIndex = c.tempItem;
        Strings got = Draw(item);
        // Both lists are sorted because this test is about what is drawn and not in which order.
        // An object drawn twice still fails, as the lists then differ in length.
        std::sort(got.begin(), got.end());
        Strings want = c.drawn;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        // Checked in every case, above all after the forced draw, which has to show the point for
        // the drawing and hide it again.
        EXPECT_EQ(hiddenGlue_->GetVisibility(), DrawObj::kHidden);
    }
    board.design.GetPrintMgr()->tempItemIndex = -1;
}

// Pads and vias are collected once per page: free ones by their switches, a pattern's pads with
// the pads, and its vias only when pads are not printed (they print with the pattern's pads).
TEST_F(PrintItemDrawTest, PadsAndViasAreCollectedByTheirSwitches) {
    const AppPoint at(Mil(2000), Mil(2000));
    // Plain pads and vias serve here: they are collected and not drawn, and the test knows them by
    // their addresses.
    auto* freePad = new PadVia(ObjKind::kPad, 0, at, 1);
    auto* freeVia = new PadVia(ObjKind::kVia, 0, AppPoint(Mil(2100), Mil(2000)), 0);
    Place(freePad, PcbLayerMgr::kMultiLayer);
    Place(freeVia, PcbLayerMgr::kMultiLayer);
    auto* pattern = new Pattern(int16_t{0});
    // Comes before any part is added to the pattern, here and in the next test.
    pattern->EnsureCurrentGraphics();
    auto* patternPad = new PadVia(ObjKind::kPad, 0, AppPoint(Mil(2200), Mil(2000)), 1);
    auto* patternVia = new PadVia(ObjKind::kVia, 0, AppPoint(Mil(2300), Mil(2000)), 0);
    ASSERT_TRUE(pattern->AddPad(patternPad));
    ASSERT_TRUE(pattern->AddItem(patternVia));
    // Placed only when its parts are in, so that the bounds computed by Place can take them into
    // account.
    Place(pattern, PcbLayerMgr::kMultiLayer);
    // With both switches on, three of the four objects are collected: patternVia, present in the
    // row for vias alone, is missing.
    const struct {
        bool pads;
        bool vias;
        std::vector<PadVia*> collected;
    } cases[] = {
        {false, false, {}},
        {true, false, {freePad, patternPad}},
        {false, true, {freeVia, patternVia}},
        {true, true, {freePad, freeVia, patternPad}},
    };
    for (const auto& c : cases) {
        // Reads as two digits, pads then vias: "01" is the case with vias only.
        SCOPED_TRACE(std::to_string(c.pads) + std::to_string(c.vias));
        PrintItem item;
        ASSERT_TRUE(item.AllocateFlags());
        item.SetFlag(PrintItem::kPads, c.pads);
        item.SetFlag(PrintItem::kVias, c.vias);
        std::vector<PadVia*> got;
        const AppRect& area = board.Layers().GetWorkspace();
        board.design.GetPrintMgr()->CollectPadsAndVias(
            GenRect(area.left, area.bottom, area.right, area.top), item, got);
        // Sorting by address gives both lists the same order, whatever it is. A pad collected
        // twice would still fail by the length.
        std::sort(got.begin(), got.end());
        std::vector<PadVia*> want = c.collected;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
}

// A pattern's parts print on each printed layer they lie on, once, and on no other; the layers
// print in the item's order.
TEST_F(PrintItemDrawTest, PatternPartsPrintOnTheirOwnLayers) {
    auto addPattern = [&](const std::string& name, const std::vector<int32_t>& layers, int32_t x) {
        auto* pattern = new Pattern(int16_t{0});
        pattern->EnsureCurrentGraphics();
        for (const int32_t layer : layers) {
            // Any layer but the top one gets the ending " silk", the bottom one too. If the part
            // of "c" were printed, it would come out as "c silk", pass the filter below and break
            // the count of three.
            auto* part =
                new Noted<Line>(&drawn, name + (layer == PcbLayerMgr::kTop ? " top" : " silk"),
                                Mil(10), Line::kPenContinuous);
            part->SetPoints(AppPoint(x, Mil(3000)), AppPoint(x + Mil(100), Mil(3000)), Mil(10));
            // The part keeps its own layer while the pattern is placed on the multi-layer, so only
            // the part's layer can decide where it prints.
            part->SetLayer(static_cast<int16_t>(layer));
            part->UpdateBounds();
            ASSERT_TRUE(pattern->AddItem(part));
        }
        Place(pattern, PcbLayerMgr::kMultiLayer);
    };
    addPattern("a", {PcbLayerMgr::kTop, PcbLayerMgr::kTopSilk}, Mil(3000));
    addPattern("b", {PcbLayerMgr::kTopSilk}, Mil(5000));
    addPattern("c", {PcbLayerMgr::kBottom}, Mil(7000));
    PrintItem item;
    ASSERT_TRUE(item.AllocateFlags());
    // Silk stands before top, the order in which the labels are expected.
    item.SetLayerList({PcbLayerMgr::kTopSilk, PcbLayerMgr::kTop});
    std::vector<std::string> got;
    for (const std::string& label : Draw(item)) {
        // Keeps labels of one letter and a space, such as "a silk". The "line" and "trace" of the
        // fixture are drawn too and fall out here, as their second character is a letter.
        if (label.size() > 2 && label[1] == ' ') {
            got.push_back(label);
        }
    }
    // Stops the test when there are fewer labels, since the partial sort below needs at least two.
    ASSERT_EQ(got.size(), 3u);
    // Only the two silk parts are sorted, as their order within one layer is open. "a top" must
    // already be third, which proves that the silk layer was finished first.
    std::sort(got.begin(), got.begin() + 2);
    EXPECT_EQ(got, (std::vector<std::string>{"a silk", "b silk", "a top"}));
}

}  // namespace
