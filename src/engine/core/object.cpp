#include "engine/core/object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// The process-wide slot table behind every Handle. Slots are reused through a free list;
// their generation moves on at each reuse so old handles never see the new tenant.
struct HandleTable {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: it means "none"
  std::vector<std::uint32_t> free;
  std::size_t live = 0;

  Handle Add(Object* object) {
    std::uint32_t index;
    if (!free.empty()) {
      index = free.back();
      free.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots.size());
      slots.emplace_back();
    }
    slots[index].object = object;
    ++live;
    return Handle{index, slots[index].generation};
  }

  void Remove(Handle handle) {
    Slot& slot = slots[handle.index];
    assert(slot.generation == handle.generation);
    slot.object = nullptr;
    ++slot.generation;
    free.push_back(handle.index);
    --live;
  }

  void Prefetch(Handle handle) const {
    if (handle.index < slots.size()) __builtin_prefetch(&slots[handle.index], 1);
  }

  Object* Resolve(Handle handle) const {
    if (handle.index == 0 || handle.index >= slots.size()) return nullptr;
    const Slot& slot = slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

Object::Object() : handle_(Table().Add(this)) {}

Object::~Object() {
  Table().Remove(handle_);
  ++freedCount_;
}

Object* Object::Resolve(Handle handle) {
  return Table().Resolve(handle);
}

void Object::PrefetchEntry(Handle handle) {
  Table().Prefetch(handle);
}

std::size_t Object::LiveCount() {
  return Table().live;
}

}  // namespace engine
