// The cross-reference merge table and the layer map of an older schematic database import.
#define ZASSERT_SOURCE "Sch/SchWrafl"
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "Sch/olddb/SchLayerMapDlg.h"
#include "Sch/olddb/SchMdIn.h"
#include "Sch/olddb/XrefFileDlg.h"
#include "Sch/olddb/XrefMergeDlg.h"
#include "gen/GenStr.h"

namespace {

// Both sizes count the terminating zero, since the buffers are read back as C strings: a target
// word has room for 20 characters.
constexpr int32_t kMergeXrefNameSize = 257;
constexpr int32_t kMergeTargetSize = 21;

// A target as targets compare, without regard to case.
std::string FoldedMergeTarget(std::string target) {
    // The parameter is a copy, so folding it in place leaves the caller's spelling untouched;
    // entries keep the spelling they were given and fold only to compare.
    StrToUpper(target.data());
    return target;
}

}  // namespace

// The bucket of an old type name: h starts as the first character and takes in each further
// character c as h ^ (c + h * 256), in 32 bits with characters as signed bytes.
int32_t SchMdIn::MergeBucketOf(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        return 0;
    }
    // The signed cast makes bytes above 127 negative on every platform: 0xE4 enters as 0xFFFFFFE4.
    // Without it a name could land in another bucket where plain char is unsigned. For "AB", h
    // starts at 65, and 65 ^ (66 + 65 * 256) gives 16643.
    uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(name[0])));
    for (const char* at = name + 1; *at != '\0'; ++at) {
        const auto c = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*at)));
        h ^= c + h * 256u;
    }
    // Widened to 64 bits first because the lowest 32-bit value has no positive counterpart in 32
    // bits. The remainder then lies between 0 and kMergeBuckets - 1.
    const int64_t value = static_cast<int32_t>(h);
    return static_cast<int32_t>(std::llabs(value) % kMergeBuckets);
}

// An unconfirmed dialog leaves `path` as it was; a confirmed one without a chosen file empties it.
bool SchMdIn::ChooseXrefFile(std::string& path) {
    XrefFileDlg dialog;
    dialog.path = path.substr(0, XrefFileDlg::kMaxPath);
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return false;
    }
    path = dialog.path;
    return true;
}

// The member calls take no key and walk the group xref currently stands on, so this has to run
// between the steps of BuildMergeTable's group loop. Returns the sum of the members' numbers;
// partCount is filled in later by BuildMergeTable.
int32_t SchMdIn::AddMergeGroup(const char* key, std::string& target) {
    char word[kMergeTargetSize] = {};
    xref.WordOf(key, nullptr, word, sizeof word);
    target = word;
    int32_t total = 0;
    int32_t index = 0;
    char member[kMergeXrefNameSize] = {};
    for (bool more = xref.FirstGroupMember(member, sizeof member); more;
         more = xref.NextGroupMember(member, sizeof member)) {
        SchMdMergeEntry entry;
        entry.oldName = member;
        entry.target = target;
        // Counts from 1 and starts again for each group.
        entry.index = ++index;
        total += xref.NumberOf(member, nullptr);
        // The bucket is indexed unchecked, so mergeTable must already hold kMergeBuckets buckets.
        mergeTable[static_cast<size_t>(MergeBucketOf(member))].push_back(std::move(entry));
    }
    return total;
}

// Targets come in bucket order, not group order, and the first spelling met stands for all: "u1"
// and "U1" are offered once.
std::vector<std::string> SchMdIn::MergeTargets() const {
    std::vector<std::string> targets;
    std::unordered_set<std::string> seen;
    for (const auto& bucket : mergeTable) {
        for (const SchMdMergeEntry& entry : bucket) {
            if (seen.insert(FoldedMergeTarget(entry.target)).second) {
                targets.push_back(entry.target);
            }
        }
    }
    return targets;
}

void SchMdIn::IndexMergeTable() {
    mergeIndex.clear();
    mergeIndexed = 0;
    for (size_t b = 0; b < mergeTable.size(); ++b) {
        for (size_t i = 0; i < mergeTable[b].size(); ++i) {
            // try_emplace keeps the first position of a repeated old name, which is also the one
            // the bucket scan in FindMerge would reach first.
            mergeIndex.try_emplace(mergeTable[b][i].oldName, static_cast<int32_t>(b),
                                   static_cast<int32_t>(i));
        }
        // Repeated names count here too, so that the sum can be compared with the plain entry
        // count in FindMerge.
        mergeIndexed += mergeTable[b].size();
    }
}

// False only when the merge dialog is not confirmed; having no cross-reference or no duplicate
// groups counts as success.
bool SchMdIn::BuildMergeTable() {
    if (!xrefLoaded || xref.Count() == 0) {
        return true;
    }
    // Each group gives every entry of its target, without regard to case, its own total:
    // the entries end with the total of their target's last group.
    std::unordered_map<std::string, int32_t> lastTotal;
    char key[kMergeXrefNameSize] = {};
    for (bool more = xref.FirstDuplicateGroup(key, sizeof key); more;
         more = xref.NextDuplicateGroup(key, sizeof key)) {
        std::string target;
        const int32_t total = AddMergeGroup(key, target);
        lastTotal[FoldedMergeTarget(target)] = total;
    }
    // A second pass is needed because the last total is known only after all groups: if "AB"
    // totals 2 and a later "ab" totals 4, the entries of both get 4.
    for (auto& bucket : mergeTable) {
        for (SchMdMergeEntry& entry : bucket) {
            entry.partCount = lastTotal[FoldedMergeTarget(entry.target)];
        }
    }
    const std::vector<std::string> targets = MergeTargets();
    if (!targets.empty()) {
        std::vector<std::string> movedOut;
        XrefMergeDlg dialog(targets, movedOut);
        if (!ADialog::IsConfirmed(dialog.RunModal())) {
            return false;
        }
        std::unordered_set<std::string> removed;
        for (const std::string& target : movedOut) {
            removed.insert(FoldedMergeTarget(target));
        }
        for (auto& bucket : mergeTable) {
            // Compared folded, since the dialog offered just one spelling of each target while the
            // entries may hold several.
            std::erase_if(bucket, [&](const SchMdMergeEntry& e) {
                return removed.count(FoldedMergeTarget(e.target)) != 0;
            });
        }
    }
    // Erasing shifts positions within the buckets, so the index is built only after the removals.
    IndexMergeTable();
    return true;
}

const SchMdMergeEntry* SchMdIn::FindMerge(const char* oldName) const {
    if (oldName == nullptr || mergeTable.size() != static_cast<size_t>(kMergeBuckets)) {
        return nullptr;
    }
    size_t count = 0;
    for (const auto& bucket : mergeTable) {
        count += bucket.size();
    }
    // Equal counts mean the index is taken as current: a name it lacks is answered with null at
    // once. A position it does give is still checked against the entry's name, and a mismatch
    // falls through to the scan. Old names match by exact case, unlike targets. The pointer
    // returned holds only until the table changes.
    if (count == mergeIndexed) {
        const auto at = mergeIndex.find(oldName);
        if (at == mergeIndex.end()) {
            return nullptr;
        }
        const auto& [bucket, position] = at->second;
        const auto& entries = mergeTable[static_cast<size_t>(bucket)];
        if (static_cast<size_t>(position) < entries.size() &&
            entries[static_cast<size_t>(position)].oldName == oldName) {
            return &entries[static_cast<size_t>(position)];
        }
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
    // The names go over in table order, and the default use is applied to the map just built from
    // them.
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
