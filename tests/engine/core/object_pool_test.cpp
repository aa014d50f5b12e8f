// The pool scene objects and components live in: aligned, never overlapping blocks, each size
// class reusing what was given back, and requests too large for it passed to the heap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/object_pool.h"
#include "engine/core/world.h"

namespace engine {
namespace {

bool Pooling() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return false;
#else
  return true;
#endif
#else
  return true;
#endif
}

TEST(ObjectPoolTest, BlocksAreAlignedApartAndReusedWithinTheirSizeClass) {
  struct Block {
    void* at;
    std::size_t bytes;
  };
  std::vector<Block> blocks;
  for (std::size_t bytes : {1u, 8u, 16u, 17u, 100u, 200u, 300u, 1000u, 2048u, 4096u}) {
    for (int i = 0; i < 40; ++i) {
      void* at = ObjectPool::Allocate(bytes);
      ASSERT_NE(at, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % 16, 0u) << bytes;
      std::memset(at, 0x5A, bytes);  // the whole block is usable
      blocks.push_back({at, bytes});
    }
  }
  std::vector<std::pair<std::uintptr_t, std::uintptr_t>> spans;
  for (const Block& b : blocks)
    spans.emplace_back(reinterpret_cast<std::uintptr_t>(b.at), reinterpret_cast<std::uintptr_t>(b.at) + b.bytes);
  std::sort(spans.begin(), spans.end());
  for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_LE(spans[i - 1].second, spans[i].first) << "blocks overlap";

  if (Pooling()) {
    // A block given back is the next one its class hands out; another class never gets it.
    void* given = blocks[4 * 40].at;  // 100 bytes
    ObjectPool::Free(given, 100);
    EXPECT_NE(ObjectPool::Allocate(200), given);
    EXPECT_EQ(ObjectPool::Allocate(97), given);
    blocks.push_back({given, 100});
  }
  for (const Block& b : blocks) ObjectPool::Free(b.at, b.bytes);
}

TEST(ObjectPoolTest, SceneObjectsAndComponentsAreMadeInThePool) {
  World world;
  const std::size_t before = ObjectPool::Allocations();
  SceneObject& object = world.CreateObject("Thing");
  EXPECT_GT(ObjectPool::Allocations(), before);
  const void* first = &object;
  world.DestroyImmediate(&object);
  // The next object of the same type takes the block the last one gave back.
  const SceneObject& again = world.CreateObject("Other");
  if (Pooling()) EXPECT_EQ(static_cast<const void*>(&again), first);
  EXPECT_EQ(again.name(), "Other");
}

}  // namespace
}  // namespace engine
