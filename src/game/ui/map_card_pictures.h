#pragma once
// MapCardPictures: the pictures on the map picker's cards, drawn by tools/map_pictures from the
// maps themselves and shipped as `<folder>/<map id>.png` under the assets folder. Each picture
// is read once and kept, in colour and greyed for a locked map, and handed to the run-time
// pictures (engine::UIPictures) as "map/<id>" and "map/<id>/locked", put back there whenever
// other pictures have pushed it out. A map without a readable picture keeps its plain panel
// (one log line).

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/ui/image.h"

namespace game {

class MapCardPictures {
 public:
  static std::string PictureName(const std::string& map) { return "map/" + map; }
  static std::string LockedName(const std::string& map) { return "map/" + map + "/locked"; }

  /// A locked map's picture: every pixel most of the way to its own grey, and darker, alpha kept.
  static engine::Bitmap Greyed(const engine::Bitmap& picture);

  /// Shows the map's picture on `image` (greyed while `locked`); false when the map has none,
  /// leaving `image` alone. The first call for a map reads its file from `folder`.
  bool Bind(const std::filesystem::path& folder, const std::string& map, bool locked, engine::Image& image);

 private:
  struct Loaded {
    std::string map;
    bool found = false;
    engine::Bitmap colour, greyed;
  };
  const Loaded& Load(const std::filesystem::path& folder, const std::string& map);

  std::vector<Loaded> loaded_;
};

}  // namespace game
