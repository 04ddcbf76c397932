// The bus dialog: the label switch, the bus net's name, its member nets and their sheets, and
// the style of the name text, all shown read-only.
#define ZASSERT_SOURCE "Sch/ModifyBusDlg"
#include "Sch/dialogs/ModifyBusDlg.h"

#include <optional>
#include <string>

#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Wire.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/document/SchDesign.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/dialogs/TitleTipListBox.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/CurText.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Fills a dialog that shows one bus for reading only. The bus's net name leads to its bus net, the
// member ids of that lead to the nets, and the layers of their objects lead to the sheet names.
// OnInitControls tests the bus pointer once, and ShowMembers and ShowTextStyle rely on that test.
// Both ways of closing return the same result, so the caller sees no change to apply.
constexpr uint32_t kNameTip = 4021;
constexpr uint32_t kNoStyleName = 2895;
constexpr size_t kListedNameLength = 31;
constexpr size_t kStyleNameLength = 29;

// Adds the text unless the list holds it already.
void AddOnce(DialogItemHelpers& dialog, uint32_t listId, const std::string& text) {
    // The call needs a place for the position, but only its yes or no is used. The search starts
    // at -1 to cover the whole list.
    int32_t found = -1;
    if (!dialog.ListFindExact(listId, -1, text.c_str(), &found)) {
        dialog.ListAddString(listId, text.c_str(), nullptr);
    }
}

// Any missing link, whether design, sheet manager or sheet, gives an empty name instead of a
// failure.
std::string SheetNameOf(int32_t number) {
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    Sheet* sheet = sheets != nullptr ? sheets->GetSheet(number) : nullptr;
    return sheet != nullptr ? std::string(sheet->NameText()).substr(0, kListedNameLength)
                            : std::string();
}

}  // namespace

ModifyBusDlg::ModifyBusDlg(Wire* bus, plat::Window* parent)
    : ADialog(kTemplateId, parent), bus_(bus) {
    ZASSERT(bus != nullptr);
}

void ModifyBusDlg::ShowMembers() {
    const std::optional<std::string> name = bus_->GetNetNameString();
    SetItemText(kName, name.value_or("").c_str());
    SchNetMgr* mgr = CurrentSchNetMgr();
    // A bus without a name, or no net manager, counts as no bus net. Past the return below, mgr is
    // therefore known to be non-null and the loop uses it untested.
    BusNet* busNet = mgr != nullptr && name ? mgr->FindBusNetByName(name->c_str()) : nullptr;
    if (busNet == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    ListReset(kNets);
    for (const int32_t id : busNet->MemberNetIds()) {
        Net* net = mgr->GetNet(id);
        // A member id without a net is reported and skipped, and the other members are still
        // listed.
        if (net == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        // Cut and put in upper case before AddOnce, so that it compares the same text the list
        // shows.
        std::string listed = net->GetNameString().substr(0, kListedNameLength);
        StrToUpper(listed.data());
        AddOnce(*this, kNets, listed);
        for (DrawObj* member = net->FirstObject(); member != nullptr;
             member = net->NextObject()) {
            // The sheets are those of the member nets' objects, not of the bus itself. Five
            // objects on one sheet give a single row.
            AddOnce(*this, kSheets, SheetNameOf(member->GetLayer()));
        }
    }
}

void ModifyBusDlg::ShowTextStyle() {
    const MorvelText* text = bus_->GetLabel();
    const TextStyle* style = text != nullptr ? text->GetTextStyle() : nullptr;
    std::string name = style != nullptr ? style->GetNameString() : std::string();
    // No label, no style and a style without a name all end here and show the same replacement
    // text.
    if (name.empty()) {
        name = LoadResString(kNoStyleName);
        ZASSERT(!name.empty());
    }
    SetItemText(kTextStyleName, name.substr(0, kStyleNameLength).c_str());
}

bool ModifyBusDlg::OnInitControls() {
    // Has to come first, since everything below uses the bus without another test.
    if (bus_ == nullptr) {
        return true;
    }
    TitleTipListBox::Attach(*this, kNets);
    TitleTipListBox::Attach(*this, kSheets);
    AddToolTip(kName, kNameTip);
    EditLimitText(kName, kNameLimit);
    const uint8_t shown = bus_->GetLabelShown();
    // The button has three states: 0 and 1 pass unchanged, and a larger value such as 7 becomes 2,
    // the undecided state.
    SetButtonState(kLabelShown, shown <= 1 ? shown : 2);
    // A negative index means the bus has no net, so there is no name to look up and both lists
    // stay empty.
    if (bus_->GetNetIndex() < 0) {
        EnableItem(kName, false);
    } else {
        ShowMembers();
    }
    ShowTextStyle();
    // The viewer only shows the bus.
    ShowCloseButtonOnly();
    ShowItem(kTextStyleButton, false);
    EnableItem(kLabelShown, false);
    // Read-only instead of disabled, so a name that is shown can still be selected and copied.
    EditSetReadOnly(kName, true);
    return true;
}

bool ModifyBusDlg::OnControlCommand(uint32_t id, int32_t, int64_t) {
    switch (id) {
        case plat::kIdOk:
        case plat::kIdCancel: EndModal(0); return true;
        case kTextStyleButton:
            RunCurTextDlgOnStyle(GetItemText(kTextStyleName), this);
            return true;
        default: return false;
    }
}
