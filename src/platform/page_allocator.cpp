/*
 * Picks one backend at compile time for both calls: anonymous mmap on Linux, or operator new and
 * delete under AddressSanitizer and on other platforms.
 */
#include "platform/page_allocator.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYGUARD_HEAP_ONLY 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || !defined(__linux__)
#define SKYGUARD_HEAP_ONLY 1
#endif

#if !defined(SKYGUARD_HEAP_ONLY)
#include <sys/mman.h>
#endif

namespace engine {

#if !defined(SKYGUARD_HEAP_ONLY)

void* allocatePages(size_t bytes) {
    void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
    return pages;
}

// munmap keeps no record of sizes, so bytes must match the allocatePages call; a smaller count
// could leave tail pages mapped.
void freePages(void* pages, size_t bytes) noexcept { munmap(pages, bytes); }

#else

void* allocatePages(size_t bytes) { return ::operator new(bytes); }
void freePages(void* pages, size_t) noexcept { ::operator delete(pages); }

#endif

}  // namespace engine
