// The nets page.
#include "cmn/rulesdialogs/NetPg.h"

#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/rulesdialogs/RuleOwners.h"
#include "gen/Assert.h"

// Fills the page's list with the current design's nets and hands out their rules by row. A row is
// tied to its net by name alone: NetAt looks the name up again on each request.
bool NetRulesPage::HasItems() {
    return !CurrentNets().empty();
}

Net* NetRulesPage::NetAt(int32_t index) const {
    NetMgr* mgr = CurrentNetMgr();
    const std::string name = ItemName(index);
    // An empty name or no net manager gives null, which both rule getters pass on.
    Net* net = mgr != nullptr && !name.empty() ? mgr->FindNet(name.c_str()) : nullptr;
    ZASSERT(net != nullptr);
    return net;
}

LayerRulesMgr* NetRulesPage::GetItemLayerRules(int32_t index) {
    Net* net = NetAt(index);
    return net != nullptr ? &net->GetLayerRules() : nullptr;
}

AttrMgr* NetRulesPage::GetItemRules(int32_t index) {
    Net* net = NetAt(index);
    return net != nullptr ? &net->GetAttrs() : nullptr;
}

void NetRulesPage::FillItemList() {
    ClearItems();
    SetItemRedraw(kItemList, false);
    for (Net* net : CurrentNets()) {
        InsertItem(net->GetNameString(), &net->GetAttrs(), &net->GetLayerRules());
    }
    SetItemRedraw(kItemList, true);
}
