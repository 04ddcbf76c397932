// Picking on the board: in popup mode one candidate is taken at once and several go to the
// picker, with its preselected row and the add key's check boxes; in cycle mode repeated clicks
// walk through the objects under the cursor (the current layer, the components of the current
// side, the rest of the Multi layer), the current-layer option keeps the other side's
// components out, and the walk starts again in another view and ends when the current layer
// is the Multi layer.
#include <gtest/gtest.h>

#include <vector>

#include "cmn/shell/WinUtil.h"
#include "tests/Pcb/select/SelectScene.h"
#include "tests/cmn/fixtures/IndexedBox.h"

namespace {

using selecttest::Mil;
using selecttest::SelectScene;

// The picker's answers, and what it was shown.
struct PickerScript {
    std::vector<int32_t> shownIndexes;
    std::vector<bool> shownMulti;
    std::vector<std::vector<DrawObj*>> shownObjects;
    std::vector<std::vector<uint8_t>> shownChecks;
    // Single mode: the row to choose, -1 to keep the preselected one. Multi mode: the checks.
    int32_t choose = -1;
    std::vector<uint8_t> checks;
    bool confirm = true;
};
PickerScript* gScript = nullptr;

bool ScriptedPicker(std::vector<PickObject>& candidates, bool multi, int32_t& index) {
    EXPECT_NE(gScript, nullptr) << "the picker opened";
    if (gScript == nullptr) {
        return false;
    }
    gScript->shownIndexes.push_back(index);
    gScript->shownMulti.push_back(multi);
    std::vector<DrawObj*> objects;
    std::vector<uint8_t> checks;
    for (const PickObject& c : candidates) {
        objects.push_back(c.object);
        checks.push_back(c.checked);
    }
    gScript->shownObjects.push_back(objects);
    gScript->shownChecks.push_back(checks);
    if (multi) {
        for (size_t i = 0; i < candidates.size() && i < gScript->checks.size(); ++i) {
            candidates[i].checked = gScript->checks[i];
        }
    } else if (gScript->choose >= 0) {
        index = gScript->choose;
    }
    return gScript->confirm;
}

class ScopedPicker {
public:
    explicit ScopedPicker(PickerScript* script)
        : previous_(PcbSelectTool::SetPickerRunner(ScriptedPicker)) {
        gScript = script;
    }
    ~ScopedPicker() {
        PcbSelectTool::SetPickerRunner(previous_);
        gScript = nullptr;
    }
    ScopedPicker(const ScopedPicker&) = delete;
    ScopedPicker& operator=(const ScopedPicker&) = delete;

private:
    PcbSelectTool::PickerRunner previous_;
};

// A trace on Top, a top-side component whose first pad lies on the trace, and a via on that pad:
// three objects under the point (1000, 1000).
struct Stack {
    explicit Stack(SelectScene& scene)
        : trace(scene.AddTrace(1, 900, 1000, 1100, 1000)),
          component(scene.AddPattern("U1", 1000, 1000)),
          via(scene.AddVia(1000, 1000)) {}
    Line* trace;
    Pattern* component;
    PadVia* via;
};

TEST(SelectPick, PopupModeTakesALoneCandidateWithoutThePicker) {
    SelectScene scene;
    PadVia* via = scene.AddVia(1000, 1000);
    ScopedPicker picker(nullptr);
    scene.Click(1000, 1000);
    EXPECT_EQ(scene.Selected(), std::vector<DrawObj*>{via});
    // Nothing under the cursor: the selection goes.
    scene.Click(3000, 3000);
    EXPECT_TRUE(scene.Selected().empty());
    EXPECT_FALSE(via->IsSelected());
}

TEST(SelectPick, ThePickerPreselectsTheRowAfterTheSelectedObject) {
    SelectScene scene;
    PadVia* via = scene.AddVia(1000, 1000);
    Line* trace = scene.AddTrace(1, 900, 1000, 1100, 1000);
    PickerScript script;
    ScopedPicker picker(&script);
    for (int32_t click = 0; click < 3; ++click) {
        scene.Click(1000, 1000);
    }
    ASSERT_EQ(script.shownObjects.size(), 3u);
    EXPECT_EQ(script.shownObjects[0].size(), 2u);
    // Nothing selected: the first row; then the row after the one taken; past the last row the
    // first again.
    EXPECT_EQ(script.shownIndexes, (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(script.shownMulti, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(scene.Selected(), std::vector<DrawObj*>{script.shownObjects[0][0]});
    EXPECT_TRUE(via->IsSelected() != trace->IsSelected());
    EXPECT_EQ(scene.shell.prompts[scene.shell.prompts.size() - 2],
              LoadResString(PcbSelectTool::kPromptPicker));
}

TEST(SelectPick, OkWithTheAddKeySelectsExactlyTheCheckedRows) {
    SelectScene scene;
    Stack stack(scene);
    PickerScript script;
    ScopedPicker picker(&script);
    script.choose = 0;
    scene.Click(1000, 1000);
    ASSERT_EQ(scene.Tool().GetSelectedCount(), 1);
    const std::vector<DrawObj*> rows = script.shownObjects[0];
    ASSERT_EQ(rows.size(), 3u);

    scene.Hold(plat::kKeyControl, true);
    script.checks = {0, 1, 1};
    scene.Click(1000, 1000);
    scene.Hold(plat::kKeyControl, false);
    ASSERT_EQ(script.shownMulti.back(), true);
    // The selected object's box comes ticked; the answer's ticks are the selection.
    EXPECT_EQ(script.shownChecks.back(), (std::vector<uint8_t>{1, 0, 0}));
    EXPECT_FALSE(rows[0]->IsSelected());
    EXPECT_TRUE(rows[1]->IsSelected());
    EXPECT_TRUE(rows[2]->IsSelected());
    EXPECT_EQ(scene.Tool().GetSelectedCount(), 2);
    EXPECT_EQ(scene.shell.prompts[scene.shell.prompts.size() - 2],
              LoadResString(PcbSelectTool::kPromptPickerAdd));

    // Cancel changes nothing.
    scene.Hold(plat::kKeyControl, true);
    script.checks = {1, 1, 1};
    script.confirm = false;
    scene.Click(1000, 1000);
    scene.Hold(plat::kKeyControl, false);
    EXPECT_EQ(scene.Tool().GetSelectedCount(), 2);
    EXPECT_FALSE(rows[0]->IsSelected());
}

TEST(SelectPick, CycleModeWalksTheCurrentLayerThenTheSideComponentsThenTheMultiLayer) {
    SelectScene scene;
    scene.environment.SetSinglePickFromPopup(false);
    Stack stack(scene);
    const std::vector<DrawObj*> expected = {stack.trace, stack.component, stack.via, nullptr,
                                            stack.trace};
    for (size_t click = 0; click < expected.size(); ++click) {
        SCOPED_TRACE(click);
        scene.Click(1000, 1000);
        const std::vector<DrawObj*> selected = scene.Selected();
        if (expected[click] == nullptr) {
            EXPECT_TRUE(selected.empty());
        } else {
            EXPECT_EQ(selected, std::vector<DrawObj*>{expected[click]});
        }
    }
}

TEST(SelectPick, WithTheCurrentLayerOptionTheOtherSidesComponentsCannotBePicked) {
    for (const bool popup : {true, false}) {
        SCOPED_TRACE(popup);
        SelectScene scene;
        scene.environment.SetSinglePickFromPopup(popup);
        Pattern* top = scene.AddPattern("U1", 1000, 1000);
        Pattern* bottom = scene.AddPattern("U2", 2000, 2000, true);
        scene.config.pickCurrentLayerOnly = 1;
        ASSERT_TRUE(scene.board.Layers().SetCurrentLayer(PcbLayerMgr::kBottom));
        ScopedPicker picker(nullptr);
        scene.Click(1000, 1000);
        EXPECT_FALSE(top->IsSelected());
        scene.Click(2000, 2000);
        EXPECT_TRUE(bottom->IsSelected());
        // With the option off the top component is there again.
        scene.config.pickCurrentLayerOnly = 0;
        scene.Click(1000, 1000);
        EXPECT_TRUE(top->IsSelected());
    }
}

TEST(SelectPick, AWalkStartsAgainInAnotherViewAndLeavesTheIndexFreeBetweenClicks) {
    SelectScene scene;
    scene.environment.SetSinglePickFromPopup(false);
    Stack stack(scene);
    scene.Click(1000, 1000);
    scene.Click(1000, 1000);
    ASSERT_TRUE(stack.component->IsSelected());
    // Between clicks the layer's index takes changes.
    auto* extra =
        new test::IndexedBox(ObjKind::kDrawObj, Mil(3000), Mil(3000), Mil(3100), Mil(3100));
    extra->SetLayer(1);
    EXPECT_TRUE(scene.board.Layer(1).GetLocator()->Insert(extra));
    EXPECT_TRUE(scene.board.Layer(1).GetLocator()->Remove(extra));
    delete extra;

    // A second view of the board: its first click starts a walk of its own.
    plat::ChildFrame* second = scene.frame.AddChildFrame(std::make_unique<plat::ChildFrame>(),
                                                         plat::Rect{420, 10, 820, 410});
    second->ActivateFrame();
    auto* other = static_cast<selecttest::CountingView*>(
        second->AddView(std::make_unique<selecttest::CountingView>(), &scene.board.design));
    other->Send(plat::kMsgSize, plat::kSizeRestored, plat::PackPoint(400, 400));
    other->OnInitialUpdate();
    scene.viewMgr.ZoomToRect(GenRect(0, 0, Mil(4000), Mil(4000)));
    ASSERT_EQ(CurrentView, other);
    const plat::Point at = scene.Pixel(1000, 1000);
    other->Send(plat::kMsgLeftDown, plat::kMouseFlagLeft, plat::PackPoint(at.x, at.y));
    other->Send(plat::kMsgLeftUp, 0, plat::PackPoint(at.x, at.y));
    EXPECT_EQ(scene.Selected(), std::vector<DrawObj*>{stack.trace});
}

// The layer manager's current layer before anything chose one.
struct LayerAccess : LayerMgr {
    static constexpr int32_t LayerMgr::*kCurrent = &LayerAccess::currentLayer;
};

TEST(SelectPick, WalksEndWhenTheCurrentLayerIsTheMultiLayer) {
    SelectScene scene;
    scene.environment.SetSinglePickFromPopup(false);
    Stack stack(scene);
    scene.board.Layers().*LayerAccess::kCurrent = 0;
    // Nothing under the point: the walk over the layers ends after one round.
    scene.Click(3000, 3000);
    EXPECT_TRUE(scene.Selected().empty());
    // The item key walks the component's items layer by layer and ends too.
    scene.Hold(plat::kKeyShift, true);
    for (int32_t click = 0; click < 12; ++click) {
        scene.Click(1000, 1000);
    }
    scene.Hold(plat::kKeyShift, false);
    EXPECT_LE(scene.Tool().GetSelectedCount(), 1);
}

}  // namespace
