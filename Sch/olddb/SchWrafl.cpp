// The cross-reference merge table and the layer map of an older schematic database import.
#define ZASSERT_SOURCE "Sch/SchWrafl"
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Sch/olddb/SchLayerMapDlg.h"
#include "Sch/olddb/SchMdIn.h"
#include "Sch/olddb/XrefFileDlg.h"
#include "Sch/olddb/XrefMergeDlg.h"
#include "gen/GenStr.h"

namespace {

constexpr int32_t kMergeXrefNameSize = 257;
constexpr int32_t kMergeTargetSize = 21;

bool SameMergeTarget(const std::string& a, const std::string& b) {
    return StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

}  // namespace

// The bucket of an old type name: h starts as the first character and takes in each further
// character c as h ^ (c + h * 256), in 32 bits with characters as signed bytes.
int32_t SchMdIn::MergeBucketOf(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        return 0;
    }
    uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(name[0])));
    for (const char* at = name + 1; *at != '\0'; ++at) {
        const auto c = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*at)));
        h ^= c + h * 256u;
    }
    const int64_t value = static_cast<int32_t>(h);
    return static_cast<int32_t>(std::llabs(value) % kMergeBuckets);
}

bool SchMdIn::ChooseXrefFile(std::string& path) {
    XrefFileDlg dialog;
    dialog.path = path.substr(0, XrefFileDlg::kMaxPath);
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return false;
    }
    path = dialog.path;
    return true;
}

void SchMdIn::AddMergeGroup(const char* key) {
    char target[kMergeTargetSize] = {};
    xref.WordOf(key, nullptr, target, sizeof target);
    int32_t total = 0;
    int32_t index = 0;
    char member[kMergeXrefNameSize] = {};
    for (bool more = xref.FirstGroupMember(member, sizeof member); more;
         more = xref.NextGroupMember(member, sizeof member)) {
        SchMdMergeEntry entry;
        entry.oldName = member;
        entry.target = target;
        entry.index = ++index;
        total += xref.NumberOf(member, nullptr);
        mergeTable[static_cast<size_t>(MergeBucketOf(member))].push_back(std::move(entry));
    }
    // Another group of the same target, read before, takes this group's total too.
    for (auto& bucket : mergeTable) {
        for (SchMdMergeEntry& entry : bucket) {
            if (SameMergeTarget(entry.target, target)) {
                entry.partCount = total;
            }
        }
    }
}

std::vector<std::string> SchMdIn::MergeTargets() const {
    std::vector<std::string> targets;
    for (const auto& bucket : mergeTable) {
        for (const SchMdMergeEntry& entry : bucket) {
            const bool known = std::any_of(targets.begin(), targets.end(), [&](const std::string& t) {
                return SameMergeTarget(t, entry.target);
            });
            if (!known) {
                targets.push_back(entry.target);
            }
        }
    }
    return targets;
}

bool SchMdIn::BuildMergeTable() {
    if (!xrefLoaded || xref.Count() == 0) {
        return true;
    }
    char key[kMergeXrefNameSize] = {};
    for (bool more = xref.FirstDuplicateGroup(key, sizeof key); more;
         more = xref.NextDuplicateGroup(key, sizeof key)) {
        AddMergeGroup(key);
    }
    const std::vector<std::string> targets = MergeTargets();
    if (targets.empty()) {
        return true;
    }
    std::vector<std::string> movedOut;
    XrefMergeDlg dialog(targets, movedOut);
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return false;
    }
    for (const std::string& target : movedOut) {
        for (auto& bucket : mergeTable) {
            std::erase_if(bucket, [&](const SchMdMergeEntry& e) { return SameMergeTarget(e.target, target); });
        }
    }
    return true;
}

const SchMdMergeEntry* SchMdIn::FindMerge(const char* oldName) const {
    if (oldName == nullptr || mergeTable.size() != static_cast<size_t>(kMergeBuckets)) {
        return nullptr;
    }
    for (const SchMdMergeEntry& entry : mergeTable[static_cast<size_t>(MergeBucketOf(oldName))]) {
        if (entry.oldName == oldName) {
            return &entry;
        }
    }
    return nullptr;
}

void SchMdIn::BuildLayerMap(const Wraf_Lyrstr& layerTable) {
    std::vector<std::string> names;
    names.reserve(layerTable.entries.size());
    for (const WrafLayerName& entry : layerTable.entries) {
        names.push_back(entry.name);
    }
    layerMap.Build(names);
    layerMap.ApplyDefaultUse();
}

int32_t SchMdIn::RunLayerMapDlg() {
    SchLayerMapDlg dialog(layerMap);
    layerMapAccepted = ADialog::IsConfirmed(dialog.RunModal());
    return layerMapAccepted ? 1 : 0;
}

bool SchMdIn::IsLayerUsed(int32_t layerId) const {
    return layerMap.IsUsed(layerId);
}
