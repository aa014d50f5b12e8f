/*
 * Moves values between JSON and reflected C++ fields, in both directions. A type's reflect
 * function hands each field to a JsonFieldReader or JsonFieldWriter, which passes it to
 * ReadFieldValue or WriteFieldValue; those pick the conversion by the field's kind and recurse
 * through structs and lists. A bad value is logged with its slash-separated place and reading goes
 * on with the next field. References to objects are not resolved while reading but collected in a
 * shared list for the caller, which must process it afterwards.
 */
#include "engine/assets/json_fields.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

std::string KindOf(const nlohmann::json& value) {
  return value.type_name();
}

// Returns false so that a converter can log and refuse in one statement. Callers must not have
// written to the field yet, since the message says it keeps its value.
bool Fail(const std::string& place, std::string_view expected, const nlohmann::json& value) {
  log::Error("{}: expected {}, got {}; the field keeps its value", place, expected, KindOf(value));
  return false;
}

// The length must match exactly. Elements before a bad one have already been stored when this
// fails, so callers read into a scratch array and copy it only on success.
template <std::size_t N>
bool ReadFloats(const nlohmann::json& value, float (&out)[N]) {
  if (!value.is_array() || value.size() != N) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (!value[i].is_number()) return false;
    out[i] = value[i].get<float>();
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// The output is assigned only on success. "#ff8000" gives (1, 0.502, 0, 1). Array channels are
// taken as they stand, without scaling or clamping, so [255, 0, 0] is not the same as "#ff0000".
bool ParseColor(const nlohmann::json& value, glm::vec4& out) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha starts at 1 because the six-digit form does not supply it.
    float channels[4] = {0, 0, 0, 1};
    // Each pass takes two digits: 7 characters give i = 0 to 2, and 9 characters also give i = 3
    // for alpha.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
      const int hi = HexDigit(text[1 + i * 2]);
      const int lo = HexDigit(text[2 + i * 2]);
      if (hi < 0 || lo < 0) return false;
      channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = glm::vec4(channels[0], channels[1], channels[2], channels[3]);
    return true;
  }
  float four[4];
  if (ReadFloats(value, four)) {
    out = glm::vec4(four[0], four[1], four[2], four[3]);
    return true;
  }
  float three[3];
  if (ReadFloats(value, three)) {
    out = glm::vec4(three[0], three[1], three[2], 1.0f);
    return true;
  }
  return false;
}

// The array's length picks the form: three numbers are Euler angles, four are a quaternion.
bool ParseRotation(const nlohmann::json& value, glm::quat& out) {
  float euler[3];
  if (ReadFloats(value, euler)) {
    out = QuatFromEuler(glm::vec3(euler[0], euler[1], euler[2]));
    return true;
  }
  float q[4];
  if (ReadFloats(value, q)) {
    // The glm constructor takes w first, while the file stores it last.
    const glm::quat raw(q[3], q[0], q[1], q[2]);
    // A quaternion of nearly zero length has no direction to normalise. Others need not be unit
    // length: [0, 0, 0, 2] becomes the identity.
    if (glm::length(raw) < 1e-6f) return false;
    out = glm::normalize(raw);
    return true;
  }
  return false;
}

// With allowScalar a lone number fills all three axes, so 2 gives (2, 2, 2).
bool ParseVec3(const nlohmann::json& value, glm::vec3& out, bool allowScalar) {
  if (allowScalar && value.is_number()) {
    out = glm::vec3(value.get<float>());
    return true;
  }
  float v[3];
  if (!ReadFloats(value, v)) return false;
  out = glm::vec3(v[0], v[1], v[2]);
  return true;
}

// Returns false when this value itself is refused. A struct or list returns true once its JSON
// kind fits, even if something inside it was refused, because the inner fields log their own
// problems.
bool ReadFieldValue(const nlohmann::json& value, const FieldPtr& field, const std::string& place,
                    std::vector<PendingRef>& refs) {
  return std::visit(
      Overloaded{
          [&](bool* p) {
            if (value.is_boolean()) {
              *p = value.get<bool>();
            } else if (value.is_number_integer() && (value == 0 || value == 1)) {
              *p = value.get<int>() == 1;
            } else {
              return Fail(place, "true or false", value);
            }
            return true;
          },
          [&](int* p) {
            if (!value.is_number()) return Fail(place, "a number", value);
            const double d = value.get<double>();
            // Checked before rounding, because a value outside the int range could not be
            // converted reliably. Fractions are accepted and rounded: 2.6 becomes 3.
            if (!std::isfinite(d) || d < -2147483648.0 || d > 2147483647.0) {
              return Fail(place, "a whole number in range", value);
            }
            *p = static_cast<int>(std::lround(d));
            return true;
          },
          [&](float* p) {
            if (!value.is_number()) return Fail(place, "a number", value);
            *p = value.get<float>();
            return true;
          },
          [&](double* p) {
            if (!value.is_number()) return Fail(place, "a number", value);
            *p = value.get<double>();
            return true;
          },
          [&](std::string* p) {
            if (!value.is_string()) return Fail(place, "a string", value);
            *p = value.get<std::string>();
            return true;
          },
          [&](glm::vec2* p) {
            float v[2];
            if (!ReadFloats(value, v)) return Fail(place, "[x, y]", value);
            *p = glm::vec2(v[0], v[1]);
            return true;
          },
          [&](glm::vec3* p) {
            if (!ParseVec3(value, *p)) return Fail(place, "[x, y, z]", value);
            return true;
          },
          [&](glm::vec4* p) {
            if (!ParseColor(value, *p)) return Fail(place, "[r, g, b, a] or \"#rrggbb\"", value);
            return true;
          },
          [&](glm::quat* p) {
            if (!ParseRotation(value, *p))
              return Fail(place, "Euler degrees [x, y, z] or [x, y, z, w]", value);
            return true;
          },
          [&](const EnumSlot& slot) {
            if (!value.is_number_integer()) return Fail(place, "an integer", value);
            slot.set(slot.value, value.get<std::int64_t>());
            return true;
          },
          [&](const RefSlot& slot) {
            // Null clears the reference at once and needs no later step.
            if (value.is_null()) {
              slot.ref->SetHandle({});
              return true;
            }
            if (!value.is_object() || (!value.contains("ref") && !value.contains("prefab"))) {
              return Fail(place, "a reference {\"ref\": id} or {\"prefab\": name} or null", value);
            }
            // The target may not exist yet, so the slot is queued with its value and place. Until
            // the caller handles the queue, the reference keeps its old handle.
            refs.push_back(PendingRef{slot, value, place});
            return true;
          },
          [&](const StructSlot& slot) {
            if (!value.is_object()) return Fail(place, "an object", value);
            // The nested reader is given the same refs list, so references at any depth end up in
            // one queue.
            JsonFieldReader reader(value, place, refs);
            slot.reflect(slot.value, reader);
            reader.ReportUnknownKeys({}, "record");
            return true;
          },
          [&](const ListSlot& slot) {
            if (!value.is_array()) return Fail(place, "an array", value);
            // Sized once before the loop, so that growth cannot move elements whose slots were
            // already handed out or queued in refs. An empty array empties the list.
            slot.resize(slot.list, value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
              // The result is ignored on purpose: a bad element is logged under its index, such as
              // "/2" for the third, and the rest are still read.
              ReadFieldValue(value[i], slot.element(slot.list, i), place + "/" + std::to_string(i), refs);
            }
            return true;
          },
      },
      field);
}

JsonFieldReader::JsonFieldReader(const nlohmann::json& object, std::string place,
                                 std::vector<PendingRef>& refs)
    : object_(object), place_(std::move(place)), refs_(refs) {}

void JsonFieldReader::OnField(std::string_view name, const FieldPtr& field) {
  const std::string key(name);
  auto it = object_.find(key);
  // A key that is absent leaves the field as it was, so defaults survive a partial document.
  if (it == object_.end()) return;
  // Noted before the value is read, so a key with a bad value is not reported a second time as
  // unknown.
  seen_.push_back(key);
  ReadFieldValue(*it, field, place_ + "/" + key, refs_);
}

// Call this after the type's fields have been reflected; before that, seen_ is empty and every key
// outside `reserved` would be warned about.
void JsonFieldReader::ReportUnknownKeys(std::initializer_list<std::string_view> reserved,
                                        std::string_view typeName) const {
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) continue;
    if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
    log::Warn("{}/{}: {} has no field '{}'; it is ignored", place_, key, typeName, key);
  }
}

// Vectors and quaternions are written as arrays in the x, y, z, w order that ReadFieldValue
// expects, and enums as their integer.
nlohmann::json WriteFieldValue(const FieldPtr& field) {
  return std::visit(Overloaded{
                        [](bool* p) { return nlohmann::json(*p); },
                        [](int* p) { return nlohmann::json(*p); },
                        [](float* p) { return nlohmann::json(*p); },
                        [](double* p) { return nlohmann::json(*p); },
                        [](std::string* p) { return nlohmann::json(*p); },
                        [](glm::vec2* p) {
                          return nlohmann::json::array({p->x, p->y});
                        },
                        [](glm::vec3* p) {
                          return nlohmann::json::array({p->x, p->y, p->z});
                        },
                        [](glm::vec4* p) {
                          return nlohmann::json::array({p->x, p->y, p->z, p->w});
                        },
                        [](glm::quat* p) {
                          return nlohmann::json::array({p->x, p->y, p->z, p->w});
                        },
                        [](const EnumSlot& s) { return nlohmann::json(s.get(s.value)); },
                        [](const RefSlot& s) {
                          // A reference becomes a readable label, not the {"ref": id} object that
                          // reading takes: an object gives its name, a component "name:Type", and
                          // a dead or empty reference null.
                          Object* target = Object::Resolve(s.ref->handle());
                          if (!target) return nlohmann::json(nullptr);
                          if (auto* o = dynamic_cast<SceneObject*>(target)) return nlohmann::json(o->name());
                          if (auto* c = dynamic_cast<Component*>(target)) {
                            return nlohmann::json(c->name() + ":" + std::string(c->TypeName()));
                          }
                          return nlohmann::json(nullptr);
                        },
                        [](const StructSlot& s) {
                          // Each nested struct gets its own writer, so its fields form a separate
                          // object instead of mixing with the parent's.
                          JsonFieldWriter writer;
                          s.reflect(s.value, writer);
                          return writer.result;
                        },
                        [](const ListSlot& s) {
                          nlohmann::json list = nlohmann::json::array();
                          for (std::size_t i = 0; i < s.size(s.list); ++i) {
                            list.push_back(WriteFieldValue(s.element(s.list, i)));
                          }
                          return list;
                        },
                    },
                    field);
}

// A field reported twice under one name keeps the later value.
void JsonFieldWriter::OnField(std::string_view name, const FieldPtr& field) {
  result[std::string(name)] = WriteFieldValue(field);
}

}  // namespace engine
