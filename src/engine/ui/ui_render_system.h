#pragma once
// UIRenderSystem: draws the world's canvases each frame in the renderer's overlay pass (after
// every camera): world-space canvases with their camera, then the screen overlays by sort
// order. Without a Renderer (headless) it draws nothing; layout, hit tests and events work
// all the same.

#include <vector>

#include "engine/core/world.h"
#include "engine/ui/ui_gl_backend.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_mesh_builder.h"

namespace engine {

class Renderer;

class UIRenderSystem final : public WorldSystem {
 public:
  /// Draws the canvases of `world`.
  explicit UIRenderSystem(World& world);

  /// Joins the renderer's overlay pass once the world has a Renderer.
  void BeginFrame() override;
  /// Frees the GL objects while the context still lives (the windowed loop quits before it
  /// shuts GL down).
  void OnApplicationQuit() override;

  /// The meshes drawn in the last overlay pass (empty when nothing was drawn).
  const std::vector<UIMesh>& lastFrame() const { return lastFrame_; }
  /// The GL side (layer mode, draw counts).
  UIGlBackend& backend() { return backend_; }
  /// True once drawing is hooked into a renderer.
  bool attached() const { return attached_; }

 private:
  void DrawOverlay(glm::ivec2 screenPixels);

  World& world_;
  Renderer* renderer_ = nullptr;
  bool attached_ = false;
  UIMeshBuilder builder_;
  UIGlBackend backend_;
  std::vector<UIMesh> lastFrame_;
};

}  // namespace engine
