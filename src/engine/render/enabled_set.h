#pragma once
// EnabledSet<T>: the live, enabled components of one type, kept up to date by the components'
// OnEnable/OnDisable so that the renderer never walks the whole scene tree to find them.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Where one component sits in its EnabledSet; kept by the component for O(1) removal.
struct EnabledSlot {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t index = kNone;
};

/// A number that grows with each call: components take one when enabled, so that ties in their
/// drawing order fall to the one enabled first.
inline std::uint64_t NextEnableOrder() {
  static std::uint64_t next = 1;
  return next++;
}

template <class T>
class EnabledSet {
 public:
  /// The process-wide set for T (components of every world; users filter by world).
  static EnabledSet& Of() {
    static EnabledSet set;
    return set;
  }

  /// Adds the item once; a second Add is a no-op.
  void Add(T* item, EnabledSlot& slot) {
    if (slot.index != EnabledSlot::kNone) return;
    slot.index = items_.size();
    items_.push_back(item);
    slots_.push_back(&slot);
  }
  /// Removes the item when present (swapping the last item into its place).
  void Remove(EnabledSlot& slot) {
    if (slot.index == EnabledSlot::kNone) return;
    const std::size_t at = slot.index;
    items_[at] = items_.back();
    slots_[at] = slots_.back();
    slots_[at]->index = at;
    items_.pop_back();
    slots_.pop_back();
    slot.index = EnabledSlot::kNone;
  }
  const std::vector<T*>& items() const { return items_; }  ///< in no particular order

 private:
  std::vector<T*> items_;
  std::vector<EnabledSlot*> slots_;
};

}  // namespace engine
