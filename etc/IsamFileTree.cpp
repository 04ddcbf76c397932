// The trees of an indexed file: searching with per-key cursors, records stored as chains of
// chunk entries, inserts that split nodes on an estimate of their packed size, deletes that leave
// emptied leaves in place, and block allocation.
#include "etc/IsamFileInternal.h"

#include <algorithm>
#include <climits>

namespace isam {

namespace {

// Search does the central work: it descends from a tree's root to a leaf and leaves three results
// behind, the key's cursor, the block used on each level in searchPath, and the insert point.
// Reads and steps carry on from the cursor, while InsertEntry takes the insert point and Split
// climbs back up along searchPath, so both depend on the search just made for the same key. Keys
// can share a tree, hence callers compare the cursor's foundKey with their own key number. Results
// of -1 mean nothing suitable was found, and anything below -1 is an error.
constexpr int32_t kPackedReserve = 258;

// Guards walks along sibling links against loops in a damaged file.
bool TooManyHops(const IsamControlBlock* cb, int32_t& hops) {
    // The cheap test against the remembered block count comes first, so the file size is asked for
    // only once a walk has outrun that count.
    ++hops;
    if (hops <= cb->file->fileBlocks + 1) return false;
    // The file may have grown since its size was taken; a header may claim more blocks than
    // the file holds, so the walk is bounded by both.
    const int64_t size = cb->file->file.Size();
    // A file of one block or less counts as 0 blocks, so the result cannot go negative; ten
    // blocks' worth of bytes give 9.
    cb->file->fileBlocks = size > kBlockSize ? size / kBlockSize - 1 : 0;
    return hops > std::min<int64_t>(cb->header.blocksPresent, cb->file->fileBlocks) + 1;
}

// The link value -1, which marks the end of a level or list, fails this test, so callers for whom
// an end is normal must check for -1 first.
bool ValidBlock(const IsamControlBlock* cb, int32_t block) {
    return block >= 0 && block < cb->header.blocksPresent;
}

int32_t TreeOf(const IsamControlBlock* cb, int32_t keyNumber) {
    return cb->header.keyTrees[keyNumber];
}

// Puts the cursor on a decoded entry and makes that entry the file's current record as well. This
// clears the removed and stale marks, so block and index must be right for the tree as it stands
// now.
void CopyToCursor(IsamControlBlock* cb, IsamCursor& c, const Entry& e, int32_t block, int32_t index) {
    c.block = block;
    c.index = index;
    c.foundKey = e.keyNumber;
    c.keyLength = e.keyLength;
    std::memcpy(c.key, e.key, e.keyLength);
    c.sequence = e.sequence;
    // The chunk byte carries two things: the low seven bits count the entries of a record from 0,
    // and 0x80 marks its last entry. A record in three entries has 0x00, 0x01 and 0x82.
    c.chunk = e.chunk;
    c.onRecord = true;
    c.removed = false;
    c.stale = false;
    IsamOpenFile& f = *cb->file;
    // Zeroing first keeps the tail of a longer previous key from showing behind a shorter one.
    std::memset(f.currentKey, 0, sizeof f.currentKey);
    std::memcpy(f.currentKey, e.key, e.keyLength);
    f.currentKeyNumber = e.keyNumber;
    f.currentSequence = e.sequence;
}

// Block, index and key stay in the cursor, so a later step can still go on from that place. Key
// numbers start at 1, which leaves 0 free to mean no current record.
void ClearCurrent(IsamControlBlock* cb, IsamCursor& c) {
    c.onRecord = false;
    cb->file->currentKeyNumber = 0;
}

// First entry >= key; the last entry is tried first so that appends cost one comparison.
int32_t Position(const IsamControlBlock* cb, const Node& node, const std::vector<int32_t>& offsets,
                 const SearchKey& key, int32_t& status) {
    // Callers tell three results apart: 0 to count - 1 is an entry, count means that all entries
    // are below the key, and -1 means an entry could not be decoded or compared.
    status = -1;
    const int32_t count = static_cast<int32_t>(offsets.size());
    if (count == 0) return 0;
    Entry e;
    bool same = false, comparable = true;
    auto compareAt = [&](int32_t i) -> int32_t {
        // A failure yields 0, which looks like a match, so comparable has to be tested before the
        // result is used.
        if (!DecodeEntry(cb, node, offsets[i], e)) {
            comparable = false;
            return 0;
        }
        return CompareEntry(cb, e, key, same, comparable);
    };
    int32_t c = compareAt(count - 1);
    if (!comparable) return -1;
    if (c < 0) return count;
    // The last entry is known to be no smaller than the key, so the answer lies within low to high
    // throughout. With five entries and the key at index 2, mid is 2 and high becomes 2, then mid
    // is 1 and low becomes 2, which ends the loop.
    int32_t low = 0, high = count - 1;
    while (low < high) {
        const int32_t mid = (low + high) / 2;
        c = compareAt(mid);
        if (!comparable) return -1;
        if (c < 0) low = mid + 1;
        else high = mid;
    }
    return low;
}

// Status of the entry at a position against the key: 0 equal, 1 same value, 2 greater.
int32_t StatusOf(const IsamControlBlock* cb, const Entry& e, const SearchKey& key) {
    bool same = false, comparable = true;
    const int32_t c = CompareEntry(cb, e, key, same, comparable);
    if (c == 0) return 0;
    return same ? 1 : 2;
}

// The nearest leaf with entries to the right (or left) of the leaf in `view` (at `block`),
// viewed in `view`; `found` stays false at the end of the level.
int32_t NeighbourLeafView(IsamControlBlock* cb, NodeView& view, int32_t& block, bool& found,
                          bool rightwards) {
    // Both view and block move along even when nothing is found, so a caller that needs its
    // starting leaf must keep its own copy of the block number.
    int32_t hops = 0;
    found = false;
    for (;;) {
        const int32_t next = rightwards ? view.node->right : view.node->left;
        if (next == -1) return kIsamOk;
        if (!ValidBlock(cb, next) || TooManyHops(cb, hops)) return kIsamDamaged;
        const int32_t from = block;
        block = next;
        const int32_t rc = ViewNode(cb, block, view);
        if (rc != kIsamOk) return rc;
        const Node* node = view.node;
        // Links run both ways; a leaf that does not point back is damage (or a loop).
        if (node == nullptr || node->level != 0 || (rightwards ? node->left : node->right) != from)
            return kIsamDamaged;
        // Deletes can leave leaves with no entries in the chain; these are passed over, and the
        // walk goes on from their own links.
        if (node->count > 0) {
            found = true;
            return kIsamOk;
        }
    }
}

// As NeighbourLeafView, into a copy of the leaf found.
int32_t NeighbourLeafWithEntries(IsamControlBlock* cb, Node& node, int32_t& block, bool& found,
                                 bool rightwards) {
    NodeView view;
    // The walk only needs the two links of its starting leaf, so a stand-alone node carrying just
    // those is enough. The caller's node is overwritten only when a leaf with entries is found,
    // but its block number may change regardless.
    Node start;
    start.right = node.right;
    start.left = node.left;
    view.node = &start;
    const int32_t rc = NeighbourLeafView(cb, view, block, found, rightwards);
    if (rc == kIsamOk && found) node = *view.node;
    return rc;
}

int32_t NextNonEmptyLeaf(IsamControlBlock* cb, Node& node, int32_t& block, bool& found) {
    return NeighbourLeafWithEntries(cb, node, block, found, true);
}

int32_t NextLeafView(IsamControlBlock* cb, NodeView& view, int32_t& block, bool& found) {
    return NeighbourLeafView(cb, view, block, found, true);
}

int32_t PreviousLeafView(IsamControlBlock* cb, NodeView& view, int32_t& block, bool& found) {
    return NeighbourLeafView(cb, view, block, found, false);
}

// Where the last search would insert its key: the leaf of the descent and the position there.
struct InsertPoint {
    int32_t block = -1;
    int32_t index = 0;
};
// One value serves all keys and files, and a search that reaches a leaf overwrites it. It is
// therefore meaningful only until the next search; InsertEntry copies it at once, and Split
// adjusts it when the entries behind it move.
InsertPoint gInsertPoint;

}  // namespace

// Cursors are created on first use and owned by the control block. The key number is used as an
// index unchecked, so the caller must pass one in range; null means memory ran out, which is also
// noted in heldError.
IsamCursor* Cursor(IsamControlBlock* cb, int32_t keyNumber) {
    auto& slot = cb->cursors[keyNumber];
    if (!slot) {
        slot.reset(new (std::nothrow) IsamCursor);
        if (!slot) cb->heldError = kIsamNoMemory;
    }
    return slot.get();
}

// A stale cursor keeps its key, sequence and chunk but its block and index may no longer fit.
// Unless access is exclusive, the reading functions then search for the key again instead of using
// the position.
void MarkCursorsStale(IsamControlBlock* cb) {
    for (auto& c : cb->cursors)
        if (c) c->stale = true;
}

void SetRequestFromCurrent(IsamControlBlock* cb) {
    cb->keyValue = cb->file->currentKey;
    cb->sequence = cb->file->currentSequence;
}

// Returns 0 for an exact match, 1 for the same value with another sequence or chunk, 2 for a
// greater entry and -1 when nothing follows the key. The entry found may belong to another key
// number of the same tree.
int32_t Search(IsamControlBlock* cb, int32_t keyNumber, const SearchKey& key) {
    IsamCursor* c = Cursor(cb, keyNumber);
    if (c == nullptr) return kIsamNoMemory;
    IsamOpenFile& f = *cb->file;
    const int32_t tree = TreeOf(cb, keyNumber);
    const int32_t height = cb->header.heights[tree];
    int32_t block = cb->header.roots[tree];
    // Levels count down from height - 1 at the root to 0 at the leaves, and each node's own level
    // must agree on the way, which also ends a descent through wrong child links.
    if (height < 1 || height > kMaxHeight || !ValidBlock(cb, block)) return kIsamDamaged;
    f.lastSearchKey = keyNumber;
    // The nodes are looked at in place: nothing below calls into the cache while a view is read.
    NodeView view;
    int32_t status = -1;
    for (int32_t level = height - 1;; --level) {
        int32_t rc = ViewNode(cb, block, view);
        if (rc != kIsamOk) return rc;
        if (view.node == nullptr || view.node->level != level) return kIsamDamaged;
        int32_t p = Position(cb, *view.node, *view.offsets, key, status);
        if (p < 0) return kIsamDamaged;
        int32_t hops = 0;
        // A key above all entries of an index node may belong to the right sibling, so the search
        // moves sideways before going down. If it then lands before the sibling's first entry,
        // child0 leads to the same child as the left node's last entry, as Split sets it up.
        while (level > 0 && p == view.node->count && view.node->right != -1) {
            if (!ValidBlock(cb, view.node->right) || TooManyHops(cb, hops)) return kIsamDamaged;
            block = view.node->right;
            rc = ViewNode(cb, block, view);
            if (rc != kIsamOk) return rc;
            if (view.node == nullptr || view.node->level != level) return kIsamDamaged;
            p = Position(cb, *view.node, *view.offsets, key, status);
            if (p < 0) return kIsamDamaged;
        }
        // Split later reads the parent of a node from here, so this must be the block reached
        // after any sideways move.
        f.searchPath[level] = block;
        if (level == 0) {
            gInsertPoint = {block, p};
            break;
        }
        const Node& node = *view.node;
        Entry e;
        if (p > 0 && !DecodeEntry(cb, node, (*view.offsets)[std::min(p, int32_t(node.count)) - 1], e))
            return kIsamDamaged;
        // An entry's child holds the keys above that entry, and child0 those up to and including
        // the first one. With child0 = 3 and a single entry 10 leading to block 7, key 10 gives p
        // = 0 and block 3, while key 11 gives p = 1 and block 7.
        const int32_t child = p == 0 ? node.child0 : e.child;
        if (!ValidBlock(cb, child)) return kIsamDamaged;
        block = child;
    }
    f.searchDepth = height;
    int32_t p = gInsertPoint.index;
    // The key belongs at the end of this leaf, but the next greater entry stands in a later one.
    // The cursor goes there while the insert point stays here, so a new entry is appended to the
    // leaf of the descent.
    if (p >= view.node->count) {
        bool found = false;
        const int32_t rc = NextLeafView(cb, view, block, found);
        if (rc != kIsamOk) return rc;
        if (!found) {
            // A foundKey above the key number marks the cursor as past the end, and NextRecord
            // then does not step any further. The position is the insert point, since the local
            // block has moved with the walk.
            c->foundKey = keyNumber + 1;
            c->block = gInsertPoint.block;
            c->index = gInsertPoint.index;
            c->removed = false;
            c->stale = false;
            ClearCurrent(cb, *c);
            return -1;
        }
        p = 0;
    }
    Entry e;
    if (view.node == nullptr || !DecodeEntry(cb, *view.node, (*view.offsets)[p], e)) return kIsamDamaged;
    CopyToCursor(cb, *c, e, block, p);
    bool comparable = true, same = false;
    // StatusOf drops the comparable flag, so the comparison is made once beforehand just to catch
    // an entry that cannot be compared.
    CompareEntry(cb, e, key, same, comparable);
    if (!comparable) return kIsamDamaged;
    return StatusOf(cb, e, key);
}

namespace {

// Moves a cursor one entry on; -1 at the very end (the cursor then names the next key number).
int32_t StepForward(IsamControlBlock* cb, int32_t keyNumber, IsamCursor& c) {
    if (c.stale && !Exclusive(cb)) {
        // Asking for the next chunk number finds the following entry in either case: the record's
        // next chunk if there is one, otherwise the first entry after it. The search rewrites the
        // cursor that supplies the key, so only errors and onRecord are taken from its outcome.
        SearchKey k{keyNumber, c.key, c.keyLength, c.sequence, (c.chunk & 0x7F) + 1, false};
        const int32_t rc = Search(cb, keyNumber, k);
        return rc < -1 ? rc : (c.onRecord ? 0 : -1);
    }
    if (!ValidBlock(cb, c.block)) return kIsamDamaged;
    NodeView view;
    int32_t rc = ViewNode(cb, c.block, view);
    if (rc != kIsamOk) return rc;
    if (view.node == nullptr || view.node->level != 0) return kIsamDamaged;
    int32_t block = c.block;
    // After a delete the index already names the entry before the gap, so the same addition works:
    // deleting at index 3 leaves 2, and the step lands on 3, where the following entry has moved
    // in.
    int32_t index = c.index + 1;
    if (index < 0) index = 0;
    if (index >= view.node->count) {
        bool found = false;
        rc = NextLeafView(cb, view, block, found);
        if (rc != kIsamOk) return rc;
        if (!found) {
            c.foundKey = keyNumber + 1;
            c.removed = false;
            ClearCurrent(cb, c);
            return -1;
        }
        index = 0;
        // The next leaf must go on above the entry left behind, or the links loop.
        Entry next;
        if (!DecodeEntry(cb, *view.node, (*view.offsets)[0], next)) return kIsamDamaged;
        SearchKey behind{c.foundKey, c.key, c.keyLength, c.sequence, c.chunk & 0x7F, false};
        bool same = false, comparable = true;
        if (c.onRecord && (CompareEntry(cb, next, behind, same, comparable) <= 0 || !comparable))
            return kIsamDamaged;
    }
    Entry e;
    if (!DecodeEntry(cb, *view.node, (*view.offsets)[index], e)) return kIsamDamaged;
    CopyToCursor(cb, c, e, block, index);
    return 0;
}

int32_t StepBackward(IsamControlBlock* cb, int32_t keyNumber, IsamCursor& c) {
    if (!ValidBlock(cb, c.block)) return kIsamDamaged;
    NodeView view;
    int32_t rc = ViewNode(cb, c.block, view);
    if (rc != kIsamOk) return rc;
    if (view.node == nullptr || view.node->level != 0) return kIsamDamaged;
    int32_t block = c.block;
    // A removed cursor already stands on the entry before the deleted one, so taking off another
    // one would skip an entry.
    int32_t index = c.removed ? c.index : c.index - 1;
    // The leaf may have shrunk since the cursor was set. On an emptied leaf this gives -1, which
    // sends the walk to the left neighbour.
    if (index >= view.node->count) index = view.node->count - 1;
    if (index < 0) {
        bool found = false;
        rc = PreviousLeafView(cb, view, block, found);
        if (rc != kIsamOk) return rc;
        if (!found) {
            c.foundKey = keyNumber - 1;
            ClearCurrent(cb, c);
            return -1;
        }
        index = view.node->count - 1;
    }
    Entry e;
    if (!DecodeEntry(cb, *view.node, (*view.offsets)[index], e)) return kIsamDamaged;
    CopyToCursor(cb, c, e, block, index);
    return 0;
}

// Gathers the record under the cursor into the buffer; the cursor ends where it started.
int32_t ReadData(IsamControlBlock* cb, IsamCursor& c, void* buffer, int32_t size) {
    // The cursor must be on chunk 0, since the numbers are checked from 0 upwards. A null buffer
    // or a size of 0 copies nothing but still measures the record.
    cb->dataLength = 0;
    cb->recordLength = 0;
    if (!ValidBlock(cb, c.block)) return kIsamDamaged;
    NodeView view;
    int32_t rc = ViewNode(cb, c.block, view);
    if (rc != kIsamOk) return rc;
    if (view.node == nullptr || view.node->level != 0 || c.index < 0 || c.index >= view.node->count)
        return kIsamDamaged;
    int32_t block = c.block, index = c.index;
    int32_t copied = 0, total = 0, expected = 0;
    bool broken = false;
    auto* out = static_cast<uint8_t*>(buffer);
    for (int32_t chunks = 0;; ++chunks) {
        Entry e;
        if (!DecodeEntry(cb, *view.node, (*view.offsets)[index], e)) return kIsamDamaged;
        // A gap or restart in the numbering ends the walk, for example chunk 0 of another record
        // where chunk 2 was due. The lengths gathered up to there are still reported along with
        // the error.
        if ((e.chunk & 0x7F) != expected || chunks >= kIsamMaxChunks) {
            broken = true;
            break;
        }
        if (buffer != nullptr && size > copied) {
            const int32_t n = std::min(e.dataLength, size - copied);
            std::memcpy(out + copied, e.data, n);
            copied += n;
        }
        // The full length counts on after the buffer is full: a record of 600 bytes read into 100
        // gives dataLength 100 and recordLength 600, which shows the caller that data was cut off.
        total += e.dataLength;
        if (e.chunk & 0x80) break;
        ++expected;
        if (++index >= view.node->count) {
            bool found = false;
            rc = NextLeafView(cb, view, block, found);
            if (rc != kIsamOk) return rc;
            if (!found) break;
            index = 0;
        }
    }
    cb->dataLength = copied;
    cb->recordLength = total;
    return broken ? kIsamBrokenChain : kIsamOk;
}

// Lengths are compared first, so the byte comparison covers equally long keys. Key number and
// chunk are left to the caller, which has to test them itself.
bool SameRecord(const Entry& e, const IsamCursor& c) {
    return e.keyLength == c.keyLength && std::memcmp(e.key, c.key, c.keyLength) == 0 &&
           e.sequence == c.sequence;
}

}  // namespace

namespace {

// Searches, then reads the record found when it has the key number: the search status, -1, or
// an error.
int32_t SearchAndRead(IsamControlBlock* cb, int32_t keyNumber, const SearchKey& k, void* data,
                      int32_t size) {
    const int32_t status = Search(cb, keyNumber, k);
    if (status < -1) return status;
    // The search has already created this cursor, or it would have returned an error, so it cannot
    // be null here.
    IsamCursor& c = *Cursor(cb, keyNumber);
    // An entry of another key number in a shared tree means this key has nothing at or after the
    // value asked for, which counts as not found.
    if (status == -1 || c.foundKey != keyNumber) {
        ClearCurrent(cb, c);
        return -1;
    }
    const int32_t rc = ReadData(cb, c, data, size);
    SetRequestFromCurrent(cb);
    // A status of 1 or 2 is passed on with data already read, namely that of the next record after
    // the key. Callers wanting an exact match must test for 0.
    return rc != kIsamOk ? rc : status;
}

}  // namespace

int32_t FindRecord(IsamControlBlock* cb, int32_t keyNumber, const uint8_t* key, int32_t keyLength,
                   int32_t sequence, void* data, int32_t size) {
    return SearchAndRead(cb, keyNumber, {keyNumber, key, keyLength, sequence, 0, false}, data, size);
}

int32_t FirstRecord(IsamControlBlock* cb, int32_t keyNumber, void* data, int32_t size) {
    static const uint8_t zeros[256] = {};
    const int32_t rc = SearchAndRead(cb, keyNumber, {keyNumber, zeros, 1, 0, 0, true}, data, size);
    // The search key is only a lower bound, so the first record normally comes back as greater;
    // that is a success here.
    return rc > 0 ? kIsamOk : rc;
}

namespace {

// The smallest key value above `key` (used to step past a record with the largest sequence).
int32_t Successor(const IsamControlBlock* cb, int32_t keyNumber, const IsamCursor& c, uint8_t* out) {
    const int32_t type = KeyType(cb, keyNumber);
    std::memcpy(out, c.key, c.keyLength);
    int32_t length = c.keyLength;
    if (type == 0 || type == 1) {
        if (length >= 255) return length;
        // Relies on the key ending in a zero byte, which becomes 1 and is followed by a new zero:
        // 41 42 00 turns into 41 42 01 00. The output buffer needs room for one byte more than the
        // key.
        out[length - 1] = 0x01;
        out[length] = 0;
        return length + 1;
    }
    if (type == 2 || type == 8 || (type >= 16 && type <= 20)) {
        if (length >= 255) return length;
        out[length] = 0;
        // In these types the first byte counts the ones after it, so a zero is appended and the
        // count raised: 02 41 42 turns into 03 41 42 00.
        out[0] = static_cast<uint8_t>(out[0] + 1);
        return length + 1;
    }
    const bool big = cb->header.bigEndian;
    if (type == 3 || type == 5) {
        const int32_t v = Get32(out, big);
        if (v != INT32_MAX) Put32(out, v + 1, big);
    } else if (type == 4 || type == 10) {
        const int16_t v = Get16(out, big);
        // Type 10 is unsigned but read into a signed variable, so its largest value, 0xFFFF,
        // appears as -1. A step from 0x7FFF wraps to the bit pattern 0x8000, which is the right
        // unsigned successor.
        if (v != (type == 4 ? INT16_MAX : -1)) Put16(out, int16_t(v + 1), big);
    }
    return length;
}

}  // namespace

int32_t NextRecord(IsamControlBlock* cb, int32_t keyNumber, void* data, int32_t size) {
    IsamCursor* cp = Cursor(cb, keyNumber);
    if (cp == nullptr) return kIsamNoMemory;
    IsamCursor& c = *cp;
    // A cursor that names no block has no place to go on from, so reading starts at the first
    // record.
    if (c.block < 0) return FirstRecord(cb, keyNumber, data, size);
    if (c.stale && !Exclusive(cb)) {
        uint8_t next[260];
        int32_t status;
        if (c.sequence != INT32_MAX) {
            std::memcpy(next, c.key, c.keyLength);
            // Raising the sequence and asking for chunk 0 passes over the remaining chunks of the
            // current record: after sequence 7 the search asks for 8 and takes whatever comes
            // next. The largest sequence cannot be raised, so in that case the key value is.
            SearchKey k{keyNumber, next, c.keyLength, c.sequence + 1, 0, false};
            status = Search(cb, keyNumber, k);
        } else {
            const int32_t length = Successor(cb, keyNumber, c, next);
            SearchKey k{keyNumber, next, length, 0, 0, false};
            status = Search(cb, keyNumber, k);
        }
        if (status < -1) return status;
        if (status == -1) {
            ClearCurrent(cb, c);
            return -1;
        }
    } else if (c.foundKey <= keyNumber) {
        for (;;) {
            const uint8_t previous = c.removed ? 0x80 : c.chunk;
            const int32_t rc = StepForward(cb, keyNumber, c);
            if (rc != 0) {
                if (rc < -1) return rc;
                ClearCurrent(cb, c);
                return -1;
            }
            // Steps until a new record begins. From chunk 0 of a record with 0x00, 0x01 and 0x82
            // it takes three steps, the last because the entry left behind had 0x80. A chunk
            // number that does not rise also ends the loop, in case the end mark is absent. After
            // a delete a single step is enough.
            if ((previous & 0x80) || (c.chunk & 0x7F) <= (previous & 0x7F)) break;
        }
    }
    if (!c.onRecord || c.foundKey != keyNumber) {
        ClearCurrent(cb, c);
        return -1;
    }
    const int32_t rc = ReadData(cb, c, data, size);
    SetRequestFromCurrent(cb);
    return rc;
}

int32_t ReadCurrentRecord(IsamControlBlock* cb, int32_t keyNumber, void* data, int32_t size) {
    IsamCursor* c = Cursor(cb, keyNumber);
    if (c == nullptr) return kIsamNoMemory;
    if (!c->onRecord || c->removed || c->foundKey != keyNumber) {
        ClearCurrent(cb, *c);
        return -1;
    }
    if (c->stale && !Exclusive(cb)) {
        uint8_t key[256];
        // The search rewrites the cursor's key, so the wanted key is copied out first; the status
        // has to be judged against the old value.
        std::memcpy(key, c->key, c->keyLength);
        const int32_t rc = FindRecord(cb, keyNumber, key, c->keyLength, c->sequence, data, size);
        // Only an exact match counts. A nearby record means the current one no longer exists, even
        // though its neighbour's data has been read.
        return rc == 1 || rc == 2 ? kIsamNoCurrent : rc;
    }
    const int32_t rc = ReadData(cb, *c, data, size);
    // Work with another key may have replaced the file's current record since, so it is set again
    // from this cursor before the request fields are filled.
    cb->file->currentKeyNumber = keyNumber;
    std::memset(cb->file->currentKey, 0, sizeof cb->file->currentKey);
    std::memcpy(cb->file->currentKey, c->key, c->keyLength);
    cb->file->currentSequence = c->sequence;
    SetRequestFromCurrent(cb);
    return rc;
}

// ---- Changing the tree ----

namespace {

// Takes a block from the free list first and otherwise the next unused one. Blocks are not added
// to the file here, so ReserveBlocks must have run before.
int32_t AllocateBlock(IsamControlBlock* cb, int32_t& block) {
    IsamHeaderFields& h = cb->header;
    if (h.freeHead != -1) {
        if (!ValidBlock(cb, h.freeHead)) return kIsamDamaged;
        if (h.freeHead > h.nextNewBlock) return kIsamBlockBeyondNext;
        Node free;
        uint8_t raw[kBlockSize];
        if (ReadBlockImage(cb, h.freeHead, raw) != kBlockSize)
            return kIsamShortRead;
        DecodeNodeHeader(raw, free, h.bigEndian);
        // Free blocks are marked by -1 in both level and child0 and chained through right.
        // Checking the marks keeps a block still used by a tree from being handed out through a
        // wrong link.
        if (free.level != -1 || free.child0 != -1) return kIsamDamaged;
        if (free.right < -1 || free.right >= h.blocksPresent) return kIsamDamaged;
        block = h.freeHead;
        h.freeHead = free.right;
    } else {
        if (h.nextNewBlock >= h.blocksPresent) return kIsamDamaged;
        block = h.nextNewBlock++;
    }
    cb->headerChanged = true;
    return kIsamOk;
}

// Keeps the other keys' cursors on their entries when a shared leaf changes; the key being worked
// on has its own cursor set by the caller. Removing three entries at index 4 takes a cursor from 7
// to 4.
void ShiftCursors(IsamControlBlock* cb, int32_t keyNumber, int32_t block, int32_t from, int32_t by) {
    for (int k = 1; k <= kIsamKeys; ++k) {
        IsamCursor* c = cb->cursors[k].get();
        if (c == nullptr || k == keyNumber || c->block != block) continue;
        // On an insert at the cursor's own index, the cursor moves along only if it names a higher
        // key number, whose entry has been pushed up by the new one. The lower bound of -1 stands
        // for the place before the first entry.
        if (c->index > from || (c->index == from && (by < 0 || c->foundKey > keyNumber)))
            c->index = std::max(-1, c->index + by);
    }
}

void InsertBytes(Node& node, int32_t offset, const uint8_t* entry, int32_t size) {
    const int32_t used = node.Used();
    node.AreaChangesAt(offset);
    std::memmove(node.area + offset + size, node.area + offset, used - offset);
    std::memcpy(node.area + offset, entry, size);
    node.count = static_cast<int16_t>(node.count + 1);
    // This may go below zero: InsertEntry puts the entry in first and splits afterwards.
    node.freeBytes = static_cast<int16_t>(node.freeBytes - size);
    // Counts the new entry at its full size, as if it did not pack at all. The estimate thus leans
    // towards too little room until a trial pack corrects it.
    node.packedFree = static_cast<int16_t>(node.packedFree - size);
}

int32_t BuildLeafEntry(const IsamControlBlock* cb, uint8_t* out, int32_t keyNumber,
                       const uint8_t* key, int32_t keyLength, int32_t sequence, uint8_t chunk,
                       const uint8_t* data, int32_t length) {
    // The first byte holds the entry size less one, as it does not count itself. WriteRecord
    // limits key and data together to 244 bytes, so the largest entry is 251 bytes and this byte
    // is 250.
    out[0] = static_cast<uint8_t>(6 + keyLength + length);
    out[1] = static_cast<uint8_t>(keyNumber);
    out[2] = chunk;
    Put32(out + 3, sequence, cb->header.bigEndian);
    std::memcpy(out + 7, key, keyLength);
    if (length > 0) std::memcpy(out + 7 + keyLength, data, length);
    return 7 + keyLength + length;
}

// The packed length of a node, or more than 1000 when it does not fit a block.
int32_t TrialPack(Node& node, bool big) {
    uint8_t scratch[kBlockSize];
    // Packing changes packedFree, so the old value is put back; the caller decides whether to
    // adopt the measured one.
    const int16_t saved = node.packedFree;
    const int32_t rc = PackNode(node, scratch, big);
    const int32_t packed = rc == kIsamOk ? kPackedSize - node.packedFree : kPackedSize + 1;
    node.packedFree = saved;
    return packed;
}

// Splits `node` (at `block`, level `level` of `tree`); on return `node`/`block` are the parent
// that received the separator, or `done` is set when a new root took it.
int32_t Split(IsamControlBlock* cb, int32_t keyNumber, int32_t tree, Node& node, int32_t& block,
              int32_t& level, bool first, bool& done) {
    done = false;
    // A split may take two blocks, the right half and a new root, so the supply is secured before
    // anything is changed.
    int32_t rc = ReserveBlocks(cb);
    if (rc != kIsamOk) return rc;
    (void)first;
    int32_t h = -1;
    rc = AllocateBlock(cb, h);
    if (rc != kIsamOk) return rc;
    if (h > cb->header.nextNewBlock) return kIsamBlockBeyondNext;
    std::vector<int32_t> offsets;
    if (!EntryOffsets(cb, node, offsets) || node.count < 2) return kIsamDamaged;
    const int32_t used = node.Used();
    // The last node of a level keeps as much as should still fit, so keys arriving in ascending
    // order leave well-filled blocks behind. Other nodes are halved. With 2000 bytes used and 100
    // packed bytes free the limit is 2000 + 100 - 258 = 1842 against 1000, both capped by
    // kAreaSize.
    int32_t limit = node.right == -1 ? used + node.packedFree - kPackedReserve : used / 2;
    limit = std::min(limit, kAreaSize);
    int32_t kept = 0;
    Entry e;
    for (int32_t i = 0; i < node.count; ++i) {
        if (!DecodeEntry(cb, node, offsets[i], e)) return kIsamDamaged;
        if (e.offset + e.size > limit) break;
        kept = i + 1;
    }
    // Both halves need at least one entry, even if the first one alone exceeds the limit; the
    // count of 2 or more checked above makes this range valid.
    kept = std::clamp(kept, 1, node.count - 1);
    // Estimates how well the node packs, in whole bytes of content per packed byte, and applies
    // that to both halves. With 3000 used and 1000 packed the ratio is 3, so a half of 1500 bytes
    // counts as 500. The first test avoids a division by zero.
    int32_t ratio = node.packedFree >= kPackedSize ? 1 : used / (kPackedSize - node.packedFree);
    if (ratio <= 0) ratio = 1;
    const int32_t splitAt = offsets[kept];
    const int32_t rightUsed = used - splitAt;
    Entry last;
    if (!DecodeEntry(cb, node, offsets[kept - 1], last)) return kIsamDamaged;

    Node right;
    right.Clear(node.level);
    // The last entry stays in the left node and its child is also the right node's child0. A
    // search for a key above that entry may move right and still reaches the same child.
    right.child0 = node.level == 0 ? 0 : last.child;
    std::memcpy(right.area, node.area + splitAt, rightUsed);
    right.count = static_cast<int16_t>(node.count - kept);
    right.freeBytes = static_cast<int16_t>(kAreaSize - rightUsed);
    right.packedFree = static_cast<int16_t>(kPackedSize - rightUsed / ratio);
    right.right = node.right;
    right.left = block;

    // The separator: the left part's last key with the new block as its child.
    uint8_t separator[260];
    // Seven bytes of head and four of child block number surround the key, so a key of 5 bytes
    // makes a separator of 16 with 15 in its first byte.
    const int32_t sepSize = 11 + last.keyLength;
    separator[0] = static_cast<uint8_t>(sepSize - 1);
    separator[1] = last.keyNumber;
    separator[2] = last.chunk;
    Put32(separator + 3, last.sequence, cb->header.bigEndian);
    std::memcpy(separator + 7, last.key, last.keyLength);
    Put32(separator + 7 + last.keyLength, h, cb->header.bigEndian);

    node.AreaChangesAt(splitAt);
    std::memset(node.area + splitAt, 0, sizeof node.area - splitAt);
    node.count = static_cast<int16_t>(kept);
    node.freeBytes = static_cast<int16_t>(kAreaSize - splitAt);
    node.packedFree = static_cast<int16_t>(kPackedSize - splitAt / ratio);
    const int32_t oldRight = node.right;
    node.right = h;

    if (oldRight != -1) {
        if (!ValidBlock(cb, oldRight)) return kIsamDamaged;
        Node neighbour;
        rc = ReadNode(cb, neighbour, oldRight);
        if (rc != kIsamOk) return rc;
        // The old right neighbour must point back to the new block, because the leaf walks treat a
        // one-sided link as damage.
        neighbour.left = h;
        rc = WriteNode(cb, neighbour, oldRight);
        if (rc != kIsamOk) return rc;
    }
    // Cursors and the insert point refer to leaves only, so index splits leave them alone. With 10
    // entries kept, a cursor at index 12 moves to index 2 of the new block.
    if (node.level == 0) {
        for (auto& cp : cb->cursors) {
            IsamCursor* c = cp.get();
            if (c != nullptr && c->block == block && c->index >= kept) {
                c->block = h;
                c->index -= kept;
            }
        }
        if (gInsertPoint.block == block && gInsertPoint.index >= kept) {
            gInsertPoint.block = h;
            gInsertPoint.index -= kept;
        }
    }
    rc = WriteNode(cb, node, block);
    if (rc == kIsamOk) rc = WriteNode(cb, right, h);
    if (rc != kIsamOk) return rc;
    cb->headerChanged = true;

    IsamHeaderFields& hd = cb->header;
    if (level + 1 >= hd.heights[tree]) {
        int32_t root = -1;
        rc = AllocateBlock(cb, root);
        if (rc != kIsamOk) return rc;
        Node top;
        top.Clear(static_cast<int16_t>(level + 1));
        // The old root keeps its block and becomes the left child of the new one, whose single
        // entry leads to the right half.
        top.child0 = block;
        InsertBytes(top, 0, separator, sepSize);
        if (hd.heights[tree] >= kMaxHeight) return kIsamDamaged;
        hd.roots[tree] = root;
        hd.heights[tree] += 1;
        cb->file->searchPath[level + 1] = root;
        rc = WriteNode(cb, top, root);
        done = true;
        return rc;
    }
    const int32_t parentBlock = cb->file->searchPath[level + 1];
    if (!ValidBlock(cb, parentBlock)) return kIsamDamaged;
    // From here on node holds the parent; the left half it held before has already been written.
    rc = ReadNode(cb, node, parentBlock);
    if (rc != kIsamOk) return rc;
    if (node.level != level + 1 || !EntryOffsets(cb, node, offsets)) return kIsamDamaged;
    // The key comes from the separator's own bytes, which do not depend on the contents of node,
    // now replaced by the parent.
    SearchKey k{last.keyNumber, separator + 7, last.keyLength, last.sequence, last.chunk & 0x7F, false};
    int32_t status = 0;
    const int32_t p = Position(cb, node, offsets, k, status);
    if (p < 0) return kIsamDamaged;
    const int32_t at = p < node.count ? offsets[p] : node.Used();
    // The parent may now be overfull and has not been written. InsertEntry's loop tests it next
    // and either writes it or splits it in turn.
    InsertBytes(node, at, separator, sepSize);
    block = parentBlock;
    level += 1;
    (void)keyNumber;
    return kIsamOk;
}

int32_t InsertEntry(IsamControlBlock* cb, int32_t keyNumber, const uint8_t* key, int32_t keyLength,
                    int32_t sequence, uint8_t chunk, const uint8_t* data, int32_t length,
                    int32_t operation) {
    SearchKey k{keyNumber, key, keyLength, sequence, chunk & 0x7F, false};
    int32_t status = Search(cb, keyNumber, k);
    if (status < -1) return status;
    // The operation is judged once per record, at chunk 0: 4 refuses an existing record, 1 and 5
    // require one, and 1, 2 and 5 remove the old record before the new one goes in. A refusal
    // returns -1 with the tree unchanged.
    if ((chunk & 0x7F) == 0) {
        if (operation == 4 && status == 0) return -1;
        if ((operation == 1 || operation == 5) && status != 0) return -1;
        if ((operation == 1 || operation == 2 || operation == 5) && status == 0) {
            const int32_t rc = DeleteAtCursor(cb, keyNumber);
            if (rc != kIsamOk) return rc;
            // The delete has moved entries, so the insert point and path of the first search no
            // longer hold.
            status = Search(cb, keyNumber, k);
            if (status < -1) return status;
        }
    }
    const InsertPoint at = gInsertPoint;
    Node node;
    int32_t block = at.block;
    int32_t rc = ReadNode(cb, node, block);
    if (rc != kIsamOk) return rc;
    std::vector<int32_t> offsets;
    if (node.level != 0 || !EntryOffsets(cb, node, offsets) || at.index > node.count)
        return kIsamDamaged;
    uint8_t entry[260];
    const int32_t size = BuildLeafEntry(cb, entry, keyNumber, key, keyLength, sequence, chunk, data,
                                        length);
    const int32_t offset = at.index < node.count ? offsets[at.index] : node.Used();
    InsertBytes(node, offset, entry, size);
    ShiftCursors(cb, keyNumber, block, at.index, 1);
    Entry e;
    DecodeEntry(cb, node, offset, e);
    IsamCursor& c = *Cursor(cb, keyNumber);
    // The cursor is set before any split, so that Split carries it along with the new entry when
    // that moves to the right half.
    CopyToCursor(cb, c, e, block, at.index);

    const int32_t tree = TreeOf(cb, keyNumber);
    int32_t level = 0;
    bool first = true;
    const bool big = cb->header.bigEndian;
    // A node is split when its area overflows or when fewer than kPackedReserve packed bytes are
    // thought to be left. Each split passes the separator up, so the loop then examines the
    // parent.
    while (node.freeBytes < 0 || node.packedFree < kPackedReserve) {
        const int32_t used = node.Used();
        if (used < 998) break;
        if (node.freeBytes > 0 &&
            (node.packedFree == kPackedSize || used / (kPackedSize - node.packedFree) < 4)) {
            const int32_t packed = TrialPack(node, big);
            node.packedFree = static_cast<int16_t>(std::max(kPackedSize - packed, -kAreaLimit));
            if (node.packedFree > kPackedReserve) break;
        }
        bool done = false;
        rc = Split(cb, keyNumber, tree, node, block, level, first, done);
        first = false;
        if (rc != kIsamOk) return rc;
        // A new root was written together with both halves, so nothing is left to write.
        if (done) return kIsamOk;
    }
    // Writes the node the loop ended on: the leaf if nothing was split, otherwise the parent that
    // took the last separator.
    return WriteNode(cb, node, block);
}

}  // namespace

int32_t ReserveBlocks(IsamControlBlock* cb) {
    IsamHeaderFields& h = cb->header;
    int32_t height = h.heights[0];
    for (int t = 1; t < kIsamTrees; ++t) height = std::max(height, h.heights[t]);
    static const uint8_t zeros[kBlockSize] = {};
    // A split on every level plus a new root takes one block more than the height, so a tree of
    // height 3 needs 4. The tallest tree sets the figure for all.
    while (h.blocksPresent - h.nextNewBlock < height + 1) {
        const int32_t rc = WriteBlockInPlace(cb, h.blocksPresent, zeros);
        if (rc != kIsamOk) return rc;
        // Counted only after the write succeeded, so a failed write does not make the header claim
        // a block that was not added.
        h.blocksPresent += 1;
        cb->headerChanged = true;
    }
    return kIsamOk;
}

int32_t WriteRecord(IsamControlBlock* cb, int32_t keyNumber, const uint8_t* key, int32_t keyLength,
                    int32_t sequence, const uint8_t* data, int32_t length, int32_t operation) {
    if (keyNumber < 1 || keyNumber > kIsamKeys || length < 0 || keyLength < 1 ||
        keyLength > kIsamMaxKeyLength)
        return kIsamBadArgument;
    // Key and data share 244 bytes in each entry. A key of 44 bytes leaves 200 for data, so 450
    // bytes become chunks of 200, 200 and 50 with chunk bytes 0x00, 0x01 and 0x82.
    const int32_t perChunk = 244 - keyLength;
    if (length > kIsamMaxChunks * perChunk) return kIsamBadArgument;
    if (operation != 5) ReleaseRecordLock(cb, keyNumber);
    int32_t rc = kIsamOk;
    if (length == 0) {
        // An empty record still needs an entry to exist; its chunk byte 0x80 makes it first and
        // last at once.
        rc = InsertEntry(cb, keyNumber, key, keyLength, sequence, 0x80, nullptr, 0, operation);
    } else {
        const int32_t chunks = (length + perChunk - 1) / perChunk;
        for (int32_t i = 0; i < chunks && rc == kIsamOk; ++i) {
            const int32_t offset = i * perChunk;
            const int32_t n = std::min(perChunk, length - offset);
            const uint8_t chunk = static_cast<uint8_t>(i | (i == chunks - 1 ? 0x80 : 0));
            rc = InsertEntry(cb, keyNumber, key, keyLength, sequence, chunk, data + offset, n,
                             i == 0 ? operation : 3);
        }
    }
    if (rc != kIsamOk) {
        if (rc == kIsamWriteFailed) {
            // A failed write may leave the first chunks of the record behind, so they are taken
            // out again. Finding nothing to remove is fine, while any other failure of the removal
            // is returned in place of the write error.
            const int32_t undo = DeleteByKey(cb, keyNumber, key, keyLength, sequence);
            if (undo != kIsamOk && undo != -1) return undo;
        }
        return rc;
    }
    IsamCursor& c = *Cursor(cb, keyNumber);
    // The last insert left the cursor on the final chunk. It goes back to chunk 0, where ReadData
    // has to start; a chunk byte of 0x82 takes two steps.
    while ((c.chunk & 0x7F) != 0) {
        rc = StepBackward(cb, keyNumber, c);
        if (rc != 0) return rc < -1 ? rc : kIsamOk;
    }
    SetRequestFromCurrent(cb);
    return kIsamOk;
}

int32_t DeleteAtCursor(IsamControlBlock* cb, int32_t keyNumber) {
    IsamCursor* cp = Cursor(cb, keyNumber);
    if (cp == nullptr) return kIsamNoMemory;
    IsamCursor& c = *cp;
    // A second delete without a new search or step is refused here, since the first one leaves the
    // cursor marked as removed.
    if (!c.onRecord || c.removed || c.foundKey != keyNumber) return -1;
    if (!ValidBlock(cb, c.block)) return kIsamDamaged;
    Node node;
    int32_t block = c.block;
    int32_t rc = ReadNode(cb, node, block);
    if (rc != kIsamOk) return rc;
    std::vector<int32_t> offsets;
    if (node.level != 0 || !EntryOffsets(cb, node, offsets) || c.index < 0 || c.index >= node.count)
        return kIsamDamaged;
    const int32_t firstBlock = block, firstIndex = c.index;
    int32_t index = c.index;
    int32_t expected = 0;
    bool first = true;
    int32_t hops = 0;
    for (;;) {
        bool chainGoesOn = false;
        int32_t removed = 0;
        while (index < node.count) {
            Entry e;
            // Each removal moves the following entries down, so the offsets are worked out anew.
            // The index stays as it is, because the next chunk slides into the same place.
            EntryOffsets(cb, node, offsets);
            if (!DecodeEntry(cb, node, offsets[index], e)) return kIsamDamaged;
            // The entry under the cursor is removed without comparison; later ones must carry the
            // same key and the next chunk number, so a chain lacking its end mark does not take
            // the following record with it.
            if (!first && (e.keyNumber != keyNumber || !SameRecord(e, c) || (e.chunk & 0x7F) != expected))
                break;
            first = false;
            const int32_t used = node.Used();
            node.AreaChangesAt(e.offset);
            std::memmove(node.area + e.offset, node.area + e.offset + e.size, used - e.offset - e.size);
            std::memset(node.area + used - e.size, 0, e.size);
            node.count = static_cast<int16_t>(node.count - 1);
            node.freeBytes = static_cast<int16_t>(node.freeBytes + e.size);
            ++removed;
            ++expected;
            if (e.chunk & 0x80) {
                chainGoesOn = false;
                break;
            }
            chainGoesOn = true;
        }
        if (removed > 0) {
            ShiftCursors(cb, keyNumber, block, index, -removed);
            rc = WriteNode(cb, node, block);
            if (rc != kIsamOk) return rc;
        }
        // The chain can go on in another leaf only if this one ran out of entries before the end
        // mark came. Stopping at an entry within the leaf means that it belongs to something else.
        if (!chainGoesOn || index < node.count) break;
        // The chain continues in the next leaf with entries.
        bool found = false;
        if (TooManyHops(cb, hops)) return kIsamDamaged;
        rc = NextNonEmptyLeaf(cb, node, block, found);
        if (rc != kIsamOk) return rc;
        if (!found) break;
        if (!EntryOffsets(cb, node, offsets)) return kIsamDamaged;
        index = 0;
    }
    c.block = firstBlock;
    // The cursor rests just before the gap, at -1 if the record stood first, so that the next step
    // forward reaches the record after the deleted one. Its key is kept for the case that the
    // position has to be searched again.
    c.index = firstIndex - 1;
    c.removed = true;
    c.chunk = 0x80;
    cb->file->currentKeyNumber = 0;
    return kIsamOk;
}

int32_t DeleteByKey(IsamControlBlock* cb, int32_t keyNumber, const uint8_t* key, int32_t keyLength,
                    int32_t sequence) {
    SearchKey k{keyNumber, key, keyLength, sequence, 0, false};
    const int32_t status = Search(cb, keyNumber, k);
    if (status < -1) return status;
    // With status 1 or 2 the cursor is on a different entry, which must not be deleted in place of
    // the one asked for.
    if (status != 0) return -1;
    return DeleteAtCursor(cb, keyNumber);
}

}  // namespace isam
