// How the C library's heap is set for this program: many threads at start-up (sprites
// rasterised on every core, the effects on several), each freeing big scratch blocks (cairo's
// and librsvg's surfaces). Both calls do nothing where the C library is not glibc.
#pragma once

namespace engine {

// At most kHeapArenas heaps for all threads. glibc gives each thread a heap of its own (up to
// eight per core), and a heap keeps the free space at its top as high as it once reached: on
// 15 cores a cold start kept some 45 MiB of freed scratch space that way. Call first thing in
// main(), before any thread starts.
constexpr int kHeapArenas = 4;
void limitHeapArenas();

// Hands the free pages inside the heaps back to the system (after a burst of work on threads
// that have ended).
void returnFreedHeap();

}  // namespace engine
