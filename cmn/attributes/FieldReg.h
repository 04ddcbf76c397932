// The registry of predefined design-information field kinds: each kind's name is its resource
// text; the registry tells a name's kind, whether the program computes its text and where it
// is offered.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "gen/GenStr.h"

// The kind of every field whose name is not registered.
inline constexpr int32_t kUserFieldKind = 8019;

struct FieldKindInfo {
    int32_t kind = 0;
    uint8_t computed = 0;
    int32_t scope = 0;  // 0: offered everywhere
};

// Orders and compares names ignoring case.
struct FieldNameLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return StrCompareNoCase(a.c_str(), b.c_str()) < 0;
    }
};

using FieldNameRegistry = std::map<std::string, FieldKindInfo, FieldNameLess>;

// Registers the predefined kinds under their resource texts; called once at start-up. A second
// call starts from an empty registry.
void InitFieldNameRegistry();
void ClearFieldNameRegistry();

int32_t GetFieldKind(const std::string& name);  // kUserFieldKind when not registered
bool IsFieldInScope(const std::string& name, int32_t scope);
bool IsComputedField(const std::string& name);
// The registered name of the kind; empty when the kind is not registered.
std::string GetFieldKindName(int32_t kind);
const FieldNameRegistry& GetFieldNameRegistry();
