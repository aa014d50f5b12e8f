#pragma once
// UIMesh: the CPU-side drawing of one canvas, built fresh each frame: triangles (three vertices
// each) in surface space and the batches that say how each run of triangles meets the stencil
// buffer. Masks write the stencil, the elements below them test it. Nothing here needs GL.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

class Canvas;

/// Which atlas a vertex samples.
enum class UITexture : std::uint8_t {
  Sprites = 0,  ///< the RGBA sprite atlas
  Glyphs = 1,   ///< the coverage-only glyph atlas, tinted by the vertex colour
  Pictures = 2, ///< the RGBA atlas of pictures made at run time (UIPictures)
};

/// One vertex of the UI's triangles.
struct UIVertex {
  glm::vec3 position{0.0f};  ///< element units while built, surface space once in a UIMesh
  glm::vec2 uv{0.0f};        ///< atlas coordinates, 0..1
  glm::vec4 color{1.0f};     ///< straight (not premultiplied) RGBA
  float texture = 0.0f;      ///< a UITexture value as a float, for the shader
};

/// How a batch uses the stencil buffer; `stencilRef` is the mask depth it works at.
enum class UIStencilMode : std::uint8_t {
  Inside = 0,    ///< drawn where the stencil equals the depth (everywhere at depth 0)
  Outside = 1,   ///< drawn where the stencil differs from the depth (an inverted masked image)
  PushMask = 2,  ///< where the stencil equals ref, raises it by one (a mask's shape)
  PopMask = 3,   ///< where the stencil equals ref, lowers it by one (the same shape, after the children)
};

/// One run of triangles drawn with one stencil state.
struct UIBatch {
  UIStencilMode stencil = UIStencilMode::Inside;  ///< how it meets the stencil
  int stencilRef = 0;                             ///< the mask depth compared against
  bool colorWrite = true;                         ///< false for a mask that writes the stencil only
  std::uint32_t first = 0;                        ///< first vertex
  std::uint32_t count = 0;                        ///< vertices (a multiple of three)
};

/// The drawing of one canvas.
struct UIMesh {
  const Canvas* canvas = nullptr;  ///< the root canvas drawn
  bool worldSpace = false;         ///< true: positions are world units, drawn with `viewProjection`
  glm::mat4 viewProjection{1.0f};  ///< world space: the camera's view-projection
  std::vector<UIVertex> vertices;  ///< triangles, three vertices each, in drawing order
  std::vector<UIBatch> batches;    ///< runs of `vertices` by stencil state, in drawing order

  /// Appends triangles under a stencil state, extending the last batch when the state matches.
  void Append(const std::vector<UIVertex>& triangles, UIStencilMode stencil, int stencilRef, bool colorWrite);
  /// True when any batch writes or tests the stencil.
  bool usesStencil() const;
  bool empty() const { return vertices.empty(); }  ///< nothing to draw
};

/// The area covered by a triangle list (in the units of its x and y), counting overlaps twice.
float TriangleArea(const std::vector<UIVertex>& triangles, std::size_t first = 0,
                   std::size_t count = static_cast<std::size_t>(-1));

}  // namespace engine
