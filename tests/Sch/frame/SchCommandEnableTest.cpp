// The schematic frame's enable rule over every id it names: each row gives the state that
// enables its ids and the one change that disables them again.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "Sch/frame/SchCommandEnable.h"

namespace {

using Change = std::function<void(SchCommandState&)>;

struct Row {
    std::vector<std::pair<uint32_t, uint32_t>> ids;
    Change enable;
    // Null for ids that no state past the common needs disables.
    Change disable;
};

SchCommandState Idle() {
    return SchCommandState();
}

void Busy(SchCommandState& s) {
    s.busy = true;
}
void Selected(SchCommandState& s) {
    s.selectedCount = 2;
}
void Nothing(SchCommandState&) {}

std::vector<Row> Rows() {
    return {
        {{{32797, 32798}, {32805, 32814}, {32823, 32831}, {32833, 32836}}, Nothing, nullptr},
        {{{32769, 32769}, {32771, 32773}, {32775, 32782}, {32794, 32794}, {32848, 32848},
          {32865, 32866}, {32868, 32868}, {32873, 32873}, {32895, 32895}, {33045, 33053},
          {33056, 33059}, {33061, 33063}, {33066, 33066}, {33068, 33070}, {33073, 33078},
          {57616, 57631}, {57648, 57648}},
         Nothing, Busy},
        {{{32784, 32785}, {32804, 32804}, {32863, 32863}, {32881, 32881}, {33034, 33034}},
         Nothing, [](SchCommandState& s) { s.toolKind = 10; }},
        {{{32787, 32787}, {32791, 32793}, {32859, 32859}},
         Selected, [](SchCommandState& s) { s.selectedCount = 0; }},
        {{{32783, 32783}, {32788, 32788}, {32799, 32800}},
         Selected, [](SchCommandState& s) { s.selectionAllBusEntries = true; }},
        // Bus entries alone count only while the select tool is not dragging.
        {{{32783, 32783}, {32799, 32800}},
         [](SchCommandState& s) {
             Selected(s);
             s.selectionAllBusEntries = true;
             s.selectDragging = true;
         },
         Busy},
        {{{32786, 32786}}, Selected, [](SchCommandState& s) { s.selectDragging = true; }},
        {{{32789, 32790}},
         [](SchCommandState& s) {
             Selected(s);
             s.selectionAllComponents = true;
         },
         [](SchCommandState& s) { s.selectionAllComponents = false; }},
        {{{32840, 32840}},
         [](SchCommandState& s) {
             Selected(s);
             s.selectionAllTables = true;
         },
         [](SchCommandState& s) { s.selectionAllTables = false; }},
        {{{32841, 32841}}, [](SchCommandState& s) { s.hasTableObjects = true; }, Busy},
        {{{32801, 32801}, {32880, 32880}},
         [](SchCommandState& s) { s.clipboardHasData = true; },
         [](SchCommandState& s) { s.toolKind = 35; }},
        {{{32802, 32802}}, [](SchCommandState& s) { s.canUndo = true; },
         [](SchCommandState& s) { s.canUndo = false; }},
        {{{32803, 32803}}, [](SchCommandState& s) { s.canRedo = true; }, Busy},
        {{{32796, 32796}}, [](SchCommandState& s) { s.hasNets = true; },
         [](SchCommandState& s) { s.hasNets = false; }},
        {{{32796, 32796}}, [](SchCommandState& s) { s.hasNets = true; },
         [](SchCommandState& s) { s.toolKind = 35; }},
        {{{32870, 32870}, {33035, 33036}, {33065, 33065}},
         [](SchCommandState& s) {
             s.hasNets = true;
             s.toolKind = 10;
         },
         [](SchCommandState& s) { s.hasNets = false; }},
        {{{32795, 32795}, {32864, 32864}, {33037, 33037}},
         [](SchCommandState& s) { s.netCount = 1; },
         [](SchCommandState& s) { s.toolKind = 51; }},
        {{{32860, 32860}, {32862, 32862}, {32871, 32872}},
         [](SchCommandState& s) {
             s.netCount = 1;
             s.toolKind = 51;
         },
         [](SchCommandState& s) { s.netCount = 0; }},
        {{{32867, 32867}}, [](SchCommandState& s) { s.ecoHasChanges = true; }, Busy},
        {{{32882, 32885}, {33032, 33032}}, Nothing,
         [](SchCommandState& s) { s.recorderIdle = false; }},
        {{{32861, 32861}}, [](SchCommandState& s) { s.cursorShape = 8; },
         [](SchCommandState& s) { s.hasCursorObject = true; }},
        // Busy alone leaves these on: only busy with a kind-10 tool (or, for 32842, the
        // select tool) turns them off.
        {{{32842, 32842}},
         [](SchCommandState& s) {
             Busy(s);
             s.toolKind = 51;
         },
         [](SchCommandState& s) { s.toolKind = 1; }},
        {{{32837, 32839}, {32843, 32844}, {33038, 33039}, {57649, 57651}},
         [](SchCommandState& s) {
             Busy(s);
             s.toolKind = 1;
         },
         [](SchCommandState& s) { s.toolKind = 10; }},
        {{{32815, 32815}},
         [](SchCommandState& s) {
             s.selectedCount = 1;
             s.selectedComponentType = 3;
         },
         [](SchCommandState& s) { s.selectedComponentType = 4; }},
        {{{32815, 32815}},
         [](SchCommandState& s) {
             s.selectedCount = 1;
             s.selectedComponentType = 3;
         },
         [](SchCommandState& s) { s.selectedCount = 2; }},
        {{{32816, 32816}},
         [](SchCommandState& s) {
             s.selectedCount = 1;
             s.selectedComponentType = 4;
         },
         [](SchCommandState& s) { s.selectedComponentType = -1; }},
        {{{32822, 32822}}, Nothing, [](SchCommandState& s) { s.pickingGridOrigin = true; }},
    };
}

TEST(SchCommandEnableTest, EachRuleEnablesItsIdsAndOneChangeDisablesThem) {
    for (const Row& row : Rows()) {
        for (const auto& [first, last] : row.ids) {
            for (uint32_t id = first; id <= last; ++id) {
                SchCommandState state = Idle();
                row.enable(state);
                EXPECT_TRUE(IsSchCommandEnabled(id, state)) << id;
                if (row.disable) {
                    row.disable(state);
                    EXPECT_FALSE(IsSchCommandEnabled(id, state)) << id;
                } else {
                    Busy(state);
                    state.toolKind = 10;
                    EXPECT_TRUE(IsSchCommandEnabled(id, state)) << id;
                }
            }
        }
    }
}

TEST(SchCommandEnableTest, IdsWithoutARuleAreEnabledEvenWhenBusy) {
    SchCommandState state = Idle();
    Busy(state);
    for (uint32_t id : {32817u, 32821u, 32832u, 32845u, 32846u, 32847u, 32874u, 32886u, 33000u,
                        33004u, 33029u, 39001u, 59393u}) {
        EXPECT_TRUE(IsSchCommandEnabled(id, state)) << id;
    }
}

TEST(SchCommandEnableTest, DuringThePrintPreviewOnly32782IsEnabled) {
    SchCommandState state = Idle();
    state.printPreview = true;
    int enabled = 0;
    for (uint32_t id = 32768; id <= 33100; ++id) {
        enabled += IsSchCommandEnabled(id, state) ? 1 : 0;
    }
    for (uint32_t id = 57600; id <= 57700; ++id) {
        enabled += IsSchCommandEnabled(id, state) ? 1 : 0;
    }
    EXPECT_EQ(enabled, 1);
    EXPECT_TRUE(IsSchCommandEnabled(32782, state));
}

// New and close need nothing but a tool at rest; every other command needs the whole design.
TEST(SchCommandEnableTest, WithoutADesignOnlyNewAndCloseAreEnabled) {
    const std::vector<Change> missing = {
        [](SchCommandState& s) { s.hasEnvironment = false; },
        [](SchCommandState& s) { s.hasView = false; },
        [](SchCommandState& s) { s.hasDesign = false; },
        [](SchCommandState& s) { s.hasSelectTool = false; },
        [](SchCommandState& s) { s.hasNetMgr = false; },
        [](SchCommandState& s) { s.hasEcoMgr = false; },
        [](SchCommandState& s) { s.hasClipboard = false; },
    };
    for (const Change& change : missing) {
        SchCommandState state = Idle();
        change(state);
        EXPECT_TRUE(IsSchCommandEnabled(32768, state));
        EXPECT_TRUE(IsSchCommandEnabled(32770, state));
        for (uint32_t id : {32769u, 32797u, 32806u, 32817u, 33004u}) {
            EXPECT_FALSE(IsSchCommandEnabled(id, state)) << id;
        }
    }
    SchCommandState busy = Idle();
    Busy(busy);
    EXPECT_FALSE(IsSchCommandEnabled(32768, busy));
    EXPECT_FALSE(IsSchCommandEnabled(32770, busy));
}

TEST(SchCommandEnableTest, ThePrintRegionToolLeavesTheViewCommandsAndPrint) {
    SchCommandState state = Idle();
    state.toolKind = 39;
    for (uint32_t id : {32773u, 32805u, 32812u, 32887u, 32889u, 32999u, 57668u}) {
        EXPECT_TRUE(IsSchCommandEnabled(id, state)) << id;
    }
    for (uint32_t id : {32768u, 32770u, 32797u, 32813u, 32817u, 32848u, 32886u, 33004u}) {
        EXPECT_FALSE(IsSchCommandEnabled(id, state)) << id;
    }
    Busy(state);
    EXPECT_FALSE(IsSchCommandEnabled(32773, state));
    EXPECT_TRUE(IsSchCommandEnabled(32806, state));
}

}  // namespace
