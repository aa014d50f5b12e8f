#pragma once
// UIPictures: pictures the game makes while it runs (a model drawn into a render texture and
// read back), kept by name in one RGBA atlas of equal cells that the UI samples beside the
// sprite atlas. An Image whose `picture` names one draws it instead of its sprite. When every
// cell is taken, the picture set longest ago gives its cell up.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/ui/ui_atlas.h"

namespace engine {

class UIPictures {
 public:
  static constexpr int kCellSize = 512;  ///< the largest picture, pixels on each side
  static constexpr int kCells = 6;       ///< cells on each side of the atlas

  /// The process's pictures, shared by every UI.
  static UIPictures& Default();

  UIPictures();

  /// Stores `image` under `name` (replacing an older picture of that name). A picture larger
  /// than a cell or empty is refused with one log line; false then.
  bool Set(const std::string& name, const Bitmap& image);
  /// The picture's place as a sprite of the pictures atlas, or nullptr when there is none.
  const Sprite* Find(std::string_view name) const;
  /// Forgets every picture.
  void Clear();

  /// The atlas pixels, top row first.
  const Bitmap& image() const { return image_; }
  /// Grows with every change of the pixels, so the GPU copy knows to follow.
  std::uint64_t version() const { return version_; }
  /// A cell's pixel rectangle (top-left corner and size) and the version it was last written at.
  struct Cell {
    glm::ivec2 origin{0};
    int size = kCellSize;
    std::uint64_t version = 0;
  };
  /// Every cell, in atlas order.
  std::vector<Cell> cells() const;

 private:
  struct Slot {
    Sprite sprite;
    std::uint64_t stamp = 0;    // when it was set; 0: free
    std::uint64_t written = 0;  // the version its pixels were written at
  };
  Bitmap image_;
  std::vector<Slot> slots_;
  std::uint64_t version_ = 1;
  std::uint64_t clock_ = 0;
};

}  // namespace engine
