/*
 * Keeps named pictures in a square grid of fixed cells inside one bitmap. Set copies the pixels
 * into a cell and records where they lie as a sprite, which Find hands out by name. Two counters
 * run alongside: one orders the cells by age for reuse, the other marks pixel changes so that a
 * copy of the atlas can tell which cells are stale.
 */
#include "engine/ui/ui_pictures.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

UIPictures& UIPictures::Default() {
  static UIPictures pictures;
  return pictures;
}

UIPictures::UIPictures() {
  image_.width = image_.height = kCellSize * kCells;
  image_.pixels.assign(static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height) * 4, 0);
  slots_.resize(static_cast<std::size_t>(kCells * kCells));
}

bool UIPictures::Set(const std::string& name, const Bitmap& picture) {
  // The byte count must match exactly, since the copy below reads whole rows of four bytes per
  // pixel.
  if (picture.empty() || picture.width > kCellSize || picture.height > kCellSize ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
    log::Warn("UI picture '{}' of {} x {} pixels is refused (at most {} on each side)", name, picture.width,
              picture.height, kCellSize);
    return false;
  }
  auto slot = std::find_if(slots_.begin(), slots_.end(),
                           [&](const Slot& s) { return s.stamp != 0 && s.sprite.name == name; });
  // Free slots carry stamp 0, lower than any used one, so they are taken before the oldest picture
  // is replaced.
  if (slot == slots_.end())
    slot = std::min_element(slots_.begin(), slots_.end(),
                            [](const Slot& a, const Slot& b) { return a.stamp < b.stamp; });
  const int index = static_cast<int>(slot - slots_.begin());
  const glm::ivec2 origin{(index % kCells) * kCellSize, (index / kCells) * kCellSize};
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
  // The full cell is cleared, not just the picture's part, so a smaller picture leaves no remains
  // of the previous one.
  for (int y = 0; y < kCellSize; ++y) {
    std::uint8_t* row = image_.pixels.data() +
                        (static_cast<std::size_t>(origin.y + y) * static_cast<std::size_t>(image_.width) +
                         static_cast<std::size_t>(origin.x)) *
                            4;
    std::memset(row, 0, static_cast<std::size_t>(kCellSize) * 4);
    if (y < picture.height)
      std::memcpy(row, picture.pixels.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
  }
  Sprite& sprite = slot->sprite;
  sprite.name = name;
  sprite.pixelPosition = origin;
  sprite.pixelSize = {picture.width, picture.height};
  sprite.border = glm::vec4(0.0f);
  // Texture rows run from the top of the image, so the picture's bottom row has the larger v.
  const glm::vec2 atlas(static_cast<float>(image_.width), static_cast<float>(image_.height));
  // A 256 x 128 picture in cell 7 starts at pixel (512, 512) of 3072, so uvMin is (512, 640) /
  // 3072 and uvMax is (768, 512) / 3072.
  sprite.uvMin = glm::vec2(origin.x, origin.y + picture.height) / atlas;
  sprite.uvMax = glm::vec2(origin.x + picture.width, origin.y) / atlas;
  // Setting a name again renews its age; Find does not.
  slot->stamp = ++clock_;
  slot->written = ++version_;
  return true;
}

std::vector<UIPictures::Cell> UIPictures::cells() const {
  std::vector<Cell> out;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const int index = static_cast<int>(i);
    out.push_back({{(index % kCells) * kCellSize, (index / kCells) * kCellSize}, kCellSize, slots_[i].written});
  }
  return out;
}

// The pointer leads into the slot itself, so a later Set or Clear can change what it shows.
const Sprite* UIPictures::Find(std::string_view name) const {
  for (const Slot& slot : slots_) {
    if (slot.stamp != 0 && slot.sprite.name == name) return &slot.sprite;
  }
  return nullptr;
}

void UIPictures::Clear() {
  for (Slot& slot : slots_) slot = Slot{};
  ++version_;
}

}  // namespace engine
