/*
 * Works out which canvas group settings reach an object by climbing from the object itself towards
 * the top of its hierarchy on each call. The three queries share ForEachGroup and differ in the
 * visitor, which returns false to end the climb early.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace engine {
namespace {

// Walks the enabled groups that apply to `object`, nearest first, until one ignores its parents.
template <class F>
void ForEachGroup(const SceneObject& object, F&& visit) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    const CanvasGroup* group = o->GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) continue;
    if (!visit(*group)) return;
    // Tested after the visit, so the group that ignores its parents still applies itself.
    if (group->ignoreParentGroups) return;
  }
}

}  // namespace

void CanvasGroup::Reflect(FieldVisitor& v) {
  v.Field("alpha", alpha);
  v.Field("interactable", interactable);
  v.Field("blocksRaycasts", blocksRaycasts);
  v.Field("ignoreParentGroups", ignoreParentGroups);
}

float CanvasGroup::AlphaFor(const SceneObject& object) {
  float a = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    a *= std::clamp(g.alpha, 0.0f, 1.0f);
    return true;
  });
  return a;
}

bool CanvasGroup::InteractableFor(const SceneObject& object) {
  bool result = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    // Overwriting is enough: the climb goes on only while the value is true, so the first false
    // stays.
    result = g.interactable;
    return result;
  });
  return result;
}

bool CanvasGroup::BlocksRaycastsFor(const SceneObject& object) {
  bool result = true;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    result = g.blocksRaycasts;
    return result;
  });
  return result;
}

}  // namespace engine
