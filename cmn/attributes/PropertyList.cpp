// Property lists: lookups by key and by displayed name, cloning, and the keys on which two
// lists differ; and the arenas that short-lived lists are made in, with blocks that double
// from 64 KB up to 4 MB, so that even a large report's rows take a dozen blocks and finding a
// piece's block is a short scan; the blocks of a closed arena serve the next ones.
#include "cmn/attributes/PropertyList.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "gen/Assert.h"
#include "gen/GenStr.h"

void PropertyList::Add(std::unique_ptr<Property> property) {
    if (property == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Most lists are rows of a few cells: room for four at once spares two regrowths.
    if (m_items.capacity() == 0) {
        m_items.reserve(4);
    }
    m_items.push_back(std::move(property));
}

Property* PropertyList::GetAt(int32_t index) const {
    if (index < 0 || index >= GetSize()) {
        return nullptr;
    }
    return m_items[static_cast<size_t>(index)].get();
}

Property* PropertyList::FindSameKey(const Property& property) const {
    for (const auto& item : m_items) {
        if (item->HasSameKey(property)) {
            return item.get();
        }
    }
    return nullptr;
}

Property* PropertyList::FindByName(const AString& name) const {
    for (const auto& item : m_items) {
        if (StrCompareNoCase(item->GetName().c_str(), name.c_str()) == 0) {
            return item.get();
        }
    }
    return nullptr;
}

Property* PropertyList::FindById(int32_t stringId) const {
    return FindByName(AString::LoadResString(static_cast<uint32_t>(stringId)));
}

std::unique_ptr<PropertyList> PropertyList::Clone() const {
    auto copy = std::make_unique<PropertyList>();
    for (const auto& item : m_items) {
        std::unique_ptr<Property> clone = item->Clone();
        // A value that could not be cloned leaves the member out.
        if (clone == nullptr || (item->GetValue() != nullptr && clone->GetValue() == nullptr)) {
            ZASSERT_FAILED();
            continue;
        }
        copy->Add(std::move(clone));
    }
    return copy;
}

namespace {

std::unique_ptr<Property> KeyOnly(const Property& property) {
    const AString name = Property::IsNamedId(property.GetId()) ? property.GetOwnName() : AString();
    return std::make_unique<Property>(property.GetId(), name, nullptr);
}

// Two lists of one key after another in the same order, no key twice: what two rows of one
// table are, whose differences are then those of the cells in the same places.
bool SameKeysInOrder(const PropertyList& first, const PropertyList& second) {
    const int32_t count = first.GetSize();
    if (count != second.GetSize() || count > 64) {
        return false;
    }
    int32_t ids[64];
    for (int32_t i = 0; i < count; ++i) {
        if (!first.GetAt(i)->HasSameKey(*second.GetAt(i))) {
            return false;
        }
        ids[i] = first.GetAt(i)->GetId();
    }
    // A key twice: its properties share their id.
    for (int32_t i = 0; i < count; ++i) {
        for (int32_t j = i + 1; j < count; ++j) {
            if (ids[i] == ids[j] && first.GetAt(i)->HasSameKey(*first.GetAt(j))) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

void PropertyList::CollectDifferences(const PropertyList& first, const PropertyList& second) {
    ZASSERT(m_items.empty());
    ZASSERT(this != &first);
    ZASSERT(this != &second);
    if (this == &first || this == &second) {
        return;
    }
    // The answer of the searches below, without them.
    if (SameKeysInOrder(first, second)) {
        for (size_t i = 0; i < first.m_items.size(); ++i) {
            if (!first.m_items[i]->IsEqual(*second.m_items[i])) {
                Add(KeyOnly(*first.m_items[i]));
            }
        }
        return;
    }
    for (const auto& p : first.m_items) {
        if (FindSameKey(*p) != nullptr) {
            continue;
        }
        const Property* q = second.FindSameKey(*p);
        if (q != nullptr && p->IsEqual(*q)) {
            continue;
        }
        Add(KeyOnly(*p));
    }
    for (const auto& q : second.m_items) {
        if (FindSameKey(*q) != nullptr || first.FindSameKey(*q) != nullptr) {
            continue;
        }
        Add(KeyOnly(*q));
    }
}

namespace {

constexpr std::size_t kFirstArenaBlockBytes = std::size_t{64} << 10;
constexpr std::size_t kLargestArenaBlockBytes = std::size_t{4} << 20;
// A piece this large or larger comes from the heap: it would waste the rest of a block.
constexpr std::size_t kLargestArenaPieceBytes = std::size_t{16} << 10;

std::size_t ArenaAligned(std::size_t size) {
    return (size + PropertyArena::kAlignment - 1) & ~(PropertyArena::kAlignment - 1);
}

// The blocks of arenas that closed while pieces of theirs were still in use, kept for good.
struct ClosedArenaBlocks {
    std::mutex guard;
    std::vector<std::pair<const char*, const char*>> blocks;
    std::atomic<bool> any{false};
};

ClosedArenaBlocks& KeptBlocks() {
    static ClosedArenaBlocks* kept = new ClosedArenaBlocks;
    return *kept;
}

// The blocks of arenas that closed with every piece given back, kept for the arenas after them
// up to this many bytes. Given back to the system, a large report's blocks would have each of
// their pages faulted in anew by the next report, a cost a small report never pays (the heap
// keeps its few blocks): the reports of a large design would take longer than their size.
constexpr std::size_t kMostSpareBytes = std::size_t{64} << 20;

struct SpareArenaBlocks {
    std::mutex guard;
    std::vector<std::pair<char*, std::size_t>> blocks;
    std::size_t bytes = 0;
};

SpareArenaBlocks& SpareBlocks() {
    static SpareArenaBlocks* spare = new SpareArenaBlocks;
    return *spare;
}

// A spare block of the size, or null.
char* TakeSpareBlock(std::size_t bytes) {
    SpareArenaBlocks& spare = SpareBlocks();
    const std::lock_guard<std::mutex> lock(spare.guard);
    for (auto block = spare.blocks.rbegin(); block != spare.blocks.rend(); ++block) {
        if (block->second == bytes) {
            char* begin = block->first;
            spare.blocks.erase(std::next(block).base());
            spare.bytes -= bytes;
            ASAN_UNPOISON_MEMORY_REGION(begin, bytes);
            return begin;
        }
    }
    return nullptr;
}

// Keeps the block for a later arena; false when the spare blocks are at their bound.
bool KeepSpareBlock(char* begin, std::size_t bytes) {
    SpareArenaBlocks& spare = SpareBlocks();
    const std::lock_guard<std::mutex> lock(spare.guard);
    if (spare.bytes + bytes > kMostSpareBytes) {
        return false;
    }
    spare.blocks.emplace_back(begin, bytes);
    spare.bytes += bytes;
    // What is left in a spare block is reported as a use after free where sanitizers are on.
    ASAN_POISON_MEMORY_REGION(begin, bytes);
    return true;
}

}  // namespace

thread_local PropertyArena* PropertyArena::s_innermost = nullptr;

PropertyArena::PropertyArena() : m_outer(s_innermost) {
    s_innermost = this;
}

PropertyArena::~PropertyArena() {
    s_innermost = m_outer;
    if (m_live != 0) {
        ZASSERT_FAILED();
        ClosedArenaBlocks& kept = KeptBlocks();
        const std::lock_guard<std::mutex> lock(kept.guard);
        for (const Block& block : m_blocks) {
            kept.blocks.emplace_back(block.begin, block.end);
        }
        kept.any = true;
        return;
    }
    for (const Block& block : m_blocks) {
        if (!KeepSpareBlock(block.begin, static_cast<std::size_t>(block.end - block.begin))) {
            ::operator delete(block.begin);
        }
    }
}

void* PropertyArena::Allocate(std::size_t size) {
    if (s_innermost == nullptr || size >= kLargestArenaPieceBytes) {
        return ::operator new(size);
    }
    return s_innermost->Carve(ArenaAligned(size));
}

void* PropertyArena::TryAllocate(std::size_t size) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void PropertyArena::Release(void* piece, std::size_t size) noexcept {
    if (piece == nullptr) {
        return;
    }
    for (PropertyArena* arena = s_innermost; arena != nullptr; arena = arena->m_outer) {
        if (arena->Holds(piece)) {
            --arena->m_live;
            return;
        }
    }
    if (HeldByClosedArena(piece)) {
        return;
    }
    ::operator delete(piece);
}

bool PropertyArena::HeldByClosedArena(const void* piece) noexcept {
    ClosedArenaBlocks& kept = KeptBlocks();
    if (!kept.any) {
        return false;
    }
    const auto at = reinterpret_cast<std::uintptr_t>(piece);
    const std::lock_guard<std::mutex> lock(kept.guard);
    for (const auto& [begin, end] : kept.blocks) {
        if (at >= reinterpret_cast<std::uintptr_t>(begin) &&
            at < reinterpret_cast<std::uintptr_t>(end)) {
            return true;
        }
    }
    return false;
}

void* PropertyArena::Carve(std::size_t size) {
    if (static_cast<std::size_t>(m_end - m_next) < size) {
        const std::size_t bytes =
            m_blocks.empty()
                ? kFirstArenaBlockBytes
                : std::min(
                      static_cast<std::size_t>(m_blocks.back().end - m_blocks.back().begin) * 2,
                      kLargestArenaBlockBytes);
        m_blocks.reserve(m_blocks.size() + 1);
        char* begin = TakeSpareBlock(bytes);
        if (begin == nullptr) {
            begin = static_cast<char*>(::operator new(bytes));
        }
        m_blocks.push_back({begin, begin + bytes});
        m_next = begin;
        m_end = begin + bytes;
    }
    void* piece = m_next;
    m_next += size;
    m_used += size;
    ++m_live;
    return piece;
}

bool PropertyArena::Holds(const void* piece) const {
    const auto at = reinterpret_cast<std::uintptr_t>(piece);
    // The newest and largest blocks first: they hold most pieces.
    for (auto block = m_blocks.rbegin(); block != m_blocks.rend(); ++block) {
        if (at >= reinterpret_cast<std::uintptr_t>(block->begin) &&
            at < reinterpret_cast<std::uintptr_t>(block->end)) {
            return true;
        }
    }
    return false;
}

// The arena aligns its pieces to eight bytes: enough for every class made in it.
static_assert(alignof(PropertyList) <= PropertyArena::kAlignment);
static_assert(alignof(Property) <= PropertyArena::kAlignment);
static_assert(alignof(PropertyValueString) <= PropertyArena::kAlignment);
static_assert(alignof(PropertyValueInt) <= PropertyArena::kAlignment);
