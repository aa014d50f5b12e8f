#pragma once
// The triangles of an image in its rect: a plain quad, a 9-slice (corners keep their size,
// edges and middle stretch) and the filled kinds (a horizontal or vertical part, or a radial
// sweep around the middle). Pure functions, so every shape is checked without a canvas.

#include <vector>

#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_rect.h"

namespace engine {

struct Sprite;

/// How a filled image is cut.
enum class FillMethod {
  Horizontal = 0,  ///< a part of the width, from the left (origin 0) or the right (origin 1)
  Vertical = 1,    ///< a part of the height, from the bottom (origin 0) or the top (origin 1)
  Radial360 = 2,   ///< a sweep about the middle, starting at the bottom (0), right (1), top (2) or left (3)
};

/// The fill of a filled image.
struct FillSettings {
  FillMethod method = FillMethod::Horizontal;  ///< the cut
  int origin = 0;                              ///< see FillMethod
  bool clockwise = true;                       ///< radial only: the sweep's direction
  float amount = 1.0f;                         ///< 0..1
};

/// Appends an axis-aligned quad (two triangles).
void AppendQuad(std::vector<UIVertex>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                const glm::vec4& color, UITexture texture = UITexture::Sprites);
/// The largest rect of the sprite's shape inside `rect`, centred.
UIRect FitAspect(const UIRect& rect, glm::vec2 spriteSize);
/// The whole sprite stretched over the rect.
void AppendSimple(const UIRect& rect, const Sprite& sprite, const glm::vec4& color,
                  std::vector<UIVertex>& out);
/// Nine pieces: borders of the sprite's border size times `borderScale`, shrunk evenly when
/// the rect is smaller than two borders; the middle only when `fillCenter`.
void AppendSliced(const UIRect& rect, const Sprite& sprite, float borderScale, bool fillCenter,
                  const glm::vec4& color, std::vector<UIVertex>& out);
/// The filled part of the sprite over the rect; nothing at amount 0, the whole rect at 1.
void AppendFilled(const UIRect& rect, const Sprite& sprite, const FillSettings& fill, const glm::vec4& color,
                  std::vector<UIVertex>& out);

}  // namespace engine
