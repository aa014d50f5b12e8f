/*
 * Keeps one bit mask per layer, where bit b of row a says whether the two layers touch, and loads
 * such a table from JSON. File loading passes its text to LoadJsonText, which passes the parsed
 * value to LoadJson, so the validation sits in one place. LoadJson fills a scratch matrix and
 * copies it over this one only when the whole description was accepted.
 */
#include "engine/physics/layer_collision_matrix.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

namespace {

bool InRange(int layer) {
  return layer >= 0 && layer < Layers::kCount;
}

// A layer given as a number or a name; -1 with a message when it is neither.
int ParseLayer(const nlohmann::json& value, std::string& error) {
  if (value.is_number_integer()) {
    // Read wide and range-checked before narrowing, so 4294967296 is refused instead of possibly
    // becoming layer 0.
    const auto layer = value.get<long long>();
    if (layer >= 0 && layer < Layers::kCount) return static_cast<int>(layer);
    error = "layer " + std::to_string(layer) + " is out of range 0..31";
    return -1;
  }
  if (value.is_string()) {
    const std::string name = value.get<std::string>();
    const int layer = Layers::NameToLayer(name);
    if (layer < 0) error = "no layer is named '" + name + "'";
    return layer;
  }
  error = "a layer must be a number or a name, not " + value.dump();
  return -1;
}

bool ApplyPairs(const nlohmann::json& json, const char* key, bool collides, LayerCollisionMatrix& matrix,
                std::string& error) {
  // Both lists are optional; a missing one changes nothing and counts as success.
  if (!json.contains(key)) return true;
  const nlohmann::json& pairs = json.at(key);
  if (!pairs.is_array()) {
    error = std::string("\"") + key + "\" must be a list of layer pairs";
    return false;
  }
  for (const nlohmann::json& pair : pairs) {
    if (!pair.is_array() || pair.size() != 2) {
      error = std::string("each entry of \"") + key + "\" must be a pair of layers, not " + pair.dump();
      return false;
    }
    const int a = ParseLayer(pair[0], error);
    if (a < 0) return false;
    const int b = ParseLayer(pair[1], error);
    if (b < 0) return false;
    // Pairs take effect as they are read, so a bad third entry leaves the first two applied; the
    // caller must pass a matrix it can discard.
    matrix.SetCollides(a, b, collides);
  }
  return true;
}

}  // namespace

LayerCollisionMatrix::LayerCollisionMatrix() {
  Fill(true);
}

bool LayerCollisionMatrix::Collides(int a, int b) const {
  // The range tests come first because they guard both the array index and the bit shift.
  return InRange(a) && InRange(b) && (rows_[static_cast<std::size_t>(a)] & Layers::Bit(b)) != 0;
}

void LayerCollisionMatrix::SetCollides(int a, int b, bool collides) {
  if (!InRange(a) || !InRange(b)) return;
  // SetCollides(10, 13, true) sets bit 13 in row 10 and bit 10 in row 13. PhysicsWorld::NeedPair
  // tests one direction only and relies on this symmetry. With a equal to b, both references name
  // the same row, which is harmless.
  LayerMask& rowA = rows_[static_cast<std::size_t>(a)];
  LayerMask& rowB = rows_[static_cast<std::size_t>(b)];
  if (collides) {
    rowA |= Layers::Bit(b);
    rowB |= Layers::Bit(a);
  } else {
    rowA &= ~Layers::Bit(b);
    rowB &= ~Layers::Bit(a);
  }
}

LayerMask LayerCollisionMatrix::Row(int layer) const {
  return InRange(layer) ? rows_[static_cast<std::size_t>(layer)] : 0u;
}

void LayerCollisionMatrix::Fill(bool collides) {
  rows_.fill(collides ? Layers::kAll : 0u);
}

bool LayerCollisionMatrix::LoadJson(const nlohmann::json& json) {
  std::string error;
  LayerCollisionMatrix loaded;
  if (!json.is_object()) {
    error = "the layer collision matrix must be a JSON object";
  } else {
    const auto byDefault = json.find("collideByDefault");
    if (byDefault != json.end() && !byDefault->is_boolean()) {
      error = "\"collideByDefault\" must be true or false";
    } else {
      loaded.Fill(byDefault == json.end() || byDefault->get<bool>());
      // The order decides conflicts: a pair in both lists is cleared first and then set, so it
      // collides.
      if (ApplyPairs(json, "ignore", false, loaded, error) &&
          ApplyPairs(json, "collide", true, loaded, error)) {
        *this = loaded;
        return true;
      }
    }
  }
  log::Error("Layer collision matrix not loaded: {}; the matrix stays as it was", error);
  return false;
}

bool LayerCollisionMatrix::LoadJsonText(std::string_view text) {
  // With exceptions off, malformed text yields a discarded value, which must be tested before use.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    log::Error("Layer collision matrix not loaded: the text is not valid JSON; the matrix stays as it was");
    return false;
  }
  return LoadJson(json);
}

bool LayerCollisionMatrix::LoadJsonFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    log::Error("Layer collision matrix not loaded: cannot read '{}'; the matrix stays as it was", path);
    return false;
  }
  std::stringstream text;
  text << file.rdbuf();
  return LoadJsonText(text.str());
}

}  // namespace engine
