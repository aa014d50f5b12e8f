#pragma once
// Renderer: draws the world each frame with OpenGL 3.3 core (GLSL kept ES 3.0-compatible).
// Per camera, in depth order: clear, opaque mesh batches (instanced by mesh and shader), line
// ribbons, see-through meshes back to front, particles, "UI" meshes, then the camera's image
// effects; finally the overlay passes (the UI). It also advances particle systems after
// LateUpdate. The platform adds it only with a window: every GL call is made here, after
// InitializeGl, so nothing else in the engine needs a context.

#include <epoxy/gl.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"
#include "engine/render/dynamic_geometry.h"
#include "engine/render/frame_stats.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu_resources.h"
#include "engine/render/render_texture.h"

namespace engine {

class Camera;
class Material;

class Renderer final : public WorldSystem {
 public:
  /// A renderer of `world`; it draws nothing until InitializeGl succeeds.
  explicit Renderer(World& world);
  ~Renderer() override;

  /// Builds the shaders and buffers; call with the GL context current. False (one log line)
  /// when the context is not GL 3.3 core / ES 3.0 or a shader fails: the renderer then draws nothing.
  bool InitializeGl();
  /// Frees every GPU object; call before the context goes.
  void ShutdownGl();
  /// True between a successful InitializeGl and ShutdownGl.
  bool ready() const { return ready_; }

  void LateFrame() override;  ///< advances the particle systems by the frame's game time
  void Render() override;     ///< draws every camera into its target

  /// On (default): one instanced draw per mesh and shader. Off: one draw per object (for comparison).
  void SetBatching(bool enabled) { batching_ = enabled; }
  bool batching() const { return batching_; }
  /// What the last frame drew.
  const FrameStats& stats() const { return stats_; }

  /// The default framebuffer's back buffer as drawn this frame (call before the buffers swap).
  Bitmap ReadScreen();
  /// Writes ReadScreen() to a PNG (call before the buffers swap); false with one log line on failure.
  bool SaveScreenshot(const std::filesystem::path& path);
  /// A render texture's pixels as its camera last drew them (empty when never drawn).
  Bitmap ReadTexture(const RenderTexture& texture);
  /// Waits until the GPU has finished everything asked so far (benchmarks).
  void Finish();

  /// A pass run after every camera, drawing over the screen (the UI); it gets the screen size.
  using OverlayPass = std::function<void(glm::ivec2 screenPixels)>;
  /// Adds an overlay pass; returns its id for RemoveOverlayPass.
  int AddOverlayPass(OverlayPass pass);
  void RemoveOverlayPass(int id);  ///< an unknown id is ignored
  /// Draws triangles given in screen pixels (origin bottom left) with flat, blended colour;
  /// for overlay passes.
  void DrawScreenTriangles(const std::vector<DynamicVertex>& vertices);

 private:
  struct Destination {
    GLuint fbo = 0;
    glm::ivec2 size{0};
  };
  void RenderCamera(Camera& camera);
  void DrawScene(const Camera& camera, const glm::mat4& viewProjection);
  void DrawBatches(const std::vector<DrawBatch>& batches);
  void DrawDynamic(const std::vector<DynamicVertex>& vertices, const glm::mat4& viewProjection, bool round);
  void ApplyEffects(const std::vector<const Material*>& effects, const Destination& destination);
  std::vector<const Material*> CollectEffects(const Camera& camera) const;
  GpuTarget* TargetFor(const RenderTexture& texture);
  GpuTarget& Scratch(int index, glm::ivec2 size);
  void SetLightUniforms();

  World& world_;
  bool ready_ = false;
  bool batching_ = true;
  bool es_ = false;
  std::uint64_t frame_ = 0;
  FrameStats stats_;

  GlProgram lit_, unlit_, dynamic_, greyscale_;
  GLuint instanceBuffer_ = 0;
  std::size_t instanceCapacity_ = 0;
  GLuint dynamicVao_ = 0, dynamicBuffer_ = 0;
  std::size_t dynamicCapacity_ = 0;
  GLuint emptyVao_ = 0;
  GpuMeshCache meshes_;
  std::unordered_map<std::uint64_t, GpuTarget> textures_;
  GpuTarget scratch_[2];

  DrawList drawList_;
  std::vector<DynamicVertex> lineVertices_, particleVertices_;
  std::vector<std::pair<int, OverlayPass>> overlays_;
  int nextOverlayId_ = 1;
  bool warnedNoCamera_ = false;
};

}  // namespace engine
