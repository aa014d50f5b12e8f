#pragma once
// Canvas: the root of a tree of UI elements. An overlay canvas covers the screen and is scaled
// from a 1080 x 1920 portrait reference to any window shape; a world-space canvas is a flat
// panel placed by its object's Transform (the per-vacuum name tags), drawn with a camera.
// Canvases draw in order of sortOrder: world-space ones first, then the overlays.

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/enabled_set.h"

namespace engine {

class Camera;

/// Where a canvas draws.
enum class CanvasRenderMode {
  ScreenSpaceOverlay = 0,  ///< over the whole screen, after every camera
  WorldSpace = 1,          ///< a panel in the world, seen through a camera
};

/// How an overlay canvas turns canvas units into pixels.
enum class CanvasScaleMode {
  ConstantPixelSize = 0,    ///< one canvas unit is `scaleFactor` pixels
  ScaleWithScreenSize = 1,  ///< the reference resolution is fitted to the screen (see matchWidthOrHeight)
};

class Canvas final : public Behaviour {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;  ///< overlay or world space
  int sortOrder = 0;                                                   ///< higher draws later, on top
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;    ///< overlay scaling rule
  glm::vec2 referenceResolution{1080.0f, 1920.0f};  ///< the layout's design size in canvas units
  float matchWidthOrHeight = 0.5f;    ///< 0: fit the width, 1: fit the height, between: blend (log scale)
  float scaleFactor = 1.0f;           ///< pixels per unit in ConstantPixelSize mode
  Ref<Camera> worldCamera;            ///< world space: the camera used (none: the main camera)
  float dynamicPixelsPerUnit = 1.0f;  ///< world space: glyph pixels per canvas unit

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Canvas() override;

  bool isWorldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }  ///< a panel in the world
  /// Pixels per canvas unit for an overlay on a screen of this size (1 in world space).
  float ScaleFactorFor(glm::ivec2 screenPixels) const;
  /// ScaleFactorFor the current Screen size.
  float currentScaleFactor() const;
  /// The camera a world-space canvas is seen through: worldCamera, else the main camera.
  Camera* camera() const;
  /// True when this canvas has no Canvas above it (nested canvases are plain elements).
  bool isRoot() const;

  /// The fit of a reference size onto a screen: width and height scale blended in log space.
  static float ScaleWithScreenSizeFactor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight);
  /// The enabled root canvases of `world` in drawing order (world space first, then by sortOrder).
  static std::vector<Canvas*> RootCanvases(const World& world);

 private:
  EnabledSlot slot_;
  std::uint64_t order_ = 0;  // enable order, breaks sortOrder ties
};

}  // namespace engine
