// The process-wide cache of unpacked nodes: ten buffers in most-recently-used order shared by
// every open file, collecting an update's changes until its end. Branch nodes also stay in a
// larger second list, so that random finds expand little more than their leaf; both lists are
// forgotten for a file whenever another process changes it.
#include "etc/IsamFileInternal.h"

#include <algorithm>
#include <list>
#include <unordered_map>

namespace isam {

namespace {

constexpr int32_t kBuffers = 10;
constexpr size_t kBranchBuffers = 4096;

struct Buffer {
    Node node;
    IsamControlBlock* cb = nullptr;
    uint64_t owner = 0;
    int32_t block = -1;
    bool dirty = false;
    // The node's entry offsets, decoded once while its contents stay (walks ask for them on
    // every step).
    std::vector<int32_t> offsets;
    bool offsetsKnown = false;
};

// A clean branch node, with its entry offsets once a walk asked for them.
struct BranchCopy {
    uint64_t owner = 0;
    int32_t block = -1;
    Node node;
    std::vector<int32_t> offsets;
    bool offsetsKnown = false;
};

struct BranchKey {
    uint64_t owner;
    int32_t block;
    bool operator==(const BranchKey& o) const { return owner == o.owner && block == o.block; }
};
struct BranchKeyHash {
    size_t operator()(const BranchKey& k) const {
        return std::hash<uint64_t>()(k.owner * 1000003u ^ uint64_t(uint32_t(k.block)));
    }
};

struct Cache {
    std::vector<Buffer> buffers;
    std::vector<int32_t> order;  // front = most recently used
    // Clean branch nodes, most recent first, found through the index.
    std::list<BranchCopy> branches;
    std::unordered_map<BranchKey, std::list<BranchCopy>::iterator, BranchKeyHash> branchIndex;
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
    auto it = gCache->branchIndex.find({owner, block});
    if (it == gCache->branchIndex.end()) return;
    gCache->branches.erase(it->second);
    gCache->branchIndex.erase(it);
}

BranchCopy* FindBranch(uint64_t owner, int32_t block) {
    auto it = gCache->branchIndex.find({owner, block});
    if (it == gCache->branchIndex.end()) return nullptr;
    auto& list = gCache->branches;
    if (it->second != list.begin()) list.splice(list.begin(), list, it->second);
    return &*it->second;
}

void KeepBranch(uint64_t owner, int32_t block, const Node& node) {
    if (node.level <= 0 || node.Used() < 0 || node.Used() > kAreaSize) return;
    BranchCopy* copy = FindBranch(owner, block);
    if (copy == nullptr) {
        auto& list = gCache->branches;
        list.emplace_front();
        copy = &list.front();
        copy->owner = owner;
        copy->block = block;
        gCache->branchIndex[{owner, block}] = list.begin();
        if (list.size() > kBranchBuffers) {
            gCache->branchIndex.erase({list.back().owner, list.back().block});
            list.pop_back();
        }
    }
    copy->node = node;
    // A branch read back from the list is packed again when it changes, as one read from disk.
    copy->node.ForgetPacking();
    copy->node.owner = owner;
    copy->node.block = block;
    copy->offsetsKnown = false;
}

void MarkOwnPacking(IsamOpenFile& f, int32_t block, bool own) {
    if (block < 0) return;
    if (size_t(block) >= f.ownPacking.size()) {
        if (!own) return;
        f.ownPacking.resize(size_t(block) + 1 + f.ownPacking.size() / 2, 0);
    }
    f.ownPacking[size_t(block)] = own ? 1 : 0;
}

// A node expanded from a block packed by this opening takes that packing back.
void KeepOwnPacking(const IsamOpenFile& f, int32_t block, const uint8_t* raw, Node& node) {
    if (node.count <= 0 || size_t(block) >= f.ownPacking.size() || !f.ownPacking[size_t(block)])
        return;
    const int32_t length = kPackedSize - node.packedFree;
    if (length <= 0 || length > kPackedSize) return;
    std::memcpy(node.packed, raw + kNodeHeaderSize, size_t(length));
    node.packedLength = static_cast<int16_t>(length);
}

int32_t WriteBack(Buffer& b) {
    IsamControlBlock* cb = b.cb;
    uint8_t image[kBlockSize];
    const int32_t rc = PackNode(b.node, image, cb->header.bigEndian);
    if (rc != kIsamOk) return rc;
    const int32_t wrc = WriteNodeImage(cb, b.block, image);
    if (wrc != kIsamOk) return wrc;
    if (b.node.count > 0 && b.node.packedLength >= 0) MarkOwnPacking(*cb->file, b.block, true);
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
        victim.offsetsKnown = false;
        victim.cb = nullptr;
        victim.owner = 0;
        victim.block = -1;
    }
    Touch(position);
    out = &gCache->buffers[gCache->order[0]];
    return kIsamOk;
}

int32_t CheckCounterOutsideUpdate(IsamControlBlock* cb) {
    // While this opening holds its read byte no writer can change the file: the bracket
    // compared the counter when it took the byte.
    if (Exclusive(cb) || cb->updateLock == 'L' || cb->readLockState != 0) return kIsamOk;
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

namespace {

// The buffer holding `block` after the checks and loading of a read: a cache buffer (now the
// most recent) or, for a branch node kept in the branch list, `branch`.
int32_t LoadBuffer(IsamControlBlock* cb, int32_t block, BranchCopy*& branch, Buffer*& out) {
    out = nullptr;
    branch = nullptr;
    if (block < 0) return kIsamNegativeBlock;
    if (block >= cb->header.blocksPresent) return kIsamDamaged;
    int32_t rc = CheckCounterOutsideUpdate(cb);
    if (rc != kIsamOk) return rc;
    const uint64_t owner = cb->file->id;
    if (const int32_t position = FindBuffer(owner, block); position >= 0) {
        Touch(position);
        out = &gCache->buffers[gCache->order[0]];
        return kIsamOk;
    }
    branch = FindBranch(owner, block);
    if (branch != nullptr) return kIsamOk;
    Buffer* b = nullptr;
    bool hit = false;
    rc = TakeBuffer(cb, block, b, hit);
    if (rc != kIsamOk) return rc;
    b->offsetsKnown = false;
    uint8_t raw[kBlockSize];
    const int64_t n = ReadBlockImage(cb, block, raw);
    ++gCache->diskReads;
    if (n < 0) return cb->lastIoError = kIsamNotFound;
    if (n < kBlockSize) return kIsamShortRead;
    rc = ExpandNode(raw, b->node, cb->header.bigEndian);
    if (rc != kIsamOk) return rc;
    KeepOwnPacking(*cb->file, block, raw, b->node);
    b->cb = cb;
    b->owner = owner;
    b->block = block;
    b->dirty = false;
    KeepBranch(owner, block, b->node);
    out = b;
    return kIsamOk;
}

}  // namespace

int32_t ReadNode(IsamControlBlock* cb, Node& node, int32_t block) {
    Buffer* b = nullptr;
    BranchCopy* branch = nullptr;
    const int32_t rc = LoadBuffer(cb, block, branch, b);
    if (rc != kIsamOk) return rc;
    if (branch != nullptr) {
        node = branch->node;
        return kIsamOk;
    }
    node = b->node;
    node.owner = b->owner;
    node.block = block;
    return kIsamOk;
}

namespace {

// Points the view at a node held with its entry offsets (a cache buffer or a kept branch),
// working the offsets out on first use; damage leaves the view empty for the caller to answer.
template <class Held>
int32_t ViewHeld(IsamControlBlock* cb, Held& held, NodeView& view) {
    if (!held.offsetsKnown) {
        held.offsetsKnown = EntryOffsets(cb, held.node, held.offsets);
        if (!held.offsetsKnown) return kIsamOk;
    }
    view.node = &held.node;
    view.offsets = &held.offsets;
    return kIsamOk;
}

}  // namespace

int32_t ViewNode(IsamControlBlock* cb, int32_t block, NodeView& view) {
    view = {};
    Buffer* b = nullptr;
    BranchCopy* branch = nullptr;
    const int32_t rc = LoadBuffer(cb, block, branch, b);
    if (rc != kIsamOk) return rc;
    return branch != nullptr ? ViewHeld(cb, *branch, view) : ViewHeld(cb, *b, view);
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
    b->offsetsKnown = false;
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
    return WriteHeldImages(cb);
}

int32_t FlushAndRelease(IsamControlBlock* cb) {
    const int32_t rc = FlushFile(cb);
    if (rc != kIsamOk) return rc;
    DropFile(cb);
    return kIsamOk;
}

void DropFile(IsamControlBlock* cb) {
    if (cb->file) {
        cb->file->ownPacking.clear();
        ForgetHeldImages(*cb->file);
    }
    if (gCache == nullptr || !cb->file) return;
    const uint64_t owner = cb->file->id;
    for (Buffer& b : gCache->buffers)
        if (b.owner == owner) {
            b.offsetsKnown = false;
            b.cb = nullptr;
            b.owner = 0;
            b.block = -1;
            b.dirty = false;
        }
    for (auto it = gCache->branches.begin(); it != gCache->branches.end();) {
        if (it->owner == owner) {
            gCache->branchIndex.erase({it->owner, it->block});
            it = gCache->branches.erase(it);
        } else {
            ++it;
        }
    }
}

int64_t BlockReads() { return gCache != nullptr ? gCache->diskReads : 0; }

void ResetCache() {
    delete gCache;
    gCache = nullptr;
}

}  // namespace isam
