// The rules pages' owner markers, the rules selected owners have in common, and per-layer rule
// edits applied to an owner.
#include <gtest/gtest.h>

#include <utility>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/rulesdialogs/RulesPg.h"
#include "cmn/util/AString.h"
#include "tests/cmn/attributes/AttrFixtures.h"

namespace {

using Rules = std::vector<std::pair<std::string, std::string>>;

// Tests how the rules pages combine the rules of several selected owners and write edits back.
// Merging narrows a common list in place, one owner at a time: rules not shared drop out, and
// differing values become the text below. Applying goes the other way, where that same text means
// that an owner's own value stays. The helpers build attribute lists from name and value pairs and
// read them back in list order.
const std::string kSeveral = "<Several values>";

void AddRule(AttrMgr& list, const std::string& name, const std::string& value) {
    auto* attr = new Attr();
    attr->AssignName(name.c_str());
    attr->SetValue(value.c_str());
    list.Add(attr);
}

void Fill(AttrMgr& list, const Rules& rules) {
    for (const auto& [name, value] : rules) {
        AddRule(list, name, value);
    }
}

Rules Contents(AttrMgr& list) {
    Rules out;
    // Next takes no position, so two walks over the same list must not be interleaved.
    for (const Attr* attr = list.First(); attr != nullptr; attr = list.Next()) {
        out.emplace_back(attr->GetName(), attr->GetValue());
    }
    return out;
}

void SetLayer(LayerRulesMgr& mgr, const char* layer, const Rules& rules) {
    auto* list = new AttrMgr();
    Fill(*list, rules);
    mgr.SetLayer(layer, list);
}

// Rules are texts of the scene's design.
class RulesPgTest : public testing::Test, public test::AttrScene {
protected:
    RulesPgTest() {
        strings.Module().SetString(RulesPg::kSeveralValues, kSeveral);
        // The stored marker and the shown one differ on purpose here, so a test can tell whether a
        // line came from the list or was translated for display.
        strings.Module().SetString(RulesPg::kSeveralValuesShown, "(Various)");
        strings.Module().SetString(RulesPg::kNoRule, "<Remove>");
    }
    // The case switch is global to AString; without this reset, a test that turns it off would
    // change the comparisons of later tests.
    ~RulesPgTest() override { AString::ResetSwitches(); }
};

TEST_F(RulesPgTest, MarkersForNetsClassesAndPairs) {
    EXPECT_EQ(RulesPg::MarkerText("N", true, false), "N");
    EXPECT_EQ(RulesPg::MarkerText("C", true, false), "C");
    EXPECT_EQ(RulesPg::MarkerText("N", false, true), "L");
    // The letter stands for the owner's own rules and L for its layer rules, joined by a comma
    // when both are present.
    EXPECT_EQ(RulesPg::MarkerText("N", true, true), "N,L");
    EXPECT_EQ(RulesPg::MarkerText("*", true, true), "*,L");
    EXPECT_EQ(RulesPg::MarkerText("N", false, false), "");
}

TEST_F(RulesPgTest, CommonRulesKeepSharedNamesAndMarkDifferences) {
    AttrMgr common;
    Fill(common, {{"Clearance", "10mil"}, {"Width", "8mil"}, {"Via", "V1"}});
    AttrMgr owner;
    Fill(owner, {{"clearance", "12mil"}, {"Width", "8MIL"}, {"Other", "x"}});
    // Names match whatever their case, and the common list's spelling stays: Clearance meets
    // clearance. Other is not added, since merging only takes away or marks.
    RulesPg::MergeRules(common, owner, kSeveral);
    // The rule the second lacks goes; a value differing only in case differs with case on.
    EXPECT_EQ(Contents(common), (Rules{{"Clearance", kSeveral}, {"Width", kSeveral}}));
    EXPECT_EQ(RulesPg::RuleLines(common),
              (std::vector<std::string>{"Clearance=(Various)", "Width=(Various)"}));

    // The same pair of values, 8mil and 8MIL, now counts as equal, and the common list's text is
    // kept.
    AString::SetCaseSensitive(false);
    AttrMgr caseless;
    Fill(caseless, {{"Width", "8mil"}});
    AttrMgr other;
    Fill(other, {{"Width", "8MIL"}});
    RulesPg::MergeRules(caseless, other, kSeveral);
    EXPECT_EQ(Contents(caseless), (Rules{{"Width", "8mil"}}));
}

TEST_F(RulesPgTest, CommonLayerRulesKeepOnlyLayersEveryOwnerHasSorted) {
    LayerRulesMgr common;
    SetLayer(common, "TOP", {{"Width", "8mil"}});
    SetLayer(common, "BOTTOM", {{"Width", "8mil"}});
    SetLayer(common, "INNER", {{"Gap", "5mil"}});
    LayerRulesMgr owner;
    SetLayer(owner, "Top", {{"Width", "9mil"}});
    SetLayer(owner, "Inner", {{"Width", "5mil"}});
    RulesPg::MergeLayerRules(common, &owner, kSeveral);
    // Bottom is not the owner's; Inner shares no rule and goes too.
    EXPECT_EQ(RulesPg::LayerRuleLines(common),
              (std::vector<std::string>{"TOP", "\tWidth=(Various)"}));
    // A null owner stands for one without layer rules, so nothing can be common any more.
    RulesPg::MergeLayerRules(common, nullptr, kSeveral);
    EXPECT_TRUE(common.IsEmpty());

    LayerRulesMgr unsorted;
    SetLayer(unsorted, "TOP", {{"A", "1"}});
    SetLayer(unsorted, "BOTTOM", {{"B", "2"}});
    // Layers are listed by name, not in the order they were set, each followed by its rules
    // indented with a tab.
    EXPECT_EQ(RulesPg::LayerRuleLines(unsorted),
              (std::vector<std::string>{"BOTTOM", "\tB=2", "TOP", "\tA=1"}));
}

TEST_F(RulesPgTest, EditedLayerRulesRemoveKeepSetAndAdd) {
    LayerRulesMgr owner;
    SetLayer(owner, "TOP", {{"Width", "8mil"}, {"Gap", "4mil"}, {"Keep", "k"}});
    AttrMgr edited;
    // One rule for each outcome on TOP: Width is removed although the marker is written in lower
    // case, Gap is replaced, Keep retains its k, and New is added.
    Fill(edited, {{"Width", "<remove>"}, {"Gap", "5mil"}, {"Keep", kSeveral}, {"New", "n"}});
    EXPECT_TRUE(RulesPg::ApplyLayerRules(owner, {"TOP", "BOTTOM"}, edited));
    EXPECT_EQ(Contents(*owner.FindLayer("TOP")),
              (Rules{{"Gap", "5mil"}, {"Keep", "k"}, {"New", "n"}}));
    // A layer the owner lacked gets the new rules; the several-values one is added as it is.
    EXPECT_EQ(Contents(*owner.FindLayer("BOTTOM")),
              (Rules{{"Gap", "5mil"}, {"Keep", kSeveral}, {"New", "n"}}));

    // Removing the last rule drops the layer; an unchanged list changes nothing.
    AttrMgr removeAll;
    Fill(removeAll, {{"Gap", "<Remove>"}, {"Keep", "<Remove>"}, {"New", "<Remove>"}});
    EXPECT_TRUE(RulesPg::ApplyLayerRules(owner, {"BOTTOM"}, removeAll));
    // The layer's entry itself is gone, so a lookup gives null and not an empty list.
    EXPECT_EQ(owner.FindLayer("BOTTOM"), nullptr);
    AttrMgr same;
    // 5MIL counts as the 5mil already on TOP, although case is on here and MergeRules would mark
    // the two as different. The result is false because no layer changed.
    Fill(same, {{"Gap", "5MIL"}});
    EXPECT_FALSE(RulesPg::ApplyLayerRules(owner, {"TOP"}, same));
}

}  // namespace
