#pragma once
// Walking scene entries: descendants in hierarchy order, components by type, ids.

#include <functional>
#include <string>

#include "scenes/scene_json.h"

namespace mapkit {

using scenes::Json;

/// Calls `visit` on every descendant of `root` (root excluded) in hierarchy order.
void ForEachDescendant(Json& root, const std::function<void(Json&)>& visit);
/// The first component of `type` on the entry, or nullptr.
Json* FindComponent(Json& object, const std::string& type);
const Json* FindComponent(const Json& object, const std::string& type);
/// Removes every component of `type`.
void RemoveComponents(Json& object, const std::string& type);
/// The entry's component of `type`, added with no fields when missing.
Json& EnsureComponent(Json& object, const std::string& type);
/// The entry of `id` within `root` (root included), or nullptr.
Json* FindById(Json& root, int id);
const Json* FindById(const Json& root, int id);
/// The entry's local position, [0, 0, 0] when unset.
void PositionOf(const Json& object, double& x, double& y, double& z);

}  // namespace mapkit
