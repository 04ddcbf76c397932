// The aperture keys a board needs: one key per distinct width, the widths the board's objects
// answer for, pad keys on the mirror layer for flipped pads and never for vias, keys cut below
// the line splitter's limit, the key of one object by its kind, and older one-line assignment
// keys brought to the three-line form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Pcb/cam/BoardApertureKeyHooks.h"
#include "Pcb/cam/GrbrAsgn.h"
#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Plane.h"
#include "Pcb/pours/CopperPour.h"
#include "cmn/docobjects/Diagram.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TxtStyle.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::Mil;

// A line that answers another kind code, to reach each branch of the kind dispatch.
class KindedLine : public Line {
public:
    KindedLine(int32_t kind, int32_t width) : Line(width, Line::kPenContinuous) { SetKind(kind); }
};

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

    std::string WidthKey(int32_t width) {
        char key[GerberMgr::kTextLimit];
        GerberMgr::MakeWidthKey(width, key, sizeof key);
        return key;
    }
    std::string ObjectKey(const DrawObj& obj, int32_t layer) {
        char key[GerberMgr::kTextLimit] = "stale";
        const int32_t length = mgr.MakeObjectKey(&obj, layer, key, sizeof key);
        EXPECT_EQ(length, static_cast<int32_t>(std::string(key).size()));
        return key;
    }
    // An assignment of the D code and key, filed under its D code.
    void Assign(int16_t dCode, const char* key) {
        auto* assignment = new ApertureAssignment();
        assignment->dCode = dCode;
        assignment->SetIndex(dCode);
        assignment->SetKeyText(key);
        assignment->SetName(std::to_string(dCode).c_str());
        ASSERT_TRUE(mgr.GetAssignments().Add(assignment));
    }
    std::string KeyOf(int16_t dCode) {
        auto* assignment =
            static_cast<ApertureAssignment*>(mgr.GetAssignments().GetByIndex(dCode));
        return assignment != nullptr ? assignment->GetKey().value_or("(none)") : "(gone)";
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

// The board's answers: a pour's line and the spokes of its thermals that are on, a plane's line,
// a diagram's line and half of it, and a named title sheet's line and the lines of its block.
TEST_F(ApertureKeysTest, TheBoardsAnswersGivePoursPlanesDiagramsAndTitleSheetsTheirWidths) {
    BoardApertureKeyHooks hooks;
    ApertureKeyHooks* previous = SetApertureKeyHooks(&hooks);
    auto* sheet = new TitleSheet();
    sheet->lineWidth = Mil(23);
    sheet->SetName("A");
    auto* block = new DrawCollection();
    Line blockLine(Mil(24), Line::kPenContinuous);
    blockLine.SetCoords(0, 0, Mil(100), 0, Mil(24), Line::kPenContinuous);
    ASSERT_TRUE(block->AddMember(&blockLine, false));
    sheet->SetTitleBlock(block);
    board.Layer(1).SetTitleSheet(sheet);
    ASSERT_TRUE(mgr.Init("", "board"));
    ASSERT_TRUE(mgr.CollectApertureKeys(&main));
    CopperPour pour(CopperPour::kSolid, Mil(9), Mil(20), Mil(10), 1, Mil(11), 4, 0);
    pour.SetViaThermals(0, Mil(13), 4);
    Diagram diagram("stack-up");
    diagram.SetLineWidth(Mil(30));
    mgr.CollectObject(&pour);
    mgr.CollectObject(&diagram);
    for (const auto& [mils, kept] : {std::pair{9, true}, std::pair{11, true},
                                     std::pair{13, false}, std::pair{30, true},
                                     std::pair{15, true}, std::pair{23, true},
                                     std::pair{24, true}}) {
        EXPECT_EQ(mgr.HasKey(WidthKey(Mil(mils))), kept) << mils;
    }
    Plane plane(Mil(21));
    EXPECT_EQ(ObjectKey(plane, 1), WidthKey(Mil(21)));
    SetApertureKeyHooks(previous);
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

TEST_F(ApertureKeysTest, TheKeyOfOneObjectFollowsItsKind) {
    constexpr int32_t kEmpty = -1;
    struct Case {
        int32_t kind;
        int32_t keyWidth;  // kEmpty: the empty text
        size_t assertions;
    };
    // A line posing as an arc is no arc, and the default hooks know no pour or plane: each
    // kind that takes a width and finds none has the key of width 0.
    const Case cases[] = {
        {ObjKind::kLine, Mil(12), 0},      {ObjKind::kArc, 0, 0},
        {ObjKind::kPlane, 0, 0},           {ObjKind::kCopperPour, 0, 0},
        {ObjKind::kRefPoint, kEmpty, 0},   {ObjKind::kLineKeepout, kEmpty, 0},
        {ObjKind::kDrawTable, kEmpty, 0},  {ObjKind::kDesignView, kEmpty, 0},
        {ObjKind::kTestPoint, kEmpty, 0},  {ObjKind::kComponent, kEmpty, 1},
    };
    test::AssertRecorder asserts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        KindedLine line(c.kind, Mil(12));
        const size_t before = asserts.Count();
        EXPECT_EQ(ObjectKey(line, 1), c.keyWidth == kEmpty ? "" : WidthKey(c.keyWidth));
        EXPECT_EQ(asserts.Count() - before, c.assertions);
    }
    // A line without width still has a key: the one the text format reader looks for.
    Line bare(0, Line::kPenContinuous);
    EXPECT_EQ(ObjectKey(bare, 1), "DRAW 0.0mil\nDRAW 0.00mm\nDRAW 0app");
}

TEST_F(ApertureKeysTest, TheKeyOfAPadIsItsShapeOnTheLayerAndOfATextItsStrokeWidth) {
    PadViaStyle* pads = OffsetStyle(ObjKind::kPadStyle, "F");
    PadVia* pad = board.Place(ObjKind::kPad, pads, {Mil(500), Mil(500)}, 450);
    EXPECT_EQ(ObjectKey(*pad, 1), Key(Shape(PadShape::kRect, 60, 40, 7), true, 450));
    pad->SetFlipped(1);
    EXPECT_EQ(ObjectKey(*pad, 1), Key(Shape(PadShape::kEllipse, 50, 50, -7), true, 1350));
    // No layer 77 at all.
    test::AssertRecorder asserts;
    EXPECT_EQ(ObjectKey(*pad, 77), "");
    EXPECT_EQ(asserts.Count(), 1u);

    test::FontScope fonts;
    test::WriteFile(fonts.fonts / "QUALITY.chr", test::MakeTestChr());
    Morvel3Font font;
    font.Select("QUALITY", 3, Mil(50), Mil(5), 400, 0);
    const auto addStyle = [&](const char* name, bool trueType) {
        auto style = std::make_unique<TextStyle>(0);
        EXPECT_TRUE(style->Set(name, name, &font, nullptr, trueType, trueType));
        StyleObj* added = style.release();
        StyleMgr& styles = board.design.GetTextStyles();
        EXPECT_TRUE(styles.InitWithDefault(added) || styles.AddStyle(added));
        return static_cast<TextStyle*>(added);
    };
    TextStyle* stroke = addStyle("Plain", false);
    MorvelText text(stroke->GetIndex());
    ASSERT_TRUE(text.SetText("U1"));
    TextFontPair fonts2;
    ASSERT_TRUE(stroke->GetFonts(fonts2));
    char expected[GerberMgr::kTextLimit];
    ASSERT_GT(GerberMgr::MakeStrokeTextKey(fonts2, expected, sizeof expected), 0);
    EXPECT_EQ(ObjectKey(text, 1), expected);
    EXPECT_NE(std::string(expected), WidthKey(0));

    // TrueType text is plotted filled: the key of width 0.
    TextStyle* trueType = addStyle("Shown", true);
    ASSERT_TRUE(text.SetStyleIndex(trueType->GetIndex()));
    EXPECT_EQ(ObjectKey(text, 1), WidthKey(0));
}

TEST_F(ApertureKeysTest, OneLineAssignmentKeysTakeTheCollectedKeyTheyNameOrAreDropped) {
    AddLine(1, 10);
    AddLine(1, 20);
    ASSERT_TRUE(mgr.Init("", "board"));
    Assign(10, "DRAW 10.0mil");  // the mil line of a collected key
    Assign(11, "DRAW 0.51mm");   // the millimetre line of another
    Assign(12, "[custom]");      // taken as it is, three times
    Assign(13, "DRAW 99.0mil");  // matches nothing
    test::ScriptedMessageBoxes boxes;
    ASSERT_TRUE(mgr.CollectApertureKeys(&main));
    EXPECT_EQ(KeyOf(10), WidthKey(Mil(10)));
    EXPECT_EQ(KeyOf(11), WidthKey(Mil(20)));
    EXPECT_EQ(KeyOf(12), "[custom]\n[custom]\n[custom]");
    EXPECT_EQ(KeyOf(13), "(gone)");
    EXPECT_EQ(mgr.GetAssignments().CountMembers(), 3);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("current form"), std::string::npos);
    ApertureDfn* aperture = nullptr;
    EXPECT_TRUE(mgr.FindApertureForKey(WidthKey(Mil(20)).c_str(), aperture));

    // Keys in the current form: no message and no change, however often it runs.
    boxes.Clear();
    ASSERT_TRUE(mgr.CollectApertureKeys(&main));
    EXPECT_EQ(mgr.GetAssignments().CountMembers(), 3);
    EXPECT_EQ(KeyOf(10), WidthKey(Mil(10)));
    EXPECT_EQ(boxes.Count(), 0u);
}

}  // namespace
