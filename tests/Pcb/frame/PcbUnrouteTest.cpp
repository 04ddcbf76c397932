// The main frame's unroute commands on the example board, and the style commands' dialogs:
// which copper goes, which stays, and that a command is one step of the undo history.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "Pcb/dialogs/CurPad.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/select/PcbSelTl.h"
#include "cmn/rulesdialogs/AddToNetDialog.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/CurText.h"
#include "tests/Pcb/app/PcbAppFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace test {
namespace {

// Other members of a net, pads among them, do not count as routed: the lists below leave them out.
bool IsRouted(const DrawObj* obj) {
    const int32_t kind = obj->GetKind();
    return kind == ObjKind::kVia || kind == ObjKind::kLine || kind == ObjKind::kArc;
}

// Each test opens the board, notes the routed copper of some nets, sends a command to the main
// frame and walks the nets again. The lists hold object pointers, so comparing two of them checks
// that the same objects remain in the same order, not merely as many.
class PcbUnrouteTest : public PcbAppTest {
protected:
    // Must come first in a test: nets_ and tool_ are null until the board is open.
    void Open() {
        const auto board = std::filesystem::path(ZENTOR_TEST_DATA).parent_path().parent_path() /
                           "examples" / "generated.pcb";
        ASSERT_EQ(app_.InitInstance({board.string()}), 1);
        nets_ = CurrentPcbDesign()->GetPcbNetMgr();
        tool_ = dynamic_cast<PcbSelectTool*>(CurrentDesign->selectTool);
        ASSERT_NE(nets_, nullptr);
        ASSERT_NE(tool_, nullptr);
    }
    void TearDown() override {
        app_.CloseAllDocuments();
        app_.ExitInstance(0);
        PcbAppTest::TearDown();
    }
    // The tests read the nets right after this call, so they rely on Send having carried out the
    // command by the time it returns.
    void Command(uint32_t id) {
        app_.GetPcbMainFrame()->Send(plat::kMsgCommand, plat::PackCommand(id));
    }
    // The routed copper (vias, lines, arcs) of the net.
    std::vector<DrawObj*> Routed(int32_t netIndex) {
        std::vector<DrawObj*> routed;
        PcbNet* net = nets_->GetPcbNet(netIndex);
        // An index without a net starts the walk at null and gives an empty list.
        for (DrawObj* m = net != nullptr ? net->GetHead() : nullptr; m != nullptr;
             m = m->GetNextInNet()) {
            if (IsRouted(m)) {
                routed.push_back(m);
            }
        }
        return routed;
    }
    // The nets with at least the count of routed members, by index.
    std::vector<int32_t> RoutedNets(size_t count) {
        std::vector<int32_t> found;
        // Starts at index 1 and returns ascending indices. With a count of at least 1, indices
        // without a net drop out, as their lists are empty.
        for (int32_t i = 1; i < nets_->GetCount(); ++i) {
            if (Routed(i).size() >= count) {
                found.push_back(i);
            }
        }
        return found;
    }
    void Select(const std::vector<DrawObj*>& objects) {
        for (DrawObj* obj : objects) {
            ASSERT_TRUE(tool_->AddToSelection(obj, false, nullptr));
        }
    }

    PcbApp app_{SettingsFolder()};
    PcbNetMgr* nets_ = nullptr;
    PcbSelectTool* tool_ = nullptr;
};

TEST_F(PcbUnrouteTest, UnrouteAllLeavesHighlightedCopperAndOneStepUndoesIt) {
    Open();
    // Two routed members are needed in each net: the first net keeps its highlighted piece and has
    // another to lose, and the second must show at least two again after the undo.
    const std::vector<int32_t> routed = RoutedNets(2);
    ASSERT_GE(routed.size(), 2u);
    DrawObj* kept = Routed(routed[0]).front();
    kept->SetHighlightColor(3);
    // The selected piece is itself removed by the command, so the selection has to end up empty.
    Select({Routed(routed[1]).front()});

    Command(32983);
    EXPECT_EQ(tool_->GetSelectedCount(), 0);
    for (int32_t i = 1; i < nets_->GetCount(); ++i) {
        const std::vector<DrawObj*> left = Routed(i);
        // Only the pointer of the highlighted piece may be left, and only in its own net; each
        // other index must give an empty list.
        EXPECT_EQ(left, i == routed[0] ? std::vector<DrawObj*>{kept} : std::vector<DrawObj*>{})
            << "net " << i;
    }
    ASSERT_TRUE(nets_->GetUndoMgr().CanUndo());
    // A single Undo has to bring back the copper of a net that the command emptied, which shows
    // that the whole command is one step.
    nets_->GetUndoMgr().Undo();
    EXPECT_GE(Routed(routed[1]).size(), 2u);
}

// Three segments of one net selected: the net is unrouted three times, the later passes find
// nothing left; the other nets keep their copper.
TEST_F(PcbUnrouteTest, TheNetsOfTheSelectionAreUnroutedOncePerSelectedObject) {
    Open();
    // At least three routed members, so that begin() + 3 below stays within the list.
    const std::vector<int32_t> routed = RoutedNets(3);
    ASSERT_GE(routed.size(), 2u);
    const std::vector<DrawObj*> all = Routed(routed[0]);
    const std::vector<DrawObj*> three(all.begin(), all.begin() + 3);
    const size_t other = Routed(routed[1]).size();
    Select(three);
    Command(32987);
    EXPECT_TRUE(Routed(routed[0]).empty());
    EXPECT_EQ(Routed(routed[1]).size(), other);
}

TEST_F(PcbUnrouteTest, UnrouteSelectionTakesTheSelectedCopperAlone) {
    Open();
    const std::vector<int32_t> routed = RoutedNets(2);
    ASSERT_FALSE(routed.empty());
    std::vector<DrawObj*> before = Routed(routed[0]);
    DrawObj* taken = before.front();
    Select({taken});
    Command(32986);
    // The taken object was the front of the list, so what remains is exactly the expected result.
    // The pointer is not followed after the command.
    before.erase(before.begin());
    EXPECT_EQ(Routed(routed[0]), before);
}

TEST_F(PcbUnrouteTest, UnrouteSelectedNetsTakesTheCopperThatTouchesTheSelection) {
    Open();
    const std::vector<int32_t> routed = RoutedNets(1);
    ASSERT_FALSE(routed.empty());
    PcbNet* net = nets_->GetPcbNet(routed[0]);
    DrawObj* picked = Routed(routed[0]).front();
    std::vector<DrawObj*> touching;
    // The connections are collected before the command, while the picked object and its neighbours
    // are still in the net.
    net->GetPcbGraph()->CollectConnected(picked, touching);
    // The picked object is put in at once, so the expectation does not depend on whether
    // CollectConnected lists it as well.
    std::set<DrawObj*> gone{picked};
    for (DrawObj* obj : touching) {
        // A pad that touches the picked copper is not routed and stays. With routed members a, b,
        // c, d, where a is picked and touches b and a pad, gone is {a, b} and the expected list is
        // c, d.
        if (IsRouted(obj)) {
            gone.insert(obj);
        }
    }
    std::vector<DrawObj*> expected;
    for (DrawObj* obj : Routed(routed[0])) {
        if (gone.count(obj) == 0) {
            expected.push_back(obj);
        }
    }
    Select({picked});
    Command(32985);
    EXPECT_EQ(Routed(routed[0]), expected);
}

TEST_F(PcbUnrouteTest, UnrouteNetTakesTheNetChosenInTheDialog) {
    Open();
    const std::vector<int32_t> routed = RoutedNets(1);
    ASSERT_GE(routed.size(), 2u);
    const std::string chosen = nets_->GetNet(routed[1])->GetNameString();
    const size_t first = Routed(routed[0]).size();
    ScriptedDialogs dialogs;
    // The script must be in place before the command is sent, because the dialog is answered while
    // the command runs.
    dialogs.On(AddToNetDialog::kTemplateId, [&](plat::Dialog& d) {
        EXPECT_TRUE(d.TypeInto(AddToNetDialog::kNetBox, chosen));
        d.Click(plat::kIdOk);
    });
    Command(32984);
    // Exactly one dialog has run, so the net was chosen there and not taken from a selection.
    ASSERT_EQ(dialogs.Count(), 1u);
    EXPECT_TRUE(Routed(routed[1]).empty());
    EXPECT_EQ(Routed(routed[0]).size(), first);

    // Cancelled, nothing goes.
    dialogs.Answer(AddToNetDialog::kTemplateId, plat::kIdCancel);
    Command(32984);
    // The chosen net is already empty by now, so the untouched first net is the one that can show
    // an unwanted removal.
    EXPECT_EQ(Routed(routed[0]).size(), first);

    // No net of the name (a board without nets offers none): nothing goes.
    dialogs.On(AddToNetDialog::kTemplateId, [&](plat::Dialog& d) {
        // The box accepts a name that no net has, so the command itself has to cope with it after
        // OK.
        EXPECT_TRUE(d.TypeInto(AddToNetDialog::kNetBox, "NO_SUCH_NET"));
        d.Click(plat::kIdOk);
    });
    Command(32984);
    EXPECT_EQ(Routed(routed[0]).size(), first);
}

TEST_F(PcbUnrouteTest, TheStyleCommandsShowTheCurrentStyleDialogs) {
    Open();
    ScriptedDialogs dialogs;
    for (const uint32_t id : {32888u, 32889u, 32890u}) {
        Command(id);
    }
    std::vector<uint32_t> shown;
    for (const ScriptedDialogs::Run& run : dialogs.Runs()) {
        shown.push_back(run.templateId);
    }
    // The order counts too: 32888 shows the pad template, 32889 the via template of the same
    // dialog class, and 32890 the text dialog.
    EXPECT_EQ(shown, (std::vector<uint32_t>{PadViaDlg::kPadTemplate, PadViaDlg::kViaTemplate,
                                            CurTextDlg::kTemplateId}));
}

}  // namespace
}  // namespace test
