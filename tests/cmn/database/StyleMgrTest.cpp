#include "cmn/database/StyleMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/database/Design.h"
#include "tests/cmn/database/TestStyle.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/CpuTimer.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using test::TestStyle;

class RecordingHooks : public StyleMgrHooks {
public:
    bool ClearUndoHistory() override {
        calls.push_back("clear-undo");
        return true;
    }
    void BeginDraw() override { calls.push_back("begin"); }
    void EndDraw() override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

// A style manager of the current design with "Default" at 0, "Thin" (definition 1) at 1 and
// "Thick" (definition 2) at 2.
class StyleSet : public ::testing::Test {
protected:
    void SetUp() override {
        previousHooks = SetStyleMgrHooks(&hooks);
        ASSERT_TRUE(mgr.InitWithDefault(Make(0, "Default", 0)));
        thin = Make(0, "Thin", 1);
        thick = Make(0, "Thick", 2);
        StyleObj* p = thin;
        ASSERT_TRUE(mgr.AddStyle(p));
        p = thick;
        ASSERT_TRUE(mgr.AddStyle(p));
        design.SetModifiedFlag(false);
    }
    void TearDown() override { SetStyleMgrHooks(previousHooks); }

    TestStyle* Make(int16_t index, const char* name, int32_t definition) {
        auto* s = new TestStyle(index, name, definition);
        s->deleted = &deleted;
        return s;
    }

    Design design;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
    RecordingHooks hooks;
    StyleMgrHooks* previousHooks = nullptr;
    std::vector<std::string> deleted;
    StyleMgr mgr;
    TestStyle* thin = nullptr;
    TestStyle* thick = nullptr;
};

TEST_F(StyleSet, DefaultIsCurrentAfterSetUp) {
    EXPECT_EQ(mgr.GetDefault()->GetNameString(), "Default");
    EXPECT_EQ(mgr.GetCurrent(), mgr.GetDefault());
    EXPECT_EQ(thin->GetIndex(), 1);
    EXPECT_EQ(thick->GetIndex(), 2);
}

TEST_F(StyleSet, AddingAnEqualStyleInAnotherCaseReusesTheOldOne) {
    StyleObj* p = Make(0, "THIN", 1);
    ASSERT_TRUE(mgr.AddStyle(p));
    EXPECT_EQ(p, thin);
    EXPECT_EQ(deleted, std::vector<std::string>{"THIN"});
    EXPECT_EQ(mgr.GetCount(), 3);
    EXPECT_TRUE(design.IsModified());
}

TEST_F(StyleSet, AddingADifferentStyleUnderATakenNameNumbersIt) {
    StyleObj* p = Make(0, "thick", 7);
    ASSERT_TRUE(mgr.AddStyle(p));
    EXPECT_EQ(p->GetNameString(), "thick [1]");
    EXPECT_EQ(p->GetIndex(), 3);

    // "Thick [1]" is taken by a different style too, so the next one gets 2.
    StyleObj* q = Make(0, "Thick", 8);
    ASSERT_TRUE(mgr.AddStyle(q));
    EXPECT_EQ(q->GetNameString(), "Thick [2]");

    // An equal style found under a numbered name is reused.
    StyleObj* r = Make(0, "THICK", 7);
    ASSERT_TRUE(mgr.AddStyle(r));
    EXPECT_EQ(r, p);
}

TEST_F(StyleSet, AddingAFreeNameTakesTheFirstHole) {
    ASSERT_TRUE(mgr.DeleteStyle("Thin"));
    StyleObj* p = Make(0, "Wide", 3);
    ASSERT_TRUE(mgr.AddStyle(p));
    EXPECT_EQ(p->GetIndex(), 1);
    EXPECT_EQ(mgr.GetByIndex(1), p);
}

TEST_F(StyleSet, InheritedLookupIsExactWhileChoosingIgnoresCase) {
    EXPECT_EQ(mgr.FindByName("thick"), nullptr);
    EXPECT_EQ(mgr.FindByName("Thick"), thick);
    EXPECT_EQ(mgr.FindByNameNoCase("tHICK"), thick);
    EXPECT_TRUE(mgr.SetCurrentByName("THICK"));
    EXPECT_EQ(mgr.GetCurrent(), thick);
    EXPECT_FALSE(mgr.SetCurrentByName("Nothing"));
    EXPECT_EQ(mgr.GetCurrent(), thick);
    EXPECT_TRUE(mgr.SetCurrentByIndex(1));
    EXPECT_EQ(mgr.GetCurrent(), thin);
    EXPECT_FALSE(mgr.SetCurrentByIndex(9));
}

TEST_F(StyleSet, DeletingTheCurrentStyleFallsBackToTheDefault) {
    ASSERT_TRUE(mgr.SetCurrentByName("Thick"));
    EXPECT_TRUE(mgr.DeleteStyle("Thick"));
    EXPECT_EQ(deleted, std::vector<std::string>{"Thick"});
    EXPECT_EQ(mgr.GetCurrentIndex(), 0);
    EXPECT_EQ(hooks.calls, std::vector<std::string>{"clear-undo"});
    EXPECT_EQ(mgr.FindByNameNoCase("thick"), nullptr);
}

TEST_F(StyleSet, DeleteRefusals) {
    thin->inUse = true;
    EXPECT_FALSE(mgr.DeleteStyle("Default"));
    EXPECT_FALSE(mgr.DeleteStyle("Thin"));
    EXPECT_FALSE(mgr.DeleteStyle("thick"));  // exact case only
    EXPECT_FALSE(mgr.DeleteStyle("Nothing"));
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(mgr.CountMembers(), 3);
    EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(StyleSet, RenameKeepsTheIndexAndRefusesTakenNames) {
    EXPECT_FALSE(mgr.RenameStyle("Thin", "Thick"));
    EXPECT_TRUE(mgr.RenameStyle("Thin", "Fine"));
    EXPECT_EQ(thin->GetIndex(), 1);
    EXPECT_EQ(mgr.FindByName("Fine"), thin);
    EXPECT_EQ(mgr.FindByName("Thin"), nullptr);
    EXPECT_EQ(mgr.FindByNameNoCase("fine"), thin);
    EXPECT_EQ(mgr.FindByNameNoCase("thin"), nullptr);
    EXPECT_TRUE(design.IsModified());
    // A name that differs only in case is not taken for the exact-case check.
    EXPECT_TRUE(mgr.RenameStyle("Fine", "THICK"));
    EXPECT_EQ(mgr.FindByNameNoCase("thick"), thin);  // first in slot order

    test::AssertRecorder rec;
    EXPECT_FALSE(mgr.RenameStyle("Default", "Other"));
    EXPECT_TRUE(rec.Raised("cmn/StyleMgr"));
}

// Names that differ only in case share one folded name: the lookup without case answers the
// first of them in slot order whichever way they joined and left.
TEST_F(StyleSet, StylesSharingAFoldedNameAnswerInSlotOrderAsTheyComeAndGo) {
    ASSERT_TRUE(mgr.RenameStyle("Thick", "THIN"));
    EXPECT_EQ(mgr.FindByNameNoCase("thin"), thin);
    ASSERT_TRUE(mgr.RenameStyle("Thin", "Fine"));
    EXPECT_EQ(mgr.FindByNameNoCase("thin"), thick);
    ASSERT_TRUE(mgr.RenameStyle("Fine", "thin"));
    EXPECT_EQ(mgr.FindByNameNoCase("THIN"), thin);
    ASSERT_TRUE(mgr.DeleteStyle("THIN"));
    EXPECT_EQ(mgr.FindByNameNoCase("Thin"), thin);
    ASSERT_TRUE(mgr.RenameStyle("thin", "Other"));
    EXPECT_EQ(mgr.FindByNameNoCase("thin"), nullptr);
    EXPECT_EQ(mgr.FindByNameNoCase("other"), thin);
}

// A rename whose new name the style refuses once left the style out of the set for good.
TEST_F(StyleSet, RenameThatTheStyleRefusesKeepsTheStyleInTheSet) {
    test::AssertRecorder rec;
    EXPECT_FALSE(mgr.RenameStyle("Thin", "a name over twenty chars"));
    EXPECT_EQ(mgr.GetByIndex(1), thin);
    EXPECT_EQ(mgr.FindByName("Thin"), thin);
    EXPECT_EQ(mgr.FindByNameNoCase("THIN"), thin);
}

TEST_F(StyleSet, ReplaceSwitchesUsersInsideADrawingBracket) {
    EXPECT_TRUE(mgr.ReplaceStyle("Thin", "Thick"));
    EXPECT_EQ(thin->replacedWith, thick);
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(mgr.CountMembers(), 3);
    EXPECT_FALSE(mgr.Merge("Thin", "Missing"));

    test::AssertRecorder rec;
    EXPECT_FALSE(mgr.Merge("Missing", "Thin"));
    EXPECT_TRUE(rec.Raised("cmn/StyleMgr"));
}

TEST_F(StyleSet, ClearKeepingTheDefaultLeavesItCurrent) {
    ASSERT_TRUE(mgr.SetCurrentByName("Thick"));
    EXPECT_TRUE(mgr.Clear(true));
    EXPECT_EQ(mgr.CountMembers(), 1);
    EXPECT_EQ(mgr.GetCurrent(), mgr.GetDefault());
    EXPECT_EQ(mgr.FindByNameNoCase("thin"), nullptr);
    EXPECT_EQ(deleted, (std::vector<std::string>{"Thick", "Thin"}));
}

// The no-case lookup forgets a style under the name it was filed with, even when the style
// was renamed or renumbered in place since.
TEST(StyleMgr, AStyleChangedInPlaceLeavesTheLookupUnderItsFiledName) {
    for (const bool renumbered : {false, true}) {
        SCOPED_TRACE(renumbered ? "renumbered" : "renamed");
        Design design;
        test::ScopedCurrentContext context{nullptr, nullptr, &design};
        StyleMgr mgr;
        ASSERT_TRUE(mgr.InitWithDefault(new TestStyle(0, "Default")));
        StyleObj* thin = new TestStyle(0, "Thin", 1);
        StyleObj* wide = new TestStyle(0, "Wide", 2);
        ASSERT_TRUE(mgr.AddStyle(thin));
        ASSERT_TRUE(mgr.AddStyle(wide));
        ASSERT_EQ(wide->GetIndex(), 2);
        if (renumbered) {
            wide->SetIndex(9);
        } else {
            ASSERT_TRUE(wide->SetName("Narrow"));
        }
        EXPECT_TRUE(mgr.Clear(true));
        EXPECT_EQ(mgr.FindByNameNoCase("wide"), nullptr);
        EXPECT_EQ(mgr.FindByNameNoCase("narrow"), nullptr);
        EXPECT_EQ(mgr.FindByNameNoCase("thin"), nullptr);
        EXPECT_EQ(mgr.FindByNameNoCase("default"), mgr.GetDefault());
        StyleObj* again = new TestStyle(0, "WIDE", 3);
        ASSERT_TRUE(mgr.AddStyle(again));
        EXPECT_EQ(again->GetIndex(), 1);
        EXPECT_EQ(mgr.FindByNameNoCase("wide"), again);
    }
}

TEST_F(StyleSet, DirectAddIsAlwaysRefused) {
    test::AssertRecorder rec;
    TestStyle s(3, "Direct");
    EXPECT_FALSE(mgr.Add(&s));
    EXPECT_TRUE(rec.Raised("cmn/StyleMgr"));
}

TEST(StyleMgr, InitWithDefaultNeedsIndexZero) {
    StyleMgr mgr;
    TestStyle wrong(1, "Default");
    test::AssertRecorder rec;
    EXPECT_FALSE(mgr.InitWithDefault(&wrong));
    EXPECT_TRUE(rec.Raised("cmn/StyleMgr"));
    EXPECT_EQ(mgr.GetCurrentIndex(), -1);
}

TEST(StyleMgr, AddingWithoutACurrentDesignIsReported) {
    ASSERT_EQ(CurrentDesign, nullptr);
    StyleMgr mgr;
    ASSERT_TRUE(mgr.InitWithDefault(new TestStyle(0, "Default")));
    StyleObj* p = new TestStyle(0, "Other", 1);
    test::AssertRecorder rec;
    EXPECT_TRUE(mgr.AddStyle(p));
    EXPECT_TRUE(rec.Raised("cmn/StyleMgr"));
}

// The chain of numbered names a first name collects is remembered, with the digests inside a
// merge batch: whichever way, an equal style merges into its numbered holder and a new one
// takes the next number, made from its own spelling of the name.
TEST(StyleMgr, ChainsOfNumberedNamesMergeAlikeWithAndWithoutDigests) {
    struct Add {
        const char* name;
        int32_t definition;
        int16_t index;       // of the style held afterwards
        const char* held;    // its name
    };
    const Add adds[] = {{"Th", 1, 1, "Th"},     {"Th", 2, 2, "Th [1]"}, {"Th", 3, 3, "Th [2]"},
                        {"TH", 2, 2, "Th [1]"}, {"tH", 4, 4, "tH [3]"}, {"Th", 4, 4, "tH [3]"},
                        {"Th", 5, 5, "Th [4]"}, {"th", 5, 5, "Th [4]"}, {"th", 1, 1, "Th"}};
    for (const bool batch : {false, true}) {
        for (const bool keyed : {false, true}) {
            Design design;
            test::ScopedCurrentContext context{nullptr, nullptr, &design};
            StyleMgr mgr;
            ASSERT_TRUE(mgr.InitWithDefault(new TestStyle(0, "Default")));
            if (batch) {
                mgr.BeginMergeBatch();
            }
            for (const Add& add : adds) {
                auto* made = new TestStyle(0, add.name, add.definition);
                made->keyed = keyed;
                StyleObj* p = made;
                ASSERT_TRUE(mgr.AddStyle(p));
                EXPECT_EQ(p->GetIndex(), add.index) << add.name << add.definition << batch << keyed;
                EXPECT_EQ(p->GetNameString(), add.held) << add.name << add.definition;
            }
            if (batch) {
                mgr.EndMergeBatch();
            }
            EXPECT_EQ(mgr.CountMembers(), 6);
        }
    }
}

// A style whose digest is shared by styles that are not the same, so that a batch must still
// compare each of them in full.
class CollidingStyle : public TestStyle {
public:
    using TestStyle::TestStyle;
    bool GetSameStyleKey(uint64_t* key) const override {
        *key = static_cast<uint32_t>(definition % 3);
        return keyed;
    }
};

// Inside a batch only the held styles whose digest may match are compared; which style a merge
// lands on, and the names new styles take, must be those of the plain walk outside a batch,
// whatever mix of digests, missing digests and colliding digests the chain holds.
TEST(StyleMgr, ABatchMergesAsThePlainWalkDoesWithMixedAndCollidingDigests) {
    const char* const names[] = {"Th", "TH", "th", "Pad"};
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        std::vector<std::pair<int16_t, std::string>> outcome[2];
        for (const bool batch : {false, true}) {
            Design design;
            test::ScopedCurrentContext context{nullptr, nullptr, &design};
            StyleMgr mgr;
            ASSERT_TRUE(mgr.InitWithDefault(new TestStyle(0, "Default")));
            if (batch) {
                mgr.BeginMergeBatch();
            }
            uint32_t state = seed;
            auto next = [&state](uint32_t range) {
                state = state * 1103515245u + 12345u;
                return (state >> 16) % range;
            };
            for (int32_t i = 0; i < 60; ++i) {
                auto* made = new CollidingStyle(0, names[next(4)], static_cast<int32_t>(next(9)));
                made->keyed = next(3) != 0;
                StyleObj* p = made;
                ASSERT_TRUE(mgr.AddStyle(p));
                outcome[batch].emplace_back(p->GetIndex(), p->GetNameString());
            }
            if (batch) {
                mgr.EndMergeBatch();
            }
        }
        EXPECT_EQ(outcome[0], outcome[1]) << "seed " << seed;
    }
}

// A numbered name counts on from its own number, a name without one takes " [1]", and the
// result is cut to 20 characters before its suffix, which then always gets its blank.
TEST(StyleMgr, TheNameAfterANumberedNameCountsOnAndFitsTwentyCharacters) {
    struct Case {
        const char* name;
        const char* next;  // null: no name follows
    };
    const Case cases[] = {
        {"Default", "Default [1]"},
        {"Default [1]", "Default [2]"},
        {"Pad[9]", "Pad[10]"},
        {"A [007]", "A [8]"},
        {"[5]", "[6]"},
        {"x]", "x] [1]"},
        {"a [12a]", "a [12a] [1]"},
        {"a[]", "a[] [1]"},
        {"", " [1]"},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP [1]"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP [1]"},
        {"ABCDEFGHIJKLMNOP [9]", "ABCDEFGHIJKLMNO [10]"},
        {"ABCDEFGHIJKLMNOPQ[9]", "ABCDEFGHIJKLMNO [10]"},
        {"AB [99999999999]", "AB [100000000000]"},
        {"[99999999999]", "[100000000000]"},
        {"a [123456789012]", nullptr},
    };
    for (const Case& c : cases) {
        std::string next = "untouched";
        const bool named = NextUniqueStyleName(c.name, &next);
        EXPECT_EQ(named, c.next != nullptr) << c.name;
        EXPECT_EQ(next, c.next != nullptr ? c.next : "untouched") << c.name;
    }
    std::string fromNull;
    ASSERT_TRUE(NextUniqueStyleName(nullptr, &fromNull));
    EXPECT_EQ(fromNull, " [1]");
}

// Merging each loaded style walked every style already held, which made loading a design
// with many styles quadratic.
TEST(StyleMgr, MergingManyStylesIsNotQuadratic) {
    Design design;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
    StyleMgr mgr;
    ASSERT_TRUE(mgr.InitWithDefault(new TestStyle(0, "Default")));
    constexpr int32_t kStyles = 32000;
    const test::CpuTimer timer;
    for (int32_t i = 1; i <= kStyles; ++i) {
        const std::string name = "Pad" + std::to_string(i);
        StyleObj* p = new TestStyle(0, name.c_str(), i);
        ASSERT_TRUE(mgr.AddStyle(p));
        ASSERT_EQ(p->GetIndex(), i);
    }
    // Equal styles in another case merge into the held ones.
    for (int32_t i = 1; i <= kStyles; ++i) {
        const std::string name = "PAD" + std::to_string(i);
        StyleObj* p = new TestStyle(0, name.c_str(), i);
        ASSERT_TRUE(mgr.AddStyle(p));
        ASSERT_EQ(p->GetIndex(), i);
    }
    EXPECT_EQ(mgr.CountMembers(), kStyles + 1);
    EXPECT_LT(timer.Seconds(), 3.0);
}

}  // namespace
