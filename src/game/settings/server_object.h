#pragma once
// ServerObject: one group of the remotely tunable settings document. Each class lists its keys
// once, in AddMappings; reading a received document and writing one out both walk that list, so
// a key, its field and its type are named in exactly one place.

#include <concepts>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

class ServerObject {
 public:
  ServerObject() = default;
  virtual ~ServerObject() = default;
  // The mappings point into their own object, so a copy starts without them (it lists its own).
  ServerObject(const ServerObject&) {}
  ServerObject& operator=(const ServerObject&) { return *this; }

  /// Registers one mapping per field, in field order, through AddMapping.
  virtual void AddMappings() = 0;

  /// Sets the registered fields from one object of a received document: a nested object is
  /// made fresh (its class's initial values) and filled by the same rule, an array replaces the
  /// field whole, a number is converted to the field's type, a boolean is taken as it is. Keys
  /// the object lacks keep their values; keys nobody registered are ignored. A value of the wrong
  /// kind (or a number the field cannot hold, or an empty array) is logged with its key path and
  /// the field keeps its value. `path` is this object's key path in log lines ("" for the root).
  void ReadFrom(const nlohmann::json& object, std::string_view path = "");

  /// The registered fields as a document object, nested groups included.
  nlohmann::json ToJson();

 protected:
  /// A nested group: the field, and how to make it fresh before it is filled.
  struct NestedField {
    ServerObject* object;
    void (*renew)(ServerObject&);
  };
  using FieldRef = std::variant<bool*, int*, float*, std::vector<float>*, NestedField>;

  /// Registers `key` for `field`. Within one class the first registration of a key holds and a
  /// later one is ignored. `uploadable` says whether the game may send the value back to the
  /// server; the game never does, and every mapping passes false.
  void AddMapping(std::string key, bool& field, bool uploadable) { Add(std::move(key), &field, uploadable); }
  void AddMapping(std::string key, int& field, bool uploadable) { Add(std::move(key), &field, uploadable); }
  void AddMapping(std::string key, float& field, bool uploadable) { Add(std::move(key), &field, uploadable); }
  void AddMapping(std::string key, std::vector<float>& field, bool uploadable) {
    Add(std::move(key), &field, uploadable);
  }
  template <class T>
  requires std::derived_from<T, ServerObject>
  void AddMapping(std::string key, T& field, bool uploadable) {
    Add(std::move(key), NestedField{&field, [](ServerObject& o) { static_cast<T&>(o) = T(); }}, uploadable);
  }

 private:
  struct Mapping {
    std::string key;
    FieldRef field;
    bool uploadable = false;
  };

  void Add(std::string key, FieldRef field, bool uploadable);
  /// The mappings, listed afresh (they point into this object, wherever it now lives).
  const std::vector<Mapping>& Mappings();

  std::vector<Mapping> mappings_;
};

}  // namespace game
