#pragma once
// Reading and writing described component fields as JSON values, for scenes and prefabs.
//
// Values: bool, numbers, strings; vectors as arrays ([x, y, z]); colours as [r, g, b, a] or
// "#rrggbb" / "#rrggbbaa"; rotations as Euler degrees [x, y, z] or a quaternion [x, y, z, w];
// enumerations as integers; records as objects; lists as arrays; references as
// {"ref": id} (optionally with "path" below that object and "type" of a component there),
// {"prefab": "Name"} for a template, or null.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflect.h"

namespace engine {

/// A reference read from a file, resolved once every object of the file exists.
struct PendingRef {
  RefSlot slot;
  nlohmann::json value;
  std::string place;  // "file: /json/pointer", for log lines
};

/// Reads the fields a component describes from one JSON object. Problems are logged with the
/// file and place; the field keeps its value and reading goes on.
class JsonFieldReader final : public FieldVisitor {
 public:
  JsonFieldReader(const nlohmann::json& object, std::string place, std::vector<PendingRef>& refs);
  void OnField(std::string_view name, const FieldPtr& field) override;
  /// Logs one line for each key that is neither a described field nor in `reserved`.
  void ReportUnknownKeys(std::initializer_list<std::string_view> reserved, std::string_view typeName) const;

 private:
  const nlohmann::json& object_;
  std::string place_;
  std::vector<PendingRef>& refs_;
  std::vector<std::string> seen_;
};

/// Reads one JSON value into a described field; false (with a log line) when it does not fit.
bool ReadFieldValue(const nlohmann::json& value, const FieldPtr& field, const std::string& place,
                    std::vector<PendingRef>& refs);

/// Parses a colour written as [r, g, b(, a)] or "#rrggbb(aa)".
bool ParseColor(const nlohmann::json& value, glm::vec4& out);
/// Parses a rotation written as Euler degrees [x, y, z] or a quaternion [x, y, z, w].
bool ParseRotation(const nlohmann::json& value, glm::quat& out);
/// Parses [x, y, z] (or a single number for all three when `allowScalar`).
bool ParseVec3(const nlohmann::json& value, glm::vec3& out, bool allowScalar = false);

/// Writes the described fields as JSON (references as the target's name, for inspection).
class JsonFieldWriter final : public FieldVisitor {
 public:
  void OnField(std::string_view name, const FieldPtr& field) override;
  nlohmann::json result = nlohmann::json::object();
};

nlohmann::json WriteFieldValue(const FieldPtr& field);

}  // namespace engine
