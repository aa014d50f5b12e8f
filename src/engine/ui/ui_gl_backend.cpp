/*
 * Draws the UI's meshes with OpenGL, using one shader program that picks sprite, glyph or picture
 * texels per vertex. Draw is the entry: it makes the GL objects when needed, uploads textures
 * whose source changed, sets blending, and draws each mesh batch by batch. When masks need a
 * stencil buffer the target lacks, or the layer mode demands it, drawing goes to an off-screen
 * layer that is then composited over the target. The GL work needs a current context; Forget makes
 * no GL calls and only drops the names.
 */
#include "engine/ui/ui_gl_backend.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/bitmap.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_pictures.h"

namespace engine {
namespace {

// The fragment shader chooses its sampler by aTexture: up to 0.5 is sprites, up to 1.5 glyphs,
// above that pictures. The locations must match the FloatAttribute calls in Create.
const char* const kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTexture;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out float vTexture;
void main() {
  vUv = aUv;
  vColor = aColor;
  vTexture = aTexture;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Glyph texels are coverage: white with that alpha, tinted by the vertex colour. Mask shapes
// are cut where the sprite itself is transparent, whatever the vertex alpha.
const char* const kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vTexture;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
uniform sampler2D uPictures;
uniform float uAlphaClip;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 texel = vTexture > 1.5   ? texture(uPictures, vUv)
               : vTexture > 0.5 ? vec4(1.0, 1.0, 1.0, texture(uGlyphs, vUv).r)
                                : texture(uSprites, vUv);
  if (uAlphaClip > 0.5 && texel.a < 0.5) discard;
  fragColor = texel * vColor;
}
)";

// The layer holds premultiplied colour; it goes over the screen in one full-screen triangle.
const char* const kCompositeVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* const kCompositeFragment = R"(
in vec2 vUv;
uniform sampler2D uLayer;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uLayer, vUv); }
)";

}  // namespace

// Builds the programs and GL names once and returns at once on later calls. A shader failure is
// remembered in failed_, so later draws do not compile again.
bool UIGlBackend::Create() {
  if (created_) return true;
  if (failed_) return false;
  const bool es = !epoxy_is_desktop_gl();
  const std::string header = GlslHeader(es);
  program_ = std::make_unique<GlProgram>();
  composite_ = std::make_unique<GlProgram>();
  if (!program_->Build("UI", header + kVertex, header + kFragment) ||
      !composite_->Build("UI layer", header + kCompositeVertex, header + kCompositeFragment)) {
    program_->Release();
    composite_->Release();
    program_.reset();
    composite_.reset();
    failed_ = true;  // the shader logged its line; the UI stays undrawn
    return false;
  }
  glGenVertexArrays(1, &vao_);
  // Holds no attributes: the composite triangle comes from gl_VertexID, but a core profile still
  // wants a vertex array bound to draw.
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(UIVertex));
  FloatAttribute(0, 3, stride, offsetof(UIVertex, position));
  FloatAttribute(1, 2, stride, offsetof(UIVertex, uv));
  FloatAttribute(2, 4, stride, offsetof(UIVertex, color));
  FloatAttribute(3, 1, stride, offsetof(UIVertex, texture));
  glBindVertexArray(0);
  glGenTextures(1, &spriteTexture_);
  glGenTextures(1, &glyphTexture_);
  glGenTextures(1, &pictureTexture_);
  created_ = true;
  return true;
}

// Resets the names and the upload markers without deleting anything, for a context that is already
// gone. The zeroed versions and null spritesUploaded_ let the next Draw fill fresh textures, and
// -1 makes it ask for the stencil size again.
void UIGlBackend::Forget() {
  // GlProgram's destructor makes no GL call, so dropping them is safe without a context.
  program_.reset();
  composite_.reset();
  created_ = false;
  vao_ = vbo_ = emptyVao_ = spriteTexture_ = glyphTexture_ = pictureTexture_ = 0;
  picturesVersion_ = 0;
  layerFbo_ = layerColor_ = layerDepthStencil_ = 0;
  layerSize_ = glm::ivec2(0);
  capacity_ = 0;
  glyphVersion_ = 0;
  spritesUploaded_ = nullptr;
  stencilBits_ = -1;
}

void UIGlBackend::Release() {
  if (!created_) return;
  program_->Release();
  composite_->Release();
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteTextures(1, &spriteTexture_);
  glDeleteTextures(1, &glyphTexture_);
  glDeleteTextures(1, &pictureTexture_);
  if (layerFbo_) {
    glDeleteFramebuffers(1, &layerFbo_);
    glDeleteTextures(1, &layerColor_);
    glDeleteRenderbuffers(1, &layerDepthStencil_);
  }
  Forget();
}

void UIGlBackend::UploadPictures(const UIPictures& pictures) {
  if (picturesVersion_ == pictures.version()) return;
  const Bitmap& image = pictures.image();
  glBindTexture(GL_TEXTURE_2D, pictureTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Version 0 means this texture has no storage yet, so the whole image is sent; later uploads
  // write into that storage.
  if (picturesVersion_ == 0) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    // Only the cells written since the last upload travel.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, image.width);
    for (const UIPictures::Cell& cell : pictures.cells()) {
      if (cell.version <= picturesVersion_) continue;
      // Byte offset of the cell's first pixel: a cell at (256, 128) in an image 1024 wide starts
      // at (128 * 1024 + 256) * 4 = 525312. The row length set above makes GL step by whole image
      // rows.
      const std::size_t offset =
          (static_cast<std::size_t>(cell.origin.y) * static_cast<std::size_t>(image.width) +
           static_cast<std::size_t>(cell.origin.x)) *
          4;
      glTexSubImage2D(GL_TEXTURE_2D, 0, cell.origin.x, cell.origin.y, cell.size, cell.size, GL_RGBA,
                      GL_UNSIGNED_BYTE, image.pixels.data() + offset);
    }
    // Left set, this length would skew the glyph and sprite uploads, whose rows have their own
    // widths.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  }
  picturesVersion_ = pictures.version();
}

void UIGlBackend::UploadGlyphs(const GlyphAtlas& glyphs) {
  if (glyphVersion_ == glyphs.version() && glyphSize_ == glyphs.size()) return;
  glBindTexture(GL_TEXTURE_2D, glyphTexture_);
  // Rows of one-byte texels are packed tightly; the default alignment of 4 would misread any width
  // that is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, glyphs.size(), glyphs.size(), 0, GL_RED, GL_UNSIGNED_BYTE,
               glyphs.pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glyphVersion_ = glyphs.version();
  glyphSize_ = glyphs.size();
}

// Makes or resizes the colour texture and stencil buffer that stand in for the target, and returns
// false when the framebuffer is not complete. An unchanged size reuses them; a new size gives the
// same names new storage.
bool UIGlBackend::PrepareLayer(glm::ivec2 size) {
  if (layerFbo_ && layerSize_ == size) return true;
  if (!layerFbo_) {
    glGenFramebuffers(1, &layerFbo_);
    glGenTextures(1, &layerColor_);
    glGenRenderbuffers(1, &layerDepthStencil_);
  }
  glBindTexture(GL_TEXTURE_2D, layerColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The layer is drawn back at its own size, one texel per pixel, so no filtering is needed. The
  // default minifying filter would also expect mip levels this texture does not have.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindRenderbuffer(GL_RENDERBUFFER, layerDepthStencil_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layerColor_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, layerDepthStencil_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    log::Warn("UI: the off-screen layer for masks cannot be made; masks do not clip");
    glDeleteFramebuffers(1, &layerFbo_);
    layerFbo_ = 0;
    return false;
  }
  layerSize_ = size;
  return true;
}

void UIGlBackend::UploadSprites(const UIAtlas& sprites) {
  if (spritesUploaded_ == &sprites) return;
  const Bitmap& image = sprites.image();
  glBindTexture(GL_TEXTURE_2D, spriteTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.data());
  // A few mip levels keep sprites drawn at half size or less from shimmering; the atlas's
  // padding is wide enough for them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 2);
  // Generated after the level limit is set, so it stops at level 2, a quarter of full size, where
  // the 4 pixels of padding are still one texel.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  spritesUploaded_ = &sprites;
}

void UIGlBackend::DrawMesh(const UIMesh& mesh, glm::ivec2 screenPixels) {
  const glm::mat4 matrix = mesh.worldSpace ? mesh.viewProjection
                                           : glm::ortho(0.0f, static_cast<float>(screenPixels.x), 0.0f,
                                                        static_cast<float>(screenPixels.y), -1.0f, 1.0f);
  program_->Set("uMatrix", matrix);
  const std::size_t bytes = mesh.vertices.size() * sizeof(UIVertex);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Grows by at least half: from 1000 bytes, a need of 1100 gives 1500 and a need of 4000 gives
  // 4000.
  if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ + capacity_ / 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr,
               GL_STREAM_DRAW);  // orphan the old storage
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), mesh.vertices.data());

  const bool stencil = mesh.usesStencil();
  if (stencil) {
    glEnable(GL_STENCIL_TEST);
    // glClear obeys the stencil mask, so it is opened first. Clearing per mesh starts each masked
    // one at depth 0.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
  } else {
    glDisable(GL_STENCIL_TEST);
  }
  for (const UIBatch& batch : mesh.batches) {
    if (stencil) {
      switch (batch.stencil) {
        case UIStencilMode::Inside:
          glStencilFunc(GL_EQUAL, batch.stencilRef, 0xFF);
          glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
          break;
        case UIStencilMode::Outside:
          glStencilFunc(GL_NOTEQUAL, batch.stencilRef, 0xFF);
          glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
          break;
        case UIStencilMode::PushMask:
          // Where the stencil equals the reference, the count goes up by one: with reference 0,
          // covered pixels become 1. A second triangle over the same pixel then fails the test, so
          // overlaps count once.
          glStencilFunc(GL_EQUAL, batch.stencilRef, 0xFF);
          glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
          break;
        case UIStencilMode::PopMask:
          // Undoes a push when drawn with the raised value: reference 1 takes pixels from 1 back
          // to 0.
          glStencilFunc(GL_EQUAL, batch.stencilRef, 0xFF);
          glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
          break;
      }
    }
    const bool writesMask =
        batch.stencil == UIStencilMode::PushMask || batch.stencil == UIStencilMode::PopMask;
    // Discarded texels never reach the stencil operation, so the mask takes the sprite's shape
    // instead of its quad's.
    program_->Set("uAlphaClip", writesMask ? 1.0f : 0.0f);
    const GLboolean write = batch.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(write, write, write, write);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    ++drawCalls_;
  }
  // A last batch with colorWrite off would otherwise blank the next mesh or the composite.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_STENCIL_TEST);
}

// The target is whatever framebuffer is bound on entry; its binding is read before PrepareLayer,
// which changes it. After a context change the old names are dropped, not deleted, since the new
// context may use the same numbers.
void UIGlBackend::Draw(const std::vector<UIMesh>& meshes, glm::ivec2 screenPixels, const UIAtlas& sprites,
                       GlyphAtlas& glyphs) {
  usedLayer_ = false;
  drawCalls_ = 0;
  if (meshes.empty()) return;
  // A new context (the window was made again) knows none of our names.
  if (created_ && !glIsBuffer(vbo_)) Forget();
  if (!Create()) return;

  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  // Asked once and kept until Forget. The default framebuffer names its stencil GL_STENCIL; a
  // framebuffer object goes by attachment point.
  if (stencilBits_ < 0) {
    stencilBits_ = 0;
    const GLenum attachment = target == 0 ? GL_STENCIL : GL_DEPTH_STENCIL_ATTACHMENT;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                          GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits_);
    while (glGetError() != GL_NO_ERROR) {
    }  // a target without that attachment answers with an error: no stencil then
  }
  const bool needsStencil =
      std::any_of(meshes.begin(), meshes.end(), [](const UIMesh& m) { return m.usesStencil(); });
  const bool layer =
      (layerMode_ == LayerMode::Always || (needsStencil && stencilBits_ == 0)) && PrepareLayer(screenPixels);

  UploadSprites(sprites);
  UploadGlyphs(glyphs);
  UploadPictures(UIPictures::Default());

  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // In the cleared layer, colour 1 at alpha 0.5 is stored as colour 0.5 and alpha 0.5; weighting
  // alpha by GL_SRC_ALPHA too would store 0.25.
  glEnable(GL_BLEND);
  // Colour blends straight; alpha accumulates coverage, so a layer ends up premultiplied.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (layer) {
    glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
    glViewport(0, 0, screenPixels.x, screenPixels.y);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  program_->Use();
  program_->Set("uSprites", 0);
  program_->Set("uGlyphs", 1);
  program_->Set("uPictures", 2);
  // Bound after the uploads, which bind their textures to whatever unit is active. The units must
  // match the sampler numbers set above.
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, pictureTexture_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, spriteTexture_);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, glyphTexture_);
  glBindVertexArray(vao_);
  for (const UIMesh& mesh : meshes) DrawMesh(mesh, screenPixels);

  if (layer) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, screenPixels.x, screenPixels.y);
    // The layer's colour is already multiplied by its alpha; GL_SRC_ALPHA here would darken it a
    // second time.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    composite_->Use();
    composite_->Set("uLayer", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, layerColor_);
    glBindVertexArray(emptyVao_);
    // Vertex ids 0, 1, 2 give corners (-1, -1), (3, -1), (-1, 3), so one triangle covers the whole
    // screen and vUv runs 0 to 1 across it.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    usedLayer_ = true;
  }

  // Leave the state as the renderer's own passes expect it.
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
