// The process-wide cache of unpacked nodes: ten buffers in most-recently-used order shared by
// every open file, collecting an update's changes until its end. Branch nodes also stay in a
// larger second list, so that random finds expand little more than their leaf; both lists are
// forgotten for a file whenever another process changes it.
#include "etc/IsamFileInternal.h"

#include <algorithm>
#include <list>

namespace isam {

namespace {

constexpr int32_t kBuffers = 10;
constexpr size_t kBranchBuffers = 512;

struct Buffer {
    Node node;
    IsamControlBlock* cb = nullptr;
    uint64_t owner = 0;
    int32_t block = -1;
    bool dirty = false;
};

struct Cache {
    std::vector<Buffer> buffers;
    std::vector<int32_t> order;  // front = most recently used
    // Clean branch nodes by (owner, block); most recent first.
    std::list<std::pair<std::pair<uint64_t, int32_t>, Node>> branches;
    int64_t diskReads = 0;
};

Cache* gCache = nullptr;
uint64_t gNextOwner = 1;

void Touch(int32_t position) {
    const int32_t b = gCache->order[position];
    gCache->order.erase(gCache->order.begin() + position);
    gCache->order.insert(gCache->order.begin(), b);
}

int32_t FindBuffer(uint64_t owner, int32_t block) {
    for (int32_t i = 0; i < kBuffers; ++i) {
        const Buffer& b = gCache->buffers[gCache->order[i]];
        if (b.owner == owner && b.block == block) return i;
    }
    return -1;
}

void ForgetBranch(uint64_t owner, int32_t block) {
    auto& list = gCache->branches;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->first.first == owner && it->first.second == block) {
            list.erase(it);
            return;
        }
}

const Node* FindBranch(uint64_t owner, int32_t block) {
    auto& list = gCache->branches;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->first.first == owner && it->first.second == block) {
            if (it != list.begin()) list.splice(list.begin(), list, it);
            return &list.front().second;
        }
    return nullptr;
}

void KeepBranch(uint64_t owner, int32_t block, const Node& node) {
    if (node.level <= 0) return;
    ForgetBranch(owner, block);
    auto& list = gCache->branches;
    list.emplace_front(std::make_pair(owner, block), node);
    if (list.size() > kBranchBuffers) list.pop_back();
}

int32_t WriteBack(Buffer& b) {
    IsamControlBlock* cb = b.cb;
    uint8_t image[kBlockSize];
    const int32_t rc = PackNode(b.node, image, cb->header.bigEndian);
    if (rc != kIsamOk) return rc;
    const int32_t wrc = WriteBlockInPlace(cb, b.block, image);
    if (wrc != kIsamOk) return wrc;
    b.dirty = false;
    KeepBranch(b.owner, b.block, b.node);
    return kIsamOk;
}

// A buffer for (cb, block): a hit moved to the front, or the least recent one, written back first.
int32_t TakeBuffer(IsamControlBlock* cb, int32_t block, Buffer*& out, bool& hit) {
    const uint64_t owner = cb->file->id;
    int32_t position = FindBuffer(owner, block);
    hit = position >= 0;
    if (!hit) {
        position = kBuffers - 1;
        Buffer& victim = gCache->buffers[gCache->order[position]];
        if (victim.dirty) {
            const int32_t rc = WriteBack(victim);
            if (rc != kIsamOk) return rc;
        }
        victim.cb = nullptr;
        victim.owner = 0;
        victim.block = -1;
    }
    Touch(position);
    out = &gCache->buffers[gCache->order[0]];
    return kIsamOk;
}

int32_t CheckCounterOutsideUpdate(IsamControlBlock* cb) {
    if (Exclusive(cb) || cb->updateLock == 'L') return kIsamOk;
    return CheckChangeCounter(cb);
}

}  // namespace

uint64_t NextOwnerId() { return gNextOwner++; }

int32_t EnsureCache() {
    if (gCache != nullptr) return kIsamOk;
    gCache = new (std::nothrow) Cache;
    if (gCache == nullptr) return kIsamNoMemory;
    gCache->buffers.resize(kBuffers);
    for (int32_t i = 0; i < kBuffers; ++i) gCache->order.push_back(i);
    return kIsamOk;
}

int32_t ReadNode(IsamControlBlock* cb, Node& node, int32_t block) {
    if (block < 0) return kIsamNegativeBlock;
    if (block >= cb->header.blocksPresent) return kIsamDamaged;
    int32_t rc = CheckCounterOutsideUpdate(cb);
    if (rc != kIsamOk) return rc;
    const uint64_t owner = cb->file->id;
    if (const int32_t position = FindBuffer(owner, block); position >= 0) {
        Touch(position);
        node = gCache->buffers[gCache->order[0]].node;
        node.owner = owner;
        node.block = block;
        return kIsamOk;
    }
    if (const Node* branch = FindBranch(owner, block)) {
        node = *branch;
        node.owner = owner;
        node.block = block;
        return kIsamOk;
    }
    Buffer* b = nullptr;
    bool hit = false;
    rc = TakeBuffer(cb, block, b, hit);
    if (rc != kIsamOk) return rc;
    uint8_t raw[kBlockSize];
    const int64_t n = cb->file->file.ReadAt(raw, kBlockSize, int64_t(kBlockSize) * (block + 1));
    ++gCache->diskReads;
    if (n < 0) return cb->lastIoError = kIsamNotFound;
    if (n < kBlockSize) return kIsamShortRead;
    rc = ExpandNode(raw, b->node, cb->header.bigEndian);
    if (rc != kIsamOk) return rc;
    b->cb = cb;
    b->owner = owner;
    b->block = block;
    b->dirty = false;
    KeepBranch(owner, block, b->node);
    node = b->node;
    node.owner = owner;
    node.block = block;
    return kIsamOk;
}

int32_t WriteNode(IsamControlBlock* cb, Node& node, int32_t block) {
    if (block < 0) return kIsamNegativeBlock;
    if (block >= cb->header.blocksPresent) return kIsamDamaged;
    int32_t rc = CheckCounterOutsideUpdate(cb);
    if (rc != kIsamOk) return rc;
    Buffer* b = nullptr;
    bool hit = false;
    rc = TakeBuffer(cb, block, b, hit);
    if (rc != kIsamOk) return rc;
    ForgetBranch(cb->file->id, block);
    b->node = node;
    b->cb = cb;
    b->owner = cb->file->id;
    b->block = block;
    b->dirty = true;
    node.owner = b->owner;
    node.block = block;
    return kIsamOk;
}

bool HasDirty(IsamControlBlock* cb) {
    if (gCache == nullptr || !cb->file) return false;
    for (const Buffer& b : gCache->buffers)
        if (b.dirty && b.owner == cb->file->id) return true;
    return false;
}

std::vector<int32_t> DirtyBlocks(IsamControlBlock* cb) {
    std::vector<int32_t> blocks;
    if (gCache == nullptr) return blocks;
    for (const Buffer& b : gCache->buffers)
        if (b.dirty && b.owner == cb->file->id) blocks.push_back(b.block);
    std::sort(blocks.begin(), blocks.end());
    return blocks;
}

int32_t FlushFile(IsamControlBlock* cb) {
    if (gCache == nullptr) return kIsamOk;
    // In block order, so that the file is written front to back.
    std::vector<Buffer*> dirty;
    for (int32_t i = 0; i < kBuffers; ++i) {
        Buffer& b = gCache->buffers[gCache->order[i]];
        if (b.dirty && b.owner == cb->file->id) dirty.push_back(&b);
    }
    std::sort(dirty.begin(), dirty.end(), [](Buffer* a, Buffer* b) { return a->block < b->block; });
    for (Buffer* b : dirty) {
        const int32_t rc = WriteBack(*b);
        if (rc != kIsamOk) return rc;
    }
    return kIsamOk;
}

int32_t FlushAndRelease(IsamControlBlock* cb) {
    const int32_t rc = FlushFile(cb);
    if (rc != kIsamOk) return rc;
    DropFile(cb);
    return kIsamOk;
}

void DropFile(IsamControlBlock* cb) {
    if (gCache == nullptr || !cb->file) return;
    const uint64_t owner = cb->file->id;
    for (Buffer& b : gCache->buffers)
        if (b.owner == owner) {
            b.cb = nullptr;
            b.owner = 0;
            b.block = -1;
            b.dirty = false;
        }
    gCache->branches.remove_if([owner](const auto& item) { return item.first.first == owner; });
}

int64_t BlockReads() { return gCache != nullptr ? gCache->diskReads : 0; }

void ResetCache() {
    delete gCache;
    gCache = nullptr;
}

}  // namespace isam
