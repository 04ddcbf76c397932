// The rules pages' owner markers and the rules selected owners have in common.
#include <gtest/gtest.h>

#include "cmn/dialogs/RulesPg.h"

namespace {

// Marks a shared rule whose values differ. It is stored as the value itself, so it has to be a
// text that no real rule has.
const std::string kDiffers = "<differs>";

TEST(RulesPgTest, MarkersForNetsClassesAndPairs) {
    // The first flag gives the marker passed in, the second gives L, and a comma joins them only
    // when both are set.
    EXPECT_EQ(RulesPg::MarkerText("N", true, false), "N");
    EXPECT_EQ(RulesPg::MarkerText("C", true, false), "C");
    EXPECT_EQ(RulesPg::MarkerText("N", false, true), "L");
    EXPECT_EQ(RulesPg::MarkerText("N", true, true), "N,L");
    EXPECT_EQ(RulesPg::MarkerText("*", true, true), "*,L");
    EXPECT_EQ(RulesPg::MarkerText("N", false, false), "");
}

TEST(RulesPgTest, CommonRulesKeepSharedNamesAndMarkDifferences) {
    RuleList common = {{"Clearance", "10mil"}, {"Width", "8mil"}, {"Via", "V1"}};
    // Names match without regard to case, so "clearance" meets "Clearance" and 10mil against 12mil
    // is a difference. Via is dropped, and Other is not added: a merge can only shrink the list,
    // so it must start from the first owner's rules.
    RulesPg::MergeRules(common, {{"clearance", "12mil"}, {"Width", "8MIL"}, {"Other", "x"}},
                        kDiffers, true);
    // The rule the second lacks goes; a value differing in case differs with case on.
    EXPECT_EQ(common, (RuleList{{"Clearance", kDiffers}, {"Width", kDiffers}}));
    RuleList caseless = {{"Width", "8mil"}};
    RulesPg::MergeRules(caseless, {{"Width", "8MIL"}}, kDiffers, false);
    EXPECT_EQ(caseless, (RuleList{{"Width", "8mil"}}));
    EXPECT_EQ(RulesPg::RuleLines(common, kDiffers, "(various)"),
              (std::vector<std::string>{"Clearance=(various)", "Width=(various)"}));
}

TEST(RulesPgTest, CommonLayerRulesKeepOnlyLayersEveryOwnerHas) {
    LayerRuleMap common = {{"TOP", {{"Width", "8mil"}}}, {"BOTTOM", {{"Width", "8mil"}}}};
    // BOTTOM is missing from the second owner and goes.
    RulesPg::MergeLayerRules(common, {{"TOP", {{"Width", "8mil"}}}}, kDiffers, true);
    EXPECT_EQ(RulesPg::LayerRuleLines(common, kDiffers, "(various)"),
              (std::vector<std::string>{"TOP", "\tWidth=8mil"}));
    // An owner without layer rules leaves nothing in common, so the whole map is emptied.
    RulesPg::MergeLayerRules(common, {}, kDiffers, true);
    EXPECT_TRUE(common.empty());
}

}  // namespace
