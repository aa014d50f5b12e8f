/*
 * Turns JSON entries into world objects in two passes. Build creates an object or copies a prefab,
 * applies its keys, components and overrides, then recurses into its children; ids and reference
 * fields met on the way are only recorded. ResolveReferences must run after the last Build, when
 * the file's ids are known, and fills the recorded fields through Lookup. Bad input is logged with
 * its place and left out, so the entries around it are still built.
 */
#include "engine/assets/scene_builder.h"

#include "engine/assets/prefab_library.h"
#include "engine/core/component_types.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Keys that ApplyObjectKeys lets pass without a warning; Build handles some of them, such as
// "components". "path" belongs to override entries and is let through separately.
constexpr std::string_view kObjectKeys[] = {"id",       "name",     "tag",      "layer",      "active",
                                            "position", "rotation", "scale",    "components", "children",
                                            "prefab",   "fields",   "overrides"};

std::string At(const std::string& place, std::string_view key) {
  return place + "/" + std::string(key);
}
}  // namespace

SceneBuilder::SceneBuilder(World& world, PrefabLibrary& prefabs, std::string file)
    : world_(world), prefabs_(prefabs), file_(std::move(file)) {}

// Files an object or component under its optional id. Both kinds share one map, so a component may
// not reuse its object's id.
void SceneBuilder::Remember(const nlohmann::json& entry, Object& object, const std::string& place) {
  auto it = entry.find("id");
  if (it == entry.end()) return;
  if (!it->is_number_integer()) {
    log::Error("{}: id must be an integer; the object cannot be referenced", At(place, "id"));
    return;
  }
  // emplace leaves an existing entry alone, which is why the first holder of an id keeps it.
  if (!ids_.emplace(it->get<std::int64_t>(), object.handle()).second) {
    log::Error("{}: id {} is used twice; references reach the first", At(place, "id"),
               it->get<std::int64_t>());
  }
}

// Instantiate makes a whole tree in one call, so the copies are counted by walking it: a root with
// 3 childless children adds 4. SceneManager charges its frame budget by this count.
void SceneBuilder::CountSubtree(const SceneObject& object) {
  ++created_;
  for (const SceneObject* child : object.children()) CountSubtree(*child);
}

// Returns nullptr only for a bad entry or prefab; a fault further in costs just the part it sits
// in. The order of the steps below matters.
SceneObject* SceneBuilder::Build(const nlohmann::json& entry, SceneObject* parent, const std::string& place) {
  if (!entry.is_object()) {
    log::Error("{}: an object entry must be a JSON object; it is skipped", place);
    return nullptr;
  }
  SceneObject* object = nullptr;
  if (auto prefab = entry.find("prefab"); prefab != entry.end()) {
    if (!prefab->is_string()) {
      log::Error("{}: prefab must be a name; the object is skipped", At(place, "prefab"));
      return nullptr;
    }
    // The first use of a name builds the template right here, with a SceneBuilder of its own. Its
    // ids and object count therefore stay out of this builder's.
    SceneObject* templateRoot = prefabs_.Get(prefab->get<std::string>());
    if (!templateRoot) {
      log::Error("{}: unknown prefab '{}'; the object is skipped", At(place, "prefab"),
                 prefab->get<std::string>());
      return nullptr;
    }
    object = &world_.Instantiate(*templateRoot, parent);
    CountSubtree(*object);
  } else {
    std::string name = "GameObject";
    if (auto n = entry.find("name"); n != entry.end() && n->is_string()) name = n->get<std::string>();
    object = &world_.CreateObject(std::move(name), parent);
    ++created_;
  }
  // Ids inside the prefab's file were known only to the builder that made the template, so this
  // file reaches an instance's inner objects through its own id and a "path".
  Remember(entry, *object, place);
  ApplyObjectKeys(*object, entry, place);

  if (auto components = entry.find("components"); components != entry.end()) {
    if (!components->is_array()) {
      log::Error("{}: components must be an array; they are skipped", At(place, "components"));
    } else {
      for (std::size_t i = 0; i < components->size(); ++i) {
        const nlohmann::json& componentEntry = (*components)[i];
        const std::string where = At(place, "components") + "/" + std::to_string(i);
        const auto type = componentEntry.is_object() ? componentEntry.find("type") : componentEntry.end();
        if (type == componentEntry.end() || !type->is_string()) {
          log::Error("{}: a component needs a \"type\" name; it is skipped", where);
          continue;
        }
        const ComponentType* registered = ComponentTypes::Global().Find(type->get<std::string>());
        if (!registered) {
          log::Error("{}: unknown component type '{}'; it is skipped", where, type->get<std::string>());
          continue;
        }
        Component& component = object->AddComponent(*registered);
        Remember(componentEntry, component, where);
        ReadComponentFields(component, componentEntry, where, true);
      }
    }
  }
  // Fields come after components, so they find components added by this entry as well as those
  // copied from the prefab.
  if (auto fields = entry.find("fields"); fields != entry.end()) {
    ApplyPrefabFields(*object, *fields, At(place, "fields"));
  }
  if (auto overrides = entry.find("overrides"); overrides != entry.end() && !overrides->is_array()) {
    log::Error("{}: overrides must be an array; they are skipped", At(place, "overrides"));
  } else if (overrides != entry.end()) {
    // Overrides run before this entry's "children" are built, so a path cannot reach those.
    for (std::size_t i = 0; i < overrides->size(); ++i) {
      const nlohmann::json& o = (*overrides)[i];
      const std::string where = At(place, "overrides") + "/" + std::to_string(i);
      const auto path = o.is_object() ? o.find("path") : o.end();
      SceneObject* target = nullptr;
      if (path != o.end() && path->is_string()) target = object->Find(path->get<std::string>());
      if (!target) {
        log::Error("{}: no child at path {}; the override is skipped", where,
                   path != o.end() ? path->dump() : std::string("(none)"));
        continue;
      }
      ApplyObjectKeys(*target, o, where);
      if (auto f = o.find("fields"); f != o.end()) ApplyPrefabFields(*target, *f, At(where, "fields"));
    }
  }
  if (auto children = entry.find("children"); children != entry.end()) {
    if (!children->is_array()) {
      log::Error("{}: children must be an array; they are skipped", At(place, "children"));
    } else {
      for (std::size_t i = 0; i < children->size(); ++i) {
        Build((*children)[i], object, At(place, "children") + "/" + std::to_string(i));
      }
    }
  }
  return object;
}

// Applies the keys that are present, for full entries and overrides alike. A prefab instance keeps
// its template's values for keys it omits, and a value of the wrong kind changes nothing.
void SceneBuilder::ApplyObjectKeys(SceneObject& object, const nlohmann::json& entry,
                                   const std::string& place) {
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& value = it.value();
    const std::string where = At(place, key);
    if (key == "name") {
      if (value.is_string())
        object.SetName(value.get<std::string>());
      else
        log::Error("{}: name must be a string; it stays '{}'", where, object.name());
    } else if (key == "tag") {
      if (value.is_string())
        object.SetTag(value.get<std::string>());
      else
        log::Error("{}: tag must be a string; it stays '{}'", where, object.tag());
    } else if (key == "layer") {
      // -1 stands for refused: fractions, booleans and out-of-range numbers all leave it in place
      // for the check below.
      int layer = -1;
      // Read wide: a huge number must not wrap onto a real layer.
      if (value.is_number_integer()) {
        // For example, 4294967301 would become 5 if cut to 32 bits. Values above the signed 64-bit
        // range turn negative here and are refused too.
        const std::int64_t wide = value.get<std::int64_t>();
        if (wide >= 0 && wide < Layers::kCount) layer = static_cast<int>(wide);
      }
      if (value.is_string()) layer = Layers::NameToLayer(value.get<std::string>());
      if (layer < 0 || layer >= Layers::kCount) {
        log::Error("{}: unknown layer {}; the object stays on layer {}", where, value.dump(), object.layer());
      } else {
        object.SetLayer(layer);
      }
    } else if (key == "active") {
      if (value.is_boolean())
        object.SetActive(value.get<bool>());
      else
        log::Error("{}: active must be true or false; it stays {}", where, object.activeSelf());
    } else if (key == "position") {
      glm::vec3 p;
      if (ParseVec3(value, p))
        object.transform().SetLocalPosition(p);
      else
        log::Error("{}: expected [x, y, z]; the position stays", where);
    } else if (key == "rotation") {
      glm::quat q;
      if (ParseRotation(value, q))
        object.transform().SetLocalRotation(q);
      else
        log::Error("{}: expected Euler degrees [x, y, z] or [x, y, z, w]; the rotation stays", where);
    } else if (key == "scale") {
      glm::vec3 s;
      if (ParseVec3(value, s, true))
        object.transform().SetLocalScale(s);
      else
        log::Error("{}: expected [x, y, z] or a number; the scale stays", where);
    } else if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys) &&
               key != "path") {
      log::Warn("{}: objects have no key '{}'; it is ignored", where, key);
    }
  }
}

// The component presents its fields one by one and the reader takes their values from the JSON by
// name. References are queued in refs_, since their targets may not exist yet.
void SceneBuilder::ReadComponentFields(Component& component, const nlohmann::json& fields,
                                       const std::string& place, bool reportUnknown) {
  JsonFieldReader reader(fields, place, refs_);
  component.VisitFields(reader);
  if (reportUnknown) reader.ReportUnknownKeys({"type", "id"}, component.TypeName());
}

// Applies, for example, {"BoxCollider": {"size": [2, 1, 1]}} to a component the object already
// has; it never adds one. The first component with a matching TypeName takes the values.
void SceneBuilder::ApplyPrefabFields(SceneObject& object, const nlohmann::json& fields,
                                     const std::string& place) {
  if (!fields.is_object()) {
    log::Error("{}: expected {{\"TypeName\": {{fields}}}}; the overrides are skipped", place);
    return;
  }
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    Component* target = nullptr;
    for (const auto& c : object.components()) {
      if (c->TypeName() == it.key()) {
        target = c.get();
        break;
      }
    }
    if (!target) {
      log::Error("{}: '{}' has no {} component; the overrides are skipped", At(place, it.key()),
                 object.name(), it.key());
      continue;
    }
    ReadComponentFields(*target, it.value(), At(place, it.key()), true);
  }
}

// Finds the target in narrowing steps. With {"ref": 1, "path": "Seat", "type": "BoxCollider"}, id
// 1 gives an object, the path its child Seat, and the type that child's BoxCollider. A "prefab"
// reference skips these steps.
Object* SceneBuilder::Lookup(const nlohmann::json& ref, const std::string& place) {
  if (auto prefab = ref.find("prefab"); prefab != ref.end()) {
    if (!prefab->is_string()) {
      log::Error("{}: \"prefab\" must be a name; the reference stays empty", place);
      return nullptr;
    }
    SceneObject* templateRoot = prefabs_.Get(prefab->get<std::string>());
    if (!templateRoot)
      log::Error("{}: unknown prefab '{}'; the reference stays empty", place, prefab->dump());
    // This is the shared template root itself, not a copy, so the field refers to the object that
    // instances are copied from.
    return templateRoot;
  }
  const auto id = ref.find("ref");
  if (!id->is_number_integer()) {
    log::Error("{}: \"ref\" must be an integer id; the reference stays empty", place);
    return nullptr;
  }
  auto found = ids_.find(id->get<std::int64_t>());
  // An id that was never recorded and a handle that no longer resolves are treated alike.
  Object* target = found == ids_.end() ? nullptr : Object::Resolve(found->second);
  if (!target) {
    log::Error("{}: dangling reference to id {}; the reference stays empty", place, id->get<std::int64_t>());
    return nullptr;
  }
  if (auto path = ref.find("path"); path != ref.end() && !path->is_string()) {
    log::Error("{}: \"path\" must be a string; the reference stays empty", place);
    return nullptr;
  } else if (path != ref.end()) {
    auto* object = dynamic_cast<SceneObject*>(target);
    target = object ? object->Find(path->get<std::string>()) : nullptr;
    if (!target) {
      log::Error("{}: no object at path {} below id {}; the reference stays empty", place, path->dump(),
                 id->get<std::int64_t>());
      return nullptr;
    }
  }
  if (auto type = ref.find("type"); type != ref.end() && !type->is_string()) {
    log::Error("{}: \"type\" must be a component type name; the reference stays empty", place);
    return nullptr;
  } else if (type != ref.end()) {
    auto* object = dynamic_cast<SceneObject*>(target);
    // An id may name a component; the type is then looked for among the components of the object
    // that owns it.
    if (!object) {
      if (auto* c = dynamic_cast<Component*>(target)) object = &c->sceneObject();
    }
    target = nullptr;
    for (const auto& c : object->components()) {
      if (c->TypeName() == type->get<std::string>()) {
        target = c.get();
        break;
      }
    }
    if (!target) {
      log::Error("{}: '{}' has no {} component; the reference stays empty", place, object->name(),
                 type->dump());
    }
  }
  return target;
}

void SceneBuilder::ResolveReferences() {
  // Lookup may build prefabs, but those use their own builders, so refs_ does not grow while it is
  // walked.
  for (PendingRef& pending : refs_) {
    Object* target = Lookup(pending.value, pending.place);
    if (!target) continue;
    // The slot checks the target against its field's type, and the handle stored below comes from
    // what adapt returns.
    Object* adapted = pending.slot.adapt(target);
    if (!adapted) {
      log::Error("{}: the referenced object is not of the field's type; the reference stays empty",
                 pending.place);
      continue;
    }
    pending.slot.ref->SetHandle(adapted->handle());
  }
  // Emptied so that a later call handles only newer references; ids_ is kept, so those can still
  // name earlier objects.
  refs_.clear();
}

}  // namespace engine
