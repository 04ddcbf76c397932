// The rules pages' common rules and markers.
#include "cmn/dialogs/RulesPg.h"

#include <algorithm>

#include "gen/GenStr.h"

namespace {

// Folds the rules of several owners into one common list and turns lists into display lines. The
// merge functions narrow the common list in place, so owners can be merged one after another, and
// a value that has become the differs text stays so through later merges. Rule names match
// ignoring case, while layers are looked up by their exact map key. The line functions swap the
// differs text for its display form.
bool SameNoCase(const std::string& a, const std::string& b) {
    return StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

const RuleValue* FindRule(const RuleList& rules, const std::string& name) {
    // Takes the first match. The pointer leads into the list, so it holds only while that list is
    // unchanged.
    const auto found = std::find_if(rules.begin(), rules.end(),
                                    [&name](const RuleValue& r) { return SameNoCase(r.name, name); });
    return found != rules.end() ? &*found : nullptr;
}

std::string Shown(const std::string& value, const std::string& differs,
                  const std::string& shownDiffers) {
    return SameNoCase(value, differs) ? shownDiffers : value;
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

void MergeRules(RuleList& common, const RuleList& owner, const std::string& differs,
                bool caseSensitive) {
    // First pass: what the owner lacks goes; values that differ in more than case differ.
    RuleList kept;
    // With common Width=10, Gap=Auto and owner Width=12, Gap=AUTO, Width becomes the differs text
    // here, while Gap keeps "Auto" until the second pass. The order of the common rules is kept.
    for (RuleValue& rule : common) {
        const RuleValue* theirs = FindRule(owner, rule.name);
        if (theirs == nullptr) {
            continue;
        }
        if (!SameNoCase(rule.value, theirs->value)) {
            rule.value = differs;
        }
        kept.push_back(rule);
    }
    common = std::move(kept);
    // Second pass: with the case setting on, values that differ only in case differ too.
    if (!caseSensitive) {
        return;
    }
    for (const RuleValue& theirs : owner) {
        for (RuleValue& rule : common) {
            // Values the first pass already marked are left alone; the rest can differ from the
            // owner's in case only.
            if (SameNoCase(rule.name, theirs.name) && rule.value != theirs.value &&
                !SameNoCase(rule.value, differs)) {
                rule.value = differs;
            }
        }
    }
}

void MergeLayerRules(LayerRuleMap& common, const LayerRuleMap& owner, const std::string& differs,
                     bool caseSensitive) {
    if (owner.empty()) {
        common.clear();
        return;
    }
    for (auto layer = common.begin(); layer != common.end();) {
        const auto theirs = owner.find(layer->first);
        if (theirs == owner.end()) {
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns; a
            // plain increment would use a dead one.
            layer = common.erase(layer);
            continue;
        }
        MergeRules(layer->second, theirs->second, differs, caseSensitive);
        // A layer whose rules were all dropped goes as well, so no bare layer line is left to
        // show.
        layer = layer->second.empty() ? common.erase(layer) : std::next(layer);
    }
}

std::vector<std::string> RuleLines(const RuleList& rules, const std::string& differs,
                                   const std::string& shownDiffers) {
    std::vector<std::string> lines;
    for (const RuleValue& rule : rules) {
        lines.push_back(rule.name + "=" + Shown(rule.value, differs, shownDiffers));
    }
    return lines;
}

std::vector<std::string> LayerRuleLines(const LayerRuleMap& rules, const std::string& differs,
                                        const std::string& shownDiffers) {
    // The map keeps its layers sorted and each once.
    std::vector<std::string> lines;
    for (const auto& [layer, list] : rules) {
        // A layer TOP with Width=10 gives the line "TOP" and then a tab followed by "Width=10".
        lines.push_back(layer);
        for (const RuleValue& rule : list) {
            lines.push_back("\t" + rule.name + "=" + Shown(rule.value, differs, shownDiffers));
        }
    }
    return lines;
}

}  // namespace RulesPg
