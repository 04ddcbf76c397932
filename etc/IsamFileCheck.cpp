// The tree walker: every level of every tree from its leftmost node along the sibling links,
// with the order of entries, levels, links, children, chunk chains and the free list checked.
#include "etc/IsamFileInternal.h"

#include <cstdio>
#include <unordered_set>

namespace isam {

namespace {

// One Walk spans a whole check: `seen` collects the blocks of the trees and then those of the free
// list, so a block reached by two routes is caught wherever the second one lies.
struct Walk {
    IsamControlBlock* cb;
    IsamCheckReport& report;
    std::unordered_set<int32_t> seen;

    // The first failure decides the result code. Later ones only add text, and after 100 texts the
    // list stops growing while the check goes on.
    void Problem(int32_t result, const std::string& text) {
        if (report.result == kIsamOk) report.result = result;
        if (report.problems.size() < 100) report.problems.push_back(text);
    }
};

std::string At(int32_t block, const char* what) {
    char text[96];
    std::snprintf(text, sizeof text, "block %d: %s", block, what);
    return text;
}

// One level from its leftmost node; answers the leftmost node of the level below (-1 none).
int32_t WalkLevel(Walk& w, int32_t first, int32_t level, bool& chainOpen, std::vector<uint8_t>& previous,
                  Entry& previousEntry, bool& hasPrevious) {
    // A block that cannot be used ends the level with -1, which also keeps IsamCheck from
    // descending further in this tree. Wrong levels, links or entry order are noted and the walk
    // goes on.
    IsamControlBlock* cb = w.cb;
    int32_t block = first, left = -1, below = -1;
    Node node;
    std::vector<int32_t> offsets;
    int32_t expectedChunk = 0;
    while (block != -1) {
        if (block < 0 || block >= cb->header.blocksPresent) {
            w.Problem(kIsamDamaged, At(block, "beyond the blocks present"));
            return -1;
        }
        // Without this a sibling link leading back to an earlier block would keep the loop running
        // forever.
        if (!w.seen.insert(block).second) {
            w.Problem(kIsamDamaged, At(block, "reached twice"));
            return -1;
        }
        const int32_t rc = ReadNode(cb, node, block);
        if (rc != kIsamOk) {
            w.Problem(rc, At(block, "does not read"));
            return -1;
        }
        w.report.nodes += 1;
        if (node.level != level) w.Problem(kIsamDamaged, At(block, "wrong level"));
        if (node.left != left) w.Problem(kIsamDamaged, At(block, "left link does not match"));
        if (!EntryOffsets(cb, node, offsets)) {
            w.Problem(kIsamDamaged, At(block, "entries overrun the node"));
            return -1;
        }
        // Only the first node's leftmost child leads down; the rest of the level below is reached
        // through its own sibling links.
        if (block == first && level > 0) below = node.child0;
        if (level > 0 && (node.child0 < 0 || node.child0 >= cb->header.blocksPresent))
            w.Problem(kIsamDamaged, At(block, "leftmost child beyond the blocks present"));
        // EntryOffsets has already decoded each of these entries with success, so the result of
        // DecodeEntry is not tested again.
        for (const int32_t offset : offsets) {
            Entry e;
            DecodeEntry(cb, node, offset, e);
            if (level == 0) w.report.entries += 1;
            if (level > 0 && (e.child < 0 || e.child >= cb->header.blocksPresent))
                w.Problem(kIsamDamaged, At(block, "child beyond the blocks present"));
            // The previous entry plays the search key, so the current one must compare greater.
            // Equal value, sequence and chunk number give 0 and count as out of order too.
            if (hasPrevious) {
                SearchKey k{previousEntry.keyNumber, previous.data(), int32_t(previous.size()),
                            previousEntry.sequence, previousEntry.chunk & 0x7F, false};
                bool same = false, comparable = true;
                const int32_t c = CompareEntry(cb, e, k, same, comparable);
                if (!comparable || c <= 0) w.Problem(kIsamDamaged, At(block, "entries out of order"));
            }
            // The key bytes are copied because e.key points into `node`, which the next ReadNode
            // overwrites, while the order check runs on across the node boundary.
            previous.assign(e.key, e.key + e.keyLength);
            previousEntry = e;
            hasPrevious = true;
            if (level == 0) {
                // The low seven bits number the chunk and 0x80 marks the last one: 0x00, 0x01,
                // 0x82 is one record of three chunks, 0x80 alone a record of one.
                const int32_t index = e.chunk & 0x7F;
                if (index == 0 && chainOpen) w.Problem(kIsamBrokenChain, At(block, "chunk chain cut short"));
                if (index != 0 && (!chainOpen || index != expectedChunk))
                    w.Problem(kIsamBrokenChain, At(block, "chunk out of sequence"));
                if (index == 0) {
                    w.report.records += 1;
                    w.report.recordsPerKey[e.keyNumber] += 1;
                }
                chainOpen = (e.chunk & 0x80) == 0;
                // Counted on from the chunk found, not the one expected, so a single gap is not
                // reported again at each later chunk.
                expectedChunk = index + 1;
            }
        }
        // The next node must name this block as its left neighbour; the first node of a level must
        // hold -1 there.
        left = block;
        block = node.right;
    }
    return below;
}

}  // namespace

}  // namespace isam

using namespace isam;

IsamCheckReport IsamCheck(IsamControlBlock* cb) {
    IsamCheckReport report;
    if (!IsOpen(cb)) {
        report.result = kIsamNotOpen;
        return report;
    }
    // From here on the function has to run through to EndRead, so the loops below leave by break
    // and not by return.
    if (BeginRead(cb) != kIsamOk) {
        report.result = kIsamLockFailed;
        return report;
    }
    Walk w{cb, report, {}};
    report.blocksPresent = cb->header.blocksPresent;
    bool treeUsed[kIsamTrees] = {true};
    // Keys may share a tree. Marking trees instead of walking per key visits each once; a second
    // walk would report its blocks as reached twice.
    for (int k = 1; k <= kIsamKeys; ++k) treeUsed[cb->header.keyTrees[k]] = true;
    for (int t = 0; t < kIsamTrees; ++t) {
        if (!treeUsed[t]) continue;
        int32_t first = cb->header.roots[t];
        std::vector<uint8_t> previous;
        Entry previousEntry;
        // A tree of height 3 is walked as levels 2, 1, 0. The order check starts afresh on each
        // level.
        for (int32_t level = cb->header.heights[t] - 1; level >= 0 && first != -1; --level) {
            bool chainOpen = false, hasPrevious = false;
            first = WalkLevel(w, first, level, chainOpen, previous, previousEntry, hasPrevious);
            if (level == 0 && chainOpen) w.Problem(kIsamBrokenChain, "last record has no last chunk");
        }
    }
    // The free list: free blocks only, each once.
    int32_t block = cb->header.freeHead;
    while (block != -1) {
        if (block < 0 || block >= cb->header.blocksPresent || !w.seen.insert(block).second) {
            w.Problem(kIsamDamaged, At(block, "bad free-list link"));
            break;
        }
        uint8_t raw[kBlockSize];
        if (ReadBlockImage(cb, block, raw) != kBlockSize) {
            w.Problem(kIsamShortRead, At(block, "free block does not read"));
            break;
        }
        Node free;
        // The header is enough here: level -1 marks a free block, and its right link holds the
        // next free one, -1 at the end.
        DecodeNodeHeader(raw, free, cb->header.bigEndian);
        if (free.level != -1) {
            w.Problem(kIsamDamaged, At(block, "on the free list but not free"));
            break;
        }
        report.freeBlocks += 1;
        block = free.right;
    }
    EndRead(cb);
    return report;
}

IsamCheckReport IsamCheckFile(const char* path) {
    IsamControlBlock cb;
    const int32_t rc = IsamOpen(&cb, path, 'S', 1, nullptr);
    if (rc != kIsamOk) {
        IsamCheckReport report;
        report.result = rc;
        report.problems.push_back("the file does not open");
        return report;
    }
    IsamCheckReport report = IsamCheck(&cb);
    IsamClose(&cb);
    return report;
}
