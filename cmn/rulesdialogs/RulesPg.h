// The rules pages of the design rules sheet: one page per kind of rule owner (nets, net
// classes, class pairs). A page lists the owners with a marker of what rules they hold, shows
// the rules and per-layer rules that all selected owners have in common (a value that differs
// between them standing as the "several values" text), selects owners by a rule value or a
// per-layer rule value and offers one owner-specific button. The page classes say what is
// listed and where each owner keeps its rules.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cmn/dialogs/MorvelPropertyPage.h"

class Attr;
class AttrMgr;
class LayerRulesMgr;

namespace RulesPg {

// Resource strings: the several-values text, its display text, the no-rule value.
inline constexpr uint32_t kSeveralValues = 2037;
inline constexpr uint32_t kSeveralValuesShown = 55804;
inline constexpr uint32_t kNoRule = 2027;

// The page's marker when the owner has rules, "L" when it has only per-layer rules, the marker
// and ",L" with both; empty with neither.
std::string MarkerText(const std::string& marker, bool hasRules, bool hasLayerRules);

// Narrows the common rules to another owner's: a rule the owner lacks goes; a value that
// differs ignoring case becomes the several-values text, and so does one that differs under
// the program's case setting.
void MergeRules(AttrMgr& common, AttrMgr& owner, const std::string& several);
// The same per layer, values compared ignoring case: a layer the owner lacks goes, and so does
// a layer left empty. An owner without per-layer rules leaves none in common.
void MergeLayerRules(LayerRulesMgr& common, const LayerRulesMgr* owner, const std::string& several);

// "name=value", the several-values text shown as its display text.
std::string RuleLine(const Attr& rule);
std::vector<std::string> RuleLines(AttrMgr& rules);
// Each layer (sorted) on a line, then "\tname=value" for each of its rules.
std::vector<std::string> LayerRuleLines(const LayerRulesMgr& rules);

// An edited rule list applied to the owner's named layers: the no-rule value removes a rule,
// the several-values text leaves it, any other value sets it or adds a copy; layers left
// without rules go. True when a rule changed.
bool ApplyLayerRules(LayerRulesMgr& owner, const std::vector<std::string>& layers, AttrMgr& edited);

}  // namespace RulesPg

class RulesPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kItemList = 1980;
    static constexpr uint32_t kRulesList = 1959;
    static constexpr uint32_t kLayerRulesList = 1968;
    static constexpr uint32_t kSelectByLayerRule = 1981;
    static constexpr uint32_t kSelectByRule = 1990;
    static constexpr uint32_t kItemEditor = 1991;
    // Adding, editing and deleting owners belong to an editing program.
    static constexpr uint32_t kNew = 1159;
    static constexpr uint32_t kEdit = 1988;
    static constexpr uint32_t kDelete = 1989;
    static constexpr uint32_t kMarkerHeader = 25126;
    static constexpr uint32_t kLayerSheetTitle = 13502;

    // The sheet is required.
    explicit RulesPage(MorvelPropertySheet* sheet);
    ~RulesPage() override;

    bool OnInitPage() override;
    bool OnLeavePage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

    // What the page changed of the owners' per-layer rules; never cleared while it lives.
    bool IsModified() const { return modified_; }
    const std::vector<std::string>& GetItemNames() const { return itemNames_; }
    // The rules the selected owners share; null before the first collection.
    AttrMgr* GetCommonRules() const { return commonRules_.get(); }
    LayerRulesMgr* GetCommonLayerRules() const { return commonLayerRules_.get(); }

protected:
    // --- what the page classes give ---
    virtual std::string GetRulesMarker() const { return "*"; }
    virtual bool HasItems() { return false; }
    virtual void OnRulesChanged() {}
    // Null (an internal error for the rules) when no owner stands at the index.
    virtual LayerRulesMgr* GetItemLayerRules(int32_t index) = 0;
    virtual AttrMgr* GetItemRules(int32_t index) = 0;
    virtual void FillItemList() = 0;
    virtual void InitLayerRulesList() {}
    // True when the page must fill itself again.
    virtual bool RunItemEditor() = 0;
    virtual uint32_t GetHeaderStringId() const = 0;
    // A pair page keeps its entries in step with the item names.
    virtual void OnItemInserted(int32_t index) {}

    // Empties the list and the names.
    void ClearItems();
    // The owner at its natural-order place, marked by its rules; its index, -1 when refused.
    int32_t InsertItem(const std::string& text, AttrMgr* rules, LayerRulesMgr* layerRules);
    // The name at a list index; empty for none.
    std::string ItemName(int32_t index) const;

private:
    void SetUpColumns();
    void Reselect();
    void CollectCommonRules();
    void RefreshRuleLists();
    void FillRulesList();
    void FillLayerRulesList();
    void OnLayerRuleDoubleClick();
    void OnRuleDoubleClick();
    void SelectByRule();
    void SelectByLayerRule();
    // Selects the items the dialog named; the replace flag clears the others first.
    void SelectNamed(const std::vector<std::string>& names, bool replace);
    std::vector<int32_t> SelectedItems() const;
    void MarkDesignChanged();

    std::vector<std::string> itemNames_;
    std::unique_ptr<LayerRulesMgr> commonLayerRules_;
    std::unique_ptr<AttrMgr> commonRules_;
    // The list indexes of the last collection; none before the first or after the editor.
    std::optional<std::vector<int32_t>> selection_;
    bool modified_ = false;
    // Selection changes the page makes itself are not the user's.
    int32_t quiet_ = 0;
};
