// The schematic's rules check settings: the ERC error types and switches, the rules check
// manager's switches and severities in the settings file, a design's marker numbers and the
// default rules page.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "Sch/rules/ErcMgr.h"
#include "Sch/rules/RulesCheckMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/Locator.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/rules/RuleRegistry.h"
#include "cmn/rulesdialogs/DefaultRulesPage.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "tests/Sch/document/SchFileWriter.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScopedSettingsFile.h"

namespace {

// The program-wide registry and switches start from their defaults in every test.
class RulesCheckSettings : public testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    // Both classes keep this state in statics. It is reset before a test and after it, so neither
    // an earlier test nor a later one is affected.
    static void ResetAll() {
        RulesCheckMgr::ResetProgramState();
        ErcMgr::ResetOptions();
    }
    // Registering comes first because it sets each type to the severity in the table. Done after
    // loading, it would replace the severities read from the file.
    static void StartUp() {
        ErcMgr::RegisterErrorTypes();
        ErcMgr::LoadOptions();
    }
    // The severity in force, or -1 for an id that is not registered.
    static int32_t Severity(int32_t id) {
        const RulesCheckCore::CheckType* type = RulesCheckMgr::FindCheckType(id);
        return type != nullptr ? type->severity : -1;
    }
    // The file's key=value lines.
    static std::map<std::string, std::string> Keys(const std::string& text) {
        std::map<std::string, std::string> keys;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            const size_t equals = line.find('=');
            if (equals != std::string::npos) {
                keys[line.substr(0, equals)] = line.substr(equals + 1);
            }
        }
        return keys;
    }
    // A check type is stored under the name of its rule kind, taken from the resources, so the
    // resource module below must be loaded.
    static std::string TypeKey(int32_t id) {
        return LoadResString(static_cast<uint32_t>(RuleRegistry::GetRuleKindNameId(id)));
    }

    test::ScopedBuiltResourceModule resources_{"Selvane"};
};

TEST_F(RulesCheckSettings, AnEmptySettingsFileLeavesEverySwitchAndSeverityAtItsDefault) {
    test::ScopedSettingsFile file;
    test::AssertRecorder asserts;
    StartUp();
    EXPECT_EQ(asserts.Count(), 0u);
    for (const uint32_t key : ErcMgr::kOptionKeys) {
        // Option 7808 is off by default and the others are on.
        EXPECT_EQ(ErcMgr::IsOptionOn(key), key != 7808) << key;
    }
    EXPECT_TRUE(RulesCheckMgr::GetOptionA());
    EXPECT_FALSE(RulesCheckMgr::GetOptionB());
    ASSERT_EQ(RulesCheckMgr::GetCheckTypes().size(), 56u);
    // Collects the ids whose default is a warning, so the comparison fails for one too many as
    // well as for one too few.
    std::set<int32_t> warnings;
    for (const auto& [id, type] : RulesCheckMgr::GetCheckTypes()) {
        EXPECT_EQ(type.severity, type.defaultSeverity) << id;
        if (type.defaultSeverity == RuleRegistry::kSeverityWarning) {
            warnings.insert(id);
        }
    }
    EXPECT_EQ(warnings, (std::set<int32_t>{5, 8, 16, 27, 28, 30, 31, 33, 41, 45, 46, 47, 48, 54}));
    // Pairs of id and category. The ids do not run in step with the categories: 56 shares category
    // 5 with 29 and 31, while 55 is in category 9.
    const std::pair<int32_t, int32_t> categories[] = {{1, 3},  {28, 3}, {29, 5}, {31, 5}, {56, 5},
                                                      {32, 4}, {47, 4}, {48, 2}, {49, 1}, {50, 1},
                                                      {51, 6}, {52, 7}, {53, 8}, {54, 8}, {55, 9}};
    for (const auto& [id, category] : categories) {
        EXPECT_EQ(RulesCheckMgr::FindCheckType(id)->category, category) << id;
    }
}

TEST_F(RulesCheckSettings, StoredValuesAreReadAndSavingRightAfterLoadingWritesEveryKey) {
    // Mixes proper values with ones that must be turned down: a number for a yes or no switch,
    // words for numeric settings, and a key with nothing after the "=".
    test::ScopedSettingsFile file(
        "[Brasca]\n"
        "ERCSingleNodeNets=no\n"
        "ERCUnconnectedPins=yES\n"
        "ERCReportFile=Yes\n"
        "ERCNetNames=\n"
        "ERCPowerPins=1\n"
        "RulesCheckShowMarkers=on\n"
        "Unconnected pin=1\n"
        "Single-node net=warning\n"
        "Open-collector pins joined=0\n");
    StartUp();
    // Only the on text, in any case, switches on; a key without a value keeps its default.
    const std::pair<uint32_t, bool> switches[] = {{7800, false}, {7801, true},  {7808, true},
                                                  {7806, true},  {7807, false}, {7802, true}};
    for (const auto& [key, on] : switches) {
        EXPECT_EQ(ErcMgr::IsOptionOn(key), on) << key;
    }
    // Values that are not numbers leave what was there.
    EXPECT_TRUE(RulesCheckMgr::GetOptionA());
    // A stored 1 makes id 1 a warning. The word "warning" for id 2 is not a number, so its
    // severity stays an error.
    EXPECT_EQ(Severity(1), RuleRegistry::kSeverityWarning);
    EXPECT_EQ(Severity(2), RuleRegistry::kSeverityError);
    EXPECT_EQ(Severity(8), RuleRegistry::kSeverityError);
    // The stored 0 changed the severity in force for id 8 to an error, but its default is kept
    // apart and remains a warning.
    EXPECT_EQ(RulesCheckMgr::FindCheckType(8)->defaultSeverity, RuleRegistry::kSeverityWarning);

    ErcMgr::SaveOptions();
    const std::map<std::string, std::string> saved = Keys(file.Text());
    // 11 switches, the manager's two options and 56 severities make 69 keys, though the file held
    // nine. Keys that were not in it are written with their defaults.
    EXPECT_EQ(saved.size(), 11u + 2u + 56u);
    EXPECT_EQ(saved.at("ERCSingleNodeNets"), "No");
    // The value is written in its standard form, whatever the case it was read in.
    EXPECT_EQ(saved.at("ERCUnconnectedPins"), "Yes");
    EXPECT_EQ(saved.at("ERCNetNames"), "Yes");
    EXPECT_EQ(saved.at("ERCClearMarkers"), "Yes");
    EXPECT_EQ(saved.at("ERCAnnotateMarkers"), "Yes");
    // The manager's two options are stored as 1 and 0, unlike the Yes and No of the ERC switches.
    EXPECT_EQ(saved.at("RulesCheckShowMarkers"), "1");
    EXPECT_EQ(saved.at("RulesCheckReportWarnings"), "0");
    EXPECT_EQ(saved.at("Unconnected pin"), "1");
    EXPECT_EQ(saved.at("Single-node net"), "0");
    for (int32_t id = 1; id <= 56; ++id) {
        EXPECT_EQ(saved.count(TypeKey(id)), 1u) << id;
    }
}

TEST_F(RulesCheckSettings, ASettingsFileWithOnlyTheSecondSwitchLeavesTheFirstOn) {
    test::ScopedSettingsFile file("[Brasca]\nRulesCheckReportWarnings=1\n");
    StartUp();
    EXPECT_TRUE(RulesCheckMgr::GetOptionA());
    // Shows that the second option was read from the file, as it is off by default.
    EXPECT_TRUE(RulesCheckMgr::GetOptionB());
}

TEST_F(RulesCheckSettings, RegisteringTwiceKeepsTheSecondValuesAndAWrongCountIsAnInternalError) {
    RulesCheckMgr::Register(3, 7, 0, 0);
    // The arguments are category, id, default severity and severity in force. The same id 7
    // replaces the first entry instead of adding one.
    RulesCheckMgr::Register(4, 7, 1, 2);
    ASSERT_EQ(RulesCheckMgr::GetCheckTypes().size(), 1u);
    const RulesCheckCore::CheckType& type = RulesCheckMgr::GetCheckTypes().at(7);
    EXPECT_EQ(type.category, 4);
    EXPECT_EQ(type.defaultSeverity, 1);
    EXPECT_EQ(type.severity, 2);

    // An id outside the table makes 57 types where registering expects 56. The difference is
    // reported, but the extra type is kept.
    RulesCheckMgr::Register(10, 100, 0, 0);
    test::AssertRecorder asserts;
    ErcMgr::RegisterErrorTypes();
    EXPECT_TRUE(asserts.Raised("Sch/ErcMgr"));
    EXPECT_EQ(RulesCheckMgr::GetCheckTypes().size(), 57u);
    EXPECT_EQ(Severity(7), RuleRegistry::kSeverityError);  // the table's value replaced the test's
}

TEST_F(RulesCheckSettings, WithoutASettingsFileNothingIsReadOrWritten) {
    IniFile* previous = TheIniFile;
    TheIniFile = nullptr;
    test::AssertRecorder asserts;
    ErcMgr::LoadOptions();
    ErcMgr::SaveOptions();
    // Restored before the checks, so that the rest of the program has its settings file again
    // whatever they find.
    TheIniFile = previous;
    EXPECT_TRUE(asserts.Raised("Sch/ErcMgr"));
    // Loading without a file leaves the option at its default, off.
    EXPECT_FALSE(ErcMgr::IsOptionOn(7808));
}

// Info points with the numbers on sheet 1, the last on sheet 0.
void PlaceMarkers(test::NewSchematic& s, std::initializer_list<int32_t> numbers) {
    int32_t x = 5000000;
    for (const int32_t number : numbers) {
        auto* marker = new InfoPoint(AppPoint(x, 5000000), "marker", number);
        // Compares with the last number's value, not its position, so the numbers in a list must
        // differ for one marker alone to go to sheet 0.
        const int16_t sheet = number == *(numbers.end() - 1) ? 0 : 1;
        marker->SetLayer(sheet);
        // The bounds are brought up to date before the locator takes the marker, since it files
        // objects by where they are.
        marker->UpdateBounds();
        // In a helper, a failed assertion returns from the helper alone and the calling test goes
        // on.
        ASSERT_TRUE(s.Sheets().GetSheet(sheet)->GetLocator()->Insert(marker));
        x += 1000000;
    }
}

TEST(SchMarkerNumbers, FreeNumbersSkipTheMarkersOfEverySheet) {
    test::NewSchematic s;
    ASSERT_TRUE(s.created);
    ASSERT_NE(s.design->rulesCheckMgr, nullptr);
    PlaceMarkers(s, {1, 4, 2});
    RulesCheckMgr& mgr = *s.design->rulesCheckMgr;
    mgr.CollectMarkerNumbers();
    // The count is the highest number in use, 4, and not the three markers placed.
    EXPECT_EQ(mgr.GetMarkerNumberCount(), 4);
    int32_t number = 1;
    mgr.FindFreeMarkerNumber(number);
    // The search starts at the number passed in: 1 and 2 are taken, 2 by the marker on sheet 0,
    // and 3 is free.
    EXPECT_EQ(number, 3);
    number = 4;
    mgr.FindFreeMarkerNumber(number);
    // From 4, which is taken, it goes one past the highest number known.
    EXPECT_EQ(number, 5);
    EXPECT_FALSE(mgr.IsMarkerNumberUsed(5));  // found, not taken

    test::AssertRecorder asserts;
    // Marker numbers start at 1, so 0 is refused and reported as an internal error.
    EXPECT_FALSE(mgr.MarkMarkerNumberUsed(0));
    EXPECT_TRUE(asserts.Raised("Sch/RulesCheckMgr"));
}

TEST(SchMarkerNumbers, ADesignWithoutMarkersGivesOneFromAOneBitSet) {
    test::NewSchematic s;
    ASSERT_TRUE(s.created);
    RulesCheckMgr& mgr = *s.design->rulesCheckMgr;
    EXPECT_FALSE(mgr.HasMarkerNumbers());
    mgr.CollectMarkerNumbers();
    int32_t number = 1;
    mgr.FindFreeMarkerNumber(number);
    EXPECT_EQ(number, 1);
    // With no markers the set still has room for one number, which is the 1 just found.
    EXPECT_EQ(mgr.GetMarkerNumberCount(), 1);
}

TEST(SchMarkerNumbers, AHugeOrMissingNumberFromAFileIsNotTracked) {
    test::NewSchematic s;
    ASSERT_TRUE(s.created);
    // Neither 2147483647 nor 0 can be tracked, so the highest number that counts is 3. Tracking
    // the first would call for a set of two thousand million entries.
    PlaceMarkers(s, {3, 2147483647, 0, 1});
    RulesCheckMgr& mgr = *s.design->rulesCheckMgr;
    mgr.CollectMarkerNumbers();
    EXPECT_EQ(mgr.GetMarkerNumberCount(), 3);
    EXPECT_TRUE(mgr.IsMarkerNumberUsed(3));
    // A start above the limit comes back unchanged, and the set must not grow to reach it.
    int32_t number = RulesCheckCore::kMaxErrorNumber + 5;
    mgr.FindFreeMarkerNumber(number);
    EXPECT_EQ(number, RulesCheckCore::kMaxErrorNumber + 5);
    EXPECT_LE(mgr.GetMarkerNumberCount(), RulesCheckCore::kMaxErrorNumber);
}

TEST(SchMarkerNumbers, OpeningADesignCollectsTheNumbersOfItsMarkers) {
    test::TempPath path(".sch");
    {
        // The source design is gone at the end of this block, so the numbers found later can come
        // from the file alone.
        test::NewSchematic src;
        ASSERT_TRUE(src.created);
        PlaceMarkers(src, {1, 4, 2});
        ASSERT_TRUE(schtest::WriteSchematic(*src.design, path.str()));
    }
    test::NewSchematic s;
    ClearAttributeRegistry();
    InitAttributeRegistry();
    SchDesign opened;
    // Makes the design being opened the current one while its document is read.
    test::ScopedCurrentContext context(nullptr, nullptr, &opened);
    ASSERT_TRUE(opened.OnOpenDocument(path.str()));
    ClearAttributeRegistry();
    ASSERT_NE(opened.rulesCheckMgr, nullptr);
    int32_t number = 1;
    // CollectMarkerNumbers is not called here. The answer 3 for markers 1, 4 and 2 shows that
    // opening the document did it.
    opened.rulesCheckMgr->FindFreeMarkerNumber(number);
    EXPECT_EQ(number, 3);
}

TEST(SchDefaultRulesPage, ClosingThePageMarksTheDesignModified) {
    test::NewSchematic s;
    ASSERT_TRUE(s.created);
    // A new design must start unmodified, or the check after the page is closed would prove
    // nothing.
    ASSERT_FALSE(s.design->IsModified());
    MorvelPropertySheet sheet(217, nullptr);
    {
        DefaultRulesPage page(&sheet);
        // The page edits the design's own attribute manager, not a list of its own.
        EXPECT_EQ(page.GetList(), s.design->GetAttrMgr());
    }
    // Checked after the block, when the page has been destroyed.
    EXPECT_TRUE(s.design->IsModified());

    // With no current design the page has no list to show, and an internal error is raised while
    // it is made or destroyed.
    test::ScopedCurrentContext noDesign(nullptr, nullptr, nullptr);
    test::AssertRecorder asserts;
    {
        DefaultRulesPage page(&sheet);
        EXPECT_EQ(page.GetList(), nullptr);
    }
    EXPECT_TRUE(asserts.Raised("cmn/DefaultRulesPage"));
}

}  // namespace
