#pragma once
// WalkList: the objects a walk over the scene collected, each kept with its handle, so that the
// walk survives hooks that destroy objects or components as it goes. As long as no object at all
// has been freed since the collection, every pointer taken is still good and the handle table
// need not be asked; a teardown frees nothing before its last walk, which would otherwise look
// each object and component up again in every walk.

#include <cstddef>
#include <vector>

#include "engine/core/object.h"

namespace engine {

template <class T>
class WalkList {
 public:
  /// Empties the list; what is added from here on is checked against frees from here on.
  void Clear() {
    entries_.clear();
    freedAt_ = Object::FreedCount();
  }
  void Add(T& object) { entries_.push_back({&object, object.handle()}); }
  std::size_t size() const { return entries_.size(); }

  /// The i-th object, or nothing once it is gone.
  T* Live(std::size_t i) const {
    const Entry& e = entries_[i];
    return Object::FreedCount() == freedAt_ ? e.object : static_cast<T*>(Object::Resolve(e.handle));
  }
  Handle handle(std::size_t i) const { return entries_[i].handle; }

 private:
  struct Entry {
    T* object;
    Handle handle;
  };
  std::vector<Entry> entries_;
  std::uint64_t freedAt_ = Object::FreedCount();
};

}  // namespace engine
