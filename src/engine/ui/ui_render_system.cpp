#include "engine/ui/ui_render_system.h"

#include "engine/render/renderer.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_atlas.h"

namespace engine {

UIRenderSystem::UIRenderSystem(World& world) : world_(world) {}

void UIRenderSystem::BeginFrame() {
  if (attached_) return;
  renderer_ = world_.GetSystem<Renderer>();
  if (!renderer_) return;
  // The pass lives as long as the renderer; this system is never removed from its world, and
  // the world ends both together.
  renderer_->AddOverlayPass([this](glm::ivec2 screenPixels) { DrawOverlay(screenPixels); });
  attached_ = true;
}

void UIRenderSystem::DrawOverlay(glm::ivec2 screenPixels) {
  lastFrame_ = builder_.BuildFrame(world_, screenPixels);
  backend_.Draw(lastFrame_, screenPixels, UIAtlas::Default(), FontLibrary::Global().atlas());
}

void UIRenderSystem::OnApplicationQuit() {
  if (renderer_ && renderer_->ready())
    backend_.Release();
  else
    backend_.Forget();
}

}  // namespace engine
