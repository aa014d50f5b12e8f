/*
 * Bind asks Load for a map's two bitmaps, then makes sure the wanted one is registered with
 * UIPictures before naming it on the image. Load fills loaded_ on a map's first request and
 * answers from it afterwards. The bitmaps stay here so that a picture dropped from UIPictures can
 * be registered again without reading the file.
 */
#include "game/ui/map_card_pictures.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_paths.h"
#include "engine/core/log.h"
#include "engine/ui/ui_pictures.h"

namespace game {
namespace {

// How far a locked picture goes towards grey, and how much light it keeps.
constexpr float kGreying = 0.8f, kGreyLight = 0.85f;

}  // namespace

engine::Bitmap MapCardPictures::Greyed(const engine::Bitmap& picture) {
  engine::Bitmap out = picture;
  for (std::size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
    const float r = out.pixels[i], g = out.pixels[i + 1], b = out.pixels[i + 2];
    // Taken from the untouched channels before the loop overwrites them. Red 200 alone has grey
    // 59.8: red becomes (200 - 112.16) x 0.85, about 75, and green and blue about 41.
    const float grey = 0.299f * r + 0.587f * g + 0.114f * b;
    for (std::size_t c = 0; c < 3; ++c) {
      const float value = (static_cast<float>(out.pixels[i + c]) + (grey - static_cast<float>(out.pixels[i + c])) * kGreying) * kGreyLight;
      out.pixels[i + c] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    }
  }
  return out;
}

// The reference points into a vector, so it holds only until a later call adds a map. Entries are
// matched by map id alone, not by folder.
const MapCardPictures::Loaded& MapCardPictures::Load(const std::filesystem::path& folder, const std::string& map) {
  for (const Loaded& entry : loaded_)
    if (entry.map == map) return entry;
  Loaded entry;
  entry.map = map;
  const std::filesystem::path path = (folder.is_absolute() ? folder : engine::AssetRoot() / folder) / (map + ".png");
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    engine::log::Warn("Map picker: no picture of map '{}' at {}; its card keeps the plain panel", map,
                      engine::DisplayPath(path));
  } else if (auto picture = engine::ReadPng(path)) {  // a broken file: ReadPng says so
    entry.found = true;
    // The grey copy must come before the move below, which takes the pixels away.
    entry.greyed = Greyed(*picture);
    entry.colour = std::move(*picture);
  }
  // Failures are kept too, so a missing file is looked for and logged once per map.
  loaded_.push_back(std::move(entry));
  return loaded_.back();
}

bool MapCardPictures::Bind(const std::filesystem::path& folder, const std::string& map, bool locked,
                           engine::Image& image) {
  const Loaded& entry = Load(folder, map);
  if (!entry.found) return false;
  const std::string name = locked ? LockedName(map) : PictureName(map);
  engine::UIPictures& pictures = engine::UIPictures::Default();
  // Registers only when the name is absent; if that fails, the image has not been touched yet.
  if (!pictures.Find(name) && !pictures.Set(name, locked ? entry.greyed : entry.colour)) return false;
  image.picture = name;
  return true;
}

}  // namespace game
