// The board import's interchange entries, log and duplicate-name repair.
#include "Pcb/import/WrafEntryRepair.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Holds the import's entry names, each in its own buffer of 20 characters and a terminator, longer
// text being cut. The duplicate scan compares each entry with those before it and hands a repeat
// to RenameDuplicate, which picks a suffixed name, logs the change and then stores it. Entries
// keep their positions throughout, so the indices in the messages stay valid.
std::unique_ptr<char[]> NameText(const std::string& text) {
    auto name = std::make_unique<char[]>(WrafEntryRepair::kMaxName + 1);
    std::snprintf(name.get(), WrafEntryRepair::kMaxName + 1, "%s", text.c_str());
    return name;
}

}  // namespace

void WrafEntryRepair::AddEntry(const char* name) {
    entries_.push_back({NameText(name != nullptr ? name : "")});
}

std::string WrafEntryRepair::EntryName(size_t index) const {
    // An index past the end gives an empty string instead of failing.
    return index < entries_.size() && entries_[index].name ? entries_[index].name.get() : "";
}

void WrafEntryRepair::Message(uint32_t id, const std::vector<std::string>& args) {
    std::vector<MessageArg> list;
    for (const std::string& a : args) {
        list.emplace_back(a);
    }
    const std::string text = FormatMessage(LoadResString(id).c_str(), list);
    if (std::find(log_.begin(), log_.end(), text) == log_.end()) {
        log_.push_back(text);
    }
}

void WrafEntryRepair::RenameDuplicate(size_t index, size_t earlierIndex, int32_t context) {
    if (index >= entries_.size() || earlierIndex >= index) {
        ZASSERT_FAILED();
        return;
    }
    const std::string base = EntryName(earlierIndex).substr(0, kMaxName);
    std::string candidate;
    // Takes the lowest suffix no other entry bears: with R1, R1 and R1_1, the second entry finds
    // R1_1 taken and becomes R1_2.
    for (int64_t suffix = 1;; ++suffix) {
        candidate = base + "_" + std::to_string(suffix);
        bool taken = false;
        for (size_t i = 0; i < entries_.size() && !taken; ++i) {
            taken = i != index && i != earlierIndex && EntryName(i) == candidate;
        }
        if (!taken) {
            break;
        }
    }
    // Logged before the name is replaced, since EntryName(index) must still give the old one.
    Message(kDuplicateRenamed,
            {EntryName(index), candidate, std::to_string(index), std::to_string(context)});
    entries_[index].name = NameText(candidate);
}

void WrafEntryRepair::RenameDuplicates(int32_t context) {
    for (size_t i = 1; i < entries_.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (EntryName(i) == EntryName(j)) {
                RenameDuplicate(i, j, context);
                // The first match is the earliest bearer of the name. Of three entries named A,
                // the second becomes A_1 and the third, again matched with the first, A_2.
                break;
            }
        }
    }
}
