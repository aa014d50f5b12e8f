#pragma once
// The art palette by name: every colour a generated model may use. Generators name colours
// (palette::teal) instead of writing hex values, so the content stays in one palette.

#include <optional>
#include <span>
#include <string_view>

#include "modelkit/color.h"

namespace modelkit {

/// One named palette colour.
struct PaletteEntry {
  std::string_view name;  ///< lower camel case, as the art direction names it
  Rgb color;              ///< its sRGB value
};

namespace palette {
// Floors, pavement and ground.
inline constexpr Rgb wood{0xE9, 0xC4, 0x9A};
inline constexpr Rgb tiles{0xED, 0xEF, 0xF2};
inline constexpr Rgb carpet{0xC7, 0xB8, 0xEA};
inline constexpr Rgb pavement{0xD5, 0xD9, 0xE0};
inline constexpr Rgb grass{0x8F, 0xD0, 0x6F};
inline constexpr Rgb asphalt{0x5A, 0x5F, 0x73};
inline constexpr Rgb roadLine{0xFF, 0xFF, 0xFF};
// Walls.
inline constexpr Rgb cream{0xF6, 0xEB, 0xD9};
inline constexpr Rgb mint{0xCD, 0xEE, 0xDD};
inline constexpr Rgb peach{0xFF, 0xD9, 0xC2};
inline constexpr Rgb sky{0xCF, 0xE8, 0xF7};
// Things (saturated).
inline constexpr Rgb coral{0xFF, 0x6B, 0x6B};
inline constexpr Rgb tomato{0xF2, 0x5C, 0x3B};
inline constexpr Rgb sunflower{0xFF, 0xC9, 0x3C};
inline constexpr Rgb tangerine{0xFF, 0x9F, 0x1C};
inline constexpr Rgb leaf{0x4C, 0xB9, 0x44};
inline constexpr Rgb teal{0x2E, 0xC4, 0xB6};
inline constexpr Rgb ocean{0x3A, 0x86, 0xFF};
inline constexpr Rgb plum{0x8E, 0x5C, 0xF0};
inline constexpr Rgb pink{0xFF, 0x7E, 0xB6};
// Neutrals for things; graphite is the darkest colour anywhere.
inline constexpr Rgb snow{0xFF, 0xFF, 0xFF};
inline constexpr Rgb steel{0xAE, 0xB7, 0xC2};
inline constexpr Rgb graphite{0x3D, 0x44, 0x54};
inline constexpr Rgb woodDark{0xA8, 0x6B, 0x3C};
// The clear colour of the sky behind everything.
inline constexpr Rgb clearSky{0x9E, 0xD8, 0xF5};
}  // namespace palette

/// Every palette colour with its name, in the art direction's order.
std::span<const PaletteEntry> PaletteEntries();
/// The palette colour of that name; nothing for an unknown name.
std::optional<Rgb> PaletteColor(std::string_view name);
/// True when the colour is one of the palette's (painted contact shadows are not).
bool IsPaletteColor(Rgb color);
/// The palette colour closest to `color` (squared distance in sRGB).
Rgb NearestPaletteColor(Rgb color);

}  // namespace modelkit
