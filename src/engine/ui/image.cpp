/*
 * Chooses what an image shows and hands the rect to the matching geometry function. Populate
 * prefers an existing run-time picture, then the named sprite, then plain white, and fits the
 * aspect before it builds triangles. The geometry functions tag their vertices for the sprite
 * atlas, so picture vertices are retagged afterwards.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_pictures.h"

namespace engine {

void Image::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v.Field("sprite", sprite);
  v.Field("picture", picture);
  v.Field("imageType", imageType);
  v.Field("fillMethod", fillMethod);
  v.Field("fillOrigin", fillOrigin);
  v.Field("fillClockwise", fillClockwise);
  v.Field("fillAmount", fillAmount);
  v.Field("preserveAspect", preserveAspect);
  v.Field("fillCenter", fillCenter);
  v.Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

const Sprite& Image::resolvedSprite(const UIAtlas& atlas) const {
  return sprite.empty() ? atlas.white() : atlas.Find(sprite);
}

void Image::Populate(const GraphicContext& context, std::vector<UIVertex>& out) {
  const UIAtlas& atlas = context.sprites ? *context.sprites : UIAtlas::Default();
  const Sprite* shown = picture.empty() ? nullptr : UIPictures::Default().Find(picture);
  const Sprite& s = shown ? *shown : resolvedSprite(atlas);
  const glm::vec4 c = displayColor();
  // Plain white has no shape of its own to preserve, so it still fills the whole rect.
  const bool hasShape = shown || (!sprite.empty() && &s != &atlas.white());
  const std::size_t first = out.size();
  UIRect r = context.rect;
  if (preserveAspect && hasShape && imageType != ImageType::Sliced) r = FitAspect(r, s.size());
  switch (imageType) {
    case ImageType::Sliced:
      // The multiplier divides the border size: 2 halves the borders. The floor avoids a division
      // by zero.
      AppendSliced(r, s, 1.0f / std::max(pixelsPerUnitMultiplier, 1e-3f), fillCenter, c, out);
      break;
    case ImageType::Filled:
      AppendFilled(r, s, {fillMethod, fillOrigin, fillClockwise, fillAmount}, c, out);
      break;
    case ImageType::Simple:
      AppendSimple(r, s, c, out);
      break;
  }
  if (shown) {
    // Starts at `first`, so vertices that were already in `out` keep their texture.
    for (std::size_t i = first; i < out.size(); ++i) out[i].texture = static_cast<float>(UITexture::Pictures);
  }
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const Sprite& s = resolvedSprite(UIAtlas::Default());
  // With both anchors on one point the parent adds nothing to the size, so sizeDelta is the full
  // size.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = s.size();
}

}  // namespace engine
