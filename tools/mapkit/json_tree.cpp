/*
 * Searches and edits scene entries in place, through two optional arrays: "children" for the tree
 * and "components" for what an entry carries. An entry without the array counts as having none.
 * The finders return pointers into the tree itself, so growing or replacing the array that holds
 * the result leaves the pointer dangling.
 */
#include "mapkit/json_tree.h"

namespace mapkit {

void ForEachDescendant(Json& root, const std::function<void(Json&)>& visit) {
  if (!root.contains("children")) return;
  for (Json& child : root["children"]) {
    // The visit comes before the descent, so children it adds to this entry are walked too; it
    // must not add or remove siblings, which the loop is iterating over.
    visit(child);
    ForEachDescendant(child, visit);
  }
}

Json* FindComponent(Json& object, const std::string& type) {
  if (!object.contains("components")) return nullptr;
  for (Json& component : object["components"]) {
    if (component.value("type", "") == type) return &component;
  }
  return nullptr;
}

const Json* FindComponent(const Json& object, const std::string& type) {
  if (!object.contains("components")) return nullptr;
  for (const Json& component : object["components"]) {
    if (component.value("type", "") == type) return &component;
  }
  return nullptr;
}

void RemoveComponents(Json& object, const std::string& type) {
  if (!object.contains("components")) return;
  Json kept = Json::array();
  for (Json& component : object["components"]) {
    if (component.value("type", "") != type) kept.push_back(std::move(component));
  }
  object["components"] = std::move(kept);
}

Json& EnsureComponent(Json& object, const std::string& type) {
  if (Json* found = FindComponent(object, type)) return *found;
  scenes::Add(object, scenes::Component(type));
  // Relies on Add appending, so the new component is the last one.
  return object["components"].back();
}

Json* FindById(Json& root, int id) {
  if (root.value("id", -1) == id) return &root;
  if (!root.contains("children")) return nullptr;
  for (Json& child : root["children"]) {
    if (Json* found = FindById(child, id)) return found;
  }
  return nullptr;
}

const Json* FindById(const Json& root, int id) {
  // The cast is sound because the other overload only reads: it checks for "children" before
  // indexing, so no key is inserted.
  return FindById(const_cast<Json&>(root), id);
}

void PositionOf(const Json& object, double& x, double& y, double& z) {
  x = y = z = 0.0;
  if (!object.contains("position")) return;
  const Json& p = object["position"];
  x = p[0].get<double>();
  y = p[1].get<double>();
  z = p[2].get<double>();
}

}  // namespace mapkit
