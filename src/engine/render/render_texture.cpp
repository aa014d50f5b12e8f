/*
 * Keeps only a size, an id and a version; Resize changes the size and version but never the id.
 */
#include "engine/render/render_texture.h"

#include <atomic>
#include <glm/common.hpp>

namespace engine {
namespace {
// Ids start at 1, and the atomic counter keeps them distinct across threads.
std::uint64_t NextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : size_(glm::max(glm::ivec2(width, height), glm::ivec2(1))), id_(NextTextureId()) {}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
  return std::make_shared<RenderTexture>(width, height);
}

void RenderTexture::Resize(int width, int height) {
  size_ = glm::max(glm::ivec2(width, height), glm::ivec2(1));
  ++version_;
}

}  // namespace engine
