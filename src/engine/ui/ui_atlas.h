#pragma once
// UIAtlas: one RGBA image holding every sprite of the UI, drawn by our own code the first time
// it is needed (see ui_sprites.h), with each sprite's place and 9-slice border by name. An
// unknown name logs one line (once per name) and gives the plain white square.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/bitmap.h"

namespace engine {

/// One sprite's place in the atlas.
struct Sprite {
  std::string name;             ///< as Image.sprite names it
  glm::ivec2 pixelPosition{0};  ///< top-left pixel in the atlas image
  glm::ivec2 pixelSize{0};      ///< width and height in pixels
  glm::vec4 border{0.0f};       ///< 9-slice border in pixels: left, bottom, right, top
  glm::vec2 uvMin{0.0f};        ///< texture coordinate of the sprite's lower-left corner
  glm::vec2 uvMax{0.0f};        ///< texture coordinate of its upper-right corner

  glm::vec2 size() const { return glm::vec2(pixelSize); }  ///< pixels, as floats
  /// The texture coordinate at a normalised point of the sprite (0,0 lower left).
  glm::vec2 UvAt(glm::vec2 normalized) const { return uvMin + (uvMax - uvMin) * normalized; }
};

class UIAtlas {
 public:
  /// The game's atlas, drawn on first use.
  static UIAtlas& Default();

  /// Draws every recipe of ui_sprites.h and packs them into one image.
  UIAtlas();

  /// The sprite of that name; an unknown name logs one line (once) and gives white().
  const Sprite& Find(std::string_view name) const;
  /// The sprite of that name, or nullptr without a log line.
  const Sprite* TryFind(std::string_view name) const;
  /// A plain white square (its uv range stays inside the white, so it tints cleanly).
  const Sprite& white() const;
  /// The atlas pixels, top row first.
  const Bitmap& image() const { return image_; }
  /// Every sprite name, in catalogue order.
  std::vector<std::string> Names() const;

 private:
  Bitmap image_;
  std::vector<Sprite> sprites_;
  std::unordered_map<std::string, std::size_t> byName_;
  std::size_t white_ = 0;
  mutable std::unordered_set<std::string> warned_;
};

}  // namespace engine
