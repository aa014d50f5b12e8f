#pragma once
// GPU-side copies the renderer makes lazily: one vertex array per mesh, and framebuffers for
// render textures and image-effect scratch images. Only the renderer touches these, with its
// context current; unused entries are dropped after a while.

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <unordered_map>

namespace engine {

class Mesh;

/// A mesh uploaded once: vertex and index buffers, and a vertex array that also reads the
/// renderer's instance buffer.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;  ///< GL names
  GLsizei indexCount = 0;            ///< indices to draw
  std::uint64_t lastUsed = 0;        ///< renderer frame of the last draw
};

/// A colour texture with a depth buffer to draw into.
struct GpuTarget {
  GLuint fbo = 0, color = 0, depth = 0;  ///< GL names
  glm::ivec2 size{0};                    ///< pixels
  std::uint32_t version = 0;             ///< the RenderTexture version it was made for
  std::uint64_t lastUsed = 0;            ///< renderer frame of the last use

  /// (Re)creates it at `pixels`; false (one log line) when the driver refuses the framebuffer.
  bool Create(glm::ivec2 pixels);
  void Release();  ///< deletes the GL objects
};

class GpuMeshCache {
 public:
  /// The mesh's GPU copy, uploaded on first use; `instanceBuffer` is wired into its vertex array.
  GpuMesh& Get(const Mesh& mesh, GLuint instanceBuffer, std::uint64_t frame);
  /// Drops copies not used for `frames` frames.
  void Sweep(std::uint64_t frame, std::uint64_t frames);
  void Release();  ///< deletes every copy
  std::size_t size() const { return meshes_.size(); }

 private:
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
};

}  // namespace engine
