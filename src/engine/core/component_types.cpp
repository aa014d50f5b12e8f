/*
 * Holds registered component types in one owning list with two indexes over it, by name and by C++
 * type, so a lookup from either side reaches the same entry. Add fills all three together and the
 * Find overloads only read them.
 */
#include "engine/core/component_types.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

ComponentTypes& ComponentTypes::Global() {
  static ComponentTypes registry;
  return registry;
}

void ComponentTypes::Add(ComponentType type) {
  if (byType_.contains(type.type)) return;
  if (byName_.contains(type.name)) {
    log::Error("Component type name '{}' is registered twice; the second type is ignored", type.name);
    return;
  }
  // Each entry has its own heap allocation, so the pointers in both maps stay valid when the
  // vector grows.
  types_.push_back(std::make_unique<ComponentType>(std::move(type)));
  const ComponentType* stored = types_.back().get();
  byName_.emplace(stored->name, stored);
  byType_.emplace(stored->type, stored);
}

const ComponentType* ComponentTypes::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentTypes::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentTypes::Names() const {
  std::vector<std::string> names;
  for (const auto& type : types_) names.push_back(type->name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine
