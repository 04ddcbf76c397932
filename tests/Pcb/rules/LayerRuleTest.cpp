// Layer and via style rules look their values up in the current board.
#include "Pcb/rules/LayerRule.h"

#include <gtest/gtest.h>

#include "tests/Pcb/fixtures/BoardFixture.h"

namespace {

TEST(LayerRuleTest, LayerAndViaStyleNamesGiveTheirIndexes) {
    boardtest::Board board;
    EXPECT_EQ(LayerRule("r", "inner").GetIndexValue(), board.kInner);
    try {
        LayerRule("r", "Nowhere").GetIndexValue();
        // Reached only if the lookup returns instead of throwing; without it a missing exception
        // would pass unnoticed.
        FAIL();
    } catch (Rule::RuleException e) {
        EXPECT_EQ(e, Rule::kNoSuchLayer);
    }
    // Reading a layer rule as a distance throws too; only the exception's type is checked here,
    // not its code.
    EXPECT_THROW(LayerRule("r", "Top").GetDistanceValue(), Rule::RuleException);
    const PadViaStyle* style = board.AddStyle(ObjKind::kViaStyle, "V20", 50800);
    // Compared with the added style's own index, so the test assumes no fixed position for it.
    EXPECT_EQ(ViaStyleRule("r", "V20").GetIndexValue(), style->GetIndex());
    try {
        ViaStyleRule("r", "V99").GetIndexValue();
        FAIL();
    } catch (Rule::RuleException e) {
        EXPECT_EQ(e, Rule::kNoSuchViaStyle);
    }
}

}  // namespace
