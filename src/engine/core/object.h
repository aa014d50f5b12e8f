#pragma once
// Object: the base of everything a Ref<T> can name (scene objects and components).
// Each live object owns a generational handle; destroying the object bumps the slot's
// generation, so every handle to it stops resolving instead of dangling.

#include <cstddef>
#include <cstdint>
#include <new>

namespace engine {

/// A generational name for a live Object. Index 0 is never used, so a default Handle names nothing.
struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  bool IsNone() const { return index == 0; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// This object's handle; valid until the object is freed.
  Handle handle() const { return handle_; }

  /// The live object a handle names, or nullptr when it was destroyed (or never existed).
  static Object* Resolve(Handle handle);

  /// Number of live objects in the process (for leak checks in tests and benchmarks).
  static std::size_t LiveCount();

  // Scene objects and components live in the object pool (object_pool.h); over-aligned types,
  // which it does not serve, keep the global allocator.
  static void* operator new(std::size_t bytes);
  static void operator delete(void* block, std::size_t bytes) noexcept;
  static void* operator new(std::size_t bytes, std::align_val_t alignment);
  static void operator delete(void* block, std::size_t bytes, std::align_val_t alignment) noexcept;

 protected:
  Object();

 private:
  Handle handle_;
};

}  // namespace engine
