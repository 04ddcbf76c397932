// The variants manager: lookups and list changes by name, the change notifications, attribute
// values set by name (also for components the board lacks), undo copies, the engineering-change
// entry points, and the variants section with duplicate and empty names.
#include "cmn/variants/VariantsMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/attributes/Attr.h"
#include "cmn/database/EcoMgr.h"
#include "tests/cmn/variants/VariantFixtures.h"
#include "tests/support/DesignFileWriter.h"

namespace {

// Each test starts from a fresh design whose board holds R1 and C1 and from a manager with no
// variants, then changes the list by name and reads the result back through the manager. The board
// matters as much as the list: delete notifications and attribute values are judged against what
// it holds at that moment. The manager under test is not registered with the design, so the test
// that goes through the change manager sets one there itself. The list's order is part of what is
// checked, because several operations put a variant at the end.
class VariantsMgrTest : public ::testing::Test, protected test::VariantScene {
protected:
    // The values are reference points for later tests: an override of R1 is compared with Value
    // 10k, and Cost exists so that an override of it can be set and deleted.
    VariantsMgrTest() {
        board.Add("R1").With("Value", "10k").With("Cost", "1");
        board.Add("C1").With("Value", "1u");
    }
    // Keeps list order and repeated names, so a test can see both where a variant moved and
    // whether a name occurs twice.
    std::vector<std::string> Names() const {
        std::vector<AString> names;
        mgr.GetVariantNames(names);
        return std::vector<std::string>(names.begin(), names.end());
    }

    // The design comes from the base class, which is constructed before this member, so its
    // address is already valid here.
    test::TestVariantsMgr mgr{&design};
};

TEST_F(VariantsMgrTest, VariantsAreFoundByNameIgnoringCase) {
    ASSERT_TRUE(mgr.CreateVariant(AString("lite")));
    EXPECT_FALSE(mgr.CreateVariant(AString("LITE")));
    EXPECT_NE(mgr.FindVariant(AString("LITE")), nullptr);
    EXPECT_FALSE(mgr.IsNameFree(AString("Lite")));
    // An empty name counts as taken, so a caller can use this one check before creating a variant.
    EXPECT_FALSE(mgr.IsNameFree(AString()));
    EXPECT_TRUE(mgr.IsNameFree(AString("Full")));
}

TEST_F(VariantsMgrTest, RenamingAndReplacingMoveAVariantToTheEnd) {
    for (const char* name : {"A", "B", "C"}) {
        mgr.CreateVariant(AString(name));
    }
    // The match on "a" finds A, which leaves its place and goes to the end under the new name: A,
    // B, C becomes B, C, C. The new name is accepted although C is in the list.
    ASSERT_TRUE(mgr.RenameVariant(AString("a"), AString("C")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "C", "C"}));
    EXPECT_FALSE(mgr.RenameVariant(AString("Z"), AString("Y")));

    auto copy = std::make_unique<Variant>(AString("b"));
    copy->SetDescription(AString("saved"));
    // The raw pointer is kept because the call below changes what copy owns; it later proves that
    // the list holds this very object and not a duplicate of it.
    Variant* saved = copy.get();
    // The call exchanges ownership: the list takes the passed variant, spelled "b", and copy comes
    // back holding the replaced "B". The exchange can therefore be reversed with the same pointer.
    ASSERT_TRUE(mgr.ReplaceVariant(copy));
    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "C", "b"}));
    EXPECT_EQ(mgr.FindVariant(AString("B")), saved);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), AString("B"));

    auto unknown = std::make_unique<Variant>(AString("Q"));
    // With no variant of that name the caller keeps its object and the list is unchanged.
    EXPECT_FALSE(mgr.ReplaceVariant(unknown));
    EXPECT_NE(unknown, nullptr);
    EXPECT_EQ(mgr.GetVariantCount(), 3);
    // Two variants are named C here, and one call removes just one of them.
    EXPECT_TRUE(mgr.DeleteVariant(AString("c")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "b"}));
}

TEST_F(VariantsMgrTest, NotificationsKeepVariantsInStepWithTheBoard) {
    mgr.CreateVariant(AString("A"));
    mgr.CreateVariant(AString("B"));
    Variant& a = *mgr.FindVariant(AString("A"));
    Variant& b = *mgr.FindVariant(AString("B"));
    a.ExcludeComponent(AString("R1"));
    b.AddOverride(AString("R1"));
    b.SetOverrideAttr(AString("R1"), test::MakeAttr("Cost", "2"), &mgr);

    // R1 is still on the board: nothing changes.
    mgr.OnCompDelete(AString("R1"));
    EXPECT_TRUE(a.IsComponentExcluded(AString("R1")));
    // Only the variants are told of the new name; the board still holds R1 and never had an R9.
    // That is why the later delete notification for R9 takes effect while the one for R1 did not.
    mgr.OnWasIs(AString("R1"), AString("R9"));
    EXPECT_TRUE(a.IsComponentExcluded(AString("R9")));
    EXPECT_TRUE(b.HasOverride(AString("R9")));

    // Cost was the only attribute in the override, so the override goes with it. The name is
    // matched ignoring case.
    mgr.OnCompAttrDelete(AString("R9"), AString("COST"));
    EXPECT_FALSE(b.HasOverride(AString("R9")));
    // The override is built again so that the delete notification has both an exclusion and an
    // override to clear.
    b.AddOverride(AString("R9"));
    b.SetOverrideAttr(AString("R9"), test::MakeAttr("Cost", "2"), &mgr);
    mgr.OnCompDelete(AString("R9"));
    EXPECT_FALSE(a.IsComponentExcluded(AString("R9")));
    EXPECT_FALSE(b.HasOverride(AString("R9")));

    a.ExcludeComponent(AString("C1"));
    // The exclusion is stored under C1, the name without its suffix, and moves from there to C5.
    mgr.RenameSuffixedComponent(AString("C1_2"), AString("C5"));
    EXPECT_TRUE(a.IsComponentExcluded(AString("C5")));
    EXPECT_FALSE(a.IsComponentExcluded(AString("C1")));
}

TEST_F(VariantsMgrTest, AttributeValuesAreSetByName) {
    mgr.CreateVariant(AString("A"));
    ASSERT_TRUE(
        mgr.SetComponentAttrValue(AString("a"), AString("R1"), AString("Value"), AString("4k7")));
    Variant& a = *mgr.FindVariant(AString("A"));
    EXPECT_EQ(a.FindOverride(AString("R1"))->GetValue(), AString("4k7"));
    // The board's value is 10k, which equals 10K when case is ignored, so the override has nothing
    // left to say and is removed instead of stored.
    ASSERT_TRUE(
        mgr.SetComponentAttrValue(AString("A"), AString("R1"), AString("Value"), AString("10K")));
    EXPECT_FALSE(a.HasOverride(AString("R1")));

    // A component or attribute the board lacks, an unknown or excluding variant: no change.
    EXPECT_FALSE(
        mgr.SetComponentAttrValue(AString("A"), AString("Q9"), AString("Value"), AString("1")));
    EXPECT_FALSE(
        mgr.SetComponentAttrValue(AString("A"), AString("R1"), AString("Tolerance"), AString("1")));
    EXPECT_FALSE(
        mgr.SetComponentAttrValue(AString("Z"), AString("R1"), AString("Value"), AString("1")));
    a.ExcludeComponent(AString("R1"));
    EXPECT_FALSE(
        mgr.SetComponentAttrValue(AString("A"), AString("R1"), AString("Value"), AString("1")));
    // None of the refused calls may leave an empty override behind.
    EXPECT_TRUE(a.GetOverrides().empty());
}

TEST_F(VariantsMgrTest, UndoGivesBackTheVariantsThatNamedAComponent) {
    EcoMgr eco(&design);
    eco.SetRecording(true);
    design.ecoMgr = &eco;
    for (const char* name : {"A", "B", "C"}) {
        mgr.CreateVariant(AString(name));
    }
    mgr.FindVariant(AString("A"))->ExcludeComponent(AString("R1"));
    // An override without any attribute is enough for C to name R1; B names it nowhere and so must
    // not be copied.
    mgr.FindVariant(AString("C"))->AddOverride(AString("R1"));
    UndoMgr& undo = board.nets.GetUndoMgr();

    // Outside a group of changes nothing is kept.
    mgr.SaveVariantsForUndo(AString("R1"));
    EXPECT_EQ(undo.GetGroupCount(), 0);

    ASSERT_TRUE(undo.BeginGroup());
    // The copies have to be taken before the notification clears R1 from the variants, otherwise
    // undo would bring back the cleared contents.
    mgr.SaveVariantsForUndo(AString("r1"));
    mgr.OnCompDelete(AString("R1"));
    EXPECT_TRUE(mgr.FindVariant(AString("A"))->IsComponentExcluded(AString("R1")));
    // The component leaves the board, and the delete notification clears it from the variants.
    board.Remove("R1");
    mgr.OnCompDelete(AString("R1"));
    ASSERT_TRUE(undo.EndGroup(false));
    // One record each for A and C.
    ASSERT_EQ(undo.GetGroup(0).records.size(), 2u);
    // Recording was on before the group and must still be on after the notifications have run.
    EXPECT_TRUE(eco.IsRecording());
    EXPECT_FALSE(mgr.FindVariant(AString("A"))->IsComponentExcluded(AString("R1")));
    EXPECT_FALSE(mgr.FindVariant(AString("C"))->HasOverride(AString("R1")));

    undo.Undo();
    EXPECT_TRUE(mgr.FindVariant(AString("A"))->IsComponentExcluded(AString("R1")));
    EXPECT_TRUE(mgr.FindVariant(AString("C"))->HasOverride(AString("R1")));
    // Undo puts the copies in place of the current variants; adding them would give 5.
    EXPECT_EQ(mgr.GetVariantCount(), 3);
    // Redoing takes the restored contents out again.
    ASSERT_TRUE(undo.CanRedo());
    for (const auto& record : undo.GetGroup(0).records) {
        record->Redo(undo);
    }
    EXPECT_FALSE(mgr.FindVariant(AString("A"))->IsComponentExcluded(AString("R1")));
    EXPECT_FALSE(mgr.FindVariant(AString("C"))->HasOverride(AString("R1")));
}

TEST_F(VariantsMgrTest, TheChangeManagerReachesVariantsByName) {
    EcoMgr eco(&design);
    // The fixture's manager exists, but the design has none registered, so the call reports 0,
    // meaning nothing was done.
    EXPECT_EQ(eco.AddVariant("A"), 0);
    design.variantsMgr = new test::TestVariantsMgr(&design);
    EXPECT_EQ(eco.AddVariant("A"), 1);
    EXPECT_EQ(eco.AddVariant("a"), 0);
    EXPECT_EQ(eco.SetVariantDescription("A", "first"), 1);
    EXPECT_EQ(eco.ExcludeVariantComponent("A", "R1"), 1);
    // Excluding a component twice changes nothing the second time, and the result says so.
    EXPECT_EQ(eco.ExcludeVariantComponent("A", "R1"), 0);
    EXPECT_EQ(eco.IncludeVariantComponent("A", "R1"), 1);
    EXPECT_EQ(eco.SetVariantComponentAttr("A", "C1", "Value", "2u2"), 1);
    EXPECT_EQ(eco.SetVariantComponentAttr("A", "Q9", "Value", "2u2"), 0);
    EXPECT_EQ(eco.RenameVariant("A", "B"), 1);
    // After the rename the old name no longer finds anything.
    EXPECT_EQ(eco.DeleteVariant("A"), 0);
    EXPECT_EQ(eco.DeleteVariant("B"), 1);
    EXPECT_EQ(design.variantsMgr->GetVariantCount(), 0);
}

TEST_F(VariantsMgrTest, TheSectionReadsBackWithFreeNamesForDuplicatesAndEmptyOnes) {
    test::TestVariantsMgr written(&design);
    for (const char* name : {"A", "B"}) {
        written.CreateVariant(AString(name));
    }
    written.FindVariant(AString("B"))->ExcludeComponent(AString("C1"));
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(written.Write(&stream));
    ASSERT_TRUE(stream.Rewind());
    // Reads into the fixture's manager, which is still empty, so the names found can only come
    // from the stream.
    ASSERT_TRUE(ReadVariantsSection(&stream, &mgr));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(mgr.FindVariant(AString("B"))->IsComponentExcluded(AString("C1")));

    // A damaged file: a duplicate name and none at all.
    test::TestVariantsMgr damaged(&design);
    test::MemoryRecordStream second;
    ASSERT_TRUE(second.OpenWrite());
    // The section is assembled by hand because CreateVariant would refuse "a" beside "A". The
    // count comes first and the variants follow in list order.
    ASSERT_TRUE(second.BeginRecord(VariantsMgr::kSectionRecord) && second.PutInt16(3) &&
                second.EndRecord());
    ASSERT_TRUE(Variant(AString("A")).Write(&second) && Variant(AString("a")).Write(&second) &&
                Variant().Write(&second));
    ASSERT_TRUE(second.Rewind());
    ASSERT_TRUE(ReadVariantsSection(&second, &damaged));
    std::vector<AString> names;
    damaged.GetVariantNames(names);
    // The first holder keeps its name, the later one gets a number after its own spelling, and the
    // nameless one gets a name built from "Variant".
    EXPECT_EQ(names, (std::vector<AString>{AString("A"), AString("a_1"), AString("Variant_1")}));

    // A count beyond the variants present fails the read; the variants read stay.
    test::MemoryRecordStream cut;
    ASSERT_TRUE(cut.OpenWrite());
    // The count promises 2, but the end record follows after one variant.
    ASSERT_TRUE(cut.BeginRecord(VariantsMgr::kSectionRecord) && cut.PutInt16(2) &&
                cut.EndRecord() && Variant(AString("A")).Write(&cut) && cut.WriteEndRecord());
    ASSERT_TRUE(cut.Rewind());
    test::TestVariantsMgr partial(&design);
    EXPECT_FALSE(ReadVariantsSection(&cut, &partial));
    EXPECT_EQ(partial.GetVariantCount(), 1);
}

}  // namespace
