// The loaded stroke fonts of the program, by face name.
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/text/FontData.h"

class Morvel3FontMgr {
public:
    static constexpr int32_t kMaxEntries = 20;

    Morvel3FontMgr();
    ~Morvel3FontMgr();
    Morvel3FontMgr(const Morvel3FontMgr&) = delete;
    Morvel3FontMgr& operator=(const Morvel3FontMgr&) = delete;

    // Index of the face, compared without regard to case; -1 when not loaded.
    int32_t Find(const char* name) const;
    bool Load(const char* name);
    // The loaded data of the face; null (and an assertion) when it is not loaded.
    StrokeFontData* Get(const char* name) const;

    // The loaded data at an index Find gave; null when out of range.
    StrokeFontData* GetAt(int32_t index) const {
        return index >= 0 && index < count_ ? entries_[index].data.get() : nullptr;
    }
    void Clear();
    int32_t GetCount() const { return count_; }

    // Changes whenever any manager is made, destroyed, loads a face or is cleared, so that a
    // face's data found once may be kept while the stamp stays the same.
    static uint64_t Stamp() { return stamp_; }

private:
    struct Entry {
        char name[9] = {};
        std::unique_ptr<StrokeFontData> data;
    };
    Entry entries_[kMaxEntries];
    int32_t count_ = 0;
    static uint64_t stamp_;
};

// The environment's manager; null until the font set-up makes one.
Morvel3FontMgr* GetEnvStrokeFontMgr();
void SetEnvStrokeFontMgr(Morvel3FontMgr* mgr);
