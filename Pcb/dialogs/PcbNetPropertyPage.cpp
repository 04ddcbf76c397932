// The net page: its controls filled from the board net, the checks of a new name when the page
// is left, the rename when the sheet is confirmed, and the sheets over the net's attributes and
// its per-layer rules.
#define ZASSERT_SOURCE "Pcb/PcbNetPg"
#include "Pcb/dialogs/PcbNetPropertyPage.h"

#include <strings.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "Pcb/dialogs/NetTally.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/rules/RulesMgr.h"
#include "cmn/rulesdialogs/EditNetLayerAttrsDlg.h"
#include "cmn/view/ACursor.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"

namespace {

// Keeps a working copy of the net's name apart from the net until the sheet is confirmed.
// SetNetByIndex or LoadNetName fills the copy, OnInitPage shows it beside the lists and counts,
// OnLeavePage reads the edit box back and checks it, and RenameOnOk passes it to the net manager.
// Attribute and layer rule edits do not wait for that: the buttons open nested sheets over copies,
// and a confirmed nested sheet is written to the net at once. Without a net these steps do nothing
// or leave the controls disabled.
NetMgr* CurrentNetMgr() {
    return CurrentDesign != nullptr ? CurrentDesign->netMgr : nullptr;
}

std::string LengthText(double length) {
    return DialogLengthText(length, true);
}

// The options of the net's attribute sheets: every attribute listed, deletions as markers.
AttrPageOptions NetAttrOptions() {
    AttrPageOptions options;
    options.dialogOption = 1;
    options.groupEdit = 1;
    options.showAll = 1;
    return options;
}

// Both edit paths call this after changing a net's attributes or layer rules, so that the maximum
// clearance is computed from the new values.
void RefreshRules() {
    if (CurrentDesign != nullptr && CurrentDesign->rulesMgr != nullptr) {
        CurrentDesign->rulesMgr->RecomputeMaxClearance();
    }
}

}  // namespace

// Stores the net but does not fill netName; LoadNetName or SetNetByIndex has to run before
// OnInitPage puts the name in its control.
PcbNetPropertyPage::PcbNetPropertyPage(MorvelPropertySheet* sheet, Net* net, bool disabled)
    : MorvelPropertyPage(sheet), net(net), disabled(disabled) {
    ZASSERT(sheet != nullptr);
}

void PcbNetPropertyPage::LoadNetName() {
    netName = net != nullptr ? net->GetNameString() : std::string();
    // Cuts the copy to the same limit that OnInitPage sets on the edit box and OnLeavePage uses
    // for its buffer.
    if (netName.size() > static_cast<size_t>(Net::kMaxName)) {
        netName.resize(Net::kMaxName);
    }
}

// A negative index means no net and is accepted silently; an index from 0 up that finds no net
// asserts. Either way netName is reloaded, and becomes empty when there is no net.
void PcbNetPropertyPage::SetNetByIndex(int32_t index) {
    net = nullptr;
    if (index >= 0) {
        NetMgr* mgr = CurrentNetMgr();
        net = mgr != nullptr ? mgr->GetNet(index) : nullptr;
        ZASSERT(net != nullptr);
    }
    LoadNetName();
}

int32_t PcbNetPropertyPage::GetNetName(char* buffer, int32_t length) const {
    if (buffer == nullptr || length <= 0) {
        return 0;
    }
    // Keeps one byte for the terminator: with length 4, "CLOCK" is copied as "CLO" and 3 is
    // returned.
    const size_t n = std::min(netName.size(), static_cast<size_t>(length - 1));
    netName.copy(buffer, n);
    buffer[n] = '\0';
    return static_cast<int32_t>(n);
}

bool PcbNetPropertyPage::OnInitPage() {
    MakeListNaturalSorted(kPads);
    // A disabled page that has a net is still filled below, so its values can be read; without a
    // net the controls stay disabled and unfilled, because the Fill methods dereference the net.
    if (net == nullptr || disabled) {
        for (const uint32_t id : kNetControls) {
            EnableItem(id, false);
        }
        if (net == nullptr) {
            return true;
        }
    }
    EditLimitText(kName, Net::kMaxName);
    SetItemText(kName, netName.c_str());
    FillPads();
    FillLayers();
    FillStatistics();
    EditSetReadOnly(kName, true);
    SetItemTextById(kLayerRules, 57529);
    SetItemTextById(kAttributes, 57530);
    return true;
}

void PcbNetPropertyPage::FillPads() {
    ListReset(kPads);
    // NextNode takes no argument, so the position of the walk is kept by the net. Starting another
    // node walk on this net inside the loop would disturb it.
    for (DrawObj* node = net->FirstNode(); node != nullptr; node = net->NextNode()) {
        if (node->GetKind() != ObjKind::kPad) {
            continue;
        }
        const auto* pad = static_cast<const PadVia*>(node);
        // Only pads that belong to a pattern are listed, as reference designator and pin, for
        // example "U3-14". The pad count in FillStatistics comes from the tally instead, so it
        // need not match the length of this list.
        if (pad->ownerPattern == nullptr) {
            continue;
        }
        char refDes[30] = {};
        char pin[30] = {};
        pad->GetComponentRefDes(refDes, sizeof refDes);
        pad->GetPinDes(pin, sizeof pin);
        const std::string entry = std::string(refDes) + "-" + pin;
        ListAddString(kPads, entry.c_str(), nullptr);
    }
}

void PcbNetPropertyPage::FillLayers() {
    ListReset(kLayers);
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    std::set<int32_t> seen;
    for (DrawObj* m = net->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        const int32_t number = m->GetLayer();
        // The order matters: nodes and members without a positive layer are dropped before the
        // insert, so they cannot mark a layer as seen. Members on layers 1, 1 and 3 give two
        // entries.
        if (m->IsNetNode() || number <= 0 || !seen.insert(number).second) {
            continue;
        }
        const std::string name = layers != nullptr ? layers->GetLayerName(number) : std::string();
        ListAddString(kLayers, name.c_str(), nullptr);
    }
}

void PcbNetPropertyPage::FillStatistics() {
    // One tally supplies all the figures, so they describe the net at the same moment. They are
    // not refreshed by the edits made from this page.
    const NetTally t = TallyNetMembers(*net);
    SetItemInt(kPadCount, t.pads, false);
    SetItemInt(kViaCount, t.vias, false);
    SetItemInt(kLineCount, t.lines, false);
    SetItemInt(kArcCount, t.arcs, false);
    SetItemInt(kPolygonCount, t.polygons, false);
    SetItemInt(kPourCount, t.pours, false);
    SetItemText(kRoutedLength, LengthText(t.routed).c_str());
    SetItemText(kSelectedRoutedLength, LengthText(t.selectedRouted).c_str());
    SetItemText(kConnectionLength, LengthText(t.connection).c_str());
    SetItemText(kSelectedConnectionLength, LengthText(t.selectedConnection).c_str());
    SetItemText(kManhattanLength, LengthText(t.manhattan).c_str());
}

// Checks the name without renaming anything. Each refusal puts netName back to the net's present
// name, so a rejected text cannot reach RenameOnOk through the copy.
bool PcbNetPropertyPage::OnLeavePage() {
    if (net == nullptr) {
        return true;
    }
    if (IsEditModified(kName)) {
        // One byte more than the longest name, for the terminator.
        char buffer[Net::kMaxName + 1] = {};
        GetItemTextBuf(kName, buffer, sizeof buffer);
        netName = buffer;
    }
    const std::string current = net->GetNameString();
    bool valid = true;
    if (!IsValidName(kNameNet, netName.c_str())) {
        ErrorBox(kButtonsOk, kInvalidName, GetSheet());
        FocusItem(kName);
        valid = false;
    }
    if (netName != current) {
        NetMgr* mgr = CurrentNetMgr();
        // The lookup comes before the question, so the user is not asked to confirm a name that is
        // already taken.
        if (mgr != nullptr && mgr->FindByName(netName.c_str()) != nullptr) {
            ErrorBox(kButtonsOk, kNameUsed, GetSheet());
            FocusItem(kName);
            netName = current;
            return false;
        }
        if (WarningBox(kButtonsOkCancel, kConfirmRename, GetSheet(), current.c_str(),
                       netName.c_str()) != kAnswerOkYes) {
            FocusItem(kName);
            netName = current;
            return false;
        }
    }
    if (!valid) {
        netName = current;
        return false;
    }
    return true;
}

bool PcbNetPropertyPage::RenameOnOk() {
    if (net == nullptr) {
        return true;
    }
    const std::string current = net->GetNameString();
    // The comparison ignores case, so "gnd" against "GND" counts as no change and returns without
    // a rename.
    if (strcasecmp(netName.c_str(), current.c_str()) == 0) {
        return true;
    }
    uint32_t message = 0;
    auto* mgr = dynamic_cast<PcbNetMgr*>(CurrentNetMgr());
    // The checks are made again here, against the nets as they are at confirmation. The chain
    // stops at the first failure, and the manager is tested for null before RenameNet uses it.
    if (!IsValidName(kNameNet, netName.c_str())) {
        message = kInvalidName;
    } else if (mgr == nullptr || mgr->FindByName(netName.c_str()) != nullptr) {
        message = kNameUsed;
    } else if (!mgr->RenameNet(current.c_str(), netName.c_str())) {
        message = kRenameFailed;
    }
    if (message == 0) {
        return true;
    }
    ErrorBox(kButtonsOk, message, GetSheet());
    FocusItem(kName);
    return false;
}

// The parameter hides the page's own net, so all the work is on the net passed in. A snapshot
// taken before the change is compared with the result afterwards to find what to record.
void PcbNetPropertyPage::ApplyAttrEdits(Net& net, const AttrMgr& edited) {
    std::unique_ptr<AttrMgr> before(net.GetAttrs().Clone());
    // The test stops at a missing snapshot, so in that case the net is left unchanged. If only
    // ApplyChanges fails, the code goes on and records whatever did change.
    if (before == nullptr || !net.GetAttrs().ApplyChanges(edited)) {
        ZASSERT_FAILED();
    }
    if (before == nullptr) {
        return;
    }
    Design* design = CurrentDesign;
    EcoMgr* eco = design != nullptr ? design->ecoMgr : nullptr;
    const std::string name = net.GetNameString();
    // Each difference marks the design as modified even when there is no ECO manager. The steps
    // dereference eco without a test and rely on the check here.
    const auto record = [&](const std::function<void()>& step) {
        if (design != nullptr) {
            design->SetModified();
        }
        if (eco != nullptr) {
            step();
        }
    };
    // Compares the snapshot with the net itself rather than with the edited list, so the records
    // follow what was really applied. One altered attribute gives one modify record; no
    // differences give no records.
    AttrMgr::Diff(
        before.get(), &net.GetAttrs(),
        [&](Attr* a) { record([&] { eco->RecordNetAttrAdd(name.c_str(), a, false); }); },
        [&](Attr* a) {
            record([&] { eco->RecordNetAttrDelete(name.c_str(), a->GetName().c_str(), false); });
        },
        [&](Attr* a) { record([&] { eco->RecordNetAttrModify(name.c_str(), a, false); }); });
}

void PcbNetPropertyPage::ApplyLayerRuleEdits(LayerRulesMgr& rules,
                                             const std::vector<std::string>& layers,
                                             const AttrMgr& edited) {
    for (const std::string& layer : layers) {
        AttrMgr* list = rules.FindLayer(layer.c_str());
        if (list == nullptr) {
            auto made = std::make_unique<AttrMgr>();
            // The pointer is kept before release() empties the unique_ptr, since the list is still
            // needed for ApplyChanges after it has been handed to the rules.
            list = made.get();
            if (!rules.SetLayer(layer.c_str(), made.release())) {
                ZASSERT_FAILED();
                continue;
            }
        }
        list->ApplyChanges(edited);
    }
    RefreshRules();
    // Runs after the loop because a list made above may have received no rules from the edits.
    rules.RemoveEmpty();
}

void PcbNetPropertyPage::EditAttributes() {
    if (net == nullptr) {
        return;
    }
    AttrMgr copy;
    // The nested sheet works on this copy, so leaving it unconfirmed keeps the net as it was.
    if (!net->GetAttrs().CopyTo(copy)) {
        ZASSERT_FAILED();
        return;
    }
    const std::string caption = LoadResString(kAttrCaption);
    if (!ADialog::IsConfirmed(copy.RunPropertySheet(GetSheet(), caption.c_str(), NetAttrOptions()))) {
        return;
    }
    ApplyAttrEdits(*net, copy);
    RefreshRules();
}

void PcbNetPropertyPage::EditLayerRules() {
    if (net == nullptr) {
        return;
    }
    const std::string caption = LoadResString(kAttrCaption);
    std::vector<std::string> names;
    if (const PcbLayerMgr* layers = CurrentPcbLayerMgr()) {
        layers->GetCopperLayerNames(names);
    }
    EditNetLayerAttrsDlg dialog(net->GetLayerRules(), names, net->GetNameString(),
                                EditNetLayerAttrsDlg::kOtherTemplateId, GetSheet());
    // Each result of 1 starts a round of editing for the chosen layers; any other result ends the
    // loop. A confirmed round is written to the net straight away, so closing the dialog later
    // does not undo it.
    while (dialog.RunModal() == 1) {
        BeginWaitCursor();
        const std::vector<std::string> chosen = dialog.GetItemNames();
        // Made afresh each round, so rules from the previously chosen layers do not carry over.
        AttrMgr common;
        net->GetLayerRules().GetCommonRules(chosen, common);
        if (ADialog::IsConfirmed(
                common.RunPropertySheet(GetSheet(), caption.c_str(), NetAttrOptions()))) {
            ApplyLayerRuleEdits(net->GetLayerRules(), chosen, common);
        }
        EndWaitCursor();
        // The next run shows the rules as they are now, on the same layers.
        dialog.GetRules().CopyFrom(net->GetLayerRules());
        // The chosen names are handed back so that the selection survives into the next round.
        dialog.SetPreselectNames(chosen);
    }
}

bool PcbNetPropertyPage::OnControlCommand(uint32_t id, int32_t, int64_t) {
    switch (id) {
    case 1:
        // Passes on the result of the rename, so a refused name returns false, the same value that
        // the default case gives for a command this page does not handle.
        return RenameOnOk();
    case 2:
        return true;
    case kAttributes:
        EditAttributes();
        return true;
    case kLayerRules:
        EditLayerRules();
        return true;
    default:
        return false;
    }
}
