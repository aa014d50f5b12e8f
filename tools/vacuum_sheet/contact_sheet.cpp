/*
 * Provides the setup and pixel work for rendering models into one picture. OpenSheetWindow and
 * AddSun prepare the window and the scene light, while Filled, Paste and Shrink work purely on
 * bitmaps in memory. Those three share one layout: four bytes per pixel in r, g, b, a order, with
 * rows packed without padding.
 */
#include "vacuum_sheet/contact_sheet.h"

#include <algorithm>
#include <iostream>

#include "engine/render/light.h"
#include "engine/render/register.h"
#include "modelkit/color.h"

namespace vacuum_sheet {

bool OpenSheetWindow(engine::Window& window, const char* title) {
  engine::WindowOptions options;
  options.width = 64;
  options.height = 64;
  options.vsync = false;
  options.title = title;
  if (!window.Open(options)) {
    std::cerr << "no window: " << window.lastError() << "\n";
    return false;
  }
  engine::render::RegisterComponents();
  return true;
}

void AddSun(engine::World& world) {
  engine::SceneObject& sun = world.CreateObject("Sun");
  sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  auto& light = sun.AddComponent<engine::Light>();
  // The literal is a well-formed colour, so value() has something to return. Dividing by 255
  // brings the bytes into the 0 to 1 range, for example 0xE0 = 224 to about 0.878.
  const modelkit::Rgb warm = modelkit::ParseHex("#FFF4E0").value();
  light.color = {warm.r / 255.0f, warm.g / 255.0f, warm.b / 255.0f, 1.0f};
  light.intensity = 0.6f;
}

engine::Bitmap Filled(int width, int height, glm::u8vec4 color) {
  engine::Bitmap image;
  image.width = width;
  image.height = height;
  // The cast comes first so that the whole product is computed in std::size_t and not in int.
  image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = color.r;
    image.pixels[i + 1] = color.g;
    image.pixels[i + 2] = color.b;
    image.pixels[i + 3] = color.a;
  }
  return image;
}

// Pixels are overwritten, alpha included, with no blending.
void Paste(engine::Bitmap& sheet, const engine::Bitmap& cell, int x, int y) {
  for (int row = 0; row < cell.height; ++row) {
    const int to = y + row;
    if (to < 0 || to >= sheet.height) continue;
    // The range of cell columns that land on the sheet. A cell 10 wide at x = -3 on a sheet 8 wide
    // gives first = 3 and last = 10, so seven pixels go to columns 0 to 6. A cell fully off to one
    // side gives an empty range.
    const int first = std::max(0, -x), last = std::min(cell.width, sheet.width - x);
    if (first >= last) continue;
    std::copy_n(cell.pixels.begin() + (static_cast<std::ptrdiff_t>(row) * cell.width + first) * 4,
                (last - first) * 4,
                sheet.pixels.begin() + (static_cast<std::ptrdiff_t>(to) * sheet.width + x + first) * 4);
  }
}

// The factor must be at least 1. Whole division drops leftover columns and rows at the right and
// bottom: 130 pixels at factor 4 become 32, and the last two are not read.
engine::Bitmap Shrink(const engine::Bitmap& image, int factor) {
  engine::Bitmap small = Filled(image.width / factor, image.height / factor, {0, 0, 0, 255});
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          const std::size_t at =
              (static_cast<std::size_t>(y * factor + dy) * image.width + x * factor + dx) * 4;
          for (int c = 0; c < 4; ++c) sum[c] += image.pixels[at + c];
        }
      }
      const std::size_t to = (static_cast<std::size_t>(y) * small.width + x) * 4;
      // The mean is rounded down: samples 10, 10, 11 and 12 sum to 43 and give 10. Alpha is
      // averaged like the colours, without weighting them.
      for (int c = 0; c < 4; ++c)
        small.pixels[to + c] = static_cast<std::uint8_t>(sum[c] / (factor * factor));
    }
  }
  return small;
}

}  // namespace vacuum_sheet
