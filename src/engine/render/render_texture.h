#pragma once
// RenderTexture: an off-screen image a camera can draw into. It is plain data until the
// renderer draws into it; the GPU side is made lazily then, so it may be created headless.

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>

namespace engine {

class RenderTexture {
 public:
  /// A target of `width` x `height` pixels (at least 1 x 1).
  RenderTexture(int width, int height);
  /// Shorthand for std::make_shared<RenderTexture>(width, height).
  static std::shared_ptr<RenderTexture> Create(int width, int height);

  int width() const { return size_.x; }
  int height() const { return size_.y; }
  glm::ivec2 size() const { return size_; }
  /// Changes the size; the GPU side is rebuilt at the next draw.
  void Resize(int width, int height);

  /// Identifies this texture to the renderer's GPU cache (never reused within a process).
  std::uint64_t id() const { return id_; }
  /// Grows with every Resize, so the renderer knows to rebuild.
  std::uint32_t version() const { return version_; }

 private:
  glm::ivec2 size_;
  std::uint64_t id_;
  std::uint32_t version_ = 0;
};

}  // namespace engine
