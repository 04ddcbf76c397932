// The room properties dialog.
#include "cmn/rulesdialogs/RoomPropertiesDlg.h"

#include <memory>

#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/rooms/Room.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/database/Design.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/rulesdialogs/RuleOwners.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Component names are cut to this many chars before they are compared with the room's members, so
// both the test and the list use the short form.
constexpr size_t kMaxRefDes = 30;

// Indexed by fill pattern minus 1, so the order must follow the pattern values 1 to 3.
constexpr uint32_t kFillRadios[] = {RoomPropertiesDlg::kFillClear, RoomPropertiesDlg::kFillSolid,
                                    RoomPropertiesDlg::kFillHatched};
// Indexed by placement side minus 1. Unlike the fill buttons, these ids are not consecutive.
constexpr uint32_t kSideRadios[] = {RoomPropertiesDlg::kSideTop, RoomPropertiesDlg::kSideBottom,
                                    RoomPropertiesDlg::kSideEither};
// The controls that are switched off together when the member lists do not apply: in default mode,
// without a room, or when several rooms have differing members.
constexpr uint32_t kMemberArea[] = {RoomPropertiesDlg::kMembers,      RoomPropertiesDlg::kAvailable,
                                    RoomPropertiesDlg::kMemberLabel,  RoomPropertiesDlg::kAddButton,
                                    RoomPropertiesDlg::kAvailableLabel,
                                    RoomPropertiesDlg::kMemberGroup};

// A coordinate that differs between several rooms is shown as an empty field.
std::string CoordinateText(int32_t value) {
    // The value -1 stands for a mixed coordinate and gives an empty string; any other value, 0
    // included, is written in the display unit.
    return value == -1 ? std::string() : UnitsToCString(value, kUnitDisplay, false);
}

}  // namespace

// Keeps the pointer without taking ownership, so the room must outlive the dialog.
RoomPropertiesDlg::RoomPropertiesDlg(Room* room, plat::Window* parent, bool multiMode,
                                     uint32_t templateId)
    : ADialog(templateId, parent), room_(room), multiMode_(multiMode) {
    ZASSERT(room != nullptr);
}

// Lists the design's components that the room does not contain, leaving out those with an empty
// name. Without a net manager or a room the list is just emptied.
void RoomPropertiesDlg::CollectAvailable() {
    available_.clear();
    NetMgr* nets = CurrentNetMgr();
    if (nets == nullptr || room_ == nullptr) {
        return;
    }
    // The net manager holds the position of this walk, so nothing in the loop may start another
    // one over the components.
    for (DrawObj* component = nets->FirstComponent(); component != nullptr;
         component = nets->NextComponent()) {
        const std::string refDes = component->GetNameString().substr(0, kMaxRefDes);
        if (!refDes.empty() && !room_->ContainsComponent(refDes)) {
            available_.push_back(refDes);
        }
    }
}

// Fills the controls for the mode first, then applies the viewer's restrictions. The order
// matters, because EnableControls shows and enables controls by mode and would undo restrictions
// set before it.
bool RoomPropertiesDlg::OnInitControls() {
    BeginWaitCursor();
    CollectAvailable();
    if (multiMode_) {
        const std::string name = room_ != nullptr ? room_->GetNameString() : std::string();
        SetItemText(kName, name.c_str());
        // An empty name leaves the field disabled, since there is then no single name to show.
        EnableItem(kName, !name.empty());
        // Rooms with differing members have no common list to show, so both lists stay empty and
        // UpdateMemberArea disables them.
        if (room_ != nullptr && !room_->HasMixedMembers()) {
            MakeListNaturalSorted(kMembers);
            MakeListNaturalSorted(kAvailable);
            for (const std::string& member : room_->GetComponents()) {
                ListAddString(kMembers, member.c_str(), nullptr);
            }
            for (const std::string& other : available_) {
                ListAddString(kAvailable, other.c_str(), nullptr);
            }
        }
    } else {
        SetTitle(LoadResString(kDefaultTitle).c_str());
        MakeComboNaturalSorted(kNameBox);
        ComboLimitText(kNameBox, Room::kMaxName);
        SetItemRedraw(kNameBox, false);
        if (CurrentDesign != nullptr && CurrentDesign->roomMgr != nullptr) {
            for (const std::string& name : CurrentDesign->roomMgr->GetRoomNames()) {
                ComboAddString(kNameBox, name.c_str(), nullptr);
            }
        }
        SetItemRedraw(kNameBox, true);
    }
    ShowSettings();
    EnableControls();
    EndWaitCursor();
    // The viewer only shows the room.
    ShowCloseButtonOnly();
    for (uint32_t id : {kRemove, kAdd, kSelectByAttr}) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    SetItemTextById(kRules, kRulesButtonText);
    // Read-only fields still let the user select and copy their text, which disabling would
    // prevent.
    for (uint32_t id : {kLowX, kLowY, kHighX, kHighY, kName}) {
        EditSetReadOnly(id, true);
    }
    for (uint32_t id : kFillRadios) {
        EnableItem(id, false);
    }
    for (uint32_t id : kSideRadios) {
        EnableItem(id, false);
    }
    EnableItem(kFixed, false);
    ShowItem(kFixed, false);
    return true;
}

// Copies the room's settings to the controls. Default mode returns at once and leaves these
// controls as the template has them.
void RoomPropertiesDlg::ShowSettings() {
    if (!multiMode_ || room_ == nullptr) {
        return;
    }
    const int32_t fill = room_->GetFillPattern();
    // Pattern 2 checks kFillRadios[1], the solid button. A value outside 1 to 3 checks none, and
    // the test also keeps the index inside the array.
    if (fill >= 1 && fill <= 3) {
        CheckRadioButton(kFillRadios[fill - 1], kFillClear, kFillHatched);
    }
    const int32_t side = room_->GetPlacementSide();
    if (side >= 1 && side <= 3) {
        // Set one by one because the range from kSideTop to kSideEither, 1013 to 1021, also holds
        // the ids of the fixed box, the member group and the coordinate fields, which a radio
        // range call would take in.
        CheckButton(kSideRadios[side - 1], true);
    }
    AppPoint low;
    AppPoint high;
    room_->GetLowCorner(low);
    room_->GetHighCorner(high);
    SetItemText(kLowX, CoordinateText(low.x).c_str());
    SetItemText(kLowY, CoordinateText(low.y).c_str());
    SetItemText(kHighX, CoordinateText(high.x).c_str());
    SetItemText(kHighY, CoordinateText(high.y).c_str());
}

// The name field and the name box are alternatives, and the mode decides which one is visible. The
// rules button is enabled in both modes.
void RoomPropertiesDlg::EnableControls() {
    ShowItem(kName, multiMode_);
    ShowItem(kNameBox, !multiMode_);
    if (multiMode_) {
        UpdateMemberArea();
    } else {
        for (uint32_t id : kMemberArea) {
            EnableItem(id, false);
        }
    }
    EnableItem(kRules, true);
}

void RoomPropertiesDlg::UpdateMemberArea() {
    if (room_ == nullptr || room_->HasMixedMembers()) {
        for (uint32_t id : kMemberArea) {
            EnableItem(id, false);
        }
        return;
    }
    EnableItem(kMembers, true);
    EnableItem(kAvailable, true);
    if (!available_.empty() && !ListHasSelection(kAvailable)) {
        EnableItem(kAddButton, false);
    }
}

// Edits a clone of the rules, so cancelling the sheet leaves the room untouched; the clone is
// freed on each way out. The caller must have checked that there is a room.
void RoomPropertiesDlg::ShowRules() {
    const std::string title = LoadResString(kRulesTitle);
    ZASSERT(!title.empty());
    std::unique_ptr<AttrMgr> copy(room_->GetRules().Clone());
    if (copy == nullptr) {
        return;
    }
    AttrPageOptions options;
    options.groupEdit = 1;
    if (ADialog::IsConfirmed(copy->RunPropertySheet(this, title.c_str(), options))) {
        // The old rules go before the edited ones are copied in, so a rule deleted in the sheet
        // does not linger in the room.
        room_->GetRules().Clear(true);
        copy->CopyTo(room_->GetRules());
    }
}

bool RoomPropertiesDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case plat::kIdOk:
        case plat::kIdCancel:
            // OK and Cancel both end with 0, so the caller cannot tell them apart. Rule changes
            // confirmed in the rules sheet are already in the room by then.
            EndModal(0);
            return true;
        case kRules:
            if (room_ != nullptr) {
                ShowRules();
            }
            return true;
        case kMembers:
        case kAvailable:
            // The member area is refreshed only in multi mode; in default mode it was disabled at
            // the start and must stay so.
            if (code == plat::kNotifyListSelChange && multiMode_) {
                UpdateMemberArea();
            }
            return true;
        default:
            return false;
    }
}
