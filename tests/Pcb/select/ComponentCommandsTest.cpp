// Commands on the selected objects and components: fix and unfix in one batch with their
// events, the orientation and side commands and the swap of two components, replacing
// components by another library component, and the duplicate and align dialogs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/select/SelectCommands.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/select/Align.h"
#include "cmn/select/Duplicat.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/view/GridMngr.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "platform/framework/Control.h"
#include "tests/Pcb/select/EditScene.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using selecttest::CopyingTool;
using selecttest::EditScene;
using selecttest::Mil;

// The fix and turn events the observers hear.
struct ObjectEvents : Observer {
    // A null object is recorded like any other entry. The test that fixes 25 vias relies on this,
    // since it expects exactly one null here instead of one pointer for each via.
    void OnObjectFixed(MorvelObj* object) override { fixed.push_back(object); }
    void OnNetNodeDelete(const AString& net, const AString& component,
                         const AString& pin) override {
        // Joins the three names as net, space, component, dash, pin, so pin A3 of U1 on VCC reads
        // "VCC U1-A3", the form the replacement test compares with.
        nodesDeleted.push_back(std::string(net.c_str()) + " " + component.c_str() + "-" +
                               pin.c_str());
    }
    std::vector<MorvelObj*> fixed;
    std::vector<std::string> nodesDeleted;
};

// Listens to the board's events for as long as the scene lives. The observer is a member and is
// registered by address, so the scene must not be copied or moved while registered.
class ObservedScene : public EditScene {
public:
    ObservedScene() { board.design.GetObserverMgr()->AddObserver(&observed); }
    // The destructor's body runs before the member and the base scene are destroyed, so the
    // manager drops the pointer while both the observer and the board still exist.
    ~ObservedScene() { board.design.GetObserverMgr()->RemoveObserver(&observed); }
    ObjectEvents observed;
};

// Counts objects whose state is exactly kFixed. An object in the mixed state does not count, so a
// result equal to the selection's size means that no object was left unfixed or mixed.
int32_t FixedCount(const std::vector<DrawObj*>& objects) {
    int32_t count = 0;
    for (const DrawObj* object : objects) {
        count += object->GetFixed() == DrawObj::kFixed ? 1 : 0;
    }
    return count;
}

TEST(ComponentCommands, FixReplacesWhatChangesByFixedCopiesInOneBatch) {
    ObservedScene scene;
    PadVia* a = scene.AddVia(1000, 1000);
    PadVia* b = scene.AddVia(1100, 1000);
    PadVia* c = scene.AddVia(1200, 1000);
    // Fixed before the command runs, so only a and c have anything to change. That is why two
    // events are expected below although three vias are selected.
    b->SetFixed(DrawObj::kFixed);
    EditScene::SelectInto(scene.Tool(), {a, b, c});
    // Read just before the command, because the scene's own setup may already have left groups in
    // the history. The checks compare with this number and not with a fixed one.
    const int32_t groups = scene.Nets().GetUndoMgr().GetGroupCount();
    EXPECT_TRUE(scene.Tool().OnPopupCommand(17869));
    const std::vector<DrawObj*> selected = scene.Selected();
    ASSERT_EQ(selected.size(), 3U);
    EXPECT_EQ(FixedCount(selected), 3);
    // The fixed one stays itself; the two others are copies, each with an event.
    EXPECT_EQ(std::count(selected.begin(), selected.end(), b), 1);
    EXPECT_EQ(std::count(selected.begin(), selected.end(), a), 0);
    EXPECT_EQ(scene.observed.fixed.size(), 2U);
    EXPECT_EQ(scene.Nets().GetUndoMgr().GetGroupCount(), groups + 1);
    // The selection holds the copies that the undo is about to take off the board, so it is
    // emptied first. The other undo steps after a command here keep the same order.
    scene.Tool().DeselectAll(false, true, nullptr);
    scene.Nets().GetUndoMgr().Undo();
    EXPECT_EQ(a->GetFixed(), DrawObj::kNotFixed);
    // Three and not five: the undo must take the two copies out of the layer's locator as well as
    // put the two originals back.
    EXPECT_EQ(scene.board.Layer(0).GetLocator()->GetObjectCount(), 3);
}

// A deleted component comes back whole when its delete is undone: its pads are nodes of their
// net again and its copper items members of theirs.
TEST(ComponentCommands, AnUndoneDeleteGivesTheComponentsPadsAndItemsBackToTheirNets) {
    EditScene scene;
    PcbNet& net = scene.AddNet("VCC");
    Pattern* part = scene.AddComponent("U1", 1000, 1000);
    PadVia* pad = part->Pads()[0];
    // Makes the component's first pad a node of VCC, which gives the undone delete a node to
    // restore beside the copper item.
    ASSERT_TRUE(net.AddNode(pad));
    Line* copper = Line::LineFromPoints(pad->location, AppPoint(pad->location.x + Mil(100),
                                                                 pad->location.y),
                                        Mil(10), Line::kPenContinuous);
    copper->SetLayer(PcbLayerMgr::kTop);
    copper->SetNetIndex(net.GetIndex());
    // The component is taken out before it gains the copper line and new bounds, and added again
    // afterwards, so that it is filed with its final extent and not with the one it had without
    // the line.
    ASSERT_TRUE(scene.Nets().RemoveObject(part));
    part->AddItem(copper);
    part->UpdateBounds();
    ASSERT_TRUE(scene.Nets().AddObject(part));
    // The call names only the line, so the net has to be known from the index set on it above.
    // Setting that index must therefore come first.
    ASSERT_TRUE(scene.Nets().AddObjectToNet(copper));
    // Both counts are taken once the setup is complete. They are the state the undo has to reach
    // again.
    const int32_t nodes = net.GetNodeCount();
    const int32_t objects = net.GetObjectCount();

    scene.Nets().BeginBatch();
    // The delete gets a pointer of its own, so part keeps the address that the undo is expected to
    // bring back, whatever the call does with its argument.
    DrawObj* gone = part;
    ASSERT_TRUE(scene.Nets().UnplaceAndHide(gone));
    scene.Nets().EndBatch(false);
    EXPECT_EQ(scene.Component("U1"), nullptr);
    // The one object missing is the copper line: it leaves the net together with the component
    // that contains it.
    EXPECT_EQ(net.GetObjectCount(), objects - 1);

    scene.Nets().GetUndoMgr().Undo();
    // Compares addresses: the undo has to return the very same component, not an equal copy.
    EXPECT_EQ(scene.Component("U1"), part);
    EXPECT_EQ(net.GetNodeCount(), nodes);
    EXPECT_EQ(net.GetObjectCount(), objects);
    bool member = false;
    // Equal counts alone would also pass if some other object had joined the net, so the walk
    // looks for the copper line itself.
    for (DrawObj* obj = net.FirstObject(); obj != nullptr; obj = net.NextObject()) {
        member = member || obj == copper;
    }
    EXPECT_TRUE(member);
}

TEST(ComponentCommands, TheMixedFixedStateChangesEitherWayAndManyFixesPostOneEvent) {
    for (const bool fix : {true, false}) {
        SCOPED_TRACE(fix);
        ObservedScene scene;
        PadVia* via = scene.AddVia(1000, 1000);
        // The raw value 0xFF reads back as the mixed state, which differs from both fixed and not
        // fixed. Each of the two commands therefore has something to change.
        via->SetFixed(0xFF);
        ASSERT_EQ(via->GetFixed(), DrawObj::kFixedMixed);
        EditScene::SelectInto(scene.Tool(), {via});
        // 17869 fixes and 17870 unfixes. The selected object is read again afterwards because a
        // changed object is replaced by a copy, so via may no longer be the one selected.
        scene.Tool().OnPopupCommand(fix ? 17869 : 17870);
        ASSERT_EQ(scene.Tool().GetSelectedCount(), 1);
        EXPECT_EQ(scene.Selected()[0]->GetFixed(), fix ? DrawObj::kFixed : DrawObj::kNotFixed);
    }
    ObservedScene scene;
    std::vector<DrawObj*> vias;
    // The vias stand 50 mil apart in one row, from 1000 mil to 1000 + 50 * 24 = 2200 mil.
    for (int32_t i = 0; i < 25; ++i) {
        vias.push_back(scene.AddVia(1000 + 50 * i, 1000));
    }
    EditScene::SelectInto(scene.Tool(), vias);
    scene.Tool().OnPopupCommand(17869);
    EXPECT_EQ(FixedCount(scene.Selected()), 25);
    // One event without an object stands for all 25 changes, whereas the two changes in the first
    // test were told one by one. An observer must therefore be ready for a null object.
    EXPECT_EQ(scene.observed.fixed, std::vector<MorvelObj*>{nullptr});
}

TEST(ComponentCommands, TurnsToAnAngleOrSideChangeOnlyWhatDiffers) {
    EditScene scene;
    Pattern* at0 = scene.AddComponent("U1", 1000, 1000);
    Pattern* at90 = scene.AddComponent("U2", 2000, 1000, false, 900);
    Pattern* at180 = scene.AddComponent("U3", 3000, 1000, false, 1800);
    at180->SetFixed(DrawObj::kFixed);
    CopyingTool tool;
    EditScene::SelectInto(tool, {at0, at90, at180});
    const int32_t groups = scene.Nets().GetUndoMgr().GetGroupCount();
    // Argument 3 means a rotation of 900, a quarter turn in tenths of a degree. U1 stands at 0 and
    // is replaced by a turned copy; U2 is already at 900 and U3 is fixed, so both keep their
    // addresses.
    tool.OrientComponents(3);
    EXPECT_EQ(scene.Component("U1")->GetRotation(), 900);
    EXPECT_NE(scene.Component("U1"), at0);
    EXPECT_EQ(scene.Component("U2"), at90);
    EXPECT_EQ(scene.Component("U3"), at180);
    EXPECT_EQ(at180->GetRotation(), 1800);
    // The turned copy takes U1's place in the selection, and the two untouched components stay
    // selected.
    EXPECT_EQ(tool.GetSelectedCount(), 3);
    EXPECT_EQ(scene.Nets().GetUndoMgr().GetGroupCount(), groups + 1);
    tool.DeselectAll(false, true, nullptr);
    scene.Nets().GetUndoMgr().Undo();
    EXPECT_EQ(scene.Component("U1"), at0);
    EXPECT_EQ(at0->GetRotation(), 0);

    // Already at 0, already on top: nothing; the program's own tool turns one that differs,
    // as one step of the history.
    struct Case {
        uint32_t command;
        bool turns;
    };
    for (const Case c : {Case{32975, false}, Case{32979, false}, Case{32977, true}}) {
        SCOPED_TRACE(c.command);
        EditScene::SelectInto(scene.Tool(), {at0});
        // The command reports success even when it finds nothing to turn, so its result does not
        // tell whether the board changed. The comparison of addresses below does.
        EXPECT_TRUE(RunComponentCommand(c.command));
        Pattern* now = scene.Component("U1");
        EXPECT_EQ(now != at0, c.turns);
        EXPECT_EQ(now->GetRotation(), c.turns ? 1800 : 0);
        EXPECT_EQ(scene.Selected(), std::vector<DrawObj*>{now});
        scene.Tool().DeselectAll(false, true, nullptr);
        if (c.turns) {
            // Brings the original back onto the board. at0 must be the placed U1 whenever a case
            // starts, since each case selects it by this pointer.
            scene.Nets().GetUndoMgr().Undo();
            EXPECT_EQ(scene.Component("U1"), at0);
        }
    }
}

TEST(ComponentCommands, AComponentWhoseTurnWouldLeaveTheWorkspaceStaysAndIsToldOnce) {
    EditScene scene;
    // Pads reach 200 mil to the right of the origin: a half turn takes them past the left edge.
    Pattern* edge = scene.AddComponent("U1", 100, 5000);
    // With its origin at 100 mil and pads reaching 200 mil to the right, a half turn would put the
    // farthest pad at 100 - 200 = -100 mil. U3 at 5000 mil only reaches back to 4800 and can turn.
    Pattern* edge2 = scene.AddComponent("U2", 100, 6000);
    Pattern* inside = scene.AddComponent("U3", 5000, 5000);
    CopyingTool tool;
    // The component that can turn sits between the two that cannot, so the test also shows that a
    // refusal does not end the loop over the selection.
    EditScene::SelectInto(tool, {edge, inside, edge2});
    tool.OrientComponents(4);
    // Two components are refused, but the message appears once for the whole command.
    EXPECT_EQ(scene.Shown(5142), 1U);
    EXPECT_EQ(scene.Component("U1"), edge);
    EXPECT_EQ(edge->GetRotation(), 0);
    EXPECT_EQ(scene.Component("U3")->GetRotation(), 1800);
    EXPECT_EQ(tool.GetSelectedCount(), 3);
}

TEST(ComponentCommands, ASwapExchangesThePlacesAndSidesOfTwoUnfixedComponents) {
    struct Case {
        const char* what;
        bool fixSecond;
        bool third;
        bool swapped;
    };
    for (const Case c : {Case{"two unfixed", false, false, true},
                         Case{"one fixed", true, false, false},
                         Case{"three selected", false, true, false}}) {
        SCOPED_TRACE(c.what);
        EditScene scene;
        Pattern* a = scene.AddComponent("U1", 1000, 1000);
        // U2 is flipped to the bottom while U1 stays on top. With both on one side, an exchange of
        // sides could not be seen.
        Pattern* b = scene.AddComponent("U2", 3000, 2000, true);
        b->SetFixed(c.fixSecond ? DrawObj::kFixed : DrawObj::kNotFixed);
        std::vector<DrawObj*> selection{a, b};
        if (c.third) {
            selection.push_back(scene.AddComponent("U3", 5000, 1000));
        }
        EditScene::SelectInto(scene.Tool(), selection);
        // The places are kept as values before the command, since afterwards the names may belong
        // to other objects at other places.
        const AppPoint originA = a->GetOrigin();
        const AppPoint originB = b->GetOrigin();
        EXPECT_TRUE(RunComponentCommand(32981));
        Pattern* nowA = scene.Component("U1");
        Pattern* nowB = scene.Component("U2");
        EXPECT_EQ(nowA->GetOrigin(), c.swapped ? originB : originA);
        EXPECT_EQ(nowB->GetOrigin(), c.swapped ? originA : originB);
        // The low two bits are nonzero for a flipped component. U1 starts unflipped, so they are
        // set only after a swap; U2 starts flipped, so its check is the reverse.
        EXPECT_EQ((nowA->GetFlipped() & 3) != 0, c.swapped);
        EXPECT_EQ((nowB->GetFlipped() & 3) != 0, !c.swapped);
        if (c.swapped) {
            EXPECT_EQ(scene.Tool().GetSelectedCount(), 2);
            // One undo puts both back.
            scene.Tool().DeselectAll(false, true, nullptr);
            scene.Nets().GetUndoMgr().Undo();
            EXPECT_EQ(scene.Component("U1"), a);
            EXPECT_EQ(a->GetOrigin(), originA);
        }
    }
}

// Library components of the board: LM3 (index 1) of three pins, LM2 (index 2) of two.
class ReplaceScene : public ObservedScene {
public:
    // Sets the board component hooks to null for the life of the scene and keeps the ones that
    // were there. The destructor puts them back, so that later tests in the same process find them
    // unchanged.
    ReplaceScene() : previous_(SetBoardComponentHooks(nullptr)) {
        EXPECT_TRUE(Nets().AddLibComponent(MakeComponent(1, "LM3", 3).release()));
        EXPECT_TRUE(Nets().AddLibComponent(MakeComponent(2, "LM2", 2).release()));
    }
    ~ReplaceScene() { SetBoardComponentHooks(previous_); }

    // Builds a library component with pins named A1 upwards and a pattern of the same pin count.
    // Two pins give A1 and A2, so a component of three pins replaced by it has no counterpart for
    // A3. The caller owns the result until it releases it.
    static std::unique_ptr<Cmponent> MakeComponent(int16_t index, const char* name, int32_t pins) {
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

    // The edited copy the pattern page makes for the new type: at the origin, unrotated, two
    // pads, the value attribute as given and one attribute to be removed.
    std::unique_ptr<Pattern> NewType(const char* value) {
        std::unique_ptr<Pattern> p = board.MakePattern(2, "U1");
        PadVia* third = p->Pads()[2];
        // Taking the pad out of the pattern does not destroy it, so it is deleted separately. The
        // order matters: deleting it first would leave the pattern holding a dead pad.
        EXPECT_TRUE(p->RemoveChild(third));
        delete third;
        p->SetValueAttr(value);
        auto* remove = new Attr(0);
        remove->SetName("NOTE");
        // The text of resource 2027 as a value marks the attribute for removal. The replacement
        // test expects no NOTE attribute on the new component.
        remove->SetValue(LoadResString(2027).c_str());
        EXPECT_TRUE(p->AddAttr(remove));
        p->UpdateBounds();
        return p;
    }

private:
    BoardComponentHooks* previous_;
};

TEST(ComponentCommands, AReplacedComponentTakesTheNewTypeWithTheOldOnesAttributes) {
    ReplaceScene scene;
    PcbNet& net = scene.AddNet("VCC");
    Pattern* old = scene.AddComponent("U1", 1000, 1000);
    // The third pad belongs to pin A3, which the two-pin type lacks. Making it a node of VCC
    // forces the replacement to delete a node and report it.
    PadVia* third = old->Pads()[2];
    ASSERT_TRUE(net.AddNode(third));
    auto* only = new Attr(0);
    only->SetName("SUPPLIER");
    only->SetValue("ACME");
    only->SetLocation(AppPoint(Mil(1000), Mil(1200)));
    // The attribute grows the component: it is filed again with it.
    ASSERT_TRUE(scene.Nets().RemoveObject(old));
    ASSERT_TRUE(old->AddAttr(only));
    old->UpdateBounds();
    ASSERT_TRUE(scene.Nets().AddObject(old));
    EditScene::SelectInto(scene.Tool(), {old});
    // The tool receives a component with the same index, 2, as the edited pattern that follows. It
    // is set before ReplaceComponent, which is passed only the pattern.
    scene.Tool().SetReplacementComponent(ReplaceScene::MakeComponent(2, "LM2", 2).release());
    // The text of resource 2037 is the placeholder value: it means that the value was not edited,
    // so the old component's value is kept.
    std::unique_ptr<Pattern> edited = scene.NewType(LoadResString(2037).c_str());
    ASSERT_TRUE(scene.Tool().IsOtherComponent(old, edited.get()));
    ASSERT_TRUE(scene.Tool().ReplaceComponent(edited.get()));
    Pattern* now = scene.Component("U1");
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, old);
    EXPECT_EQ(now->GetComponentIndex(), 2);
    EXPECT_EQ(scene.Selected(), std::vector<DrawObj*>{now});
    // The placeholder value keeps the old value; the marked attribute is gone; the old one's
    // own attribute came along at the new origin.
    EXPECT_EQ(now->GetValueAttr(), std::optional<std::string>("10K"));
    EXPECT_EQ(now->FindAttr("NOTE"), nullptr);
    ASSERT_NE(now->FindAttr("SUPPLIER"), nullptr);
    EXPECT_EQ(now->FindAttr("SUPPLIER")->GetValue(), "ACME");
    // The attribute was placed at 1000, 1200 mil on the old component. That location is not
    // carried over; the attribute lands on the new component's origin.
    EXPECT_EQ(now->FindAttr("SUPPLIER")->GetLocation(), now->GetOrigin());
    // Pin A3 of the net has no pad in the new type.
    EXPECT_EQ(scene.observed.nodesDeleted, std::vector<std::string>{"VCC U1-A3"});
}

TEST(ComponentCommands, AReplacementWhoseLibraryComponentCannotBeCopiedChangesNothing) {
    ReplaceScene scene;
    Pattern* old = scene.AddComponent("U1", 1000, 1000);
    EditScene::SelectInto(scene.Tool(), {old});
    // Index 7 is not among the two library components the scene added, which have indices 1 and 2.
    // The pattern is given the same index below so that both describe the same type.
    scene.Tool().SetReplacementComponent(ReplaceScene::MakeComponent(7, "LM7", 2).release());
    std::unique_ptr<Pattern> edited = scene.NewType("1K");
    edited->SetComponentIndex(7);
    test::AssertRecorder noEntry;
    EXPECT_FALSE(scene.Tool().ReplaceComponent(edited.get()));
    EXPECT_EQ(scene.Shown(5115), 1U);
    // After the refusal the old component is still the one placed under its name, so nothing was
    // taken off the board before the failure was found.
    EXPECT_EQ(scene.Component("U1"), old);
}

TEST(ComponentCommands, APatternDiffersInItsTypeNamePadStylesOrOrigin) {
    ReplaceScene scene;
    std::unique_ptr<Pattern> placed = scene.board.MakePattern(1, "U1");
    struct Case {
        const char* what;
        std::function<void(Pattern&)> edit;
        bool differs;
    };
    PadViaStyle* other = scene.board.AddStyle(ObjKind::kPadStyle, "P80", 0);
    // Each entry makes one edit, so a wrong answer points to one property. The last one sets the
    // origin to -1, -1, which stands for mixed origins and not for a place, so it does not count
    // as a difference.
    const Case cases[] = {
        {"unchanged", [](Pattern&) {}, false},
        {"another type", [](Pattern& p) { p.SetComponentIndex(2); }, true},
        {"another pattern name", [](Pattern& p) { p.SetPatternName("SO8"); }, true},
        {"a pad style", [other](Pattern& p) {
             p.Pads()[0]->SetStyleIndex(static_cast<uint16_t>(other->GetIndex()));
         }, true},
        {"another origin", [](Pattern& p) { p.Translate(AppPoint(Mil(10), 0), 0); }, true},
        {"a mixed origin", [](Pattern& p) { p.SetOrigin(AppPoint(-1, -1)); }, false},
    };
    for (const Case& c : cases) {
        // Each case edits a fresh clone. With a shared copy, the first real change would make
        // every later case differ.
        std::unique_ptr<Pattern> edited(static_cast<Pattern*>(placed->Clone()));
        c.edit(*edited);
        EXPECT_EQ(PcbSelectTool::PatternDiffers(placed.get(), edited.get()), c.differs)
            << c.what;
    }
}

class DialogScene : public EditScene {
public:
    // The dialog's remembered values outlive the dialog and the scene. They are cleared on both
    // sides, so a test neither sees values left by an earlier one nor leaves its own behind.
    DialogScene() { DuplicateDlg::ForgetRemembered(); }
    ~DialogScene() { DuplicateDlg::ForgetRemembered(); }

    // The texts the duplicate dialog opens with, then typed values and OK; whether it ended.
    struct Run {
        std::vector<std::string> shown;
        bool ended = false;
        int32_t countX = 0, countY = 0, stepX = 0, stepY = 0;
    };
    // Runs the dialog once. Fields beyond the end of typed keep the text they opened with, so an
    // empty list accepts the remembered values as they are.
    Run Duplicate(const std::vector<std::string>& typed) {
        Run run;
        dialogs.On(DuplicateDlg::kTemplateId, [&](plat::Dialog& dialog) {
            const uint32_t ids[] = {DuplicateDlg::kCountX, DuplicateDlg::kCountY,
                                    DuplicateDlg::kStepX, DuplicateDlg::kStepY};
            for (size_t i = 0; i < 4; ++i) {
                // The opening text has to be read before the typed value overwrites it.
                run.shown.push_back(dialog.GetControl(ids[i])->Text());
                if (i < typed.size()) {
                    dialog.GetControl(ids[i])->SetText(typed[i]);
                }
            }
            dialog.Click(plat::kIdOk);
            // A refused OK leaves the dialog running. It is then cancelled, as RunModal would
            // otherwise not return.
            run.ended = !dialog.IsRunningModal();
            if (!run.ended) {
                dialog.Click(plat::kIdCancel);
            }
        });
        DuplicateDlg dialog(&run.countX, &run.countY, &run.stepX, &run.stepY, nullptr);
        dialog.RunModal();
        return run;
    }

    test::ScriptedDialogs dialogs;
};

TEST(ComponentCommands, TheDuplicateDialogRemembersWhatWasAcceptedAndRefusesBadValues) {
    DialogScene scene;
    PadVia* via = scene.AddVia(1000, 1000);
    EditScene::SelectInto(scene.Tool(), {via});
    // The first step is the first word of the grid in use.
    const GridMngr& grids = *scene.board.design.gridMngr;
    std::string grid;
    ASSERT_TRUE(grids.IsAbsoluteMode() ? grids.GetAbsoluteGridText(grid)
                                       : grids.GetRelativeGridText(grid));
    // Without a space, find returns npos and the whole text is kept.
    grid = grid.substr(0, grid.find(' '));
    ASSERT_FALSE(grid.empty());
    DialogScene::Run first = scene.Duplicate({"3", "2", "100mil", "50mil"});
    EXPECT_EQ(first.shown, (std::vector<std::string>{"2", "1", grid, "0"}));
    ASSERT_TRUE(first.ended);
    EXPECT_EQ(first.countX, 3);
    EXPECT_EQ(first.stepY, Mil(50));
    // The second run types nothing, so what it shows is exactly what the first run accepted.
    EXPECT_EQ(scene.Duplicate({}).shown, (std::vector<std::string>{"3", "2", "100mil", "50mil"}));

    struct Case {
        std::vector<std::string> typed;
        uint32_t message;
    };
    // Fields left out come from the last accepted run. 1000in is 25400 mm or 2540000000 units at
    // 100000 per mm, above the 32-bit limit of 2147483647. A step of 9500mil would put the second
    // via at 1000 + 9500 = 10500 mil.
    const Case cases[] = {
        {{"0"}, 5029},
        {{"501"}, 5029},
        {{"2mm"}, 5025},
        {{"2", "1", "wide"}, 5025},
        // Beyond the 32-bit range of lengths: refused, not wrapped.
        {{"2", "1", "1000in"}, 5025},
        // The repeat would leave the workspace.
        {{"2", "1", "9500mil"}, 5028},
        {{"2", "1", "2.5mm"}, 0},
    };
    for (const Case& c : cases) {
        // Earlier boxes are dropped so that the count of one below belongs to this case alone.
        scene.boxes.Clear();
        const DialogScene::Run run = scene.Duplicate(c.typed);
        EXPECT_EQ(run.ended, c.message == 0) << c.typed.back();
        if (c.message != 0) {
            EXPECT_EQ(scene.Shown(c.message), 1U) << c.typed.back();
        } else {
            // The suffix decides the unit whatever the display unit.
            EXPECT_EQ(run.stepX, 250000);
        }
    }
}

TEST(ComponentCommands, TheAlignDialogOffersSnapAloneWithoutAMarkerAndChecksTheSpacing) {
    DialogScene scene;
    PadVia* via = scene.AddVia(1000, 1000);
    EditScene::SelectInto(scene.Tool(), {via});
    int32_t values[5] = {};
    // Installs the script before opening the dialog, because RunModal returns only once the script
    // has closed it. The five results are written into values, which keeps its contents from one
    // run to the next.
    const auto run = [&](const std::function<void(plat::Dialog&)>& script) {
        scene.dialogs.On(AlignDlg::kTemplateId, script);
        AlignDlg dialog(&values[0], &values[1], &values[2], &values[3], &values[4]);
        return dialog.RunModal();
    };
    run([](plat::Dialog& dialog) {
        // No reference marker is shown yet, so there is nothing to align to or distribute from.
        // Only the snap choice remains, and OK returns it in values[4].
        EXPECT_FALSE(dialog.GetControl(AlignDlg::kOnY)->IsEnabled());
        EXPECT_FALSE(dialog.GetControl(AlignDlg::kOnX)->IsEnabled());
        EXPECT_FALSE(dialog.GetControl(AlignDlg::kDistribute)->IsEnabled());
        dialog.Click(plat::kIdOk);
    });
    EXPECT_EQ(values[4], 1);
    EXPECT_EQ(values[0], 0);

    SelectRefPoint& marker = scene.Tool().GetReferenceMarker();
    marker.SetPoint(AppPoint(Mil(500), Mil(500)));
    // The marker needs both a point and its shown state before the dialog opens; the script then
    // finds the align controls enabled.
    marker.SetShown(true);
    for (const char* spacing : {"10001mil", "200mil"}) {
        SCOPED_TRACE(spacing);
        scene.boxes.Clear();
        bool stayed = false;
        run([&](plat::Dialog& dialog) {
            EXPECT_TRUE(dialog.GetControl(AlignDlg::kOnY)->IsEnabled());
            dialog.Click(AlignDlg::kDistribute);
            dialog.GetControl(AlignDlg::kSpacing)->SetText(spacing);
            dialog.Click(plat::kIdOk);
            stayed = dialog.IsRunningModal();
            if (stayed) {
                dialog.Click(plat::kIdCancel);
            }
        });
        const bool tooWide = std::string(spacing) == "10001mil";
        EXPECT_EQ(stayed, tooWide);
        // This has to stop the test on a mismatch, because the lines below read the last box, and
        // there is none if no message appeared.
        ASSERT_EQ(scene.boxes.Count(), tooWide ? 1U : 0U);
        if (tooWide) {
            EXPECT_NE(scene.boxes.Last().text.find("Spacing"), std::string::npos);
            EXPECT_NE(scene.boxes.Last().text.find("10001mil"), std::string::npos);
        } else {
            // The script clicks only the distribute control, yet values[0] comes back as 1 as
            // well, so distributing does not need a separate click on an axis.
            EXPECT_EQ(values[0], 1);
            EXPECT_EQ(values[2], 1);
            EXPECT_EQ(values[3], Mil(200));
        }
    }
}

}  // namespace
