// The board viewer on the bundled generated board, headless with injected mouse input: a click
// on a pad selects it and describes it in the status line, its properties open view-only and
// cancel, and a band selects what a spatial query of the same region finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/dialogs/PlaneSht.h"
#include "Pcb/rooms/PcbRoom.h"
#include "Pcb/select/PcbSelTl.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/drawobjects/MetaFileDlg.h"
#include "cmn/variants/VariantComponentDialog.h"
#include "cmn/variants/VariantsMgr.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/select/ModText.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/StatusLine.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/UnansweredDialogs.h"
#include "tests/Pcb/app/PcbAppFixture.h"
#include "tests/cmn/fixtures/PictureFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedDialogs.h"

namespace test {
namespace {

// Runs the whole board viewer on one generated board. Each test starts a PcbApp with the board's
// path, takes the selection tool from the current design, drives it by injected mouse input,
// posted commands or direct tool calls, then reads back the selection, status text and dialogs.
// Posted commands and mouse input take effect through Pump(), so it stands between an action and
// the check of its result. The net class hooks, the picker runner and gPickedWanted are shared by
// the whole process, so whoever sets them puts them back. Documents are closed before
// ExitInstance.
std::filesystem::path GeneratedSelectBoard() {
    // Climbs two levels from the test data folder: a value of a/b/c gives
    // a/examples/generated.pcb. A trailing slash would use up one of the two steps.
    return std::filesystem::path(ZENTOR_TEST_DATA).parent_path().parent_path() / "examples" /
           "generated.pcb";
}

// The board's nets answer its classes while the board reads (until the board does so itself).
class BoardClassNets : public NetClassHooks {
public:
    // Installs itself and keeps the hooks it replaced. The tests that need it declare it before
    // the PcbApp, so it is in place when InitInstance reads the board and, as locals are destroyed
    // in reverse, is removed after the app.
    BoardClassNets() : previous_(SetNetClassHooks(this)) {}
    // Puts the replaced hooks back, so nested instances have to end in the reverse order of their
    // creation.
    ~BoardClassNets() override { SetNetClassHooks(previous_); }
    bool HasNet(int32_t net) override { return Find(net) != nullptr; }
    std::string GetNetName(int32_t net) override {
        return Find(net) != nullptr ? Find(net)->GetNameString() : std::string();
    }
    // An unknown net answers class 0 here, and an empty name above, so callers that need to tell
    // the cases apart have to ask HasNet first.
    int32_t GetNetClassIndex(int32_t net) override {
        return Find(net) != nullptr ? Find(net)->GetClassIndex() : 0;
    }
    // A number without a net is ignored silently; nothing is created for it.
    void SetNetClassIndex(int32_t net, int32_t classIndex) override {
        if (Net* found = Find(net)) {
            found->SetClassIndex(classIndex);
        }
    }

private:
    // Looks the design up on every call instead of storing it, because this object exists before
    // the board is open. No design, no net manager, or a number of 0 or below gives nullptr, so
    // GetNet sees positive numbers alone.
    static Net* Find(int32_t net) {
        PcbDesign* design = CurrentPcbDesign();
        return design != nullptr && design->netMgr != nullptr && net > 0
                   ? design->netMgr->GetNet(net)
                   : nullptr;
    }
    // Not owned; kept just to be handed back by the destructor.
    NetClassHooks* previous_;
};

// The picker takes the row of this object.
DrawObj* gPickedWanted = nullptr;
// Replaces the interactive pick list. It matches by pointer, so gPickedWanted must be set before
// the click: with candidates {a, wanted, b} it writes index 1 and returns true. Without a match it
// returns false and leaves the index untouched.
bool PickTheWanted(std::vector<PickObject>& candidates, bool, int32_t& index) {
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i].object == gPickedWanted) {
            index = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}

class SelectEndToEnd : public PcbAppTest {
protected:
    // Goes from world units to the view's device pixels and on to screen coordinates, which is
    // what the injected mouse takes. WorldToDevice converts in place, hence the copy. A failed
    // conversion is reported but does not stop the caller.
    plat::Point ScreenOf(AView& view, const AppPoint& world) {
        AppPoint device = world;
        EXPECT_TRUE(view.GetPort()->WorldToDevice(device));
        return view.ClientToScreen(plat::Point{device.x, device.y});
    }
    // Handles what is waiting in the message queue. Checks made before this call would see the
    // state from before the input.
    void Pump() { plat::TheMessageQueue().Pump(); }
};

// One long session in which later steps build on earlier ones: the pad selected by the click is
// what the properties command works on, and it must still be the selection after all the cancelled
// dialogs, before the band replaces it.
TEST_F(SelectEndToEnd, ClickAPadSeeItsStatusOpenItsPropertiesAndBandSelectARegion) {
    // Checked first so that a missing board file is told apart from a board that fails to load.
    ASSERT_TRUE(std::filesystem::exists(GeneratedSelectBoard()));
    BoardClassNets classNets;
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({GeneratedSelectBoard().string()}), 1);
    // The streamed part is evaluated on failure alone, so front() is not called on an empty list.
    ASSERT_TRUE(BoxTexts().empty()) << BoxTexts().front();
    // No part of the run may report an internal failure, except the cursor's snap: the
    // generated board has no grid, and snapping reports so on every mouse move.
    AssertRecorder asserts;
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    AView* view = CurrentView;
    ASSERT_NE(view, nullptr);
    auto* tool = dynamic_cast<PcbSelectTool*>(design->selectTool);
    ASSERT_NE(tool, nullptr);
    // Mouse input goes to the design's current tool; if another tool were active, the clicks below
    // would test something else.
    ASSERT_EQ(design->GetCurrentTool(), tool);
    // A copy of the visible world area as the board opened; the pad and the band corners below are
    // checked against it.
    const GenRect window = view->GetPort()->worldWindow;

    // A free pad in view.
    PadVia* pad = nullptr;
    {
        LocIter pads(design->GetPcbLayerMgr()->GetLayer(PcbLayerMgr::kMultiLayer)->GetLocator());
        // The extra condition on pad ends the loop at the first match.
        for (DrawObj* o = pads.StartAll(); o != nullptr && pad == nullptr; o = pads.Next()) {
            auto* candidate = dynamic_cast<PadVia*>(o);
            // PadVia covers vias too, so IsPad() sorts those out. The location must lie in the
            // window, otherwise the click would land outside the view.
            if (candidate != nullptr && candidate->IsPad() &&
                window.ContainsPoint(candidate->location)) {
                pad = candidate;
            }
        }
    }
    ASSERT_NE(pad, nullptr);
    gPickedWanted = pad;
    // The runner is set after gPickedWanted, which it reads. It settles the choice when several
    // objects lie under the click; the previous runner is kept for the end of the test.
    PcbSelectTool::PickerRunner previous = PcbSelectTool::SetPickerRunner(PickTheWanted);

    // Press and release use the same point, so the gesture has no travel and counts as a click,
    // not as a band.
    const plat::Point at = ScreenOf(*view, pad->location);
    backend_.MouseMove(at);
    backend_.MouseDown(plat::MouseButton::Left, at);
    backend_.MouseUp(plat::MouseButton::Left, at);
    Pump();
    ASSERT_EQ(tool->GetSelection().ToVector(), std::vector<DrawObj*>{pad});
    ASSERT_NE(CurrentStatusLine, nullptr);
    std::string expected = "1 object selected";
    // Net index 0 means the pad has no net, and the status line falls back to the count. A pad on
    // a net called GND would have to show "Net GND".
    if (pad->GetNetIndex() != 0) {
        expected = "Net " + design->netMgr->GetNet(pad->GetNetIndex())->GetNameString();
    }
    EXPECT_EQ(CurrentStatusLine->Text(), expected);

    // Its properties open, and Cancel leaves the board as it was.
    const AppPoint where = pad->location;
    // Recorded, not assumed false, so the check after Cancel tests that the dialog changed
    // nothing, whatever loading did to the flag.
    const bool modified = design->IsModified();
    {
        ScriptedDialogs dialogs;
        dialogs.OnAny([](plat::Dialog& d) { d.Click(plat::kIdCancel); });
        app.GetPcbMainFrame()->Post(plat::kMsgCommand, plat::PackCommand(32802));
        Pump();
        // Asserted before Runs()[0] is read, since indexing an empty list would be undefined.
        ASSERT_EQ(dialogs.Count(), 1u);
        EXPECT_EQ(dialogs.Runs()[0].caption, "Pad Properties");
    }
    EXPECT_EQ(design->IsModified(), modified);
    // The frame's inspection commands open their dialogs.
    {
        ScriptedDialogs dialogs;
        dialogs.OnAny([](plat::Dialog& d) { d.Click(plat::kIdCancel); });
        // Pumping after each post makes the dialogs run one at a time in this order, and the
        // captions below are compared by position. A command added here needs the count and the
        // captions changed with it.
        for (const uint32_t command : {32813u, 32814u, 32878u, 32825u, 32826u}) {
            app.GetPcbMainFrame()->Post(plat::kMsgCommand, plat::PackCommand(command));
            Pump();
        }
        ASSERT_EQ(dialogs.Count(), 5u);
        EXPECT_EQ(dialogs.Runs()[0].caption, "View Components");
        EXPECT_EQ(dialogs.Runs()[1].caption, "Modify Nets");
        EXPECT_EQ(dialogs.Runs()[2].caption, "Options Selection Mask");
        EXPECT_EQ(dialogs.Runs()[3].caption, "Jump to Location");
        EXPECT_EQ(dialogs.Runs()[4].caption, "Jump to Text");
    }
    EXPECT_EQ(pad->location, where);
    EXPECT_EQ(tool->GetSelection().ToVector(), std::vector<DrawObj*>{pad});

    // A band over the middle of the board selects what lies inside it.
    GenRect board = pad->GetBounds();
    // Grows the rectangle over the bounds of all objects on all layers. It starts from the pad's
    // bounds, so it never begins as an empty or unset rectangle.
    for (Layer* layer : design->GetPcbLayerMgr()->GetLayers()) {
        if (layer->GetLocator() != nullptr) {
            LocIter all(layer->GetLocator());
            for (DrawObj* o = all.StartAll(); o != nullptr; o = all.Next()) {
                board.Union(o->GetBounds());
            }
        }
    }
    // With both outer corners in view, the band's corners, which lie between them, can be reached
    // by the mouse too.
    ASSERT_TRUE(window.ContainsPoint(AppPoint(board.left, board.bottom)) &&
                window.ContainsPoint(AppPoint(board.right, board.top)));
    // In world units top is above bottom, so both sizes come out positive.
    const int32_t w = board.right - board.left;
    const int32_t h = board.top - board.bottom;
    // Insets a quarter on each side, so the band covers the middle half of both axes: a board from
    // 0 to 4000 gives 1000 to 3000.
    const AppPoint from(board.left + w / 4, board.bottom + h / 4);
    const AppPoint to(board.right - w / 4, board.top - h / 4);
    const plat::Point a = ScreenOf(*view, from);
    const plat::Point b = ScreenOf(*view, to);
    backend_.MouseMove(a);
    backend_.MouseDown(plat::MouseButton::Left, a);
    Pump();
    // A stop halfway makes the band pass through an intermediate size, as in a real drag, before
    // it reaches its final corner.
    backend_.MouseMove({(a.x + b.x) / 2, (a.y + b.y) / 2});
    Pump();
    backend_.MouseMove(b);
    backend_.MouseUp(plat::MouseButton::Left, b);
    Pump();
    // The same region in world units, as the view converts the two corners back.
    const plat::Point pa = view->ScreenToClient(a);
    // Screen pixels are coarser than world units, so converting back can give corners slightly off
    // from and to. The query has to use these, or an object near the edge could be counted
    // differently.
    const plat::Point pb = view->ScreenToClient(b);
    AppPoint p(pa.x, pa.y);
    AppPoint q(pb.x, pb.y);
    ASSERT_TRUE(view->GetPort()->DeviceToWorld(p));
    ASSERT_TRUE(view->GetPort()->DeviceToWorld(q));
    // Sorted by min and max because device and world axes may run in opposite directions; the
    // first drag point need not be the lower left one.
    const AppRect band(AppRect::kCorners, std::min(p.x, q.x), std::min(p.y, q.y),
                       std::max(p.x, q.x), std::max(p.y, q.y));
    // Counts independently of the tool what the band should have selected, by asking the locators
    // directly.
    int32_t inside = 0;
    for (Layer* layer : design->GetPcbLayerMgr()->GetLayers()) {
        // Hidden layers contribute nothing to a band selection, and a layer without a locator has
        // nothing to query.
        if (!layer->IsDisplayed() || layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter query(layer->GetLocator());
        for (DrawObj* o = query.StartInside(band); o != nullptr; o = query.Next()) {
            // An object counts when it is visible and the selection mask admits both its effective
            // layer and its kind. Dropping one of the three tests would raise the count above what
            // the tool selects.
            if (o->IsVisible() != 0 &&
                TheEnvironment->GetBlockLayer(PcbSelectTool::EffectiveLayer(o)) != 0 &&
                TheEnvironment->GetBlockMode(o->GetKind()) != 0) {
                ++inside;
            }
        }
    }
    // Guards the comparison below: with nothing or a single object inside, equal counts would
    // prove little.
    EXPECT_GT(inside, 1);
    EXPECT_EQ(tool->GetSelectedCount(), inside);
    // Membership in the selection and the object's own flag are kept separately, so both are
    // checked.
    for (DrawObj* o : tool->GetSelection()) {
        EXPECT_TRUE(o->IsSelected());
    }

    for (const AssertionReport& report : asserts.Reports()) {
        EXPECT_EQ(report.source, "cmn/GridMngr") << report.line;
    }
    PcbSelectTool::SetPickerRunner(previous);
    gPickedWanted = nullptr;
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

// The first object of the kind on any layer of the design.
DrawObj* FirstOfKind(PcbDesign& design, int32_t kind) {
    // First means the order of GetLayers(), then the order of the layer's iterator.
    for (Layer* layer : design.GetPcbLayerMgr()->GetLayers()) {
        if (layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter all(layer->GetLocator());
        for (DrawObj* o = all.StartAll(); o != nullptr; o = all.Next()) {
            if (o->GetKind() == kind) {
                return o;
            }
        }
    }
    // Not found is a normal answer here; the select helpers in the tests turn it into a failure.
    return nullptr;
}

// Covers both ways properties can open: dialogs that are answered while the command runs, and the
// text dialog that the tool keeps until it is closed by the user, by headless answering or by the
// design.
TEST_F(SelectEndToEnd, TheProgramShowsTheTextsAndKeepoutsOfTheGeneratedBoardViewOnly) {
    BoardClassNets classNets;
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({GeneratedSelectBoard().string()}), 1);
    AssertRecorder asserts;
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    auto* tool = dynamic_cast<PcbSelectTool*>(design->selectTool);
    ASSERT_NE(tool, nullptr);
    const bool modified = design->IsModified();
    // A failed ASSERT inside a lambda leaves the lambda, not the test, so the failure is recorded
    // while the test runs on.
    const auto select = [&](DrawObj* object) {
        tool->DeselectAll(false, true, nullptr);
        ASSERT_NE(object, nullptr);
        // Outside a gesture the view's port has nothing to draw the frame on: the selection
        // alone, with its kinds.
        ASSERT_TRUE(tool->AddToSelection(object, false, nullptr));
        // AddToSelection is called directly, without a gesture around it, so the summary of
        // selected kinds is brought up to date by hand before a command relies on it.
        tool->RecomputeMixedKinds();
    };
    {
        ScriptedDialogs dialogs;
        dialogs.OnAny([](plat::Dialog& d) { d.Click(plat::kIdCancel); });
        for (const int32_t kind : {ObjKind::kLineKeepout, ObjKind::kPolyKeepout}) {
            select(FirstOfKind(*design, kind));
            app.GetPcbMainFrame()->Post(plat::kMsgCommand, plat::PackCommand(32802));
            Pump();
        }
        ASSERT_EQ(dialogs.Count(), 2u);
        EXPECT_EQ(dialogs.Runs()[0].caption, "Line Keepout Properties");
        EXPECT_EQ(dialogs.Runs()[1].caption, "Keepout Properties");
    }
    // A free text's properties stay open beside the view until closed, where someone is there
    // to close them; headless they are answered at once.
    select(FirstOfKind(*design, ObjKind::kText));
    {
        ScriptedDialogs user;
        app.GetPcbMainFrame()->Post(plat::kMsgCommand, plat::PackCommand(32802));
        Pump();
        // The open dialog is found through the tool, and the cast also proves that it is the text
        // dialog and not another one.
        auto* texts = dynamic_cast<ModifyTextDlg*>(tool->GetDialog());
        ASSERT_NE(texts, nullptr);
        EXPECT_EQ(texts->Text(), LoadResString(ModifyTextDlg::kSelectionTitle));
        // substr(0, 1) of an empty string is empty and does not throw, so a blank field fails the
        // comparison.
        EXPECT_EQ(texts->ItemText(ModifyTextDlg::kString).substr(0, 1), "T");
        texts->Click(plat::kIdCancel);
        Pump();
        // After the cancel has been handled, the tool must have forgotten the dialog, otherwise it
        // would hold a pointer to a closed one.
        EXPECT_EQ(tool->GetDialog(), nullptr);
    }
    // Posted outside the scope of user, so no scripted dialogs are active and the dialog is
    // answered headless. The tool must end up idle with no dialog.
    app.GetPcbMainFrame()->Post(plat::kMsgCommand, plat::PackCommand(32802));
    Pump();
    EXPECT_EQ(tool->GetDialog(), nullptr);
    EXPECT_EQ(tool->GetState(), SelectTool::kIdle);
    EXPECT_EQ(design->IsModified(), modified);
    // Properties still open when the design closes go with it, once its views are gone.
    {
        ScriptedDialogs user;
        app.GetPcbMainFrame()->Post(plat::kMsgCommand, plat::PackCommand(32802));
        Pump();
        // Without an open dialog the closing below would test nothing.
        ASSERT_NE(tool->GetDialog(), nullptr);
        // Closed while user is still in scope, so the dialog is open until this call. The design
        // and its tool are not touched after it.
        app.CloseAllDocuments();
    }
    // Read after the documents are closed, so failures reported during that closing count as well.
    for (const AssertionReport& report : asserts.Reports()) {
        EXPECT_EQ(report.source, "cmn/GridMngr") << report.line;
    }
    app.ExitInstance(0);
}

// A component chosen from the pick list over it is named with its side in the status line; the
// board's net manager describes components and rooms by name and nothing else.
TEST_F(SelectEndToEnd, AComponentFromThePickListIsNamedAndTheNetManagerDescribesItsKinds) {
    BoardClassNets classNets;
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({GeneratedSelectBoard().string()}), 1);
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    auto* tool = dynamic_cast<PcbSelectTool*>(design->selectTool);
    ASSERT_NE(tool, nullptr);
    DrawObj* pattern = FirstOfKind(*design, ObjKind::kPattern);
    ASSERT_NE(pattern, nullptr);
    gPickedWanted = pattern;
    PcbSelectTool::PickerRunner previous = PcbSelectTool::SetPickerRunner(PickTheWanted);
    const GenRect& b = pattern->GetBounds();
    // The sum is formed in 64 bits because it can exceed 32 although its half fits: 2000000000 +
    // 2100000000 is 4100000000, above the limit of 2147483647, while the middle is 2050000000.
    const AppPoint middle(static_cast<int32_t>((int64_t{b.left} + b.right) / 2),
                          static_cast<int32_t>((int64_t{b.bottom} + b.top) / 2));
    const plat::Point at = ScreenOf(*CurrentView, middle);
    backend_.MouseMove(at);
    backend_.MouseDown(plat::MouseButton::Left, at);
    backend_.MouseUp(plat::MouseButton::Left, at);
    Pump();
    // Restored straight after the click, as nothing later in this test picks from a list.
    PcbSelectTool::SetPickerRunner(previous);
    gPickedWanted = nullptr;
    ASSERT_EQ(tool->GetSelection().ToVector(), std::vector<DrawObj*>{pattern});
    EXPECT_EQ(CurrentStatusLine->Text(), "Component " + pattern->GetNameString() + " on Top");

    char text[201] = {};
    ASSERT_TRUE(design->netMgr->DescribeObject(pattern, text, sizeof text));
    EXPECT_EQ(std::string(text), "Component " + pattern->GetNameString());
    // A description that does not fit is refused.
    EXPECT_FALSE(design->netMgr->DescribeObject(pattern, text, 5));
    // The room lives on the stack and is not added to the board, so the description has to come
    // from the object itself.
    PcbRoom room(0, 0, 1000, 1000, "POWER", PcbLayerMgr::kTop, Room::kFillHatched,
                 Room::kSideTop);
    ASSERT_TRUE(design->netMgr->DescribeObject(&room, text, sizeof text));
    EXPECT_EQ(std::string(text), "Room POWER");
    // A line is neither component nor room, so the call must answer false; the buffer is not read
    // afterwards.
    EXPECT_FALSE(design->netMgr->DescribeObject(FirstOfKind(*design, ObjKind::kLine), text,
                                                sizeof text));
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

// Properties on a picture showed nothing: its dialog shows the scale, read-only, with Close
// alone, which answers it headless too; a picture prototype of another scale scales it.
TEST_F(SelectEndToEnd, APicturesPropertiesShowItsScaleAndAPrototypeScalesIt) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({GeneratedSelectBoard().string()}), 1);
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    auto* tool = dynamic_cast<PcbSelectTool*>(design->selectTool);
    ASSERT_NE(tool, nullptr);
    auto* picture = new DrawMetaFile();
    const std::vector<uint8_t> bits = test::LinePicture(GenRect(0, 0, 400000, 200000));
    ASSERT_TRUE(picture->SetPictureBits(bits.data(), bits.size()));
    picture->SetLayer(PcbLayerMgr::kTopSilk);
    // The rectangle measures 400000 by 200000, the same as the frame the picture was recorded in.
    picture->SetRect(1000000, 1000000, 1400000, 1200000);
    ASSERT_TRUE(picture->SetScale(1.5));
    ASSERT_TRUE(design->GetPcbNetMgr()->AddObject(picture));
    ASSERT_TRUE(tool->AddToSelection(picture, false, nullptr));
    tool->RecomputeMixedKinds();

    // The two flags start as the opposite of what is expected, and the texts empty, so the checks
    // fail if the handler never fills them in.
    struct Shown {
        std::string scale;
        bool readOnly = false;
        bool okShown = true;
        std::string close;
    } shown;
    {
        ScriptedDialogs dialogs;
        dialogs.On(MetaFileDlg::kTemplateId, [&](plat::Dialog& d) {
            auto* edit = d.GetControlAs<plat::EditControl>(MetaFileDlg::kScale);
            ASSERT_NE(edit, nullptr);
            // Copied out while the dialog is up, because the controls are not available to the
            // checks that run after it has closed.
            shown = {edit->Text(), edit->IsReadOnly(), d.GetControl(plat::kIdOk)->IsShown(),
                     d.GetControl(plat::kIdCancel)->Text()};
            d.Click(plat::kIdCancel);
        });
        app.GetPcbMainFrame()->Post(plat::kMsgCommand, plat::PackCommand(32802));
        Pump();
        ASSERT_EQ(dialogs.Count(), 1u);
        EXPECT_EQ(dialogs.Runs()[0].caption, "Picture Properties");
    }
    EXPECT_EQ(shown.scale, "1.500");
    EXPECT_TRUE(shown.readOnly);
    EXPECT_FALSE(shown.okShown);
    EXPECT_EQ(shown.close, "Close");
    ASSERT_EQ(tool->GetSelection().ToVector(), std::vector<DrawObj*>{picture});
    // Exact comparison works because 1.5, like 3.0 below, has an exact binary form.
    EXPECT_EQ(picture->scale, 1.5);
    // Headless the dialog takes Close.
    plat::ResetUnansweredDialogs();
    app.GetPcbMainFrame()->Post(plat::kMsgCommand, plat::PackCommand(32802));
    Pump();
    // The counter was reset just before the command, so it reflects this one opening: 0 means the
    // dialog supplied its own answer.
    EXPECT_EQ(plat::UnansweredDialogCount(), 0);

    AssertRecorder asserts;
    // A copy, not a reference, so it keeps the old bounds whatever ApplyProperties does to the
    // picture.
    const GenRect before = picture->GetBounds();
    // Copied from the picture so that the scale is the one difference between prototype and
    // object.
    auto* prototype = new DrawMetaFile(*picture);
    prototype->scale = 3.0;
    ASSERT_TRUE(tool->ApplyProperties(picture, nullptr, prototype, false));
    ASSERT_EQ(tool->GetSelectedCount(), 1);
    // Fetched anew from the selection, since applying properties may leave a different object
    // there than the old pointer names.
    auto* scaled = dynamic_cast<DrawMetaFile*>(tool->GetSelection().First());
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->scale, 3.0);
    const GenRect& after = scaled->GetBounds();
    // Going from scale 1.5 to 3.0 is a factor of 2, so the width must double exactly.
    EXPECT_EQ(int64_t{after.right} - after.left, 2 * (int64_t{before.right} - before.left));
    // Equal sums of left and right mean an unmoved centre: 1000 to 3000 becoming 0 to 4000 gives
    // 4000 both times.
    EXPECT_EQ(int64_t{after.left} + after.right, int64_t{before.left} + before.right);
    for (const AssertionReport& report : asserts.Reports()) {
        // No exception for the grid here: the recorder was started after the last command, and
        // applying properties involves no mouse move.
        ADD_FAILURE() << report.source << ":" << report.line;
    }
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

// Properties on a plane opened the polygon dialog, never the plane sheet; the variant
// components command of a selected component did nothing.
TEST_F(SelectEndToEnd, APlanesPropertiesOpenThePlaneSheetAndAComponentsVariantsTheirDialog) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({GeneratedSelectBoard().string()}), 1);
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    auto* tool = dynamic_cast<PcbSelectTool*>(design->selectTool);
    ASSERT_NE(tool, nullptr);
    const auto select = [&](DrawObj* object) {
        tool->DeselectAll(false, true, nullptr);
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(tool->AddToSelection(object, false, nullptr));
        tool->RecomputeMixedKinds();
    };
    {
        ScriptedDialogs dialogs;
        dialogs.OnAny([](plat::Dialog& d) { d.Click(plat::kIdCancel); });
        select(FirstOfKind(*design, ObjKind::kPlane));
        app.GetPcbMainFrame()->Post(plat::kMsgCommand, plat::PackCommand(32802));
        Pump();
        ASSERT_EQ(dialogs.Count(), 1u);
        // Compared by template, which identifies the sheet itself whatever its caption says.
        EXPECT_EQ(dialogs.Runs()[0].templateId, PlanePropertySheet::kTemplateId);
    }
    DrawObj* component = FirstOfKind(*design, ObjKind::kPattern);
    select(component);
    VariantsMgr* variants = design->GetVariantsMgr();
    ASSERT_NE(variants, nullptr);
    // The variant is created before the command, so the dialog opens on a design that has one.
    ASSERT_TRUE(variants->CreateVariant(AString("Lite")));
    std::vector<std::string> listed;
    ScriptedDialogs dialogs;
    dialogs.On(VariantComponentDialog::kTemplateId, [&](plat::Dialog& d) {
        auto* list = d.GetControlAs<plat::ListBox>(VariantComponentDialog::kComponentList);
        ASSERT_NE(list, nullptr);
        for (int32_t i = 0; i < list->Count(); ++i) {
            listed.push_back(list->ItemText(i));
        }
        d.Click(plat::kIdCancel);
    });
    // Called directly on the tool, not posted, so the dialog has already run when the call returns
    // and no Pump() is needed.
    tool->OnPopupCommand(25147);
    ASSERT_EQ(dialogs.Count(), 1u);
    // The list must hold the selected component and no other row.
    EXPECT_EQ(listed, std::vector<std::string>{component->GetNameString()});
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

}  // namespace
}  // namespace test
