// The process allocator: every allocation of the program and of the libraries it uses comes
// from one heap. Memory that one allocator hands out and another takes back corrupts both.

#include <gtest/gtest.h>

#ifdef VACUVIA_MIMALLOC

#include <LinearMath/btAlignedAllocator.h>
#include <mimalloc.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

TEST(ProcessAllocator, ServesTheProgramTheStandardLibraryAndThePhysicsLibrary) {
  void* fromC = std::malloc(48);
  auto fromNew = std::make_unique<char[]>(48);
  std::string fromLibrary(200, 'x');  // allocated inside libstdc++
  char* copied = strdup("a string the C library copies");
  void* fromBullet = btAlignedAlloc(48, 16);

  EXPECT_TRUE(mi_is_in_heap_region(fromC));
  EXPECT_TRUE(mi_is_in_heap_region(fromNew.get()));
  EXPECT_TRUE(mi_is_in_heap_region(fromLibrary.data()));
  EXPECT_TRUE(mi_is_in_heap_region(copied));
  // Bullet keeps what malloc gave it a few bytes before the pointer it hands out.
  EXPECT_TRUE(mi_is_in_heap_region(static_cast<char*>(fromBullet) - sizeof(void*)));

  btAlignedFree(fromBullet);
  std::free(copied);
  std::free(fromC);
}

}  // namespace

#endif
