// The rules pages' shared behaviour and the common rules of selected owners.
#include "cmn/rulesdialogs/RulesPg.h"

#include <algorithm>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/rulesdialogs/RulesDialogHooks.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListView.h"

namespace {

// Keeps merged copies of the selected owners' rules and shows them in two lists. A selection
// change runs CollectCommonRules, which seeds the copies from the first owner and narrows them
// with the others, and then RefreshRuleLists, which turns them into lines. A confirmed per-layer
// edit goes from a temporary rule list into the selected owners through ApplyLayerRules, after
// which the page refills, reselects and collects again. While quiet_ is above zero, the page's own
// selection changes start no collection.
constexpr uint32_t kItemListFullRowSelect = 32;
constexpr int32_t kRuleListExtent = 3030;

bool SameNoCase(const std::string& a, const std::string& b) {
    return StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

std::vector<std::string> SortedLayerNames(const LayerRulesMgr& rules) {
    std::vector<std::string> names;
    rules.GetLayerNames(names);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// The rule name of a list line: after the leading tab, before the first "=".
std::string RuleNameOfLine(const std::string& line) {
    // For "\tWIDTH=8" the start is 1 and the "=" stands at 6, so five characters, "WIDTH", come
    // back. A line without "=" gives all its text after the tab.
    const size_t start = !line.empty() && line[0] == '\t' ? 1 : 0;
    const size_t equals = line.find('=', start);
    return line.substr(start, equals == std::string::npos ? std::string::npos : equals - start);
}

}  // namespace

namespace RulesPg {

std::string MarkerText(const std::string& marker, bool hasRules, bool hasLayerRules) {
    if (hasRules && hasLayerRules) {
        return marker + ",L";
    }
    if (hasRules) {
        return marker;
    }
    return hasLayerRules ? "L" : std::string();
}

// Merging is repeated once per further owner. With WIDTH=8 and GAP=6 in common, an owner with
// WIDTH=8 and GAP=10 turns GAP into the several-values text; a next owner holding just WIDTH=8
// removes GAP and leaves WIDTH=8.
void MergeRules(AttrMgr& common, AttrMgr& owner, const std::string& several) {
    // First and Next keep their position inside the manager, so the rules to drop are gathered
    // here and removed after the walk has ended.
    std::vector<Attr*> lacking;
    for (Attr* rule = common.First(); rule != nullptr; rule = common.Next()) {
        const Attr* theirs = owner.FindByName(rule->GetName().c_str());
        if (theirs == nullptr) {
            lacking.push_back(rule);
        } else if (!SameNoCase(rule->GetValue(), theirs->GetValue())) {
            rule->SetValue(several.c_str());
        }
    }
    for (Attr* rule : lacking) {
        delete common.Remove(rule);
    }
    // With the program's case setting on, values that differ only in case differ too.
    for (const Attr* theirs = owner.First(); theirs != nullptr; theirs = owner.Next()) {
        Attr* rule = common.FindByName(theirs->GetName().c_str());
        if (rule != nullptr && AString(rule->GetValue()).Differs(AString(theirs->GetValue()))) {
            rule->SetValue(several.c_str());
        }
    }
}

void MergeLayerRules(LayerRulesMgr& common, const LayerRulesMgr* owner, const std::string& several) {
    if (owner == nullptr || owner->IsEmpty()) {
        // Nothing can be common with an owner that has no per-layer rules, and later merges never
        // add a layer back.
        common.RemoveAll();
        return;
    }
    // The names are copied out first because the loop removes layers from the same manager.
    std::vector<std::string> layers;
    common.GetLayerNames(layers);
    for (const std::string& layer : layers) {
        AttrMgr* mine = common.FindLayer(layer.c_str());
        AttrMgr* theirs = owner->FindLayer(layer.c_str());
        if (theirs == nullptr) {
            common.RemoveLayer(layer.c_str());
            continue;
        }
        std::vector<Attr*> lacking;
        for (Attr* rule = mine->First(); rule != nullptr; rule = mine->Next()) {
            const Attr* other = theirs->FindByName(rule->GetName().c_str());
            if (other == nullptr) {
                lacking.push_back(rule);
            } else if (!SameNoCase(rule->GetValue(), other->GetValue())) {
                rule->SetValue(several.c_str());
            }
        }
        for (Attr* rule : lacking) {
            delete mine->Remove(rule);
        }
        if (mine->GetCount() == 0) {
            common.RemoveLayer(layer.c_str());
        }
    }
}

std::string RuleLine(const Attr& rule) {
    const std::string value = rule.GetValue();
    // Just the shown line changes. The stored value stays the raw several-values text, which is
    // what ApplyLayerRules compares against to leave an owner's value alone.
    const bool several = SameNoCase(value, LoadResString(kSeveralValues));
    return rule.GetName() + "=" + (several ? LoadResString(kSeveralValuesShown) : value);
}

std::vector<std::string> RuleLines(AttrMgr& rules) {
    std::vector<std::string> lines;
    for (const Attr* rule = rules.First(); rule != nullptr; rule = rules.Next()) {
        lines.push_back(RuleLine(*rule));
    }
    return lines;
}

std::vector<std::string> LayerRuleLines(const LayerRulesMgr& rules) {
    std::vector<std::string> lines;
    for (const std::string& layer : SortedLayerNames(rules)) {
        // Layer lines have no leading tab and rule lines do. The double-click handler relies on
        // this to tell them apart and to find the layer above a rule.
        lines.push_back(layer);
        if (AttrMgr* list = rules.FindLayer(layer.c_str())) {
            for (const std::string& line : RuleLines(*list)) {
                lines.push_back("\t" + line);
            }
        }
    }
    return lines;
}

bool ApplyLayerRules(LayerRulesMgr& owner, const std::vector<std::string>& layers, AttrMgr& edited) {
    const std::string noRule = LoadResString(kNoRule);
    const std::string several = LoadResString(kSeveralValues);
    bool changed = false;
    for (const std::string& layer : layers) {
        if (layer.empty()) {
            ZASSERT_FAILED();
            continue;
        }
        AttrMgr* list = owner.FindLayer(layer.c_str());
        if (list == nullptr) {
            // A missing layer gets its list before it is known whether a rule will go in. If none
            // does, RemoveEmpty at the end drops the layer again and it does not count as a
            // change.
            list = new AttrMgr();
            owner.SetLayer(layer.c_str(), list);
        }
        for (const Attr* rule = edited.First(); rule != nullptr; rule = edited.Next()) {
            const std::string value = rule->GetValue();
            Attr* mine = list->FindByName(rule->GetName().c_str());
            if (mine != nullptr) {
                if (SameNoCase(value, noRule)) {
                    // The walk runs over the edited list, so removing from the owner's list here
                    // does not disturb it.
                    delete list->Remove(mine);
                    changed = true;
                } else if (!SameNoCase(value, several) && !SameNoCase(value, mine->GetValue())) {
                    mine->SetValue(value.c_str());
                    changed = true;
                }
                continue;
            }
            if (SameNoCase(value, noRule)) {
                continue;
            }
            auto* copy = static_cast<Attr*>(rule->Clone());
            // A failed copy ends the whole run, but changes made so far stay and are reported. The
            // empty layers must be cleared on this way out too.
            if (copy == nullptr) {
                owner.RemoveEmpty();
                return changed;
            }
            copy->SetSelected(false);
            list->Add(copy);
            changed = true;
        }
    }
    owner.RemoveEmpty();
    return changed;
}

}  // namespace RulesPg

RulesPage::RulesPage(MorvelPropertySheet* sheet) : MorvelPropertyPage(sheet) {
    ZASSERT(sheet != nullptr);
}

RulesPage::~RulesPage() = default;

void RulesPage::SetUpColumns() {
    const auto* list = ItemAs<plat::ListView>(kItemList);
    // Page setup runs again after the item editor, and without this test it would insert the
    // columns a second time.
    if (list == nullptr || list->ColumnCount() > 0) {
        return;
    }
    const int32_t width = list->ClientRect().Width();
    // The two columns share the width 70 to 30 and the casts round down: a width of 205 gives 143
    // and 61, one pixel less than the whole.
    ListViewInsertColumn(kItemList, 0, LoadResString(GetHeaderStringId()).c_str(), 0,
                         static_cast<int32_t>(width * 0.7), 0);
    ListViewInsertColumn(kItemList, 1, LoadResString(kMarkerHeader).c_str(), 0,
                         static_cast<int32_t>(width * 0.3), 1);
}

bool RulesPage::OnInitPage() {
    SetUpColumns();
    ListViewAddExStyle(kItemList, kItemListFullRowSelect);
    const bool hasItems = HasItems();
    for (uint32_t id : {kRulesList, kItemList, kDelete, kSelectByLayerRule, kNew, kEdit,
                        kSelectByRule, kItemEditor}) {
        EnableItem(id, hasItems);
    }
    if (hasItems) {
        ListSetHorizontalExtent(kRulesList, kRuleListExtent);
        ListSetHorizontalExtent(kLayerRulesList, kRuleListExtent);
        InitLayerRulesList();
        // A counter rather than a flag, because Reselect raises it again inside this block: it
        // goes 1, 2, 1, 0, and notifications stay ignored until the outer block ends.
        ++quiet_;
        FillItemList();
        Reselect();
        --quiet_;
        CollectCommonRules();
        RefreshRuleLists();
    }
    // Must come after the loop above, which enables these three along with the rest when there are
    // items.
    for (uint32_t id : {kDelete, kNew, kEdit}) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    return true;
}

bool RulesPage::OnLeavePage() {
    // The flag is never reset, so after one confirmed edit each later leave marks the design and
    // calls the hook again.
    if (modified_) {
        MarkDesignChanged();
        OnRulesChanged();
    }
    return true;
}

void RulesPage::MarkDesignChanged() {
    if (CurrentDesign != nullptr) {
        CurrentDesign->MarkChanged();
    }
}

void RulesPage::ClearItems() {
    // Rows and names share their indexes, so both are emptied together.
    ListViewDeleteAll(kItemList);
    itemNames_.clear();
}

int32_t RulesPage::InsertItem(const std::string& text, AttrMgr* rules, LayerRulesMgr* layerRules) {
    int32_t index = -1;
    if (ListViewInsertItem(kItemList, text.c_str(), &index, true) == 0) {
        return -1;
    }
    const bool hasRules = rules != nullptr && rules->GetCount() > 0;
    const bool hasLayerRules = layerRules != nullptr && !layerRules->IsEmpty();
    ListViewSetItemText(kItemList, index, 1,
                        RulesPg::MarkerText(GetRulesMarker(), hasRules, hasLayerRules).c_str());
    // The list chooses the row and the name goes in at the same index. With N1 and N10 present, N2
    // gets row 1 and the names become N1, N2, N10. The hook below runs when both are in step.
    itemNames_.insert(itemNames_.begin() + index, text);
    OnItemInserted(index);
    return index;
}

std::string RulesPage::ItemName(int32_t index) const {
    return index >= 0 && index < static_cast<int32_t>(itemNames_.size())
               ? itemNames_[static_cast<size_t>(index)]
               : std::string();
}

std::vector<int32_t> RulesPage::SelectedItems() const {
    const int32_t count = ListViewGetSelCount(kItemList);
    // A negative count is raised to 0 first, since as a size_t it would ask for an enormous
    // vector.
    std::vector<int32_t> items(static_cast<size_t>(std::max(count, 0)));
    if (count > 0) {
        ListViewGetSelItems(kItemList, count, items.data());
    }
    return items;
}

void RulesPage::Reselect() {
    ++quiet_;
    if (selection_.has_value()) {
        // The stored values are row indexes, so they mean the same owners only if the list was
        // refilled in the same order. This adds to the selection and deselects nothing.
        const std::vector<int32_t> items = *selection_;
        for (int32_t item : items) {
            ListViewSelectItem(kItemList, true, item);
        }
        if (!items.empty()) {
            ListViewScrollToItem(kItemList, items.front());
        }
    } else if (IsItemEnabled(kItemList) && ListViewGetCount(kItemList) > 0) {
        ListViewSelectItem(kItemList, true, 0);
    }
    --quiet_;
}

void RulesPage::CollectCommonRules() {
    std::vector<int32_t> items = SelectedItems();
    if (items.empty()) {
        // An empty selection keeps the last merged rules and stored indexes. The fill methods test
        // the selection count themselves, so the old rules are not shown, and Reselect can still
        // bring the old rows back.
        return;
    }
    commonRules_.reset();
    commonLayerRules_.reset();
    selection_ = items;
    const std::string several = LoadResString(RulesPg::kSeveralValues);
    for (int32_t item : items) {
        AttrMgr* rules = GetItemRules(item);
        // A class keeps its per-layer rules only where the board document files them.
        LayerRulesMgr* layerRules = GetItemLayerRules(item);
        if (rules == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        // A null pointer marks that no owner has been taken yet, so the first one with rules seeds
        // the result. Copies are made because merging changes values and deletes rules, which must
        // not reach the owner.
        if (commonRules_ == nullptr) {
            commonRules_ = std::make_unique<AttrMgr>();
            rules->CopyTo(*commonRules_);
            // An owner without per-layer rules seeds an empty manager rather than null, so the
            // merge below can dereference it.
            commonLayerRules_ = layerRules != nullptr ? std::make_unique<LayerRulesMgr>(*layerRules)
                                                      : std::make_unique<LayerRulesMgr>();
            continue;
        }
        RulesPg::MergeRules(*commonRules_, *rules, several);
        RulesPg::MergeLayerRules(*commonLayerRules_, layerRules, several);
    }
}

void RulesPage::RefreshRuleLists() {
    ListSetCurSel(kRulesList, -1);
    FillRulesList();
    FillLayerRulesList();
}

void RulesPage::FillRulesList() {
    ListReset(kRulesList);
    if (ListViewGetSelCount(kItemList) <= 0 || commonRules_ == nullptr) {
        return;
    }
    SetItemRedraw(kRulesList, false);
    for (const std::string& line : RulesPg::RuleLines(*commonRules_)) {
        ListAddString(kRulesList, line.c_str(), nullptr);
    }
    SetItemRedraw(kRulesList, true);
}

void RulesPage::FillLayerRulesList() {
    ListReset(kLayerRulesList);
    if (ListViewGetSelCount(kItemList) <= 0 || commonLayerRules_ == nullptr) {
        return;
    }
    SetItemRedraw(kLayerRulesList, false);
    for (const std::string& line : RulesPg::LayerRuleLines(*commonLayerRules_)) {
        ListAddString(kLayerRulesList, line.c_str(), nullptr);
    }
    SetItemRedraw(kLayerRulesList, true);
}

void RulesPage::OnLayerRuleDoubleClick() {
    const int32_t caret = ListGetCaretIndex(kLayerRulesList);
    std::string line;
    if (caret < 0 || commonLayerRules_ == nullptr ||
        !ListGetTextString(kLayerRulesList, caret, line) || line.empty()) {
        return;
    }
    bool confirmed = false;
    std::string layer;
    // The dialogs work on this separate list, so cancelling leaves the owners and the merged rules
    // as they were.
    AttrMgr edited;
    if (line[0] != '\t') {
        layer = line;
        commonLayerRules_->GetCommonRules({layer}, edited);
        const std::string title = layer + " " + LoadResString(kLayerSheetTitle);
        confirmed = ADialog::IsConfirmed(edited.RunPropertySheet(GetSheet(), title.c_str(), {}));
    } else {
        for (int32_t above = caret - 1; above >= 0 && layer.empty(); --above) {
            std::string text;
            if (ListGetTextString(kLayerRulesList, above, text) && !text.empty() && text[0] != '\t') {
                layer = text;
            }
        }
        if (!layer.empty()) {
            commonLayerRules_->GetCommonRules({layer}, edited);
            confirmed = edited.EditAttrByName(GetSheet(), RuleNameOfLine(line).c_str());
        }
    }
    if (confirmed) {
        for (int32_t item : selection_.value_or(std::vector<int32_t>{})) {
            if (LayerRulesMgr* rules = GetItemLayerRules(item)) {
                RulesPg::ApplyLayerRules(*rules, {layer}, edited);
            }
        }
        commonLayerRules_->RemoveEmpty();
        modified_ = true;
        // The refill brings the row markers up to date. Without the guard, a notification halfway
        // through would collect a partial selection and overwrite the stored indexes that Reselect
        // needs.
        ++quiet_;
        FillItemList();
        Reselect();
        --quiet_;
        CollectCommonRules();
        FillLayerRulesList();
    }
    RefreshRuleLists();
}

void RulesPage::OnRuleDoubleClick() {
    const std::string line = ListGetCaretTextString(kRulesList);
    if (!line.empty() && commonRules_ != nullptr) {
        // The viewers' attribute dialog only shows the rule.
        commonRules_->EditAttrByName(GetSheet(), RuleNameOfLine(line).c_str());
    }
    RefreshRuleLists();
}

void RulesPage::SelectNamed(const std::vector<std::string>& names, bool replace) {
    // Notifications are ignored in here, so callers must collect and refresh afterwards.
    ++quiet_;
    const int32_t count = ListViewGetCount(kItemList);
    if (replace && count > 0) {
        ListViewSelectRange(kItemList, false, 0, count - 1);
    }
    for (const std::string& name : names) {
        int32_t item = -1;
        // Names are matched by row text. One that is not found is asserted and skipped, and the
        // others are still selected.
        if (ListViewFindItem(kItemList, -1, name.c_str(), &item, true) == 0) {
            ZASSERT_FAILED();
            continue;
        }
        ListViewSelectItem(kItemList, true, item);
    }
    --quiet_;
}

void RulesPage::SelectByRule() {
    std::vector<RulesDialogHooks::AttrOffer> offers;
    for (int32_t item = 0; item < ListViewGetCount(kItemList); ++item) {
        offers.push_back({ListViewGetItemText(kItemList, item, 0), GetItemRules(item)});
    }
    std::vector<std::string> chosen;
    bool replace = false;
    if (GetRulesDialogHooks().SelectByAttr(GetSheet(), offers, chosen, replace)) {
        SelectNamed(chosen, replace);
    }
    // Collecting comes before Reselect so that the stored indexes become the new selection; the
    // other way round, Reselect would add the old rows back. If the dialog left nothing selected,
    // the old selection returns.
    CollectCommonRules();
    Reselect();
    RefreshRuleLists();
}

void RulesPage::SelectByLayerRule() {
    std::vector<std::string> layers;
    const int32_t count = ListViewGetCount(kItemList);
    for (int32_t item = 0; item < count; ++item) {
        if (const LayerRulesMgr* rules = GetItemLayerRules(item)) {
            std::vector<std::string> names;
            rules->GetLayerNames(names);
            layers.insert(layers.end(), names.begin(), names.end());
        }
    }
    std::sort(layers.begin(), layers.end());
    layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
    std::string layer;
    if (layers.empty() || !GetRulesDialogHooks().SelectLayerName(GetSheet(), layers, layer)) {
        return;
    }
    std::vector<RulesDialogHooks::AttrOffer> offers;
    for (int32_t item = 0; item < count; ++item) {
        const LayerRulesMgr* rules = GetItemLayerRules(item);
        // Just the owners that have the chosen layer are offered, each with that layer's rules
        // instead of its general ones.
        if (AttrMgr* list = rules != nullptr ? rules->FindLayer(layer.c_str()) : nullptr) {
            offers.push_back({ListViewGetItemText(kItemList, item, 0), list});
        }
    }
    std::vector<std::string> chosen;
    bool replace = false;
    if (!GetRulesDialogHooks().SelectByAttr(GetSheet(), offers, chosen, replace)) {
        return;
    }
    SelectNamed(chosen, replace);
    CollectCommonRules();
    Reselect();
    RefreshRuleLists();
    int32_t line = -1;
    // The layer may be missing here, when the selected owners do not all have it or share no rule
    // on it; then the list is not scrolled.
    if (ListFindExact(kLayerRulesList, -1, layer.c_str(), &line)) {
        ListSetTopIndex(kLayerRulesList, line);
    }
}

bool RulesPage::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case 0:
            if (code == 1) {
                OnLeavePage();
            }
            return true;
        case plat::kIdOk:
        case plat::kIdCancel:
            return true;
        case kItemList:
            if (code == plat::kNotifyListViewItemChanged) {
                if (quiet_ == 0) {
                    CollectCommonRules();
                    RefreshRuleLists();
                }
                return true;
            }
            return false;
        case kLayerRulesList:
            if (code == plat::kNotifyListDoubleClick) {
                OnLayerRuleDoubleClick();
                return true;
            }
            return false;
        case kRulesList:
            if (code == plat::kNotifyListDoubleClick) {
                OnRuleDoubleClick();
                return true;
            }
            return false;
        case kSelectByRule:
            SelectByRule();
            return true;
        case kSelectByLayerRule:
            SelectByLayerRule();
            return true;
        case kItemEditor:
            if (RunItemEditor()) {
                // The editor may have changed the rows, so the old indexes no longer count. With
                // none stored, setup selects the first row.
                selection_.reset();
                OnInitPage();
            }
            return true;
        default:
            return false;
    }
}
