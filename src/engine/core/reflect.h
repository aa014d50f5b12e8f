#pragma once
// Field descriptions: each component type lists its scene-settable fields and its named
// no-argument operations once, in Reflect(FieldVisitor&). The scene loader, the template
// copier, scene-wired actions and the debug inspector all walk that one description.

#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class FieldVisitor;
class Object;

/// An enumeration field, read and written as its integer value.
struct EnumSlot {
  void* value;
  std::int64_t (*get)(const void*);
  void (*set)(void*, std::int64_t);
};

/// A reference field (Ref<T>): `adapt` turns a scene object or component into the Object the
/// field may hold (a component of the wanted type on that object, or the object of a component),
/// or nullptr when it cannot hold it.
struct RefSlot {
  RefBase* ref;
  Object* (*adapt)(Object*);
};

/// A nested record with its own Reflect(FieldVisitor&).
struct StructSlot {
  void* value;
  void (*reflect)(void*, FieldVisitor&);
};

struct ListSlot;

/// One described field: a typed pointer to the member.
using FieldPtr = std::variant<bool*, int*, float*, double*, std::string*, glm::vec2*, glm::vec3*, glm::vec4*,
                              glm::quat*, EnumSlot, RefSlot, StructSlot, ListSlot>;

/// A list field (std::vector of any describable type).
struct ListSlot {
  void* list;
  std::size_t (*size)(const void*);
  void (*resize)(void*, std::size_t);
  FieldPtr (*element)(void*, std::size_t);
};

/// Something that walks a component's described fields and operations.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  /// Describes one field. Call it from Reflect for each scene-settable member.
  template <class T>
  void Field(std::string_view name, T& value);

  /// Describes one named operation taking no argument (for buttons, animation events).
  void Action(std::string_view name, const std::function<void()>& operation) { OnAction(name, operation); }

  virtual void OnField(std::string_view name, const FieldPtr& field) = 0;
  virtual void OnAction(std::string_view /*name*/, const std::function<void()>& /*operation*/) {}
};

namespace reflect_detail {

template <class T>
concept Reflectable = requires(T& t, FieldVisitor& v) {
  t.Reflect(v);
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
Object* AdaptRef(Object* object);  // defined in component.h, where scene objects are known

}  // namespace reflect_detail

/// The typed pointer for one member; the list of supported types is the variant above.
template <class T>
FieldPtr MakeFieldPtr(T& value) {
  if constexpr (std::is_enum_v<T>) {
    return EnumSlot{&value,
                    [](const void* p) { return static_cast<std::int64_t>(*static_cast<const T*>(p)); },
                    [](void* p, std::int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); }};
  } else if constexpr (reflect_detail::IsRef<T>::value) {
    return RefSlot{&value, &reflect_detail::AdaptRef<typename reflect_detail::IsRef<T>::Target>};
  } else if constexpr (reflect_detail::IsVector<T>::value) {
    using Element = typename T::value_type;
    return ListSlot{&value, [](const void* p) { return static_cast<const T*>(p)->size(); },
                    [](void* p, std::size_t n) { static_cast<T*>(p)->resize(n); },
                    [](void* p, std::size_t i) { return MakeFieldPtr<Element>((*static_cast<T*>(p))[i]); }};
  } else if constexpr (reflect_detail::Reflectable<T>) {
    return StructSlot{&value, [](void* p, FieldVisitor& v) { static_cast<T*>(p)->Reflect(v); }};
  } else {
    return FieldPtr(&value);
  }
}

template <class T>
void FieldVisitor::Field(std::string_view name, T& value) {
  OnField(name, MakeFieldPtr(value));
}

/// Visits a FieldPtr with one lambda per kind: std::visit(Overloaded{[](int* p) {...}, ...}, field).
template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

/// Copies one described value onto another of the same shape; references go through `remap`,
/// which may return the handle unchanged.
void CopyField(const FieldPtr& from, const FieldPtr& to, const std::function<Handle(Handle)>& remap);

/// Every field a Reflect call describes, in order, for pairwise walks.
class FieldCollector final : public FieldVisitor {
 public:
  struct Entry {
    std::string_view name;
    FieldPtr field;
  };
  void OnField(std::string_view name, const FieldPtr& field) override { entries.push_back({name, field}); }
  std::vector<Entry> entries;
};

}  // namespace engine
