#pragma once
// UIGlBackend: draws UIMeshes with OpenGL 3.3 core (GLSL kept ES 3.0-compatible): one program
// that samples the sprite atlas or the glyph atlas per vertex, straight-alpha blending, and the
// stencil for masks. When the framebuffer has no stencil bits and a frame needs masks, the UI
// is drawn into an off-screen layer with its own stencil and laid over the screen. Every call
// needs the GL context current (the renderer's overlay pass).

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/render/gl_program.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class GlyphAtlas;
class UIAtlas;
class UIPictures;

class UIGlBackend {
 public:
  /// When the off-screen layer is used.
  enum class LayerMode {
    WhenNeeded = 0,  ///< only for frames with masks on a framebuffer without stencil
    Always = 1,      ///< every frame (tests of the layer path)
  };

  UIGlBackend() = default;
  UIGlBackend(const UIGlBackend&) = delete;
  UIGlBackend& operator=(const UIGlBackend&) = delete;

  /// Draws the meshes into the bound framebuffer of `screenPixels`.
  void Draw(const std::vector<UIMesh>& meshes, glm::ivec2 screenPixels, const UIAtlas& sprites,
            GlyphAtlas& glyphs);
  /// Frees every GL object (the context must be current).
  void Release();
  /// Forgets the GL objects without freeing them (their context is gone).
  void Forget();
  void SetLayerMode(LayerMode mode) { layerMode_ = mode; }  ///< when the off-screen layer is used
  /// True when the last frame went through the off-screen layer.
  bool usedLayer() const { return usedLayer_; }
  /// Draw calls of the last frame.
  int drawCalls() const { return drawCalls_; }

 private:
  bool Create();
  void UploadSprites(const UIAtlas& sprites);
  void UploadGlyphs(const GlyphAtlas& glyphs);
  void UploadPictures(const UIPictures& pictures);
  bool PrepareLayer(glm::ivec2 size);
  void DrawMesh(const UIMesh& mesh, glm::ivec2 screenPixels);

  bool created_ = false;
  bool failed_ = false;
  std::unique_ptr<GlProgram> program_, composite_;  // dropped without GL calls when the context is gone
  GLuint vao_ = 0, vbo_ = 0, emptyVao_ = 0;
  std::size_t capacity_ = 0;
  GLuint spriteTexture_ = 0, glyphTexture_ = 0, pictureTexture_ = 0;
  std::uint64_t picturesVersion_ = 0;
  const UIAtlas* spritesUploaded_ = nullptr;
  std::uint64_t glyphVersion_ = 0;
  int glyphSize_ = 0;
  GLint stencilBits_ = -1;
  GLuint layerFbo_ = 0, layerColor_ = 0, layerDepthStencil_ = 0;
  glm::ivec2 layerSize_{0};
  LayerMode layerMode_ = LayerMode::WhenNeeded;
  bool usedLayer_ = false;
  int drawCalls_ = 0;
};

}  // namespace engine
