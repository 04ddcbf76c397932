// The field-name registry.
#include "cmn/attributes/FieldReg.h"

#include "cmn/shell/WinUtil.h"

namespace {

// Keeps a map, ordered without regard to case, from a predefined field's name to its kind,
// computed flag and scope. InitFieldNameRegistry fills it from the table below, and the lookups by
// name go through Find. While the map is empty, GetFieldKind answers the user-field kind for every
// name, so it must be filled before field data is read.
FieldNameRegistry gRegistry;

// Kind, computed, scope, in registration order.
constexpr FieldKindInfo kFieldKindRegistrations[] = {
    {8001, 0, 0},  {8003, 0, 0}, {8002, 1, 0}, {8004, 1, 0},  {8018, 1, 0},  {8005, 0, 0},
    {8012, 0, 0},  {8013, 0, 0}, {8017, 0, 0}, {8016, 0, 0},  {8007, 1, 0},  {8008, 0, 0},
    {8006, 0, 0},  {8014, 0, 0}, {8015, 0, 0}, {8022, 1, 0},  {25151, 0, 0}, {25152, 0, 0},
    {25081, 1, 1}, {8010, 1, 2}, {8011, 1, 2}, {25082, 1, 2}, {8020, 1, 0},  {8021, 1, 0},
};

// An empty name is never a registered one, even when a kind's resource text is missing.
const FieldKindInfo* Find(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    const auto it = gRegistry.find(name);
    return it == gRegistry.end() ? nullptr : &it->second;
}

}  // namespace

void InitFieldNameRegistry() {
    gRegistry.clear();
    for (const FieldKindInfo& info : kFieldKindRegistrations) {
        char name[256];
        if (!LoadStringToBuffer(static_cast<uint32_t>(info.kind), name, sizeof name)) {
            name[0] = '\0';
        }
        // emplace keeps the earlier entry, so when two kinds have the same text, or both lack one,
        // only the first row in the table is registered.
        gRegistry.emplace(name, info);
    }
}

void ClearFieldNameRegistry() {
    gRegistry.clear();
}

int32_t GetFieldKind(const std::string& name) {
    const FieldKindInfo* info = Find(name);
    return info == nullptr ? kUserFieldKind : info->kind;
}

bool IsFieldInScope(const std::string& name, int32_t scope) {
    const FieldKindInfo* info = Find(name);
    // A kind with scope 0 passes for whatever scope is asked; kind 25081, with scope 1, passes for
    // 1 alone.
    return info != nullptr && (info->scope == 0 || info->scope == scope);
}

bool IsComputedField(const std::string& name) {
    const FieldKindInfo* info = Find(name);
    return info != nullptr && info->computed != 0;
}

std::string GetFieldKindName(int32_t kind) {
    for (const auto& [name, info] : gRegistry) {
        if (info.kind == kind) {
            return name;
        }
    }
    return {};
}

const FieldNameRegistry& GetFieldNameRegistry() {
    return gRegistry;
}
