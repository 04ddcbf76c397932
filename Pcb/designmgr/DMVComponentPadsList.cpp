// The component pads list.
#include "Pcb/designmgr/DMVComponentPadsList.h"

#include "Pcb/designmgr/DMVStrings.h"
#include "Pcb/designmgr/PadKeys.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

std::string PadStyleName(const PadVia* pad) {
    const PadViaStyle* style = pad != nullptr ? pad->GetStyle() : nullptr;
    if (style == nullptr) {
        ZASSERT_FAILED();
        return {};
    }
    return style->GetNameString();
}

std::string PadNetName(NetMgr* nets, const PadVia* pad) {
    if (pad == nullptr || nets == nullptr || pad->GetNetIndex() == 0) {
        return {};
    }
    Net* net = nets->GetNet(pad->GetNetIndex());
    if (net == nullptr) {
        ZASSERT_FAILED();
        return {};
    }
    return net->GetNameString();
}

DMVComponentPadsList::DMVComponentPadsList() : DMVPadsList(kPads) {}

DMVComponentPadsList::~DMVComponentPadsList() {
    SaveColumnWidths();
}

DMVListControl::ColumnDefs DMVComponentPadsList::DefaultColumnDefs() {
    return {{Title(dmv::kPadKeyTitle), kDefaultWidth},
            {Title(dmv::kNetTitle), kDefaultWidth},
            {Title(dmv::kPadStyleTitle), kDefaultWidth}};
}

void DMVComponentPadsList::SetCaption() {
    SetText(Title(dmv::kPadsCaption));
}

std::vector<std::string> DMVComponentPadsList::GetAllColumnTitles() {
    return {Title(dmv::kPadKeyTitle), Title(dmv::kNetTitle), Title(dmv::kPadStyleTitle)};
}

DMVRow DMVComponentPadsList::BuildRow(PadVia* pad) {
    char pin[64];
    pad->GetPinDes(pin, sizeof pin);
    if (pin[0] == '\0' || !AString(pin).NotEquals(Title(dmv::kNoPinText).c_str())) {
        return {};
    }
    DMVRow row;
    for (const auto& [title, width] : GetColumnDefs()) {
        if (Same(title, Title(dmv::kPadKeyTitle))) {
            row.push_back(PadKeyOf(pad));
        } else if (Same(title, Title(dmv::kNetTitle))) {
            row.push_back(PadNetName(design->netMgr, pad));
        } else if (Same(title, Title(dmv::kPadStyleTitle))) {
            row.push_back(PadStyleName(pad));
        } else {
            row.emplace_back();
        }
    }
    return row;
}

void DMVComponentPadsList::LoadRows() {
    rows.clear();
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    for (const std::string& key : masterKeys) {
        auto* component = dynamic_cast<Pattern*>(nets->FindComponent(key.c_str()));
        if (component == nullptr) {
            continue;
        }
        for (PadVia* pad : component->Pads()) {
            if (pad == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            DMVRow row = BuildRow(pad);
            if (!row.empty()) {
                rows.push_back(std::move(row));
            }
        }
    }
}

bool DMVComponentPadsList::IsCommandGreyed(uint32_t command) {
    if (command == 34040) {
        return !Enabled(command) || !HasSingleSelection();
    }
    return !Enabled(command);
}

bool DMVComponentPadsList::RunCommand(uint32_t command) {
    std::vector<DrawObj*> chosen;
    if (command == 34042 || command == 34039) {
        for (PadVia* pad : GetSelectedPads()) {
            chosen.push_back(pad);
        }
    }
    switch (command) {
        case 34042:
            HighlightObjects(chosen);
            return true;
        case 34039:
            UnhighlightObjects(chosen);
            return true;
        case 34041:
            OnItemActivate();
            return true;
        case 34040:
            if (HasSingleSelection()) {
                if (PadVia* pad = FindPadByKey(GetSelectedText(KeyColumn()))) {
                    CenterOnObject(pad);
                } else {
                    ZASSERT_FAILED();
                }
            }
            return true;
        default:
            return DMVPadsList::RunCommand(command);
    }
}

void DMVComponentPadsList::OnItemActivate() {
    if (Enabled(34041)) {
        ChangePadStyle();
    }
}

void DMVComponentPadsList::UpdateRowsOfNet(const std::string& net) {
    const ColumnDefs defs = GetColumnDefs();
    int32_t netColumn = -1;
    for (size_t c = 0; c < defs.size() && netColumn < 0; ++c) {
        if (Same(defs[c].first, Title(dmv::kNetTitle))) {
            netColumn = static_cast<int32_t>(c);
        }
    }
    if (netColumn < 0 || rows.empty()) {
        return;
    }
    bool replaced = false;
    for (int32_t i = 0; i < GetRowCount(); ++i) {
        const DMVRow& row = rows[static_cast<size_t>(i)];
        if (static_cast<size_t>(netColumn) >= row.size() ||
            StrCompareNoCase(row[static_cast<size_t>(netColumn)].c_str(), net.c_str()) != 0) {
            continue;
        }
        if (PadVia* pad = FindPadByKey(KeyOf(i))) {
            DMVRow rebuilt = BuildRow(pad);
            if (!rebuilt.empty()) {
                ReplaceRow(i, std::move(rebuilt));
                replaced = true;
            }
        }
    }
    needsSort = needsSort || replaced;
}

void DMVComponentPadsList::UpdatePadRow(const std::string& refDes, const std::string& pin) {
    const int32_t index = FindRow(refDes + "-" + pin);
    auto* component = design->netMgr != nullptr
                          ? dynamic_cast<Pattern*>(design->netMgr->FindComponent(refDes.c_str()))
                          : nullptr;
    if (index < 0 || component == nullptr) {
        return;
    }
    PadVia* pad = component->FindPadByPinDes(pin.c_str());
    if (pad == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    DMVRow row = BuildRow(pad);
    if (!row.empty()) {
        ReplaceRow(index, std::move(row));
        needsSort = true;
    }
}

void DMVComponentPadsList::OnNetRename(const AString& oldName, const AString&) {
    UpdateRowsOfNet(oldName);
}

void DMVComponentPadsList::OnNetSplit(const AString& net, const EcoNetCopy*) {
    UpdateRowsOfNet(net);
}

void DMVComponentPadsList::OnNetNodeAdd(const AString&, const AString& component,
                                        const AString& pin) {
    UpdatePadRow(component, pin);
}

void DMVComponentPadsList::OnNetNodeDelete(const AString&, const AString& component,
                                           const AString& pin) {
    UpdatePadRow(component, pin);
}

void DMVComponentPadsList::OnWasIs(const AString& was, const AString& is) {
    for (std::string& key : masterKeys) {
        if (Same(key, was)) {
            key = is;
            break;
        }
    }
    Refresh();
}

void DMVComponentPadsList::OnPadPropertyChange(const AString& node) {
    const int32_t key = KeyColumn();
    for (int32_t i = 0; i < GetRowCount(); ++i) {
        const DMVRow& row = rows[static_cast<size_t>(i)];
        if (static_cast<size_t>(key) < row.size() &&
            StrCompareNoCase(row[static_cast<size_t>(key)].c_str(), node.c_str()) == 0) {
            if (PadVia* pad = FindPadByKey(node)) {
                DMVRow rebuilt = BuildRow(pad);
                if (!rebuilt.empty()) {
                    ReplaceRow(i, std::move(rebuilt));
                }
            }
            break;
        }
    }
    needsSort = true;
}
