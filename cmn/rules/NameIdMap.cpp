// The name dictionary: ordered by the shared string comparison, ids handed out upwards.
#include "cmn/rules/NameIdMap.h"

#include <algorithm>
#include <cctype>

bool NameIdMap::Less::operator()(const std::string& a, const std::string& b) const {
    return AString(a.c_str()) < AString(b.c_str());
}

bool NameIdMap::IdInUse(int32_t id) const {
    return std::any_of(names_.begin(), names_.end(),
                       [id](const auto& entry) { return entry.second == id; });
}

bool NameIdMap::FindId(std::string& name, int32_t* id, bool upperCase) const {
    if (upperCase) {
        for (char& c : name) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    const auto it = names_.find(name);
    if (it == names_.end()) {
        return false;
    }
    *id = it->second;
    return true;
}

int32_t NameIdMap::Add(const std::string& name, bool upperCase, int32_t wantedId) {
    if (name.empty()) {
        return 0;
    }
    std::string key = name;
    int32_t id = 0;
    if (FindId(key, &id, upperCase)) {
        return id;
    }
    if (wantedId == 0 || IdInUse(wantedId)) {
        while (IdInUse(nextId_)) {
            ++nextId_;
        }
        names_.emplace(key, nextId_);
        return nextId_++;
    }
    names_.emplace(key, wantedId);
    return wantedId;
}

bool NameIdMap::FindName(int32_t id, std::string* name) const {
    name->clear();
    if (id == 0) {
        return false;
    }
    for (const auto& [text, value] : names_) {
        if (value == id) {
            *name = text;
            return true;
        }
    }
    return false;
}
