// A placement constraint: its name, the kind that the name gives among seven names held as
// resource strings, and the hash of the name.
#pragma once

#include <cstdint>
#include <string>

class Constraint {
public:
    // The kinds, in the order in which names are tried.
    static constexpr uint32_t kKinds[] = {57605, 57606, 57609, 57610, 57612, 57607, 57608};

    // An empty name keeps the kind; a name that matches no kind is an internal error and
    // gives kind 0. The name is stored and hashed in every case.
    void SetName(const char* name);
    const std::string& GetName() const { return name; }
    int32_t GetKind() const { return kind; }
    int32_t GetNameHash() const { return nameHash; }

    bool IsKind57605() const { return kind == 57605; }
    bool IsKind57606() const { return kind == 57606; }
    bool IsKind57607() const { return kind == 57607; }
    bool IsKind57608() const { return kind == 57608; }
    bool IsKind57609() const { return kind == 57609; }
    bool IsKind57610() const { return kind == 57610; }
    bool IsKind57612() const { return kind == 57612; }

private:
    std::string name;
    int32_t kind = 0;
    int32_t nameHash = 0;
};
