#pragma once
// Bitmap: RGBA pixels in rows from the top, as image files store them, with PNG writing and
// reading (stb). GPU read-backs arrive bottom-up and are flipped into this order.

#include <cstdint>
#include <filesystem>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

namespace engine {

/// A picture in memory.
struct Bitmap {
  int width = 0;                     ///< pixels
  int height = 0;                    ///< pixels
  std::vector<std::uint8_t> pixels;  ///< width * height * 4 bytes, RGBA, top row first

  bool empty() const { return width <= 0 || height <= 0; }
  /// The pixel at column x, row y counted from the top.
  glm::u8vec4 At(int x, int y) const;
  /// The pixel at a screen point (pixels, origin bottom left), as cameras report them.
  glm::u8vec4 AtScreenPoint(int x, int y) const { return At(x, height - 1 - y); }
  /// Reverses the row order (bottom-up read-backs become top-down).
  void FlipRows();
};

/// Writes a PNG; false (one log line) when the file cannot be written.
bool WritePng(const Bitmap& image, const std::filesystem::path& path);
/// Reads a PNG (or any format stb reads) as RGBA; nothing (one log line) when it cannot.
std::optional<Bitmap> ReadPng(const std::filesystem::path& path);

}  // namespace engine
