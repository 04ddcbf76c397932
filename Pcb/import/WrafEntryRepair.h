// The interchange entries of a board import and their log, with the repair of repeated names
// that its duplicate scan runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class WrafEntryRepair {
public:
    static constexpr int32_t kMaxName = 20;
    static constexpr uint32_t kDuplicateRenamed = 5492;

    struct Entry {
        std::unique_ptr<char[]> name;
    };

    void AddEntry(const char* name);
    const std::vector<Entry>& Entries() const { return entries_; }
    std::string EntryName(size_t index) const;

    // Writes the formatted message to the log unless the same text is there already.
    void Message(uint32_t id, const std::vector<std::string>& args);
    const std::vector<std::string>& Log() const { return log_; }

    // The entry at index repeats the name of the earlier entry: it takes a free name.
    void RenameDuplicate(size_t index, size_t earlierIndex, int32_t context);
    // Renames every entry whose name an earlier entry bears.
    void RenameDuplicates(int32_t context);

private:
    std::vector<Entry> entries_;
    std::vector<std::string> log_;
};
