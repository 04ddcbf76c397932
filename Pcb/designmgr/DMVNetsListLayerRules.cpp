// The per-layer rules of several nets at once: the layers and rules all selected nets share,
// edited layer by layer in the net layer attributes dialog and the attribute sheet, and
// written into the chosen layers of every selected net.
#include <memory>
#include <string>
#include <vector>

#include "Pcb/designmgr/DMVNetsList.h"
#include "Pcb/designmgr/DMVStrings.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/AttrPageOptions.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/rulesdialogs/EditNetLayerAttrsDlg.h"
#include "cmn/view/ACursor.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Edits the rules of several nets layer by layer. GetCommonLayerRules cuts the nets' rules down to
// what they share, EditNetLayerAttributes shows that in a dialog and opens a sheet for the chosen
// layers, and ApplyLayerRules writes the sheet into those layers of each selected net. After each
// applied sheet the common rules are read from the nets again, so the dialog goes on with what was
// really stored. Differing and deleted values travel as marker texts, compared by length and
// without regard to case.
bool SameRuleValue(const std::string& a, const std::string& b) {
    return a.size() == b.size() && StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

// The rules of the list, taken before the list changes under them.
std::vector<Attr*> RulesOf(AttrMgr& list) {
    std::vector<Attr*> rules;
    for (Attr* a = list.First(); a != nullptr; a = list.Next()) {
        rules.push_back(a);
    }
    return rules;
}

}  // namespace

// The first net found is copied whole, and later nets can only take away or mark. If the first has
// WIDTH 8 and CLEARANCE 6 on a layer and the second only WIDTH 10 there, the layer keeps WIDTH
// with the differing marker and loses CLEARANCE. A layer found only in the second net never gets
// in.
LayerRulesMgr* DMVNetsList::GetCommonLayerRules() {
    auto common = std::make_unique<LayerRulesMgr>();
    const std::vector<std::string> keys = GetSelectedKeys();
    if (keys.empty()) {
        ZASSERT_FAILED();
        return common.release();
    }
    const std::string differ = Title(dmv::kDifferingMarker);
    // A flag rather than the loop position, since the first key may lead to no net and the copy
    // must then come from the next one.
    bool first = true;
    for (const std::string& key : keys) {
        PcbNet* net = FindNet(key);
        if (net == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        LayerRulesMgr& own = net->GetLayerRules();
        if (first) {
            common->CopyFrom(own);
            first = false;
            continue;
        }
        std::vector<std::string> ownLayers;
        own.GetLayerNames(ownLayers);
        std::vector<std::string> layers;
        common->GetLayerNames(layers);
        if (ownLayers.empty()) {
            // One net without layers leaves nothing in common, and as later nets add nothing the
            // result stays empty.
            common->RemoveAll();
            continue;
        }
        // Runs over a copy of the names, because layers are removed from the common rules inside
        // the loop.
        for (const std::string& layer : layers) {
            AttrMgr* theirs = own.FindLayer(layer.c_str());
            AttrMgr* shared = common->FindLayer(layer.c_str());
            if (theirs == nullptr || shared == nullptr) {
                common->RemoveLayer(layer.c_str());
                continue;
            }
            for (Attr* rule : RulesOf(*shared)) {
                const std::string name = rule->GetName();
                const Attr* other = theirs->FindByName(name.c_str());
                if (other == nullptr) {
                    // RemoveRule only detaches the rule and hands it back; deleting it is left to
                    // this code.
                    delete common->RemoveRule(layer.c_str(), rule);
                } else if (!SameRuleValue(other->GetValue(), rule->GetValue())) {
                    rule->SetValue(differ.c_str());
                }
            }
        }
        // A layer that lost its last rule above is dropped, so it doesn't remain as a shared layer
        // without content.
        common->RemoveEmpty();
    }
    return common.release();
}

void DMVNetsList::ApplyLayerRules(const std::vector<std::string>& layers, AttrMgr& rules) {
    const std::vector<std::string> keys = GetSelectedKeys();
    if (design == nullptr || layers.empty() || keys.empty()) {
        ZASSERT_FAILED();
        return;
    }
    const std::string differ = Title(dmv::kDifferingMarker);
    const std::string deleted = Title(dmv::kDeletedMarker);
    // Gathered once and reused for every net and layer; the edited rules are only read and cloned,
    // so the pointers stay good.
    const std::vector<Attr*> edited = RulesOf(rules);
    for (const std::string& key : keys) {
        PcbNet* net = FindNet(key);
        if (net == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        LayerRulesMgr& own = net->GetLayerRules();
        for (const std::string& layer : layers) {
            if (layer.empty()) {
                ZASSERT_FAILED();
                continue;
            }
            AttrMgr* list = own.FindLayer(layer.c_str());
            // A missing layer is created before it is known whether any rule will go into it. If
            // none does, for instance because all edited values are the deleted marker,
            // RemoveEmpty takes it out again below.
            if (list == nullptr) {
                own.SetLayer(layer.c_str(), new AttrMgr());
                list = own.FindLayer(layer.c_str());
            }
            for (const Attr* a : edited) {
                const std::string name = a->GetName();
                const std::string value = a->GetValue();
                Attr* b = list->FindByName(name.c_str());
                if (b != nullptr) {
                    if (SameRuleValue(value, deleted)) {
                        delete list->Remove(b);
                    } else if (SameRuleValue(value, differ) ||
                               SameRuleValue(b->GetValue(), value)) {
                        // Skips SetModified at the end of the loop, as does the deleted marker for
                        // a rule the net doesn't have. The design is marked as modified only when
                        // a rule was removed, changed or added.
                        continue;
                    } else {
                        b->SetValue(value.c_str());
                    }
                } else if (SameRuleValue(value, deleted)) {
                    continue;
                } else {
                    // Every layer of every net gets its own clone, as one edited rule may be added
                    // to many lists.
                    DrawObj* copy = a->Clone();
                    auto* rule = dynamic_cast<Attr*>(copy);
                    if (rule == nullptr) {
                        delete copy;
                        ZASSERT_FAILED();
                        return;
                    }
                    rule->SetLayer(0);
                    list->Add(rule);
                }
                design->SetModified();
            }
        }
        // Runs after all chosen layers of the net are done, and clears both layers emptied by
        // deletions and those created above without getting a rule.
        own.RemoveEmpty();
    }
    RebuildRules();
}

void DMVNetsList::EditNetLayerAttributes() {
    PcbDesign* board = GetPcbDesign();
    PcbLayerMgr* boardLayers = board != nullptr ? board->GetPcbLayerMgr() : nullptr;
    if (boardLayers == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    std::unique_ptr<LayerRulesMgr> common(GetCommonLayerRules());
    std::vector<std::string> layers;
    boardLayers->GetCopperLayerNames(layers);
    EditNetLayerAttrsDlg dialog(*common, layers, std::string(), EditNetLayerAttrsDlg::kTemplateId,
                                this);
    // Each confirmed round edits one choice of layers and then shows the dialog again; only
    // leaving it without confirming ends the loop.
    while (ADialog::IsConfirmed(dialog.RunModal())) {
        BeginWaitCursor();
        const std::vector<std::string> chosen = dialog.GetItemNames();
        AttrMgr rules;
        // The sheet gets a separate list drawn from the chosen layers, so cancelling it leaves the
        // common rules as they were.
        common->GetCommonRules(chosen, rules);
        const std::string title = Title(EditNetLayerAttrsDlg::kSheetTitle);
        AttrPageOptions options;
        options.dialogOption = 2;
        options.groupEdit = 1;
        if (ADialog::IsConfirmed(rules.RunPropertySheet(this, title.c_str(), options))) {
            ApplyLayerRules(chosen, rules);
            // Read anew from the nets, because applying may have removed layers or made differing
            // values equal.
            common.reset(GetCommonLayerRules());
        }
        // Done after a cancelled sheet too, where it copies the unchanged rules. Together with the
        // preselected names the next round opens on the same layers with current values.
        dialog.GetRules().CopyFrom(*common);
        dialog.SetPreselectNames(chosen);
        EndWaitCursor();
    }
}
