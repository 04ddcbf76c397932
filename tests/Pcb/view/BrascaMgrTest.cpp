// The board view manager: the passes and their layer order on a recording port, deferred
// selected and highlighted objects, the abort poll every fifth object, and pads filed off
// the multi-layer.
#include "Pcb/view/BrascaMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cmn/database/Locator.h"
#include "cmn/view/APort.h"
#include "tests/Pcb/view/BoardViewScene.h"
#include "tests/support/AssertRecorder.h"

namespace {

using boardtest::Board;
using boardtest::Mil;
using boardview::Scene;
using boardview::TracedBox;

AppRect Box(double x, double y) {
    return AppRect(AppRect::kCorners, Mil(x), Mil(y), Mil(x + 100), Mil(y + 100));
}

// Boxes that name what drew them: one per layer, marks and a connection on the multi-layer,
// rooms on a documentation and a signal layer, and a selected and a highlighted box.
class Tagged {
public:
    explicit Tagged(Scene& scene) : scene_(scene) {
        for (int32_t layer : {1, 2, 3, 4, 6, 7, Board::kInner, Board::kPlane}) {
            Add(layer, ObjKind::kDrawObj, "L" + std::to_string(layer));
        }
        Add(0, ObjKind::kRefPoint, "ref");
        Add(0, ObjKind::kLineKeepout, "keep");
        Add(0, ObjKind::kFromTo, "conn");
        Add(3, ObjKind::kPcbRoom, "room3");
        Add(1, ObjKind::kPcbRoom, "room1");
        Add(2, ObjKind::kDrawObj, "sel")->SetSelected(true);
        Add(Board::kInner, ObjKind::kDrawObj, "hi")->StoreHighlight(3);
    }

    TracedBox* Add(int32_t layer, int32_t kind, const std::string& tag) {
        const auto n = static_cast<int32_t>(tags_.size());
        const plat::Colour colour = 0x010000 * static_cast<uint32_t>(n + 1) + 0x11;
        char text[16];
        std::snprintf(text, sizeof text, "0x%06x", static_cast<unsigned>(colour));
        tags_[text] = tag;
        return scene_.AddBox(layer, kind, Box(500 + 150 * n, 4000), colour);
    }

    // The tags in the order the repaint drew them.
    std::vector<std::string> Drawn() {
        std::vector<std::string> order;
        for (const std::string& colour : boardview::BrushColours(scene_.Recording())) {
            const auto found = tags_.find(colour);
            if (found != tags_.end()) {
                order.push_back(found->second);
            }
        }
        return order;
    }

    std::string ColourOf(const std::string& tag) const {
        for (const auto& [colour, name] : tags_) {
            if (name == tag) {
                return colour;
            }
        }
        return "";
    }

private:
    Scene& scene_;
    std::map<std::string, std::string> tags_;
};

std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : " ") + part;
    }
    return text;
}

TEST(BrascaMgr, PassesDrawTheLayersInTheirOrderAndTheDeferredObjectsLast) {
    struct Case {
        int32_t current;
        bool silkOnTop;
        int32_t disabled;
        const char* order;
    };
    const Case cases[] = {
        // The current side's silkscreen on top: the near silk and the near marks come last.
        {1, true, 0, "room3 L7 keep L3 L4 L13 L2 L12 L1 L6 ref conn hi sel"},
        {1, false, 0, "room3 L7 L6 keep ref L3 L4 L13 L2 L12 L1 conn hi sel"},
        {2, true, 0, "room3 L6 keep L3 L4 L13 L1 L12 L2 L7 ref conn hi sel"},
        // A silkscreen layer current takes the silk-on-top order; it is drawn once, as current.
        {7, false, 0, "room3 L6 keep L3 L4 L13 L1 L2 L12 L7 ref conn hi sel"},
        // Disabled layers are left out, with the objects they defer.
        {1, true, 4, "room3 L7 keep L3 L13 L2 L12 L1 L6 ref conn hi sel"},
        {1, true, 12, "room3 L7 keep L3 L4 L13 L2 L1 L6 ref conn sel"},
    };
    for (const Case& c : cases) {
        Scene scene(false);
        Tagged tags(scene);
        scene.Open();
        ASSERT_TRUE(scene.board.Layers().SetCurrentLayer(c.current));
        if (c.disabled != 0) {
            scene.board.Layer(c.disabled).SetEnabled(false);
        }
        scene.display.switchF = c.silkOnTop ? 1 : 0;
        scene.Recording().Clear();
        scene.view->RepaintNow();
        EXPECT_EQ(Join(tags.Drawn()), c.order)
            << "current " << c.current << (c.silkOnTop ? ", silk on top" : "");
        EXPECT_TRUE(scene.viewMgr.GetSelectedList().GetCount() == 0);
    }
}

TEST(BrascaMgr, TheMultiLayerPassesMeetTheBoardAsItIsAtEachRedrawAndOnlyOverItsArea) {
    Scene scene(false);
    Tagged tags(scene);
    TracedBox* glue = tags.Add(0, ObjKind::kGluePoint, "glue");
    TracedBox* poly = tags.Add(0, ObjKind::kPolyKeepout, "poly");
    scene.Open();
    const auto redraw = [&](const GenRect* dirty) {
        scene.Recording().Clear();
        APort& port = scene.Port();
        ASSERT_TRUE(port.BeginDraw());
        scene.viewMgr.DrawDesign(dirty, port.worldWindow);
        port.EndDraw();
    };
    redraw(nullptr);
    EXPECT_EQ(Join(tags.Drawn()), "room3 L7 keep poly L3 L4 L13 L2 L12 L1 L6 glue ref conn hi sel");
    // A mark taken away and one added between redraws.
    Locator& multi = *scene.board.Layers().GetLayer(0)->GetLocator();
    ASSERT_TRUE(multi.Remove(glue));
    delete glue;
    tags.Add(0, ObjKind::kTestPoint, "test");
    redraw(nullptr);
    EXPECT_EQ(Join(tags.Drawn()), "room3 L7 keep poly L3 L4 L13 L2 L12 L1 L6 test ref conn hi sel");
    // Over the area of one mark only that mark is met (the rooms pass walks whole layers).
    const AppRect& b = poly->GetBounds();
    const GenRect area(b.left + 10, b.bottom + 10, b.right - 10, b.top - 10);
    redraw(&area);
    EXPECT_EQ(Join(tags.Drawn()), "room3 poly");
    redraw(nullptr);
    EXPECT_EQ(Join(tags.Drawn()), "room3 L7 keep poly L3 L4 L13 L2 L12 L1 L6 test ref conn hi sel");
    // While its objects are drawn the multi-layer's index refuses changes, after the redraw it
    // takes them.
    struct Probe : public TracedBox {
        explicit Probe(Locator& index)
            : TracedBox(ObjKind::kRefPoint, Box(100, 100), 0x404040), index(index) {}
        void Draw(int32_t a, int32_t b) override {
            refused = index.GetActiveIterations() > 0;
            TracedBox::Draw(a, b);
        }
        Locator& index;
        bool refused = false;
    };
    auto* probe = new Probe(multi);
    ASSERT_TRUE(multi.Insert(probe));
    redraw(nullptr);
    EXPECT_TRUE(probe->refused);
    EXPECT_EQ(multi.GetActiveIterations(), 0u);
}

TEST(BrascaMgr, PollsEveryFifthObjectAndAnAbortDropsTheDeferredObjects) {
    Scene scene(false);
    for (int32_t i = 0; i < 12; ++i) {
        scene.AddBox(1, ObjKind::kDrawObj, Box(500 + 150 * i, 4000), 0x202020);
    }
    scene.AddBox(2, ObjKind::kDrawObj, Box(500, 5000), 0x303030)->SetSelected(true);
    scene.Open();
    scene.viewMgr.polledAt.clear();
    TracedBox::Draws() = 0;
    scene.view->RepaintNow();
    // Twelve boxes in one walk: after the fifth and the tenth; the selected box is deferred.
    EXPECT_EQ(scene.viewMgr.polledAt, (std::vector<int64_t>{5, 10}));
    EXPECT_EQ(TracedBox::Draws(), 13);

    scene.viewMgr.polledAt.clear();
    scene.viewMgr.abortAtPoll = 1;
    TracedBox::Draws() = 0;
    scene.view->RepaintNow();
    EXPECT_EQ(TracedBox::Draws(), 5) << "the walk stops at the first poll";
    EXPECT_TRUE(scene.viewMgr.GetSelectedList().GetCount() == 0);
}

TEST(BrascaMgr, AnAbortInTheRoomsPassStillDrawsTheCurrentLayersRooms) {
    Scene scene(false);
    Tagged tags(scene);
    for (int32_t i = 0; i < 5; ++i) {
        tags.Add(4, ObjKind::kPcbRoom, "room4");
    }
    scene.Open();
    ASSERT_TRUE(scene.board.Layers().SetCurrentLayer(3));
    scene.viewMgr.abortAtPoll = 1;
    scene.Recording().Clear();
    scene.view->RepaintNow();
    // The room of the current layer is held back, the five of layer 4 poll and abort.
    EXPECT_EQ(Join(tags.Drawn()), "room4 room4 room4 room4 room4 room3");
}

TEST(BrascaMgr, DimModeIsOffForARedrawWithNothingEmphasisedAndComesBack) {
    Scene scene(false);
    scene.AddBox(1, ObjKind::kDrawObj, Box(500, 4000), 0x202020);
    scene.Open();
    scene.display.SetDimming(true, false);
    bool dimmedWhileDrawing = true;
    scene.viewMgr.abortAtPoll = 0;
    struct Probe : public TracedBox {
        Probe(bool& seen) : TracedBox(ObjKind::kDrawObj, Box(900, 4000), 0x404040), seen(seen) {}
        void Draw(int32_t a, int32_t b) override {
            seen = TheDisplayMgr->IsDimming();
            TracedBox::Draw(a, b);
        }
        bool& seen;
    };
    auto* probe = new Probe(dimmedWhileDrawing);
    probe->SetLayer(1);
    ASSERT_TRUE(scene.board.Layers().GetLayer(1)->GetLocator()->Insert(probe));
    scene.view->RepaintNow();
    EXPECT_FALSE(dimmedWhileDrawing);
    EXPECT_TRUE(scene.display.IsDimming());
}

TEST(BrascaMgr, APadFiledOffTheMultiLayerIsDrawnWithoutAReport) {
    Scene scene(false);
    PadViaStyle* style = scene.board.AddStyle(ObjKind::kPadStyle, "P60", Mil(30));
    auto* pad = new PadVia(ObjKind::kPad, static_cast<uint16_t>(style->GetIndex()));
    pad->location = AppPoint(Mil(3000), Mil(3000));
    pad->UpdateBounds();
    ASSERT_TRUE(scene.board.Layers().GetLayer(1)->GetLocator()->Insert(pad));
    scene.Open();
    scene.Recording().Clear();
    test::AssertRecorder asserts;
    scene.view->RepaintNow();
    scene.view->RepaintNow();
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_FALSE(boardview::BrushColours(scene.Recording()).empty()) << "the pad was drawn";
}

TEST(BrascaMgr, ASelectedPadComesAfterEveryLayerAndTheConnections) {
    Scene scene(false);
    Tagged tags(scene);
    PadViaStyle* style = scene.board.AddStyle(ObjKind::kPadStyle, "P60", Mil(30));
    PadVia* pad = scene.board.Place(ObjKind::kPad, style, AppPoint(Mil(3000), Mil(3000)));
    pad->SetSelected(true);
    scene.Open();
    scene.Recording().Clear();
    scene.view->RepaintNow();
    // The pad draws in the selection colour, after the connections.
    const std::vector<std::string> colours = boardview::BrushColours(scene.Recording());
    const auto conn = std::find(colours.begin(), colours.end(), tags.ColourOf("conn"));
    ASSERT_NE(conn, colours.end());
    EXPECT_NE(std::find(conn, colours.end(), "0xffffff"), colours.end()) << "the selected pad";
}

}  // namespace
