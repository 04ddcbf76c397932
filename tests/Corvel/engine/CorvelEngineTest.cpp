// The engine's start-up and shut-down and the design document they make current.
#include <gtest/gtest.h>

#include <string>

#include "Corvel/Corvel.h"
#include "Pcb/objects/PadStyle.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/shell/AssertionCallback.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/text/MorvFont.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmp/CmpDsgn.h"
#include "tests/Corvel/engine/EngineFixture.h"
#include "tests/support/AssertRecorder.h"

namespace {

using corveltest::EngineTest;

// Starts and stops the engine and checks the state it leaves in globals: the environment, the
// configuration manager, the current design, the attribute registry and the schematic netlist
// hooks. The fixture calls CorvelExit after each of its tests, so a test may leave the engine
// running. The design is reached through a checked cast, which gives null both when there is no
// design and when it is of another class. The last test needs no engine and works on a component
// design of its own.
CmpDesign* CurrentCmpDesign() { return dynamic_cast<CmpDesign*>(CurrentDesign); }

// The reference designator's attribute is known by its name only while the registry is filled.
bool RegistryFilled() {
    constexpr int32_t kRefDes = 14526;
    // One number serves as string id and attribute id: the name loaded as string 14526 must look
    // up to 14526 again. The string comes from the fixture's resource module, so this also works
    // after CorvelExit.
    return GetAttributeId(AString::LoadResString(kRefDes)) == kRefDes;
}

// Returns a std::string so that comparing it with a literal compares characters, case included,
// and not addresses.
std::string StyleName(const StyleObj& style) {
    char name[64] = {};
    style.GetName(name, sizeof name);
    return name;
}

TEST_F(EngineTest, StartUpMakesTheEnvironmentConfigurationAndComponentDesign) {
    ASSERT_NE(CorvelInit(module_.get()), 0);
    EXPECT_NE(TheEnvironment, nullptr);
    EXPECT_NE(GetConfigMgr(), nullptr);
    CmpDesign* design = CurrentCmpDesign();
    ASSERT_NE(design, nullptr);
    EXPECT_TRUE(RegistryFilled());

    StyleMgr& texts = design->GetTextStyles();
    EXPECT_EQ(texts.CountMembers(), 4);
    struct Expected {
        const char* name;
        double heightMils;
        double strokeMils;
    };
    for (const Expected& e : {Expected{"(PinStyle)", 91, 9}, Expected{"(PartStyle)", 137, 14},
                              Expected{"(WireStyle)", 60, 9}}) {
        SCOPED_TRACE(e.name);
        TextStyle* found = nullptr;
        // The set keeps the place of the walk itself, between First and Next, so nothing inside
        // this loop may start another walk over the same set.
        for (SetObj* member = texts.First(); member != nullptr; member = texts.Next()) {
            auto* style = dynamic_cast<TextStyle*>(member);
            if (style != nullptr && StyleName(*style) == e.name) {
                found = style;
            }
        }
        ASSERT_NE(found, nullptr);
        ASSERT_NE(found->GetStrokeFont(), nullptr);
        char face[32] = {};
        found->GetStrokeFont()->GetName(face, sizeof face);
        EXPECT_STREQ(face, "QUALITY");
        EXPECT_EQ(found->GetHeight(), MilsToUnits(e.heightMils));
        EXPECT_EQ(found->GetStrokeFont()->GetStrokeWidth(), MilsToUnits(e.strokeMils));
    }

    struct PadVia {
        // Held by reference, so the checks run on the design's own sets.
        StyleMgr& set;
        const char* name;
        int32_t kind;
        double sizeMils;
    };
    // The second pair of sets spells its default name with other capitals, and the comparison
    // below tells the spellings apart.
    for (const PadVia& p : {PadVia{design->GetPadStyles(), "(Default)", ObjKind::kPadStyle, 38},
                            PadVia{design->GetViaStyles(), "(Default)", ObjKind::kViaStyle, 18},
                            PadVia{design->GetSecondPadStyles(), "(DefAuLT)", ObjKind::kPadStyle, 38},
                            PadVia{design->GetSecondViaStyles(), "(DefAuLT)", ObjKind::kViaStyle, 18}}) {
        SCOPED_TRACE(p.name);
        ASSERT_EQ(p.set.CountMembers(), 1);
        auto* style = dynamic_cast<PadViaStyle*>(p.set.First());
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(StyleName(*style), p.name);
        EXPECT_EQ(style->GetKind(), p.kind);
        EXPECT_EQ(style->GetHoleDiameter(), MilsToUnits(p.sizeMils));
    }

    SheetMgr* sheets = design->GetSheetMgr();
    ASSERT_NE(sheets, nullptr);
    EXPECT_EQ(sheets->GetKind(), ObjKind::kSheetMgr);
    const AppRect& bounds = sheets->GetWorkspace();
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.bottom, 0);
    EXPECT_EQ(bounds.right, 152400000);
    EXPECT_EQ(bounds.top, 152400000);
    ASSERT_NE(design->GetSchNetMgr(), nullptr);
    EXPECT_GE(design->GetSchNetMgr()->FindFreeIndex(), 1);
    // The schematic objects' netlist questions reach the component design's manager.
    EXPECT_TRUE(SchNetlistHooksInstalled());
    // The hook and the design's net manager are asked for the same number; a hook bound to another
    // manager could answer differently.
    EXPECT_EQ(GetSchNetlistHooks().ComponentCount(), design->GetSchNetMgr()->FindFreeComponentId());
    for (int32_t i = 0; i < CmpDesign::kDefaultLengthCount; ++i) {
        EXPECT_EQ(design->GetDefaultLengths()[i], 254000);
    }
}

TEST_F(EngineTest, RepeatedStartUpReportsEachObjectAndReplacesIt) {
    ASSERT_NE(CorvelInit(module_.get()), 0);
    // These pointers are kept only to compare addresses; the second start-up frees what they point
    // to, so they must not be followed afterwards.
    const Environment* environment = TheEnvironment;
    const ConfigMgr* config = GetConfigMgr();
    const Design* design = CurrentDesign;
    EXPECT_NE(CorvelInit(module_.get()), 0);
    // The viewers' handler logs each report in the crash log of the environment's folder.
    const std::string log = ReadFile(folder_ / kCrashLogName);
    // Counts how often the source's name stands in the log: one report each for the environment,
    // the configuration manager and the design.
    EXPECT_EQ(CountReports(log, "CorvelMain.cpp"), 3) << log;
    // The old objects are freed (the leak check at exit would say otherwise) and replaced.
    EXPECT_NE(TheEnvironment, nullptr);
    EXPECT_NE(GetConfigMgr(), nullptr);
    EXPECT_NE(CurrentCmpDesign(), nullptr);
    // One changed address is enough, because the allocator may give a new object the place of the
    // one just freed.
    EXPECT_TRUE(TheEnvironment != environment || GetConfigMgr() != config ||
                CurrentDesign != design);
    EXPECT_EQ(CurrentCmpDesign()->GetTextStyles().CountMembers(), 4);
}

TEST_F(EngineTest, ShutDownEmptiesEverythingAndIsSafeWithoutStartUp) {
    // Runs before any start-up, so shutting down must cope with globals that are still null.
    CorvelExit();
    EXPECT_EQ(TheEnvironment, nullptr);
    EXPECT_EQ(GetConfigMgr(), nullptr);
    EXPECT_EQ(CurrentDesign, nullptr);
    EXPECT_FALSE(RegistryFilled());
    ASSERT_NE(CorvelInit(module_.get()), 0);
    CorvelExit();
    EXPECT_EQ(TheEnvironment, nullptr);
    EXPECT_EQ(GetConfigMgr(), nullptr);
    EXPECT_EQ(CurrentDesign, nullptr);
    EXPECT_FALSE(RegistryFilled());
    EXPECT_FALSE(SchNetlistHooksInstalled());
}

TEST_F(EngineTest, StartUpWithoutTheRequiredFontAnswersZero) {
    // The scratch folder holds no fonts, so start-up cannot find the one it requires. The fixture
    // resets the folder afterwards.
    FontFinder::SetProgramFolderForTest(folder_.c_str());
    // The capture keeps the start-up's messages out of the test output; the text itself is not
    // checked.
    testing::internal::CaptureStderr();
    EXPECT_EQ(CorvelInit(module_.get()), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(CurrentDesign, nullptr);
}

TEST(ComponentDesign, RefusesEveryFileOperation) {
    CmpDesign design;
    test::AssertRecorder recorder;
    EXPECT_FALSE(design.LoadDesignFile("any.pcb"));
    EXPECT_TRUE(recorder.Raised("cmp/CmpDsgn"));
    // Any non-null value will do here: it is never followed, and only shows that the refused call
    // sets the result to null.
    DrawObj* made = reinterpret_cast<DrawObj*>(&design);
    EXPECT_FALSE(design.CreateObjectForRecord(nullptr, &made));
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(design.ReadObjectsFromFile("any.pcb", nullptr, nullptr), 2);
    EXPECT_EQ(design.CopyStylesFrom(), nullptr);
    EXPECT_TRUE(design.ClearDesign());
}

}  // namespace
