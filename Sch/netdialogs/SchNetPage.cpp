// The net page of the wire and port sheets: its lists, the name check on leaving and the
// attribute editing of the net.
#define ZASSERT_SOURCE "Sch/SchNetPage"

#include "Sch/netdialogs/SchNetPage.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/netdialogs/EditNetDlg.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/dialogs/TitleTipListBox.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AString.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"

namespace {

// Shows a net's name, nodes and sheets as a property page and decides whether a changed name may
// stand. The lists are filled when the page is set up, with the node count taken from the finished
// node list. On leaving, the name is checked against the last accepted one in netName_, and only
// then replaces it. Nothing here renames or merges nets: the accepted name is just kept for others
// to read. Attribute edits are the exception, as they go to the net manager at once.
constexpr size_t kComponentTextLength = 30;
constexpr size_t kPinTextLength = 21;
constexpr uint32_t kAttributesTitle = 2551;
constexpr uint32_t kInvalidName = 5536;
constexpr uint32_t kMergeQuestion = 5664;
constexpr uint32_t kPortJoinsSignalNet = 5668;

std::string Limited(std::string text, size_t length) {
    if (text.size() > length) {
        text.resize(length);
    }
    return text;
}

// "U1-7": the component without its part, the pin designator; empty for a pin not listed.
std::string NodeText(DrawObj& node) {
    if (node.GetKind() == ObjKind::kPin) {
        const auto& p = static_cast<const Pin&>(node);
        const Symbol* symbol = p.GetOwner();
        const int32_t type = symbol != nullptr ? symbol->GetComponentType() : Symbol::kNormal;
        // A pin without an owning symbol counts as a normal one and is listed.
        if (type == Symbol::kPower || type == Symbol::kSheetConnector) {
            return {};
        }
        return EditNetDlg::NodeText(const_cast<Pin&>(p));
    } else if (node.GetKind() == ObjKind::kDrawObj) {
        // A node of the plain kDrawObj kind is taken to be a TempNode, so no other class may reach
        // a net under that kind. Component "U12" with pin "7" gives "U12-7"; a missing name leaves
        // its side of the dash empty.
        const auto& placeholder = static_cast<const TempNode&>(node);
        const std::string component = placeholder.ComponentName() != nullptr ? *placeholder.ComponentName() : "";
        const std::string pin = placeholder.PinName() != nullptr ? *placeholder.PinName() : "";
        return Limited(component, kComponentTextLength) + "-" + Limited(pin, kPinTextLength);
    }
    return {};
}

SchNetMgr* CurrentNetMgr() {
    SchDesign* design = CurrentSchDesign();
    SchNetMgr* mgr = design != nullptr ? design->GetSchNetMgr() : nullptr;
    ZASSERT(mgr != nullptr);
    return mgr;
}

}  // namespace

SchNetPage::SchNetPage(MorvelPropertySheet* sheet, SchNet* net, bool mergeQuery, bool isPort)
    : MorvelPropertyPage(sheet), net_(net), mergeQuery_(mergeQuery), isPort_(isPort) {
    ZASSERT(sheet != nullptr);
    if (net != nullptr) {
        netName_ = Limited(net->GetNameString(), kNameSize - 1);
    }
}

SchNetPage::~SchNetPage() = default;

bool SchNetPage::GetNetName(char* buffer, size_t length) const {
    if (buffer == nullptr || length == 0) {
        ZASSERT_FAILED();
        return false;
    }
    buffer[0] = '\0';
    if (netName_.empty()) {
        return false;
    }
    // A buffer shorter than the name takes what fits.
    ZASSERT(length > netName_.size());
    // One place is kept for the terminator: "DATABUS" with length 5 gives "DATA".
    const size_t n = std::min(netName_.size(), length - 1);
    std::memcpy(buffer, netName_.data(), n);
    buffer[n] = '\0';
    return true;
}

bool SchNetPage::OnInitPage() {
    if (plat::Dialog* host = ItemHost()) {
        TitleTipListBox::Attach(*host, kSheets);
    }
    ComboLimitText(kNetNames, static_cast<int32_t>(kNameSize - 1));
    MakeListNaturalSorted(kNodes);
    MakeComboNaturalSorted(kNetNames);
    EnableItem(kNetNames, true);
    EnableItem(kPowerNet, false);
    EnableItem(kNodeCount, false);
    FillNetNames();
    FocusItem(kNetNames);
    if (net_ != nullptr) {
        CheckButton(kPowerNet, net_->IsPowerNet());
        FillNodes();
        FillSheets();
        // The count is that of the listed lines, so this must follow FillNodes. Pins of power
        // symbols and sheet connectors, and the further copies of a common pin, are not in it.
        SetItemInt(kNodeCount, ListGetCount(kNodes), false);
    } else {
        EnableItem(kEditAttributes, false);
    }
    // The viewer shows the name but lets nobody change it.
    EnableItem(kPowerNet, false);
    EnableItem(kNetNames, false);
    return true;
}

bool SchNetPage::OnControlCommand(uint32_t id, int32_t, int64_t) {
    if (id == kEditAttributes) {
        if (net_ != nullptr) {
            EditAttributes();
        }
        return true;
    }
    return id == plat::kIdOk || id == plat::kIdCancel;
}

bool SchNetPage::OnLeavePage() {
    // ValidateName compares the field with netName_, so the new text may be stored only after it
    // has agreed. An emptied field passes but keeps the former name.
    if (!ValidateName()) {
        return false;
    }
    const std::string text = Limited(GetItemText(kNetNames), kNameSize - 1);
    if (!text.empty()) {
        netName_ = text;
    }
    return true;
}

void SchNetPage::FillNetNames() {
    ComboReset(kNetNames);
    SchNetMgr* mgr = CurrentNetMgr();
    if (mgr == nullptr) {
        return;
    }
    bool listed = false;
    // Index 0 is passed over and GetCount is used as one past the last index; numbers without a
    // net are skipped.
    for (int32_t i = 1; i < mgr->GetCount(); ++i) {
        Net* net = mgr->GetNet(i);
        if (net == nullptr) {
            continue;
        }
        const std::string name = Limited(net->GetNameString(), kNameSize - 1);
        listed = listed || name == netName_;
        ComboAddString(kNetNames, name.c_str(), nullptr);
    }
    // The page's own name may belong to no net of the manager, for instance after a new name was
    // accepted. It is added here so that the selection below can find it.
    if (!netName_.empty() && !listed) {
        ComboAddString(kNetNames, netName_.c_str(), nullptr);
    }
    int32_t index = -1;
    ComboSelectExact(kNetNames, -1, netName_.c_str(), &index);
}

void SchNetPage::FillNodes() {
    ListReset(kNodes);
    if (net_ == nullptr) {
        return;
    }
    SetItemRedraw(kNodes, false);
    ForEachNetNode(*net_, [&](DrawObj& node) {
        // The kVisited mark says that another copy of this common pin has already been listed. If
        // a pin has copies in parts A and B and A comes first, A is listed and marks B, and the
        // walk passes B when it gets there.
        if (node.GetMark(schmark::kVisited)) {
            return true;
        }
        // A common pin is listed once: its instances in the other placed parts are passed.
        if (node.GetKind() == ObjKind::kPin) {
            const auto& pin = static_cast<const Pin&>(node);
            if (pin.IsCommonPin()) {
                std::vector<Pin*> copies;
                pin.CollectCommonPinCopies(copies);
                for (Pin* copy : copies) {
                    if (copy != &pin) {
                        copy->SetMark(schmark::kVisited, true);
                    }
                }
            }
        }
        const std::string text = NodeText(node);
        // NodeText answers with an empty text for nodes that are not to be listed.
        if (!text.empty()) {
            ListAddString(kNodes, text.c_str(), nullptr);
        }
        return true;
    });
    // The marks live on the nodes themselves, so they are cleared in a second walk after the list
    // is complete. One left set would hide its pin at the next fill.
    ForEachNetNode(*net_, [](DrawObj& node) {
        node.SetMark(schmark::kVisited, false);
        return true;
    });
    SetItemRedraw(kNodes, true);
}

void SchNetPage::FillSheets() {
    ListReset(kSheets);
    if (net_ == nullptr) {
        return;
    }
    SchSheetHooks& sheets = GetSchSheetHooks();
    ForEachNetNode(*net_, [&](DrawObj& node) {
        if (node.GetKind() != ObjKind::kPin) {
            return true;
        }
        // The name is cut before the search, so that it is compared in the form in which it was
        // added.
        const std::string name =
            Limited(sheets.SheetName(static_cast<int16_t>(node.GetLayer())), kNameSize - 1);
        int32_t index = -1;
        // Ten pins on two sheets with different names give two lines.
        if (!ListFindExact(kSheets, -1, name.c_str(), &index)) {
            ListAddString(kSheets, name.c_str(), nullptr);
        }
        return true;
    });
}

bool SchNetPage::ValidateName() {
    const std::string text = Limited(GetItemText(kNetNames), kNameSize - 1);
    if (text.empty() || text == netName_) {
        return true;
    }
    if (!IsValidName(kNameNet, text.c_str())) {
        FocusItem(kNetNames);
        ErrorBox(kButtonsOk, kInvalidName);
        return false;
    }
    SchNetMgr* mgr = CurrentNetMgr();
    // A net found under this name that is not a SchNet counts as no existing net, and the name is
    // accepted.
    auto* existing = mgr != nullptr ? dynamic_cast<SchNet*>(mgr->FindNet(text.c_str())) : nullptr;
    if (existing == nullptr) {
        return true;
    }
    // This case is decided first: with mergeQuery_ set the port rule below is not reached, even on
    // a port sheet's page.
    if (mergeQuery_) {
        const bool bothPower =
            existing->IsPowerNet() && net_ != nullptr && net_->IsPowerNet();
        // Two power nets join without a question. A page without a net does not count as power, so
        // it asks. Any answer other than yes keeps the user on the page.
        return bothPower ||
               WarningBox(kButtonsYesNo, kMergeQuestion, nullptr, text.c_str()) == kAnswerOkYes;
    }
    if (isPort_ && !existing->IsPowerNet()) {
        ErrorBox(kButtonsOk, kPortJoinsSignalNet);
        return false;
    }
    return true;
}

void SchNetPage::EditAttributes() {
    SchNetMgr* mgr = CurrentNetMgr();
    if (net_ == nullptr || mgr == nullptr) {
        return;
    }
    // The sheet works on a copy, and the net changes only through the manager's call at the end.
    // If the copy can't be made, the net is left as it is.
    AttrMgr edited;
    if (!net_->GetAttrs().CopyTo(edited)) {
        ZASSERT_FAILED();
        return;
    }
    edited.RunPropertySheet(GetSheet(), LoadResString(kAttributesTitle).c_str(), {});
    mgr->ApplyNetAttributeEdits(*net_, edited);
}
