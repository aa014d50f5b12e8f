/*
 * Keeps one process-wide array of layer names, built on first use with five names set and the rest
 * empty, and searches it in order to turn names into numbers and masks.
 */
#include "engine/core/layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string kNone;
  if (layer < 0 || layer >= kCount) return kNone;
  return Names()[static_cast<std::size_t>(layer)];
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i) {
    if (Names()[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  // An unknown name gives -1, which Bit turns into 0. Layers 4 and 5 together give 16 | 32 = 48.
  for (std::string_view name : names) mask |= Bit(NameToLayer(name));
  return mask;
}

}  // namespace engine
