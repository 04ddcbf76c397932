// The clean-ups readers and importers run on patterns: the older formats' special texts become
// attributes, attributes merge into every graphics or the only one, and items on layers the
// board lacks are found and dropped.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PatternGraphics.h"
#include "Pcb/objects/TestPoint.h"
#include "cmn/attributes/Attr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/text/MorvText.h"
#include "gen/BitArray.h"
#include "tests/Pcb/fixtures/PatternFixture.h"
#include "tests/support/AssertRecorder.h"

namespace {

using boardtest::Mil;

// Every test works on its own board with layers 6 and 7 present, which the helpers rely on:
// AddText puts its items on 6, while MakeAttr uses 7, so that a merge that moves an attribute to 6
// can be seen.
class PatternCleanupTest : public testing::Test {
protected:
    PatternCleanupTest() {
        // The silk layers the pattern's outline and attributes stand on.
        for (const int32_t silk : {6, 7}) {
            // A layer the board already has is left as it is; only a missing one is added.
            if (board.Layers().GetPcbLayer(silk) == nullptr) {
                board.AddUserLayer(silk, PcbLayer::kNonSignal, silk == 6 ? "Top Silk" : "Bot Silk");
            }
        }
    }

    // A text item of the pattern's current graphics.
    MorvelText* AddText(Pattern& p, const char* text, AppPoint at, int32_t rotation) {
        auto* item = new MorvelText(0);
        item->SetText(text);
        item->SetLocation(at);
        item->SetRotation(rotation);
        item->SetLayer(6);
        // Comes last, once text, location and rotation are set, so that the bounds are worked out
        // from the final values.
        item->UpdateBounds();
        EXPECT_TRUE(p.AddItem(item));
        return item;
    }
    static int32_t CountTexts(const Pattern& p) {
        int32_t n = 0;
        for (const DrawObj* item : p.Items()) {
            n += item->GetKind() == ObjKind::kText ? 1 : 0;
        }
        return n;
    }
    // A second graphics, a copy of the current one in its library frame.
    static PatternGraphics* AddSecondGraphics(Pattern& p) {
        // The clone still holds the current graphics' placed coordinates. ToLocal takes them back
        // by the pattern's origin before the clone is added, because graphics that are not current
        // are kept in the library frame.
        PatternGraphics* b = p.GetCurrentGraphics()->Clone();
        b->SetName("B");
        b->ToLocal(0, 0, p.GetOrigin());
        EXPECT_TRUE(p.AddGraphics(b));
        return b;
    }
    static std::unique_ptr<Attr> MakeAttr(const char* name, const char* value, AppPoint at) {
        auto a = std::make_unique<Attr>(0);
        EXPECT_TRUE(a->SetName(name));
        EXPECT_TRUE(a->SetValue(value));
        a->SetLocation(at);
        // Quarter turn, shown, layer 7: the visibility and layer differ from the hidden state and
        // layer 6 that a merge into all graphics gives a new attribute, so the tests can tell
        // copied settings from imposed ones.
        a->SetRotation(900);
        a->SetVisibility(DrawObj::kShown);
        a->SetLayer(7);
        return a;
    }

    boardtest::PatternBoard board;
};

TEST_F(PatternCleanupTest, SpecialTextsBecomeTheAttributesTheyStandFor) {
    auto p = board.MakePattern();
    p->SetOrigin(AppPoint(Mil(1000), Mil(1000)));
    // The match ignores case. The attribute takes over the text's place and rotation but keeps its
    // own value, "10K", and the text itself goes.
    AddText(*p, "*value*", AppPoint(Mil(1000), Mil(1200)), 900);
    AddText(*p, "*REFDES* and more", AppPoint(Mil(1000), Mil(1300)), 0);  // not the text
    // Shown beforehand, so that the hidden state checked below can only come from the conversion.
    p->GetAttrById(Pattern::Attr14526)->SetVisibility(DrawObj::kShown);
    ASSERT_TRUE(p->ConvertSpecialTexts());

    const Attr* value = p->GetAttrById(Pattern::Attr14528);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetValue(), "10K");
    EXPECT_EQ(value->GetLocation(), AppPoint(Mil(1000), Mil(1200)));
    EXPECT_EQ(value->GetRotation(), 900);
    EXPECT_EQ(value->GetVisibility(), DrawObj::kShown);
    // The designator is hidden first; only a matching text would show it again.
    EXPECT_EQ(p->GetAttrById(Pattern::Attr14526)->GetVisibility(), DrawObj::kHidden);
    EXPECT_EQ(CountTexts(*p), 2);  // "AB" and the longer text stay

    // A pattern without the type attribute gains one named by its id.
    auto bare = std::make_unique<Pattern>(0);
    // AddText needs a current graphics to add to, and a newly built pattern has to be given one
    // first.
    bare->EnsureCurrentGraphics();
    AddText(*bare, "*Type*", AppPoint(), 0);
    ASSERT_TRUE(bare->ConvertSpecialTexts());
    const Attr* type = bare->GetAttrById(Pattern::Attr14527);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetValue(), "Type");
    // The one text was used up by the conversion, so none is left.
    EXPECT_EQ(CountTexts(*bare), 0);
}

TEST_F(PatternCleanupTest, AttributesMergeIntoEveryGraphicsOrTheOnlyOne) {
    auto p = board.MakePattern();
    p->SetOrigin(AppPoint(Mil(500), Mil(500)));
    PatternGraphics* second = AddSecondGraphics(*p);
    auto tolerance = MakeAttr("Tolerance", "5%", AppPoint(Mil(10), Mil(20)));
    ASSERT_TRUE(p->MergeAttrIntoAllGraphics(*tolerance));
    const Attr* current = p->FindAttr("Tolerance");
    const Attr* other = second->FindAttr("Tolerance");
    ASSERT_NE(current, nullptr);
    ASSERT_NE(other, nullptr);
    // The place given to MakeAttr, (10, 20) mil, is not used for a new attribute here. It lands on
    // the origin of each graphics' own frame: (500, 500) mil in the placed current graphics and
    // (0, 0) in the other.
    EXPECT_EQ(current->GetLocation(), p->GetOrigin());
    EXPECT_EQ(other->GetLocation(), AppPoint());
    for (const Attr* a : {current, other}) {
        EXPECT_EQ(a->GetVisibility(), DrawObj::kHidden);
        EXPECT_EQ(a->GetLayer(), 6);
        EXPECT_EQ(a->GetValue(), "5%");
    }
    // An attribute already there only takes the value.
    auto again = MakeAttr("Tolerance", "1%", AppPoint());
    ASSERT_TRUE(p->MergeAttrIntoAllGraphics(*again));
    EXPECT_EQ(other->GetValue(), "1%");
    // The second attribute came in on layer 7, so a 6 here shows that only the value was copied.
    EXPECT_EQ(other->GetLayer(), 6);

    test::AssertRecorder asserts;
    // With two graphics there is no single one to merge into: the call returns false and raises
    // one assert, which the recorder catches and counts.
    EXPECT_FALSE(p->MergeAttrIntoSingleGraphics(*again));
    EXPECT_EQ(asserts.Count(), 1u);

    auto single = board.MakePattern();
    single->SetOrigin(AppPoint(Mil(500), Mil(500)));
    auto value = MakeAttr("Value", "22K", AppPoint(Mil(10), Mil(20)));
    ASSERT_TRUE(single->MergeAttrIntoSingleGraphics(*value));
    const Attr* merged = single->GetAttrById(Pattern::Attr14528);
    EXPECT_EQ(merged->GetValue(), "22K");
    // Here the attribute's place counts as relative to the pattern's origin: 500 + 10 = 510 and
    // 500 + 20 = 520 mil. Rotation and visibility are taken over too, and the value replaces the
    // one the pattern already had.
    EXPECT_EQ(merged->GetLocation(), AppPoint(Mil(510), Mil(520)));
    EXPECT_EQ(merged->GetRotation(), 900);
    EXPECT_EQ(merged->GetVisibility(), DrawObj::kShown);
}

TEST_F(PatternCleanupTest, ItemsOnMissingLayersAreFoundAndDropped) {
    auto p = board.MakePattern();
    PatternGraphics* second = AddSecondGraphics(*p);
    Line* stray = Line::LineFromCoords(0, 0, Mil(100), 0, Mil(10), 0);
    // The stray line sits in the graphics that is not current, so a search through the current one
    // alone would miss layer 40.
    stray->SetLayer(40);
    second->AddItem(stray);
    auto* probe = new TestPoint(AppPoint());
    probe->SetLayer(1);  // a signal layer: no place for a test point
    ASSERT_TRUE(p->AddItem(probe));
    p->GetAttrById(Pattern::Attr14527)->SetLayer(41);

    // One bit per layer number, with room far above the 41 used here. The bits have to be
    // allocated before layers can be collected into them.
    BitArray missing(1000);
    ASSERT_TRUE(missing.Allocate());
    p->CollectMissingLayers(missing);
    for (int32_t layer : {40, 41}) {
        EXPECT_TRUE(missing.Test(layer)) << layer;
    }
    // Layer 1 exists, so it is not reported, although the purge below still drops the test point
    // standing on it.
    EXPECT_FALSE(missing.Test(1));
    EXPECT_FALSE(missing.Test(6));

    const int32_t items = p->GetItemCount();
    EXPECT_TRUE(p->PurgeMissingLayerItems());
    // Each graphics loses one item: the current one its test point, the second its stray line. The
    // second was cloned before the test point was added, so both held the same number before the
    // purge.
    EXPECT_EQ(p->GetItemCount(), items - 1);
    EXPECT_EQ(second->GetItemCount(), items - 1);
    // An attribute on a missing layer is moved to layer 6 instead of being dropped.
    EXPECT_EQ(p->GetAttrById(Pattern::Attr14527)->GetLayer(), 6);
    // The result tells whether anything changed, so a second run over the cleaned pattern gives
    // false.
    EXPECT_FALSE(p->PurgeMissingLayerItems());
}

TEST_F(PatternCleanupTest, APatternIsOnTheBoardWhereItsPlacementMeetsTheOutline) {
    auto p = board.MakePattern();
    p->UpdateOnBoard();
    EXPECT_FALSE(p->IsOnBoard());  // no outline yet
    const AppPoly outline({{Mil(-1000), Mil(-1000)}, {Mil(1000), Mil(-1000)},
                           {Mil(1000), Mil(1000)}, {Mil(-1000), Mil(1000)}});
    // The board holds only a pointer to this local polygon, so it is set back to null at the end,
    // before the polygon goes out of scope.
    board.components.outline = &outline;
    p->UpdateOnBoard();
    EXPECT_TRUE(p->IsOnBoard());
    // The outline ends 1000 mil from the origin, so a move of 3000 mil takes the pattern clear of
    // it. UpdateOnBoard is run again before the flag is read.
    ASSERT_TRUE(p->Translate(AppPoint(Mil(3000), 0), 0));
    p->UpdateOnBoard();
    EXPECT_FALSE(p->IsOnBoard());
    board.components.outline = nullptr;
}

}  // namespace
