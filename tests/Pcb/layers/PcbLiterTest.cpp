// The walk over one board layer's objects: the layer's own index, then the multi-layer's
// pads, vias and opened patterns, with the layer's shapes, the kind list and pads only.
#include "Pcb/layers/PcbLiter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/objects/Pattern.h"
#include "cmn/drawobjects/Line.h"
#include "tests/Pcb/fixtures/PatternFixture.h"

namespace {

using boardtest::Mil;

// A pattern at (2000, 2000) mil with pads on both outer layers and graphics on Top Silk, a
// free pad on Top only, and a line on Top and on the inner layer.
class LiterBoard : public boardtest::PatternBoard {
public:
    LiterBoard() {
        std::unique_ptr<Pattern> pattern = MakePattern();
        pattern->Translate(AppPoint(Mil(2000), Mil(2000)), 0);
        EXPECT_TRUE(Layers().GetLayer(0)->GetLocator()->Insert(pattern.release()));
        PadViaStyle* smd = AddStyle(ObjKind::kPadStyle, "SMD", 0);
        smd->SetSimpleShapes(1, PadShape::kRect, 0, false, Mil(40), Mil(40), PadShape::kDirect);
        Place(ObjKind::kPad, smd, AppPoint(Mil(5000), Mil(5000)));
        AddLine(1, Mil(1000));
        AddLine(kInner, Mil(1100));
    }

    void AddLine(int32_t layer, int32_t y) {
        Line* line = Line::LineFromCoords(Mil(1000), y, Mil(1500), y, Mil(10), 0);
        line->SetLayer(static_cast<int16_t>(layer));
        EXPECT_TRUE(Layers().GetLayer(layer)->GetLocator()->Insert(line));
    }

    // Kind and layer of every object of the walk.
    std::vector<std::string> WalkAll(int32_t layer, const int32_t* kinds, bool padsOnly) {
        PcbLiter iter(Layers().GetLayer(layer)->GetLocator(), layer, padsOnly);
        return Names(iter, iter.StartAll(kinds));
    }
    std::vector<std::string> WalkTouching(int32_t layer, const AppRect& rect) {
        PcbLiter iter(Layers().GetLayer(layer)->GetLocator(), layer, false);
        return Names(iter, iter.StartTouching(rect));
    }

private:
    static std::vector<std::string> Names(PcbLiter& iter, DrawObj* first) {
        std::vector<std::string> names;
        for (DrawObj* obj = first; obj != nullptr; obj = iter.Next()) {
            names.push_back(std::to_string(obj->GetKind()) + "@" + std::to_string(obj->GetLayer()));
        }
        return names;
    }
};

using Names = std::vector<std::string>;

TEST(PcbLiter, WalksTheLayerThenWhatTheMultiLayerHasOnIt) {
    LiterBoard board;
    const int32_t lines[] = {ObjKind::kLine, 0};
    const int32_t pads[] = {ObjKind::kPad, 0};
    // Top: its line, the free pad, the pattern's three pads and its reference point (which
    // lies on the multi-layer itself); the silk graphics are not on Top.
    EXPECT_EQ(board.WalkAll(1, nullptr, false), (Names{"5@1", "3@0", "3@0", "3@0", "3@0", "16@0"}));
    // The inner layer: the free pad has no shape there, the pattern's pads have.
    EXPECT_EQ(board.WalkAll(LiterBoard::kInner, nullptr, false),
              (Names{"5@12", "3@0", "3@0", "3@0", "16@0"}));
    // Top Silk: the pattern's graphics, and no pads.
    EXPECT_EQ(board.WalkAll(6, nullptr, false), (Names{"5@6", "7@6", "13@6", "16@0"}));
    // Lines only: the pattern gives its silk line and none of its pads.
    EXPECT_EQ(board.WalkAll(6, lines, false), (Names{"5@6"}));
    // Pads only: the pattern gives its pads and nothing else.
    EXPECT_EQ(board.WalkAll(2, nullptr, true), (Names{"3@0", "3@0", "3@0"}));
    EXPECT_EQ(board.WalkAll(1, pads, false), (Names{"3@0", "3@0", "3@0", "3@0"}));
}

TEST(PcbLiter, TheAreaTestUsesThePadsShapeOnTheLayer) {
    LiterBoard board;
    // The free pad is 40 mil square at (5000, 5000): an area 30 mil beside it misses it.
    const AppRect beside(AppRect::kCorners, Mil(5030), Mil(4990), Mil(5100), Mil(5010));
    EXPECT_TRUE(board.WalkTouching(1, beside).empty());
    const AppRect touching(AppRect::kCorners, Mil(5020), Mil(4990), Mil(5100), Mil(5010));
    EXPECT_EQ(board.WalkTouching(1, touching), (Names{"3@0"}));
    EXPECT_TRUE(board.WalkTouching(2, touching).empty()) << "no shape on Bottom";
}

TEST(PcbLiter, TheMultiLayerHasNoOwnPassAndNextBeforeAStartIsNull) {
    LiterBoard board;
    PcbLiter idle(board.Layers().GetLayer(1)->GetLocator(), 1, false);
    EXPECT_EQ(idle.Next(), nullptr);
    const Names multi = board.WalkAll(0, nullptr, false);
    EXPECT_EQ(std::count(multi.begin(), multi.end(), "3@0"), 4);
    EXPECT_EQ(std::count(multi.begin(), multi.end(), "5@1"), 0);
}

}  // namespace
