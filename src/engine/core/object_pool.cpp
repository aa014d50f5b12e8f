/*
 * Serves small blocks from one free list per size class, carves new ones from that class's slab
 * when the list is empty, and passes large requests to the global allocator. Blocks carry no
 * header, so Free finds the class from the byte count alone.
 */
#include "engine/core/object_pool.h"

#include <array>
#include <new>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
#else
constexpr bool kPooling = true;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kSlabBytes = 64 * 1024;
// Class 0 stays unused, hence the extra entry: 2048 / 16 + 1 = 129, with 128 as the highest index.
constexpr std::size_t kClasses = ObjectPool::kLargestPooled / kGrain + 1;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* cursor = nullptr;  // the unused rest of the class's newest slab
  char* end = nullptr;
};

struct Pool {
  std::array<SizeClass, kClasses> classes{};
  std::size_t slabBytes = 0;
  std::size_t allocations = 0;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

// Rounds up: 16 bytes give class 1, 17 give (17 + 15) / 16 = 2.
std::size_t ClassOf(std::size_t bytes) {
  return (bytes + kGrain - 1) / kGrain;
}

}  // namespace

void* ObjectPool::Allocate(std::size_t bytes) {
  Pool& pool = ThePool();
  ++pool.allocations;
  if (!kPooling || bytes > kLargestPooled) return ::operator new(bytes);
  // Zero would select class 0, whose blocks have no size; Free makes the same change to reach the
  // same list.
  if (bytes == 0) bytes = 1;
  SizeClass& sizeClass = pool.classes[ClassOf(bytes)];
  if (FreeBlock* block = sizeClass.free) {
    sizeClass.free = block->next;
    return block;
  }
  const std::size_t blockBytes = ClassOf(bytes) * kGrain;
  // A tail too short for a block is left behind: 48-byte blocks fit 1365 times in 65536 bytes,
  // leaving 16.
  if (sizeClass.cursor == nullptr || static_cast<std::size_t>(sizeClass.end - sizeClass.cursor) < blockBytes) {
    sizeClass.cursor = static_cast<char*>(::operator new(kSlabBytes));
    sizeClass.end = sizeClass.cursor + kSlabBytes;
    pool.slabBytes += kSlabBytes;
  }
  void* block = sizeClass.cursor;
  sizeClass.cursor += blockBytes;
  return block;
}

void ObjectPool::Free(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (!kPooling || bytes > kLargestPooled) {
    ::operator delete(block);
    return;
  }
  if (bytes == 0) bytes = 1;
  SizeClass& sizeClass = ThePool().classes[ClassOf(bytes)];
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = sizeClass.free;
  sizeClass.free = freed;
}

std::size_t ObjectPool::SlabBytes() {
  return ThePool().slabBytes;
}

std::size_t ObjectPool::Allocations() {
  return ThePool().allocations;
}

}  // namespace engine
