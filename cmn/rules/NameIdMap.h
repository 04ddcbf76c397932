// A small two-way dictionary between names and integer ids, ordered by name.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "cmn/util/AString.h"

class NameIdMap {
public:
    // The id the name is known by from now on; 0 for an empty name. A known name keeps its
    // id; a wanted id of 0 or one in use gives the next free id.
    int32_t Add(const std::string& name, bool upperCase, int32_t wantedId);
    // With upperCase the caller's name is turned to upper case first, in place.
    bool FindId(std::string& name, int32_t* id, bool upperCase) const;
    bool FindName(int32_t id, std::string* name) const;
    void Clear() { names_.clear(); }

private:
    struct Less {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    bool IdInUse(int32_t id) const;

    int32_t nextId_ = 1;
    std::map<std::string, int32_t, Less> names_;
};
