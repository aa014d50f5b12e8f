#pragma once
// The registry of component types by name: the scene loader creates components from it and
// the copier makes fresh instances of the same type. Each module registers its own types.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

struct ComponentType {
  std::string name;
  std::type_index type;
  std::function<std::unique_ptr<Component>()> create;
};

class ComponentTypes {
 public:
  /// The process-wide registry.
  static ComponentTypes& Global();

  /// Registers T under `name`; registering the same type again is a no-op.
  template <class T>
  void Register(std::string name) {
    Add(ComponentType{std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); }});
  }
  void Add(ComponentType type);

  const ComponentType* Find(std::string_view name) const;  ///< nullptr when unknown
  const ComponentType* Find(std::type_index type) const;   ///< nullptr when unregistered
  std::vector<std::string> Names() const;                  ///< every registered name, sorted

 private:
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, const ComponentType*> byName_;
  std::unordered_map<std::type_index, const ComponentType*> byType_;
};

}  // namespace engine
