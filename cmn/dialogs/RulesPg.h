// What the rules pages show of the owners they list (nets, classes, class pairs): the marker of
// an owner with rules, and the rules and per-layer rules that all selected owners have in
// common, a value that differs between them standing as the "differs" text.
#pragma once

#include <map>
#include <string>
#include <vector>

struct RuleValue {
    std::string name;
    std::string value;
    bool operator==(const RuleValue&) const = default;
};
using RuleList = std::vector<RuleValue>;
// Layer name (upper-cased) to that layer's rules.
using LayerRuleMap = std::map<std::string, RuleList>;

namespace RulesPg {

// The page's marker when the owner has rules, "L" when it has only per-layer rules, the marker
// and ",L" with both; empty with neither.
std::string MarkerText(const std::string& marker, bool hasRules, bool hasLayerRules);

// Narrows the common rules to another owner's: a rule the owner lacks goes; a value that
// differs (ignoring case, then with case when caseSensitive) becomes the differs text.
void MergeRules(RuleList& common, const RuleList& owner, const std::string& differs,
                bool caseSensitive);
// The same per layer: a layer the owner lacks goes, and so does a layer left empty. An owner
// without per-layer rules leaves none in common.
void MergeLayerRules(LayerRuleMap& common, const LayerRuleMap& owner, const std::string& differs,
                     bool caseSensitive);

// The list lines: "name=value", and for layers the layer line then "\tname=value" lines, the
// differs text shown as its display text.
std::vector<std::string> RuleLines(const RuleList& rules, const std::string& differs,
                                   const std::string& shownDiffers);
std::vector<std::string> LayerRuleLines(const LayerRuleMap& rules, const std::string& differs,
                                        const std::string& shownDiffers);

}  // namespace RulesPg
