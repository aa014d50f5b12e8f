/*
 * Calls a component's operations by name, using the component's own Reflect as the table. A
 * visitor walks the description; one kind runs the operation whose name matches, the other
 * collects names. InvokeActions sends each call of a list through InvokeOperation, which logs
 * unknown names.
 */
#include "engine/core/actions.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
class OperationFinder final : public FieldVisitor {
 public:
  explicit OperationFinder(std::string_view wanted) : wanted_(wanted) {}
  void OnField(std::string_view, const FieldPtr&) override {}
  void OnAction(std::string_view name, const std::function<void()>& operation) override {
    // Only the first operation of that name runs; a later duplicate is passed over.
    if (!found_ && name == wanted_) {
      found_ = true;
      operation();
    }
  }
  bool found() const { return found_; }

 private:
  std::string_view wanted_;
  bool found_ = false;
};

class OperationLister final : public FieldVisitor {
 public:
  void OnField(std::string_view, const FieldPtr&) override {}
  void OnAction(std::string_view name, const std::function<void()>&) override { names.emplace_back(name); }
  std::vector<std::string> names;
};
}  // namespace

bool TryInvokeOperation(Component& target, std::string_view operation) {
  OperationFinder finder(operation);
  // The operation runs inside this Reflect call, so its effects are complete before found() is
  // read.
  target.Reflect(finder);
  return finder.found();
}

bool InvokeOperation(Component& target, std::string_view operation) {
  if (TryInvokeOperation(target, operation)) return true;
  log::Error("{} on '{}' has no operation '{}'; nothing was called", target.TypeName(), target.name(),
             operation);
  return false;
}

int InvokeActions(const ActionList& actions) {
  // Copied first: an operation may change the list it was called from.
  const ActionList calls = actions;
  int ran = 0;
  for (const ActionCall& call : calls) {
    // Resolved just before its own call, because an earlier operation in the list may have
    // destroyed this target.
    Component* target = call.target.Get();
    if (!target) continue;
    if (InvokeOperation(*target, call.operation)) ++ran;
  }
  return ran;
}

std::vector<std::string> OperationNames(Component& component) {
  OperationLister lister;
  component.Reflect(lister);
  return lister.names;
}

}  // namespace engine
