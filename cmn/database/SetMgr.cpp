// Named-set manager and its name hash table.
#define ZASSERT_SOURCE "cmn/SetMgr"
#include "cmn/database/SetMgr.h"

#include <cstring>
#include <new>

#include "cmn/database/DataChangeCount.h"
#include "cmn/database/SetObj.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/util/MorvelIterArray.h"
#include "gen/Assert.h"

namespace {
constexpr const char* kHashSource = "cmn/hashtbl";

uint32_t Magnitude(int32_t h) {
    const uint32_t u = static_cast<uint32_t>(h);
    return h < 0 ? 0u - u : u;
}

// The chain of a name's hash. The name hash shifts each byte in over the ones before, so names
// that differ in a few characters, such as numbered ones, share many low bits and would
// crowd a few chains: the chain is picked by the hash stirred once more. Entries of one hash
// still share one chain, in the order they came.
uint32_t Stirred(uint32_t hash) {
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    hash *= 0xC2B2AE35u;
    hash ^= hash >> 16;
    return hash;
}
}  // namespace

void ReadMemberName(SetObj* member, char* buffer) {
    buffer[0] = '\0';
    member->GetName(buffer, SetMgr::kNameBufferSize, 0);
}

// --- HashTable ---

HashTable::HashTable(uint32_t count) : bucketCount(count) {
    if (bucketCount < 1) {
        ReportAssertion(kHashSource, __LINE__);
        bucketCount = 1;
    }
}

HashTable::~HashTable() = default;

int32_t HashTable::HashName(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        return 0;
    }
    uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(name[0])));
    for (const char* p = name + 1; *p != '\0'; ++p) {
        const uint32_t c =
            static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
        h = h ^ (c + h * 256u);
    }
    return static_cast<int32_t>(h);
}

uint32_t HashTable::BucketOf(const char* name) const {
    return Magnitude(HashName(name)) % bucketCount;
}

uint32_t HashTable::ChainOf(uint32_t hash) const {
    return static_cast<uint32_t>(Stirred(hash) % heads.size());
}

void HashTable::Append(uint32_t chain, uint32_t entry) {
    entries[entry].next = kNoEntry;
    if (tails[chain] == kNoEntry) {
        heads[chain] = entry;
    } else {
        entries[tails[chain]].next = entry;
    }
    tails[chain] = entry;
}

bool HashTable::TakeOut(uint32_t chain, const SetObj* member) {
    uint32_t previous = kNoEntry;
    for (uint32_t at = heads[chain]; at != kNoEntry; previous = at, at = entries[at].next) {
        if (entries[at].member != member) {
            continue;
        }
        const uint32_t next = entries[at].next;
        (previous == kNoEntry ? heads[chain] : entries[previous].next) = next;
        if (tails[chain] == at) {
            tails[chain] = previous;
        }
        entries[at] = Entry{0, freeEntry, nullptr};
        freeEntry = at;
        --entryCount;
        return true;
    }
    return false;
}

void HashTable::Grow() {
    // Twice as many chains: every new chain takes its entries from one old chain, in order.
    std::vector<uint32_t> oldHeads(heads.size() * 2, kNoEntry);
    oldHeads.swap(heads);
    tails.assign(heads.size(), kNoEntry);
    for (uint32_t first : oldHeads) {
        for (uint32_t at = first; at != kNoEntry;) {
            const uint32_t next = entries[at].next;
            Append(ChainOf(entries[at].hash), at);
            at = next;
        }
    }
}

bool HashTable::Insert(SetObj* member, const char* name) {
    if (heads.empty()) {
        heads.assign(bucketCount, kNoEntry);
        tails.assign(bucketCount, kNoEntry);
    } else if (entryCount >= heads.size() * 2 && heads.size() < (size_t{1} << 30)) {
        Grow();
    }
    const uint32_t hash = Magnitude(HashName(name));
    uint32_t entry = freeEntry;
    if (entry != kNoEntry) {
        freeEntry = entries[entry].next;
        entries[entry] = Entry{hash, kNoEntry, member};
    } else {
        entry = static_cast<uint32_t>(entries.size());
        entries.push_back(Entry{hash, kNoEntry, member});
    }
    Append(ChainOf(hash), entry);
    ++entryCount;
    return true;
}

SetObj* HashTable::Find(const char* name) const {
    if (heads.empty()) {
        return nullptr;
    }
    const uint32_t hash = Magnitude(HashName(name));
    char buffer[SetMgr::kNameBufferSize];
    for (uint32_t at = heads[ChainOf(hash)]; at != kNoEntry; at = entries[at].next) {
        const Entry& e = entries[at];
        if (e.hash != hash) {
            continue;
        }
        ReadMemberName(e.member, buffer);
        if (std::strcmp(buffer, name) == 0) {
            return e.member;
        }
    }
    return nullptr;
}

bool HashTable::Remove(SetObj* member, const char* name) {
    if (activeIterators != 0) {
        ReportAssertion(kHashSource, __LINE__);
    }
    if (heads.empty()) {
        return false;
    }
    if (TakeOut(ChainOf(Magnitude(HashName(name))), member)) {
        return true;
    }
    // The member was renamed in place since it was entered.
    for (uint32_t chain = 0; chain < heads.size(); ++chain) {
        if (TakeOut(chain, member)) {
            return true;
        }
    }
    return false;
}

void HashTable::RemoveAll() {
    heads.clear();
    tails.clear();
    entries.clear();
    freeEntry = kNoEntry;
    entryCount = 0;
}

void HashTable::LowerIterators() {
    if (activeIterators <= 0) {
        ReportAssertion(kHashSource, __LINE__);
        activeIterators = 0;
        return;
    }
    --activeIterators;
}

// --- SetMgr ---

SetMgr::SetMgr() = default;

SetMgr::~SetMgr() {
    if (members != nullptr) {
        while (members->GetCount() > 0) {
            delete static_cast<SetObj*>(members->PopLast());
        }
        delete members;
    }
    delete table;
}

bool SetMgr::Init(bool allowZero) {
    return InitWithBuckets(13, allowZero);
}

bool SetMgr::InitWithBuckets(uint32_t bucketCount, bool allowZero) {
    if (members != nullptr || table != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    members = new (std::nothrow) MorvelArray(4);
    if (members == nullptr) {
        return false;
    }
    table = new (std::nothrow) HashTable(bucketCount);
    if (table == nullptr) {
        delete members;
        members = nullptr;
        return false;
    }
    allowIndexZero = allowZero;
    if (!allowIndexZero && !members->Append(nullptr)) {
        delete members;
        members = nullptr;
        return false;
    }
    freeHint = allowIndexZero ? 0 : 1;
    return true;
}

void SetMgr::OnEntered(SetObj*, const char*) {}
void SetMgr::OnLeft(SetObj*, const char*) {}

bool SetMgr::TakesIndex(int32_t index) const {
    if (members == nullptr || index < 0 || (index == 0 && !allowIndexZero)) {
        return false;
    }
    void* slot = nullptr;
    return index >= members->GetCount() || (members->GetAt(index, &slot) && slot == nullptr);
}

bool SetMgr::Add(SetObj* member) {
    if (member == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (members == nullptr || table == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    char name[kNameBufferSize];
    ReadMemberName(member, name);
    if (table->HasBuckets() && table->Find(name) != nullptr) {
        return false;
    }
    const int32_t i = member->GetIndex();
    if (i < 0) {
        ZASSERT_FAILED();
        return false;
    }
    if (i < members->GetCount()) {
        void* slot = nullptr;
        if (!members->GetAt(i, &slot) || slot != nullptr) {
            ZASSERT_FAILED();
            return false;
        }
    }
    if (i == 0 && !allowIndexZero) {
        ZASSERT_FAILED();
        return false;
    }
    while (members->GetCount() < i) {
        if (!members->Append(nullptr)) {
            return false;
        }
    }
    if (!members->InsertAt(member, i)) {
        return false;
    }
    ++memberCount;
    table->Insert(member, name);
    OnEntered(member, name);
    DataChangeCount::Note();
    return true;
}

SetObj* SetMgr::FindByName(const char* name) {
    if (name == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    if (table == nullptr || !table->HasBuckets()) {
        return nullptr;
    }
    return table->Find(name);
}

bool SetMgr::RemoveFromTable(SetObj* member) {
    if (table == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    char name[kNameBufferSize];
    ReadMemberName(member, name);
    table->Remove(member, name);
    OnLeft(member, name);
    DataChangeCount::Note();
    return true;
}

void SetMgr::NoteHole(int32_t index) {
    if (index >= 0 && index < freeHint) {
        freeHint = index;
    }
}

bool SetMgr::DeleteByName(const char* name) {
    if (members == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (members->GetCount() == 0) {
        return false;
    }
    SetObj* member = FindByName(name);
    if (member == nullptr) {
        return false;
    }
    void* slot = nullptr;
    if (!members->GetAt(member->GetIndex(), &slot) || slot != member) {
        ZASSERT_FAILED();
        return false;
    }
    members->RemoveAt(member->GetIndex(), false);
    --memberCount;
    NoteHole(member->GetIndex());
    if (!RemoveFromTable(member)) {
        return false;
    }
    delete member;
    return true;
}

SetObj* SetMgr::RemoveAt(uint16_t index) {
    if (members == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    if (members->GetCount() == 0) {
        return nullptr;
    }
    const int32_t i = static_cast<int16_t>(index);
    auto* member = static_cast<SetObj*>(members->RemoveAt(i, false));
    if (member == nullptr) {
        return nullptr;
    }
    --memberCount;
    NoteHole(i);
    if (!RemoveFromTable(member)) {
        return nullptr;
    }
    return member;
}

SetObj* SetMgr::GetByIndex(uint16_t index) {
    if (members == nullptr) {
        return nullptr;
    }
    const int32_t i = static_cast<int16_t>(index);
    if (i < 0) {
        return nullptr;
    }
    if (i == 0 && !allowIndexZero) {
        ZASSERT_FAILED();
    }
    void* slot = nullptr;
    if (!members->GetAt(i, &slot) || slot == nullptr) {
        return nullptr;
    }
    auto* member = static_cast<SetObj*>(slot);
    ZASSERT(member->GetIndex() == i);
    return member;
}

int32_t SetMgr::GetName(uint16_t index, char* buffer, int32_t bufferSize) {
    SetObj* member = GetByIndex(index);
    if (member == nullptr) {
        if (buffer != nullptr && bufferSize > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    return member->GetName(buffer, bufferSize, 0);
}

std::string SetMgr::GetNameString(uint16_t index) {
    SetObj* member = GetByIndex(index);
    if (member == nullptr) {
        return std::string();
    }
    const int32_t size = member->MaxNameSize() > 0 ? member->MaxNameSize() : 1;
    std::string buffer(static_cast<size_t>(size), '\0');
    const int length = member->GetName(buffer.data(), size, 0);
    buffer.resize(static_cast<size_t>(length > 0 ? length : 0));
    return buffer;
}

uint16_t SetMgr::IndexOfName(const char* name) {
    SetObj* member = FindByName(name);
    return member != nullptr ? static_cast<uint16_t>(member->GetIndex()) : kNoIndex;
}

uint16_t SetMgr::FindFreeIndex() const {
    if (members == nullptr) {
        return kNoIndex;
    }
    // Slots below the hint are known to be taken, so a long run of additions stays linear.
    const int32_t start = allowIndexZero ? 0 : 1;
    int32_t i = freeHint > start ? freeHint : start;
    const int32_t count = members->GetCount();
    for (; i < count; ++i) {
        void* slot = nullptr;
        members->GetAt(i, &slot);
        if (slot == nullptr) {
            break;
        }
    }
    freeHint = i;
    return static_cast<uint16_t>(i);
}

int32_t SetMgr::GetCount() const {
    return members != nullptr ? members->GetCount() : 0;
}

int32_t SetMgr::CountMembers() {
    int32_t n = 0;
    for (SetObj* m = First(); m != nullptr; m = Next()) {
        ++n;
    }
    return n;
}

SetObj* SetMgr::First() {
    if (members == nullptr) {
        return nullptr;
    }
    void* item = nullptr;
    if (!members->First(&item)) {
        return nullptr;
    }
    while (item == nullptr) {
        if (!members->Next(&item)) {
            return nullptr;
        }
    }
    auto* member = static_cast<SetObj*>(item);
    ZASSERT(allowIndexZero || member->GetIndex() >= 1);
    return member;
}

SetObj* SetMgr::Next() {
    if (members == nullptr) {
        return nullptr;
    }
    void* item = nullptr;
    do {
        if (!members->Next(&item)) {
            return nullptr;
        }
    } while (item == nullptr);
    auto* member = static_cast<SetObj*>(item);
    ZASSERT(allowIndexZero || member->GetIndex() >= 1);
    return member;
}

MorvelIterArray* SetMgr::NewIterator() const {
    if (members == nullptr) {
        return nullptr;
    }
    return new (std::nothrow) MorvelIterArray(members);
}

bool SetMgr::Clear(bool keepSlotZero) {
    if (members == nullptr || table == nullptr) {
        ZASSERT_FAILED();
    }
    if (members == nullptr || members->GetCount() == 0) {
        return false;
    }
    if (keepSlotZero && !allowIndexZero) {
        ZASSERT_FAILED();
    }
    const int32_t start = keepSlotZero ? 1 : 0;
    while (members->GetCount() > start) {
        auto* member = static_cast<SetObj*>(members->PopLast());
        if (member == nullptr) {
            continue;
        }
        --memberCount;
        if (table != nullptr) {
            RemoveFromTable(member);
        }
        delete member;
    }
    freeHint = allowIndexZero ? 0 : 1;
    if (allowIndexZero) {
        return true;
    }
    return members->GetCount() > 0 || members->Append(nullptr);
}
