/*
 * Caps glibc's malloc arenas and trims its freed memory, chosen at compile time by whether
 * __GLIBC__ is defined.
 */
#include "platform/heap_tuning.h"

#include <cstdlib>  // defines __GLIBC__ under glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void limitHeapArenas() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kHeapArenas);
#endif
}

void returnFreedHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
