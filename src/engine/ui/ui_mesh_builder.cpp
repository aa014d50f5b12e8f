#include "engine/ui/ui_mesh_builder.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walker.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_atlas.h"

namespace engine {
namespace {

// True when the matrix maps units to pixels with exactly `scale` and no turn: glyphs rendered at
// that scale then land texel on pixel once their corner is on a whole pixel.
bool MapsOneToOne(const glm::mat4& m, float scale) {
  const float tolerance = 1e-3f * scale;
  return std::abs(m[0][0] - scale) < tolerance && std::abs(m[1][1] - scale) < tolerance &&
         std::abs(m[0][1]) < tolerance && std::abs(m[1][0]) < tolerance;
}

// Glyph quads are six vertices, lower-left corner first (see AppendQuad); each moves whole.
void SnapGlyphQuads(std::vector<UIVertex>& vertices) {
  for (std::size_t i = 0; i + 6 <= vertices.size(); i += 6) {
    if (vertices[i].texture != static_cast<float>(UITexture::Glyphs)) continue;
    const glm::vec2 p(vertices[i].position);
    const glm::vec3 delta(std::round(p.x) - p.x, std::round(p.y) - p.y, 0.0f);
    for (std::size_t k = i; k < i + 6; ++k) vertices[k].position += delta;
  }
}

}  // namespace

UIMeshBuilder::UIMeshBuilder(UIAtlas* sprites, FontLibrary* fonts)
    : sprites_(sprites ? sprites : &UIAtlas::Default()), fonts_(fonts ? fonts : &FontLibrary::Global()) {}

UIMesh UIMeshBuilder::BuildCanvas(Canvas& canvas, glm::ivec2 screenPixels) {
  UIMesh mesh;
  mesh.canvas = &canvas;
  mesh.worldSpace = canvas.isWorldSpace();
  if (mesh.worldSpace) {
    const Camera* camera = canvas.camera();
    // Unseen without a camera: its world units drawn as clip space would cover the screen.
    if (!camera) return mesh;
    mesh.viewProjection = camera->viewProjectionMatrix();
  }
  const float rasterScale =
      mesh.worldSpace ? canvas.dynamicPixelsPerUnit : canvas.ScaleFactorFor(screenPixels);
  int depth = 0;

  // Builds one graphic's triangles in surface space.
  const auto build = [&](const ElementVisit& visit) -> std::vector<UIVertex>& {
    scratch_.clear();
    GraphicContext context{visit.placement.rect, rasterScale, sprites_, fonts_};
    visit.graphic->Populate(context, scratch_);
    for (const auto& c : visit.object->components()) {
      const auto* effect = dynamic_cast<const MeshEffect*>(c.get());
      if (effect && effect->enabled()) effect->ModifyMesh(scratch_);
    }
    for (UIVertex& v : scratch_) {
      v.position = glm::vec3(visit.placement.toSurface * glm::vec4(v.position, 1.0f));
      v.color.a *= visit.alpha;
    }
    if (!mesh.worldSpace && MapsOneToOne(visit.placement.toSurface, rasterScale)) SnapGlyphQuads(scratch_);
    return scratch_;
  };

  CanvasWalker walker;
  walker.onElement = [&](const ElementVisit& visit) {
    if (!visit.graphic) return;
    if (visit.isMask) {
      mesh.Append(build(visit), UIStencilMode::PushMask, depth, visit.showMaskGraphic);
      ++depth;
      return;
    }
    const UIStencilMode mode =
        visit.graphic->drawsOutsideMask() && depth > 0 ? UIStencilMode::Outside : UIStencilMode::Inside;
    mesh.Append(build(visit), mode, depth, true);
  };
  walker.onMaskEnd = [&](const ElementVisit& visit) {
    --depth;
    mesh.Append(build(visit), UIStencilMode::PopMask, depth + 1, false);
  };
  walker.Walk(canvas, screenPixels);
  return mesh;
}

std::vector<UIMesh> UIMeshBuilder::BuildFrame(const World& world, glm::ivec2 screenPixels) {
  const std::vector<Canvas*> canvases = Canvas::RootCanvases(world);
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::vector<UIMesh> meshes;
    for (Canvas* canvas : canvases) {
      UIMesh mesh = BuildCanvas(*canvas, screenPixels);
      if (!mesh.empty()) meshes.push_back(std::move(mesh));
    }
    GlyphAtlas& glyphs = fonts_->atlas();
    if (!glyphs.overflowed() || attempt == 1) return meshes;
    glyphs.Clear();  // too many sizes at once: start afresh with only this frame's glyphs
  }
  return {};
}

}  // namespace engine
