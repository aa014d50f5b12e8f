/*
 * Moves values between a JSON document and the fields that a settings class registers. ReadFrom
 * and ToJson both ask Mappings for a fresh list, which runs the class's AddMappings, and then
 * choose a conversion by the pointer type held in each mapping. Nested groups are handled by
 * recursion, with the key path growing on the way down for log lines. A value that fails its
 * conversion is logged and leaves its field alone, so one bad entry does not stop the rest.
 */
#include "game/settings/server_object.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"

namespace game {

namespace {

// Joins with a dot, so "upgradeSettings" and "speed" give "upgradeSettings.speed"; at the root the
// key stands alone, without a leading dot.
std::string KeyPath(std::string_view path, std::string_view key) {
  if (path.empty()) return std::string(key);
  std::string out(path);
  out += '.';
  out += key;
  return out;
}

void LogWrongKind(const std::string& keyPath, std::string_view wanted, const nlohmann::json& value) {
  if (value.is_number()) {
    engine::log::Warn("Settings document: \"{}\" = {} is out of range for its field; keeping its default",
                      keyPath, value.dump());
    return;
  }
  engine::log::Warn("Settings document: \"{}\" should be {} but is {} ({}); keeping its default", keyPath,
                    wanted, value.type_name(), value.dump());
}

// Writes `out` only on success. Whole numbers are accepted too, so 5 becomes 5.0.
bool ToFloat(const nlohmann::json& value, float& out) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  // The range is tested while the number is still a double, because narrowing one beyond the float
  // range is undefined: 1e39 is refused here.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(number);
  return true;
}

// Writes `out` only on success. Integers are range-checked in their own 64-bit type, so 2147483648
// is refused rather than turned negative, and floats are rounded first.
bool ToInt(const nlohmann::json& value, int& out) {
  if (value.is_number_integer()) {
    // Unsigned and signed 64-bit values alike: anything outside 32 bits is refused, not wrapped.
    if (value.is_number_unsigned()) {
      const auto number = value.get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
      out = static_cast<int>(number);
      return true;
    }
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(number);
    return true;
  }
  if (!value.is_number_float()) return false;
  // A server that formats every number as a float sends 3 as 3.0 or 2.9999999: take the nearest.
  const double number = std::round(value.get<double>());
  // Tested before the cast, which is undefined for a double outside the int range. Halves round
  // away from zero, so 2.5 gives 3 and -2.5 gives -3.
  if (!std::isfinite(number) || number < std::numeric_limits<int>::min() ||
      number > std::numeric_limits<int>::max()) {
    return false;
  }
  out = static_cast<int>(number);
  return true;
}

// Floats are written in their shortest form, so 1.8f appears as 1.8 and not 1.7999999523162842.
nlohmann::json FloatJson(float value) {
  // Ample room: the shortest form of a float needs at most nine significant digits besides its
  // sign, point and exponent.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof(text), value);
  double shortest = static_cast<double>(value);
  // Reading the text back as a double gives the double nearest to the short decimal, which the
  // JSON writer then prints in that short form.
  std::from_chars(text, result.ptr, shortest);
  return shortest;
}

}  // namespace

// A repeated key is dropped here, so the field registered first stays the one that is read and
// written.
void ServerObject::Add(std::string key, FieldRef field, bool uploadable) {
  const bool known =
      std::any_of(mappings_.begin(), mappings_.end(), [&](const Mapping& m) { return m.key == key; });
  if (known) return;
  mappings_.push_back(Mapping{std::move(key), field, uploadable});
}

// The returned reference is to the member list, which the next call clears and refills; callers
// that go on to other work take a copy.
const std::vector<ServerObject::Mapping>& ServerObject::Mappings() {
  mappings_.clear();
  AddMappings();
  return mappings_;
}

void ServerObject::ReadFrom(const nlohmann::json& object, std::string_view path) {
  if (!object.is_object()) {
    engine::log::Warn("Settings document: \"{}\" should be an object but is {}; keeping its defaults",
                      path.empty() ? "(root)" : std::string(path), object.type_name());
    return;
  }
  // Copied: filling a nested group lists that group's own mappings, never this list.
  const std::vector<Mapping> mappings = Mappings();
  for (const Mapping& mapping : mappings) {
    const auto found = object.find(mapping.key);
    // An absent key is normal and is not logged, so a document may carry only the values it
    // changes.
    if (found == object.end()) continue;
    const nlohmann::json& value = *found;
    const std::string keyPath = KeyPath(path, mapping.key);

    if (auto* flag = std::get_if<bool*>(&mapping.field)) {
      if (value.is_boolean()) {
        **flag = value.get<bool>();
      } else {
        LogWrongKind(keyPath, "a boolean", value);
      }
    } else if (auto* whole = std::get_if<int*>(&mapping.field)) {
      int number = 0;
      if (ToInt(value, number)) {
        **whole = number;
      } else {
        LogWrongKind(keyPath, "a 32-bit whole number", value);
      }
    } else if (auto* real = std::get_if<float*>(&mapping.field)) {
      float number = 0.0f;
      if (ToFloat(value, number)) {
        **real = number;
      } else {
        LogWrongKind(keyPath, "a number", value);
      }
    } else if (auto* list = std::get_if<std::vector<float>*>(&mapping.field)) {
      // Taken whole or not at all: a half-read table would mix server and default entries. An
      // empty table is refused too, since readers serve its last entry.
      std::vector<float> entries;
      bool good = value.is_array() && !value.empty();
      // Stops at the first bad entry: [5, "x", 60] ends at index 1, and the partly filled
      // `entries` is thrown away.
      for (std::size_t i = 0; good && i < value.size(); ++i) {
        float number = 0.0f;
        good = ToFloat(value[i], number);
        entries.push_back(number);
      }
      if (good) {
        **list = std::move(entries);
      } else {
        LogWrongKind(keyPath, "a non-empty array of numbers", value);
      }
    } else if (auto* nested = std::get_if<NestedField>(&mapping.field)) {
      if (value.is_object()) {
        // Must come before the read, or it would wipe what was just read. It restores the class's
        // own initial values, not those the enclosing group gave the field. The assignment leaves
        // the mapping list alone, and ReadFrom rebuilds it anyway.
        nested->renew(*nested->object);
        nested->object->ReadFrom(value, keyPath);
      } else {
        LogWrongKind(keyPath, "an object", value);
      }
    }
  }
}

// Not const, because listing the mappings refills the member list.
nlohmann::json ServerObject::ToJson() {
  nlohmann::json out = nlohmann::json::object();
  const std::vector<Mapping> mappings = Mappings();
  for (const Mapping& mapping : mappings) {
    // Indexing creates the key with a null value, which the matching branch below then fills.
    nlohmann::json& value = out[mapping.key];
    if (auto* flag = std::get_if<bool*>(&mapping.field)) {
      value = **flag;
    } else if (auto* whole = std::get_if<int*>(&mapping.field)) {
      value = **whole;
    } else if (auto* real = std::get_if<float*>(&mapping.field)) {
      value = FloatJson(**real);
    } else if (auto* list = std::get_if<std::vector<float>*>(&mapping.field)) {
      value = nlohmann::json::array();
      for (float entry : **list) value.push_back(FloatJson(entry));
    } else if (auto* nested = std::get_if<NestedField>(&mapping.field)) {
      value = nested->object->ToJson();
    }
  }
  return out;
}

}  // namespace game
