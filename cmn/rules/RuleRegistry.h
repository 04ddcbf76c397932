// The rule registry both viewers share: rule kinds 0 to 111 and categories 0 to 22, each with
// its display name and keyword name (resource string ids), the board kinds' categories and
// default severities, and the error browser's two category orders.
#pragma once

#include <cstdint>
#include <string>

class RuleRegistry {
public:
    static constexpr int32_t kKindCount = 112;
    static constexpr int32_t kCategoryCount = 23;
    static constexpr int32_t kFirstBoardKind = 57;
    static constexpr int32_t kSeverityError = 0;
    static constexpr int32_t kSeverityWarning = 1;
    static constexpr int32_t kSeverityIgnore = 2;

    // The id of the kind's display name (not its text); 0 for a kind without a row.
    static int32_t GetRuleKindNameId(int32_t kind);
    static std::string GetCategoryName(int32_t category);
    static std::string GetRuleKindKeyword(int32_t kind);
    static std::string GetCategoryKeyword(int32_t category);
    // Ignoring case; false and 0 when no row has the keyword.
    static bool FindRuleKindByKeyword(const std::string& name, int32_t* kind);
    static bool FindCategoryByKeyword(const std::string& name, int32_t* category);
    static bool GetBoardCategoryAt(int32_t position, int32_t* category);
    static std::string GetBoardCategoryNameAt(int32_t position);
    static bool GetSchematicCategoryAt(int32_t position, int32_t* category);
    static std::string GetSchematicCategoryNameAt(int32_t position);
    // The category and default severity the board checker registers a board kind with; false
    // for kinds outside 57 to 111.
    static bool GetBoardKindDefaults(int32_t kind, int32_t* category, int32_t* severity);
};
