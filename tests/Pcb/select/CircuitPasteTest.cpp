// The circuit paste: its dialog's previews, group boxes and settings, the naming and merging
// of pasted nets, and circuits copied from the board and placed again with new designators.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pcb/objects/BoardHooks.h"
#include "cmn/attributes/Attr.h"
#include "cmn/dialogs/ACheckListBox.h"
#include "cmn/select/PasteCircuitDlg.h"
#include "etc/Cmponent.h"
#include "platform/framework/ButtonControl.h"
#include "tests/Pcb/placement/PlacementScene.h"
#include "tests/Pcb/select/EditScene.h"
#include "tests/support/ScopedSettingsFile.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using selecttest::EditScene;
using selecttest::Mil;

// Builds a library component with pins A1, A2 and so on up to the given count. The attached
// pattern has the same name whatever the count, so two components made with different counts
// differ in their pins but not in their names. Callers release the pointer when they add it to the
// board.
std::unique_ptr<Cmponent> MakeComponent(int16_t index, const char* name, int32_t pins) {
    auto c = std::make_unique<Cmponent>();
    c->SetName(name);
    for (int32_t i = 1; i <= pins; ++i) {
        auto* pin = new CmpPin();
        pin->SetDesignator(("A" + std::to_string(i)).c_str());
        c->AddPin(pin);
    }
    c->AttachPattern("SO3", pins);
    c->SetIndex(index);
    return c;
}

// Unlike the tie attribute of a net, this one gets a free name. The pointer is meant to be passed
// straight to a net's attribute list.
Attr* NetAttr(const char* name, const char* value) {
    auto* attr = new Attr(MorvelText::kNoStyle);
    EXPECT_TRUE(attr->SetName(name));
    EXPECT_TRUE(attr->SetValue(value));
    return attr;
}

// The marker for a missing attribute differs from an empty value, so a test can tell a removed
// attribute from one that was merely emptied.
std::string ValueOf(Net& net, const char* name) {
    const Attr* attr = net.GetAttrs().FindByName(name);
    return attr != nullptr ? attr->GetValue() : "<none>";
}

// The board's library component LM3 of three pins, its own component seams, scripted dialogs
// and a settings file.
class CircuitScene : public EditScene {
public:
    // Setting the hooks returns the ones in use before, which are kept for the destructor. They
    // are shared beyond this scene, so leaving them at null would change the tests that run
    // afterwards.
    CircuitScene() : previous_(SetBoardComponentHooks(nullptr)) {
        // The managers are created before the component is added. LM3 with three pins is the
        // library part that the pasted patterns are compared with.
        EXPECT_TRUE(board.design.CreateManagers());
        EXPECT_TRUE(Nets().AddLibComponent(MakeComponent(1, "LM3", 3).release()));
    }
    // The destructor's body runs before the members and the base scene are destroyed, so the
    // earlier hooks are already back when these go.
    ~CircuitScene() { SetBoardComponentHooks(previous_); }

    // The objects copied to the clipboard from the point (mil) and deleted from the board.
    void CopyCircuit(const std::vector<DrawObj*>& objects, double xMil, double yMil) {
        const AppPoint reference(Mil(xMil), Mil(yMil));
        // The extent is a square of 800 mil centred on the reference point. The reference is also
        // the point that later lands under the click, so an object copied at its own origin is
        // placed with that origin on the clicked point.
        const AppRect extent(AppRect::kCentreSize, reference.x, reference.y, Mil(800), Mil(800));
        ASSERT_TRUE(board.design.CopyToClipboard(reference, extent, objects));
    }
    // Every placement: a click at the point.
    void PlaceAt(double xMil, double yMil) { Click(xMil, yMil); }

    placementtest::ToolFrame frame;
    test::ScriptedDialogs dialogs;
    test::ScopedSettingsFile settings;

private:
    // Kept only to be put back; the scene does not delete it.
    BoardComponentHooks* previous_;
};

// --- the dialog ---

TEST(PasteCircuitDialog, PreviewsFollowTheAffixItsPlaceAndTheStep) {
    // The place of an affix is 1 for the front, 2 for between the letters and the number and 3 for
    // the end. The previews apply it to the samples Clk100 and R100: "A" at place 2 gives ClkA100
    // and RA100. An empty affix would change nothing, so the number is counted up instead, to
    // Clk101 and R101.
    EditScene scene;
    struct Case {
        const char* affix;
        int32_t position;
        const char* net;
        const char* refDes;
    };
    const Case cases[] = {
        {"A", 1, "AClk100", "AR100"},
        {"A", 2, "ClkA100", "RA100"},
        {"A", 3, "Clk100A", "R100A"},
        {"", 2, "Clk101", "R101"},
    };
    for (const Case& c : cases) {
        PasteCircuitDlg dialog;
        dialog.netAffix = dialog.refDesAffix = c.affix;
        dialog.netAffixPosition = dialog.refDesAffixPosition = c.position;
        EXPECT_EQ(dialog.NetPreview(), c.net);
        EXPECT_EQ(dialog.RefDesPreview(), c.refDes);
    }
    PasteCircuitDlg stepped;
    // The affix is switched off so that the step alone decides. The preview then shows three
    // copies in a row, one per line: 100 plus 5, 10 and 15.
    stepped.useRefDesAffix = false;
    stepped.useRefDesStep = true;
    stepped.refDesStep = 5;
    EXPECT_EQ(stepped.RefDesPreview(), "R105\nR110\nR115");

    // Through the controls: the typed affix and the chosen place.
    test::ScriptedDialogs dialogs;
    std::string shown;
    // The preview is read before the second text is typed, so it shows the accepted affix at the
    // front.
    dialogs.On(PasteCircuitDlg::kTemplateId, [&](plat::Dialog& dialog) {
        dialog.GetControl(PasteCircuitDlg::kNetAffix)->SetText("A");
        dialog.Click(PasteCircuitDlg::kNetFront);
        shown = dialog.GetControl(PasteCircuitDlg::kNetPreview)->Text();
        // A blank is no part of a net name: refused, the last affix stays.
        dialog.GetControl(PasteCircuitDlg::kNetAffix)->SetText("A B");
        // Closes the dialog without confirming. The affix still reads "A" afterwards, so the field
        // follows the typing and is not filled only on confirmation.
        dialog.Click(2);
    });
    PasteCircuitDlg run;
    EXPECT_FALSE(ADialog::IsConfirmed(run.RunModal()));
    EXPECT_EQ(shown, "AClk100");
    EXPECT_EQ(run.netAffix, "A");
}

// The first group holds rows 0 and 1 of the list. With just row 1 checked, a click on the group
// box checks both, so the sum is 2. Unchecking row 0 then leaves one of two, which the box shows
// as its third state, also the value 2. On confirmation DATA is the one name kept.
TEST(PasteCircuitDialog, GroupBoxesCheckTheirNamesAndShowAMixedGroup) {
    EditScene scene;
    test::ScriptedDialogs dialogs;
    // -1 is neither a sum of checks nor a state of the box, so it shows when the script did not
    // get that far.
    int32_t afterBox = -1;
    int32_t afterUncheck = -1;
    dialogs.On(PasteCircuitDlg::kTemplateId, [&](plat::Dialog& dialog) {
        auto* list = dynamic_cast<ACheckListBox*>(dialog.GetControl(PasteCircuitDlg::kNames));
        auto* box = dynamic_cast<plat::ButtonControl*>(dialog.GetControl(PasteCircuitDlg::kFirstGroup));
        ASSERT_NE(list, nullptr);
        list->SetCheck(1, 1);
        box->Click();
        afterBox = list->GetCheck(0) + list->GetCheck(1);
        list->ToggleCheck(0);
        afterUncheck = box->Check();
        dialog.Click(1);
    });
    PasteCircuitDlg dialog;
    // The full list is given before the group, whose names are then found among its rows. NET00004
    // belongs to the list but not to this group.
    dialog.SetAllNames({"CLK", "DATA", "NET00004"});
    dialog.SetFirstGroup({"CLK", "DATA"});
    ASSERT_TRUE(ADialog::IsConfirmed(dialog.RunModal()));
    EXPECT_EQ(afterBox, 2);
    EXPECT_EQ(afterUncheck, 2);
    std::vector<std::string> kept;
    dialog.GetKeptNames(kept);
    EXPECT_EQ(kept, std::vector<std::string>{"DATA"});
}

// The stored values conflict or lie out of range, and loading corrects them: place 3 is read as 2,
// a step of -4 as 1 and merge mode 9 as 1. Affix and step are both switched on, and the step gives
// way.
TEST(PasteCircuitDialog, StoredSettingsAreCorrectedAndCancelWritesNothing) {
    EditScene scene;
    test::ScopedSettingsFile settings;
    test::ScriptedDialogs dialogs;
    const std::string stored =
        "[Brasca]\nPasteCircuitNetAffixPosition=3\nPasteCircuitUseRefDesAffix=1\n"
        "PasteCircuitUseRefDesStep=1\nPasteCircuitRefDesStep=-4\nPasteCircuitNetMergeMode=9\n";
    settings.SetText(stored);
    dialogs.Answer(PasteCircuitDlg::kTemplateId, 2);
    PasteCircuitDlg cancelled;
    cancelled.RunModal();
    EXPECT_EQ(cancelled.netAffixPosition, 2);
    EXPECT_FALSE(cancelled.useRefDesStep);
    EXPECT_EQ(cancelled.refDesStep, 1);
    EXPECT_EQ(cancelled.netMergeMode, 1);
    // The corrected values stay in the dialog's fields. After a cancel the file must match the
    // stored text character by character.
    EXPECT_EQ(settings.Text(), stored);

    // The second run confirms, and now the corrected place 2 replaces the 3 in the file.
    dialogs.Answer(PasteCircuitDlg::kTemplateId, 1);
    PasteCircuitDlg confirmed;
    confirmed.RunModal();
    int32_t position = 0;
    ASSERT_TRUE(settings.File().GetIntById(PasteCircuitDlg::kNetPositionKey, position));
    EXPECT_EQ(position, 2);
}

// --- the names of pasted nets ---

TEST(CircuitNets, NewNamesAvoidTheBoardThePasteAndTheKeptNames) {
    // Without an affix a pasted net gets a new numbered name and not a variant of its own: CLK
    // becomes NET00001. Once that name is on the board and NET00002 is among the kept ones, the
    // next free name is NET00003.
    CircuitScene scene;
    PcbSelectTool& tool = scene.Tool();
    CircuitPasteOptions& options = tool.GetPasteOptions();
    SetMgr target;
    target.Init(true);
    std::string name = "CLK";
    EXPECT_TRUE(tool.MakeUniqueNetName(name, target));
    EXPECT_EQ(name, "NET00001");
    scene.AddNet("NET00001");
    options.keptNetNames = {"NET00002"};
    // The name is both input and result, so it has to be set again before each call.
    name = "CLK";
    tool.MakeUniqueNetName(name, target);
    EXPECT_EQ(name, "NET00003");

    struct Case {
        const char* affix;
        int32_t position;
        const char* taken;
        const char* name;
        const char* expected;
    };
    // A taken result is counted up in its number and not given a second affix: VCC_A is on the
    // board, so VCC gets a 1 before the affix, and PDATA7 moves on to PDATA8. The order of the
    // rows matters, since nets added by one row stay on the board. PDATA7 must still be free in
    // the second row and is taken in the third.
    const Case cases[] = {
        {"_A", 3, "VCC_A", "VCC", "VCC1_A"},
        {"P", 1, "", "DATA7", "PDATA7"},
        {"P", 1, "PDATA7", "DATA7", "PDATA8"},
        {"X", 2, "", "A12", "AX12"},
        // 29 characters and a 3-character affix: the name loses three before it is placed.
        {"ABC", 3, "", "N234567890123456789012345678X", "N2345678901234567890123456ABC"},
    };
    options.useNetAffix = true;
    for (const Case& c : cases) {
        // An empty entry means that the row adds no net of its own.
        if (*c.taken != '\0') {
            scene.AddNet(c.taken);
        }
        options.netAffix = c.affix;
        options.netAffixPosition = c.position;
        name = c.name;
        EXPECT_TRUE(tool.MakeUniqueNetName(name, target));
        EXPECT_EQ(name, c.expected) << c.name;
    }
}

// Counting runs from the right. 9 turns to 0 and Z to A, each with a carry to the left, and
// characters such as the dash are skipped, so A-9 becomes B-0. A carry past the first character
// adds an A at the end, as in 99 to 00A, but four characters stay four. A small letter stays
// small, and an empty text stays empty and still succeeds.
TEST(CircuitNets, AffixesStepWithACarryToTheLeft) {
    const std::pair<const char*, const char*> cases[] = {
        {"A1", "A2"}, {"A9", "B0"}, {"Z", "AA"}, {"99", "00A"},
        {"ZZZZ", "AAAA"}, {"A-9", "B-0"}, {"", ""}, {"z", "aA"},
    };
    for (const auto& [from, to] : cases) {
        std::string text = from;
        EXPECT_TRUE(SelectTool::IncrementAffix(text));
        EXPECT_EQ(text, to) << from;
    }
}

// The board's CLK has SPEED 1 and NOTE old, the pasted one SPEED 2 and WIDTH 5. SPEED thus shows
// who wins a conflict, WIDTH whether a new attribute comes over and NOTE whether one found only on
// the board survives.
TEST(CircuitNets, KeptNetsMergeTheirAttributesByTheMode) {
    struct Case {
        int32_t mode;
        const char* speed;
        const char* width;
        const char* note;
    };
    const Case cases[] = {
        {2, "1", "5", "old"},        // keep: only the missing one comes
        {1, "2", "5", "old"},        // overwrite
        {3, "2", "5", "<none>"},     // replace: what the pasted net lacks goes
        {4, "1", "<none>", "old"},   // none
    };
    for (const Case& c : cases) {
        // Each mode gets its own scene, because the merge changes the board's net and the next
        // mode must start from the original attributes.
        CircuitScene scene;
        PcbNet& board = scene.AddNet("CLK");
        // Two nodes: the board's net is no net a pasted one could leave out.
        scene.AddPad(1000, 1000, &board);
        scene.AddPad(1100, 1000, &board);
        board.GetAttrs().Add(NetAttr("SPEED", "1"));
        board.GetAttrs().Add(NetAttr("NOTE", "old"));
        // The pasted net has an index of its own, 7, which need not match the board's. The map
        // filled by the merge translates it, so objects that refer to 7 can be moved to the
        // board's net.
        auto* pasted = new PcbNet(7);
        ASSERT_TRUE(pasted->SetName("CLK"));
        pasted->GetAttrs().Add(NetAttr("SPEED", "2"));
        pasted->GetAttrs().Add(NetAttr("WIDTH", "5"));
        PcbSelectTool& tool = scene.Tool();
        ASSERT_TRUE(tool.GetPastedNets().Add(pasted));
        // Written in small letters on purpose: a kept name has to find the net CLK whatever the
        // case.
        tool.GetPasteOptions().keptNetNames = {"clk"};
        tool.GetPasteOptions().netMergeMode = c.mode;
        std::map<int32_t, int32_t> map;
        // The merge changes nets of the board, so it runs inside a batch, which is closed before
        // the results are read.
        ASSERT_TRUE(scene.Nets().BeginBatch());
        ASSERT_TRUE(tool.MergePastedNets(map));
        scene.Nets().EndBatch(false);
        Net* merged = scene.Nets().FindNet("CLK");
        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(map[7], merged->GetIndex());
        EXPECT_EQ(ValueOf(*merged, "SPEED"), c.speed) << c.mode;
        EXPECT_EQ(ValueOf(*merged, "WIDTH"), c.width) << c.mode;
        EXPECT_EQ(ValueOf(*merged, "NOTE"), c.note) << c.mode;
    }
}

// --- circuits on the board ---

TEST(CircuitPaste, CopiesArePlacedAgainWithFreeDesignatorsUnfixedAndSelected) {
    // After the paste is read, the tool waits for a click. Each click places one copy and returns
    // to the waiting state, so further copies need no new paste command. R1 is fixed before it is
    // copied, so that the copy's being unfixed comes from the paste.
    CircuitScene scene;
    Pattern* r1 = scene.AddComponent("R1", 1000, 1000);
    r1->SetFixed(DrawObj::kFixed);
    scene.CopyCircuit({r1}, 1000, 1000);
    PcbSelectTool& tool = scene.Tool();
    ASSERT_TRUE(tool.PasteCircuitFromClipboard());
    ASSERT_EQ(tool.GetState(), SelectTool::kRepeatWaiting);
    // Not idle: nothing is read.
    EXPECT_TRUE(tool.PasteCircuitFromClipboard());
    // The second call reports success but opens no dialog: the count is still 1.
    EXPECT_EQ(scene.dialogs.Count(), 1U);

    scene.PlaceAt(2000, 2000);
    Pattern* r2 = scene.Component("R2");
    ASSERT_NE(r2, nullptr);
    EXPECT_FALSE(r2->IsFixed());
    // The new copy alone is selected, so the user can go on working with it at once.
    EXPECT_EQ(scene.Selected(), std::vector<DrawObj*>{r2});
    EXPECT_EQ(r2->GetOrigin(), AppPoint(Mil(2000), Mil(2000)));
    EXPECT_EQ(tool.GetState(), SelectTool::kRepeatWaiting);
    // Once more: the next free designator.
    scene.PlaceAt(3000, 2000);
    EXPECT_NE(scene.Component("R3"), nullptr);
}

// The places mean the same as for net names: X with C10 gives XC10, CX10 or C10X.
TEST(CircuitPaste, DesignatorAffixesGoWhereTheOptionsSay) {
    CircuitScene scene;
    PcbSelectTool& tool = scene.Tool();
    CircuitPasteOptions& options = tool.GetPasteOptions();
    options.useRefDesAffix = true;
    options.refDesAffix = "X";
    const std::pair<int32_t, const char*> cases[] = {{1, "XC10"}, {2, "CX10"}, {3, "C10X"}};
    for (const auto& [position, expected] : cases) {
        options.refDesAffixPosition = position;
        std::string name = "C10";
        EXPECT_TRUE(tool.MakeUniqueRefDes(name, {}));
        EXPECT_EQ(name, expected);
    }
    // CX10 is taken on the board and CX11 by the names passed in, where case does not count, so
    // the number moves on to CX12.
    scene.AddComponent("CX10", 1000, 1000);
    options.refDesAffixPosition = 2;
    std::string name = "C10";
    EXPECT_TRUE(tool.MakeUniqueRefDes(name, {"cx11"}));
    EXPECT_EQ(name, "CX12");
    // No free name within the rounds: the paste fails instead of taking a used one.
    name = "C10";
    // The last argument limits the rounds. CX10, CX11 and CX12 are all taken, so three rounds find
    // no free name and the call fails.
    EXPECT_FALSE(tool.MakeUniqueRefDes(name, {"CX11", "CX12"}, 3));
}

// The first half places R100 twice with a step of 5, giving R105 and then R110, so the step is
// added up from copy to copy. The second half uses a number whose next step cannot be taken and
// checks that the board is as it was.
TEST(CircuitPaste, SteppedDesignatorsAndAStepThatCannotBeTakenRollsBack) {
    CircuitScene scene;
    Pattern* r100 = scene.AddComponent("R100", 1000, 1000);
    scene.CopyCircuit({r100}, 1000, 1000);
    // The settings are written before the paste command, which takes its options from them.
    scene.settings.SetText(
        "[Brasca]\nPasteCircuitUseRefDesAffix=0\nPasteCircuitUseRefDesStep=1\n"
        "PasteCircuitRefDesStep=5\n");
    PcbSelectTool& tool = scene.Tool();
    ASSERT_TRUE(tool.PasteCircuitFromClipboard());
    scene.PlaceAt(2000, 2000);
    EXPECT_NE(scene.Component("R105"), nullptr);
    scene.PlaceAt(3000, 2000);
    EXPECT_NE(scene.Component("R110"), nullptr);
    // Back to idle, since a tool that is still waiting for a click would not read the next
    // circuit.
    tool.SetState(0);

    // A step of 1 from 99999 would need a sixth digit, and the paste does not take such a
    // designator.
    Pattern* last = scene.AddComponent("R99999", 1000, 3000);
    scene.CopyCircuit({last}, 1000, 3000);
    scene.settings.SetText(
        "[Brasca]\nPasteCircuitUseRefDesAffix=0\nPasteCircuitUseRefDesStep=1\n"
        "PasteCircuitRefDesStep=1\n");
    ASSERT_TRUE(tool.PasteCircuitFromClipboard());
    // Components and undo groups are counted after the paste is read but before the click, so the
    // comparison covers just the failed placement.
    const int32_t components = scene.Nets().GetComponentCount();
    const int32_t groups = scene.Nets().GetUndoMgr().GetGroupCount();
    scene.boxes.Clear();
    scene.PlaceAt(2000, 3000);
    EXPECT_EQ(scene.Nets().GetComponentCount(), components);
    EXPECT_EQ(scene.Nets().GetUndoMgr().GetGroupCount(), groups);
    EXPECT_TRUE(scene.boxes.Shown().empty());
    // Unlike a placement that succeeds, this one ends the repeating and leaves the tool idle.
    EXPECT_EQ(tool.GetState(), 0);
}

// Three pads are copied: one on ALONE and two on PAIR. All three are placed, but the board gains a
// single net for the pair, and the pad from ALONE arrives without a net.
TEST(CircuitPaste, RenamedSinglePadNetsAndShapelessPadsStayOut) {
    CircuitScene scene;
    PcbNet& alone = scene.AddNet("ALONE");
    PcbNet& pair = scene.AddNet("PAIR");
    PadVia* single = scene.AddPad(1000, 1000, &alone);
    PadVia* first = scene.AddPad(1100, 1000, &pair);
    PadVia* second = scene.AddPad(1200, 1000, &pair);
    scene.CopyCircuit({single, first, second}, 1000, 1000);
    PcbSelectTool& tool = scene.Tool();
    ASSERT_TRUE(tool.PasteCircuitFromClipboard());
    const int32_t nets = scene.Nets().CountMembers();
    scene.PlaceAt(2000, 2000);
    // No name is kept: the renamed PAIR's two pads make a net, ALONE's one pad does not.
    EXPECT_EQ(scene.Nets().CountMembers(), nets + 1);
    int32_t onNet = 0;
    for (DrawObj* placed : scene.Selected()) {
        // An index above 0 means that the pad is on a net.
        onNet += placed->GetNetIndex() > 0 ? 1 : 0;
    }
    EXPECT_EQ(scene.Selected().size(), 3U);
    EXPECT_EQ(onNet, 2);

    // A pad whose style has no shape on the board's layers, and an object on a layer the board
    // lacks, leave the buffer.
    std::vector<std::unique_ptr<DrawObj>> buffer;
    // The buffer gets three objects: a pad whose style has no size, a pad with the board's usual
    // style and a line on layer 77, which the board does not have. Only the second can stay.
    PadViaStyle* empty = scene.board.AddStyle(ObjKind::kPadStyle, "NONE", 0);
    empty->SetSimpleShapes(0, PadShape::kRect, 0, false, 0, 0, PadShape::kDirect);
    buffer.emplace_back(new PadVia(ObjKind::kPad, static_cast<uint16_t>(empty->GetIndex()),
                                   AppPoint(), 1));
    buffer.emplace_back(new PadVia(ObjKind::kPad,
                                   static_cast<uint16_t>(scene.board.pad->GetIndex()), AppPoint(),
                                   1));
    Line* stray = Line::LineFromCoords(0, 0, Mil(100), 0, Mil(10), 0);
    stray->SetLayer(77);
    buffer.emplace_back(stray);
    // Works on the buffer alone, without a tool. The buffer owns its objects, so those it drops
    // are freed with their pointers.
    PcbSelectTool::DropUnholdableObjects(buffer);
    ASSERT_EQ(buffer.size(), 1U);
    // The size alone would not show which object stayed, so the style index is compared too.
    EXPECT_EQ(static_cast<PadVia*>(buffer[0].get())->GetStyleIndex(), scene.board.pad->GetIndex());
}

// Covers two failures: a paste command that finds nothing to read, and a circuit that was read but
// loses its objects when it is to be placed.
TEST(CircuitPaste, NothingToReadOrNothingLeftToPlaceSaysSo) {
    CircuitScene scene;
    PcbSelectTool& tool = scene.Tool();
    EXPECT_FALSE(tool.PasteCircuitFromClipboard());
    ASSERT_EQ(scene.Shown(5147), 1U);
    EXPECT_EQ(tool.GetState(), 0);

    // A copy whose every object the board takes away: 5148, the batch rolled back.
    Pattern* r1 = scene.AddComponent("R1", 1000, 1000);
    scene.CopyCircuit({r1}, 1000, 1000);
    ASSERT_TRUE(tool.PasteCircuitFromClipboard());
    // The board's LM3 now differs: the pasted pattern is refused (5564) and nothing is left.
    Cmponent* old = scene.Nets().FindLibComponent("LM3");
    // The component is taken out before its namesake goes in. After the removal the test owns the
    // old one and deletes it. The new LM3 has the same name and index but two pins instead of
    // three.
    ASSERT_TRUE(scene.Nets().RemoveLibComponent(old));
    delete old;
    ASSERT_TRUE(scene.Nets().AddLibComponent(MakeComponent(1, "LM3", 2).release()));
    // Earlier boxes are cleared, so the count below covers the repeated paste alone.
    scene.boxes.Clear();
    EXPECT_FALSE(tool.RepeatPaste());
    EXPECT_EQ(scene.Shown(5148), 1U);
    // The failure must close its undo group as well; one left open would take in the changes that
    // follow.
    EXPECT_FALSE(scene.Nets().GetUndoMgr().IsGroupOpen());
}

}  // namespace
