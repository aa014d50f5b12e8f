#pragma once
// ObjectPool: the memory scene objects and components live in. Blocks come in size classes
// of 16 bytes from 64 KiB slabs and go back onto their class's free list, so making and
// tearing down a map of thousands of things is a push or a pop per object: no search, no
// merging with neighbours. The slabs stay with the process, for the next map to reuse.
//
// Scene objects and components are made and destroyed on the main thread only (their handle
// table has the same rule), so the pool takes no lock. Under AddressSanitizer it hands every
// request to the global allocator, so freed objects are still caught when they are touched.

#include <cstddef>

namespace engine {

class ObjectPool {
 public:
  static constexpr std::size_t kLargestPooled = 2048;  ///< bigger requests go to the global allocator

  /// A block of at least `bytes`, aligned for any ordinary type.
  static void* Allocate(std::size_t bytes);
  /// Gives back a block Allocate handed out for the same `bytes`.
  static void Free(void* block, std::size_t bytes) noexcept;
  /// Bytes held in slabs, in use or free (for tests and benchmarks).
  static std::size_t SlabBytes();
  /// Blocks handed out so far, from the pool or not: tests that check a path allocates
  /// nothing read it along with the global allocator's count.
  static std::size_t Allocations();
};

}  // namespace engine
