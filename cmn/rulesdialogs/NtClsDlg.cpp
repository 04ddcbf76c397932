// The net class dialog.
#include "cmn/rulesdialogs/NtClsDlg.h"

#include <algorithm>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/dialogs/TitleTipListBox.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/rulesdialogs/RuleOwners.h"
#include "cmn/rulesdialogs/RulesDialogHooks.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Longest net or class name, in chars, that the lists show and the name field accepts. ChosenClass
// refuses a longer row text, so the class list must be filled with this same limit.
constexpr int32_t kMaxName = 30;
constexpr size_t kMaxHighlightName = 128;
constexpr size_t kMaxRuleName = 20;
constexpr size_t kMaxRuleValue = 128;

// Keeps at most the first length chars and returns shorter text unchanged: a 35-char name cut at
// 30 loses its last 5, and an empty name stays empty. The count is in chars of the std::string,
// not in letters of a multi-byte encoding.
std::string Cut(const std::string& text, size_t length) {
    return text.substr(0, length);
}

// Whether the change manager also files the change in the net manager's undo history.
bool UndoRecording() {
    // With no net manager there is no history to write to, so the answer is false and the change
    // is recorded without undo.
    NetMgr* nets = CurrentNetMgr();
    return nets != nullptr && nets->GetUndoMgr().IsGroupOpen();
}

// Null when no design is open or the design has no change manager. Callers test for that and skip
// the recording, while the attribute change itself still takes place.
EcoMgr* ChangeMgr() {
    return CurrentDesign != nullptr ? CurrentDesign->ecoMgr : nullptr;
}

}  // namespace

// A template id of 0 falls back to kTemplateId, so a derived dialog passes its own id only when
// its layout differs.
NetClassDlg::NetClassDlg(plat::Window* parent, int32_t showSelect, uint32_t templateId)
    : ADialog(templateId != 0 ? templateId : kTemplateId, parent), showSelect_(showSelect) {}

// These controls are disabled and hidden at start, and UpdateControls disables them again when no
// class is left. An override for another template has to return ids that exist there.
std::vector<uint32_t> NetClassDlg::InertControls() const {
    return {4729, kNameEdit, 1178, 1180, 1184, 1181, 1179, 1183, 1746, 1747};
}

// Fills the lists in dependency order: the class names first, then UpdateControls, which picks row
// 0 when nothing is chosen, and only then the nets and rules, which read the chosen class. Calling
// the fill methods before a class is chosen would leave both lists empty.
bool NetClassDlg::OnInitControls() {
    for (uint32_t id : {kClassList, kClassNets, kFreeNets}) {
        TitleTipListBox::Attach(*this, id);
    }
    MakeListNaturalSorted(kFreeNets);
    MakeListNaturalSorted(kClassNets);
    EditLimitText(kNameEdit, kMaxName);
    FillUnassigned();
    ListReset(kClassList);
    for (NetClass* netClass : CurrentNetClasses()) {
        ListAddString(kClassList, Cut(netClass->GetNameString(), kMaxName).c_str(), nullptr);
    }
    UpdateControls(0);
    FillClassNets();
    FillClassRules();
    FillLayerRulesList();
    // Run a second time because the net and rule lists have been filled since the first call, and
    // their selections have to be brought in line with the buttons.
    UpdateControls(0);
    if (showSelect_ == 0) {
        ShowItem(kSelect, false);
    }
    // Comes after the UpdateControls calls so that the hidden state is the last word on these
    // controls.
    for (uint32_t id : InertControls()) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    return true;
}

// A class index of 0 marks a net that belongs to no class. The cut names are kept in unassigned_
// as well as in the list, so GetUnassignedNames can be read without touching the controls.
void NetClassDlg::FillUnassigned() {
    unassigned_.clear();
    for (Net* net : CurrentNets()) {
        if (net->GetClassIndex() == 0) {
            unassigned_.push_back(Cut(net->GetNameString(), kMaxName));
        }
    }
    ListReset(kFreeNets);
    for (const std::string& name : unassigned_) {
        ListAddString(kFreeNets, name.c_str(), nullptr);
    }
}

// The list holds only text, so the class is found again by name on each call, and no pointer is
// kept that could outlive its class. Null means no chosen row, no class manager, or a row text
// that is empty or longer than kMaxName.
NetClass* NetClassDlg::ChosenClass() const {
    int32_t index = -1;
    // The caret can rest on a row that is not selected, so both are tested before the row counts
    // as chosen.
    if (!ListGetCaret(kClassList, &index) || !ListIsSelected(kClassList, index)) {
        return nullptr;
    }
    std::string name;
    NetClassMgr* mgr = CurrentNetClassMgr();
    if (mgr == nullptr || !ListGetTextString(kClassList, index, name) || name.empty() ||
        name.size() > static_cast<size_t>(kMaxName)) {
        return nullptr;
    }
    NetClass* netClass = mgr->FindClass(name);
    ZASSERT(netClass != nullptr);
    return netClass;
}

// Turns the net indexes stored in the class into net pointers, in the class's order. An index that
// finds no net asserts and is left out, so the result can be shorter than the class's own list but
// holds no null.
std::vector<Net*> NetClassDlg::NetsOf(const NetClass& netClass) const {
    std::vector<Net*> nets;
    NetMgr* mgr = CurrentNetMgr();
    for (int16_t index : netClass.GetNets()) {
        Net* net = mgr != nullptr ? mgr->GetNet(index) : nullptr;
        ZASSERT(net != nullptr);
        if (net != nullptr) {
            nets.push_back(net);
        }
    }
    return nets;
}

void NetClassDlg::FillClassNets() {
    ListReset(kClassNets);
    if (NetClass* netClass = ChosenClass()) {
        for (Net* net : NetsOf(*netClass)) {
            ListAddString(kClassNets, Cut(net->GetNameString(), kMaxName).c_str(), nullptr);
        }
    }
}

// Writes one row per attribute as name=value, the name cut to 20 chars and the value to 128, so an
// attribute with an empty value appears as its name followed by a bare equals sign. Must be called
// again after an attribute is added or removed, since the rows are plain text.
void NetClassDlg::FillClassRules() {
    ListReset(kRulesList);
    NetClass* netClass = ChosenClass();
    if (netClass == nullptr) {
        return;
    }
    AttrMgr& rules = netClass->GetAttrs();
    // First and Next keep their position inside the attribute manager, so the loop body must not
    // start another walk over the same manager.
    for (const Attr* rule = rules.First(); rule != nullptr; rule = rules.Next()) {
        const std::string line =
            Cut(rule->GetName(), kMaxRuleName) + "=" + Cut(rule->GetValue(), kMaxRuleValue);
        ListAddString(kRulesList, line.c_str(), nullptr);
    }
}

// The mark counts by its presence alone; its value is not read. TogglePairMark relies on this when
// it adds the mark with an empty value.
bool NetClassDlg::HasPairMark(NetClass& netClass) const {
    return netClass.GetAttrs().FindByName(LoadResString(kPairMarkName).c_str()) != nullptr;
}

// Fails when the attribute is missing or its text does not parse in the configured display unit.
// The parsed number is thrown away, as only the success of the conversion matters here.
bool NetClassDlg::IsMarkLengthValid(NetClass& netClass) {
    const Attr* length = netClass.GetAttrs().FindByName(LoadResString(kPairLengthName).c_str());
    int32_t units = 0;
    return length != nullptr &&
           TextToUnits(length->GetValue().c_str(), &units, ConfiguredDisplayUnit());
}

// Brings selections and button states in line after a change. The id names the list the user just
// touched, so that the selections competing with it are dropped; 0 means no particular list and
// leaves them for the final block to settle.
void NetClassDlg::UpdateControls(uint32_t changedId) {
    if (changedId == kClassList) {
        ListSetSel(kFreeNets, false, -1);
        ListSetSel(kClassNets, false, -1);
    } else if (changedId == kFreeNets) {
        ListSetSel(kClassNets, false, -1);
    } else if (changedId == kClassNets) {
        ListSetSel(kFreeNets, false, -1);
    }
    if (!IsBoardDialog()) {
        CheckButton(kPairMark, false);
    }
    const bool hasClasses = !CurrentNetClasses().empty();
    // Falls back to the first row so that a class stays chosen whenever there is one. ChosenClass
    // is asked again below because this call may have changed its answer.
    if (ChosenClass() == nullptr || !hasClasses) {
        ListSetCurSel(kClassList, 0);
    }
    NetClass* chosen = hasClasses ? ChosenClass() : nullptr;
    if (chosen == nullptr) {
        for (uint32_t id : {kClassList, kClassNets, kRulesList}) {
            ListReset(id);
        }
        for (uint32_t id : {kHighlight, kUnhighlight, kSelect, kPairMark}) {
            EnableItem(id, false);
        }
        for (uint32_t id : InertControls()) {
            EnableItem(id, false);
        }
        SetItemText(kNameEdit, "");
        FocusItem(kNameEdit);
    } else {
        for (uint32_t id : {kHighlight, kUnhighlight, kFreeNets}) {
            EnableItem(id, true);
        }
        if (!IsBoardDialog()) {
            EnableItem(kPairMark, true);
            CheckButton(kPairMark, HasPairMark(*chosen));
        }
        // The selection tool is current and in the middle of no operation.
        const bool selecting = CurrentDesign != nullptr &&
                               CurrentDesign->GetCurrentTool() != nullptr &&
                               CurrentDesign->GetCurrentTool() == CurrentDesign->selectTool &&
                               !CurrentDesign->IsCurrentToolActive();
        EnableItem(kSelect, selecting);
    }
    ListSetCurSel(kRulesList, -1);
    // The two net lists may not both hold a selection. If they do at this point, the nets of the
    // class win and the free nets are cleared.
    if (ListHasSelection(kClassNets)) {
        ListSetSel(kFreeNets, false, -1);
    } else if (ListHasSelection(kFreeNets)) {
        ListSetSel(kClassNets, false, -1);
    } else {
        ListSetSel(kFreeNets, false, -1);
    }
}

// UpdateControls goes first, since it may move the choice to row 0 and the three fills then read
// whichever class is chosen.
void NetClassDlg::OnClassChanged() {
    UpdateControls(kClassList);
    FillClassNets();
    FillClassRules();
    FillLayerRulesList();
}

// Works from the caret row without requiring it to be selected, unlike ChosenClass. The hook is
// called once per net with the same on flag, so one routine serves both buttons.
void NetClassDlg::Highlight(bool on) {
    int32_t index = -1;
    std::string name;
    if (!ListGetCaret(kClassList, &index) || !ListGetTextString(kClassList, index, name) ||
        name.empty() || name.size() > kMaxHighlightName) {
        return;
    }
    NetClassMgr* mgr = CurrentNetClassMgr();
    NetClass* netClass = mgr != nullptr ? mgr->FindClass(name) : nullptr;
    if (netClass == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    for (Net* net : NetsOf(*netClass)) {
        GetRulesDialogHooks().HighlightNet(net, on);
    }
}

void NetClassDlg::SelectClassNets() {
    if (NetClass* netClass = ChosenClass()) {
        GetRulesDialogHooks().SelectNets(NetsOf(*netClass));
    }
    UpdateControls(0);
}

// Does nothing when the class has no mark, so it can be called without a check. Only the mark
// goes; the length attribute stays, and marking the class again picks up its old value.
void NetClassDlg::RemovePairMark(NetClass& netClass) {
    const std::string name = LoadResString(kPairMarkName);
    Attr* mark = netClass.GetAttrs().FindByName(name.c_str());
    if (mark == nullptr) {
        return;
    }
    // Remove detaches the attribute and hands it to the caller, who frees it. The record that
    // follows therefore uses the name held in the local string and not the deleted attribute.
    delete netClass.GetAttrs().Remove(mark);
    if (EcoMgr* eco = ChangeMgr()) {
        eco->RecordNetClassAttrDelete(netClass.GetNameString().c_str(), name.c_str(),
                                      UndoRecording());
    }
}

// Changes the class at once, without waiting for OK. The check box is set here to match the new
// state, and the rule list is rebuilt at the end because the attributes have changed.
void NetClassDlg::TogglePairMark() {
    NetClass* netClass = ChosenClass();
    if (netClass == nullptr) {
        return;
    }
    if (HasPairMark(*netClass)) {
        CheckButton(kPairMark, false);
        RemovePairMark(*netClass);
    } else {
        CheckButton(kPairMark, true);
        for (uint32_t nameId : {kPairMarkName, kPairLengthName}) {
            const std::string name = LoadResString(nameId);
            // Only the length can already exist, as the mark was just found missing. An existing
            // length is kept, so its value is not overwritten with an empty one and no second
            // attribute of that name is added.
            if (nameId == kPairLengthName &&
                netClass->GetAttrs().FindByName(name.c_str()) != nullptr) {
                continue;
            }
            auto* attr = new Attr();
            attr->AssignName(name.c_str());
            attr->SetValue("");
            netClass->GetAttrs().Add(attr);
            if (EcoMgr* eco = ChangeMgr()) {
                eco->RecordNetClassAttrAdd(netClass->GetNameString().c_str(), attr,
                                           UndoRecording());
            }
        }
    }
    FillClassRules();
}

// Serves OK and Cancel alike: the edits are already in the classes, so there is nothing to
// discard, and the marked classes are checked either way. Answering Yes to a message keeps the
// dialog open, and No takes the mark off that class and goes on.
void NetClassDlg::OnClose(bool ok) {
    BeginWaitCursor();
    EndWaitCursor();
    if (CurrentDesign != nullptr) {
        CurrentDesign->MarkChanged();
    }
    bool stay = false;
    for (NetClass* netClass : CurrentNetClasses()) {
        if (!HasPairMark(*netClass)) {
            continue;
        }
        const std::string name = netClass->GetNameString();
        // A marked class needs exactly two nets. With three, the message appears; Yes sets stay
        // and ends the loop, so later classes are not checked until the next attempt to close.
        if (netClass->GetNets().size() != 2) {
            if (ErrorBox(kButtonsYesNo, kMsgPairNetCount, this, name) == kAnswerOkYes) {
                stay = true;
                break;
            }
            RemovePairMark(*netClass);
        }
        if (!IsMarkLengthValid(*netClass)) {
            if (ErrorBox(kButtonsYesNo, kMsgPairLength, this, name) == kAnswerOkYes) {
                stay = true;
                break;
            }
            RemovePairMark(*netClass);
        }
    }
    if (!stay) {
        EndModal(1);
    } else {
        // Classes handled before the loop stopped may have lost their marks, so the rows of the
        // chosen class are rebuilt.
        FillClassRules();
    }
    if (CurrentDesign != nullptr) {
        CurrentDesign->FlushObservers();
    }
}

// Returns true for the controls handled here, even when the notification code is one that needs no
// action, and false for the rest. The list cases act only on a selection change.
bool NetClassDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case plat::kIdOk:
        case plat::kIdCancel:
            OnClose(id == plat::kIdOk);
            return true;
        case kClassList:
            if (code == plat::kNotifyListSelChange) {
                OnClassChanged();
            }
            return true;
        case kClassNets:
        case kFreeNets:
            if (code == plat::kNotifyListSelChange) {
                UpdateControls(id);
            }
            return true;
        case kHighlight:
            Highlight(true);
            return true;
        case kUnhighlight:
            Highlight(false);
            return true;
        case kSelect:
            SelectClassNets();
            return true;
        case kPairMark:
            if (!IsBoardDialog()) {
                TogglePairMark();
            }
            return true;
        default:
            return false;
    }
}
