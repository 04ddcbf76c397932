// A bump arena for the properties, values and property lists of a short-lived table, such as
// the rows of one report. While an arena is open on a thread, those objects (and the arrays of
// the lists) are carved one after another from a few large blocks, in the order they are made;
// deleting one costs nothing, and the blocks go all at once when the arena closes. A large
// report's rows then lie packed in the order they were made rather than spread over the heap,
// and tens of thousands of small frees give way to a handful.
//
// Everything made while an arena is open must be gone before it closes, and so must the array
// of a list made earlier that grew while it was open. An arena that closes with pieces still in
// use reports it and keeps its blocks for good, so that those pieces stay valid and can still be
// deleted: a leak, never a dangling row.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

class PropertyArena {
public:
    // Every piece is aligned to this; the classes that use the arena need no more.
    static constexpr std::size_t kAlignment = 8;

    // Opens on this thread; arenas nest.
    PropertyArena();
    // Closes and gives its blocks to the arenas opened after it (up to a bound, the rest to
    // the heap; keeps them, reported, while pieces are in use); the arena open before it is the
    // innermost again.
    ~PropertyArena();
    PropertyArena(const PropertyArena&) = delete;
    PropertyArena& operator=(const PropertyArena&) = delete;

    // From the thread's innermost open arena, else from the heap.
    static void* Allocate(std::size_t size);
    // Null where the memory runs out.
    static void* TryAllocate(std::size_t size) noexcept;
    // Nothing for a piece of an open arena of this thread; a heap piece goes back to the heap.
    static void Release(void* piece, std::size_t size) noexcept;

    // The bytes carved so far, padding included.
    std::size_t GetUsed() const { return m_used; }

private:
    struct Block {
        char* begin;
        char* end;
    };

    void* Carve(std::size_t size);
    bool Holds(const void* piece) const;
    // Whether the piece lies in a block kept by an arena that closed while it was in use.
    static bool HeldByClosedArena(const void* piece) noexcept;

    static thread_local PropertyArena* s_innermost;

    PropertyArena* m_outer;
    std::vector<Block> m_blocks;
    char* m_next = nullptr;
    char* m_end = nullptr;
    std::size_t m_used = 0;
    // Pieces carved and not yet released.
    std::size_t m_live = 0;
};

// The base of the classes whose objects are made in the thread's open arena, if there is one.
struct PropertyArenaObject {
    static void* operator new(std::size_t size) { return PropertyArena::Allocate(size); }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
        return PropertyArena::TryAllocate(size);
    }
    static void operator delete(void* piece, std::size_t size) noexcept {
        PropertyArena::Release(piece, size);
    }
    // For a constructor that throws under the form that returns null.
    static void operator delete(void* piece, const std::nothrow_t&) noexcept {
        PropertyArena::Release(piece, 0);
    }
};

// The allocator of a list's array: through the arena like the list itself.
template <class T>
struct PropertyArenaAllocator {
    using value_type = T;

    PropertyArenaAllocator() noexcept = default;
    template <class U>
    PropertyArenaAllocator(const PropertyArenaAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= PropertyArena::kAlignment);
        return static_cast<T*>(PropertyArena::Allocate(count * sizeof(T)));
    }
    void deallocate(T* piece, std::size_t count) noexcept {
        PropertyArena::Release(piece, count * sizeof(T));
    }

    template <class U>
    bool operator==(const PropertyArenaAllocator<U>&) const noexcept {
        return true;
    }
};
