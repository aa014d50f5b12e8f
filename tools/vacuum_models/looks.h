#pragma once
// The vacuum looks the models are made for, read from assets/skins/looks.json.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "modelkit/color.h"

namespace vacuum_models {

/// One skin's look: its name, colours and head theme.
struct Look {
  std::string name;         ///< the skin name; the model files are named after it
  modelkit::Rgb color;      ///< main colour of head and body
  modelkit::Rgb hoseColor;  ///< the hose's colour, an accent of the models
  std::string theme;        ///< "classic", "cat", "robot", ...
};

/// The player skins, then the rivals'; nothing (a message on stderr) when the file is broken.
/// A colour outside the palette is replaced by the nearest palette colour, with a message.
std::optional<std::vector<Look>> ReadLooks(const std::filesystem::path& path);

}  // namespace vacuum_models
