#pragma once
// The sprites the game's UI is built from, each drawn by code into the atlas at start: panels
// and buttons (white, to be tinted; sliced), circles and rings for radial fills, icons in their
// own colours, and country flags as stripes and simple shapes.

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine {

class SpritePainter;

/// How to draw one named sprite.
struct SpriteRecipe {
  std::string name;                          ///< the name Image.sprite uses
  glm::ivec2 size{0};                        ///< pixels
  glm::vec4 border{0.0f};                    ///< 9-slice border in pixels: left, bottom, right, top
  std::function<void(SpritePainter&)> draw;  ///< paints the sprite into its cell
};

/// Every sprite of the atlas, in a fixed order.
const std::vector<SpriteRecipe>& SpriteRecipes();

}  // namespace engine
