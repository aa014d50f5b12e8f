#pragma once
// The layer table: 32 layers by number with names, shared by physics queries, cameras and the
// loader. The game names its layers at start-up; masks are bit sets of layer numbers.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr LayerMask kAll = 0xFFFFFFFFu;

  static void SetName(int layer, std::string name);  ///< names a layer (0..31)
  static const std::string& LayerToName(int layer);  ///< "" when unnamed or out of range
  static int NameToLayer(std::string_view name);     ///< -1 when no layer has that name
  static LayerMask GetMask(std::initializer_list<std::string_view> names);  ///< unknown names add nothing
  static constexpr LayerMask Bit(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
};

}  // namespace engine
