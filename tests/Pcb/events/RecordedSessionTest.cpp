// A session on the bundled generated board recorded through the status line's record button and
// played back on a fresh start of the viewer: the same selection, view and status text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/events/PcbEventRecordMgr.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/select/PcbSelTl.h"
#include "cmn/database/LocIter.h"
#include "cmn/events/EventRecordDlgs.h"
#include "cmn/database/Locator.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/StatusLine.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/InputTap.h"
#include "platform/framework/ToolTips.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/Pcb/app/PcbAppFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// Goes up two folders from ZENTOR_TEST_DATA and down into examples: if the macro were
// /src/tests/data, the board would be /src/examples/generated.pcb. A trailing slash on the macro
// would use up one of the two parent_path steps.
fs::path GeneratedBoard() {
    return fs::path(ZENTOR_TEST_DATA).parent_path().parent_path() / "examples" / "generated.pcb";
}

// The user's answer in the file dialog, at recording and at playback alike.
class OpenTheBoard : public plat::FileDialogPolicy {
public:
    // Installs itself as the file dialog policy for as long as it lives and keeps the policy it
    // replaced, which the destructor puts back.
    OpenTheBoard() : previous_(plat::SetFileDialogPolicy(this)) {}
    ~OpenTheBoard() override { plat::SetFileDialogPolicy(previous_); }
    std::optional<plat::FileDialogAnswer> Run(const plat::FileDialogRequest& request) override {
        // A request to save gets no answer, so the board's path is never handed out as a file to
        // write to.
        if (!request.open) {
            return std::nullopt;
        }
        plat::FileDialogAnswer answer;
        answer.paths.push_back(GeneratedBoard().string());
        return answer;
    }

private:
    plat::FileDialogPolicy* previous_;
};

// Where several objects lie under the click the user takes the pad.
bool PickThePad(std::vector<PickObject>& candidates, bool, int32_t& index) {
    // The first pad in candidate order wins. A PadVia need not be a pad, so the cast is followed
    // by IsPad. Without a pad the result is false and index keeps its value.
    for (size_t i = 0; i < candidates.size(); ++i) {
        const auto* pad = dynamic_cast<const PadVia*>(candidates[i].object);
        if (pad != nullptr && pad->IsPad()) {
            index = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}

// What the session leaves: the selected objects by place, the view's window and the status.
struct Outcome {
    std::vector<std::string> selection;
    GenRect window;
    std::string status;
};

// Without a design, view or status line the outcome stays empty. Two empty outcomes would compare
// equal, so the session test first checks that the recorded one holds a selected object and a
// status text before it compares the playback with it.
Outcome Observe() {
    Outcome outcome;
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr || CurrentView == nullptr || CurrentStatusLine == nullptr) {
        return outcome;
    }
    if (auto* tool = dynamic_cast<PcbSelectTool*>(design->selectTool)) {
        // Objects are written down as kind and bounds because the playback runs in a second PcbApp
        // that loads the board again, where pointers from the first run mean nothing. The strings
        // keep the order of the selection, so a different order counts as a difference too.
        for (DrawObj* o : tool->GetSelection()) {
            const GenRect b = o->GetBounds();
            std::ostringstream text;
            text << o->GetKind() << " " << b.left << " " << b.bottom << " " << b.right << " "
                 << b.top;
            outcome.selection.push_back(text.str());
        }
    }
    outcome.window = CurrentView->GetPort()->worldWindow;
    outcome.status = CurrentStatusLine->Text();
    return outcome;
}

class RecordedSessionTest : public PcbAppTest {
protected:
    void SetUp() override {
        PcbAppTest::SetUp();
        previous_ = fs::current_path();
        // The session file is opened by the bare name brasca.rec, so the working folder decides
        // where it lands. A folder of the test's own keeps it out of the folder the tests were
        // started from.
        fs::current_path(folders_.Folder("work"));
        // The runner that was set before is kept for TearDown, since the setting is static and
        // would otherwise reach into later tests.
        picker_ = PcbSelectTool::SetPickerRunner(PickThePad);
        // Whatever dialog the script meets is cancelled, at recording and at playback alike, so
        // the pad's properties cannot change the board.
        dialogs_.OnAny([](plat::Dialog& d) { d.Click(plat::kIdCancel); });
    }
    void TearDown() override {
        PcbSelectTool::SetPickerRunner(picker_);
        fs::current_path(previous_);
        PcbAppTest::TearDown();
    }
    void Pump() { plat::TheMessageQueue().Pump(); }
    // Control goes down before the key and comes up after it, so the key is seen with the modifier
    // held. The queue is pumped before the clock moves on, so the input is handled at its own time
    // and the next one comes 1000 later.
    void Key(int32_t key, bool ctrl = false) {
        if (ctrl) {
            backend_.KeyDown(plat::kKeyControl);
        }
        backend_.KeyDown(key);
        backend_.KeyUp(key);
        if (ctrl) {
            backend_.KeyUp(plat::kKeyControl);
        }
        Pump();
        plat::TheMessageQueue().AdvanceClock(1000);
    }
    // Runs the queue on its clock until the playback has ended.
    void Play(EventRecordMgr& recorder) {
        plat::MessageQueue& queue = plat::TheMessageQueue();
        for (int32_t i = 0; i < 100000; ++i) {
            queue.Pump();
            if (recorder.IsIdle() && !plat::IsInputPlaying() && queue.IsEmpty()) {
                return;
            }
            if (!backend_.WaitForEvents(queue)) {
                return;
            }
        }
    }
    // The user clicks a button of a window.
    void Click(const plat::Window& window, uint32_t id) {
        const auto* dialog = dynamic_cast<const plat::Dialog*>(&window);
        ASSERT_NE(dialog, nullptr);
        plat::Control* button = dialog->GetControl(id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsVisible());
        const plat::Rect r = button->ScreenRect();
        // The middle of the button: edges at 100 and 140 give 120.
        const plat::Point at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        // Another window lying over the button would take the click, so the window found at the
        // point has to be the button itself.
        ASSERT_EQ(backend_.WindowAt(at), button);
        backend_.MouseMove(at);
        backend_.MouseDown(plat::MouseButton::Left, at);
        backend_.MouseUp(plat::MouseButton::Left, at);
        Pump();
        plat::TheMessageQueue().AdvanceClock(1000);
    }
    static plat::Point ScreenOf(AView& view, const AppPoint& world) {
        // WorldToDevice converts the point in place, hence the copy. The result is relative to the
        // view and still needs ClientToScreen, as the backend takes screen positions.
        AppPoint device = world;
        EXPECT_TRUE(view.GetPort()->WorldToDevice(device));
        return view.ClientToScreen(plat::Point{device.x, device.y});
    }
    // A pad inside the view's window.
    static PadVia* PadInView(PcbDesign& design, const GenRect& window) {
        LocIter pads(design.GetPcbLayerMgr()->GetLayer(PcbLayerMgr::kMultiLayer)->GetLocator());
        for (DrawObj* o = pads.StartAll(); o != nullptr; o = pads.Next()) {
            auto* pad = dynamic_cast<PadVia*>(o);
            if (pad != nullptr && pad->IsPad() && window.ContainsPoint(pad->location)) {
                return pad;
            }
        }
        return nullptr;
    }

    OpenTheBoard files_;
    ScriptedDialogs dialogs_;
    PcbSelectTool::PickerRunner picker_ = nullptr;
    fs::path previous_;
};

// Two viewers run one after the other, each in its own block, so the first is closed and destroyed
// before the second starts. What links them is the session file in the work folder and the outcome
// kept outside the blocks.
TEST_F(RecordedSessionTest, ASessionOnTheExampleBoardPlaysBackToTheSameSelectionViewAndStatus) {
    ASSERT_TRUE(fs::exists(GeneratedBoard()));
    Outcome recorded;
    {
        PcbApp app(SettingsFolder());
        ASSERT_EQ(app.InitInstance({}), 1);
        // The status line's record button (hidden in the board viewer) sends this.
        app.GetPcbMainFrame()->Post(StatusLine::kMsgRecordButton);
        Pump();
        PcbEventRecordMgr* recorder = app.GetEventRecorder();
        ASSERT_TRUE(recorder->IsRecording());
        ASSERT_NE(recorder->GetRecordingToolDialog(), nullptr);

        // Ctrl+O asks for a file, and files_ answers with the generated board.
        Key('O', true);
        PcbDesign* design = CurrentPcbDesign();
        ASSERT_NE(design, nullptr);
        ASSERT_NE(CurrentView, nullptr);
        const GenRect fitted = CurrentView->GetPort()->worldWindow;
        Key(0x6B);  // keypad plus zooms in at the cursor
        const GenRect window = CurrentView->GetPort()->worldWindow;
        EXPECT_LT(window.right - window.left, fitted.right - fitted.left);

        // The pad is looked for in the window after zooming in. One chosen from the fitted window
        // could now lie outside the view, where a click would miss it.
        PadVia* pad = PadInView(*design, window);
        ASSERT_NE(pad, nullptr);
        const plat::Point at = ScreenOf(*CurrentView, pad->location);
        backend_.MouseMove(at);
        backend_.MouseDown(plat::MouseButton::Left, at);
        backend_.MouseUp(plat::MouseButton::Left, at);
        Pump();
        plat::TheMessageQueue().AdvanceClock(1000);
        // A double click opens the pad's properties; the user cancels them.
        backend_.MouseDown(plat::MouseButton::Left, at);
        backend_.MouseUp(plat::MouseButton::Left, at);
        backend_.DoubleClick(at);
        backend_.MouseUp(plat::MouseButton::Left, at);
        Pump();
        ASSERT_EQ(dialogs_.Count(), 1u);
        EXPECT_EQ(dialogs_.Runs()[0].caption, "Pad Properties");
        // Taken while the design is still open and before the tool window is clicked, so it holds
        // what the recorded input alone led to.
        recorded = Observe();
        ASSERT_EQ(recorded.selection.size(), 1u);
        EXPECT_FALSE(recorded.status.empty());

        // Stop and save on the recording tool window; that click is not recorded.
        Click(*recorder->GetRecordingToolDialog(), plat::kIdOk);
        EXPECT_TRUE(recorder->IsIdle());
        app.CloseAllDocuments();
        app.ExitInstance(0);
    }
    ASSERT_TRUE(fs::exists("brasca.rec"));
    // The clicks in the view are kept in design units; the click on the tool window is not
    // kept at all.
    {
        std::ifstream file("brasca.rec");
        std::string line;
        int32_t clicks = 0;
        while (std::getline(file, line)) {
            if (line.rfind("Left", 0) == 0) {
                ++clicks;
                EXPECT_NE(line.find(" Design "), std::string::npos) << line;
            }
        }
        // The single click gives a press and a release, and the double click a press, a release,
        // the double click itself and another release: 2 + 4 = 6. The press and release on the
        // tool window would make it 8.
        EXPECT_EQ(clicks, 6);
    }

    {
        PcbApp app(SettingsFolder());
        ASSERT_EQ(app.InitInstance({}), 1);
        PcbEventRecordMgr* recorder = app.GetEventRecorder();
        ASSERT_TRUE(recorder->StartPlayback());
        Play(*recorder);
        EXPECT_TRUE(recorder->IsIdle());
        // dialogs_ belongs to the fixture and counts on across both viewers: run 0 came from the
        // recording, so the playback's properties dialog is run 1. A count still at 1 would mean
        // the double click did not reach the pad.
        ASSERT_EQ(dialogs_.Count(), 2u);
        EXPECT_EQ(dialogs_.Runs()[1].caption, "Pad Properties");
        const Outcome played = Observe();
        EXPECT_EQ(played.selection, recorded.selection);
        EXPECT_EQ(played.window, recorded.window);
        EXPECT_EQ(played.status, recorded.status);

        app.CloseAllDocuments();
        app.ExitInstance(0);
    }
}

// The recording tool window's buttons had tips that never showed: resting on the pause button
// names it, and once paused it names continuing.
TEST_F(RecordedSessionTest, TheRecordingToolButtonsNameWhatTheyDoUnderTheRestingPointer) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    app.GetPcbMainFrame()->Post(StatusLine::kMsgRecordButton);
    Pump();
    PcbEventRecordMgr* recorder = app.GetEventRecorder();
    ASSERT_TRUE(recorder->IsRecording());
    EventRecordRecordingToolDlg* tool = recorder->GetRecordingToolDialog();
    ASSERT_NE(tool, nullptr);
    // Rests the pointer on the middle of a button and lets 200 pass on the queue's clock for the
    // tip to come up. The move is pumped first, so the waiting starts from the new position.
    // Without a tip the result is "(none)", which makes a failed comparison readable.
    const auto restOn = [&](uint32_t id) {
        const plat::Rect r = tool->GetControl(id)->ScreenRect();
        backend_.MouseMove({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        Pump();
        plat::TheMessageQueue().AdvanceClock(200);
        const plat::ShownToolTip* tip = plat::CurrentToolTip();
        return tip != nullptr ? tip->text : std::string("(none)");
    };
    EXPECT_EQ(restOn(plat::kIdOk), LoadResString(7483));
    EXPECT_EQ(restOn(EventRecordRecordingToolDlg::kPauseId), LoadResString(7484));
    Click(*tool, EventRecordRecordingToolDlg::kPauseId);
    ASSERT_TRUE(recorder->IsRecordingPaused());
    // The same button is asked again after the click: its tip has to follow the paused state,
    // going from string 7484 to 7486.
    EXPECT_EQ(restOn(EventRecordRecordingToolDlg::kPauseId), LoadResString(7486));
    Click(*tool, EventRecordRecordingToolDlg::kPauseId);
    Click(*tool, plat::kIdCancel);
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

}  // namespace
}  // namespace test
