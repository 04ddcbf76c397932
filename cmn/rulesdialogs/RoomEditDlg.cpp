// The room edit dialog.
#include "cmn/rulesdialogs/RoomEditDlg.h"

#include "cmn/database/Design.h"
#include "cmn/dialogs/TitleTipListBox.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/rooms/Room.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/rulesdialogs/RuleOwners.h"
#include "cmn/rulesdialogs/RulesDialogHooks.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Null without an open design or without a room manager, which callers treat as a design without
// rooms.
RoomMgr* Rooms() {
    return CurrentDesign != nullptr ? CurrentDesign->roomMgr : nullptr;
}

}  // namespace

RoomEditDlg::RoomEditDlg(plat::Window* parent) : ADialog(kTemplateId, parent) {}

// Sorting is set up before FillRoomList adds rows, so that the names go in at their natural-order
// places.
bool RoomEditDlg::OnInitControls() {
    MakeListNaturalSorted(kRooms);
    MakeListNaturalSorted(kComponents);
    TitleTipListBox::Attach(*this, kRooms);
    TitleTipListBox::Attach(*this, kComponents);
    FillRoomList();
    return true;
}

// Rebuilds the list from the room manager and then chooses the rooms that are selected in the
// design. The choice thus survives a rebuild only if it was first written to the design, as
// ShowProperties does. With no rooms it returns before touching any control.
void RoomEditDlg::FillRoomList() {
    RoomMgr* rooms = Rooms();
    if (rooms == nullptr || rooms->RoomCount() == 0) {
        return;
    }
    // Redrawing is held back while rows are added and must be switched on again before the method
    // can return, or the list would stay frozen on screen.
    SetItemRedraw(kRooms, false);
    ListReset(kRooms);
    for (const std::string& name : rooms->GetRoomNames()) {
        ZASSERT(rooms->ClassifyName(name) == RoomMgr::kNameUsed);
        ListAddString(kRooms, name.c_str(), nullptr);
    }
    SetItemRedraw(kRooms, true);
    const std::vector<Room*> selected = rooms->GetSelectedRooms();
    // With nothing selected in the design, only the buttons are set; the component list is left as
    // it is. The other path reaches the buttons through FillComponentList.
    if (selected.empty()) {
        UpdateButtons();
        return;
    }
    for (Room* room : selected) {
        ZASSERT(room->IsSelected() && rooms->ClassifyName(room->GetNameString()) == RoomMgr::kNameUsed);
        int32_t index = -1;
        if (ListFindString(kRooms, -1, room->GetNameString().c_str(), &index)) {
            ListSetSel(kRooms, true, index);
        }
    }
    ZASSERT(ListGetSelCount(kRooms) == static_cast<int32_t>(selected.size()));
    FillComponentList();
}

// Maps the selected rows back to rooms by name. The result is empty when nothing is chosen, and
// also, after a message, when the list returns a different number of rows than it counted. A name
// without a room asserts and ends the loop, so callers then get the rooms found before it.
std::vector<Room*> RoomEditDlg::ChosenRooms() const {
    std::vector<Room*> chosen;
    RoomMgr* rooms = Rooms();
    const int32_t count = ListGetSelCount(kRooms);
    if (rooms == nullptr || count <= 0) {
        return chosen;
    }
    // Sized from the count just read, because the list writes its row indexes straight into this
    // buffer.
    std::vector<int32_t> indexes(static_cast<size_t>(count));
    if (ListGetSelItems(kRooms, count, indexes.data()) != count) {
        ErrorBox(kButtonsOk, kMsgNoSelection, this);
        return chosen;
    }
    for (int32_t index : indexes) {
        std::string name;
        Room* room = ListGetTextString(kRooms, index, name) ? rooms->FindByName(name) : nullptr;
        if (room == nullptr) {
            ZASSERT_FAILED();
            break;
        }
        chosen.push_back(room);
    }
    return chosen;
}

// Shows the components that the chosen rooms have in common, so choosing one more room can shorten
// the list. With no room chosen the list stays empty.
void RoomEditDlg::FillComponentList() {
    ListReset(kComponents);
    const std::vector<Room*> chosen = ChosenRooms();
    if (!chosen.empty()) {
        SetItemRedraw(kComponents, false);
        for (const std::string& name : RoomMgr::CommonComponents(chosen)) {
            ZASSERT(!name.empty());
            ListAddString(kComponents, name.c_str(), nullptr);
        }
        SetItemRedraw(kComponents, true);
        ListSetCurSel(kComponents, -1);
    }
    // Has to come last: UpdateButtons reads the row count of the component list to decide on the
    // component highlight buttons.
    UpdateButtons();
}

// Derives the button states from the two lists alone. Of 5 rooms, 0 chosen leaves choose-all on
// and the other buttons off, 3 chosen turns both choose buttons on, and 5 chosen turns choose-all
// off.
void RoomEditDlg::UpdateButtons() {
    EnableItem(kComponents, true);
    EnableItem(kChooseAll, true);
    const int32_t roomCount = ListGetCount(kRooms);
    ZASSERT(roomCount > 0);
    const int32_t chosen = ListGetSelCount(kRooms);
    if (chosen <= 0) {
        for (uint32_t id : {kProperties, kHighlightRooms, kUnhighlightRooms, kHighlightComponents,
                            kUnhighlightComponents, kChooseNone}) {
            EnableItem(id, false);
        }
        return;
    }
    for (uint32_t id : {kProperties, kHighlightRooms, kUnhighlightRooms, kChooseNone}) {
        EnableItem(id, true);
    }
    const bool allChosen = chosen == roomCount;
    // A disabled control that keeps the focus would leave the keyboard without a target, so the
    // focus moves before choose-all is disabled. Choose-none was enabled just above and can take
    // it.
    if (allChosen && ItemHasFocus(kChooseAll)) {
        FocusItem(kChooseNone);
    }
    EnableItem(kChooseAll, !allChosen);
    const bool hasComponents = ListGetCount(kComponents) > 0;
    EnableItem(kHighlightComponents, hasComponents);
    EnableItem(kUnhighlightComponents, hasComponents);
}

// Expects at least one chosen room, which holds because its buttons are disabled otherwise. The
// views are not redrawn here; the flag makes OK do that once for all changes.
void RoomEditDlg::HighlightRooms(bool on) {
    const std::vector<Room*> chosen = ChosenRooms();
    ZASSERT(!chosen.empty());
    for (Room* room : chosen) {
        GetRulesDialogHooks().HighlightObject(room, on);
    }
    redrawNeeded_ = true;
}

// Computes the shared components afresh from the chosen rooms instead of reading the list rows. A
// name that finds no component asserts and stops the loop, leaving the ones before it already
// changed.
void RoomEditDlg::HighlightComponents(bool on) {
    const std::vector<std::string> names = RoomMgr::CommonComponents(ChosenRooms());
    NetMgr* nets = CurrentNetMgr();
    for (const std::string& name : names) {
        DrawObj* component = nets != nullptr ? nets->FindComponent(name.c_str()) : nullptr;
        if (component == nullptr) {
            ZASSERT_FAILED();
            break;
        }
        GetRulesDialogHooks().HighlightObject(component, on);
    }
    redrawNeeded_ = true;
}

// Replaces the design's selection with the chosen rooms. When none is chosen it returns before the
// clearing step, so the selection in the design stays as it was.
void RoomEditDlg::SelectChosenRooms() {
    const std::vector<Room*> chosen = ChosenRooms();
    if (chosen.empty() || CurrentDesign == nullptr) {
        return;
    }
    DesignHooks& hooks = GetDesignHooks();
    Tool* selectTool = CurrentDesign->selectTool;
    hooks.ClearSelection(selectTool);
    for (Room* room : chosen) {
        // The room's own flag and the selection tool are both told, and the frame is updated once
        // after the loop, when the whole set is known.
        room->SetSelected(true);
        hooks.Select(selectTool, room);
    }
    hooks.UpdateSelectionFrame(selectTool);
}

// The choice is written to the design first, because FillRoomList restores it from there after the
// properties may have changed the rooms or their names.
void RoomEditDlg::ShowProperties() {
    SelectChosenRooms();
    const std::vector<Room*> chosen = ChosenRooms();
    // A vector of Room pointers does not convert to a vector of DrawObj pointers, so a new one is
    // built element by element from the range.
    GetRulesDialogHooks().RunSelectionProperties(
        std::vector<DrawObj*>(chosen.begin(), chosen.end()));
    FillRoomList();
    // Needed for the case where no room is selected, in which FillRoomList sets the buttons but
    // does not refresh the components.
    FillComponentList();
}

bool RoomEditDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case kRooms:
            if (code == plat::kNotifyListSelChange) {
                FillComponentList();
            }
            break;
        case kChooseAll:
            // Index -1 addresses all rows at once. The component list is refreshed by hand after
            // it, as in the choose-none case.
            ListSetSel(kRooms, true, -1);
            FillComponentList();
            break;
        case kChooseNone:
            ListSetSel(kRooms, false, -1);
            FillComponentList();
            break;
        case kHighlightRooms:
        case kUnhighlightRooms:
            HighlightRooms(id == kHighlightRooms);
            break;
        case kHighlightComponents:
        case kUnhighlightComponents:
            HighlightComponents(id == kHighlightComponents);
            break;
        case kProperties:
            ShowProperties();
            break;
        case plat::kIdOk:
            // The selection is written to the design before the redraw, so the views show it
            // together with the highlighting.
            SelectChosenRooms();
            if (redrawNeeded_) {
                GetDesignHooks().RedrawAllViews();
            }
            EndModal(1);
            break;
        default:
            // Cancel too: only OK closes the dialog.
            break;
    }
    return true;
}
