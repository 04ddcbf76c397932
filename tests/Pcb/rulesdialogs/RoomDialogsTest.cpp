// The room properties dialog on one room, on several and on the default room, and the room edit
// dialog: chosen rooms, their common components, highlighting, properties and OK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/rooms/PcbRoom.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/rulesdialogs/RoomEditDlg.h"
#include "cmn/rulesdialogs/RoomPropertiesDlg.h"
#include "cmn/rulesdialogs/RulesPg.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/util/MorvelLibUnits.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/MessageQueue.h"
#include "tests/Pcb/rulesdialogs/RulesBoard.h"

namespace {

using boardtest::Mil;
using rulestest::Enabled;
using rulestest::Lines;
using rulestest::Shown;
using Names = std::vector<std::string>;

// Counts the redraws of every view.
class RedrawCounter : public nettest::ObserverHooks {
public:
    void RedrawAllViews() override { ++redraws; }
    int redraws = 0;
};

class RoomDialogsTest : public rulestest::RulesBoard {
public:
    RoomDialogsTest() {
        for (const char* refDes : {"U1", "U2", "U3", "U4"}) {
            AddComponent(refDes);
        }
    }

    // The properties of the rooms as the selection's properties command opens them.
    void ShowProperties(std::vector<PcbRoom*> rooms, const std::function<void(plat::Dialog&)>& script) {
        // The script checks nothing unless the dialog opens, so the count guards against a
        // properties command that quietly does nothing.
        int runs = 0;
        dialogs.On(RoomPropertiesDlg::kTemplateId, [&](plat::Dialog& d) {
            ++runs;
            script(d);
            // Every run ends with Cancel, because the dialog opened this way has no visible OK
            // button.
            EXPECT_TRUE(d.Click(plat::kIdCancel));
        });
        MorvelArray selection;
        for (PcbRoom* room : rooms) {
            selection.Append(room);
        }
        // The call is made on the first room, but the whole selection is passed along, and that is
        // what decides between one room's settings and the shared ones. The result is null in this
        // mode, unlike the default room's.
        EXPECT_EQ(rooms.front()->EditProperties(true, &selection, 0), nullptr);
        EXPECT_EQ(runs, 1);
    }

    // Runs the room edit dialog; the script closes it.
    int32_t RunEdit(const std::function<void(plat::Dialog&)>& script) {
        dialogs.On(RoomEditDlg::kTemplateId, script);
        RoomEditDlg dialog;
        return dialog.RunModal();
    }

    // The expected text goes through the same conversion as a display value, so the checks hold in
    // whichever display unit is set.
    static std::string Coordinate(double mils) {
        return UnitsToCString(Mil(mils), kUnitDisplay, false);
    }

    boardtest::Prototypes environment;
    test::ScriptedMessageBoxes boxes;
};

TEST_F(RoomDialogsTest, OneRoomShowsItsSettingsMembersAndTheOtherComponentsAndOnlyCloses) {
    // The members are given as U2, U1 and listed as U1, U2. The check at the end of the test shows
    // that the sorting is for display only and leaves the room's own order alone.
    PcbRoom& alpha = AddRoom("Alpha", 0, {"U2", "U1"}, Room::kSideBottom);
    ShowProperties({&alpha}, [](plat::Dialog& d) {
        EXPECT_EQ(d.GetControl(RoomPropertiesDlg::kName)->Text(), "Alpha");
        EXPECT_TRUE(Shown(d, RoomPropertiesDlg::kName));
        EXPECT_FALSE(Shown(d, RoomPropertiesDlg::kNameBox));
        EXPECT_EQ(Lines(d, RoomPropertiesDlg::kMembers), (Names{"U1", "U2"}));
        // The other list holds the components of the board that are not members, so U1 and U2 must
        // be missing from it.
        EXPECT_EQ(Lines(d, RoomPropertiesDlg::kAvailable), (Names{"U3", "U4"}));
        auto& dialog = dynamic_cast<RoomPropertiesDlg&>(d);
        EXPECT_EQ(dialog.IsButtonChecked(RoomPropertiesDlg::kFillClear), 1);
        EXPECT_EQ(dialog.IsButtonChecked(RoomPropertiesDlg::kSideBottom), 1);
        EXPECT_EQ(d.GetControl(RoomPropertiesDlg::kLowX)->Text(), Coordinate(0));
        EXPECT_EQ(d.GetControl(RoomPropertiesDlg::kHighY)->Text(), Coordinate(300));
        // Nothing edits the room: no OK, no member buttons, the settings shown only.
        EXPECT_FALSE(Shown(d, plat::kIdOk));
        EXPECT_EQ(d.GetControl(plat::kIdCancel)->Text(), "Close");
        for (uint32_t id : {RoomPropertiesDlg::kAdd, RoomPropertiesDlg::kRemove,
                            RoomPropertiesDlg::kSelectByAttr, RoomPropertiesDlg::kFixed}) {
            EXPECT_FALSE(Shown(d, id)) << id;
        }
        EXPECT_FALSE(Enabled(d, RoomPropertiesDlg::kSideBottom));
        // The rules button stays enabled although the settings around it are locked.
        EXPECT_TRUE(Enabled(d, RoomPropertiesDlg::kRules));
        // With other components left and none chosen, the add button waits.
        EXPECT_FALSE(Enabled(d, RoomPropertiesDlg::kAddButton));
    });
    EXPECT_EQ(alpha.GetComponents(), (Names{"U2", "U1"}));
}

TEST_F(RoomDialogsTest, SeveralRoomsShowOnlyWhatTheyShare) {
    PcbRoom& alpha = AddRoom("Alpha", 0, {"U1"});
    PcbRoom& beta = AddRoom("Beta", 400, {"U2"});
    beta.SetFillPattern(Room::kFillSolid);
    // Height Limit is on both rooms with different values, so it stays and reads (Various). Note
    // is on Alpha alone and is dropped.
    rulestest::AddRules(alpha.GetRules(), {{"Height Limit", "100mil"}, {"Note", "a"}});
    rulestest::AddRules(beta.GetRules(), {{"Height Limit", "200mil"}});

    MorvelArray selection;
    selection.Append(&alpha);
    selection.Append(&beta);
    // The template is a new room that belongs to the caller. It holds what the rooms agree on:
    // names and fills differ, so it gets an empty name and a fill of 0, while the side is the same
    // for both and is kept.
    std::unique_ptr<PcbRoom> edit = PcbRoom::MakeEditTemplate(selection);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetNameString(), "");
    EXPECT_EQ(edit->GetFillPattern(), 0);
    EXPECT_EQ(edit->GetPlacementSide(), Room::kSideTop);
    // The rooms hold U1 and U2, which are different sets. The flag records that, and the dialog
    // below then leaves both component lists empty and disables the members.
    EXPECT_TRUE(edit->HasMixedMembers());
    EXPECT_EQ(RulesPg::RuleLines(edit->GetRules()), (Names{"Height Limit=(Various)"}));

    ShowProperties({&alpha, &beta}, [](plat::Dialog& d) {
        EXPECT_EQ(d.GetControl(RoomPropertiesDlg::kName)->Text(), "");
        EXPECT_FALSE(Enabled(d, RoomPropertiesDlg::kName));
        auto& dialog = dynamic_cast<RoomPropertiesDlg&>(d);
        // A fill of 0 matches none of the three buttons, so a mixed selection shows no choice at
        // all instead of a wrong one.
        for (uint32_t id : {RoomPropertiesDlg::kFillClear, RoomPropertiesDlg::kFillSolid,
                            RoomPropertiesDlg::kFillHatched}) {
            EXPECT_EQ(dialog.IsButtonChecked(id), 0) << id;
        }
        for (uint32_t id : {RoomPropertiesDlg::kLowX, RoomPropertiesDlg::kLowY,
                            RoomPropertiesDlg::kHighX, RoomPropertiesDlg::kHighY}) {
            EXPECT_EQ(d.GetControl(id)->Text(), "") << id;
        }
        EXPECT_TRUE(Lines(d, RoomPropertiesDlg::kMembers).empty());
        EXPECT_TRUE(Lines(d, RoomPropertiesDlg::kAvailable).empty());
        EXPECT_FALSE(Enabled(d, RoomPropertiesDlg::kMembers));
    });
}

TEST_F(RoomDialogsTest, TheDefaultRoomListsEveryRoomName) {
    AddRoom("Room10", 0);
    AddRoom("Room9", 400);
    // This room is never added to the board; it only serves to make the call, so its name must not
    // turn up in the list.
    PcbRoom probe;
    DrawObj* first = nullptr;
    // Two runs are needed to show that the same object comes back each time and not a new one per
    // call.
    for (int run = 0; run < 2; ++run) {
        dialogs.On(RoomPropertiesDlg::kTemplateId, [](plat::Dialog& d) {
            EXPECT_EQ(d.Text(), "RoomBlockSelection");
            EXPECT_FALSE(Shown(d, RoomPropertiesDlg::kName));
            EXPECT_TRUE(Shown(d, RoomPropertiesDlg::kNameBox));
            // The room names are sorted with their numbers compared by value, so Room9 comes
            // before Room10.
            EXPECT_EQ(Lines(d, RoomPropertiesDlg::kNameBox), (Names{"Room9", "Room10"}));
            EXPECT_FALSE(Enabled(d, RoomPropertiesDlg::kMembers));
            EXPECT_TRUE(d.Click(plat::kIdCancel));
        });
        DrawObj* room = probe.EditProperties(false, nullptr, 1);
        ASSERT_NE(room, nullptr);
        // The returned room is the environment's current object for its kind, so the caller must
        // not delete it.
        EXPECT_EQ(room, environment.GetCurrentObject(ObjKind::kPcbRoom));
        if (first == nullptr) {
            first = room;
        }
        EXPECT_EQ(room, first);
    }
}

TEST_F(RoomDialogsTest, TheEditDialogOpensOnTheSelectedRoomsAndTheirCommonComponents) {
    PcbRoom& alpha = AddRoom("Alpha", 0, {"U1", "U2"});
    PcbRoom& beta = AddRoom("Beta", 400, {"U2", "U3"});
    AddRoom("Gamma", 800, {"U4"});
    // The rooms are selected in the design before the dialog opens, because it takes its starting
    // choice from there.
    alpha.SetSelected(true);
    beta.SetSelected(true);
    const int32_t result = RunEdit([](plat::Dialog& d) {
        auto& rooms = *d.GetControlAs<plat::ListBox>(RoomEditDlg::kRooms);
        EXPECT_EQ(rooms.SelectedItems(), (std::vector<int32_t>{0, 1}));
        // The list is the intersection of the chosen rooms' components: U1, U2 and U2, U3 have
        // only U2 in common.
        EXPECT_EQ(Lines(d, RoomEditDlg::kComponents), (Names{"U2"}));
        EXPECT_TRUE(Enabled(d, RoomEditDlg::kHighlightComponents));
        EXPECT_TRUE(Enabled(d, RoomEditDlg::kChooseAll));
        // Gamma shares nothing with them.
        rooms.Click(2);
        EXPECT_TRUE(Lines(d, RoomEditDlg::kComponents).empty());
        EXPECT_FALSE(Enabled(d, RoomEditDlg::kHighlightComponents));
        EXPECT_FALSE(Enabled(d, RoomEditDlg::kUnhighlightComponents));
        EXPECT_FALSE(Enabled(d, RoomEditDlg::kChooseAll));
        // With nothing chosen, the buttons that act on rooms are disabled and choosing all becomes
        // possible again.
        EXPECT_TRUE(d.Click(RoomEditDlg::kChooseNone));
        for (uint32_t id : {RoomEditDlg::kProperties, RoomEditDlg::kHighlightRooms,
                            RoomEditDlg::kUnhighlightRooms, RoomEditDlg::kChooseNone}) {
            EXPECT_FALSE(Enabled(d, id)) << id;
        }
        EXPECT_TRUE(Enabled(d, RoomEditDlg::kChooseAll));
        // Esc does not close the dialog; OK does.
        plat::TheMessageQueue().Send(d.Id(), plat::kMsgCommand, plat::PackCommand(plat::kIdCancel));
        EXPECT_TRUE(d.Click(plat::kIdOk));
    });
    EXPECT_EQ(result, 1);
    // With no room chosen the design's selection stays.
    EXPECT_TRUE(alpha.IsSelected());
    EXPECT_TRUE(beta.IsSelected());
}

TEST_F(RoomDialogsTest, HighlightsReachTheRoomsOrTheirComponentsAndOKRedrawsAfterThem) {
    PcbRoom& alpha = AddRoom("Alpha", 0, {"U1", "U2"});
    AddRoom("Beta", 400, {"U2"});
    RedrawCounter redraws;
    // The first run highlights nothing. OK still makes the chosen room the design's selection, but
    // no redraw is asked for.
    RunEdit([](plat::Dialog& d) {
        d.GetControlAs<plat::ListBox>(RoomEditDlg::kRooms)->Click(0);
        EXPECT_TRUE(d.Click(plat::kIdOk));
    });
    EXPECT_EQ(redraws.redraws, 0);
    EXPECT_TRUE(alpha.IsSelected());
    RunEdit([](plat::Dialog& d) {
        // Both rooms are chosen, so the component action reaches only what they share. U1 belongs
        // to Alpha alone, and the log therefore holds U2 and nothing else.
        EXPECT_TRUE(d.Click(RoomEditDlg::kChooseAll));
        EXPECT_TRUE(d.Click(RoomEditDlg::kHighlightRooms));
        EXPECT_TRUE(d.Click(RoomEditDlg::kUnhighlightComponents));
        EXPECT_TRUE(d.Click(plat::kIdOk));
    });
    EXPECT_EQ(hooks.log, (Names{"highlight Alpha", "highlight Beta", "unhighlight U2"}));
    // The two highlight actions cause one redraw between them, not one each.
    EXPECT_EQ(redraws.redraws, 1);
}

TEST_F(RoomDialogsTest, PropertiesOpenOnTheChosenRooms) {
    // Both rooms have exactly the same members, so the properties dialog can list U1, where rooms
    // with different members get an empty list.
    AddRoom("Alpha", 0, {"U1"});
    AddRoom("Beta", 400, {"U1"});
    // The starting text tells two cases apart: it survives if the properties dialog never opens,
    // and it is replaced by the empty name shown for two rooms if it does.
    std::string name = "unset";
    dialogs.On(RoomPropertiesDlg::kTemplateId, [&name](plat::Dialog& d) {
        name = d.GetControl(RoomPropertiesDlg::kName)->Text();
        EXPECT_EQ(Lines(d, RoomPropertiesDlg::kMembers), (Names{"U1"}));
        EXPECT_TRUE(d.Click(plat::kIdCancel));
    });
    RunEdit([](plat::Dialog& d) {
        EXPECT_TRUE(d.Click(RoomEditDlg::kChooseAll));
        // The properties dialog runs from start to finish within this click, so its script must
        // already be registered, and the edit dialog is still open when the click returns.
        EXPECT_TRUE(d.Click(RoomEditDlg::kProperties));
        // The lists are filled again with the rooms now selected.
        EXPECT_EQ(d.GetControlAs<plat::ListBox>(RoomEditDlg::kRooms)->SelCount(), 2);
        EXPECT_EQ(Lines(d, RoomEditDlg::kComponents), (Names{"U1"}));
        EXPECT_TRUE(d.Click(plat::kIdOk));
    });
    EXPECT_EQ(name, "");
}

}  // namespace
