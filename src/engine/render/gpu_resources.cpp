/*
 * Uploads meshes and builds off-screen framebuffers on demand, then deletes them on request. The
 * cache keys its copies by mesh id: a first request creates the buffers and records the attribute
 * layout in a vertex array, and later requests only stamp the frame number. Sweep compares those
 * stamps with the current frame to drop idle copies. The GL objects are plain names without
 * destructors, so Release or Sweep has to run, with the context current, before the structs are
 * discarded.
 */
#include "engine/render/gpu_resources.h"

#include <cstddef>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl_program.h"
#include "engine/render/mesh.h"

namespace engine {
// Releasing first lets the same target be resized without leaking its old objects. `version` and
// `lastUsed` are left as they were.
bool GpuTarget::Create(glm::ivec2 pixels) {
  Release();
  // A zero or negative side becomes 1, so a request for 0 x 720 makes a 1 x 720 target.
  size = glm::max(pixels, glm::ivec2(1));
  glGenTextures(1, &color);
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Only level 0 is allocated, while GL's default minifying filter expects mipmaps; without this
  // line the texture would be incomplete and could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // With the default repeat mode, linear filtering at a border would blend in pixels from the
  // opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Unbinding before the check leaves framebuffer 0 bound on both exits, so a caller has to bind
  // this target before drawing into it.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log::Error(
        "Renderer: an off-screen target of {} x {} is refused by the driver (status 0x{:x}); it is not drawn",
        size.x, size.y, status);
    // Comes after the log line because it zeroes `size`, which the message prints.
    Release();
    return false;
  }
  return true;
}

void GpuTarget::Release() {
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (color) glDeleteTextures(1, &color);
  if (depth) glDeleteRenderbuffers(1, &depth);
  fbo = color = depth = 0;
  size = glm::ivec2(0);
}

// The returned reference survives later insertions, since the map's nodes don't move, but ends
// when Sweep or Release erases the entry.
GpuMesh& GpuMeshCache::Get(const Mesh& mesh, GLuint instanceBuffer, std::uint64_t frame) {
  auto [it, added] = meshes_.try_emplace(mesh.id());
  GpuMesh& gpu = it->second;
  gpu.lastUsed = frame;
  // On a hit `instanceBuffer` is not looked at; the vertex array keeps the wiring from the first
  // call.
  if (!added) return gpu;

  glGenVertexArrays(1, &gpu.vao);
  glBindVertexArray(gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
               mesh.vertices().data(), GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.ibo);
  // The index buffer binding is stored in the bound vertex array, so it must happen after the
  // vertex array is bound and stay in place until that is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)), mesh.indices().data(),
               GL_STATIC_DRAW);
  gpu.indexCount = static_cast<GLsizei>(mesh.indices().size());

  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  FloatAttribute(0, 3, stride, offsetof(Vertex, position));
  FloatAttribute(1, 3, stride, offsetof(Vertex, normal));
  FloatAttribute(2, 4, stride, offsetof(Vertex, color));

  // Instance attributes: the renderer points them at each batch's slice before drawing.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  constexpr auto instanceStride = static_cast<GLsizei>(sizeof(InstanceData));
  // Five vec4 values fill attributes 3 to 7; for i = 4, attribute 7 starts 64 bytes into the
  // instance. Divisor 1 advances them once per instance, not per vertex.
  for (GLuint i = 0; i < 5; ++i) {
    FloatAttribute(3 + i, 4, instanceStride, sizeof(float) * 4 * i);
    glVertexAttribDivisor(3 + i, 1);
  }
  glBindVertexArray(0);
  return gpu;
}

// With `frames` = 60, a copy last used in frame 100 survives frame 160 and goes in frame 161. The
// subtraction is unsigned, so `frame` must not be lower than a stored stamp.
void GpuMeshCache::Sweep(std::uint64_t frame, std::uint64_t frames) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame - it->second.lastUsed > frames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuMeshCache::Release() {
  for (auto& [id, gpu] : meshes_) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
  }
  meshes_.clear();
}

}  // namespace engine
