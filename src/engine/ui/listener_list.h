#pragma once
// ListenerList: callbacks added in code, each removed again by the id it was given. Calls go
// to a copy of the list, so a listener may add or remove listeners (the change counts from the
// next call on).

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class ListenerList {
 public:
  /// Adds a callback; returns its id for Remove.
  int Add(std::function<void(Args...)> callback) {
    const int id = nextId_++;
    entries_.emplace_back(id, std::move(callback));
    return id;
  }
  /// Removes the callback with that id; false when there is none.
  bool Remove(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->first == id) {
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }
  void Clear() { entries_.clear(); }                    ///< removes every callback
  std::size_t size() const { return entries_.size(); }  ///< callbacks now
  /// Calls every callback in the order they were added.
  void Invoke(Args... args) const {
    const auto calls = entries_;
    for (const auto& [id, callback] : calls) {
      if (callback) callback(args...);
    }
  }

 private:
  std::vector<std::pair<int, std::function<void(Args...)>>> entries_;
  int nextId_ = 1;
};

}  // namespace engine
