#pragma once
// Object: the base of everything a Ref<T> can name (scene objects and components).
// Each live object owns a generational handle; destroying the object bumps the slot's
// generation, so every handle to it stops resolving instead of dangling.

#include <cstdint>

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
  /// How many objects the process has freed so far. While it has not moved, every object that
  /// was alive at an earlier reading still is, so a walk may keep pointers without asking the
  /// handle table about each one.
  static std::uint64_t FreedCount() { return freedCount_; }
  /// Fetches the handle table's entry for `handle`, which freeing its object writes.
  static void PrefetchEntry(Handle handle);

 protected:
  Object();

 private:
  Handle handle_;
  inline static std::uint64_t freedCount_ = 0;
};

}  // namespace engine
