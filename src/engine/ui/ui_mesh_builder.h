#pragma once
// UIMeshBuilder: turns canvases into UIMeshes for a frame: each graphic's triangles placed in
// surface space, faded by its canvas groups, changed by its effects, snapped to whole pixels
// where glyphs meet the screen one to one, and wrapped in stencil batches for masks.

#include <glm/vec2.hpp>
#include <vector>

#include "engine/ui/ui_mesh.h"

namespace engine {

class Canvas;
class FontLibrary;
class UIAtlas;
class World;

class UIMeshBuilder {
 public:
  /// Builds with the default atlas and the global fonts unless others are given.
  explicit UIMeshBuilder(UIAtlas* sprites = nullptr, FontLibrary* fonts = nullptr);

  /// The drawing of one root canvas on a screen of that size (empty for a world-space canvas
  /// no camera sees it through).
  UIMesh BuildCanvas(Canvas& canvas, glm::ivec2 screenPixels);
  /// Every enabled root canvas of the world, in drawing order. A glyph atlas that fills up is
  /// cleared and the frame built again, so every glyph of the frame has its bitmap.
  std::vector<UIMesh> BuildFrame(const World& world, glm::ivec2 screenPixels);

 private:
  UIAtlas* sprites_;
  FontLibrary* fonts_;
  std::vector<UIVertex> scratch_;
};

}  // namespace engine
