// Variants and variant components: excluding and including, overrides set to and back from the
// board's values, merging, renaming, and the variant records read back from our own writer.
#include "cmn/variants/Variant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/attributes/Attr.h"
#include "cmn/variants/VariantsMgr.h"
#include "tests/cmn/variants/VariantFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

// Each test gets a fresh board of three components. The scene is a base class, so the design and
// its net manager exist before the body below adds to the board.
class VariantTest : public ::testing::Test, protected test::VariantScene {
protected:
    VariantTest() {
        board.Add("R1").With("Value", "10k").With("Cost", "1");
        board.Add("R2").With("Value", "22k");
        board.Add("C1").With("Value", "1u").With("Cost", "3").With("Part", "X7R");
    }
    // The board's components in its table's order, but the one named.
    std::vector<std::string> BoardWithout(const std::string& refDes) {
        // Starts from the table's own order, so the tests do not depend on how the table sorts.
        // The name must match exactly, case included.
        std::vector<std::string> names = board.Order();
        std::erase(names, refDes);
        return names;
    }
    static std::vector<std::string> Names(const VariantComponentList& list) {
        std::vector<std::string> names;
        for (const auto& component : list) {
            names.push_back(component->GetName());
        }
        return names;
    }
    // Puts the attributes into one text in list order, so a single comparison covers names, values
    // and order.
    static std::string Attrs(const VariantComponent& component) {
        std::string out;
        for (const auto& attr : component.GetAttributes()) {
            out += (out.empty() ? "" : " ") + attr->GetName() + "=" + attr->GetValue();
        }
        return out;
    }

    // Keeps to the scene's design and reads the component table at each call, so components added
    // later are seen as well.
    test::TestVariantsMgr mgr{&design};
};

TEST_F(VariantTest, ExcludingTwiceAnswersFalseAndDropsTheOverride) {
    Variant variant(AString("Lite"));
    ASSERT_TRUE(variant.AddOverride(AString("R1")));
    // Component names match without regard to case, so "r1" finds the override of "R1" and no
    // second one is made.
    EXPECT_FALSE(variant.AddOverride(AString("r1")));
    // Excluding wins over overriding: the override added above is discarded and does not come back
    // when the component is included again.
    EXPECT_TRUE(variant.ExcludeComponent(AString("R1")));
    EXPECT_FALSE(variant.ExcludeComponent(AString("r1")));
    EXPECT_FALSE(variant.HasOverride(AString("R1")));
    EXPECT_EQ(variant.GetExcludedCount(), 1);
    // R2 was never excluded, so there is nothing to include.
    EXPECT_FALSE(variant.IncludeComponent(AString("R2")));
    EXPECT_TRUE(variant.IncludeComponent(AString("r1")));
    EXPECT_EQ(variant.GetExcludedCount(), 0);
}

TEST_F(VariantTest, AnOverrideSetBackToTheBoardsValueDisappears) {
    Variant variant(AString("Lite"));
    ASSERT_TRUE(variant.AddOverride(AString("R1")));
    ASSERT_TRUE(variant.SetOverrideAttr(AString("R1"), test::MakeAttr("Value", "4k7"), &mgr));
    ASSERT_TRUE(variant.SetOverrideAttr(AString("R1"), test::MakeAttr("Cost", "2"), &mgr));
    // The board has "10k", and values are compared without regard to case, so the entry is removed
    // instead of stored as "10K". Only Cost is left.
    ASSERT_TRUE(variant.SetOverrideAttr(AString("R1"), test::MakeAttr("Value", "10K"), &mgr));
    EXPECT_EQ(Attrs(*variant.FindOverride(AString("R1"))), "Cost=2");
    // This was the last entry. An override with nothing left in it is removed as a whole, not kept
    // empty.
    ASSERT_TRUE(variant.SetOverrideAttr(AString("R1"), test::MakeAttr("cost", "1"), &mgr));
    EXPECT_FALSE(variant.HasOverride(AString("R1")));
}

TEST_F(VariantTest, ComponentsOfAVariantMergeTheirOverrides) {
    Variant variant(AString("Lite"));
    variant.ExcludeComponent(AString("r2"));
    variant.AddOverride(AString("C1"));
    variant.SetOverrideAttr(AString("C1"), test::MakeAttr("Value", "2u2"), &mgr);
    variant.SetOverrideAttr(AString("C1"), test::MakeAttr("Extra", "y"), &mgr);

    VariantComponentList list;
    variant.GetComponents(mgr, list);
    // Must stop the test on a mismatch, since the next line indexes the list on the strength of
    // there being two entries.
    ASSERT_EQ(Names(list), BoardWithout("R2"));
    // The table decides whether R1 or C1 comes first, so the position is looked up.
    const VariantComponent& c1 = *list[list[0]->GetName() == AString("C1") ? 0 : 1];
    // The board's untouched attributes keep their order; the variant's follow.
    EXPECT_EQ(Attrs(c1), "Cost=3 Part=X7R Value=2u2 Extra=y");
    EXPECT_EQ(c1.GetValue(), AString("2u2"));

    std::unique_ptr<VariantComponent> effective = variant.GetEffectiveComponent(mgr, AString("C1"));
    EXPECT_EQ(Attrs(*effective), "Cost=3 Part=X7R Value=2u2 Extra=y");
    // A component the board lacks gives null, not an empty component.
    EXPECT_EQ(variant.GetEffectiveComponent(mgr, AString("Q9")), nullptr);

    Variant none(AString("None"));
    none.SetExcludedNames({AString("R1"), AString("R2"), AString("C1")});
    // The list still holds the two components from above, so being empty also shows that old
    // contents are cleared.
    none.GetIncludedComponents(mgr, list);
    EXPECT_TRUE(list.empty());
}

TEST_F(VariantTest, AnExcludedNameTheBoardLacksIsReported) {
    Variant variant(AString("Lite"));
    variant.ExcludeComponent(AString("U7"));
    variant.ExcludeComponent(AString("R1"));
    // Installed after the exclusions, so the report can only come from building the list, where U7
    // finds no match on the board.
    test::AssertRecorder recorder;
    VariantComponentList list;
    variant.GetIncludedComponents(mgr, list);
    EXPECT_TRUE(recorder.Raised("cmn/Variant"));
    // The unknown name does not stop the work: R1 is still left out.
    EXPECT_EQ(Names(list), BoardWithout("R1"));
}

TEST_F(VariantTest, RenamingMovesAnExcludedNameToTheEnd) {
    Variant variant(AString("Lite"));
    variant.SetExcludedNames({AString("R1"), AString("R2")});
    variant.AddOverride(AString("R1x"));
    // Only whole names match: the override "R1x" is not touched and still answers to its name
    // below.
    variant.RenameComponent(AString("r1"), AString("R10"));
    EXPECT_EQ(variant.GetExcludedNames(), (std::vector<AString>{AString("R2"), AString("R10")}));
    variant.RenameComponent(AString("R1X"), AString("R11"));
    EXPECT_EQ(variant.GetOverrideNames(), std::vector<AString>{AString("R11")});
}

TEST_F(VariantTest, NamesChangeUnlessEqualUnderTheDesignsComparison) {
    Variant variant(AString("Lite"));
    // AString compares with case by default, so "LITE" is a different name and replaces "Lite".
    variant.SetName(AString("LITE"));
    EXPECT_EQ(variant.GetName(), AString("LITE"));
    // With case ignored "lite" equals the present name, and SetName leaves the old spelling in
    // place.
    AString::SetCaseSensitive(false);
    variant.SetName(AString("lite"));
    // The switch is shared by all AStrings, so it is put back before it can affect other tests.
    AString::ResetSwitches();
    // Compared as std::string, so that case counts whatever the AString switch says.
    EXPECT_EQ(std::string(variant.GetName()), "LITE");
}

TEST_F(VariantTest, VariantRecordsReadBackAsWritten) {
    Variant plain(AString("Plain"));
    Variant full(AString("Full"));
    full.SetDescription(AString("all but R2"));
    full.SetExcludedNames({AString("R2")});
    full.AddOverride(AString("C1"));
    full.SetOverrideAttr(AString("C1"), test::MakeAttr("Value", "2u2"), &mgr);

    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    // The end record after the two variants stands for the end of a list of variants.
    ASSERT_TRUE(plain.Write(&stream) && full.Write(&stream) && stream.WriteEndRecord());
    ASSERT_TRUE(stream.Rewind());

    Variant first;
    ASSERT_TRUE(first.Read(&stream));
    // Nothing beyond record 0xA1 belongs to a variant without exclusions and overrides.
    Variant second;
    // Succeeds only if the first read stopped right behind its own record.
    ASSERT_TRUE(second.Read(&stream));
    EXPECT_EQ(first.GetName(), AString("Plain"));
    EXPECT_EQ(first.GetExcludedCount(), 0);
    EXPECT_TRUE(first.GetOverrides().empty());
    EXPECT_EQ(second.GetDescription(), AString("all but R2"));
    EXPECT_EQ(second.GetExcludedNames(), std::vector<AString>{AString("R2")});
    ASSERT_TRUE(second.HasOverride(AString("C1")));
    EXPECT_EQ(Attrs(*second.FindOverride(AString("C1"))), "Value=2u2");
    // Reading the last variant leaves the end record unread for whoever reads the list.
    EXPECT_EQ(stream.PeekType(), FileObj::kListEnd);
}

TEST_F(VariantTest, AnOverrideWithoutItsRecordFailsTheRead) {
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    // Written by hand: the name "V", an empty description, one excluded name that is empty, and a
    // count of one override.
    ASSERT_TRUE(stream.BeginRecord(Variant::kRecordType) && stream.PutString("V") &&
                stream.PutString("") && stream.PutInt16(1) && stream.PutString("") &&
                stream.PutInt16(1) && stream.EndRecord());
    // The end record follows where the announced override should be, and that makes the read fail.
    ASSERT_TRUE(stream.WriteEndRecord());
    ASSERT_TRUE(stream.Rewind());
    Variant variant;
    EXPECT_FALSE(variant.Read(&stream));
    // The empty excluded name excludes nothing and is not kept.
    EXPECT_EQ(variant.GetExcludedCount(), 0);
}

TEST_F(VariantTest, TheBoardsValueIsEmptyForAComponentOrAttributeItLacks) {
    VariantComponent component(AString("R1"));
    // The attribute is called "Cost" on the board; the lookup ignores case.
    EXPECT_EQ(component.GetDesignAttrValue(AString("cost"), &mgr), AString("1"));
    EXPECT_EQ(component.GetDesignAttrValue(AString("Tolerance"), &mgr), AString());
    VariantComponent absent(AString("Q9"));
    // The same empty answer as for a missing attribute, so the value alone does not say which of
    // the two is missing.
    EXPECT_EQ(absent.GetDesignAttrValue(AString("Value"), &mgr), AString());

    // This local hides the fixture's board for the rest of the test.
    std::unique_ptr<Attr> board = test::MakeAttr("Value", "10k");
    component.AddEntry(test::MakeAttr("value", "4k7"));
    // Answers with a separate attribute owned by the caller, which carries the component's value
    // in place of the board's. Without an entry of that name it answers null, as for Cost below.
    std::unique_ptr<Attr> shown = component.GetOverriddenAttr(*board);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetValue(), "4k7");
    EXPECT_EQ(component.GetOverriddenAttr(*test::MakeAttr("Cost", "1")), nullptr);
}

}  // namespace
