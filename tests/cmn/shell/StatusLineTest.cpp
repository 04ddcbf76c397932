// The status line on the shipped bar template in a headless main frame: coordinates, grid and
// lamps at the idle update, what Enter, Esc, the buttons and the lists send to the frame, the
// layer hooks, the text field, and the shell's status texts and prompts through the bars the
// frame published.
#include "cmn/shell/StatusLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/dialogs/TitleTipComboBox.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/Prompt.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/GridMngr.h"
#include "platform/framework/Application.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/Frame.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/UpDown.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScopedResourceModule.h"
#include "tests/support/ScopedSettingsFile.h"

namespace {

using SL = StatusLine;
// Lengths are in units of 10 nm: a mil is 0.0254 mm, so 2540 units make a mil and 100,000 units
// make a millimetre. The expected texts and message values below follow from this.
constexpr int32_t kMil = 2540;

// One message as the frame got it. A whole list of these is compared at once, so a test fails on
// an extra message or a changed order as well as on a wrong value.
struct Sent {
    uint32_t id;
    int64_t second;
    std::string data;
    bool operator==(const Sent&) const = default;
};

// The program's main frame, writing down the status line's messages.
class RecordingFrame : public AMainFrame {
public:
    RecordingFrame() : AMainFrame('p') {}
    // The status line's messages are recorded and end here with 0, so the base frame never acts on
    // them: a test sees the request alone, without a change of grid, width or cursor. Messages
    // outside the id range go on to the base frame as usual.
    int64_t HandleMessage(const plat::Message& m) override {
        if (m.id >= SL::kMsgMoveCursor && m.id <= SL::kMsgChosenWidth) {
            std::string data;
            // Messages that carry only a number have no data block and are recorded with an empty
            // string.
            if (m.data != nullptr) {
                data.assign(m.data->begin(), m.data->end());
            }
            sent.push_back({m.id, m.second, data});
            // The cursor message packs its point into the data block, so the frame also unpacks it
            // with the status line's own reader. That checks the writing and the reading against
            // each other.
            if (m.id == SL::kMsgMoveCursor) {
                EXPECT_TRUE(SL::ReadTypedPoint(m, typedPoint));
            }
            return 0;
        }
        return AMainFrame::HandleMessage(m);
    }
    std::vector<Sent> sent;
    AppPoint typedPoint;
};

// Counts the layer hooks the board's status line fills in.
class LayerStatusLine : public StatusLine {
public:
    void OnLayerSpinUp() override { calls.push_back("up"); }
    void OnLayerSpinDown() override { calls.push_back("down"); }
    void OnLayerSwatchClick() override { calls.push_back("swatch"); }
    void UpdateLayerBox(plat::ComboBox*) override { ++layerBoxUpdates; }
    std::vector<std::string> calls;
    int32_t layerBoxUpdates = 0;
};

// Supplies a workspace and marks the layers ready without loading a design. The status line shows
// only cursor positions inside this rectangle.
class WorkspaceLayers : public LayerMgr {
public:
    explicit WorkspaceLayers(const AppRect& space) {
        workspace = space;
        layersReady = true;
    }
};

// Reports that a macro is being recorded and gathers the written commands in one string, each end
// of line as "\n".
class MacroShell : public ShellHooks {
public:
    bool IsMacroRecording() override { return true; }
    void MacroWriteCommand(const std::string& text) override { macro += text; }
    void MacroEndLine() override { macro += "\n"; }
    std::string macro;
};

class StatusLineTest : public testing::Test {
protected:
    // Builds the surroundings first and the bar last: the settings, the current design with its
    // layers and grids, and the environment with its widths are in place before the frame and the
    // line are created.
    StatusLineTest() {
        plat::TheMessageQueue().Reset();
        previousSurfaces_ = plat::SetWindowSurfaces(&surfaces);
        previousConfig_ = GetConfigMgr();
        SetConfigMgr(&config);
        design.layerMgr = &layers;
        // The tests count on two grids after these two calls: 50 mil at index 0 and 100 mil at
        // index 1, with the 100 mil grid current in absolute mode.
        design.gridMngr->Init(true);
        design.gridMngr->FindOrAddGrid(GridMngr::Grid{50 * kMil}, nullptr, nullptr);
        TheEnvironment = &environment;
        // The width list shows these three in this order, so 10 mil, the current width, is index
        // 1.
        environment.SetLineWidthList({5 * kMil, 10 * kMil, 25 * kMil});
        environment.SetCurrentLineWidth(10 * kMil);
        frame.Create(nullptr, {0, 0, 800, 600}, true);
        app.SetMainFrame(&frame);
        EXPECT_TRUE(
            line.Create(frame, SL::kTemplateId, plat::DockSide::Bottom, 32830, "", 0, false));
    }
    ~StatusLineTest() override {
        // The window goes first, while the design, environment and settings it was set up with
        // still stand. Only then are the global pointers cleared or put back.
        frame.Destroy();
        app.SetMainFrame(nullptr);
        TheEnvironment = nullptr;
        // The layers belong to the fixture, not to the design, so the design gives up its pointer
        // before the members are destroyed.
        design.layerMgr = nullptr;
        SetConfigMgr(previousConfig_);
        plat::SetWindowSurfaces(previousSurfaces_);
        plat::SetFocus(nullptr);
        plat::TheMessageQueue().Reset();
    }

    template <class T>
    T* Get(uint32_t id) {
        return line.GetControlAs<T>(id);
    }
    std::string TextOf(uint32_t id) { return line.GetControl(id)->Text(); }
    // Runs the frame's idle update, the moment at which the bar rereads the cursor, grid, width
    // and recorder state. A test that changes one of these calls it before looking at the fields.
    void Idle() { frame.UpdateCommandUi(); }
    // Sends a key the way a user would: the focus is set, the backend takes the key, and the queue
    // is pumped so that the message reaches the bar. For a combo box the focus goes to its edit
    // part, where typing takes place.
    void PressKey(uint32_t focusId, int32_t key) {
        plat::Control* control = line.GetControl(focusId);
        if (auto* box = dynamic_cast<plat::ComboBox*>(control)) {
            plat::SetFocus(box->EditPart());
        } else {
            plat::SetFocus(control);
        }
        backend.KeyDown(key);
        plat::TheMessageQueue().Pump();
    }
    // Searches the drawing calls recorded since the last Clear() for a solid brush of this colour.
    // Clear the record before an update whose painting is to be told apart from earlier painting.
    bool Painted(const std::string& brush) const {
        const auto& lines = surfaces.dc.Lines();
        return std::find(lines.begin(), lines.end(), "SetBrush solid " + brush) != lines.end();
    }

    plat::HeadlessBackend backend;
    plat::Application app;
    test::ScopedResourceModule resources{dlgtest::ShippedResources("Brasca")};
    test::ScopedSettingsFile settings;
    Environment environment;
    dlgtest::RecordingSurfaces surfaces;
    ConfigMgr config;
    WorkspaceLayers layers{AppRect(AppRect::kCorners, 0, 0, 1000 * kMil, 1000 * kMil)};
    Design design;
    // Makes the fixture's design the current one, with no current view or port, for as long as the
    // fixture lives.
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
    RecordingFrame frame;
    LayerStatusLine line;

private:
    plat::WindowSurfaces* previousSurfaces_;
    ConfigMgr* previousConfig_;
};

TEST_F(StatusLineTest, CoordinatesAreShownInTheDisplayUnit) {
    struct Case {
        int32_t unit;
        int32_t mmDecimals;
        AppPoint cursor;
        const char* x;
        const char* y;
    };
    // Each row gives unit, millimetre decimals, cursor and the two texts. The texts are padded on
    // the left to a fixed width. 254 units are 0.0001 inch and round to 0.000, while a single unit
    // shows as 0.00001 mm once five decimals are set.
    const Case cases[] = {
        {kUnitMil, 3, {100 * kMil, 5 * kMil}, " 100.0", "   5.0"},
        {kUnitInch, 3, {1000 * kMil, 254}, " 1.000", " 0.000"},
        {kUnitMm, 3, {150000, 2000}, "  1.500", "  0.020"},
        {kUnitMm, 5, {150000, 1}, "  1.50000", "  0.00001"},
        {kUnitMm, 9, {150000, 0}, "  1.500", "  0.000"},  // outside 2 to 5: 3
        {kUnitCm, 3, {150000, 0}, "  0.150", "  0.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        config.m_nDisplayUnits = c.unit;
        config.SetInteger(ConfigMgr::kMmDecimals, c.mmDecimals);
        design.cursorPosition = c.cursor;
        Idle();
        EXPECT_EQ(TextOf(SL::kXId), c.x);
        EXPECT_EQ(TextOf(SL::kYId), c.y);
    }
    // Outside the workspace the last coordinates stay.
    design.cursorPosition = AppPoint(-5, 10);
    Idle();
    EXPECT_EQ(TextOf(SL::kXId), "  0.150");
}

TEST_F(StatusLineTest, RelativeModeShowsItsButtonLampAndRelativeCoordinates) {
    design.cursorPosition = AppPoint(300 * kMil, 200 * kMil);
    Idle();
    EXPECT_EQ(TextOf(SL::kGridModeId), "Abs");
    EXPECT_TRUE(Painted("0xffffff"));
    EXPECT_EQ(TextOf(SL::kGridId), "100.0");

    surfaces.dc.Clear();
    // With the origin at (100, 50) mil, the cursor at (300, 200) mil reads as 200.0 and 150.0.
    // Relative mode has a grid choice of its own, here index 0, so the grid field changes from
    // 100.0 to 50.0.
    design.gridMngr->SetOrigin(AppPoint(100 * kMil, 50 * kMil));
    design.gridMngr->SetAbsoluteMode(false);
    design.gridMngr->SetRelativeGrid(0);
    Idle();
    EXPECT_EQ(TextOf(SL::kGridModeId), "Rel");
    EXPECT_TRUE(Painted("0xffff00"));
    EXPECT_EQ(TextOf(SL::kXId), " 200.0");
    EXPECT_EQ(TextOf(SL::kYId), " 150.0");
    EXPECT_EQ(TextOf(SL::kGridId), "50.0");

    // The lamp repaints only when the mode changes.
    surfaces.dc.Clear();
    Idle();
    EXPECT_FALSE(Painted("0xffff00"));
}

TEST_F(StatusLineTest, EnterSendsWhatWasTypedAndEscRestoresTheCoordinates) {
    config.m_nDisplayUnits = kUnitMm;
    design.cursorPosition = AppPoint(2000, 3000);
    Idle();
    // Enter in the X field applies all that was typed, not just X. "1.5" becomes 150000 units, and
    // "abc", which is no number, counts as 0.
    Get<plat::EditControl>(SL::kXId)->UserSetText("1.5");
    Get<plat::EditControl>(SL::kYId)->UserSetText("abc");
    line.GetControlAs<plat::ComboBox>(SL::kGridId)->TypeText("25");
    line.GetControlAs<plat::ComboBox>(SL::kWidthId)->TypeText("0.2");
    PressKey(SL::kXId, plat::kKeyEnter);
    const std::vector<Sent> expected = {
        {SL::kMsgMoveCursor, 0, std::string("\xf0\x49\x02\x00\x00\x00\x00\x00", 8)},
        {SL::kMsgTypedGrid, 0, "25"},
        {SL::kMsgTypedWidth, 20000, ""},
    };
    EXPECT_EQ(frame.sent, expected);
    EXPECT_EQ(frame.typedPoint, AppPoint(150000, 0));

    // Esc in X restores Y too: both fields return to the cursor at (2000, 3000), which is 0.020
    // and 0.030 mm.
    Get<plat::EditControl>(SL::kXId)->UserSetText("7");
    PressKey(SL::kXId, plat::kKeyEscape);
    EXPECT_EQ(TextOf(SL::kXId), "  0.020");
    EXPECT_EQ(TextOf(SL::kYId), "  0.030");
}

TEST_F(StatusLineTest, TheIdleUpdateLeavesATypedGridAloneWhileTheUserTypes) {
    auto* grid = Get<plat::ComboBox>(SL::kGridId);
    // The focus in the edit part is what holds the update back. Once it moves to the frame, the
    // next update replaces the unsent "33" with the current grid.
    plat::SetFocus(grid->EditPart());
    grid->TypeText("33");
    Idle();
    EXPECT_EQ(TextOf(SL::kGridId), "33");
    plat::SetFocus(&frame);
    Idle();
    EXPECT_EQ(TextOf(SL::kGridId), "100.0");
}

TEST_F(StatusLineTest, ChoosingAGridPostsItsIndexOnceAndEnterInTheOpenListAppliesTheText) {
    auto* grid = Get<plat::ComboBox>(SL::kGridId);
    Idle();
    grid->DropDown();
    ASSERT_EQ(grid->Count(), 2);
    EXPECT_EQ(grid->ItemText(0), "50.0");
    EXPECT_EQ(grid->CurSel(), 1);  // the current grid
    // Choosing an item posts its index in the list, so the message arrives only when the queue is
    // pumped.
    grid->Choose(0);
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(frame.sent, (std::vector<Sent>{{SL::kMsgChooseGrid, 0, ""}}));

    // Typed into the open list, then Enter: no item is selected.
    frame.sent.clear();
    grid->TypeText("12");
    grid->DropDown();
    EXPECT_EQ(TextOf(SL::kGridId), "12");
    EXPECT_EQ(grid->CurSel(), -1);
    grid->Notify(plat::kNotifyComboSelEndOk);
    EXPECT_EQ(frame.sent, (std::vector<Sent>{{SL::kMsgTypedGrid, 0, "12"}}));
    // The notification that follows is not taken as a choice.
    grid->Notify(plat::kNotifyComboSelEndOk);
    EXPECT_EQ(frame.sent.size(), 1u);
}

TEST_F(StatusLineTest, ButtonsPostToTheFrameAndTheGridModeIsWrittenAsAMacro) {
    MacroShell shell;
    // The recording shell is a local object, so the previous hooks are put back before the test
    // ends. Only the grid mode button leaves a macro line; the record button adds nothing to it.
    ShellHooks* previous = SetShellHooks(&shell);
    Get<plat::ButtonControl>(SL::kGridModeId)->Click();
    Get<plat::ButtonControl>(SL::kRecordId)->Click();
    plat::TheMessageQueue().Pump();
    SetShellHooks(previous);
    EXPECT_EQ(frame.sent,
              (std::vector<Sent>{{SL::kMsgToggleGridMode, 0, ""}, {SL::kMsgRecordButton, 0, ""}}));
    EXPECT_EQ(shell.macro, "GridMode\n");
}

TEST_F(StatusLineTest, TheRecordLampShowsTheRecordersState) {
    // States 3 and 5 share a colour, so the lamp does not need a colour of its own for each
    // number.
    const std::pair<int32_t, const char*> states[] = {
        {0, "0xffffff"}, {1, "0x0000ff"}, {2, "0x00ff00"}, {3, "0x00ffff"}, {5, "0x00ffff"}};
    for (const auto& [state, colour] : states) {
        SCOPED_TRACE(state);
        line.SetRecorderState(state);
        // Clearing after the state is set and before the update means that the colour found must
        // come from this update.
        surfaces.dc.Clear();
        Idle();
        EXPECT_TRUE(Painted(colour));
    }
}

TEST_F(StatusLineTest, TheLayerSpinAndSwatchReachTheHooksAndTheSpinStaysPut) {
    EXPECT_NE(Get<TitleTipComboBox>(SL::kLayerBoxId), nullptr);
    auto* spin = Get<plat::UpDown>(SL::kLayerSpinId);
    // A step up and a step down each call their hook, and the position is back at 0 afterwards.
    // The swatch acts when the left button is released over it.
    spin->Step(1);
    spin->Step(-1);
    EXPECT_EQ(spin->Position(), 0);
    line.GetControl(SL::kLayerSwatchId)->Send(plat::kMsgLeftUp);
    EXPECT_EQ(line.calls, (std::vector<std::string>{"up", "down", "swatch"}));
    Idle();
    EXPECT_EQ(line.layerBoxUpdates, 1);

    // While the print preview shows, the spin and the swatch do nothing and the fields are
    // disabled.
    frame.SetInPrintPreview(true);
    line.calls.clear();
    spin->Step(1);
    line.GetControl(SL::kLayerSwatchId)->Send(plat::kMsgLeftUp);
    Idle();
    EXPECT_TRUE(line.calls.empty());
    EXPECT_FALSE(line.GetControl(SL::kXId)->IsEnabled());
    EXPECT_FALSE(line.GetControl(SL::kLayerBoxId)->IsEnabled());
    // The count stays at 1 from the earlier update, so the idle update in preview skips the layer
    // box altogether.
    EXPECT_EQ(line.layerBoxUpdates, 1);
    frame.SetInPrintPreview(false);
    Idle();
    EXPECT_TRUE(line.GetControl(SL::kXId)->IsEnabled());
}

TEST_F(StatusLineTest, WideningTheFrameWidensTheTextField) {
    const plat::Rect before = line.GetControl(SL::kTextId)->GetRect();
    // The frame grows from 800 to 900, and the text field takes the whole gain of 100 with its
    // left edge fixed.
    frame.SetRect({0, 0, 900, 600});
    const plat::Rect after = line.GetControl(SL::kTextId)->GetRect();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.Width(), before.Width() + 100);
}

TEST_F(StatusLineTest, TheWidthListHoldsTheUsedWidthsWithTheCurrentOneChosen) {
    auto* width = Get<plat::ComboBox>(SL::kWidthId);
    Idle();
    EXPECT_EQ(TextOf(SL::kWidthId), "10.0");
    width->DropDown();
    ASSERT_EQ(width->Count(), 3);
    EXPECT_EQ(width->ItemText(0), "5.0");
    EXPECT_EQ(width->CurSel(), 1);
    // Unlike the grid list, the width list sends the width itself and not its index: item 2
    // arrives as 25 mil, or 63500 units.
    width->Choose(2);
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(frame.sent, (std::vector<Sent>{{SL::kMsgChosenWidth, 25 * kMil, ""}}));

    // A typed width survives the list dropping down, and Enter in it applies the text.
    frame.sent.clear();
    width->TypeText("12");
    width->DropDown();
    EXPECT_EQ(TextOf(SL::kWidthId), "12");
    width->Notify(plat::kNotifyComboSelEndOk);
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(frame.sent, (std::vector<Sent>{{SL::kMsgTypedWidth, 12 * kMil, ""}}));
    width->Notify(plat::kNotifyComboSelEndOk);
    plat::TheMessageQueue().Pump();
    EXPECT_EQ(frame.sent.size(), 1u);
}

TEST_F(StatusLineTest, TheFramePublishesItsBarsForTheShellsTextsUntilItGoes) {
    // The shell's texts find the bars only after the frame has published them. Both queries are
    // therefore false while line and prompt already exist.
    Prompt prompt;
    ASSERT_TRUE(prompt.Create(frame, 59393));
    ShellHooks& shell = GetShellHooks();
    EXPECT_FALSE(shell.HasStatusLine());
    EXPECT_FALSE(shell.HasPromptBar());
    frame.PublishBars(&line, &prompt);
    ASSERT_TRUE(shell.HasStatusLine());
    shell.ShowStatusText("3 objects selected");
    EXPECT_EQ(TextOf(SL::kTextId), "3 objects selected");
    shell.ShowPrompt("Pick the first corner");
    EXPECT_EQ(prompt.PaneAt(0).text, "Pick the first corner");
    // The frame's menu help goes to the prompt bar, and its idle text brings the prompt back.
    frame.SetMessageText("Opens a design");
    EXPECT_EQ(prompt.PaneAt(0).text, "Opens a design");
    frame.SetMessageText(plat::MainFrame::kIdleMessage);
    EXPECT_EQ(prompt.PaneAt(0).text, "Pick the first corner");
    shell.ClearPrompt();
    EXPECT_EQ(prompt.PaneAt(0).text, "");
    line.ClearText();
    EXPECT_EQ(TextOf(SL::kTextId), "");

    // Destroying the frame must clear the published pointers, since the prompt bar is local to
    // this test and is gone when it returns. The fixture's destructor calls Destroy() once more.
    frame.Destroy();
    EXPECT_EQ(CurrentStatusLine, nullptr);
    EXPECT_EQ(CurrentPromptBar, nullptr);
}

}  // namespace
