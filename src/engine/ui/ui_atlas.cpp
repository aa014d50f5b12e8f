#include "engine/ui/ui_atlas.h"

#include <algorithm>
#include <numeric>

#include "engine/core/log.h"
#include "engine/ui/sprite_painter.h"
#include "engine/ui/ui_sprites.h"

namespace engine {
namespace {
constexpr int kAtlasWidth = 1024;
// Gap around each sprite, filled by extruding its edge: filtering and the smaller mip levels
// then never pick up a neighbour.
constexpr int kPadding = 4;
}  // namespace

UIAtlas& UIAtlas::Default() {
  static UIAtlas atlas;
  return atlas;
}

UIAtlas::UIAtlas() {
  const std::vector<SpriteRecipe>& recipes = SpriteRecipes();
  // Shelf packing, tallest first.
  std::vector<std::size_t> order(recipes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return recipes[a].size.y > recipes[b].size.y; });
  std::vector<glm::ivec2> places(recipes.size());
  int x = kPadding, y = kPadding, shelf = 0;
  for (std::size_t i : order) {
    const glm::ivec2 s = recipes[i].size;
    if (x + s.x + kPadding > kAtlasWidth) {
      x = kPadding;
      y += shelf + 2 * kPadding;
      shelf = 0;
    }
    places[i] = {x, y};
    x += s.x + 2 * kPadding;
    shelf = std::max(shelf, s.y);
  }
  int height = 64;
  while (height < y + shelf + kPadding) height *= 2;

  image_.width = kAtlasWidth;
  image_.height = height;
  image_.pixels.assign(static_cast<std::size_t>(kAtlasWidth) * static_cast<std::size_t>(height) * 4, 0);
  // Transparent pixels keep a white colour so filtering at shape edges fades to white, not black.
  for (std::size_t i = 0; i < image_.pixels.size(); i += 4)
    image_.pixels[i] = image_.pixels[i + 1] = image_.pixels[i + 2] = 255;

  const glm::vec2 atlasSize(static_cast<float>(kAtlasWidth), static_cast<float>(height));
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    const SpriteRecipe& recipe = recipes[i];
    SpritePainter painter(image_, places[i], recipe.size);
    recipe.draw(painter);
    painter.Extrude(kPadding);
    Sprite sprite;
    sprite.name = recipe.name;
    sprite.pixelPosition = places[i];
    sprite.pixelSize = recipe.size;
    sprite.border = recipe.border;
    // The first uploaded row is the image's top row, sampled at v = 0.
    const glm::vec2 topLeft = glm::vec2(places[i]) / atlasSize;
    const glm::vec2 bottomRight = glm::vec2(places[i] + recipe.size) / atlasSize;
    sprite.uvMin = {topLeft.x, bottomRight.y};
    sprite.uvMax = {bottomRight.x, topLeft.y};
    byName_[sprite.name] = sprites_.size();
    sprites_.push_back(std::move(sprite));
  }
  white_ = byName_.at("white");
  // Sample the white square's middle only, far from any edge.
  Sprite& w = sprites_[white_];
  const glm::vec2 mid = (w.uvMin + w.uvMax) * 0.5f;
  const glm::vec2 quarter = (w.uvMax - w.uvMin) * 0.25f;
  w.uvMin = mid - quarter;
  w.uvMax = mid + quarter;
}

const Sprite* UIAtlas::TryFind(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : &sprites_[it->second];
}

const Sprite& UIAtlas::Find(std::string_view name) const {
  if (const Sprite* s = TryFind(name)) return *s;
  if (warned_.insert(std::string(name)).second) {
    log::Warn("UI atlas: no sprite named '{}'; a white square is drawn instead", name);
  }
  return white();
}

const Sprite& UIAtlas::white() const {
  return sprites_[white_];
}

std::vector<std::string> UIAtlas::Names() const {
  std::vector<std::string> names;
  for (const Sprite& s : sprites_) names.push_back(s.name);
  return names;
}

}  // namespace engine
