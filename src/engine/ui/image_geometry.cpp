/*
 * Turns a rect, a sprite and a colour into triangles appended to the caller's vector. Plain,
 * sliced and straight fills all end in AppendQuad, while a partial radial fill builds a fan around
 * the middle. Texture coordinates of partial fills come from a point's place in the full rect, so
 * a fill cuts the sprite instead of squeezing it. Nothing here keeps state between calls, and what
 * `out` already holds is left alone.
 */
#include "engine/ui/image_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_atlas.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717959f;

UIVertex Vertex(glm::vec2 p, glm::vec2 uv, const glm::vec4& color, UITexture texture) {
  return {glm::vec3(p, 0.0f), uv, color, static_cast<float>(texture)};
}

// The uv of a point of the rect, the sprite stretched over the rect.
glm::vec2 UvOf(const UIRect& rect, const Sprite& sprite, glm::vec2 p) {
  // The floor on the size keeps a flat rect from dividing by zero.
  const glm::vec2 n((p.x - rect.min.x) / std::max(rect.size.x, 1e-6f),
                    (p.y - rect.min.y) / std::max(rect.size.y, 1e-6f));
  return sprite.UvAt(n);
}

// Where a ray from the middle in direction `d` leaves the rect.
glm::vec2 Exit(glm::vec2 center, glm::vec2 half, glm::vec2 d) {
  // Each quotient is the distance to a vertical or horizontal edge, and the nearer one is hit
  // first. A direction parallel to an edge pair gets a huge distance so the other axis decides.
  // With half (50, 20) and d (0.6, 0.8) the distances are 83.3 and 25, so the ray leaves at (15,
  // 20) from the middle.
  const float tx = std::abs(d.x) > 1e-7f ? half.x / std::abs(d.x) : 1e30f;
  const float ty = std::abs(d.y) > 1e-7f ? half.y / std::abs(d.y) : 1e30f;
  return center + d * std::min(tx, ty);
}

// Builds a triangle fan from the middle along the rect's outline. Corners inside the sweep become
// outline points; without them a triangle would cut straight across the corner. From the top,
// clockwise, amount 0.25 on a square gives top middle, top right corner and right middle: two
// triangles.
void AppendRadial(const UIRect& rect, const Sprite& sprite, const FillSettings& fill, const glm::vec4& color,
                  std::vector<UIVertex>& out) {
  const glm::vec2 c = rect.center();
  const glm::vec2 half = rect.size * 0.5f;
  static const float kStartAngles[4] = {-kTwoPi / 4.0f, 0.0f, kTwoPi / 4.0f,
                                        kTwoPi / 2.0f};  // bottom, right, top, left
  const float start = kStartAngles[std::clamp(fill.origin, 0, 3)];
  const float sign = fill.clockwise ? -1.0f : 1.0f;  // y up: clockwise turns the angle down
  const float sweep = std::clamp(fill.amount, 0.0f, 1.0f) * kTwoPi;
  const auto dir = [&](float a) { return glm::vec2(std::cos(start + sign * a), std::sin(start + sign * a)); };

  // The outline of the filled part: from the start direction round to the end, through every
  // corner met on the way.
  std::vector<std::pair<float, glm::vec2>> corners;
  const glm::vec2 lo = rect.min, hi = rect.max();
  for (glm::vec2 corner : {lo, glm::vec2(hi.x, lo.y), hi, glm::vec2(lo.x, hi.y)}) {
    const glm::vec2 d = corner - c;
    // The corner's angle measured from the start in the sweep's direction. For start 90 degrees
    // and clockwise, a corner at 45 degrees gives 45.
    float rel = sign * (std::atan2(d.y, d.x) - start);
    // fmod keeps the sign of its input, so a full turn is added and the remainder taken again to
    // land in 0 to one turn: -90 degrees becomes 270.
    rel = std::fmod(std::fmod(rel, kTwoPi) + kTwoPi, kTwoPi);
    // Corners exactly on the start or end are left out, because the Exit points already supply
    // them.
    if (rel > 0.0f && rel < sweep) corners.push_back({rel, corner});
  }
  // The corners were visited in a fixed order round the rect, but the fan needs them in the order
  // the sweep meets them.
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<glm::vec2> outline;
  outline.push_back(Exit(c, half, dir(0.0f)));
  for (const auto& corner : corners) outline.push_back(corner.second);
  outline.push_back(Exit(c, half, dir(sweep)));
  // The triangles wind with the sweep, so a counterclockwise fill winds opposite to AppendQuad.
  for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
    for (glm::vec2 p : {c, outline[i], outline[i + 1]})
      out.push_back(Vertex(p, UvOf(rect, sprite, p), color, UITexture::Sprites));
  }
}

}  // namespace

void AppendQuad(std::vector<UIVertex>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                const glm::vec4& color, UITexture texture) {
  const UIVertex bl = Vertex(min, uvMin, color, texture);
  const UIVertex tl = Vertex({min.x, max.y}, {uvMin.x, uvMax.y}, color, texture);
  const UIVertex tr = Vertex(max, uvMax, color, texture);
  const UIVertex br = Vertex({max.x, min.y}, {uvMax.x, uvMin.y}, color, texture);
  // Both triangles share the bl to tr diagonal and wind clockwise with y up.
  out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

UIRect FitAspect(const UIRect& rect, glm::vec2 spriteSize) {
  if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return rect;
  // The tighter axis sets the scale: a 50 by 100 sprite in a 200 by 100 rect gets scale 1 and
  // stays 50 by 100.
  const float scale = std::min(rect.size.x / spriteSize.x, rect.size.y / spriteSize.y);
  const glm::vec2 size = spriteSize * scale;
  return {rect.center() - size * 0.5f, size};
}

void AppendSimple(const UIRect& rect, const Sprite& sprite, const glm::vec4& color,
                  std::vector<UIVertex>& out) {
  AppendQuad(out, rect.min, rect.max(), sprite.uvMin, sprite.uvMax, color);
}

void AppendSliced(const UIRect& rect, const Sprite& sprite, float borderScale, bool fillCenter,
                  const glm::vec4& color, std::vector<UIVertex>& out) {
  glm::vec4 b = sprite.border * borderScale;  // left, bottom, right, top in units
  // A rect narrower than its two borders shrinks them alike, so the corners stay round.
  if (b.x + b.z > rect.size.x && b.x + b.z > 0.0f) {
    // Borders of 20 and 20 in a rect 30 wide get k = 0.75 and become 15 each, which leaves no
    // middle column.
    const float k = rect.size.x / (b.x + b.z);
    b.x *= k;
    b.z *= k;
  }
  if (b.y + b.w > rect.size.y && b.y + b.w > 0.0f) {
    const float k = rect.size.y / (b.y + b.w);
    b.y *= k;
    b.w *= k;
  }
  const glm::vec2 px = sprite.size();
  const glm::vec2 du = sprite.uvMax - sprite.uvMin;
  const float xs[4] = {rect.min.x, rect.min.x + b.x, rect.max().x - b.z, rect.max().x};
  const float ys[4] = {rect.min.y, rect.min.y + b.y, rect.max().y - b.w, rect.max().y};
  // The cuts in the texture use the sprite's unscaled border, so a shrunk or scaled corner still
  // shows the whole corner of the sprite.
  const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + du.x * sprite.border.x / px.x,
                       sprite.uvMax.x - du.x * sprite.border.z / px.x, sprite.uvMax.x};
  const float vs[4] = {sprite.uvMin.y, sprite.uvMin.y + du.y * sprite.border.y / px.y,
                       sprite.uvMax.y - du.y * sprite.border.w / px.y, sprite.uvMax.y};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      // Drops columns and rows without extent, such as a zero border or a middle that the borders
      // have used up.
      if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
      AppendQuad(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
    }
  }
}

void AppendFilled(const UIRect& rect, const Sprite& sprite, const FillSettings& fill, const glm::vec4& color,
                  std::vector<UIVertex>& out) {
  const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (amount <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
  if (fill.method == FillMethod::Radial360) {
    // A full sweep needs no fan; one quad covers the rect whatever the origin.
    if (amount >= 1.0f) {
      AppendSimple(rect, sprite, color, out);
      return;
    }
    AppendRadial(rect, sprite, fill, color, out);
    return;
  }
  glm::vec2 lo = rect.min, hi = rect.max();
  if (fill.method == FillMethod::Horizontal) {
    // Any origin other than 1 fills from the left, or from the bottom in the vertical case.
    if (fill.origin == 1)
      lo.x = hi.x - rect.size.x * amount;
    else
      hi.x = lo.x + rect.size.x * amount;
  } else {
    if (fill.origin == 1)
      lo.y = hi.y - rect.size.y * amount;
    else
      hi.y = lo.y + rect.size.y * amount;
  }
  // For a rect from 0 to 100, origin 1 and amount 0.3, lo.x is 70, so the quad shows the sprite
  // from 0.7 of its width to its end.
  AppendQuad(out, lo, hi, UvOf(rect, sprite, lo), UvOf(rect, sprite, hi), color);
}

}  // namespace engine
