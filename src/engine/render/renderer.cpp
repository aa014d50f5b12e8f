/*
 * Draws a world through its cameras with OpenGL and reads the results back as bitmaps. LateFrame
 * advances the particles, then Render walks the cameras, runs the overlay passes on the window and
 * now and then drops GPU copies that went unused. For each camera, RenderCamera picks a
 * destination, DrawScene fills it (or a scratch image when there are effects), and ApplyEffects
 * carries the scratch image to the destination. InitializeGl must succeed before anything is
 * drawn, and ShutdownGl must run while the context is still current.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/enabled_set.h"
#include "engine/render/image_effect.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/render/shader_sources.h"

namespace engine {
namespace {

// Unused GPU copies are dropped after this many frames (about ten seconds at 60 frames per second).
constexpr std::uint64_t kKeepUnusedFrames = 600;

// Grows a streamed buffer to hold `bytes`, orphaning the old storage so the driver need not wait
// for draws still reading it, then writes the data.
void Stream(GLenum target, GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
  // Capacity never shrinks and grows by at least half: from 1000 bytes, a need of 1200 allocates
  // 1500, and a need of 4000 allocates 4000. The buffer keeps its name, so vertex arrays that
  // refer to it stay valid. It is also left bound to `target`.
  glBindBuffer(target, buffer);
  if (bytes > capacity) capacity = std::max(bytes, capacity + capacity / 2);
  glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Reads one colour buffer as 8-bit RGBA. GL returns the bottom row first, hence the flip. `fbo`
// stays bound afterwards, so a caller that needs another framebuffer must bind it again.
Bitmap ReadPixels(GLuint fbo, GLenum buffer, glm::ivec2 size, bool opaque) {
  Bitmap image;
  image.width = size.x;
  image.height = size.y;
  image.pixels.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glReadBuffer(buffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  image.FlipRows();
  // The window's alpha channel holds blending leftovers; a screenshot is an opaque picture.
  if (opaque) {
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  }
  return image;
}

}  // namespace

Renderer::Renderer(World& world) : world_(world) {}

// Only warns: the context may already be gone here, and deleting GL objects needs a current one.
Renderer::~Renderer() {
  if (ready_)
    log::Warn("Renderer: destroyed while its GL objects live; ShutdownGl should run before the context goes");
}

// Builds the shaders and the shared buffers in the current context. A repeated call returns true
// at once; after a failure ready_ stays false, so drawing and reading back do nothing and a later
// call can try again.
bool Renderer::InitializeGl() {
  if (ready_) return true;
  es_ = !epoxy_is_desktop_gl();
  // The version comes as major times ten plus minor, so 33 means 3.3 and 30 means 3.0.
  const int version = epoxy_gl_version();
  if ((!es_ && version < 33) || (es_ && version < 30)) {
    log::Error(
        "Renderer: the context offers OpenGL{} {}.{}, below the 3.3 core / ES 3.0 needed; nothing is drawn",
        es_ ? " ES" : "", version / 10, version % 10);
    return false;
  }
  const std::string header = GlslHeader(es_);
  namespace src = shader_sources;
  // The || chain stops at the first program that fails, and the block then releases all four, so
  // no half-built set remains.
  if (!lit_.Build("Lit", header + src::kMeshVertex, header + src::kLitFragment) ||
      !unlit_.Build("Unlit", header + src::kMeshVertex, header + src::kUnlitFragment) ||
      !dynamic_.Build("Lines", header + src::kDynamicVertex, header + src::kDynamicFragment) ||
      !greyscale_.Build("ImageFX/Greyscale", header + src::kFullScreenVertex,
                        header + src::kGreyscaleFragment)) {
    lit_.Release();
    unlit_.Release();
    dynamic_.Release();
    greyscale_.Release();
    return false;  // the failing shader logged its line
  }
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &dynamicVao_);
  glGenBuffers(1, &dynamicBuffer_);
  // The vertex array records the layout and the buffer once, so DrawDynamic only has to bind it.
  // Locations 0, 1 and 2 are position, uv and colour.
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(DynamicVertex));
  FloatAttribute(0, 3, stride, offsetof(DynamicVertex, position));
  FloatAttribute(1, 2, stride, offsetof(DynamicVertex, uv));
  FloatAttribute(2, 4, stride, offsetof(DynamicVertex, color));
  glBindVertexArray(0);

  const auto text = [](GLenum name) {
    const GLubyte* value = glGetString(name);
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
  };
  log::Info("Renderer: OpenGL {} on {}", text(GL_VERSION), text(GL_RENDERER));
  ready_ = true;
  return true;
}

// Needs the context to be current. Names and capacities go back to zero so that InitializeGl can
// start afresh.
void Renderer::ShutdownGl() {
  if (!ready_) return;
  meshes_.Release();
  for (auto& [id, target] : textures_) target.Release();
  textures_.clear();
  scratch_[0].Release();
  scratch_[1].Release();
  lit_.Release();
  unlit_.Release();
  dynamic_.Release();
  greyscale_.Release();
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &dynamicBuffer_);
  glDeleteVertexArrays(1, &dynamicVao_);
  glDeleteVertexArrays(1, &emptyVao_);
  instanceBuffer_ = dynamicBuffer_ = dynamicVao_ = emptyVao_ = 0;
  instanceCapacity_ = dynamicCapacity_ = 0;
  ready_ = false;
}

// Does not check ready_, so particles advance even when GL was never set up.
void Renderer::LateFrame() {
  const auto seconds = static_cast<float>(world_.time().deltaTime());
  // Simulate may emit, never enables or disables, so the set is stable while walked.
  for (ParticleSystem* system : EnabledSet<ParticleSystem>::Of().items()) {
    // The enabled set is shared by every world, so systems of other worlds are skipped.
    if (&system->world() == &world_) system->Simulate(seconds);
  }
}

// Draws one frame: cameras in the order AllCameras gives, then overlays on top. The statistics
// restart here and so cover this frame alone.
void Renderer::Render() {
  if (!ready_) return;
  ++frame_;
  stats_ = FrameStats{};
  const std::vector<Camera*> cameras = Camera::AllCameras(world_);
  if (cameras.empty()) {
    if (!warnedNoCamera_) log::Warn("Renderer: no enabled camera in the world; the screen stays blank");
    // The flag limits the warning to one per camera-less stretch; it is cleared as soon as a
    // camera appears.
    warnedNoCamera_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    warnedNoCamera_ = false;
    for (Camera* camera : cameras) RenderCamera(*camera);
  }

  if (!overlays_.empty()) {
    // The last camera may have left an off-screen target bound, so the window is bound again for
    // the overlays.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    const auto passes = overlays_;  // a pass may add or remove passes
    for (const auto& [id, pass] : passes) pass(Screen::size());
  }

  // Looking only every 300 frames keeps the sweep cheap. A texture target last used in frame 299
  // goes at frame 900, while one used in frame 300 is exactly 600 old then and stays until frame
  // 1200.
  if (frame_ % 300 == 0) {
    meshes_.Sweep(frame_, kKeepUnusedFrames);
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (frame_ - it->second.lastUsed > kKeepUnusedFrames) {
        it->second.Release();
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
  }
  glBindVertexArray(0);
}

// Gathers the camera's own imageEffects first, then the enabled ImageEffect components on its
// object; this is the order they are applied in. The pointers refer to materials held by the
// camera and the components, so the list must not outlive the current draw.
std::vector<const Material*> Renderer::CollectEffects(const Camera& camera) const {
  std::vector<const Material*> effects;
  for (const Material& m : camera.imageEffects) {
    if (IsImageEffect(m.shader())) effects.push_back(&m);
  }
  for (const auto& component : camera.sceneObject().components()) {
    const auto* effect = dynamic_cast<const ImageEffect*>(component.get());
    if (effect && effect->enabled() && IsImageEffect(effect->material.shader()))
      effects.push_back(&effect->material);
  }
  return effects;
}

// Finds or makes the GPU copy of a texture and marks it as used in this frame, which keeps the
// sweep in Render away from it. Returns null when the target cannot be created, and RenderCamera
// then skips the camera.
GpuTarget* Renderer::TargetFor(const RenderTexture& texture) {
  GpuTarget& target = textures_[texture.id()];
  // A new map entry has no framebuffer yet, so the first use takes this path too. The version also
  // catches a Resize to the same size.
  if (!target.fbo || target.version != texture.version() || target.size != texture.size()) {
    if (!target.Create(texture.size())) return nullptr;
    target.version = texture.version();
  }
  target.lastUsed = frame_;
  return &target;
}

// The two scratch images are shared by all cameras and rebuilt whenever the wanted size differs
// from the last one. Index 0 receives the scene; index 1 is the other side of the effect chain.
GpuTarget& Renderer::Scratch(int index, glm::ivec2 size) {
  GpuTarget& target = scratch_[index];
  if (!target.fbo || target.size != size) target.Create(size);
  return target;
}

void Renderer::RenderCamera(Camera& camera) {
  // Framebuffer 0 is the window, used unless the camera has a target texture.
  Destination destination{0, Screen::size()};
  if (camera.targetTexture) {
    GpuTarget* target = TargetFor(*camera.targetTexture);
    if (!target) return;
    destination = {target->fbo, target->size};
  }
  std::vector<const Material*> effects = CollectEffects(camera);
  GLuint drawInto = destination.fbo;
  if (!effects.empty()) {
    GpuTarget& scratch = Scratch(0, destination.size);
    if (!scratch.fbo) {
      effects.clear();  // the refused target logged its line; draw without the effects
    } else {
      drawInto = scratch.fbo;
      if (camera.clearFlags != CameraClear::SolidColor) {
        // Drawing over earlier cameras: start the scratch image from what they drew.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, destination.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scratch.fbo);
        glBlitFramebuffer(0, 0, destination.size.x, destination.size.y, 0, 0, destination.size.x,
                          destination.size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      }
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, drawInto);
  glViewport(0, 0, destination.size.x, destination.size.y);
  // glClear obeys the depth and colour masks, so both are opened first; a mask left closed would
  // keep old contents.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (camera.clearFlags == CameraClear::SolidColor) {
    const glm::vec4& c = camera.backgroundColor;
    // The alpha is always 1, whatever the background colour holds.
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else if (camera.clearFlags == CameraClear::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  ++stats_.cameras;
  DrawScene(camera, camera.viewProjectionMatrix());
  if (!effects.empty()) ApplyEffects(effects, destination);
}

// Sets the light for the lit program alone. The values at the top serve a world without a Light: a
// slanting downward direction, grey light and a bluish sky.
void Renderer::SetLightUniforms() {
  glm::vec3 direction = glm::normalize(glm::vec3(0.35f, -1.0f, 0.5f));
  glm::vec3 color(0.65f);
  glm::vec3 sky(0.50f, 0.54f, 0.62f);
  if (const Light* light = Light::Find(world_)) {
    direction = light->direction();
    color = glm::vec3(light->color) * light->intensity;
    sky = glm::vec3(light->ambientColor) * light->ambientIntensity;
  }
  for (GlProgram* program : {&lit_}) {
    program->Use();
    program->Set("uLightDir", direction);
    program->Set("uLightColor", color);
    program->Set("uSkyAmbient", sky);
    // Light bounced off the ground is warm and nearly as strong as the sky's, so that faces
    // turned away from the sun keep their colour instead of going grey.
    program->Set("uGroundAmbient", sky * glm::vec3(0.95f, 0.88f, 0.78f));
  }
}

// Draws in an order that blending depends on: opaque batches write depth, then lines, transparent
// batches and particles are tested against it without writing, and overlay batches come last with
// no depth test.
void Renderer::DrawScene(const Camera& camera, const glm::mat4& viewProjection) {
  drawList_.Build(camera, batching_);
  stats_.culled += static_cast<std::uint32_t>(drawList_.culledCount());
  const auto& instances = drawList_.instances();
  // All instances go up in one upload; each batch then picks its own range by byte offset in
  // DrawBatches.
  Stream(GL_ARRAY_BUFFER, instanceBuffer_, instanceCapacity_, instances.data(),
         instances.size() * sizeof(InstanceData));

  SetLightUniforms();
  lit_.Use();
  lit_.Set("uViewProj", viewProjection);
  unlit_.Use();
  unlit_.Set("uViewProj", viewProjection);

  // The view matrix mirrors (the world's +Z is forward), so outward faces wind clockwise on screen.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawBatches(drawList_.opaque());

  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the colour
  // factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);

  const glm::vec3 eye = camera.transform().position();
  lineVertices_.clear();
  for (const LineRenderer* line : EnabledSet<LineRenderer>::Of().items()) {
    if (&line->world() != &world_ || !camera.DrawsLayer(line->sceneObject().layer())) continue;
    const glm::vec4 tint = line->material.color();
    AppendRibbon(line->WorldPositions(), line->startWidth, line->endWidth, line->startColor * tint,
                 line->endColor * tint, eye, lineVertices_);
  }
  // Ribbons and billboards are flat strips with no inside, so culling is off for them and comes
  // back on for the transparent meshes.
  glDisable(GL_CULL_FACE);
  DrawDynamic(lineVertices_, viewProjection, false);

  glEnable(GL_CULL_FACE);
  DrawBatches(drawList_.transparent());

  particleVertices_.clear();
  const glm::vec3 right = camera.transform().right();
  const glm::vec3 up = camera.transform().up();
  for (const ParticleSystem* system : EnabledSet<ParticleSystem>::Of().items()) {
    if (&system->world() != &world_ || !camera.DrawsLayer(system->sceneObject().layer())) continue;
    for (const Particle& p : system->particles()) {
      AppendBillboard(p.position, p.size, system->DisplayColor(p), right, up, particleVertices_);
    }
  }
  glDisable(GL_CULL_FACE);
  DrawDynamic(particleVertices_, viewProjection, true);

  if (!drawList_.overlay().empty()) {
    glDisable(GL_DEPTH_TEST);
    DrawBatches(drawList_.overlay());
  }
  // Depth writing must be back on for the next depth clear, and blending off for code that expects
  // opaque drawing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

// Issues one instanced draw per batch, switching programs only when consecutive batches need
// different ones.
void Renderer::DrawBatches(const std::vector<DrawBatch>& batches) {
  const GlProgram* current = nullptr;
  for (const DrawBatch& batch : batches) {
    const GlProgram* program = IsLit(batch.shader) ? &lit_ : &unlit_;
    if (program != current) {
      program->Use();
      current = program;
    }
    const GpuMesh& gpu = meshes_.Get(*batch.mesh, instanceBuffer_, frame_);
    glBindVertexArray(gpu.vao);
    // An attribute takes the buffer bound at the moment it is set, so the instance buffer is bound
    // before the loop below.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // GL 3.3 and ES 3.0 have no base-instance draw, so the attributes are pointed at the batch's
    // first instance instead.
    const std::size_t base = static_cast<std::size_t>(batch.first) * sizeof(InstanceData);
    constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // Five vectors of four floats fill locations 3 to 7, each 16 bytes after the last; i = 2 reads
    // at base + 32.
    for (GLuint i = 0; i < 5; ++i) {
      FloatAttribute(3 + i, 4, stride, base + sizeof(float) * 4 * i);
    }
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.count));
    ++stats_.drawCalls;
    ++stats_.batches;
    stats_.instances += batch.count;
    // A mesh of 36 indices drawn 10 times counts as 120 triangles.
    stats_.triangles += static_cast<std::uint64_t>(gpu.indexCount / 3) * batch.count;
  }
}

// Every three vertices make one triangle. The data is uploaded on each call, so one buffer serves
// lines, particles and screen triangles in turn.
void Renderer::DrawDynamic(const std::vector<DynamicVertex>& vertices, const glm::mat4& viewProjection,
                           bool round) {
  if (vertices.empty()) return;
  glBindVertexArray(dynamicVao_);
  Stream(GL_ARRAY_BUFFER, dynamicBuffer_, dynamicCapacity_, vertices.data(),
         vertices.size() * sizeof(DynamicVertex));
  dynamic_.Use();
  dynamic_.Set("uViewProj", viewProjection);
  dynamic_.Set("uRound", round ? 1.0f : 0.0f);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  ++stats_.drawCalls;
  stats_.triangles += vertices.size() / 3;
}

// Runs the effects as a chain. Each pass reads one scratch image and writes the other, because a
// texture must not be read while it is being drawn into; the last pass writes the destination.
void Renderer::ApplyEffects(const std::vector<const Material*>& effects, const Destination& destination) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // The triangle uses no vertex attributes, but a core profile still demands a bound vertex array.
  glBindVertexArray(emptyVao_);
  greyscale_.Use();
  greyscale_.Set("uSource", 0);
  glActiveTexture(GL_TEXTURE0);
  int source = 0;
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const bool last = i + 1 == effects.size();
    // With three effects the image goes from scratch 0 to 1, from 1 back to 0, and from 0 to the
    // destination. A single effect never touches scratch 1.
    const GLuint into = last ? destination.fbo : Scratch(1 - source, destination.size).fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, into);
    glViewport(0, 0, destination.size.x, destination.size.y);
    glBindTexture(GL_TEXTURE_2D, scratch_[source].color);
    greyscale_.Set("uAmount", effects[i]->GetFloat("amount", 1.0f));
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.effectPasses;
    ++stats_.triangles;
    source = 1 - source;
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glEnable(GL_DEPTH_TEST);
}

// Reads the back buffer, so call it after Render and before the swap, which leaves that buffer's
// contents undefined. Without GL the bitmap is empty.
Bitmap Renderer::ReadScreen() {
  if (!ready_) return {};
  return ReadPixels(0, GL_BACK, Screen::size(), true);
}

bool Renderer::SaveScreenshot(const std::filesystem::path& path) {
  if (!ready_) {
    log::Warn("Screenshot {}: nothing is drawn (no GL), so none is written", path.string());
    return false;
  }
  if (!WritePng(ReadScreen(), path)) return false;
  log::Info("Screenshot written to {}", path.string());
  return true;
}

// Gives an empty bitmap when the texture has no GPU copy, either because nothing was drawn into it
// or because the copy was swept. The size is that of the copy, which after a Resize stays the old
// one until the next draw.
Bitmap Renderer::ReadTexture(const RenderTexture& texture) {
  if (!ready_) return {};
  auto it = textures_.find(texture.id());
  if (it == textures_.end() || !it->second.fbo) return {};
  Bitmap image = ReadPixels(it->second.fbo, GL_COLOR_ATTACHMENT0, it->second.size, false);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return image;
}

// Blocks until the GPU has completed all commands issued so far.
void Renderer::Finish() {
  if (ready_) glFinish();
}

// Passes run in the order they were added, so later ones cover earlier ones. The id returned is
// what RemoveOverlayPass takes.
int Renderer::AddOverlayPass(OverlayPass pass) {
  const int id = nextOverlayId_++;
  overlays_.emplace_back(id, std::move(pass));
  return id;
}

// An unknown id changes nothing, so removing a pass twice does no harm.
void Renderer::RemoveOverlayPass(int id) {
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(),
                                 [id](const auto& entry) { return entry.first == id; }),
                  overlays_.end());
}

// Meant for overlay passes: it draws into whichever framebuffer and viewport are current, which
// Render sets to the window beforehand.
void Renderer::DrawScreenTriangles(const std::vector<DynamicVertex>& vertices) {
  if (!ready_ || vertices.empty()) return;
  const glm::vec2 size = Screen::size();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Positions are pixels from the bottom-left corner with y upwards; in an 800 x 600 window (400,
  // 300) is the centre.
  DrawDynamic(vertices, glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f), false);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
