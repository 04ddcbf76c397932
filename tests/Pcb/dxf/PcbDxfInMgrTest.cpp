// Pad and pattern blocks into pads with their styles, patterns with their pads and library
// components, board polygons and dimensions.
#include <gtest/gtest.h>

#include "Pcb/docobjects/PcbDimen.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PcbPoly.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "tests/Pcb/dxf/DxfFixture.h"

namespace dxftest {
namespace {

using test::DxfBlockText;
using test::DxfGroupList;

// Converts inserts of pad and pattern blocks and checks the pads, pad styles, patterns and library
// components made from them, then the polygons and dimensions. The tests name the blocks in
// PadBlockNames or PatternBlockNames before converting, because these lists decide what an insert
// becomes. Convert takes the entities and the block definitions and fills the shared object list.
// Drawing values are inches, and these constants turn them into the expected board units.
constexpr int32_t kDxfMil = 2540;
constexpr int32_t kDxfInch = 2540000;

DxfGroupList Circle(const char* layer, const char* x, const char* y, const char* radius) {
    return {{0, "CIRCLE"}, {8, layer}, {10, x}, {20, y}, {40, radius}};
}

// The rotation is in degrees and comes out on the board as tenths, so "90" is expected as 900.
DxfGroupList Insert(const std::string& block, const char* x, const char* y, const char* rotation = "0") {
    return {{0, "INSERT"}, {8, "0"}, {2, block}, {10, x}, {20, y}, {50, rotation}};
}

// A round pad: 30 mil radius over the 15 mil radius of its hole, on Top.
const DxfBlockText kRoundPad = {"ROUND", Circle("Copper", "0", "0", "0.03") + Circle("Copper", "0", "0", "0.015")};

class PcbDxfInMgrTest : public DxfBoardTest {
protected:
    PcbNetMgr& Nets() { return *static_cast<PcbNetMgr*>(board.design.netMgr); }
    // Gives null when no style has the name, which the tests use to show that a refused block
    // leaves no style behind.
    PadViaStyle* PadStyle(const char* name) {
        return static_cast<PadViaStyle*>(board.design.GetPadStyles().FindByNameNoCase(name));
    }
};

TEST_F(PcbDxfInMgrTest, APadBlockGivesAPadWhoseStyleTakesTheHoleAndTheFirstShapeOfEachLayer) {
    mgr.PadBlockNames() = {"ROUND"};
    // The insert refers to its block by name, so the definition is passed along as the second
    // argument.
    ASSERT_TRUE(Convert(Insert("ROUND", "1", "2", "90"), {kRoundPad}));
    // The pad, then the block's own geometry.
    ASSERT_EQ(Kinds(), (std::vector<int32_t>{ObjKind::kPad, ObjKind::kArc, ObjKind::kArc}));
    const PadVia& pad = Object<PadVia>(0);
    EXPECT_EQ(pad.location, AppPoint(kDxfInch, 2 * kDxfInch));
    EXPECT_EQ(pad.rotation, 900);
    PadViaStyle* style = PadStyle("ROUND");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(pad.GetStyle(), style);
    // The smaller circle is the hole: a radius of 0.015 inch gives a diameter of 30 mil.
    EXPECT_EQ(style->GetHoleDiameter(), 30 * kDxfMil);
    PadShapeParams top;
    ASSERT_TRUE(style->GetLayerShape(PcbLayerMgr::kTop, top));
    EXPECT_EQ(top.shape, PadShape::kEllipse);
    // The larger circle has a radius of 30 mil and so a diameter of 60; the pad shape is expected
    // 1 mil wider than that.
    EXPECT_EQ(top.width, 61 * kDxfMil);
    EXPECT_EQ(top.height, 61 * kDxfMil);
    PadShapeParams plane;
    // The block draws nothing on the plane layer, so the thermal shape there does not come from a
    // circle of that layer.
    ASSERT_TRUE(style->GetLayerShape(boardtest::Board::kPlane, plane));
    EXPECT_EQ(plane.shape, PadShape::kThermal4);
    EXPECT_EQ(plane.width, 90 * kDxfMil);
}

TEST_F(PcbDxfInMgrTest, PadBlocksThatGiveNoPadGiveTheirGeometryAndNamesShareTheirFirstTwentyCharacters) {
    // The line of APART lies well away from its circle, and TAGGED adds an attribute to a complete
    // round pad. Both are listed as pad blocks, yet neither becomes a pad.
    const DxfBlockText apart = {"APART", Circle("Copper", "0", "0", "0.03") + DxfGroupList{{0, "LINE"}, {8, "Copper"}, {10, "1"}, {20, "1"}, {11, "2"}, {21, "1"}}};
    const DxfBlockText tagged = {"TAGGED", kRoundPad.entities + DxfGroupList{{0, "ATTRIB"}, {8, "Silk"}, {2, "PIN"}, {1, "1"}, {40, "0.05"}}};
    // Both names have 21 characters and differ only in the last, so they are the same once cut to
    // 20.
    const std::string first = "PAD_TWENTY_CHARACTE_A";
    const std::string second = "PAD_TWENTY_CHARACTE_B";
    mgr.PadBlockNames() = {"APART", "TAGGED", first, second};
    ASSERT_TRUE(Convert(Insert("APART", "1", "1") + Insert("TAGGED", "1", "1") + Insert(first, "1", "1") +
                            Insert(second, "2", "1"),
                        {apart, tagged, {first, kRoundPad.entities},
                         {second, Circle("Copper", "0", "0", "0.05") + Circle("Copper", "0", "0", "0.01")}}));
    // By insert: arc and line of APART, two arcs and the attribute of TAGGED, then a pad with two
    // arcs for each of the long names. The pads are therefore at 5 and 8.
    ASSERT_EQ(Kinds(), (std::vector<int32_t>{ObjKind::kArc, ObjKind::kLine, ObjKind::kArc, ObjKind::kArc,
                                             ObjKind::kAttr, ObjKind::kPad, ObjKind::kArc, ObjKind::kArc,
                                             ObjKind::kPad, ObjKind::kArc, ObjKind::kArc}));
    EXPECT_EQ(Object<PadVia>(5).GetStyleIndex(), Object<PadVia>(8).GetStyleIndex());
    // The second block has a hole of 20 mil, but the style already made for the shared name is
    // used as it is, with its 30 mil.
    EXPECT_EQ(Object<PadVia>(8).GetStyle()->GetHoleDiameter(), 30 * kDxfMil);
    EXPECT_EQ(PadStyle("APART"), nullptr);
    EXPECT_EQ(PadStyle("TAGGED"), nullptr);
}

TEST_F(PcbDxfInMgrTest, APatternBlockGivesAPatternOfItsPadsAndALibraryComponentThatLaterInsertsShare) {
    // Four pads 100 mil apart, the last one turned, and one text that becomes the pattern's only
    // item.
    const DxfBlockText chip = {"CHIP", Insert("ROUND", "0", "0") + Insert("ROUND", "0.1", "0") + Insert("ROUND", "0.2", "0") +
                                           Insert("ROUND", "0.3", "0", "90") +
                                           DxfGroupList{{0, "TEXT"}, {8, "Silk"}, {10, "0"}, {20, "0.2"}, {40, "0.05"}, {1, "CHIP"}}};
    mgr.PadBlockNames() = {"ROUND"};
    mgr.PatternBlockNames() = {"CHIP"};
    // The ATTRIB behind the first insert gives that pattern its designator and also remains an
    // object of its own, at index 1.
    ASSERT_TRUE(Convert(Insert("CHIP", "1", "1") +
                            DxfGroupList{{0, "ATTRIB"}, {8, "Silk"}, {2, "REFDES"}, {1, "U5"}, {10, "1"}, {20, "1.5"}, {40, "0.05"}} +
                            Insert("CHIP", "3", "1", "180"),
                        {kRoundPad, chip}));
    ASSERT_EQ(Kinds(), (std::vector<int32_t>{ObjKind::kPattern, ObjKind::kAttr, ObjKind::kPattern}));
    auto& first = Object<Pattern>(0);
    auto& second = Object<Pattern>(2);
    EXPECT_EQ(first.GetRefDes().value_or(""), "U5");
    EXPECT_EQ(first.GetPatternNameString(), "CHIP");
    ASSERT_EQ(first.GetPadCount(), 4);
    for (int32_t i = 0; i < 4; ++i) {
        // Pads are numbered from 1 in the order of the inserts in the block.
        EXPECT_EQ(first.Pads()[static_cast<size_t>(i)]->padNumber, i + 1);
        EXPECT_EQ(second.Pads()[static_cast<size_t>(i)]->padNumber, i + 1);
    }
    // The second pad is 0.1 inch, or 254000 units, to the right of the insertion point.
    EXPECT_EQ(first.Pads()[1]->location, AppPoint(kDxfInch + 254000, kDxfInch));
    EXPECT_EQ(first.Pads()[3]->rotation, 900);
    EXPECT_EQ(first.GetItemCount(), 1);
    // The second insert turns its pattern about its own point.
    EXPECT_EQ(second.Pads()[1]->location, AppPoint(3 * kDxfInch - 254000, kDxfInch));

    Cmponent* component = Nets().FindLibComponent("CHIP");
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(first.GetComponentIndex(), component->GetIndex());
    // The second insert finds the component made for the first instead of adding another.
    EXPECT_EQ(second.GetComponentIndex(), component->GetIndex());
    char prefix[8] = {};
    component->GetRefDesPrefix(prefix, sizeof prefix);
    // The prefix is the designator U5 without its number.
    EXPECT_STREQ(prefix, "U");
    ASSERT_EQ(component->GetPinCount(), 4);
    for (int32_t n = 1; n <= 4; ++n) {
        EXPECT_STREQ(component->GetPin(n - 1)->GetDesignator(), std::to_string(n).c_str());
        // Pads and pins are counted from 0 here, while the designators run from 1.
        EXPECT_EQ(component->GetPinOfPad(n - 1), n - 1);
    }
    EXPECT_FALSE(log.Has("library component"));
}

TEST_F(PcbDxfInMgrTest, PatternNamesOfThirtyOneCharactersAreRefusedAndAnEmptyPatternBlockGivesNothing) {
    const std::string longName(31, 'P');
    mgr.PatternBlockNames() = {longName, "EMPTY"};
    // The pattern keeps the name as its type; its library component cannot take it, so the
    // insert draws the block instead.
    ASSERT_TRUE(Convert(Insert(longName, "1", "1") + Insert("EMPTY", "1", "1"),
                        {{longName, {{0, "LINE"}, {8, "Silk"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}}},
                         {"EMPTY", {}}}));
    // The one line is the geometry of the block with the long name; the empty block adds nothing.
    EXPECT_EQ(Kinds(), (std::vector<int32_t>{ObjKind::kLine}));
    EXPECT_TRUE(log.Has("The library component of a pattern block cannot be made"));
    Pattern* pattern = nullptr;
    // Called directly, without the library component step, the same block does give a pattern.
    ASSERT_TRUE(mgr.MakePattern(*mgr.GetReader().FindBlock(longName), pattern));
    ASSERT_NE(pattern, nullptr);
    out.push_back(pattern);
    EXPECT_EQ(pattern->GetPatternNameString(), "");
    EXPECT_EQ(pattern->GetCompTypeAttr().value_or(""), longName);
    pattern = nullptr;
    // An empty block counts as success with no pattern, so a caller has to check the pointer as
    // well as the result. It is reset first so that the null below means something.
    EXPECT_TRUE(mgr.MakePattern(*mgr.GetReader().FindBlock("EMPTY"), pattern));
    EXPECT_EQ(pattern, nullptr);
}

TEST_F(PcbDxfInMgrTest, ANestedBlockThatIsNoPadIsDrawnInThePatternAsItsPlainGeometry) {
    // MARK is in neither list of names; it is reached only through the insert inside FRAME.
    mgr.PatternBlockNames() = {"FRAME"};
    ASSERT_TRUE(Convert(Insert("FRAME", "1", "1"),
                        {{"MARK", {{0, "LINE"}, {8, "Silk"}, {10, "0"}, {20, "0"}, {11, "0.5"}, {21, "0"},
                                   {0, "LINE"}, {8, "Silk"}, {10, "2"}, {20, "2"}, {11, "2.5"}, {21, "2"}}},
                         {"FRAME", Insert("MARK", "0.25", "0.25")}}));
    EXPECT_TRUE(log.Has("A pad block inside a pattern block gives no pad"));
    ASSERT_EQ(Kinds(), (std::vector<int32_t>{ObjKind::kPattern}));
    const auto& items = Object<Pattern>(0).Items();
    ASSERT_EQ(items.size(), 2u);
    // In the block's own coordinates, then with the pattern at the insert.
    EXPECT_EQ(dynamic_cast<const ::Line&>(*items[0]).StartPoint(), AppPoint(kDxfInch, kDxfInch));
}

TEST_F(PcbDxfInMgrTest, DimensionsTakeTheObjectsLinesPolygonsAndTexts) {
    ASSERT_TRUE(Convert({{0, "LINE"}, {8, "Silk"}, {10, "1"}, {20, "1"}, {11, "2"}, {21, "1"},
                         {0, "SOLID"}, {8, "Silk"}, {10, "1"}, {20, "1"}, {11, "1.1"}, {21, "1"}, {12, "1"}, {22, "1.1"}}));
    ASSERT_EQ(Kinds(), (std::vector<int32_t>{ObjKind::kLine, ObjKind::kPcbPoly}));
    // The dimension takes the objects out of the list, which is empty afterwards, and the caller
    // owns the result.
    DrawObj* made = mgr.MakeDimension(out, 1.5, 1.2);
    ASSERT_NE(made, nullptr);
    std::unique_ptr<DrawObj> dimension(made);
    EXPECT_TRUE(out.empty());
    auto& dim = dynamic_cast<PcbDimension&>(*dimension);
    EXPECT_EQ(dim.GetLayer(), PcbLayerMgr::kTopSilk);
    ASSERT_EQ(dim.DimensionLineRows().size(), 1u);
    ASSERT_EQ(dim.ExtensionLineRows().size(), 1u);
    // The solid arrives as a board polygon and is held in the dimension as a plain polygon.
    EXPECT_EQ(dim.ExtensionLineRows()[0][0]->GetKind(), ObjKind::kPoly);
    // The point passed in is in drawing units: 1.5 inches is 3810000 and 1.2 inches is 3048000.
    EXPECT_EQ(dim.GetPointList(), (std::vector<AppPoint>{{3810000, 3048000}}));
}

}  // namespace
}  // namespace dxftest
