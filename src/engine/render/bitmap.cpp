/*
 * Gives Bitmap its pixel lookup and row flip, and moves it to and from PNG files through stb,
 * which is compiled here. Everything relies on one layout, four bytes per pixel in tightly packed
 * rows, so the writer checks the buffer size first and the reader asks stb for four channels
 * whatever the file holds. File failures end in one log line and a false or empty result.
 */
#include "engine/render/bitmap.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

// The one translation unit that compiles stb's image code. Static linkage keeps the symbols
// private, so another module compiling stb for itself cannot clash with these.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

glm::u8vec4 Bitmap::At(int x, int y) const {
  // Points outside the image read as transparent black rather than running past the buffer.
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
  // Widened to size_t before multiplying, so a large image cannot overflow int. With width 4,
  // pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

void Bitmap::FlipRows() {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  // Swaps rows from the two ends inwards. With height 3, rows 0 and 2 trade places and the middle
  // one stays; an empty image has bottom = -1 and the loop never runs.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(top)),
                     pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(top + 1)),
                     pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(bottom)));
  }
}

bool WritePng(const Bitmap& image, const std::filesystem::path& path) {
  // stb reads width * height * 4 bytes without knowing the vector's length, so a short buffer must
  // be turned away here.
  if (image.empty() || image.pixels.size() < static_cast<std::size_t>(image.width) *
                                                 static_cast<std::size_t>(image.height) * 4) {
    log::Error("Screenshot {}: no image to write", path.string());
    return false;
  }
  std::error_code error;
  // The error code keeps a failed directory creation from throwing. It is not inspected, because
  // the write below then fails and reports the problem.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.pixels.data(),
                      image.width * 4)) {
    log::Error("Screenshot {}: the file cannot be written", path.string());
    return false;
  }
  return true;
}

std::optional<Bitmap> ReadPng(const std::filesystem::path& path) {
  int width = 0, height = 0, channels = 0;
  // The final 4 makes stb expand every image to RGBA; `channels` only receives the count stored in
  // the file.
  stbi_uc* data = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
  if (!data) {
    log::Error("{}: not a readable image ({})", path.string(), stbi_failure_reason());
    return std::nullopt;
  }
  Bitmap image;
  image.width = width;
  image.height = height;
  // The pixels are copied into the vector because stb owns `data`, which has to go back through
  // stbi_image_free.
  image.pixels.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  stbi_image_free(data);
  return image;
}

}  // namespace engine
