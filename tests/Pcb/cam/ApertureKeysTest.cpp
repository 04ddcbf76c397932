// The aperture keys a board needs: one key per distinct width, pad keys on the mirror layer for
// flipped pads and never for vias, and keys cut below the line splitter's limit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/drawobjects/Line.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

using boardtest::Mil;

class ApertureKeysTest : public dlgtest::DialogTest {
protected:
    ApertureKeysTest() : DialogTest(dlgtest::ShippedResources("Brasca")) {}

    std::string Key(const PadShapeParams& params, bool isPad, int32_t rotation) {
        char key[GerberMgr::kTextLimit];
        GerberMgr::MakePadKey(params, isPad, key, sizeof key, rotation);
        return key;
    }
    static PadShapeParams Shape(int32_t shape, double width, double height, double offsetY) {
        PadShapeParams p;
        p.shape = shape;
        p.width = Mil(width);
        p.height = Mil(height);
        p.holeDiameter = Mil(20);
        p.holeOffsetX = Mil(5);
        p.holeOffsetY = Mil(offsetY);
        return p;
    }
    // Filed in the layer's index, which owns it.
    void AddLine(int32_t layer, double width) {
        auto line = std::make_unique<Line>(Mil(width), Line::kPenContinuous);
        line->SetCoords(Mil(100), Mil(100), Mil(300), Mil(100), Mil(width), Line::kPenContinuous);
        line->SetLayer(layer);
        line->UpdateBounds();
        ASSERT_TRUE(board.Layer(layer).GetLocator()->Insert(line.get()));
        line.release();
    }
    // A style whose hole sits 5 mil right and 7 mil up of its centre, a rectangle on top and
    // a circle on the bottom.
    PadViaStyle* OffsetStyle(int32_t kind, const char* name) {
        auto* style = new PadViaStyle(kind, int16_t{0});
        EXPECT_TRUE(style->Create(name, name, Mil(20), true, Mil(5), Mil(7), true));
        style->SetLayerShape(1, PadShape::kRect, Mil(60), Mil(40), 0, false, nullptr);
        style->SetLayerShape(2, PadShape::kEllipse, Mil(50), Mil(50), 0, false, nullptr);
        StyleObj* added = style;
        (kind == ObjKind::kPadStyle ? board.design.GetPadStyles() : board.design.GetViaStyles())
            .AddStyle(added);
        return style;
    }

    boardtest::Board board;
    GerberMgr mgr{&board.design};
};

TEST_F(ApertureKeysTest, EqualWidthsOnAnyLayerGiveOneKey) {
    AddLine(1, 10);
    AddLine(2, 10);
    AddLine(board.kInner, 12);
    ASSERT_TRUE(mgr.Init("", "board"));
    ASSERT_TRUE(mgr.CollectApertureKeys(&main));
    EXPECT_TRUE(mgr.IsCollected());
    ASSERT_EQ(mgr.GetKeyList().size(), 2u);
    char key[GerberMgr::kTextLimit];
    ASSERT_GT(GerberMgr::MakeWidthKey(Mil(10), key, sizeof key), 0);
    EXPECT_TRUE(mgr.HasKey(key));
    EXPECT_EQ(std::string(key), "DRAW 10.0mil\nDRAW 0.25mm\nDRAW 25400app");
}

TEST_F(ApertureKeysTest, AFlippedPadTakesTheMirrorLayerAndAViaStaysAsItIs) {
    PadViaStyle* pads = OffsetStyle(ObjKind::kPadStyle, "F");
    PadViaStyle* vias = OffsetStyle(ObjKind::kViaStyle, "FV");
    PadVia* pad = board.Place(ObjKind::kPad, pads, {Mil(500), Mil(500)}, 450);
    pad->SetFlipped(1);
    PadVia* via = board.Place(ObjKind::kVia, vias, {Mil(800), Mil(500)}, 450);
    via->SetFlipped(1);
    mgr.Init("", "board");
    mgr.CollectObject(pad);
    mgr.CollectObject(via);
    // The pad's top shows the bottom entry, and the other way round.
    EXPECT_TRUE(mgr.HasKey(Key(Shape(PadShape::kEllipse, 50, 50, -7), true, 1350)));
    EXPECT_TRUE(mgr.HasKey(Key(Shape(PadShape::kRect, 60, 40, -7), true, 1350)));
    EXPECT_TRUE(mgr.HasKey(Key(Shape(PadShape::kRect, 60, 40, 7), false, 450)));
    EXPECT_TRUE(mgr.HasKey(Key(Shape(PadShape::kEllipse, 50, 50, 7), false, 450)));
    EXPECT_FALSE(mgr.HasKey(Key(Shape(PadShape::kRect, 60, 40, 7), true, 450)));
}

TEST_F(ApertureKeysTest, AKeyPastTheSplittersLimitIsCut) {
    // A resource module whose pad key format makes every line longer than a third of the limit.
    test::ScopedResourceStrings strings{
        {2500, "Ellipse"},
        {2517, "PAD"},
        {10699, std::string(100, '-') + " %s %s %s %s %s %.1fdeg (%s,%s)"}};
    test::AssertRecorder asserts;
    char key[GerberMgr::kTextLimit];
    const int32_t length =
        GerberMgr::MakePadKey(Shape(PadShape::kEllipse, 60, 60, 0), true, key, sizeof key, 0);
    EXPECT_EQ(length, GerberMgr::kTextLimit - 1);
    EXPECT_EQ(asserts.Count(), 1u);
    char lines[3][GerberMgr::kTextLimit];
    EXPECT_TRUE(GerberMgr::SplitLines(key, lines[0], sizeof lines[0], lines[1], sizeof lines[1],
                                      lines[2], sizeof lines[2], nullptr, 0));
    EXPECT_EQ(std::string(lines[0]).rfind("PAD Elli", 101), 101u);
}

}  // namespace
