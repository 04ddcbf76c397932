// The environment: line widths, prototypes by kind, the settings it loads and saves, fonts.
#include "cmn/shell/Environment.h"

#include <gtest/gtest.h>

#include "cmn/database/MorvelObj.h"
#include "cmn/text/T3FntMgr.h"
#include "cmn/text/TextHooks.h"
#include "cmn/util/MorvelLibUnits.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScopedSettingsFile.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// Counts the prototypes that were deleted.
class CountedBox : public test::BoxObj {
public:
    // The counter is the caller's and is shared by several boxes, so it has to outlive them. The
    // tests declare it before the Environment whose destructor deletes the last boxes.
    CountedBox(int32_t kind, int32_t* deaths) : test::BoxObj({}, 10, kind), deaths_(deaths) {}
    ~CountedBox() override { ++*deaths_; }

private:
    int32_t* deaths_;
};

int32_t Mils(double mils) {
    return MilsToUnits(mils);
}

// The current width and the list are linked: setting a width that is not in the list adds it at
// its sorted place, and stepping walks that list in a circle.
TEST(EnvironmentTest, LineWidthsStayAscendingAndStepRound) {
    Environment env;
    EXPECT_EQ(env.GetCurrentLineWidth(), 25400);
    // 20 mils is set twice but is listed once, and 10 goes in front of it although it came later.
    for (double w : {20.0, 10.0, 30.0, 20.0}) {
        env.SetCurrentLineWidth(Mils(w));
    }
    // The vector starts with an entry of its own to show that GetLineWidthList adds to what the
    // caller passes instead of replacing it.
    std::vector<int32_t> widths{Mils(5)};
    env.GetLineWidthList(widths);
    EXPECT_EQ(widths, (std::vector<int32_t>{Mils(5), Mils(10), Mils(20), Mils(30)}));

    // 30 is the widest entry, so the next one wraps to 10. Going back from 10 wraps to 30, and
    // from there to 20.
    env.SetCurrentLineWidth(Mils(30));
    env.NextLineWidth();
    EXPECT_EQ(env.GetCurrentLineWidth(), Mils(10));
    env.PreviousLineWidth();
    EXPECT_EQ(env.GetCurrentLineWidth(), Mils(30));
    env.PreviousLineWidth();
    EXPECT_EQ(env.GetCurrentLineWidth(), Mils(20));

    // A new list leaves no width current; stepping then starts at an end.
    ASSERT_TRUE(env.SetLineWidthList({Mils(8), Mils(4)}));
    EXPECT_EQ(env.GetCurrentLineWidth(), -1);
    env.NextLineWidth();
    EXPECT_EQ(env.GetCurrentLineWidth(), Mils(4));

    test::AssertRecorder asserts;
    // Zero and one unit more than 1000 mm are both out of range. Each raises an assertion and
    // leaves the width at 4 mils, while exactly 1000 mm is still accepted.
    env.SetCurrentLineWidth(0);
    env.SetCurrentLineWidth(MmToUnits(1000.0) + 1);
    EXPECT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(env.GetCurrentLineWidth(), Mils(4));
    env.SetCurrentLineWidth(MmToUnits(1000.0));
    EXPECT_EQ(env.GetCurrentLineWidth(), MmToUnits(1000.0));
}

// The death counter follows ownership step by step: replacing a prototype, releasing it, deleting
// a filter, and finally destroying the environment.
TEST(EnvironmentTest, PrototypesAreOwnedByKind) {
    int32_t deaths = 0;
    {
        Environment env;
        auto* first = new CountedBox(ObjKind::kText, &deaths);
        ASSERT_TRUE(env.SetCurrentObject(first));
        // The same object again keeps it.
        ASSERT_TRUE(env.SetCurrentObject(first));
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(env.GetCurrentObject(ObjKind::kText), first);

        ASSERT_TRUE(env.SetCurrentObject(new CountedBox(ObjKind::kText, &deaths)));
        EXPECT_EQ(deaths, 1);
        // Release empties the slot without deleting, so the count stays at 1 until the test
        // deletes the object itself.
        DrawObj* taken = env.ReleaseCurrentObject(ObjKind::kText);
        EXPECT_EQ(env.GetCurrentObject(ObjKind::kText), nullptr);
        delete taken;
        EXPECT_EQ(deaths, 2);

        ASSERT_TRUE(env.SetFilterObject(new CountedBox(ObjKind::kPad, &deaths)));
        env.DeleteFilterObject(ObjKind::kPad);
        EXPECT_EQ(deaths, 3);
        // Current and filter prototypes have separate slots for the same kind. Both of these boxes
        // live until the environment goes, which takes the count from 3 to 5.
        ASSERT_TRUE(env.SetCurrentObject(new CountedBox(ObjKind::kPattern, &deaths)));
        ASSERT_TRUE(env.SetFilterObject(new CountedBox(ObjKind::kPattern, &deaths)));

        test::AssertRecorder asserts;
        // Kind 79 is outside the table, so the lookup and the setter raise one assertion each, and
        // the lookup still answers with null.
        EXPECT_EQ(env.GetCurrentObject(79), nullptr);
        env.SetPickMode(79, 1);
        EXPECT_EQ(asserts.Count(), 2u);
        EXPECT_EQ(env.GetPickMode(78), Environment::kModeAll);
        EXPECT_EQ(env.GetBlockMode(0), Environment::kModeAll);
        EXPECT_EQ(env.GetPickLayer(999), 1);
    }
    // The environment deletes what it still holds.
    EXPECT_EQ(deaths, 5);
}

// The text hooks reach the prototypes of the environment that is alive. They refuse objects before
// one exists and answer null after it is gone.
TEST(EnvironmentTest, TextObjectsAndPropertyDialogsGetTheEnvironmentsPrototypes) {
    int32_t deaths = 0;
    auto* lone = new CountedBox(ObjKind::kLine, &deaths);
    // A refused object stays with the caller, which is why the test deletes it here. That is the
    // first of the two deaths counted at the end.
    EXPECT_FALSE(GetTextHooks().SetCurrentObject(lone));
    delete lone;
    {
        // Constructing the environment is enough to connect the hooks; the test makes no other
        // call for it.
        Environment env;
        auto* prototype = new CountedBox(ObjKind::kLine, &deaths);
        EXPECT_TRUE(GetTextHooks().SetCurrentObject(prototype));
        EXPECT_EQ(env.GetCurrentObject(ObjKind::kLine), prototype);
        EXPECT_EQ(GetTextHooks().GetCurrentObject(ObjKind::kLine), prototype);
    }
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(GetTextHooks().GetCurrentObject(ObjKind::kLine), nullptr);
}

class EnvironmentSettingsTest : public testing::Test {
protected:
    // String 2036 is the pattern for the library keys, so index 0 becomes Library0. String 6060 is
    // the key name of the smallest printed width.
    test::ScopedResourceStrings strings_{{2036, "Library%d"}, {6060, "MinPrintLineWidth"}};
    test::ScopedTempConfig files_;
};

TEST_F(EnvironmentSettingsTest, LoadTakesCheckedValuesAndSaveDropsLibraryKeysPastTheList) {
    const std::string lib = files_.WriteFile("lib/a.lib", "").string();
    const std::string late = files_.WriteFile("lib/d.lib", "").string();
    // Library0 names a file that does not exist, Library1 one that does. Library2 is absent, so
    // reading stops there and Library3 is not taken although its file exists.
    test::ScopedSettingsFile settings(
        "[Brasca]\nMinPrintLineWidth=4\nBlockMask=3\n"
        "SinglePickFromPopup=2\nLibrary0=/no/such.lib\nLibrary1=" +
        lib + "\nLibrary3=" + late + "\n");
    Environment env;
    env.Load();
    EXPECT_EQ(env.GetMinPrintedLineWidth(), 4);
    // A block mask of 3 and a single pick flag of 2 are not accepted as values: the mask reads as
    // 0 and the flag as false.
    EXPECT_EQ(env.GetBlockMask(), 0);
    EXPECT_FALSE(env.GetSinglePickFromPopup());
    // A missing file is skipped; the first empty key ends the list.
    ASSERT_EQ(env.GetLibraryCount(), 1);
    // The list closes up over the skipped file: what was key 1 is now entry 0, and Save writes it
    // back as Library0.
    EXPECT_EQ(env.GetLibrary(0), lib);
    std::vector<int32_t> widths;
    env.GetLineWidthList(widths);
    EXPECT_EQ(widths, (std::vector<int32_t>{Mils(10)}));

    env.SetBlockMask(2);
    env.SetSinglePickFromPopup(true);
    env.Save();
    // Keys past the list go, so that a library taken off the list stays off.
    EXPECT_EQ(settings.Text().find("Library1="), std::string::npos);
    // Library3 lay beyond the gap at Library2, so removing old keys must not stop at the first one
    // that is absent.
    EXPECT_EQ(settings.Text().find("Library3="), std::string::npos);
    Environment reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.GetBlockMask(), 2);
    EXPECT_TRUE(reloaded.GetSinglePickFromPopup());
    EXPECT_EQ(reloaded.GetMinPrintedLineWidth(), 4);
    ASSERT_EQ(reloaded.GetLibraryCount(), 1);
    EXPECT_EQ(reloaded.GetLibrary(0), lib);
}

TEST_F(EnvironmentSettingsTest, SinglePickDefaultsToTheFlagAndNoSettingsFileIsAnAssertion) {
    {
        test::ScopedSettingsFile settings("[Brasca]\nSinglePickFromPopup=1\n");
        Environment env;
        // Set to false first, so that the true below can come only from loading.
        env.SetSinglePickFromPopup(false);
        env.Load();
        EXPECT_TRUE(env.GetSinglePickFromPopup());
    }
    {
        test::ScopedSettingsFile settings;
        Environment env;
        env.Load();
        EXPECT_TRUE(env.GetSinglePickFromPopup());
        EXPECT_EQ(env.GetMinPrintedLineWidth(), 1);
    }
    test::AssertRecorder asserts;
    // Both settings files have gone out of scope here. Load and Save raise one assertion each
    // instead of failing silently.
    Environment env;
    env.Load();
    env.Save();
    EXPECT_EQ(asserts.Count(), 2u);
    EXPECT_TRUE(asserts.Raised("cmn/Environment"));
}

TEST(EnvironmentFontsTest, RequiredFontsAreCheckedInTheFolderThenNextToTheProgram) {
    test::FontScope fonts;
    test::ScopedResourceStrings strings{
        {5001, "Error (%d)"}, {5018, "Warning (%d)"}, {5045, "Missing %s"}, {5046, "Required %s"}};
    test::ScriptedMessageBoxes boxes;
    {
        Environment env;
        // Without the required font the setup fails, leaves no font manager and shows one error
        // box, whose caption carries the message id 5046.
        EXPECT_FALSE(env.InitFonts());
        EXPECT_EQ(env.GetFontMgr(), nullptr);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().caption, "Error (5046)");
    }
    test::WriteFile(fonts.program / "QUALITY.chr", test::MakeTestChr());
    // The boxes of the failed attempt are dropped, so that the count below covers this InitFonts
    // call alone.
    boxes.Clear();
    Environment env;
    ASSERT_TRUE(env.InitFonts());
    // The free functions hand out the font objects of this environment, not copies.
    EXPECT_EQ(GetEnvStrokeFontMgr(), env.GetFontMgr());
    EXPECT_EQ(GetEnvFontFinder(), env.GetFontFinder());
    // The two other faces are only warned about.
    EXPECT_EQ(boxes.Count(), 2u);
}

}  // namespace
