// Templates of the pour's modify dialog and selection filter: wildcards where the selected
// pours differ, applying a template's fill state and values, the backoff on non-signal layers,
// the defaults written to the settings file, and which pours a filter template fits.
#include <gtest/gtest.h>

#include <memory>

#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "Pcb/pours/CopperPourIsland.h"
#include "tests/Pcb/pours/PourFixtures.h"
#include "tests/support/ScopedSettingsFile.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::Mil;

// Templates are themselves pours in which a wildcard such as kMixed stands for a value the
// selected pours do not share. The tests build one by merging or copying, then pass it to
// ApplyPrototype, WriteDefaults or SelectIfMatching and check what the wildcards and the fill
// state do.
class CopperPourModifyTest : public testing::Test {
protected:
    // Pours made here are alike but for their layer, so any difference a test sees comes from what
    // it changed itself. None has a fill yet.
    std::unique_ptr<CopperPour> NewPour(int16_t layer) {
        auto pour = std::make_unique<CopperPour>(CopperPour::kSolid);
        pour->SetRectangle(AppPoint(0, 0), AppPoint(Mil(500), Mil(500)));
        pour->SetLayer(layer);
        pour->SetBackoffFromRules(0);
        pour->SetIslandRemovalType(0);
        pour->UpdateBounds();
        return pour;
    }

    // The template the selection form makes of the pours (no dialog).
    std::unique_ptr<CopperPour> TemplateOf(const CopperPour& first, const CopperPour& second) {
        // The clone supplies the first pour's values; merging the second then turns those that
        // differ into wildcards.
        std::unique_ptr<CopperPour> t(static_cast<CopperPour*>(first.Clone()));
        t->SetFillState(first.HasFill() ? CopperPour::kKeepFill : CopperPour::kRemoveFill);
        second.MergeIntoTemplate(*t);
        return t;
    }

    boardtest::Board board;
    test::ScriptedMessageBoxes boxes;
};

TEST_F(CopperPourModifyTest, PoursThatDifferOnlyInLineWidthShareEveryOtherValue) {
    auto a = NewPour(1);
    auto b = NewPour(1);
    b->SetLineWidth(Mil(30));
    std::unique_ptr<CopperPour> t = TemplateOf(*a, *b);
    EXPECT_EQ(t->GetLineWidth(), CopperPour::kMixed);
    EXPECT_EQ(t->GetLineSpacing(), a->GetLineSpacing());
    EXPECT_EQ(t->GetBackoff(), a->GetBackoff());
    EXPECT_EQ(t->GetThermalWidth(), a->GetThermalWidth());
    EXPECT_EQ(t->GetIslandRemovalType(), 0);
    EXPECT_EQ(t->GetFillState(), CopperPour::kRemoveFill);

    // Nothing differs that the template sets; a pour without fill is poured all the same.
    t->SetFillState(CopperPour::kKeepFill);
    ASSERT_TRUE(b->ApplyPrototype(t.get()));
    // The wildcard width left the pour's own 30 mil alone.
    EXPECT_EQ(b->GetLineWidth(), Mil(30));
    EXPECT_TRUE(b->HasFill());
    // The template's fill state is an instruction for this one call and does not stay on the pour.
    EXPECT_EQ(b->GetFillState(), 0);
}

TEST_F(CopperPourModifyTest, BackoffBitsThatDifferMakeTheBackoffAWildcardToo) {
    auto a = NewPour(1);
    auto b = NewPour(1);
    b->SetBackoffFromRules(1);
    std::unique_ptr<CopperPour> t = TemplateOf(*a, *b);
    EXPECT_EQ(t->GetBackoffFromRules(), CopperPour::kMixedBackoffBits);
    // Neither distance was set by the test; the differing rules flag alone is enough to make the
    // distance a wildcard.
    EXPECT_EQ(t->GetBackoff(), CopperPour::kMixed);
}

TEST_F(CopperPourModifyTest, TheTemplatesFillStateDecidesWhatHappensToTheFill) {
    struct Case {
        int32_t state;
        uint8_t removal;
        bool filled;
        int32_t islands;
    };
    // A pour split in two by a foreign trace; the smaller island goes when removal is applied.
    for (const Case& c : {Case{CopperPour::kRemoveFill, 0, false, 0},
                          Case{CopperPour::kLeaveFill, CopperPour::kRemoveSmall, true, 2},
                          Case{CopperPour::kRemoveIslandsAgain, CopperPour::kRemoveSmall, true, 1}}) {
        // A new board for each case keeps the wall of the previous case out of this fill.
        boardtest::Board fresh;
        auto pour = NewPour(1);
        Line* wall = Line::LineFromPoints(AppPoint(Mil(100), Mil(10)), AppPoint(Mil(100), Mil(490)),
                                          Mil(10), Line::kPenContinuous);
        wall->SetLayer(1);
        wall->SetNetIndex(2);
        wall->UpdateBounds();
        ASSERT_TRUE(fresh.Layers().GetLayer(1)->GetLocator()->Insert(wall));
        ASSERT_TRUE(pour->ComputeFill(&fresh.Layers(), false, false, nullptr));
        ASSERT_EQ(pour->GetImage()->GetIslandCount(), 2);
        // Starting from a copy means the template differs from the pour only in the fill state and
        // the removal settings below.
        CopperPour t(CopperPour::kSolid);
        pour->CopyPour(t);
        t.SetFillState(c.state);
        t.SetIslandRemovalType(c.removal);
        // The limit is 120,000 square mils. The wall's left edge is at 95 mil, so the left island
        // has at most 95 x 500 = 47,500 and falls under it, while the right one, nearly 400 mil
        // wide, stays above. With kLeaveFill both remain although the same removal type is set.
        t.SetIslandRemovalArea(static_cast<double>(Mil(200)) * Mil(600));
        ASSERT_TRUE(pour->ApplyPrototype(&t));
        EXPECT_EQ(pour->HasFill(), c.filled) << c.state;
        EXPECT_EQ(pour->HasFill() ? pour->GetImage()->GetIslandCount() : 0, c.islands) << c.state;
    }
}

TEST_F(CopperPourModifyTest, BackoffFromTheRulesOnANonSignalLayerStaysFixed) {
    auto pour = NewPour(4);
    CopperPour t(CopperPour::kSolid);
    pour->CopyPour(t);
    t.SetBackoffFromRules(1);
    // Leaves the fill as it is, so the call only has to transfer settings.
    t.SetFillState(CopperPour::kLeaveFill);
    ASSERT_TRUE(pour->ApplyPrototype(&t));
    EXPECT_EQ(pour->GetBackoffFromRules(), 0);
}

TEST_F(CopperPourModifyTest, DefaultsLeaveOutWildcardsAndStoreAFixedBackoffAsOne) {
    test::ScopedSettingsFile settings;
    CopperPour t(CopperPour::kSolid);
    t.SetLineWidth(Mil(20));
    t.SetLineSpacing(CopperPour::kMixed);
    // The file stores the opposite sense of this flag: 0 here is written as
    // CopperPourBackoffFixed=1.
    t.SetBackoffFromRules(0);
    // The area is a floating-point value with a wildcard of its own, kMixedArea, apart from the
    // kMixed of the other fields.
    t.SetIslandRemovalArea(CopperPour::kMixedArea);
    CopperPour::WriteDefaults(t);
    const std::string text = settings.Text();
    EXPECT_NE(text.find("CopperPourLineWidth=" + std::to_string(Mil(20))), std::string::npos);
    EXPECT_NE(text.find("CopperPourBackoffFixed=1"), std::string::npos);
    // A wildcard must leave its key out altogether, or the marker would be stored as if it were a
    // real default.
    EXPECT_EQ(text.find("CopperPourLineSpacing"), std::string::npos);
    EXPECT_EQ(text.find("CopperPourIslandRemovalArea"), std::string::npos);
    EXPECT_NE(text.find("[PCB]"), std::string::npos);
}

TEST_F(CopperPourModifyTest, AFilterWithWildcardsFitsEveryPourWhoseDefiniteValuesMatch) {
    auto plain = NewPour(1);
    auto otherNet = NewPour(1);
    otherNet->SetNetIndex(3);
    // Net and area are the two values the filter leaves open, so this pour still fits; the line
    // width is definite in the filter, so the wider pour does not.
    otherNet->SetIslandRemovalArea(12345.0);
    auto wider = NewPour(1);
    wider->SetLineWidth(Mil(40));
    CopperPour filter(CopperPour::kSolid);
    plain->CopyPour(filter);
    filter.SetNetIndex(CopperPour::kMixed);
    filter.SetIslandRemovalArea(CopperPour::kMixedArea);
    filter.SetFillState(CopperPour::kLeaveFill);
    for (CopperPour* pour : {plain.get(), otherNet.get(), wider.get()}) {
        // Cleared first so that the selection seen afterwards can only come from this call.
        pour->SetSelected(false);
        pour->SelectIfMatching(&filter);
    }
    EXPECT_TRUE(plain->IsSelected());
    EXPECT_TRUE(otherNet->IsSelected());
    EXPECT_FALSE(wider->IsSelected());
    // A filter for filled pours fits none of these.
    filter.SetFillState(CopperPour::kKeepFill);
    // The first filter selected this pour, so without clearing it the check below would see the
    // old selection.
    plain->SetSelected(false);
    plain->SelectIfMatching(&filter);
    EXPECT_FALSE(plain->IsSelected());
}

}  // namespace
