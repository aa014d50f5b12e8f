#pragma once
// Graphic: the base of every UI element that draws (Image, Text). It builds its triangles in
// its own units each frame, with its colour times the tint a control (Button, Toggle) gives it;
// the canvas then places them, fades them by the canvas groups above and clips them by masks.

#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class FontLibrary;
class RectTransform;
class UIAtlas;

/// What a graphic needs to build its triangles.
struct GraphicContext {
  UIRect rect;                   ///< its rect in its own units, the pivot at (0, 0)
  float rasterScale = 1.0f;      ///< pixels per unit where it is drawn (glyph sizes)
  UIAtlas* sprites = nullptr;    ///< the sprite atlas
  FontLibrary* fonts = nullptr;  ///< the faces and the glyph atlas
};

class Graphic : public Behaviour {
 public:
  glm::vec4 color{1.0f};      ///< straight RGBA; multiplies the sprite or tints the glyphs
  bool raycastTarget = true;  ///< catches the pointer (and hides what lies beneath from it)

  void Reflect(FieldVisitor& v) override;

  /// Appends this graphic's triangles in its own units, coloured with displayColor().
  virtual void Populate(const GraphicContext& context, std::vector<UIVertex>& out) = 0;
  /// Drawn where its masks are not (the inverted masked image), instead of where they are.
  virtual bool drawsOutsideMask() const { return false; }

  /// The colour drawn: `color` times the control tint.
  glm::vec4 displayColor() const { return color * tint_; }
  /// The tint a control sets for its states (white: none). Not a scene field.
  void SetTint(const glm::vec4& tint) { tint_ = tint; }
  const glm::vec4& tint() const { return tint_; }  ///< the control tint now
  /// The RectTransform on this object (nullptr when it has none).
  RectTransform* rectTransform() const;

 private:
  glm::vec4 tint_{1.0f};
};

/// Changes a graphic's triangles after it built them (text outline and shadow).
class MeshEffect : public Behaviour {
 public:
  /// Rewrites the triangles of the graphic on the same object.
  virtual void ModifyMesh(std::vector<UIVertex>& triangles) const = 0;
};

}  // namespace engine
