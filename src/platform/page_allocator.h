// Big buffers that live long, or die on another thread than the one that made them (sprite
// pixels, sound samples and the renders they come from), take whole pages of their own from
// the system and give them back the moment they are freed.
//
// Why not the C library's heap: once glibc has seen a big block freed it serves blocks up to
// 32 MiB from its per-thread heaps, and a heap keeps the pages of a freed block resident while
// anything above it lives. After the start-up's rasterising threads, some 60 MiB of pixels freed
// later (released sprites, finished renders) stayed resident that way. Blocks under kPageBytes
// still come from operator new, and so does everything in a sanitizer build, whose checks only
// cover the heap.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace engine {

// Whole pages (heap blocks in a sanitizer build); throws std::bad_alloc when there are none.
void* allocatePages(size_t bytes);
void freePages(void* pages, size_t bytes) noexcept;

template <class T>
struct PageAllocator {
    using value_type = T;
    static constexpr size_t kPageBytes = 64 * 1024;  // blocks from this size up get pages of their own

    PageAllocator() = default;
    template <class U>
    PageAllocator(const PageAllocator<U>&) noexcept {}

    T* allocate(size_t n) {
        const size_t bytes = n * sizeof(T);
        return static_cast<T*>(bytes < kPageBytes ? ::operator new(bytes) : allocatePages(bytes));
    }
    void deallocate(T* p, size_t n) noexcept {
        const size_t bytes = n * sizeof(T);
        if (bytes < kPageBytes) ::operator delete(p);
        else freePages(p, bytes);
    }
    template <class U>
    bool operator==(const PageAllocator<U>&) const noexcept { return true; }
};

template <class T>
using PageVector = std::vector<T, PageAllocator<T>>;

}  // namespace engine
