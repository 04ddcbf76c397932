// The net layer attributes dialog.
#include "cmn/rulesdialogs/EditNetLayerAttrsDlg.h"

#include <algorithm>

#include "cmn/attributes/AttrMgr.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/rulesdialogs/RulesPg.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListView.h"

namespace {

// Lets the user pick layers and edit the rules they have in common, round after round. The dialog
// works on its own copy of the layer rules: one list shows the layers, with a star for those that
// have rules, and the other shows the rules common to the selection. RunEditLoop takes the chosen
// names after OK, opens a property sheet on their common rules and applies a confirmed result to
// the owner. It then refreshes the dialog's copy and shows it again until it ends with something
// other than OK.
constexpr uint32_t kFullRowSelect = 0x20;
constexpr uint32_t kInfoTip = 0x400;
constexpr int32_t kRulesExtent = 3030;
constexpr int32_t kRightAligned = 1;

}  // namespace

EditNetLayerAttrsDlg::EditNetLayerAttrsDlg(const LayerRulesMgr& rules,
                                           const std::vector<std::string>& layerNames,
                                           std::string label, uint32_t templateId,
                                           plat::Window* parent)
    : ADialog(templateId, parent),
      rules_(std::make_unique<LayerRulesMgr>(rules)),
      layerNames_(layerNames),
      label_(std::move(label)) {
    // For the first showing, the layers that already have rules are the ones selected.
    rules_->GetLayerNames(preselect_);
}

EditNetLayerAttrsDlg::~EditNetLayerAttrsDlg() = default;

bool EditNetLayerAttrsDlg::OnInitControls() {
    const auto* list = ItemAs<plat::ListView>(kLayerList);
    if (list == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    // Columns are added only to a list without them, at three quarters and one quarter of its
    // width: 400 gives 300 and 100.
    if (list->ColumnCount() == 0) {
        const int32_t width = list->ClientRect().Width();
        ListViewInsertColumn(kLayerList, 0, LoadResString(25115).c_str(), kRightAligned,
                             width * 3 / 4, 0);
        ListViewInsertColumn(kLayerList, 1, LoadResString(25116).c_str(), kRightAligned,
                             width / 4, 1);
    }
    ListViewAddExStyle(kLayerList, kFullRowSelect | kInfoTip);
    FillLayerList();
    // Needs the filled rows, and must come before ShowCommonRules, which reads the selection.
    Preselect();
    ListSetHorizontalExtent(kRulesList, kRulesExtent);
    ShowCommonRules();
    const std::string title = LoadResString(kTitle);
    if (!title.empty()) {
        label_ = title;
        SetTitle(title.c_str());
    }
    EnableItem(kSelectByAttr, false);
    ShowItem(kSelectByAttr, false);
    SetItemTextById(plat::kIdOk, kOkText);
    return true;
}

// The row's index, or -1 when the list refuses it. With sorting the index can be anywhere, so the
// name goes into itemNames_ at the same place: "C" then "A" both land at 0 and leave A, C in both.
int32_t EditNetLayerAttrsDlg::InsertLayer(const std::string& name, bool sorted) {
    int32_t index = -1;
    if (ListViewInsertItem(kLayerList, name.c_str(), &index, sorted) == 0) {
        return -1;
    }
    const AttrMgr* list = rules_->FindLayer(name.c_str());
    // A layer whose rule list exists but is empty gets no star.
    ListViewSetItemText(kLayerList, index, 1, list != nullptr && list->GetCount() > 0 ? "*" : "");
    itemNames_.insert(itemNames_.begin() + index, name);
    return index;
}

void EditNetLayerAttrsDlg::FillLayerList() {
    SetItemRedraw(kLayerList, false);
    ListViewDeleteAll(kLayerList);
    itemNames_.clear();
    for (const std::string& name : layerNames_) {
        InsertLayer(name, true);
    }
    // Layers that have rules but are not offered come last, in the rules' order.
    std::vector<std::string> ruled;
    rules_->GetLayerNames(ruled);
    for (const std::string& name : ruled) {
        // Case is ignored, so rules stored for "TOP" don't add a second row when "Top" is offered.
        const bool offered = std::any_of(layerNames_.begin(), layerNames_.end(), [&](auto& given) {
            return StrCompareNoCase(given.c_str(), name.c_str()) == 0;
        });
        if (!offered) {
            InsertLayer(name, false);
        }
    }
    SetItemRedraw(kLayerList, true);
}

void EditNetLayerAttrsDlg::Preselect() {
    // Each name is looked for after the item found for the previous one, then from the top:
    // the owner's layers come in the rules' order, which need not be the list's.
    const auto find = [this](int32_t start, const std::string& name, int32_t& found) {
        // A row may show the name in braces, so that form is tried when the plain one isn't found.
        return ListViewFindItem(kLayerList, start, name.c_str(), &found, false) != 0 ||
               ListViewFindItem(kLayerList, start, ("{" + name + "}").c_str(), &found, false) != 0;
    };
    int32_t previous = -1;
    for (const std::string& name : preselect_) {
        int32_t found = -1;
        // With rows A, B, C and the names C, A, the first search finds C at 2; A isn't found after
        // it, and the second search finds it at 0. A name without a row is skipped and the start
        // for the next one stays.
        if (!find(previous, name, found) && !find(-1, name, found)) {
            continue;
        }
        ListViewSelectItem(kLayerList, true, found);
        previous = found;
    }
}

std::vector<std::string> EditNetLayerAttrsDlg::SelectedNames() const {
    std::vector<std::string> names;
    const int32_t count = ListViewGetCount(kLayerList);
    for (int32_t item = 0; item < count; ++item) {
        // InsertLayer adds the row before its name, so a row may briefly have no entry in
        // itemNames_; the size test keeps the index in range.
        if (ListViewIsSelected(kLayerList, item) &&
            item < static_cast<int32_t>(itemNames_.size())) {
            names.push_back(itemNames_[static_cast<size_t>(item)]);
        }
    }
    return names;
}

void EditNetLayerAttrsDlg::ShowCommonRules() {
    // Cleared before the selection is looked at, so selecting nothing leaves the list empty.
    ListReset(kRulesList);
    const std::vector<std::string> chosen = SelectedNames();
    if (chosen.empty()) {
        return;
    }
    AttrMgr common;
    rules_->GetCommonRules(chosen, common);
    for (const std::string& line : RulesPg::RuleLines(common)) {
        ListAddString(kRulesList, line.c_str(), nullptr);
    }
}

bool EditNetLayerAttrsDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case plat::kIdOk: {
            std::vector<std::string> chosen = SelectedNames();
            // OK without a selected layer only beeps, so the dialog stays open and a result of 1
            // means at least one layer was chosen.
            if (chosen.empty()) {
                ErrorBeep();
                return true;
            }
            // From here itemNames_ holds the chosen layers instead of one name per row;
            // FillLayerList rebuilds it at the next showing.
            itemNames_ = std::move(chosen);
            EndModal(1);
            return true;
        }
        case plat::kIdCancel:
            EndModal(0);
            return true;
        case kLayerList:
            if (code == plat::kNotifyListViewItemChanged) {
                // Each change of an item works the common rules out again from the full selection.
                ShowCommonRules();
                return true;
            }
            return false;
        default:
            return false;
    }
}

// True when at least one round changed the owner's rules. The owner is written to only through
// ApplyLayerRules, after a confirmed property sheet.
bool EditNetLayerAttrsDlg::RunEditLoop(LayerRulesMgr& owner,
                                       const std::vector<std::string>& layerNames,
                                       const std::string& label, uint32_t templateId,
                                       plat::Window* parent) {
    EditNetLayerAttrsDlg dialog(owner, layerNames, label, templateId, parent);
    bool changed = false;
    while (dialog.RunModal() == 1) {
        // Copied, because the names are still needed after the sheet closes and to select the same
        // layers again.
        const std::vector<std::string> chosen = dialog.GetItemNames();
        AttrMgr common;
        owner.GetCommonRules(chosen, common);
        const std::string title = LoadResString(kSheetTitle);
        if (ADialog::IsConfirmed(common.RunPropertySheet(parent, title.c_str(), {}))) {
            // The call stands left of the || so that it runs in every confirmed round; the other
            // way round, it would be skipped once changed is true.
            changed = RulesPg::ApplyLayerRules(owner, chosen, common) || changed;
        }
        // Brings the dialog's copy level with the owner, so the stars and common rules of the next
        // showing reflect what was just applied.
        dialog.GetRules().CopyFrom(owner);
        dialog.SetPreselectNames(chosen);
    }
    return changed;
}
