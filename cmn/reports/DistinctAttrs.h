// The attributes that report definitions give fields to: one attribute per distinct name
// (ignoring case), the first met standing for its name, and the ATTRIBUTE fields made of them.
#pragma once

#include <cctype>
#include <string>
#include <unordered_set>
#include <vector>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/reports/ReportDefinition.h"

// One attribute per name, ignoring case: the first met stands for its name.
class DistinctAttrs {
public:
    // False when the name was met before.
    bool Add(Attr* attr) {
        std::string key = attr->GetName();
        for (char& c : key) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (!seen_.insert(std::move(key)).second) {
            return false;
        }
        list_.push_back(attr);
        return true;
    }
    void Collect(AttrMgr& attrs, bool skipSpecial) {
        for (Attr* attr = attrs.First(); attr != nullptr; attr = attrs.Next()) {
            if (!skipSpecial || !attr->IsSpecialTextAttr()) {
                Add(attr);
            }
        }
    }
    std::vector<Attr*> Take() { return std::move(list_); }

private:
    std::unordered_set<std::string> seen_;
    std::vector<Attr*> list_;
};

// One shown ATTRIBUTE field per attribute of the list but the built-in texts (and the one
// named as except), titled with its name.
inline void AddAttributeFields(ReportDefinition& definition, const std::vector<Attr*>& attrs,
                               int32_t section, const AString* except = nullptr) {
    for (const Attr* attr : attrs) {
        if (attr->IsSpecialTextAttr() ||
            (except != nullptr && AString(attr->GetName()).Compare(*except))) {
            continue;
        }
        definition.AddField(ReportDefinition::kAttributeField, section, true, 0, 0,
                            AString(attr->GetName()));
    }
}
