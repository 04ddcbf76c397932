// The keyboard mapping page: the group's entries, the keys bound to the chosen one, the typed
// keystroke with what it is bound to now, and the buttons that change the key table.
#define ZASSERT_SOURCE "cmn/KeybdPg"

#include "cmn/optiondialogs/KeybdPg.h"

#include <vector>

#include "cmn/attributes/AttrReg.h"
#include "cmn/dialogs/AFileDialog.h"
#include "cmn/events/EventRecordMgr.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/KeybdMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelSList.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/Message.h"

// Connects the page's controls to the global key table. group_ and selected_ name the chosen
// entry, typedKey_ and typedState_ the keystroke waiting to be assigned; Assign joins the two
// pairs into a binding. Key messages reach TakeKeystroke through OnControlMessage, and list and
// button commands arrive through OnControlCommand. After a change to the table the key list is
// read back from the manager, so the page keeps no bindings of its own. The table is saved when
// the page is destroyed.
KeyboardMappingPage* CurrentKeyboardPage = nullptr;

namespace {

// The group labels of groups 1, 2 and 3.
constexpr uint32_t kGroupLabels[] = {2295, 2296, 2297};
constexpr uint32_t kKeyFileTitle = 19069;
constexpr int32_t kListExtent = 500;
constexpr int32_t kKeyFileShown = 260;

KeybdMgr* Keys() {
    ZASSERT(TheKeybdMgr != nullptr);
    return TheKeybdMgr;
}

}  // namespace

KeyboardMappingPage::KeyboardMappingPage(MorvelPropertySheet* sheet) : MorvelPropertyPage(sheet) {
    ZASSERT(sheet != nullptr);
    CurrentKeyboardPage = this;
}

KeyboardMappingPage::~KeyboardMappingPage() {
    // Tested directly and not through Keys(), which asserts, so the page may outlive the key
    // manager.
    if (TheKeybdMgr != nullptr) {
        TheKeybdMgr->Save();
    }
    // A page made later has already put itself here; only the page still registered may clear the
    // pointer.
    if (CurrentKeyboardPage == this) {
        CurrentKeyboardPage = nullptr;
    }
}

void KeyboardMappingPage::FillEntryList() {
    ListReset(kEntryList);
    KeybdMgr* keys = Keys();
    if (group_ == KeybdMgr::kMacro) {
        if (TheEventRecorder != nullptr) {
            for (const std::string& name : TheEventRecorder->RecordedMacroNames()) {
                ListAddString(kEntryList, name.c_str(), nullptr);
            }
        }
    } else if (keys != nullptr) {
        // The row number doubles as the command index that RefreshKeyList and Assign pass to the
        // manager, so the list has to keep the order in which the rows are added.
        for (int32_t i = 0; i < keys->GroupCount(group_); ++i) {
            ListAddString(kEntryList, LoadResString(keys->CommandNameId(group_, i)).c_str(),
                          nullptr);
        }
    }
    ListSetHorizontalExtent(kEntryList, kListExtent);
}

// Runs for each showing and again from ShowGroup, so it must be able to rebuild the controls from
// group_ and selected_ at any time.
bool KeyboardMappingPage::OnInitPage() {
    KeybdMgr* keys = Keys();
    std::string keyFile = keys != nullptr ? keys->KeyFileName() : std::string();
    if (keyFile.size() > static_cast<size_t>(kKeyFileShown)) {
        keyFile.resize(kKeyFileShown);
    }
    SetItemText(kKeyFileName, keyFile.c_str());
    // group_ must lie between 1 and 3, as it indexes the label table and offsets the radio id.
    // Group 2, for example, checks 1246 + 1 = 1247 and shows label 2296.
    CheckRadioButton(kGroup1Radio + static_cast<uint32_t>(group_ - 1), kGroup1Radio, kMacroRadio);
    SetItemTextById(kGroupLabel, kGroupLabels[group_ - 1]);
    FillEntryList();
    // An empty list has no row 0 to select, so this step is skipped for it.
    if (selected_ < ListGetCount(kEntryList)) {
        ListSetCurSel(kEntryList, selected_);
        RefreshKeyList();
    }
    EnableItem(kAssign, false);
    EnableItem(kRemove, false);
    ClearKeystroke();
    if (keys != nullptr && !keys->MacrosSupported()) {
        EnableItem(kMacroRadio, false);
        ShowItem(kMacroRadio, false);
    }
    subclassed_ = true;
    return true;
}

bool KeyboardMappingPage::OnLeavePage() {
    // The key edit types as an edit again.
    subclassed_ = false;
    return true;
}

std::string KeyboardMappingPage::SelectedMacroName() const {
    std::string name;
    ListGetTextString(kEntryList, selected_, name);
    return name;
}

void KeyboardMappingPage::RefreshKeyList() {
    ListReset(kKeyList);
    KeybdMgr* keys = Keys();
    if (keys != nullptr) {
        MorvelSList names;
        if (group_ == KeybdMgr::kMacro) {
            keys->ListKeysBoundToMacro(SelectedMacroName(), names);
        } else {
            keys->ListKeysBoundTo(group_, selected_, names);
        }
        ListAddStrings(kKeyList, names);
        // The names are released here, after the list box has been filled from them.
        FreeItems(names);
    }
    // Refilling the list drops its selection, so there is no key to remove until one is clicked
    // again.
    EnableItem(kRemove, false);
}

// Forgets the pending keystroke and disables Assign with it, so that button is enabled only while
// a keystroke has been taken.
void KeyboardMappingPage::ClearKeystroke() {
    typedKey_ = 0;
    typedState_ = 0;
    SetItemText(kKeyEdit, "");
    ShowItem(kBoundLabel, false);
    ShowItem(kBoundText, false);
    EnableItem(kAssign, false);
}

void KeyboardMappingPage::TakeKeystroke(int32_t key, int32_t state) {
    std::string name;
    // A key that has no name leaves the edit and the earlier pending keystroke as they were.
    if (!KeybdMgr::FormatKeyNameText(key, state, name)) {
        return;
    }
    SetItemText(kKeyEdit, name.c_str());
    typedKey_ = key;
    typedState_ = state;
    EnableItem(kAssign, true);
    const KeybdMgr* keys = Keys();
    const std::string bound = keys != nullptr ? keys->BindingNameText(key, state) : std::string();
    if (!bound.empty()) {
        SetItemText(kBoundText, bound.c_str());
    }
    ShowItem(kBoundLabel, !bound.empty());
    ShowItem(kBoundText, !bound.empty());
}

bool KeyboardMappingPage::OnControlMessage(uint32_t controlId, const plat::Message& message) {
    if (controlId != kKeyEdit || !subclassed_) {
        return false;
    }
    if (message.id == plat::kMsgKeyDown) {
        // The message carries just the key, in its low 16 bits; the modifiers are read from the
        // keyboard as the key goes down.
        const KeyInfo held{0, KeyInfo::ReadModifiers(), 0, 0};
        TakeKeystroke(static_cast<int32_t>(message.first & 0xFFFF), KeybdMgr::ModifierState(held));
        return true;
    }
    // The edit's own typing never sees the keys.
    return message.id == plat::kMsgKeyUp || message.id == plat::kMsgChar;
}

void KeyboardMappingPage::ShowGroup(int32_t group) {
    group_ = group;
    // An index of the old group means nothing in the new one. Both members must be set before
    // OnInitPage, which fills the controls from them.
    selected_ = 0;
    OnInitPage();
}

void KeyboardMappingPage::Assign() {
    KeybdMgr* keys = Keys();
    if (keys == nullptr) {
        return;
    }
    // Macros are bound by name, the commands of the other groups by index. The count check keeps
    // an empty group, where selected_ is still 0, from binding an entry that does not exist.
    if (group_ == KeybdMgr::kMacro) {
        keys->AssignByName(typedKey_, typedState_, KeybdMgr::kMacro, SelectedMacroName());
    } else if (selected_ < keys->GroupCount(group_)) {
        keys->SetEntry(typedKey_, typedState_, group_, selected_);
    }
    RefreshKeyList();
    ClearKeystroke();
}

void KeyboardMappingPage::RemoveSelectedKey() {
    KeybdMgr* keys = Keys();
    const int32_t index = ListGetCurSel(kKeyList);
    std::string name;
    int32_t key = 0;
    int32_t state = 0;
    if (keys == nullptr || index < 0 || !ListGetTextString(kKeyList, index, name)) {
        return;
    }
    // The list holds display names only, so the key and state are recovered from the text. This
    // relies on ParseKeyNameText reading back what the manager wrote; a name it refuses leaves the
    // table unchanged.
    if (!KeybdMgr::ParseKeyNameText(name, key, state)) {
        ZASSERT_FAILED();
        return;
    }
    keys->ClearEntry(key, state);
    RefreshKeyList();
    ClearKeystroke();
}

void KeyboardMappingPage::ResetAll() {
    KeybdMgr* keys = Keys();
    if (keys == nullptr || WarningBox(kButtonsYesNo, kAskResetAll) != kAnswerOkYes) {
        return;
    }
    // Clearing must come first, or it would wipe the defaults the main frame sets. Without a main
    // frame no defaults are put back.
    keys->ClearAll();
    if (TheMainFrame != nullptr) {
        TheMainFrame->SetDefaultKeys();
    }
    RefreshKeyList();
}

void KeyboardMappingPage::ChooseKeyFile() {
    KeybdMgr* keys = Keys();
    if (keys == nullptr) {
        return;
    }
    AFileDialog dialog(true, "key", keys->KeyFileName(), AFileDialog::kHideReadOnly,
                       "Key Files (*.key)|*.key|All Files (*.*)|*.*||", kKeyFileTitle);
    if (dialog.DoModal() == 1) {
        const std::string path = dialog.GetPathName();
        // Existence is tested before the load. The load is attempted either way and the path
        // shown; a missing file merely adds a message afterwards.
        const bool exists = EventRecordMgr::FileExists(path);
        keys->LoadKeyDefinitionFile(path);
        SetItemText(kKeyFileName, path.c_str());
        if (!exists) {
            InfoBox(kButtonsOk, kNoKeyFile, nullptr, path.c_str());
        }
    }
    RefreshKeyList();
    ClearKeystroke();
}

bool KeyboardMappingPage::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case kEntryList:
            if (code == plat::kNotifyListSelChange) {
                const int32_t index = ListGetCurSel(kEntryList);
                // No selection (a negative index) and rows above kMaxIndex both fall back to entry
                // 0, so selected_ never holds an index beyond the manager's limit.
                selected_ = static_cast<uint8_t>(index >= 0 && index <= KeybdMgr::kMaxIndex
                                                     ? index
                                                     : 0);
                RefreshKeyList();
                ClearKeystroke();
            }
            return true;
        case kKeyList:
            if (code == plat::kNotifyListSelChange) {
                EnableItem(kRemove, true);
            }
            return true;
        case kAssign:
            Assign();
            return true;
        case kRemove:
            RemoveSelectedKey();
            return true;
        case kResetAll:
            ResetAll();
            return true;
        case kKeyFileButton:
            ChooseKeyFile();
            return true;
        case kGroup1Radio:
        case kGroup2Radio:
            // Clicking the radio of the group already shown does nothing, which keeps the selected
            // entry and the pending keystroke.
            if (const int32_t group = id == kGroup1Radio ? 1 : 2; group != group_) {
                ShowGroup(group);
            }
            return true;
        case kMacroRadio:
            if (group_ != KeybdMgr::kMacro && TheKeybdMgr != nullptr &&
                TheKeybdMgr->MacrosSupported()) {
                ShowGroup(KeybdMgr::kMacro);
            }
            return true;
        default:
            return MorvelPropertyPage::OnControlCommand(id, code, extra);
    }
}
