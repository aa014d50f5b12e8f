#pragma once
// The city map: the house in its garden in the middle of a city of blocks, streets with
// traffic, parks and buildings up to skyscrapers, inside a visible edge with fall triggers.

#include <cstdint>
#include <vector>

#include "modelkit/output.h"
#include "scenes/scene_json.h"

namespace mapkit {

/// The seed the committed city is built from.
inline constexpr std::uint64_t kCitySeed = 20261224;

/// The scene file's JSON.
scenes::Json CityMap(std::uint64_t seed = kCitySeed);

/// The city's baked scenery (roads, blocks, waterfront), as model files under "models/city/".
std::vector<modelkit::GeneratedFile> CityModels(std::uint64_t seed = kCitySeed);

}  // namespace mapkit
