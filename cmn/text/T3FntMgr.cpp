// The loaded stroke fonts of the program.
#include "cmn/text/T3FntMgr.h"

#include <cstring>

#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {
Morvel3FontMgr* envMgr = nullptr;
}

Morvel3FontMgr* GetEnvStrokeFontMgr() {
    return envMgr;
}

void SetEnvStrokeFontMgr(Morvel3FontMgr* mgr) {
    envMgr = mgr;
}

uint64_t Morvel3FontMgr::stamp_ = 0;

Morvel3FontMgr::Morvel3FontMgr() {
    // A new manager may lie at the address of a destroyed one, so a cached pointer alone can't
    // tell them apart; the changed stamp can.
    ++stamp_;
}

Morvel3FontMgr::~Morvel3FontMgr() {
    ++stamp_;
}

int32_t Morvel3FontMgr::Find(const char* name) const {
    if (name == nullptr) {
        return -1;
    }
    // Entries keep the first 8 characters; a longer name is looked up by them.
    char key[9] = {};
    // At most eight bytes are copied, so the ninth stays zero and ends the key.
    std::strncpy(key, name, 8);
    for (int32_t i = 0; i < count_; ++i) {
        if (StrCompareNoCase(entries_[i].name, key) == 0) {
            return i;
        }
    }
    return -1;
}

bool Morvel3FontMgr::Load(const char* name) {
    ZASSERT(name != nullptr && *name != '\0');
    if (name == nullptr || *name == '\0') {
        return false;
    }
    // Names alike in their first eight characters count as one face: the second one succeeds here
    // without reading its own data.
    if (Find(name) >= 0) {
        return true;
    }
    if (count_ >= kMaxEntries) {
        return false;
    }
    auto data = std::make_unique<StrokeFontData>();
    if (!data->Load(name)) {
        return false;
    }
    // The slot is filled only after the data loaded, so a failed load leaves the table, the count
    // and the stamp as they were.
    Entry& entry = entries_[count_];
    std::memset(entry.name, 0, sizeof entry.name);
    std::strncpy(entry.name, name, 8);
    entry.data = std::move(data);
    ++count_;
    ++stamp_;
    return true;
}

StrokeFontData* Morvel3FontMgr::Get(const char* name) const {
    const int32_t index = Find(name);
    ZASSERT(index >= 0);
    return index >= 0 ? entries_[index].data.get() : nullptr;
}

void Morvel3FontMgr::Clear() {
    for (Entry& entry : entries_) {
        entry.data.reset();
        std::memset(entry.name, 0, sizeof entry.name);
    }
    // Pointers from Get and GetAt die here.
    count_ = 0;
    ++stamp_;
}
