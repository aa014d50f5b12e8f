#pragma once
// Asking the caches for memory some steps before reading it. A teardown walks thousands of
// objects scattered over more memory than the nearest caches hold; fetching what the next steps
// will read lets the misses of several objects overlap instead of following one another.

#include <cstddef>
#include <cstdint>

namespace engine {

inline constexpr std::size_t kCacheLineBytes = 64;

/// Fetches every cache line of the `bytes` bytes at `begin`, to be read.
inline void PrefetchLines(const void* begin, std::size_t bytes) {
  const auto start = reinterpret_cast<std::uintptr_t>(begin);
  for (std::uintptr_t line = start & ~(kCacheLineBytes - 1); line < start + bytes; line += kCacheLineBytes) {
    __builtin_prefetch(reinterpret_cast<const void*>(line));
  }
}

}  // namespace engine
