#pragma once
// Scene-wired actions: a list of named no-argument operations on target components, as a
// button's click list or an animation event needs. Targets and names come from scene data;
// the operation is found through the target type's field description.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

/// One call: the named operation on the target component.
struct ActionCall {
  Ref<Component> target;
  std::string operation;

  void Reflect(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("operation", operation);
  }
};

using ActionList = std::vector<ActionCall>;

/// Calls the named operation of one component; false (with one log line) when it has none.
bool InvokeOperation(Component& target, std::string_view operation);
/// Calls the named operation of one component when it has one; false, silently, when not.
bool TryInvokeOperation(Component& target, std::string_view operation);

/// Calls every action of the list in order; a destroyed target is skipped silently, an
/// unknown operation is logged. Returns how many ran.
int InvokeActions(const ActionList& actions);

/// The names of the operations a component describes (for tools and error messages).
std::vector<std::string> OperationNames(Component& component);

}  // namespace engine
