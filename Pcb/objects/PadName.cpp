// The table of pad names: each distinct text once, with the count of pads holding it; a slot
// whose count falls to 0 is reused.
#include "Pcb/objects/PadName.h"

#include <cstring>
#include <deque>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

class NameTable {
public:
    // 0 for the empty text.
    uint32_t Acquire(std::string_view text) {
        if (text.empty()) {
            return 0;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (const auto found = ids_.find(text); found != ids_.end()) {
            ++entries_[found->second - 1].holders;
            return found->second;
        }
        uint32_t id = 0;
        if (!free_.empty()) {
            id = free_.back();
            free_.pop_back();
            entries_[id - 1].text = text;
        } else {
            entries_.push_back(Entry{std::string(text), 0});
            id = static_cast<uint32_t>(entries_.size());
        }
        entries_[id - 1].holders = 1;
        ids_.emplace(entries_[id - 1].text, id);
        return id;
    }

    void AddHolder(uint32_t id) {
        if (id != 0) {
            std::lock_guard<std::mutex> lock(mutex_);
            ++entries_[id - 1].holders;
        }
    }

    void Release(uint32_t id) {
        if (id == 0) {
            return;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        Entry& entry = entries_[id - 1];
        if (--entry.holders == 0) {
            ids_.erase(entry.text);
            entry.text.clear();
            free_.push_back(id);
        }
    }

    // Entries stay where they are while the table grows (a deque), so the text of a held
    // name stays valid.
    const std::string& Text(uint32_t id) {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_[id - 1].text;
    }

private:
    struct Entry {
        std::string text;
        uint32_t holders = 0;
    };
    std::mutex mutex_;
    std::deque<Entry> entries_;
    // Keys view the entries' texts.
    std::unordered_map<std::string_view, uint32_t> ids_;
    std::vector<uint32_t> free_;
};

// Never destroyed: pads held by objects that outlive the statics still let go of their names.
NameTable& Table() {
    static NameTable* table = new NameTable;
    return *table;
}

}  // namespace

PadName::PadName(const PadName& other) : id(other.id) {
    Table().AddHolder(id);
}

PadName& PadName::operator=(const PadName& other) {
    if (id != other.id) {
        Table().AddHolder(other.id);
        Table().Release(id);
        id = other.id;
    }
    return *this;
}

PadName::~PadName() {
    Table().Release(id);
}

PadName& PadName::operator=(const char* text) {
    const size_t n = text != nullptr ? strnlen(text, kCapacity) : 0;
    const uint32_t next = Table().Acquire(std::string_view(text != nullptr ? text : "", n));
    Table().Release(id);
    id = next;
    return *this;
}

size_t PadName::size() const {
    return id == 0 ? 0 : Table().Text(id).size();
}

const char* PadName::c_str() const {
    return id == 0 ? "" : Table().Text(id).c_str();
}

void PadName::clear() {
    Table().Release(id);
    id = 0;
}

bool operator==(const PadName& a, const char* b) {
    return std::strcmp(a.c_str(), b) == 0;
}
