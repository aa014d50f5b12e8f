#pragma once
// Image: a sprite of the UI atlas (by name) drawn in the element's rect, tinted by its colour.
// Simple stretches the sprite, sliced keeps its corners (rounded panels), filled draws a part
// of it: horizontal, vertical or a radial sweep (gauges, timers, silhouette progress). With no
// sprite it is a plain coloured rectangle; an unknown name logs once and draws white. A picture
// made at run time (UIPictures) takes the sprite's place while one of that name exists.

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/image_geometry.h"

namespace engine {

struct Sprite;

/// How the sprite covers the rect.
enum class ImageType {
  Simple = 0,  ///< stretched over the rect
  Sliced = 1,  ///< 9-slice: corners keep their size
  Filled = 2,  ///< a part, by fillMethod and fillAmount
};

class Image : public Graphic {
 public:
  std::string sprite;   ///< atlas sprite name ("" = plain white)
  std::string picture;  ///< a UIPictures name drawn instead of the sprite while it exists ("" = none)
  ImageType imageType =
      ImageType::Simple;  ///< how the sprite covers the rect ("type" names the component in scenes)
  FillMethod fillMethod = FillMethod::Radial360;  ///< filled: the cut
  int fillOrigin = 0;                             ///< filled: where the fill starts (see FillMethod)
  bool fillClockwise = true;                      ///< filled, radial: the sweep direction
  float fillAmount = 1.0f;                        ///< filled: 0..1
  bool preserveAspect = false;                    ///< simple and filled: keep the sprite's shape, centred
  bool fillCenter = true;                         ///< sliced: draw the middle piece
  float pixelsPerUnitMultiplier = 1.0f;           ///< sliced: sprite pixels per canvas unit of the borders

  void Reflect(FieldVisitor& v) override;
  void Populate(const GraphicContext& context, std::vector<UIVertex>& out) override;

  /// The atlas sprite drawn (white when none or unknown).
  const Sprite& resolvedSprite(const UIAtlas& atlas) const;
  /// Sizes the rect to the sprite's pixels (one pixel per canvas unit).
  void SetNativeSize();
};

/// An Image drawn only where its masks are not (stencil not-equal): a silhouette's dark part
/// around a revealed shape.
class InvertedMaskedImage final : public Image {
 public:
  bool drawsOutsideMask() const override { return true; }
};

}  // namespace engine
