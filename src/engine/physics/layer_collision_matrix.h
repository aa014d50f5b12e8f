#pragma once
// LayerCollisionMatrix: which pairs of the 32 layers touch, for contacts and trigger overlaps.
// It is symmetric and starts with every pair colliding. The game can set it in code or load it
// from JSON:
//
//   { "collideByDefault": true,
//     "ignore":  [["Player", "Pickups"], [12, 12]],
//     "collide": [[10, 13]] }
//
// Layers are numbers 0..31 or names known to engine::Layers. Cells start from
// "collideByDefault" (true when absent), then "ignore" pairs are cleared, then "collide" pairs set.

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/layers.h"

namespace engine {

class LayerCollisionMatrix {
 public:
  /// Every pair collides.
  LayerCollisionMatrix();

  /// Whether layers `a` and `b` touch; out-of-range layers touch nothing.
  bool Collides(int a, int b) const;
  /// Sets whether layers `a` and `b` touch (both cells of the symmetric pair).
  void SetCollides(int a, int b, bool collides);
  /// Every layer that touches `layer`, as a mask.
  LayerMask Row(int layer) const;
  /// Sets every cell to `collides`.
  void Fill(bool collides);

  /// Replaces the matrix with the one described by `json`; on error logs why and keeps it.
  bool LoadJson(const nlohmann::json& json);
  /// Parses `text` and loads it as LoadJson does.
  bool LoadJsonText(std::string_view text);
  /// Reads a JSON file and loads it as LoadJson does.
  bool LoadJsonFile(const std::string& path);

  /// Same cells.
  friend bool operator==(const LayerCollisionMatrix&, const LayerCollisionMatrix&) = default;

 private:
  std::array<LayerMask, Layers::kCount> rows_{};
};

}  // namespace engine
