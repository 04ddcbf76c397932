// The manager of a numbered, named set: members found by their stable 16-bit index (a slot of
// a member array with holes) and by their name (a chained hash table). Owns its members.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class MorvelArray;
class MorvelIterArray;
class SetObj;

// Names of set members hashed into chained buckets. The buckets only refer to members. The
// bucket count given at creation decides the hash the table answers; the table spreads its
// chains over more buckets as it fills, so a lookup stays one short chain at any size.
class HashTable {
public:
    explicit HashTable(uint32_t bucketCount);
    ~HashTable();
    HashTable(const HashTable&) = delete;
    HashTable& operator=(const HashTable&) = delete;

    // The signed-byte hash of a name (0 for the empty name).
    static int32_t HashName(const char* name);
    // |hash| taken as unsigned, modulo the given bucket count.
    uint32_t BucketOf(const char* name) const;

    // Appends the member under the name; allocates the buckets on the first insertion.
    bool Insert(SetObj* member, const char* name);
    // The first member of the name's chain whose current name is exactly this one.
    SetObj* Find(const char* name) const;
    // Takes the member (by identity) out, looking first where the name hashes; false when it
    // is not in the table.
    bool Remove(SetObj* member, const char* name);
    void RemoveAll();

    uint32_t GetBucketCount() const { return bucketCount; }
    bool HasBuckets() const { return !heads.empty(); }
    int32_t GetActiveIterators() const { return activeIterators; }
    void RaiseIterators() { ++activeIterators; }
    void LowerIterators();

private:
    static constexpr uint32_t kNoEntry = 0xFFFFFFFFu;
    // The entries live in one pool, each chain linked through it from head to tail in the
    // order its entries came, so that neither an insertion nor a growth allocates per chain.
    struct Entry {
        uint32_t hash;  // |HashName| of the name the member was entered with
        uint32_t next;  // the chain's next entry (or the next free one), else kNoEntry
        SetObj* member;
    };
    uint32_t ChainOf(uint32_t hash) const;
    void Append(uint32_t chain, uint32_t entry);
    // Unlinks the member's entry from the chain; false when the chain does not hold it.
    bool TakeOut(uint32_t chain, const SetObj* member);
    void Grow();

    uint32_t bucketCount;
    std::vector<uint32_t> heads;
    std::vector<uint32_t> tails;
    std::vector<Entry> entries;
    uint32_t freeEntry = kNoEntry;
    size_t entryCount = 0;
    int32_t activeIterators = 0;
};

class SetMgr {
public:
    static constexpr uint16_t kNoIndex = 0xFFFF;
    // Names are read into buffers of this size for hashing and comparison.
    static constexpr int32_t kNameBufferSize = 1000;

    SetMgr();
    virtual ~SetMgr();
    SetMgr(const SetMgr&) = delete;
    SetMgr& operator=(const SetMgr&) = delete;

    // Stores the member under its own index; false for a taken name (silently) or slot.
    virtual bool Add(SetObj* member);
    // Exact, case-sensitive.
    virtual SetObj* FindByName(const char* name);
    // Deletes every member, the highest index first; keepSlotZero spares slot 0.
    virtual bool Clear(bool keepSlotZero);

    bool Init(bool allowIndexZero);
    bool InitWithBuckets(uint32_t bucketCount, bool allowIndexZero);

    bool DeleteByName(const char* name);
    // Leaves a hole; the caller owns the member afterwards.
    SetObj* RemoveAt(uint16_t index);
    SetObj* GetByIndex(uint16_t index);
    int32_t GetName(uint16_t index, char* buffer, int32_t bufferSize);
    std::string GetNameString(uint16_t index);
    uint16_t IndexOfName(const char* name);
    uint16_t FindFreeIndex() const;
    // Slots, holes and the placeholder included.
    int32_t GetCount() const;
    int32_t CountMembers();
    // The same count, kept as members come and go.
    int32_t MemberCount() const { return memberCount; }
    // The shared member cursor: one walk at a time.
    SetObj* First();
    SetObj* Next();
    // A walk of its own over the slots (holes come back null); the caller owns it.
    MorvelIterArray* NewIterator() const;

    bool AllowsIndexZero() const { return allowIndexZero; }
    // Whether a member of the index could be added: the index is no hole's below 0, nor 0 where
    // the set keeps slot 0 empty, nor one a member holds. Readers ask it of an index a file
    // gives before they add the member, as Add takes such an index for a caller's fault.
    bool TakesIndex(int32_t index) const;
    bool IsInitialised() const { return members != nullptr; }
    const HashTable* GetTable() const { return table; }
    HashTable* GetTable() { return table; }

protected:
    // Every entry into and exit from the name table passes here, so that a derived manager
    // can keep an index of its own in step. The name is the one the member is filed under.
    virtual void OnEntered(SetObj* member, const char* name);
    virtual void OnLeft(SetObj* member, const char* name);

    // Takes the member out of the name table (not out of its slot).
    bool RemoveFromTable(SetObj* member);
    void NoteHole(int32_t index);

    bool allowIndexZero = true;
    // Slots change only through the operations above, which keep freeHint right.
    MorvelArray* members = nullptr;
    HashTable* table = nullptr;
    // Every slot from the first allowed one up to here holds a member.
    mutable int32_t freeHint = 0;
    int32_t memberCount = 0;
};

// Reads a member's name into a kNameBufferSize buffer.
void ReadMemberName(SetObj* member, char* buffer);
