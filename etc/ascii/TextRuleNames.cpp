// The rule categories and rule kinds a text design file names by their keywords.
#include "etc/ascii/TextRuleNames.h"

#include "cmn/rules/RuleRegistry.h"
#include "etc/ascii/TextImportState.h"

namespace {

// Turns a keyword into a registry index through one shared lookup, which the category and kind
// functions call with their own registry finder. Index 0 stands for absent, empty and unknown
// names alike, so only the warning tells an unknown keyword apart.
template <typename Find>
int32_t RegistryIndexOfKeyword(const std::string* name, uint32_t unknownWarning, Find find) {
    if (name == nullptr || name->empty()) {
        return 0;
    }
    int32_t index = 0;
    // The finder's result decides: on false, whatever it left in the index is ignored.
    if (!find(*name, &index)) {
        TextImportWarning(unknownWarning, name->c_str());
        return 0;
    }
    return index;
}

}  // namespace

int32_t TextRuleCategoryIndex(const std::string* name, uint32_t unknownWarning) {
    return RegistryIndexOfKeyword(name, unknownWarning, RuleRegistry::FindCategoryByKeyword);
}

int32_t TextRuleKindIndex(const std::string* name, uint32_t unknownWarning) {
    return RegistryIndexOfKeyword(name, unknownWarning, RuleRegistry::FindRuleKindByKeyword);
}
