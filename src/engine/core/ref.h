#pragma once
// Ref<T>: a weak handle to a scene object or component. It reads as none (compares equal to
// nullptr) once its target is destroyed, so game code may keep one across frames safely.

#include <cstddef>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

/// The untyped part of every Ref, used by the field descriptions to load and remap references.
class RefBase {
 public:
  Handle handle() const { return handle_; }
  void SetHandle(Handle handle) { handle_ = handle; }

 protected:
  RefBase() = default;
  explicit RefBase(Handle handle) : handle_(handle) {}
  Handle handle_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a Ref is assignable from nullptr like a pointer
  Ref(T* target) : RefBase(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}  // NOLINT
  Ref(T& target) : Ref(&target) {}                                                               // NOLINT

  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  /// The target, or nullptr when none is set or it was destroyed.
  T* Get() const {
    Object* object = Object::Resolve(handle_);
    return object ? static_cast<T*>(object) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  friend bool operator==(const Ref& ref, std::nullptr_t) { return ref.Get() == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& ref, const T* target) { return ref.Get() == target; }
};

}  // namespace engine
